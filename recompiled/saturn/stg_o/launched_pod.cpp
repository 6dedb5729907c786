// The pod a stage 3 parent carries: it rides on the parent while its
// animation plays, and at the marked entry frees the parent's busy flag,
// turns toward the nearer player and flies off with a sound. It leaves
// without a trace off screen, at a player shot's touch, or with its parent.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Steps a pod slot one frame per call: phase 0 sets it up and rides at once, 1 rides, 2 flies, and
// another value just unwinds the stack. Riding asks for the parent on each call and releases the
// pod when the animation's result has bit 0 set; release fills in the speed, heading and velocity
// that flight depends on. The paths for phases 0 to 2 end in draw or free_slot, which both unwind
// the stack, so nothing may run after them. r13 holds zero and r14 the slot from entry until then.
Routine r_060E43C8{module, 0x060E43C8, f_060E43C8, 192};

namespace {
using namespace o_slot;

constexpr u32 kPodKind = 0x9A;
constexpr u32 kPodColour = 0x02A0;
constexpr u32 kPodScript = 0x060EC58A;
constexpr u32 kSpeedTable = 0x060ED3D8; // by progress >> 4
constexpr u32 kReleaseSound = 40;
constexpr u32 kShotClass = 0x41;
constexpr u32 kPodDamage = 10;
constexpr u32 kFrameBytes = 4;

namespace at {
constexpr u32 kScript = 0x46;
constexpr u32 kRide = 0x4E;
constexpr u32 kRideStep = 0x5C;
constexpr u32 kAim = 0x8C;
constexpr u32 kVelocity = 0x9C;
constexpr u32 kSound = 0xA8;
constexpr u32 kMove = 0xB2;
constexpr u32 kOffScreen = 0xBA;
constexpr u32 kContact = 0xC6;
constexpr u32 kFlyStep = 0xD2;
} // namespace at

// The slot freed; the routine's own return.
void free_slot(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x162, 0x170, 9);
    // Must come before the pops, which put the caller's values back in r13 and r14. No release
    // call is needed, as set_up reserves no records.
    st8(ctx.r[14] + kKind, ctx.r[13]);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// Every frame that keeps the pod ends in the perspective draw, whose return
// is the routine's.
void draw(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x172, 0x17E, 8);
    // Set while r14 still holds the slot; the pops below replace it with the caller's value.
    ctx.r[4] = ctx.r[14] + kRecord;
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    // A jump and not a call: PR already holds the routine's own return address, so the draw goes
    // back to the routine's caller.
    jump(ctx, p_mnk::f_0600E822);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x1A, 0x48, 34);
    st8(s + kKind, kPodKind);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kPatternTable, kPodPatterns);
    st16(s + kSavedColour, kPodColour);
    st16(s + kColour, kPodColour);
    st8(s + kCredit, c.ctx.r[13]);
    st8(s + kHitClass, c.ctx.r[13]);
    st16(s + kPattern, c.ctx.r[13]);
    st8(s + kSize, 8);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, kPodScript);
}

void release(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0x64, 0x8E, 28);
    // Clears the top bit alone and keeps the parent's other fifteen.
    st16(parent + kBusy, ld16(parent + kBusy) & 0x7FFF);
    st8(s + kHitClass, kShotClass);
    st8(s + kCredit, 0);
    st16(s + kHitShape, 1);
    st8(s + kDamage, kPodDamage);
    // Must be stored before f_06034D68, which gets only the record. A progress of 0x35 reads entry
    // 3, 6 bytes in.
    st16(s + kSpeed, ld16(kSpeedTable + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    const u32 aim = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
    c.run(0x90, 0x9E, 8);
    // The aim is added to the heading already in the slot, not put in its place. The word wraps:
    // 0x3000 plus 0xF000 gives 0x2000.
    st16(s + kHeading, ld16(s + kHeading) + aim);
    c.call(p_mnk::f_06034D68, at::kVelocity, s + kRecord);
    c.run(0xA0, 0xAA, 7);
    // Flight begins on the next call; ride still draws the pod once where it was released.
    st8(s + kPhase, 2);
    c.call(p_mnk::f_060120EC, at::kSound, kReleaseSound);
}

void ride(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x4A, 0x50, 4);
    const u32 parent = c.call(p_mnk::f_06032912, at::kRide, s);
    c.run(0x52, 0x5E, 8);
    // Kept in the frame across the animation call and read back from there for release.
    st32(ctx.r[15], parent);
    if (parent == 0) return free_slot(c);
    const u32 step = c.call(p_mnk::f_0601612A, at::kRideStep, s + kRecord);
    c.run(0x60, 0x62, 3);
    if ((step & 1) == 0) return draw(c);
    release(c, s, ld32(ctx.r[15]));
    draw(c);
}

void fly(const OverlayCode& c, u32 s) {
    c.run(0xAE, 0xB4, 4);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0xB6, 0xBC, 4);
    // Only -1 counts as off screen here. Both removals come before the draw, so a removed pod is
    // not shown in its last frame.
    if (i32(c.call(p_mnk::f_060165E4, at::kOffScreen, s)) == -1) return free_slot(c);
    c.run(0xC0, 0xC8, 5);
    if (c.call(p_mnk::f_06027F00, at::kContact, s) == 0) return free_slot(c);
    c.run(0xCC, 0xD4, 4);
    // The animation keeps playing in flight, but its result is ignored, so the release bit has no
    // effect any more.
    c.call(p_mnk::f_0601612A, at::kFlyStep, s + kRecord);
    draw(c);
}
} // namespace

void f_060E43C8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E43C8);
    c.run(0x00, 0x18, 17);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // set_up and free_slot store this register as their zero, so it is cleared before the
    // dispatch.
    ctx.r[13] = 0;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        return ride(c, s);
    case 1:
        return ride(c, s);
    case 2:
        return fly(c, s);
    default:
        // An unknown phase leaves the slot as it is and draws nothing, so it cannot go through
        // free_slot or draw.
        c.run(0x15A, 0x160, 6);
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        ctx.r[8] = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
        return rts(ctx);
    }
}

} // namespace p_stg_o
