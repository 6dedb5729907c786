// The players' status flashes (the factor of the last score award, blinking
// beside the status text), their factor texts, and the clear of the whole
// text layer.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Stores a factor code and a running time per player, and turns a code into text by patching
// digits into shared strings before printing them. The timer set here is counted down by the
// status display, which calls the print routine with the code or with 0 to make the blink.
Routine r_0601F260{module, 0x0601F260, f_0601F260, 23};
Routine r_0601F28E{module, 0x0601F28E, f_0601F28E, 17};
Routine r_0601F2B0{module, 0x0601F2B0, f_0601F2B0, 66};
Routine r_0601F334{module, 0x0601F334, f_0601F334, 36};

using namespace weapons;

namespace {
constexpr i32 kFlashStep = 60, kFlashLongest = 120;
constexpr u32 kDigit = 0x30;
// Bit 7 marks a divisor and the low seven bits hold its value, so 0x84 is a divisor of 4.
constexpr u32 kDivisorCode = 0x80;
constexpr u32 kClearedCells = 0x0A000A00;
constexpr u32 kLayerLongs = 0x800;

// Keeps the result to one character: 12 gives 9.
u32 capped(u32 digit) {
    return i32(digit) > 9 ? 9 : digit;
}
} // namespace

void f_0601F260(SH2Context& ctx) {
    core_entry(ctx, r_0601F260);
    push(ctx, ctx.r[13]);
    // Clears four halfwords; the two players' codes are the first two.
    for (u32 k = 0; k < 4; k++)
        st16(kFlashCode + 2 * k, 0);
    ctx.r[13] = pop(ctx);
    rts(ctx);
}

void f_0601F28E(SH2Context& ctx) {
    core_entry(ctx, r_0601F28E);
    u32* r = ctx.r;
    const u32 p = exts8(r[4]);
    st16(kFlashCode + 2 * p, r[5] & 0xFF);
    // Awards in quick succession add up to the limit: 0 becomes 60, while 90 + 60 = 150 is held at
    // 120.
    const i32 t = i32(lds16(kFlashTimer + 2 * p)) + kFlashStep;
    st16(kFlashTimer + 2 * p, u32(t >= kFlashLongest ? kFlashLongest : t));
    rts(ctx);
}

void f_0601F2B0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601F2B0);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 v = r[5] & 0xFF;
    r[14] = v;
    u32 text, ret = 0x0601F32A;
    // Codes 0 and 1 both give the plain text, which is what the blink's off step relies on.
    if (v < 2) {
        text = kFactorPlain;
    } else if (v & kDivisorCode) {
        st8(kFactorDivisor + 3, kDigit + capped(v & 0x7F));
        text = kFactorDivisor;
    } else if (v < 10) {
        st8(kFactorOne + 2, kDigit + v);
        text = kFactorOne;
        ret = 0x0601F320;
    } else {
        r[6] = 9;
        r[7] = 10;
        // 25 is split into 2 and 5. Values from 100 up have more than nine tens, hence the cap.
        const u32 tens = divide(ctx, tm, f_06053098, v, 10, 0x0601F2F6);
        st8(kFactorTwo + 2, kDigit + capped(tens));
        st8(kFactorTwo + 3, kDigit + divide(ctx, tm, f_060531F4, v, 10, 0x0601F30E));
        text = kFactorTwo;
        ret = 0x0601F320;
    }
    r[5] = text;
    polled_call(ctx, tm, f_06010F5C, ret);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_0601F334(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601F334);
    u32* r = ctx.r;
    r[4] = ld32(kTextPlane);
    r[5] = kLayerLongs;
    r[6] = kClearedCells;
    // The tail jump into the long fill, run here.
    while (r[5]-- != 0) {
        st32(r[4], r[6]);
        r[4] += 4;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_stv
