// Position and depth helpers of the enemy handlers: a ship to aim at, the
// depth-range flag of a record, steps and velocities that close its depth on
// 0, and the scroll step added to a record.
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

Routine r_06027D3A{module, 0x06027D3A, f_06027D3A, 71};
Routine r_0602770A{module, 0x0602770A, f_0602770A, 16};
Routine r_0602772A{module, 0x0602772A, f_0602772A, 27};
Routine r_0602778E{module, 0x0602778E, f_0602778E, 58};
Routine r_060277D4{module, 0x060277D4, f_060277D4, 14};
Routine r_06027808{module, 0x06027808, f_06027808, 14};
Routine r_06027824{module, 0x06027824, f_06027824, 32};
Routine r_06027864{module, 0x06027864, f_06027864, 5};

using namespace enemies_a;

namespace {
constexpr u32 kZ = 44, kVelocityX = 48, kVelocityZ = 56, kColourWord = 8;

// The scroll step, each long shifted right arithmetically by `shift`, added at `to`.
void add_scroll(u32 to, int shift) {
    for (u32 k = 0; k < 3; k++)
        st32(to + 4 * k, ld32(to + 4 * k) + u32(i32(ld32(kScrollStepXYZ + 4 * k)) >> shift));
}
// m >> 1 arithmetically, then >> 16 logically: the 2.0-unit band of m.
u32 sar_then_shr(u32 m) {
    return u32(i32(m) >> 1) >> 16;
}
} // namespace

void f_06027D3A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027D3A);
    push(ctx, ctx.pr);
    const bool one = ld8(kPresence) != 0, two = ld8(kPresence + 1) != 0;
    u32 i;
    if (one && two) {
        i = random(ctx, tm, 0x06027D6A) & 1;
    } else if (one || two) {
        i = one ? 0 : 1;
    } else {
        ctx.r[0] = 0;
        ctx.pr = pop(ctx);
        return rts(ctx);
    }
    ctx.r[0] = kObjectTable + kObjectSlotSize * (kFirstShipSlot + i);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0602770A(SH2Context& ctx) {
    core_entry(ctx, r_0602770A);
    const u32 rec = ctx.r[4];
    const i32 z = i32(ld32(rec + kZ));
    const u32 w = ld16(rec + kColourWord);
    const u32 v = z < i32(kNearDepth) || z > i32(kFarDepth) ? w | kDepthRangeBit : w & ~kDepthRangeBit;
    st16(rec + kColourWord, v);
    ctx.r[0] = v;
    rts(ctx);
}

void f_0602772A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602772A);
    open_frame(ctx, 13);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = ctx.r[5];
    const u32 z = ld32(ctx.r[14] + kZ);
    const u32 a = absolute(ctx, tm, z, 0x06027738);
    u32 v;
    if (i32(a) < i32(ctx.r[13]))
        v = 0;
    else
        v = i32(z) > 0 ? z - ctx.r[13] : z + ctx.r[13];
    st32(ctx.r[14] + kZ, v);
    close_frame(ctx, 13);
}

void f_0602778E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602778E);
    u32* r = ctx.r;
    open_frame(ctx, 13);
    r[14] = r[4];
    r[13] = r[6];
    const u32 bound = r[5];
    const u32 a = absolute(ctx, tm, ld32(r[14] + kZ), 0x0602779A);
    const u32 m = i32(a) < i32(bound) ? a : bound;
    const u32 k = exts16(sar_then_shr(m));
    const u32 s = lds8(r[13] + k) << 12;
    const u32 rec = r[14];
    close_frame(ctx, 13);
    // The tail routine at 0x06027760, with r4 the record and r5 the speed.
    r[4] = rec;
    r[5] = s;
    branch_poll(ctx, tm);
    open_frame(ctx, 13);
    r[14] = r[4];
    r[13] = r[5];
    const u32 z = ld32(r[14] + kZ);
    const u32 a2 = absolute(ctx, tm, z, 0x0602776C);
    u32 v;
    if (i32(a2) < i32(r[13])) {
        v = 0 - z;
    } else {
        // The game asks the absolute value again for its sign (T: z > 0).
        absolute(ctx, tm, z, 0x06027778);
        v = i32(z) > 0 ? 0 - r[13] : r[13];
    }
    st32(r[14] + kVelocityZ, v);
    close_frame(ctx, 13);
}

void f_060277D4(SH2Context& ctx) {
    core_entry(ctx, r_060277D4);
    add_scroll(ctx.r[4] + kVelocityX, 0);
    rts(ctx);
}

void f_06027808(SH2Context& ctx) {
    core_entry(ctx, r_06027808);
    add_scroll(ctx.r[4] + 36, 0);
    rts(ctx);
}

void f_06027824(SH2Context& ctx) {
    core_entry(ctx, r_06027824);
    add_scroll(ctx.r[4] + kVelocityX, 6);
    rts(ctx);
}

void f_06027864(SH2Context& ctx) {
    core_entry(ctx, r_06027864);
    const u32 w = ld16(kGameFlags) | kFlagBit5;
    st16(kGameFlags, w);
    ctx.r[0] = exts16(w);
    rts(ctx);
}

} // namespace p_stv
