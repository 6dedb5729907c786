// The stage 3 turning gun enemy: its spawn (live or wreck), the approach's
// conditions for an attack, the shots' offsets and directions by heading, the
// end of an attack, the destruction's bursts and volley, and the finish step.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kSlot = slot_at(220);
constexpr u32 kLink = 0x060136A4, kPlace = 0x06013748, kFollow = 0x06013728, kClear = 0x06027A44;
constexpr u32 kDurability = 0x06027B5C, kProject = 0x0600BEF8, kNearest = 0x06027DC8, kTurn = 0x06028038;
constexpr u32 kInterval = 0x06027B8A, kIntervalStep = 0x0602824C, kShot = 0x0602F07E, kHit = 0x06024826;
constexpr u32 kAward = 0x06026F26, kFragment = 0x0602826E, kVolley = 0x0602EBDC, kScript = 0x060141CC;
constexpr u32 kStep = 0x0601417A, kOffScreen = 0x06014634, kDraw = 0x0600E0C0;
constexpr u32 kRank = 0x0608DBA4, kAppeared = 0x060CC264, kDestroyedCount = 0x060CC268;
constexpr u32 kShotList = 0x060710D4;
constexpr u32 kEntry = 0x060C1BB4;

class TurningGun : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // A routine must be listed here for order(), count() and first() to see its calls, apart
        // from those the fixture handles itself, such as kRandom. Their results come from
        // g_answers, so the handler runs alone.
        record<kLink, kPlace, kFollow, kClear, kDurability, kProject, kNearest, kTurn, kInterval, kIntervalStep,
               kShot, kHit, kAward, kFragment, kVolley, kScript, kStep, kOffScreen, kDraw>();
        // Marks the slot as taken; the tests read 0 in this byte as a freed slot.
        put8(kSlot, 1);
    }
    void call() { handler(p_arcade_2::f_060E05A6, kSlot); }
};

TEST_F(TurningGun, a_live_spawn_counts_the_enemy_sets_its_countdown_and_runs_the_common_steps) {
    put32(kRank, 0x47); // >> 5 = 2
    // Entry 2 of a halfword table. An arithmetic shift would halve -7 to -4, so the value tells
    // the two roundings apart.
    put16(0x060E8494 + 4, 0xFFF9); // -7: half rounds toward zero to -3
    put32(kAppeared, 3);
    put32(kSlot + 0x3C, 0x00050000);
    put32(0x060EA964 + 12, 0x01020304);
    // The low half of the first draw becomes both the heading at +0x5E and the seed at +0x7E. The
    // second adds 5 to the halved table value, so the countdown is -3 + 5 = 2.
    g_randoms = {0xABCD7C00, 0x00000025};
    call();
    // Set-up falls through into the follow, hit, off-screen and draw steps, so a live gun is
    // already drawn in its first frame.
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kPlace, kClear, kRandom, kDurability, kRandom, kProject, kFollow,
                                         kHit, kOffScreen, kDraw}));
    EXPECT_EQ(first(kLink)->r5, 4u);
    EXPECT_EQ(first(kDurability)->r5, 0x060E8484u);
    EXPECT_EQ(first(kHit)->r5, 0x060E84EC);
    // The depth handed to the draw is the slot's 0x00050000 less 0x00020000.
    EXPECT_EQ(*first(kDraw), (Call{kDraw, kSlot + 0x10, 0x00030000, first(kDraw)->r6, first(kDraw)->r7}));
    EXPECT_EQ(get8(kSlot), 0x40u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0x7C00u);
    EXPECT_EQ(get16(kSlot + 0x7E), 0x7C00u);
    EXPECT_EQ(get16(kSlot + 0x14), 1u) << "heading 0x7C00 faces pattern 1";
    EXPECT_EQ(get16(kSlot + 0x82), u32(-3 + 5) & 0xFFFF);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get16(kSlot + 0x8E), 1u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get32(kAppeared), 4u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x07C0u);
    // The table at 0x060EA964 is copied into the local frame, 4 bytes above its base. Its fourth
    // longword, written above, is read back here to check the copy's place and length.
    EXPECT_EQ(get32(kStack - 32 - 20 + 4 + 12), 0x01020304u) << "the attack-phase copy";
}

TEST_F(TurningGun, a_wreck_spawn_counts_nothing_and_starts_one_of_four_scripts_next_frame) {
    // A non-zero spawn argument selects the wreck, which skips the durability, the appearance
    // count and, in this first frame, the drawing.
    put16(kSlot + 0x70, 1);
    put32(kAppeared, 3);
    for (u32 i = 0; i < 4; i++)
        put32(0x060EDAB8 + 4 * i, 0x060E9000 + i);
    // The first draw is used in the spawn frame, the second in the next frame, where 6 & 3 = 2
    // picks the third script pointer.
    g_randoms = {0x1234, 0x00000006};
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kPlace, kClear, kRandom}));
    EXPECT_EQ(get8(kSlot + 2), 7u);
    EXPECT_EQ(get8(kSlot + 0x91), 0u);
    EXPECT_EQ(get32(kAppeared), 3u);
    g_calls.clear();
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kScript, kStep, kFollow, kOffScreen, kDraw}));
    EXPECT_EQ(first(kScript)->r5, 0x060E9002u);
    EXPECT_EQ(get8(kSlot + 2), 8u);
    EXPECT_EQ(get16(kSlot + 0x16), 0x80u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0170u);
}

// Each row after the first changes one condition to show that it blocks the attack alone, apart
// from the row whose countdown of 1 reaches 0 and attacks at once, since the decrement comes
// before the test. The limits are strict: y must stay under 0x00E00000 and the distance strictly
// between 20 and 90.
TEST_F(TurningGun, an_attack_starts_only_on_screen_facing_with_the_countdown_out_above_the_margin_in_the_window) {
    struct Case {
        const char* what;
        u32 flags, countdown, turning, y, distance;
        bool attacks, nearest;
        u32 countdown_after;
    } cases[] = {
        {"all conditions hold", 0, 0, 0, 0x00100000, 50, true, true, 0},
        {"off screen: no countdown, no turn", 1, 5, 0, 0x00100000, 50, false, false, 5},
        {"still turning", 0, 0, 0xFFFFFFFF, 0x00100000, 50, false, true, 0},
        {"the countdown runs", 0, 2, 0, 0x00100000, 50, false, true, 1},
        {"the countdown runs out this frame", 0, 1, 0, 0x00100000, 50, true, true, 0},
        {"y exactly at the bottom limit", 0, 0, 0, 0x00E00000, 50, false, true, 0},
        {"distance equal to the minimum", 0, 0, 0, 0x00100000, 20, false, true, 0},
        {"distance equal to the maximum", 0, 0, 0, 0x00100000, 90, false, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        put32(kRank, 0x30); // >> 5 = 1, >> 4 = 3
        // The reference for the bottom limit: 256 - 32 = 224 units, which is 0x00E00000 in 16.16.
        put32(0x0608DAA4, 0x01000000);
        put16(0x060E84DC + 2, 0x20); // margin 32 units: limit 0x00E00000
        put16(0x060E84BC + 2, 20);
        put16(0x060E84CC + 2, 90);
        put16(0x060E84AC + 2, 6);
        // Byte 3, picked by progress >> 4, is the phase an attack starts in, so the gun goes to
        // phase 5 here.
        put8(0x060EA964 + 3, 5);
        put8(kSlot + 2, 1);
        put8(kSlot + 3, k.flags);
        put16(kSlot + 0x82, k.countdown);
        put32(kSlot + 0x38, k.y);
        put16(kSlot + 0x76, k.distance);
        put16(kSlot + 0x78, 0x1200);
        // Zero means the heading has reached the target; any row with -1 is still turning and may
        // not attack.
        g_answers[kTurn] = k.turning;
        call();
        EXPECT_EQ(get8(kSlot + 2), k.attacks ? 5u : 1u);
        EXPECT_EQ(get16(kSlot + 0x82), k.countdown_after);
        EXPECT_EQ(count(kNearest), k.nearest ? 1u : 0u);
        // No turn is requested off screen, so first() can be null. Otherwise the heading at +0x5E
        // moves toward +0x78 by at most 0x200 a call.
        if (const Call* t = first(kTurn)) { EXPECT_EQ(*t, (Call{kTurn, kSlot + 0x5E, 0x1200, 0x200, t->r7})); }
        if (k.attacks) {
            EXPECT_EQ(get16(kSlot + 0x80), 6u);
            EXPECT_EQ(first(kInterval)->r5, 0x060E84A4u);
        }
        // The off-screen flag also suspends the hit test, so an unseen gun cannot be hit.
        EXPECT_EQ(count(kHit), k.flags ? 0u : 1u);
        TearDown();
    }
}

// The heading is rounded to one of 32 sectors of 0x800 by adding 0x400. 0x03FF gives sector 0,
// pattern 17 and direction 0; 0x0400 gives sector 1, pattern 18 and direction 8; 0x83FF gives
// sector 16, which wraps to pattern 1 with direction 0x80.
TEST_F(TurningGun, shots_take_offsets_by_parity_and_directions_by_heading) {
    struct Case {
        u32 heading, left, pattern, direction;
        bool odd;
    } cases[] = {
        {0x03FF, 2, 17, 0x00, true}, {0x0400, 3, 18, 0x08, false}, {0x83FF, 4, 1, 0x80, true},
        {0x7BFF, 1, 32, 0x78, false}, // the last shot of an attack uses the even table
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.heading);
        SetUp();
        put8(kSlot + 2, 3);
        put16(kSlot + 0x5E, k.heading);
        put16(kSlot + 0x80, k.left);
        // The parity is that of the shots left after the decrement: 2 becomes 1 and uses the first
        // table, 3 becomes 2 and uses the second. They lie 0x84 bytes apart, room for 33 pairs, so
        // the pattern number indexes them directly.
        const u32 table = k.odd ? 0x060E8514 : 0x060E8598;
        put16(table + 4 * k.pattern, 0xFFFB); // -5: 1.5 times is -8 (toward minus infinity)
        put16(table + 4 * k.pattern + 2, 7);  // 10
        // A marker in the one field between the offsets and the direction that firing must leave
        // alone.
        put16(kShotList + 8, 0x4242);
        call();
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern);
        EXPECT_EQ(get16(kSlot + 0x80), k.left - 1);
        EXPECT_EQ(get16(kShotList + 4), 0xFFF8u);
        EXPECT_EQ(get16(kShotList + 6), 10u);
        EXPECT_EQ(get16(kShotList + 10), k.direction);
        EXPECT_EQ(get16(kShotList + 8), 0x4242u);
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kIntervalStep, kShot, kHit, kOffScreen, kDraw}));
        const Call* shot = first(kShot);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(*shot, (Call{kShot, kSlot, kShotList, 0, 256}));
        // The fifth argument is pushed just below the local frame.
        EXPECT_EQ(get32(kStack - 32 - 20 - 4), 0xFFFF8040u) << "the stacked slot count";
        TearDown();
    }
}

TEST_F(TurningGun, no_shots_left_ends_the_attack_and_a_running_interval_fires_nothing) {
    put32(kRank, 0x20);
    put16(0x060E8494 + 2, 0x0123);
    put8(kSlot + 2, 2);
    // The count is decremented before it is tested, so 0 becomes 0xFFFF and ends the attack
    // without a shot. The new countdown is the table value as it stands, not halved and randomised
    // as at the spawn.
    put16(kSlot + 0x80, 0);
    call();
    EXPECT_EQ(count(kShot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x82), 0x0123u);
    EXPECT_EQ(get16(kSlot + 0x80), 0xFFFFu);

    SetUp();
    put8(kSlot + 2, 4);
    put16(kSlot + 0x80, 3);
    // A non-zero answer means the interval is still running: the shot count stays at 3 while the
    // gun goes on turning.
    g_answers[kIntervalStep] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kNearest, kTurn, kFollow, kIntervalStep, kHit, kOffScreen, kDraw}));
    EXPECT_EQ(first(kTurn)->r6, 0x200u);
    EXPECT_EQ(get16(kSlot + 0x80), 3u);

    // Phase 5 sweeps: the sway offset by seed plus shots left, a wider turn.
    SetUp();
    put8(kSlot + 2, 5);
    put16(kSlot + 0x80, 3);
    put16(kSlot + 0x7E, 0x0FFE); // (0x0FFE + 3) & 15 = 1
    put16(kSlot + 0x78, 0xFF00);
    put16(0x060E84F4 + 2, 0x0180);
    g_answers[kIntervalStep] = 0xFFFFFFFF;
    call();
    // The sway is added to the target angle in 16 bits: 0xFF00 + 0x0180 wraps to 0x0080. The turn
    // limit is 0x400 here, against 0x200 in phases 1 and 4.
    EXPECT_EQ(get16(kSlot + 0x78), 0x0080u);
    EXPECT_EQ(*first(kTurn), (Call{kTurn, kSlot + 0x5E, 0x0080, 0x400, first(kTurn)->r7}));
}

TEST_F(TurningGun, destruction_bursts_three_to_ten_times_then_fires_one_volley_and_lies_as_a_wreck) {
    put32(kDestroyedCount, 9);
    put16(kSlot + 0x66, 0x07C0);
    put16(kSlot + 0x18, 0x7FFF);
    put8(kSlot + 2, 1);
    put8(kSlot + 0x90, 0x21);
    g_answers[kHit] = 0xFFFFFFFF;
    g_randoms = {0x00000001}; // 1 & 7 + 3 = 4 bursts
    call();
    EXPECT_EQ(*first(kAward), (Call{kAward, kSlot, 8000, first(kAward)->r6, first(kAward)->r7}));
    EXPECT_EQ(get32(kDestroyedCount), 10u);
    EXPECT_EQ(get16(kSlot + 0x7C), 4u);
    // The value saved at +0x66 replaces the one at +0x18, which held 0x7FFF.
    EXPECT_EQ(get16(kSlot + 0x18), 0x07C0u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(get8(kSlot + 2), 6u);
    EXPECT_EQ(count(kOffScreen), 1u) << "the finish step still runs";

    constexpr u32 kPiece = slot_at(330);
    put32(0x060BD9B4, kEntry);
    put32(kEntry + 0x30, 0x00001000);
    put32(kEntry + 0x34, 0xFFFFF000);
    put32(kPiece + 0x48, 0x77);
    g_answers[kHit] = 0;
    g_answers[kFragment] = kPiece;
    int bursts = 0, frames = 0;
    // The frame limit keeps a phase that never ends from hanging the test.
    while (get8(kSlot + 2) == 6 && frames < 40) {
        // Cleared each frame, so after the loop g_calls holds only the volley frame.
        g_calls.clear();
        g_randoms = {0x00000002}; // the next pause: 2 frames
        call();
        frames++;
        if (count(kFragment) != 0) {
            bursts++;
            EXPECT_EQ(order(), (std::vector<u32>{kRandom, kFragment, kFollow, kOffScreen, kDraw}));
            EXPECT_EQ(*first(kFragment), (Call{kFragment, kSlot + 0x10, 0x060E861C, 320, 64}));
        }
        EXPECT_EQ(count(kHit), 0u);
    }
    EXPECT_EQ(bursts, 4);
    EXPECT_EQ(order(), (std::vector<u32>{kVolley, kFollow, kOffScreen, kDraw}));
    EXPECT_EQ(*first(kVolley), (Call{kVolley, kSlot + 0x10, 0x060E8640, 320, 64}));
    // A pause of 2 puts a burst on every third frame. Four bursts take frames 1, 4, 7 and 10, and
    // the volley comes on frame 13.
    EXPECT_EQ(frames, 1 + 3 * 3 + 3) << "bursts at once, then every third frame, the volley 3 later";
    // The piece takes the two longwords of the entry crosswise: +0x34 goes to +0x40 and +0x30 to
    // +0x44. The third component is cleared, which the 0x77 written before makes visible.
    EXPECT_EQ(get32(kPiece + 0x40), 0xFFFFF000u);
    EXPECT_EQ(get32(kPiece + 0x44), 0x00001000u);
    EXPECT_EQ(get32(kPiece + 0x48), 0u);
    EXPECT_EQ(get8(kSlot + 2), 7u);
}

// The gun is freed only when y exceeds 256 units, so exactly 0x01000000 still lives and draws. Bit
// 0 of the flags follows the off-screen answer, any non-zero value such as 5 setting it to 1,
// while bit 7 is kept.
TEST_F(TurningGun, the_finish_frees_below_256_and_keeps_the_off_screen_flag) {
    struct Case {
        u32 y, off, flags_before, flags_after, kind;
        bool drawn;
    } cases[] = {
        {0x01000001, 0, 0x80, 0x80, 0, false},
        {0x01000000, 0, 0x81, 0x80, 1, true},
        {0x00000000, 5, 0x80, 0x81, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y);
        SetUp();
        put8(kSlot + 2, 8);
        put32(kSlot + 0x38, k.y);
        put8(kSlot + 3, k.flags_before);
        g_answers[kOffScreen] = k.off;
        call();
        EXPECT_EQ(get8(kSlot), k.kind);
        EXPECT_EQ(get8(kSlot + 3), k.flags_after);
        EXPECT_EQ(count(kDraw), k.drawn ? 1u : 0u);
        EXPECT_EQ(count(kOffScreen), k.drawn ? 1u : 0u);
        TearDown();
    }
}

} // namespace
