// A flyer that follows its movement script while its first animation plays,
// starts a sound on an animation cue and remembers the effect slot that took
// it, stops that sound on the sixth loop and leaves on a cue-driven departure
// run that ends in a boost and an endless acceleration.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/stg_e/scripted_flyer.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Drives one object through four phases, one pass per call, with its state kept in the slot s.
// Phase 0 sets the slot up and goes straight on into the scripted flight of phase 1, whose sixth
// animation loop selects the departure of phase 2. A cue there leads to phase 3. Each of these
// passes ends in draw, which restores the saved registers and jumps away, so no work on the slot
// can follow it.
Routine r_060E64E2{module, 0x060E64E2, f_060E64E2, 196};

namespace {
using namespace scene_slot;

constexpr u32 kFirstScript = 0x060EAD12;
constexpr u32 kSecondScript = 0x060EAD62;
constexpr u32 kPatterns = 0x060EF7A8;
constexpr u32 kStepRecord = 0x06035710;
constexpr u32 kStepCount = 150;
constexpr u32 kLoops = 6;
constexpr u32 kSoundCue = 4;
constexpr u32 kCueSound = 0x8038;
constexpr u32 kDepartureHeading = 0xC200;
constexpr u32 kDepthOffset = 0x00100000;

namespace at {
// These are offsets from the routine's start. Each call fills the gap between two run ranges: one
// ends at 0x5A, the call sits at 0x5C with its delay slot at 0x5E, and the next range begins at
// 0x60.
constexpr u32 kMovement = 0x5C;
constexpr u32 kMove = 0x62;
constexpr u32 kAnimate = 0x68;
constexpr u32 kStop = 0x8E;
constexpr u32 kSecondScript = 0x98;
constexpr u32 kCueSound = 0xBA;
constexpr u32 kRunAnimate = 0xE2;
constexpr u32 kRunMove = 0x144;
constexpr u32 kAccelerateAnimate = 0x150;
} // namespace at

// The pops must mirror the entry's pushes in reverse: pr first, then r8, then the registers that
// push_saved stored.
void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    pop_saved(ctx, 10);
}

void draw(SH2Context& ctx, u32 s) {
    ctx.r[4] = s + kRecord;
    ctx.r[5] = kDepthOffset;
    restore(ctx);
    jump(ctx, p_mnk::f_0600EB0C);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    scripted_flyer_set_up(c, s, 0x1A, {0x0100, kPatterns, kFirstScript, kStepRecord});
    c.run(0x42, 0x54, 12);
    st16(s + kTimer, kStepCount);
    // r13 holds zero from the entry onward, so this starts the loop count at 0.
    st16(s + kCounter, ctx.r[13]);
    st8(s + kPhase, 1);
}

void scripted_flight(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x56, 0x5A, 3);
    c.call(p_mnk::f_060344D4, at::kMovement, s);
    c.run(0x60, 0x60, 1);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0x66, 0x66, 1);
    const u32 step = c.call(p_mnk::f_0601612A, at::kAnimate, s + kRecord);
    c.run(0x6C, 0x6E, 2);
    // A negative result from the animation step counts as one finished loop. The sixth, when the
    // count goes from 5 to 6, ends the scripted flight.
    if (i32(step) < 0) {
        c.run(0x70, 0x7E, 10);
        const u32 loops = u16(ld16(s + kCounter) + 1);
        st16(s + kCounter, loops);
        if (loops == kLoops) {
            c.run(0x80, 0x86, 6);
            const u32 slot = lds16(s + kSpawnA);
            // The stored slot is sign-extended, so -1 from a failed start becomes 0xFFFFFFFF. The
            // unsigned test rejects it, and no stop call is made for a sound that found no slot.
            if (slot < 8) {
                c.run(0x88, 0x8C, 3);
                c.call(p_mnk::f_0604FD5C, at::kStop, slot);
            }
            c.run(0x92, 0x96, 3);
            c.call(p_mnk::f_0601617C, at::kSecondScript, s + kRecord, kSecondScript);
            c.run(0x9C, 0xAA, 10);
            st16(s + kSpeed, ctx.r[13]);
            st16(s + kHeading, kDepartureHeading);
            // The new phase takes effect on the next call; this pass still checks the cue and
            // draws.
            st8(s + kPhase, 2);
        }
    }
    c.run(0xAC, 0xB2, 5);
    if (ld8(s + kCue) == kSoundCue) {
        c.run(0xB4, 0xB8, 3);
        const u32 slot = exts8(c.call(p_mnk::f_060120EC, at::kCueSound, kCueSound));
        c.run(0xBE, 0xC8, 8);
        st16(s + kSpawnA, slot);
        // The cue is cleared only when a slot was found. After a failed start it stays set, so the
        // sound is tried again on the next pass if the cue byte still holds 4.
        if (slot != 0xFFFFFFFFu) {
            c.run(0xCA, 0xCC, 2);
            st8(s + kCue, ctx.r[13]);
        }
    }
    c.run(0xCE, 0xD6, 6);
    draw(ctx, s);
}

void departure(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xD8, 0xE0, 4);
    c.call(p_mnk::f_0601612A, at::kRunAnimate, s + kRecord);
    c.run(0xE6, 0xF8, 11);
    // The cue is handled between the animation step and the move, so a speed change already counts
    // in this frame's movement. Cue 3 stores phase 3.
    cue_departure_step(c, s, 0xFA, 3);
    c.run(0x13E, 0x142, 3);
    c.call(p_mnk::f_060163C2, at::kRunMove, s);
    c.run(0x148, 0x148, 1);
    draw(ctx, s);
}

void acceleration(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x14A, 0x14E, 3);
    c.call(p_mnk::f_0601612A, at::kAccelerateAnimate, s + kRecord);
    cue_accelerate(c, s, 0x154);
    c.run(0x16C, 0x16C, 1);
    draw(ctx, s);
}

} // namespace

void f_060E64E2(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E64E2);
    c.run(0x00, 0x18, 21);
    push_saved(ctx, 10);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[10] = 0x0601612A;
    ctx.r[11] = 0x060163C2;
    ctx.r[12] = 0x06034D68;
    ctx.r[13] = 0;
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        return scripted_flight(c, s);
    case 1:
        return scripted_flight(c, s);
    case 2:
        return departure(c, s);
    case 3:
        return acceleration(c, s);
    default:
        // Any other phase restores the registers and returns without moving or drawing the object.
        c.run(0x16E, 0x17C, 9);
        restore(ctx);
        rts(ctx);
    }
}

} // namespace p_stg_e
