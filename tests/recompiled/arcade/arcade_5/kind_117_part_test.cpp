// The kind-117 part: its set-up and child records, the stages it runs on its
// orders and the states it reports, when shots do damage, its explosions and
// its drawing order.
#include <algorithm>

#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(212), kController = slot_at(208);
constexpr u32 kChild1 = 0x060B799C + 96 * 5, kChild2 = kChild1 + 96;
constexpr u32 kSignals = 0x060F1340, kStageWord = 0x060F1370;
constexpr u32 kParent = 0x06013AA2, kRelease = 0x06015792, kDefaults = 0x060E08D2, kReserve = 0x0601562A;
constexpr u32 kStart = 0x060141CC, kStep = 0x0601417A, kHitPoints = 0x06027B5C, kNoDamage = 0x06024998;
constexpr u32 kDamage = 0x06024826, kPoints = 0x06026F26, kExplosion = 0x0602826E, kDebris = 0x0602EABA;
constexpr u32 kDrawChild = 0x0600EB50, kDraw = 0x0600E8B8;

// Answers of the script step by record: the part's own and child 2's.
u32 g_own_step, g_child_step;
// Both the part and child 2 are stepped through this one routine in the same frame, so a single
// g_answers entry could not serve them. The record in r4 picks the answer. The later arguments are
// logged as 0, so tests can't check them on these calls.
void step_stand_in(SH2Context& ctx) {
    g_calls.push_back({kStep, ctx.r[4], 0, 0, 0, ctx.pr});
    ctx.r[0] = ctx.r[4] == kChild2 ? g_child_step : g_own_step;
    rts(ctx);
}

class Part117 : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // These globals outlive a test, so an end bit left by one case would finish the stage in
        // the next.
        g_own_step = g_child_step = 0;
        record<kParent, kRelease, kDefaults, kReserve, kStart, kHitPoints, kNoDamage, kDamage, kPoints, kExplosion,
               kDebris, kDrawChild, kDraw>();
        stand_in(kStep, step_stand_in);
        g_answers[kReserve] = kChild1;
        put8(kSlot, 1);
        put32(kSlot + 8, kController);
        put32(kSlot + 188, kChild1);
        put16(kSlot + 112, 6); // index 2
        put_words(0x060EBEF8, {11, 12, 13, 14});
        put_words(0x060EBEF0, {21, 22, 23, 24});
        // Every pointer differs across the three tables, so the one handed to kStart shows both
        // the table and the entry. Index 2 gives 0x060F2002, 0x060F2102 or 0x060F2202.
        for (u32 i = 0; i < 4; i++) {
            put32(0x060EEC1C + 4 * i, 0x060F2000 + i);
            put32(0x060EEC3C + 4 * i, 0x060F2100 + i);
            put32(0x060EEC4C + 4 * i, 0x060F2200 + i);
        }
    }
    // Forces the phase before the handler runs. To continue from an earlier frame, pass back the
    // phase the handler left in the slot. Clearing the log makes order() and the g_calls indexes
    // count from this frame.
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E18C6, kSlot);
    }
    // Orders go in the byte just after the one where the part reports its state.
    void give_order(u32 o) { put8(kSignals + 4 + 1, o); }
    u32 state() const { return get8(kSignals + 4); }
};

TEST_F(Part117, a_lost_controller_frees_it_and_its_records_without_a_report) {
    g_answers[kParent] = 0xFFFFFFFF;
    put8(kSignals + 4, 2);
    // Phase 4 would normally step, draw and report, so the two-call list shows that the lost
    // controller is handled before any of that.
    frame(4);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kRelease}));
    EXPECT_EQ(state(), 2u);
}

TEST_F(Part117, set_up_with_order_1_waiting_starts_the_first_stage_at_once) {
    give_order(1);
    // Leftover values in child 2 make the zeros expected below proof that set-up writes them.
    put32(kChild2 + 64, 0x12345678);
    put16(kChild2 + 4, 9);
    g_randoms = {0xFF};
    frame(0);
    EXPECT_EQ(get8(kSlot), 117u);
    EXPECT_EQ(get16(kSlot + 0x8E), 4u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x0800u);
    EXPECT_EQ(get16(kSlot + 20), 13u);
    EXPECT_EQ(get16(kChild1 + 4), 23u);
    EXPECT_EQ(get16(kChild2 + 4), 0u);
    EXPECT_EQ(get32(kChild2 + 64), 0u);
    EXPECT_EQ(get8(kSlot + 18), 35u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    // One frame goes from phase 0 to 2: three records get defaults, then the part and child 2 each
    // start a script with a random draw between them. The indexes below count into this list.
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kDefaults, kReserve, kDefaults, kDefaults, kStart, kRandom, kStart,
                                         kHitPoints, kNoDamage, kDrawChild, kDraw, kDrawChild}));
    EXPECT_EQ(g_calls[2].r5, 2u);
    EXPECT_EQ(g_calls[5].r5, 0x060F2002u);
    EXPECT_EQ(g_calls[7].r4, kChild2);
    EXPECT_EQ(g_calls[7].r5, 0x060F2102u);
    EXPECT_EQ(g_calls[8].r5, 0x060EC914u);
    EXPECT_EQ(g_calls[10].r5, kChild1);
    EXPECT_EQ(g_calls[12].r5, kChild2);
    EXPECT_EQ(g_calls[12].r6, 0xFFEC0000u);
}

TEST_F(Part117, no_room_for_its_children_frees_it_in_its_first_frame) {
    // A reserve answer of 0 means no records. The part has its own defaults by then, but no child
    // is touched, and the waiting order 1 starts nothing.
    g_answers[kReserve] = 0;
    give_order(1);
    frame(0);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kDefaults, kReserve, kRelease}));
    EXPECT_EQ(state(), 0u);
}

// A nonzero answer for the part puts its low half in child 2's halfword at +64, and 0 leaves the 7
// there: 0xFFFFFFFE gives 0xFFFE, 0x80000000 gives 0. The part's own top bit doesn't end the
// stage. Only child 2's does, as 0x80000001 moves phase 2 to 3 and reports state 1.
TEST_F(Part117, first_stage_moves_child_2_by_the_own_flags_and_ends_on_its_pass) {
    struct Case {
        u32 own, child, y_after, phase_after, state_after;
    } cases[] = {
        {0, 0, 0x0007, 2, 0},
        {0xFFFFFFFE, 0, 0xFFFE, 2, 0},
        {0x80000000, 0x3, 0x0000, 2, 0},
        {0x00000005, 0x80000001, 0x0005, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        SetUp();
        put16(kChild2 + 64, 7);
        put16(kChild2 + 66, 0);
        g_own_step = c.own;
        g_child_step = c.child;
        // Order 3 waits during every case and must change nothing, even in the one that reaches
        // phase 3.
        give_order(3);
        frame(2);
        EXPECT_EQ(get16(kChild2 + 64), c.y_after);
        EXPECT_EQ(get16(kChild2 + 66), 0u);
        EXPECT_EQ(get8(kSlot + 2), c.phase_after);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(order(), (std::vector<u32>{kParent, kStep, kStep, kNoDamage, kDrawChild, kDraw, kDrawChild}));
        TearDown();
    }
}

TEST_F(Part117, order_2_starts_the_second_stage) {
    give_order(2);
    g_randoms = {0x20};
    frame(3);
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(get8(kChild2 + 2), 5u);
    // The starting frame does not step the scripts; stepping begins with the next one.
    EXPECT_EQ(order(), (std::vector<u32>{kParent, kStart, kRandom, kNoDamage, kDrawChild, kDrawChild, kDraw}))
        << "drawn in the order of the phase it is now in";
    EXPECT_EQ(g_calls[1].r5, 0x060F2202u);
}

// The gate needs a controller phase of at least 7 and a nonzero stage word. The 0xFF row requires
// an unsigned compare, since as a signed byte it would be -1 and fail.
TEST_F(Part117, damage_only_from_controller_phase_7_with_the_stage_word_set) {
    struct Case {
        u32 controller_phase, stage;
        bool damage;
    } cases[] = {{6, 1, false}, {7, 0, false}, {7, 1, true}, {0xFF, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller_phase);
        SetUp();
        put8(kController + 2, c.controller_phase);
        put32(kStageWord, c.stage);
        g_child_step = 0x80000000;
        frame(4);
        EXPECT_EQ(order(), (std::vector<u32>{kParent, kStep, kStep, c.damage ? kDamage : kNoDamage, kDrawChild,
                                             kDrawChild, kDraw}))
            << "child 2 drawn first in the second stage";
        // State 2 is reported in all the cases, so the report follows child 2's end bit and not
        // the damage gate.
        EXPECT_EQ(state(), 2u);
        EXPECT_EQ(g_calls[4].r5, kChild2);
        EXPECT_EQ(g_calls[5].r5, kChild1);
        TearDown();
    }
}

TEST_F(Part117, destroyed_or_ordered_off_it_explodes_once_or_nine_times_and_leaves_debris) {
    struct Case {
        const char* what;
        bool shot;
        // Bit 3 is what differs in meaning here: 0xF7 & 8 is 0 and 0x08 & 8 is 8, matching the 1
        // and 9 explosions expected.
        u32 end_random;
        u32 explosions;
    } cases[] = {{"shot, one explosion", true, 0xF7, 1}, {"ordered off, nine", false, 0x08, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put8(kController + 2, 7);
        put32(kStageWord, 1);
        g_answers[kDamage] = 0xFFFFFFFF;
        if (!c.shot) give_order(3);
        // The halfword at +102 must replace the one at +24 when the break-up starts, so the two
        // begin with different values.
        put16(kSlot + 102, 0x4200);
        put16(kSlot + 24, 0x7777);
        put8(kSlot + 0x90, 0x21);
        g_randoms = {c.end_random};
        frame(4);
        std::vector<u32> calls = order();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), kPoints), c.shot ? 1 : 0);
        if (!c.shot) {
            // Order 3 is taken before the scripts and the damage check, so the -1 set for kDamage
            // is not used here. Phase 5 also returns to the first drawing order.
            EXPECT_EQ(calls, (std::vector<u32>{kParent, kRandom, kDrawChild, kDraw, kDrawChild}));
        }
        EXPECT_EQ(get8(kSlot + 2), 5u);
        EXPECT_EQ(get16(kSlot + 24), 0x4200u);
        EXPECT_EQ(get8(kSlot + 0x90), 0u);
        u32 made = 0, frames = 0;
        std::vector<u32> gaps;
        u32 last = 0;
        const u32 explosion = slot_at(340);
        g_answers[kExplosion] = explosion;
        // Runs until the part frees itself. Nine explosions have eight gaps of at most 6 frames,
        // 48 in all, so the cap of 100 only stops a part that never ends.
        for (; get8(kSlot) != 0 && frames < 100; frames++) {
            g_randoms = {frames % 2 ? 5u : 4u};
            // Set again before each frame, so every explosion, not just the first, must clear the
            // word.
            put32(explosion + 68, 0x99);
            frame(get8(kSlot + 2));
            calls = order();
            if (std::count(calls.begin(), calls.end(), kExplosion)) {
                if (made) gaps.push_back(frames - last);
                last = frames;
                made++;
                EXPECT_EQ(get32(explosion + 68), 0u);
            }
        }
        EXPECT_EQ(made, c.explosions);
        for (u32 g : gaps)
            EXPECT_TRUE(g == 5 || g == 6) << g;
        // The loop leaves the log of the freeing frame in calls, so this and the next checks look
        // at that frame alone.
        EXPECT_EQ(calls.back(), kDebris) << "not drawn on the last frame";
        EXPECT_EQ(g_calls.back().r5, 0x060667F8u);
        EXPECT_EQ(g_calls.back().r6, 320u);
        EXPECT_EQ(state(), 0xFFu);
        EXPECT_EQ(get8(kSlot + 2), 6u);
        TearDown();
    }
}

TEST_F(Part117, an_early_order_3_waits_for_the_second_stage) {
    give_order(3);
    // Child 2's step answers 0, so phase 2 has no reason of its own to end and any change would
    // come from the order.
    for (u32 phase : {1u, 2u, 3u}) {
        frame(phase);
        EXPECT_EQ(get8(kSlot + 2), phase);
    }
}

} // namespace
