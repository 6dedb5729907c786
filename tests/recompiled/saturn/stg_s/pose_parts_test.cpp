// The arm's pose-part records: which record a pose, side and part find, the
// segment offsets (x and y half as large again), the placement on the
// reference object and the volley entry's turned offsets.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kSegment = 0x060BF44C + 5 * 96; // a shot_lists record
constexpr u32 kEntry = 0x060EEDCC;
constexpr u32 kDirectionX = 0x060509C8;
constexpr u32 kDirectionY = 0x06050A48;
constexpr u32 kPatterns = 0x060EC2FC;
constexpr u32 kListCount = 0x060B59BE;
constexpr u32 kList = 0x060B59C0;
constexpr u32 kTriple = 0x06040000;

class PosePartsTest : public StgSTest {};

// The side picks one of two tables, a pose takes 20 bytes and a part 10. Pose 35, part 1 is at 35
// * 20 + 10 = 710. The tables lie 0x2D0 = 720 bytes apart, room for 36 poses.
TEST_F(PosePartsTest, record_of_pose_side_and_part) {
    struct Case {
        u32 pose, side, part, expected;
    } const cases[] = {
        {0, 0, 0, 0x060EC434},          {0, 1, 1, 0x060EC704 + 10},      {35, 0, 1, 0x060EC434 + 710},
        {35, 255, 1, 0x060EC704 + 710}, {7, 0x100, 0, 0x060EC704 + 140},
    };
    for (const Case& c : cases) {
        put16(kSlot + 0x74, c.pose);
        ctx.r[5] = c.side;
        ctx.r[6] = c.part;
        run(p_stg_s::f_060E446A);
        EXPECT_EQ(ctx.r[0], c.expected) << c.pose << " " << c.side;
    }
}

TEST_F(PosePartsTest, offsets_scale_x_and_y_but_not_z) {
    struct Case {
        u16 x, y, z;
        // Expected 16.16 offsets. The words are signed and x and y are multiplied by 98304, which
        // is 1.5 in that format: 10 becomes 15 and 0xFFFE, or -2, becomes -3. An x of 21846
        // becomes 32769, whose product 0x80010000 reads as negative.
        u32 ox, oy, oz;
    } const cases[] = {
        {10, 0xFFFE, 7, 15u << 16, u32(-3) << 16, 7u << 16},
        {1, 3, 0xFFFF, 0x18000, 0x48000, 0xFFFF0000},
        {21846, 0, 0x7FFF, u32(21846u * 98304u), 0, 0x7FFF0000}, // x wraps
        {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        put_words(kTriple, {c.x, c.y, c.z});
        ctx.r[5] = kTriple;
        run(p_stg_s::f_060E440A, kSegment);
        EXPECT_EQ(get32(kSegment + 0x3C), c.ox);
        EXPECT_EQ(get32(kSegment + 0x40), c.oy);
        EXPECT_EQ(get32(kSegment + 0x44), c.oz);
        EXPECT_EQ(ctx.r[0], kTriple + 6);
    }
}

TEST_F(PosePartsTest, placement_turns_the_offset_and_cycles_patterns) {
    // The heading's high byte indexes the direction tables, which hold words: 0x4000 >> 8 = 0x40.
    // In these tables 0x100 stands for 1.
    put16(kDirectionX + 2 * 0x40, 0x100); // a quarter turn: sx = 1, sy = 0
    put16(kDirectionY + 2 * 0x40, 0);
    // Row 3 of a table with four words per row; the 3 written to the segment at + 0x48 below
    // selects it.
    put_words(kPatterns + 8 * 3, {0x11, 0x22, 0, 0x44});
    put16(kSegment + 0x48, 3);
    put32(kSegment + 0x3C, fx(5));
    put32(kSegment + 0x40, fx(-2));
    put32(kSegment + 0x44, fx(9));
    put16(kSegment + 0x4E, 0x0100);
    put32(kSlot + 0x34, fx(100));
    put32(kSlot + 0x38, fx(200));
    put32(kSlot + 0x3C, fx(300));
    put16(kSlot + 0x5E, 0x4000);
    put16(kSlot + 0x20, 0x5A5A);
    // The pattern is chosen by the low two bits of the counter before it is raised. 0xFF selects
    // word 3, which is 0x44, and the byte then wraps to 0, so the next call takes word 0.
    put_bytes(kSegment + 2, {0xFF});
    const u32 patterns[] = {0x44, 0x11, 0x22, 0, 0x44}; // the counter starts at 3
    u32 queued = 0;
    for (u32 k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        ctx.r[5] = kSegment;
        ctx.macl = 0x600DCAFE;
        // Cleared before each call so that the 11 checked below must come from this call and not
        // from the last one.
        put_bytes(kSegment + 1, {0});
        run(p_stg_s::f_060E416A);
        EXPECT_EQ(get8(kSegment + 2), k);
        EXPECT_EQ(get16(kSegment + 4), patterns[k]);
        EXPECT_EQ(get16(kSegment + 0x10), 0x5A5Au);
        // With sx = 1 and sy = 0 the offsets swap axes: y's -2 is subtracted from 100, and x's 5
        // is added to 200. The turn leaves z alone, 300 + 9.
        EXPECT_EQ(get32(kSegment + 0x24), fx(102)); // 100 - (1 x -2)
        EXPECT_EQ(get32(kSegment + 0x28), fx(205));
        EXPECT_EQ(get32(kSegment + 0x2C), fx(309));
        // The angle grows by a quarter turn per call and wraps at 16 bits: on the fourth call
        // 0x0100 + 0x10000 is 0x0100 again.
        EXPECT_EQ(get16(kSegment + 0x4E), (0x0100 + 0x4000 * (k + 1)) & 0xFFFF);
        EXPECT_EQ(ctx.macl, 0x600DCAFEu);
        // A zero pattern word leaves the segment placed but not queued.
        const bool shown = get16(kSegment + 4) != 0;
        queued += shown;
        EXPECT_EQ(get16(kListCount), queued);
        EXPECT_EQ(get8(kSegment + 1), shown ? 11u : 0u);
    }
    EXPECT_EQ(get32(kList), kSegment);
}

TEST_F(PosePartsTest, volley_entry_takes_whole_units_turned_by_the_heading) {
    put16(kDirectionX + 2 * 0x80, 0);
    put16(kDirectionY + 2 * 0x80, 0xFF00); // half a turn: sy = -1
    // Pose 1, side 0, part 1 in the record table: 20 + 10 bytes in.
    const u32 record = 0x060EC434 + 30;
    put_words(record, {0x0009, 12, 0xFFFB, 40, 0x9A00});
    // The words at + 0, + 2, + 0x0C and + 0x0E are markers that must survive; the routine fills
    // the four between them.
    put_words(kEntry, {0x0601, 0x1234, 0, 0, 0, 0, 0x0C0C, 0x0E0E});
    put16(kSlot + 0x5E, 0x8000);
    ctx.r[5] = kEntry;
    ctx.r[6] = record;
    run(p_stg_s::f_060E44A0);
    // Half a turn negates both axes, so (12, -5) becomes (-12, 5) while z stays 40. Unlike the
    // segment offsets, these are not enlarged by half.
    EXPECT_EQ(get16(kEntry + 4), u32(-12) & 0xFFFF);
    EXPECT_EQ(get16(kEntry + 6), 5u);
    EXPECT_EQ(get16(kEntry + 8), 40u);
    EXPECT_EQ(get16(kEntry + 0x0A), 0xFF9Au); // high byte, sign-extended
    EXPECT_EQ(get16(kEntry + 0), 0x0601u);
    EXPECT_EQ(get16(kEntry + 2), 0x1234u);
    EXPECT_EQ(get16(kEntry + 0x0C), 0x0C0Cu);
    EXPECT_EQ(get16(kEntry + 0x0E), 0x0E0Eu);
}

TEST_F(PosePartsTest, record_set_up_from_r5_writes_the_size_again) {
    const u32 record = kSegment;
    // Each long holds its own offset in its low half, so a field left alone can be recognised: +
    // 0x24 must still read 0xDEAD0024.
    for (u32 i = 0; i < 96; i += 4)
        put32(record + i, 0xDEAD0000 + i);
    ctx.r[5] = record;
    // The argument is deliberately not the record. The routine takes the record from r5 and must
    // leave that address in r4, replacing this value.
    run(p_stg_s::f_060E414E, 0x12345678);
    EXPECT_EQ(get32(record + 0x5C), 0x060EE4FCu);
    EXPECT_EQ(get16(record + 0x56), 0x4200u);
    EXPECT_EQ(get16(record + 0x08), 0x4200u);
    EXPECT_EQ(get16(record + 0x06), 0x0080u);
    EXPECT_EQ(get16(record + 0x52), 0x0180u);
    EXPECT_EQ(get16(record + 0x4E), 0u);
    for (u32 v : {0x30u, 0x34u, 0x38u})
        EXPECT_EQ(get32(record + v), 0u);
    EXPECT_EQ(get32(record + 0x24), 0xDEAD0024u); // position kept
    EXPECT_EQ(get16(record + 0x04), 0xDEADu);
    EXPECT_EQ(ctx.r[4], record);
    EXPECT_EQ(ctx.r[5], 0u);
    EXPECT_EQ(ctx.r[0], 82u);
}

} // namespace
} // namespace stg_s_test
