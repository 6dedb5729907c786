/*
 * Checks three routines that turn screen selector bits into VDP2 register fields held in memory.
 * f_060645E0 reads the colour offset of one screen, f_06064698 writes offsets and transparency
 * bits for a whole mask of screens, and f_06064840 edits a block of eight window control bytes.
 * The reader compares the selector as a whole, while the two writers treat it as a set of bits.
 * The write tests refill the images before each case, so their rows do not depend on one another.
 */
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {
namespace {

using namespace p_mnk::syslib::screen_fields;

class ScreenMaskFields : public SysLibTest {
  protected:
    void run(SH2Fn fn) {
        mark_saved();
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        expect_saved();
    }
};

TEST_F(ScreenMaskFields, the_offset_of_each_selector_comes_from_its_field) {
    put16(kCraofa, 0x3521); // NBG3 3, NBG2 5, NBG1 2, NBG0 1
    put16(kCraofb, 0x0064); // sprite 6, RBG0 4
    put32(kOutsideOffset, 0x12345678);
    struct Case {
        u32 selector, offset;
    };
    // A selector has to match exactly: 3 combines the bits of 0x1 and 0x2, yet it comes back as 3
    // and not as either screen's offset. 0x2 and 0x4 share one field, as do 0x8 and 0x80, and
    // 0x40000 reads the separate long.
    const Case cases[] = {
        {0x1, 4},     {0x2, 1},   {0x4, 1},
        {0x8, 2},     {0x80, 2},  {0x10, 5},
        {0x20, 3},    {0x100, 6}, {0x40000, 0x12345678},
        {0x40, 0x40}, {3, 3},     {0x10000, 0x10000},
        {0, 0}, // none of the selectors: itself
    };
    for (const Case& c : cases) {
        ctx.r[4] = c.selector;
        run(f_060645E0);
        EXPECT_EQ(ctx.r[0], c.offset) << std::hex << c.selector;
    }
}

TEST_F(ScreenMaskFields, the_offset_fields_ignore_their_reserved_bits_when_read) {
    // Each nibble holds a three-bit offset, so with all bits set the reader must return 7 and not
    // 15.
    put16(kCraofa, 0xFFFF);
    put16(kCraofb, 0xFFFF);
    for (u32 selector : {0x1u, 0x2u, 0x8u, 0x10u, 0x20u, 0x100u}) {
        ctx.r[4] = selector;
        run(f_060645E0);
        EXPECT_EQ(ctx.r[0], 7u) << std::hex << selector;
    }
}

TEST_F(ScreenMaskFields, writing_offsets_changes_the_fields_of_the_mask_and_their_transparency_bits) {
    struct Case {
        u32 mask, offset, flag;
        u16 craofa, craofb, bgon;
        u8 changed;
        u32 outside;
    };
    // Before each case: CRAOFA 0x8888, CRAOFB 0x8888, BGON 0x00FF (transparency
    // bits clear) or 0x1FFF when the flag clears, changed byte 0x01.
    const Case cases[] = {
        {0x3F, 5, 1, 0x5555, 0x8885, 0x1FFF, 0x81, 0},
        {0x3F, 5, 0, 0x5555, 0x8885, 0x00FF, 0x81, 0},
        {0x100, 3, 1, 0x8888, 0x8838, 0x00FF, 0x81, 0},
        {0x2, 2, 1, 0x8882, 0x8888, 0x01FF, 0x81, 0},
        {0x80, 2, 1, 0x8828, 0x8888, 0x02FF, 0x81, 0},
        {0x4, 9, 1, 0x8889, 0x8888, 0x01FF, 0x81, 0},     // the reserved bit too
        {0x4, 0x15, 1, 0x8895, 0x8888, 0x01FF, 0x81, 0},  // into NBG1's field
        {0x40000, 6, 1, 0x8888, 0x8888, 0x00FF, 0x01, 6}, // kept outside, no mark
        {0x4, 1, 0x100, 0x8881, 0x8888, 0x1EFF, 0x81, 0}, // only the flag's low byte counts
        {0x40, 7, 1, 0x8888, 0x8888, 0x00FF, 0x01, 0},    // served by nothing
    };
    for (const Case& c : cases) {
        put16(kCraofa, 0x8888);
        put16(kCraofb, 0x8888);
        const bool clears = (c.flag & 0xFF) == 0;
        // Starts the transparency bits opposite to what the flag asks for, so that both setting
        // and clearing show.
        put16(kBgonImage, clears ? 0x1FFF : 0x00FF);
        // Bit 0 is preset to prove that the change mark 0x80 is added to the byte and does not
        // replace it.
        put_bytes(kVdp2ChangedGroups, {0x01});
        put32(kOutsideOffset, 0);
        ctx.r[4] = c.mask;
        ctx.r[5] = c.offset;
        ctx.r[6] = c.flag;
        run(f_06064698);
        EXPECT_EQ(get16(kCraofa), c.craofa) << std::hex << c.mask << " " << c.offset;
        EXPECT_EQ(get16(kCraofb), c.craofb) << std::hex << c.mask << " " << c.offset;
        EXPECT_EQ(get16(kBgonImage), c.bgon) << std::hex << c.mask << " " << c.flag;
        EXPECT_EQ(get8(kVdp2ChangedGroups), c.changed) << std::hex << c.mask;
        EXPECT_EQ(get32(kOutsideOffset), c.outside) << std::hex << c.mask;
    }
}

TEST_F(ScreenMaskFields, window_control_bits_are_set_or_cleared_for_the_touched_screens_only) {
    constexpr u32 kBlock = 0x060D869C;
    struct Case {
        u32 set, touch, bits, clear;
        std::array<u8, 8> after;
    };
    // Before each case every byte holds 0x42.
    const Case cases[] = {
        {0x2, 0x6, 0x80, 0x7F, {0x42, 0xC2, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42}},
        {0xFFFFFFFF, 0, 0x80, 0x00, {0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42}},
        {0, 0xFFFEFFFF, 0x20, 0xBF, {0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x42}},
        {0x20000 | 0x100 | 0x10, 0xFFFFFFFF, 0x10, 0x40, {0x40, 0x40, 0x40, 0x52, 0x52, 0x40, 0x52, 0x40}},
        {0x80, 0x88, 0x01, 0x00, {0x43, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42}},
        {0x0, 0x1, 0x01, 0x0F, {0x42, 0x42, 0x42, 0x42, 0x42, 0x02, 0x42, 0x42}},
    };
    for (const Case& c : cases) {
        for (u32 i = 0; i < 8; i++)
            put_bytes(kBlock + i, {0x42});
        // The fifth argument lies in the long at r15, and so the fixture's run(), which expects
        // r15 at kStack, cannot be used here.
        ctx.r[15] = mnk_test::kStack - 4;
        put32(ctx.r[15], 0xAAAAAA00 | c.clear); // only the lowest byte counts
        ctx.r[4] = c.set;
        ctx.r[5] = c.touch;
        ctx.r[6] = kBlock;
        ctx.r[7] = c.bits;
        mark_saved();
        ctx.pr = mnk_test::kReturn;
        f_06064840(ctx);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack - 4);
        expect_saved();
        for (u32 i = 0; i < 8; i++)
            EXPECT_EQ(get8(kBlock + i), c.after[i]) << std::hex << c.set << " " << c.touch << " +" << i;
        ctx.r[15] = mnk_test::kStack;
    }
}

} // namespace
} // namespace syslib_test
