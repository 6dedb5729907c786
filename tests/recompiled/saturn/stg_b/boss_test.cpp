// The stage 1 boss's handler: dispatch, set-up, entry flight, glide and
// settling, each frame ending in the tail entry its state allows.
#include "tests/recompiled/saturn/stg_b/boss_fixture.h"

namespace stg_b_test {
namespace {
using namespace boss;

// The hit reaction must be the first logged call, so nothing that calls out may run before the
// tail. The state byte has to come through unchanged, from 27, the lowest value tried, up to 255,
// the largest a byte can hold.
TEST_F(BossTest, states_past_the_table_run_only_the_tail_from_its_hit_reaction) {
    for (u32 state : {27u, 200u, 255u}) {
        SCOPED_TRACE(state);
        handle(state);
        EXPECT_EQ(log()[0].address, kHit);
        EXPECT_EQ(tail(), Tail::hit);
        EXPECT_EQ(phase(), state);
    }
}

TEST_F(BossTest, set_up_without_five_records_frees_the_slot_and_leaves_at_once) {
    // A zero answer means that no records could be reserved. The counter at 0x060D3DBC is preset
    // to 3 because a zero could not show whether the early exit left it alone.
    answers()[kReserve] = 0;
    put32(0x060D3DBC, 3);
    handle(0);
    EXPECT_EQ(log().size(), 1u);
    // The r6 and r7 fields are copied from the logged call itself, so the comparison pins only the
    // slot in r4, the five records asked for in r5 and the zero last field.
    EXPECT_EQ(first(kReserve), (Call{kReserve, kBoss, 5, first(kReserve).r6, first(kReserve).r7, 0}));
    EXPECT_EQ(get8(kBoss), 0u);
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(get32(0x060D3DBC), 3u);
}

TEST_F(BossTest, set_up_fills_the_record_places_the_parts_and_moves_in_the_same_frame) {
    answers()[kReserve] = kLayer;
    answers()[kDirection] = 0xFFFFFFFF; // a direction of -1
    put32(0x060E7DD8, fx(10));
    put32(0x060E7DDC, fx(-200));
    put32(0x060E7DE0, fx(30));
    // Twelve ascending words make each one traceable to its part: part i starts at word 3 * i, so
    // part 1 must show 0x4000 at +60 and 0x6000 at +68.
    for (u32 i = 0; i < 12; i++)
        put32(0x060E7E08 + 4 * i, 0x1000 * (i + 1));
    // Entries are six bytes apart and only the first halfword of each is set; it must arrive at
    // +78 of the matching part.
    for (u32 i = 0; i < 4; i++)
        put16(0x060E7E38 + 6 * i, 0x0400 * (i + 1));
    // The turn mode, attack mode and unit count start out non-zero so that the zeros expected
    // after set-up prove they were cleared.
    put_bytes(kTurnMode, {9, 0});
    put32(kAttackMode, 5);
    put32(kUnitCount, 6);
    handle(0);
    EXPECT_EQ(get8(kBoss), 80u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kBoss + 16), 120u);
    EXPECT_EQ(get16(kBoss + 20), 106u);
    EXPECT_EQ(word(32), -6);
    // The direction answer of -1 shows up here as 0xFF00, which is -1 times 256 kept to sixteen
    // bits.
    EXPECT_EQ(get16(kBoss + 94), 0xFF00u);
    EXPECT_EQ(get32(kBoss + 108), 0x060EAA10u);
    EXPECT_EQ(get16(kBoss + 158), 0x4000u);
    EXPECT_EQ(get32(kBoss + 52), fx(10));
    EXPECT_EQ(get32(kBoss + 56), fx(-200));
    EXPECT_EQ(get32(kBoss + 60), fx(30));
    EXPECT_EQ(get32(kAttackMode), 0u);
    EXPECT_EQ(get32(kUnitCount), 0u);
    EXPECT_EQ(get8(kTurnMode), 0u);
    EXPECT_EQ(get8(kLayerOn), 1u);
    EXPECT_EQ(get32(0x060D3DBC), 1u);
    const Call entry = calls_to(kEntry)[0];
    EXPECT_EQ(entry, (Call{kEntry, 0x060E7DD8, 0x060E7DE4, 0x00200000, kBoss + 64, kBoss + 76}));
    EXPECT_EQ(calls_to(kLinkedParts)[0], (Call{kLinkedParts, kBoss, 0x060E8158, 0, 232, 24}));
    // The layer record is the body's copy with its offsets cleared.
    EXPECT_EQ(get8(kLayer), 120u);
    EXPECT_EQ(get32(kLayer + 36), fx(10));
    EXPECT_EQ(get32(kLayer + 60), 0u);
    EXPECT_EQ(i16(get16(kLayer + 16)), -2);
    EXPECT_EQ(first(kStartScript).r4, kLayer);
    EXPECT_EQ(first(kStartScript).r5, 0x060E7B6Au);
    const auto parts = calls_to(kPart);
    ASSERT_EQ(parts.size(), 4u);
    for (u32 i = 0; i < 4; i++) {
        // The reserved block holds 96-byte records: the layer comes first and the four parts
        // follow it, which accounts for the five records requested.
        const u32 rec = kLayer + 96 * (i + 1);
        EXPECT_EQ(parts[i].r4, rec);
        EXPECT_EQ(get32(rec + 60), 0x1000 * (3 * i + 1));
        EXPECT_EQ(get32(rec + 68), 0x1000 * (3 * i + 3));
        EXPECT_EQ(get16(rec + 78), 0x0400 * (i + 1));
    }
    // The state byte already reads 1, yet the motion tail still runs, so the boss loses no frame
    // between set-up and flight.
    EXPECT_EQ(tail(), Tail::motion);
}

TEST_F(BossTest, the_entry_flight_scatters_fragments_after_its_timer_goes_below_zero) {
    struct Case {
        i16 timer;
        u32 fragment;
        bool burst;
        i32 timer_after;
    } cases[] = {{0, 0, false, -1}, {-1, 0x06081000, true, 1}, {-1, 0, true, 0}, {5, 0, false, 4}};
    // A timer of 0 only drops to -1; the burst comes on the next frame, when -1 falls further. The
    // burst goes ahead even if no fragment is returned, but then only one random number is drawn.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timer);
        put16(kBoss + 122, u16(k.timer));
        put32(kBoss + 56, fx(-5));
        answers()[kFragments] = k.fragment;
        // Assigning the whole queue for each case also drops the numbers that a case without a
        // burst leaves unused. The first number reloads the timer, 0x11 giving 1 and 0x10 giving
        // 0, so bit 4 does not count.
        queued()[kRandom] = {k.fragment ? 0x11u : 0x10u, 0x12345};
        put16(0x06081000 + 112, 0);
        handle(1);
        EXPECT_EQ(called(kMark), k.burst);
        EXPECT_EQ(word(122), k.timer_after);
        EXPECT_EQ(count(kRandom), k.burst ? (k.fragment ? 2u : 1u) : 0u);
        if (k.fragment) {
            // The second random number supplies this field: 0x12345 & 0x1FF is 0x145, and adding
            // 0x400 gives 0x545.
            EXPECT_EQ(get16(k.fragment + 112), (0x12345u & 0x1FF) + 0x400);
            EXPECT_EQ(get16(k.fragment + 114), 4u);
            EXPECT_EQ(first(kMark), (Call{kMark, kBoss, 256, first(kMark).r6, first(kMark).r7, 0}));
        }
        EXPECT_FALSE(called(kOffScreen)); // y is not above 0
        EXPECT_TRUE(called(kBrakeAll));
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(tail(), Tail::motion);
    }
}

TEST_F(BossTest, the_entry_flight_hands_over_above_the_axis_and_off_the_screen) {
    struct Case {
        i32 y;
        u32 off;
        bool hands_over;
    } cases[] = {{1, 0xFFFFFFFF, true}, {1, 0, false}, {0, 0xFFFFFFFF, false}};
    // Both conditions are needed. A raw y of 1, the smallest step above zero, is enough, and the
    // screen test is not even called while y is 0.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y + int(k.off));
        put16(kBoss + 122, 3);
        put32(kBoss + 52, fx(7));
        put32(kBoss + 56, u32(k.y));
        put32(kBoss + 60, fx(9));
        put16(kPlayerFlags, 0x0001);
        answers()[kOffScreen] = k.off;
        handle(1);
        EXPECT_EQ(called(kOffScreen), k.y > 0);
        EXPECT_EQ(phase(), k.hands_over ? 2u : 1u);
        // Bit 0x0200 is added to the player's flags, and the bit that was already set must
        // survive.
        EXPECT_EQ(get16(kPlayerFlags), k.hands_over ? 0x0201u : 0x0001u);
        EXPECT_EQ(called(kBrakeAll), !k.hands_over);
        EXPECT_EQ(tail(), k.hands_over ? Tail::life : Tail::motion);
        if (!k.hands_over) continue;
        // The position at the hand-over is saved at +76 to +84 as the glide's starting point; +64
        // becomes its progress and +68 its step per frame.
        EXPECT_EQ(get32(kBoss + 76), fx(7));
        EXPECT_EQ(get32(kBoss + 80), u32(k.y));
        EXPECT_EQ(get32(kBoss + 84), fx(9));
        EXPECT_EQ(get32(kBoss + 64), 0u);
        EXPECT_EQ(get32(kBoss + 68), 0x1000u);
    }
}

TEST_F(BossTest, the_glide_takes_sixteen_frames_and_ends_at_the_fighting_position) {
    put32(0x060E7DF0, fx(1));
    put32(0x060E7DF4, fx(2));
    put32(0x060E7DF8, fx(3));
    put32(kBoss + 76, fx(-8));
    put32(kBoss + 64, 0);
    // Progress grows by 0x1000 a frame, so sixteen frames reach 0x10000, which is 1.0 in 16.16
    // fixed point, and end the glide.
    put32(kBoss + 68, 0x1000);
    put_bytes(kTurnMode, {0, 1});
    for (u32 frame = 1; frame <= 16; frame++) {
        SCOPED_TRACE(frame);
        handle(2);
        EXPECT_EQ(tail(), Tail::life);
        if (frame < 16) {
            EXPECT_EQ(phase(), 2u);
            EXPECT_EQ(get32(kBoss + 64), 0x1000 * frame);
            EXPECT_EQ(first(kGlide),
                      (Call{kGlide, kBoss + 52, 0x060E7DF0, 0x1000 * frame, first(kGlide).r7, 0}));
            EXPECT_EQ(get32(kBoss + 52), fx(-8)); // restarted from the glide's start each frame
            continue;
        }
        EXPECT_EQ(phase(), 3u);
        EXPECT_EQ(get32(kBoss + 52), fx(1));
        EXPECT_EQ(get32(kBoss + 60), fx(3));
        EXPECT_EQ(get32(kBoss + 64), 0u);
        EXPECT_EQ(get32(kBoss + 68), 0u);
        EXPECT_EQ(get8(kTurnMode), 1u);
        EXPECT_EQ(get8(kLayerOn), 0u);
        EXPECT_TRUE(called(kHalfDistance));
        put_bytes(kBoss + 2, {2});
    }
}

TEST_F(BossTest, settling_compares_the_low_word_of_the_distance_and_counts_down_to_state_4) {
    struct Case {
        u32 state, distance;
        i16 timer;
        u32 next;
        i32 timer_after;
    } cases[] = {
        {3, 16, 0, 3, 0},  {3, 15, 0, 10, 60},  {3, 0x10005, 0, 10, 60},
        {3, 0, 0, 10, 60}, {10, 99, 0, 10, -1}, {10, 99, -1, 4, -2},
    };
    // State 3 settles when the low word is below 16: 0x10005 passes because its low word is 5,
    // while 16 itself does not. Settling loads a wait of 60 into the timer for state 10, which
    // ignores the distance and moves to state 4 once the timer goes below -1.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state * 1000 + k.distance);
        put16(kBoss + 122, u16(k.timer));
        answers()[kEase] = k.distance;
        handle(k.state);
        // The easing call is expected in both states, so the boss keeps being pulled to its
        // position while state 10 counts down.
        EXPECT_EQ(first(kEase), (Call{kEase, kBoss + 16, 0x060E7DFC, 0x00100000, 0x00030000, 0}));
        EXPECT_EQ(get16(kFrame + 12), k.distance & 0xFFFF);
        EXPECT_EQ(phase(), k.next);
        EXPECT_EQ(word(122), k.timer_after);
        EXPECT_EQ(tail(), Tail::motion);
    }
}

} // namespace
} // namespace stg_b_test
