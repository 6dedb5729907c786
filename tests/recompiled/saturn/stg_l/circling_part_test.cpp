// The circling set's member: set-up and waiting hidden for the battle, the
// spawn on each rise of the set's state, its place on the circle and its
// pattern, hits, the scoring kill that marks the set, the explosion on a
// negative state and the lost parent.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kFollow = 0x06015B4E, kByProgress = 0x0602AE7C, kSpawn = 0x06032562, kPush = 0x060160E0;
constexpr u32 kHitTest = 0x06027A2E, kHandOver = 0x06007EC8, kScore = 0x0602A246, kDraw = 0x0600EC4C;
constexpr u32 kBaseAngles = 0x060ED554, kLinkedList = 0x060F2FC8, kHitDescriptor = 0x060ECC2C;
constexpr u32 kHitPointsTable = 0x060ECBC4;

using Follow = Answer<kFollow>;
using HitTest = Answer<kHitTest>;

class CirclingTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kFollow, Follow::fn);
        stand_in(kByProgress, Answer<kByProgress>::fn);
        stand_in(kSpawn, Answer<kSpawn>::fn);
        stand_in(kPush, Answer<kPush>::fn);
        stand_in(kHitTest, HitTest::fn);
        stand_in(kHandOver, Answer<kHandOver>::fn);
        stand_in(kScore, Answer<kScore>::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        Follow::value() = 0;
        HitTest::value() = 0;
        // Parameter 2 selects the third word of the base angles, at offset 4, which is the one
        // filled on the next line.
        put16(kObj + kParam, 2);
        put16(kBaseAngles + 4, 0x4000);
        put16(p_stg_l::kCirclingAngle, 0x0100);
        // As a signed word this is -16. The push has to receive it sign-extended, as 0xFFFFFFF0.
        put16(p_stg_l::kCirclingDistance, 0xFFF0);
        // Hit points are left over, so a destroying hit explodes the member without a score unless
        // a test sets them to 0.
        put16(kObj + kHitPoints, 9);
    }
    void in_phase(u32 phase) { put_bytes(kObj, {117, 0, u8(phase), 0}); }
    // The state is a signed byte: -1 is stored as 0xFF.
    void set_state(i32 v) { put_bytes(p_stg_l::kCirclingState, {u8(v)}); }
    u32 phase() const { return get8(kObj + kPhase); }
};

TEST_F(CirclingTest, the_first_frame_sets_up_and_waits_hidden_until_the_battle) {
    put_bytes(kObj, {1, 0, 0, 0});
    put_bytes(kObj + kCredit, {0x55});
    run(p_stg_l::f_060E3EBA);
    EXPECT_EQ(get8(kObj), 117u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kObj + kHitMask), 2u);
    EXPECT_EQ(get16(kObj + 0x8E), 1u);
    EXPECT_EQ(get8(kObj + kCredit), 0u);
    EXPECT_EQ(get32(kObj + 108), p_stg_l::kPatternTable);
    // Neither the push nor the draw is called, so the member stays hidden while it waits.
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kByProgress}));
    EXPECT_EQ(calls_to(kByProgress)[0].r5, kHitPointsTable);

    log().clear();
    // Goes on with the object the first frame left. Once the battle state is 1, the same frame
    // enters phase 2, places the member and draws it.
    put32(p_stg_l::kBattleState, 1);
    set_state(0);
    run(p_stg_l::f_060E3EBA);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kPush, kDraw}));
}

TEST_F(CirclingTest, the_set_state_drives_spawns_hit_tests_and_explosions) {
    struct Case {
        const char* name;
        u32 phase;
        // State 0 leaves out the hit test, 1 and above include it, and a negative state explodes
        // the member in its place. Reaching 2 in phase 2 spawns and moves to phase 3, which holds
        // off further spawns until the state falls back to 1.
        i32 state;
        // 1 is a hit that does not destroy, and 0xFFFFFFFE (-2) is the one that leads to the
        // hand-over.
        u32 hit;
        u32 phase_after;
        std::vector<u32> calls;
    } const cases[] = {
        {"state 0: placed and drawn only", 2, 0, 0, 2, {kFollow, kPush, kDraw}},
        {"state 1: hit-tested, no spawn", 2, 1, 1, 2, {kFollow, kPush, kHitTest, kDraw}},
        {"state 2 in phase 2 spawns once", 2, 2, 0, 3, {kFollow, kSpawn, kPush, kHitTest, kDraw}},
        {"state 5 in phase 3 holds", 3, 5, 0, 3, {kFollow, kPush, kHitTest, kDraw}},
        {"state 1 in phase 3 rearms", 3, 1, 0, 2, {kFollow, kPush, kHitTest, kDraw}},
        {"negative: explodes untested", 2, -1, 0, 2, {kFollow, kPush, kHandOver, kDraw}},
        {"destroying hit", 3, 1, 0xFFFFFFFE, 2, {kFollow, kPush, kHitTest, kHandOver, kDraw}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(c.phase);
        set_state(c.state);
        HitTest::value() = c.hit;
        run(p_stg_l::f_060E3EBA);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(get8(p_stg_l::kCirclingState), u8(c.state)); // hit points left: no score
        // These loops check arguments in the rows that make the call; whether it is made at all is
        // settled by the list above.
        for (const Call& h : calls_to(kHitTest))
            EXPECT_EQ(h.r5, kHitDescriptor);
        for (const Call& h : calls_to(kHandOver))
            EXPECT_EQ(h.r4, 0x0602C69Eu);
        for (const Call& sp : calls_to(kSpawn)) {
            EXPECT_EQ(sp.r4, kObj);
            EXPECT_EQ(sp.r5, kLinkedList);
            EXPECT_EQ(sp.r6, 0u);
            EXPECT_EQ(sp.r7, 256u);
            // Just the low half is compared, as the argument is a 16-bit value.
            EXPECT_EQ(sp.stacked & 0xFFFF, 0x8040u);
        }
    }
}

TEST_F(CirclingTest, the_kill_that_empties_the_hit_points_scores_and_marks_the_set) {
    in_phase(2);
    set_state(1);
    put16(kObj + kHitPoints, 0);
    HitTest::value() = 0xFFFFFFFE;
    run(p_stg_l::f_060E3EBA);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kPush, kHitTest, kHandOver, kScore, kDraw}));
    EXPECT_EQ(calls_to(kScore)[0].r5, 200000u);
    // The kill writes -1 into the shared state, which makes the other members explode on their own
    // next frame.
    EXPECT_EQ(get8(p_stg_l::kCirclingState), 0xFFu);

    // A member exploding on the negative state keeps its score even at 0.
    log().clear();
    // The state is still -1 from the kill above, so this member explodes without a hit test.
    in_phase(2);
    run(p_stg_l::f_060E3EBA);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kPush, kHandOver, kScore, kDraw}));
}

TEST_F(CirclingTest, the_heading_and_pattern_follow_the_base_and_common_angles) {
    struct Case {
        u16 base, common;
        // The heading is base plus common angle in 16 bits. The pattern is 63 plus the heading,
        // raised by 0x80 and wrapped, divided by 0x800: 0x077F gives 0x07FF and 63, 0x0780 gives
        // 0x0800 and 64, 0xFF7F gives 0xFFFF and 94, and 0xFF80 wraps to 0 and so to 63 again.
        u32 heading, pattern;
    } const cases[] = {
        {0x0000, 0x0000, 0x0000, 63}, {0x0700, 0x007F, 0x077F, 63}, {0x0700, 0x0080, 0x0780, 64},
        {0xF700, 0x0080, 0xF780, 94}, {0xFF00, 0x007F, 0xFF7F, 94}, {0xFF00, 0x0080, 0xFF80, 63},
        {0xFFFF, 0x0002, 0x0001, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        log().clear();
        in_phase(2);
        set_state(0);
        put16(kBaseAngles + 4, c.base);
        put16(p_stg_l::kCirclingAngle, c.common);
        run(p_stg_l::f_060E3EBA);
        EXPECT_EQ(get16(kObj + kHeading), c.heading);
        EXPECT_EQ(get16(kObj + kPattern), c.pattern);
        const Call push = calls_to(kPush)[0];
        EXPECT_EQ(push.r4, kObj + kX);
        // Source and destination are the same, so the position is pushed out in place from where
        // kFollow left it.
        EXPECT_EQ(push.r5, kObj + kX);
        EXPECT_EQ(push.r6 & 0xFFFF, c.heading);
        EXPECT_EQ(push.r7, 0xFFFFFFF0u);
        const Call draw = calls_to(kDraw)[0];
        EXPECT_EQ(draw.r4, kObj + kRecord);
        EXPECT_EQ(draw.r5, 0xFFFA0000u);
    }
}

TEST_F(CirclingTest, a_lost_parent_frees_the_slot_in_every_phase) {
    for (u32 p : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(p);
        log().clear();
        Follow::value() = 0xFFFFFFFF;
        in_phase(p);
        // A negative state would explode the member in phase 2. The list with kFollow alone shows
        // that the lost parent is dealt with first, without explosion or score.
        set_state(-1);
        run(p_stg_l::f_060E3EBA);
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kFollow}));
    }
}

} // namespace
} // namespace stg_l_test
