// The large enemy's handler: its frame of table copies, the dispatch, the
// set-up of its first frame and the wait while its linked entry carries it.
#include "tests/recompiled/saturn/stg_b/large_enemy_fixture.h"

namespace stg_b_test {
namespace {
using namespace large;

TEST_F(LargeEnemyTest, every_call_copies_the_ten_tables_and_phases_past_six_do_nothing_else) {
    // Each halfword holds the low half of its own address, so every copied word tells where it
    // came from.
    for (u32 a = 0x060EA51C; a < 0x060EA734; a += 2)
        put16(a, a & 0xFFFF);
    // 7 is the first value past the last phase. 0x80 and 0xFF have the top bit set and would turn
    // negative if the phase byte were taken as signed, so they guard the range check.
    for (u32 phase : {7u, 0x80u, 0xFFu}) {
        SCOPED_TRACE(phase);
        put16(kSlot + 112, 0x1234);
        handle(phase);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 2), phase);
        EXPECT_EQ(get16(kSlot + 112), 0x1234u);
        // The ten copies cover the source range without a gap, 536 bytes in all, and fill the
        // frame from offset 20 to 556. The order is reversed: the first table in memory lies
        // highest in the frame.
        struct Copy {
            u32 at, from, bytes;
        } copies[] = {{428, 0x060EA51C, 128}, {300, 0x060EA59C, 128}, {288, 0x060EA61C, 12},
                      {252, 0x060EA628, 36},  {228, 0x060EA64C, 24},  {204, 0x060EA664, 24},
                      {156, 0x060EA67C, 48},  {132, 0x060EA6AC, 24},  {36, 0x060EA6C4, 96},
                      {20, 0x060EA724, 16}};
        for (const Copy& c : copies)
            for (u32 i = 0; i < c.bytes; i += 2)
                ASSERT_EQ(get16(kFrame + c.at + i), (c.from + i) & 0xFFFF) << c.at << "+" << i;
    }
}

struct SetUpCase {
    const char* name;
    u32 mode_flags;
    std::vector<u32> randoms;
    u32 x, y, z; // 0xFFFFFFFF: left as the linked placement put it
    u32 phase;
};

TEST_F(LargeEnemyTest, set_up_places_fills_the_records_and_picks_the_first_phase) {
    // A mode word with 15 in its low four bits makes the enemy draw its own place, three draws in
    // all; with 0 there the linked placement sets it and one draw is left. Bit 4 selects phase 2
    // instead of 1. For x, an odd first draw gives 250 + 0x25 = 287 units, or 0x011F0000. An even
    // one gives -(250 + 0x3F) = -313, or 0xFEC70000, where the second draw's bits above and below
    // the 0x3F are dropped.
    const SetUpCase cases[] = {
        {"random side, odd draw: right", 0x000F, {0x11, 0x00250000, 0x47}, 0x011F0000, 0, 0xFF800000, 1},
        {"random side, even draw: left", 0x001F, {0x10, 0x7F3FFFFF, 0x20}, 0xFEC70000, 0, 0xFF800000, 2},
        {"linked placement, hover mode skips the wait", 0x0010, {0x33}, ~0u, ~0u, ~0u, 2},
        {"bit 15 counts as negative", 0x8000, {0x33}, ~0u, ~0u, ~0u, 1},
    };
    // Index 2 takes the byte 0x37 for offset 151 and the word 0xFF90, which is -112, for child
    // record 1. Index 4 takes the word 260 for offset 146.
    put32(kProgress, 0x45); // >> 5 = 2, >> 4 = 4
    put_bytes(0x060ECDA0, {1, 2, 0x37, 4});
    put16(0x060ECDB8 + 4, 0xFF90);
    put16(0x060ECDD0 + 8, 260);
    // Pairs of signed words, one pair for each of child records 5 to 8. 0x0005 and 0xFFF6 become
    // 5.0 and -10.0 in record 5, and the fourth pair, 0xFFE0 and 0x0011, becomes -32.0 and 17.0 in
    // record 8.
    put32(0x060EA724, 0x0005FFF6);
    put32(0x060EA730, 0xFFE00011);
    for (const SetUpCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Non-zero positions make sure that an expected 0 in y was written by the set-up and not
        // just left there.
        put32(kSlot + 52, 0x1111);
        put32(kSlot + 56, 0x2222);
        put32(kSlot + 60, 0x3333);
        put16(kSlot + 112, k.mode_flags);
        put16(kSlot + 94, 600);
        put32(p_mnk::kEnemiesAppeared, 7);
        answers()[kReserve] = kRun;
        // A link answer of 0 is a success; the failure is 0xFFFFFFFF, as the next test shows.
        answers()[kLink] = 0;
        queued()[kRandom] = {k.randoms.begin(), k.randoms.end()};
        handle(0);
        // The number of draws is part of the behaviour, because an extra or missing one would
        // shift every later random number in the game.
        EXPECT_EQ(count(kRandom), k.randoms.size());
        EXPECT_EQ(called(kLinkedPlace), k.x == ~0u);
        if (k.x != ~0u) {
            EXPECT_EQ(get32(kSlot + 52), k.x);
            EXPECT_EQ(get32(kSlot + 56), k.y);
            EXPECT_EQ(get32(kSlot + 60), k.z);
        }
        EXPECT_EQ(get8(kSlot), 222u);
        EXPECT_EQ(get8(kSlot + 2), k.phase);
        // The last draw is used here whichever way the enemy was placed: 0x47 & 31 gives 7.
        EXPECT_EQ(get8(kSlot + 150), k.randoms.back() & 31);
        EXPECT_EQ(get8(kSlot + 151), 0x37u);
        EXPECT_EQ(word(child(1) + 74), -112);
        EXPECT_EQ(word(kSlot + 146), 260);
        EXPECT_EQ(get16(kSlot + 114), 600u);
        // A third of the 600 that was copied whole to offset 114.
        EXPECT_EQ(get16(kSlot + 126), 200u);
        EXPECT_EQ(get8(kSlot + 152), 1u);
        EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 8u);
        EXPECT_EQ(get16(child(3) + 4), 83u);
        EXPECT_EQ(get16(child(4) + 4), 93u);
        EXPECT_EQ(get32(child(5) + 60), fx(5));
        EXPECT_EQ(get32(child(5) + 64), fx(-10));
        EXPECT_EQ(get32(child(8) + 60), fx(-32));
        EXPECT_EQ(get32(child(8) + 64), fx(17));
        EXPECT_EQ(get32(child(8) + 68), 0xFFFC0000u);
        const auto parts = calls_to(kLinkedParts);
        ASSERT_EQ(parts.size(), 1u);
        // The pointer leads into the frame, to the copy of the table at 0x060EA64C, so the frame
        // must stay in place during this call.
        EXPECT_EQ(parts[0].r5, kFrame + 228);
        EXPECT_EQ(parts[0].r6, 208u);
        EXPECT_EQ(parts[0].r7, 48u);
        const auto looks = calls_to(kRecordLook);
        ASSERT_EQ(looks.size(), 5u);
        for (u32 i = 0; i < 5; i++)
            EXPECT_EQ((std::vector<u32>{looks[i].r4, looks[i].r5, looks[i].r6}),
                      (std::vector<u32>{kSlot, i, 0x060F1294}));
    }
}

TEST_F(LargeEnemyTest, set_up_frees_the_slot_when_it_gets_no_records_or_no_link) {
    struct Case {
        u32 run, link;
        // The number of calls shows where the set-up stops: after the refused reservation, or
        // after the failed link that follows a granted one.
        size_t calls;
    } cases[] = {{0, 0, 1}, {kRun, 0xFFFFFFFF, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.calls);
        put8(kSlot, 9);
        put16(kSlot + 22, 0x4444);
        put32(p_mnk::kEnemiesAppeared, 7);
        answers()[kReserve] = k.run;
        answers()[kLink] = k.link;
        handle(0);
        EXPECT_EQ(log().size(), k.calls);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + 2), 0u);
        // Freeing clears the kind byte and leaves other fields as they are, and the count of
        // enemies that appeared does not move.
        EXPECT_EQ(get16(kSlot + 22), 0x4444u);
        EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 7u);
        EXPECT_FALSE(called(kRelease)); // the game keeps the records taken
    }
}

TEST_F(LargeEnemyTest, the_wait_ends_off_screen_and_removes_an_enemy_sunk_below_256_on_it) {
    struct Case {
        const char* name;
        u32 on_screen, y, scale;
        u32 kind, phase, margin;
        bool released;
    } cases[] = {
        {"off screen: the fight begins", 0, 0x02000000, 0x00012345, 222, 2, (24 * 0x12345u) >> 8, false},
        {"on screen at 256.0 stays", 1, 0x01000000, 0x100, 222, 1, 24, false},
        {"on screen below 256.0 is removed", 1, 0x01000001, 0x100, 0, 1, 24, true},
        {"a negative y never removes", 1, 0x80000000, 0xFFFFF000, 222, 1, u32(i32(24 * 0xFFFFF000u) >> 8),
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The kind is set anew for each case, since a removal clears it.
        put8(kSlot, 222);
        put8(kSlot + 16, 24);
        put32(kSlot + 56, k.y);
        put32(kSlot + 60, fx(-3));
        put32(kCameraZ, fx(5));
        answers()[kOnScreen] = k.on_screen;
        answers()[kFixedDivide] = k.scale;
        handle(1);
        const std::vector<u32> expected =
            k.released ? std::vector<u32>{kCarry, kProject, kFixedDivide, kOnScreen, kRelease}
                       : std::vector<u32>{kCarry, kProject, kFixedDivide, kOnScreen};
        EXPECT_EQ(order(), expected);
        // The divisor is the depth from the enemy to the camera: 5 - (-3) = 8.
        EXPECT_EQ(calls_to(kFixedDivide)[0].r5, fx(8));
        EXPECT_EQ(calls_to(kOnScreen)[0].r5, k.margin);
        EXPECT_EQ(get8(kSlot), k.kind);
        EXPECT_EQ(get8(kSlot + 2), k.phase);
    }
}

} // namespace
} // namespace stg_b_test
