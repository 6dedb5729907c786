// One frame of the end-of-game sequence: its calls in order, the display list
// emptied after the screen effects, the clipping and centre pairs taken from
// the screen size, and the frame count raised once a call.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kEffects = 0x060E0C60, kPartPool = 0x0600DF0C, kOpenList = 0x0605C054, kClip = 0x0605C29C,
              kLocal = 0x0605C260, kObjects = 0x06007F28, kRender = 0x060107F4, kCloseList = 0x0605C0FC;
constexpr u32 kFrameCount = 0x060EFA88, kDisplayCount = 0x060B59BE;
constexpr u32 kWidth = 0x0608FFC0, kHeight = 0x0608FFC4;

// The two words r5 points at, as the VDP1 set-up routine finds them.
template <u32 A> void pair_recorder(SH2Context& c) {
    log().push_back({A, c.r[4], c.r[5], get16(c.r[5]), get16(c.r[5] + 2), 0});
    rts(c);
}
// The count the list opener finds, after the screen effects queued records.
void effects(SH2Context& c) {
    log().push_back({kEffects, 0, 0, 0, 0, 0});
    put16(kDisplayCount, 7);
    rts(c);
}
void open_list(SH2Context& c) {
    log().push_back({kOpenList, c.r[4], get16(kDisplayCount), 0, 0, 0});
    rts(c);
}

class FrameStepTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        stand_in(kEffects, effects);
        record<kPartPool>();
        stand_in(kOpenList, open_list);
        stand_in(kClip, pair_recorder<kClip>);
        stand_in(kLocal, pair_recorder<kLocal>);
        record<kObjects>();
        record<kRender>();
        record<kCloseList>();
    }
};

TEST_F(FrameStepTest, RunsEffectsObjectsAndTheListWithPairsFromTheScreenSize) {
    struct Case {
        u32 width, height, clip_x, clip_y, centre_x, centre_y;
    } const cases[] = {
        {352, 224, 351, 223, 176, 112},
        {0, 1, 0xFFFF, 0, 0, 0},                                  // a width of 0 clips at 0xFFFF
        {0x00030140, 0x000200F0, 0x013F, 0x00EF, 0x80A0, 0x0078}, // low halves clip, whole longs centre
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        log().clear();
        put32(kWidth, k.width);
        put32(kHeight, k.height);
        put32(kFrameCount, 0xFFFFFFFF);
        run(p_stg_e::f_060E0B9E, 0);
        const std::vector<u32> order{kEffects, kPartPool, kOpenList, kClip,
                                     kLocal,   kObjects,  kRender,   kCloseList};
        EXPECT_EQ(addresses(), order);
        ASSERT_EQ(log().size(), order.size());
        EXPECT_EQ(log()[2].r4, 1u);
        EXPECT_EQ(log()[2].r5, 0u) << "display list not emptied before the VDP1 list opened";
        const u32 pair = kStack - 8;
        EXPECT_EQ(log()[3], (Call{kClip, 0, pair, k.clip_x, k.clip_y, 0}));
        EXPECT_EQ(log()[4], (Call{kLocal, 0, pair, k.centre_x, k.centre_y, 0}));
        EXPECT_EQ(get32(kFrameCount), 0u);
    }
}

TEST_F(FrameStepTest, EachCallCountsOneFrameAndChargesItsChunksInCombat) {
    put32(kWidth, 352);
    put32(kHeight, 224);
    put32(kFrameCount, 41);
    set({.combat = 1});
    run(p_stg_e::f_060E0B9E, 0);
    run(p_stg_e::f_060E0B9E, 0);
    run(p_stg_e::f_060E0B9E, 0);
    EXPECT_EQ(get32(kFrameCount), 44u);
    // 7 + 4 + 9 + 22 + 22 + 4 + 4 + 4 + 15 = 91 issue units a call.
    EXPECT_EQ(ticks(), 3 * 91 / 15);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 3u * 91 % 15);
}

TEST_F(FrameStepTest, OutsideCombatEachCallPollsOnce) {
    put32(kWidth, 352);
    put32(kHeight, 224);
    run(p_stg_e::f_060E0B9E, 0);
    EXPECT_EQ(ticks(), 8);
}

} // namespace
} // namespace stg_e_test
