// Whether an enemy counts as visible. The screen tests take a record the
// projection has already placed and compare its screen position with the half
// screen, widened by its projected size or a margin; a value on the limit is
// off screen. The view-volume tests compare the record's position with limits
// that widen as z falls below zero; a value on the limit is inside. The slot
// forms never report a slot that a player's web lock still holds, so such an
// object is never freed by them. Every test leaves r0 = 0 for visible and
// r0 = -1 for not.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0604EBBA{module, 0x0604EBBA, f_0604EBBA, 33};
Routine r_0604EBFC{module, 0x0604EBFC, f_0604EBFC, 58};
Routine r_0604EC70{module, 0x0604EC70, f_0604EC70, 35};
Routine r_0604ECB6{module, 0x0604ECB6, f_0604ECB6, 29};
Routine r_0604ECF0{module, 0x0604ECF0, f_0604ECF0, 26};
Routine r_0604ED24{module, 0x0604ED24, f_0604ED24, 61};
Routine r_0604ED9E{module, 0x0604ED9E, f_0604ED9E, 61};

namespace {
using remains_steps::Walk;
using namespace kit_data;
constexpr u32 kVisible = 0;
constexpr u32 kHidden = 0xFFFFFFFF;
// Record fields, from the record; the slot form sees them 16 bytes further on.
constexpr u32 kSize = 0x00;
constexpr u32 kScreenX = 0x0C;
constexpr u32 kScreenY = 0x0E;
constexpr u32 kX = 0x24;
constexpr u32 kY = 0x28;
constexpr u32 kZ = 0x2C;
constexpr u32 kZoom = 0x50;
constexpr u32 kSlotRecord = 0x10;

bool less(u32 a, u32 b) {
    return i32(a) < i32(b);
}
bool greater(u32 a, u32 b) {
    return i32(a) > i32(b);
}
u32 magnitude(u32 v) {
    return i32(v) > 0 ? v : 0u - v;
}

// 2.0 for z at or above 0, else 2.0 + 256 per whole unit below (the floor of z).
u32 widening(u32 z) {
    if (i32(z) >= 0) return kBaseWidening;
    return kBaseWidening + 256u * magnitude(u32(i32(z) >> 16));
}
// The record's projected half-size: size byte times zoom word, over 256.
u32 projected_size(u32 record) {
    return u32(i32(ld8(record + kSize) * lds16(record + kZoom)) >> 8);
}

// The opening that saves PR, and the closing that restores it and returns r0.
void open(SH2Context& ctx) {
    push(ctx, ctx.pr);
}
void close(Walk& w, u32 result) {
    w.run(3);
    SH2Context& ctx = w.c.ctx;
    ctx.pr = pop(ctx);
    ctx.r[0] = result;
    rts(ctx);
}
void finish(Walk& w, u32 result) {
    w.run(2);
    w.c.ctx.r[0] = result;
    rts(w.c.ctx);
}

// The view-volume comparison on record fields at base: y first, then x.
u32 view_volume(Walk& w, u32 base, u32 margin) {
    w.run(8);
    const u32 factor = widening(ld32(base + kZ));
    const u32 s = ld8(base + kSize) + margin;
    w.run(9);
    if (greater(magnitude(ld32(base + kY)), (s + kHalfHeight) * factor)) return kHidden;
    w.run(7);
    if (greater(magnitude(ld32(base + kX)), (s + kHalfWidth) * factor)) return kHidden;
    return kVisible;
}
} // namespace

void f_0604EBFC(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EBFC);
    Walk w{c, 0};
    w.run(4);
    open(ctx);
    const u32 record = ctx.r[4];
    w.run(6);
    u32 limit = projected_size(record) + kHalfWidth;
    if (!less(w.call(f_06056D1C, lds16(record + kScreenX)), limit)) return close(w, kHidden);
    w.run(6);
    limit = projected_size(record) + kHalfHeight;
    if (!less(w.call(f_06056D1C, lds16(record + kScreenY)), limit)) return close(w, kHidden);
    close(w, kVisible);
}

void f_0604EC70(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EC70);
    Walk w{c, 0};
    w.run(5);
    open(ctx);
    ctx.r[15] -= 4;
    const u32 frame = ctx.r[15];
    const u32 record = ctx.r[4];
    st16(frame, ctx.r[5]);
    w.run(3);
    if (!less(w.call(f_06056D1C, lds16(record + kScreenX)), lds16(frame) + kHalfWidth)) {
        ctx.r[15] += 4;
        return close(w, kHidden);
    }
    w.run(3);
    const bool inside = less(w.call(f_06056D1C, lds16(record + kScreenY)), lds16(frame) + kHalfHeight);
    ctx.r[15] += 4;
    close(w, inside ? kVisible : kHidden);
}

void f_0604EBBA(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604EBBA);
    Walk w{c, 0};
    w.run(5);
    open(ctx);
    const u32 record = ctx.r[4];
    const u32 depth = ld32(kCameraPosition + 8) - ld32(record + kZ);
    if (i32(depth) < 0) return close(w, kHidden);
    close(w, w.call(f_0604EBFC, record));
}

void f_0604ED9E(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604ED9E);
    Walk w{c, 0};
    w.run(3);
    ctx.r[15] -= 4;
    st16(ctx.r[15], ctx.r[5]);
    const u32 margin = lds16(ctx.r[15]);
    const u32 result = view_volume(w, ctx.r[4], margin);
    ctx.r[15] += 4;
    finish(w, result);
}

void f_0604ECF0(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604ECF0);
    Walk w{c, 0};
    w.run(6);
    open(ctx);
    const u32 record = ctx.r[4];
    if (greater(magnitude(ld32(record + kZ)), kDepthCutOff)) return close(w, kHidden);
    close(w, w.call(f_0604ED9E, record, 0u));
}

void f_0604ED24(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604ED24);
    Walk w{c, 0};
    w.run(4);
    push(ctx, ctx.r[14]);
    open(ctx);
    const u32 slot = ctx.r[14] = ctx.r[4];
    const u32 locked = w.call(find_enemy_web_lock_060214E0, slot);
    const u32 result = locked == kHidden ? kVisible : view_volume(w, slot + kSlotRecord, 0);
    w.run(2);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    finish(w, result);
}

void f_0604ECB6(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604ECB6);
    Walk w{c, 0};
    w.run(4);
    push(ctx, ctx.r[14]);
    open(ctx);
    const u32 slot = ctx.r[14] = ctx.r[4];
    u32 result = kVisible;
    if (w.call(find_enemy_web_lock_060214E0, slot) != kHidden) {
        w.run(6);
        if (greater(magnitude(ld32(slot + kSlotRecord + kZ)), kDepthCutOff))
            result = kHidden;
        else
            result = w.call(f_0604ED24, slot);
    }
    w.run(2);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    finish(w, result);
}

} // namespace p_mnk
