// Velocities that hold a distance at a wanted value: the nudges change one
// component by a fixed step toward or away from the other party; the axis
// speeds push by the gain times the distance error over the wanted
// distance, with a dead zone about the wanted value and, in most forms, a
// limit of 4.0. Closer than wanted pushes away harder (times 4, or by the
// caller's factor).
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_06041CAC{module, 0x06041CAC, f_06041CAC, 62};
Routine r_06041D3C{module, 0x06041D3C, f_06041D3C, 64};
Routine r_0604186E{module, 0x0604186E, f_0604186E, 102};
Routine r_06041960{module, 0x06041960, f_06041960, 95};
Routine r_06041A1E{module, 0x06041A1E, f_06041A1E, 130};
Routine r_06041B60{module, 0x06041B60, f_06041B60, 157};

namespace {
using namespace enemies_f;
constexpr u32 kLeastHalfWidth = 0x20000, kLimit = 0x40000, kDecayFloor = 0x8000;
constexpr u32 kInDeadZone = 2;

u32 divide(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    return enemies_bc::call_fn(ctx, tm, f_06053098, ret);
}
// v / |v|: +1, -1, or 0 with the divider's error code.
u32 sign_of(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    return divide(ctx, tm, v, magnitude(v), ret);
}

// The nudges: the sense by the distance against the reference and the side.
void nudge(SH2Context& ctx, const Routine& self, u32 field, i32 positive_above) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 record = r[4], distance = r[5], reference = r[6], step = r[7];
    const i32 direction = i32(lds16(r[15] + 2));
    push(ctx, ctx.pr);
    const bool positive = direction > positive_above;
    u32 sense = 0;
    if (i32(distance) < i32(enemies_bc::to_fixed(ctx, tm, reference, self.address + 0x0E))) {
        sense = positive ? 0xFFFFFFFF : 1;
    } else if (i32(distance) > i32(enemies_bc::to_fixed(ctx, tm, reference, self.address + 0x22))) {
        sense = positive ? 1 : 0xFFFFFFFF;
    }
    if (sense == 1) st32(record + field, ld32(record + field) + step);
    if (sense == 0xFFFFFFFF) st32(record + field, ld32(record + field) - step);
    r[4] = sense;
    r[0] = sense;
    ctx.pr = pop(ctx);
    rts(ctx);
}

enum class Side { negative, zero, positive };

// Which member runs, and how it differs from the fullest form.
enum class Form { measured_x, measured_y, set, built_on };

struct Axis {
    SH2Context& ctx;
    const Timing& tm;
    u32 at;

    // The velocity of the set forms from the quotient: the product, its
    // negation, or 0 for a zero side (no product then).
    u32 set_velocity(Side side, u32 gain, u32 q, u32 ret) {
        if (side == Side::zero) return 0;
        ctx.r[4] = gain;
        ctx.r[5] = q;
        const u32 p = enemies_bc::call_fn(ctx, tm, f_06057B24, ret);
        return side == Side::positive ? p : 0u - p;
    }
    u32 limited(u32 v, u32 ret) {
        ctx.r[4] = v;
        ctx.r[5] = kLimit;
        return enemies_bc::call_fn(ctx, tm, f_06027B34, ret);
    }
};

Side side_of(Form form, bool y_axis, i32 a) {
    const i32 m = a < 0 ? -a : a;
    switch (form) {
    case Form::measured_x:
        return m <= 0x100 ? Side::zero : a > 0 ? Side::positive : Side::negative;
    case Form::measured_y:
        return m > 0x4100 ? Side::positive : m < 0x3F00 ? Side::negative : Side::zero;
    case Form::set:
        if (!y_axis) return a == 0 ? Side::zero : a > 0 ? Side::positive : Side::negative;
        return m == 0x4000 ? Side::zero : m > 0x4000 ? Side::positive : Side::negative;
    case Form::built_on:
        break;
    }
    return (y_axis ? m > 0x4000 : a > 0) ? Side::positive : Side::negative;
}

// The two measuring forms: distance and aim from the record itself.
void measured(SH2Context& ctx, const Routine& self, Form form) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    const u32 record = r[4], wanted = exts16(r[5]), gain = r[6];
    const u32 field = form == Form::measured_x ? rec::kVelocityX : rec::kVelocityY;
    push(ctx, ctx.pr);
    Axis axis{ctx, tm, at};
    r[4] = record;
    const u32 d = enemies_bc::call_fn(ctx, tm, f_0604A47C, at + 0x0C);
    r[4] = record;
    const i32 a = i32(exts16(enemies_bc::call_fn(ctx, tm, f_0602E6AC, at + 0x14)));
    u32 e = d - enemies_bc::to_fixed(ctx, tm, wanted, at + 0x1C);
    const u32 half = i32(gain) > i32(kLeastHalfWidth) ? gain : kLeastHalfWidth;
    if (i32(magnitude(e)) < i32(half)) {
        st32(record + field, 0);
        r[0] = kInDeadZone;
    } else {
        if (i32(e) < 0) e <<= 2;
        u32 q = 0;
        if (form == Form::measured_y) q = divide(ctx, tm, e, wanted, at + 0x3A);
        const Side side = side_of(form, true, a);
        if (form == Form::measured_x && side != Side::zero) q = divide(ctx, tm, e, wanted, at + 0x46);
        u32 v = axis.set_velocity(side, gain, q, at + 0x54);
        if (form == Form::measured_x) v = axis.limited(v, at + 0x62);
        st32(record + field, v);
        r[0] = sign_of(ctx, tm, ld32(record + field), at + 0x70);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The two generic forms on the velocity long at r4: r6's sign picks the
// axis, its magnitude the wanted distance.
void generic(SH2Context& ctx, const Routine& self, Form form) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    const u32 velocity = r[4];
    const i32 a = i32(exts16(r[5]));
    const bool y_axis = i32(exts16(r[6])) < 0;
    const u32 wanted = exts16(y_axis ? 0u - exts16(r[6]) : r[6]);
    const u32 d = r[7], gain = ld32(r[15]), factor = lds16(r[15] + 6);
    push(ctx, ctx.pr);
    const u32 macl = ctx.macl;
    if (form == Form::built_on) push(ctx, macl);
    Axis axis{ctx, tm, at};
    u32 e = d - enemies_bc::to_fixed(ctx, tm, wanted, at + 0x20);
    const u32 half = i32(gain) > i32(kLeastHalfWidth) ? gain : kLeastHalfWidth;
    u32 v = ld32(velocity);
    if (i32(magnitude(e)) < i32(half)) {
        if (form == Form::built_on && i32(magnitude(v)) >= i32(kDecayFloor))
            v -= u32(i32(v) >> 3);
        else
            v = 0;
        st32(velocity, v);
        r[0] = kInDeadZone;
    } else {
        const Side side = side_of(form, y_axis, a);
        if (form == Form::built_on) {
            if (i32(e) < 0) {
                ctx.macl = e * factor;
                e = ctx.macl;
            } else if (side == Side::positive && i32(v) < 0) {
                e += magnitude(v);
            } else if (side == Side::negative && i32(v) > 0) {
                e += v;
            }
        } else if (i32(e) < 0) {
            e <<= 2;
        }
        const u32 q = divide(ctx, tm, e, wanted, at + 0x5C);
        if (form == Form::built_on) {
            ctx.r[4] = gain;
            ctx.r[5] = q;
            const u32 p = enemies_bc::call_fn(ctx, tm, f_06057B24, at + 0x6A);
            v = side == Side::positive ? v + p : v - p;
        } else {
            v = axis.set_velocity(side, gain, q, at + 0x6A);
        }
        v = axis.limited(v, at + 0x78);
        st32(velocity, v);
        r[0] = sign_of(ctx, tm, v, at + 0x86);
    }
    if (form == Form::built_on) ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06041CAC(SH2Context& ctx) {
    nudge(ctx, r_06041CAC, rec::kVelocityX, 0);
}

void f_06041D3C(SH2Context& ctx) {
    nudge(ctx, r_06041D3C, rec::kVelocityY, 0x4000);
}

void f_0604186E(SH2Context& ctx) {
    measured(ctx, r_0604186E, Form::measured_x);
}

void f_06041960(SH2Context& ctx) {
    measured(ctx, r_06041960, Form::measured_y);
}

void f_06041A1E(SH2Context& ctx) {
    generic(ctx, r_06041A1E, Form::set);
}

void f_06041B60(SH2Context& ctx) {
    generic(ctx, r_06041B60, Form::built_on);
}

} // namespace p_stv
