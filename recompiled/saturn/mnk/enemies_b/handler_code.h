// The walk through an object handler's code: its entry (coverage flag and
// timing tier), its blocks by offset from the entry, and its calls, each
// returning to the word after the call's delay slot. The handlers of both
// enemy groups are written against it so their blocks and calls read as one
// line each.
#pragma once
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "runtime/core/call_arguments.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Declared here: their subsystem's header brings memory names that clash with
// its includers'.
void f_0605B91E(SH2Context& ctx);

class HandlerCode {
  public:
    HandlerCode(SH2Context& context, const Routine& self)
        : ctx(context), tm(helper_entry(context, self)), base(self.address) {}
    // The same for a routine of another family (a stage overlay's).
    HandlerCode(SH2Context& context, const Routine& self, ModuleFamily family)
        : ctx(context), tm((enter(context, self), timing_at_entry(context, family))), base(self.address) {}

    // The straight block from offset first to offset last, charged at its start.
    void run(u32 first, u32 last, u32 units) const { block(ctx, tm, {base + first, base + last, units}); }
    // A call whose JSR or BSR stands at offset jsr, with r4, r5, ... set from
    // the arguments first; r0 as the callee left it.
    template <typename... Args> u32 call(SH2Fn fn, u32 jsr, Args... args) const {
        set_arguments(ctx, args...);
        polled_call(ctx, tm, fn, base + jsr + 4);
        return ctx.r[0];
    }
    template <typename... Args> u32 call_via(u32 target, u32 jsr, Args... args) const {
        set_arguments(ctx, args...);
        polled_via(ctx, tm, target, base + jsr + 4);
        return ctx.r[0];
    }
    // The game's random number.
    u32 random(u32 jsr) const { return call(f_0605B91E, jsr); }

    SH2Context& ctx;
    const Timing tm;
    const u32 base;
};

// The entry of a game-progress table: entry progress >> shift of entries
// size bytes apart, the index unbounded as the game leaves it.
inline u32 progress_entry(u32 table, u32 shift, u32 size) {
    return table + size * (ld32(kGameProgress) >> shift);
}

} // namespace p_mnk
