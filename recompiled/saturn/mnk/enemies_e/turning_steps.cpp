// The steps of the two handlers whose remains wobble.
#include "recompiled/saturn/mnk/enemies_e/turning_steps.h"

#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk::remains_steps {

using namespace remains;

namespace {
// The low three bits of the random value pick one of the eight words that copy_heading_steps
// placed in the frame, so that copy must come first. The word is read as signed, so a negative
// step reverses the turn.
u32 heading_step(Walk& w, u32 random) {
    return lds16(w.c.ctx.r[15] + kHeadingStepCopy + 2 * (random & 7));
}
// The mask keeps the heading a 16-bit angle that wraps both ways: 0xFFF0 plus 0x20 gives 0x0010.
u32 turned(u32 heading, u32 step, bool up) {
    return (up ? heading + step : heading - step) & 0xFFFF;
}

// The object's own heading turns first, because records that copy it must receive this frame's
// value. Otherwise each group B record draws its own random step and turns by its own direction
// word.
void wobble(Walk& w) {
    const u32 s = w.slot();
    const u32 r = w.random();
    w.run(8);
    st16(s + kHeading, turned(ld16(s + kHeading), heading_step(w, r), ld16(s + kTurn) != 0));
    w.run(3);
    const u32 top = w.at;
    for (u32 i = ld16(s + kGroupBFirst); before(i, ld16(s + kGroupBEnd)); i++) {
        w.at = top;
        w.run(6);
        st16(w.c.ctx.r[15], i);
        if (control(s) & remains_control::kCopyHeading) {
            w.run(4);
            st16(record_at(s, i) + run_field::kHeading, ld16(s + kHeading));
        } else {
            // Steps over the four two-byte instructions of the copying branch.
            w.at += 8;
            const u32 q = w.random();
            w.run(10);
            const u32 record = record_at(s, i);
            st16(record + run_field::kHeading,
                 turned(ld16(record + run_field::kHeading), heading_step(w, q),
                        ld16(record + run_field::kTurn) != 0));
        }
        w.loop_back();
    }
    // Sets the position explicitly, so it is the same after an empty group as after a full loop.
    w.at = top + 64;
}
} // namespace

// The caller must have lowered r15 by kTurningLocals already; the 16 bytes fill offsets 8 to 23,
// clear of the two loop words.
void copy_heading_steps(Walk& w, u32 table) {
    const u32 sp = w.c.ctx.r[15];
    w.run(10);
    for (u32 k = 0; k < 16; k += 4)
        st32(sp + kHeadingStepCopy + k, ld32(table + k));
}

bool turning_set_up(Walk& w, const TurningLayout& at, u32 spawn_list, bool chain) {
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.slot();
    w.at = at.set_up;
    w.run(2);
    st16(s + kDrawFlags, 0x80);
    companion_choice(w);
    group_unpack(w);
    w.run(10);
    // Only the high byte survives as the countdown: 0x1E05 becomes 30.
    st16(s + kCountdown, (ld16(s + kCountdown) >> 8) & 0xFF);
    st16(s + kGroupWord, ld16(s + kGroupWord) & 15);
    st16(s + kAlive, 1);
    w.run(3);
    u32 top = w.at;
    for (u32 i = ld16(s + kGroupBFirst); before(i, ld16(s + kGroupBEnd)); i++) {
        w.at = top;
        w.run(6);
        st16(record_at(s, i) + run_field::kVisible, 1);
        w.loop_back();
    }
    w.at = top + 12;
    w.run(4);
    // The high nibble must be taken before the byte is masked below: 0x35 gives core index 3, then
    // leaves 5 in both the byte and the count.
    st16(s + kCoreIndex, (ld8(s + kIndexByte) >> 4) & 15);
    const u32 r = w.random();
    w.run(10);
    st16(s + kTurn, r & 1);
    st16(s + kBehaviourCounter, 0xFFFF);
    st8(s + kIndexByte, ld8(s + kIndexByte) & 15);
    st8(s + kIndexCount, ld8(s + kIndexByte));
    if (chain) {
        w.run(3);
        st32(s + kChainTail, s);
        st32(s + kChainLink, 0);
    }
    shot_pattern(w, s + kSprite);
    companion_spawn(w, spawn_list);
    mark_group_a(w);
    // Group B's marks and turn directions, with the loop word and the
    // record's offset kept in the frame.
    w.run(3);
    top = w.at;
    for (u32 i = ld16(s + kGroupBFirst); before(i, ld16(s + kGroupBEnd)); i++) {
        w.at = top;
        w.run(10);
        st16(ctx.r[15], i);
        st32(ctx.r[15] + 4, exts16(i) * run_field::kSize);
        const u32 record = ld32(s + kRun) + ld32(ctx.r[15] + 4);
        st16(record + run_field::kDrawFlags, 0x80);
        st16(record + run_field::kDrawMode, 0x180);
        const u32 q = w.random();
        w.run(6);
        // The record's address is rebuilt from the offset in the frame after the random call. A 1
        // makes wobble add its steps, a 0 subtract them.
        st16(ld32(s + kRun) + ld32(ctx.r[15] + 4) + run_field::kTurn, q & 1);
        w.loop_back();
    }
    w.at = top + 36;
    mark_body_and_core(w, ld16(s + kCoreIndex));
    w.run(4);
    // Tested only after the full set-up, and the phase is not advanced on this path.
    if (i32(ld32(s + kVelocityZ)) > 0) {
        w.at = at.hand_over;
        random_successor(w);
        return false;
    }
    w.run(2);
    st8(s + slot::kPhase, 2);
    return true;
}

bool turning_phase_two(Walk& w, const TurningLayout& at, bool fire) {
    const u32 s = w.slot();
    w.at = at.phase_two;
    w.run(5);
    // True on frames 5, 13, 21 and so on; the counter is global, so objects in this phase puff
    // together.
    if ((ld32(kFrameCounter) & 7) == 5) trail_puff(w);
    w.run(3);
    if (ld8(s + kRunCount) != 0) return true;
    w.run(3);
    // A countdown of 2 lasts two calls, and the third hands the object on. While records remain,
    // the return above leaves it untouched.
    if (ld16(s + kCountdown) != 0) {
        w.run(3);
        st16(s + kCountdown, ld16(s + kCountdown) - 1);
        return true;
    }
    if (fire) shot_pattern(w, s + kSprite);
    w.at = at.hand_over;
    random_successor(w);
    return false;
}

bool turning_common(Walk& w, const TurningLayout& at, bool depth_successor) {
    const u32 s = w.slot();
    w.at = at.common;
    w.run(4);
    if (flag_hand_over()) {
        w.at = at.hand_over;
        hand_over(w, remains_handler::kEnding);
        return false;
    }
    w.run(3);
    if (alive(s)) behaviour_step(w);
    w.run(6);
    // Objects flagged as having no core skip the depth test altogether.
    if ((control(s) & remains_control::kNoCore) == 0 && depth_reached(s)) {
        w.at = at.hand_over;
        if (depth_successor)
            random_successor(w);
        else
            hand_over(w, remains_handler::kPassed);
        return false;
    }
    w.run(5);
    // A countdown at zero stops the wobble, but the scroll step still runs.
    if (ld16(s + kCountdown) != 0 && (control(s) & remains_control::kFlat) != 0) wobble(w);
    scroll_step(w);
    return true;
}

bool turning_parts(Walk& w, const TurningLayout& at) {
    const u32 s = w.slot();
    w.at = at.parts;
    w.run(5);
    // Parts mode needs both a living object and a remaining record; otherwise the object is moved
    // and drawn alone, and only if the dying animation returns true.
    if (!alive(s) || ld8(s + kRunCount) == 0) {
        if (dying_animation(w, false)) move_and_draw_alone(w);
        return false;
    }
    w.call(f_06016330, s);
    place_parts(w);
    drawing_pass(w, ld16(s + kCoreIndex), true);
    return true;
}

} // namespace p_mnk::remains_steps
