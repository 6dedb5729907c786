// Colour offsets and the screens that take them, the sprite window through
// the window-control bytes, the back screen's VRAM table and image, and the
// cycle-pattern copy.
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

class ScreenEffects : public Vdp2Test {
  protected:
    void colour_offset(u32 select, u32 mask, u32 red, u32 green, u32 blue) {
        ctx.r[4] = select;
        ctx.r[5] = mask;
        ctx.r[6] = red;
        ctx.r[7] = green;
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, blue);
        ctx.pr = kReturn;
        mark_saved();
        f_06060E0C(ctx);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        ctx.r[15] = kStack;
    }
    void sprite_window(u32 logic, u32 screens, u32 area) {
        ctx.r[4] = logic;
        ctx.r[5] = screens;
        ctx.r[6] = area;
        mark_saved();
        run(f_06060FB0);
        expect_saved();
    }
    std::vector<u32> window_bytes() {
        std::vector<u32> b;
        for (u32 i = 0; i < 8; i++)
            b.push_back(get8(kWindowControlImage + i));
        return b;
    }
};

TEST_F(ScreenEffects, colour_offset_switches_the_masks_screens_to_the_chosen_offset) {
    struct Case {
        u32 mask, clofen_bits;
    };
    const Case cases[] = {
        {0, 0x00}, {0xFF3F, 0x5F}, {0x8011D, 0x77}, {0x2, 0x00}, {0x80, 0x00}, {0x100, 0x40}, {0x24, 0x09},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        for (u32 a = kColourOffsetEnable; a < kColourOffsetEnable + 16; a += 2)
            put16(a, 0x8000);
        put_bytes(kVdp2ChangedGroups, {0});
        colour_offset(1, c.mask, u32(-255), 0x12345, 0x0001FF01);
        EXPECT_EQ(get16(kColourOffsetEnable), 0x8000 | c.clofen_bits);
        EXPECT_EQ(get16(kClofslImage), 0x8000 | c.clofen_bits);
        for (u32 i = 0; i < 3; i++)
            EXPECT_EQ(get16(kCoarImage + 2 * i), 0x8000u);
        EXPECT_EQ(get16(kCobrImage), 0xFF01u);
        EXPECT_EQ(get16(kCobrImage + 2), 0x2345u);
        EXPECT_EQ(get16(kCobrImage + 4), 0xFF01u);
        EXPECT_EQ(get8(kVdp2ChangedGroups), group::kColourOffset);
    }
}

TEST_F(ScreenEffects, a_second_offset_leaves_the_first_and_keeps_the_screens_on) {
    colour_offset(0, 0x1C, 1, 2, 3);
    colour_offset(1, 0x1C, 4, 5, 6);
    EXPECT_EQ(get16(kCoarImage), 1u);
    EXPECT_EQ(get16(kCoarImage + 4), 3u);
    EXPECT_EQ(get16(kCobrImage + 4), 6u);
    EXPECT_EQ(get16(kColourOffsetEnable), 0x07u);
    EXPECT_EQ(get16(kClofslImage), 0x07u);
    colour_offset(0, 0x08, 7, 8, 9);
    EXPECT_EQ(get16(kClofslImage), 0x05u);
}

TEST_F(ScreenEffects, colour_offset_marks_before_each_store) {
    watch(kSpctlImage, 0x41);
    colour_offset(0, 0x4, 1, 2, 3);
    ASSERT_EQ(g_stores.size(), 10u);
    for (size_t i = 0; i < 10; i += 2)
        EXPECT_EQ(g_stores[i], (Store{kVdp2ChangedGroups, 0x04, 1}));
    EXPECT_EQ(g_stores[7], (Store{kColourOffsetEnable, 1, 2}));
    EXPECT_EQ(g_stores[9], (Store{kClofslImage, 0, 2}));
}

TEST_F(ScreenEffects, sprite_window_sets_logic_area_and_enable_by_screen) {
    struct Case {
        u32 logic, screens, area;
        std::vector<u32> bytes; // WCTLA high first
        u32 spctl;
    };
    // Every byte starts 0x3F: windows 0 and 1, SWA and SWE set, LOG clear.
    const Case cases[] = {
        {0, 0, 0, {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x3F}, 0x0000},
        {0, 8, 0, {0x2F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x3F}, 0x0010},
        {4, 2, 0, {0x1F, 0xAF, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x3F}, 0x0010},
        {0x10000, 0x10000, 0x10000, {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0xBF}, 0x0010},
        {0x100, 0x120, 0x20, {0x1F, 0x1F, 0x3F, 0x1F, 0xAF, 0x1F, 0x1F, 0x3F}, 0x0010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screens);
        for (u32 i = 0; i < 8; i++)
            put_bytes(kWindowControlImage + i, {0x3F});
        put16(kSpctlImage, 0x0010);
        put16(kVdp2Dirty, 0);
        put_bytes(kVdp2ChangedGroups, {0});
        sprite_window(c.logic, c.screens, c.area);
        EXPECT_EQ(window_bytes(), c.bytes);
        EXPECT_EQ(get16(kSpctlImage), c.spctl);
        EXPECT_EQ(get8(kVdp2ChangedGroups), 0x80u);
        EXPECT_EQ(get16(kVdp2Dirty), 1u);
    }
    put16(kVdp2Dirty, 2);
    sprite_window(0, 8, 0);
    EXPECT_EQ(get16(kVdp2Dirty), 2u);
}

TEST_F(ScreenEffects, back_screen_takes_one_colour_or_one_per_line) {
    constexpr u32 kColours = 0x060C5000;
    for (u32 i = 0; i < 512; i++)
        put16(kColours + 2 * i, 0x8000 | i);
    struct Case {
        u32 height, vram, count, source;
        bool accepted;
        u32 image, words;
    };
    const Case cases[] = {
        {224, 0x25E7FFFE, 1, kColours, true, 0x0003FFFF, 1},
        {224, 0x0007FFFE, 0x10001, kColours, true, 0x0003FFFF, 1},
        {224, 0x25E40000, 224, kColours, true, 0x80020000, 224},
        {224, 0x25E40000, 0x100E0, kColours, true, 0x80020000, 224},
        {448, 0x25E40000, 448, kColours, true, 0x80020000, 448},
        {448, 0x25E40000, 224, kColours, false, 0, 0},
        {224, 0x25E40000, 0, kColours, false, 0, 0},
        {224, 0x25E40000, 2, kColours, false, 0, 0},
        {224, 0x25E40000, 223, kColours, false, 0, 0},
        {224, 0x25E40000, 225, kColours, false, 0, 0},
        {0, 0x25E40000, 0, kColours, true, 0x80020000, 0},
        {224, 0x25E7FFFE, 1, 0, true, 0x0003FFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        put16(p_mnk::vdp2::kVdp2ScreenHeight, c.height);
        put32(kBackScreenImage, 0x5A5A5A5A);
        put16(kVdp2Dirty, 0);
        g_stores.clear();
        ctx.r[4] = c.vram;
        ctx.r[5] = c.count;
        ctx.r[6] = c.source;
        mark_saved();
        run(f_06061060);
        expect_saved();
        EXPECT_EQ(get32(kBackScreenImage), c.accepted ? c.image : 0x5A5A5A5A);
        EXPECT_EQ(get16(kVdp2Dirty), c.accepted ? 1u : 0u);
        ASSERT_EQ(g_stores.size(), c.words);
        const u32 first = 0x25E00000 | (c.vram & 0x7FFFF);
        for (u32 i = 0; i < c.words; i++)
            EXPECT_EQ(g_stores[i], (Store{first + 2 * i, 0x8000 | i, 2})) << i;
    }
}

TEST_F(ScreenEffects, cycle_patterns_copy_eight_words_and_ask_for_nothing) {
    constexpr u32 kRecord = 0x060C6000;
    for (u32 i = 0; i < 9; i++)
        put16(kRecord + 2 * i, 0x1110 * (i + 1));
    put16(kCyclePatternImage + 16, 0xBEEF);
    put16(kVdp2Dirty, 0);
    ctx.r[4] = kRecord;
    ctx.r[13] = 0x13;
    run(f_0605F908);
    for (u32 i = 0; i < 8; i++)
        EXPECT_EQ(get16(kCyclePatternImage + 2 * i), 0x1110 * (i + 1));
    EXPECT_EQ(get16(kCyclePatternImage + 16), 0xBEEFu);
    EXPECT_EQ(get16(kVdp2Dirty), 0u);
    EXPECT_EQ(ctx.r[13], 0x13u);
}

} // namespace
