// Starting an object in a chosen slot, the linked-child allocator, the search
// by kind, and the runner that calls every active slot's handler once a frame.
#include "recompiled/arcade/stv/core_modes/object_slots.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_06005ED0{module, 0x06005ED0, f_06005ED0, 36};
Routine r_06005F14{module, 0x06005F14, f_06005F14, 18};
Routine r_06005F38{module, 0x06005F38, f_06005F38, 24};
Routine r_06005F68{module, 0x06005F68, f_06005F68, 9};
Routine r_06005F7A{module, 0x06005F7A, f_06005F7A, 26};
Routine r_06005FC8{module, 0x06005FC8, f_06005FC8, 34};

namespace {
} // namespace

void f_06005ED0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005ED0);
    u32* r = ctx.r;
    const u32 first = object_slot(kChildSlotFirst);
    const u32 end = object_slot(kChildSlotFirst + kChildSlotCount);
    u32 slot = first;
    for (; slot != end; slot += kObjectSlotSize) {
        if (ld8(slot + object::kKind) == 0) {
            start_object(slot, r[5], 0);
            st8(slot + object::kChildCount, 0);
            st32(slot + object::kParent, r[4]);
            st8(slot + object::kParentKind, ld8(r[4] + object::kKind));
            break;
        }
        if (slot + kObjectSlotSize != end) branch_poll(ctx, tm);
    }
    r[0] = slot == end ? kObjectTableEnd : slot;
    rts(ctx);
}

void f_06005F14(SH2Context& ctx) {
    core_entry(ctx, r_06005F14);
    const u32 slot = object_slot(exts16(ctx.r[5]));
    start_object(slot, ctx.r[4], 0);
    ctx.r[0] = slot;
    rts(ctx);
}

void f_06005F38(SH2Context& ctx) {
    core_entry(ctx, r_06005F38);
    const u32 slot = object_slot(exts16(ctx.r[5]));
    start_object(slot, ctx.r[4], 0);
    st8(slot + object::kChildCount, 0);
    st16(slot + object::kStartWord, ctx.r[6]);
    ctx.r[0] = slot;
    rts(ctx);
}

// Phase 1, so the new handler skips its set-up.
void f_06005F68(SH2Context& ctx) {
    core_entry(ctx, r_06005F68);
    start_object(ctx.r[5], ctx.r[4], 1);
    ctx.r[0] = 0;
    rts(ctx);
}

void f_06005F7A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005F7A);
    const u32 kind = ctx.r[4] & 0xFFFF;
    const i32 n = i32(exts16(ctx.r[6]));
    ctx.r[0] = 0;
    if (n <= 0) return rts(ctx);
    const SlotSpan span = slot_span(ctx.r[5], u32(n));
    for (u32 k = span.lo; k < span.hi; k++) {
        const u32 slot = object_slot(k);
        if (ld8(slot + object::kKind) == kind) {
            ctx.r[0] = slot;
            break;
        }
        if (k + 1 < span.hi) branch_poll(ctx, tm);
    }
    rts(ctx);
}

// The cursor and end live in r14 and r13 across the handlers' calls and are
// read back from them after each, as the game's loop does.
void f_06005FC8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005FC8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    branch_poll(ctx, tm);
    call(ctx, f_0604B8B2, 0x06005FD4);
    r[14] = kObjectTable;
    r[13] = kObjectTableEnd;
    do {
        const u32 kind = ld8(r[14] + object::kKind);
        if (kind != 0) {
            r[2] = exts8(kind);
            r[3] = ld32(r[14] + object::kHandler);
            r[4] = r[14];
            branch_poll(ctx, tm);
            call_via(ctx, r[3], 0x06005FE8);
        }
        r[14] += kObjectSlotSize;
        if (r[14] != r[13]) branch_poll(ctx, tm);
    } while (r[14] != r[13]);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_0604B7DC);
}

} // namespace p_stv
