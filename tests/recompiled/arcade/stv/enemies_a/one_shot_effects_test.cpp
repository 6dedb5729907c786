// The two one-shot effects: set-up running on into the first frame, the
// scroll drift piling up in the velocity, the off-screen removal before the
// animation step, and the removal undrawn in the frame the animation wraps.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kDrift = entry::kScrollStepAdd, kMoveXY = entry::kMoveXY, kMoveXYZ = entry::kMoveXYZ;
constexpr u32 kOff = entry::kOffScreen, kAdvance = entry::kPhaseAdvance, kCounts = entry::kStepCounts;
constexpr u32 kQueue = 0x0600E352;

// The animation phase advance as the game does it: the phase word r4 plus
// r5, wrapping at r6 whole steps with the wrap flag raised.
void advance_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    g_calls.push_back({kAdvance, r[4], r[5], r[6], r[7]});
    u32 phase = u16(get16(r[4]) + r[5]);
    const u32 end = u16(r[6] << 8);
    put8(kPhaseWrapFlag, 0);
    if (phase >= end) {
        phase -= end;
        put8(kPhaseWrapFlag, 0xFF);
    }
    put16(r[4], phase);
    r[0] = phase >> 8;
    rts(ctx);
}

class OneShotTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kDrift>();
        record<kMoveXY>();
        record<kMoveXYZ>();
        record<kOff>();
        record<kCounts>();
        record<kQueue>();
        stand_in(kAdvance, advance_stand_in);
        put8(kSlot, 1);
    }
    void go(SH2Fn fn) {
        g_calls.clear();
        ctx.r[4] = kSlot;
        run_kept(fn);
    }
};

TEST_F(OneShotTest, BurstLivesEighteenCalls) {
    put_point(kSlot + slot::kVelocityX, 5, 6, 7);
    put8(kSlot + slot::kHitFlags, 3);
    go(f_0602B870);
    EXPECT_EQ(get8(kSlot), 0x95u);
    EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityX) | get32(kSlot + slot::kVelocityY) | get32(kSlot + slot::kVelocityZ),
              0u);
    EXPECT_EQ(get16(kSlot + slot::kColour), 0x460u);
    EXPECT_EQ(get16(kSlot + slot::kColourRestore), 0x460u);
    EXPECT_EQ(get8(kSlot + slot::kSizeByte), 20u);
    EXPECT_EQ(get8(kSlot + slot::kHitFlags), 0u);
    EXPECT_EQ(get16(kSlot + 0x7A), 0x80u);
    EXPECT_EQ(called(), (std::vector<u32>{kDrift, kMoveXY, kOff, kAdvance, kQueue}));
    EXPECT_EQ(g_calls[0].r4, kSlot + slot::kRecord);
    EXPECT_EQ(g_calls[3].r4, kSlot + 0x7A);
    EXPECT_EQ(g_calls[3].r5, 0x80u);
    EXPECT_EQ(g_calls[3].r6, 9u);
    EXPECT_EQ(g_calls[4].r4, kSlot + slot::kRecord);
    for (u32 k = 2; k <= 17; k++) {
        go(f_0602B870);
        ASSERT_EQ(get16(kSlot + slot::kPattern), k / 2) << "call " << k;
        ASSERT_EQ(called().back(), kQueue);
    }
    go(f_0602B870);
    EXPECT_EQ(get8(kSlot), 0u) << "freed in the call the animation wraps";
    EXPECT_EQ(get16(kSlot + slot::kPattern), 0u);
    EXPECT_EQ(called(), (std::vector<u32>{kDrift, kMoveXY, kOff, kAdvance}));
}

TEST_F(OneShotTest, Removals) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 phase;
        bool off;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"off screen: freed before the animation", f_0602B870, 1, true, {kDrift, kMoveXY, kOff}},
        {"off screen, second effect", f_0602B954, 1, true, {kDrift, kMoveXYZ, kOff}},
        {"unknown phase does nothing", f_0602B870, 2, false, {}},
        {"unknown phase, second effect", f_0602B954, 7, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kSlot, 0x50);
        put8(kSlot + object::kPhase, c.phase);
        put16(kSlot + slot::kPattern, 0x33);
        put16(kSlot + 0x7A, 0x10);
        g_results[kOff] = {c.off ? 0xFFFFFFFFu : 0u};
        go(c.fn);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(get8(kSlot), c.off ? 0u : 0x50u);
        EXPECT_EQ(get16(kSlot + slot::kPattern), 0x33u);
        EXPECT_EQ(get16(kSlot + 0x7A), 0x10u);
    }
}

TEST_F(OneShotTest, VariantSetUpAndWrap) {
    put_words(kVariantPatternBase, {0x10, 0x20, 0x30});
    put_words(kVariantColour, {0x100, 0x200, 0x300});
    put_words(kVariantLength, {4, 3, 2});
    put_words(kVariantSpeed, {0x40, 0x100, 0x180});
    put16(kSlot + slot::kWord70, 2);
    put_point(kSlot + slot::kVelocityX, 5, 6, 7);
    put16(kSlot + 0x1C, 9);
    go(f_0602B954);
    EXPECT_EQ(get8(kSlot), 0x86u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityX), 5u) << "x and y velocity kept";
    EXPECT_EQ(get32(kSlot + slot::kVelocityY), 6u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityZ), 0u);
    EXPECT_EQ(get16(kSlot + 0x1C), 0u);
    EXPECT_EQ(get16(kSlot + slot::kColour), 0x300u);
    EXPECT_EQ(get16(kSlot + slot::kColourRestore), 0x300u);
    EXPECT_EQ(get32(kSlot + slot::kPatternTable), kSpritePatternTable);
    EXPECT_EQ(get8(kSlot + slot::kSizeByte), 8u);
    EXPECT_EQ(called(), (std::vector<u32>{kCounts, kDrift, kMoveXYZ, kOff, kAdvance, kQueue}));
    EXPECT_EQ(g_calls[0].r5, 30u);
    EXPECT_EQ(g_calls[4].r5, 0x180u);
    EXPECT_EQ(g_calls[4].r6, 2u);
    EXPECT_EQ(get16(kSlot + slot::kPattern), 0x31u) << "base plus step 1";
    go(f_0602B954);
    EXPECT_EQ(get8(kSlot), 0u) << "0x300 reached length 2: freed undrawn";
    EXPECT_EQ(get16(kSlot + slot::kPattern), 0x31u) << "rewritten to the wrapped step";
    EXPECT_EQ(called().back(), kAdvance);
}

TEST_F(OneShotTest, NegativeSpeedIsSignExtended) {
    put_words(kVariantSpeed, {0xFF80, 0, 0});
    put_words(kVariantLength, {0xFFFF, 0, 0});
    put8(kSlot + object::kPhase, 0);
    go(f_0602B954);
    ASSERT_EQ(called()[4], kAdvance);
    EXPECT_EQ(g_calls[4].r5, 0xFFFFFF80u);
    EXPECT_EQ(g_calls[4].r6, 0xFFFFFFFFu);
}

} // namespace
} // namespace enemies_test
