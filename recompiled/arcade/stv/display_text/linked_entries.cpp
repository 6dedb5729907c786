// Linked background entries: the search by id that picks a frame entry or
// links an object, the placements that keep a linked object on its entry,
// the shadow points on an entry and a point carried into an entry found by
// id. None of them tests a link: a stale or zero one is read like any other.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_060135F4{module, 0x060135F4, f_060135F4, 44};
Routine r_0601364C{module, 0x0601364C, f_0601364C, 44};
Routine r_060136A4{module, 0x060136A4, f_060136A4, 38};
Routine r_060136F0{module, 0x060136F0, f_060136F0, 8};
Routine r_06013700{module, 0x06013700, f_06013700, 8};
Routine r_06013728{module, 0x06013728, f_06013728, 16};
Routine r_06013748{module, 0x06013748, f_06013748, 34};
Routine r_0601378C{module, 0x0601378C, f_0601378C, 38};
Routine r_060137D8{module, 0x060137D8, f_060137D8, 41};
Routine r_0601382A{module, 0x0601382A, f_0601382A, 53};
Routine r_06013894{module, 0x06013894, f_06013894, 42};
Routine r_060138E8{module, 0x060138E8, f_060138E8, 72};

namespace {
using namespace display_text;

// The first entry in use that carries the id's low 16 bits, or 0; a branch
// poll at each step back to the next entry.
u32 find_entry(SH2Context& ctx, const Timing& tm, u32 id) {
    for (u32 i = 0; i < kLinkedEntries; i++) {
        if (i > 0) branch_poll(ctx, tm);
        const u32 e = kLinkedEntryTable + i * kLinkedEntrySize;
        if ((ld16(e + linked::kFlags) & linked::kInUse) == 0) continue;
        if (ld16(e + linked::kId) == (id & 0xFFFF)) return e;
    }
    return 0;
}

void select_frame_entry(SH2Context& ctx, const Routine& self, u32 into) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    for (int i : {14, 13, 11, 10, 9, 8})
        push(ctx, r[i]);
    const u32 e = find_entry(ctx, tm, r[4]);
    r[5] = kLinkedEntrySize;
    if (e != 0) {
        st32(into, e);
        st8(kShadowFlag, 0xFF);
        r[0] = 0;
    } else {
        r[0] = 0xFFFFFFFF;
    }
    for (int i : {8, 9, 10, 11, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

void depth_on_entry(u32 obj, u32 e) {
    st32(obj + placed::kZ, ld32(e + linked::kZ) + ld32(obj + placed::kOffsetZ));
}

// x and y from the object's place on the screen, at the screen's scale.
void scaled_on_entry(SH2Context& ctx, const Routine& self, u32 whole_mask) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = ld32(r[14] + placed::kLink);
    depth_on_entry(r[14], r[13]);
    for (u32 k = 0; k < 2; k++) {
        const u32 own = ld32(r[14] + placed::kOffsetX + 4 * k);
        const u32 screen = ld32(r[13] + linked::kX + 4 * k) & whole_mask;
        const u32 v =
            fixed_multiply(ctx, tm, own - screen, ld32(r[13] + linked::kScale) >> 8, at + 0x16 + 0x14 * k);
        st32(r[14] + placed::kX + 4 * k, v);
    }
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// The shadow of object r4 on entry e into the three longs at r5: x and y moved
// by the height over the entry along shadow_slope, z the entry's depth.
void shadow_on(SH2Context& ctx, const Timing& tm, u32 e, u32 at) {
    u32* r = ctx.r;
    const u32 obj = r[4], out = r[5];
    r[4] = ld32(obj + placed::kZ) - ld32(e + linked::kZ);
    r[5] = ld32(kShadowDivisor);
    polled_call(ctx, tm, f_06057B38, at);
    const u32 q = r[0];
    for (u32 k = 0; k < 2; k++) {
        const u32 v = fixed_multiply(ctx, tm, ld32(kDepthFactorX + 4 * k), q, at + 0x10 * (k + 1));
        r[0] = v + ld32(obj + placed::kX + 4 * k);
        st32(out + 4 * k, r[0]);
    }
    st32(out + 8, ld32(e + linked::kZ));
}

void shadow(SH2Context& ctx, const Routine& self, int lowest, u32 entry_at, u32 at) {
    const Timing tm = core_entry(ctx, self);
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    const u32 e = entry_at != 0 ? ld32(entry_at) : ld32(ctx.r[4] + placed::kLink);
    shadow_on(ctx, tm, e, at);
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}
} // namespace

void f_060135F4(SH2Context& ctx) {
    select_frame_entry(ctx, r_060135F4, kLinkedEntryPointer);
}
void f_0601364C(SH2Context& ctx) {
    select_frame_entry(ctx, r_0601364C, kSecondFrameEntry);
}

void f_060136A4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060136A4);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    const u32 e = find_entry(ctx, tm, r[5]);
    if (e != 0) {
        r[5] = e;
        st32(r[4] + placed::kLink, e);
        r[0] = 0;
    } else {
        r[0] = 0xFFFFFFFF;
    }
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_060136F0(SH2Context& ctx) {
    core_entry(ctx, r_060136F0);
    depth_on_entry(ctx.r[4], ld32(ctx.r[4] + placed::kLink));
    rts(ctx);
}

void f_06013700(SH2Context& ctx) {
    core_entry(ctx, r_06013700);
    const u32 obj = ctx.r[4], e = ld32(obj + placed::kLink);
    st32(obj + placed::kY, ld32(obj + placed::kY) - ld32(e + linked::kStepY));
    rts(ctx);
}

void f_06013728(SH2Context& ctx) {
    core_entry(ctx, r_06013728);
    const u32 obj = ctx.r[4], e = ld32(obj + placed::kLink);
    depth_on_entry(obj, e);
    st32(obj + placed::kX, ld32(obj + placed::kX) - ld32(e + linked::kStepX));
    st32(obj + placed::kY, ld32(obj + placed::kY) - ld32(e + linked::kStepY));
    rts(ctx);
}

void f_06013748(SH2Context& ctx) {
    scaled_on_entry(ctx, r_06013748, 0xFFFFFFFF);
}
void f_0601378C(SH2Context& ctx) {
    scaled_on_entry(ctx, r_0601378C, 0xFFFF0000);
}

void f_060137D8(SH2Context& ctx) {
    shadow(ctx, r_060137D8, 10, 0, 0x060137EE);
}
void f_0601382A(SH2Context& ctx) {
    shadow(ctx, r_0601382A, 11, kLinkedEntryPointer, 0x06013842);
}
void f_06013894(SH2Context& ctx) {
    shadow(ctx, r_06013894, 11, kSecondFrameEntry, 0x060138AA);
    ctx.r[0] = 0;
}

void f_060138E8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060138E8);
    u32* r = ctx.r;
    for (int i : {14, 13, 12, 11, 10, 8})
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[14] = r[5]; // result
    r[13] = r[6]; // point
    const u32 e = find_entry(ctx, tm, r[4]);
    if (e == 0) {
        r[0] = 0xFFFFFFFF;
    } else {
        r[12] = e;
        // (point - entry) x scale / 256, truncated toward zero; each input long
        // is read after the result long before it is written.
        for (u32 k = 0; k < 2; k++) {
            r[4] = ld32(r[13] + 4 * k) - ld32(r[12] + linked::kX + 4 * k);
            r[5] = lds16(r[12] + linked::kScale);
            r[6] = 0x100;
            polled_call(ctx, tm, f_060041A4, 0x06013918 + 0x14 * k);
            st32(r[14] + 4 * k, r[0]);
        }
        st32(r[14] + 8, ld32(r[13] + 8) + ld32(r[12] + linked::kZ));
        r[0] = 0;
    }
    ctx.pr = pop(ctx);
    for (int i : {8, 10, 11, 12, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
