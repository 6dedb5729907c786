// The rotation parameter update and its coefficient stages: the matrix it
// rebuilds, when it scales, rolls, turns and hands over, the stage's table
// addressing, and the scale entries with their transparent cases. The sine,
// cosine, roll and turn stand in; the 16.16 divide stands in as its plain
// form and counts its calls.
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

constexpr u32 kRecords = 0x060C8000;
constexpr u32 kOne = 0x10000;
constexpr u32 kMatrixB = kRotationMatrices + 36;

u32 g_sine = 0, g_cosine = kOne, g_divides = 0;
std::vector<std::string> g_calls;
void sine(SH2Context& ctx) {
    ctx.r[0] = g_sine;
    ctx.pc = ctx.pr;
}
void cosine(SH2Context& ctx) {
    ctx.r[0] = g_cosine;
    ctx.pc = ctx.pr;
}
void roll(SH2Context& ctx) {
    g_calls.push_back("roll " + std::to_string(i32(ctx.r[4])));
    ctx.pc = ctx.pr;
}
void turn(SH2Context& ctx) {
    g_calls.push_back("turn " + std::to_string(i32(ctx.r[4])));
    ctx.pc = ctx.pr;
}
void divide(SH2Context& ctx) {
    g_divides++;
    ctx.r[0] = u32(i64(u64(i64(i32(ctx.r[4]))) << 16) / i32(ctx.r[5]));
    ctx.pc = ctx.pr;
}

class RotationUpdate : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in(0x0605F934, sine);
        stand_in(0x0605F9A4, cosine);
        stand_in(0x06060B12, roll);
        stand_in(0x0606099E, turn);
        stand_in(0x0605B2E0, divide);
        g_sine = 0;
        g_cosine = kOne;
        g_divides = 0;
        g_calls.clear();
        put32(kRotationSets, kRecords);
        put16(kVdp2ScreenWidth, 320);
        put16(kVdp2ScreenHeight, 224);
        for (u32 set : {0u, 1u}) {
            const u32 rec = kRecords + 104 * set;
            put32(rec + 76, 0x18000);
            put32(rec + 80, 0x0C000);
            put_words(rec + 52, {160, 112, 400, 0, 160, 112, 0});
            put32(rec + 0, 0x00300000);
            put32(rec + 4, 0x00500000);
        }
    }
    void select(u32 selector) { put32(kSelectedScreen, selector); }
    void update(u32 tilt = 0, u32 turn_step = 0, u32 roll_step = 0) {
        ctx.r[4] = tilt;
        ctx.r[5] = turn_step;
        ctx.r[6] = roll_step;
        mark_saved();
        run(f_0605FDDE);
        expect_saved();
    }
    std::vector<u32> matrix(u32 set) {
        std::vector<u32> m;
        for (u32 i = 0; i < 9; i++)
            m.push_back(get32(kRotationMatrices + 36 * set + 4 * i));
        return m;
    }
    u32 rec(u32 set, u32 field) { return get32(kRecords + 104 * set + field); }
    u32 entry(u32 set, u32 i) { return get16(kCoefficientsA + 1640 * set + 2 * i); }
    bool stage_ran(u32 set) { return get16(kCoefficientsPendingA + 2 * set) == 1; }
};

TEST_F(RotationUpdate, other_screens_are_left_alone) {
    select(4);
    watch(0x060D8600, 0x1600);
    update(kOne, kOne, kOne);
    EXPECT_TRUE(g_stores.empty());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(RotationUpdate, the_matrix_is_rebuilt_and_scaled_as_the_table_decides) {
    struct Case {
        const char* name;
        u32 ktctl, plane;
        bool scaled, record_scaled, stage;
    };
    const Case cases[] = {
        {"table off", 0x0000, 0, false, false, false},
        {"table on", 0x0003, 0, true, true, false},
        {"plane offset", 0x0000, kOne, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(1);
        for (u32 i = 0; i < 9; i++)
            put32(kRotationMatrices + 4 * i, 0x777);
        put16(kKtctlImage, c.ktctl);
        put32(kZPositions, c.plane);
        put32(kRecords + 28, 0x5555);
        put32(kRecords + 44, 0x6666);
        put16(kCoefficientsPendingA, 0);
        update();
        const u32 m0 = c.scaled ? 0x18000 : kOne, m4 = c.scaled ? 0x0C000 : kOne;
        EXPECT_EQ(matrix(0), (std::vector<u32>{m0, 0, 0, 0, m4, 0, 0, 0, kOne}));
        EXPECT_EQ(rec(0, 28), c.record_scaled ? 0x18000u : 0x5555u);
        EXPECT_EQ(rec(0, 44), c.record_scaled ? 0x0C000u : 0x6666u);
        EXPECT_EQ(stage_ran(0), c.stage);
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(RotationUpdate, the_stage_is_chosen_by_the_column_word_and_the_offset) {
    struct Case {
        u16 column;
        u32 offset, count;
    };
    // The line stage counts screen lines, the column stage screen columns.
    const Case cases[] = {{0, 0, 224}, {1, 0, 320}, {1, 0x800, 224}, {1, 0xFFFFFFFF, 224}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column * 10 + c.offset);
        select(2);
        put16(kAxisWords + 2, c.column);
        put32(kCoefficientOffsets + 4, c.offset);
        put32(kZPositions + 4, kOne);
        put16(kKtctlImage, 0x1F1F);
        put32(kRecords + 104 + 32, 0x12345);
        update();
        EXPECT_EQ(get32(kCoefficientWordsA + 4), c.count);
        EXPECT_EQ(get16(kKtctlImage), 0x031Fu);
        EXPECT_EQ(rec(1, 32), c.count == 320 ? 0x12345u : 0u);
        EXPECT_EQ(get16(kCoefficientsPendingA + 2), 1u);
        EXPECT_EQ(get16(kCoefficientsPendingA), 0u);
    }
}

TEST_F(RotationUpdate, a_tilt_back_to_zero_turns_the_table_off) {
    struct Case {
        u32 selector, vram, tilt_before, step, ktctl_after;
    };
    const Case cases[] = {
        {1, 0, 0, kOne, 0x1F00},
        {1, 0x25E40000, 0xFFFF0000, kOne, 0x1F00},
        {2, 0x25E40000, 0xFFFF0000, kOne, 0x001F},
        {1, 0x25E40000, 0, 0, 0x1F1F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector * 100 + c.step);
        const u32 set = c.selector - 1;
        select(c.selector);
        put32(kCoefficientsToA + 4 * set, c.vram);
        put32(kTiltAngles + 4 * set, c.tilt_before);
        put32(kZPositions + 4 * set, 0);
        put16(kKtctlImage, 0x1F1F);
        update(c.step);
        EXPECT_EQ(get32(kTiltAngles + 4 * set), 0u);
        EXPECT_EQ(get16(kKtctlImage), c.ktctl_after);
    }
}

TEST_F(RotationUpdate, roll_and_turn_run_for_their_steps) {
    select(1);
    put32(kTurnAngles, 0x20000);
    update(0, 0x10000, 0x50000);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"roll 327680", "turn 196608"}));
    EXPECT_EQ(get32(kTurnAngles), 0x30000u);
    // A roll angle with a table at an offset keeps the plane untilted.
    g_calls.clear();
    put32(kTurnAngles, 0);
    put32(kCoefficientsToA, 0x25E40000);
    put32(kCoefficientOffsets, 0x400);
    put32(kThirdAngles, 0x10000);
    put32(kTiltAngles, 0x70000);
    update(0, 0, 0);
    EXPECT_EQ(get32(kTiltAngles), 0u);
    EXPECT_FALSE(stage_ran(0));
}

TEST_F(RotationUpdate, the_table_start_follows_the_roll_and_the_offset) {
    struct Case {
        u32 roll, offset, kast, count;
    };
    const u32 yst = 0x00500000;
    const Case cases[] = {
        {0x10000, 0x1000, yst + 0x12C0000, 819},
        {0, 0xFFFFFFFF, yst, 224},
        {0, 0x1000, yst + 0x8000000, 224},
        {0, u32(-3), yst - kOne, 224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        select(1);
        put32(kThirdAngles, c.roll);
        put32(kCoefficientOffsets, c.offset);
        put32(kZPositions, kOne);
        put32(kCoefficientsToA, 0);
        g_sine = 0x4000;
        g_cosine = 0xF000;
        update();
        EXPECT_EQ(rec(0, 84), c.kast);
        EXPECT_EQ(rec(0, 88), 0xF000u);
        EXPECT_EQ(rec(0, 92), 0x4000u);
        EXPECT_EQ(get32(kCoefficientWordsA), c.count);
    }
}

TEST_F(RotationUpdate, entries_hold_the_scale_or_transparency) {
    // Untilted, every entry sees the same ray: d = -400.0 and the scale is
    // (400 + H) / 400.
    struct Case {
        i32 h_lines;
        u32 entry, divides;
        bool columns;
    };
    const Case cases[] = {
        {400, 0x0800, 3, false},  {1200, 0x1000, 3, false}, {1201, 0x8000, 1, false},
        {-400, 0x0000, 3, false}, {-800, 0x8000, 2, false}, {1201, 0x8000, 2, true},
        {1200, 0x1000, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h_lines);
        select(1);
        put16(kAxisWords, c.columns ? 1 : 0);
        put32(kZPositions, u32(c.h_lines) * kOne);
        put16(kVdp2ScreenHeight, 1);
        put16(kVdp2ScreenWidth, 1);
        g_divides = 0;
        update();
        EXPECT_EQ(entry(0, 0), c.entry);
        EXPECT_EQ(g_divides, c.divides);
    }
}

TEST_F(RotationUpdate, a_ray_along_the_plane_is_transparent_without_a_division) {
    // A quarter tilt about X: d = (line - Py) x 1.0, so line 112 meets d = 0.
    select(1);
    put32(kCoefficientsToA, 0x25E40000);
    g_sine = kOne;
    g_cosine = 0;
    put32(kZPositions, kOne);
    update(0x005A0000);
    EXPECT_EQ(matrix(0)[7], kOne);
    EXPECT_EQ(matrix(0)[8], 0u);
    EXPECT_EQ(entry(0, 112), 0x8000u);
    // One line above, the plane is met at scale 1.0; one below, never.
    EXPECT_EQ(entry(0, 111), 0x0400u);
    EXPECT_EQ(entry(0, 113), 0x8000u);
}

TEST_F(RotationUpdate, no_lines_still_marks_the_table_ready) {
    select(1);
    put16(kVdp2ScreenHeight, 0);
    put32(kZPositions, kOne);
    put16(kCoefficientsA, 0xABCD);
    update();
    EXPECT_EQ(get32(kCoefficientWordsA), 0u);
    EXPECT_EQ(entry(0, 0), 0xABCDu);
    EXPECT_TRUE(stage_ran(0));
}

} // namespace
