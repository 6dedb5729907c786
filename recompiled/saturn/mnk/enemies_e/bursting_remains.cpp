// Remains that release a burst object at a random place about themselves
// every burst interval + 1 frames until the burst limit is reached, then go
// to the ending handler. The bursts' spreads come from parameter word A of
// the most recent set-up of any such object, their handler from the bursting
// object's own companion routine.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"

#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

// Phases 0 and 1 set the object up and go straight on to the running step in the same call, phase
// 2 only runs, and a higher phase leaves at once. Running first looks for a reason to hand over to
// the ending, then scrolls, and then draws the parts or, when the object is not alive or its run
// count is 0, goes through the dying animation. The timer and burst count belong to the object's
// slot, whereas the scatter spreads and handler are global words shared between such objects.
Routine r_06049D24{module, 0x06049D24, f_06049D24, 982};

namespace {
using namespace remains;
using namespace remains_steps;
namespace callee = remains_callee;

constexpr u32 kLocals = 8;
constexpr u32 kSetUp = 0x30;
constexpr u32 kRunning = 0x200;
constexpr u32 kParts = 0x300;
constexpr u32 kSingle = 0x600;
constexpr u32 kHandOver = 0x6C0;
constexpr u32 kLeave = 0x780;

void leave(Walk& w) {
    w.at = kLeave;
    leave_frame(w, kLocals);
}
void hand_over_to_ending(Walk& w) {
    w.at = kHandOver;
    hand_over(w, remains_handler::kEnding);
    leave(w);
}

void set_up(Walk& w) {
    const u32 s = w.slot();
    w.at = kSetUp;
    companion_choice(w);
    w.run(2);
    st16(s + kDrawFlags, 0x80);
    shot_pattern(w, s + kSprite);
    w.run(4);
    // One word holds both spreads, x in the high byte and y in the low: 0x2010 gives 0x20 and
    // 0x10.
    const u32 spread_x = w.call(f_0605B2F4, (lds16(s + kGroupAFirst) >> 8) & 0xFF);
    w.run(2);
    st32(remains_data::kScatterSpreadX, spread_x);
    const u32 spread_y = w.call(f_0605B2F4, lds16(s + kGroupAFirst) & 0xFF);
    w.run(2);
    st32(remains_data::kScatterSpreadY, spread_y);
    group_unpack(w);
    w.run(10);
    st16(s + kBurstCount, 0);
    st16(s + kCountdown, ld16(s + kCountdown) & 0xFF);
    st16(s + kAlive, 1);
    w.run(10);
    // The high nibble must be taken before the next line clears it: 0x35 gives 3 here and leaves
    // an interval of 5.
    st16(s + kBurstCore, (ld8(s + kIndexByte) >> 4) & 15);
    st8(s + kIndexByte, ld8(s + kIndexByte) & 15);
    st8(s + kIndexCount, ld8(s + kIndexByte));
    companion_spawn(w, remains_data::kBurstingSpawnList);
    mark_group_a(w);
    mark_group_b(w, false);
    mark_body_and_core(w, ld16(s + kBurstCore));
    w.run(2);
    st8(s + slot::kPhase, 2);
}

// The burst timer and the bursts; false when the object was handed over.
bool bursts(Walk& w) {
    const u32 s = w.slot();
    w.run(6);
    if (depth_reached(s)) {
        hand_over_to_ending(w);
        return false;
    }
    w.run(4);
    if (ld8(s + kIndexCount) != 0) {
        w.run(3);
        st8(s + kIndexCount, ld8(s + kIndexCount) - 1);
        return true;
    }
    w.at += 6;
    w.run(4);
    // Tested only once the timer has run out, so a full interval follows the last burst. Interval
    // 5 and limit 3 give bursts on calls 6, 12 and 18 and the ending on call 24; limit 0 ends on
    // call 6 with no burst.
    if (i32(lds16(s + kBurstCount)) >= i32(lds16(s + kCountdown))) {
        hand_over_to_ending(w);
        return false;
    }
    w.run(4);
    // Written again before each claim, since another object may have left its own handler in this
    // shared word.
    st32(remains_data::kScatterHandler, ld32(s + kCompanion));
    const u32 burst =
        w.call(f_0602B58E, s + kSprite, remains_data::kScatterRecord, kEffectFirstSlot, kEffectSlots);
    w.run(2);
    if (burst != 0) {
        w.run(3);
        st32(burst + kLink, ld32(s + kLink));
    }
    w.run(8);
    // A claim that returned 0 counts too, so failed claims do not put off the ending.
    st16(s + kBurstCount, ld16(s + kBurstCount) + 1);
    st8(s + kIndexCount, ld8(s + kIndexByte));
    return true;
}

void running(Walk& w) {
    const u32 s = w.slot();
    w.at = kRunning;
    w.run(4);
    if (flag_hand_over()) return hand_over_to_ending(w);
    w.run(3);
    // After false the frame is already closed by hand_over_to_ending, and going on would close it
    // twice.
    if (alive(s) && !bursts(w)) return;
    scroll_step(w);
    w.run(6);
    if (alive(s) && ld8(s + kRunCount) != 0) {
        w.at = kParts;
        w.call(f_060163C2, s);
        place_parts(w);
        drawing_pass(w, ld16(s + kBurstCore), false);
        return leave(w);
    }
    w.at = kSingle;
    if (dying_animation(w, true)) move_and_draw_alone(w);
    leave(w);
}
} // namespace

void f_06049D24(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06049D24);
    Walk w{c, 0};
    w.run(10);
    enter_frame(ctx, kLocals);
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(6);
    if (phase > 2) return leave(w);
    if (phase <= 1) set_up(w);
    running(w);
}

} // namespace p_mnk
