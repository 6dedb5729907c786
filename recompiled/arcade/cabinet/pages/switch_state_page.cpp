// The switch state page: a header with a column per player, then once a
// frame the live state of the player and system switches in up to five
// rows, placed by the image's layout tables; any two frames with a test or
// service switch released end it.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Shows live switch states as text. The page routine sets up the registers and a 32-byte stack
// frame, draws the title and player header once, then calls Page::rows once a frame until the run
// flag is zero. Page's helpers read the table and cursor addresses from r9 and r12 to r14 and the
// loop state from the frame, so these must be set before the first helper call.
Routine r_0602365C{module, 0x0602365C, f_0602365C, 1024};

namespace {
// The spacing of the tables leaves room for two layouts in each: two row records of 12 bytes, two
// column records of 40, two system records of 8, and so on.
constexpr u32 kRowTable = 0x06032FDC, kColumnTable = 0x06032FF4;
constexpr u32 kSystemColumns = 0x06033044, kRow5Columns = 0x06033054, kRow4Column = 0x0603305C;
constexpr u32 kPlayerMasks = 0x06033060;
constexpr u32 kSetText = 0x06033080, kClearText = 0x06033084;
constexpr u32 kRow1Label = 0x06033078, kRow2Label = 0x06033088, kRow3Labels[2] = {0x06033090, 0x06033098};
constexpr u32 kRow4Labels[2] = {0x06033068, 0x060330A0}, kRow5Label = 0x060330A4;
constexpr u32 kSwitchTitle = 0x06026A8E;
constexpr u32 kDashCell = 0x702D;
// Frame offsets.
constexpr u32 kRowIndex = 0, kGroup = 4, kLoopA = 8, kLoopB = 12, kPlayersLess1 = 16, kLoopC = 20;
constexpr u32 kRowOffset = 24, kExitCountdown = 28;

struct Page {
    SH2Context& ctx;
    const Timing& tm;
    u32* r = ctx.r;

    u32 frame(u32 at) const { return frame_long(ctx, at); }
    void set_frame(u32 at, u32 v) const { set_frame_long(ctx, at, v); }
    // The layout number is read afresh at each use and picks the record in every position table.
    u32 layout() const { return lds8(r[13]); }
    // The row and column tables' records: the low byte of the product as a
    // signed offset.
    u32 row_entry(u32 k) const { return ld16(r[9] + exts8(layout() * 12) + 2 * k); }
    // A layout's 40 bytes are four groups of 10, one per player count. A group holds the label
    // column, then up to four player columns. With two players the group offset is 10, and player
    // 2's column is at byte 10 + 4 = 14 of the record.
    u32 column_at(u32 byte_offset) const {
        return ld16(kColumnTable + frame(kGroup) + exts8(layout() * 40) + byte_offset);
    }
    void place(u32 column, u32 row) const {
        st32(r[14], column);
        st32(r[12], row);
    }
    void print(u32 attribute, u32 text, u32 ret) const { held_print(ctx, tm, attribute, text, ret); }
    // Any nonzero value counts as set, so callers pass the masked bit without shifting it down.
    // Nothing here erases the old text; the new one is written over it.
    void state(u32 value, u32 ret) const {
        if (value != 0)
            print(0x1000, kSetText, ret);
        else
            print(0x2000, kClearText, ret);
    }
    u32 system(u32 mask) const { return ld16(kMenuSwitches) & mask; }
    void dash() const { cell_at_cursor(r[8] & 0xFFFF); }
    void next_row() const { set_frame(kRowIndex, frame(kRowIndex) + 1); }

    void rows() const {
        const u32 players_less1 = frame(kPlayersLess1);
        // This bit chooses between row 1, a switch per player, and row 4, two system switches; one
        // frame never draws both.
        if ((ld8(kBoardCreditSettings) & 0x04) != 0) {
            place(column_at(0), row_entry(1));
            print(0x4000, kRow1Label, 0x0602386E);
            set_frame(kLoopA, 0);
            set_frame(kLoopB, 0);
            for (;;) {
                // The loop offset starts at 0 and the added 2 steps over the label column. The
                // same offset picks the player's 16-bit mask.
                place(column_at(frame(kLoopB) + 2), row_entry(1));
                state(ld16(kMenuSwitches) & ld16(kPlayerMasks + frame(kLoopB)), 0x060238F8);
                set_frame(kLoopA, frame(kLoopA) + 1);
                set_frame(kLoopB, frame(kLoopB) + 2);
                // Tested at the end against the player count less one, so the body runs at least
                // once: with a stored 1, the count reaches 2 after the second pass and stops.
                if (i32(frame(kLoopA)) > i32(players_less1)) break;
                branch_poll(ctx, tm);
            }
        }
        // The index moves on even when row 1 was not drawn, so each row keeps its own table entry
        // whichever rows are shown.
        next_row();
        // Kept as a byte offset and halved again below, because row_entry takes an entry number.
        set_frame(kRowOffset, frame(kRowIndex) * 2);
        place(column_at(0), row_entry(frame(kRowIndex)));
        print(0x4000, kRow2Label, 0x06023952);
        set_frame(kLoopC, 0);
        set_frame(kLoopB, 0);
        set_frame(kLoopA, 0);
        for (;;) {
            place(column_at(frame(kLoopA) + 2), row_entry(frame(kRowOffset) / 2));
            // In this loop kLoopC counts the players, kLoopB steps 8 bytes from one player's input
            // word to the next, and kLoopA steps through the columns.
            state(ld16(kInputWord08 + frame(kLoopB)) & 0x0400, 0x060239E0);
            set_frame(kLoopC, frame(kLoopC) + 1);
            set_frame(kLoopB, frame(kLoopB) + 8);
            set_frame(kLoopA, frame(kLoopA) + 2);
            if (i32(frame(kLoopC)) > i32(players_less1)) break;
            branch_poll(ctx, tm);
        }
        next_row();
        // Four columns per layout: first label, first state, second label, second state.
        const u32 row3 = kSystemColumns + layout() * 8;
        place(ld16(row3), row_entry(frame(kRowIndex)));
        print(0x4000, kRow3Labels[0], 0x06023A2E);
        dash();
        place(ld16(row3 + 2), row_entry(frame(kRowIndex)));
        state(system(0x0004), 0x06023AC8);
        place(ld16(row3 + 4), row_entry(frame(kRowIndex)));
        print(0x4000, kRow3Labels[1], 0x06023AFA);
        dash();
        place(ld16(row3 + 6), row_entry(frame(kRowIndex)));
        state(system(0x0008), 0x06023B7A);
        next_row();
        if ((ld8(kBoardCreditSettings) & 0x04) == 0) {
            place(ld16(kRow4Column + layout() * 2), row_entry(frame(kRowIndex)));
            print(0x4000, kRow4Labels[0], 0x06023BBA);
            cell_at_cursor(0x4031);
            dash();
            state(system(0x0001), 0x06023C70);
            // The second switch of row 4 has no table entry of its own: it goes one line below the
            // first, with its label 11 columns to the right of the row's label column.
            place(ld16(kRow4Column + layout() * 2), row_entry(frame(kRowIndex)) + 1);
            st32(r[14], ld32(r[14]) + 11);
            print(0x4000, kRow4Labels[1], 0x06023CA6);
            dash();
            state(system(0x0002), 0x06023D18);
        }
        next_row();
        // Row 5 needs both conditions: bit 2 set in the one word and bit 5 clear in the other.
        if ((ld16(kBoardConfigLow) & 0x04) != 0 && (ld32(kBoardConfigWord) & 0x20) == 0) {
            const u32 row5 = kRow5Columns + layout() * 4;
            place(ld16(row5), row_entry(frame(kRowIndex)));
            print(0x4000, kRow5Label, 0x06023D5C);
            dash();
            place(ld16(row5 + 2), row_entry(frame(kRowIndex)));
            state(system(0x2000), 0x06023E00);
        }
    }
};
} // namespace

void f_0602365C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602365C);
    u32* r = ctx.r;
    // Eight longs, matching the frame offsets 0 to 28; close_frame must be given the same size.
    open_frame(ctx, 32);
    r[8] = kDashCell;
    r[9] = kRowTable;
    r[10] = kTextMap;
    r[11] = kit::kStringPrinter;
    r[12] = kCursorRow;
    r[13] = kLayoutByte;
    r[14] = kCursorColumn;
    const Page page{ctx, tm};
    // Two bits give 0 to 3, standing for one to four players.
    page.set_frame(kPlayersLess1, ld32(kBoardConfigWord) & 3);
    page.set_frame(kExitCountdown, 2);
    st32(kRunFlag, 1);
    clear_text_rows(ctx, tm);
    kit_cursor_to(ctx, tm, 0x15, 0x060236AA);
    page.print(0x7000, kSwitchTitle, 0x060236B2);
    polled_call(ctx, tm, f_0601839E, 0x060236B8);
    page.set_frame(kGroup, exts8(page.frame(kPlayersLess1) * 10));
    // Players count from 1, so 2 * i skips the label column. The digit is made from its character
    // code: player 2 gives 0x32 | 0x5000 = 0x5032.
    for (u32 i = 1; i <= page.frame(kPlayersLess1) + 1; i++) {
        branch_poll(ctx, tm);
        page.place(page.column_at(2 * i), page.row_entry(0));
        cell_at_cursor(0x4020);
        cell_at_cursor((0x30 + i) | 0x5000);
        cell_at_cursor(0x4050);
    }
    field_wait(ctx, tm, 0x06023814);
    while ((r[0] = ld32(kRunFlag)) != 0) {
        branch_poll(ctx, tm);
        // Must go back to 1 each frame, since rows() steps it up to 5.
        page.set_frame(kRowIndex, 1);
        page.rows();
        if ((ld16(kSwitchReleased) & kSelectBits) != 0) {
            // The countdown is not set back on frames without a release, so the two need not
            // follow each other. Once the flag is cleared, the field wait below still runs before
            // the loop ends.
            page.set_frame(kExitCountdown, page.frame(kExitCountdown) - 1);
            if (page.frame(kExitCountdown) == 0) st32(kRunFlag, 0);
        }
        field_wait(ctx, tm, 0x06023E26);
    }
    close_frame(ctx, 32);
    rts(ctx);
}

} // namespace p_cabinet
