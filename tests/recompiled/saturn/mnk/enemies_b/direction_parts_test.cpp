// The direction-chosen part sprites: the octant row an angle picks, the
// animation counter, the entry a group byte names and the fields written.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

constexpr u32 kOctants = 0x06034000;
constexpr u32 kPlacements = 0x06034100;
constexpr u32 kCounter = kObject + b_slot::kCounter;
// The owner address points 16 bytes into the object, so offset 8 from it is the object's colour
// word at 24.
constexpr u32 kOwner = kObject + 16;

// Groups, rows and placements are separate tables: four group bytes make a row, there is one row
// per octant, and a nonzero byte n names placement n - 1.
class DirectionPartsTest : public ShotTest {
  protected:
    void SetUp() override {
        ShotTest::SetUp();
        put16(kPartPoolCount, 0);
        put_vec(kOwner + 36, 0x100000, 0x200000, 0x30000);
        put16(kOwner + 8, 0x8123);
    }
    // One row per octant: group 0 shows entry k (byte k + 1) in octant k.
    void rows_by_octant() {
        for (u32 k = 0; k < 8; k++)
            put_bytes(kOctants + 4 * k, {u8(k + 1), 0, 0, 0});
    }
    // A placement is five 16-bit words, 10 bytes in all, with the offsets in whole units.
    void placement(u32 n, u16 size, u16 x, u16 y, u16 z, u16 angle) {
        put_words(kPlacements + 10 * n, {size, x, y, z, angle});
    }
    // Four arguments go in r4 to r7 and the angle, as the fifth, on the stack. The routine must
    // return with the stack pointer where it was, as the caller removes that argument.
    void draw(u32 angle) {
        ctx.r[4] = kOwner;
        ctx.r[5] = kOctants;
        ctx.r[6] = kPlacements;
        ctx.r[7] = kCounter;
        mark_saved();
        ctx.pr = kReturn;
        ctx.r[15] = kStack - 4;
        // The upper half is junk, so a result that depended on more than the low 16 bits of the
        // angle would fail.
        put32(kStack - 4, 0xABCD0000 | angle);
        f_06030AC8(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        expect_saved();
    }
    static u32 part(u32 k) { return kPartPool + 96 * k; }
};

// Half an octant (0x1000) is added before the top three bits are taken. 0x0FFF stays in row 0 and
// 0x1000 moves to row 1, while 0xF000 wraps past the full turn back to row 0.
TEST_F(DirectionPartsTest, the_angle_picks_the_nearest_octant_row) {
    struct Case {
        u32 angle, row;
    } const cases[] = {{0x0000, 0}, {0x0FFF, 0}, {0xF000, 0}, {0x1000, 1}, {0xEFFF, 7},
                       {0x7000, 4}, {0x8000, 4}, {0x6FFF, 3}, {0x2FFF, 1}, {0x3000, 2}};
    rows_by_octant();
    // Placement k has x offset k, so the x of the drawn part tells which row was read.
    for (u32 k = 0; k < 8; k++)
        placement(k, 0x100, u16(k), 0, 0, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        put16(kPartPoolCount, 0);
        draw(k.angle);
        ASSERT_EQ(get16(kPartPoolCount), 1u);
        EXPECT_EQ(get32(part(0) + 36), 0x100000 + (k.row << 16));
    }
}

// The counter is raised, cut to two bits and stored back, so old high bits are lost: 0x1236
// becomes 0x1237 and is kept as 3. The pattern is 13 plus the new value, from 13 to 16.
TEST_F(DirectionPartsTest, the_counter_steps_modulo_4_into_the_pattern) {
    struct Case {
        u32 before, after;
    } const cases[] = {{3, 0}, {0xFFFF, 0}, {1, 2}, {0x1236, 3}};
    rows_by_octant();
    placement(0, 0x100, 0, 0, 0, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.before);
        put16(kPartPoolCount, 0);
        put16(kCounter, k.before);
        draw(0);
        EXPECT_EQ(get16(kCounter), k.after);
        EXPECT_EQ(get16(part(0) + 4), 13 + k.after);
    }
}

TEST_F(DirectionPartsTest, a_part_takes_its_entrys_offsets_size_and_angle) {
    // The 0 in the third group takes no record, so three parts come out. 0xFF names placement 254,
    // which shows that the byte is read as unsigned.
    put_bytes(kOctants, {1, 0xFF, 0, 3});
    placement(0, 0x0180, 2, 0xFFFF, 0xFFFE, 0x0140);
    placement(254, 0x0200, 0x10, 0x20, 0x30, 0xFF80);
    placement(2, 0x0080, 0, 0, 0, 0x0001);
    put16(kCounter, 0);
    draw(0);
    ASSERT_EQ(get16(kPartPoolCount), 3u);
    // Offsets are signed: y 0xFFFF is -1, which takes 0x200000 to 0x1F0000. The angle is the
    // entry's word shifted up by 8 bits and cut to 16, so 0x0140 becomes 0x4000 and 0xFF80 becomes
    // 0x8000.
    struct Expect {
        u32 x, y, z, angle, size;
    } const expect[] = {{0x120000, 0x1F0000, 0x10000, 0x4000, 0x180},
                        {0x200000, 0x400000, 0x330000, 0x8000, 0x200},
                        {0x100000, 0x200000, 0x30000, 0x0100, 0x080}};
    for (u32 k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        expect_fields(part(k), {{4, 2, 14},
                                {6, 2, 0x80},
                                {8, 2, 0x8000},
                                {92, 4, kCommonPatternTable},
                                {36, 4, expect[k].x},
                                {40, 4, expect[k].y},
                                {44, 4, expect[k].z},
                                {78, 2, expect[k].angle},
                                {82, 2, expect[k].size},
                                {1, 1, 2}});
        EXPECT_EQ(queued_record(k), part(k));
    }
    // The result register ends at 4, although three parts were drawn.
    EXPECT_EQ(ctx.r[0], 4u);
}

TEST_F(DirectionPartsTest, a_colour_word_keeps_only_its_top_four_bits) {
    for (u32 colour : {0x8123u, 0x0180u, 0xF000u}) {
        put16(kPartPoolCount, 0);
        put16(kOwner + 8, colour);
        rows_by_octant();
        draw(0);
        EXPECT_EQ(get16(part(0) + 8), colour & 0xF000);
    }
}

// The counter moves on even when a row has no parts. With two records left, the first two of four
// groups are drawn and the rest are dropped.
TEST_F(DirectionPartsTest, empty_groups_and_a_used_up_pool_take_nothing) {
    put_bytes(kOctants, {0, 0, 0, 0});
    put16(kCounter, 1);
    draw(0);
    EXPECT_EQ(get16(kPartPoolCount), 0u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(get16(kCounter), 2u);

    put_bytes(kOctants, {1, 1, 1, 1});
    put16(kPartPoolCount, kPartPoolRecords - 2);
    draw(0);
    EXPECT_EQ(get16(kPartPoolCount), kPartPoolRecords);
    EXPECT_EQ(queued(), 2u);
    // Three conversions for each of the two parts drawn, one per coordinate; a group that finds no
    // record converts nothing.
    EXPECT_EQ(calls()[shot_callee::kToFixed], 6);
}

} // namespace
