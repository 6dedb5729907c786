// Velocity components that keep a wanted distance from a target: toward it
// while farther, away from it (four times as hard, or k times in the
// accumulating member) while nearer, and nothing inside a hold band that is
// never narrower than 2.0. The result is 2 in the band, else the sign of the
// final component through the run-time division, which for a component of 0
// returns 0 and leaves its division-by-zero mark in runtime_error_word.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_060453A2{module, 0x060453A2, f_060453A2, 110};
Routine r_06045494{module, 0x06045494, f_06045494, 90};
Routine r_06045496{module, 0x06045496, f_06045496, 89};
Routine r_06045552{module, 0x06045552, f_06045552, 150};
Routine r_06045694{module, 0x06045694, f_06045694, 160};

namespace {

constexpr u32 kHeld = 2;
// Angles within one 1/256 turn of straight -y leave velocity x alone; angle
// bytes 63 to 65 leave velocity y alone.
constexpr u32 kStraightUp = 0x100;
constexpr u32 kLevelLow = 0x3F00;
constexpr u32 kLevelHigh = 0x4100;
constexpr u32 kQuarterTurn = 0x4000;
// Inside the band the accumulating member decays a velocity of 0.5 or more.
constexpr u32 kDecayFloor = 0x8000;

u32 band_of(u32 gain) {
    return i32(gain) > i32(kHoldBand) ? gain : kHoldBand;
}

void save(SH2Context& ctx) {
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
}
void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

// The component limited to 4.0 and stored again, and its sign returned.
void limit_and_sign(const HandlerCode& k, u32 at, u32 component, u32 jsr) {
    u32* r = k.ctx.r;
    r[4] = component;
    r[5] = kVelocityLimit;
    polled_call(k.ctx, k.tm, f_0602AE54, k.base + jsr + 4);
    k.run(jsr + 4, jsr + 0x0A, 8);
    st32(at, r[0]);
    kit_divide(k, r[0], magnitude(r[0]), jsr + 0x0C);
}

// The self-targeting members: distance and direction to the nearer player.
struct Target {
    u32 distance, angle;
};
Target find_target(const HandlerCode& k, u32 rec) {
    const u32 d = k.call(f_0604E228, 0x10, rec);
    k.run(0x14, 0x16, 3);
    const u32 a = exts16(k.call(f_06031B90, 0x18, rec));
    k.run(0x1C, 0x20, 5);
    return {d, a};
}

void y_body(SH2Context& ctx, const HandlerCode& k) {
    u32* r = ctx.r;
    // r14 was pushed before this entry.
    for (int i = 13; i >= 11; i--)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    r[12] = r[6];
    const Target t = find_target(k, r[14]);
    r[11] = t.angle;
    u32 excess = t.distance - int_to_fixed(k, r[13], 0x22);
    k.run(0x26, 0x36, 16);
    const u32 at = r[14] + kit_record::kVelocityY;
    if (i32(magnitude(excess)) < i32(band_of(r[12]))) {
        k.run(0x38, 0x3E, 6);
        st32(at, 0);
        r[0] = kHeld;
    } else {
        if (i32(excess) < 0) excess <<= 2;
        k.run(0x40, 0x44, 5);
        const u32 q = kit_divide(k, excess, r[13], 0x46);
        k.run(0x4A, 0x56, 12);
        const u32 side = magnitude(r[11]);
        u32 component = 0;
        if (i32(side) > i32(kLevelHigh)) {
            component = k.call(f_0605B2CC, 0x58, r[12], q);
        } else if (i32(side) < i32(kLevelLow)) {
            component = 0 - k.call(f_0605B2CC, 0x60, r[12], q);
        }
        k.run(0x66, 0x6E, 9);
        st32(at, component);
        const u32 stored = ld32(at);
        kit_divide(k, stored, magnitude(stored), 0x70);
    }
    k.run(0x74, 0x86, 18);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace

void f_060453A2(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060453A2);
    u32* r = ctx.r;
    k.run(0, 0x0E, 14);
    save(ctx);
    r[14] = r[4];
    r[13] = exts16(r[5]);
    r[12] = r[6];
    const Target t = find_target(k, r[14]);
    r[11] = t.angle;
    u32 excess = t.distance - int_to_fixed(k, r[13], 0x22);
    k.run(0x26, 0x36, 16);
    const u32 at = r[14] + kit_record::kVelocityX;
    if (i32(magnitude(excess)) < i32(band_of(r[12]))) {
        k.run(0x38, 0x3E, 6);
        st32(at, 0);
        r[0] = kHeld;
        return restore(ctx);
    }
    if (i32(excess) < 0) excess <<= 2;
    k.run(0x40, 0x4C, 12);
    u32 component = 0;
    if (i32(magnitude(r[11])) > i32(kStraightUp)) {
        const u32 q = kit_divide(k, excess, r[13], 0x4E);
        k.run(0x52, 0x54, 3);
        const u32 m = k.call(f_0605B2CC, 0x56, r[12], q);
        k.run(0x5A, 0x60, 7);
        component = i32(r[11]) > 0 ? m : 0 - m;
    }
    k.run(0x62, 0x66, 5);
    st32(at, component);
    limit_and_sign(k, at, component, 0x68);
    k.run(0x84, 0x8C, 9);
    restore(ctx);
}

void f_06045494(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045494);
    k.run(0, 0, 3);
    push(ctx, ctx.r[14]);
    y_body(ctx, k);
}

void f_06045496(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045496);
    y_body(ctx, k);
}

namespace {

// The pointer members' arguments: the long, the angle, the signed wanted
// distance (its sign picks the side rule), the distance and the gain.
struct Pointed {
    u32 at, angle, wanted, measure, distance, gain, factor;
    bool y_rule;
};
Pointed pointed_arguments(SH2Context& ctx, u32 args) {
    u32* r = ctx.r;
    const u32 w = exts16(r[6]);
    return {r[4], exts16(r[5]), w, magnitude(w), r[7], ld32(args), exts16(ld32(args + 4)), i32(w) < 0};
}

} // namespace

void f_06045552(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045552);
    u32* r = ctx.r;
    const u32 args = r[15];
    k.run(0, 0x14, 18);
    save(ctx);
    const Pointed p = pointed_arguments(ctx, args);
    u32 excess = p.distance - int_to_fixed(k, p.measure, 0x16);
    k.run(0x1A, 0x2A, 16);
    if (i32(magnitude(excess)) < i32(band_of(p.gain))) {
        k.run(0x2C, 0x32, 6);
        st32(p.at, 0);
        r[0] = kHeld;
        return restore(ctx);
    }
    if (i32(excess) < 0) excess <<= 2;
    k.run(0x34, 0x38, 5);
    const u32 q = kit_divide(k, excess, p.measure, 0x3A);
    k.run(0x3E, 0x4A, 12);
    int side; // +1 adds m, -1 subtracts it, 0 leaves 0
    if (!p.y_rule)
        side = (p.angle & 0xFFFF) == 0 ? 0 : i32(p.angle) > 0 ? 1 : -1;
    else
        side = magnitude(p.angle) == kQuarterTurn ? 0 : i32(magnitude(p.angle)) > i32(kQuarterTurn) ? 1 : -1;
    u32 component = 0;
    if (side != 0) {
        const u32 m = k.call(f_0605B2CC, 0x4C, p.gain, q);
        k.run(0x50, 0x56, 7);
        component = side > 0 ? m : 0 - m;
    }
    k.run(0x58, 0x5C, 5);
    st32(p.at, component);
    limit_and_sign(k, p.at, component, 0x5E);
    k.run(0x7A, 0x82, 9);
    restore(ctx);
}

void f_06045694(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06045694);
    u32* r = ctx.r;
    const u32 args = r[15];
    k.run(0, 0x14, 18);
    save(ctx);
    push(ctx, ctx.macl);
    const Pointed p = pointed_arguments(ctx, args);
    u32 excess = p.distance - int_to_fixed(k, p.measure, 0x16);
    k.run(0x1A, 0x2A, 16);
    auto finish = [&] {
        k.run(0xF0, 0xFA, 12);
        ctx.macl = pop(ctx);
        restore(ctx);
    };
    if (i32(magnitude(excess)) < i32(band_of(p.gain))) {
        k.run(0x2C, 0x3C, 16);
        const u32 v = ld32(p.at);
        st32(p.at, i32(magnitude(v)) < i32(kDecayFloor) ? 0 : v - sar(v, 3));
        r[0] = kHeld;
        return finish();
    }
    k.run(0x3E, 0x4A, 12);
    const bool add = p.y_rule ? i32(magnitude(p.angle)) > i32(kQuarterTurn) : i32(p.angle) > 0;
    if (i32(excess) < 0) {
        k.run(0x4C, 0x50, 6);
        ctx.macl = excess * p.factor;
        excess = ctx.macl;
    }
    if (i32(excess) >= 0) {
        // Too far while moving the wrong way: the excess grows by that speed.
        k.run(0x52, 0x66, 18);
        const u32 v = ld32(p.at);
        if (add && i32(v) < 0) excess += magnitude(v);
        if (!add && i32(v) > 0) excess += v;
    }
    k.run(0x68, 0x6C, 5);
    const u32 q = kit_divide(k, excess, p.measure, 0x6E);
    k.run(0x72, 0x74, 3);
    const u32 m = k.call(f_0605B2CC, 0x76, p.gain, q);
    k.run(0x7A, 0x86, 12);
    const u32 v = ld32(p.at);
    st32(p.at, add ? v + m : v - m);
    limit_and_sign(k, p.at, ld32(p.at), 0x88);
    finish();
}

} // namespace p_mnk
