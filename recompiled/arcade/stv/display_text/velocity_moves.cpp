// Position and velocity adders: wrapping 16.16 additions, axis by axis, each
// destination written before the next axis is read.
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv {

Routine r_06014380{module, 0x06014380, f_06014380, 16};
Routine r_060143C8{module, 0x060143C8, f_060143C8, 22};
Routine r_060143F4{module, 0x060143F4, f_060143F4, 15};
Routine r_06014412{module, 0x06014412, f_06014412, 11};
Routine r_06014428{module, 0x06014428, f_06014428, 17};
Routine r_0601444A{module, 0x0601444A, f_0601444A, 10};

namespace {
using namespace display_text;
using namespace library_slot;
// Unsigned addition handles a negative velocity as two's complement: 0x00010000 plus 0xFFFF8000
// leaves 0x00008000, or 1.0 less 0.5. The sum is also returned so that a caller can leave it in a
// register.
u32 add_to(u32 at, u32 v) {
    const u32 sum = ld32(at) + v;
    st32(at, sum);
    return sum;
}
} // namespace

// Besides the three positions in memory, the new Y is left in r1, the new Z in r2 and the Z
// velocity in r3.
void f_06014380(SH2Context& ctx) {
    core_entry(ctx, r_06014380);
    u32* r = ctx.r;
    add_to(r[4] + kX, ld32(r[4] + kVelocityX));
    r[1] = add_to(r[4] + kY, ld32(r[4] + kVelocityY));
    r[0] = kVelocityZ;
    r[3] = ld32(r[4] + r[0]);
    r[2] = add_to(r[4] + kZ, r[3]);
    rts(ctx);
}

// The extra velocity joins X and Y only; Z moves by its plain velocity. The new Y ends in r2 and
// the new Z in r1, the reverse of f_06014380.
void f_060143C8(SH2Context& ctx) {
    core_entry(ctx, r_060143C8);
    u32* r = ctx.r;
    add_to(r[4] + kX, ld32(r[4] + kVelocityX) + ld32(r[4] + kExtraX));
    r[2] = add_to(r[4] + kY, ld32(r[4] + kVelocityY) + ld32(r[4] + kExtraY));
    r[0] = kVelocityZ;
    r[3] = ld32(r[4] + r[0]);
    r[1] = add_to(r[4] + kZ, r[3]);
    rts(ctx);
}

void f_06014412(SH2Context& ctx) {
    core_entry(ctx, r_06014412);
    u32* r = ctx.r;
    r[1] = add_to(r[4] + kX, ld32(r[4] + kVelocityX));
    r[0] = kVelocityY;
    r[3] = ld32(r[4] + r[0]);
    r[2] = add_to(r[4] + kY, r[3]);
    rts(ctx);
}

// Z stays untouched. r1 is left with the two Y velocities added together, r2 with the new Y.
void f_06014428(SH2Context& ctx) {
    core_entry(ctx, r_06014428);
    u32* r = ctx.r;
    add_to(r[4] + kX, ld32(r[4] + kVelocityX) + ld32(r[4] + kExtraX));
    r[0] = kVelocityY;
    r[3] = ld32(r[4] + kExtraY);
    r[1] = ld32(r[4] + r[0]) + r[3];
    r[2] = add_to(r[4] + kY, r[1]);
    rts(ctx);
}

// r4 is read with the library record's offsets here, and each velocity accumulates in a step field
// instead of a position.
void f_060143F4(SH2Context& ctx) {
    core_entry(ctx, r_060143F4);
    u32* r = ctx.r;
    namespace rec = library_record;
    add_to(r[4] + rec::kStepX, ld32(r[4] + rec::kVelocityX));
    add_to(r[4] + rec::kStepY, ld32(r[4] + rec::kVelocityY));
    r[0] = rec::kStepZ;
    r[3] = ld32(r[4] + rec::kVelocityZ);
    r[2] = add_to(r[4] + r[0], r[3]);
    rts(ctx);
}

void f_0601444A(SH2Context& ctx) {
    core_entry(ctx, r_0601444A);
    u32* r = ctx.r;
    namespace rec = library_record;
    r[1] = add_to(r[4] + rec::kStepX, ld32(r[4] + rec::kVelocityX));
    r[0] = rec::kStepY;
    r[3] = ld32(r[4] + rec::kVelocityY);
    r[2] = add_to(r[4] + r[0], r[3]);
    rts(ctx);
}

} // namespace p_stv
