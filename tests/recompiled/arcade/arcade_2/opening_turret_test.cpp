// The opening turret: closed it cannot be hit and opens on the parent's bit
// after its timer; open it aims, fires on a random countdown and waits on its
// busy bit; then it returns to rest, closes, and counts in its parent when
// destroyed.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

// Follows a turret through its phases: set-up, closed, opening, aiming, returning to rest and
// closing, after which it is closed again. Every frame past the set-up first follows the parent,
// whose word at +0x74 both receives the turret's mark, 0x0400, and supplies the permission to
// open, bit 2. The word at +0x7A times the closed and the aiming phase in turn. Hits are tested
// from opening to closing but not while closed, and a spent parent ends the turret before any of
// this.
constexpr u32 kFired = slot_at(310);

class OpeningTurret : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        in_phase(1);
        // Must not be 0, or the turret would take its parent for spent and explode on the first
        // frame.
        put16(kParentSlot + 0x92, 8);
        put32(kPart + 0x3C, 0x00500000);
        // Level 1 is 0x20 >> 5, so the level tables are read at byte offset 2 in these tests.
        put32(kProgress, 0x20); // level 1
    }
    void call() { PartsTest::call(p_arcade_2::f_060E38A4); }
};

TEST_F(OpeningTurret, set_up_starts_closed_and_marks_the_parent) {
    put8(kPart + 2, 0);
    put16(0x060ED20C + 2, 0x01F6);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kLevelPick, kAnimStart, kAnimStep, kParentCheck}));
    EXPECT_EQ(the(kAnimStart).r5, 0x060EBED6u);
    // The low byte of the level's word 0x01F6; it is kept as a signed base for later fire
    // countdowns.
    EXPECT_EQ(get8(kPart + 0x97), 0xF6u);
    EXPECT_EQ(get16(kPart + 0x7A), 60u);
    EXPECT_EQ(get8(kPart + 2), 1u);
    EXPECT_EQ(get8(kPart + 0x91), 2u);
    EXPECT_EQ(get16(kParentSlot + 0x74), 0x0400u);
}

// The timer stops at 0 and the permission is looked at on every frame from then on, including the
// one where it runs out. Opening sets 0x20 at +0x90. The parent's mark is set again on each of
// these frames, whatever the outcome.
TEST_F(OpeningTurret, closed_it_takes_no_hits_and_opens_when_the_timer_is_out_and_the_parent_allows) {
    const struct {
        const char* why;
        u32 timer, command, timer_after, phase_after;
    } cases[] = {
        {"timer running", 5, 4, 4, 1},
        {"timer runs out, bit 2 set", 1, 4, 0, 2},
        {"timer runs out, bit 2 clear", 1, 0, 0, 1},
        {"timer out, bit 2 set later", 0, 4, 0, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        put16(kPart + 0x7A, c.timer);
        put16(kParentSlot + 0x74, c.command);
        put16(kPart + 0x66, 0x0155);
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kFollowTurned, kOffsetDraw})) << c.why;
        EXPECT_EQ(the(kOffsetDraw).r5, 0x00300000u) << c.why;
        EXPECT_EQ(get16(kPart + 0x7A), c.timer_after) << c.why;
        EXPECT_EQ(get8(kPart + 2), c.phase_after) << c.why;
        EXPECT_EQ(get8(kPart + 0x90), c.phase_after == 2 ? 0x20u : 0u) << c.why;
        EXPECT_EQ(get16(kPart + 0x18), 0x0155u) << c.why;
        EXPECT_EQ(get16(kParentSlot + 0x74), c.command | 0x0400) << c.why;
        TearDown();
    }
}

TEST_F(OpeningTurret, aiming_it_fires_and_goes_busy_and_while_busy_only_draws) {
    put8(kPart + 2, 3);
    put16(kPart + 0x7A, 2);
    put16(kPart + 0x5E, 0x8000);
    // A countdown of 1 reaches 0 on this frame, so the turret asks at once whether it may fire.
    put8(kPart + 0x96, 1);
    put8(kPart + 0x97, 0xFD); // -3
    put16(0x060ED21C + 2, 0x0777);
    g_aims = {0x9000};
    g_answers[kTurn] = 0x8100;
    g_answers[kMayFire] = 0xFFFFFFFF;
    // Gives the launch a real slot as its result, because the turret writes the level's word
    // 0x0777 into the new object.
    g_answers[kLinked] = kFired;
    g_randoms = {0xFFFFFFE0};
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurned, kAim, kTurn, kMayFire, kLinked, kRandom, kHit, kOffsetDraw}));
    EXPECT_EQ(the(kTurn), (Call{kTurn, 0xFFFF8000, 0x9000, 0x100, the(kTurn).r7}));
    // The shot leaves along the heading just turned to, 0x8100, and not along the 0x8000 the frame
    // began with.
    EXPECT_EQ(the(kLinked), (Call{kLinked, kPart, 0x060ED22C, 0xFFFF8100, 0x100}));
    EXPECT_EQ(g_stack_longs, (std::vector<u32>{0xFFFF8040}));
    EXPECT_EQ(get16(kFired + 0x72), 0x0777u);
    EXPECT_EQ(get16(kPart + 0x70), 0x8000u);
    EXPECT_EQ(get8(kPart + 0x96), 253u) << "random 0 plus -3, as a byte";
    EXPECT_EQ(get16(kPart + 0x7A), 1u);
    // Rounding adds half a step: (0x8100 + 0x400) >> 11 = 16, on top of the base pattern 75.
    EXPECT_EQ(get16(kPart + 0x14), 75u + 16) << "heading 0x8100 to the nearest 1/32 turn";

    g_calls.clear();
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurned, kHit, kOffsetDraw}));
    EXPECT_EQ(get16(kPart + 0x7A), 1u) << "busy frames do not count";
    EXPECT_EQ(get8(kPart + 0x96), 253u);

    // Clearing the busy bit by hand lets the aiming resume: the timer goes from 1 to 0 and the
    // countdown from 253 to 252.
    put16(kPart + 0x70, 0);
    g_answers[kTurn] = 0x8000;
    g_answers[kLinked] = 0;
    g_calls.clear();
    call();
    EXPECT_EQ(get8(kPart + 2), 4u) << "the aiming time ran out";
    EXPECT_EQ(get8(kPart + 0x96), 252u);
}

// The rest heading is 0x8000. On the first call the turn arrives there, but the frame began at 0,
// so the phase stays 4; the next call begins at rest and moves to 5.
TEST_F(OpeningTurret, returning_ends_on_a_frame_that_starts_at_rest_and_closing_reopens_the_cycle) {
    put8(kPart + 2, 4);
    put16(kStepWord, 0x0200);
    g_answers[kTurn] = 0x8000;
    call();
    EXPECT_EQ(the(kTurn), (Call{kTurn, 0, 0xFFFF8000, 0x200, the(kTurn).r7}));
    EXPECT_EQ(get8(kPart + 2), 4u);
    put16(kStepWord, 0);
    call();
    EXPECT_EQ(get8(kPart + 2), 5u);

    // Flags are set beforehand to show that the end of closing clears the whole byte, which leaves
    // the turret unhittable again.
    put8(kPart + 0x90, 0x23);
    // An answer of 1 from the animation step means that it has finished. The hit test still runs
    // on this last frame.
    g_answers[kAnimStep] = 1;
    g_calls.clear();
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurned, kAnimStep, kHit, kOffsetDraw}));
    EXPECT_EQ(get8(kPart + 2), 1u);
    EXPECT_EQ(get16(kPart + 0x7A), 60u);
    EXPECT_EQ(get8(kPart + 0x90), 0u);
}

TEST_F(OpeningTurret, destroyed_it_scores_and_counts_in_the_parent_and_a_spent_parent_explodes_it_unscored) {
    put8(kPart + 2, 2);
    put16(kParentSlot + 0x76, 4);
    // An answer of -1 from the hit test means destroyed.
    g_answers[kHit] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurned, kAnimStep, kHit, kAward, kGroup, kHandOver}));
    EXPECT_EQ(the(kAward).r5, 5000u);
    EXPECT_EQ(get16(kParentSlot + 0x76), 5u);

    // Starts afresh; the 0 expected in the parent's count at the end relies on this clearing the 5
    // left above.
    SetUp();
    put16(kParentSlot + 0x92, 0);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollowTurned, kGroup, kHandOver}));
    EXPECT_EQ(get16(kParentSlot + 0x76), 0u);
}

} // namespace
