// The launcher: it stands at the first step of its movement script, then
// flies the script, launching a tethered child every 20 frames, until the
// script's flag word reads 2; then it sinks through ten loops of its first
// animation and leaves on a cue-driven departure run. Its children read its
// cue byte and its catch count, so both are kept exactly.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/scripted_flyer.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Drives one slot through phases 0 to 5, with the phase byte choosing the function for each call.
// Setup falls straight into the standing phase, so the first call already launches and draws.
// Standing and scripted flight share one frame count that times the launches; sinking and the
// later phases launch nothing. A phase change takes effect on the next call, because the function
// that stores it still finishes its own frame. Phases 0 to 5 all end in the shared draw, which
// also unwinds the stack.
Routine r_060E624C{module, 0x060E624C, f_060E624C, 291};

namespace {
using namespace scene_slot;

constexpr u32 kFirstScript = 0x060EA8E4;
constexpr u32 kSecondScript = 0x060EA970;
constexpr u32 kPatterns = 0x060EF71C;
constexpr u32 kStepRecord = 0x060356FC;
constexpr u32 kChildHandler = 0x060E5C16;
constexpr u32 kChildSlot = 208;
constexpr u32 kChildSlots = 48;
constexpr u32 kLaunchPeriod = 20;
constexpr i32 kLastStandingFrame = 160;
constexpr u32 kStartCatches = 7;
constexpr u32 kSinkLoops = 10;
constexpr i32 kSinkFloor = i32(0xFF000000); // -256.0
constexpr u32 kSinkStep = 0x00060000;       // 6.0
constexpr u32 kRise = 0x00010000;           // 1.0
constexpr u32 kChildY = 0x00E00000;         // 224.0
// Passed as the second argument of the draw routine used at z 0 only.
constexpr u32 kDepthOffset = 0x00100000;

namespace at {
constexpr u32 kMovement = 0x80;
constexpr u32 kMove = 0x94;
constexpr u32 kRemainder = 0xA6;
constexpr u32 kSpawn = 0xBA;
constexpr u32 kChildX = 0xC6;
constexpr u32 kVariant = 0xE4;
constexpr u32 kSinkAnimate = 0x112;
constexpr u32 kSecondScript = 0x12E;
constexpr u32 kRunAnimate = 0x17A;
constexpr u32 kRunMove = 0x1D8;
constexpr u32 kAccelerateAnimate = 0x1E4;
} // namespace at

// Mirrors the entry's pushes: PR, then r8, which is saved apart from the r11 and up group.
void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    pop_saved(ctx, 11);
}

// Perspective draw at z exactly 0, the flat one anywhere else.
void draw(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x202, 0x20A, 6);
    ctx.r[4] = s + kRecord;
    // The test is for exact equality, so a z of even one 65536th off zero takes the other routine.
    if (ld32(s + kZ) == 0) {
        c.run(0x20C, 0x214, 6);
        ctx.r[5] = kDepthOffset;
        restore(ctx);
        return jump(ctx, p_mnk::f_0600EB0C);
    }
    c.run(0x216, 0x21E, 6);
    restore(ctx);
    jump(ctx, p_mnk::f_0600F1BC);
}

void launch(const OverlayCode& c, u32 s) {
    c.run(0x98, 0xA4, 8);
    const u32 frames = lds16(s + kFrames);
    // The count advances before the beat test and whether or not a child is obtained. The beat
    // uses the old value, so launches fall on counts 0, 20, 40 and so on, the first of them on the
    // setup call.
    st16(s + kFrames, frames + 1);
    const u32 beat = c.remainder(at::kRemainder, frames, kLaunchPeriod);
    c.run(0xAA, 0xAE, 3);
    if (beat != 0) return;
    c.run(0xB0, 0xB8, 6);
    const u32 child = c.call(p_mnk::f_060323E8, at::kSpawn, s, kChildHandler, kChildSlot, kChildSlots);
    c.run(0xBE, 0xC2, 3);
    // With no child slot this beat is lost; the next try comes 20 frames later.
    if (child == 0) return;
    c.run(0xC4, 0xC4, 1);
    const u32 r1 = c.random(at::kChildX);
    c.run(0xCA, 0xE2, 14);
    // The mask keeps whole units 0 to 255, and adding -128.0 centres them. Adding half again gives
    // x from -192.0 to 190.5 in steps of 1.5; the signed shift keeps the left half negative.
    const u32 v = (r1 & 0x00FF0000) + 0xFF800000;
    st32(child + kX, v + u32(i32(v) >> 1));
    st32(child + kY, kChildY);
    const u32 r2 = c.random(at::kVariant);
    c.run(0xE8, 0x100, 14);
    // Scales a random byte to 0 to 4: 51 * 5 = 255 gives 0, 52 * 5 = 260 gives 1, and 255 * 5 =
    // 1275 gives 4.
    st16(child + kSpawnA, ((r2 & 0xFF) * 5) >> 8);
    // Bit 4 of the frame counter, so the value alternates every 16 frames.
    st16(child + kSpawnB, (ld32(p_mnk::kFrameCounter) >> 4) & 1);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    scripted_flyer_set_up(c, s, 0x1A, {0x0100, kPatterns, kFirstScript, kStepRecord});
    c.run(0x42, 0x60, 18);
    ctx.r[1] = 0;
    st16(s + kCounter, ctx.r[1]);
    st16(s + kFrames, ctx.r[1]);
    st16(s + kCleared32, ctx.r[1]);
    // Clearing the flag word matters because scripted flight ends on a value of 2, and one left
    // over in the slot could end it early.
    st16(s + kScriptFlags, ctx.r[1]);
    st16(s + kCatches, kStartCatches);
    st8(s + kPhase, 1);
}

void standing(const OverlayCode& c, u32 s) {
    c.run(0x62, 0x6A, 6);
    // Tested before launch() advances the count: the count reads 161 on the 162nd standing call,
    // which still launches as usual. Standing therefore has nine launch beats, at counts 0 to 160.
    if (i32(lds16(s + kFrames)) > kLastStandingFrame) {
        c.run(0x6C, 0x70, 3);
        st8(s + kPhase, 2);
    }
    launch(c, s);
    draw(c, s);
}

void scripted_flight(const OverlayCode& c, u32 s) {
    c.run(0x72, 0x7C, 4);
    c.call(p_mnk::f_060344D4, at::kMovement, s);
    c.run(0x84, 0x8A, 4);
    // Read after the movement call, so a 2 written during that call ends the flight at once,
    // though this frame still moves, launches and draws.
    if (ld16(s + kScriptFlags) == 2) {
        c.run(0x8C, 0x90, 3);
        st8(s + kPhase, 3);
    }
    c.run(0x92, 0x92, 1);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    launch(c, s);
    draw(c, s);
}

void sinking(const OverlayCode& c, u32 s) {
    c.run(0x102, 0x110, 5);
    const u32 step = c.call(p_mnk::f_0601612A, at::kSinkAnimate, s + kRecord);
    c.run(0x116, 0x118, 2);
    // A negative result marks the end of an animation loop; the tenth one starts the second
    // script, and the counter relies on setup having zeroed it.
    if (i32(step) < 0) {
        c.run(0x11A, 0x126, 8);
        const u32 loops = u16(ld16(s + kCounter) + 1);
        st16(s + kCounter, loops);
        if (i32(exts16(loops)) >= i32(kSinkLoops)) {
            c.run(0x128, 0x12C, 3);
            c.call(p_mnk::f_0601617C, at::kSecondScript, s + kRecord, kSecondScript);
            c.run(0x132, 0x136, 3);
            st8(s + kPhase, 4);
        }
    }
    c.run(0x138, 0x142, 6);
    // From z 0 the sink takes 43 steps to -258.0, since -252.0 is still above the floor; y gains
    // 1.0 with each.
    if (i32(ld32(s + kZ)) > kSinkFloor) {
        c.run(0x144, 0x156, 11);
        st32(s + kZ, ld32(s + kZ) - kSinkStep);
        st32(s + kY, ld32(s + kY) + kRise);
    }
    draw(c, s);
}

void departure(const OverlayCode& c, u32 s) {
    c.run(0x158, 0x15E, 4);
    // Climbs back by the same 6.0 that sinking took off, so a z that began the sink at 0 can land
    // on exactly 0 again, the value draw() tests for.
    if (i32(ld32(s + kZ)) < 0) {
        c.run(0x160, 0x16A, 6);
        st32(s + kZ, ld32(s + kZ) + kSinkStep);
    }
    c.run(0x16C, 0x176, 4);
    c.call(p_mnk::f_0601612A, at::kRunAnimate, s + kRecord);
    c.run(0x17E, 0x18C, 8);
    // No phase function here stores 5 itself; it is handed over as the last argument of this step.
    cue_departure_step(c, s, 0x18E, 5);
    c.run(0x1D2, 0x1D6, 3);
    c.call(p_mnk::f_060163C2, at::kRunMove, s);
    draw(c, s);
}

void acceleration(const OverlayCode& c, u32 s) {
    c.run(0x1DC, 0x1E2, 3);
    c.call(p_mnk::f_0601612A, at::kAccelerateAnimate, s + kRecord);
    cue_accelerate(c, s, 0x1E8);
    draw(c, s);
}

} // namespace

void f_060E624C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E624C);
    c.run(0x00, 0x18, 20);
    push_saved(ctx, 11);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    // r11 and r12 receive the addresses of the animation and move routines, which the phase
    // functions call by name.
    ctx.r[11] = 0x0601612A;
    ctx.r[12] = 0x060163C2;
    ctx.r[13] = 0x06034D68;
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        return standing(c, s);
    case 1:
        return standing(c, s);
    case 2:
        return scripted_flight(c, s);
    case 3:
        return sinking(c, s);
    case 4:
        return departure(c, s);
    case 5:
        return acceleration(c, s);
    default:
        c.run(0x220, 0x22C, 9);
        restore(ctx);
        rts(ctx);
    }
}

} // namespace p_stg_e
