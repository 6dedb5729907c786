// The large enemy's phased parts: set-up by group, the phase-word driven
// states of groups A and B, the hit tail that scores and explodes, firing,
// and removal by a negative phase word.
#include <deque>

#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

using namespace p_stg_b;
using namespace p_stg_b::phased;

// Offsets from kDispatchBase of the code for states 0 to 19. SetUp writes them to memory because
// the routine reads its jump table from there, and the last test redirects one of them.
constexpr u32 kEntries[20] = {68,  842, 204, 398, 964, 996, 1032, 1112, 1134, 262,
                              294, 356, 378, 476, 508, 576, 798,  822,  1196, 1248};

struct World {
    std::deque<u32> animations;
    u32 hit = 0;
};
World& world() {
    static World w;
    return w;
}

template <u32 Address> void recorder(SH2Context& c) {
    // The fifth argument of a call lies on the stack at r15. It is read only for kSpawnParts; for
    // the other routines that word is no argument and is logged as 0.
    const u32 extra = Address == stg_b_callee::kSpawnParts ? get32(c.r[15]) : 0;
    log().push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], extra});
    c.r[0] = 0;
    if (Address == stg_b_callee::kAnimate && !world().animations.empty()) {
        c.r[0] = world().animations.front();
        world().animations.pop_front();
    }
    if (Address == stg_b_callee::kHitReactionA) c.r[0] = world().hit;
    // Handing the argument back unchanged lets the tests expect the plain, unscaled values.
    if (Address == stg_b_callee::kBySpeed) c.r[0] = c.r[4];
    rts(c);
}

class PhasedTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        world() = World{};
        stand_in(stg_b_callee::kOnParentMoving, recorder<stg_b_callee::kOnParentMoving>);
        stand_in(stg_b_callee::kHitPoints, recorder<stg_b_callee::kHitPoints>);
        stand_in(stg_b_callee::kClearHits, recorder<stg_b_callee::kClearHits>);
        stand_in(stg_b_callee::kStartScript, recorder<stg_b_callee::kStartScript>);
        stand_in(stg_b_callee::kAnimate, recorder<stg_b_callee::kAnimate>);
        stand_in(stg_b_callee::kDebrisList, recorder<stg_b_callee::kDebrisList>);
        stand_in(stg_b_callee::kFirePeriod, recorder<stg_b_callee::kFirePeriod>);
        stand_in(stg_b_callee::kShotDue, recorder<stg_b_callee::kShotDue>);
        stand_in(stg_b_callee::kBySpeed, recorder<stg_b_callee::kBySpeed>);
        stand_in(stg_b_callee::kAim, recorder<stg_b_callee::kAim>);
        stand_in(stg_b_callee::kHitReactionA, recorder<stg_b_callee::kHitReactionA>);
        stand_in(stg_b_callee::kAward, recorder<stg_b_callee::kAward>);
        stand_in(stg_b_callee::kDepthMark, recorder<stg_b_callee::kDepthMark>);
        stand_in(stg_b_callee::kQueueDraw, recorder<stg_b_callee::kQueueDraw>);
        stand_in(stg_b_callee::kSpawnParts, recorder<stg_b_callee::kSpawnParts>);
        stand_in(stg_b_callee::kBecome, recorder<stg_b_callee::kBecome>);
        for (u32 i = 0; i < 20; i++)
            put16(kDispatch + 2 * i, kEntries[i]);
        // The first word of each script serves as the closed picture, so a distinct value for each
        // group shows in offset 20 which one the set-up took.
        put16(kOpenA, 0x0A01);
        put16(kOpenB, 0x0B01);
        put16(kPictureC, 0x0C01);
        put32(kRandomSeed, 0x13579BD);
        put16(kSlot + 112, 3);
        put16(kSlot + 102, 0x6666);
    }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const Call& c : log())
            out.push_back(c.address);
        return out;
    }
    // Forces the state before running one frame, so each step stands alone and nothing depends on
    // the state the previous frame reached. Clearing the log leaves only this frame's calls.
    void frame(u32 state) {
        put_bytes(kSlot + 2, {u8(state)});
        log().clear();
        run(f_060E0F04);
    }
    bool drawn() const { return !calls_to(stg_b_callee::kQueueDraw).empty(); }
};

TEST_F(PhasedTest, the_set_up_puts_each_group_closed_in_its_idle_state_without_drawing) {
    struct Case {
        u32 part, state, pattern, count;
    } const cases[] = {{3, 1, 0x0A01, 1}, {13, 1, 0x0A01, 1}, {10, 2, 0x0B01, 0}, {12, 3, 0x0C01, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        put32(kUnitCount, 0);
        // A phase word that is already past idle does not let the set-up skip the idle state.
        put32(kUnitCommandA, 3);
        put16(kSlot + 112, c.part);
        frame(0);
        EXPECT_EQ(get8(kSlot), 84u);
        EXPECT_EQ(get8(kSlot + 2), c.state);
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        EXPECT_EQ(get32(kUnitCount), c.count);
        EXPECT_EQ(get32(kSlot + 108), kBodyDrawing);
        EXPECT_EQ(get16(kSlot + 32), 0xFFFDu);
        EXPECT_FALSE(drawn());
        EXPECT_EQ(calls_to(stg_b_callee::kHitPoints)[0].r5, kHitPointTable);
    }
}

TEST_F(PhasedTest, group_a_follows_its_phase_word_and_is_hit_tested_only_while_opening_or_open) {
    struct Case {
        u32 state, phase, animation;
        u32 want_state;
        bool drawn, hit_tested;
        // An opening part goes from 1 through 4 to 5, fires in 6 at phase 3, and closes through 7
        // and 8 back to 1. Phase 1 at the end of the opening, or while open, leads straight to 7.
        // Drawing depends on the phase word alone: a part in state 4 at phase 0 is hidden but
        // still hit tested. State 25 lies past the 20 table entries, so it keeps its state and
        // gets only the common tail.
        u32 script; // started, or 0
    } const cases[] = {
        {1, 0, 0, 1, false, false, 0},       {1, 1, 0, 1, true, false, 0},
        {1, 2, 0, 4, true, true, kOpenA},    {4, 2, 0, 4, true, true, 0},
        {4, 2, u32(-1), 5, true, true, 0},   {4, 1, u32(-1), 7, true, true, 0},
        {4, 0, u32(-1), 7, false, true, 0},  {5, 3, 0, 6, true, true, 0},
        {5, 2, 0, 5, true, true, 0},         {5, 1, 0, 7, true, true, 0},
        {6, 2, 0, 7, true, true, 0},         {7, 2, 0, 8, true, false, kCloseA},
        {8, 0, u32(-1), 1, false, false, 0}, {19, 1, 0, 19, true, false, 0},
        {25, 2, 0, 25, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.phase);
        put32(kUnitCommandA, c.phase);
        // Assigning a new queue also drops an answer that the previous case did not use, as states
        // without an animation never ask for one.
        world().animations = {c.animation};
        frame(c.state);
        EXPECT_EQ(get8(kSlot + 2), c.want_state);
        EXPECT_EQ(drawn(), c.drawn);
        EXPECT_EQ(calls_to(stg_b_callee::kHitReactionA).size(), c.hit_tested ? 1u : 0u);
        const std::vector<Call> scripts = calls_to(stg_b_callee::kStartScript);
        EXPECT_EQ(scripts.size(), c.script ? 1u : 0u);
        if (c.script) { EXPECT_EQ(scripts[0].r5, c.script); }
        if (c.script == kOpenA) {
            EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
            EXPECT_EQ(calls_to(stg_b_callee::kDebrisList).size(), 1u);
        }
    }
}

TEST_F(PhasedTest, group_b_cycles_at_phase_three_because_it_holds_only_at_two) {
    put16(kSlot + 112, 10);
    put32(kUnitCommandB, 3);
    const struct {
        u32 state, animation, want;
    } steps[] = {{2, 0, 9}, {9, u32(-1), 10}, {10, 0, 11}, {11, u32(-1), 2}};
    // At phase 3 the open state 10 lasts a single frame before 11 starts closing the part, and the
    // cycle ends back in idle state 2. Group B is drawn all the way through and is never hit
    // tested here.
    for (const auto& s : steps) {
        world().animations = {s.animation};
        frame(s.state);
        EXPECT_EQ(get8(kSlot + 2), s.want) << s.state;
        EXPECT_TRUE(drawn());
        EXPECT_TRUE(calls_to(stg_b_callee::kHitReactionA).empty());
    }
}

TEST_F(PhasedTest, a_shot_down_part_scores_once_is_drawn_and_then_explodes) {
    put32(kUnitCommandA, 2);
    put32(kUnitCount, 2);
    // A hit result of -1 means that the part is destroyed.
    world().hit = u32(-1);
    // The seed is taken before the frame so that the delay at offset 124, 18 plus a draw modulo 7
    // and thus 18 to 24, can be worked out.
    u32 seed = get32(kRandomSeed);
    frame(5);
    EXPECT_EQ(get8(kSlot + 2), 18u);
    EXPECT_EQ(get16(kSlot + 24), 0x6666u);
    EXPECT_EQ(get16(kSlot + 124), 18 + next_random(seed) % 7);
    std::vector<Call> awards = calls_to(stg_b_callee::kAward);
    for (Call& c : awards)
        c = given(c, 2);
    EXPECT_EQ(awards, (std::vector<Call>{{stg_b_callee::kAward, kSlot, 10000, 0, 0, 0}}));
    EXPECT_TRUE(drawn());

    // Part 3 takes the count from 2 to 1 and part 13 then leaves it at 1, so the two differ here
    // although both raised it at set-up.
    for (const auto& [part, count] : {std::pair<u32, u32>{3, 1}, {13, 1}}) {
        put16(kSlot + 112, part);
        frame(18);
        EXPECT_EQ(get32(kUnitCount), count) << part;
        EXPECT_EQ(calls_to(stg_b_callee::kBecome)[0].r4, kExplosion);
        EXPECT_FALSE(drawn());
    }
    // With the count already at 0 the explosion must not take it below, where the unsigned word
    // would wrap to 0xFFFFFFFF.
    put32(kUnitCount, 0);
    put16(kSlot + 112, 3);
    frame(18);
    EXPECT_EQ(get32(kUnitCount), 0u);
}

TEST_F(PhasedTest, group_a_fires_its_list_when_the_countdown_runs_out) {
    put32(kUnitCommandA, 3);
    // The countdown is tested before it is lowered: at 1 the frame only brings it to 0, and the
    // next frame fires and reloads it with 20 to 26.
    put_bytes(kSlot + 0x96, {1});
    frame(6);
    EXPECT_EQ(get8(kSlot + 0x96), 0u);
    EXPECT_TRUE(calls_to(stg_b_callee::kSpawnParts).empty());
    // Read just before the firing frame, so the replayed draw is the one that sets the new
    // countdown.
    u32 seed = get32(kRandomSeed);
    frame(6);
    EXPECT_EQ(get8(kSlot + 0x96), 20 + next_random(seed) % 7);
    EXPECT_EQ(calls_to(stg_b_callee::kSpawnParts),
              (std::vector<Call>{{stg_b_callee::kSpawnParts, kSlot, kShots, 0, 256, 128}}));
}

TEST_F(PhasedTest, a_negative_phase_word_or_a_lost_parent_frees_the_slot) {
    for (const auto& [part, word] :
         {std::pair<u32, u32>{3, kUnitCommandA}, {10, kUnitCommandB}, {11, kUnitCommandC}}) {
        put_bytes(kSlot, {84});
        put16(kSlot + 112, part);
        put32(word, u32(-1));
        frame(1);
        EXPECT_EQ(get8(kSlot), 0u) << part;
        // The parent call is the only one made: the phase word is checked before any state code,
        // hit test or drawing runs.
        EXPECT_EQ(called(), std::vector<u32>{stg_b_callee::kOnParentMoving});
        put32(word, 0);
    }
}

TEST_F(PhasedTest, an_unknown_dispatch_entry_runs_the_code_it_points_at) {
    static u32 reached;
    reached = 0;
    // Entry 7 now leads to an address outside the known states. The routine must jump there with
    // the slot in r4 and leave the rest of the frame to that code, hence no drawing afterwards.
    put16(kDispatch + 2 * 7, 0x40);
    RoutineOverride other(kDispatchBase + 0x40, [](SH2Context& c) {
        reached = c.r[4];
        rts(c);
    });
    frame(7);
    EXPECT_EQ(reached, kSlot);
    EXPECT_FALSE(drawn());
}

} // namespace
} // namespace stg_b_test
