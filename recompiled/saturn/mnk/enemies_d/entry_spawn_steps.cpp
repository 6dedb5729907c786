// The spawn steps through which large enemies give off effect children near
// the depth of a scenery entry, and the selector that picks one by stage and
// by the current entry's state word. Each step spawns at most one child a
// call into slots 320-383 and keeps its memory in the caller's counter (and
// side word); the children run the handler the descriptor names.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_06048A3E{module, 0x06048A3E, f_06048A3E, 48};
Routine r_06048ABA{module, 0x06048ABA, f_06048ABA, 106};
Routine r_06048B8E{module, 0x06048B8E, f_06048B8E, 64};
Routine r_0604903A{module, 0x0604903A, f_0604903A, 102};
Routine r_0604913E{module, 0x0604913E, f_0604913E, 115};

namespace {
using namespace spawn_step;

u32 entry_z(u32 pointer) {
    return ld32(ld32(pointer) + linked_field::kZ);
}

u32 spawn_child(const HandlerCode& k, u32 slot, u32 descriptor, u32 jsr) {
    return k.call(f_0602B58E, jsr, slot + kit_slot::kRecord, descriptor, kChildFirstSlot, kChildSlots);
}

// The child words every second-entry step leaves for the child's handler.
void mark_child(u32 child, u32 descriptor) {
    st16(child + child_word::kSize, ld16(descriptor + descriptor::kSpread));
    st16(child + child_word::kFlag, (ld16(descriptor + descriptor::kMode) & 0xF0) == 0x10 ? 1 : 0);
    st16(child + child_word::kMarker, kSizeMarker);
}

// The decision of the second-entry steps: the side of the entry's depth, the
// side word, the mode, then the count whose period mask the step gives. The
// result is 1 for a stop, -1 for no child; 0 once a child is made and the
// caller's own placement may follow (the child in r0).
struct SideDecision {
    u32 result;
    u32 child;
};
SideDecision side_step(const HandlerCode& k, u32 slot, u32 counter, u32 descriptor, u32 side, u32 period,
                       u32 at) {
    const u32 d = ld32(slot + kit_slot::kZ) - entry_z(kShadowPlane2);
    k.run(at, at + 16, 14);
    const u32 s = kit_divide(k, d, magnitude(d), at + 18);
    k.run(at + 22, at + 34, 10);
    u32 key = 1;
    bool counted = false;
    const i32 recorded = i16(ld16(side));
    if (recorded == i32(kEveryCall)) {
        counted = true;
    } else {
        if (recorded == 0) {
            k.run(at + 36, at + 38, 3);
            st16(side, s);
        }
        k.run(at + 40, at + 44, 4);
        if (i16(s) == 0) {
            counted = true;
        } else if ((ld16(descriptor + descriptor::kMode) & 15) == kCrossingMode) {
            k.run(at + 46, at + 54, 8);
            if (lds16(side) != exts16(s)) {
                st16(side, s);
                counted = true;
            }
        } else {
            k.run(at + 56, at + 64, 7);
            if (i32(d) >= 0 && i32(d) <= i32(kWindowDepth)) {
                counted = true;
                key = d;
            }
        }
    }
    if (!counted) {
        k.run(at + 66, at + 72, 6);
        st16(counter, 0xFFFF);
        return {1, 0};
    }
    k.run(at + 74, at + 90, 14);
    const u32 count = (ld16(counter) + 1) & 0xFFFF;
    st16(counter, count);
    if ((count & period) != 0 && i16(key) != 1) return {0xFFFFFFFF, 0};
    k.run(at + 92, at + 98, 6);
    const u32 child = spawn_child(k, slot, descriptor, at + 100);
    k.run(at + 104, at + 106, 2);
    if (child == 0) return {0xFFFFFFFF, 0};
    return {0, child};
}

void leave_step(SH2Context& ctx, const HandlerCode& k, u32 at, u32 result, u32 locals, int lowest) {
    k.run(at, at + 10, 9);
    ctx.r[0] = result;
    ctx.r[15] += locals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}

} // namespace

// The selector: stage 5 takes the second-entry step with a fresh side word of
// 0; a current entry in state 1 the depth-band step; any other the
// depth-gated one. Only the copy on the caller's stack gets the handler.
void f_06048A3E(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06048A3E);
    u32* r = ctx.r;
    k.run(0, 0x0A, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[6];
    const u32 copy = r[15] + 12;
    if (ld32(kStagePhase) == kSecondEntryStage) {
        k.run(0x0C, 0x1E, 12);
        st16(r[15], 0);
        st32(copy + descriptor::kHandler, kLandingChild);
        r[5] = r[14];
        r[6] = copy;
        r[7] = r[15];
        polled_call(ctx, k.tm, f_0604903A, k.base + 0x22);
    } else if (ld16(ld32(kShadowPlane1) + kEntryState) == 1) {
        k.run(0x22, 0x36, 12);
        st32(copy + descriptor::kHandler, kFallingChild);
        r[5] = r[14];
        r[6] = copy;
        polled_call(ctx, k.tm, f_06048B8E, k.base + 0x3A);
    } else {
        k.run(0x3A, 0x4E, 10);
        st32(copy + descriptor::kHandler, kNormalChild);
        r[6] = r[14];
        r[7] = copy;
        polled_call(ctx, k.tm, f_06048ABA, k.base + 0x58);
    }
    k.run(0x58, 0x64, 6);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Depth-gated: while less than 32.0 above the current entry every eighth
// counted call spawns a child sent against the enemy's heading.
void f_06048ABA(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06048ABA);
    u32* r = ctx.r;
    k.run(0, 0x0C, 12);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 slot = r[4], counter = r[6], desc = r[7];
    const u32 speed = r[5] & 0xFFFF;
    st16(r[15], speed);
    r[14] = slot;
    r[13] = counter;
    r[12] = desc;
    const u32 d = ld32(slot + kit_slot::kZ) - entry_z(kShadowPlane1);
    k.run(0x0E, 0x24, 14);
    if (i32(d) > i32(kStopHeight) && (ld16(desc + descriptor::kMode) & 15) == kStopMode) {
        st16(counter, 0xFFFF);
        return leave_step(ctx, k, 0xC4, 0xFFFFFFFF, 4, 12);
    }
    k.run(0x26, 0x30, 8);
    if (i32(d) >= i32(kWindowDepth)) {
        st16(counter, 0xFFFF);
        return leave_step(ctx, k, 0xC4, 0, 4, 12);
    }
    k.run(0x32, 0x42, 12);
    const u32 count = (ld16(counter) + 1) & 0xFFFF;
    st16(counter, count);
    if ((count & 7) != 0) return leave_step(ctx, k, 0xC4, 0, 4, 12);
    const u32 child = spawn_child(k, slot, desc, 0x44);
    k.run(0x48, 0x4C, 4);
    if (child == 0) return leave_step(ctx, k, 0xC4, 0, 4, 12);
    r[11] = child;
    k.run(0x4E, 0x68, 18);
    st16(child + kit_part::kHeading, (ld16(slot + kit_part::kHeading) + 0x8000) & 0xFF00);
    st32(child + kit_part::kHeight, ld32(slot + kit_part::kHeight));
    st16(child + kit_part::kSpeed, ld16(r[15]));
    k.call(f_06034D68, 0x6A, child + kit_slot::kRecord);
    k.run(0x6E, 0x70, 2);
    k.call(f_060163C2, 0x72, child);
    k.run(0x76, 0xC2, 36);
    st32(child + slot::kParent, slot);
    st32(child + kit_part::kOffsetX, ld32(desc + descriptor::kOffsetX));
    st32(child + kit_part::kOffsetY, ld32(desc + descriptor::kOffsetY));
    st32(child + child_word::kBoxX, ld32(desc + descriptor::kSpreadX));
    st32(child + child_word::kBoxY, ld32(desc + descriptor::kSpreadY));
    st16(child + child_word::kSize, ld16(desc + descriptor::kSpread));
    st16(child + child_word::kFlag, (ld16(desc + descriptor::kMode) >> 8) & 0xFF);
    st16(child + child_word::kMarker, kSizeMarker);
    leave_step(ctx, k, 0xC4, 1, 4, 12);
}

// Depth-band: within 48.0 of the current entry, and the entry below -16.0,
// every fourth counted call spawns; the result tells the side.
void f_06048B8E(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06048B8E);
    u32* r = ctx.r;
    k.run(0, 0x0A, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 slot = r[4], counter = r[5], desc = r[6];
    st32(r[15], desc);
    st32(r[15] + 4, slot);
    r[14] = counter;
    r[7] = 0;
    const u32 ez = entry_z(kShadowPlane1);
    const u32 d = ld32(slot + kit_slot::kZ) - ez;
    k.run(0x0C, 0x26, 16);
    if (i32(magnitude(d)) >= i32(kBandDepth) || i32(ez) >= i32(kBandEntryLimit)) {
        k.run(0x28, 0x2C, 4);
        st16(counter, 0xFFFF);
        return leave_step(ctx, k, 0x74, 0, 8, 14);
    }
    k.run(0x2E, 0x3C, 10);
    const u32 result = i32(d) > 0 ? 1 : i32(d) > i32(kBandSideNear) ? 2 : 1;
    const u32 count = (ld16(counter) + 1) & 0xFFFF;
    st16(counter, count);
    k.run(0x3E, 0x48, 8);
    if ((count & 3) != 0) return leave_step(ctx, k, 0x74, result, 8, 14);
    const u32 child = spawn_child(k, ld32(r[15] + 4), ld32(r[15]), 0x4A);
    k.run(0x4E, 0x52, 4);
    if (child == 0) return leave_step(ctx, k, 0x74, result, 8, 14);
    k.run(0x54, 0x72, 14);
    st16(child + child_word::kSize, ld16(ld32(r[15]) + descriptor::kSpread));
    st16(child + child_word::kMarker, kSizeMarker);
    leave_step(ctx, k, 0x74, result, 8, 14);
}

// Second entry, every eighth count (or at once on a crossing or the
// every-call side word).
void f_0604903A(SH2Context& ctx) {
    const HandlerCode k(ctx, r_0604903A);
    u32* r = ctx.r;
    k.run(0, 0x0A, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 slot = r[4], counter = r[5], desc = r[6], side = r[7];
    st32(r[15], slot);
    r[14] = desc;
    r[13] = counter;
    const SideDecision sd = side_step(k, slot, counter, desc, side, 7, 0x0C);
    if (sd.result != 0) return leave_step(ctx, k, 0xB4, sd.result, 4, 13);
    k.run(0x78, 0xB2, 24);
    mark_child(sd.child, desc);
    leave_step(ctx, k, 0xB4, 0, 4, 13);
}

// The same every sixteenth count, the child moved by the caller's offset
// pair turned by the parent's heading.
void f_0604913E(SH2Context& ctx) {
    const HandlerCode k(ctx, r_0604913E);
    u32* r = ctx.r;
    const u32 pair = r[15];
    k.run(0, 0x0C, 12);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    const u32 slot = r[4], counter = r[5], desc = r[6], side = r[7];
    r[14] = slot;
    r[13] = desc;
    r[12] = counter;
    r[11] = side;
    const SideDecision sd = side_step(k, slot, counter, desc, side, 15, 0x0E);
    if (sd.result != 0) return leave_step(ctx, k, 0xD8, sd.result, 0, 11);
    k.run(0x7A, 0x8A, 12);
    k.call(f_06045F36, 0x8C, sd.child + kit_slot::kX, ld16(slot + kit_part::kHeading), lds16(pair),
           lds16(pair + 2));
    k.run(0x90, 0xD6, 28);
    mark_child(sd.child, desc);
    leave_step(ctx, k, 0xD8, 0, 0, 11);
}

} // namespace p_mnk
