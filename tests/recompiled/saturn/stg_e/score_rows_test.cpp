// The ranking panel's two rows drawn with the real cell copy into work RAM:
// the label or date, name, score and mark cells with their styles, the
// blanking of leading zeros, the score cap handed to the print, the cells
// left alone, and the dated row's second entry into its score loop.
#include <string>

#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kPrint = 0x060116BE;
constexpr u32 kCopy = 0x0601159E;
constexpr u32 kGlyphMap = 0x00220000;
constexpr u32 kPanelMap = 0x00228000;
constexpr u32 kRow = 0x00230000;
constexpr u32 kRecord = 0x00238000;
constexpr u32 kLabelText = 0x00239000;
constexpr u32 kPrintCells = 0x060EFB2A;
// Fills the row before drawing; a cell that still holds it was not written.
constexpr u32 kUntouched = 0x7777;

// What the stand-in print writes back, and the stack arguments it saw.
// The dated row prints twice: the date text first, then the score.
std::vector<u16> g_text, g_date;
u32 g_format, g_score;
std::vector<u32> g_date_args;
// Tells the two prints apart by the format address, the first long on the stack, with the other
// arguments in the longs after it. It does no formatting: it writes the prepared cells to the
// buffer in r4, so what the row shows depends on g_text and not on the score in the record.
void print(SH2Context& c) {
    log().push_back({kPrint, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    g_format = get32(c.r[15]);
    const bool date = g_format == 0x060ECB08;
    if (date) {
        g_date_args.clear();
        for (u32 k = 1; k <= 5; k++)
            g_date_args.push_back(get32(c.r[15] + 4 * k));
    } else {
        g_score = get32(c.r[15] + 4);
    }
    const std::vector<u16>& text = date ? g_date : g_text;
    for (size_t k = 0; k < text.size(); k++)
        put16(c.r[4] + 2 * u32(k), text[k]);
    rts(c);
}

// Printed cells carry the character code in the low byte and 0xCA in the high byte, so 'A' is
// 0xCA41.
std::vector<u16> cells(const std::string& s) {
    std::vector<u16> out;
    for (char ch : s)
        out.push_back(u16(0xCA00 + u8(ch)));
    return out;
}

class RowTest : public StgETest {
  protected:
    // Each source gets values that can be told apart in the row: glyph cells start at 0xF000 and
    // panel cells at 0x9000. The print is replaced, but the cell copy stays real unless a test
    // records it, so the results can be read from the row itself.
    void SetUp() override {
        StgETest::SetUp();
        stand_in(kPrint, print);
        g_date = cells("97/10/05  12:34");
        put32(0x060EFB18, kGlyphMap);
        put32(0x060EFB1C, kPanelMap);
        // Glyph of code c: cell 0x10 + (c - 32); every map cell holds 0xF000 + its index.
        for (u32 c = 32; c < 128; c++)
            put16(0x060ECA24 + 2 * (c - 32), 0x10 + (c - 32));
        for (u32 k = 0; k < 0x800; k++)
            put16(kGlyphMap + 2 * k, 0xF000 + k);
        // Three marks, 8 cells apart: 0x100, 0x108 and 0x110.
        for (u32 m = 0; m < 3; m++)
            put16(0x060ECAE4 + 2 * m, 0x100 + 8 * m);
        for (u32 k = 0; k < 0x200; k++)
            put16(kPanelMap + 2 * k, 0x9000 + k);
        for (u32 p = 0; p < 5; p++)
            put32(0x060EFA54 + 4 * p, kLabelText + 8 * p);
        // The fourth character, X, must not reach the row, because a label takes three cells.
        for (u32 p = 0; p < 5; p++)
            put_bytes(kLabelText + 8 * p, {u8('1' + p), 'T', 'H', 'X'});
        // Covers 32 cells of the upper line and, 64 cells further on, 32 of the lower line.
        for (u32 k = 0; k < 64 + 32; k++)
            put16(kRow + 2 * k, kUntouched);
        // The record holds flags in byte 0, the score as a long at 4 and the name at 10. Zero
        // flags mean no mark unless a test sets them.
        put_bytes(kRecord, {0x00});
        put_bytes(kRecord + 10, {'A', 'B', 'C'});
        put32(kRecord + 4, 10203);
        g_text = cells("00010203");
    }
    // The upper and lower cell at cell n.
    void expect_score(u32 first, const std::string& shown) const {
        for (u32 k = 0; k < 8; k++)
            EXPECT_EQ(at(first + k), drawn(shown[k], 0x5000)) << k;
    }
    // A map line is 64 cells, 0x80 bytes, so the lower half of a character lies that far after the
    // upper half.
    std::pair<u32, u32> at(u32 n) const { return {get16(kRow + 2 * n), get16(kRow + 0x80 + 2 * n)}; }
    // The style replaces the map cell's top four bits. 'A' is glyph 0x10 + 33 = 0x31, held in the
    // map as 0xF031; with style 0x4000 the upper cell becomes 0x4031 and the lower one 0x4071.
    static std::pair<u32, u32> drawn(char ch, u32 style) {
        const u32 g = 0x10 + u32(u8(ch)) - 32;
        return {g + style, g + 64 + style};
    }
    void draw_dated() {
        ctx.r[5] = kRow;
        run(p_stg_e::f_060E7188, kRecord);
    }
    void draw(u32 place) {
        ctx.r[5] = kRow;
        ctx.r[6] = place;
        run(p_stg_e::f_060E6DB0, kRecord);
    }
};

// Place counts from 0, so 2 selects the third label. The cells between the fields and after the
// score, including the mark's cell 17, must be left alone.
TEST_F(RowTest, label_name_and_score_in_their_cells_and_styles) {
    draw(2);
    const std::string label = "3TH", name = "ABC", score = "   10203";
    for (u32 j = 0; j < 3; j++) {
        EXPECT_EQ(at(j), drawn(label[j], 0x3000)) << j;
        EXPECT_EQ(at(4 + j), drawn(name[j], 0x4000)) << j;
    }
    for (u32 k = 0; k < 8; k++)
        EXPECT_EQ(at(8 + k), drawn(score[k], 0x5000)) << k;
    for (u32 n : {3u, 7u, 16u, 17u, 18u})
        EXPECT_EQ(at(n), std::make_pair(kUntouched, kUntouched)) << n;
    EXPECT_EQ(g_format, 0x060ECB00u);
    EXPECT_EQ(g_score, 10203u);
    EXPECT_EQ(calls_to(kPrint).at(0).r4, kPrintCells);
}

// Blanking stops at the first character that is not '0', and a space counts as one: " 0000000"
// keeps its seven zeros. The last digit is not blanked, so a score of zero still shows one 0.
TEST_F(RowTest, leading_zeros_blank_until_the_first_other_character) {
    struct Case {
        std::string text, shown;
    } const cases[] = {
        {"00000000", "       0"}, {"00010203", "   10203"}, {" 0000000", " 0000000"},
        {"12345678", "12345678"}, {"00000010", "      10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g_text = cells(c.text);
        draw(0);
        for (u32 k = 0; k < 8; k++)
            EXPECT_EQ(at(8 + k), drawn(c.shown[k], 0x5000)) << k;
    }
}

// The comparison is unsigned. 0x80000000 would be negative as a signed value and slip under the
// cap.
TEST_F(RowTest, scores_are_capped_at_eight_digits) {
    struct Case {
        u32 score, printed;
    } const cases[] = {{0, 0},
                       {99999998, 99999998},
                       {99999999, 99999999},
                       {100000000, 99999999},
                       {0x80000000, 99999999},
                       {0xFFFFFFFF, 99999999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        put32(kRecord + 4, c.score);
        draw(4);
        EXPECT_EQ(g_score, c.printed);
    }
}

// The low two bits select the mark, with 0 for none and 1 to 3 for entries 0 to 2; the other bits
// are ignored. For 0x87 the low bits are 3, so entry 2 is drawn.
TEST_F(RowTest, the_mark_follows_the_event_flags) {
    struct Case {
        u8 flags;
        int entry; // -1: no mark
    } const cases[] = {{0x00, -1}, {0x04, -1}, {0x80, -1}, {0x01, 0}, {0x02, 1}, {0x03, 2}, {0x87, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        // Put back so that a mark from the previous case can't pass for one drawn now.
        put16(kRow + 2 * 17, kUntouched);
        put16(kRow + 0x80 + 2 * 17, kUntouched);
        put_bytes(kRecord, {c.flags});
        draw(1);
        if (c.entry < 0) {
            EXPECT_EQ(at(17), std::make_pair(kUntouched, kUntouched));
        } else {
            // Mark cells come from the panel map with their own top bits, 0x9000, and no text
            // style is applied.
            const u32 cell = 0x100 + 8 * u32(c.entry);
            EXPECT_EQ(at(17), std::make_pair(0x9000 + cell, 0x9000 + cell + 64));
        }
    }
}

// With the copy recorded as well as the print, an empty log shows that neither ran. The last place
// would be -1 if compared as signed and would pass a check for below 5.
TEST_F(RowTest, places_from_five_draw_nothing) {
    record<kCopy>();
    for (u32 place : {5u, 6u, 0xFFFFFFFFu}) {
        draw(place);
        EXPECT_TRUE(log().empty()) << place;
    }
}

// Six copies for label and name come before the print, then eight score cells and the mark. The
// mark goes to cell 17 with 1 as its stack argument.
TEST_F(RowTest, calls_in_order_with_the_mark_last) {
    record<kCopy>();
    put_bytes(kRecord, {0x01});
    draw(0);
    std::vector<u32> expected(6, kCopy);
    expected.push_back(kPrint);
    expected.insert(expected.end(), 9, kCopy);
    EXPECT_EQ(addresses(), expected);
    EXPECT_EQ(log().back().r5, kRow + 2 * 17);
    EXPECT_EQ(log().back().extra, 1u);
}

// Hour and minute are bytes 2 and 3. The bytes from 13 hold the date: 17 is printed as 1980 + 17 =
// 1997, 0x2A as month 10, its low four bits, and 5 as the day. Date, name, score and mark start at
// cells 0, 16, 20 and 29.
TEST_F(RowTest, dated_row_date_name_score_and_mark) {
    put_bytes(kRecord, {0x87, 0, 12, 34});
    put_bytes(kRecord + 13, {17, 0x2A, 5});
    g_text = cells(" 0000000");
    draw_dated();
    EXPECT_EQ(g_date_args, (std::vector<u32>{1997, 10, 5, 12, 34}));
    const std::string date = "97/10/05  12:34", name = "ABC";
    for (u32 k = 0; k < 15; k++)
        EXPECT_EQ(at(k), drawn(date[k], 0x3000)) << k;
    for (u32 j = 0; j < 3; j++)
        EXPECT_EQ(at(16 + j), drawn(name[j], 0x4000)) << j;
    expect_score(20, " 0000000");
    EXPECT_EQ(at(29), std::make_pair(0x9000u + 0x110, 0x9000u + 0x110 + 64));
    for (u32 n : {15u, 19u, 28u, 30u})
        EXPECT_EQ(at(n), std::make_pair(kUntouched, kUntouched)) << n;
    EXPECT_EQ(addresses().front(), kPrint);
}

// The dated row must follow the same blanking and cap rules as the labelled one. The flags are
// zero here, so cell 29 stays empty.
TEST_F(RowTest, dated_row_blanks_leading_zeros_and_caps_the_score) {
    struct Case {
        std::string text, shown;
        u32 score, printed;
    } const cases[] = {
        {"00000000", "       0", 0, 0},
        {"00010203", "   10203", 10203, 10203},
        {"99999999", "99999999", 100000000, 99999999},
        {"99999999", "99999999", 0x80000000, 99999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g_text = cells(c.text);
        put32(kRecord + 4, c.score);
        draw_dated();
        expect_score(20, c.shown);
        EXPECT_EQ(g_score, c.printed);
        EXPECT_EQ(at(29), std::make_pair(kUntouched, kUntouched));
    }
}

// The second entry, in the frame the loop keeps: the main entry's saves and
// the four locals, r10 the pass's first cell and r14 its place.
TEST_F(RowTest, second_entry_finishes_the_pass_and_the_row) {
    // The entry comes after the blanking decision for its own cell, so that cell is drawn as it
    // stands and blanking resumes with the next one. From cell 0, "00300400" shows its first 0,
    // blanks the second, and the 3 ends the blanking. With seen set to 1 no later zero is blanked.
    struct Case {
        u32 first;
        u32 seen;
        std::string text, shown; // score cells from the entry's cell on
    } const cases[] = {
        {0, 0, "00300400", "0 300400"},
        {4, 0, "xxxx0050", "0 50"},
        {4, 1, "xxxx0050", "0050"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " " << c.text);
        for (u32 k = 0; k < 64 + 32; k++)
            put16(kRow + 2 * k, kUntouched);
        put_bytes(kRecord, {0x02});
        g_text = cells(c.text);
        // The print has already happened at this point of the row, so its result is put into the
        // buffer by hand.
        for (size_t k = 0; k < g_text.size(); k++)
            put16(kPrintCells + 2 * u32(k), g_text[k]);
        mark_saved();
        // Builds the frame that the routine's ending will take down: eight saved registers, the
        // return address, then 16 bytes of locals. The size and order must match, or registers and
        // return address are restored from the wrong longs.
        ctx.r[15] = kStack;
        push_saved(ctx, 8);
        push(ctx, kReturn);
        ctx.r[15] -= 16;
        put32(ctx.r[15], 0x060ECA24);
        put32(ctx.r[15] + 8, kRecord);
        put32(ctx.r[15] + 12, c.seen);
        // Added to a printed cell, this constant removes both 0xCA00 and 32: 0xCA41 becomes 0x21,
        // the glyph table index of 'A'.
        ctx.r[8] = 0xFFFF35E0;
        ctx.r[9] = 0x5000;
        ctx.r[10] = c.first;
        ctx.r[11] = 0x060ECA24;
        ctx.r[12] = 0x060EFB18;
        ctx.r[13] = 0x0601159E;
        // 40 bytes is cell 20, where the score starts.
        ctx.r[14] = kRow + 40 + 2 * c.first;
        // A wrong value on purpose: the return address must come from the frame, not from the
        // register.
        ctx.pr = 0x0BADBAD0;
        p_stg_e::f_060E736C(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.pr, kReturn);
        for (u32 k = 0; k < c.shown.size(); k++)
            EXPECT_EQ(at(20 + c.first + k), drawn(c.shown[k], 0x5000)) << k;
        // Cells before the entry's own belong to earlier passes and must not be drawn again.
        for (u32 k = 0; k < c.first; k++)
            EXPECT_EQ(at(20 + k), std::make_pair(kUntouched, kUntouched)) << k;
        EXPECT_EQ(at(29), std::make_pair(0x9000u + 0x108, 0x9000u + 0x108 + 64));
    }
}

} // namespace
} // namespace stg_e_test
