// The sixth page of the bookkeeping run: the play log, newest record first,
// fifteen rows to a sub-page and eight sub-pages in a ring, and its row
// printer.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

// Runs the play log page as a loop over a small state held in r12, and prints one log record as a
// row of cells. The loop draws a sub-page, then waits for a key that either asks for the next
// sub-page or leaves. The record index in r13 is never reset between sub-pages, so each one
// carries on where the last stopped. Records pass through a buffer on the stack, which the row
// printer reads after printing an empty row.
Routine r_06008DEC{module, 0x06008DEC, f_06008DEC, 126};
Routine r_06009396{module, 0x06009396, f_06009396, 160};

using namespace menu;

namespace {
constexpr u32 kSubPageFormat = 0x06060A58; // sub-page, sub-page count
constexpr u32 kHeadings[] = {0x06060A84, 0x06060AB0};
constexpr u32 kPagingFoot = 0x060608FC;
constexpr u32 kSubPages = 8;
constexpr u32 kRowsPerSubPage = 15;
// The locals, from r15: the sub-page number, then the record buffer.
constexpr u32 kSubPage = 0, kBuffer = 4, kLocals = 20;

constexpr u32 kEmptyRowText = 0x06060C74;
constexpr u32 kStartTimeFormat = 0x06060CA0; // hour, minute
constexpr u32 kDurationFormat = 0x06060CAC;  // minutes, seconds
constexpr u32 kScoreFormat = 0x06060CBC;
constexpr u32 kUnflaggedText = 0x06060CCC;
constexpr u32 kShipCell = 0xCA40;
constexpr u32 kDigitOne = 0xCA31;

// The divisor goes in r0, which also brings back the result, so a value needed after a later
// division has to be kept elsewhere.
u32 divide(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, routine, ret);
    return ctx.r[0];
}

void draw_sub_page(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    print(ctx, tm, cell(3, 5), kSubPageFormat, ld32(r[15] + kSubPage) + 1, kSubPages, 0x06008E56);
    print(ctx, tm, cell(6, 1), kHeadings[0], 0x06008E62);
    print(ctx, tm, cell(7, 1), kHeadings[1], 0x06008E6E);
    for (r[11] = 0; r[11] < kRowsPerSubPage; r[11]++) {
        // The index steps back before each read because it starts one past the newest record. With
        // a next index of 5, the first sub-page shows records 4 to 0 and then 119 to 110, and the
        // second starts at 109.
        r[13]--;
        if (i32(r[13]) < 0) r[13] = area::kPlayLogRecords - 1;
        r[4] = r[15] + kBuffer;
        r[5] = r[13];
        branch_poll(ctx, tm);
        call(ctx, f_06004C98, 0x06008E88);
        r[4] = cell(8 + r[11], 1);
        r[5] = r[15] + kBuffer;
        // The row printer uses r11 to r13 for its own values and restores them, which the row
        // counter and record index here depend on.
        branch_poll(ctx, tm);
        call(ctx, f_06009396, 0x06008E94);
        branch_poll(ctx, tm);
    }
    print(ctx, tm, cell(25, 6), kPagingFoot, 0x06008EA6);
    print(ctx, tm, cell(26, 7), kFootText, 0x06008EB2);
    // Later turns only look at the keys until a new sub-page is asked for.
    r[12] = kWait;
}
} // namespace

void f_06008DEC(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_06008DEC);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    // A next index past the log's end never comes from the append routine;
    // it is read as a full log so that no record outside the 120 is read.
    r[13] = ld8(ld32(kBackupAreaBase) + area::kPlayLogNext);
    if (r[13] > area::kPlayLogRecords) r[13] = area::kPlayLogRecords;
    st32(r[15] + kSubPage, 0);
    r[12] = kDraw;
    for (;;) {
        switch (r[12] & 0xFFFF) {
        case kDraw:
            clear_text_layer(ctx, tm, 0x06008E1A);
            draw_sub_page(ctx, tm);
            break;
        // No clearing is needed here, since the headings land on the same cells and each row
        // begins with the empty-row text.
        case kDrawHalf: // a changed sub-page
            draw_sub_page(ctx, tm);
            break;
        case kWait:
            // The move keys are tested first, so they win if both kinds are pressed in one turn.
            if (move_pressed()) {
                u32 n = ld32(r[15] + kSubPage) + 1;
                // Eight sub-pages of 15 rows step through all 120 records, so r13 is back at its
                // starting point just as the number returns to 0.
                if (n == kSubPages) n = 0;
                st32(r[15] + kSubPage, n);
                r[12] = kDrawHalf;
            } else if (confirm_pressed()) {
                r[15] += kLocals;
                ctx.pr = pop(ctx);
                pop_saved(ctx, 8);
                return rts(ctx);
            }
            break;
        default:
            break;
        }
        end_turn(ctx, tm, 0x06008F9A);
    }
}

void f_06009396(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_06009396);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    print(ctx, tm, r[14], kEmptyRowText, 0x060093A8);
    const u32 flags = ld8(r[13]);
    // A record not in use leaves the row with just the empty-row text.
    if ((flags & record::kInUse) != 0) {
        const u32 c = r[14], stages = ld8(r[13] + record::kStages);
        st16(c, kShipCell + (flags & record::kShipBits));
        st16(c + 4, kDigitOne + ((flags >> 4) & 1));
        const u32 hour = divide(ctx, tm, f_060531F4, ld8(r[13] + record::kStartHour), 100, 0x060093CE);
        r[12] = hour;
        const u32 minute =
            divide(ctx, tm, f_060531F4, ld8(r[13] + record::kStartMinute), 60, 0x060093DA);
        print(ctx, tm, c + 12, kStartTimeFormat, r[12], minute, 0x060093E8);
        // The byte holds two loop-and-stage pairs, each a loop bit above three stage bits, printed
        // counting from 1. For example, 0x1A prints 1 and 2, then 2 and 3.
        st16(c + 24, kDigitOne + (stages >> 7));
        st16(c + 28, kDigitOne + ((stages >> 4) & 7));
        st16(c + 32, kDigitOne + ((stages >> 3) & 1));
        st16(c + 36, kDigitOne + (stages & 7));
        // The stored time is in units of four ticks, with 60 ticks to the second: 1000 gives 4000
        // ticks, 66 seconds, printed as 1 minute 6 seconds. The largest 16-bit value comes to 72
        // minutes, so minutes stay within two digits.
        const u32 ticks = ld16(r[13] + record::kPlayTime) * 4;
        const u32 seconds = divide(ctx, tm, f_06053098, ticks, 60, 0x06009412);
        // The total seconds stay in r12 because both the minutes and the leftover seconds are
        // worked out from them.
        r[12] = seconds;
        const u32 whole_minutes = divide(ctx, tm, f_06053098, r[12], 60, 0x0600941C);
        const u32 minutes = divide(ctx, tm, f_060531F4, whole_minutes, 100, 0x06009426);
        r[11] = minutes;
        const u32 secs = divide(ctx, tm, f_060531F4, r[12], 60, 0x06009430);
        print(ctx, tm, c + 40, kDurationFormat, r[11], secs, 0x0600943E);
        const u32 score =
            divide(ctx, tm, f_060532BC, ld32(r[13] + record::kScore), 10000000, 0x0600944C);
        print(ctx, tm, c + 54, kScoreFormat, score, 0x06009458);
        // The character code is the low byte of the cell word, so 65 becomes 0xCA41. The load is
        // signed, so a code of 128 or more would lower the high byte.
        for (u32 k = 0; k < 3; k++)
            st16(c + 70 + 2 * k, 0xCA00 + lds8(r[13] + record::kName + k));
        if ((flags & record::kTakenOut) == 0) print(ctx, tm, c + 78, kUnflaggedText, 0x0600948C);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
