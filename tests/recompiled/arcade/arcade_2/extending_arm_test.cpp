// The extending arm: its frame body (part offsets, the four hit points), the
// swing between the rest angle and the far end, the knock of its parent and
// the break-up, and its ends with the parent.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kFrame = kStack - 36 - 24; // r8-r14, PR and MACL saved, then 24 bytes
constexpr u32 kDrawData = 0x060A0000, kDescription = 0x060A1000;

// One recorded row hit test. The point lies in the caller's frame and the last two arguments on
// its stack, so their contents are copied at the moment of the call.
struct RowHit {
    u32 x, y, z, radius, block;
};
inline std::vector<RowHit> g_row_hits;
inline u32 g_row_answer = 0;
// Adds one entry to g_calls, so that order() sees the call, and one to g_row_hits with the point
// behind r5 and the two stack arguments. The answer in r0 decides whether the arm survives:
// 0xFFFFFFFF destroys it.
void row_hit_stand_in(SH2Context& ctx) {
    g_calls.push_back({kHitRow, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_row_hits.push_back({get32(ctx.r[5]), get32(ctx.r[5] + 4), get32(ctx.r[5] + 8), get32(ctx.r[15]),
                          get32(ctx.r[15] + 4)});
    ctx.r[0] = g_row_answer;
    rts(ctx);
}

class ExtendingArm : public PartsTest {
  protected:
    // Baseline: phase 1, side 1, length 3 at 0x74 and swing angle 0x0100 at 0x5C. The tests change
    // single fields after this, so many of the numbers they expect come from here.
    void SetUp() override {
        PartsTest::SetUp();
        g_row_hits.clear();
        g_row_answer = 0;
        stand_in(kHitRow, row_hit_stand_in);
        in_phase(1);
        put16(kParentSlot + 0x92, 3);
        put16(kPart + 0x70, 1);
        put16(kPart + 0x14, 0xE2);
        put32(kPart + 0x6C, kDrawData);
        // The draw table is indexed by the word at 0x14 less one, so 0xE2 selects entry 0xE1.
        put32(kDrawData + 4 * 0xE1, kDescription);
        put32(kPart + 0x34, 0x01000000);
        put32(kPart + 0x38, 0x02000000);
        put32(kPart + 0x3C, 0x00300000);
        put16(kPart + 0x5C, 0x0100);
        put16(kPart + 0x74, 3);
        put32(0x060ECEFC, 0xFFFFFF00);
        put32(0x060ECEFC + 4, 0x10);
        // The heading 0x0100 selects direction index 1, hence byte offset 2 in these word tables.
        // The values 2 and 7 differ so that swapped axes would show.
        put16(kDirX + 2, 2);
        put16(kDirY + 2, 7);
        put32(0x060ECF78, 0x11223344);
        put32(0x060ECF78 + 4, 0x55667788);
    }
    void call() { PartsTest::call(p_arcade_2::f_060E24B0); }
};

TEST_F(ExtendingArm, the_frame_body_spreads_the_parts_and_tests_four_points_along_the_side) {
    for (u32 side : {1u, 0u}) {
        // GoogleTest has already run SetUp before the body and runs TearDown once more after it,
        // so both must bear repeating. The extra pair gives each side a fresh start.
        SetUp();
        put16(kPart + 0x70, side);
        put32(kDrawData + 4 * (0xE1 + side - 1), kDescription);
        put16(kPart + 0x14, 0xE1 + side);
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kFlatDraw, kHitRow})) << side;
        for (u32 k = 0; k < 4; k++) {
            // 23 plus the length 3 times the part's ordinal: 26, 29, 32 and 35. Side 0 stores them
            // negated as 16-bit words, so 26 becomes 0xFFE6.
            const u32 v = 23 + 3 * (k + 1);
            EXPECT_EQ(get16(kDescription + 50 + 18 * k), side ? v : u16(0 - v)) << side << " part " << k;
        }
        const u32 s = side ? 0x10 : 0xFFFFFF00, e = side ? 0x300 : 0 - 0x300u;
        ASSERT_EQ(g_row_hits.size(), 1u);
        // s is an offset across the heading, 0x1700 one along it. For side 1, x = 0x01000000 +
        // 0x70 + 0x2E00 = 0x01002E70 and y = 0x02000000 + 0x20 - 0xA100 = 0x01FF5F20. On side 0
        // the products with s wrap modulo 2^32 and act as negative, while 0x1700 keeps its sign.
        EXPECT_EQ(g_row_hits[0].x, 0x01000000 + s * 7 + 0x1700 * 2) << side;
        EXPECT_EQ(g_row_hits[0].y, 0x02000000 + s * 2 - 0x1700 * 7) << side;
        EXPECT_EQ(g_row_hits[0].z, 0x00300000u);
        EXPECT_EQ(g_row_hits[0].radius, 0x00140000u);
        EXPECT_EQ(g_row_hits[0].block, kFrame + 16);
        EXPECT_EQ(get32(kFrame + 16), 0x11223344u) << "the block is copied into the frame";
        EXPECT_EQ(the(kHitRow), (Call{kHitRow, kPart, kFrame + 4, kPart + 0x40, 4}));
        EXPECT_EQ(get32(kPart + 0x40), e * 7);
        EXPECT_EQ(get32(kPart + 0x44), e * 2);
        EXPECT_EQ(get16(kPart + 0x5E), 0x0100u) << "the swing angle is added to the parent's heading";
        EXPECT_EQ(get8(kPart + 2), 1u) << "bit 6 clear: the length holds";
        TearDown();
    }
}

TEST_F(ExtendingArm, destroyed_it_scores_in_the_frame_and_knocks_and_breaks_up_in_the_next) {
    g_row_answer = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kFlatDraw, kHitRow, kAward}));
    EXPECT_EQ(the(kAward).r5, 20000u);
    EXPECT_EQ(get8(kPart + 2), 4u);

    g_calls.clear();
    put16(kPart + 0x5E, 0x7F00); // plus the swing angle: 0x8000, opposite heading index 0
    put32(0x060ECEFC + 4, 0x100);
    put16(kDirY, 5);                // a = (0x100 * 5) >> 4 = 80
    put16(kDirX, 0xFFFF);           // b = (0x100 * -1) >> 4 = -16
    put32(kParentSlot + 0xA4, 0xFFFFFF9C); // -100
    put32(kParentSlot + 0xB0, 10);
    put32(kParentSlot + 0xA8, 0);
    put32(kParentSlot + 0xB4, 10);
    put16(kParentSlot + 0x5C, 0x0010);
    put16(0x060ECF0C + 2, 0x0300);
    // An answer of 1 leads to four calls of the aimed group; the next test sets no answer and
    // expects one.
    g_answers[kAimedGroup] = 1;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kSound, kGroup, kAimedGroup, kAimedGroup, kAimedGroup,
                                         kAimedGroup}));
    // a is added twice: -100 + 80 = -20, then 60. The -20 in between takes one off 0xB0, although
    // the final value is positive. b is added twice as well, 0 - 16 - 16 = -32.
    EXPECT_EQ(get32(kParentSlot + 0xA4), 60u);
    EXPECT_EQ(get32(kParentSlot + 0xB0), 9u) << "the sign of the value after the first addition";
    EXPECT_EQ(get32(kParentSlot + 0xA8), 0xFFFFFFE0u);
    EXPECT_EQ(get32(kParentSlot + 0xB4), 11u) << "a negative value between the two: minus the shifted sum";
    EXPECT_EQ(get16(kParentSlot + 0x5C), 0x0310u);
    EXPECT_EQ(the(kSound).r4, 63u);
    EXPECT_EQ(the(kGroup), (Call{kGroup, kPart + 0x10, 0x060ECF14, 0xD0, 0xFFFF8030}));
    EXPECT_EQ(the(kAimedGroup), (Call{kAimedGroup, kPart + 0x10, 0x060ECF24, 0xD0, 0xFFFF8030}));
    EXPECT_EQ(get8(kPart), 0u);
}

TEST_F(ExtendingArm, the_parent_decides_between_freeing_and_breaking_up) {
    // The order of calls tells the outcomes apart: kFollow alone is a silent free, the two groups
    // after it a break-up. The slot's first byte ends at 0 in both.
    const struct {
        const char* why;
        u32 phase, hit_points;
        bool gone;
        std::vector<u32> calls;
    } cases[] = {
        {"gone in phase 1: freed silently", 1, 3, true, {kFollow}},
        {"gone in phase 3", 3, 3, true, {kFollow}},
        {"spent in phase 2: break-up without score or sound", 2, 0, false, {kFollow, kGroup, kAimedGroup}},
        {"gone in phase 4: break-up without the knock", 4, 3, true, {kFollow, kGroup, kAimedGroup}},
    };
    for (const auto& c : cases) {
        SetUp();
        put8(kPart + 2, c.phase);
        put16(kParentSlot + 0x92, c.hit_points);
        if (c.gone) parent_gone();
        call();
        EXPECT_EQ(order(), c.calls) << c.why;
        EXPECT_EQ(get8(kPart), 0u) << c.why;
        TearDown();
    }
}

TEST_F(ExtendingArm, the_swing_turns_to_its_goal_pauses_there_and_a_far_end_past_the_word_is_never_met) {
    // A goal of 0 heads for the rest angle, 0xFFFF for the far end, 0x2000 above rest for variant
    // 3 and below it for variant 1. Meeting the target flips the goal and sets a pause of 120.
    // 0x1000 - 0x2000 is 0xFFFFF000, and the stored word 0xF000 sign-extends to the same, so it is
    // met. In the last row the target is 0x00009000, but the stored 0x9000 reads back as
    // 0xFFFF9000, so no pause begins.
    const struct {
        const char* why;
        u32 rest, goal, variant, pause, answer;
        u32 target, goal_after, pause_after;
    } cases[] = {
        {"towards the rest angle, reached", 0x1000, 0, 1, 0, 0x1000, 0x1000, 0xFFFF, 120},
        {"towards the far end, plus", 0x1000, 0xFFFF, 3, 0, 0x2F80, 0x3000, 0xFFFF, 0},
        {"towards the far end, minus, reached", 0x1000, 0xFFFF, 1, 0, 0xF000, 0xFFFFF000, 0, 120},
        {"a pause only counts down", 0x1000, 0, 1, 5, 0, 0, 0, 4},
        {"far end past 0x7FFF", 0x7000, 0xFFFF, 3, 0, 0x9000, 0x9000, 0xFFFF, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        put8(kPart + 2, 2);
        put16(kParentSlot + 0x74, 0x40);
        put16(kPart + 0x72, c.rest);
        put16(kPart + 0x7A, c.goal);
        put16(kPart + 0x70, c.variant);
        put16(kPart + 0x7C, c.pause);
        g_answers[kTurn] = c.answer;
        call();
        if (c.pause == 0) {
            // r7 is compared with itself, so only the angle, the target and the step are tested.
            EXPECT_EQ(the(kTurn), (Call{kTurn, 0x0100, c.target, 0x80, the(kTurn).r7})) << c.why;
            EXPECT_EQ(get16(kPart + 0x5C), c.answer) << c.why;
        } else {
            EXPECT_EQ(count(kTurn), 0u) << c.why;
        }
        EXPECT_EQ(get16(kPart + 0x7A), c.goal_after) << c.why;
        EXPECT_EQ(get16(kPart + 0x7C), c.pause_after) << c.why;
        EXPECT_EQ(get8(kPart + 2), 2u) << c.why;
        TearDown();
    }
}

TEST_F(ExtendingArm, the_length_steps_out_to_39_and_back_to_0_after_the_swing_returns) {
    put16(kParentSlot + 0x74, 0x40);
    g_answers[kTurn] = 39;
    call();
    // The length goes through the same turn routine as the angle, here from 3 towards 39 in steps
    // of 1. Answering 39 at once completes the extension and moves the arm to phase 2.
    EXPECT_EQ(the(kTurn), (Call{kTurn, 3, 39, 1, the(kTurn).r7}));
    EXPECT_EQ(get16(kPart + 0x74), 39u);
    EXPECT_EQ(get8(kPart + 2), 2u);

    // Phase 3 swings back to the rest angle first, 0 here, and only then shortens the arm. 0x0080
    // is short of rest, so the length is not asked for.
    for (u32 angle : {0x0080u, 0u}) {
        SetUp();
        put8(kPart + 2, 3);
        put16(kPart + 0x74, 1);
        g_answers[kTurn] = angle;
        call();
        EXPECT_EQ(count(kTurn), angle == 0 ? 2u : 1u);
        EXPECT_EQ(get8(kPart + 2), angle == 0 ? 1u : 3u) << "the stand-in answers 0 for the length too";
        TearDown();
    }
}

} // namespace
