// The control-settings page's button markers and item panel, seen as the
// spawns, copies and blank fills they make.
#include "tests/recompiled/saturn/mnk/sound_modes/screen_fixture.h"

namespace {
using namespace screen_test;
using namespace p_mnk;

// ---- Button markers ----

constexpr u32 kUnassigned = 0x0607AF00;
// Colour words for the eight markers when a button is assigned, in the same order as kMasks. The
// two arrays must be kept in step.
constexpr u32 kOwn[8] = {0x4EC0, 0x5EC0, 0x8EC0, 0x7EC0, 0x7EC0, 0x7EC0, 0x6EC0, 0x6EC0};
// Button bits in the order of the markers from left to right, which is not numeric order: 0x0080
// comes last. Together they make 0x07F8.
constexpr u32 kMasks[8] = {0x0400, 0x0100, 0x0200, 0x0040, 0x0020, 0x0010, 0x0008, 0x0080};

// Prepares the marker tables, so that a spawn can be told apart by its address, and calls the
// marker routine with its four register arguments.
class Markers : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Each button gets its own made-up address, so the recorded spawns show which table slot
        // was used.
        for (u32 n = 0; n < 8; n++)
            put32(kButtonMarkers + 4 * n, 0x0607AE00 + n);
        put32(kUnassignedMarker, kUnassigned);
        // The tests expect the first two words as the starting columns of players 0 and 1.
        put_words(kListColumns, {3, 23, 12, 32});
    }
    void marks(u32 player, u32 row, u32 screen_row, u32 colour) {
        ctx.r[4] = player;
        ctx.r[5] = row;
        ctx.r[6] = screen_row;
        ctx.r[7] = colour;
        run(f_060536D0);
    }
};

// 0xF807 is the complement of 0x07F8 and must leave all eight markers unassigned. Colour 0x9EC0
// switches assigned buttons to their own colours, judged by the low 16 bits, since 0x00019EC0 does
// the same; 0xAEC0 keeps the passed colour.
TEST_F(Markers, each_button_shows_its_own_or_the_common_marker_left_to_right) {
    struct Case {
        u32 player, setting, colour;
        bool own_colours;
    } cases[] = {
        {0, 0x0000, 0x9EC0, true}, {0, 0x07F8, 0x9EC0, true},     {1, 0x07F8, 0xAEC0, false},
        {0, 0xF807, 0x9EC0, true}, {1, 0x0481, 0x00019EC0, true}, {0, 0x0240, 0xAEC0, false},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put16(kControlSettings + 30 * c.player + 2 * 5, c.setting);
        marks(c.player, 5, 41, c.colour);
        std::vector<Draw> want;
        // For player 1 with setting 0x0481, bits 0x0400 and 0x0080 match, so markers 0 and 7 at
        // columns 23 and 30 are assigned, with colours 0x4EC0 and 0x6EC0. Bit 0x0001 belongs to no
        // marker.
        for (u32 n = 0; n < 8; n++) {
            const bool assigned = (c.setting & kMasks[n]) != 0;
            const u32 colour = assigned && c.own_colours ? kOwn[n] : c.colour;
            want.push_back(
                spawn((c.player ? 23 : 3) + n, 41, colour, assigned ? 0x0607AE00 + n : kUnassigned));
        }
        EXPECT_EQ(draws(), want) << std::hex << c.setting;
    }
}

// The eighth spawn is a tail jump: pr and the stack pointer already hold the caller's values, so
// the spawn returns directly to the caller. The seventh is an ordinary call with its own return
// address.
TEST_F(Markers, last_marker_is_spawned_after_the_registers_are_restored) {
    marks(0, 0, 21, 0x9EC0);
    ASSERT_EQ(g_calls.size(), 8u);
    EXPECT_EQ(g_calls[7].pr, kReturn);
    EXPECT_EQ(g_calls[7].sp, kStack);
    EXPECT_NE(g_calls[6].pr, kReturn);
}

// ---- Item panel ----

class Panel : public ScreenTest {
  protected:
    // Extended list with all entries offered, where position and entry number are the same.
    void full_set() {
        put_bytes(kGameVariant, {1});
        put_bytes(kLockByte, {0});
        for (u32 k = 0; k < kEntries; k++)
            put16(kEntryTable + 2 * k, k);
    }
    // The short table, in which positions 4 and 5 belong to entries 11 and 12. The routine must
    // therefore search for the cursor instead of using it as an entry number.
    void reduced_set(u8 variant, u8 locks) {
        put_bytes(kGameVariant, {variant});
        put_bytes(kLockByte, {locks});
        const u16 w[kEntries] = {0, 1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 4, 5, 0xFF, 0xFF};
        for (u32 k = 0; k < kEntries; k++)
            put16(kEntryTable + 2 * k, w[k]);
    }
    // The cursor is read from memory, and only the player goes in a register.
    void panel(u32 player, u32 cursor) {
        put32(kListCursors + 4 * player, cursor);
        ctx.r[4] = player;
        run(f_060539EC);
    }
};

// The target is the player's own panel, 20 by 4 cells at row 48, starting at column 2 or 22; only
// the source column and row vary.
Draw block_at(u32 player, u32 column, u32 row) {
    return copy(20 * player + 2, 48, 0, column, row, 20, 4);
}
Draw blank_panel(u32 player) {
    return fill(20 * player + 2, 48, 20, 4);
}

// Entries 0 to 10 take their source from column 24 at row 4 * (entry + 1), so cursor 3 gives row
// 16 and cursor 10 gives row 44. From entry 12 on, the block depends on the stored option value,
// and 0 blanks the panel. At cursor 13 the peripheral kind matters too: the same words give row 56
// for kind 1 and row 48 for kind 2.
TEST_F(Panel, full_set_draws_the_item_or_value_block_under_the_cursor) {
    struct Case {
        u32 player, cursor;
        u16 hw12, hw13, hw14, kind;
        bool unoffered_11;
        Draw want;
    } cases[] = {
        {0, 3, 0, 0, 0, 0, false, block_at(0, 24, 16)},  {0, 10, 0, 0, 0, 0, false, block_at(0, 24, 44)},
        {0, 11, 0, 0, 0, 0, false, block_at(0, 44, 4)},  {0, 11, 0, 0, 0, 0, true, block_at(0, 44, 8)},
        {0, 12, 0, 0, 0, 0, false, blank_panel(0)},      {0, 12, 2, 0, 0, 0, false, block_at(0, 24, 52)},
        {0, 13, 0, 3, 1, 1, false, block_at(0, 24, 56)}, {0, 13, 0, 3, 1, 2, false, block_at(0, 24, 48)},
        {1, 13, 0, 3, 0, 0, false, blank_panel(1)},      {1, 0, 0, 0, 0, 0, false, block_at(1, 24, 4)},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // Rewrites the whole table, which also undoes the 0xFF that an earlier case put in entry
        // 11. SetUp is not repeated between these cases.
        full_set();
        if (c.unoffered_11) put16(kEntryTable + 22, 0xFF);
        const u32 record = kControlSettings + 30 * c.player;
        put_words(record + 24, {c.hw12, c.hw13, c.hw14});
        put16(kPadDeviceKind + 2 * c.player, c.kind);
        panel(c.player, c.cursor);
        EXPECT_EQ(draws(), std::vector<Draw>{c.want}) << c.player << " " << c.cursor;
    }
}

// Cursor 4 is found at entry 11 and gives the block at column 44, row 4. Cursor 5 is entry 12, a
// value entry, and its block or blank is drawn three times over the same place, so the count of
// draws is part of what is checked.
TEST_F(Panel, reduced_set_finds_the_cursor_among_the_rows_or_draws_the_value_three_times) {
    struct Case {
        u8 variant, locks;
        u32 player, cursor;
        u16 hw12;
        std::vector<Draw> want;
    } cases[] = {
        {0, 0, 0, 4, 0, {block_at(0, 44, 4)}},
        {0, 0, 0, 2, 0, {block_at(0, 24, 12)}},
        {1, 1, 1, 2, 0, {block_at(1, 24, 12)}},
        {0, 0, 0, 5, 0, {blank_panel(0), blank_panel(0), blank_panel(0)}},
        {0, 0, 1, 5, 3, {block_at(1, 24, 48), block_at(1, 24, 48), block_at(1, 24, 48)}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        reduced_set(c.variant, c.locks);
        put16(kControlSettings + 30 * c.player + 24, c.hw12);
        panel(c.player, c.cursor);
        EXPECT_EQ(draws(), c.want) << c.player << " " << c.cursor;
    }
}

} // namespace
