// The walk through a stage overlay routine's code: its entry (coverage flag
// and timing tier), its straight stretches by offset from the entry, and its
// calls, each returning to the word after the call's delay slot. Every stage
// overlay walks its code alike, so this stays beside their shared calls.
#pragma once
#include <initializer_list>
#include <iterator>
#include <utility>

#include "recompiled/arcade/overlay_calls.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "runtime/core/call_arguments.h"
#include "runtime/core/frame.h"
#include "runtime/core/frame_stepped_run.h"

namespace arcade_overlay {

class StageCode {
  public:
    StageCode(SH2Context& context, const Routine& self)
        : ctx(context), tm((enter(context, self), timing_at_entry(context, ModuleFamily::ArcadeOverlay))),
          base(self.address) {}

    // The straight stretch from offset first to offset last, charged at its start.
    void run(u32 first, u32 last, u32 units) const { block(ctx, tm, {base + first, base + last, units}); }
    // The same stretch with its words reported in step with its memory
    // accesses, where an interrupt handler shares what it reads or writes.
    template <typename Body> decltype(auto) stepped(u32 first, u32 last, u32 units, Body&& body) const {
        block(ctx, tm, units);
        return stepped_run(ctx, tm, base + first, base + last, std::forward<Body>(body));
    }
    // A call whose JSR or BSR stands at offset jsr, with r4, r5, ... set from
    // the arguments first; r0 as the callee left it.
    template <typename... Args> u32 call(SH2Fn fn, u32 jsr, Args... args) const {
        return calls().call(fn, jsr + 4, args...);
    }
    // The same through a register, to a target known only at run time.
    template <typename... Args> u32 call_via(u32 target, u32 jsr, Args... args) const {
        set_arguments(ctx, args...);
        polled_via(ctx, tm, target, base + jsr + 4);
        return ctx.r[0];
    }
    // The main program's random number (the next random_seed) and its run-time
    // library's quotient and remainders: r1 by r0, signed and unsigned.
    u32 random(u32 jsr) const { return calls().random(jsr + 4); }
    u32 divide(u32 dividend, u32 divisor, u32 jsr) const {
        return calls().call_r1_r0(p_stv::f_06053098, jsr + 4, dividend, divisor);
    }
    u32 remainder(u32 dividend, u32 divisor, u32 jsr) const {
        return calls().call_r1_r0(p_stv::f_060531F4, jsr + 4, dividend, divisor);
    }
    u32 unsigned_remainder(u32 dividend, u32 divisor, u32 jsr) const {
        return calls().unsigned_remainder(dividend, divisor, jsr + 4);
    }
    // The poll of a taken branch back (a loop's next round).
    void loop() const { branch_poll(ctx, tm); }

    SH2Context& ctx;
    const Timing tm;
    const u32 base;

  private:
    // The overlays' shared calls, which return where the offset says.
    Calls calls() const { return {ctx, tm, base}; }
};

// The prologue's saves of r14 down to r[lowest] and PR, and their restores.
using p_stv::math_vdp1::restore;
using p_stv::math_vdp1::save;

// The same for a prologue that saves the listed registers in that order,
// then PR and, when asked, MACL.
inline void save(SH2Context& ctx, std::initializer_list<int> saved, bool macl = false) {
    for (int r : saved)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    if (macl) push(ctx, ctx.macl);
}
inline void restore(SH2Context& ctx, std::initializer_list<int> saved, bool macl = false) {
    if (macl) ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    for (auto r = std::rbegin(saved); r != std::rend(saved); ++r)
        ctx.r[*r] = pop(ctx);
}

} // namespace arcade_overlay
