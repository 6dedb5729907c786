// The object table's clears, spawns and removals. A slot is free while its
// kind byte is 0; a spawn is a first-fit scan over its range and writes only
// the header, so the rest of the slot is what its previous object left.
#include "recompiled/arcade/stv/core_modes/object_slots.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_06005C50{module, 0x06005C50, f_06005C50, 28};
Routine r_06005C88{module, 0x06005C88, f_06005C88, 13};
Routine r_06005CA4{module, 0x06005CA4, f_06005CA4, 26};
Routine r_06005CD8{module, 0x06005CD8, f_06005CD8, 46};
Routine r_06005D8C{module, 0x06005D8C, f_06005D8C, 50};
Routine r_06005E34{module, 0x06005E34, f_06005E34, 34};
Routine r_06005E78{module, 0x06005E78, f_06005E78, 44};

namespace {

// The range spawners' search: bits 0-14 of r6 count the slots, bit 15 turns
// the search downward from the range's top. Returns the slot taken, or 0.
u32 spawn_in_range(SH2Context& ctx, const Timing& tm, bool empty_children) {
    u32* r = ctx.r;
    const u32 n = r[6] & 0x7FFF;
    const bool down = (r[6] & 0x8000) != 0;
    const SlotSpan span = slot_span(r[5], n);
    for (u32 i = 0; i < span.hi - span.lo; i++) {
        const u32 slot = object_slot(down ? span.hi - 1 - i : span.lo + i);
        if (ld8(slot + object::kKind) == 0) {
            start_object(slot, r[4], 0);
            if (empty_children) st8(slot + object::kChildCount, r[7]);
            return slot;
        }
        if (i + 1 < span.hi - span.lo) branch_poll(ctx, tm);
    }
    return 0;
}
} // namespace

void f_06005C50(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005C50);
    for (u32 i = 0; i < kObjectSlots; i += 3) {
        for (u32 k = i; k < i + 3; k++) {
            const u32 slot = object_slot(k);
            st8(slot + object::kKind, 0);
            st8(slot + object::kPhase, 0);
            st8(slot + object::kHeader3, 0);
            st8(slot + object::kHeader1, 0);
            st32(slot + object::kHandler, 0);
        }
        if (i + 3 < kObjectSlots) branch_poll(ctx, tm);
    }
    ctx.r[0] = 0;
    rts(ctx);
}

void f_06005C88(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005C88);
    for (u32 a = kObjectTable; a < kObjectTableEnd; a += 12) {
        st32(a, 0);
        st32(a + 4, 0);
        st32(a + 8, 0);
        if (a + 12 < kObjectTableEnd) branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_06005CA4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005CA4);
    push(ctx, ctx.r[14]);
    u32 slot = kObjectTable;
    for (; slot != kObjectTableEnd; slot += kObjectSlotSize) {
        if (ld8(slot + object::kKind) == 0) {
            start_object(slot, ctx.r[4], 0);
            break;
        }
        if (slot + kObjectSlotSize != kObjectTableEnd) branch_poll(ctx, tm);
    }
    ctx.r[0] = slot;
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_06005CD8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005CD8);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    ctx.r[0] = spawn_in_range(ctx, tm, false);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// The child-record count is written from r7, which the routine first clears.
void f_06005D8C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005D8C);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    ctx.r[7] = 0;
    ctx.r[0] = spawn_in_range(ctx, tm, true);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// Only the kind byte changes: child records stay reserved.
void f_06005E34(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005E34);
    push(ctx, ctx.r[14]);
    const SlotSpan span = slot_span(ctx.r[5], exts16(ctx.r[6]));
    for (u32 k = span.lo; k < span.hi; k++) {
        const u32 slot = object_slot(k);
        if (ld32(slot + object::kHandler) == ctx.r[4]) st8(slot + object::kKind, 0);
        if (k + 1 < span.hi) branch_poll(ctx, tm);
    }
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// The kind is kept in a stack cell and re-read for every slot; a match's
// child records are released before its kind byte is cleared.
void f_06005E78(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005E78);
    for (int i = 14; i >= 10; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    const u32 cell = ctx.r[15];
    st8(cell, ctx.r[4]);
    const SlotSpan span = slot_span(ctx.r[5], exts16(ctx.r[6]));
    for (u32 k = span.lo; k < span.hi; k++) {
        const u32 slot = object_slot(k);
        if (ld8(slot + object::kKind) == ld8(cell)) {
            ctx.r[4] = slot;
            branch_poll(ctx, tm);
            call(ctx, f_06015792, 0x06005EB4);
            st8(slot + object::kKind, 0);
        }
        if (k + 1 < span.hi) branch_poll(ctx, tm);
    }
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    for (int i = 10; i <= 14; i++)
        ctx.r[i] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
