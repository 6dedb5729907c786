// Eased moves of a record's depth: a start plans the midpoint and direction,
// a step accelerates up to the midpoint and decelerates after it (never to
// rest, so the record reaches the arrival window within 2.0 of its target),
// and the controller holds, starts, coasts and sends the record out to a
// second target and back by its move_flags word. The scroll-relative twins
// keep the record still against the stage's scroll speed.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_stv {

Routine r_0604146A{module, 0x0604146A, f_0604146A, 184}; // with its own copy of the start
Routine r_06041FC0{module, 0x06041FC0, f_06041FC0, 43};
Routine r_060420F4{module, 0x060420F4, f_060420F4, 109};
Routine r_06042016{module, 0x06042016, f_06042016, 111};
Routine r_06041F3A{module, 0x06041F3A, f_06041F3A, 46};

namespace {
using namespace enemies_f;
constexpr u32 kHold = 0x8, kActive = 0x4, kTwoTargets = 0x2, kOutbound = 0x1;
constexpr u32 kNoMove = 0xFFFFFFFF, kGoing = 0, kArrived = 1;
constexpr u32 kUnit = 0x10000, kWindow = 0x20000;

u32 scroll() {
    return ld32(kDepthScrollSpeed);
}

// The start's body; on a snap the velocity becomes rest_velocity(), read at
// that moment.
void start_body(SH2Context& ctx, const Timing& tm, u32 record, u32 target, u32 rate, u32 (*rest_velocity)(),
                u32 ret) {
    const u32 d = target - ld32(record + rec::kZ);
    if (d == 0) return;
    const u32 h = u32(i32(d) >> 1);
    ctx.r[1] = h;
    ctx.r[0] = magnitude(h);
    st16(record + rec::kDirection, enemies_bc::call_fn(ctx, tm, f_06053098, ret));
    st32(record + rec::kMidpoint, ld32(record + rec::kZ) + h);
    if (i32(magnitude(h)) < i32(magnitude(rate))) {
        st32(record + rec::kZ, target);
        st32(record + rec::kVelocityZ, rest_velocity());
        st32(record + rec::kMidpoint, 0);
    }
}
u32 at_rest() {
    return 0;
}
u32 against_scroll() {
    return 0u - scroll();
}

// The step; scrolled adds the scroll speed to every position update, holds
// the record against it on arrival and leaves the velocity alone when the
// move ends short of its target.
u32 step_body(u32 record, u32 target, u32 rate, bool scrolled) {
    const u32 s = scrolled ? scroll() : 0;
    const u32 r = magnitude(rate);
    const u32 mid = ld32(record + rec::kMidpoint);
    if (mid == 0) {
        st32(record + rec::kZ, ld32(record + rec::kZ) + ld32(record + rec::kVelocityZ) + s);
        return i32(magnitude(ld32(record + rec::kZ) - target)) > i32(kUnit) ? kNoMove : kGoing;
    }
    const u32 p = ld32(record + rec::kZ);
    const u32 d = target - p;
    if ((d >> 16) == 0) {
        if (!scrolled) st32(record + rec::kVelocityZ, 0);
        st32(record + rec::kMidpoint, 0);
        return kArrived;
    }
    const i32 dir = i32(lds16(record + rec::kDirection));
    if ((dir > 0 && i32(d) < i32(kWindow)) || (dir < 0 && i32(d) > -i32(kWindow))) {
        st32(record + rec::kZ, target);
        st32(record + rec::kVelocityZ, scrolled ? 0u - scroll() : 0u);
        return kArrived;
    }
    const u32 v = ld32(record + rec::kVelocityZ);
    if (i32(p) < i32(mid)) {
        if (!(dir < 0 && i32(v - s + r) >= 0)) st32(record + rec::kVelocityZ, v + r);
    } else if (i32(p) > i32(mid)) {
        if (!(dir > 0 && i32(v - s - r) <= 0)) st32(record + rec::kVelocityZ, v - r);
    }
    st32(record + rec::kZ, ld32(record + rec::kZ) + ld32(record + rec::kVelocityZ) + (scrolled ? scroll() : 0));
    return kGoing;
}

void integrate(u32 record) {
    st32(record + rec::kZ, ld32(record + rec::kZ) + ld32(record + rec::kVelocityZ));
}
} // namespace

void f_06041FC0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06041FC0);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    start_body(ctx, tm, r[4], r[5], r[6], at_rest, r_06041FC0.address + 0x1A);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06041F3A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06041F3A);
    u32* r = ctx.r;
    const u32 record = r[4], target = r[5], rate = r[6];
    push(ctx, ctx.pr);
    start_body(ctx, tm, record, target, rate, against_scroll, r_06041F3A.address + 0x1A);
    r[4] = record;
    r[5] = target;
    r[6] = rate;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060420F4(SH2Context& ctx) {
    core_entry(ctx, r_060420F4);
    ctx.r[0] = step_body(ctx.r[4], ctx.r[5], ctx.r[6], false);
    rts(ctx);
}

void f_06042016(SH2Context& ctx) {
    core_entry(ctx, r_06042016);
    ctx.r[0] = step_body(ctx.r[4], ctx.r[5], ctx.r[6], true);
    rts(ctx);
}

void f_0604146A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604146A);
    u32* r = ctx.r;
    const u32 at = r_0604146A.address;
    const u32 record = r[4], flags_at = r[5], base = r[6], rate = r[7], offset = lds16(r[15] + 2);
    enemies_bc::save(ctx, 8);
    auto second = [&](u32 ret) { return base + enemies_bc::to_fixed(ctx, tm, offset, ret); };
    const u32 flags = lds16(flags_at);
    const bool both = (flags & (kTwoTargets | kOutbound)) == (kTwoTargets | kOutbound);
    if (flags & kHold) {
        integrate(record);
    } else if (flags & kActive) {
        const u32 target = both ? second(at + 0x40) : base;
        r[4] = record;
        r[5] = target;
        r[6] = rate;
        const u32 result = enemies_bc::call_fn(ctx, tm, f_060420F4, at + 0x4E);
        if (result == kNoMove) {
            st16(flags_at, ld16(flags_at) & 0xFFFB);
        } else if (result == kArrived && both) {
            r[4] = record;
            r[5] = base;
            r[6] = rate;
            enemies_bc::call_fn(ctx, tm, f_06041FC0, at + 0x6C);
            st16(flags_at, ld16(flags_at) ^ kOutbound);
        }
    } else {
        integrate(record);
        bool go = true;
        if (ld32(record + rec::kVelocityZ) != 0) {
            r[4] = record + rec::kVelocityZ;
            r[5] = 0;
            r[6] = rate;
            go = enemies_bc::call_fn(ctx, tm, f_060415EC, at + 0x9A) != kGoing;
        }
        u32 target = base;
        if (go && (flags & kTwoTargets)) {
            if (flags & kOutbound) {
                target = second(at + 0xB4);
            } else {
                go = i32(ld32(record + rec::kZ)) > i32(second(at + 0xC6));
            }
        }
        if (go) {
            st16(flags_at, ld16(flags_at) | kActive);
            start_body(ctx, tm, record, target, rate, at_rest, at + 0x102);
        }
    }
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
