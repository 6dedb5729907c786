// The stage 4 overlay's routines that other files of the overlay call, and
// the way they call the main program.
#pragma once
#include <type_traits>

#include "recompiled/arcade/arcade_3/module.h"
#include "recompiled/arcade/overlay_calls.h"
#include "runtime/core/frame.h"
#include "runtime/core/frame_timing.h"

namespace p_arcade_3 {

// The large object's leg targets: to one side, in a box, near the nearest
// player's ship, and near it in x with y by the play-area selector.
void f_060E327E(SH2Context& ctx);
void f_060E32C0(SH2Context& ctx);
void f_060E32F6(SH2Context& ctx);
void f_060E33A0(SH2Context& ctx);
// The next movement leg by the movement mode, and mode 1's target beside
// the nearest player's ship.
void f_060E3448(SH2Context& ctx);
void f_060E3542(SH2Context& ctx);
// The attack set-ups: the pattern word, phase 6, phase 4 and phase 5.
void f_060E3762(SH2Context& ctx);
void f_060E3800(SH2Context& ctx);
void f_060E3860(SH2Context& ctx);
void f_060E38DE(SH2Context& ctx);
// The large object's aim turned by its turning mode, and the end of an
// attack's wait (r0 = -1 while it goes on).
void f_060E3064(SH2Context& ctx);
void f_060E366C(SH2Context& ctx);
// The large object's next action, or its time-out (r0 = -1).
void f_060E39BE(SH2Context& ctx);
// The large object (object handler).
void f_060E3CA4(SH2Context& ctx);
// The opening gun part (object handler).
void f_060E289A(SH2Context& ctx);
// The large object's core part (object handler).
void f_060E2C28(SH2Context& ctx);
// The perspective sprite at linked entry 4's depth (object handler).
void f_060E4412(SH2Context& ctx);
// The banking flying enemy (object handler).
void f_060E450C(SH2Context& ctx);
// The part command words: the return's commands and the withdrawal of all.
void f_060E3932(SH2Context& ctx);
void f_060E39A8(SH2Context& ctx);

// The spawn-limit tests (r0 = -1: room) and the ship launch object.
void f_060E0000(SH2Context& ctx);
void f_060E005A(SH2Context& ctx);
void f_060E00EE(SH2Context& ctx);
// The stage's set-up, its layer handlers and the next entry of the opening
// layer, the course controller and follower, and the course's segments.
void f_060E0954(SH2Context& ctx);
void f_060E044C(SH2Context& ctx);
void f_060E05BC(SH2Context& ctx);
void f_060E0DCC(SH2Context& ctx);
void f_060E07B8(SH2Context& ctx);
void f_060E07A8(SH2Context& ctx);
void f_060E0C20(SH2Context& ctx);
void f_060E0C74(SH2Context& ctx);
void f_060E0CCE(SH2Context& ctx);
void f_060E0D48(SH2Context& ctx);
void f_060E0D8A(SH2Context& ctx);
void f_060E0E70(SH2Context& ctx);
void f_060E0EEE(SH2Context& ctx);
// The segment chain's word list, fill and compare (a fifth argument on the
// stack for the first two), its easing and its destroyed phase's start.
void f_060E0F32(SH2Context& ctx);
void f_060E0F6E(SH2Context& ctx);
void f_060E0FF4(SH2Context& ctx);
void f_060E1044(SH2Context& ctx);
void f_060E118C(SH2Context& ctx);
// The segment-chain arm (object handler).
void f_060E11F0(SH2Context& ctx);
// The growing projectile (object handler).
void f_060E1F10(SH2Context& ctx);
// The common set-up of a boss part object (r5 its parent) and the paired
// shot of the twin-gun turret (r6 the spawned objects' word +0x72).
void f_060E210C(SH2Context& ctx);
void f_060E2184(SH2Context& ctx);
// The twin-gun turret and the boss turret (object handlers).
void f_060E21F8(SH2Context& ctx);
void f_060E25E8(SH2Context& ctx);
// The hopping gunner (object handler), its second entry into the wreck's
// child-group step, and its draw, pose and wreck steps.
void f_060E4C98(SH2Context& ctx);
void f_060E6158(SH2Context& ctx);
void f_060E52E0(SH2Context& ctx);
void f_060E5388(SH2Context& ctx);
void f_060E5742(SH2Context& ctx);
// Entries on progress tables, run as the instructions their words encode.
void f_060E5A70(SH2Context& ctx);
void f_060E5A78(SH2Context& ctx);
void f_060E5A80(SH2Context& ctx);
void f_060E5A88(SH2Context& ctx);
void f_060E7614(SH2Context& ctx);
void f_060EAEF0(SH2Context& ctx);

// CCCTL of the VDP2 register image kept by keep and set, its group marked
// for the next copy.
void edit_colour_control(u32 keep, u32 set);

// A routine's calls (a branch poll, the arguments in r4-r7, the call
// returning to an address inside the calling routine, r0 back) are the
// overlays' shared ones.
using arcade_overlay::Calls;
using arcade_overlay::copy_longs;

// A routine's last act as a jump to fn once its frame is undone; the body
// leaves the arguments in r4-r7. No fn: an ordinary return.
struct Tail {
    SH2Fn fn = nullptr;
};

// The end of a frame: an ordinary return, or the body's tail jump (which,
// like a return, takes no branch poll).
inline void leave(SH2Context& ctx, const Tail& tail) {
    if (tail.fn == nullptr) return rts(ctx);
    jump(ctx, tail.fn);
}
template <class Body, class... Args> Tail run_body(Body& body, Args&&... args) {
    if constexpr (std::is_same_v<decltype(body(args...)), Tail>)
        return body(args...);
    else
        body(args...);
    return {};
}

// A routine's frame saving r14 (then the slot) and PR around body(calls, slot).
// A body may end the routine in a tail call by returning a Tail.
template <class Body> void slot_frame(SH2Context& ctx, const Routine& self, Body body) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, self.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const Tail tail = run_body(body, c, ctx.r[14]);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    leave(ctx, tail);
}

// A routine's frame saving PR around body(calls); the arguments stay in r4-r7.
// A body may end the routine in a tail call by returning a Tail.
template <class Body> void pr_frame(SH2Context& ctx, const Routine& self, Body body) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, self.address};
    push(ctx, ctx.pr);
    const Tail tail = run_body(body, c);
    ctx.pr = pop(ctx);
    leave(ctx, tail);
}

// A leaf routine's frame: it calls nothing, so nothing is saved. A body
// that loops takes the routine's Timing for the polls at its branches back.
template <class Body> void leaf_frame(SH2Context& ctx, const Routine& self, Body body) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    if constexpr (std::is_invocable_v<Body, const Timing&>)
        body(tm);
    else
        body();
    rts(ctx);
}

} // namespace p_arcade_3
