// Linked scenery entries: the search by id that links an object or picks a
// shadow plane, the placements that keep a linked object on its entry, and a
// point carried into an entry's frame. The placements trust the slot's link
// as it stands, also a stale one left by a search that found nothing.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

// Ties objects to entries of one table and places them relative to those entries. One search
// serves the shadow plane choice, the linking and the point conversion; these return 0 on a match,
// and -1 without storing a result otherwise. Linking puts the entry's address into the slot, and
// the placements follow that address unchecked, so a link must have succeeded before them. The
// placements differ in which coordinates they touch and in whether they step the old position or
// rebuild it from the object's offset.
Routine r_060155A4{module, 0x060155A4, f_060155A4, 44};
Routine r_060155FC{module, 0x060155FC, f_060155FC, 44};
Routine r_06015654{module, 0x06015654, f_06015654, 38};
Routine r_060156A0{module, 0x060156A0, f_060156A0, 8};
Routine r_060156B0{module, 0x060156B0, f_060156B0, 7};
Routine r_060156D8{module, 0x060156D8, f_060156D8, 16};
Routine r_060156F8{module, 0x060156F8, f_060156F8, 34};
Routine r_0601573C{module, 0x0601573C, f_0601573C, 38};
Routine r_06015898{module, 0x06015898, f_06015898, 72};

namespace {
using namespace linked_field;

// The first entry in use that carries the id's low 16 bits, or 0.
u32 find_entry(SH2Context& ctx, const Timing& tm, u32 id, u32 loop_at) {
    // Entries are tried in table order, so the lowest wins among duplicates. Only the low half of
    // the id counts: 0x10005 finds the entry with id 5. The result is an address, which lets 0
    // stand for no match.
    for (u32 i = 0; i < kLinkedEntries; i++) {
        const u32 e = kLinkedEntryTable + i * kLinkedEntrySize;
        if (i > 0) branch_poll(ctx, tm);
        block(ctx, tm, {loop_at, loop_at + 6, 7});
        if ((ld16(e + kFlags) & kInUse) == 0) continue;
        block(ctx, tm, {loop_at + 8, loop_at + 14, 7});
        if (ld16(e + kId) == (id & 0xFFFF)) return e;
    }
    return 0;
}

void choose_plane(SH2Context& ctx, const Routine& self, u32 plane) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 14, 16});
    // r12 is left out because this routine does not use it. The pops below must mirror this order
    // exactly.
    for (int i : {14, 13, 11, 10, 9, 8})
        push(ctx, r[i]);
    const u32 e = find_entry(ctx, tm, r[4], at + 16);
    r[5] = kLinkedEntrySize;
    if (e != 0) {
        block(ctx, tm, {at + 48, at + 60, 12});
        // Only a match writes here; after a failed search the plane and the flag keep their
        // earlier values. Both planes raise the same flag.
        st32(plane, e);
        st8(kShadowPlaneFlag, 0xFF);
        r[0] = 0;
    } else {
        block(ctx, tm, {at + 62, at + 64, 2});
        r[0] = 0xFFFFFFFF;
    }
    block(ctx, tm, {at + 66, at + 86, 14});
    for (int i : {8, 9, 10, 11, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

// z on the entry's depth plus the object's own depth offset.
void depth_on_entry(u32 obj, u32 e) {
    st32(obj + helper_slot::kZ, ld32(e + kZ) + ld32(obj + helper_slot::kOffsetZ));
}

// x and y from the object's offset in the entry's frame at the entry's scale.
void offset_at_scale(SH2Context& ctx, const Routine& self, u32 whole_mask) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 20, 20});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = ld32(r[14] + helper_slot::kLink);
    depth_on_entry(r[14], r[13]);
    // The scale's high halfword is 8.8, so shifting the whole long right by 8 gives 16.16:
    // 0x01800000 becomes 0x00018000, or 1.5. An offset of 10.0 against an entry at 4.0 then gives
    // 6.0 * 1.5 = 9.0.
    r[0] = fixed_multiply(ctx, tm, ld32(r[14] + helper_slot::kOffsetX) - (ld32(r[13] + kX) & whole_mask),
                          ld32(r[13] + kScale) >> 8, at + 30);
    block(ctx, tm, {at + 30, at + 46, 16});
    st32(r[14] + helper_slot::kX, r[0]);
    r[0] = fixed_multiply(ctx, tm, ld32(r[14] + helper_slot::kOffsetY) - (ld32(r[13] + kY) & whole_mask),
                          ld32(r[13] + kScale) >> 8, at + 50);
    block(ctx, tm, {at + 50, at + 62, 14});
    st32(r[14] + helper_slot::kY, r[0]);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060155A4(SH2Context& ctx) {
    choose_plane(ctx, r_060155A4, kShadowPlane1);
}
void f_060155FC(SH2Context& ctx) {
    choose_plane(ctx, r_060155FC, kShadowPlane2);
}

void f_06015654(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06015654);
    u32* r = ctx.r;
    block(ctx, tm, {0x06015654, 0x06015662, 14});
    push_saved(ctx, 11);
    const u32 e = find_entry(ctx, tm, r[5], 0x06015664);
    if (e != 0) {
        block(ctx, tm, {0x06015680, 0x06015686, 6});
        r[5] = e;
        // The link changes only on a match, so an object whose search fails stays on its former
        // entry.
        st32(r[4] + helper_slot::kLink, e);
        r[0] = 0;
    } else {
        block(ctx, tm, {0x06015688, 0x0601568A, 2});
        r[0] = 0xFFFFFFFF;
    }
    block(ctx, tm, {0x0601568C, 0x0601569E, 12});
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_060156A0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060156A0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060156A0, 0x060156AE, 16});
    r[5] = ld32(r[4] + helper_slot::kLink);
    depth_on_entry(r[4], r[5]);
    // r0 ends up holding a field offset here, not the 0 or -1 of the searches, so it must not be
    // tested as a status.
    r[0] = helper_slot::kOffsetZ;
    rts(ctx);
}

void f_060156B0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060156B0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060156B0, 0x060156BC, 15});
    r[0] = helper_slot::kLink;
    r[5] = ld32(r[4] + r[0]);
    // The step is subtracted from the object's present y, so the effect adds up with each call:
    // 100 with a step of 3 gives 97, then 94. x and z stay as they are.
    st32(r[4] + helper_slot::kY, ld32(r[4] + helper_slot::kY) - ld32(r[5] + kStepY));
    rts(ctx);
}

void f_060156D8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060156D8);
    u32* r = ctx.r;
    block(ctx, tm, {0x060156D8, 0x060156F6, 35});
    r[5] = ld32(r[4] + helper_slot::kLink);
    depth_on_entry(r[4], r[5]);
    // x and y move by the entry's step and so build up over calls, while z is set outright from
    // the entry and can be repeated without drift.
    st32(r[4] + helper_slot::kX, ld32(r[4] + helper_slot::kX) - ld32(r[5] + kStepX));
    st32(r[4] + helper_slot::kY, ld32(r[4] + helper_slot::kY) - ld32(r[5] + kStepY));
    r[0] = helper_slot::kOffsetZ;
    rts(ctx);
}

void f_060156F8(SH2Context& ctx) {
    offset_at_scale(ctx, r_060156F8, 0xFFFFFFFF);
}
void f_0601573C(SH2Context& ctx) {
    // The mask drops the fraction of the entry's x and y before the subtraction, while the
    // object's offset keeps its own. It rounds down, also below zero: 4.75 becomes 4.0 and -0.25
    // becomes -1.0.
    offset_at_scale(ctx, r_0601573C, 0xFFFF0000);
}

void f_06015898(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06015898);
    u32* r = ctx.r;
    block(ctx, tm, {0x06015898, 0x060158AC, 20});
    for (int i : {14, 13, 12, 11, 10, 8})
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], kLinkedEntryTable);
    r[14] = r[5]; // result
    r[13] = r[6]; // point
    const u32 e = find_entry(ctx, tm, r[4], 0x060158AE);
    if (e == 0) {
        block(ctx, tm, {0x06015914, 0x06015916, 2});
        r[0] = 0xFFFFFFFF;
    } else {
        r[12] = e;
        // The same scale field is read as a signed halfword here, so 1.5 is 0x0180, or 384, and
        // goes with the 256 passed in r6.
        r[11] = lds16(e + kScale);
        // The divisions truncate toward zero: the scale is in 8.8 here.
        block(ctx, tm, {0x060158CA, 0x060158D6, 12});
        // Each coordinate of the point is read before the same one of the result is written, so r5
        // and r6 may name the same vector.
        r[4] = ld32(r[13] + 0) - ld32(r[12] + kX);
        r[5] = r[11];
        r[6] = 256;
        polled_call(ctx, tm, f_0600417C, 0x060158DA);
        st32(r[14] + 0, r[0]);
        block(ctx, tm, {0x060158DA, 0x060158E8, 14});
        r[4] = ld32(r[13] + 4) - ld32(r[12] + kY);
        r[5] = r[11];
        r[6] = 256;
        polled_call(ctx, tm, f_0600417C, 0x060158EC);
        st32(r[14] + 4, r[0]);
        block(ctx, tm, {0x060158EC, 0x060158FA, 14});
        // z is treated differently from x and y: the entry's depth is added, not subtracted, and
        // no scale is applied.
        st32(r[14] + 8, ld32(r[13] + 8) + ld32(r[12] + kZ));
        r[0] = 0;
    }
    block(ctx, tm, {0x06015918, 0x06015926, 16});
    r[15] += 4;
    ctx.pr = pop(ctx);
    for (int i : {8, 10, 11, 12, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
