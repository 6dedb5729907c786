// Lengths from the direction tables (the whole part of the larger component
// over the matching factor, signs never mattering, the division's zero
// divisor noted), the point form, and the nearer present player.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 kXTable = 0x060509C8;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kDivide = 0x06056594;
constexpr u32 kErrorWord = 0x060D84C4;
constexpr u32 kPresence = 0x060C5540;
constexpr u32 kPositions = 0x060C554C;
constexpr u32 kRecord = 0x06030000;
constexpr u32 kPointA = 0x06031000;
constexpr u32 kPointB = 0x06031010;

struct DirectionCall {
    u32 r4, r5;
};
std::vector<DirectionCall> g_directions;
// A direction routine exact at the axes: 64 along x, 0 along y, 32 between.
void direction(SH2Context& ctx) {
    g_directions.push_back({ctx.r[4], ctx.r[5]});
    const u32 ax = ctx.r[4], ay = 0u - ctx.r[5];
    ctx.r[0] = ay == 0 && ax != 0 ? 64 : ax == 0 ? 0 : 32;
    rts(ctx);
}
// The run-time division: truncating, 1102 noted for a zero divisor.
void divide(SH2Context& ctx) {
    const i32 n = i32(ctx.r[1]), d = i32(ctx.r[0]);
    if (d == 0) {
        put32(kErrorWord, 1102);
        ctx.r[0] = 0;
    } else {
        ctx.r[0] = u32(i64(n) / d);
    }
    ctx.r[1] = ctx.r[0];
    rts(ctx);
}

class Distances : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_directions.clear();
        stand_in(kDirection, direction);
        stand_in(kDivide, divide);
        // Exact sine at the quarter turns; entry 32 a made-up 181 (about 0.707).
        put16(kXTable + 2 * 64, 256);
        put16(kXTable + 2 * 32, 181);
        put16(kXTable + 2 * 96, 181);
        put16(kXTable + 2 * 0, 0);
        put16(kXTable + 2 * 128, 0);
    }
    u32 run(SH2Fn fn, u32 r4, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        ctx.macl = 0x13572468;
        mark_saved();
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.macl, 0x13572468u);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(Distances, length_divides_the_larger_whole_part_by_the_matching_factor) {
    struct Case {
        u32 x, y, length, error;
    } const cases[] = {
        {0x30000, 0, 0x30000, 0},
        {0x3E666, 0, 0x30000, 0},      // 3.9: only the whole part counts
        {0u - 0x30000, 0, 0x30000, 0}, // signs never matter
        {0, 0u - 0x50000, 0x50000, 0},
        {0x20000, 0x28000, 2 * 16 * (1048576 / 181), 0}, // equal whole parts: the sine entry, c = ix
        {0x40000, 0x50000, 5 * 16 * (1048576 / 181), 0}, // y larger: the cosine entry
        {0x8000, 0xC000, 0, 0},
        {0, 0x8000, 0, 1102}, // factor 0: the division notes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        put32(kErrorWord, 0);
        g_directions.clear();
        EXPECT_EQ(run(f_0604E324, c.x, c.y), c.length);
        EXPECT_EQ(get32(kErrorWord), c.error);
        ASSERT_EQ(g_directions.size(), 1u);
        EXPECT_EQ(g_directions[0].r4, i32(c.x) < 0 ? 0u - c.x : c.x);
        EXPECT_EQ(g_directions[0].r5, i32(c.y) < 0 ? c.y : 0u - c.y) << "the direction of (|x|, -|y|)";
    }
}

TEST_F(Distances, point_form_measures_the_difference_either_way_round) {
    put32(kPointA, 0x70000);
    put32(kPointA + 4, 0x10000);
    put32(kPointB, 0x10000);
    put32(kPointB + 4, 0x10000);
    EXPECT_EQ(run(f_0604E28C, kPointA, kPointB), 0x60000u);
    EXPECT_EQ(run(f_0604E28C, kPointB, kPointA), 0x60000u);
    EXPECT_EQ(run(f_0604E28C, kPointA, kPointA), 0u);
}

TEST_F(Distances, nearer_present_player) {
    struct Case {
        u8 one, two;
        u32 one_x, two_x, result;
        size_t measured;
    } const cases[] = {
        {0, 0, 0x50000, 0x30000, 0, 0},
        {0, 1, 0x50000, 0x30000, 0x30000, 1},
        {1, 0, 0x50000, 0x30000, 0x50000, 1},
        {1, 1, 0x50000, 0x30000, 0x30000, 2},
        {0x80, 1, 0x20000, 0x30000, 0x20000, 2},
        {1, 1, 0, 0x30000, 0, 2}, // a player on the record reads as none
    };
    put32(kRecord + 0x24, 0x100000);
    put32(kRecord + 0x28, 0x200000);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.one) << " " << int(c.two));
        g_directions.clear();
        put_bytes(kPresence, {c.one, c.two});
        put32(kPositions, 0x100000 - c.one_x);
        put32(kPositions + 4, 0x200000);
        put32(kPositions + 12, 0x100000 + c.two_x);
        put32(kPositions + 16, 0x200000);
        EXPECT_EQ(run(f_0604E228, kRecord), c.result);
        EXPECT_EQ(g_directions.size(), c.measured);
    }
}

} // namespace
