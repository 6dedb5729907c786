// The movement-script interpreter: the wait counted down, then steps run
// until one of them finishes the call, and the speed easing kept going. The
// game image's table maps each opcode to its operation's place in this
// routine; the dispatch goes by those places, so the opcodes' numbering
// stays the game's.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

// Runs one object's script for one call, working on the slot passed in r4. While the wait word
// counts down, nothing is read from the script; when it reaches zero, run() is called step after
// step until one answers false, having stored the next wait. Timed steps keep the step pointer on
// themselves and run again after each wait until they end. Speed easing follows in the same call,
// waiting or not, and shares the state word with the timed steps. All progress lives in the slot,
// so the Interpreter is built afresh on each call.
Routine r_06030D30{module, 0x06030D30, f_06030D30, 1063};

namespace {
using namespace enemies_bc;

constexpr u32 kOpcodeTable = 0x06030DA0;
constexpr u32 kOperationBase = 0x06030D8E;
constexpr u32 kOpcodes = 22;

// Operation places: offsets from kOperationBase.
enum Operation : u32 {
    kSetHeading = 62,
    kSetHeadingPitch = 116,
    kJump = 204,
    kAimHeadingTimed = 224,
    kAimHeadingPitchTimed = 364,
    kApproachPoint = 550,
    kSetSpeed = 1180,
    kSetVariableBits = 1194,
    kClearVariableBits = 1216,
    kJumpIfBitsClear = 1240,
    kJumpIfBitsSet = 1276,
    kSetVelocity = 1330,
    kJumpIfEqual = 1468,
    kJumpIfNotEqual = 1504,
    kSetVariable = 1544,
    kAddVariable = 1560,
    kSubtractVariable = 1582,
    kEaseSpeed = 1604,
    kFacePlayer = 1654,
    kTurnToPlayer = 1692,
    kSetPhase = 1820,
    kSetPosition = 1832,
};
// Has to match the cases of run(): an offset listed here without a case would fall through to its
// final false and end the steps with no new wait stored.
constexpr u32 kOperations[] = {
    kSetHeading,      kSetHeadingPitch,  kJump,          kAimHeadingTimed, kAimHeadingPitchTimed, kApproachPoint,
    kSetSpeed,        kSetVariableBits,  kClearVariableBits, kJumpIfBitsClear, kJumpIfBitsSet,     kSetVelocity,
    kJumpIfEqual,     kJumpIfNotEqual,   kSetVariable,   kAddVariable,     kSubtractVariable,     kEaseSpeed,
    kFacePlayer,      kTurnToPlayer,     kSetPhase,      kSetPosition,
};
bool known(u32 offset) {
    for (u32 o : kOperations)
        if (o == offset) return true;
    return false;
}

struct Interpreter {
    SH2Context& ctx;
    const Timing& tm;
    u32 s;        // the slot
    u32 step = 0; // the step being run

    u32 record() const { return s + slot::kRecord; }
    // A call from operation op; at is the return's distance into it.
    u32 call_from(SH2Fn fn, u32 op, u32 at) {
        return call_fn(ctx, tm, fn, kOperationBase + op + at);
    }
    void call_kit(SH2Fn fn, u32 op, u32 at) {
        ctx.r[4] = record();
        call_fn(ctx, tm, fn, kOperationBase + op + at);
    }
    // Counts from the start of the running step, not from the stored pointer, so operands can
    // still be read after it and a second call with the same size changes nothing.
    void advance(u32 by) { st32(s + script::kStep, step + by); }
    // The jump distance is signed and taken from the start of the step itself; a jump not taken
    // skips the 8 bytes of the step.
    void jump_if(bool taken) { advance(taken ? lds16(step + 4) : 8); }
    u32 variable() const { return ld16(s + script::kVariable); }
    void set_variable(u32 v) { st16(s + script::kVariable, v); }
    // A wait of 0 stops the script: the next call finds 0 and runs no step until something stores
    // a new wait.
    void wait_from(u32 at) { st16(s + script::kWait, ld16(step + at)); }
    // An angle word turned by a step's operand (bit 8 set) or set to it.
    void angle(u32 field, u32 operand) {
        // The shift pushes the flag out of the stored word. From 0x4000, operand 0x0110 turns the
        // angle to 0x5000, while 0x0010 sets it to 0x1000.
        st16(s + field, (operand & header::kTurn) ? ld16(s + field) + (operand << 8) : operand << 8);
    }
    // The 16-bit step clamp: value toward target by at most limit.
    u32 clamp(u32 value, u32 target, u32 limit, u32 op, u32 at) {
        ctx.r[4] = value;
        ctx.r[5] = target;
        ctx.r[6] = limit;
        return call_from(f_0602E8B2, op, at);
    }
    u32 aim_heading(u32 op, u32 at) {
        ctx.r[4] = record();
        return call_from(f_0602E6AC, op, at);
    }
    u32 aim_pitch(u32 op, u32 at) {
        call_kit(f_0602E6E6, op, at);
        return ctx.r[0];
    }

    // The first run of a timed step loads its count.
    void begin_timed(u32 count_at) {
        const u32 state = ld16(s + script::kState);
        // Later runs of the same step must not reload the count, or it would never run down.
        if (state & script::kTimedRunning) return;
        st16(s + script::kState, state | script::kTimedRunning);
        st16(s + script::kRepeat, ld16(step + count_at));
    }
    void end_timed(u32 size) {
        advance(size);
        st16(s + script::kState, ld16(s + script::kState) & ~script::kTimedRunning);
    }
    // True when this run ended the step by its count.
    bool count_timed(u32 size) {
        u32 left = ld16(s + script::kRepeat);
        // A count of 0 means no limit: the step goes on until something else ends it. A count of 3
        // ends the step on its third run.
        if (left == 0) return false;
        left = (left - 1) & 0xFFFF;
        st16(s + script::kRepeat, left);
        if (left != 0) return false;
        end_timed(size);
        return true;
    }

    void derive_from_velocity(u32 op, u32 at);
    void aim_timed(u32 op, bool pitched);
    void approach_point();
    void turn_to_player();
    bool run(u32 op); // false once the step finishes the call
};

// Heading, pitch and speed worked back out of the slot's velocity.
void Interpreter::derive_from_velocity(u32 op, u32 at) {
    u32* r = ctx.r;
    const u32 v = s + slot::kVelocityX;
    r[4] = ld32(v);
    r[5] = ld32(v + 4);
    call_fn(ctx, tm, f_06031E14, kOperationBase + op + at + 8);
    st16(s + slot::kHeading, r[0] << 8);
    r[4] = r[5] = ld32(v);
    // r[8] carries the x result over the call for y; the sum of both goes to f_06056DB0, and its
    // result is negated below as the second argument for the pitch.
    r[8] = call_from(f_06057B24, op, at + 18);
    r[4] = r[5] = ld32(v + 4);
    r[4] = r[8] + call_from(f_06057B24, op, at + 24);
    const u32 h = call_from(f_06056DB0, op, at + 28);
    r[4] = ld32(v + 8);
    r[5] = 0 - h;
    call_fn(ctx, tm, f_06031E14, kOperationBase + op + at + 36);
    st16(s + slot::kPitch, r[0] << 8);
    r[4] = r[5] = v;
    r[4] = call_from(f_06057B5C, op, at + 44);
    r[1] = call_from(f_06056DB0, op, at + 46);
    // f_06053098 divides r1 by r0, so the speed is the length over 256: 0x00018000 is kept as
    // 0x0180.
    r[0] = 256;
    call_from(f_06053098, op, at + 50);
    st16(s + slot::kSpeed, r[0]);
}

void Interpreter::aim_timed(u32 op, bool pitched) {
    begin_timed(pitched ? 6 : 4);
    const u32 turn = lds16(step + 2);
    // A non-zero operand turns by that many 1/256 turns on each run. Zero turns toward the aim
    // instead, by at most 0x100, which is 1/256 turn, on each run.
    if (turn != 0)
        st16(s + slot::kHeading, ld16(s + slot::kHeading) + (turn << 8));
    else
        st16(s + slot::kHeading, clamp(lds16(s + slot::kHeading), aim_heading(op, 26), 0x100, op, 34));
    if (pitched) {
        const u32 pitch_turn = lds16(step + 4);
        if (pitch_turn != 0)
            st16(s + slot::kPitch, ld16(s + slot::kPitch) + (pitch_turn << 8));
        else
            st16(s + slot::kPitch, clamp(lds16(s + slot::kPitch), aim_pitch(op, 50), 0x100, op, 58));
    }
    wait_from(pitched ? 8 : 6);
    count_timed(pitched ? 12 : 8);
    call_kit(pitched ? f_06031718 : f_060315C4, op, 70);
}

void Interpreter::approach_point() {
    u32* r = ctx.r;
    constexpr u32 op = kApproachPoint;
    call_kit(f_0602E804, op, 6);
    st8(r[15], r[0]);
    const u32 player = kPlayerPositions + kPlayerPositionSize * ld8(r[15]);
    // Read before begin_timed, which sets this flag; afterwards every run would look like a later
    // one.
    const bool first = !(ld16(s + script::kState) & script::kTimedRunning);
    begin_timed(14);
    for (u32 axis = 0; axis < 3; ++axis) {
        // The goal is kept in the slot's offset longs, the same ones f_0602F42E adds to a parent's
        // position, so this step overwrites any part offset held there.
        const u32 target = s + slot::kOffsetX + 4 * axis;
        // Kind 0 takes the goal from the step, 1 the object's own position and 2 the player's, all
        // fixed on the first run; 3 follows the player on each later run. Other kinds leave the
        // goal as it was.
        const u32 kind = lds8(step + 16 + axis);
        if (first && kind == 0)
            st32(target, to_fixed(ctx, tm, ld16(step + 2 + 2 * axis), kOperationBase + op + 30 + 40 * axis));
        else if (first && kind == 1)
            st32(target, ld32(s + slot::kX + 4 * axis));
        else if ((first && kind == 2) || (!first && kind == 3))
            st32(target, ld32(player + 4 * axis));
    }
    for (u32 axis = 0; axis < 3; ++axis) {
        const u32 position = ld32(s + slot::kX + 4 * axis);
        const u32 target = ld32(s + slot::kOffsetX + 4 * axis);
        // On the goal exactly, the velocity is left as it is, not cleared, so the object can pass
        // through and be pulled back.
        if (position == target) continue;
        const u32 v = s + slot::kVelocityX + 4 * axis;
        // The word has 8 fraction bits and the velocity 16: 0x0040 becomes 0x4000, a quarter unit
        // of speed for each run.
        const u32 acceleration = lds16(step + 8 + 2 * axis) << 8;
        st32(v, i32(position) > i32(target) ? ld32(v) - acceleration : ld32(v) + acceleration);
    }
    derive_from_velocity(op, 210);
    // A wait of 1 reaches zero on the next call, so the step runs once per call.
    st16(s + script::kWait, 1);
    count_timed(20);
}

void Interpreter::turn_to_player() {
    constexpr u32 op = kTurnToPlayer;
    begin_timed(4);
    const u32 rate = lds16(step + 2);
    const u32 direction = aim_heading(op, 18);
    // The shift moves bit 15 of the rate above the low word: rate 0x8002 leaves 0x0200 there as
    // the limit.
    st16(s + slot::kHeading, clamp(lds16(s + slot::kHeading), direction, rate << 8, op, 26));
    wait_from(6);
    // With bit 15 of the rate set, the step also ends early once the clamp word reads zero. With
    // it clear, only the count can end the step.
    if (!count_timed(8) && (rate & 0x8000) && ld16(kStepClampWord) == 0) end_timed(8);
    call_kit(f_060315C4, op, 60);
}

bool Interpreter::run(u32 op) {
    switch (op) {
    case kSetHeading:
        angle(slot::kHeading, ld16(step + 2));
        wait_from(4);
        advance(8);
        call_kit(f_060315C4, op, 20);
        return false;
    case kSetHeadingPitch:
        angle(slot::kHeading, ld16(step + 2));
        angle(slot::kPitch, ld16(step + 4));
        wait_from(6);
        advance(8);
        call_kit(f_06031718, op, 32);
        return false;
    case kJump:
        advance(lds16(step + 2));
        return true;
    case kAimHeadingTimed:
        aim_timed(op, false);
        return false;
    case kAimHeadingPitchTimed:
        aim_timed(op, true);
        return false;
    case kApproachPoint:
        approach_point();
        return false;
    case kSetSpeed:
        st16(s + slot::kSpeed, ld16(step + 2));
        advance(4);
        return true;
    case kSetVariableBits:
        set_variable(variable() | ld16(step + 2));
        advance(4);
        return true;
    case kClearVariableBits:
        set_variable(variable() & ~ld16(step + 2));
        advance(4);
        return true;
    case kJumpIfBitsClear:
        jump_if((variable() & ld16(step + 2)) == 0);
        return true;
    case kJumpIfBitsSet:
        jump_if((variable() & ld16(step + 2)) != 0);
        return true;
    case kSetVelocity:
        for (u32 axis = 0; axis < 3; ++axis)
            st32(s + slot::kVelocityX + 4 * axis, ld32(step + 4 + 4 * axis));
        wait_from(2);
        // Brings heading, pitch and speed into line with the new velocity, so later steps that
        // turn or ease them start from matching values.
        derive_from_velocity(op, 24);
        advance(16);
        return false;
    case kJumpIfEqual:
        jump_if(variable() == ld16(step + 2));
        return true;
    case kJumpIfNotEqual:
        jump_if(variable() != ld16(step + 2));
        return true;
    case kSetVariable:
        set_variable(ld16(step + 2));
        advance(4);
        return true;
    case kAddVariable:
        set_variable(variable() + ld16(step + 2));
        advance(4);
        return true;
    case kSubtractVariable:
        set_variable(variable() - ld16(step + 2));
        advance(4);
        return true;
    case kEaseSpeed:
        // The low byte of the state word is the target speed in units of 16: 0x18 stands for
        // 0x0180. The easing itself is done at the end of f_06030D30, starting in this same call.
        st16(s + script::kState, (ld16(s + script::kState) & 0xFF00) | ld8(step + 2) | script::kEasing);
        advance(4);
        return true;
    case kFacePlayer: {
        const u32 direction = aim_heading(op, 4);
        st16(s + slot::kHeading, direction + (lds16(step + 2) << 8));
        wait_from(4);
        advance(8);
        call_kit(f_060315C4, op, 20);
        return false;
    }
    case kTurnToPlayer:
        turn_to_player();
        return false;
    case kSetPhase:
        st8(s + slot::kPhase, ld8(step + 3));
        advance(4);
        return true;
    case kSetPosition:
        for (u32 axis = 0; axis < 3; ++axis) {
            const u32 word = ld32(step + 4 + 4 * axis);
            const u32 position = s + slot::kX + 4 * axis;
            // The upper half holds whole units and bit 0 asks for a move: 0x00100001 adds 16 units
            // and keeps the position's fraction, 0x00100000 places the object at 16.
            const u32 v = word & 0xFFFF0000;
            st32(position, (word & 1) ? ld32(position) + v : v);
        }
        advance(16);
        return true;
    }
    return false;
}

void leave(SH2Context& ctx) {
    ctx.r[15] += 8;
    restore(ctx, 8);
}
} // namespace

void f_06030D30(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06030D30);
    u32* r = ctx.r;
    save(ctx, 8);
    r[15] -= 8;
    r[14] = r[4];
    Interpreter in{ctx, tm, r[14]};

    u32 wait = ld16(r[14] + script::kWait);
    bool steps = false;
    // A wait of 1 runs steps in this call; a wait of 0 is a stopped script, not one that is due.
    if (wait != 0) {
        wait = (wait - 1) & 0xFFFF;
        st16(r[14] + script::kWait, wait);
        steps = wait == 0;
    }
    while (steps) {
        in.step = r[13] = ld32(r[14] + script::kStep);
        const u32 opcode = ld16(in.step);
        // An opcode of 22 or more stops the script: the wait is already 0 here and stays so, while
        // easing still goes on.
        if (opcode >= kOpcodes) break;
        // Table entries are signed distances from kOperationBase, so 62 leads to 0x06030DCC.
        const u32 op = u32(lds16(kOpcodeTable + 2 * opcode));
        if (!known(op)) {
            // Code the table names outside the operations: it ends the call.
            call_at(ctx, tm, kOperationBase + op, 0x06030DCC);
            leave(ctx);
            return rts(ctx);
        }
        steps = in.run(op);
        if (steps) branch_poll(ctx, tm); // back to the dispatch
    }

    // Read after the steps, since one of them may just have started the easing.
    u32 state = ld16(r[14] + script::kState);
    if (!(state & script::kEasing)) {
        leave(ctx);
        return rts(ctx);
    }
    r[4] = lds16(r[14] + slot::kSpeed);
    // Moves the speed by at most 16 a call, so going from 0x0100 to 0x0180 takes eight calls.
    r[5] = (state & 0xFF) << 4;
    r[6] = 16;
    st16(r[14] + slot::kSpeed, call_fn(ctx, tm, f_0602E8B2, 0x06031500));
    if (ld16(kStepClampWord) == 0) {
        state = ld16(r[14] + script::kState) & ~script::kEasing;
        st16(r[14] + script::kState, state);
    }
    // Has to come before leave(), which restores the caller's r14 and so loses the slot's address.
    r[4] = r[14] + slot::kRecord;
    leave(ctx);
    tail_fn(ctx, tm, f_060315C4, 0x06030D30, 0x060315C4);
}

} // namespace p_stv
