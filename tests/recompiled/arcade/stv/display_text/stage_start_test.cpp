// The low work RAM block allocator and the stage dispatcher: the depth
// defaults through the double-precision run-time, the unpacked overlay image,
// the setup run by its address and the standing objects.
#include <cstring>

#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

double double_at(u32 a) {
    const u64 bits = u64(ld32(a)) << 32 | ld32(a + 4);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
// The run-time's multiply and conversion, removing their stack arguments.
void multiply_stand_in(SH2Context& ctx) {
    // The stack holds the result's address, then the two operands at +4 and +12, hence the 20
    // bytes removed below.
    const u32 result = ld32(ctx.r[15]);
    const double product = double_at(ctx.r[15] + 4) * double_at(ctx.r[15] + 12);
    u64 bits;
    std::memcpy(&bits, &product, sizeof bits);
    st32(result, u32(bits >> 32));
    st32(result + 4, u32(bits));
    ctx.r[15] += 20;
    rts(ctx);
}
void to_int_stand_in(SH2Context& ctx) {
    // The cast drops the fraction toward zero, so 1.9 would become 1.
    ctx.r[0] = u32(i32(double_at(ctx.r[15])));
    ctx.r[15] += 8;
    rts(ctx);
}

std::vector<u32> g_setups;
u32 g_setup_r13 = 0;
template <u32 Address> void setup_stand_in(SH2Context& ctx) {
    g_setups.push_back(Address);
    g_setup_r13 = ctx.r[13];
    rts(ctx);
}

constexpr u32 kImages = 0x06071000;
constexpr u32 kOverlay = 0x060E0000;

class StageStart : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        g_setups.clear();
        stand_in(de::kDoubleMultiply, multiply_stand_in);
        stand_in(de::kDoubleToInt, to_int_stand_in);
        stand_in(0x060E0308, setup_stand_in<0x060E0308>);
        stand_in(0x060E01A2, setup_stand_in<0x060E01A2>);
        stand_in(0x060E0198, setup_stand_in<0x060E0198>);
        stand_in(0x060E0954, setup_stand_in<0x060E0954>);
        stand_in(0x060E0224, setup_stand_in<0x060E0224>);
        stand_in(0x060E1792, setup_stand_in<0x060E1792>);
        stand_in(0x060E0000, setup_stand_in<0x060E0000>);
        // Entry k's image: words whose low bytes are 0x10 * k + 1, + 2, ...
        for (u32 k = 0; k < 7; k++) {
            // An entry takes 16 bytes: source at +0, count of words at +8 and destination at +12.
            // The destinations are 0x10 apart, so a wrong entry shows up as bytes in the wrong
            // place.
            const u32 entry = dt::kStageLoadTable + 16 * k;
            put32(entry, kImages + 0x100 * k);
            put32(entry + 8, 4);
            put32(entry + 12, kOverlay + 0x10 * k);
            for (u32 i = 0; i < 4; i++)
                put16(kImages + 0x100 * k + 2 * i, 0xAB00 | (0x10 * k + i + 1));
        }
    }
    u32 handler(u32 slot) { return get32(kObjectTable + kObjectSlotSize * slot + object::kHandler); }
};

TEST_F(StageStart, allocator_hands_out_blocks_above_the_floor_only) {
    struct Case {
        u32 top, size, r0, top_after;
    };
    // The floor 0x00280000 is itself refused: 0x00290000 - 0x10000 lands on it and gives 0, while
    // one byte less gives 0x00280001. The last case goes below zero and must also be refused, not
    // taken for a huge address. A refusal leaves the top alone.
    const Case cases[] = {
        {0x00300000, 0x10000, 0x002F0000, 0x002F0000}, {0x00290000, 0x10000, 0, 0x00290000},
        {0x00290000, 0xFFFF, 0x00280001, 0x00280001},  {0x00300000, 0, 0x00300000, 0x00300000},
        {0x00290000, 0x00300000, 0, 0x00290000},
    };
    for (const Case& c : cases) {
        put32(dt::kLowRamTop, c.top);
        ctx.r[4] = c.size;
        run(f_06011E8C);
        EXPECT_EQ(ctx.r[0], c.r0) << std::hex << c.top << " " << c.size;
        EXPECT_EQ(get32(dt::kLowRamTop), c.top_after);
    }
}

TEST_F(StageStart, dispatcher_unpacks_the_stage_and_runs_its_setup) {
    struct Case {
        u32 stage, entry, setup, r0, objects;
    };
    // Stages and load entries are not in the same order: stage 2 uses entry 3, stage 3 entry 1 and
    // stage 4 entry 2. Stage 7 gets two standing objects instead of three.
    const Case cases[] = {
        {1, 0, 0x060E0308, 0, 3}, {2, 3, 0x060E01A2, 0, 3}, {3, 1, 0x060E0198, 8, 3},
        {4, 2, 0x060E0954, 8, 3}, {5, 4, 0x060E0224, 0, 3}, {6, 5, 0x060E1792, 0, 3},
        {7, 6, 0x060E0000, 0, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kCurrentStage, c.stage);
        // Seeded with values other than the defaults, so the checks for 0x8000 and 0x10000 prove
        // that they were written.
        put32(kDepthFactorX, 1);
        put32(kShadowDivisor, 2);
        mark_saved();
        run(f_06011EA4);
        // The setup sees r13 as 0 or 8, so the dispatcher must bring back the caller's value
        // afterwards.
        for (int i = 13; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.r[0], c.r0) << c.stage;
        EXPECT_EQ(g_setups, std::vector<u32>{c.setup}) << c.stage;
        EXPECT_EQ(g_setup_r13, c.stage == 3 ? 8u : 0u) << c.stage;
        const u32 at = kOverlay + 0x10 * c.entry;
        for (u32 i = 0; i < 4; i++)
            EXPECT_EQ(get8(at + i), 0x10 * c.entry + i + 1) << c.stage;
        EXPECT_EQ(get8(at + 4), 0u);
        EXPECT_EQ(get32(kDepthFactorX), 0x8000u);
        EXPECT_EQ(get32(kDepthFactorY), 0x8000u);
        EXPECT_EQ(get32(kShadowDivisor), 0x10000u);
        EXPECT_EQ(handler(0), de::kBackgroundHandler);
        EXPECT_EQ(handler(1), de::kPlayerSideHandler);
        EXPECT_EQ(handler(2), c.objects == 3 ? de::kShipSideHandler : 0u) << c.stage;
        // Wipes the unpacked bytes so that none of them remain for the next stage.
        std::memset(g_wram_h + (kOverlay & 0xFFFFF), 0, 0x100);
    }
}

TEST_F(StageStart, a_stage_number_outside_1_to_7_runs_no_setup) {
    for (u32 stage : {0u, 8u, 0xFFFFFFFFu}) {
        SetUp();
        put32(kCurrentStage, stage);
        // With two slots taken, the standing objects must move on to slots 2, 3 and 4. They and
        // the depth defaults are set even for a bad stage number.
        put8(kObjectTable, 1); // slots 0 and 1 in use
        put8(kObjectTable + kObjectSlotSize, 1);
        run(f_06011EA4);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(g_setups.empty());
        EXPECT_EQ(get32(kOverlay), 0u);
        EXPECT_EQ(get32(kShadowDivisor), 0x10000u);
        EXPECT_EQ(handler(2), de::kBackgroundHandler);
        EXPECT_EQ(handler(3), de::kPlayerSideHandler);
        EXPECT_EQ(handler(4), de::kShipSideHandler);
    }
}

TEST_F(StageStart, unpacking_takes_the_low_byte_of_each_word) {
    const u32 entry = dt::kStageLoadTable; // stage 1
    // An odd count of 5 replaces the fixture's 4; source and destination stay as set up.
    put32(entry + 8, 5);
    put_words(kImages, {0x1234, 0xAB56, 0x0078, 0xFF9A, 0x00BC});
    put32(kCurrentStage, 1);
    run(f_06011EA4);
    for (u32 i = 0; i < 5; i++)
        EXPECT_EQ(get8(kOverlay + i), (std::vector<u32>{0x34, 0x56, 0x78, 0x9A, 0xBC})[i]);
}

} // namespace
} // namespace stv_test
