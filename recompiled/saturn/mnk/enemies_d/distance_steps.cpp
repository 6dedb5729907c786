// Velocity x or y nudged by a fixed step toward a wanted distance: the sign
// of measured minus wanted, flipped by the side the sense word names, picks
// the direction; at exactly the wanted distance the velocity keeps its value.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_060457E0{module, 0x060457E0, f_060457E0, 64};
Routine r_06045870{module, 0x06045870, f_06045870, 64};

namespace {

void distance_step(SH2Context& ctx, const Routine& self, u32 field, i32 sense_above) {
    const HandlerCode k(ctx, self);
    u32* r = ctx.r;
    const u32 args = r[15];
    k.run(0, 0x0C, 12);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    const u32 threshold = exts16(r[6]), step = r[7];
    const bool sense = i32(lds16(args + 2)) > sense_above;
    u32 d = 0;
    const u32 wanted = int_to_fixed(k, threshold, 0x0E);
    k.run(0x12, 0x16, 5);
    if (i32(r[13]) < i32(wanted)) {
        k.run(0x18, 0x24, 12);
        d = sense ? 0xFFFFFFFF : 1;
    } else {
        k.run(0x26, 0x28, 3);
        const u32 again = int_to_fixed(k, threshold, 0x2A);
        k.run(0x2E, 0x32, 5);
        if (i32(r[13]) > i32(again)) {
            k.run(0x34, 0x40, 12);
            d = sense ? 1 : 0xFFFFFFFF;
        }
    }
    k.run(0x42, 0x48, 7);
    if (d == 1) {
        k.run(0x4A, 0x50, 8);
        st32(r[14] + field, ld32(r[14] + field) + step);
    } else if (d == 0xFFFFFFFF) {
        k.run(0x52, 0x58, 8);
        st32(r[14] + field, ld32(r[14] + field) - step);
    }
    k.run(0x5A, 0x66, 13);
    r[0] = d;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace

void f_060457E0(SH2Context& ctx) {
    distance_step(ctx, r_060457E0, kit_record::kVelocityX, 0);
}

// The sense test asks for more than a quarter turn, signed: 0x8000 and above
// are negative and fail it.
void f_06045870(SH2Context& ctx) {
    distance_step(ctx, r_06045870, kit_record::kVelocityY, 0x4000);
}

} // namespace p_mnk
