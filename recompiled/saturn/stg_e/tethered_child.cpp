// The launcher's tethered child: it flies free in a random direction while
// the launcher's cues steer it or let the launcher catch it; once caught it
// is drawn with a tether, a head and an anchor (three records of the first
// shot pool) for a few loops of the tether animation, then launches its
// linked parts, slows to a stop and removes itself on the next loop.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Runs one frame of a launcher's child per call, choosing the step by the slot's phase byte.
// Set-up goes straight on into free flight, a catch moves the slot to the tethered phase, and that
// phase's counted loops lead to the closing one. Flight, tethered and closing frames each begin by
// asking for the parent, and give up the records and the slot when the answer is 0. State passes
// through the emulated registers and stack: r13, r11 and r9 carry the records to the drawing step,
// the stack top carries the parent, and a path must unwind the frame exactly once.
Routine r_060E5C16{module, 0x060E5C16, f_060E5C16, 392};

namespace {
using namespace scene_slot;
namespace rec = scene_record;

constexpr u32 kPatterns = 0x060EF80C;
constexpr u32 kDepths = 0x060EC698;
constexpr u32 kTetherScript = 0x060EAEC2;
constexpr u32 kHeadScript = 0x060EAF06;
constexpr u32 kTetherClosing = 0x060EAEE6;
constexpr u32 kHeadClosing = 0x060EAF2A;
constexpr u32 kParts = 0x060EC678;
constexpr u32 kPartSlot = 208;
constexpr u32 kPartSlots = 48;
constexpr u32 kSlowFrames = 60;
constexpr u32 kSteerCue = 98;
constexpr u32 kCatchCue = 99;
constexpr i32 kCatchDistance = 0x0100;
constexpr u32 kCaughtSound = 20;
constexpr u32 kTurnStep = 0x0200;
constexpr u32 kTetherDrop = 0x00070000;  // 7.0 below the launcher
constexpr u32 kTetherSide = 0x001F0000;  // 31.0 toward the child's side
constexpr u32 kTetherWidth = 0x00040000; // half-width 4.0
constexpr u32 kLocals = 4;               // the parent, from phase 2 on

namespace at {
// Byte offsets from the routine's start, handed to c.call along with the routine being called:
// 0xA4 stands for address 0x060E5CBA.
constexpr u32 kReserve = 0xA4;
constexpr u32 kTetherScript = 0xEC;
constexpr u32 kHeadScript = 0xF4;
constexpr u32 kLoops = 0xFE;
constexpr u32 kSpeed = 0x108;
constexpr u32 kHeading = 0x116;
constexpr u32 kVelocity = 0x12C;
constexpr u32 kProject = 0x13A;
constexpr u32 kFreeLink = 0x13E;
constexpr u32 kFreeLinkLost = 0x148;
constexpr u32 kDirection = 0x192;
constexpr u32 kTurn = 0x1A0;
constexpr u32 kTurnVelocity = 0x1AE;
constexpr u32 kDistance = 0x1CA;
constexpr u32 kCaught = 0x1DE;
constexpr u32 kFreeMove = 0x1E8;
constexpr u32 kInView = 0x1F0;
constexpr u32 kOutOfView = 0x1FE;
constexpr u32 kFreeDraw = 0x208;
constexpr u32 kTetheredLink = 0x214;
constexpr u32 kTetheredLinkLost = 0x21E;
constexpr u32 kTetheredMove = 0x242;
constexpr u32 kTetheredHead = 0x254;
constexpr u32 kTetheredTether = 0x25A;
constexpr u32 kTetherClosing = 0x276;
constexpr u32 kHeadClosing = 0x27E;
constexpr u32 kParts = 0x28E;
constexpr u32 kSlowSteps = 0x298;
constexpr u32 kTetheredDraw = 0x2A4;
constexpr u32 kTetherQuad = 0x300;
constexpr u32 kHeadDraw = 0x304;
constexpr u32 kAnchorDraw = 0x308;
constexpr u32 kClosingLink = 0x310;
constexpr u32 kClosingLinkLost = 0x31A;
constexpr u32 kSlowDown = 0x326;
constexpr u32 kClosingMove = 0x32A;
constexpr u32 kClosingHead = 0x33C;
constexpr u32 kClosingTether = 0x342;
constexpr u32 kClosingRelease = 0x34A;
} // namespace at

// Undoes the entry's frame in reverse order: the local long, the return address, then the saved
// registers. A caller has to return at once afterwards, since a second leave would pop words that
// belong to someone else.
void leave(SH2Context& ctx) {
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The slot freed: kind byte 0 (r12 holds 0 for the whole run).
void free_slot(const OverlayCode& c, u32 s) {
    c.run(0x350, 0x356, 4);
    st8(s + kActive, c.ctx.r[12]);
    leave(c.ctx);
}

// Hands the records back while the slot is still active, then ends the routine through free_slot,
// so callers must return right after it.
void release_and_free(const OverlayCode& c, u32 s, u32 jsr) {
    c.call(p_mnk::f_0601788A, jsr, s);
    free_slot(c, s);
}

void own_draw(const OverlayCode& c, u32 s, u32 jsr) {
    c.call(p_mnk::f_0600DF42, jsr, s + kRecord);
    // Written after the draw call, which therefore runs with the scale the field held before.
    st16(s + kDepthScale, 0x0100);
}

void set_up_record(u32 r, u32 patterns) {
    st16(r + rec::kDrawMode, 0x0080);
    st32(r + rec::kPatternTable, patterns);
    st16(r + rec::kPattern, 0);
    st16(r + rec::kColour, 0x0400);
    st16(r + rec::kSize, 0x0100);
}

// Phase 0; false when the three records could not be had (the slot is then free).
bool set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x24, 0x90, 44);
    st16(s + kDrawMode, 0x00A0);
    st32(s + kPatternTable, kPatterns);
    // The spawn word picks both the pattern and the depth: a word of 2 gives pattern 17 and the
    // long at kDepths + 8.
    st16(s + kPattern, ld16(s + kSpawnA) + 15);
    st16(s + kColour, 0x0300);
    st16(s + kSize, 0x0140);
    st8(s + kViewMargin, 32);
    st32(s + kZ, ld32(kDepths + (lds16(s + kSpawnA) << 2)));
    c.run(0x92, 0xA2, 6);
    const u32 first = c.call(p_mnk::f_06017716, at::kReserve, s, 3);
    c.run(0xA8, 0xAC, 3);
    // With no records there is nothing to hand back, so this path frees the slot without the
    // release call.
    if (first == 0) {
        free_slot(c, s);
        return false;
    }
    c.run(0xAE, 0xDE, 30);
    // The records lie one after another: index 0 is the tether, 1 the head and 2 the anchor, the
    // order hold_records relies on.
    for (u32 i = 0; i < 3; i++)
        set_up_record(first + i * rec::kBytes, ld32(s + kPatternTable));
    st8(first + rec::kMark, ctx.r[12]);
    c.run(0xE0, 0xEA, 5);
    c.call(p_mnk::f_0601617C, at::kTetherScript, first, kTetherScript);
    c.run(0xF0, 0xF2, 2);
    c.call(p_mnk::f_0601617C, at::kHeadScript, first + rec::kBytes, kHeadScript);
    c.run(0xF8, 0xFC, 3);
    ctx.r[13] = 0x0605B91E;
    const u32 r1 = c.call(p_mnk::f_0605B91E, at::kLoops);
    c.run(0x102, 0x106, 4);
    // The low two bits plus 6 give 6 to 9 tether loops before the closing phase.
    st16(s + kCounter, (r1 & 3) + 6);
    const u32 r2 = c.call(p_mnk::f_0605B91E, at::kSpeed);
    c.run(0x10C, 0x114, 6);
    // The low byte of the draw gives a speed from 0x0100 to 0x01FF.
    st16(s + kSpeed, (r2 & 0xFF) + 0x0100);
    const u32 r3 = c.call(p_mnk::f_0605B91E, at::kHeading);
    c.run(0x11A, 0x12A, 9);
    // Twelve bits less 0x0800 give a heading from -0x0800 to 0x07FF, a narrow fan about 0: a draw
    // of 0x0123 becomes -0x06DD. Speed and heading are both stored before the velocity call that
    // follows.
    st16(s + kHeading, (r3 & 0x0FFF) - 0x0800);
    c.call(p_mnk::f_06034D68, at::kVelocity, s + kRecord);
    c.run(0x130, 0x138, 5);
    st8(s + kPhase, 1);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    return true;
}

// Steers or tests for a catch, then moves, then checks the view, so the catch distance is measured
// from the position before this frame's move. The two cues exclude each other, and under any other
// cue the child keeps its heading.
void fly_free(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x13C, 0x13C, 1);
    const u32 p = c.call(p_mnk::f_060328FC, at::kFreeLink, s);
    ctx.r[13] = p;
    c.run(0x142, 0x146, 3);
    if (p == 0) return release_and_free(c, s, at::kFreeLinkLost);
    c.run(0x14C, 0x170, 18);
    const u32 cue = ld8(p + kCue);
    if (cue == kSteerCue) {
        c.run(0x172, 0x190, 14);
        const u32 dir = c.call(p_mnk::f_060355B8, at::kDirection, ld32(s + kX), ld32(s + kY));
        c.run(0x196, 0x19E, 6);
        // The direction byte becomes the high byte of a 16-bit heading, so 0x20 stands for 0x2000.
        // The velocity has to be worked out again below, or the child would go on along its old
        // course.
        const u32 heading =
            c.call(p_mnk::f_06031D96, at::kTurn, lds16(s + kHeading), exts8(dir) << 8, kTurnStep);
        c.run(0x1A4, 0x1AC, 5);
        st16(s + kHeading, heading);
        c.call(p_mnk::f_06034D68, at::kTurnVelocity, s + kRecord);
    } else if (cue == kCatchCue) {
        c.run(0x1B2, 0x1BA, 6);
        // The count belongs to the parent and is lowered by the child that gets caught: with 1
        // left, the first child in range takes it, and the next one finds 0 and stays free.
        if (i32(lds16(p + kCatches)) > 0) {
            c.run(0x1BC, 0x1C8, 6);
            const u32 d = c.call(p_mnk::f_060044B6, at::kDistance, p + kX, s + kX);
            c.run(0x1CE, 0x1D2, 3);
            if (i32(d) < kCatchDistance) {
                c.run(0x1D4, 0x1DC, 8);
                st16(p + kCatches, ld16(p + kCatches) - 1);
                c.call(p_mnk::f_060120EC, at::kCaught, kCaughtSound);
                c.run(0x1E2, 0x1E4, 3);
                // The child still moves and is drawn as a free one this frame; the tether first
                // appears on the next call.
                st8(s + kPhase, 2);
            }
        }
    }
    c.run(0x1E6, 0x1E6, 1);
    c.call(p_mnk::f_060163C2, at::kFreeMove, s);
    c.run(0x1EC, 0x1EE, 2);
    const u32 out = c.call(p_mnk::f_0603153C, at::kInView, s + kRecord);
    c.run(0x1F4, 0x1F6, 2);
    if (out != 0) {
        c.run(0x1F8, 0x1FC, 3);
        // A nonzero view result alone does not remove the child. Its y must be negative too, so
        // one with y at 0 or above lives on.
        if (i32(ld32(s + kY)) < 0) return release_and_free(c, s, at::kOutOfView);
    }
    c.run(0x204, 0x206, 2);
    own_draw(c, s, at::kFreeDraw);
    c.run(0x20C, 0x20E, 3);
    leave(ctx);
}

// The records the tether, head and anchor are drawn with, as r13, r11 and r9
// hold them once the link check and the move are done.
void hold_records(SH2Context& ctx, u32 s) {
    // The long at 0xBC has to hold the first record's address. Until here r9 and r11 hold the
    // addresses of the link and move routines, which is why the records are loaded only after both
    // calls.
    ctx.r[13] = ld32(s + 0xBC);
    ctx.r[11] = ctx.r[13] + rec::kBytes;
    ctx.r[9] = ctx.r[11] + rec::kBytes;
}

// Places and draws the three records, then leaves the routine. It needs linked and hold_records to
// have run, and no pushed argument may remain, because it reads the parent from the stack top.
void tether_step(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 tether = ctx.r[13], head = ctx.r[11], anchor = ctx.r[9];
    const u32 p = ld32(ctx.r[15]);
    c.run(0x2AC, 0x2DC, 28);
    st16(anchor + rec::kPattern, ld16(head + rec::kPattern));
    st32(tether + rec::kX, ld32(p + kX));
    st32(tether + rec::kY, ld32(p + kY) - kTetherDrop);
    st32(tether + rec::kZ, ld32(p + kZ));
    // The side follows the sign of the child's own x, not its place relative to the launcher, and
    // 0 counts as negative. With the launcher at x 10.0 and the child at -5.0, the tether's point
    // is 10.0 - 31.0 = -21.0.
    if (i32(ld32(s + kX)) > 0) {
        c.run(0x2DE, 0x2E2, 3);
        st32(tether + rec::kX, ld32(tether + rec::kX) + kTetherSide);
    } else {
        c.run(0x2E4, 0x2E8, 3);
        st32(tether + rec::kX, ld32(tether + rec::kX) - kTetherSide);
    }
    c.run(0x2EA, 0x2FE, 20);
    // x, y and z are three consecutive longs. The head takes the child's position and the anchor
    // the tether's point, so they sit at the two ends of the quad.
    for (u32 axis = 0; axis < 12; axis += 4)
        st32(head + rec::kX + axis, ld32(s + kX + axis));
    for (u32 axis = 0; axis < 12; axis += 4)
        st32(anchor + rec::kX + axis, ld32(tether + rec::kX + axis));
    c.call(p_mnk::f_0600FB0C, at::kTetherQuad, tether, s + kX, tether + rec::kX, kTetherWidth);
    c.call(p_mnk::f_0600DF42, at::kHeadDraw, head);
    c.call(p_mnk::f_0600DF42, at::kAnchorDraw, anchor);
    c.run(0x30C, 0x30C, 3);
    leave(ctx);
}

// The link check of phases 2 and 3: the parent kept in the stack long.
bool linked(const OverlayCode& c, u32 s, u32 jsr, u32 lost_jsr) {
    SH2Context& ctx = c.ctx;
    const u32 p = c.call(p_mnk::f_060328FC, jsr, s);
    st32(ctx.r[15], p);
    c.run(jsr + 4, jsr + 8, 3);
    if (p != 0) return true;
    // This frees the slot and unwinds the frame, so a caller that gets false must return without
    // touching either.
    release_and_free(c, s, lost_jsr);
    return false;
}

void tethered(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x210, 0x212, 2);
    if (!linked(c, s, at::kTetheredLink, at::kTetheredLinkLost)) return;
    c.run(0x224, 0x240, 10);
    c.call(p_mnk::f_060163C2, at::kTetheredMove, s);
    hold_records(ctx, s);
    c.run(0x246, 0x252, 6);
    c.call(p_mnk::f_0601612A, at::kTetheredHead, ctx.r[11]);
    c.run(0x258, 0x258, 1);
    // The head's result is dropped above; a negative result from the tether is what marks a loop
    // and lowers the count.
    const u32 loop = c.call(p_mnk::f_0601612A, at::kTetheredTether, ctx.r[13]);
    c.run(0x25E, 0x260, 2);
    if (i32(loop) < 0) {
        c.run(0x262, 0x26C, 6);
        // The count is kept as a signed halfword and lowered before the test, so a count of 6
        // starts the closing phase on the sixth loop.
        const u32 left = exts16(ld16(s + kCounter) - 1);
        st16(s + kCounter, left);
        if (i32(left) <= 0) {
            c.run(0x26E, 0x274, 4);
            c.call(p_mnk::f_0601617C, at::kTetherClosing, ctx.r[13], kTetherClosing);
            c.run(0x27A, 0x27C, 2);
            c.call(p_mnk::f_0601617C, at::kHeadClosing, ctx.r[11], kHeadClosing);
            c.run(0x282, 0x28C, 7);
            push(ctx, kPartSlots);
            c.call(p_mnk::f_06032562, at::kParts, s, kParts, 0, kPartSlot);
            // Drops the pushed fifth argument, so that the stack top is the parent's long again
            // when tether_step reads it.
            ctx.r[15] += 4;
            c.run(0x292, 0x296, 3);
            c.call(p_mnk::f_06016E34, at::kSlowSteps, s, kSlowFrames);
            c.run(0x29C, 0x29E, 3);
            st8(s + kPhase, 3);
        }
    }
    c.run(0x2A0, 0x2A2, 2);
    own_draw(c, s, at::kTetheredDraw);
    c.run(0x2A8, 0x2AA, 2);
    tether_step(c, s);
}

// Lowers the speed before the move and keeps the tether joined to both ends, but no longer draws
// the child's own sprite.
void closing(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x30E, 0x30E, 1);
    if (!linked(c, s, at::kClosingLink, at::kClosingLinkLost)) return;
    c.run(0x320, 0x324, 3);
    c.call(p_mnk::f_0601706A, at::kSlowDown, s + kRecord);
    c.call(p_mnk::f_060163C2, at::kClosingMove, s);
    hold_records(ctx, s);
    c.run(0x32E, 0x33A, 6);
    c.call(p_mnk::f_0601612A, at::kClosingHead, ctx.r[11]);
    c.run(0x340, 0x340, 1);
    const u32 loop = c.call(p_mnk::f_0601612A, at::kClosingTether, ctx.r[13]);
    c.run(0x346, 0x348, 2);
    // The closing script's first loop ends the child before tether_step, so nothing is drawn on
    // that last frame.
    if (i32(loop) < 0) return release_and_free(c, s, at::kClosingRelease);
    tether_step(c, s);
}

} // namespace

void f_060E5C16(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5C16);
    c.run(0x00, 0x22, 24);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kLocals;
    ctx.r[14] = ctx.r[4];
    // r8 to r11 hold the addresses of routines called later on, and r12 the zero that clears
    // bytes.
    ctx.r[8] = 0x0600DF42;
    ctx.r[9] = 0x060328FC;
    ctx.r[10] = 0x0601788A;
    ctx.r[11] = 0x060163C2;
    ctx.r[12] = 0;
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        // A false result means the slot is free and the frame already unwound; flying on would
        // unwind it twice.
        if (!set_up(c, s)) return;
        return fly_free(c, s);
    case 1:
        return fly_free(c, s);
    case 2:
        return tethered(c, s);
    case 3:
        return closing(c, s);
    default:
        c.run(0x358, 0x35C, 4);
        leave(ctx);
    }
}

} // namespace p_stg_e
