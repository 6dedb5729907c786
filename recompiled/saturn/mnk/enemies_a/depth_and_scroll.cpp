// Per-frame record steps: the depth-band bit of the colour word, z brought to
// 0 by a fixed step or at a speed looked up by the distance, the record kept
// in pace with the stage scroll, and the flag of a destroyed stage enemy.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"

namespace p_mnk {

Routine r_0602AA2A{module, 0x0602AA2A, f_0602AA2A, 16};
Routine r_0602AA4A{module, 0x0602AA4A, f_0602AA4A, 27};
// Carries the z-velocity step at 0x0602AA80, which only its branch reaches.
Routine r_0602AAAE{module, 0x0602AAAE, f_0602AAAE, 60};
Routine r_0602AAF4{module, 0x0602AAF4, f_0602AAF4, 26};
Routine r_0602AB28{module, 0x0602AB28, f_0602AB28, 14};
Routine r_0602AB44{module, 0x0602AB44, f_0602AB44, 32};
Routine r_0602AB84{module, 0x0602AB84, f_0602AB84, 5};

namespace {
namespace rec = helper_record;
constexpr u32 kColour = 0x08; // record colour word

u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}

// Adds the scroll step, shifted right by `shift`, to the three longs at `to`.
void add_scroll(SH2Context& ctx, const Routine& self, u32 to, int shift, u32 units) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {self.address, self.address + 2 * (self.size - 1), units});
    for (u32 k = 0; k < 3; k++) {
        r[2] = sar(ld32(kScrollStep + 4 * k), shift);
        r[3] = ld32(r[4] + to + 4 * k) + r[2];
        st32(r[4] + to + 4 * k, r[3]);
    }
    rts(ctx);
}
} // namespace

void f_0602AA2A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AA2A);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AA2A, 0x0602AA36, 14});
    const i32 z = i32(ld32(r[4] + rec::kZ));
    r[0] = lds16(r[4] + kColour);
    if (z < i32(kDepthBandNear) || z > i32(kDepthBandFar)) {
        block(ctx, tm, {0x0602AA38, 0x0602AA3C, 5});
        r[0] |= kOutsideDepthBand;
    } else {
        block(ctx, tm, {0x0602AA3E, 0x0602AA42, 5});
        r[0] &= 0x7FFF;
    }
    block(ctx, tm, {0x0602AA44, 0x0602AA46, 5});
    st16(r[4] + kColour, r[0]);
    rts(ctx);
}

void f_0602AA4A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AA4A);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AA4A, 0x0602AA56, 16});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    const u32 z = ld32(r[14] + rec::kZ);
    const u32 a = absolute(ctx, tm, z, 0x0602AA5A);
    block(ctx, tm, {0x0602AA5A, 0x0602AA5E, 5});
    if (i32(a) < i32(r[13])) {
        block(ctx, tm, {0x0602AA60, 0x0602AA62, 4});
        st32(r[14] + rec::kZ, 0);
    } else if (i32(z) > 0) {
        block(ctx, tm, {0x0602AA64, 0x0602AA6A, 8});
        st32(r[14] + rec::kZ, z - r[13]);
    } else {
        block(ctx, tm, {0x0602AA6C, 0x0602AA70, 7});
        st32(r[14] + rec::kZ, z + r[13]);
    }
    block(ctx, tm, {0x0602AA72, 0x0602AA7E, 12});
    r[0] = a;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0602AAAE(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AAAE);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AAAE, 0x0602AABC, 16});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);
    r[14] = r[4];
    u32 m = absolute(ctx, tm, ld32(r[14] + rec::kZ), 0x0602AAC0);
    block(ctx, tm, {0x0602AAC0, 0x0602AAC4, 6});
    if (i32(m) >= i32(ld32(r[15]))) {
        block(ctx, tm, {0x0602AAC6, 0x0602AAC8, 4});
        m = ld32(r[15]);
    } else {
        block(ctx, tm, {0x0602AACA, 0x0602AACC, 3});
        m = absolute(ctx, tm, ld32(r[14] + rec::kZ), 0x0602AAD0);
    }
    // m >> 17 as the game forms it: one arithmetic step, then sixteen logical.
    block(ctx, tm, {0x0602AAD2, 0x0602AAF0, 24});
    const u32 n = exts16((u32(i32(m) >> 1)) >> 16);
    r[5] = lds8(ld32(r[15] + 4) + n) << 12;
    r[4] = r[14];
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);

    // The z-velocity step, returning straight to this routine's caller.
    block(ctx, tm, {0x0602AA80, 0x0602AA8A, 12});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    const u32 z = ld32(r[14] + rec::kZ);
    const u32 a = absolute(ctx, tm, z, 0x0602AA8E);
    block(ctx, tm, {0x0602AA8E, 0x0602AA92, 5});
    if (i32(a) < i32(r[13])) {
        block(ctx, tm, {0x0602AA94, 0x0602AA98, 6});
        st32(r[14] + rec::kVelocityZ, 0 - z);
    } else {
        block(ctx, tm, {0x0602AA9A, 0x0602AA9E, 6});
        st32(r[14] + rec::kVelocityZ, i32(z) > 0 ? 0 - r[13] : r[13]);
    }
    block(ctx, tm, {0x0602AAA0, 0x0602AAAC, 12});
    r[0] = a;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0602AAF4(SH2Context& ctx) {
    add_scroll(ctx, r_0602AAF4, rec::kVelocityX, 0, 44);
}
void f_0602AB28(SH2Context& ctx) {
    add_scroll(ctx, r_0602AB28, rec::kX, 0, 32);
}
void f_0602AB44(SH2Context& ctx) {
    add_scroll(ctx, r_0602AB44, rec::kVelocityX, 6, 50);
}

void f_0602AB84(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AB84);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AB84, 0x0602AB8C, 11});
    r[4] = kPlayerFlags;
    r[0] = lds16(r[4]) | kStageEnemyDestroyed;
    st16(r[4], r[0]);
    rts(ctx);
}

} // namespace p_mnk
