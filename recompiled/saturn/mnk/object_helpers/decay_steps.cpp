// Braking to rest: the decay steps take a fixed step off a value's magnitude
// each call until it is zero (never past it); the set-ups make each axis's
// step the velocity over a frame count, at least 1. A value and its step
// lie 12 bytes apart.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

// Brings velocities to zero in two stages. A set-up routine runs first and stores a positive step
// for each axis; a decay routine is then called repeatedly and moves each value toward zero by
// that step. Each decay call returns what remains in r0, so a caller can test for rest. The
// combined routines build on the single-axis ones, and the record's address arrives in r4
// throughout.
Routine r_06016E34{module, 0x06016E34, f_06016E34, 61};
Routine r_06016EAE{module, 0x06016EAE, f_06016EAE, 45};
Routine r_06016F30{module, 0x06016F30, f_06016F30, 61};
Routine r_06016FAA{module, 0x06016FAA, f_06016FAA, 26};
Routine r_06016FDE{module, 0x06016FDE, f_06016FDE, 30};
Routine r_0601701A{module, 0x0601701A, f_0601701A, 30};
Routine r_0601706A{module, 0x0601706A, f_0601706A, 18};
Routine r_0601708E{module, 0x0601708E, f_0601708E, 17};
Routine r_060170B0{module, 0x060170B0, f_060170B0, 41};
Routine r_0601715C{module, 0x0601715C, f_0601715C, 61};

namespace {
// Three 32-bit axes fit in this gap, so values at +0, +4 and +8 have their steps at +12, +16 and
// +20.
constexpr u32 kStepGap = 12;

// Steps of `axes` values from `value` over the frame count in r5's low half.
void steps_over_frames(SH2Context& ctx, const Routine& self, u32 value, u32 axes) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    // The same bound must go to push_saved and pop_saved, or the stack would be unwound wrongly.
    const int lowest = axes == 3 ? 11 : 13;
    block(ctx, tm, {at, at + 14, 16});
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st16(r[15], r[5]);
    r[14] = r[4];
    // The count passes through a stack halfword and ends up zero-extended, so 0xFFFF means 65535
    // frames, not -1.
    r[13] = exts16(ld16(r[15])) & 0xFFFF;
    for (u32 k = 0; k < axes; k++) {
        const u32 v = value + 4 * k, step = v + kStepGap;
        // Each axis occupies 34 bytes of the routine's address range, so the second axis starts at
        // + 50.
        block(ctx, tm, {at + 16 + 34 * k, at + 22 + 34 * k, 8});
        // The quotient keeps the velocity's sign and the next call removes it: -0x30000 over 16
        // frames gives -0x3000, stored as 0x3000.
        r[4] = runtime_divide(ctx, tm, ld32(r[14] + v), r[13], at + 26 + 34 * k);
        polled_call(ctx, tm, f_06056D1C, at + 30 + 34 * k);
        block(ctx, tm, {at + 30 + 34 * k, at + 36 + 34 * k, 8});
        r[1] = r[14] + step;
        st32(r[1], r[0]);
        // A velocity smaller than the frame count divides to zero, as 5 over 8 does. A zero step
        // would leave the value unchanged for ever, so 1 is stored instead.
        if (r[0] == 0) {
            block(ctx, tm, {at + 38 + 34 * k, at + 42 + 34 * k, 5});
            st32(r[1], 1);
            r[0] = step;
        }
    }
    block(ctx, tm, {at + 2 * (self.size - 9), at + 2 * (self.size - 1), 18});
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}

// One decay step of the value at `value` by the step 12 bytes after it.
void decay(SH2Context& ctx, const Timing& tm, u32 value, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 8, 11});
    r[5] = 0;
    r[2] = ld32(value);
    r[3] = ld32(value + kStepGap);
    if (i32(r[2]) >= 0) {
        block(ctx, tm, {at + 10, at + 16, 8});
        // The signed comparison stops the value from crossing zero: 10 with step 4 goes 6, 2, 0.
        // When less than a step remains, the zero in r5 is stored.
        st32(value, i32(r[2]) >= i32(r[3]) ? r[2] - r[3] : r[5]);
    } else {
        block(ctx, tm, {at + 18, at + 28, 11});
        // The negative side compares the magnitude but adds the step to the original value, so -10
        // with step 4 goes -6, -2, 0.
        r[1] = 0 - r[2];
        st32(value, i32(r[1]) >= i32(r[3]) ? r[2] + r[3] : r[5]);
    }
    block(ctx, tm, {at + 30, at + 34, 5});
    // The stored result is returned in r0; the combined routines rely on this.
    r[0] = ld32(value);
}

void single(SH2Context& ctx, const Routine& self, u32 field) {
    const Timing tm = helper_entry(ctx, self);
    decay(ctx, tm, ctx.r[4] + field, self.address);
    rts(ctx);
}
} // namespace

void f_06016E34(SH2Context& ctx) {
    steps_over_frames(ctx, r_06016E34, helper_slot::kVelocityX, 3);
}
// Sets up x and y only, leaving the z step as it was.
void f_06016EAE(SH2Context& ctx) {
    steps_over_frames(ctx, r_06016EAE, helper_slot::kVelocityX, 2);
}
// Prepares the extra velocity that f_060170B0 and f_0601715C decay.
void f_06016F30(SH2Context& ctx) {
    steps_over_frames(ctx, r_06016F30, helper_slot::kExtraX, 3);
}

void f_06016FAA(SH2Context& ctx) {
    single(ctx, r_06016FAA, helper_record::kVelocityX);
}
void f_06016FDE(SH2Context& ctx) {
    single(ctx, r_06016FDE, helper_record::kVelocityY);
}
void f_0601701A(SH2Context& ctx) {
    single(ctx, r_0601701A, helper_record::kVelocityZ);
}
void f_060170B0(SH2Context& ctx) {
    single(ctx, r_060170B0, helper_slot::kExtraX);
}

void f_0601706A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0601706A);
    u32* r = ctx.r;
    block(ctx, tm, {0x0601706A, 0x06017072, 10});
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    polled_call(ctx, tm, f_06016FAA, 0x06017076);
    block(ctx, tm, {0x06017076, 0x06017078, 3});
    // The x remainder waits in r8 because the next call overwrites r0.
    r[8] = r[0];
    r[4] = r[14];
    polled_call(ctx, tm, f_06016FDE, 0x0601707C);
    block(ctx, tm, {0x0601707C, 0x0601707E, 3});
    r[8] |= r[0];
    r[4] = r[14];
    polled_call(ctx, tm, f_0601701A, 0x06017082);
    block(ctx, tm, {0x06017082, 0x0601708C, 12});
    // OR gives zero only when all three axes are at rest. A sum could not show this, since
    // remainders of 5 and -5 would cancel.
    r[4] = r[0] = r[8] | r[0];
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Two-axis version of the same test. The record's address is kept in a stack word, which must be
// released before pr and r8 are popped.
void f_0601708E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0601708E);
    u32* r = ctx.r;
    block(ctx, tm, {0x0601708E, 0x06017096, 10});
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    polled_call(ctx, tm, f_06016FAA, 0x0601709A);
    block(ctx, tm, {0x0601709A, 0x0601709C, 4});
    r[8] = r[0];
    r[4] = ld32(r[15]);
    polled_call(ctx, tm, f_06016FDE, 0x060170A0);
    block(ctx, tm, {0x060170A0, 0x060170AE, 12});
    r[4] = r[0] = r[8] | r[0];
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    rts(ctx);
}

void f_0601715C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0601715C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0601715C, 0x06017166, 12});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    // An axis already at zero is skipped, so its step is not even read.
    if (ld32(r[14] + helper_slot::kExtraX) != 0) {
        polled_call(ctx, tm, f_060170B0, 0x0601716C);
        r[4] = r[14];
    }
    block(ctx, tm, {0x0601716C, 0x06017172, 7});
    if (ld32(r[14] + helper_slot::kExtraY) == 0) {
        block(ctx, tm, {0x06017174, 0x0601717A, 7});
        // The result describes y alone: it is 0 when y is at rest, even if x still has some way to
        // go.
        r[0] = 0;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }
    // The tail jump into the y step, which has no entry of its own.
    block(ctx, tm, {0x0601717C, 0x06017182, 7});
    // The frame is undone before the y step, whose rts then returns straight to the caller. From
    // here the address must come from r4, because r14 holds the caller's value again.
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    decay(ctx, tm, r[4] + helper_slot::kExtraY, 0x06017102);
    rts(ctx);
}

} // namespace p_mnk
