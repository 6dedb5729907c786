// Colour RAM areas given to screen masks by mode, the whole colour RAM for
// large palettes, what a failed request leaves, and the palette copy's
// destination and write widths.
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

// Checks how colour RAM is shared out between screens and how palettes are copied into it. The
// layout request at f_0605E816 takes a screen mask, a colour count and a transparency flag, reads
// the mode from the RAMCTL image, and returns a colour RAM address, or 0 when nothing fits.
// Ownership lives in an array of long words at kColourAreas, one mask per area, with a separate
// word for a palette that takes the whole of colour RAM. The copy at f_0605E750 then finds its
// destination from the mode and the offset registers.
constexpr u32 kCram = 0x25F00000;
constexpr u32 kBgon = kVdp2RegisterImage + 0x20;

class ColourRamLayout : public Vdp2Test {
  protected:
    // Replaces the whole RAMCTL image, so bits other than the mode are zero in these tests.
    void mode(u32 m) { put16(kRamctlImage, m << 12); }
    u32 layout(u32 mask, u32 colours, u32 tpon = 0) {
        ctx.r[4] = mask;
        ctx.r[5] = colours;
        ctx.r[6] = tpon;
        mark_saved();
        run(f_0605E816);
        expect_saved();
        return ctx.r[0];
    }
    // Owner mask of area i, with 0 meaning that the area is free.
    u32 area(u32 i) { return get32(kColourAreas + 4 * i); }
};

TEST_F(ColourRamLayout, areas_go_to_masks_in_order_until_the_mode_has_none_left) {
    struct Case {
        u32 mode, step, areas;
    };
    // Modes 0 and 1 hand out areas 0x200 bytes apart, four and eight of them, while mode 2 has
    // four areas 0x400 bytes apart.
    const Case cases[] = {{0, 0x200, 4}, {1, 0x200, 8}, {2, 0x400, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        for (u32 i = 0; i < 9; i++)
            put32(kColourAreas + 4 * i, 0);
        mode(c.mode);
        for (u32 i = 0; i < c.areas; i++) {
            EXPECT_EQ(layout(0x1000u << i, 16), kCram + i * c.step);
            EXPECT_EQ(area(i), 0x1000u << i);
        }
        EXPECT_EQ(layout(0x01, 16), 0u);
        // A mask that holds an area gives it up first and takes it again.
        EXPECT_EQ(layout(0x1000, 16), kCram);
    }
}

TEST_F(ColourRamLayout, areas_set_the_screens_offsets) {
    mode(0);
    put16(kCraofb, 0x0005);
    EXPECT_EQ(layout(0x04, 16), kCram);
    EXPECT_EQ(layout(0x08, 16), kCram + 0x200);
    EXPECT_EQ(layout(0x10, 16, 1), kCram + 0x400);
    EXPECT_EQ(layout(0x20, 16), kCram + 0x600);
    // One nibble per screen, NBG0 lowest, each holding the area's distance from the start in steps
    // of 0x200 bytes. NBG3 at 0x600 gives 3 in the top nibble.
    EXPECT_EQ(get16(kCraofa), 0x3210u);
    // Comes from the request for mask 0x10, the only one here that passes 1 for the transparency
    // flag.
    EXPECT_EQ(get16(kBgon) & 0x0400, 0x0400u);
    EXPECT_EQ(get8(kVdp2ChangedGroups) & 0x80, 0x80u);
    // A failed request leaves RBG0's offset alone.
    EXPECT_EQ(layout(0x01, 16), 0u);
    EXPECT_EQ(get16(kCraofb), 0x0005u);
    // Two screens share one area.
    put32(kColourAreas, 0);
    // Both bits give up what they held before, so NBG1 leaves area 1 and joins NBG0 in area 0.
    // Only their two nibbles drop to 0; NBG2 and NBG3 keep 2 and 3.
    EXPECT_EQ(layout(0x0C, 16), kCram);
    EXPECT_EQ(area(0), 0x0Cu);
    EXPECT_EQ(get16(kCraofa), 0x3200u);
}

TEST_F(ColourRamLayout, sizes_decide_between_one_area_and_the_whole) {
    struct Case {
        u32 mode, colours, held, result, whole;
    };
    // In mode 0 one area holds 0x100 two-byte colours. One colour more asks for the whole colour
    // RAM, which is refused while area 1 is held by 0x20, and refused beyond 0x400 colours in any
    // case. Mode 1 takes up to 0x800 for the whole. Mode 3 grants 0x1000 as a whole but has no
    // single areas, so even 0x10 colours fail.
    const Case cases[] = {
        {0, 0x100, 0, kCram, 0}, {0, 0x101, 0x20, 0, 0},      {0, 0x101, 0, kCram, 0x04},
        {0, 0x401, 0, 0, 0},     {2, 0x401, 0, 0, 0},         {1, 0x801, 0, 0, 0},
        {1, 0x800, 0, kCram, 4}, {3, 0x1000, 0, kCram, 0x04}, {3, 0x10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        for (u32 i = 0; i < 9; i++)
            put32(kColourAreas + 4 * i, 0);
        put32(kColourAreas + 4, c.held);
        mode(c.mode);
        EXPECT_EQ(layout(0x04, c.colours), c.result);
        EXPECT_EQ(get32(kColourFromZero), c.whole);
    }
}

TEST_F(ColourRamLayout, the_whole_colour_ram_blocks_every_other_mask) {
    mode(0);
    EXPECT_EQ(layout(0x04, 0x200), kCram);
    EXPECT_EQ(layout(0x08, 1), 0u);
    EXPECT_EQ(area(0), 0u);
    // The holder of the whole may ask again: its claim is dropped first, so a small request by the
    // same mask succeeds and leaves an ordinary area behind.
    EXPECT_EQ(layout(0x04, 1), kCram);
    EXPECT_EQ(area(0), 0x04u);
    EXPECT_EQ(get32(kColourFromZero), 0u);
    // Mask 0 finds the lowest free area and leaves it free.
    EXPECT_EQ(layout(0, 16), kCram + 0x200);
    EXPECT_EQ(area(1), 0u);
}

TEST_F(ColourRamLayout, release_clears_the_mask_in_all_nine_longs) {
    for (u32 i = 0; i < 9; i++)
        put32(kColourAreas + 4 * i, 0xF0F0F0F0 | i);
    ctx.r[4] = 0x30000021;
    run(f_0605E7F4);
    // The mask applies to all 32 bits, and bits outside it stay, so other owners of a shared area
    // keep it.
    for (u32 i = 0; i < 9; i++)
        EXPECT_EQ(get32(kColourAreas + 4 * i), (0xF0F0F0F0 | i) & ~0x30000021u) << i;
}

class PaletteCopy : public ColourRamLayout {
  protected:
    // Runs one copy and returns just the stores made by it, so a test can compare address, value
    // and width together.
    std::vector<Store> copy(u32 selector, u32 index, u32 count, u32 source) {
        g_stores.clear();
        ctx.r[4] = selector;
        ctx.r[5] = index;
        ctx.r[6] = count;
        ctx.r[7] = source;
        run(f_0605E750);
        return g_stores;
    }
};

TEST_F(PaletteCopy, writes_at_the_screens_area_by_mode) {
    constexpr u32 kSource = 0x060C3000;
    put_words(kSource, {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666});
    mode(2);
    put16(kCraofb, 0x0010); // sprite offset 1
    // Mode 2 has 4-byte colours: offset 1 adds 0x400 and index 3 adds 12, giving 0x40C. A single
    // colour goes out as one 32-bit store.
    EXPECT_EQ(copy(0x100, 3, 1, kSource), (std::vector<Store>{{kCram + 0x40C, 0x11112222, 4}}));
    const std::vector<Store> three = copy(0x100, 3, 3, kSource);
    ASSERT_EQ(three.size(), 6u);
    // With three colours the same 12 bytes go out as six 16-bit stores, so the width depends on
    // the count as well as on the mode.
    for (u32 i = 0; i < 6; i++)
        EXPECT_EQ(three[i], (Store{kCram + 0x40C + 2 * i, 0x1111u * (i + 1), 2}));
    mode(0);
    put16(kCraofa, 0);
    const std::vector<Store> high = copy(0x04, 0x380, 2, kSource);
    ASSERT_EQ(high.size(), 2u);
    // Two-byte colours in mode 0, so index 0x380 lies 0x700 bytes in.
    EXPECT_EQ(high[0], (Store{kCram + 0x700, 0x1111, 2}));
    EXPECT_EQ(copy(0x04, 5, 1, kSource), (std::vector<Store>{{kCram + 0x00A, 0x1111, 2}}));
}

TEST_F(PaletteCopy, nothing_is_copied_for_no_colours_or_no_source) {
    mode(0);
    EXPECT_TRUE(copy(0x04, 0, 0, 0x060C3000).empty());
    EXPECT_TRUE(copy(0x04, 0, 2, 0).empty());
}

} // namespace
