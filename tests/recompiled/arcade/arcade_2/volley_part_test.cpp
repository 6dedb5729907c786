// The volley-firing part: its set-up, the wait, animation and firing phases,
// the rhythm of its volleys, and its three ends (destroyed, released by the
// parent, parent gone).
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

// The routine is expected to keep its locals 44 bytes below kStack. The phases test looks at
// offset 4 there for the long copied from 0x060ECFD4 and for the pointer passed to kHitFlashing.
constexpr u32 kFrame = kStack - 32 - 12;

class VolleyPart : public PartsTest {
  protected:
    // The default is a part in phase 1 with a live parent. Tests overwrite just the bytes they are
    // about, and the loops call this again so that one case leaves nothing behind for the next.
    void SetUp() override {
        PartsTest::SetUp();
        in_phase(1);
        // Zero here would end the part as "parent spent", so the other tests need a nonzero count.
        put16(kParentSlot + 0x92, 8);
        // Level 2 picks the halfword at offset 4 of the tables at 0x060ECF90 and 0x060ECFA0. The
        // volley test fills just those entries, so another level would make it read unset data.
        put32(kProgress, 0x40); // level 2
        put32(0x060ECFD4, 0xA1B2C3D4);
        put32(0x060ECFD4 + 4, 0x01020304);
    }
    void call() { PartsTest::call(p_arcade_2::f_060E2CBC); }
};

TEST_F(VolleyPart, set_up_makes_a_lock_on_target_and_starts_its_animation_without_drawing) {
    put8(kPart + 2, 0);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kLevelPick, kAnimStart, kAnimStep}));
    // r6 and r7 are compared with themselves, which leaves the part and the table address as the
    // arguments under test.
    EXPECT_EQ(the(kLevelPick), (Call{kLevelPick, kPart, 0x060ECD38, the(kLevelPick).r6, the(kLevelPick).r7}));
    EXPECT_EQ(the(kAnimStart).r5, 0x060EBD92u);
    EXPECT_EQ(get8(kPart), 0x99u);
    EXPECT_EQ(get8(kPart + 2), 1u);
    EXPECT_EQ(get8(kPart + 0x90), 0x20u);
    EXPECT_EQ(get8(kPart + 0x91), 0x84u);
    EXPECT_EQ(get16(kPart + 0x9E), 0x1000u);
    EXPECT_EQ(get16(kPart + 0x20), 0xFFE0u);
}

// Bit 4 moves phase 1 to phase 2 without stepping the animation in that call; kAnimStep first
// appears in a call that starts in phase 2. There a zero answer keeps the phase, whatever the
// flags. A nonzero answer with flag 1 leads to firing, and with flag 2 back to waiting, even while
// bit 4 is set.
TEST_F(VolleyPart, the_phases_follow_the_parents_bit_and_the_scripts_flags) {
    const struct {
        const char* why;
        u32 phase, command, step, flags;
        u32 phase_after;
        std::vector<u32> calls;
    } cases[] = {
        {"waiting without bit 4", 1, 0, 0, 0, 1, {kFollow, kHitFlashing, kFlatDraw}},
        {"bit 4 starts the animation", 1, 0x10, 0, 0, 2, {kFollow, kHitFlashing, kFlatDraw}},
        {"a running entry", 2, 0, 0, 1, 2, {kFollow, kAnimStep, kHitFlashing, kFlatDraw}},
        {"an entry flagged 1 starts the firing", 2, 0, 1, 1, 3, {kFollow, kAnimStep, kHitFlashing, kFlatDraw}},
        {"any other entry waits again", 2, 0x10, 2, 2, 1, {kFollow, kAnimStep, kHitFlashing, kFlatDraw}},
    };
    for (const auto& c : cases) {
        SetUp();
        put8(kPart + 2, c.phase);
        put16(kParentSlot + 0x74, c.command);
        // The 7 and the 5 are marks: the checks below see the timer cleared on entering phase 2
        // and the shot count cleared on entering phase 3.
        put8(kPart + 0x96, 7);
        put16(kPart + 0x7C, 5);
        put8(kPart + 0x13, c.flags);
        g_answers[kAnimStep] = c.step;
        call();
        EXPECT_EQ(order(), c.calls) << c.why;
        EXPECT_EQ(get8(kPart + 2), c.phase_after) << c.why;
        if (c.phase == 1 && c.phase_after == 2) { EXPECT_EQ(get8(kPart + 0x96), 0u) << c.why; }
        if (c.phase_after == 3) { EXPECT_EQ(get16(kPart + 0x7C), 0u) << c.why; }
        EXPECT_EQ(the(kHitFlashing).r5, kFrame + 4) << c.why;
        EXPECT_EQ(get32(kFrame + 4), 0xA1B2C3D4u) << c.why;
        TearDown();
    }
}

// The count at +0x7C runs down from 3. The first two shots store a gap of 12 in +0x96 and the last
// stores the pause, so shots fall on 0, 12, 24 and 24 + 40 = 64. The next would come at 76, past
// the 70 frames run.
TEST_F(VolleyPart, volleys_of_three_shots_twelve_frames_apart_with_a_pause_of_forty) {
    put8(kPart + 2, 3);
    put16(kParentSlot + 0x74, 0x10);
    put16(0x060ECFA0 + 4, 3);
    put16(0x060ECF90 + 4, 0x0128); // low byte 40
    g_answers[kMayFire] = 0xFFFFFFFF;
    std::vector<int> shots;
    for (int f = 0; f < 70; f++) {
        // Both logs are emptied per frame, so a recorded child belongs to the current frame.
        g_calls.clear();
        g_stack_longs.clear();
        call();
        if (count(kChildren) != 0) {
            shots.push_back(f);
            EXPECT_EQ(the(kChildren), (Call{kChildren, kPart + 0x10, 0x060ECFB0, 0, 0x100}));
            EXPECT_EQ(g_stack_longs, (std::vector<u32>{0xFFFF8040}));
        }
    }
    EXPECT_EQ(shots, (std::vector<int>{0, 12, 24, 64}));

    // With one shot left and permission refused, no child is made, yet the count drops to 0 and
    // the long pause of 40 starts.
    g_answers[kMayFire] = 0;
    put8(kPart + 0x96, 0);
    put16(kPart + 0x7C, 1);
    g_calls.clear();
    call();
    EXPECT_EQ(count(kChildren), 0u) << "a refused step";
    EXPECT_EQ(get16(kPart + 0x7C), 0u) << "still counts";
    EXPECT_EQ(get8(kPart + 0x96), 40u);

    // Losing bit 4 in the firing phase returns to phase 2 and drops the two shots left. The timer
    // still ticks in that same call, from 6 to 5.
    put16(kParentSlot + 0x74, 0);
    put16(kPart + 0x7C, 2);
    put8(kPart + 0x96, 6);
    call();
    EXPECT_EQ(get8(kPart + 2), 2u) << "the parent drops bit 4";
    EXPECT_EQ(get16(kPart + 0x7C), 0u);
    EXPECT_EQ(get8(kPart + 0x96), 5u);
}

// The last case sets all the parent's end conditions at once and still stops after kFollow, which
// shows that a missing parent is tested first. The two releases by the parent skip the hit test
// and the award.
TEST_F(VolleyPart, destroyed_released_or_orphaned) {
    const struct {
        const char* why;
        u32 hit, hit_points, command;
        bool gone;
        std::vector<u32> calls;
        u32 kind;
    } cases[] = {
        {"destroyed by the players", 0xFFFFFFFF, 8, 0, false, {kFollow, kHitFlashing, kAward, kGroup, kHandOver}, 0x99},
        {"parent spent", 0, 0, 0, false, {kFollow, kGroup, kHandOver}, 0x99},
        {"parent orders bit 12", 0, 8, 0x1000, false, {kFollow, kGroup, kHandOver}, 0x99},
        {"parent gone first", 0, 0, 0x1000, true, {kFollow}, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        put16(kParentSlot + 0x92, c.hit_points);
        put16(kParentSlot + 0x74, c.command);
        if (c.gone) parent_gone();
        g_answers[kHitFlashing] = c.hit;
        call();
        EXPECT_EQ(order(), c.calls) << c.why;
        // The first byte is cleared only when the parent is gone; in the other ends it is still
        // 0x99 when the part goes to kHandOver.
        EXPECT_EQ(get8(kPart), c.kind) << c.why;
        if (count(kAward)) { EXPECT_EQ(the(kAward).r5, 10000u); }
        if (count(kGroup)) {
            EXPECT_EQ(the(kGroup), (Call{kGroup, kPart + 0x10, kDeathGroup, 0x140, 0xFFFF8040})) << c.why;
            EXPECT_EQ(the(kHandOver).r4, kExplosion) << c.why;
            EXPECT_EQ(the(kHandOver).r5, kPart) << c.why;
        }
        TearDown();
    }
}

} // namespace
