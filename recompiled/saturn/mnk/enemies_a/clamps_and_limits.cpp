// Clamps and limits shared by the ship, the enemies and the overlays: a range
// clamp in which the upper end wins, dead zones that shrink a value toward 0,
// magnitude limits that keep the sign, and the clear of an object's extra
// velocity. Bounds are inclusive; the absolute value leaves -2^31 negative.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"

namespace p_mnk {

// Small arithmetic helpers that take their inputs in r4 to r6 and return in r0, apart from
// f_0602AD64, which zeroes six longs of the object in r4. The dead zones and magnitude limits each
// come in a word form, which sign-extends its value first, and a long form. These four share the
// absolute wrapper, whose call overwrites r4 and r0, so they first move their inputs into
// registers they have saved.
Routine r_0602AD64{module, 0x0602AD64, f_0602AD64, 14};
Routine r_0602AD80{module, 0x0602AD80, f_0602AD80, 23};
Routine r_0602ADC0{module, 0x0602ADC0, f_0602ADC0, 27};
Routine r_0602ADF6{module, 0x0602ADF6, f_0602ADF6, 22};
Routine r_0602AE22{module, 0x0602AE22, f_0602AE22, 25};
Routine r_0602AE54{module, 0x0602AE54, f_0602AE54, 20};

namespace {
u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}
// Undoes push_saved from r13 followed by the push of PR. Any work space must be released first, as
// f_0602AE22 does with its 4 bytes.
void pop_three(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}
} // namespace

// Clears the three extra values and their three steps together. The field order matters to the
// registers: r0 leaves holding the offset of the last one, kExtraStepX.
void f_0602AD64(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AD64);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AD64, 0x0602AD7E, 30});
    r[5] = 0;
    for (u32 field : {helper_slot::kExtraZ, helper_slot::kExtraY, helper_slot::kExtraX,
                      helper_slot::kExtraStepZ, helper_slot::kExtraStepY, helper_slot::kExtraStepX}) {
        r[0] = field;
        st32(r[4] + field, r[5]);
    }
    rts(ctx);
}

// Takes the value in r4, the lower end in r5 and the upper end in r6, all as signed words. The
// larger of value and lower end is found first, then held to the upper end: 2 in 4 to 9 gives 4,
// while 5 with the ends 10 and 3 gives 3.
void f_0602AD80(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AD80);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AD80, 0x0602AD8E, 16});
    r[15] -= 4;
    r[2] = exts16(r[4]);
    r[7] = exts16(r[5]);
    r[6] = exts16(r[6]);
    const u32 m = i32(r[2]) > i32(r[7]) ? r[2] : r[7];
    st32(r[15], r[6]);
    if (i32(m) >= i32(r[6])) {
        block(ctx, tm, {0x0602ADA6, 0x0602ADAA, 6});
        r[0] = ld32(r[15]);
    } else if (m == r[2]) {
        block(ctx, tm, {0x0602AD9A, 0x0602AD9E, 5});
        r[0] = r[2];
    } else {
        block(ctx, tm, {0x0602ADA0, 0x0602ADA4, 5});
        r[0] = r[7];
    }
    r[15] += 4;
    rts(ctx);
}

// Word dead zone, its width in r5 read as unsigned. With a width of 4, 16 gives 12, -16 gives -12,
// and -4 to 4 give 0. The sum uses r4 as passed, not its sign-extended copy, so callers should
// rely on the low word of r0.
void f_0602ADC0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602ADC0);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602ADC0, 0x0602ADCE, 14});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[12] = r[5];
    r[13] = exts16(r[4]);
    const u32 magnitude = absolute(ctx, tm, r[13], 0x0602ADD4);
    block(ctx, tm, {0x0602ADD4, 0x0602ADDA, 8});
    if (i32(magnitude) <= i32(r[12] & 0xFFFF)) {
        block(ctx, tm, {0x0602ADDC, 0x0602ADDE, 3});
        r[0] = 0;
    } else if (i32(r[13]) > 0) {
        block(ctx, tm, {0x0602ADE0, 0x0602ADE4, 5});
        r[0] = r[14] - r[12];
    } else {
        block(ctx, tm, {0x0602ADE6, 0x0602ADE8, 3});
        r[0] = r[12] + r[14];
    }
    block(ctx, tm, {0x0602ADEA, 0x0602ADF4, 14});
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// Long dead zone, with value and width both compared as full signed longs: 0x50000 with a width of
// 0x10000 gives 0x40000.
void f_0602ADF6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602ADF6);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602ADF6, 0x0602AE00, 12});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    const u32 magnitude = absolute(ctx, tm, r[14], 0x0602AE04);
    block(ctx, tm, {0x0602AE04, 0x0602AE06, 3});
    if (i32(magnitude) <= i32(r[13])) {
        block(ctx, tm, {0x0602AE08, 0x0602AE0A, 3});
        r[0] = 0;
    } else if (i32(r[14]) > 0) {
        block(ctx, tm, {0x0602AE0C, 0x0602AE10, 5});
        r[0] = r[14] - r[13];
    } else {
        block(ctx, tm, {0x0602AE12, 0x0602AE14, 3});
        r[0] = r[14] + r[13];
    }
    block(ctx, tm, {0x0602AE16, 0x0602AE20, 12});
    pop_three(ctx);
    rts(ctx);
}

// Word limit: with 0x200 in r5, -0x300 becomes -0x200 and 0x100 passes unchanged. The store and
// signed load through the stack do the sign extension of the value.
void f_0602AE22(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AE22);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AE22, 0x0602AE32, 20});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[5];
    r[15] -= 4;
    st16(r[15], r[4]);
    r[13] = lds16(r[15]);
    const u32 magnitude = absolute(ctx, tm, r[13], 0x0602AE36);
    block(ctx, tm, {0x0602AE36, 0x0602AE3A, 5});
    if (i32(magnitude) > i32(exts16(r[14]))) {
        block(ctx, tm, {0x0602AE3C, 0x0602AE42, 7});
        r[0] = i32(r[13]) > 0 ? r[14] : 0 - r[14];
    } else {
        block(ctx, tm, {0x0602AE44, 0x0602AE46, 4});
        r[0] = lds16(r[15]);
    }
    block(ctx, tm, {0x0602AE48, 0x0602AE52, 14});
    r[15] += 4;
    pop_three(ctx);
    rts(ctx);
}

// Long limit, with no narrowing of either input. A magnitude equal to the limit takes the second
// branch and returns the value itself.
void f_0602AE54(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AE54);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AE54, 0x0602AE5E, 12});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    const u32 magnitude = absolute(ctx, tm, r[14], 0x0602AE62);
    block(ctx, tm, {0x0602AE62, 0x0602AE64, 3});
    if (i32(magnitude) > i32(r[13])) {
        block(ctx, tm, {0x0602AE66, 0x0602AE6C, 7});
        r[0] = i32(r[14]) > 0 ? r[13] : 0 - r[13];
    } else {
        block(ctx, tm, {0x0602AE6E, 0x0602AE6E, 1});
        r[0] = r[14];
    }
    block(ctx, tm, {0x0602AE70, 0x0602AE7A, 12});
    pop_three(ctx);
    rts(ctx);
}

} // namespace p_mnk
