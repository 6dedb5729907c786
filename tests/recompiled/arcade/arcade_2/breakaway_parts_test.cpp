// The two breakaway parts: hit points from the shared table, the ways out of
// the attached state, the break-away's shots, jolt and random draws, the
// flight with its recoil on the parent, and the burst into two children.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kChild1 = slot_at(330), kChild2 = slot_at(331);

// The byte at + 2 leads the part through set-up (0), attached (1), flight (2), burst (3) and
// linger (4). The word at + 0x4C is its x offset from the parent, whose x position is at + 0x34.
// Break-away and recoil change both by opposite amounts.
class SidePart : public PartsTest {
  protected:
    // The 72 bytes copied to kFrame + 0x44 end exactly at the top of the 140-byte area. They hold
    // three lists 24 bytes apart: + 0x44 and + 0x5C for the two sides and + 0x74 for the burst.
    static constexpr u32 kFrame = kStack - 32 - 140;
    void SetUp() override {
        PartsTest::SetUp();
        put32(kProgress, 0xF5); // >> 4 = 15
        put32(kParentSlot + 0x34, 0x00500000);
        put32(kParentSlot + 0x40, 0x00020000);
        put32(kParentSlot + 0x44, 0x00030000);
    }
    void call() { PartsTest::call(p_arcade_2::f_060E7948); }
};

TEST_F(SidePart, set_up_takes_half_the_table_word_and_its_side_from_the_offset) {
    // Halving rounds toward zero: 0xFFF9 is -7 and gives -3 (0xFFFD), where an arithmetic shift
    // would give -4. A negative x offset means the left side with pattern 1; an offset of exactly
    // 0 counts as the other side.
    const struct {
        u32 word, offset, hit_points, pattern, left;
    } cases[] = {
        {7, 0xFFFF0000, 3, 1, 1}, {0xFFF9, 0, 0xFFFD, 2, 0}, {1, 0x10000, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        put8(kPart + 2, 0);
        // Progress 15 indexes halfwords, hence byte offset 30.
        put16(0x060EF6D8 + 30, c.word);
        put32(kPart + 0x4C, c.offset);
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kBlockCopy, kProject, kClearMotion, kKeep}));
        EXPECT_EQ(the(kBlockCopy), (Call{kBlockCopy, 72, kFrame + 0x44, 0x060ED88C, 0}));
        EXPECT_EQ(the(kClearMotion).r5, 16u);
        EXPECT_EQ(get16(kPart + 0x92), c.hit_points) << c.word;
        EXPECT_EQ(get16(kPart + 0x14), c.pattern);
        EXPECT_EQ(get16(kPart + 0x72), c.left);
        EXPECT_EQ(get8(kPart), 0xEAu);
        EXPECT_EQ(get8(kPart + 2), 1u);
        EXPECT_EQ(get16(kPart + 0x9E), 0x2000u);
        TearDown();
    }
}

TEST_F(SidePart, attached_it_is_drawn_freed_or_broken_away) {
    // Losing the parent in view and being shot down both lead to the break-away, but only the
    // second scores. Losing the parent out of view frees the slot without shots or random draws.
    const struct {
        const char* why;
        u32 keep, view, hit;
        std::vector<u32> calls;
        u32 kind, phase;
    } cases[] = {
        {"attached", 0, 0, 0, {kKeep, kHitFlashing, kColourFollow, kDepthDraw, kDepthMark}, 0xEA, 1},
        {"parent gone out of view", 0xFFFFFFFF, 0xFFFFFFFF, 0, {kKeep, kViewTest}, 0, 1},
        {"parent gone in view", 0xFFFFFFFF, 0, 0, {kKeep, kViewTest, kAimedGroup, kRandom}, 0xFF, 2},
        {"shot down", 0, 0, 0xFFFFFFFF, {kKeep, kHitFlashing, kAward, kAimedGroup, kRandom}, 0xFF, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        put8(kPart, 0xEA);
        put8(kPart + 2, 1);
        g_answers[kKeep] = c.keep;
        g_answers[kViewTest] = c.view;
        g_answers[kHitFlashing] = c.hit;
        call();
        std::vector<u32> o = order();
        // The leading call is dropped so that the cases list only what differs. The set-up and
        // burst tests show the block copy in that place.
        o.erase(o.begin());
        EXPECT_EQ(o, c.calls) << c.why;
        EXPECT_EQ(get8(kPart), c.kind) << c.why;
        EXPECT_EQ(get8(kPart + 2), c.phase) << c.why;
        if (count(kAward)) { EXPECT_EQ(the(kAward).r5, 5000u); }
        TearDown();
    }
}

TEST_F(SidePart, the_break_away_fires_its_sides_list_and_jolts_the_parent_away_from_its_side) {
    for (u32 left : {1u, 0u}) {
        SetUp();
        put8(kPart + 2, 1);
        put16(kPart + 0x72, left);
        put16(kPart + 0x66, 0x0311);
        g_answers[kHitFlashing] = 0xFFFFFFFF;
        g_randoms = {0x00003000};
        call();
        EXPECT_EQ(the(kAimedGroup), (Call{kAimedGroup, kPart + 0x10, kFrame + (left ? 0x5C : 0x44), 0x140, 64}));
        // The parent moves 16.0 and the offset takes the opposite 16.0, so the part does not jump
        // on screen. For the left side 0x00600000 + 0xFFF00000 is again 0x00500000.
        EXPECT_EQ(get32(kParentSlot + 0x34), left ? 0x00600000u : 0x00400000u);
        EXPECT_EQ(get32(kPart + 0x4C), left ? 0xFFF00000u : 0x00100000u);
        EXPECT_EQ(get32(kPart + 0x44), 0x00030000u);
        // The draw is taken off -1.0, while the y velocity checked above it is the parent's,
        // unchanged.
        EXPECT_EQ(get32(kPart + 0x48), 0xFFFF0000u - 0x3000);
        EXPECT_EQ(get16(kPart + 0x62), 0x0180u);
        EXPECT_EQ(get16(kPart + 0x18), 0x0311u);
        EXPECT_EQ(get8(kPart + 0x91), 0u);
        TearDown();
    }
}

TEST_F(SidePart, the_flight_turns_every_fourth_frame_sheds_every_eighth_and_recoils_the_parent) {
    put8(kPart, 0xFF);
    put8(kPart + 2, 2);
    // Side 0 was jolted toward negative x, so its recoil brings the parent back in the positive
    // direction.
    put16(kPart + 0x72, 0);
    put32(kPart + 0x4C, 0x00100000);
    // The frame count at + 0x7A starts at 0 here, a multiple of both 4 and 8, so this one call
    // shows the turn and the shed fragments together.
    put16(kPart + 0x5E, 0x0100);
    put32(kPart + 0x44, 0x00017F00);
    g_randoms = {0};
    call();
    EXPECT_EQ(get32(kPart + 0x40), 0x00030000u) << "the parent's x velocity plus 1.0";
    EXPECT_EQ(get16(kPart + 0x5E), 0x0100u + 0x300) << "frame 0 turns by the x velocity >> 8";
    EXPECT_EQ(get32(kPart + 0x44), 0x00018000u) << "grown by 0x666 and limited to 1.5";
    // Each recoil step gives the parent 0.5 and takes 0.5 off the offset, so their sum, and with
    // it the part's own place, is not disturbed.
    EXPECT_EQ(get32(kParentSlot + 0x34), 0x00500000u + 0x8000);
    EXPECT_EQ(get32(kPart + 0x4C), 0x00100000u - 0x8000);
    EXPECT_EQ(count(kFragments), 1u);
    EXPECT_EQ(the(kFragments), (Call{kFragments, kPart + 0x10, kFrame, 0x140, 64}));
    EXPECT_EQ(get16(kPart + 0x7A), 1u);
    EXPECT_EQ(get8(kPart + 2), 2u) << "1 is below 65";

    put16(kPart + 0x7A, 64);
    put32(kPart + 0x4C, 0x00030000);
    // The flight's end is 65 plus a few low bits of a draw made in that frame. 0xFFFFFFF0 adds 0,
    // so bits above the low four do not count, and the count going from 64 to 65 is enough.
    g_randoms = {0xFFFFFFF0};
    g_calls.clear();
    call();
    EXPECT_EQ(get32(kPart + 0x4C), 0x00030000u) << "3.0 no longer shrinks";
    EXPECT_EQ(get8(kPart + 2), 3u) << "65 reaches 0 + 65";
}

TEST_F(SidePart, the_burst_gives_its_children_opposite_headings_and_the_linger_ends_at_16) {
    // Children get the heading's high byte, the second with half a turn added and cut to eight
    // bits: 0xC0 + 0x80 = 0x140 becomes 0x40.
    const struct {
        u32 heading, first, second;
    } cases[] = {{0x4000, 0x40, 0xC0}, {0xC000, 0xC0, 0x40}};
    for (const auto& c : cases) {
        SetUp();
        put8(kPart + 2, 3);
        put16(kPart + 0x5E, c.heading);
        // Both spawn calls answer with the same slot, so the heading left there is the one written
        // for the second child.
        g_answers[kBurstChildren] = kChild1;
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kBlockCopy, kAimedGroup, kBurstChildren, kBurstChildren, kPlainDraw}));
        EXPECT_EQ(the(kAimedGroup).r5, kFrame + 0x74);
        EXPECT_EQ(the(kBurstChildren), (Call{kBurstChildren, kPart, kFrame + 0x24, 0x140, 64}));
        EXPECT_EQ(get16(kChild1 + 0x5E), c.second) << "the second child writes last";
        EXPECT_EQ(get8(kPart + 2), 4u);
        EXPECT_EQ(get16(kPart + 0x7C), 1u);
        TearDown();
    }
    SetUp();
    put8(kPart + 2, 4);
    // The burst frame already counted as 1. Here 15 becomes 16, and the slot is freed before
    // anything is drawn.
    put16(kPart + 0x7C, 15);
    g_calls.clear();
    call();
    EXPECT_EQ(count(kPlainDraw), 0u);
    EXPECT_EQ(get8(kPart), 0u);
}

// This part recoils along y, with its offset at + 0x50 and the parent's y at + 0x38. Its timer at
// + 0x7A counts down in flight and is then used again, counting up, in phase 3, which covers both
// the burst and the wait after it.
class BreakawayPart : public PartsTest {
  protected:
    static constexpr u32 kFrame = kStack - 28 - 132;
    void SetUp() override {
        PartsTest::SetUp();
        put32(kProgress, 0x10); // >> 4 = 1
        put32(kParentSlot + 0x38, 0x00500000);
        put32(kParentSlot + 0x40, 0x00020000);
        put32(kParentSlot + 0x44, 0x00030000);
    }
    void call() { PartsTest::call(p_arcade_2::f_060E8010); }
};

TEST_F(BreakawayPart, set_up_takes_a_quarter_of_the_table_word_plus_5) {
    // The division by 4 also rounds toward zero: 0xFFFA is -6, giving -1 and so 4 hit points,
    // where a shift would give 3. The added 5 keeps a table word of 0 from making a part without
    // hit points.
    for (auto [word, hit_points] : {std::pair{0xFFFAu, 4u}, {0u, 5u}, {7u, 6u}}) {
        SetUp();
        put8(kPart + 2, 0);
        put16(0x060EF6D8 + 2, word);
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kProject, kKeep}));
        EXPECT_EQ(get16(kPart + 0x92), hit_points) << word;
        EXPECT_EQ(get8(kPart), 0xECu);
        EXPECT_EQ(get16(kPart + 0x9E), 0x1000u);
        TearDown();
    }
}

TEST_F(BreakawayPart, the_break_away_draws_three_numbers_in_order_and_jolts_the_parent_along_y) {
    put8(kPart + 2, 1);
    g_answers[kHitFlashing] = 0xFFFFFFFF;
    put32(0x060ED99C + 8, 0x00004000);
    // Each draw feeds a different field, so their order matters: 6 picks the x velocity entry,
    // 0x2000 goes into the y velocity, and 31 leaves 31 + 16 = 47 on the timer. The entry 0x4000
    // is added to the parent's 0x00020000.
    g_randoms = {0x6, 0x00002000, 0x1F};
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kKeep, kHitFlashing, kAward, kShotPattern, kRandom, kRandom, kRandom, kAimedGroup}));
    EXPECT_EQ(the(kAward).r5, 1000u);
    EXPECT_EQ(get32(kPart + 0x40), 0x00024000u) << "entry 6 & 3 = 2 of the copied table";
    EXPECT_EQ(get32(kPart + 0x44), 0x2000u + 0x00030000 + 0x8000);
    EXPECT_EQ(get32(kPart + 0x48), 0x1999u);
    EXPECT_EQ(get16(kPart + 0x70), 0x0240u);
    EXPECT_EQ(get16(kPart + 0x7A), 47u);
    EXPECT_EQ(the(kAimedGroup), (Call{kAimedGroup, kPart + 0x10, kFrame + 68, 0x140, 64}));
    // The parent goes down by 8.0 and the offset up by 8.0, keeping the part in place as with the
    // side part.
    EXPECT_EQ(get32(kParentSlot + 0x38), 0x00480000u);
    EXPECT_EQ(get32(kPart + 0x50), 0x00080000u);
    EXPECT_EQ(get8(kPart + 2), 2u);
}

TEST_F(BreakawayPart, the_flight_counts_down_and_its_last_frame_only_switches_to_the_burst) {
    put8(kPart + 2, 2);
    // The timer is lowered first and tested afterwards. 9 becomes 8, which is a multiple of both 4
    // and 8, so this frame turns and sheds.
    put16(kPart + 0x7A, 9);
    put16(kPart + 0x70, 0x0240);
    put32(kPart + 0x50, 0x00080000);
    call();
    EXPECT_EQ(get16(kPart + 0x7A), 8u);
    EXPECT_EQ(get16(kPart + 0x5E), 0x0240u) << "timer 8 turns";
    EXPECT_EQ(get32(kParentSlot + 0x38), 0x00504000u);
    EXPECT_EQ(count(kFragments), 1u);
    EXPECT_EQ(the(kFragments).r5, kFrame);
    EXPECT_EQ(count(kMove3), 1u);

    // Reaching 0 skips the movement, recoil and fragments of a normal flight frame and only draws.
    put16(kPart + 0x7A, 1);
    g_calls.clear();
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kPlainDraw}));
    EXPECT_EQ(get8(kPart + 2), 3u);

    // An answer of 0 means no child was made. The part still asks for the second child, draws
    // itself and starts counting.
    g_answers[kBurstChildren] = 0;
    g_calls.clear();
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kBurstChildren, kBurstChildren, kPlainDraw}));
    EXPECT_EQ(get16(kPart + 0x7A), 1u);
    put16(kPart + 0x7A, 6);
    g_calls.clear();
    call();
    EXPECT_EQ(get8(kPart), 0u) << "the timer reaches 7";
}

} // namespace
