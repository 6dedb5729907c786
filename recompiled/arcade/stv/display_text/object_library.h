// The object library's second half: animation scripts, moves and direction
// vectors, screen tests, parts on parents, moves toward a point, velocities
// toward a target, eased moves, deceleration and eased approach, and the
// ship sprites' graphics. r4 is an object slot, its sprite_record (slot + 16)
// or a vector, as each routine says; 0 reports done, in or alive and -1 the
// opposite.
#pragma once
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Parts on parents.
void f_06013CFA(SH2Context& ctx); // part on its parent, offset turned by the parent's +90
void f_06013D98(SH2Context& ctx); // turned and scaled, with the parent's velocity
void f_06013EAE(SH2Context& ctx); // turned and scaled, with the parent's heading
void f_06013FC0(SH2Context& ctx); // chain link r5 placed from record r4
void f_06014082(SH2Context& ctx); // record r5 at its length along its pitch and heading from r4
void f_06014130(SH2Context& ctx); // point r5 = point r4 stepped r7 along heading r6
void f_06015462(SH2Context& ctx); // part freed when its parent is gone

// Animation scripts.
void f_0601417A(SH2Context& ctx); // timed pattern script step
void f_060141CC(SH2Context& ctx); // timed pattern script start
void f_060141D8(SH2Context& ctx); // script with motion start
void f_0601426C(SH2Context& ctx); // script with motion step
void f_060142F2(SH2Context& ctx); // cyclic pattern table start
void f_0601432E(SH2Context& ctx); // cyclic pattern table step

// Moves and direction vectors.
void f_06014380(SH2Context& ctx); // position += velocity
void f_060143C8(SH2Context& ctx); // position += velocity + extra velocity (x, y)
void f_060143F4(SH2Context& ctx); // record +60.. += +48..
void f_06014412(SH2Context& ctx); // x, y += velocity
void f_06014428(SH2Context& ctx); // x, y += velocity + extra velocity
void f_0601444A(SH2Context& ctx); // record +60, +64 += +48, +52
void f_06014498(SH2Context& ctx); // velocity from the speed along heading r5
void f_060144C6(SH2Context& ctx); // pair r4 = length r6 / 256 along direction number r5
void f_06014502(SH2Context& ctx); // velocity from the speed along the 1024-step angle
void f_06014570(SH2Context& ctx); // pair r4 stepped r6 along heading r5

// Screen and play-area tests.
void f_06014598(SH2Context& ctx); // play area, on the bounds moved toward
void f_060145E6(SH2Context& ctx); // screen, world position
void f_06014634(SH2Context& ctx); // screen, projected position
void f_060146B6(SH2Context& ctx); // the same, a web-locked object counted in

// Toward a point.
void f_06014746(SH2Context& ctx); // vector r4 moved by fraction r6 toward r5
void f_06014794(SH2Context& ctx); // r6 = r4 + (r5 - r4) * r7
void f_060147F6(SH2Context& ctx); // plane distance of r4 and r5
void f_06014816(SH2Context& ctx); // distance of r4 and r5 in space
void f_060148FC(SH2Context& ctx); // plane step toward r5 in whole frames
void f_06014974(SH2Context& ctx); // vector of length r6 toward r5

// Velocity toward a target.
void f_06014A06(SH2Context& ctx); // point moved at most r7 toward r5
void f_06014A9E(SH2Context& ctx); // plane velocity and deceleration toward r5
void f_06014B54(SH2Context& ctx); // the same in space

// Eased moves.
void f_06014C24(SH2Context& ctx); // half length of a move
void f_06014C52(SH2Context& ctx); // the same in the plane
void f_06014C80(SH2Context& ctx); // eased velocity
void f_06014DA0(SH2Context& ctx); // the same in the plane

// Deceleration steps, extra-velocity decay and eased approach.
void f_06014E84(SH2Context& ctx); // velocity steps over r5 frames
void f_06014EFE(SH2Context& ctx); // the same, x and y
void f_06014F80(SH2Context& ctx); // extra-velocity steps
void f_06014FFA(SH2Context& ctx); // velocity x toward zero
void f_0601502E(SH2Context& ctx); // velocity y toward zero
void f_0601506A(SH2Context& ctx); // velocity z toward zero
void f_060150BA(SH2Context& ctx); // x, y and z toward zero
void f_060150DE(SH2Context& ctx); // x and y toward zero
void f_06015100(SH2Context& ctx); // extra velocity x decay
void f_060151AC(SH2Context& ctx); // extra velocity x and y decay
void f_060151D4(SH2Context& ctx); // eased approach, x
void f_06015288(SH2Context& ctx); // eased approach, y
void f_06015348(SH2Context& ctx); // eased approach, z
void f_06015404(SH2Context& ctx); // eased approach, x and y
void f_0601542E(SH2Context& ctx); // eased approach, x, y and z

// Ship sprite graphics.
void f_06015494(SH2Context& ctx); // plane vector r4 rescaled to length r5
void f_060154D6(SH2Context& ctx); // ship's sprite set and character
void f_060155A8(SH2Context& ctx); // current picture copied into the character

// Run-time and library routines the object library reaches by address.
namespace library_entry {
constexpr u32 kFixedMultiply = display_entry::kFixedMultiply;
constexpr u32 kFixedDivide = display_entry::kFixedDivide;
constexpr u32 kWholePart = 0x06057B54;
constexpr u32 kDotProduct = 0x06057B5C;
constexpr u32 kFixedRoot = 0x06056DB0;
constexpr u32 kPlaneLength = 0x06056E02;
constexpr u32 kRandom = 0x06058176;
constexpr u32 kDivide = display_entry::kSignedDivide;
constexpr u32 kAbsolute = display_entry::kAbsolute;
constexpr u32 kIntToDouble = 0x06053BF4;
constexpr u32 kUnsignedToDouble = 0x06053E5C;
constexpr u32 kDoubleMultiply = display_entry::kDoubleMultiply;
constexpr u32 kDoubleToInt = display_entry::kDoubleToInt;
constexpr u32 kWebLock = 0x0601E420;
constexpr u32 kCharacterAddress = 0x060587E4;
constexpr u32 kDmaStart = display_entry::kDmaStart;
constexpr u32 kDmaPoll = display_entry::kDmaPoll;
} // namespace library_entry

// Direct calls of these routines as their callers make them: the arguments,
// the branch-poll point, the call, and r0 back.
namespace library {
inline u32 on(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 r4, u32 ret) {
    ctx.r[4] = r4;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
inline u32 on2(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 r4, u32 r5, u32 ret) {
    ctx.r[5] = r5;
    return on(ctx, tm, fn, r4, ret);
}
inline u32 on4(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 r4, u32 r5, u32 r6, u32 r7, u32 ret) {
    ctx.r[6] = r6;
    ctx.r[7] = r7;
    return on2(ctx, tm, fn, r4, r5, ret);
}
} // namespace library

namespace display_text {
// The direction tables' signed factors for direction number n (0-255).
inline u32 direction_x(u32 n) {
    return lds16(kDirectionXTable + 2 * n);
}
inline u32 direction_y(u32 n) {
    return lds16(kDirectionYTable + 2 * n);
}
// Arithmetic right shift of a 32-bit pattern.
inline u32 sar(u32 v, int n) {
    return u32(i32(v) >> n);
}
// A part's parent, from its slot +8, is present while its kind byte still
// equals the part's copy.
inline bool parent_present(u32 part) {
    return ld8(ld32(part + object::kParent)) == ld8(part + object::kParentKind);
}
inline u32 fixed_divide(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_06057B38, ret);
    return ctx.r[0];
}
// The run-time library's signed division: dividend r1, divisor r0.
inline u32 runtime_divide(SH2Context& ctx, const Timing& tm, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, f_06053098, ret);
    return ctx.r[0];
}
inline u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_0605376C, ret);
    return ctx.r[0];
}
// A whole number made 16.16 through the run-time library's doubles, as the
// game does it: converted into a 16-byte area on the stack, multiplied by
// 65536.0 and converted back; the stack is as before once it returns. `at`
// is the return address of the first call.
template <typename ToDouble>
inline u32 whole_units_through(SH2Context& ctx, const Timing& tm, ToDouble to_double, u32 value, u32 at) {
    u32* r = ctx.r;
    r[15] -= 16;
    const u32 area = r[15];
    r[0] = value;
    push(ctx, area);
    to_double();
    push(ctx, 0);          // 65536.0, low word
    push(ctx, 0x40F00000); // high word
    push(ctx, area + 8);
    polled_call(ctx, tm, f_06053CEC, at + 16);
    polled_call(ctx, tm, f_06053B68, at + 22);
    return r[0];
}
inline u32 whole_units_via_doubles(SH2Context& ctx, const Timing& tm, SH2Fn to_double, u32 value, u32 at) {
    return whole_units_through(ctx, tm, [&] { polled_call(ctx, tm, to_double, at); }, value, at);
}
inline u32 whole_units_via_doubles(SH2Context& ctx, const Timing& tm, u32 to_double, u32 value, u32 at) {
    return whole_units_through(ctx, tm, [&] { via(ctx, tm, to_double, at); }, value, at);
}
} // namespace display_text

} // namespace p_stv
