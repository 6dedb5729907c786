// The opening of an arcade stage's briefing: the message object of the
// language started, the stage palette loaded, and the briefing date worked out
// from the cabinet clock (a year of the 2050s, the day moved on by the
// stage's offset) and printed as the date header.
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

// The routine starts a message object, fills its slot from the clock and the table row of the
// current stage, and ends by calling the object's handler once. The two header functions print the
// date through small wrappers that load registers and stack words for the shared printers. These
// all move one cursor kept in the working frame, so the order of the calls is the layout on
// screen.
Routine r_060365C8{module, 0x060365C8, f_060365C8, 557};

namespace {
using namespace stage_control;

// The working frame below the saved r8-r14 and PR.
constexpr u32 kYear = 0;
constexpr u32 kPageWord = 4;
constexpr u32 kMinute = 8;
constexpr u32 kMonths = 12;
constexpr u32 kCursor = 36;
constexpr u32 kLocals = 40;

constexpr u32 kEnglishHandler = kStageMessageHandler;
constexpr u32 kJapaneseHandler = 0x0603566E;
constexpr u32 kFullStop = 46;
// Not a possible hour, so it can mark the rows that leave the clock's hour alone.
constexpr u32 kKeepHour = 0xFFFFFFFF;

// One row per stage: what to load, how far to move the date, and the script and item for the
// message slot.
struct Stage {
    u32 number;
    u32 palette_colour, palette; // palette 0: none loaded
    u32 day_offset, hour;
    u32 english, japanese, item;
};
// Stage 4, for example, loads palette 2 at colour 0x620, adds 15 days and sets the hour to 13.
constexpr Stage kStages[] = {
    {1, 0, 0, 0, 22, 0x0606A600, 0x0607212C, 44},
    {16, 0, 0, 0, 22, 0x0606A600, 0x0607212C, 44},
    {2, 0x6F0, 2, 24, kKeepHour, 0x060E8A24, 0x06068708, 48},
    {3, 0x620, 2, 7, kKeepHour, 0x060EED00, 0x060ED42C, 52},
    {4, 0x620, 2, 15, 13, 0x060EAA2C, 0x060E7A84, 56},
    {5, 0x620, 2, 36, 10, 0x060EFC20, 0x060EDD28, 60},
    {6, 0x620, 2, 66, kKeepHour, 0x060F7F9C, 0x06071A60, 64},
    {17, 0, 0, 96, kKeepHour, 0, 0, 89},
};
constexpr u32 kSceneStage = 17;

// Two decimal digits packed in a byte: 0x59 gives 5 * 10 + 9 = 59.
u32 bcd(u32 b) {
    return (b >> 4) * 10 + (b & 15);
}

// The value is pushed last because f_06036AA4 reads it from the lower stack word and the places
// from the one above. Bit 15 of first drops leading zeros; negative places print from the units
// leftwards.
void block_number(SH2Context& ctx, const Timing& tm, u32 at, u32 first, u32 mask, u32 value, u32 places,
                  u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = first;
    ctx.r[6] = kBlockDigits;
    ctx.r[7] = mask;
    push(ctx, places);
    push(ctx, value);
    polled_call(ctx, tm, f_06036AA4, ret);
    ctx.r[15] += 8;
}
// Bit 15 of code makes f_06036FB0 step the cursor back before drawing instead of forward
// afterwards.
void unit_block(SH2Context& ctx, const Timing& tm, u32 at, u32 code, u32 mask, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = code;
    ctx.r[6] = kUnitBlock;
    ctx.r[7] = mask;
    polled_call(ctx, tm, f_06036FB0, ret);
}
// The pushed 1 is the font, which f_06037084 takes from the stack; the caller has to release it.
void full_stop(SH2Context& ctx, const Timing& tm, u32 at, u32 mask, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = kFontItem;
    ctx.r[6] = kFullStop;
    ctx.r[7] = mask;
    push(ctx, 1);
    polled_call(ctx, tm, f_06037084, ret);
    ctx.r[15] += 4;
}
void glyph_number(SH2Context& ctx, const Timing& tm, u32 at, u32 mask, u32 value, u32 places, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = kFontItem;
    ctx.r[6] = mask;
    ctx.r[7] = value;
    push(ctx, 1);
    push(ctx, places);
    polled_call(ctx, tm, f_06036CDC, ret);
    ctx.r[15] += 8;
}

struct Date {
    u32 year, month, day, hour, minute;
};

// Month, day and year, each followed by a full stop. Hour and minute are not printed in this form.
void english_header(SH2Context& ctx, const Timing& tm, u32 at, u32 mask, const Date& d) {
    ctx.r[4] = at;
    ctx.r[5] = mask;
    ctx.r[6] = d.month;
    polled_call(ctx, tm, f_06036A22, 0x06036890);
    full_stop(ctx, tm, at, mask, 0x060368A2);
    glyph_number(ctx, tm, at, mask, d.day, 2, 0x060368BA);
    full_stop(ctx, tm, at, mask, 0x060368CC);
    glyph_number(ctx, tm, at, mask, d.year, 4, 0x060368E4);
    full_stop(ctx, tm, at, mask, 0x060368F6);
}

// The first line runs left to right. The second, four rows lower, starts at the column where the
// first ended and runs right to left, so the minute's unit comes first and the hour last. The
// minute keeps both places, while an hour of 9 prints as one digit.
void japanese_header(SH2Context& ctx, const Timing& tm, u32 at, u32 mask, const Date& d) {
    block_number(ctx, tm, at, 1, mask, d.year, 4, 0x06036916);
    unit_block(ctx, tm, at, 0x7E, mask, 0x06036924);
    block_number(ctx, tm, at, 0x8001, mask, d.month, 2, 0x0603693A);
    unit_block(ctx, tm, at, 0x8F, mask, 0x06036948);
    block_number(ctx, tm, at, 0x8001, mask, d.day, 2, 0x0603695E);
    unit_block(ctx, tm, at, 0x9F, mask, 0x0603696C);
    st16(at + cursor::kRow, lds16(at + cursor::kRow) + 4);
    unit_block(ctx, tm, at, 0x80BF, mask, 0x06036980);
    block_number(ctx, tm, at, 1, mask, d.minute, u32(-2), 0x06036996);
    unit_block(ctx, tm, at, 0x80AF, mask, 0x060369A4);
    block_number(ctx, tm, at, 0x8001, mask, d.hour, u32(-2), 0x060369BA);
}

} // namespace

void f_060365C8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060365C8);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    const u32 frame = r[15];
    // The month lengths are copied into the frame, and the day carry below reads them from there.
    for (u32 k = 0; k < 12; k++)
        st16(frame + kMonths + 2 * k, ld16(kMonthLengths + 2 * k));
    st16(frame + kPageWord, r[4]);
    const bool english = ld32(kLanguageWord) != 0;
    r[4] = english ? kEnglishHandler : kJapaneseHandler;
    r[5] = kBriefingFirstSlot;
    r[6] = kBriefingSlots;
    polled_call(ctx, tm, f_06005D8C, 0x06036600);
    const u32 slot = r[0];
    r[14] = slot;
    // With no slot returned there is nothing to fill or print, and only the frame is undone.
    if (slot != 0) {
        if (english) st16(slot + message::kItem, 0xEC00);
        st8(slot + object::kKind, kBriefingKind);
        const u32 clock = ld32(kClockReadingPointer);
        Date d;
        // Minute, hour and day are packed decimal; month and year use only the low four bits of
        // their bytes. A year digit of 7 gives 0x802 + 7 = 2057.
        d.minute = bcd(ld8(clock + 1));
        st8(frame + kMinute, d.minute);
        d.hour = bcd(ld8(clock + 2));
        d.day = bcd(ld8(clock + 3));
        d.month = ld8(clock + 4) & 15;
        d.year = 0x802 + (ld8(clock + 5) & 15);
        st32(frame + kYear, d.year);
        i32 row = 7;
        u32 mask = 0xEC00;
        const u32 stage = ld32(kCurrentStage);
        // A stage without a row keeps the clock's date and gets no script here.
        for (const Stage& s : kStages) {
            if (s.number != stage) continue;
            if (s.palette != 0) {
                r[4] = s.palette_colour;
                r[5] = s.palette;
                polled_call(ctx, tm, f_060384DA, 0x06036688);
            }
            st32(slot + message::kScript, english ? s.english : s.japanese);
            // In English the item set above stays, except for stage 17, which takes the table's
            // item in both languages.
            if (!english || s.number == kSceneStage) st16(slot + message::kItem, s.item);
            d.day += s.day_offset;
            if (s.hour != kKeepHour) d.hour = s.hour;
            // The row set here counts only in English, as the Japanese header starts at row 4. The
            // mask is merged into the cell codes in both.
            if (s.number == kSceneStage) {
                row = 10;
                mask = english ? 0x1C00 : 0xE000;
            }
            break;
        }
        if (english) {
            st16(slot + message::kFontItem, kFontItem);
            st16(slot + message::kDelay, 0);
        } else {
            st16(slot + message::kDelay, 10);
        }
        // The month goes on past December where the frame holds no more
        // lengths; the date then carries on from January, in the same year.
        while ((d.day & 0xFF) > ld16(frame + kMonths + 2 * ((d.month - 1) % 12))) {
            // With stage 6's 66 days, 20 March becomes day 86; less 31 it is 55 April, less 30 it
            // is 25 May.
            d.day -= ld16(frame + kMonths + 2 * ((d.month - 1) % 12));
            d.month = d.month % 12 + 1;
            branch_poll(ctx, tm);
        }
        const u32 at = frame + kCursor;
        st16(at + cursor::kColumn, 2);
        // The English row is the glyphs' baseline, the Japanese one the top row of the blocks.
        st16(at + cursor::kRow, english ? u32(row) : 4);
        // Only page 0 carries the date header; other pages still get their slot fields and the
        // handler call.
        if (ld16(frame + kPageWord) == 0) {
            if (english)
                english_header(ctx, tm, at, mask, d);
            else
                japanese_header(ctx, tm, at, mask, d);
        }
        st8(slot + message::kByte90, 0);
        st8(slot + message::kByte91, 0);
        st16(slot + message::kPage, ld16(frame + kPageWord));
        st16(slot + message::kTimer, 10);
        st16(slot + message::kSound, 0);
        // The handler gets its slot in r4 and runs at once, so the fields it may read have to be
        // stored before this point.
        r[4] = slot;
        via(ctx, tm, ld32(slot + object::kHandler), 0x06036A0A);
    }
    // The locals go first, then PR and the saved registers, in the reverse order of the pushes.
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
