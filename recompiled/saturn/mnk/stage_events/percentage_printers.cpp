// The percentage printers of the English captions: a number in the
// proportional font, then the percent sign, which keeps its own font and
// attribute word whatever the caller gave for the digits.
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_mnk {

// Both entries take the cursor's address in r4, the value in r5, the attribute in r6 and the style
// in r7. They print the digits first, then the sign through the same cursor address. The first
// passes its value on unbounded, while the second prepares the area and caps the value at 100.
Routine r_0603ADBE{module, 0x0603ADBE, f_0603ADBE, 28};
Routine r_0603ADF6{module, 0x0603ADF6, f_0603ADF6, 52};

namespace {

// The number printer with the count and the style word on the stack.
void print_number(SH2Context& ctx, const Timing& tm, u32 cursor, u32 mode, u32 attribute, u32 value,
                  u32 count, u32 style, u32 ret) {
    u32* r = ctx.r;
    // Count and style travel on the stack, and r4 to r7 are overwritten, so callers must keep what
    // they need later elsewhere.
    r[15] -= 8;
    st32(r[15], count);
    st32(r[15] + 4, exts16(style));
    r[4] = cursor;
    r[5] = mode;
    r[6] = attribute;
    r[7] = value;
    polled_call(ctx, tm, f_0603A784, ret);
    r[15] += 8;
}

void percent_sign(SH2Context& ctx, const Timing& tm, u32 cursor, u32 ret) {
    u32* r = ctx.r;
    r[15] -= 4;
    st32(r[15], kPercentFont);
    r[4] = cursor;
    r[5] = kTextFontItem;
    r[6] = kPercentCode;
    r[7] = kPercentAttribute;
    polled_call(ctx, tm, f_0603AB2C, ret);
    r[15] += 4;
}

} // namespace

void f_0603ADBE(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603ADBE);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603ADBE, 0x0603ADD0, 18});
    push(ctx, ctx.pr);
    r[15] -= 12;
    // The cursor address is kept in the frame because print_number replaces r4; the sign's call
    // reloads it from here.
    st32(r[15] + 8, r[4]);
    st32(r[15] + 4, r[5]);
    st16(r[15] + 2, r[7]);
    print_number(ctx, tm, r[4], 0x8000 | kTextFontItem, r[6], r[5], 3, r[7], 0x0603ADD6);
    block(ctx, tm, {0x0603ADD6, 0x0603ADE4, 10});
    percent_sign(ctx, tm, ld32(r[15] + 8), 0x0603ADEA);
    block(ctx, tm, {0x0603ADEA, 0x0603ADF4, 8});
    r[15] += 12;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0603ADF6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603ADF6);
    u32* r = ctx.r;
    block(ctx, tm, {0x0603ADF6, 0x0603AE0C, 20});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15] + 4, r[5]);
    st16(r[15] + 2, r[7]);
    r[14] = r[4];
    r[13] = r[6];
    r[4] = r[14];
    // An area 11 columns by 4 rows is cleared before the digits, so going from 100 to 7 leaves no
    // old digit behind.
    r[5] = 11;
    r[6] = 4;
    r[7] = r[13];
    polled_call(ctx, tm, f_0603ACB4, 0x0603AE12);
    block(ctx, tm, {0x0603AE12, 0x0603AE1A, 6});
    r[12] = ld32(r[15] + 4);
    const u32 style = lds16(r[15] + 2);
    // The compare is signed: 250 prints as 100 with count 3, while 99, 7 or a negative value goes
    // on unchanged with count 2.
    if (i32(r[12]) > 99) {
        block(ctx, tm, {0x0603AE1C, 0x0603AE2A, 10});
        print_number(ctx, tm, r[14], kTextFontItem, r[13], 100, 3, style, 0x0603AE30);
    } else {
        block(ctx, tm, {0x0603AE36, 0x0603AE44, 10});
        print_number(ctx, tm, r[14], kTextFontItem, r[13], r[12], 2, style, 0x0603AE4A);
    }
    block(ctx, tm, {0x0603AE4A, 0x0603AE54, 6});
    percent_sign(ctx, tm, r[14], 0x0603AE5A);
    block(ctx, tm, {0x0603AE5A, 0x0603AE6A, 12});
    // The frame goes first, then the pops mirror the pushes in reverse.
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
