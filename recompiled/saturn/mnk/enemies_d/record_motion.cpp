// Leaf routines on one sprite record: position advanced by velocity (two or
// three axes), the fixed drawing fields of a fresh part record, and the
// per-axis snap of a point to a target within a window.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

// Works directly on the longs at r4 and calls no other routine of the game. The two advance
// routines add velocity to position, so a record prepared by f_060488A2 stands still until it is
// given a velocity. The snap routine takes three longs in a row at r4, a target at r5 and a window
// in r6, and reports in r0 which axes it moved onto the target.
Routine r_06048760{module, 0x06048760, f_06048760, 64};
Routine r_06048876{module, 0x06048876, f_06048876, 9};
Routine r_06048888{module, 0x06048888, f_06048888, 13};
Routine r_060488A2{module, 0x060488A2, f_060488A2, 19};

namespace {
constexpr u32 kPartTable = 0x0607A10C;
constexpr u32 kPartColour = 0x22A0;
constexpr u32 kParameter = 72;
} // namespace

void f_06048760(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06048760);
    u32* r = ctx.r;
    k.run(0, 0x06, 5);
    r[15] -= 12;
    r[7] = 0;
    static constexpr u32 kFlag[3] = {0x001, 0x010, 0x100};
    u32 d = 0, p = 0, t = 0;
    for (u32 axis = 0; axis < 3; axis++) {
        const u32 at = 0x08 + 0x22 * axis;
        k.run(at, at + 0x16, 18);
        p = ld32(r[4] + 4 * axis);
        t = ld32(r[5] + 4 * axis);
        d = p - t;
        const u32 m = i32(d) >= 0 ? d : t - p;
        // Signed and strict: with a window of 0x10000, a point 0x8000 away is snapped and one
        // exactly 0x10000 away is not. With a window of 0, a point already on the target raises no
        // flag.
        if (i32(m) < i32(r[6])) {
            k.run(at + 0x18, at + 0x20, 7);
            st32(r[4] + 4 * axis, t);
            // One hex digit per axis: x and z snapped give 0x101, all three give 0x111.
            r[7] = axis == 0 ? 1 : r[7] + kFlag[axis];
        }
    }
    // The z axis's values stay in memory below the stack pointer after the return. Such leftovers
    // can matter, since f_06045FD0 sums into frame words it never clears.
    st32(r[15], d);
    st32(r[15] + 4, p);
    st32(r[15] + 8, t);
    k.run(0x74, 0x7E, 5);
    r[0] = r[7];
    r[15] += 12;
    rts(ctx);
}

void f_06048876(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06048876);
    u32* r = ctx.r;
    k.run(0, 0x10, 17);
    r[3] = ld32(r[4] + kit_record::kVelocityX);
    // Addition wraps at 32 bits, which is how negative velocities work: 0x50000 plus 0xFFFF0000
    // gives 0x40000.
    r[2] = ld32(r[4] + kit_record::kX) + r[3];
    st32(r[4] + kit_record::kX, r[2]);
    r[3] = ld32(r[4] + kit_record::kVelocityY);
    r[1] = ld32(r[4] + kit_record::kY) + r[3];
    st32(r[4] + kit_record::kY, r[1]);
    rts(ctx);
}

void f_06048888(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06048888);
    u32* r = ctx.r;
    k.run(0, 0x18, 26);
    r[3] = ld32(r[4] + kit_record::kVelocityX);
    r[2] = ld32(r[4] + kit_record::kX) + r[3];
    st32(r[4] + kit_record::kX, r[2]);
    r[3] = ld32(r[4] + kit_record::kVelocityY);
    r[1] = ld32(r[4] + kit_record::kY) + r[3];
    st32(r[4] + kit_record::kY, r[1]);
    r[3] = ld32(r[4] + kit_record::kVelocityZ);
    // r2 ends with the new z here, where the two-axis form leaves the new x in it.
    r[2] = ld32(r[4] + kit_record::kZ) + r[3];
    st32(r[4] + kit_record::kZ, r[2]);
    rts(ctx);
}

void f_060488A2(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060488A2);
    u32* r = ctx.r;
    k.run(0, 0x24, 38);
    r[1] = kPartTable;
    st32(r[4] + kit_record::kPatternTable, r[1]);
    r[2] = r[4] + kit_record::kBaseColour;
    st16(r[2], kPartColour);
    st16(r[4] + kit_record::kColour, kPartColour);
    st16(r[4] + kit_record::kMode, kKitMode);
    r[3] = 0;
    // Cleared so that values left from an earlier use of the record cannot move it. Position and
    // pattern number are not written here.
    st32(r[4] + kit_record::kVelocityZ, r[3]);
    st32(r[4] + kit_record::kVelocityY, r[3]);
    st32(r[4] + kit_record::kVelocityX, r[3]);
    st16(r[4] + kParameter, r[6]);
    r[0] = kit_record::kSizeWord;
    st16(r[4] + r[0], r[5]);
    rts(ctx);
}

} // namespace p_mnk
