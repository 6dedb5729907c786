/*
 * Checks the routines that build the VDP2 register image in memory at kVdp2Image, where an offset
 * such as 0x020 stands for the register at that offset. Tests load words of the image with known
 * bits, call a routine through run(), and compare the words afterwards, so they show both what is
 * written and which neighbouring bits survive. The routines covered take tagged parameter lists,
 * plane addresses, reduction factors or bit numbers. Others fill rotation tables, expand font
 * glyphs or set up a whole page, and there recorders replace the callees to show the order of
 * calls.
 */
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

class Vdp2Image : public KitTest {
  protected:
    static constexpr u32 kList = 0x06070000;
    // Tag t has its 16-bit entry at 2 * (t - 1) from here. Entries are offsets from 0x06015A96,
    // two bytes before the table.
    static constexpr u32 kNbg0Table = 0x06015A98;
    // Entry t of the NBG0 setter's jump table selects the field with entry value e.
    static void nbg0_tag(u32 tag, u16 entry) { put16(kNbg0Table + 2 * (tag - 1), entry); }
};

TEST_F(Vdp2Image, parameter_list_sets_fields_by_the_jump_table) {
    nbg0_tag(3, 0xFDE8);  // supplementary palette, PNCN0 0x00E0
    nbg0_tag(7, 0xFE08);  // plane size, PLSZ 0x0003
    nbg0_tag(9, 0xFFDC);  // no field
    nbg0_tag(2, 0xFD50);  // transparency, BGON 0x0100
    put16(kVdp2Image + 0x030, 0xFFFF);
    put16(kVdp2Image + 0x03A, 0x00F0);
    // The list is tag and value pairs ended by a zero tag. Tags 50 and 0x80000000 lie outside the
    // table and tag 9 selects no field, yet their values must still be stepped over, or the reader
    // would take a value for the next tag.
    put_longs(kList, {3, 2, 7, 0xFFFFFFFF, 9, 5, 50, 1, 0x80000000, 1, 2, 0, 0, 3, 7});
    mark_saved();
    ctx.r[4] = kList;
    run(f_0601578C);
    expect_saved();
    // Clearing bits 5-7 of 0xFFFF gives 0xFF1F, and 2 << 5 = 0x40 makes it 0xFF5F.
    EXPECT_EQ(image(0x030), 0xFF5Fu);  // 2 in bits 5-7, the rest kept
    // The value is not cut to the field's width, so a caller has to pass one that fits.
    EXPECT_EQ(image(0x03A), 0xFFFFu);  // all ones from bit 0 up
    EXPECT_EQ(image(0x020), 0x0001u);  // screen on; the value 0 clears only the transparency bit
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[4], kList + 12 * 4 + 4); // past the ending tag; the pair after it is not read
}

// Each setter turns on its own screen's bit in the word at 0x020 even without parameters, and the
// bit set beforehand must survive. r4 ends just past the zero tag.
TEST_F(Vdp2Image, empty_list_only_turns_the_screen_on) {
    struct Case {
        SH2Fn fn;
        u32 bit;
    };
    for (const Case& c : {Case{f_0601578C, 1}, {f_06015B1A, 2}, {f_06015EEE, 4}, {f_060161D2, 8}, {f_06016B40, 0x10}}) {
        SetUp();
        put16(kVdp2Image + 0x020, 0x8000);
        put_longs(kList, {0});
        ctx.r[4] = kList;
        run(c.fn);
        EXPECT_EQ(image(0x020), 0x8000u | c.bit);
        EXPECT_EQ(ctx.r[4], kList + 4);
    }
}

// The ratio replaces its register with the low 16 bits of the value, 0x2345 from 0x00012345, and
// nothing of the old 0xFFFF is merged in.
TEST_F(Vdp2Image, rotation_list_writes_the_ratio_word_whole) {
    put16(0x06016E1C + 2 * 4, 0xFF8C); // tag 5: the colour calculation ratio
    put16(0x06016E1C + 2 * 5, 0xFE9E); // tag 6: the rotation parameter mode
    put16(kVdp2Image + 0x10C, 0xFFFF);
    put_longs(kList, {5, 0x00012345, 6, 7, 0});
    ctx.r[4] = kList;
    run(f_06016B40);
    EXPECT_EQ(image(0x10C), 0x2345u);
    EXPECT_EQ(image(0x0B0), 0x0007u);
}

// Entry 0x0010 leads to 0x06015A96 + 0x10 = 0x06015AA6. The recorder placed there proves that the
// dispatch goes to the computed address instead of dropping the tag.
TEST_F(Vdp2Image, an_entry_without_handling_code_jumps_to_base_plus_entry) {
    nbg0_tag(1, 0x0010);
    stand_in(0x06015A96 + 0x10, recorder<0x06015AA6>);
    put_longs(kList, {1, 0x55, 0});
    ctx.r[4] = kList;
    run(f_0601578C);
    // An ASSERT, because the next check indexes the log.
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].at, 0x06015AA6u);
}

// A plane's page number is its offset into VRAM divided by the page size; the low six bits go to
// the map register and the next three to the map offset. 0x64000 with one-word names and 1x1
// cells, 0x2000 bytes a page, is page 0x32 with offset 0.
TEST_F(Vdp2Image, map_planes_by_page_size) {
    // NBG0, 1-word names and 1x1 cells.
    put16(kVdp2Image + 0x030, 0x8000);
    put16(kVdp2Image + 0x03C, 0xFFFF);
    ctx.r[4] = ctx.r[5] = ctx.r[6] = ctx.r[7] = 0x25E64000;
    mark_saved();
    run(f_060164EA);
    expect_saved();
    EXPECT_EQ(image(0x03C), 0xFFF0u);
    EXPECT_EQ(image(0x040), 0x3232u);
    EXPECT_EQ(image(0x042), 0x3232u);

    // NBG1 takes its cell size from CHCTLA bit 8 and its names from PNCN1.
    struct Nbg1 {
        u32 chctla, pncn1, mpofn, map;
    };
    // The first case sets only NBG0's cell size bit, which must not affect NBG1. With 2x2 cells
    // and one-word names a page is 0x800 bytes, so 0x64000 is page 0xC8: offset 3, map 0x08.
    // Two-word names double the page to 0x1000 bytes, giving page 0x64: offset 1, map 0x24.
    const Nbg1 nbg1[] = {{0x0001, 0x8000, 0xFF0F, 0x3232}, {0x0100, 0x8000, 0xFF3F, 0x0808}, {0x0100, 0, 0xFF1F, 0x2424}};
    for (const Nbg1& c : nbg1) {
        SetUp();
        SCOPED_TRACE(c.chctla + c.pncn1);
        put16(kVdp2Image + 0x028, c.chctla);
        put16(kVdp2Image + 0x032, c.pncn1);
        put16(kVdp2Image + 0x03C, 0xFFFF);
        ctx.r[4] = ctx.r[5] = ctx.r[6] = ctx.r[7] = 0x25E64000;
        mark_saved();
        run(f_0601660C);
        expect_saved();
        EXPECT_EQ(image(0x03C), c.mpofn);
        EXPECT_EQ(image(0x044), c.map);
        EXPECT_EQ(image(0x046), c.map);
        EXPECT_EQ(image(0x040), 0u);
    }

    struct Case {
        u32 chctlb, pncr, mpofr, map;
    };
    // 0x40000 is page 0x20, 0x80, 0x40 and 0x10 in turn, as the pages are 0x2000, 0x800, 0x1000
    // and 0x4000 bytes. Only pages from 0x40 up spill into the offset.
    const Case rbg0[] = {{0, 0x8000, 0, 0x2020}, {0x0100, 0x8000, 2, 0}, {0x0100, 0, 1, 0}, {0, 0, 0, 0x1010}};
    for (const Case& c : rbg0) {
        SetUp();
        put16(kVdp2Image + 0x02A, c.chctlb);
        put16(kVdp2Image + 0x038, c.pncr);
        put16(kVdp2Image + 0x03E, 0x00F7);
        // r4 selects the rotation parameter, so r5 to r7 carry planes A-C and the other thirteen
        // of the sixteen planes come from the stack.
        for (u32 k = 0; k < 13; k++)
            put32(kStack + 4 * k, 0x25E40000);
        ctx.r[4] = 0;
        ctx.r[5] = ctx.r[6] = ctx.r[7] = 0x25E40000;
        run(f_060170DC);
        EXPECT_EQ(ctx.r[15], kStack);
        // The upper nibble, 0xF0, belongs to the other parameter and has to stay.
        EXPECT_EQ(image(0x03E), 0x00F0u | c.mpofr) << c.chctlb << c.pncr;
        for (u32 w = 0x050; w <= 0x05E; w += 2)
            EXPECT_EQ(image(w), c.map) << w;
        EXPECT_EQ(image(0x060), 0u);
    }

    // Parameter B's offset lands beside parameter A's.
    SetUp();
    put16(kVdp2Image + 0x02A, 0x0100);
    put16(kVdp2Image + 0x038, 0x8000);
    put16(kVdp2Image + 0x03E, 0x0071);
    for (u32 k = 0; k < 13; k++)
        put32(kStack + 4 * k, 0x25E40000);
    ctx.r[4] = 1;
    ctx.r[5] = ctx.r[6] = ctx.r[7] = 0x25E40000;
    run(f_060170DC);
    EXPECT_EQ(image(0x03E), 0x0003u);

    // NBG1's map offset from bits 17-19 only.
    for (u32 address : {0x25E00000u, 0x25E60000u}) {
        SetUp();
        put16(kVdp2Image + 0x03C, 0xFFFF);
        ctx.r[4] = address;
        run(f_060165E8);
        // 0x60000 is 3 << 17, hence offset 3. The higher address bits of 0x25E00000 must not leak
        // in.
        EXPECT_EQ(image(0x03C), address == 0x25E00000 ? 0xFF0Fu : 0xFF3Fu);
    }
}

// Distinct planes on 2x2 cells of one-word names (pages of 0x800 bytes): each
// screen's pair words take the first plane low and the second high, and
// plane A's offset goes into the screen's own field of MPOFN or MPOFR.
// RBG0's parameter A takes planes E-P from the stack.
TEST_F(Vdp2Image, each_screen_puts_its_planes_in_its_own_registers) {
    constexpr u32 kVram = 0x25E00000, kRbg0Words = 0x050;
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 chctl, chsz_bit, pncn, mpof, kept, map_words;
    };
    // The kept column is 0xFFFF with only the screen's own nibble replaced by plane A's offset, 2.
    const Case cases[] = {
        {"NBG0", f_060164EA, 0x028, 0x0001, 0x030, 0x03C, 0xFFF2, 0x040},
        {"NBG1", f_0601660C, 0x028, 0x0100, 0x032, 0x03C, 0xFF2F, 0x044},
        {"NBG2", f_060166E6, 0x02A, 0x0001, 0x034, 0x03C, 0xF2FF, 0x048},
        {"NBG3", f_060167C0, 0x02A, 0x0010, 0x036, 0x03C, 0x2FFF, 0x04C},
        {"RBG0 parameter A", f_06016E9E, 0x02A, 0x0100, 0x038, 0x03E, 0xFFF2, kRbg0Words},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put16(kVdp2Image + c.chctl, c.chsz_bit);
        put16(kVdp2Image + c.pncn, 0x8000);
        put16(kVdp2Image + c.mpof, 0xFFFF);
        // Planes A-D on pages 5-8, plane A 0x42800 into VRAM (map offset 2); E-P on pages 9-20.
        ctx.r[4] = kVram + 0x42800;
        ctx.r[5] = kVram + 0x3000;
        ctx.r[6] = kVram + 0x3800;
        ctx.r[7] = kVram + 0x4000;
        for (u32 k = 0; k < 12; k++)
            put32(kStack + 4 * k, kVram + 0x800 * (9 + k));
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(image(c.mpof), c.kept);
        EXPECT_EQ(image(c.map_words), 0x0605u);
        EXPECT_EQ(image(c.map_words + 2), 0x0807u);
        if (c.map_words == kRbg0Words) {
            for (u32 k = 0; k < 6; k++)
                EXPECT_EQ(image(kRbg0Words + 4 + 2 * k), (10 + 2 * k) << 8 | (9 + 2 * k)) << k;
            EXPECT_EQ(image(0x060), 0u) << "parameter B's registers stay";
        } else {
            // Reads the pair words of all four NBG screens, since a wrong register would show up
            // as a nonzero long in another screen's place.
            for (u32 w = 0x040; w < 0x050; w += 4)
                if (w != c.map_words) { EXPECT_EQ(get32(kVdp2Image + w), 0u) << w; }
        }
    }
}

// Each table is 28 longs, 112 bytes, in 16.16 fixed point, where 0x10000 is 1. The marker must
// remain right behind the first table and at the start of the second, as each routine fills only
// its own table. Both leave gbr pointing at the table they filled.
TEST_F(Vdp2Image, rotation_tables_fill_the_identity) {
    for (u32 k = 0; k < 64; k++)
        put32(kRotationParams + 4 * k, 0xDEADBEEF);
    run(f_060170AC);
    EXPECT_EQ(ctx.gbr, kRotationParams);
    const u32 want[28] = {0, 0, 0, 0, 0x10000, 0x10000, 0, 0x10000, 0, 0, 0, 0x10000, 0, 0x00B00070,
                          0x00FB0000, 0x00B00070, 0, 0, 0, 0x10000, 0x10000, 0, 0, 0, 0, 0, 0, 0x10000};
    for (u32 k = 0; k < 28; k++)
        EXPECT_EQ(get32(kRotationParams + 4 * k), want[k]) << k;
    EXPECT_EQ(get32(kRotationParams + 112), 0xDEADBEEFu);
    EXPECT_EQ(get32(kRotationParamsB), 0xDEADBEEFu);
    run(f_060170C4);
    EXPECT_EQ(get32(kRotationParamsB + 108), 0x10000u);
    EXPECT_EQ(ctx.gbr, kRotationParamsB);
}

// The step is 1 / factor in 16.16 with the low eight bits dropped, so 2.5 gives 0x6600, not
// 0x6666. The scroll is (1 - step) * point + offset, which keeps the given point in place. For x =
// 351 and factor 2 that is 0.5 * 351 = 175.5, or 0x00AF8000, plus 5. A factor below 1 makes the
// first term negative, and it wraps.
TEST_F(Vdp2Image, reduction_about_a_fixed_point) {
    struct Case {
        SH2Fn fn;
        u32 x, y, factor;
        u32 step, scroll_x, scroll_y;
    };
    const Case cases[] = {
        {f_060168E0, 0, 112, 0x00010000, 0x00010000, 0x00050000, 0x00060000},
        {f_060168E0, 0, 112, 0x00028000, 0x00006600, 0x00050000, 0x00436000 + 0x00060000},
        {f_06016970, 351, 112, 0x00020000, 0x00008000, 0x00AF8000 + 0x00050000, 0x00380000 + 0x00060000},
        {f_060168E0, 0, 112, 0x00008000, 0x00020000, 0x00050000, 0xFF900000 + 0x00060000},
        {f_060168E0, 0, 112, 0x00000100, 0x01000000, 0x00050000, 0x00060000u + (0x10000u - 0x01000000u) * 112u},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kStack, c.factor);
        put32(kStack + 4, c.factor);
        ctx.r[4] = c.x;
        ctx.r[5] = c.y;
        ctx.r[6] = 5;
        ctx.r[7] = 6;
        // A marker: the routine multiplies but has to hand macl back unchanged.
        ctx.macl = 0x1234;
        run(c.fn);
        const u32 first = c.fn == f_060168E0 ? 0x070 : 0x080;
        EXPECT_EQ(get32(kVdp2Image + first + 8), c.step) << c.factor;
        EXPECT_EQ(get32(kVdp2Image + first + 12), c.step) << c.factor;
        EXPECT_EQ(get32(kVdp2Image + first), c.scroll_x) << c.factor;
        EXPECT_EQ(get32(kVdp2Image + first + 4), c.scroll_y) << c.factor;
        EXPECT_EQ(ctx.macl, 0x1234u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(Vdp2Image, display_switches) {
    struct Case {
        SH2Fn fn;
        u32 bit, before, after;
    };
    // f_060169F4 sets a bit and f_06016A2C clears one. Numbers 20 and 40 fall outside the 16-bit
    // word and leave it alone, while -1 acts on bit 0.
    const Case cases[] = {
        {f_060169F4, 3, 0x0001, 0x0009}, {f_06016A2C, 0, 0x0003, 0x0002}, {f_060169F4, 20, 0x0001, 0x0001},
        {f_06016A2C, 40, 0xFFFF, 0xFFFF}, {f_060169F4, u32(-1), 0x0000, 0x0001}, {f_060169F4, 0, 0x0001, 0x0001},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kVdp2Image + 0x020, c.before);
        ctx.r[4] = c.bit;
        run(c.fn);
        EXPECT_EQ(image(0x020), c.after) << c.bit;
        EXPECT_EQ(ctx.r[4], c.bit);
        EXPECT_EQ(ctx.r[0], 32u);
    }
}

// A glyph is 8 bytes with one bit per pixel and expands to 32 bytes with four bits per pixel, a
// set bit becoming 1. So 0x80 gives 0x10000000 and 0xC1 gives 0x11000001. The cells start as 0xEE
// to show that clear pixels are written as zeros too.
TEST_F(Vdp2Image, font_expansion_upright_and_turned) {
    constexpr u32 kFont = 0x06070000, kCells = 0x06071000;
    put_bytes(kFont, {0x80, 0xC1, 0, 0, 0, 0, 0, 0x80});
    for (u32 k = 0; k < 32; k++)
        put8(kCells + k, 0xEE);
    ctx.r[4] = 1;
    ctx.r[5] = kFont;
    ctx.r[6] = kCells;
    run(f_06016A4C);
    EXPECT_EQ(get32(kCells), 0x10000000u);
    EXPECT_EQ(get32(kCells + 4), 0x11000001u);
    EXPECT_EQ(ctx.r[5], kFont + 8);

    // Turned: the top-left pixel goes to the top right, the bottom-left to the top left.
    SetUp();
    put_bytes(kFont, {0x80, 0, 0, 0, 0, 0, 0, 0x80});
    for (u32 k = 0; k < 32; k++)
        put8(kCells + k, 0xEE);
    put8(kLayoutByte, 1);
    ctx.r[4] = 1;
    ctx.r[5] = kFont;
    ctx.r[6] = kCells;
    run(f_06016A4C);
    // The pixel at row r, column c moves to row c, column 7 - r. Row 0 ends at column 7, the low
    // nibble of byte 3, and row 7 at column 0, the high nibble of byte 0.
    for (u32 k = 0; k < 32; k++)
        EXPECT_EQ(get8(kCells + k), k == 3 ? 0x01u : k == 0 ? 0x10u : 0u) << k;

    // No glyphs: nothing written.
    SetUp();
    put8(kCells, 0xEE);
    ctx.r[4] = 0;
    ctx.r[5] = kFont;
    ctx.r[6] = kCells;
    run(f_06016A4C);
    EXPECT_EQ(get8(kCells), 0xEEu);
}

// For these screen numbers the routine leaves the display word alone and returns the number in r0.
TEST_F(Vdp2Image, text_screen_setup_ignores_other_screens) {
    for (u32 screen : {0u, 1u, 4u}) {
        SetUp();
        ctx.r[4] = screen;
        ctx.r[5] = 0x00055D5C;
        run(f_0601572C);
        EXPECT_EQ(ctx.r[0], screen);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(image(0x020), 0u);
    }
}

TEST_F(Vdp2Image, page_show_sets_only_the_display_bit) {
    stand_in(kit::kFrameCommands, recorder<kit::kFrameCommands>);
    stand_in(kit::kFieldWait, recorder<kit::kFieldWait>);
    stand_in(0x06013AC4, recorder<0x06013AC4>);
    put16(kVdp2Image, 0x1234);
    run(f_060184B8);
    // Bit 15 is the display bit: 0x1234 | 0x8000 = 0x9234.
    EXPECT_EQ(image(0), 0x9234u);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].at, kit::kFrameCommands);
    EXPECT_EQ(g_calls[1].at, 0x06013AC4u);
    EXPECT_EQ(g_calls[2].at, kit::kFieldWait);
}

TEST_F(Vdp2Image, page_setup_by_layout) {
    stand_in(kit::kDisplayReset, recorder<kit::kDisplayReset>);
    stand_in(kit::kImageBlock, recorder<kit::kImageBlock>);
    stand_in(0x060181FC, recorder<0x060181FC>);
    stand_in(0x06018158, recorder<0x06018158>);
    for (u32 layout : {0u, 1u}) {
        SetUp();
        // Fills 46 rows, two more than the routine clears, so that cell (63, 43) marks the last
        // cleared cell and (0, 44) the first one kept.
        for (u32 k = 0; k < 64 * 46; k++)
            put16(kTextMap + 2 * k, 0x5555);
        put8(kLayoutByte, layout);
        run(f_06017F2A);
        EXPECT_EQ(image(0x0F8), layout ? 0x0007u : 0x0000u);
        EXPECT_EQ(image(0x0FA), layout ? 0x0000u : 0x0700u);
        EXPECT_EQ(image(0x000), layout ? 0x00C0u : 0u);
        EXPECT_EQ(get32(kVdp2Image + 0x07C), layout ? 0x0000C924u : 0u);
        EXPECT_EQ(image(0x00E), 0x0300u);
        EXPECT_EQ(cell(63, 43), 0u);
        EXPECT_EQ(cell(0, 44), 0x5555u);
        // Four recorders are installed but a run makes three calls, because the layout picks one
        // of the two middle routines.
        ASSERT_EQ(g_calls.size(), 3u);
        EXPECT_EQ(g_calls[1].at, layout ? 0x060181FCu : 0x06018158u);
        EXPECT_EQ(g_calls[2].r4, 0x060275B8u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

} // namespace
} // namespace kit_test
