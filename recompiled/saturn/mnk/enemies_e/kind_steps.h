// The steps that the kind handlers and the effects beside them share: their
// stack frame, the opening of a hand-over (the child records given back and
// the shot pattern fired) and the positioned sound request. Each step walks
// its own code from where its handler has it, as the remains steps do.
#pragma once
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"
#include "runtime/core/call_arguments.h"

namespace p_mnk {
// Routines of the large-enemy kit, whose header names clash with this subsystem's.
void f_06045D66(SH2Context& ctx); // slot r4 kept in step with its linked entry
void f_060448FC(SH2Context& ctx); // slot r4's drawing fields into its child record r5
void f_06044960(SH2Context& ctx); // records from r4 placed about drawable r5 by offset list r6
void f_060449BC(SH2Context& ctx); // the same with the offsets turned by the drawable's heading
void f_06044B90(SH2Context& ctx); // slot r4's record r5 placed at its position plus (r6, r7)
} // namespace p_mnk

namespace p_mnk::kind_steps {

using remains_steps::Walk;

// r14 down to r[lowest] and PR saved, r14 = the slot (or record) in r4.
inline void open_frame(SH2Context& ctx, int lowest) {
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
}
inline void close_frame(SH2Context& ctx, int lowest) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
}
// The epilogue's block, the restores and the return.
inline void leave(Walk& w, int lowest) {
    w.run(5);
    close_frame(w.c.ctx, lowest);
    rts(w.c.ctx);
}
// A last call made as a jump once the frame is undone: its return is the handler's.
template <typename... Args> void tail(Walk& w, int lowest, SH2Fn fn, Args... args) {
    w.run(4);
    SH2Context& ctx = w.c.ctx;
    set_arguments(ctx, args...);
    close_frame(ctx, lowest);
    jump(ctx, fn);
}

inline u32 script_word(u32 slot) {
    return ld16(slot + kind_slot::kScriptWord);
}
inline u32 script_kind(u32 slot) {
    return script_word(slot) & 15;
}

// Child records given back, then the script's shot pattern fired from the record.
inline void open_hand_over(Walk& w) {
    const u32 s = w.slot();
    w.call(f_0601788A, s);
    remains_steps::shot_pattern(w, s + kind_slot::kSprite);
}

// Sound request `code` with the parameter byte of the point (x, z) seen from
// the camera; with `last` the frame is already undone and the request is the
// caller's return.
inline void sound_at(Walk& w, u32 code, u32 x, u32 z, bool last = false) {
    w.run(4);
    positional_sound(w.c.ctx, w.c.tm, code, x, z, w.c.base + w.at + 4, last);
    w.at += 28;
}
inline void sound_of(Walk& w, u32 code, u32 object) {
    sound_at(w, code, ld32(object + kind_slot::kX), ld32(object + kind_slot::kZ));
}

} // namespace p_mnk::kind_steps
