// Values brought to a goal a bounded amount per call: steppers that move the
// value itself and never overshoot, velocity movers that accelerate and brake
// the velocity driving a position, a depth step and a restoring step. Every
// comparison is signed, distances included: a difference of 2^31 reads as
// negative, so it counts as arrived.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

// Arguments arrive in the SH-2 registers, with an address in r4, and a state goes back in r0,
// except from f_060450D4, which just adds the depth velocity to the depth. In the steppers and
// f_060452F2 that state is 0 while moving, 1 on arrival and -1 when already at the goal.
// f_060451CC and f_0604525A share velocity_mover, which close to the target uses f_06045120 twice,
// first on the velocity and then on the position. The velocity movers never add the velocity to
// the position, so that step is left to the code around them.
Routine r_060450D4{module, 0x060450D4, f_060450D4, 5};
Routine r_060450DE{module, 0x060450DE, f_060450DE, 32};
Routine r_06045120{module, 0x06045120, f_06045120, 34};
Routine r_06045168{module, 0x06045168, f_06045168, 46};
Routine r_060451CC{module, 0x060451CC, f_060451CC, 66};
Routine r_0604525A{module, 0x0604525A, f_0604525A, 72};
Routine r_060452F2{module, 0x060452F2, f_060452F2, 84};

void f_060450D4(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060450D4);
    u32* r = ctx.r;
    k.run(0, 0x08, 12);
    r[3] = ld32(r[4] + kit_record::kVelocityZ);
    r[1] = ld32(r[4] + kit_record::kZ) + r[3];
    st32(r[4] + kit_record::kZ, r[1]);
    rts(ctx);
}

// The depth is only read here. What changes is the word at kGlideMidpoint, by r6 against the sign
// of the depth: depth 5 takes r6 off, depth -5 or 0 adds it. r5 counts only in the arrival test
// and in the negated value stored then.
void f_060450DE(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060450DE);
    u32* r = ctx.r;
    k.run(0, 0x12, 16);
    r[15] -= 4;
    r[3] = ld32(r[4] + kit_record::kZ);
    st32(r[15], distance(r[3], r[5]));
    if (i32(ld32(r[15])) < i32(r[6])) {
        k.run(0x14, 0x1C, 8);
        st32(r[4] + kit_record::kGlideMidpoint, 0 - r[5]);
        r[0] = 1;
    } else {
        k.run(0x1E, 0x2A, 14);
        r[3] = ld32(r[4] + kit_record::kZ);
        r[2] = ld32(r[4] + kit_record::kGlideMidpoint);
        st32(r[4] + kit_record::kGlideMidpoint, i32(r[3]) > 0 ? r[2] - r[6] : r[2] + r[6]);
        r[0] = 0;
    }
    r[15] += 4;
    rts(ctx);
}

// A distance equal to the step is moved, not snapped, so the last step can land on the goal and
// still return 0. From 10 to 0 by 4 the calls give 6, 2, then 0 with result 1; from 8 by 4 they
// give 4, then 0 with result 0, and the next call returns -1. Code that waits for arrival has to
// accept both nonzero results.
void f_06045120(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045120);
    u32* r = ctx.r;
    k.run(0, 0x08, 9);
    r[15] -= 4;
    r[3] = ld32(r[4]);
    if (r[3] == r[5]) {
        k.run(0x0A, 0x0C, 3);
        r[0] = 0xFFFFFFFF;
    } else {
        k.run(0x0E, 0x1C, 16);
        st32(r[15], distance(r[3], r[5]));
        r[2] = ld32(r[15]);
        if (i32(r[2]) < i32(r[6])) {
            k.run(0x1E, 0x22, 5);
            st32(r[4], r[5]);
            r[0] = 1;
        } else {
            k.run(0x24, 0x34, 16);
            r[7] = ld32(r[4]);
            st32(r[4], i32(r[7]) > i32(r[5]) ? r[7] - r[6] : r[7] + r[6]);
            r[0] = 0;
        }
    }
    r[15] += 4;
    rts(ctx);
}

// Halfword form of f_06045120. Both values are sign-extended and compared as plain numbers, so an
// angle does not take the short way round: from 0x8000 to 0x7FFF it climbs through the whole
// range.
void f_06045168(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045168);
    u32* r = ctx.r;
    k.run(0, 0x0C, 11);
    push(ctx, r[14]);
    r[15] -= 4;
    r[3] = lds16(r[4]);
    r[14] = exts16(r[5]);
    r[7] = exts16(r[6]);
    if (r[3] == r[14]) {
        k.run(0x0E, 0x10, 3);
        r[0] = 0xFFFFFFFF;
    } else {
        k.run(0x12, 0x20, 16);
        st32(r[15], distance(r[3], r[14]));
        r[2] = ld32(r[15]);
        if (i32(r[2]) < i32(r[7])) {
            k.run(0x22, 0x26, 5);
            st16(r[4], r[5]);
            r[0] = 1;
        } else {
            k.run(0x28, 0x3C, 18);
            r[1] = lds16(r[4]);
            st16(r[4], i32(r[1]) > i32(r[14]) ? r[1] - r[6] : r[1] + r[6]);
            r[0] = 0;
        }
    }
    r[15] += 4;
    r[14] = pop(ctx);
    rts(ctx);
}

namespace {

// The near zone of the two velocity movers: a for the first, 2a for the second.
void velocity_mover(SH2Context& ctx, const Routine& self, bool wide) {
    const HandlerCode k(ctx, self);
    u32* r = ctx.r;
    k.run(0, 0x0E, 14);
    push_saved(ctx, wide ? 11 : 12);
    push(ctx, ctx.pr);
    r[14] = r[4]; // velocity
    r[13] = r[5]; // position
    r[12] = r[6]; // target
    // Kept in a local because f_06045120 overwrites r7 with the value it moves.
    const u32 a = r[7];
    auto done = [&](u32 result) {
        k.run(0x70, 0x7E, 14);
        r[0] = result;
        ctx.pr = pop(ctx);
        pop_saved(ctx, wide ? 11 : 12);
        rts(ctx);
    };
    k.run(0x10, 0x14, 6);
    const u32 position = ld32(r[13]);
    if (position == r[12]) {
        // The wide form clears the velocity at the target; the narrow one leaves whatever is
        // there.
        if (wide) {
            k.run(0x16, 0x18, 3);
            st32(r[14], 0);
        }
        return done(0xFFFFFFFF);
    }
    k.run(0x1A, 0x28, 12);
    const u32 d = distance(position, r[12]);
    if (i32(d) < i32(wide ? a << 1 : a)) {
        k.run(0x2A, 0x2E, 4);
        // The velocity has to reach rest before the position is stepped directly. With a = 2 a
        // velocity of 9 goes to 5, then 1, each ending the call with 1; the third call makes it 0
        // and moves the position as well.
        if (k.call(f_06045120, 0x30, r[14], 0, a << 1) == 0) return done(1);
        k.run(0x34, 0x3A, 6);
        if (k.call(f_06045120, 0x3C, r[13], r[12], a) != 0) {
            k.run(0x40, 0x42, 3);
            st32(r[13], r[12]);
        }
        return done(2);
    }
    k.run(0x44, 0x52, 16);
    const u32 v = ld32(r[14]);
    // Half the remaining distance is the speed limit. With position 0, target 100 and a = 2 it is
    // 50, so a velocity of 10 becomes 12 and one of 60 becomes 58.
    const u32 step = i32(sar(d, 1)) > i32(v) ? a : 0 - a;
    k.run(0x54, 0x6E, 20);
    const u32 now = ld32(r[14]);
    st32(r[14], i32(ld32(r[13])) > i32(r[12]) ? now - step : now + step);
    done(0);
}

} // namespace

void f_060451CC(SH2Context& ctx) {
    velocity_mover(ctx, r_060451CC, false);
}

void f_0604525A(SH2Context& ctx) {
    velocity_mover(ctx, r_0604525A, true);
}

void f_060452F2(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060452F2);
    u32* r = ctx.r;
    // Taken before the pushes, while r15 still points at the caller's stack argument.
    const u32 args = r[15];
    k.run(0, 0x0C, 12);
    push(ctx, r[14]);
    r[15] -= 8;
    const u32 velocity = r[4], final_velocity = r[5], position = r[6], target = r[7];
    r[14] = ld32(args); // acceleration
    const u32 a = r[14];
    auto finish = [&](u32 result) {
        k.run(0x90, 0x96, 8);
        r[0] = result;
        r[15] += 8;
        r[14] = pop(ctx);
        rts(ctx);
    };
    k.run(0x0E, 0x12, 6);
    const u32 p = ld32(position);
    if (p == target) {
        k.run(0x14, 0x22, 14);
        st32(r[15], distance(ld32(velocity), final_velocity));
        if (i32(ld32(r[15])) < i32(a)) {
            k.run(0x24, 0x26, 3);
            st32(velocity, final_velocity);
            return finish(0xFFFFFFFF);
        }
    } else {
        k.run(0x28, 0x36, 14);
        st32(r[15], distance(p, target));
        if (i32(ld32(r[15])) < i32(a)) {
            k.run(0x38, 0x46, 14);
            st32(r[15] + 4, distance(ld32(velocity), final_velocity));
            // Both tests must pass before either value is written, so velocity and position snap
            // in the same call.
            if (i32(ld32(r[15] + 4)) < i32(a)) {
                k.run(0x48, 0x4E, 7);
                st32(velocity, final_velocity);
                st32(position, target);
                return finish(1);
            }
        }
    }
    k.run(0x50, 0x62, 18);
    const u32 now = ld32(position);
    // On the target the limit is 0, so a velocity still too far from the final one is braked
    // towards zero: with a = 2, 10 becomes 8 and -10 becomes -8.
    st32(r[15], now == target ? 0 : distance(now, target));
    const u32 v = ld32(velocity);
    const u32 step = i32(sar(ld32(r[15]), 1)) > i32(v) ? a : 0 - a;
    k.run(0x64, 0x8E, 26);
    st32(velocity, i32(ld32(position)) > i32(target) ? v - step : v + step);
    finish(0);
}

} // namespace p_mnk
