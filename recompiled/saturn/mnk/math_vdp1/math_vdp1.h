// The run-time library beside the game's math and sprite library: the
// compiler's division, shift, copy and string routines, the formatted
// conversion engine with its field conversions and output routines, and the
// double-to-decimal conversion with its multi-byte integer steps.
#pragma once
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "runtime/core/call_arguments.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Compiler run-time: operands in r0 and r1, every other register kept.
void f_06057AD8(SH2Context& ctx); // r1 / r0 through the division unit
void f_060591B0(SH2Context& ctx); // r1 % r0 through the division unit
void f_06057AF4(SH2Context& ctx); // r1 / r0 on the low 16 bits, DIV1 steps
void f_06057DBA(SH2Context& ctx); // r0 >> 12, arithmetic
void f_06057DC2(SH2Context& ctx); // r0 >> 8, arithmetic

void f_06057B44(SH2Context& ctx); // r0 bytes r2 -> r1, even long count
void f_06057B50(SH2Context& ctx); // the same, odd long count
void f_06057BEC(SH2Context& ctx); // string compare, aligned tail
void f_06057C64(SH2Context& ctx); // string copy, aligned tail
void f_0605917C(SH2Context& ctx); // memcmp(r4, r5, r6)
void f_0605961C(SH2Context& ctx); // strncmp(r4, r5, r6)

void f_06057E14(SH2Context& ctx); // the formatted conversion engine
void f_0605863E(SH2Context& ctx); // integer field r4 into buffer r5
void f_060590B4(SH2Context& ctx); // r5 bytes at r4 to the output
void f_0605911C(SH2Context& ctx); // string output terminated
void f_06059130(SH2Context& ctx); // stream failure bit, 0 for strings
void f_06058878(SH2Context& ctx); // floating-point field into buffer r4
void f_06059054(SH2Context& ctx); // digits at r4 rounded at position r5

void f_060591CC(SH2Context& ctx); // double -> r4 decimal digits and exponent
void f_0605965C(SH2Context& ctx); // r5 bytes at r4 all zero
void f_06059588(SH2Context& ctx); // double equality, pops its 16 bytes

void f_06059460(SH2Context& ctx); // 8-byte integer -> r6 decimal digits
void f_06059BE8(SH2Context& ctx); // memcmp(r4, r5, r6), second copy
void f_06059B58(SH2Context& ctx); // wide integer r5 -= r6, r7 bytes
void f_06059ADC(SH2Context& ctx); // wide integer shifted right r6 bits

void f_0605977C(SH2Context& ctx); // decimal exponent estimate
void f_060597DE(SH2Context& ctx); // binary split (frexp)
void f_0605967C(SH2Context& ctx); // extended number x 10^-n, rounded

void f_0605990C(SH2Context& ctx); // integral and fractional parts (modf)
void f_06059C1C(SH2Context& ctx); // double unpacked: sign, exponent, mantissa
void f_06059A48(SH2Context& ctx); // wide integer shifted left r6 bits
void f_06059AB8(SH2Context& ctx); // power_of_five_table entry r4 to r5

// The 16.16 fixed-point kit, sine and cosine, random numbers.
void f_0605B2F4(SH2Context& ctx); // integer -> 16.16
void f_0605B2FC(SH2Context& ctx); // 16.16 -> integer, toward minus infinity
void f_0605B2CC(SH2Context& ctx); // r4 x r5
void f_0605B2E0(SH2Context& ctx); // r4 / r5 through the divider
void f_0605B304(SH2Context& ctx); // dot product of the 3-vectors at r4, r5
void f_0605A558(SH2Context& ctx); // square root
void f_0605B3CE(SH2Context& ctx); // sine, 0 to 90 degrees
void f_0605B3C8(SH2Context& ctx); // cosine, 0 to 90 degrees
void f_0605B344(SH2Context& ctx); // sine, -180 to 180 degrees
void f_0605B384(SH2Context& ctx); // cosine, -180 to 180 degrees
void f_0605B91E(SH2Context& ctx); // next random number
void f_0605B918(SH2Context& ctx); // seed the generator with r4

// One-bit shifts of byte arrays and digit addition.
void f_06059E84(SH2Context& ctx); // r5 bytes at r4 shifted left, top bit out
void f_0605A50C(SH2Context& ctx); // r5 bytes at r4 shifted right, bottom bit out
void f_0605A330(SH2Context& ctx); // digits r4 += r5, r6 bytes
void f_06059E50(SH2Context& ctx); // double on the stack: 0 finite, 1 NaN, 2 infinity
void f_0605A474(SH2Context& ctx); // 10^r4 exact: exponent at r5, mantissa at r6

// Doubles compared, extended numbers divided, multiplied, rounded, and 10^n.
void f_0605A1F4(SH2Context& ctx); // doubles on the stack: 1 when a > b
void f_0605A29C(SH2Context& ctx); // doubles on the stack: 0 when equal
void f_06059CBC(SH2Context& ctx); // mantissa r7 / mantissa r5, exponents r6 - @r4
void f_0605A390(SH2Context& ctx); // 128-bit product r6 of the mantissas r4, r5
void f_0605A16C(SH2Context& ctx); // bit r6 of r5 bytes at r4 ORed with all after it
void f_06059EC8(SH2Context& ctx); // extended r4, r5 times exponent r6, mantissa r7
void f_0605A08C(SH2Context& ctx); // r4 rounded to r5 bits, 1 on a carry out
void f_06059F38(SH2Context& ctx); // 10^r4: exponent at r5, mantissa at r6

void f_0605A5AA(SH2Context& ctx); // length of the vector (r4, r5)

// The curve library: natural cubic splines through control points, sampled.
void f_0605A690(SH2Context& ctx); // spline coefficients r6 of knots r4, values r5
void f_0605A874(SH2Context& ctx); // spline value at r4
void f_0605A948(SH2Context& ctx); // spline value at r4, derivative to @(4,r15)
void f_0605AC06(SH2Context& ctx); // plane sample
void f_0605ACC2(SH2Context& ctx); // space sample
void f_0605AC4C(SH2Context& ctx); // plane sample with unit tangent
void f_0605AD1A(SH2Context& ctx); // space sample with unit tangent
void f_0605AA82(SH2Context& ctx); // plane knots and coefficients
void f_0605AB2E(SH2Context& ctx); // space knots and coefficients
void f_0605ADC2(SH2Context& ctx); // r5 when r4 >= 3 points and r5 >= 2 samples
void f_0605ADD8(SH2Context& ctx); // curve_arrays from set-up r4 for r5 points
void f_0605AE1E(SH2Context& ctx); // plane curve
void f_0605AF38(SH2Context& ctx); // plane curve with tangents
void f_0605B036(SH2Context& ctx); // space curve
void f_0605B14E(SH2Context& ctx); // space curve with tangents

// The VDP1 library: reset, TV mode, erase window and frame-change mode.
void f_0605B938(SH2Context& ctx); // VDP1 reset; the VRAM base to the long at r4
void f_0605B9CC(SH2Context& ctx); // TV mode r4, size index r5, interlace r6
void f_0605BAC2(SH2Context& ctx); // erase colour r4 over (r5, r6)-(r7, fifth argument)
void f_0605BB5C(SH2Context& ctx); // fbcr_base 16 when r4, else 0
void f_0605BBB4(SH2Context& ctx); // the library built from the vdp1_config at r4
void f_0605BDA2(SH2Context& ctx); // the TV-mode entry
void f_0605BDA8(SH2Context& ctx); // frame-change mode r4
// The frame-change mode set at 0x060610E0 that the entry jumps to, in the caller's tier.
void frame_change_mode_body(SH2Context& ctx, const Timing& tm);
void f_0605BDB0(SH2Context& ctx); // erase colour r4 over the whole drawing area
void f_0605BDE2(SH2Context& ctx); // Gouraud table r4 from the 8 bytes at r5
void f_0605BDFC(SH2Context& ctx); // colour lookup table r4 from the 32 bytes at r5, by DMA
void f_0605BE1E(SH2Context& ctx); // character r4 registered; 1 done, 0 no room
void f_0605BEEE(SH2Context& ctx); // character r4 released
void f_0605BF32(SH2Context& ctx); // every character forgotten, the allocator reset
void f_0605BF80(SH2Context& ctx); // colour word of lookup table r4
void f_0605BF8C(SH2Context& ctx); // VRAM link of character r4, sign-extended
void f_0605C054(SH2Context& ctx); // the frame's command list opened in the other buffer
void f_0605C0FC(SH2Context& ctx); // the frame's command list closed and shown
void f_0605C212(SH2Context& ctx); // the chains merged with the slave and the commands copied
void f_0605CA44(SH2Context& ctx); // the slave's job: the lower half of the levels merged
void f_0605C260(SH2Context& ctx); // local coordinates at level r4 from the point at r5
void f_0605C29C(SH2Context& ctx); // system clipping at level r4 to the point at r5
void f_0605C2D4(SH2Context& ctx); // user clipping at level r4 to the point at r5
void f_0605C30C(SH2Context& ctx); // line at level r4, mode r5, colour r6, end points at r7
void f_0605C3B4(SH2Context& ctx); // polyline, as the polygon
void f_0605C42C(SH2Context& ctx); // polygon at level r4, mode r5, colour r6, corners at r7
void f_0605C4C4(SH2Context& ctx); // normal sprite: level r4, control r5, mode r6, colour r7
void f_0605C568(SH2Context& ctx); // scaled sprite, with or without a zoom point
void f_0605C658(SH2Context& ctx); // distorted sprite from four corners
void f_0605C6FC(SH2Context& ctx); // the prepared command at r5 at level r4
void f_0605C728(SH2Context& ctx); // r4 cells reserved: their link, or 0
void f_0605C7D6(SH2Context& ctx); // r5 cells at link r4 given back

// The run-time routines these call by address.
namespace library_callee {
constexpr u32 kDivide = 0x06056594;            // r1 / r0, signed
constexpr u32 kRemainder = 0x060566F0;         // r1 % r0, signed
constexpr u32 kUnsignedDivide = 0x06056648;    // r1 / r0
constexpr u32 kUnsignedRemainder = 0x060567B8; // r1 % r0
constexpr u32 kShiftLeft = 0x06056AA4;         // r0 << r1
constexpr u32 kShiftRight = 0x06056B64;        // r0 >> r1, arithmetic
constexpr u32 kShiftRightLogical = 0x06056C7C; // r0 >> r1, logical
constexpr u32 kCopyBytes = 0x06056D2C;         // r6 bytes r5 -> r4, overlap-safe
constexpr u32 kFillBytes = 0x06056D70;         // r6 bytes at r4 set to r5
constexpr u32 kStringLength = 0x0605744C;      // strlen(r4)
constexpr u32 kDoubleSubtract = 0x06056DA0;
constexpr u32 kDoubleToInt = 0x06057118;
constexpr u32 kIntToDouble = 0x060571A4;
constexpr u32 kDoubleMultiply = 0x0605729C;
// The double library beside these routines.
constexpr u32 kDivideExtended = 0x06059CBC;
constexpr u32 kClassify = 0x06059E50; // 0 finite, 1 NaN, 2 infinity
constexpr u32 kShiftLeftOne = 0x06059E84;
constexpr u32 kMultiplyExtended = 0x06059EC8;
constexpr u32 kPowerOfTen = 0x06059F38;
constexpr u32 kRoundAt = 0x0605A08C;
constexpr u32 kStickyFold = 0x0605A16C;
constexpr u32 kDoubleLess = 0x0605A1F4;
constexpr u32 kDoubleDiffers = 0x0605A29C; // 0 when equal
} // namespace library_callee

// A double on the SH-2 stack: the low word pushed first, so that it lies
// high word first.
inline void push_double(SH2Context& ctx, u32 hi, u32 lo) {
    push(ctx, lo);
    push(ctx, hi);
}
// The run-time library's routines these call.
void f_06056594(SH2Context& ctx);
void f_06056648(SH2Context& ctx);
void f_060566F0(SH2Context& ctx);
void f_060567B8(SH2Context& ctx);
void f_06056AA4(SH2Context& ctx);
void f_06056B64(SH2Context& ctx);
void f_06056C7C(SH2Context& ctx);
void f_06056D70(SH2Context& ctx);
void f_0605744C(SH2Context& ctx);
void copy_bytes_06056D2C(SH2Context& ctx);

// A library call that leaves only r0 of interest: arguments in r4-r7.
template <typename... Args>
u32 library_direct(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret, u32 r4, Args... more) {
    set_arguments(ctx, r4, more...);
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
// The compiler's run-time calls: r1 and r0 in, r0 out.
inline u32 runtime_direct(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret, u32 r1, u32 r0) {
    ctx.r[1] = r1;
    ctx.r[0] = r0;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
inline void library_copy(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 count, u32 ret) {
    library_direct(ctx, tm, copy_bytes_06056D2C, ret, to, from, count);
}

} // namespace p_mnk
