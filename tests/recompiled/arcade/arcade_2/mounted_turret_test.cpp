// The parts on the stage 3 large enemies ignore a phase their dispatch does
// not list; the parent-mounted turret's set-up, its turn, push and launch on
// the parent's permission, and its ends with the parent.
#include <cstring>

#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

TEST_F(PartsTest, a_phase_that_the_dispatch_does_not_list_changes_nothing) {
    const struct {
        SH2Fn fn;
        u32 phase;
    } cases[] = {
        {p_arcade_2::f_060E224A, 2}, {p_arcade_2::f_060E24B0, 5}, {p_arcade_2::f_060E2B30, 2},
        {p_arcade_2::f_060E2CBC, 4}, {p_arcade_2::f_060E2F68, 4}, {p_arcade_2::f_060E35A0, 4},
        {p_arcade_2::f_060E38A4, 6}, {p_arcade_2::f_060E3CEA, 5}, {p_arcade_2::f_060E4048, 2},
        {p_arcade_2::f_060E4048, 4}, {p_arcade_2::f_060E4310, 3},
    };
    for (const auto& c : cases) {
        g_calls.clear();
        // The phase is written before the snapshot, so it is among the 0xC0 bytes compared and a
        // routine that advanced it would fail.
        put8(kPart + 2, c.phase);
        u8 before[0xC0];
        for (u32 i = 0; i < 0xC0; i++)
            before[i] = u8(get8(kPart + i));
        call(c.fn);
        u8 after[0xC0];
        for (u32 i = 0; i < 0xC0; i++)
            after[i] = u8(get8(kPart + i));
        EXPECT_TRUE(g_calls.empty()) << "phase " << c.phase;
        EXPECT_EQ(std::memcmp(before, after, sizeof before), 0) << "phase " << c.phase;
    }
}

// Leaves a turret past its set-up, with a live parent that permits a launch; a test changes just
// the fields its case needs.
class MountedTurret : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        in_phase(1);
        // The routine adds the relative heading at +0x5C to the one at +0x5E before it does
        // anything with either, so these two give 0x1200.
        put16(kPart + 0x5E, 0x1000);
        put16(kPart + 0x5C, 0x0200);
        put32(kPart + 0x34, 0x00100000);
        put32(kPart + 0x38, 0x00200000);
        put32(kPart + 0x3C, 0x00500000);
        put16(kParentSlot + 0x92, 5);
        // Bit 0 is the launch permission; 0x0040 is there to show that taking the permission back
        // leaves other bits alone.
        put16(kParentSlot + 0x74, 0x0041);
    }
    // Hides the base class's call, so the qualified name is needed to reach it.
    void call() { PartsTest::call(p_arcade_2::f_060E224A); }
};

TEST_F(MountedTurret, set_up_marks_the_turret_and_keeps_its_spawned_heading_as_the_relative_one) {
    put8(kPart + 2, 0);
    put16(kPart + 0x5E, 0xC123);
    // The countdown and busy word start dirty so that the zeros expected below prove the set-up
    // clears them.
    put8(kPart + 0x96, 9);
    put16(kPart + 0x70, 0x8000);
    call();
    EXPECT_TRUE(g_calls.empty()) << "nothing drawn in the set-up";
    EXPECT_EQ(get8(kPart), 0x99u);
    EXPECT_EQ(get8(kPart + 2), 1u);
    EXPECT_EQ(get16(kPart + 0x14), 0xE4u);
    EXPECT_EQ(get16(kPart + 0x16), 0x80u);
    EXPECT_EQ(get16(kPart + 0x18), 0x290u);
    EXPECT_EQ(get16(kPart + 0x66), 0x290u);
    EXPECT_EQ(get16(kPart + 0x62), 0x100u);
    EXPECT_EQ(get32(kPart + 0x6C), 0x060EF068u);
    EXPECT_EQ(get16(kPart + 0x5C), 0xC123u);
    EXPECT_EQ(get8(kPart + 0x96), 0u);
    EXPECT_EQ(get16(kPart + 0x70), 0u);
    EXPECT_EQ(get16(kPart + 0x72), 0u);
}

TEST_F(MountedTurret, a_ready_turret_turns_is_pushed_along_its_heading_and_launches_on_its_second_count) {
    // A 1 here makes this the second launch of a pair; the launch resets it to 0 and clears the
    // parent's permission bit.
    put16(kPart + 0x72, 1);
    put32(kProgress, 0xE0); // >> 5 = 7
    // Entry 7 of a word table, hence byte offset 14. The low byte, 0xC8, becomes the next
    // countdown of 200 frames.
    put16(0x060ECEBC + 14, 0x12C8);
    put16(kStepWord, 0x0400);
    g_aims = {0x2000};
    g_answers[kTurn] = 0x1600;
    // The direction tables are indexed by the high byte of the turned heading: 0x1600 gives 0x16.
    // An index taken before the turn would be 0x12 and miss these entries.
    put16(kDirX + 2 * 0x16, 3);
    put16(kDirY + 2 * 0x16, 0xFFFE);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kAim, kTurn, kBandDraw, kLinkedZ}));
    // Passing the recorded r7 back as its own expected value leaves that register unchecked.
    EXPECT_EQ(the(kTurn), (Call{kTurn, 0x1200, 0x2000, 0x400, the(kTurn).r7})) << "heading plus the relative one";
    EXPECT_EQ(get16(kPart + 0x5E), 0x1600u);
    // 0x0200 plus the turn of 0x1600 - 0x1200 = 0x0400. Without this the next frame's sum would
    // lose the turn.
    EXPECT_EQ(get16(kPart + 0x5C), 0x0600u) << "the applied step is kept relative to the parent";
    // The push is the table entry times 0xB00, added to x but subtracted from y, so the -2 in the
    // y table moves y up by 2 * 0xB00.
    EXPECT_EQ(get32(kPart + 0x34), 0x00100000u + 3 * 0xB00);
    EXPECT_EQ(get32(kPart + 0x38), 0x00200000u + 2 * 0xB00);
    EXPECT_EQ(the(kBandDraw).r5, 0x00300000u);
    EXPECT_EQ(the(kLinkedZ), (Call{kLinkedZ, kPart, 0x060ECECC, 0x1600, 0x100}));
    EXPECT_EQ(g_stack_longs, (std::vector<u32>{0xFFFF8040}));
    EXPECT_EQ(get8(kPart + 0x96), 0xC8u) << "the low byte, unsigned";
    EXPECT_EQ(get16(kPart + 0x70), 0x8000u);
    EXPECT_EQ(get16(kPart + 0x72), 0u);
    EXPECT_EQ(get16(kParentSlot + 0x74), 0x0040u) << "the second launch takes the permission back";
}

// In these rows a running countdown drops by one and a launch can follow on the frame it reaches
// 0; at 0 it stays there. A parent that is spent or gone ends the frame before the countdown is
// touched, so it keeps its 3.
TEST_F(MountedTurret, the_countdown_busy_bit_and_parent_decide_what_a_frame_does) {
    const struct {
        const char* why;
        u32 busy, countdown, command, hit_points;
        bool gone;
        std::vector<u32> calls;
        u32 kind, countdown_after;
    } cases[] = {
        {"counting down", 0, 3, 1, 5, false, {kFollow, kAim, kTurn, kBandDraw}, 0x99, 2},
        {"last count launches", 0, 1, 1, 5, false, {kFollow, kAim, kTurn, kBandDraw, kLinkedZ}, 0x99, 0},
        {"no permission", 0, 0, 0, 5, false, {kFollow, kAim, kTurn, kBandDraw}, 0x99, 0},
        {"busy: no turn, no launch", 0x8000, 0, 1, 5, false, {kFollow, kBandDraw}, 0x99, 0},
        {"negative hit points are alive", 0, 3, 1, 0xFFFF, false, {kFollow, kAim, kTurn, kBandDraw}, 0x99, 2},
        {"parent spent", 0, 3, 1, 0, false, {kFollow, kGroup, kHandOver}, 0x99, 3},
        {"parent gone", 0, 3, 1, 5, true, {kFollow}, 0, 3},
    };
    for (const auto& c : cases) {
        // Restores the preset state, since the previous case may have launched, freed the slot or
        // changed the parent.
        SetUp();
        put16(kPart + 0x70, c.busy);
        put8(kPart + 0x96, c.countdown);
        put16(kParentSlot + 0x74, c.command);
        put16(kParentSlot + 0x92, c.hit_points);
        if (c.gone) parent_gone();
        call();
        EXPECT_EQ(order(), c.calls) << c.why;
        EXPECT_EQ(get8(kPart), c.kind) << c.why;
        EXPECT_EQ(get8(kPart + 0x96), c.countdown_after) << c.why;
        TearDown();
    }
}

TEST_F(MountedTurret, a_spent_parent_hands_the_slot_over_at_the_unpushed_position) {
    put16(kParentSlot + 0x92, 0);
    call();
    EXPECT_EQ(the(kGroup), (Call{kGroup, kPart + 0x10, kDeathGroup, 0x140, 0xFFFF8040}));
    EXPECT_EQ(the(kHandOver), (Call{kHandOver, kExplosion, kPart, the(kHandOver).r6, the(kHandOver).r7}));
    // The position is still the preset one because the parent check comes before the push, yet the
    // heading is already the 0x1200 sum, which is stored earlier.
    EXPECT_EQ(get32(kPart + 0x34), 0x00100000u);
    EXPECT_EQ(get16(kPart + 0x5E), 0x1200u);
}

} // namespace
