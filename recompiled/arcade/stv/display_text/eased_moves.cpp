// Eased moves: the speed rises from the end speed to the peak half-way
// and falls back to the end speed at the target. The set-up keeps half the
// starting distance (at least 16) in the record; each frame the velocity
// points at the target with the speed for the distance left.
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv {

Routine r_06014C24{module, 0x06014C24, f_06014C24, 23};
Routine r_06014C52{module, 0x06014C52, f_06014C52, 23};
Routine r_06014C80{module, 0x06014C80, f_06014C80, 123};
Routine r_06014DA0{module, 0x06014DA0, f_06014DA0, 114};

namespace {
using namespace display_text;
using namespace library_record;
constexpr u32 kLeastHalf = 16;

void set_up(SH2Context& ctx, const Routine& self, SH2Fn distance) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[4] = r[14] + kX;
    polled_call(ctx, tm, distance, at + 12);
    r[0] = sar(r[0] + (i32(r[0]) < 0 ? 1 : 0), 1);
    st16(r[14] + kHalfLength, (r[0] & 0xFFFF) >= kLeastHalf ? r[0] : kLeastHalf);
    r[0] = kHalfLength;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void velocity(SH2Context& ctx, const Routine& self, SH2Fn distance, u32 axes) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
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
    u32 kept = r[0];
    const u32 low = r[0] & 0xFFFF;
    const u32 half = lds16(r[14] + kHalfLength);
    u32 f = low;
    if (i32(low) > i32(half)) {
        st32(r[15], half);
        const u32 twice = half << 1;
        if (i32(low) > i32(twice)) kept = twice;
        f = twice - (kept & 0xFFFF);
    }
    r[12] = kept;
    r[4] = r[11] - r[10];
    r[5] = f;
    r[6] = half;
    polled_call(ctx, tm, f_060041A4, at + 70);
    r[11] = r[10] + r[0]; // speed
    if (r[11] == 0) {
        for (u32 k = 0; k < axes; k++)
            st32(r[14] + kVelocityX + 4 * k, 0);
        r[0] = 0;
    } else {
        const u32 whole =
            whole_units_via_doubles(ctx, tm, f_06053E5C, r[12] & 0xFFFF, at + 92);
        r[10] = fixed_divide(ctx, tm, whole, r[11], at + 124); // frames needed, 16.16
        for (u32 k = 0; k < axes; k++) {
            if (k > 0) branch_poll(ctx, tm);
            const u32 difference = ld32(r[13] + 4 * k) - ld32(r[14] + kX + 4 * k);
            if (i32(r[10]) < 0x10000)
                st32(r[14] + kVelocityX + 4 * k, difference);
            else
                st32(r[14] + kVelocityX + 4 * k, fixed_divide(ctx, tm, difference, r[10], at + 140));
        }
        r[0] = r[12];
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}
} // namespace

void f_06014C24(SH2Context& ctx) {
    set_up(ctx, r_06014C24, f_060044DE);
}
void f_06014C52(SH2Context& ctx) {
    set_up(ctx, r_06014C52, f_06004524);
}
void f_06014C80(SH2Context& ctx) {
    velocity(ctx, r_06014C80, f_060044DE, 3);
}
void f_06014DA0(SH2Context& ctx) {
    velocity(ctx, r_06014DA0, f_06004524, 2);
}

} // namespace p_stv
