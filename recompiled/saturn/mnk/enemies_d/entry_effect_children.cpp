// The handlers of the effect children that the spawn steps give off: the
// drifting particle tied to an anchor entry, the child held at the current
// entry's depth, and the thirteen-picture effect timed against the second
// entry. Each sets itself up on its first call and runs its animation once.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"

namespace p_mnk {

Routine r_06048C3A{module, 0x06048C3A, f_06048C3A, 296};
Routine r_06048EE0{module, 0x06048EE0, f_06048EE0, 151};
Routine r_0604923A{module, 0x0604923A, f_0604923A, 149};

namespace {
using namespace kit_part;
using namespace spawn_step;

// The animation phase word, advanced by f_06031A92; it is separate from the byte slot::kPhase,
// which tells a handler whether its setup has been done.
constexpr u32 kPhase = 122;
// Offset 72 is also kVelocityZ; here the value is added to kHeight and not to the slot's z.
constexpr u32 kDepthSpeed = 72;   // a particle's drift in depth a frame
constexpr u32 kFadeIn = 116;      // 1 until the depth offset reaches 2.0
constexpr u32 kOnLinked = 124;    // 1: the anchor is the linked entry
constexpr u32 kWatched = 0x88;    // long: the anchor's state word
// Worked out once at setup from the spawn z, before that z is replaced by the entry's: 16 times
// the signed difference for the particle, 24 times the distance for the other two.
constexpr u32 kExtraDepth = 0xB8; // long
constexpr u32 kDetail = 100;      // the record's detail word
constexpr u32 kAnchorId = 4;
constexpr u32 kDeepest = 0xFC000000; // -1024.0
constexpr u32 kFadeDepth = 0x00020000;
// The test is signed and strict, so an entry at exactly -1.0 still keeps its child.
constexpr u32 kGone = 0xFFFF0000;     // an entry nearer than -1.0 ends the child
constexpr u32 kViewTest = 0x0604ED9E; // record r4, margin r5: -1 outside the view

// Pops in the reverse order of the prologue's pushes, so r15 must already point at the saved pr; a
// handler with a stack local has to drop it first.
void leave(SH2Context& ctx, const HandlerCode& k, u32 at, int lowest) {
    k.run(at, at + 8, 8);
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}
// Frees the slot before the common exit, so callers return at once and touch the slot no more.
void end(SH2Context& ctx, const HandlerCode& k, u32 slot, u32 at, int lowest) {
    free_slot(slot);
    leave(ctx, k, at, lowest);
}

// The size rule of the children: only with the size marker.
void marked_scale(const HandlerCode& k, u32 slot, u32 jsr) {
    if (lds16(slot + child_word::kMarker) != kSizeMarker) return;
    sized_scale(k, slot, lds16(slot + child_word::kSize), kSizedFrom, jsr);
}

} // namespace

// Phase 0 sets the particle up and falls through, so the first call also places and animates it.
// Later calls let it wait near its parent or drift, then place it by its anchor and step the
// picture. It is freed when the animation wraps or the watched state word becomes nonzero.
void f_06048C3A(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06048C3A);
    u32* r = ctx.r;
    k.run(0, 0x0C, 12);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    // One long is reserved for the parent's x, so each exit adds 4 back to r15 before the
    // registers are popped.
    r[15] -= 4;
    const u32 slot = r[4];
    r[14] = slot;
    const u32 phase = ld8(slot + slot::kPhase);
    const auto out = [&](u32 at) {
        r[15] += 4;
        end(ctx, k, slot, at, 12);
    };
    if (phase > 1) {
        r[15] += 4;
        return leave(ctx, k, 0x23E, 12);
    }
    if (phase == 0) {
        k.run(0x0E, 0x14, 6);
        if (i32(k.call(f_06015654, 0x16, slot, kAnchorId)) == -1) return out(0x23A);
        k.run(0x1A, 0x40, 24);
        st8(slot + slot::kKind, 0xCE);
        st16(slot + kMode, 0x1080);
        st32(slot + kPatternTable, kEffectPatterns);
        st16(slot + kPattern, 1);
        // The top four bits of the size word choose the colour's top four bits and are masked off
        // further down, so the colour must be built first. A word of 0x3040 gives colour 0x3470
        // and leaves size 0x040, or 64, which just reaches kSizedFrom.
        const u32 colour = (ld16(slot + child_word::kSize) & 0xF000) | 0x0470;
        st16(slot + kBaseColour, colour);
        st16(slot + kColour, colour);
        st8(slot + kHitResponse, 0);
        st8(slot + kPlayerBits, 0);
        st32(slot + kVelocityY, 0);
        st32(slot + kVelocityX, 0);
        const u32 seed = k.call(f_0605B91E, 0x42);
        k.run(0x46, 0x4A, 3);
        // The remainder by 0x18000 keeps the drift below 1.5 units a frame in magnitude.
        st32(slot + kDepthSpeed, remainder(ctx, k.tm, seed, kScaleOneAndHalf, k.base + 0x50));
        k.run(0x50, 0x6C, 20);
        st32(slot + kHeight, 0);
        u32 anchor = ld32(slot + kit_slot::kLink);
        // A linked entry whose state is still 0 becomes the anchor; otherwise the current entry is
        // taken. kOnLinked records the choice for the placing call of each later frame.
        if (ld16(anchor + kEntryState) == 0) {
            st16(slot + kOnLinked, 1);
        } else {
            anchor = ld32(kShadowPlane1);
            st16(slot + kOnLinked, 0);
        }
        k.run(0x6E, 0x8A, 18);
        const u32 az = ld32(anchor + linked_field::kZ);
        // Must come before z is overwritten with the anchor's. A particle spawned 2.0 above the
        // anchor's z gets 0x20000 << 4, or 32.0.
        st32(slot + kExtraDepth, (ld32(slot + kZ) - az) << 4);
        st32(slot + kZ, az);
        // The address is kept, not the value, so a later change of the anchor's state is seen. An
        // anchor whose state is already nonzero ends the child in this same call, before its
        // record is passed on.
        st32(slot + kWatched, anchor + kEntryState);
        if (i32(ld32(slot + kZ)) < i32(kDeepest)) return out(0x23A);
        k.run(0x8C, 0x90, 4);
        if (i32(k.call(f_0604ED9E, 0x92, slot + kit_slot::kRecord, 0)) == -1) return out(0x23A);
        k.run(0x96, 0xB2, 18);
        st16(slot + child_word::kSize, ld16(slot + child_word::kSize) & 0x0FFF);
        st16(slot + kPhase, 0);
        st16(slot + kFadeIn, 1);
        st8(slot + slot::kPhase, ld8(slot + slot::kPhase) + 1);
    }
    k.run(0xB4, 0xC0, 10);
    const u32 flags = ld16(slot + child_word::kFlag);
    // The low four flag bits hold the particle back: while any is set the height does not grow.
    // They are cleared once it leaves the box round its parent, and drifting starts on the next
    // call.
    if ((flags & 0x000F) == 0) {
        k.run(0xC2, 0xCA, 6);
        st32(slot + kHeight, ld32(slot + kHeight) + ld32(slot + kDepthSpeed));
    } else {
        const u32 parent = ld32(slot + slot::kParent);
        st32(r[15], ld32(parent + kX));
        k.run(0xCC, 0xEA, 20);
        // The distance is measured from the parent's position plus the spawn offset. Exactly the
        // half-width still counts as inside, and y is tested only when x is inside.
        const u32 dx = ld32(slot + kX) - ld32(r[15]) - ld32(slot + kOffsetX);
        if (i32(magnitude(dx)) > i32(ld32(slot + child_word::kBoxX))) {
            st16(slot + child_word::kFlag, ld16(slot + child_word::kFlag) & 0xFFF0);
        } else {
            k.run(0xEC, 0x10A, 20);
            const u32 dy = ld32(slot + kY) - ld32(parent + kY) - ld32(slot + kOffsetY);
            if (i32(magnitude(dy)) > i32(ld32(slot + child_word::kBoxY)))
                st16(slot + child_word::kFlag, ld16(slot + child_word::kFlag) & 0xFFF0);
        }
    }
    k.run(0x10C, 0x112, 5);
    if (ld16(slot + kOnLinked) != 0)
        k.call(f_060156D8, 0x114, slot);
    else
        k.call(f_06045D1A, 0x11C, slot);
    k.run(0x120, 0x12A, 8);
    const u32 picture = k.call(f_06031A92, 0x12C, slot + kPhase, 86, 8);
    k.run(0x130, 0x13C, 8);
    // Pictures count from 0 and patterns from 1. The wrap flag is tested before the record is
    // handed on, so the animation does not start over.
    st16(slot + kPattern, picture + 1);
    if (ld8(kPhaseWrapFlag) != 0) return out(0x23A);
    k.run(0x13E, 0x146, 6);
    if (ld16(ld32(slot + kWatched)) != 0) return out(0x23A);
    k.run(0x148, 0x14A, 2);
    k.call(f_0600E6E6, 0x14C, slot + kit_slot::kRecord);
    k.run(0x150, 0x15A, 8);
    // The height was advanced earlier in this call, so a drift of 0.5 reaches 2.0 on the fourth
    // drifting call. Mode 0x0180 then replaces 0x1080 unless flag bit 4 is set, a bit that the
    // clearing of the low four leaves alone.
    if (ld16(slot + kFadeIn) != 0) {
        if (i32(ld32(slot + kHeight)) < i32(kFadeDepth)) {
            k.run(0x15C, 0x160, 3);
            st16(slot + kDetail, 1);
        } else {
            k.run(0x162, 0x172, 10);
            if ((ld16(slot + child_word::kFlag) & 0x0010) == 0) st16(slot + kMode, 0x0180);
            st16(slot + kFadeIn, 0);
        }
    }
    marked_scale(k, slot, 0x190);
    r[15] += 4;
    leave(ctx, k, 0x23E, 12);
}

// Setup runs on phase 0 and falls through to the first frame. The current entry is looked up
// afresh through kShadowPlane1 on each call, so the child's life follows whichever entry is
// current then, not the one it was spawned at.
void f_06048EE0(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06048EE0);
    u32* r = ctx.r;
    k.run(0, 0x0A, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    const u32 slot = r[4];
    r[14] = slot;
    const u32 phase = ld8(slot + slot::kPhase);
    if (phase > 1) return leave(ctx, k, 0x11E, 13);
    if (phase == 0) {
        k.run(0x0C, 0x12, 6);
        st8(slot + slot::kKind, 0xCF);
        const u32 rnd = k.call(f_0605B91E, 0x14);
        k.run(0x18, 0x4A, 34);
        // One value in eight of the low three bits gives mode 0x1080, the rest 0x0080.
        st16(slot + kMode, (rnd & 7) == 0 ? 0x1080 : 0x0080);
        st32(slot + kPatternTable, kEffectPatterns);
        st16(slot + kPattern, 1);
        st16(slot + kBaseColour, 0x0460);
        st16(slot + kColour, 0x0460);
        st32(slot + kVelocityY, 0);
        st32(slot + kVelocityX, 0);
        const u32 ez = ld32(ld32(kShadowPlane1) + linked_field::kZ);
        const u32 z = ld32(slot + kZ);
        // A spawn point 2.0 from the entry on either side gives 48.0; z must still hold the spawn
        // depth here.
        st32(slot + kExtraDepth, 24 * distance(ez, z));
        st32(slot + kZ, ld32(ld32(kShadowPlane1) + linked_field::kZ));
        st8(slot + kHitResponse, 0);
        st8(slot + kPlayerBits, 0);
        st16(slot + kPhase, 0);
        if (i32(k.call(f_0604ED9E, 0x4C, slot + kit_slot::kRecord, 0)) == -1)
            return end(ctx, k, slot, 0x11A, 13);
        k.run(0x50, 0x5A, 8);
        st32(slot + kHeight, 0);
        st8(slot + slot::kPhase, ld8(slot + slot::kPhase) + 1);
    }
    k.run(0x5C, 0x5E, 2);
    k.call(f_06045D1A, 0x60, slot);
    k.run(0x64, 0x6C, 6);
    const u32 picture = k.call(f_06031A92, 0x6E, slot + kPhase, 64, 8);
    k.run(0x72, 0x7E, 8);
    st16(slot + kPattern, picture + 1);
    if (ld8(kPhaseWrapFlag) != 0) return end(ctx, k, slot, 0x11A, 13);
    k.run(0x80, 0x8A, 8);
    const u32 entry = ld32(kShadowPlane1);
    // The child lives only while the current entry's state is exactly 1; both 0 and higher values
    // free it.
    if (ld16(entry + kEntryState) != 1) return end(ctx, k, slot, 0x11A, 13);
    k.run(0x8C, 0x96, 8);
    if (i32(ld32(ld32(kShadowPlane1) + linked_field::kZ)) > i32(kGone)) return end(ctx, k, slot, 0x11A, 13);
    k.run(0x98, 0x9A, 2);
    k.call(f_0600E6E6, 0x9C, slot + kit_slot::kRecord);
    marked_scale(k, slot, 0xD8);
    leave(ctx, k, 0x11E, 13);
}

// Phases 0 and 1 both run the setup, which goes straight to phase 2; higher phases return
// untouched. Depth and end test follow the entry at kShadowPlane2, and the scale is worked out
// here instead of through marked_scale.
void f_0604923A(SH2Context& ctx) {
    const HandlerCode k(ctx, r_0604923A);
    u32* r = ctx.r;
    k.run(0, 0x0C, 11);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    const u32 slot = r[4];
    r[14] = slot;
    r[13] = 0;
    const u32 phase = ld8(slot + slot::kPhase);
    if (phase > 2) return leave(ctx, k, 0x11A, 13);
    if (phase < 2) {
        k.run(0x0E, 0x48, 36);
        st8(slot + slot::kKind, 0xDC);
        st16(slot + kBaseColour, 0x67E0);
        st16(slot + kColour, 0x67E0);
        st16(slot + kMode, lds16(slot + child_word::kFlag) != 0 ? 0x0180 : 0x0080);
        st32(slot + kPatternTable, kProjectileBurstDrawing);
        st16(slot + kPattern, 1);
        for (u32 field : {kVelocityZ, kVelocityY, kVelocityX, kHeight, kOffsetY, kOffsetX})
            st32(slot + field, 0);
        k.run(0x4A, 0x6C, 20);
        const u32 zb = ld32(ld32(kShadowPlane2) + linked_field::kZ);
        const u32 z0 = ld32(slot + kZ);
        const u32 d = distance(zb, z0);
        // The product is 24 times the distance, the same factor as in f_06048EE0: 1.5 gives 36.0.
        st32(slot + kExtraDepth, ((2 * d + d) * 4) * 2);
        st32(slot + kZ, ld32(ld32(kShadowPlane2) + linked_field::kZ));
        st8(slot + kHitResponse, 0);
        st8(slot + kPlayerBits, 0);
        st16(slot + kPhase, 0);
        st8(slot + slot::kPhase, 2);
    }
    k.run(0x6E, 0x70, 2);
    k.call(f_06045D1A, 0x72, slot);
    k.run(0x76, 0x7E, 6);
    const u32 picture = k.call(f_06031A92, 0x80, slot + kPhase, 64, 13);
    k.run(0x84, 0x8E, 8);
    st16(slot + kPattern, picture + 1);
    if (ld8(kPhaseWrapFlag) != 0) return end(ctx, k, slot, 0x116, 13);
    k.run(0x90, 0x9A, 8);
    if (i32(ld32(ld32(kShadowPlane2) + linked_field::kZ)) > i32(kGone)) return end(ctx, k, slot, 0x116, 13);
    k.run(0x9C, 0xA4, 6);
    // Adding 0xFFFA0000 wraps to subtracting 6.0, so the depth passed on is the slot's z less 6.0
    // while the slot itself keeps its z.
    k.call(f_0600E454, 0xA6, slot + kit_slot::kRecord, ld32(slot + kZ) + 0xFFFA0000);
    k.run(0xAA, 0xB8, 10);
    const u32 size = lds16(slot + child_word::kSize);
    // A child without the marker, or with a size below 64, keeps the scale words it already has.
    if (i32(size) < i32(kSizedFrom) || lds16(slot + child_word::kMarker) != kSizeMarker)
        return leave(ctx, k, 0x11A, 13);
    const u32 q = k.call(f_0605B2E0, 0xBA, size << 8, ld32(kCameraZWhole) + ld32(slot + kExtraDepth));
    k.run(0xBE, 0xC8, 8);
    st16(slot + kScale, q);
    st16(slot + kSecondScale, q);
    // The stored halfword is tested, not q, so a quotient whose low 16 bits are zero is also
    // raised to 1.
    if (ld16(slot + kSecondScale) == 0) {
        k.run(0xCA, 0xCE, 4);
        st16(slot + kScale, 1);
        st16(slot + kSecondScale, 1);
    }
    leave(ctx, k, 0x11A, 13);
}

} // namespace p_mnk
