// The web's lock range and cone half-angle from its state and charge: the
// range along one of two piecewise-linear curves of the program image (read
// through a copy on the stack, as the game takes one on every call), the
// half-angle along seven formulas chosen per band of 15 charge values by the
// image's branch table.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601EAF8{module, 0x0601EAF8, f_0601EAF8, 134};
Routine r_0601F294{module, 0x0601F294, f_0601F294, 100};

namespace {
// Curve B takes bytes 0 to 83 of the frame and curve A bytes 84 to 161. The frame is 164 so that
// the stack pointer stays a multiple of four.
constexpr u32 kCurveACopy = 84; // frame offsets of the copies
constexpr u32 kCurveBCopy = 0;
constexpr u32 kFrame = 164;

// The run-time division takes the dividend in r1 and the divisor in r0 and leaves the quotient in
// r0, so r0 and r1 do not survive a call.
u32 divide(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, f_06056594, ret);
    return ctx.r[0];
}
void copy_bytes(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 count, u32 ret) {
    block(ctx, tm, 4);
    ctx.r[1] = to;
    ctx.r[2] = from;
    ctx.r[0] = count;
    polled_call(ctx, tm, f_06056998, ret);
}
// y0 + (v - x0) x slope, 16-bit factors and an unsigned product.
u32 along(u32 v, u32 x0, u32 slope, u32 y0) {
    // The distance from x0 wraps to 16 bits before the multiply, while y0 is sign-extended and may
    // lower the result. For example v 20, x0 15, slope 2 and y0 100 give 5 x 2 + 100 = 110.
    return ((v - x0) & 0xFFFF) * (slope & 0xFFFF) + exts16(y0);
}
} // namespace

void f_0601EAF8(SH2Context& ctx) {
    enter(ctx, r_0601EAF8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    const u32 frame = r[15];
    const u32 s = r[4] & 0xFFFF;
    u32 v = r[5] & 0xFFFF;
    copy_bytes(ctx, tm, frame + kCurveACopy, kRangeCurveA, 78, 0x0601EB16);
    copy_bytes(ctx, tm, frame + kCurveBCopy, kRangeCurveB, 84, 0x0601EB22);
    // A state above 5 matches neither branch and comes back unchanged as the range.
    u32 result = s;
    block(ctx, tm, 8);
    if (s == 0 || s == 3 || s == 5) {
        block(ctx, tm, 4);
        // The cap keeps the segment index at 11 or less, inside the 13 records of six bytes that
        // were copied.
        if (v > 170) v = 170;
        // Each record covers 15 charge values and holds x0, slope and y0 as 16-bit words. A charge
        // of 100 gives index 6, the record 36 bytes into the copy.
        const u32 seg = frame + kCurveACopy + 6 * divide(ctx, tm, v, 15, 0x0601EB4A);
        block(ctx, tm, 16);
        result = along(v, ld16(seg), ld16(seg + 2), ld16(seg + 4));
    } else if (s == 1 || s == 2 || s == 4) {
        block(ctx, tm, 4);
        // Curve B has 14 records; the cap of 190 stops at index 12.
        if (v > 190) v = 190;
        const u32 seg = frame + kCurveBCopy + 6 * divide(ctx, tm, v, 15, 0x0601EB8A);
        block(ctx, tm, 10);
        const u32 slope = ld16(seg + 2);
        u32 sum;
        // The top bit of the slope word marks a slope below one: its low 15 bits are then a
        // divisor instead of a factor. A word of 0x8003 with v 12 past x0 adds 12 / 3 = 4.
        if (slope & 0x8000) {
            const u32 q = divide(ctx, tm, v - ld16(seg), slope & 0x7FFF, 0x0601EBB0);
            block(ctx, tm, 4);
            sum = q + lds16(seg + 4);
        } else {
            block(ctx, tm, 8);
            sum = along(v, ld16(seg), slope, ld16(seg + 4));
        }
        block(ctx, tm, 5);
        // The test sees the low 16 bits as unsigned, so a sum that went negative also becomes 255.
        // The other curve has no such limit.
        result = (sum & 0xFFFF) > 255 ? 255 : sum;
    }
    block(ctx, tm, 8);
    r[0] = result;
    r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601F294(SH2Context& ctx) {
    enter(ctx, r_0601F294);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, ctx.pr);
    const u32 s = r[4] & 0xFFFF;
    // As with the range, a state above 5 is returned as it came.
    u32 result = s;
    if (s == 1) {
        block(ctx, tm, 4);
        result = 0;
    } else if (s == 2 || s == 4) {
        block(ctx, tm, 6);
        result = 90;
    } else if (s == 0 || s == 3 || s == 5) {
        block(ctx, tm, 8);
        const u32 v = r[5] & 0xFFFF;
        // Both divisors are loaded before the first division and read from the registers again
        // afterwards, so the division must leave r6 and r7 alone.
        r[6] = 10;
        r[7] = 3;
        const u32 k = divide(ctx, tm, v, 15, 0x0601F2C6);
        block(ctx, tm, 4);
        // Charges of 195 and up are past the table's 13 entries and are answered here, without
        // reading it.
        if (k >= 13) {
            result = 39;
        } else {
            block(ctx, tm, 7);
            const u32 offset = lds16(kConeBranches + 2 * k);
            // The formulas join at their starting points. At charge 45 offset 36 gives 30 / 3 + 10
            // = 20, where offset 52 starts; at 120 offset 68 gives 45 / 11 + 23 = 27, where offset
            // 84 starts. A change to one constant opens a step in the angle.
            switch (offset) {
            case 30:
                result = 10;
                break;
            case 36:
                result = divide(ctx, tm, v - 15, r[7], 0x0601F2FE) + 10;
                break;
            case 52:
                result = divide(ctx, tm, v - 45, r[6], 0x0601F30E) + 20;
                break;
            case 68:
                result = divide(ctx, tm, v - 75, 11, 0x0601F31E) + 23;
                break;
            case 84:
                result = divide(ctx, tm, v - 120, r[6], 0x0601F32E) + 27;
                break;
            case 100:
                result = divide(ctx, tm, v - 150, r[7], 0x0601F33E) + 30;
                break;
            case 116:
                result = 39;
                break;
            default:
                // Any other offset continues where the image's table sends it.
                jump_via(ctx, kConeBranchBase + offset);
                // This leaves with pr still on the stack and r0 not set to a result, so the code
                // jumped to has to finish the routine itself.
                return;
            }
            block(ctx, tm, 3);
        }
    }
    block(ctx, tm, 4);
    r[0] = result;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
