// The weapons' trail rings: claims, the three appends, the position test, the
// drift shift up to the first gap, freeing every ring, and the web-lock lookup
// in both table layouts.
#include "recompiled/saturn/mnk/player_weapons/lock_shots.h"
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Exercises the trail rings that weapon objects share and the lookup that tells whether an enemy
// is held by a web lock. A shot claims a ring, keeps its number, and later appends go to the ring
// named there, at its head. The position test and the shift then walk the ring's slots from 0,
// treating a special x value as a gap. Freeing the rings touches the claim bytes alone, so a
// ring's old head, count and points last until it is claimed again.
constexpr u32 kShot = 0x0607DEF8 + 192 * 30;
constexpr u32 kVector = 0x06030000;

class WeaponTrails : public WeaponsTest {
  protected:
    u32 head(u32 ring) const { return get16(kTrailHeads + 2 * ring); }
    u32 count(u32 ring) const { return get16(kTrailCounts + 2 * ring); }
    void ring_of_shot(u32 ring) { put16(kShot + lock_shot::kTrailIndex, ring); }
    void place(u32 x, u32 y, u32 z) {
        put32(kShot + slot::kPosition, x);
        put32(kShot + slot::kPosition + 4, y);
        put32(kShot + slot::kPosition + 8, z);
    }
    // Runs a routine that takes the shot in r4 and returns r0. r5 is left as the caller set it,
    // which the append of a given point relies on.
    u32 call_r0(SH2Fn fn) {
        ctx.r[4] = kShot;
        run(fn);
        return ctx.r[0];
    }
};

TEST_F(WeaponTrails, claim_takes_the_lowest_free_ring_and_resets_it) {
    // A claim byte is free when 0, and a claim writes 0xFF. Rings 0 and 1 are taken here, with
    // different non-zero values, so ring 2 is next.
    put_bytes(kTrailClaims, {0xFF, 0x01, 0x00, 0x00});
    // Heads and counts are 16-bit words, so offset 4 is ring 2; the old 7s prove that the claim
    // resets them.
    put16(kTrailHeads + 4, 7);
    put16(kTrailCounts + 4, 7);
    EXPECT_EQ(call_r0(f_060211D6), 0u);
    EXPECT_EQ(get8(kTrailClaims + 2), 0xFFu);
    EXPECT_EQ(get8(kTrailClaims + 3), 0u);
    EXPECT_EQ(get16(kShot + lock_shot::kTrailIndex), 2u);
    EXPECT_EQ(head(2), 0u);
    EXPECT_EQ(count(2), 0u);
}

TEST_F(WeaponTrails, claim_with_every_ring_taken_writes_nothing) {
    // Each byte has its own non-zero value, so both the search and the check for stray writes
    // cover all 32 rings.
    for (u32 r = 0; r < 32; r++)
        put_bytes(kTrailClaims + r, {u8(r + 1)});
    put16(kShot + lock_shot::kTrailIndex, 0x1234);
    EXPECT_EQ(call_r0(f_060211D6), 0xFFFFFFFFu);
    EXPECT_EQ(get16(kShot + lock_shot::kTrailIndex), 0x1234u);
    for (u32 r = 0; r < 32; r++)
        EXPECT_EQ(get8(kTrailClaims + r), r + 1);
}

TEST_F(WeaponTrails, appends_stop_the_count_at_32_and_wrap_the_head) {
    struct Case {
        const char* name;
        SH2Fn last; // the 32nd append
    } cases[] = {{"position", f_0602121C}, {"given point", f_0602129C}, {"gap", f_06021300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ring_of_shot(5);
        put16(kTrailHeads + 10, 0);
        put16(kTrailCounts + 10, 0);
        // Up to here head and count rise together. The 32nd append is where they part: the head
        // wraps to 0 and the count stays at 32.
        for (u32 k = 0; k < 31; k++) {
            place(k, 0, 0);
            call_r0(f_0602121C);
            EXPECT_EQ(head(5), k + 1);
            EXPECT_EQ(count(5), k + 1);
        }
        // The append of a given point reads its point through r5; the other two take nothing from
        // it.
        ctx.r[5] = kVector;
        call_r0(c.last);
        EXPECT_EQ(count(5), 32u);
        EXPECT_EQ(head(5), 0u);
        place(0x700, 0x701, 0x702);
        call_r0(f_0602121C);
        EXPECT_EQ(count(5), 32u);
        EXPECT_EQ(head(5), 1u);
        EXPECT_EQ(get32(trail_point(5, 0)), 0x700u) << "the 33rd append overwrites the oldest";
    }
}

TEST_F(WeaponTrails, appends_write_their_points) {
    ring_of_shot(3);
    put16(kTrailHeads + 6, 9);
    put16(kTrailCounts + 6, 9);
    place(0x10000, 0x20000, 0x30000);
    call_r0(f_0602121C);
    EXPECT_EQ(get32(trail_point(3, 9)), 0x10000u);
    EXPECT_EQ(get32(trail_point(3, 9) + 4), 0x20000u);
    EXPECT_EQ(get32(trail_point(3, 9) + 8), 0x30000u);

    put32(kVector, 0xAAAA0000);
    put32(kVector + 4, 0xBBBB0000);
    put32(kVector + 8, 0xCCCC0000);
    ctx.r[5] = kVector;
    call_r0(f_0602129C);
    EXPECT_EQ(get32(trail_point(3, 10)), 0xAAAA0000u);
    EXPECT_EQ(get32(trail_point(3, 10) + 8), 0xCCCC0000u);

    // The gap append writes x alone, so y and z are given known values first to show that they
    // survive.
    put32(trail_point(3, 11) + 4, 0x44);
    put32(trail_point(3, 11) + 8, 0x55);
    call_r0(f_06021300);
    EXPECT_EQ(get32(trail_point(3, 11)), kGapPoint);
    EXPECT_EQ(get32(trail_point(3, 11) + 4), 0x44u) << "a gap leaves y and z";
    EXPECT_EQ(get32(trail_point(3, 11) + 8), 0x55u);
    EXPECT_EQ(head(3), 12u);
}

TEST_F(WeaponTrails, position_test_walks_the_counted_slots_from_slot_0) {
    ring_of_shot(0);
    // The claim takes ring 0, the lowest free one, and zeroes its count; with no counted slots the
    // test reports no position, the same -1 as for a ring of gaps.
    call_r0(f_060211D6);
    EXPECT_EQ(call_r0(f_06021364), 0xFFFFFFFFu) << "right after a claim";
    place(5, 6, 7);
    call_r0(f_0602121C);
    call_r0(f_06021300);
    EXPECT_EQ(call_r0(f_06021364), 0u) << "slot 0 holds a position";
    // Two appends have already been made, so these gaps fill slots 2 to 31 and then wrap over 0
    // and 1. The position in slot 0 is overwritten and the full ring holds gaps alone.
    for (u32 k = 0; k < 32; k++)
        call_r0(f_06021300);
    EXPECT_EQ(count(0), 32u);
    EXPECT_EQ(call_r0(f_06021364), 0xFFFFFFFFu) << "32 gaps on a full ring";
    place(kGapPoint, 1, 2);
    call_r0(f_0602121C);
    EXPECT_EQ(call_r0(f_06021364), 0xFFFFFFFFu) << "an x of -1 is a gap, however it came";
}

TEST_F(WeaponTrails, free_all_clears_only_the_claim_bytes_of_both_sets) {
    // There are two sets of 32 claim bytes, and both are filled so that a missed byte in either
    // one shows.
    for (u32 r = 0; r < 32; r++) {
        put_bytes(kTrailClaims + r, {0xFF});
        put_bytes(kRingInUse + r, {0x01});
    }
    put16(kTrailHeads + 8, 17);
    put16(kTrailCounts + 8, 32);
    put32(trail_point(4, 3), 0x1234);
    put16(kShot + lock_shot::kTrailIndex, 4);
    run(f_060211A0);
    for (u32 r = 0; r < 32; r++) {
        EXPECT_EQ(get8(kTrailClaims + r), 0u);
        EXPECT_EQ(get8(kRingInUse + r), 0u);
    }
    EXPECT_EQ(head(4), 17u);
    EXPECT_EQ(count(4), 32u);
    EXPECT_EQ(get32(trail_point(4, 3)), 0x1234u);
    EXPECT_EQ(get16(kShot + lock_shot::kTrailIndex), 4u);
    // Ring 0 is handed out, not the 4 still stored in the shot: a stored number does not reserve a
    // ring once its claim byte is 0.
    EXPECT_EQ(call_r0(f_060211D6), 0u);
    EXPECT_EQ(head(0), 0u);
}

// The shift is the tail of two handlers; here it runs on its own, as their
// last step does.
TEST_F(WeaponTrails, shift_moves_the_points_before_the_first_gap) {
    const u32 ring = 6;
    put16(kTrailCounts + 2 * ring, 32);
    for (u32 k = 0; k < 32; k++) {
        // Slots 10 to 14 are gaps while 15 to 31 hold points again. The walk stops at slot 10, so
        // the later points must stay where they are.
        const bool gap = k >= 10 && k <= 14;
        put32(trail_point(ring, k), gap ? kGapPoint : 0x10000 * k);
        // The largest positive y, so that adding 1 checks that the sum wraps to 0x80000000 instead
        // of being held.
        put32(trail_point(ring, k) + 4, 0x7FFFFFFF);
        put32(trail_point(ring, k) + 8, 3 * k);
    }
    put32(kVector, 0x100);
    put32(kVector + 4, 1);
    put32(kVector + 8, u32(-1));
    // The shift is called directly with the timing that a handler would have taken at its entry;
    // it still returns through pr, which is checked below.
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    ctx.pr = kReturn;
    shift_trail(ctx, tm, kVector, ring);
    EXPECT_EQ(ctx.pc, kReturn);
    for (u32 k = 0; k < 32; k++) {
        const bool moved = k < 10;
        const bool gap = k >= 10 && k <= 14;
        EXPECT_EQ(get32(trail_point(ring, k)), gap ? kGapPoint : 0x10000 * k + (moved ? 0x100 : 0)) << k;
        EXPECT_EQ(get32(trail_point(ring, k) + 4), moved ? 0x80000000u : 0x7FFFFFFFu) << k;
        EXPECT_EQ(get32(trail_point(ring, k) + 8), 3 * k - (moved ? 1 : 0)) << k;
    }
}

class WebLockLookup : public WeaponsTest {
  protected:
    u32 lookup(u32 object) {
        ctx.r[4] = object;
        run(find_enemy_web_lock_060214E0);
        return ctx.r[0];
    }
};

TEST_F(WebLockLookup, only_an_entry_in_use_within_the_count_holds) {
    const u32 target = enemy(3);
    put_bytes(kPlayerPresent, {1, 1});
    entry_count(0, 2);
    entry_count(1, 8);
    // Two near misses for player 0: entry 0 names the target but its kind byte is 0, and entry 2
    // is in use but a count of 2 covers entries 0 and 1.
    hold(0, 0, target, 0);    // free entry naming the target
    hold(0, 2, target, 0x11); // beyond player 0's count
    EXPECT_EQ(lookup(target), 0u);
    // Entry 7 is the last one that player 1's count of 8 covers, so this also checks the upper end
    // of the walk.
    hold(1, 7, target, 0x80); // any non-zero kind byte
    EXPECT_EQ(lookup(target), 0xFFFFFFFFu);
    EXPECT_EQ(lookup(enemy(4)), 0u);
    put_bytes(kPlayerPresent + 1, {0});
    EXPECT_EQ(lookup(target), 0u) << "an absent player's locks do not count";
}

TEST_F(WebLockLookup, lock_state_reads_the_ninth_entry_through_the_window) {
    const u32 target = enemy(5);
    put_bytes(kPlayerPresent, {1, 0});
    // This switches player 0 to the layout with more than eight entries, where the ninth comes
    // from the lock state bytes.
    roster::fourth[0] = true;
    entry_count(0, 16);
    u8* extra = ostrel_lock_state();
    std::memset(extra, 0, 16);
    extra[0] = 0x22;
    // The target address is written byte by byte with the high byte first, the order in which the
    // emulated machine stores a long.
    extra[4] = u8(target >> 24);
    extra[5] = u8(target >> 16);
    extra[6] = u8(target >> 8);
    extra[7] = u8(target);
    EXPECT_EQ(lookup(target), 0xFFFFFFFFu);
    extra[0] = 0;
    EXPECT_EQ(lookup(target), 0u) << "entries 9 to 15 read as 0";
    // Unused entries hold a target of 0, so looking up 0 would match them if the kind byte were
    // not tested too.
    EXPECT_EQ(lookup(0), 0u);
    roster::fourth[0] = false;
    // Entries are 8 bytes, so the ninth entry counted from player 0's first is at offset 64.
    // Player 1 is absent, so the match can only come from player 0's count of 16 running on into
    // that block.
    put32(kWebLocks + 64 + 4, target); // player 1's first entry in the 64-byte layout
    put_bytes(kWebLocks + 64, {1});
    extra[0] = 0x22;
    EXPECT_EQ(lookup(target), 0xFFFFFFFFu) << "the game layout reads past player 0's eight entries";
    // The lock state bytes are cleared again so that no lock is left in them when the test ends.
    std::memset(extra, 0, 16);
}

} // namespace
