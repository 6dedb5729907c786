// The trail rings, the stage values beside them and the game-flag switches.
#include "tests/recompiled/arcade/stv/enemies_a/helpers_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Owners are objects from table entry 60 upward. The tests use up to 33 of them, one more than
// there are rings.
u32 owner(u32 n) {
    return kObjectTable + (60 + n) * kObjectSlotSize;
}
// Read as signed, since a fill count of -1 is among the cases the shift has to survive.
i32 filled(u32 s) {
    return i16(get16(kLockFilled + 2 * s));
}
i32 write_index(u32 s) {
    return i16(get16(kTrailWriteIndex + 2 * s));
}
// Long k of entry e in ring s: entries are 12 bytes long and hold x, y and z, so point(3, 7, 2)
// reads the z at byte 12 * 7 + 8 = 92.
u32 point(u32 s, u32 e, u32 k = 0) {
    return get32(ring_of(s) + 12 * e + 4 * k);
}

class LockSlotsTest : public HelperTest {};

// A successful take returns 0, writes the ring number into the owner, marks the ring 0xFF and
// empties it. The 9s and 0x5555 are planted so that those writes show. With all 32 rings taken,
// the 33rd owner gets 0xFFFFFFFF and its word stays as it was; once ring 2 is freed, the same
// owner gets it.
TEST_F(LockSlotsTest, slots_are_taken_lowest_first_until_none_is_free) {
    for (u32 s = 0; s < 32; s++) {
        put16(kTrailWriteIndex + 2 * s, 9);
        put16(kLockFilled + 2 * s, 9);
        put16(owner(s) + kLockSlotWord, 0x5555);
        EXPECT_EQ(call(f_06027274, owner(s)), 0u);
        EXPECT_EQ(get16(owner(s) + kLockSlotWord), s);
        EXPECT_EQ(get8(kEnemyRingInUse + s), 0xFFu);
        EXPECT_EQ(filled(s), 0);
        EXPECT_EQ(write_index(s), 0);
    }
    put16(owner(32) + kLockSlotWord, 0x5555);
    EXPECT_EQ(call(f_06027274, owner(32)), 0xFFFFFFFFu);
    EXPECT_EQ(get16(owner(32) + kLockSlotWord), 0x5555u);
    put8(kEnemyRingInUse + 2, 0); // freed by its owner
    EXPECT_EQ(call(f_06027274, owner(32)), 0u);
    EXPECT_EQ(get16(owner(32) + kLockSlotWord), 2u);
}

TEST_F(LockSlotsTest, records_and_breaks_advance_the_ring) {
    const u32 o = owner(0);
    put16(o + kLockSlotWord, 3);
    // Forty records into a ring of 32: the fill count stops at 32 and the write index wraps to 40
    // - 32 = 8. Entry 0 then holds point 33, entry 7 holds point 40, and entry 8 still holds point
    // 9, the oldest.
    for (u32 n = 1; n <= 40; n++) {
        put32(o + 52, n);
        put32(o + 56, n * 2);
        put32(o + 60, n * 3);
        call(f_060272BA, o);
    }
    EXPECT_EQ(filled(3), 32);
    EXPECT_EQ(write_index(3), 8);
    EXPECT_EQ(point(3, 0), 33u);
    EXPECT_EQ(point(3, 7, 2), 40u * 3);
    EXPECT_EQ(point(3, 8), 9u);

    // A break as the 32nd entry after 31 records.
    put16(kLockFilled + 2 * 4, 0);
    put16(kTrailWriteIndex + 2 * 4, 0);
    put16(o + kLockSlotWord, 4);
    // Fills entries 0 to 30, so that the break lands on the last entry and has to wrap the write
    // index to 0 itself.
    for (u32 n = 0; n < 31; n++)
        call(f_060272BA, o);
    put32(ring_of(4) + 12 * 31 + 4, 0x1234);
    call(f_0602736E, o);
    EXPECT_EQ(point(4, 31), kBreakMark);
    EXPECT_EQ(point(4, 31, 1), 0x1234u); // y and z kept
    EXPECT_EQ(filled(4), 32);
    EXPECT_EQ(write_index(4), 0);
    // The record after the break goes to entry 0, which shows that the wrapped index is really
    // used.
    put32(o + 52, 0x77);
    call(f_060272BA, o);
    EXPECT_EQ(point(4, 0), 0x77u);
}

// The vector (1, 2, -1) is added to each filled point before the first break: 100, 100, 100
// becomes 101, 102, 99. With a break at entry 1, entry 0 moves and entry 2 stays, although it is
// filled.
TEST_F(LockSlotsTest, shift_moves_points_up_to_the_first_break) {
    constexpr u32 kVector = 0x06066DCC;
    struct Case {
        i16 fill;
        u32 mark_at; // 99 none
        std::vector<u32> moved;
    } cases[] = {
        {3, 1, {1, 0, 0}}, {3, 99, {1, 1, 1}}, {0, 99, {0, 0, 0}}, {-1, 99, {0, 0, 0}}, {2, 99, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        // Starts from fresh fixture state for each case, so moved points and poll counts do not
        // carry over.
        SetUp();
        put32(kVector, 1);
        put32(kVector + 4, 2);
        put32(kVector + 8, 0xFFFFFFFF);
        for (u32 e = 0; e < 3; e++)
            for (u32 k = 0; k < 3; k++)
                put32(ring_of(5) + 12 * e + 4 * k, 100);
        if (c.mark_at != 99) put32(ring_of(5) + 12 * c.mark_at, kBreakMark);
        put16(kLockFilled + 2 * 5, u16(c.fill));
        call(f_0602731E, kVector, 0xFFFF0005); // only the low word names the ring
        for (u32 e = 0; e < 3; e++) {
            if (e == c.mark_at) {
                EXPECT_EQ(point(5, e), kBreakMark);
                continue;
            }
            EXPECT_EQ(point(5, e, 0), 100 + c.moved[e]) << c.fill << " " << e;
            EXPECT_EQ(point(5, e, 1), 100 + 2 * c.moved[e]) << c.fill << " " << e;
            EXPECT_EQ(point(5, e, 2), 100 - c.moved[e]) << c.fill << " " << e;
        }
        // A poll at each branch back: fill count minus one.
        EXPECT_EQ(ticks(), c.fill > 1 ? c.fill - 1 : 0);
    }
}

// The reset loads the colour by stage, where stage 3 reads the word at byte 6, and zeroes both
// counters but leaves the ring marks alone. The switches set bits instead of toggling them: 0x0200
// survives a second call, and 0x0100 is then added to it.
TEST_F(LockSlotsTest, stage_reset_and_flag_switches) {
    put32(kCurrentStage, 3);
    put16(kStageColourTable + 6, 0x8123);
    put32(kEnemiesAppeared, 40);
    put32(kEnemiesDestroyed, 30);
    put8(kEnemyRingInUse, 0xFF);
    call(f_060273D2);
    EXPECT_EQ(get16(kStageColour), 0x8123u);
    EXPECT_EQ(get32(kEnemiesAppeared), 0u);
    EXPECT_EQ(get32(kEnemiesDestroyed), 0u);
    EXPECT_EQ(get8(kEnemyRingInUse), 0xFFu);

    put16(kGameFlags, 0x0080);
    call(f_0602741C);
    call(f_0602741C);
    EXPECT_EQ(get16(kGameFlags), 0x0280u);
    call(f_06027410);
    EXPECT_EQ(get16(kGameFlags), 0x0380u);
    EXPECT_EQ(ticks(), 0);
}

} // namespace
} // namespace stv_test
