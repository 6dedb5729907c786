// Durations in sixtieths of a second: days, hours, minutes and seconds, or
// minutes and seconds, each unit as two digits and a letter cell; a duration
// past the printer's range prints a fixed text instead.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Splits a count of sixtieths into time units by repeated division and prints them largest first.
// Each printer takes the count in r4, checks its range, keeps the parts in a stack area and sends
// them one by one through unit; a count out of range goes to too_long and prints no units.
Routine r_06017A6E{module, 0x06017A6E, f_06017A6E, 305};
Routine r_06017CD0{module, 0x06017CD0, f_06017CD0, 146};

namespace {
constexpr u32 kDaysTooLong = 0x060275A0;
constexpr u32 kMinutesTooLong = 0x060275B0;
constexpr u32 kDigitAttribute = 0x6000;

// The printer finds attribute and value in r4 and r5; the letter has to follow the call to land
// after the digits.
void unit(SH2Context& ctx, const Timing& tm, SH2Fn printer, u32 value, u32 letter, u32 ret) {
    ctx.r[4] = kDigitAttribute;
    ctx.r[5] = value;
    polled_call(ctx, tm, printer, ret);
    cell_at_cursor(letter);
}

void too_long(SH2Context& ctx, const Timing& tm, u32 text, u32 ret) {
    ctx.r[4] = 0x2000;
    ctx.r[5] = text;
    polled_call(ctx, tm, f_06017DF4, ret);
}
} // namespace

void f_06017A6E(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06017A6E);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    const u32 v = r[4];
    // The limit is 100 days less one sixtieth: 100 * 86400 * 60 - 1. The comparison is unsigned,
    // so a negative count also takes the fixed text.
    if (v > 518399999) {
        too_long(ctx, tm, kDaysTooLong, 0x06017A86);
    } else {
        r[15] -= 16; // seconds, minutes, hours, days
        const u32 parts = r[15];
        // f_06026404 yields quotients and f_06026574 remainders. For v = 5400000, a is 90000
        // seconds, b 1500 minutes and c 25 hours, which prints as 1 day, 1 hour, 0 minutes and 0
        // seconds.
        const u32 a = divide_via(ctx, tm, f_06026404, v, 60, 0x06017AA0);
        const u32 b = divide_via(ctx, tm, f_06026404, a, 60, 0x06017AAC);
        st32(parts, divide_via(ctx, tm, f_06026574, a, 60, 0x06017AB8));
        const u32 c = divide_via(ctx, tm, f_06026404, b, 60, 0x06017AC4);
        st32(parts + 4, divide_via(ctx, tm, f_06026574, b, 60, 0x06017AD0));
        st32(parts + 12, divide_via(ctx, tm, f_06026404, c, 24, 0x06017ADC));
        st32(parts + 8, divide_via(ctx, tm, f_06026574, c, 24, 0x06017AE8));
        cell_at_cursor(0x5020);
        cell_at_cursor(0x5020);
        unit(ctx, tm, f_06017596, ld32(parts + 12), 0x5044, 0x06017B8C);
        unit(ctx, tm, f_0601765A, ld32(parts + 8), 0x5048, 0x06017BE0);
        unit(ctx, tm, f_0601765A, ld32(parts + 4), 0x504D, 0x06017C34);
        unit(ctx, tm, f_0601765A, ld32(parts), 0x5053, 0x06017C88);
        r[15] += 16;
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_06017CD0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06017CD0);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    const u32 v = r[4];
    if (v > 215999) {
        too_long(ctx, tm, kMinutesTooLong, 0x06017CE8);
    } else {
        r[15] -= 20; // the minutes word's address, seconds, minutes
        const u32 area = r[15];
        // The minutes are written and read through this pointer, so it must be set before the
        // divisions store their results.
        st32(area, area + 8);
        const u32 a = divide_via(ctx, tm, f_06026404, v, 60, 0x06017D04);
        const u32 b = divide_via(ctx, tm, f_06026404, a, 60, 0x06017D10);
        st32(area + 4, divide_via(ctx, tm, f_06026574, a, 60, 0x06017D1C));
        // The range check holds b to 59 at most, so the remainder equals b: 215999 gives 3599
        // seconds, then 59 minutes and 59 seconds.
        st32(ld32(area), divide_via(ctx, tm, f_06026574, b, 60, 0x06017D28));
        unit(ctx, tm, f_06017596, ld32(ld32(area)), 0x504D, 0x06017D40);
        unit(ctx, tm, f_0601765A, ld32(area + 4), 0x5053, 0x06017D90);
        r[15] += 20;
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

} // namespace p_cabinet
