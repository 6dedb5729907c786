// The soft reset: A, B and C held on one pad while Start is newly pressed on
// the same pad sends the game to the title screen. The callers' own mode tests
// carry the change back to the main loop.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0602231C{module, 0x0602231C, f_0602231C, 42};

namespace {
constexpr u32 kResetButtons = 0x0700; // A, C and B
constexpr u32 kStart = 0x0800;
constexpr u32 kTitleMode = 2;

bool makes_reset(u32 pad) {
    const u32 at = kPadState + kPadStateSize * pad;
    return (ld16(at + pad_word::kPressed) & kStart) != 0 &&
           (ld16(at + pad_word::kHeld) & kResetButtons) == kResetButtons;
}
} // namespace

void f_0602231C(SH2Context& ctx) {
    enter(ctx, r_0602231C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    if (!makes_reset(0)) {
        block(ctx, tm, 9);
        if (!makes_reset(1)) {
            block(ctx, tm, 2);
            r[0] = 0;
            return rts(ctx);
        }
    }
    block(ctx, tm, 9);
    push(ctx, ctx.pr);
    st8(kModeByte, kTitleMode);
    st8(kSubModeByte, 0);
    polled_call(ctx, tm, f_0601209A, 0x06022364);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    r[0] = 1;
    rts(ctx);
}

} // namespace p_mnk
