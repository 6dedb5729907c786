// The sequence's ship-variant sprite object: it glides in for 60 frames,
// fires its variant's volley with a sound, recedes for 60 frames and then
// drifts away with its animation running until the sequence ends. Each
// approach steps by the remaining distance shifted down, made non-negative,
// so a positive remainder below the shift's unit leaves it short.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

// The sprite-set loader and pattern upload, declared here alone: their
// subsystem's header and the approach's cannot share a translation unit.
namespace p_stg_e {

// Runs one frame of the ship-variant sprite, going from set-up and glide through recede to drift
// by the slot's phase byte. Each call first copies the shot lists into the stack frame, where the
// glide's last frame picks one for the volley. Recede and drift move the slot with approach
// helpers whose steps shrink as the target nears, while the frame count and the loop flag stay in
// the slot between calls. A frame that goes on ends with the pattern upload and a jump to the draw
// routine; a freed slot or an unknown phase returns without either.
Routine r_060E1700{module, 0x060E1700, f_060E1700, 369};

namespace {
using namespace sprite_slot;

constexpr u32 kShotLists = 0x060E9530; // three lists of 36 bytes, one per variant
constexpr u32 kShotListsBytes = 108;
constexpr u32 kLocals = 112; // scratch long, then the lists' copy
constexpr u32 kListsCopy = 4;
// The low byte of the big-endian variant long, which holds a variant from 0 to 2 whole.
constexpr u32 kVariantByte = kShipVariant + 3;
constexpr u32 kGlideScript = 0x060E8D34;
constexpr u32 kVolleyScript = 0x060E8D58;
constexpr u32 kVolleyPattern = 8;
constexpr u32 kVolleySound = 0x8052;
constexpr u32 kShotSlot = 320;
constexpr u32 kShotSlots = 64;
constexpr u16 kPhaseFrames = 60;
constexpr u32 kFar = 0xF8000000;   // -2048.0
constexpr u32 kAside = 0x05800000; // 1408.0
constexpr u32 kEndedBit = 0x1;
constexpr u32 kFastBit = 0x800;
constexpr u32 kLooped = 112; // halfword: the drift's script has looped

struct Variant {
    u32 patterns, set, character;
};
constexpr Variant kVariants[] = {
    {0x060ED348, 69, 16},
    {0x060ED3AC, 70, 17},
    {0x060ED410, 71, 18},
};

namespace at {
constexpr u32 kCopy = 0x1A;
constexpr u32 kLoad = 0x6A;
constexpr u32 kProject = 0xA6;
constexpr u32 kGlideStart = 0xB0;
constexpr u32 kGlideAnimate = 0xD8;
constexpr u32 kVolleyStart = 0xE6;
constexpr u32 kVolley = 0x112;
constexpr u32 kSound = 0x11E;
constexpr u32 kGlideMove = 0x12E;
constexpr u32 kRecedeZ = 0x15A;
constexpr u32 kRecedeX = 0x172;
constexpr u32 kRecedeY = 0x18E;
constexpr u32 kDriftAnimate = 0x19C;
constexpr u32 kDriftZ = 0x1C4;
constexpr u32 kDriftX = 0x1DE;
constexpr u32 kDriftY = 0x226;
constexpr u32 kUpload = 0x24E;
} // namespace at

// Unwinds the frame but does not return, so the entry can either return or jump on to the draw
// routine.
void restore(SH2Context& ctx) {
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
}

// The remaining distance's step: shifted arithmetically, then its magnitude.
u32 step_of(u32 distance, int shift) {
    // The arithmetic shift rounds down, so the sign matters: with a shift of 4, a distance of -100
    // gives a step of 7, 100 gives 6, and 15 gives 0.
    const u32 v = u32(i32(distance) >> shift);
    return i32(v) < 0 ? 0u - v : v;
}

void approach(const OverlayCode& c, u32 jsr, u32 field, u32 target, int shift) {
    // From 0 to -2048.0 with a shift of 4, the first step is 128.0, and later ones get smaller
    // with the distance.
    c.call(p_mnk::f_06045120, jsr, field, target, step_of(target - ld32(field), shift));
}
// The recede's x approach steps by x itself, not by its distance to 0.
void approach_zero(const OverlayCode& c, u32 jsr, u32 field, int shift) {
    // For x = 31 and a shift of 5 the step is 0, where the distance -31 would have given 1, so the
    // two helpers are not interchangeable.
    c.call(p_mnk::f_06045120, jsr, field, 0, step_of(ld32(field), shift));
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x24, 0x48, 20);
    st16(s + kDrawMode, 0x0080);
    st16(s + kPattern, 1);
    st8(s + kSize, 30);
    st16(s + kColour, 0x0500);
    const u32 variant = ld32(kShipVariant);
    // A variant of 3 or more has no entry: the pattern table and the set load are skipped, and the
    // rest of the set-up goes on.
    if (variant < 3) {
        const Variant& v = kVariants[variant];
        c.run(0x4A, 0x6C, 14);
        st32(s + kPatternTable, v.patterns);
        c.call(p_mnk::f_0604DEF0, at::kLoad, s, v.set, v.character);
    }
    c.run(0x6E, 0xA8, 38);
    st8(s + kCleared, 0);
    st8(s + kCleared + 1, 0);
    // In 16.16 fixed point the sprite starts at x -100.0, y 30.0 and z 0, with a velocity of 0.75
    // along x and about 0.01 along y.
    st32(s + kX, 0xFF9C0000);
    st32(s + kY, 0x001E0000);
    st32(s + kZ, 0);
    st32(s + kVelocityX, 0x0000C000);
    st32(s + kVelocityY, 0x0000028F);
    st32(s + kVelocityZ, 0);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0xAA, 0xB2, 5);
    c.call(p_mnk::f_0601617C, at::kGlideStart, s + kRecord, kGlideScript);
    c.run(0xB4, 0xC6, 12);
    // glide runs in this same frame and counts down at once, so the volley falls on the 60th
    // frame, this one included.
    st16(s + kLeaveCount, kPhaseFrames);
    st16(s + kLooped, 0);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

void glide(const OverlayCode& c, u32 s, u32 lists) {
    SH2Context& ctx = c.ctx;
    c.run(0xC8, 0xD4, 8);
    const u16 left = u16(ld16(s + kLeaveCount) - 1);
    st16(s + kLeaveCount, left);
    if (left != 0) {
        c.run(0xD6, 0xDA, 3);
        c.call(p_mnk::f_0601612A, at::kGlideAnimate, s + kRecord);
    } else {
        c.run(0xDC, 0xE8, 6);
        // The script is started here but not stepped while the sprite recedes; the drift is what
        // advances it.
        c.call(p_mnk::f_0601617C, at::kVolleyStart, s + kRecord, kVolleyScript);
        c.run(0xEA, 0x114, 27);
        st16(s + kPattern, kVolleyPattern);
        st16(s + kLeaveCount, kPhaseFrames);
        // Variants 0, 1 and 2 give offsets 0, 36 and 72 into the stack copy. The product is cut to
        // a signed byte, so any change to the lists has to keep it at 127 or below.
        const u32 offset = exts8(lds8(kVariantByte) * 36);
        push(ctx, kShotSlots);
        c.call(p_mnk::f_060324A4, at::kVolley, s, lists + offset, 0, kShotSlot);
        // Drops the pushed argument; restore counts on the stack pointer being back at the frame.
        ctx.r[15] += 4;
        c.run(0x116, 0x120, 5);
        c.call(p_mnk::f_060120EC, at::kSound, kVolleySound);
        c.run(0x122, 0x128, 5);
        st8(s + kPhase, ld8(s + kPhase) + 1);
    }
    c.run(0x12A, 0x130, 3);
    c.call(p_mnk::f_060163C2, at::kGlideMove, s);
}

void recede(const OverlayCode& c, u32 s) {
    c.run(0x132, 0x13E, 8);
    const u16 left = u16(ld16(s + kLeaveCount) - 1);
    st16(s + kLeaveCount, left);
    // The 60th call moves the phase on instead of approaching in z, so z gets 59 steps while x and
    // y get 60.
    if (left == 0) {
        c.run(0x140, 0x146, 5);
        st8(s + kPhase, ld8(s + kPhase) + 1);
    } else {
        c.run(0x148, 0x15C, 11);
        approach(c, at::kRecedeZ, s + kZ, kFar, 4);
    }
    c.run(0x15E, 0x174, 12);
    approach_zero(c, at::kRecedeX, s + kX, 5);
    c.run(0x176, 0x190, 13);
    approach(c, at::kRecedeY, s + kY, kFar, 8);
}

// The drift; false when the sequence has ended and the slot is freed.
bool drift(const OverlayCode& c, u32 s) {
    c.run(0x192, 0x19E, 4);
    const u32 looped = c.call(p_mnk::f_0601612A, at::kDriftAnimate, s + kRecord);
    c.run(0x1A0, 0x1A4, 3);
    // The flag latches: nothing in the drift clears it, so the y approach keeps its larger steps
    // after the first loop.
    if (i32(looped) < 0) {
        c.run(0x1A6, 0x1AA, 3);
        st16(s + kLooped, 1);
    }
    c.run(0x1AC, 0x1C6, 13);
    approach(c, at::kDriftZ, s + kZ, kFar, 5);
    c.run(0x1C8, 0x1E0, 12);
    approach(c, at::kDriftX, s + kX, kAside, 7);
    c.run(0x1E2, 0x1EA, 5);
    // A smaller shift is a larger step: over a distance of 2048.0, 12 gives 0.5, 8 gives 8.0 and 7
    // gives 16.0.
    int shift = 12;
    if (ld16(s + kLooped) != 0) {
        c.run(0x1EC, 0x1F4, 6);
        shift = (ld32(kSequenceFlags) & kFastBit) != 0 ? 7 : 8;
    }
    c.run(0x1F6, 0x228, 24);
    approach(c, at::kDriftY, s + kY, kFar, shift);
    c.run(0x22A, 0x232, 6);
    // Tested after the approaches; the false result keeps the freed slot from being uploaded and
    // drawn.
    if ((ld32(kSequenceFlags) & kEndedBit) == 0) return true;
    c.run(0x234, 0x23A, 4);
    st8(s + kActive, 0);
    return false;
}

} // namespace

void f_060E1700(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1700);
    c.run(0x00, 0x1C, 20);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    ctx.r[15] -= kLocals;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 lists = ctx.r[15] + kListsCopy;
    // The copy takes its byte count, source and destination in r0, r2 and r1, so all three must be
    // set before the call.
    ctx.r[0] = kShotListsBytes;
    ctx.r[2] = kShotLists;
    ctx.r[1] = lists;
    c.call(p_mnk::f_060568D8, at::kCopy);
    c.run(0x1E, 0x22, 4);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        glide(c, s, lists);
        break;
    case 1:
        glide(c, s, lists);
        break;
    case 2:
        recede(c, s);
        break;
    case 3:
        if (!drift(c, s)) {
            restore(ctx);
            return rts(ctx);
        }
        break;
    default:
        c.run(0x2D4, 0x2E0, 14);
        restore(ctx);
        return rts(ctx);
    }
    c.run(0x23C, 0x250, 8);
    c.call(p_mnk::f_0604DFE0, at::kUpload, s);
    c.run(0x252, 0x25A, 14);
    // The draw routine gets its argument in r4. As the frame is unwound before the jump, it
    // returns straight to this routine's caller.
    ctx.r[4] = s + kRecord;
    restore(ctx);
    jump(ctx, p_mnk::f_0600DF42);
}

} // namespace p_stg_e
