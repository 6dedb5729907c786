// The opening gun enemy's handler: its set-up from the progress tables, the
// idle animation and the start of a cycle, the common part's order and its
// three ends (drawn, freed out of view, destroyed).
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

// Checks the enemy's handler with its services, the open-and-fire cycle among them, replaced by
// recorders; the phase step alone really advances its word. The phase byte at +2 selects set-up,
// idle, cycle or moving on, and the last three then share a common part: hit test, velocity,
// behaviour, move, and drawing. Idle leads to the cycle when the delay at +0x96 is out and the
// fire check agrees. Bits in the word at +0x74 choose how the velocity is found and whether the
// enemy is leaving, which adds a view test that can free the slot. A destroying hit leaves the
// common part early and hands the slot to another handler.
constexpr u32 kSlot = slot_at(60);
constexpr u32 kClear = 0x060407FA, kPlace = 0x06030BDC, kProject = 0x0600BEF8, kFireCheck = 0x0604230C;
constexpr u32 kCycle = 0x060E6998, kHit = 0x06024826, kAward = 0x06026F26, kWebLock = 0x0601E420;
constexpr u32 kHandOver = 0x06005F68, kHeadingVelocity = 0x060423E0, kMovement = 0x06030D30;
constexpr u32 kBehaviour = 0x060E64D2, kMove = 0x06014412, kViewTest = 0x0604AF08, kQueue = 0x0600E352;
constexpr u32 kDepthFlag = 0x0602770A;
constexpr u32 kProgress = 0x0608DBA4, kAppeared = 0x060CC264, kDestroyedCount = 0x060CC268;
constexpr u32 kWrecks = 0x06071484;

class OpeningGun : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kClear, kPlace, kProject, kFireCheck, kCycle, kHit, kAward, kWebLock, kHandOver,
               kHeadingVelocity, kMovement, kBehaviour, kMove, kViewTest, kQueue, kDepthFlag>();
        stand_in(kPhaseStep, phase_step_stand_in);
        put8(kSlot, 1);
    }
    void call() { handler(p_arcade_2::f_060E61B2, kSlot); }
    // An idle enemy as its set-up leaves it, the phase word at phase.
    void idle_at(u32 phase, u32 delay) {
        put8(kSlot + 2, 1);
        put16(kSlot + 0x7C, 0x80);
        put16(kSlot + 0x7E, phase);
        put8(kSlot + 0x96, delay);
    }
};

TEST_F(OpeningGun, set_up_reads_the_progress_tables_draws_once_and_counts_the_enemy) {
    // Two tables are indexed by 2, at byte offset 8 for longs and 2 for bytes, and the hit point
    // words by 4, again at offset 8.
    put32(kProgress, 0x45); // >> 5 = 2, >> 4 = 4
    put32(0x060EF5F8 + 8, 0x00C80000);
    put8(0x060EF5F0 + 2, 0x3C);
    put16(0x060EF698 + 8, 0x0123);
    put16(kSlot + 0x70, 0x0C37);
    put32(kAppeared, 5);
    // High bits set on purpose: just the low ones may reach the delay, giving 5. The base 0x3C is
    // stored at +0x97 but not added to this first delay.
    g_randoms = {0xFFFFFFE5};
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kClear, kPlace, kProject, kRandom}));
    EXPECT_EQ(given(g_calls[0], 2), (Call{kClear, kSlot, 0, 0, 0}));
    EXPECT_EQ(given(g_calls[1], 2), (Call{kPlace, kSlot, 0x0603EB0C, 0, 0}));
    EXPECT_EQ(g_calls[2].r4, kSlot + 0x10);
    EXPECT_EQ(get8(kSlot), 0xD5u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x10), 20u);
    EXPECT_EQ(get16(kSlot + 0x14), 1u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0740u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060EFAACu);
    EXPECT_EQ(get32(kSlot + 0x4C), 0x00C80000u);
    // Of the spawn word 0x0C37 the low part becomes the behaviour word; the 0x0C00 bits do not
    // carry over.
    EXPECT_EQ(get16(kSlot + 0x74), 0x37u);
    EXPECT_EQ(get16(kSlot + 0x78), 1u);
    EXPECT_EQ(get16(kSlot + 0x7C), 0x80u);
    EXPECT_EQ(get8(kSlot + 0x97), 0x3Cu);
    EXPECT_EQ(get8(kSlot + 0x96), 5u);
    EXPECT_EQ(get16(kSlot + 0x92), 0x0123u);
    EXPECT_EQ(get8(kSlot + 0x91), 0xC5u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get8(kSlot + 0x98), 1u);
    EXPECT_EQ(get32(kAppeared), 6u);
}

TEST_F(OpeningGun, idle_patterns_run_two_frames_each_and_the_common_part_keeps_its_order) {
    idle_at(0, 0x40);
    std::vector<u32> shown;
    for (int f = 0; f < 18; f++) {
        // After the loop the record holds the last frame alone, which is what the order check
        // below looks at.
        g_calls.clear();
        call();
        shown.push_back(get16(kSlot + 0x14));
    }
    // The phase is stepped before the pattern is read, so pattern 1 shows for one frame at first:
    // 0x80 gives 1, 0x100 gives 2. Frame 16 reaches 0x800, wraps to 0 and shows pattern 1 again.
    EXPECT_EQ(shown, (std::vector<u32>{1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 1, 1, 2}));
    EXPECT_EQ(order(), (std::vector<u32>{kPhaseStep, kHit, kMovement, kBehaviour, kMove, kQueue, kDepthFlag}));
    EXPECT_EQ(g_calls[0], (Call{kPhaseStep, kSlot + 0x7E, 0x80, 8, g_calls[0].r7}));
    EXPECT_EQ(g_calls[1], (Call{kHit, kSlot, 0x060EF5C0, g_calls[1].r6, g_calls[1].r7}));
    EXPECT_EQ(g_calls[6].r4, kSlot + 0x10);
    // One count per idle frame. The delay is still running, so no fire check appears in the order.
    EXPECT_EQ(get8(kSlot + 0x96), 0x40u - 18);
    EXPECT_EQ(get32(kStack - 24 - 4), kSlot + 0x7A) << "the stack long";
}

// Pattern 8 is the phase's whole part 7 plus 1, so 0x0700 + 0x80 qualifies and 0x0600 + 0x80 does
// not. Reaching 0 and checking take separate frames: a delay of 1 becomes 0 and waits. The check
// has to answer exactly 1; 2 is a refusal.
TEST_F(OpeningGun, a_cycle_starts_on_pattern_eight_once_the_delay_is_out_and_the_check_passes) {
    struct Case {
        const char* what;
        u32 phase, delay, behaviour, spawn_flags, check;
        bool starts;
        u32 delay_after;
    } cases[] = {
        {"pattern 8, delay 0, check 1", 0x0700, 0, 0x0000, 0, 1, true, 0x02},
        {"the check refuses", 0x0700, 0, 0x0000, 0, 0, false, 0},
        {"a check of 2 refuses too", 0x0700, 0, 0x0000, 0, 2, false, 0},
        {"a delay of 1 runs out without a check", 0x0700, 1, 0x0000, 0, 1, false, 0},
        {"pattern 7 does not check", 0x0600, 0, 0x0000, 0, 1, false, 0},
        {"spawn bits 0x8800 stop the countdown", 0x0700, 3, 0x0000, 0x0800, 1, false, 3},
        {"behaviour bit 11 skips the delay", 0x0700, 3, 0x0800, 0x8000, 1, true, 0x02},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        idle_at(k.phase, k.delay);
        put16(kSlot + 0x74, k.behaviour);
        put16(kSlot + 0x70, k.spawn_flags);
        // With random 10 the new delay is 0xF8 + 10 = 0x102, kept as the byte 0x02.
        put8(kSlot + 0x97, 0xF8);
        put32(kSlot + 0x4C, 0x00A00000);
        g_answers[kFireCheck] = k.check;
        g_randoms = {0x1234567A}; // & 15 = 10: 0xF8 + 10 wraps to 2
        call();
        EXPECT_EQ(get8(kSlot + 2), k.starts ? 2u : 1u);
        EXPECT_EQ(get8(kSlot + 0x96), k.delay_after);
        // Starting a cycle clears the behaviour word, so the bit that skipped the delay works for
        // one start.
        EXPECT_EQ(get16(kSlot + 0x74), k.starts ? 0u : k.behaviour);
        EXPECT_EQ(count(kRandom), k.starts ? 1u : 0u);
        const Call* check = first(kFireCheck);
        // Rows whose answer would be 1 but which do not start are those where the check must not
        // be reached at all; refused rows must show the call.
        const bool checked = k.check != 1 || k.starts;
        ASSERT_EQ(check != nullptr, checked && k.phase == 0x0700 && !(k.delay != 0 && k.behaviour == 0));
        if (check) { EXPECT_EQ(*check, (Call{kFireCheck, kSlot + 0x10, 0x00A00000, 0, check->r7})); }
        EXPECT_EQ(count(kCycle), 0u) << "the cycle runs from the next frame";
        TearDown();
    }
}

// Either 0x1000 or 0x4000 takes the velocity from the heading; without them the general movement
// runs. Bit 0x8000 means leaving: after the move the view is tested, and an answer of -1 frees the
// slot before it can be queued. A leaving enemy in phase 3 steps its animation there, but in phase
// 2 that is left to the cycle. 0xC000 is what a completed fan cycle stores.
TEST_F(OpeningGun, phases_two_and_three_and_the_leaving_ends) {
    struct Case {
        const char* what;
        u32 phase, behaviour, view;
        std::vector<u32> calls;
        u32 kind;
    } cases[] = {
        {"phase 2 runs the cycle", 2, 0x0000, 0,
         {kCycle, kHit, kMovement, kBehaviour, kMove, kQueue, kDepthFlag}, 1},
        {"by heading", 3, 0x1000, 0, {kHit, kHeadingVelocity, kBehaviour, kMove, kQueue, kDepthFlag}, 1},
        {"leaving in view", 3, 0xC000, 0,
         {kHit, kHeadingVelocity, kBehaviour, kMove, kPhaseStep, kViewTest, kQueue, kDepthFlag}, 1},
        {"leaving out of view is freed", 3, 0x8000, 0xFFFFFFFF,
         {kHit, kMovement, kBehaviour, kMove, kPhaseStep, kViewTest}, 0},
        {"leaving phase 2 does not step", 2, 0x8000, 0,
         {kCycle, kHit, kMovement, kBehaviour, kMove, kViewTest, kQueue, kDepthFlag}, 1},
        {"phase 4 does nothing", 4, 0x8000, 0, {}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        put8(kSlot + 2, k.phase);
        put16(kSlot + 0x74, k.behaviour);
        // A heading with its top bit set, to show that it is passed sign-extended as 0xFFFF8100.
        put16(kSlot + 0x5E, 0x8100);
        put16(kSlot + 0x58, 0x0300);
        g_answers[kViewTest] = k.view;
        call();
        EXPECT_EQ(order(), k.calls);
        EXPECT_EQ(get8(kSlot), k.kind);
        if (const Call* v = first(kHeadingVelocity)) {
            EXPECT_EQ(*v, (Call{kHeadingVelocity, kSlot + 0x40, 0xFFFF8100, 0x300, v->r7}));
        }
        TearDown();
    }
}

// The idle step still runs first, since the hit test comes after the phase's own work. The web
// lock's answer then picks the successor: -1 gives a fixed handler and draws no random number, 0
// draws one and takes that entry of the wreck table.
TEST_F(OpeningGun, destruction_scores_counts_and_hands_the_slot_over_without_moving_or_drawing) {
    struct Case {
        u32 web, random, handler;
        size_t randoms;
    } cases[] = {{0xFFFFFFFF, 0, 0x0602926C, 0}, {0, 0x00000005, 0x0604AAAA + 5, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.web);
        SetUp();
        // Each entry holds a different value, so the handler passed on tells which index was used:
        // random 5 must give the base plus 5.
        for (u32 i = 0; i < 8; i++)
            put32(kWrecks + 4 * i, 0x0604AAAA + i);
        put8(kSlot + 2, 1);
        // A running delay keeps the fire check out of the expected call order.
        put8(kSlot + 0x96, 9);
        put32(kDestroyedCount, 7);
        g_answers[kHit] = 0xFFFFFFFF;
        g_answers[kWebLock] = k.web;
        g_randoms = {k.random};
        call();
        std::vector<u32> expected{kPhaseStep, kHit, kAward, kWebLock};
        if (k.randoms) expected.push_back(kRandom);
        expected.push_back(kHandOver);
        EXPECT_EQ(order(), expected);
        EXPECT_EQ(first(kAward)->r5, 1000u);
        EXPECT_EQ(*first(kHandOver), (Call{kHandOver, k.handler, kSlot, first(kHandOver)->r6, first(kHandOver)->r7}));
        EXPECT_EQ(get16(kSlot + 0x62), 0x180u);
        EXPECT_EQ(get16(kSlot + 0x58), 0x100u);
        EXPECT_EQ(get32(kDestroyedCount), 8u);
        TearDown();
    }
}

} // namespace
