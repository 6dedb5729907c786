// Position and velocity adders: wrapping 16.16 additions, axis by axis, each
// destination written before the next axis is read.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

// Advances stored coordinates by stored rates, one call per step. Each routine takes the record's
// address in r4, charges its cycles through block, does its memory updates through add_to and ends
// with rts. Four routines use the helper_slot layout, two of them adding a second rate on x and y,
// while the other two use helper_record. Values left in r0 to r3 are part of the result a caller
// can see, so the register assignments matter as much as the stores.
Routine r_06016330{module, 0x06016330, f_06016330, 16};
Routine r_06016378{module, 0x06016378, f_06016378, 22};
Routine r_060163A4{module, 0x060163A4, f_060163A4, 15};
Routine r_060163C2{module, 0x060163C2, f_060163C2, 11};
Routine r_060163D8{module, 0x060163D8, f_060163D8, 17};
Routine r_060163FA{module, 0x060163FA, f_060163FA, 10};

namespace {
using namespace helper_slot;
// Unsigned addition handles negative rates as two's complement: 0x00010000 + 0xFFFF8000 stores
// 0x00008000, that is 1.0 - 0.5 = 0.5.
u32 add_to(u32 at, u32 v) {
    const u32 sum = ld32(at) + v;
    st32(at, sum);
    return sum;
}
} // namespace

void f_06016330(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016330);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016330, 0x0601634E, 35});
    add_to(r[4] + kX, ld32(r[4] + kVelocityX));
    r[1] = add_to(r[4] + kY, ld32(r[4] + kVelocityY));
    r[0] = kVelocityZ;
    r[3] = ld32(r[4] + r[0]);
    r[2] = add_to(r[4] + kZ, r[3]);
    rts(ctx);
}

void f_06016378(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016378);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016378, 0x060163A2, 47});
    // Both x rates are summed before the single store, so the position never holds a half-applied
    // step.
    add_to(r[4] + kX, ld32(r[4] + kVelocityX) + ld32(r[4] + kExtraX));
    r[2] = add_to(r[4] + kY, ld32(r[4] + kVelocityY) + ld32(r[4] + kExtraY));
    // The z axis takes its velocity alone; no extra rate is read for it.
    r[0] = kVelocityZ;
    r[3] = ld32(r[4] + r[0]);
    r[1] = add_to(r[4] + kZ, r[3]);
    rts(ctx);
}

// The x and y form: z is neither read nor written.
void f_060163C2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060163C2);
    u32* r = ctx.r;
    block(ctx, tm, {0x060163C2, 0x060163D6, 24});
    r[1] = add_to(r[4] + kX, ld32(r[4] + kVelocityX));
    r[0] = kVelocityY;
    r[3] = ld32(r[4] + r[0]);
    r[2] = add_to(r[4] + kY, r[3]);
    rts(ctx);
}

void f_060163D8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060163D8);
    u32* r = ctx.r;
    block(ctx, tm, {0x060163D8, 0x060163F8, 37});
    add_to(r[4] + kX, ld32(r[4] + kVelocityX) + ld32(r[4] + kExtraX));
    r[0] = kVelocityY;
    r[3] = ld32(r[4] + kExtraY);
    r[1] = ld32(r[4] + r[0]) + r[3];
    r[2] = add_to(r[4] + kY, r[1]);
    rts(ctx);
}

void f_060163A4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060163A4);
    u32* r = ctx.r;
    namespace rec = helper_record;
    block(ctx, tm, {0x060163A4, 0x060163C0, 34});
    // In this layout the destination is the step field, so each call changes the step by the
    // velocity field.
    add_to(r[4] + rec::kStepX, ld32(r[4] + rec::kVelocityX));
    add_to(r[4] + rec::kStepY, ld32(r[4] + rec::kVelocityY));
    r[0] = rec::kStepZ;
    r[3] = ld32(r[4] + rec::kVelocityZ);
    r[2] = add_to(r[4] + r[0], r[3]);
    rts(ctx);
}

void f_060163FA(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060163FA);
    u32* r = ctx.r;
    namespace rec = helper_record;
    block(ctx, tm, {0x060163FA, 0x0601640C, 23});
    r[1] = add_to(r[4] + rec::kStepX, ld32(r[4] + rec::kVelocityX));
    r[0] = rec::kStepY;
    r[3] = ld32(r[4] + rec::kVelocityY);
    r[2] = add_to(r[4] + r[0], r[3]);
    rts(ctx);
}

} // namespace p_mnk
