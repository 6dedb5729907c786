// The library's absolute value, the byte move that allows overlapping ranges
// (backwards when the destination lies above the source) and the byte fill.
// Counts are unsigned; every access is a byte.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_06056D1C{module, 0x06056D1C, f_06056D1C, 7};
Routine r_06056D2C{module, 0x06056D2C, copy_bytes_06056D2C, 33};
Routine r_06056D70{module, 0x06056D70, f_06056D70, 12};

namespace {

// Stores into VDP1 VRAM take longer; the move charges them per byte.
constexpr u32 kVdp1VramSurcharge = 10;
bool in_vdp1_vram(u32 a) {
    return (a & 0x1FF80000) == 0x05C00000;
}

} // namespace

void f_06056D1C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056D1C);
    u32* r = ctx.r;
    block(ctx, tm, {0x06056D1C, 0x06056D1E, 3});
    ctx.t = i32(r[4]) > 0;
    if (ctx.t) {
        block(ctx, tm, {0x06056D20, 0x06056D20, 3});
        r[0] = r[4];
    } else {
        block(ctx, tm, {0x06056D24, 0x06056D26, 4});
        r[0] = 0 - r[4];
    }
    rts(ctx);
}

void copy_bytes_06056D2C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056D2C);
    u32* r = ctx.r;
    const u32 per_byte = in_vdp1_vram(r[4]) ? kVdp1VramSurcharge : 0;
    block(ctx, tm, {0x06056D2C, 0x06056D2E, 3});
    ctx.t = r[4] == r[5];
    if (!ctx.t) {
        block(ctx, tm, 4);
        issue(ctx, tm, 0x06056D30);
        ctx.t = r[4] >= r[5];
        issue(ctx, tm, 0x06056D32);
        r[7] = 0;
        if (!ctx.t) {
            block(ctx, tm, {0x06056D36, 0x06056D3E, 6});
            r[1] = r[4];
            r[0] = r[5];
            r[5] = r[7];
            ctx.t = r[6] == 0;
            if (!ctx.t) {
                do {
                    block(ctx, tm, 11 + per_byte);
                    issue(ctx, tm, 0x06056D40);
                    r[3] = lds8(r[0]);
                    r[0] += 1;
                    issue(ctx, tm, 0x06056D42);
                    r[5] += 1;
                    issue(ctx, tm, 0x06056D44);
                    st8(r[1], r[3]);
                    issue(ctx, tm, 0x06056D46);
                    ctx.t = r[5] >= r[6];
                    issue(ctx, tm, 0x06056D48);
                    r[1] += 1;
                    if (!ctx.t) branch_poll(ctx, tm);
                } while (!ctx.t);
                block(ctx, tm, {0x06056D4C, 0x06056D4C, 3});
            }
        } else {
            block(ctx, tm, {0x06056D50, 0x06056D5C, 8});
            r[1] = r[4] + r[6];
            r[0] = r[5] + r[6];
            r[5] = r[7];
            ctx.t = r[6] == 0;
            while (!ctx.t) {
                block(ctx, tm, 11 + per_byte);
                issue(ctx, tm, 0x06056D5E);
                r[0] -= 1;
                issue(ctx, tm, 0x06056D60);
                r[3] = lds8(r[0]);
                issue(ctx, tm, 0x06056D62, 0x06056D64);
                r[5] += 1;
                ctx.t = r[5] >= r[6];
                issue(ctx, tm, 0x06056D66);
                r[1] -= 1;
                st8(r[1], r[3]);
                if (!ctx.t) branch_poll(ctx, tm);
            }
        }
    }
    block(ctx, tm, {0x06056D6A, 0x06056D6A, 3});
    r[0] = r[4];
    rts(ctx);
}

void f_06056D70(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056D70);
    u32* r = ctx.r;
    block(ctx, tm, {0x06056D70, 0x06056D78, 6});
    r[7] = 0;
    r[3] = 0;
    r[0] = r[4];
    ctx.t = r[6] == 0;
    while (!ctx.t) {
        block(ctx, tm, 8);
        issue(ctx, tm, 0x06056D7A);
        r[7] += 1;
        issue(ctx, tm, 0x06056D7C);
        st8(r[0], r[5]);
        issue(ctx, tm, 0x06056D7E);
        ctx.t = r[7] >= r[6];
        issue(ctx, tm, 0x06056D80);
        r[0] += 1;
        if (!ctx.t) branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06056D84, 0x06056D84, 3});
    r[0] = r[4];
    rts(ctx);
}

} // namespace p_mnk
