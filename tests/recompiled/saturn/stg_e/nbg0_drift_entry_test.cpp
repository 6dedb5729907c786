// The plain NBG0 drift entered by address inside the screen-effects routine:
// it runs in that routine's frame, moves NBG0 by the truncated (0.8, 0.53),
// sets the opposite drift step and returns to that routine's caller.
#include <vector>

#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kDrift = 0x060EFA9C;
constexpr u32 kScrollX = 0x060D863C;
constexpr u32 kDirty = 0x0607ADAC;
constexpr u32 kEffectsCaller = 0x060E0BA6; // where the frame step called it from
constexpr u32 kMultiply = 0x0605729C, kConvert = 0x06057118;

// The five longs each multiply finds on the stack, low to high.
std::vector<std::vector<u32>>& multiplies() {
    static std::vector<std::vector<u32>> m;
    return m;
}
void multiply(SH2Context& c) {
    std::vector<u32> args;
    for (u32 i = 0; i < 5; i++)
        args.push_back(get32(c.r[15] + 4 * i));
    multiplies().push_back(args);
    c.r[15] += 20;
    rts(c);
}
void convert(SH2Context& c) {
    c.r[0] = 0x1000 + u32(multiplies().size());
    c.r[15] += 8;
    rts(c);
}

class DriftEntryTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        multiplies().clear();
    }
    // The screen-effects routine's frame at its drift branch.
    void enter() {
        for (int i = 14; i >= 8; i--)
            push(ctx, 0xC0DE0000u + i);
        push(ctx, kEffectsCaller);
        push(ctx, 0x5555);
        ctx.r[4] = kDrift;
        ctx.r[5] = 0xFFFF7852;
        ctx.r[6] = 0xFFFF3334;
        ctx.r[14] = kScrollX;
        ctx.pr = 0x060E1100;
        p_stg_e::f_060E11BA(ctx);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kEffectsCaller);
        EXPECT_EQ(ctx.pc, kEffectsCaller);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xC0DE0000u + i) << "r" << i;
    }
};

TEST_F(DriftEntryTest, MovesNbg0ByTruncatedPointEightAndPointFiftyThreeAndSetsOppositeDrift) {
    struct Case {
        u32 x, y, drift_x, drift_y;
    } const cases[] = {
        {0x00010000, 0x00020000, 0, 0}, {0xFFFFFFFF, 0x7FFFFFFF, 0x12345678, 0xCCCC}, // both additions wrap
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        ctx.r[15] = kStack;
        put32(kScrollX, k.x);
        put32(kScrollX + 4, k.y);
        put32(kDrift, k.drift_x);
        put32(kDrift + 4, k.drift_y);
        put16(kDirty, 0);
        enter();
        EXPECT_EQ(get32(kScrollX), k.x + 52428);
        EXPECT_EQ(get32(kScrollX + 4), k.y + 34734);
        EXPECT_EQ(get32(kDrift), u32(-52428));
        EXPECT_EQ(get32(kDrift + 4), u32(-34734));
        EXPECT_EQ(get16(kDirty), 1u);
        EXPECT_EQ(ctx.r[0], 34734u);
    }
}

TEST_F(DriftEntryTest, PushesEachProductAreaAndBothOperandsHighWordFirstInMemory) {
    stand_in(kMultiply, multiply);
    stand_in(kConvert, convert);
    set({.combat = 1});
    put32(kScrollX, 0);
    put32(kScrollX + 4, 0);
    enter();
    const u32 area = kStack - 36 - 8; // below the frame of nine longs
    const std::vector<std::vector<u32>> want{
        {area, 0x40F00000, 0, 0x3FE99999, 0x9999999A},
        {area, 0x40F00000, 0, 0x3FE0F5C2, 0x8F5C28F6},
    };
    EXPECT_EQ(multiplies(), want);
    EXPECT_EQ(get32(kScrollX), 0x1001u);
    EXPECT_EQ(get32(kScrollX + 4), 0x1002u);
    // Its own chunks: 108 issue units; the stand-ins charge nothing.
    EXPECT_EQ(ticks(), 7);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 3u);
}

} // namespace
} // namespace stg_e_test
