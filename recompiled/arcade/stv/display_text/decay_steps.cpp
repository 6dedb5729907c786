// Braking to rest: the decay steps take a fixed step off a value's magnitude
// each call until it is zero (never past it); the set-ups make each axis's
// step the velocity over a frame count, at least 1. A value and its step
// lie 12 bytes apart.
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv {

Routine r_06014E84{module, 0x06014E84, f_06014E84, 61};
Routine r_06014EFE{module, 0x06014EFE, f_06014EFE, 45};
Routine r_06014F80{module, 0x06014F80, f_06014F80, 61};
Routine r_06014FFA{module, 0x06014FFA, f_06014FFA, 26};
Routine r_0601502E{module, 0x0601502E, f_0601502E, 30};
Routine r_0601506A{module, 0x0601506A, f_0601506A, 30};
Routine r_060150BA{module, 0x060150BA, f_060150BA, 18};
Routine r_060150DE{module, 0x060150DE, f_060150DE, 17};
Routine r_06015100{module, 0x06015100, f_06015100, 41};
Routine r_060151AC{module, 0x060151AC, f_060151AC, 61};

namespace {
using namespace display_text;
constexpr u32 kStepGap = 12;

// Steps of `axes` values from `value` over the frame count in r5's low half.
void steps_over_frames(SH2Context& ctx, const Routine& self, u32 value, u32 axes) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    const int lowest = axes == 3 ? 11 : 13;
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st16(r[15], r[5]);
    r[14] = r[4];
    r[13] = exts16(ld16(r[15])) & 0xFFFF;
    for (u32 k = 0; k < axes; k++) {
        const u32 v = value + 4 * k, step = v + kStepGap;
        r[4] = runtime_divide(ctx, tm, ld32(r[14] + v), r[13], at + 26 + 34 * k);
        polled_call(ctx, tm, f_0605376C, at + 30 + 34 * k);
        r[1] = r[14] + step;
        st32(r[1], r[0]);
        if (r[0] == 0) {
            st32(r[1], 1);
            r[0] = step;
        }
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
    rts(ctx);
}

// One decay step of the value at `value` by the step 12 bytes after it.
void decay(SH2Context& ctx, u32 value) {
    u32* r = ctx.r;
    r[5] = 0;
    r[2] = ld32(value);
    r[3] = ld32(value + kStepGap);
    if (i32(r[2]) >= 0) {
        st32(value, i32(r[2]) >= i32(r[3]) ? r[2] - r[3] : r[5]);
    } else {
        r[1] = 0 - r[2];
        st32(value, i32(r[1]) >= i32(r[3]) ? r[2] + r[3] : r[5]);
    }
    r[0] = ld32(value);
}

void single(SH2Context& ctx, const Routine& self, u32 field) {
    core_entry(ctx, self);
    decay(ctx, ctx.r[4] + field);
    rts(ctx);
}
} // namespace

void f_06014E84(SH2Context& ctx) {
    steps_over_frames(ctx, r_06014E84, library_slot::kVelocityX, 3);
}
void f_06014EFE(SH2Context& ctx) {
    steps_over_frames(ctx, r_06014EFE, library_slot::kVelocityX, 2);
}
void f_06014F80(SH2Context& ctx) {
    steps_over_frames(ctx, r_06014F80, library_slot::kExtraX, 3);
}

void f_06014FFA(SH2Context& ctx) {
    single(ctx, r_06014FFA, library_record::kVelocityX);
}
void f_0601502E(SH2Context& ctx) {
    single(ctx, r_0601502E, library_record::kVelocityY);
}
void f_0601506A(SH2Context& ctx) {
    single(ctx, r_0601506A, library_record::kVelocityZ);
}
void f_06015100(SH2Context& ctx) {
    single(ctx, r_06015100, library_slot::kExtraX);
}

void f_060150BA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060150BA);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    polled_call(ctx, tm, f_06014FFA, 0x060150C6);
    r[8] = r[0];
    r[4] = r[14];
    polled_call(ctx, tm, f_0601502E, 0x060150CC);
    r[8] |= r[0];
    r[4] = r[14];
    polled_call(ctx, tm, f_0601506A, 0x060150D2);
    r[4] = r[0] = r[8] | r[0];
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060150DE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060150DE);
    u32* r = ctx.r;
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    polled_call(ctx, tm, f_06014FFA, 0x060150EA);
    r[8] = r[0];
    r[4] = ld32(r[15]);
    polled_call(ctx, tm, f_0601502E, 0x060150F0);
    r[4] = r[0] = r[8] | r[0];
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    rts(ctx);
}

void f_060151AC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060151AC);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    if (ld32(r[14] + library_slot::kExtraX) != 0) {
        polled_call(ctx, tm, f_06015100, 0x060151BC);
        r[4] = r[14];
    }
    if (ld32(r[14] + library_slot::kExtraY) == 0) {
        r[0] = 0;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }
    // The tail jump into the y step, which has no entry of its own.
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    decay(ctx, r[4] + library_slot::kExtraY);
    rts(ctx);
}

} // namespace p_stv
