// Status flashes: a scaled score award shows its factor in the player's part
// of the status display for a while. The texts carry their digits in place and
// keep the last ones written.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Keeps a flash code and a timer for each of two players and turns a code into text. f_060225C4
// clears both pairs and f_060225F2 records a new flash; f_06022614 takes its place and code from
// r4 and r5, not from the stored words, so its caller must pass them.
Routine r_060225C4{module, 0x060225C4, f_060225C4, 17};
Routine r_060225F2{module, 0x060225F2, f_060225F2, 17};
Routine r_06022614{module, 0x06022614, f_06022614, 66};

namespace {
using namespace status;
constexpr u32 kFlashStep = 60;
constexpr u32 kFraction = 0x80;
} // namespace

void f_060225C4(SH2Context& ctx) {
    enter(ctx, r_060225C4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 12);
    for (u32 p = 0; p < 2; p++) {
        st16(kFlashCodes + 2 * p, 0);
        st16(kFlashTimers + 2 * p, 0);
    }
    rts(ctx);
}

void f_060225F2(SH2Context& ctx) {
    enter(ctx, r_060225F2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    const u32 p = exts8(r[4]);
    st16(kFlashCodes + 2 * p, r[5] & 0xFF);
    // Time is added to what is left, not restarted: a flash arriving with 40 left makes 100,
    // unless kLongestFlash is lower and caps it.
    const u32 timer = lds16(kFlashTimers + 2 * p) + kFlashStep;
    st16(kFlashTimers + 2 * p, i32(timer) >= i32(kLongestFlash) ? kLongestFlash : timer);
    rts(ctx);
}

void f_06022614(SH2Context& ctx) {
    enter(ctx, r_06022614);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5] & 0xFF;
    // Codes 0 and 1 print the blank text, so a cleared code shows no factor.
    if (r[13] < 2) {
        block(ctx, tm, 3);
        r[5] = kFlashBlank;
    } else if (r[13] & kFraction) {
        block(ctx, tm, 8);
        const u32 d = r[13] & 0x7F;
        st8(kFlashFraction + 3, 0x30 + (d > 9 ? 9 : d));
        r[5] = kFlashFraction;
    } else if (r[13] >= 10) {
        block(ctx, tm, 6);
        r[1] = r[13];
        r[0] = 10;
        polled_call(ctx, tm, f_06056594, 0x06022660);
        block(ctx, tm, 8);
        // The quotient by 10 gives the tens, held to one digit: 42 gives 4 and then 2, while 125
        // gives 9 for its 12 tens and then 5.
        st8(kFlashTwoDigits + 2, 0x30 + (i32(r[0]) > 9 ? 9 : r[0]));
        // r0 held the quotient, so both operands are loaded again for the remainder.
        r[1] = r[13];
        r[0] = 10;
        polled_call(ctx, tm, f_060566F0, 0x06022672);
        block(ctx, tm, 4);
        st8(kFlashTwoDigits + 3, 0x30 + r[0]);
        r[5] = kFlashTwoDigits;
    } else {
        block(ctx, tm, 4);
        st8(kFlashOneDigit + 2, 0x30 + r[13]);
        r[5] = kFlashOneDigit;
    }
    block(ctx, tm, 2);
    r[4] = r[14];
    polled_call(ctx, tm, f_06011418, 0x06022690);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_mnk
