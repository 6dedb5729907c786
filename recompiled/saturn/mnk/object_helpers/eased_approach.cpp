// Eased approach: the speed rises from the end speed to the peak half-way
// and falls back to the end speed at the target. The set-up keeps half the
// starting distance (at least 16) in the record; each frame the velocity
// points at the target with the speed for the distance left.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

Routine r_06016BD4{module, 0x06016BD4, f_06016BD4, 23};
Routine r_06016C02{module, 0x06016C02, f_06016C02, 23};
Routine r_06016C30{module, 0x06016C30, f_06016C30, 123};
Routine r_06016D50{module, 0x06016D50, f_06016D50, 114};

namespace {
using namespace helper_record;
constexpr u32 kLeastHalf = 16;

void set_up(SH2Context& ctx, const Routine& self, SH2Fn distance) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 8, 9});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[4] = r[14] + kX;
    polled_call(ctx, tm, distance, at + 12);
    block(ctx, tm, {at + 12, at + 44, 24});
    r[0] = sar(r[0] + (i32(r[0]) < 0 ? 1 : 0), 1);
    st16(r[14] + kHalfDistance, (r[0] & 0xFFFF) >= kLeastHalf ? r[0] : kLeastHalf);
    r[0] = kHalfDistance;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void velocity(SH2Context& ctx, const Routine& self, SH2Fn distance, u32 axes) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 22, 20});
    const int lowest = axes == 3 ? 10 : 9;
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[6]);
    r[14] = r[4];
    r[13] = r[5];
    r[11] = r[6]; // peak
    r[10] = r[7]; // end
    r[4] = r[14] + kX;
    polled_call(ctx, tm, distance, at + 26);

    // The distance kept (d'), the point on the curve (f) and the half (h).
    block(ctx, tm, {at + 26, at + 44, 18});
    u32 kept = r[0];
    const u32 low = r[0] & 0xFFFF;
    const u32 half = lds16(r[14] + kHalfDistance);
    u32 f = low;
    if (i32(low) > i32(half)) {
        block(ctx, tm, {at + 46, at + 58, 14});
        st32(r[15], half);
        const u32 twice = half << 1;
        if (i32(low) > i32(twice)) kept = twice;
        f = twice - (kept & 0xFFFF);
    }
    r[12] = kept;
    block(ctx, tm, {at + 60, at + 66, 6});
    r[4] = r[11] - r[10];
    r[5] = f;
    r[6] = half;
    polled_call(ctx, tm, f_0600417C, at + 70);
    block(ctx, tm, {at + 70, at + 74, 4});
    r[11] = r[10] + r[0]; // speed
    if (r[11] == 0) {
        block(ctx, tm, {at + 76, at + 86, 10});
        for (u32 k = 0; k < axes; k++)
            st32(r[14] + kVelocityX + 4 * k, 0);
        r[0] = 0;
    } else {
        const u32 whole = whole_units_via_doubles(ctx, tm, f_0605740C, r[12] & 0xFFFF, at + 88);
        block(ctx, tm, {at + 116, at + 120, 4});
        r[10] = fixed_divide(ctx, tm, whole, r[11], at + 124); // frames needed, 16.16
        for (u32 k = 0; k < axes; k++) {
            if (k > 0) branch_poll(ctx, tm);
            block(ctx, tm, {at + 124, at + 136, 14});
            const u32 difference = ld32(r[13] + 4 * k) - ld32(r[14] + kX + 4 * k);
            if (i32(r[10]) < 0x10000)
                st32(r[14] + kVelocityX + 4 * k, difference);
            else
                st32(r[14] + kVelocityX + 4 * k, fixed_divide(ctx, tm, difference, r[10], at + 140));
        }
        r[0] = r[12];
    }
    block(ctx, tm, {at + 2 * (self.size - 10), at + 2 * (self.size - 1), 20});
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}
} // namespace

void f_06016BD4(SH2Context& ctx) {
    set_up(ctx, r_06016BD4, f_060044B6);
}
void f_06016C02(SH2Context& ctx) {
    set_up(ctx, r_06016C02, f_060044FC);
}
void f_06016C30(SH2Context& ctx) {
    velocity(ctx, r_06016C30, f_060044B6, 3);
}
void f_06016D50(SH2Context& ctx) {
    velocity(ctx, r_06016D50, f_060044FC, 2);
}

} // namespace p_mnk
