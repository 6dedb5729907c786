// The two collision pushes. Shared by weight: one combined speed split in
// inverse proportion to the weights, A away from B or bouncing off it, B
// straight away, with steps by the other's weight class. By the heavier
// object: the heavier keeps its own motion, the lighter is thrown off at the
// greater speed plus a bonus by the weight ratio.
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv {

Routine r_06026704{module, 0x06026704, f_06026704, 267};
Routine r_0602691A{module, 0x0602691A, f_0602691A, 313};

using namespace hits;
namespace rq = render_queue;

namespace {
// Directions count 256 to a full turn, so a direction fits in a byte and a difference taken as a
// signed byte is the shorter way round.
constexpr u32 kQuarterTurn = 64, kHalfTurn = 128;

// Each helper loads the argument registers, calls and reads r0. Since ret() advances `at` before
// using it, the return addresses depend on the order of the calls, and each routine needs a Pusher
// of its own.
struct Pusher {
    SH2Context& ctx;
    const Timing& tm;
    u32 at; // calls return inside the routine from here on, 8 bytes apart
    u32 ret() { return at += 8; }

    u32 direction(u32 x, u32 y) {
        ctx.r[4] = x;
        ctx.r[5] = y;
        polled_call(ctx, tm, f_06031E14, ret());
        return ctx.r[0];
    }
    u32 heading(u32 o) { return direction(ld32(o + slot::kVelocity), ld32(o + slot::kVelocity + 4)); }
    // Two chained calls: the first takes the address of the velocity, and its result is the
    // argument of the second, which gives the speed.
    u32 speed(u32 o) {
        ctx.r[4] = o + slot::kVelocity;
        polled_call(ctx, tm, f_0600457A, ret());
        ctx.r[4] = ctx.r[0];
        polled_call(ctx, tm, f_06056DB0, ret());
        return ctx.r[0];
    }
    u32 clamp(u32 v, u32 low, u32 high) {
        ctx.r[4] = v;
        ctx.r[5] = low;
        ctx.r[6] = high;
        polled_call(ctx, tm, f_06027A60, ret());
        return ctx.r[0];
    }
    u32 absolute(u32 v) {
        ctx.r[4] = v;
        polled_call(ctx, tm, f_0605376C, ret());
        return ctx.r[0];
    }
    // The division helper takes its dividend in r1 and its divisor in r0, not in the usual
    // argument registers r4 and r5.
    u32 divide(u32 dividend, u32 divisor) {
        ctx.r[1] = dividend;
        ctx.r[0] = divisor;
        polled_call(ctx, tm, f_06053098, ret());
        return ctx.r[0];
    }
    void build(u32 o, u32 dir, u32 length) {
        ctx.r[4] = o + slot::kExtra;
        ctx.r[5] = dir;
        ctx.r[6] = length;
        polled_call(ctx, tm, f_060144C6, ret());
    }
    // True when the angle is strictly less than a quarter turn either way: 63 and 0xC1 (-63) pass,
    // 64 and 0xC0 (-64) do not.
    bool toward(u32 e) { return i32(absolute(exts8(e))) < i32(kQuarterTurn); }
    // The push step of one axis: |v / class|, at least 1.
    void step(u32 o, u32 k, u32 klass) {
        // Reads the component that build was asked to make, so build must run first for the same
        // object. The sign is dropped: a component of -0x30000 with class 6 gives a step of
        // 0x8000.
        const u32 m = absolute(divide(ld32(o + slot::kExtra + 4 * k), klass));
        st32(o + slot::kSteps + 4 * k, m == 0 ? 1 : m);
    }
};

void open(SH2Context& ctx) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
}
void close(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
u32 max_signed(u32 a, u32 b) {
    return i32(a) > i32(b) ? a : b;
}
} // namespace

void f_06026704(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06026704);
    u32* r = ctx.r;
    open(ctx);
    const u32 a = r[14] = r[4], b = r[13] = r[5];
    Pusher p{ctx, tm, 0x06026704};
    // The direction from A to B, taken from the x and y differences only.
    const u32 d =
        p.direction(ld32(b + slot::kX) - ld32(a + slot::kX), ld32(b + slot::kX + 4) - ld32(a + slot::kX + 4));
    // How far A's heading is off the line to B, as a signed byte; near 0 means A is flying at B.
    const u32 e = exts8(d - p.heading(a));
    const u32 speed_a = p.speed(a), speed_b = p.speed(b);
    u32 klass[2], weight[2], impact[2];
    for (u32 i = 0; i < 2; i++) {
        const u32 o = i == 0 ? a : b;
        // Class and table index both count steps of 512 in the scale: 0x0C00 gives class 6 and
        // entry 6. They part below 512, where the class is raised to 1, so that it can serve as a
        // divisor, while the index stays 0. The upper bound of 0x7FFF keeps the index within 63.
        klass[i] = p.clamp(ld16(o + slot::kScale) >> 9, 1, 63);
        weight[i] = p.clamp(lds16(o + slot::kScale), 1, 0x7FFF);
        impact[i] = ld32(kImpactSpeeds + 4 * (weight[i] >> 9));
    }
    // Each object contributes at least the table speed for its weight, so even two objects at rest
    // are driven apart.
    const u32 combined = max_signed(speed_a, impact[0]) + max_signed(speed_b, impact[1]);
    u32 pushes[2];
    for (u32 i = 0; i < 2; i++) {
        // Each share is the combined speed times the other's weight over the total. With weights
        // 1024 and 3072 and a combined speed of 0x40000, A gets 0x30000 and B 0x10000. The total
        // cannot be 0, as each weight is at least 1.
        r[4] = combined;
        r[5] = weight[1 - i];
        r[6] = weight[0] + weight[1];
        polled_call(ctx, tm, f_060041A4, p.ret());
        pushes[i] = r[0];
    }
    const bool bounce = speed_a != 0 && speed_b != 0 && p.toward(e);
    // d + e + 128 mirrors A's heading: motion along the line to B is reversed and sideways motion
    // kept. With d = 0 and a heading of 240, e is 16 and A leaves at 144. Without a bounce it
    // leaves at d + 128, straight away from B.
    p.build(a, bounce ? d + e + kHalfTurn : d + kHalfTurn, pushes[0]);
    p.build(b, d, pushes[1]);
    p.step(a, 0, klass[1]);
    p.step(a, 1, klass[1]);
    p.step(b, 0, klass[0]);
    p.step(b, 1, klass[0]);
    close(ctx);
}

void f_0602691A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602691A);
    u32* r = ctx.r;
    open(ctx);
    const u32 a = r[14] = r[4], b = r[13] = r[5];
    Pusher p{ctx, tm, 0x0602691A};
    const u32 wa = ld16(a + slot::kScale), wb = ld16(b + slot::kScale);
    u32 bonus = 0;
    // The bonus is the quotient of the heavier by the lighter, times 1024: scales 0x0C00 and
    // 0x0400 give 3072. Equal scales skip both divisions and leave it 0.
    if (wb > wa) bonus = p.divide(wb, wa) << 10;
    if (wa > wb) bonus = p.divide(wa, wb) << 10;
    // The directions between the two, each from the position pushed lower.
    u32 between[2];
    for (u32 i = 0; i < 2; i++) {
        const u32 first = i == 0 ? a : b, second = i == 0 ? b : a;
        // Two positions of three words go to the helper by value on the stack, so the 24 bytes are
        // released here after the call.
        r[15] -= 24;
        for (u32 k = 0; k < 3; k++) {
            st32(r[15] + 4 * k, ld32(first + slot::kX + 4 * k));
            st32(r[15] + 12 + 4 * k, ld32(second + slot::kX + 4 * k));
        }
        polled_call(ctx, tm, f_06026B8C, p.ret());
        r[15] += 24;
        between[i] = r[0];
    }
    const u32 d_ab = between[0], d_ba = between[1];
    const u32 heading_a = p.heading(a), heading_b = p.heading(b);
    const u32 e_a = exts8(d_ab - heading_a), e_b = exts8(d_ba - heading_b);
    u32 speed_a = p.speed(a), speed_b = p.speed(b);
    // The headings are the defaults: whichever object no branch below redirects is rebuilt with
    // its own heading and speed.
    u32 dir_a = heading_a, dir_b = heading_b;
    if (wb > wa) {
        speed_a = max_signed(speed_a, speed_b) + bonus;
        // A is the lighter. B flying at A takes precedence and carries A straight away from B;
        // only otherwise does A's own approach make it bounce, by the same mirror formula as in
        // f_06026704.
        if (p.toward(e_b))
            dir_a = d_ba;
        else if (p.toward(e_a))
            dir_a = (d_ab + e_a + kHalfTurn) & 0xFF;
        else
            dir_a = d_ba;
    } else if (wa > wb) {
        speed_b = max_signed(speed_a, speed_b) + bonus;
        if (p.toward(e_a))
            dir_b = d_ab;
        else if (p.toward(e_b))
            dir_b = (d_ba + e_b + kHalfTurn) & 0xFF;
        else
            dir_b = d_ab;
    } else {
        // Equal weights: if A was flying at B it bounces and both take the mean speed, so 0x30000
        // and 0x10000 become 0x20000 each. Otherwise A keeps its motion and B its speed, but B is
        // turned straight away from A in either case.
        if (p.toward(e_a)) {
            dir_a = (d_ab + e_a + kHalfTurn) & 0xFF;
            speed_a = speed_b = u32((i32(speed_a) + i32(speed_b)) / 2);
        }
        dir_b = d_ab;
    }
    p.build(a, dir_a, speed_a);
    p.build(b, dir_b, speed_b);
    close(ctx);
}

} // namespace p_stv
