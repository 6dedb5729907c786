// Remains that fall in depth: set up with a z speed of parameter word B whole
// units, they lose 0x1F5C of it every running frame, drop a trail puff at
// every non-zero multiple of 8 of their countdown and drag and draw their
// parts along. The countdown's end, a background cell under them and the
// player flag hand them to the ending handler; reaching the depth limit hands
// them to the handler for objects that passed the player.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"

#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

Routine r_060494C4{module, 0x060494C4, f_060494C4, 1072};

namespace {
using namespace remains;
using namespace remains_steps;
namespace callee = remains_callee;

constexpr u32 kLocals = 8;
// Where each stretch of the handler's code begins.
constexpr u32 kSetUp = 0x30;
constexpr u32 kCountdownStep = 0x180;
constexpr u32 kRunning = 0x200;
constexpr u32 kParts = 0x300;
constexpr u32 kSingle = 0x600;
constexpr u32 kHandOver = 0x700;
constexpr u32 kLeave = 0x800;

void leave(Walk& w) {
    w.at = kLeave;
    leave_frame(w, kLocals);
}
void hand_over_to(Walk& w, u32 handler) {
    w.at = kHandOver;
    hand_over(w, handler);
    leave(w);
}

void set_up(Walk& w) {
    const u32 s = w.slot();
    w.at = kSetUp;
    companion_choice(w);
    w.run(2);
    st16(s + kDrawFlags, 0x80);
    shot_pattern(w, s + kSprite);
    w.run(2);
    const u32 speed = w.call(f_0605B2F4, lds16(s + kGroupAEnd));
    w.run(10);
    st32(s + kVelocityZ, speed);
    st16(s + kBehaviourCounter, 0xFFFF);
    st16(s + kCountdown, (ld16(s + kCountdown) >> 8) & 0xFF);
    group_unpack(w);
    w.run(8);
    st16(s + kAlive, 1);
    st8(s + kIndexByte, (ld8(s + kIndexByte) >> 4) & 15);
    companion_spawn(w, remains_data::kFallingSpawnList);
    mark_group_a(w);
    mark_group_b(w, false);
    mark_body_and_core(w, ld8(s + kIndexByte));
    w.run(2);
    st8(s + slot::kPhase, 2);
}

// The countdown of phase 2; false when its end handed the object over.
bool countdown_step(Walk& w) {
    const u32 s = w.slot();
    w.at = kCountdownStep;
    w.run(6);
    const u32 left = (ld16(s + kCountdown) - 1) & 0xFFFF;
    st16(s + kCountdown, left);
    if (left == 0) {
        shot_pattern(w, s + kSprite);
        hand_over_to(w, remains_handler::kEnding);
        return false;
    }
    w.run(3);
    if ((left & 7) == 0) trail_puff(w);
    return true;
}

void parts_mode(Walk& w) {
    const u32 s = w.slot();
    w.at = kParts;
    w.run(4);
    if (companion_kind(s) > 5) w.call(f_06045D66, s);
    w.call(f_060163C2, s);
    place_parts(w);
    drawing_pass(w, ld8(s + kIndexByte), false);
    leave(w);
}

void single_mode(Walk& w) {
    const u32 s = w.slot();
    w.at = kSingle;
    if (!dying_animation(w, false)) return leave(w);
    w.run(4);
    if (!alive(s)) {
        const u32 kind = companion_kind(s);
        if (kind >= 3 && kind <= 5) {
            w.call(f_0602AAF4, s + kSprite);
        } else if (kind >= 6 && kind <= 8) {
            w.call(f_06045D66, s);
            w.call(f_0602AAF4, s + kSprite);
        }
    }
    move_and_draw_alone(w);
    leave(w);
}

void running(Walk& w) {
    const u32 s = w.slot();
    w.at = kRunning;
    w.run(4);
    if (flag_hand_over()) return hand_over_to(w, remains_handler::kEnding);
    const u32 open = w.call(f_06029EF0, s);
    w.run(2);
    if (open == 0) return hand_over_to(w, remains_handler::kEnding);
    w.run(3);
    if (!alive(s)) return single_mode(w);
    w.run(6);
    if ((control(s) & remains_control::kNoCore) == 0 && depth_reached(s))
        return hand_over_to(w, remains_handler::kPassed);
    w.run(10);
    st32(s + kZ, ld32(s + kZ) + ld32(s + kVelocityZ));
    st32(s + kVelocityZ, ld32(s + kVelocityZ) - remains_data::kFallDrag);
    behaviour_step(w);
    w.run(3);
    if (ld8(s + kRunCount) != 0) return parts_mode(w);
    single_mode(w);
}
} // namespace

void f_060494C4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060494C4);
    Walk w{c, 0};
    w.run(10);
    enter_frame(ctx, kLocals);
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(6);
    if (phase > 3) return leave(w);
    if (phase <= 1) set_up(w);
    if (phase <= 2 && !countdown_step(w)) return;
    running(w);
}

} // namespace p_mnk
