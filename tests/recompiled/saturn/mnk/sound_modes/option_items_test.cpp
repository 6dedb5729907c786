// The option screen's item flags, cursor step and the look of an item that
// is not available, with the map fill it blanks the label through.
#include "tests/recompiled/saturn/mnk/sound_modes/screen_fixture.h"

namespace screen_test {
namespace {
using namespace p_mnk;

constexpr u32 kAreaFill = 0x0605645C;
constexpr u32 kPlaceholder = 0x06056394;
constexpr u32 kSoundRequest = 0x060120EC;
// The flags are seven 16-bit words, item 1 at 0x060D8470 up to item 7 at 0x060D847C.
constexpr u32 kCursor = 0x060D8468, kPrevious = 0x060D846C, kFlags = 0x060D8470;
constexpr u32 kRecordByte = 0x060907B1, kSwitch = 0x060901A4;
constexpr u32 kPressed0 = 0x06073536, kPressed1 = 0x06073540, kRepeat0 = 0x0607353C, kRepeat1 = 0x06073546;
constexpr u16 kUp = 0x1000, kDown = 0x2000, kStart = 0x0800;
constexpr u32 kMap = 0x06040000; // a map in work RAM, to see every cell written
// A cell counts as written when it differs from this mark, so no case may fill with 0xEEEE.
constexpr u16 kUntouched = 0xEEEE;

class OptionItemsTest : public ScreenTest {
  protected:
    // A map row is 64 cells of two bytes, so the rows follow each other without a gap.
    void clear_map(u32 rows) {
        for (u32 i = 0; i < 64 * rows; i++)
            put16(kMap + 2 * i, kUntouched);
    }
    // Fills through the routine with the words a caller pushes: cell, base.
    void area_fill(u32 column, u32 row, u32 width, u32 height, u32 cell) {
        ctx.r[15] = kStack - 8;
        put32(kStack - 8, cell);
        put32(kStack - 4, kMap);
        ctx.r[4] = column;
        ctx.r[5] = row;
        ctx.r[6] = width;
        ctx.r[7] = height;
        mark_saved();
        ctx.pr = kReturn;
        sh2_lookup(kAreaFill)(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 8);
        EXPECT_EQ(ctx.r[6], width);
        EXPECT_EQ(ctx.r[7], height);
        EXPECT_EQ(get32(kStack - 8), cell);
        EXPECT_EQ(get32(kStack - 4), kMap);
        expect_saved();
        ctx.r[15] = kStack;
    }
    // The cells of the map that differ from the untouched mark.
    std::vector<std::pair<i32, i32>> written(u32 rows, u16 expected) {
        std::vector<std::pair<i32, i32>> out;
        for (u32 i = 0; i < 64 * rows; i++) {
            const u32 v = get16(kMap + 2 * i);
            if (v == kUntouched) continue;
            EXPECT_EQ(v, expected);
            out.push_back({i32(i % 64), i32(i / 64)});
        }
        return out;
    }
};

TEST_F(OptionItemsTest, area_fill_writes_the_rectangle_of_the_low_halves) {
    struct Case {
        const char* name;
        u32 column, row, width, height, cell;
        u16 written_cell;
        i32 first_column, first_row, columns, rows; // the rectangle expected, by cell index
    };
    // Width and height count as signed 16-bit values: 0x00010005 is 5, while 0xFFFF is -1 and
    // fills nothing, like zero. The cell loses its high half and its low byte, so 0x12345A77 is
    // written as 0x5A00.
    const Case cases[] = {
        {"the blank cell", 2, 3, 4, 2, 0x0A00, 0x0A00, 2, 3, 4, 2},
        {"low byte and high half of the cell dropped", 0, 1, 1, 1, 0x12345A77, 0x5A00, 0, 1, 1, 1},
        {"width from the low half", 1, 1, 0x00010005, 1, 0x0A00, 0x0A00, 1, 1, 5, 1},
        {"height from the low half", 1, 1, 2, 0x00020003, 0x0A00, 0x0A00, 1, 1, 2, 3},
        {"zero width", 1, 1, 0, 5, 0x0A00, 0x0A00, 0, 0, 0, 0},
        {"negative width", 1, 1, 0xFFFF, 5, 0x0A00, 0x0A00, 0, 0, 0, 0},
        {"zero height", 1, 1, 5, 0, 0x0A00, 0x0A00, 0, 0, 0, 0},
        {"negative height", 1, 1, 5, 0x8000, 0x0A00, 0x0A00, 0, 0, 0, 0},
        {"the option screen's label area", 8, 10, 25, 36, 0x0A00, 0x0A00, 8, 10, 25, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tallest case covers rows 10 to 45, so 48 rows hold it and leave space on each side
        // in which a stray write would show.
        clear_map(48);
        area_fill(c.column, c.row, c.width, c.height, c.cell);
        std::vector<std::pair<i32, i32>> expected;
        for (i32 y = 0; y < c.rows; y++)
            for (i32 x = 0; x < c.columns; x++)
                expected.push_back({c.first_column + x, c.first_row + y});
        EXPECT_EQ(written(48, c.written_cell), expected);
    }
}

TEST_F(OptionItemsTest, area_fill_runs_on_past_the_row_end_without_clipping) {
    // Column -1 of row 2 is the last cell of row 1.
    clear_map(4);
    // The low half 0xFFFF is column -1, so the first cell is 2 * 64 - 1 = 127, the last of row 1,
    // and the second is 128, the first of row 2.
    area_fill(0x0000FFFF, 2, 2, 1, 0x0A00);
    EXPECT_EQ(written(4, 0x0A00), (std::vector<std::pair<i32, i32>>{{63, 1}, {0, 2}}));
    clear_map(4);
    // Cells 62, 63 and 64 are written; the third is already column 0 of row 1.
    area_fill(62, 0, 3, 1, 0x0A00);
    EXPECT_EQ(written(4, 0x0A00), (std::vector<std::pair<i32, i32>>{{62, 0}, {63, 0}, {0, 1}}));
}

TEST_F(OptionItemsTest, placeholder_blanks_the_label_and_draws_three_marks) {
    stub<kAreaFill>();
    struct Case {
        u32 row, r5, add;
    };
    // The second argument is tested as a full 32-bit word: 0x80000000 and 0x00010000 have a zero
    // low half and still select the added 0x1000, just as 1 does.
    const Case cases[] = {{11, 0, 0}, {41, 1, 0x1000}, {26, 0x80000000, 0x1000}, {16, 0x00010000, 0x1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        g_calls.clear();
        ctx.r[4] = c.row;
        ctx.r[5] = c.r5;
        run(f_06056394);
        ASSERT_EQ(g_calls.size(), 4u);
        const Call& blank = g_calls[0];
        EXPECT_EQ(blank.address, kAreaFill);
        // The blanked area starts at column 9 and is 23 cells wide, through column 31, which takes
        // in the three marks at columns 12, 16 and 20. The fill must come first or it would wipe
        // them.
        EXPECT_EQ((std::vector<u32>{blank.r4, blank.r5, blank.r6, blank.r7, blank.stack[0], blank.stack[1]}),
                  (std::vector<u32>{9, c.row, 23, 4, 0x0A00, 0x25E5E000}));
        const std::vector<Draw> marks(draws());
        EXPECT_EQ(marks,
                  (std::vector<Draw>{copy(12, c.row, c.add, 9, 4, 2, 4), copy(16, c.row, c.add, 9, 4, 2, 4),
                                     copy(20, c.row, c.add, 9, 4, 2, 4)}));
        // Each mark's words stay on the stack under the next ones.
        EXPECT_EQ(g_calls[2].sp, g_calls[1].sp - 20);
        EXPECT_EQ(g_calls[3].sp, g_calls[1].sp - 40);
        // The fill's two words, 8 bytes, are popped before the first mark pushes its five, 20
        // bytes, so the fill's stack pointer is 20 - 8 = 12 higher.
        EXPECT_EQ(g_calls[0].sp, g_calls[1].sp + 12);
    }
}

// A set bit k in the record byte makes item k + 1 unavailable, with flag word 0; a clear bit
// stores the item's number. Record 0x05 has bits 0 and 2 set, so items 1 and 3 become 0. Bit 7 has
// no effect: 0x80 gives the same words as 0x00.
TEST_F(OptionItemsTest, item_flags_follow_the_record_bits) {
    struct Case {
        u8 record;
        std::vector<u32> words;
        u32 r3, t;
    };
    const Case cases[] = {
        {0x00, {1, 2, 3, 4, 5, 6, 7}, 7, 1},      {0x80, {1, 2, 3, 4, 5, 6, 7}, 7, 1},
        {0x7F, {0, 0, 0, 0, 0, 0, 0}, 0x3333, 0}, {0xFF, {0, 0, 0, 0, 0, 0, 0}, 0x3333, 0},
        {0x05, {0, 2, 0, 4, 5, 6, 7}, 7, 1},      {0x40, {1, 2, 3, 4, 5, 6, 0}, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.record));
        put_bytes(kRecordByte, {c.record});
        // Filling the words first proves that an unavailable item's 0 is really stored and not
        // just left over.
        for (u32 k = 0; k < 7; k++)
            put16(kFlags + 2 * k, 0xBEEF);
        // r3 ends as the last item number stored, so it stays 0x3333 when the seven items are
        // unavailable, and is 6 for record 0x40. T tells whether item 7 is available.
        ctx.r[3] = 0x3333;
        ctx.r[1] = 0x1111;
        run(f_0605577C);
        std::vector<u32> words;
        for (u32 k = 0; k < 7; k++)
            words.push_back(get16(kFlags + 2 * k));
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(ctx.r[0], c.record);
        EXPECT_EQ(ctx.r[3], c.r3);
        EXPECT_EQ(ctx.r[4], 0u);
        EXPECT_EQ(ctx.r[5], kFlags);
        // The registers left behind are part of the result checked: r6 is a base three bytes below
        // the record byte, and r7 the address of the last flag word, 0x060D8470 + 2 * 6.
        EXPECT_EQ(ctx.r[6], 0x060907AEu);
        EXPECT_EQ(ctx.r[7], 0x060D847Cu);
        EXPECT_EQ(ctx.r[1], 0x1111u);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_TRUE(g_calls.empty());
    }
}

// Start on either pad comes before anything else, stores 9 and leaves the previous item alone.
// Otherwise the old cursor is stored as previous even without a move, and the moves are tried in
// the order first pad up, first pad down, second pad up, second pad down. The switch at 0 blocks
// the moves but not Start. No fold happens here: 0 goes to 0xFFFFFFFF and 7 to 8.
TEST_F(OptionItemsTest, cursor_step_by_start_up_and_down) {
    stub<kSoundRequest>();
    struct Case {
        const char* name;
        u32 cursor;
        u16 pressed0, pressed1, repeat0, repeat1;
        u8 on;
        u32 after, previous, sounds;
        // Each of the four moves requests its sound from its own place, so the return address in
        // pr proves which one ran, even where two lead to the same cursor.
        u32 sound_return;
    };
    const Case cases[] = {
        {"start with up", 3, kStart, 0, kUp, 0, 1, 9, 0x77, 0, 0},
        {"start on the second pad", 3, 0, kStart, 0, 0, 1, 9, 0x77, 0, 0},
        {"up and down together go up", 3, 0, 0, kUp | kDown, 0, 1, 2, 3, 1, 0x06055868},
        {"first pad's down wins over the second's up", 3, 0, 0, kDown, kUp, 1, 4, 3, 1, 0x0605587A},
        {"second pad's up", 3, 0, 0, 0, kUp, 1, 2, 3, 1, 0x06055890},
        {"second pad's down", 3, 0, 0, 0, kDown, 1, 4, 3, 1, 0x060558A0},
        {"up on item 0", 0, 0, 0, kUp, 0, 1, 0xFFFFFFFF, 0, 1, 0x06055868},
        {"down on item 7", 7, 0, 0, kDown, 0, 1, 8, 7, 1, 0x0605587A},
        {"switch off: no move", 3, 0, 0, kDown, kUp, 0, 3, 3, 0, 0},
        {"switch off: start still leaves", 3, kStart, 0, 0, 0, 0, 9, 0x77, 0, 0},
        {"nothing held", 5, 0, 0, 0, 0, 1, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        put32(kCursor, c.cursor);
        put32(kPrevious, 0x77);
        put16(kPressed0, c.pressed0);
        put16(kPressed1, c.pressed1);
        put16(kRepeat0, c.repeat0);
        put16(kRepeat1, c.repeat1);
        put_bytes(kSwitch, {c.on});
        run(f_0605582E);
        EXPECT_EQ(get32(kCursor), c.after);
        EXPECT_EQ(get32(kPrevious), c.previous);
        const std::vector<Call> sounds = calls_to(kSoundRequest);
        ASSERT_EQ(sounds.size(), c.sounds);
        // Without this the checks below would index an empty list.
        if (c.sounds == 0) continue;
        EXPECT_EQ(sounds[0].r4, 7u);
        EXPECT_EQ(sounds[0].pr, c.sound_return);
    }
}

TEST_F(OptionItemsTest, cursor_moves_after_its_sound) {
    // The request sees the cursor as it stood.
    static u32 seen;
    stub<kSoundRequest>([](SH2Context&) { seen = get32(kCursor); });
    put32(kCursor, 4);
    put_bytes(kSwitch, {1});
    put16(kRepeat1, kDown);
    run(f_0605582E);
    EXPECT_EQ(seen, 4u);
    EXPECT_EQ(get32(kCursor), 5u);
}

} // namespace
} // namespace screen_test
