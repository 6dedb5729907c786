// The ship pick, depth and scroll helpers and the picks by game progress.
#include "tests/recompiled/arcade/stv/enemies_a/helpers_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kRec = kHelperSlot + 16;
constexpr u32 kShip1 = 0x0607C440;

class PositionTest : public HelperTest {};

TEST_F(PositionTest, ship_pick_by_presence) {
    struct Case {
        u8 p1, p2;
        u32 seed, r0;
        int draws;
    } cases[] = {
        {0, 0, 7, 0, 0},
        {0x01, 0, 7, kShip1, 0},
        {0xFF, 0, 7, kShip1, 0},
        {0, 0x01, 7, kShip1 + 192, 0},
        {1, 1, 0, kShip1 + 192, 1}, // new seed 0x3573, odd
        {1, 1, 1, kShip1, 1},       // new seed 0x3578, even
    };
    for (const Case& c : cases) {
        SetUp();
        put8(kPresence, c.p1);
        put8(kPresence + 1, c.p2);
        put32(kSeed, c.seed);
        EXPECT_EQ(call(f_06027D3A), c.r0) << int(c.p1) << int(c.p2) << c.seed;
        EXPECT_EQ(count(kRandom), c.draws);
    }
    // Consecutive picks alternate.
    const u32 a = call(f_06027D3A), b = call(f_06027D3A);
    EXPECT_NE(a, b);
}

TEST_F(PositionTest, depth_range_flag) {
    struct Case {
        u32 z;
        u16 before, after;
    } cases[] = {
        {0xFFF00000, 0x9234, 0x1234}, {0xFFEFFFFF, 0x1234, 0x9234}, {0x00500000, 0x9234, 0x1234},
        {0x00500001, 0x1234, 0x9234}, {0, 0x1234, 0x1234},
    };
    for (const Case& c : cases) {
        put32(kRec + 44, c.z);
        put16(kRec + 8, c.before);
        EXPECT_EQ(call(f_0602770A, kRec) & 0xFFFF, c.after) << std::hex << c.z;
        EXPECT_EQ(get16(kRec + 8), c.after) << std::hex << c.z;
    }
}

TEST_F(PositionTest, depth_step_toward_zero) {
    struct Case {
        u32 z, after;
    } cases[] = {
        {0x30000, 0x20000}, {u32(-0x30000), u32(-0x20000)}, {0x8000, 0}, {0x10000, 0}, {0, 0},
    };
    for (const Case& c : cases) {
        put32(kRec + 44, c.z);
        call(f_0602772A, kRec, 0x10000);
        EXPECT_EQ(get32(kRec + 44), c.after) << std::hex << c.z;
    }
}

TEST_F(PositionTest, depth_velocity_by_band) {
    constexpr u32 kTable = 0x06066288;
    struct Case {
        u32 z;
        i8 entry0; // table entry 0 (the others are k + 1)
        u32 vz;
    } cases[] = {
        {0x38000, 1, u32(-0x2000)},   // 3.5: entry 1
        {u32(-0x640000), 1, 0x20000}, // -100.0: bounded, entry 31
        {0x4000, 1, u32(-0x1000)},    // entry 0
        {0x4000, 8, u32(-0x4000)},    // speed 0x8000 beyond the distance
        {0x4000, 0, 0},
        {0, 8, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (u32 k = 0; k < 32; k++)
            put8(kTable + k, u8(k + 1));
        put8(kTable, u8(c.entry0));
        put32(kRec + 44, c.z);
        put32(kRec + 56, 0x5555);
        call(f_0602778E, kRec, 0x003E0000, kTable);
        EXPECT_EQ(get32(kRec + 56), c.vz) << std::hex << c.z;
        EXPECT_EQ(get32(kRec + 44), c.z);
        EXPECT_GE(count(kAbsoluteValue), 2);
    }
}

TEST_F(PositionTest, scroll_following_and_flag_bit_5) {
    const i32 steps[] = {63, 64, -1};
    for (u32 k = 0; k < 3; k++)
        put32(kScrollStepXYZ + 4 * k, u32(steps[k]));
    for (u32 k = 0; k < 6; k++)
        put32(kRec + 36 + 4 * k, 1000);
    call(f_06027824, kRec);
    EXPECT_EQ(get32(kRec + 48), 1000u);
    EXPECT_EQ(get32(kRec + 52), 1001u);
    EXPECT_EQ(get32(kRec + 56), 999u);
    put32(kScrollStepXYZ + 4, u32(-64));
    put32(kScrollStepXYZ + 8, u32(-65));
    call(f_06027824, kRec);
    EXPECT_EQ(get32(kRec + 52), 1000u);
    EXPECT_EQ(get32(kRec + 56), 997u);
    call(f_060277D4, kRec);
    EXPECT_EQ(get32(kRec + 48), 1063u);
    EXPECT_EQ(get32(kRec + 36), 1000u);
    call(f_06027808, kRec);
    EXPECT_EQ(get32(kRec + 36), 1063u);
    EXPECT_EQ(get32(kRec + 40), u32(1000 - 64));
    EXPECT_EQ(get32(kRec + 44), u32(1000 - 65));

    put16(kGameFlags, 0x0080);
    EXPECT_EQ(call(f_06027864), 0x00A0u);
    put16(kGameFlags, 0x8020);
    EXPECT_EQ(call(f_06027864), 0xFFFF8020u);
}

class PicksTest : public HelperTest {
  protected:
    static constexpr u32 kTable = 0x06066184;
    void progress(u32 v) { put32(kGameProgress, v); }
};

TEST_F(PicksTest, table_picks_by_progress) {
    for (u32 k = 0; k < 16; k++) {
        put16(kTable + 2 * k, u16(0x8000 + k));
        put8(kTable + 0x40 + k, u8(0x80 + k));
    }
    struct Case {
        u32 progress, word32, word16;
    } cases[] = {{31, 0, 1}, {32, 1, 2}, {255, 7, 15}, {16, 0, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        progress(c.progress);
        call(f_06027B5C, kHelperSlot, kTable);
        EXPECT_EQ(get16(kHelperSlot + kHitPointsWord), 0x8000 + c.word32) << c.progress;
        EXPECT_EQ(get16(kHelperSlot + kHitPointsCopy), 0x8000 + c.word32) << c.progress;
        call(f_06027B74, kHelperSlot, kTable);
        EXPECT_EQ(get16(kHelperSlot + kHitPointsWord), 0x8000 + c.word16) << c.progress;
        EXPECT_EQ(get16(kHelperSlot + kHitPointsCopy), 0x8000 + c.word16) << c.progress;
        call(f_06027B8A, kHelperSlot, kTable + 0x40);
        EXPECT_EQ(get8(kHelperSlot + kCountdown), 0x80 + c.word32) << c.progress;
        EXPECT_EQ(get8(kHelperSlot + kCountdownCopy), 0x80 + c.word32) << c.progress;
        call(f_06027BAC, kHelperSlot, kTable, kTable + 0x41);
        EXPECT_EQ(get16(kHelperSlot + kSpeedWord), 0x8000 + c.word32) << c.progress;
        EXPECT_EQ(get8(kHelperSlot + kParameterByte), 0x81 + c.word32) << c.progress;
    }
}

TEST_F(PicksTest, interpolations_keep_macl) {
    struct Case {
        SH2Fn f;
        u32 a, b, progress, r0;
    } cases[] = {
        {f_06027BEC, 2, 10, 128, 6},
        {f_06027BEC, 10, 2, 1, 9},
        {f_06027BEC, 5, 5, 200, 5},
        {f_06027BEC, 0x12340002, 10, 128, 0x12340006}, // the whole r4 is added to
        {f_06027C14, 0x3000, 0x6000, 64, 0x3C00},
        {f_06027C14, 0x100, 0x800100, 255, 0x100 + 0x7F8000},
        {f_06027C14, 0x100, 0x1000100, 255, 0x100 + 0xFF0000},
        {f_06027C14, 0x10000FF, 0xFF, 255, 0x10000FF - 0xFF0000},
    };
    for (const Case& c : cases) {
        progress(c.progress);
        ctx.macl = 0xCAFEF00D;
        EXPECT_EQ(call(c.f, c.a, c.b), c.r0) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(ctx.macl, 0xCAFEF00Du);
    }
}

} // namespace
} // namespace stv_test
