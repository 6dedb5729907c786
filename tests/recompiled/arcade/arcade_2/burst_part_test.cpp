// The burst-firing part: its firing slot in the 64-frame cycle, the wait that
// only the parent's bit and that slot end, the burst's rhythm, and the alive
// bit and ends.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kFrameCounter = 0x0608DB90;

// Part and parent talk through the parent's halfword at + 0x74: bit 1 is the parent's order to
// open, and bit 9 is set by the living part. Phase 1 waits, phase 2 begins the opening and burst,
// and phase 4 closes and leads back to 1.
class BurstPart : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        in_phase(1);
        // The parent needs hit points left, because a count of 0 makes the part explode before it
        // does anything else.
        put16(kParentSlot + 0x92, 8);
        put32(kPart + 0x3C, 0x00450000);
    }
    void call() { PartsTest::call(p_arcade_2::f_060E3CEA); }
};

TEST_F(BurstPart, set_up_takes_its_slot_from_the_heading_its_script_from_the_variant_and_marks_the_parent) {
    // The slot is the heading's high byte with its sign: 0x2A00 gives 0x2A, but 0xC000 gives -64.
    // The last case shows that nothing is written to a parent that is gone.
    const struct {
        u32 heading, variant, slot, script;
        bool parent;
    } cases[] = {
        {0x2A00, 1, 0x2A, 0x060EBFD6, true},
        {0xC000, 0, 0xFFC0, 0x060EC01A, true},
        {0x0100, 0, 1, 0x060EC01A, false},
    };
    for (const auto& c : cases) {
        SetUp();
        put8(kPart + 2, 0);
        put16(kPart + 0x5E, c.heading);
        put16(kPart + 0x70, c.variant);
        // Bit 0 is set beforehand to show that the alive bit is added to the halfword and does not
        // replace it.
        put16(kParentSlot + 0x74, 0x0001);
        if (!c.parent) parent_gone();
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kLevelPick, kAnimStart, kAnimStep, kParentCheck}));
        EXPECT_EQ(the(kLevelPick).r5, 0x060ECD48u);
        EXPECT_EQ(the(kAnimStart).r5, c.script);
        EXPECT_EQ(get16(kPart + 0x72), c.slot);
        EXPECT_EQ(get16(kParentSlot + 0x74), c.parent ? 0x0201u : 0x0001u);
        EXPECT_EQ(get8(kPart + 2), 1u);
        EXPECT_EQ(get8(kPart), 0x99u);
        TearDown();
    }
}

TEST_F(BurstPart, a_waiting_part_opens_only_on_the_parents_bit_and_its_own_frame) {
    // The slot is compared with the frame counter modulo 64: 0x1C5 is 7 * 64 + 5, so slot 5
    // matches. The remainder stays within 0 to 63, so a part with a negative slot keeps waiting.
    const struct {
        const char* why;
        u32 command, counter, slot, phase_after;
    } cases[] = {
        {"bit and frame", 0x0002, 0x1C5, 5, 2},
        {"another frame", 0x0002, 0x1C6, 5, 1},
        {"bit clear", 0x0000, 0x1C5, 5, 1},
        {"a negative slot never comes", 0x0002, 0x3F, 0xFFFF, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        put16(kParentSlot + 0x74, c.command);
        put32(kFrameCounter, c.counter);
        put16(kPart + 0x72, c.slot);
        put16(kPart + 0x66, 0x0123);
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kFlatDraw})) << c.why << ": no hit handling";
        EXPECT_EQ(get8(kPart + 2), c.phase_after) << c.why;
        EXPECT_EQ(get8(kPart + 0x90), c.phase_after == 2 ? 0x20u : 0u) << c.why;
        EXPECT_EQ(get16(kPart + 0x18), 0x0123u) << c.why;
        // The whole part of z, 0x45, less 32.
        EXPECT_EQ(get16(kPart + 0x20), 0x45u - 32) << c.why;
        EXPECT_EQ(get16(kParentSlot + 0x74), c.command | 0x0200) << c.why;
        TearDown();
    }
}

TEST_F(BurstPart, a_burst_of_three_fires_on_the_5th_17th_and_29th_frames_then_closes) {
    put8(kPart + 2, 2);
    put16(kPart + 0x70, 0);
    put16(kPart + 0x5E, 0x1234);
    // Progress 0xFF leads to the table halfword at offset 14, which sets the length of the burst,
    // here 3.
    put32(kProgress, 0xFF);
    put16(0x060ED24C + 14, 3);
    put8(kPart + 0x13, 4);
    g_answers[kAnimStep] = 0;
    g_answers[kMayFire] = 1;
    std::vector<int> shots;
    int closing = -1;
    // Frames count from 0 and shots come 12 apart. The part begins to close in the frame of its
    // last shot, without waiting out another gap.
    for (int f = 0; f < 32; f++) {
        g_calls.clear();
        call();
        if (count(kLinked)) {
            shots.push_back(f);
            EXPECT_EQ(the(kLinked), (Call{kLinked, kPart, 0x060ED274, 0x1234, 0x100}));
        }
        if (closing < 0 && get8(kPart + 2) == 4) closing = f;
        EXPECT_EQ(count(kHit), 1u) << f;
    }
    EXPECT_EQ(shots, (std::vector<int>{5, 17, 29}));
    EXPECT_EQ(closing, 29);
    EXPECT_EQ(get8(kPart + 0x13), 0u);

    // The top bit in the animation step's answer reports a followed jump. It returns the part to
    // waiting and clears the whole byte at + 0x90, not just the 0x20 set on opening.
    g_answers[kAnimStep] = 0x80000000;
    put8(kPart + 0x90, 0x21);
    call();
    EXPECT_EQ(get8(kPart + 2), 1u) << "a followed jump ends the cycle";
    EXPECT_EQ(get8(kPart + 0x90), 0u);
}

TEST_F(BurstPart, destroyed_it_scores_5000_and_a_spent_parent_explodes_it_in_any_phase) {
    put8(kPart + 2, 4);
    g_answers[kHit] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kAnimStep, kHit, kAward, kGroup, kHandOver}));
    EXPECT_EQ(the(kAward).r5, 5000u);
    EXPECT_EQ(get16(kParentSlot + 0x74), 0u) << "no alive bit in the frame of its end";

    SetUp();
    // A spent parent takes the part along without a hit test and without a score, even while it is
    // only waiting.
    put16(kParentSlot + 0x92, 0);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kGroup, kHandOver}));
    EXPECT_EQ(the(kGroup), (Call{kGroup, kPart + 0x10, kDeathGroup, 0x140, 0xFFFF8040}));
}

} // namespace
