// The movement-script runner: the current command's wait counted down, then
// commands run until one of them ends the frame, and a speed ramp kept
// going. The table of the game image maps each kind to its handler's place
// in this routine; the runner dispatches on those places, so the kinds'
// numbering stays the game's.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_0605A558(SH2Context& ctx); // square root
// These three are called with raw 16.16 velocity components in r4 and r5 and hand their result
// back in r0, which is where Runner::call picks it up.
void f_0605B2F4(SH2Context& ctx); // integer -> 16.16
void f_0605B304(SH2Context& ctx); // dot product of the 3-vectors at r4, r5

Routine r_060344D4{module, 0x060344D4, f_060344D4, 1063};

namespace {
// Handler places: offsets from kMoveHandlerBase.
enum Handler : u32 {
    // Each value is a byte distance from kMoveHandlerBase, so kJump stands for 0x06034532 + 204 =
    // 0x060345FE. They must equal the words in the game's table, because run and known_handler
    // compare against what is read from there.
    kTurnAndWait = 62,
    kTurn3dAndWait = 116,
    kJump = 204,
    kTrackPlayer = 224,
    kTrackPlayer3d = 364,
    kFlyToward = 550,
    kSetSpeed = 1180,
    kSetFlagBits = 1194,
    kClearFlagBits = 1216,
    kJumpIfBitsClear = 1240,
    kJumpIfBitsSet = 1276,
    kSetVelocity = 1330,
    kJumpIfFlagsEqual = 1468,
    kJumpIfFlagsDiffer = 1504,
    kSetFlags = 1544,
    kAddFlags = 1560,
    kSubtractFlags = 1582,
    kRampSpeed = 1604,
    kFacePlayer = 1654,
    kTrackPlayerAtRate = 1692,
    kSetPhase = 1820,
    kPlace = 1832,
};

// State of one call of the runner. slot stays fixed while command is reloaded for each command
// before run is entered. A command that ends the frame has to load the wait word, since the runner
// has just counted it down to 0 and a 0 left there halts the script.
struct Runner {
    SH2Context& ctx;
    const Timing& tm;
    u32 slot, command;

    u32 record() const { return slot + 16; }
    u32 place(u32 handler, u32 offset) const { return kMoveHandlerBase + handler + offset; }
    // The range given to block is inclusive: words counts 16-bit instructions, so 6 words at
    // offset 0 of kJump cover 0x060345FE to 0x06034608.
    void charge(u32 handler, u32 offset, u32 words, u32 units) {
        const u32 first = place(handler, offset);
        block(ctx, tm, {first, first + 2 * (words - 1), units});
    }
    // A callee; ret is its place in the handler.
    u32 call(SH2Fn target, u32 handler, u32 ret) {
        polled_call(ctx, tm, target, place(handler, ret));
        return ctx.r[0];
    }
    // The new script address is taken from the start of the current command, not from the stored
    // pointer, so advancing twice within one command doesn't add up; the last call wins.
    void advance(u32 by) { st32(slot + move_slot::kScript, command + by); }
    // The offset is signed and counts from the command's own first byte, so a negative one goes
    // back in the script. A loop built this way needs a frame-ending command or a condition that
    // leaves it, because continuing commands all run within one call.
    void branch(bool taken, u32 offset_at, u32 otherwise) {
        advance(taken ? lds16(command + offset_at) : otherwise);
    }
    u32 flags() const { return ld16(slot + move_slot::kFlags); }
    void set_flags(u32 v) { st16(slot + move_slot::kFlags, v); }

    // An angle word turned by a byte angle, or set to one.
    void angle(u32 field, u32 word, bool relative) {
        // The shift puts the byte angle in the high byte, and the halfword store drops everything
        // above it, including the relative marker in bit 8. Turning 0x4000 by the word 0x110 adds
        // 0x11000 and stores 0x5000; sums wrap around the full turn.
        st16(slot + field, relative ? ld16(slot + field) + (word << 8) : word << 8);
    }
    // new = approach(value, target, limit), and the step it took.
    u32 approach(u32 value, u32 target, u32 limit, u32 handler, u32 ret) {
        // The new value comes back in r0, while the step is left in memory at kApproachStep. A
        // caller that tests the step must do so before the next approach overwrites it.
        ctx.r[4] = value;
        ctx.r[5] = target;
        ctx.r[6] = limit;
        return call(f_06031D96, handler, ret);
    }
    u32 toward_player(SH2Fn callee, u32 handler, u32 ret) {
        ctx.r[4] = record();
        return call(callee, handler, ret);
    }

    // The first execution of a repeating command loads its count.
    void begin_repeat(u32 count_at) {
        const u32 state = ld16(slot + move_slot::kState);
        // The bit tells later executions of the same command that the count is already running;
        // without this return the count would be reloaded each time and never run out.
        if (state & move_slot::kRepeating) return;
        st16(slot + move_slot::kState, state | move_slot::kRepeating);
        st16(slot + move_slot::kRepeat, ld16(command + count_at));
    }
    void end_repeat(u32 size) {
        // Clearing the bit lets the next repeating command load its own count. If it stayed set,
        // that command would inherit a count of 0 and run without end.
        advance(size);
        st16(slot + move_slot::kState, ld16(slot + move_slot::kState) & ~move_slot::kRepeating);
    }
    // True when this execution ended the command.
    bool count_repeat(u32 size) {
        u32 left = ld16(slot + move_slot::kRepeat);
        // A loaded count of 0 is never decremented, so the command repeats until something else
        // ends it. A count of 3 goes 2, 1, 0 and ends the command on its third execution.
        if (left == 0) return false;
        left = (left - 1) & 0xFFFF;
        st16(slot + move_slot::kRepeat, left);
        if (left != 0) return false;
        end_repeat(size);
        return true;
    }
    // A wait of 1 makes the next call run commands again; a wait of 0 halts the script, as the
    // runner only fetches commands when a nonzero wait reaches 0.
    void wait(u32 at) { st16(slot + move_slot::kWait, ld16(command + at)); }

    // Rewrites x and y of the velocity from speed and heading and leaves z as it was;
    // spatial_velocity also takes the pitch and writes all three.
    void planar_velocity(u32 handler, u32 ret) {
        ctx.r[4] = record();
        polled_call(ctx, tm, f_06034D68, place(handler, ret));
    }
    void spatial_velocity(u32 handler, u32 ret) {
        ctx.r[4] = record();
        polled_call(ctx, tm, f_06034EBC, place(handler, ret));
    }

    // Heading, pitch and speed worked back out of the slot's velocity.
    void orientation(u32 handler, u32 at) {
        // Needed after a command has changed the velocity directly: later commands and the speed
        // ramp rebuild the velocity from these three fields and would otherwise go back to the old
        // motion.
        u32* r = ctx.r;
        const u32 vel = slot + move_slot::kVelX;
        charge(handler, at, 4, 8);
        r[4] = ld32(vel);
        r[5] = ld32(vel + 4);
        polled_call(ctx, tm, f_060355B8, place(handler, at + 8));
        charge(handler, at + 8, 5, 9);
        // The direction comes back as a byte angle and fills the high byte, so 0x40 is stored as
        // 0x4000, a quarter turn; finer heading bits are lost.
        st16(slot + move_slot::kHeading, r[0] << 8);
        r[4] = r[5] = ld32(vel);
        const u32 xx = call(f_0605B2CC, handler, at + 18);
        charge(handler, at + 18, 3, 5);
        r[4] = r[5] = ld32(vel + 4);
        const u32 yy = call(f_0605B2CC, handler, at + 24);
        charge(handler, at + 24, 2, 2);
        // The sum of the two squares gives the length within the plane after the root. Both are
        // held in locals because each call overwrites r0.
        r[4] = xx + yy;
        const u32 h = call(f_0605A558, handler, at + 28);
        charge(handler, at + 28, 4, 6);
        r[4] = ld32(vel + 8);
        // The pitch reuses the heading's direction routine with z in the place of x and the planar
        // length in the place of y. The length is negated because the velocity's y runs opposite
        // to the table factor, which matches how the spatial velocity applies the pitch.
        r[5] = 0 - h;
        polled_call(ctx, tm, f_060355B8, place(handler, at + 36));
        charge(handler, at + 36, 4, 7);
        st16(slot + move_slot::kPitch, r[0] << 8);
        // Passing the same vector twice makes the dot product the squared length over all three
        // axes.
        r[4] = r[5] = vel;
        r[4] = call(f_0605B304, handler, at + 44);
        charge(handler, at + 44, 1, 1);
        r[1] = call(f_0605A558, handler, at + 46);
        charge(handler, at + 46, 2, 2);
        // The 16.16 length in r1 and the signed 8.8 speed word differ by a factor of 256, which is
        // handed over in r0.
        r[0] = 256;
        call(f_06056594, handler, at + 50);
        charge(handler, at + 50, 2, 4);
        st16(slot + move_slot::kSpeed, r[0]);
    }

    // One command; false when it ended the frame.
    bool run(u32 handler);
    void fly_toward();
    void track(u32 handler, u32 size, bool spatial);
};

void Runner::track(u32 handler, u32 size, bool spatial) {
    charge(handler, 0, 8, 14);
    // The spatial form has an extra pitch word at 4, which moves its count to 6 and its wait to 8.
    begin_repeat(spatial ? 6 : 4);
    const u32 turn = lds16(command + 2);
    // A nonzero word turns by that fixed amount on every execution; zero means follow the player,
    // by at most 0x100 or 1/256 turn each time.
    if (turn != 0) {
        charge(handler, 16, 3, 6);
        angle(move_slot::kHeading, turn, true);
    } else {
        charge(handler, 22, 2, 2);
        const u32 target = toward_player(f_06031B90, handler, 26);
        charge(handler, 26, 4, 6);
        st16(slot + move_slot::kHeading,
             approach(lds16(slot + move_slot::kHeading), target, 0x100, handler, 34));
    }
    if (spatial) {
        charge(handler, 34, 3, 5);
        const u32 pitch_turn = lds16(command + 4);
        if (pitch_turn != 0) {
            charge(handler, 40, 3, 6);
            angle(move_slot::kPitch, pitch_turn, true);
        } else {
            charge(handler, 46, 2, 2);
            const u32 target = toward_player(f_06031BCA, handler, 50);
            charge(handler, 50, 4, 6);
            st16(slot + move_slot::kPitch,
                 approach(lds16(slot + move_slot::kPitch), target, 0x100, handler, 58));
        }
    }
    charge(handler, 58, 6, 12);
    wait(spatial ? 8 : 6);
    // The wait is loaded even on the last execution, so the next command starts only after it.
    // With a count of 3 and a wait of 10, the turns come 10 calls apart and the next command runs
    // 30 calls after the first turn.
    count_repeat(size);
    if (spatial)
        spatial_velocity(handler, 70);
    else
        planar_velocity(handler, 70);
}

void Runner::fly_toward() {
    u32* r = ctx.r;
    constexpr u32 h = kFlyToward;
    charge(h, 0, 3, 4);
    ctx.r[4] = record();
    const u32 player = call(f_06031CE8, h, 6);
    charge(h, 6, 6, 12);
    const u32 at_player = kPlayerPositions + 12 * player;
    // Must be read before begin_repeat, which sets the very bit tested here.
    const bool first = !(ld16(slot + move_slot::kState) & move_slot::kRepeating);
    begin_repeat(14);
    for (u32 axis = 0; axis < 3; ++axis) {
        const u32 at = 18 + 40 * axis;
        const u32 goal = slot + move_slot::kGoalX + 4 * axis;
        const u32 mode = lds8(command + 16 + axis);
        charge(h, at, 3, 6);
        // The mode byte of each axis picks its goal: 0 a whole-unit coordinate from the command, 1
        // the position at the start, 2 the player's position at the start, 3 the player's position
        // refreshed on the executions after the first.
        if (first && mode == 0) {
            r[4] = lds16(command + 2 + 2 * axis);
            st32(goal, call(f_0605B2F4, h, at + 12));
        } else if (first && mode == 1) {
            charge(h, at + 14, 3, 6);
            st32(goal, ld32(slot + move_slot::kPosX + 4 * axis));
        } else if ((first && mode == 2) || (!first && mode == 3)) {
            charge(h, at + 20, 4, 8);
            st32(goal, ld32(at_player + 4 * axis));
        }
    }
    for (u32 axis = 0; axis < 3; ++axis) {
        const u32 at = 138 + 24 * axis;
        charge(h, at, 5, 10);
        const u32 position = ld32(slot + move_slot::kPosX + 4 * axis);
        const u32 goal = ld32(slot + move_slot::kGoalX + 4 * axis);
        if (position == goal) continue;
        const u32 velocity = slot + move_slot::kVelX + 4 * axis;
        // The signed 8.8 word becomes a 16.16 change of velocity, so 0x0040 gives 0x4000, a
        // quarter unit per execution. Velocity is steered rather than position, so the object can
        // pass the goal and be pulled back; an axis exactly on its goal keeps its velocity.
        const u32 step = lds16(command + 8 + 2 * axis) << 8;
        charge(h, at + 10, 6, 10);
        st32(velocity, i32(position) > i32(goal) ? ld32(velocity) - step : ld32(velocity) + step);
    }
    orientation(h, 210);
    charge(h, 262, 3, 5);
    // Steers again on the very next call, so the count at 14 is a number of calls.
    st16(slot + move_slot::kWait, 1);
    count_repeat(20);
}

bool Runner::run(u32 handler) {
    switch (handler) {
    case kTurnAndWait: {
        charge(handler, 0, 10, 18);
        const u32 heading = ld16(command + 2);
        angle(move_slot::kHeading, heading, heading & move_start::kRelative);
        wait(4);
        advance(8);
        planar_velocity(handler, 20);
        return false;
    }
    case kTurn3dAndWait: {
        charge(handler, 0, 10, 18);
        const u32 heading = ld16(command + 2);
        angle(move_slot::kHeading, heading, heading & move_start::kRelative);
        charge(handler, 20, 6, 10);
        const u32 pitch = ld16(command + 4);
        angle(move_slot::kPitch, pitch, pitch & move_start::kRelative);
        wait(6);
        advance(8);
        spatial_velocity(handler, 32);
        return false;
    }
    case kJump:
        charge(handler, 0, 6, 10);
        advance(lds16(command + 2));
        return true;
    case kTrackPlayer:
        track(handler, 8, false);
        return false;
    case kTrackPlayer3d:
        track(handler, 12, true);
        return false;
    case kFlyToward:
        fly_toward();
        return false;
    case kSetSpeed:
        charge(handler, 0, 6, 10);
        // Only the speed word changes here; the velocity follows when a later command, or the ramp
        // at the end of the call, rebuilds it.
        st16(slot + move_slot::kSpeed, ld16(command + 2));
        advance(4);
        return true;
    case kSetFlagBits:
        charge(handler, 0, 8, 14);
        set_flags(flags() | ld16(command + 2));
        advance(4);
        return true;
    case kClearFlagBits:
        charge(handler, 0, 9, 15);
        set_flags(flags() & ~ld16(command + 2));
        advance(4);
        return true;
    case kJumpIfBitsClear:
        charge(handler, 0, 12, 20);
        branch((flags() & ld16(command + 2)) == 0, 4, 8);
        return true;
    case kJumpIfBitsSet:
        charge(handler, 0, 12, 20);
        branch((flags() & ld16(command + 2)) != 0, 4, 8);
        return true;
    case kSetVelocity:
        charge(handler, 0, 12, 24);
        for (u32 axis = 0; axis < 3; ++axis)
            st32(slot + move_slot::kVelX + 4 * axis, ld32(command + 4 + 4 * axis));
        wait(2);
        // The wait at 2 and the three longs from 4 are already stored, so heading, pitch and speed
        // are derived from the new velocity.
        orientation(handler, 24);
        charge(handler, 76, 3, 5);
        advance(16);
        return false;
    case kJumpIfFlagsEqual:
        charge(handler, 0, 12, 20);
        branch(flags() == ld16(command + 2), 4, 8);
        return true;
    case kJumpIfFlagsDiffer:
        charge(handler, 0, 12, 20);
        branch(flags() != ld16(command + 2), 4, 8);
        return true;
    case kSetFlags:
        charge(handler, 0, 7, 12);
        set_flags(ld16(command + 2));
        advance(4);
        return true;
    case kAddFlags:
        charge(handler, 0, 8, 14);
        // The flags also serve as a 16-bit counter for the equality jumps: sums wrap, and
        // subtracting 1 from 0 stores 0xFFFF.
        set_flags(flags() + ld16(command + 2));
        advance(4);
        return true;
    case kSubtractFlags:
        charge(handler, 0, 8, 14);
        set_flags(flags() - ld16(command + 2));
        advance(4);
        return true;
    case kRampSpeed: {
        charge(handler, 0, 12, 20);
        const u32 state = ld16(slot + move_slot::kState);
        // The low byte holds the target, and the high byte is kept so that the repeat bit
        // survives. The script goes on at once, while the ramp runs beside it at the end of each
        // call.
        st16(slot + move_slot::kState, (state & 0xFF00) | ld8(command + 2) | move_slot::kRamping);
        advance(4);
        return true;
    }
    case kFacePlayer: {
        charge(handler, 0, 2, 2);
        const u32 direction = toward_player(f_06031B90, handler, 4);
        charge(handler, 4, 8, 14);
        // The command's word is a byte-angle offset from the player's direction: 0 heads straight
        // at the player, 64 a quarter turn away.
        st16(slot + move_slot::kHeading, direction + (lds16(command + 2) << 8));
        wait(4);
        advance(8);
        planar_velocity(handler, 20);
        return false;
    }
    case kTrackPlayerAtRate: {
        charge(handler, 0, 8, 14);
        begin_repeat(4);
        const u32 rate = lds16(command + 2);
        const u32 direction = toward_player(f_06031B90, handler, 18);
        charge(handler, 18, 4, 6);
        st16(slot + move_slot::kHeading,
             approach(lds16(slot + move_slot::kHeading), direction, rate << 8, handler, 26));
        charge(handler, 26, 6, 12);
        wait(6);
        // With bit 15 of the rate set, the command also ends once the heading needed no further
        // step, even if its count is endless or not yet used up.
        if (!count_repeat(8) && (rate & 0x8000)) {
            charge(handler, 38, 4, 8);
            if (ld16(kApproachStep) == 0) end_repeat(8);
        }
        planar_velocity(handler, 60);
        return false;
    }
    case kSetPhase:
        charge(handler, 0, 5, 9);
        st8(slot + move_slot::kPhase, ld8(command + 3));
        advance(4);
        return true;
    case kPlace:
        for (u32 axis = 0; axis < 3; ++axis) {
            charge(handler, 20 * axis, 6, 10);
            const u32 word = ld32(command + 4 + 4 * axis);
            const u32 position = slot + move_slot::kPosX + 4 * axis;
            // The high half is a signed whole-unit coordinate and bit 0 makes it relative:
            // 0x00200001 adds 32.0 to the axis, 0x00200000 places it at 32.0. The mask keeps the
            // mode bits out of the position's fraction.
            const u32 v = word & 0xFFFF0000;
            st32(position, (word & 1) ? ld32(position) + v : v);
        }
        charge(handler, 60, 3, 5);
        advance(16);
        return true;
    }
    return false;
}

// Has to list the same places as the switch in run. One accepted here without a case there would
// end the frame with the wait at 0 and halt the script.
bool known_handler(u32 h) {
    switch (h) {
    case kTurnAndWait:
    case kTurn3dAndWait:
    case kJump:
    case kTrackPlayer:
    case kTrackPlayer3d:
    case kFlyToward:
    case kSetSpeed:
    case kSetFlagBits:
    case kClearFlagBits:
    case kJumpIfBitsClear:
    case kJumpIfBitsSet:
    case kSetVelocity:
    case kJumpIfFlagsEqual:
    case kJumpIfFlagsDiffer:
    case kSetFlags:
    case kAddFlags:
    case kSubtractFlags:
    case kRampSpeed:
    case kFacePlayer:
    case kTrackPlayerAtRate:
    case kSetPhase:
    case kPlace:
        return true;
    default:
        return false;
    }
}

// Pops in the reverse order of the pushes at the runner's entry; r14 no longer holds the slot
// afterwards.
void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}
} // namespace

void f_060344D4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060344D4);
    u32* r = ctx.r;
    block(ctx, tm, {0x060344D4, 0x060344E2, 12});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    Runner run{ctx, tm, r[14], 0};

    u32 wait = ld16(r[14] + move_slot::kWait);
    bool commands = false;
    // A halted script, with its wait at 0, skips the commands but still reaches the ramp below.
    if (wait != 0) {
        block(ctx, tm, {0x060344E4, 0x060344EA, 6});
        wait = (wait - 1) & 0xFFFF;
        st16(r[14] + move_slot::kWait, wait);
        commands = wait == 0;
    }
    while (commands) {
        block(ctx, tm, {0x060344EC, 0x06034502, 16});
        run.command = ld32(r[14] + move_slot::kScript);
        r[13] = run.command;
        const u32 kind = ld16(run.command);
        // A kind outside the 22 table entries stops the commands with the script pointer unmoved
        // and the wait at 0, so the script stays halted on it; the ramp is still served.
        if (kind >= kMoveKinds) break;
        const u32 handler = u32(lds16(kMoveHandlerTable + 2 * kind));
        if (!known_handler(handler)) {
            // Code the table names outside the commands: it ends the call.
            polled_via(ctx, tm, kMoveHandlerBase + handler, 0x06034530);
            block(ctx, tm, {0x06034CF4, 0x06034CFE, 8});
            restore(ctx);
            return rts(ctx);
        }
        commands = run.run(handler);
        // A continuing command loops back for the next one.
        if (commands) branch_poll(ctx, tm);
    }

    block(ctx, tm, {0x06034C80, 0x06034C88, 7});
    // Read after the commands, so a ramp started in this call takes its first step right away.
    u32 state = ld16(r[14] + move_slot::kState);
    if (!(state & move_slot::kRamping)) {
        block(ctx, tm, {0x06034CF4, 0x06034CFE, 8});
        restore(ctx);
        return rts(ctx);
    }
    block(ctx, tm, {0x06034C8A, 0x06034C9A, 12});
    r[4] = lds16(r[14] + move_slot::kSpeed);
    // The low byte times 16 is the target in 8.8: 0x20 gives 0x200, a speed of 2.0. With a limit
    // of 16 the speed changes by at most 1/16 per call.
    r[5] = (state & 0xFF) << 4;
    r[6] = 16;
    polled_call(ctx, tm, f_06031D96, 0x06034C9E);
    block(ctx, tm, {0x06034C9E, 0x06034CAA, 9});
    st16(r[14] + move_slot::kSpeed, r[0]);
    // A zero step means the speed already matched the target, so the ramp ends; the low byte keeps
    // its value.
    if (ld16(kApproachStep) == 0) {
        block(ctx, tm, {0x06034CAC, 0x06034CB6, 8});
        state = ld16(r[14] + move_slot::kState) & ~move_slot::kRamping;
        st16(r[14] + move_slot::kState, state);
    }
    block(ctx, tm, {0x06034CB8, 0x06034CC2, 8});
    // The record address has to be taken before restore replaces r14. The velocity routine is then
    // entered as a tail jump, with the caller's return address already back in pr.
    r[4] = r[14] + 16;
    restore(ctx);
    jump(ctx, f_06034D68);
}

} // namespace p_mnk
