// The stage caption: a caption object with the stage's script, and the
// in-game date printed at once, the console clock's date moved into the
// 2050s and on by the stage's days; in Japanese the time of day below it.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

// Takes a message slot, fills it as a caption for the current stage and runs its handler once. On
// the way it works out a date from the console clock, lets the stage's row add days and set the
// script or hour, and carries the day over month ends with a table copied to the stack. Only an
// argument of 0 prints that date, through helpers that load the registers and stack as the game's
// printers expect. The printers share one cursor in the frame, so the order of the calls is the
// layout on screen.
Routine r_0603A048{module, 0x0603A048, f_0603A048, 508};
Routine r_0603A4CA{module, 0x0603A4CA, f_0603A4CA, 50};

namespace {

// The spawner's frame below the saved r8-r14 and PR.
constexpr u32 kYear = 0;
constexpr u32 kArgument = 4;
constexpr u32 kMinute = 6;
constexpr u32 kMonthTable = 8;
constexpr u32 kCursor = 32;
constexpr u32 kFrame = 40;

constexpr u32 kCaptionFontItem = 0x81;
constexpr u32 kFullStop = 46;
constexpr u32 kDateAttribute = 0xEC00;

// What each stage sets: colours, scripts and pictures, days and hour.
struct Stage {
    u32 number;
    u32 colour_entry; // 0: no colours
    u32 english_script, japanese_item, japanese_script;
    u32 days;
    i32 hour; // -1: the clock's
};
constexpr u32 kHookedScript = 1; // the English script is r4 after the hook
constexpr Stage kStages[] = {
    {1, 0, kHookedScript, 44, 0x060769B4, 0, 22},    {2, 0x06F0, 0x060E8B10, 48, 0x06071A50, 24, -1},
    {3, 0x0620, 0x060EEE10, 52, 0x060ED530, 7, -1},  {4, 0x0620, 0x060EAB8C, 56, 0x060E7BDC, 15, 13},
    {5, 0x0620, 0x060EFD60, 60, 0x060EDE20, 36, 10}, {6, 0x0620, 0x060F5870, 64, 0x060762E8, 66, -1},
    {16, 0, kHookedScript, 44, 0x060769B4, 0, 22},   {17, 0, 0, 89, 0, 96, -1},
};
constexpr u32 kFrontEndStage = 17;

// Turns two packed decimal digits into binary: 0x59 gives 5 * 10 + 9 = 59.
u32 bcd(u32 x) {
    return ((x >> 4) & 15) * 10 + (x & 15);
}

// The printer's fifth argument goes on the stack, and the helper takes it off again after the
// call; ret is passed on as the call's return address.
void put_char(SH2Context& ctx, const Timing& tm, u32 cursor, u32 code, u32 attribute, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 4;
    st32(r[15], 1);
    r[4] = cursor;
    r[5] = kCaptionFontItem;
    r[6] = code;
    r[7] = attribute;
    polled_call(ctx, tm, f_0603AB2C, ret);
    r[15] += 4;
}
void put_number(SH2Context& ctx, const Timing& tm, u32 cursor, u32 value, u32 count, u32 attribute, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 8;
    st32(r[15], count);
    st32(r[15] + 4, 1);
    r[4] = cursor;
    r[5] = kCaptionFontItem;
    r[6] = attribute;
    r[7] = value;
    polled_call(ctx, tm, f_0603A784, ret);
    r[15] += 8;
}
// Here the value goes on the stack below the count, unlike put_number, which passes its value in
// r7.
void put_digits(SH2Context& ctx, const Timing& tm, u32 cursor, u32 flags, u32 value, u32 count, u32 attribute,
                u32 ret) {
    u32* r = ctx.r;
    r[15] -= 8;
    st32(r[15], value);
    st32(r[15] + 4, count);
    r[4] = cursor;
    r[5] = flags;
    r[6] = kDigitSizes;
    r[7] = attribute;
    polled_call(ctx, tm, f_0603A54C, ret);
    r[15] += 8;
}
void put_block(SH2Context& ctx, const Timing& tm, u32 cursor, u32 index, u32 attribute, u32 ret) {
    u32* r = ctx.r;
    r[4] = cursor;
    r[5] = index;
    r[6] = kDateBlockSize;
    r[7] = attribute;
    polled_call(ctx, tm, f_0603AA58, ret);
}

} // namespace

void f_0603A048(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603A048);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603A048, 0x0603A062, 24});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    const u32 frame = r[15];
    // Kept in the frame because r4 is reused; it decides whether the date is printed and later
    // becomes the caption's block.
    st16(frame + kArgument, r[4]);
    for (u32 i = 0; i < 24; i += 4) {
        block(ctx, tm, {0x0603A064, 0x0603A06C, 9});
        st32(frame + kMonthTable + i, ld32(kMonthLengths + i));
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0603A06E, 0x0603A07E, 12});
    const bool english = ld32(kTextLanguage) != 0;
    r[4] = english ? kEnglishCaptionHandler : kJapaneseCaptionHandler;
    r[5] = kMessageFirstSlot;
    r[6] = kMessageSlots;
    polled_call(ctx, tm, f_06007CEC, 0x0603A082);
    r[14] = r[0];
    const u32 obj = r[14];
    // When no slot is returned, the frame is unwound and nothing is printed or started.
    if (obj == 0) {
        block(ctx, tm, {0x0603A4A8, 0x0603A4B6, 10});
        r[15] += kFrame;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        return rts(ctx);
    }
    block(ctx, tm, {0x0603A082, 0x0603A0E0, 56});
    if (english) st16(obj + caption::kWord24, kDateAttribute);
    st8(obj + slot::kKind, message_kind::kCaption);
    const u32 clock = ld32(kClockReading);
    st8(frame + kMinute, bcd(ld8(clock + 1)));
    u32 hour = bcd(ld8(clock + 2));
    u32 day = bcd(ld8(clock + 3)) & 0xFF;
    // The month is a plain number in the low four bits, so it skips the decimal conversion.
    u32 month = ld8(clock + 4) & 15;
    // Only the last digit of the year is kept: a year byte of 0x97 gives 2057.
    st32(frame + kYear, 2050 + (ld8(clock + 5) & 15));
    u32 attribute = kDateAttribute;
    u32 column = 2, row = 7;
    block(ctx, tm, {0x0603A15C, 0x0603A15C, 1});
    // The hook may replace this default in r4. The script is read back from r4 further down, which
    // works because the rows that use it, stages 1 and 16, have no colour entry and so make no
    // call that overwrites r4.
    r[4] = kStageOneEnglishCaption;
    hook(ctx, kCaptionHook);
    const u32 stage = ld32(kStagePhase);
    u32 days = 0;
    for (const Stage& s : kStages) {
        // A stage without a row keeps the clock's date and hour, and its script field is not
        // written here.
        if (s.number != stage) continue;
        block(ctx, tm, {0x0603A160, 0x0603A1A0, 40});
        if (s.colour_entry != 0) {
            r[5] = 2;
            r[4] = s.colour_entry;
            polled_call(ctx, tm, f_0603BF6E, 0x0603A1A4);
        }
        if (english) {
            st32(obj + caption::kScript, s.english_script == kHookedScript ? r[4] : s.english_script);
        } else {
            st16(obj + caption::kWord24, s.japanese_item);
            st32(obj + caption::kScript, s.japanese_script);
        }
        if (s.number == kFrontEndStage) {
            if (english) st16(obj + caption::kWord24, s.japanese_item);
            attribute = english ? 0x1C00 : 0xE000;
            // Only the English date uses this row; the Japanese one starts at row 4 whatever the
            // stage.
            row = 10;
        }
        days = s.days;
        // The minutes stay the clock's, so stage 1 shows hour 22 with the real minutes.
        if (s.hour >= 0 && !english) hour = u32(s.hour);
    }
    block(ctx, tm, {0x0603A300, 0x0603A310, 10});
    if (english) {
        st16(obj + caption::kFontItem, kCaptionFontItem);
        st16(obj + caption::kDelay, 0);
    } else {
        st16(obj + caption::kDelay, 10);
    }
    // Month ends carry the day on, with the table's lengths and no leap years.
    day = (day + days) & 0xFF;
    // More than one month can pass: 20 December plus 96 days is 116, less 31 is 85 in January,
    // less 31 is 54 in February, less 28 is 26 March of the next year.
    for (;;) {
        block(ctx, tm, {0x0603A312, 0x0603A326, 12});
        const u32 length = ld16(frame + kMonthTable + 2 * (month - 1));
        if (day <= length) break;
        day = (day - length) & 0xFF;
        month = (month + 1) & 0xFF;
        if (month > 12) {
            month = 1;
            st32(frame + kYear, ld32(frame + kYear) + 1);
        }
        branch_poll(ctx, tm);
    }
    const u32 cursor = frame + kCursor;
    if (lds16(frame + kArgument) == 0) {
        const u32 year = ld32(frame + kYear);
        if (english) {
            block(ctx, tm, {0x0603A328, 0x0603A336, 8});
            // The English date reads month name, day and year, with a full stop after each.
            st16(cursor + text_cursor::kColumn, column);
            st16(cursor + text_cursor::kRow, row);
            r[4] = cursor;
            r[5] = attribute;
            r[6] = month;
            polled_call(ctx, tm, f_0603A4CA, 0x0603A33A);
            put_char(ctx, tm, cursor, kFullStop, attribute, 0x0603A34A);
            put_number(ctx, tm, cursor, day, 2, attribute, 0x0603A35E);
            put_char(ctx, tm, cursor, kFullStop, attribute, 0x0603A36E);
            put_number(ctx, tm, cursor, year, 4, attribute, 0x0603A382);
            put_char(ctx, tm, cursor, kFullStop, attribute, 0x0603A392);
        } else {
            block(ctx, tm, {0x0603A394, 0x0603A3A0, 8});
            st16(cursor + text_cursor::kColumn, 2);
            st16(cursor + text_cursor::kRow, 4);
            put_digits(ctx, tm, cursor, kFirstDigitIndex, year, 4, attribute, 0x0603A3B4);
            put_block(ctx, tm, cursor, 0x7E, attribute, 0x0603A3C2);
            put_digits(ctx, tm, cursor, 0x8000 | kFirstDigitIndex, month, 2, attribute, 0x0603A3D6);
            put_block(ctx, tm, cursor, 0x8F, attribute, 0x0603A3E4);
            put_digits(ctx, tm, cursor, 0x8000 | kFirstDigitIndex, day, 2, attribute, 0x0603A3F8);
            put_block(ctx, tm, cursor, 0x9F, attribute, 0x0603A406);
            // The time ends below the date's last column, drawn right to left.
            block(ctx, tm, {0x0603A406, 0x0603A40E, 6});
            st16(cursor + text_cursor::kRow, lds16(cursor + text_cursor::kRow) + 4);
            // Bit 15 of the index makes the writer step back first, and the digits get a count of
            // -2 to match, so the minutes are drawn before the hour that stands to their left.
            put_block(ctx, tm, cursor, 0x80BF, attribute, 0x0603A41C);
            put_digits(ctx, tm, cursor, kFirstDigitIndex, ld8(frame + kMinute), u32(-2), attribute,
                       0x0603A430);
            put_block(ctx, tm, cursor, 0x80AF, attribute, 0x0603A43E);
            put_digits(ctx, tm, cursor, 0x8000 | kFirstDigitIndex, hour, u32(-2), attribute, 0x0603A452);
        }
    }
    block(ctx, tm, {0x0603A454, 0x0603A47A, 22});
    st8(obj + caption::kCleared144, 0);
    st8(obj + caption::kCleared145, 0);
    st16(obj + caption::kBlock, ld16(frame + kArgument));
    st16(obj + caption::kWait, 10);
    st16(obj + caption::kSound, 0);
    r[4] = obj;
    // The first run happens at once, so the caption fields set above have to be in place before
    // it.
    polled_via(ctx, tm, ld32(obj + slot::kHandler), 0x0603A47E);
    block(ctx, tm, {0x0603A47E, 0x0603A48C, 10});
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Prints the name in table entry r6, counting from 1, until a zero byte or the tenth character.
// Its loop state lives in r11 to r14 because put_char reloads r4 to r7 for each character; the old
// values are pushed first and popped in reverse order.
void f_0603A4CA(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603A4CA);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603A4CA, 0x0603A4E2, 20});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    // The offset is sign-extended from a byte, which holds because the largest, 11 * 10 = 110 for
    // December, is below 128.
    r[12] = kMonthNames + exts8((r[6] - 1) * kMonthNameBytes);
    for (r[11] = 0; r[11] < kMonthNameBytes; r[11]++) {
        block(ctx, tm, {0x0603A4E4, 0x0603A4EA, 6});
        const u32 code = lds8(r[12] + r[11]);
        if (code == 0) break;
        put_char(ctx, tm, r[14], code, r[13], 0x0603A504);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0603A506, 0x0603A514, 12});
    ctx.pr = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
