// Durations in sixtieths of a second at the cabinet cursor: days, hours,
// minutes and seconds each followed by its letter behind two spaces, or
// minutes and seconds. A count past the printable range prints the cabinet
// program's over-range text instead. The fraction of a second is dropped.
#include "recompiled/arcade/firmware/tail/tail.h"

namespace p_firmware {

Routine r_0000FA6E{module, 0x0000FA6E, f_0000FA6E, 280};
Routine r_0000FCCC{module, 0x0000FCCC, f_0000FCCC, 2};
Routine r_0000FCD0{module, 0x0000FCD0, f_0000FCD0, 122};

namespace {
using namespace tail;

constexpr u32 kLastDaysCount = 518399999; // 99 days 23:59:59
constexpr u32 kLastMinutesCount = 215999; // 59:59
constexpr u32 kNumberAttribute = 0x6000;
constexpr u32 kTextAttribute = 0x2000;
namespace cell {
constexpr u32 kSpace = 0x5020;
constexpr u32 kDays = 0x5044;
constexpr u32 kHours = 0x5048;
constexpr u32 kMinutes = 0x504D;
constexpr u32 kSeconds = 0x5053;
} // namespace cell

// The SH-2 return addresses of these calls are not recorded; these points
// inside each routine stand for them, in call order.
constexpr u32 kDaysReturns[12] = {0xFAA0, 0xFAAE, 0xFABC, 0xFACA, 0xFAD8, 0xFAE6,
                                  0xFAF4, 0xFB7C, 0xFBC4, 0xFC0C, 0xFC54, 0xFA92};
constexpr u32 kMinutesReturns[7] = {0xFCF8, 0xFD06, 0xFD14, 0xFD22, 0xFD5A, 0xFDA2, 0xFCEA};

// Unsigned division and remainder of the cabinet program.
u32 udiv(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 return_address) {
    return divide_via(ctx, tm, p_cabinet::kit::kUnsignedDivide, dividend, divisor, return_address);
}
u32 urem(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 return_address) {
    return divide_via(ctx, tm, p_cabinet::kit::kUnsignedRemainder, dividend, divisor, return_address);
}

// One letter or space cell at the cursor, the column moved on by one. The
// two printers keep the placement's values in different registers.
void place(SH2Context& ctx, u32 value, bool minutes_printer) {
    u32* r = ctx.r;
    const u32 column = ld32(kCabinetColumn), row = ld32(kCabinetRow);
    const bool horizontal = ld8(kCabinetLayout) == 0;
    const u32 scaled = horizontal ? column * 2 : column * kTextRowBytes;
    r[0] = horizontal ? row * kTextRowBytes + scaled : scaled + (kVerticalLastColumn - row) * 2;
    ctx.t = horizontal ? column >> 31 : column >> 25 & 1;
    r[4] = value;
    st16(kCabinetTextMap + r[0], r[4]);
    r[7] = kCabinetColumn;
    const u32 next = ld32(r[7]) + 1;
    st32(r[7], next);
    if (minutes_printer) {
        r[2] = next;
        r[3] = scaled;
    } else {
        if (!horizontal) r[2] = scaled;
        r[3] = next;
    }
}

// Two digits of a field; the first field leaves a zero tens digit blank.
void number(SH2Context& ctx, const Timing& tm, bool blank_zero, u32 value, u32 return_address) {
    ctx.r[4] = kNumberAttribute;
    ctx.r[5] = value & 0xFF;
    branch_poll(ctx, tm);
    if (blank_zero)
        call(ctx, f_0000F596, return_address);
    else
        call(ctx, f_0000F65A, return_address);
}

void over_range(SH2Context& ctx, const Timing& tm, u32 text, u32 return_address) {
    ctx.r[4] = kTextAttribute;
    ctx.r[5] = text;
    branch_poll(ctx, tm);
    call(ctx, f_0000FDF4, return_address);
}
} // namespace

void f_0000FA6E(SH2Context& ctx) {
    enter(ctx, r_0000FA6E);
    const Timing tm = firmware_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 count = r[4];
    const u32* ret = kDaysReturns;
    if (count > kLastDaysCount) {
        over_range(ctx, tm, kDaysOverRangeText, ret[11]);
    } else {
        const u32 base = r[15];
        const u32 seconds = udiv(ctx, tm, count, 60, ret[0]);
        const u32 minutes = udiv(ctx, tm, seconds, 60, ret[1]);
        st32(base + 0, urem(ctx, tm, seconds, 60, ret[2]));
        const u32 hours = udiv(ctx, tm, minutes, 60, ret[3]);
        st32(base + 4, urem(ctx, tm, minutes, 60, ret[4]));
        st32(base + 12, udiv(ctx, tm, hours, 24, ret[5]));
        st32(base + 8, urem(ctx, tm, hours, 24, ret[6]));
        place(ctx, cell::kSpace, false);
        place(ctx, cell::kSpace, false);
        number(ctx, tm, true, ld32(base + 12), ret[7]);
        place(ctx, cell::kDays, false);
        number(ctx, tm, false, ld32(base + 8), ret[8]);
        place(ctx, cell::kHours, false);
        number(ctx, tm, false, ld32(base + 4), ret[9]);
        place(ctx, cell::kMinutes, false);
        number(ctx, tm, false, ld32(base + 0), ret[10]);
        place(ctx, cell::kSeconds, false);
    }
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0000FCCC(SH2Context& ctx) {
    enter(ctx, r_0000FCCC);
    issue(ctx, firmware_timing(ctx), 0x0000FCCC, 0x0000FCCE);
    rts(ctx);
}

void f_0000FCD0(SH2Context& ctx) {
    enter(ctx, r_0000FCD0);
    const Timing tm = firmware_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 20;
    const u32 count = r[4];
    const u32* ret = kMinutesReturns;
    if (count > kLastMinutesCount) {
        over_range(ctx, tm, kMinutesOverRangeText, ret[6]);
    } else {
        const u32 base = r[15];
        const u32 seconds = udiv(ctx, tm, count, 60, ret[0]);
        const u32 minutes = udiv(ctx, tm, seconds, 60, ret[1]);
        st32(base + 4, urem(ctx, tm, seconds, 60, ret[2]));
        st32(base + 0, base + 8);
        st32(base + 8, urem(ctx, tm, minutes, 60, ret[3]));
        number(ctx, tm, true, ld32(ld32(base + 0)), ret[4]);
        place(ctx, cell::kMinutes, true);
        number(ctx, tm, false, ld32(base + 4), ret[5]);
        place(ctx, cell::kSeconds, true);
    }
    r[15] += 20;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_firmware
