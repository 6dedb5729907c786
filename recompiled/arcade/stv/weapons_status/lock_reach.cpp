// The lock-on's reach from the weapon kind and the charge: the range along
// one of two piecewise-linear tables of the program image (read through a
// copy on the stack, as the game takes one on every call), the cone
// half-angle along seven formulas chosen per band of 15 charge values by the
// image's branch table; and the step back in a 32-point trail ring.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0601BFB8{module, 0x0601BFB8, f_0601BFB8, 117};
Routine r_0601C1FA{module, 0x0601C1FA, f_0601C1FA, 103};
Routine r_0601C822{module, 0x0601C822, f_0601C822, 19};

using namespace weapons;

namespace {
constexpr u32 kCopyA = 84; // frame offsets of the table copies
constexpr u32 kCopyB = 0;
constexpr u32 kFrame = 164;

void copy_bytes(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 count, u32 ret) {
    ctx.r[1] = to;
    ctx.r[2] = from;
    ctx.r[0] = count;
    polled_call(ctx, tm, f_0605349C, ret);
}
// base + (p - start) x factor: 16-bit factors, an unsigned product.
u32 along(u32 p, u32 start, u32 factor, u32 base) {
    return ((p - start) & 0xFFFF) * (factor & 0xFFFF) + exts16(base);
}
bool cone_kind(u32 kind) {
    return kind == 0 || kind == 3 || kind == 5;
}
} // namespace

void f_0601BFB8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601BFB8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    const u32 f = r[15];
    const u32 kind = r[4] & 0xFFFF;
    u32 p = r[5] & 0xFFFF;
    copy_bytes(ctx, tm, f + kCopyA, kRangeTableA, 78, 0x0601BFD6);
    copy_bytes(ctx, tm, f + kCopyB, kRangeTableB, 84, 0x0601BFE2);
    u32 result = kind;
    if (cone_kind(kind)) {
        if (p > 170) p = 170;
        const u32 q = divide(ctx, tm, f_06053098, p, 15, 0x0601C00A);
        const u32 e = f + kCopyA + exts8(6 * q);
        result = along(p, ld16(e), ld16(e + 2), ld16(e + 4));
    } else if (kind == 1 || kind == 2 || kind == 4) {
        if (p > 190) p = 190;
        const u32 e = f + kCopyB + 6 * divide(ctx, tm, f_06053098, p, 15, 0x0601C04A);
        const u32 factor = ld16(e + 2);
        u32 sum;
        if (factor & 0x8000)
            sum = divide(ctx, tm, f_06053098, p - ld16(e), factor & 0x7FFF, 0x0601C070) + lds16(e + 4);
        else
            sum = along(p, lds16(e), factor, ld16(e + 4));
        result = (sum & 0xFFFF) > 255 ? 255 : sum;
    }
    r[0] = result;
    r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601C1FA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C1FA);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 kind = r[4] & 0xFFFF;
    u32 result = kind;
    if (kind == 1) {
        result = 0;
    } else if (kind == 2 || kind == 4) {
        result = 90;
    } else if (cone_kind(kind)) {
        const u32 p = r[5] & 0xFFFF;
        r[4] = p;
        r[6] = 10;
        r[7] = 3;
        const u32 q = divide(ctx, tm, f_06053098, p, 15, 0x0601C22A);
        if (q >= 13) {
            result = 39;
        } else {
            const u32 d = lds16(kConeSegmentBase + 4 + 2 * q);
            switch (d) {
            case 30:
                result = 10;
                break;
            case 36:
                result = divide(ctx, tm, f_06053098, p - 15, r[7], 0x0601C26E) + 10;
                break;
            case 52:
                result = divide(ctx, tm, f_06053098, p - 45, r[6], 0x0601C27E) + 20;
                break;
            case 68:
                result = divide(ctx, tm, f_06053098, p - 75, 11, 0x0601C28E) + 23;
                break;
            case 84:
                result = divide(ctx, tm, f_06053098, p - 120, r[6], 0x0601C29E) + 27;
                break;
            case 100:
                result = divide(ctx, tm, f_06053098, p - 150, r[7], 0x0601C2AE) + 30;
                break;
            case 116:
                result = 39;
                break;
            default:
                // Any other displacement continues where the image's table
                // sends it; the routine returns when that returns.
                call_via(ctx, kConeSegmentBase + d, 0x0601C242);
                result = r[0];
                break;
            }
        }
    }
    r[0] = result;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0601C822(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C822);
    u32* r = ctx.r;
    const i32 n = i16(u16(r[5]));
    if (n > 0) {
        const u32 m = n > 31 ? 31 : u32(n);
        r[5] = m;
        r[4] -= m;
        while (i16(u16(r[4])) < 0) {
            r[4] += 32;
            branch_poll(ctx, tm);
        }
        r[2] = r[4];
    }
    r[0] = r[4];
    rts(ctx);
}

} // namespace p_stv
