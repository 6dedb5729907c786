// Remains that wobble while their countdown runs and then become bursting
// remains: at the countdown's end the object is set up again and handed to the
// bursting handler, keeping its record run. Reaching the depth limit, or the
// countdown's end without a record run, sends it to a random successor.
#include "recompiled/saturn/mnk/enemies_e/turning_steps.h"

namespace p_mnk {

Routine r_0604B5D4{module, 0x0604B5D4, f_0604B5D4, 1319};

namespace {
using namespace remains;
using namespace remains_steps;

constexpr TurningLayout kLayout{0x40, 0x300, 0x380, 0x5FC, 0x960};
constexpr u32 kCountdownEnd = 0x900;
constexpr u32 kLeave = 0xA00;

void leave(Walk& w) {
    w.at = kLeave;
    leave_frame(w, kTurningLocals);
}

void countdown(Walk& w) {
    const u32 s = w.slot();
    w.at = kCountdownEnd;
    w.run(4);
    if (ld16(s + kCountdown) != 0) {
        w.run(3);
        st16(s + kCountdown, ld16(s + kCountdown) - 1);
        return leave(w);
    }
    w.at = kLayout.hand_over;
    hand_over(w, remains_handler::kBursting);
    leave(w);
}
} // namespace

void f_0604B5D4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604B5D4);
    Walk w{c, 0};
    w.run(10);
    enter_frame(ctx, kTurningLocals);
    copy_heading_steps(w, remains_data::kWobblingHeadingSteps);
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(6);
    if (phase > 3) return leave(w);
    if (phase <= 1 && !turning_set_up(w, kLayout, remains_data::kWobblingSpawnList, false)) return leave(w);
    if (phase <= 2 && !turning_phase_two(w, kLayout, false)) return leave(w);
    if (!turning_common(w, kLayout, true)) return leave(w);
    if (!turning_parts(w, kLayout)) return leave(w);
    countdown(w);
}

} // namespace p_mnk
