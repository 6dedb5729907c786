// Shared steps of the point-array kit: direction factors of an angle and the
// axis turns, with the 16.16 multiply or with whole-unit products.
#pragma once
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv::weapons {

// The sine and cosine of an angle's low byte as 16.16 factors.
struct Factors {
    u32 s, c;
};
inline Factors factors(u32 angle) {
    const u32 a = angle & 0xFF;
    return {lds16(kDirectionXTable + 2 * a) << 8, lds16(kDirectionYTable + 2 * a) << 8};
}
// The axes in the selector's numbering.
enum Axis : u32 { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

// One point turned about an axis through the 16.16 multiply, four products
// in the order of the formulas, returning at ret, ret + 8, ret + 16 and
// ret + 24; both new values are stored after all four.
void turn_fixed(SH2Context& ctx, const Timing& tm, u32 point, Axis axis, Factors f, u32 ret);
// The same with the coordinates cut to their whole units and plain 32-bit
// products; calls nothing.
void turn_whole(u32 point, Axis axis, Factors f);
// The count of a turning routine: the register's low 16 bits, signed.
inline i32 turn_count(u32 reg) {
    return i16(u16(reg));
}

} // namespace p_stv::weapons

namespace p_stv::weapons {

// The turn about three axes: factors of r4, r5, r6 for x, y, z; count r7;
// the array at the stack long +0 and the first axis at the word +6. Each of
// the three steps a point gets is followed by the axis selector's advance,
// (k + 1) rem 3 through the run time's remainder, returning at rem_ret; the
// multiplies of the full-product kit return from mul_ret on.
void turn_three(SH2Context& ctx, const Timing& tm, bool full, u32 mul_ret, u32 rem_ret);
// The turn about one axis: angle r4, count r5, array r6.
void turn_one(SH2Context& ctx, const Timing& tm, Axis axis, bool full, u32 mul_ret);

} // namespace p_stv::weapons
