// The point-ring banks: freeing, taking a ring, appending points, and the
// question whether a present player's web lock holds an object.
#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

// Slot 30 of the object array; slots are 0xC0 bytes apart, so this is 0x0607D040.
constexpr u32 kObject = 0x0607B9C0 + 0xC0 * 30;

class RingBanks : public WeaponsTest {
  protected:
    // Both values are 16-bit words held in two separate tables, so ring k sits at byte 2 * k in
    // each.
    void set_ring(u32 k, u32 write, u32 count) {
        put16(kTrailWrite + 2 * k, write);
        put16(kTrailFill + 2 * k, count);
    }
};

TEST_F(RingBanks, reset_frees_both_banks_only) {
    for (u32 k = 0; k < 32; k++) {
        put8(kTrailInUse + k, 0xFF);
        put8(kEnemyRingInUse + k, 0xFF);
    }
    // Marks just outside the two 32-byte banks; a clearing loop that starts one byte early or runs
    // on too far would wipe one of them.
    put8(kTrailInUse - 1, 0x11);
    put8(kEnemyRingInUse - 1, 0x22);
    put16(kTrailWrite, 0x0507);
    put16(kEnemyRingInUse + 32, 0x0608);
    run(f_0601E0E0);
    for (u32 k = 0; k < 32; k++) {
        EXPECT_EQ(get8(kTrailInUse + k), 0u) << k;
        EXPECT_EQ(get8(kEnemyRingInUse + k), 0u) << k;
    }
    EXPECT_EQ(get8(kTrailInUse - 1), 0x11u);
    EXPECT_EQ(get8(kEnemyRingInUse - 1), 0x22u);
    EXPECT_EQ(get16(kTrailWrite), 0x0507u);
    EXPECT_EQ(get16(kEnemyRingInUse + 32), 0x0608u);
    EXPECT_EQ(ticks(), 32); // one poll a pair
}

TEST_F(RingBanks, take_gives_the_lowest_free_ring_reset) {
    for (u32 k = 0; k < 5; k++)
        put8(kTrailInUse + k, 1);
    // Ring 6 is free as well as ring 5, so only a search from the bottom gives 5.
    put8(kTrailInUse + 6, 0);
    set_ring(5, 17, 32);
    ctx.r[4] = kObject;
    run(f_0601E116);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get8(kTrailInUse + 5), 0xFFu);
    EXPECT_EQ(get16(kObject + slot::kCount), 5u);
    EXPECT_EQ(get16(kTrailWrite + 10), 0u);
    EXPECT_EQ(get16(kTrailFill + 10), 0u);
    // All 32 taken: -1 and the object's word kept.
    for (u32 k = 0; k < 32; k++)
        put8(kTrailInUse + k, 0x80);
    // Any nonzero byte counts as taken, here 0x80 instead of 0xFF, and the mark 0x1234 shows that
    // a failed call leaves the object's ring number alone.
    put16(kObject + slot::kCount, 0x1234);
    run(f_0601E116);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get16(kObject + slot::kCount), 0x1234u);
}

// Appending a point given by the caller and the object's own position.
TEST_F(RingBanks, append_raises_the_count_to_32_and_wraps_the_write_index) {
    struct Case {
        u32 write, count, next_write, next_count;
    };
    constexpr u32 kPoint = 0x06090000;
    put_point(kPoint, 0x11, 0x22, 0x33);
    put_point(kObject + slot::kPosition, 0x44, 0x55, 0x66);
    put16(kObject + slot::kCount, 3);
    // The first routine takes the point from r5, the second from the object's own position. r5 is
    // loaded for both, so the second has to ignore it: 0x44 is wanted there, not 0x11.
    for (SH2Fn fn : {f_0601E1DC, f_0601E15C}) {
        const u32 want_x = fn == f_0601E1DC ? 0x11 : 0x44;
        for (const Case c : {Case{31, 31, 0, 32}, Case{0, 32, 1, 32}, Case{31, 32, 0, 32}, Case{4, 0, 5, 1}}) {
            set_ring(3, c.write, c.count);
            put8(kTrailInUse + 3, 0); // not read
            mark_saved();
            ctx.r[4] = kObject;
            ctx.r[5] = kPoint;
            run(fn);
            expect_saved();
            // A ring is 32 points of 12 bytes, 384 in all. Write index 31 in ring 3 gives 1152 +
            // 372 = 1524 bytes into the bank, the last point before ring 4.
            const u32 at = kTrailPoints + 384 * 3 + 12 * c.write;
            EXPECT_EQ(get32(at), want_x) << c.write;
            EXPECT_EQ(get32(at + 4), want_x + 0x11);
            EXPECT_EQ(get32(at + 8), want_x + 0x22);
            EXPECT_EQ(get16(kTrailWrite + 6), c.next_write);
            EXPECT_EQ(get16(kTrailFill + 6), c.next_count);
        }
    }
}

class LockLookup : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        put8(kPresence, 1);
        put8(kPresence + 1, 1);
        put16(kLockCapacity, 8);
        put16(kLockCapacity + 2, 8);
    }
    void hold(u32 p, u32 j, u32 target, u32 in_use = 0x40) {
        put8(entry_at(p, j) + entry::kKind, in_use);
        put32(entry_at(p, j) + entry::kTarget, target);
    }
    u32 lookup() {
        mark_saved();
        ctx.r[4] = kObject;
        run(f_0601E420);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(LockLookup, only_an_in_use_entry_of_a_present_player_counts) {
    struct Case {
        u32 p, j, in_use, present1, present2, capacity;
        u32 want;
    };
    for (const Case c : {
             Case{0, 0, 0x40, 1, 1, 8, 0xFFFFFFFF},
             Case{0, 7, 0x40, 1, 1, 8, 0xFFFFFFFF},
             Case{0, 7, 0x40, 1, 1, 7, 0},        // beyond the count
             Case{1, 3, 0x40, 1, 1, 8, 0xFFFFFFFF},
             Case{1, 3, 0x00, 1, 1, 8, 0},        // free entry
             Case{1, 3, 0x40, 1, 0, 8, 0},        // player 2 absent
             Case{0, 3, 0x40, 0, 1, 8, 0},        // player 1 absent
             Case{0, 0, 0x40, 1, 1, 0, 0},        // no entries
         }) {
        // The entries are emptied for each case, or a hold from the case before could answer for
        // this one.
        std::memset(g_wram_h + (kWebLockEntries & 0xFFFFF), 0, 128);
        hold(c.p, c.j, kObject, c.in_use);
        // The neighbouring entry is in use but holds the next slot, so an in-use entry alone is
        // not enough: the target address has to match. Entry 7 has entry 0 as its neighbour.
        hold(c.p, (c.j + 1) % 8, kObject + 0xC0); // another object
        put8(kPresence, c.present1);
        put8(kPresence + 1, c.present2);
        put16(kLockCapacity + 2 * c.p, c.capacity);
        EXPECT_EQ(lookup(), c.want) << c.p << " " << c.j << " " << c.capacity;
    }
}

TEST_F(LockLookup, first_match_returns_at_once) {
    // Both players hold the object. The tick count below shows that the search ends at player 1's
    // entry 2 and never gets to player 2.
    hold(0, 2, kObject);
    hold(1, 0, kObject);
    ctx.poll_budget = kBudget;
    EXPECT_EQ(lookup(), 0xFFFFFFFFu);
    EXPECT_EQ(ticks(), 2); // entries 0 and 1 of player 1 passed over
}

TEST_F(LockLookup, ninth_entry_counts_with_the_lock_extension) {
    roster::fourth[1] = true;
    put16(kLockCapacity + 2, 9);
    // Player 2's ninth entry is bytes 8 to 15 of the host-side state: the in-use byte first, then
    // the target at 12 to 15 with its top byte first.
    ostrel_lock_state()[8] = 1;
    for (u32 k = 0; k < 4; k++)
        ostrel_lock_state()[12 + k] = u8(kObject >> (24 - 8 * k));
    EXPECT_EQ(lookup(), 0xFFFFFFFFu);
    // The extension entry still holds the object, but a capacity of 8 ends the search before the
    // ninth.
    put16(kLockCapacity + 2, 8);
    EXPECT_EQ(lookup(), 0u);
    roster::fourth[1] = false;
    put16(kLockCapacity + 2, 9);
    EXPECT_EQ(lookup(), 0u); // without the extension the ninth is work RAM
    // This state lives outside the emulated memory and would carry over into later tests.
    std::memset(ostrel_lock_state(), 0, 16);
}

} // namespace
} // namespace stv_test
