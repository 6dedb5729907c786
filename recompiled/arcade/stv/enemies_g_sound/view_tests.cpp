// Whether an object is in view: 0 in view, -1 out. The screen tests compare
// the projected position with half the picture (176 by 112) widened by the
// projected size or a margin, strictly. The view-volume tests compare the
// record's own position with limits that grow with depth, inclusively; a
// slot that a player's web lock holds is in view wherever it is.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0604ADB4{module, 0x0604ADB4, f_0604ADB4, 15};
Routine r_0604ADD2{module, 0x0604ADD2, f_0604ADD2, 73};
Routine r_0604AE64{module, 0x0604AE64, f_0604AE64, 35};
Routine r_0604AEAA{module, 0x0604AEAA, f_0604AEAA, 29};
Routine r_0604AEE4{module, 0x0604AEE4, f_0604AEE4, 18};
Routine r_0604AF08{module, 0x0604AF08, f_0604AF08, 71};
Routine r_0604AF96{module, 0x0604AF96, f_0604AF96, 56};

namespace {
using namespace enemies_g;

// Whole screen units: half of a 352 by 224 picture, measured from its centre, so a test on |x| or
// |y| covers both sides at once.
constexpr i32 kHalfWidth = 176, kHalfHeight = 112;
// 512.0 in 16.16 fixed point. The depth factor reaches 4.0 at this distance on the negative side,
// where a record of size 0 is in view up to 704 across and 448 up or down.
constexpr u32 kDepthLimit = 0x02000000;
constexpr u32 kFactorBase = 0x00020000;
constexpr u32 kOut = 0xFFFFFFFF, kIn = 0;
constexpr u32 kScreenX = 12, kScreenY = 14, kScaleWord = 80;
constexpr u32 kX = 36, kY = 40, kZ = 44;

// |v| of a screen coordinate through the library.
i32 screen_magnitude(SH2Context& ctx, const Timing& tm, u32 half_word, u32 ret) {
    // The coordinate is a signed halfword, so it is sign-extended first; otherwise -1 would be
    // measured as 65535.
    ctx.r[4] = exts16(half_word);
    return i32(enemies_bc::call_fn(ctx, tm, f_0605376C, ret));
}
// The factor is 16.16: 2.0 for zero or positive z, plus 1/256 for each whole unit of negative z.
// At z = -256.0, whole is -256 and the result is 0x10000 + 0x20000, or 3.0. The shift rounds down,
// so -0.5 already counts as one unit.
u32 depth_factor(u32 z) {
    if (i32(z) >= 0) return kFactorBase;
    const u32 whole = u32(i32(z) >> 16);
    return (magnitude(whole) << 8) + kFactorBase;
}
// The view volume of the record at r: |y| then |x| against (t + half) x F;
// keep(t) runs between the depth and the first test.
template <typename Keep> u32 volume(u32 r, u32 size, Keep keep) {
    // The size is in whole units and F is 16.16, so the products compare directly with the 16.16
    // position. With t = 16 and F = 3.0 the y limit is 128 x 3 = 384.0, and a record exactly on it
    // is still in view.
    const u32 f = depth_factor(ld32(r + kZ));
    const i32 ay = i32(magnitude(ld32(r + kY)));
    const u32 t = keep(size);
    if (ay > i32((t + kHalfHeight) * f)) return kOut;
    return i32(magnitude(ld32(r + kX))) > i32((t + kHalfWidth) * f) ? kOut : kIn;
}
bool web_locked(SH2Context& ctx, const Timing& tm, u32 obj, u32 ret) {
    ctx.r[4] = obj;
    return enemies_bc::call_fn(ctx, tm, f_0601E420, ret) == kOut;
}
} // namespace

void f_0604ADB4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604ADB4);
    push(ctx, ctx.pr);
    // A record whose z is greater than the camera's is out without a screen test; equal z goes on
    // to f_0604ADD2, which finds the record still in r4 and leaves its answer in r0.
    if (i32(ld32(kCameraZ) - ld32(ctx.r[4] + kZ)) < 0)
        ctx.r[0] = kOut;
    else
        enemies_bc::call_fn(ctx, tm, f_0604ADD2, 0x0604ADCA);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0604ADD2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604ADD2);
    const u32 record = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    // The record's first byte is its size and the scale word is signed 8.8, so the product is
    // shifted back by 8. Size 32 at scale 0x0100 adds 32: limit_x becomes 208, and |x| = 207 is in
    // view while 208 is out.
    const auto widened = [&](i32 half) {
        return (i32(ld8(record) * exts16(ld16(record + kScaleWord))) >> 8) + half;
    };
    const i32 limit_x = widened(kHalfWidth);
    u32 result = kOut;
    // The result starts as out, so a failed x test skips the y limit and the second library call.
    if (limit_x > screen_magnitude(ctx, tm, ld16(record + kScreenX), 0x0604AE00)) {
        const i32 limit_y = widened(kHalfHeight);
        result = limit_y > screen_magnitude(ctx, tm, ld16(record + kScreenY), 0x0604AE32) ? kIn : kOut;
    }
    ctx.r[0] = result;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_0604AE64(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604AE64);
    const u32 record = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    st32(ctx.r[15], record);
    // Only the low halfword of r5 counts, read back with its sign. A negative margin therefore
    // narrows the picture: -16 gives limits of 160 and 96.
    st16(ctx.r[15] + 4, ctx.r[5]);
    const i32 margin = i32(lds16(ctx.r[15] + 4));
    u32 result = kOut;
    if (kHalfWidth + margin > screen_magnitude(ctx, tm, ld16(record + kScreenX), 0x0604AE80))
        result = kHalfHeight + margin > screen_magnitude(ctx, tm, ld16(record + kScreenY), 0x0604AE96) ? kIn
                                                                                                       : kOut;
    ctx.r[0] = result;
    ctx.r[15] += 8;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_0604AEAA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604AEAA);
    const u32 obj = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    // The lock is asked about before the depth, so a held slot stays in view even beyond the depth
    // limit.
    if (web_locked(ctx, tm, obj, 0x0604AEB6)) {
        ctx.r[0] = kIn;
    } else if (i32(magnitude(ld32(obj + slot::kZ))) > i32(kDepthLimit)) {
        ctx.r[0] = kOut;
    } else {
        // r4 is loaded again because the lock query is a call and may have changed it. f_0604AF08
        // repeats that query for callers that enter there directly.
        ctx.r[4] = obj;
        enemies_bc::call_fn(ctx, tm, f_0604AF08, 0x0604AEDA);
    }
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_0604AF08(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604AF08);
    const u32 obj = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    // The volume is measured on the record inside the slot, but the size comes from the slot's own
    // size byte. There is no depth limit here; f_0604AEAA applies it beforehand.
    ctx.r[0] = web_locked(ctx, tm, obj, 0x0604AF14)
                   ? kIn
                   : volume(obj + slot::kRecord, 0, [&](u32) { return ld8(obj + slot::kSize); });
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// The form for a bare record: it applies the same depth limit as f_0604AEAA but asks about no
// lock, and passes a margin of 0.
void f_0604AEE4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604AEE4);
    push(ctx, ctx.pr);
    if (i32(magnitude(ld32(ctx.r[4] + kZ))) > i32(kDepthLimit)) {
        ctx.r[0] = kOut;
    } else {
        ctx.r[5] = 0;
        enemies_bc::call_fn(ctx, tm, f_0604AF96, 0x0604AF00);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0604AF96(SH2Context& ctx) {
    core_entry(ctx, r_0604AF96);
    const u32 record = ctx.r[4];
    push(ctx, ctx.macl);
    ctx.r[15] -= 4;
    const u32 margin = exts16(ctx.r[5]);
    // The size byte is unsigned and the margin signed. Their sum may be negative, as with size 8
    // and margin -16: t wraps to -8, and adding 112 brings it back to 104.
    ctx.r[0] = volume(record, margin, [&](u32 m) {
        const u32 t = ld8(record) + m;
        st32(ctx.r[15], t);
        return t;
    });
    ctx.r[15] += 4;
    ctx.macl = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
