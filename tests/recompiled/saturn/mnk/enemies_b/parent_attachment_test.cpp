// The parent link test and the attachments, plain and turned with the
// parent's heading.
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

constexpr u32 kPart = slot_at(240);
constexpr u32 kParent = slot_at(230);

class AttachmentTest : public KitTest {
  protected:
    // The table is a straight line instead of a sine, so each index has its own value and a wrong
    // index shows in the result. It needs 320 entries, because the cosine is read 64 further on
    // and direction 255 reaches 319.
    void SetUp() override {
        KitTest::SetUp();
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, u32(2 * i32(i) - 300));
        put_vec(kParent + kX, 0x00100000, 0x00200000, 0x00300000);
        put32(kPart + 8, kParent);
    }
    static i32 s(u32 d) { return 2 * i32(d) - 300; }
    static i32 co(u32 d) { return s(d + 64); }
    // The parent's first byte is compared with byte 0x99 of the part. The test is plain equality,
    // so a freed parent (0) still counts as linked when the serial is 0 too.
    static void link(u8 parent_kind, u8 serial) {
        put_bytes(kParent, {parent_kind});
        put_bytes(kPart + 0x99, {serial});
    }
};

TEST_F(AttachmentTest, the_link_holds_while_the_kind_byte_equals_the_serial_byte) {
    struct Case {
        const char* name;
        u8 kind, serial;
        bool holds;
    } const cases[] = {
        {"same", 0x73, 0x73, true},
        {"freed", 0, 1, false},
        {"kind changed", 0x74, 0x73, false},
        {"serial 0 on a freed slot", 0, 0, true},
    };
    put_vec(kPart + 76, 0xFFFF0000, 0x00010000, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link(c.kind, c.serial);
        put_vec(kPart + kX, 0x1111, 0x2222, 0x3333);
        mark_saved();
        // This call just tests the link; the next one also places the part at the parent's
        // position plus the offset at 76, here x 16.0 - 1.0 = 15.0. On a broken link both return 0
        // and the old position stays.
        EXPECT_EQ(call(f_060328FC, kPart), c.holds ? kParent : 0u);
        EXPECT_EQ(call(f_06032912, kPart), c.holds ? kParent : 0u);
        expect_saved();
        EXPECT_EQ(get32(kPart + kX), c.holds ? 0x000F0000u : 0x1111u);
        EXPECT_EQ(get32(kPart + kY), c.holds ? 0x00210000u : 0x2222u);
        EXPECT_EQ(get32(kPart + kZ), c.holds ? 0x00300000u : 0x3333u);
    }
}

TEST_F(AttachmentTest, turned_parts_stand_at_their_offsets_turned_to_the_nearest_direction) {
    struct Case {
        // The direction is the heading plus 0x80, shifted down by 8 and kept to a byte: 0x007F
        // gives 0, 0x0080 gives 1, and 0xFF80 wraps round to 0.
        u32 heading, d;
    } const cases[] = {{0x007F, 0}, {0x0080, 1}, {0xFF7F, 255}, {0xFF80, 0}, {0x1234, 0x12}};
    link(0x73, 0x73);
    // -0x180 divides to -1 toward zero, 0x1FF to 1.
    put_vec(kPart + 76, 0xFFFFFE80, 0x000001FF, 0x00050000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        put16(kParent + kHeading, c.heading);
        for (SH2Fn f : {f_06032946, f_060329FC}) {
            put16(kPart + kHeading, 0x5A5A);
            // The turning multiplies, which on the SH-2 goes through MACL, so the routine has to
            // put the caller's value back.
            ctx.macl = 0x12345678;
            mark_saved();
            EXPECT_EQ(call(f, kPart), kParent);
            expect_saved();
            EXPECT_EQ(ctx.macl, 0x12345678u);
            const i32 qx = -1, qy = 1;
            // For heading 0x0080, d is 1, s is -298 and co is -170. x moves by 170 + 298 = 468 and
            // y by 298 - 170 = 128.
            EXPECT_EQ(get32(kPart + kX), 0x00100000 + u32(qx * co(c.d) - qy * s(c.d)));
            EXPECT_EQ(get32(kPart + kY), 0x00200000 + u32(qx * s(c.d) + qy * co(c.d)));
            EXPECT_EQ(get32(kPart + kZ), 0x00350000u);
            // f_060329FC hands on the parent's full 16-bit heading, not the rounded direction used
            // for the turn; f_06032946 leaves the part's own heading alone.
            EXPECT_EQ(get16(kPart + kHeading), f == f_060329FC ? c.heading : 0x5A5Au);
        }
    }
}

TEST_F(AttachmentTest, a_gone_parent_leaves_the_part_as_it_was) {
    link(0x74, 0x73);
    put_vec(kPart + kX, 0x1111, 0x2222, 0x3333);
    put16(kPart + kHeading, 0x5A5A);
    for (SH2Fn f : {f_06032946, f_060329FC}) {
        ctx.macl = 0x12345678;
        mark_saved();
        EXPECT_EQ(call(f, kPart), 0u);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x12345678u);
        EXPECT_EQ(get32(kPart + kX), 0x1111u);
        EXPECT_EQ(get16(kPart + kHeading), 0x5A5Au);
    }
}

} // namespace
