// The gun parts' common fields and the turret's paired launch.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// Runs two part routines on emulated memory and checks the bytes and registers they leave. The
// first test compares an image of the whole 192-byte slot, so a stray write fails as surely as a
// missing one. The launch tests put a recorder in place of the linked spawner, plant a muzzle
// table and a pair list, then check the list's two 16-byte records, the logged call and the answer
// handed back in r0.
constexpr u32 kSpawnLinked = 0x06032562;
constexpr u32 kMuzzles = 0x060E659C, kPairList = 0x060E81F4;

class PartSetupTest : public StgCTest {};

TEST_F(PartSetupTest, common_fields_are_written_and_nothing_else) {
    // The 0xEE background makes a field that is written as zero stand out from one left alone.
    for (u32 a = kSlot; a < kSlot + 192; a++)
        put8(a, 0xEE);
    put32(kSlot + 8, kParentSlot);
    put32(kParentSlot + 8, kControllerSlot);
    std::vector<u8> expected;
    for (u32 a = kSlot; a < kSlot + 192; a++)
        expected.push_back(u8(get8(a)));
    // SH-2 memory is big-endian, so the high byte goes to the lower address.
    auto word = [&](u32 at, u32 v) {
        expected[at] = u8(v >> 8);
        expected[at + 1] = u8(v);
    };
    auto lng = [&](u32 at, u32 v) {
        word(at, v >> 16);
        word(at + 2, v & 0xFFFF);
    };
    word(22, 0xA0);
    lng(64, 0);
    lng(68, 0);
    lng(72, 0);
    word(92, 0);
    word(98, 0x100);
    lng(108, 0x060E7F04);
    lng(132, kControllerSlot);
    expected[144] = 0;
    expected[145] = 0x84;
    // The second pass starts from fields already set and must give the same image, so nothing may
    // accumulate.
    for (int pass = 0; pass < 2; pass++) {
        ctx.r[5] = kParentSlot;
        ctx.r[7] = 0x77;
        run(p_stg_c::f_060E21B0);
        std::vector<u8> got;
        for (u32 a = kSlot; a < kSlot + 192; a++)
            got.push_back(u8(get8(a)));
        EXPECT_EQ(got, expected) << "pass " << pass;
        EXPECT_EQ(ctx.r[0], 0x90u);
        EXPECT_EQ(ctx.r[1], kSlot + 0x91);
        EXPECT_EQ(ctx.r[2], 0x100u);
        EXPECT_EQ(ctx.r[3], kControllerSlot);
        EXPECT_EQ(ctx.r[4], kSlot);
        EXPECT_EQ(ctx.r[5], kParentSlot);
        EXPECT_EQ(ctx.r[6], 0u);
        EXPECT_EQ(ctx.r[7], 0x77u);
    }
    // A zero link at the parent's +8 is copied like any other, replacing the controller address
    // left at +132.
    put32(kParentSlot + 8, 0);
    ctx.r[5] = kParentSlot;
    run(p_stg_c::f_060E21B0);
    EXPECT_EQ(get32(kSlot + 132), 0u);
}

class PairedLaunchTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kSpawnLinked, recorder<kSpawnLinked>);
        // Word w of entry k holds 0x1000 * w + k, so 0x3001 can only be word 3 of entry 1.
        for (u32 k = 0; k < 32; k++)
            for (u32 w = 0; w < 4; w++)
                put16(kMuzzles + 8 * k + 2 * w, 0x1000 * w + k);
        put32(kPairList, 0x060E5000);
        put16(kPairList + 8, 0x0808);
        put16(kPairList + 12, 0x0C0C);
    }
};

TEST_F(PairedLaunchTest, aim_rounds_to_a_direction_and_rewrites_both_records) {
    // The entry is (aim + 0x0400) >> 11, modulo 32: 0x03FF gives 0, 0x0400 gives 1. The heading is
    // eight times the signed step plus the parent heading's signed high byte, so 0x0700 with
    // 0x0100 gives 8 + 1 = 9.
    struct Case {
        i16 aim, parent_heading;
        u32 entry;
        u16 heading;
    } const cases[] = {
        {0x03FF, 0, 0, 0x0000},   {0x0400, 0, 1, 0x0008},         {-0x0400, 0, 0, 0x0000},
        {-0x0401, 0, 31, 0xFFF8}, {0x7C00, 0, 16, 0xFF80},        {0x0700, 0x0100, 1, 9},
        {0x0800, -1, 1, 7},       {-0x8000, -0x8000, 16, 0xFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.aim << " " << c.parent_heading);
        log().clear();
        answer() = 0x0607DEF8 + 300 * 192;
        put16(kSlot + 92, u16(c.aim));
        put16(kParentSlot + 94, u16(c.parent_heading));
        ctx.r[5] = kParentSlot;
        ctx.r[6] = 0xFFFFFF00;
        run(p_stg_c::f_060E2228);
        EXPECT_EQ(ctx.r[0], answer());
        // Record 0 takes muzzle words 0 and 1, record 1 takes words 2 and 3.
        for (u32 object = 0; object < 2; object++) {
            const u32 record = kPairList + 16 * object;
            EXPECT_EQ(get16(record + 4), 0x2000 * object + c.entry) << object;
            EXPECT_EQ(get16(record + 6), 0x2000 * object + 0x1000 + c.entry) << object;
            EXPECT_EQ(get16(record + 10), c.heading) << object;
            EXPECT_EQ(get16(record + 14), 0xFF00u) << object;
        }
        EXPECT_EQ(get32(kPairList), 0x060E5000u);
        EXPECT_EQ(get16(kPairList + 8), 0x0808u);
        EXPECT_EQ(get16(kPairList + 12), 0x0C0Cu);
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0], (Call{kSpawnLinked, kSlot, kPairList, 0, 0x100, 0xFFFF8040}));
    }
}

TEST_F(PairedLaunchTest, parameter_zero_and_a_failed_spawn) {
    answer() = 0;
    ctx.r[5] = kParentSlot;
    ctx.r[6] = 0;
    // Planted so that the zero parameter must really be stored.
    put16(kPairList + 14, 0x1111);
    run(p_stg_c::f_060E2228);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get16(kPairList + 14), 0u);
    EXPECT_EQ(get16(kPairList + 30), 0u);
}

} // namespace
} // namespace stg_c_test
