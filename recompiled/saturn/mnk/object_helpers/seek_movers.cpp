// Seek movers: one axis's velocity driven toward a whole-number target by
// its step, held to the speed limit, reversing with a doubled step, and
// braked to rest by the decay step once the position's whole part is on the
// target. An axis reports arrival only in a call in which it is at rest there.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

Routine r_06017184{module, 0x06017184, f_06017184, 90};
Routine r_06017238{module, 0x06017238, f_06017238, 94};
Routine r_060172F8{module, 0x060172F8, f_060172F8, 94};
Routine r_060173B4{module, 0x060173B4, f_060173B4, 21};
Routine r_060173DE{module, 0x060173DE, f_060173DE, 26};

namespace {
using namespace helper_record;

// k: the axis (0 x, 1 y, 2 z).
void seek(SH2Context& ctx, const Routine& self, u32 k, SH2Fn brake) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    const u32 arrived = kArrivedX + 2 * k, position = kX + 4 * k, velocity = kVelocityX + 4 * k,
              step = kStepX + 4 * k, target = kHalfDistance + 2 * k;
    block(ctx, tm, {at, at + 16, 18});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    st16(r[14] + arrived, 0);
    const i32 p = i32(lds16(r[14] + position)), t = i32(lds16(r[14] + target));
    if (p == t) {
        // r4 still holds the object, which the brake takes as its argument; a zero result means
        // the axis has come to rest.
        polled_call(ctx, tm, brake, at + 22);
        block(ctx, tm, {at + 22, at + 26, 5});
        if (r[0] == 0) {
            block(ctx, tm, {at + 28, at + 34, 8});
            // The word was cleared on entry, so this makes it 1, the value seek_all adds up.
            r[0] = ld16(r[14] + arrived) + 1;
            st16(r[14] + arrived, r[0]);
        }
    } else {
        const u32 limit = lds16(r[14] + kSpeed);
        u32 v = ld32(r[14] + velocity);
        const u32 a = ld32(r[14] + step);
        if (p > t) {
            block(ctx, tm, {at + 36, at + 42, 8});
            // A velocity of zero also takes this branch, so a start from rest gets the doubled
            // step too. With v = 0x10000 and a step of 0x4000, successive calls give 0x8000, 0,
            // -0x8000, then -0xC000 by the single step. This branch makes no limit check.
            if (i32(v) >= 0) {
                block(ctx, tm, {at + 44, at + 52, 10});
                st32(r[14] + velocity, v - (a << 1));
            } else {
                block(ctx, tm, {at + 54, at + 76, 26});
                v -= a;
                st32(r[14] + velocity, v);
                // The limit is in 1/256 units. Negating before the shift makes rounding match the
                // positive side: with limit 0x200, -0x20080 passes and -0x20100 is cut to
                // -0x20000.
                if (i32(sar(0 - v, 8)) > i32(limit)) st32(r[14] + velocity, 0 - (limit << 8));
            }
        } else {
            block(ctx, tm, {at + 78, at + 84, 8});
            if (i32(v) > 0) {
                block(ctx, tm, {at + 86, at + 106, 24});
                v += a;
                st32(r[14] + velocity, v);
                if (i32(sar(v, 8)) > i32(limit)) st32(r[14] + velocity, limit << 8);
            } else {
                block(ctx, tm, {at + 108, at + 116, 10});
                st32(r[14] + velocity, v + (a << 1));
            }
        }
        // This is only the field offset left in r0, not a status; seek_all ignores it and reads
        // the arrival words.
        r[0] = velocity;
    }
    block(ctx, tm, {at + 2 * (self.size - 4), at + 2 * (self.size - 1), 8});
    r[4] = r[14];
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Runs the movers in list order, then returns 0 in r0 if all of their axes have arrived and -1
// otherwise. An axis that arrived early is still run each call, since its mover clears and sets
// its word afresh.
void seek_all(SH2Context& ctx, const Routine& self, std::initializer_list<SH2Fn> movers) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 6, 8});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    u32 ret = at + 10;
    for (SH2Fn mover : movers) {
        r[4] = r[14];
        polled_call(ctx, tm, mover, ret);
        block(ctx, tm, {ret, ret + 2, 3});
        // Return addresses of successive calls lie 6 bytes apart, for example 0x060173BE and
        // 0x060173C4 in the two-axis routine.
        ret += 6;
    }
    block(ctx, tm, {ret, ret + 14, 18});
    r[4] = r[14] + kArrivedX;
    u32 sum = 0;
    for (u32 k = 0; k < movers.size(); k++)
        sum += lds16(r[4] + 2 * k);
    // Each mover leaves 0 or 1, so the sum equals the count only when no axis is missing; 2 out of
    // 3 gives -1.
    r[0] = sum == movers.size() ? 0 : 0xFFFFFFFF;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06017184(SH2Context& ctx) {
    seek(ctx, r_06017184, 0, f_06016FAA);
}
void f_06017238(SH2Context& ctx) {
    seek(ctx, r_06017238, 1, f_06016FDE);
}
void f_060172F8(SH2Context& ctx) {
    seek(ctx, r_060172F8, 2, f_0601701A);
}
void f_060173B4(SH2Context& ctx) {
    seek_all(ctx, r_060173B4, {f_06017184, f_06017238});
}
void f_060173DE(SH2Context& ctx) {
    seek_all(ctx, r_060173DE, {f_06017184, f_06017238, f_060172F8});
}

} // namespace p_mnk
