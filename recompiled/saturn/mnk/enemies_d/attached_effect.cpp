// A purely visual effect on a point of its parent: it plays one animation
// script there, may drift off along its heading at a constant rate, and is
// sorted as if it stood 2.0 nearer the camera. Bit 15 of the parent's spawn
// flags stays set from its set-up to the end of its script.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// The first call, in phase 0, runs the set-up and goes straight on to the frame work, so the
// effect is handled in the call that creates it; later calls, in phase 1, do the frame work alone.
// That work follows the parent, steps the script, moves, sorts and scales, in that order. The
// spawn flags steer it after set-up has split off their top four bits.
Routine r_0604725E{module, 0x0604725E, f_0604725E, 352};

namespace {
using namespace kit_part;

constexpr u32 kHighFlags = 114; // spawn-flags bits 12-15 as 0-15
constexpr u32 kSizeWord = 130;  // 1/256 units; below 64 the default size
constexpr u32 kEffectOn = 0x8000;

// The shared exit: it undoes the three entry pushes in reverse order, so each return path has to
// go through it.
void leave(SH2Context& ctx, const HandlerCode& k) {
    k.run(0x2B0, 0x2B6, 6);
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void set_up(const HandlerCode& k, u32 slot) {
    k.run(0x12, 0x1A, 7);
    st8(slot + slot::kKind, 0x92);
    const u32 rec = ld32(slot + kEffectRecord);
    // Without a record the effect takes the kit's defaults and speed 0.
    if (rec == 0) {
        k.run(0x1C, 0x34, 18);
        st16(slot + kMode, kKitMode);
        st32(slot + kPatternTable, kCommonPatternTable);
        st16(slot + kBaseColour, kKitColour);
        st16(slot + kColour, kKitColour);
        st16(slot + kSpeed, 0);
        k.call(f_0601617C, 0x36, slot + 16, kChargeScript);
        k.run(0x3A, 0x3E, 3);
        // 0 is below 64, so the default size applies.
        st16(slot + kSizeWord, 0);
    } else {
        k.run(0x40, 0x5C, 22);
        st16(slot + kMode, ld8(rec + effect_parameters::kMode));
        st32(slot + kPatternTable, ld32(rec + effect_parameters::kPatternTable));
        st16(slot + kBaseColour, ld16(rec + effect_parameters::kColour));
        st16(slot + kColour, ld16(rec + effect_parameters::kColour));
        st16(slot + kSpeed, ld16(rec + effect_parameters::kSpeed));
        k.call(f_0601617C, 0x5E, slot + 16, ld32(rec + effect_parameters::kScript));
        k.run(0x62, 0x66, 4);
        // In 1/256 units, a size of 384 means 1.5.
        st16(slot + kSizeWord, ld16(ld32(slot + kEffectRecord) + effect_parameters::kSize));
    }
    k.run(0x68, 0x86, 24);
    st8(slot + kPlayerBits, 0);
    st8(slot + kHitResponse, 0);
    st16(slot + kPattern, 0);
    st8(slot + kHalfSize, 8);
    // The top bits must be saved before the next line masks them off: flags 0xA3F1 leave 10 here
    // and 0x03F1 in kFlags.
    st16(slot + kHighFlags, (lds16(slot + kFlags) >> 12) & 15);
    st16(slot + kFlags, ld16(slot + kFlags) & 0x0FFF);
    store_part_bit(k, slot, ld16(slot + kFlags), 0x88);
    k.run(0x9A, 0xA6, 9);
    // Flag bit 8 selects the heading as the angle; otherwise it is 0.
    st16(slot + kAngle, (ld16(slot + kFlags) & 0x0100) ? ld16(slot + kHeading) : 0);
    const u32 parent = ld32(slot + slot::kParent);
    st16(parent + kFlags, ld16(parent + kFlags) | kEffectOn);
    k.call(f_0600C1F4, 0xA8, slot + 16);
    k.run(0xAC, 0xAE, 2);
    k.call(f_0604432E, 0xB0, slot, kKeepSecondGroup);
    k.run(0xB4, 0xBA, 5);
    // Moves phase 0 to 1, so the set-up is not repeated.
    st8(slot + slot::kPhase, ld8(slot + slot::kPhase) + 1);
}

} // namespace

void f_0604725E(SH2Context& ctx) {
    const HandlerCode k(ctx, r_0604725E);
    u32* r = ctx.r;
    k.run(0, 0x0C, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[14] + 16;
    const u32 slot = r[14];
    const u32 phase = ld8(slot + slot::kPhase);
    if (phase > 1) return leave(ctx, k);
    if (phase == 0) set_up(k, slot);

    k.run(0xBC, 0xCC, 13);
    // Read after set-up, so bits 12-15 are already gone. Flags 0x0235 pass 5 and 0x30, both
    // unshifted, and bit 9 then adds the attach point.
    const u32 flags = ld16(slot + kFlags);
    const u32 gone =
        k.call(f_0604831E, 0xCE, slot, ld16(slot + kAngle), flags & 0x0F, flags & 0xF0);
    k.run(0xD2, 0xD6, 4);
    // This exit frees the slot without writing to the parent, unlike the script's end below.
    if (gone != 0) {
        k.run(0xD8, 0xDC, 3);
        free_slot(slot);
        return leave(ctx, k);
    }
    if (ld16(slot + kFlags) & 0x0200) add_attach_point(k, slot, 0xEE);
    k.run(0x114, 0x116, 2);
    // A negative result marks the end of the script; the parent's bit 15 is cleared before the
    // slot is freed.
    if (i32(k.call(f_0601612A, 0x118, r[13])) < 0) {
        k.run(0x11C, 0x12A, 10);
        const u32 parent = ld32(slot + slot::kParent);
        st16(parent + kFlags, ld16(parent + kFlags) & 0x7FFF);
        free_slot(slot);
        return leave(ctx, k);
    }
    k.run(0x12C, 0x136, 8);
    k.call(f_06016520, 0x138, slot + kVelocityX, ld16(slot + kHeading), lds16(slot + kSpeed));
    k.run(0x13C, 0x13E, 2);
    k.call(f_060163C2, 0x140, slot);
    k.run(0x144, 0x14C, 6);
    // The nearer z goes into the sort call alone; kZ is unchanged, so the scale below uses the
    // true depth.
    k.call(f_0600E1D2, 0x14E, r[13], ld32(slot + kZ) + kNearerBy);
    k.run(0x152, 0x15E, 9);
    const u32 depth = ld32(kCameraZWhole) - ld32(slot + kZ);
    const u32 scale = k.call(f_0605B2E0, 0x160, kScaleOneAndHalf, depth);
    k.run(0x164, 0x166, 3);
    st16(slot + kScale, scale);
    sized_scale(k, slot, lds16(slot + kSizeWord), kSizedFrom, 0x170);
    leave(ctx, k);
}

} // namespace p_mnk
