// The kit's entry points: vectors and turned offsets from a heading, the
// heading toward the nearer player, the shot patterns and the single shot,
// and the count of occupied slots of other kinds.
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {

// Exercises the kit's entry points through their register and stack arguments, with the direction
// routine and the choice of player replaced by prepared answers. The geometry tests feed small
// direction pairs so that each product can be checked by hand. The shot tests write spawn lists at
// the addresses the routines read, then look at the slots that were filled. Many arguments carry
// extra high bits on purpose, to fix how much of each register counts.
constexpr u32 kDirection = 0x060355B8;

class EntryPointTest : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        stand_in(kDirection, part_stand_ins::answering<kDirection>);
        // The first argument is the heading's high byte; the two words after it are signed, so
        // 0xFFF0 is -16.
        put_direction(0x40, 0x0100, 0xFFF0);
        put_direction(0x20, 0, 0x100);
        put_direction(0x10, 0x60, 0xC0);
    }
};

// x is the pair's first word times the length, and y is the second word times the length, negated.
// Heading 0x4000 with length 5 gives 0x100 * 5 = 0x500 and 16 * 5 = 0x50. The length is a signed
// low half, so 0xFFFD is -3. The third long is not written.
TEST_F(EntryPointTest, vector_from_a_heading_counts_the_high_byte_and_the_low_half_of_the_length) {
    struct Case {
        u32 heading, length, x, y;
    } const cases[] = {
        {0x4000, 5, 0x500, 0x50},
        {0x40FF, 0x00010005, 0x500, 0x50},
        {0x4000, 0xFFFD, 0xFFFFFD00, 0xFFFFFFD0},
        {0x4000, 0, 0, 0},
        {0x1000, 0x7FFF, 0x60 * 0x7FFF, 0u - 0xC0 * 0x7FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.heading << " " << c.length);
        put_vec(kVecA, 0xAAAA, 0xBBBB, 0xCCCC);
        mark_saved();
        call(f_06045F14, kVecA, c.heading, c.length);
        expect_saved();
        EXPECT_EQ(get32(kVecA), c.x);
        EXPECT_EQ(get32(kVecA + 4), c.y);
        EXPECT_EQ(get32(kVecA + 8), 0xCCCCu);
    }
}

// With the pair (c, s), x gains dx * s - dy * c and y gains dy * s + dx * c. For heading 0x10FF,
// dx 2 and dy 1 that is 2 * 0xC0 - 0x60 = 0x120 and 0xC0 + 2 * 0x60 = 0x180. Each sum is cut to 16
// signed bits before it is scaled by 256, so dx 127 gives +127.0 but dx 128 gives 0x8000 and comes
// out as -128.0.
TEST_F(EntryPointTest, turned_offsets_wrap_at_sixteen_bits_before_the_scale) {
    struct Case {
        u32 heading, dx, dy, x_gain, y_gain;
    } const cases[] = {
        {0x2000, 127, 0, 0x007F0000, 0},
        {0x2000, 128, 0, 0xFF800000, 0},
        {0x2000, 0xFFFF, 3, 0xFFFF0000, 0x00030000},
        {0x10FF, 2, 1, 0x12000, 0x18000},
        {0x1000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.heading << " " << c.dx << " " << c.dy);
        log().clear();
        put_vec(kVecA, fx(1), fx(2), 0x1234);
        mark_saved();
        // The 5 in the high half of dx must be ignored; the conversions are expected to receive
        // the sign-extended low halves.
        call(f_06045F36, kVecA, c.heading, c.dx | 0x50000, c.dy);
        expect_saved();
        EXPECT_EQ(get32(kVecA), fx(1) + c.x_gain);
        EXPECT_EQ(get32(kVecA + 4), fx(2) + c.y_gain);
        EXPECT_EQ(get32(kVecA + 8), 0x1234u);
        EXPECT_EQ(converted(), (std::vector<u32>{exts16(c.dx), exts16(c.dy)}));
    }
}

TEST_F(EntryPointTest, turned_offset_into_a_pair_adds_to_what_its_frame_holds) {
    // One long is stacked, so this is r15 on entry. The two longs seeded below it lie in the
    // routine's own frame, and their 5 and 7 turn up in the results, while the old contents of
    // kVecB are overwritten.
    const u32 sp = kStack - 4;
    put32(sp - 36, 5);
    put32(sp - 32, 7);
    put_vec(kVecB, 0xEEEE, 0xEEEE);
    mark_saved();
    call_stacked(f_06045FD0, 0x10FF, 2, 1, 0, {kVecB});
    expect_saved();
    EXPECT_EQ(get32(kVecB), 0x12000u + 5);
    EXPECT_EQ(get32(kVecB + 4), 0x18000u + 7);
}

// In units of 256 the answers 0, 1, 2 give 0, 1, 3, and from 2 upward the result is d + 1.
// Negative answers give d - 1 from the start, so -1 already becomes -2. The result is a full long
// and is not wrapped: 127 gives 32768 and -128 gives -33024.
TEST_F(EntryPointTest, heading_toward_the_nearer_player_skips_one_step_away_from_zero) {
    struct Case {
        u32 d, r0;
    } const cases[] = {
        {0, 0},
        {1, 256},
        {2, 768},
        {126, 32512},
        {127, 32768},
        {u32(-1), u32(-512)},
        {u32(-2), u32(-768)},
        {u32(-127), u32(-32768)},
        {u32(-128), u32(-33024)},
    };
    // Positions are 12 bytes apart, so this is player 1. The direction is asked for player minus
    // record: 50 - 10 = 40 and -20 - 5 = -25.
    put_vec(kPlayerPositions + 12, fx(50), fx(-20), 0);
    put_vec(kRecord + kit_record::kX, fx(10), fx(5), 0);
    answer()[kit_callee::kChoosePlayer] = 0x101; // only the low byte counts
    for (const Case& c : cases) {
        SCOPED_TRACE(i32(c.d));
        seen().clear();
        answer()[kDirection] = c.d;
        mark_saved();
        EXPECT_EQ(call(f_0604751E, kRecord), c.r0);
        expect_saved();
        const auto aimed = calls_to(kDirection);
        ASSERT_EQ(aimed.size(), 1u);
        EXPECT_EQ(aimed[0].r4, fx(40));
        EXPECT_EQ(aimed[0].r5, fx(-25));
        EXPECT_EQ(calls_to(kit_callee::kChoosePlayer)[0].r4, kRecord);
    }
}

TEST_F(EntryPointTest, shot_patterns_fire_only_numbers_one_to_four) {
    // List n holds n + 1 entries of 8 bytes and a zero long, and each ends before the next
    // address: the first needs 12 bytes of its 16.
    const u32 lists[] = {0x06071DEC, 0x06071DFC, 0x06071E14, 0x06071E34};
    for (u32 n = 0; n < 4; n++) {
        u32 at = lists[n];
        for (u32 e = 0; e <= n; e++, at += 8) {
            put32(at, 0x06040000 + 0x100 * n);
            put_words(at + 4, {u16(e), u16(0xFFFF)});
        }
        put32(at, 0);
    }
    // The number is a signed low half: 0x00010003 counts as 3, and 0xFFFF comes back as -1. A
    // number that fires nothing is returned as it is; otherwise r0 is the last slot filled.
    struct Case {
        u32 pattern, shots, r0;
    } const cases[] = {
        {0, 0, 0},
        {5, 0, 5},
        {0xFFFF, 0, 0xFFFFFFFF},
        {1, 1, slot_at(320)},
        {0x00010003, 3, slot_at(322)},
        {4, 4, slot_at(323)},
    };
    put_vec(kRecord + kit_record::kX, fx(3), fx(4), fx(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        for (u32 i = 320; i < 384; i++)
            put_bytes(slot_at(i), {0});
        mark_saved();
        EXPECT_EQ(call(f_060464A8, kRecord, c.pattern), c.r0);
        expect_saved();
        for (u32 i = 0; i < 5; i++)
            EXPECT_EQ(get8(slot_at(320 + i)) != 0, i < c.shots) << i;
        // Slot 321 holds the second entry, whose words are 1 and -1: the record's (3.0, 4.0)
        // becomes (4.0, 3.0), and the depth is unchanged.
        if (c.shots > 1) {
            EXPECT_EQ(get32(slot_at(321) + 4), 0x06040000 + 0x100 * (c.shots - 1));
            EXPECT_EQ(get32(slot_at(321) + 52), fx(4));
            EXPECT_EQ(get32(slot_at(321) + 56), fx(3));
            EXPECT_EQ(get32(slot_at(321) + 60), fx(5));
        }
    }
}

TEST_F(EntryPointTest, single_shot_carries_its_vector_heading_words_and_parent) {
    put32(0x06071F24, 0x06040000);
    put32(0x06071F2C, 0);
    put_bytes(kSlot, {0x77});
    put_vec(kSlot + 52, fx(1), fx(2), fx(3));
    answer()[kDirection] = u32(-0x20);
    const u32 sp = kStack - 4;
    // The high halves of the register arguments are noise: 0x1FFFE must count as -2 and 0x12345 as
    // 0x2345. On success r0 is 0x99, the offset of the byte copied from the parent, not the shot's
    // address.
    EXPECT_EQ(call_stacked(f_06047886, kSlot, 0x12345, 3, 0x1FFFE, {0x9000}), 0x99u);
    const u32 shot = slot_at(256);
    EXPECT_EQ(get32(shot + 4), 0x06040000u);
    EXPECT_EQ(get32(shot + 76), fx(3));
    EXPECT_EQ(get32(shot + 80), fx(-2));
    // The direction answer times 256, kept to 16 bits: -0x20 becomes 0xE000.
    EXPECT_EQ(get16(shot + 112), 0xE000u);
    EXPECT_EQ(get16(shot + 114), 0u);
    EXPECT_EQ(get16(shot + 116), 0x1000u);
    EXPECT_EQ(get16(shot + 118), 0x2345u);
    EXPECT_EQ(get32(shot + 8), kSlot);
    EXPECT_EQ(get8(shot + 0x99), 0x77u);
    // The stacked argument is changed in place: the low half of the caller's long goes from 0x9000
    // to 0x1000, the value the shot also carries.
    EXPECT_EQ(get16(sp + 2), 0x1000u);
    const auto aimed = calls_to(kDirection);
    ASSERT_EQ(aimed.size(), 1u);
    EXPECT_EQ(aimed[0].r4, fx(3));
    EXPECT_EQ(aimed[0].r5, fx(-2));

    // No free slot: nothing of a shot is written.
    for (u32 i = 256; i < 320; i++)
        put_bytes(slot_at(i), {1});
    // A marker in the field a shot's vector would overwrite.
    put32(slot_at(256) + 76, 0xDEAD);
    EXPECT_EQ(call_stacked(f_06047886, kSlot, 0, 9, 9, {0x1000}), 0u);
    EXPECT_EQ(get32(slot_at(256) + 76), 0xDEADu);
}

// A slot counts when its first byte is neither 0 nor the given kind. Over the run of five, kind
// 0xD3 leaves 1, 1 and 0xFF, so 3; kind 0 excludes nothing further, so 4. Only the low byte of the
// kind and the low halves of the start and length matter, and a length of 0xFFFF counts nothing.
// In the last case, going on for the full 300 would meet the five occupied slots twice and give
// 10.
TEST_F(EntryPointTest, counts_occupied_slots_of_other_kinds) {
    const u8 kinds[] = {1, 0, 0xD3, 1, 0xFF, 1}; // the last one past the run
    for (u32 i = 0; i < 6; i++)
        put_bytes(slot_at(10 + i), {kinds[i]});
    struct Case {
        u32 kind, first, n, count;
    } const cases[] = {
        {0xD3, 10, 5, 3}, {0x1D3, 10, 5, 3},     {0, 10, 5, 4},
        {0xD3, 10, 0, 0}, {0xD3, 10, 0xFFFF, 0}, {0xD3, 12, 1, 0},
        {0, 20, 3, 0},    {0x50, 10, 1, 1},      {0xD3, 0x1000A, 0x10001, 1},
        {0, 0, 300, 5}, // the byte index goes round: the walk ends after 256 slots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.first << " " << c.n);
        EXPECT_EQ(call(f_06046084, c.kind, c.first, c.n), c.count);
    }
}

// Five slots take four repeats, and the first pass costs no tick.
TEST_F(EntryPointTest, a_slot_count_polls_at_each_repeat) {
    EXPECT_EQ(call(f_06046084, 0, 0, 5), 0u);
    EXPECT_EQ(ticks(), 4);
}

} // namespace
} // namespace kit_d_test
