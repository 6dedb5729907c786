// The arcade program's math library and the first half of its VDP1 sprite
// library: 16.16 fixed point, the random generator, sines in degrees, the
// digit arithmetic of the decimal conversion, the curve library, and the VDP1
// set-up, command-list framing, character table and VRAM allocator.
#pragma once
#include "recompiled/arcade/stv/math_vdp1/math_vdp1_memory.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Callees of other subsystems, called directly.
void f_0605377C(SH2Context& ctx); // r6 bytes r5 -> r4, overlap allowed
void f_060537C0(SH2Context& ctx); // r6 bytes at r4 set to r5
void f_0605EBCE(SH2Context& ctx); // copy r6 bytes from r5 to r4, by DMA level 0 or the CPU
void f_0605EEEE(SH2Context& ctx); // routine r4 with argument r5 posted to the slave
void f_0605EF84(SH2Context& ctx); // the next command linked into level r4

// 16.16 fixed point.
void f_06057B38(SH2Context& ctx); // r4 / r5 on the running CPU's divider
void f_06057B24(SH2Context& ctx); // r4 x r5
void f_06057B4C(SH2Context& ctx); // integer -> 16.16
void f_06057B54(SH2Context& ctx); // 16.16 -> integer, toward minus infinity
void f_06057B5C(SH2Context& ctx); // dot product of the 3-vectors at r4, r5
void f_06056DB0(SH2Context& ctx); // square root
void f_06056E02(SH2Context& ctx); // length of the vector (r4, r5)

// Random numbers.
void f_06058176(SH2Context& ctx); // next random_seed
void f_06058170(SH2Context& ctx); // random_seed = r4

// Sine and cosine of 16.16 degrees.
void f_06057C26(SH2Context& ctx); // sine, 0 to 90 degrees
void f_06057C20(SH2Context& ctx); // cosine, 0 to 90 degrees
void f_06057BDC(SH2Context& ctx); // cosine, signed angle
void f_06057B9C(SH2Context& ctx); // sine, signed angle

// Digit arithmetic of the decimal conversion.
void f_06056B88(SH2Context& ctx); // digits r4 += r5, r6 bytes; r0 the carry
void f_06056BE8(SH2Context& ctx); // 128-bit product r6 of the 64-bit r4, r5
void f_06056D64(SH2Context& ctx); // r5 bytes at r4 shifted right one bit
void f_06056CCC(SH2Context& ctx); // power-table entry r4 normalised: E at r5, M at r6
void f_06056514(SH2Context& ctx); // extended r7 (exponent r6) / extended r5 (exponent at r4)
void f_06056720(SH2Context& ctx); // extended r5 (exponent at r4) x extended r7 (exponent r6)

// Byte strings of the decimal conversion.
void f_06055E80(SH2Context& ctx); // r0 = 1 when the r5 bytes at r4 are all 0
void f_0605626C(SH2Context& ctx); // r5 bytes at r4 shifted left r6 bits
void f_060562DC(SH2Context& ctx); // power_of_five_table entry r4 to r5
void f_06056440(SH2Context& ctx); // the double at r15: sign to r4, exponent to r5, mantissa to r6
void f_060564E0(SH2Context& ctx); // memcmp(r4, r5, r6)
void f_060566DC(SH2Context& ctx); // r5 bytes at r4 shifted left one bit, r0 the bit out
void f_060569C4(SH2Context& ctx); // bit r6 of the r5 bytes at r4 ORed with all after it
void f_060566A8(SH2Context& ctx); // the double at r15: 0 finite, 1 NaN, 2 infinity
void f_06056A4C(SH2Context& ctx); // doubles on the stack: 1 when r15 + 8 < r15; pops them
void f_06056AF4(SH2Context& ctx); // doubles on the stack: 0 when equal; pops them
void f_06055FA0(SH2Context& ctx); // r0 = trunc(E x 0.301), E the binary exponent of the double at r15
void f_06056002(SH2Context& ctx); // frexp: mantissa to the pointer at r15, exponent to r4
void f_06056130(SH2Context& ctx); // modf: fraction to the pointer at r15, integer part to r4
void f_06055EA0(SH2Context& ctx); // N at r7 = M at r5 x 2^(r4 - 63) / 10^r6, rounded
void f_06056790(SH2Context& ctx); // 10^r4: exponent word to r5, mantissa to r6
void f_060568E4(SH2Context& ctx); // bit string r4 rounded to r5 bits, ties to even; r0 the carry out

// The curve library.
void f_06056EE8(SH2Context& ctx); // spline coefficients r6 of parameters r4, values r5
void f_0605761A(SH2Context& ctx); // r0 = r5 when r4 >= 3 points and r5 >= 2 samples
void f_06057630(SH2Context& ctx); // curve_tables from curve_work r4 for r5 points
void f_060572DA(SH2Context& ctx); // 2-D parameters and coefficients
void f_06057386(SH2Context& ctx); // 3-D parameters and coefficients
void f_060570CC(SH2Context& ctx); // one coordinate at u
void f_0605745E(SH2Context& ctx); // 2-D point at u
void f_0605751A(SH2Context& ctx); // 3-D point at u
void f_060571A0(SH2Context& ctx); // one coordinate at u, its derivative stored
void f_060574A4(SH2Context& ctx); // 2-D point and unit tangent at u
void f_06057572(SH2Context& ctx); // 3-D point and unit tangent at u
void f_06057676(SH2Context& ctx); // 2-D curve resampled
void f_06057790(SH2Context& ctx); // 2-D curve resampled with tangents
void f_0605788E(SH2Context& ctx); // 3-D curve resampled
void f_060579A6(SH2Context& ctx); // 3-D curve resampled with tangents

// The VDP1 library.
void f_0605840C(SH2Context& ctx); // library set up from the configuration record r4
void f_06058190(SH2Context& ctx); // VDP1 reset; the VRAM base to the long at r4
void f_060583B4(SH2Context& ctx); // frame-buffer control base bits: 16 when r4, else 0
void f_06058224(SH2Context& ctx); // TV mode r4, screen size r5, interlace r6
void f_060585FA(SH2Context& ctx); // the TV-mode entry the modes call
void f_0605831A(SH2Context& ctx); // erase colour r4 over (r5, r6)-(r7, fifth argument)
void f_06058608(SH2Context& ctx); // erase colour r4 over the whole screen
void f_06058600(SH2Context& ctx); // frame-change policy r4
void f_060588AC(SH2Context& ctx); // the frame's command list opened in the other table
void f_06058954(SH2Context& ctx); // the frame's command list closed and shown
void f_06058676(SH2Context& ctx); // character r4 registered; r0 1 done, 0 refused
void f_06058746(SH2Context& ctx); // character r4 released
void f_0605878A(SH2Context& ctx); // every character dropped, the VRAM pool one block
void f_060587E4(SH2Context& ctx); // link address of character r4
void f_060587D8(SH2Context& ctx); // link address of colour look-up table r4
void f_06058654(SH2Context& ctx); // colour look-up table r4 from the 32 bytes at r5
void f_0605863A(SH2Context& ctx); // gouraud table r4 from the 8 bytes at r5
void f_06058F80(SH2Context& ctx); // r4 units of VRAM; r0 their link address or 0
void f_0605902E(SH2Context& ctx); // r5 units at link address r4 given back
void f_06058A6A(SH2Context& ctx); // the frame close: chains linked, areas sent
void f_0605929C(SH2Context& ctx); // the close's slave job: the lower chains linked

// VDP1 commands appended to chain r4 of the frame's list.
void f_06058AB8(SH2Context& ctx); // local coordinates at the point r5
void f_06058AF4(SH2Context& ctx); // system clipping to the corner r5
void f_06058B2C(SH2Context& ctx); // user clipping to the one point r5
void f_06058F54(SH2Context& ctx); // the 32-byte command image at r5
void f_06058B64(SH2Context& ctx); // line: mode r5, colour r6, vertices r7
void f_06058C0C(SH2Context& ctx); // polyline, the same arguments
void f_06058C84(SH2Context& ctx); // polygon, the same arguments
void f_06058D1C(SH2Context& ctx); // normal sprite: control r5, mode r6, colour r7
void f_06058DC0(SH2Context& ctx); // scaled sprite, the same arguments
void f_06058EB0(SH2Context& ctx); // distorted sprite, the same arguments

namespace math_vdp1 {

// Routines of neighbouring subsystems by address, where the tests stand in
// for them or a register is loaded with one.
constexpr u32 kRuntimeDivide = 0x06053098;     // r1 / r0, signed
constexpr u32 kOnChipDivide = 0x06053EC4;      // r1 / r0 on the divider
constexpr u32 kMoveBytes = 0x0605377C;         // r6 bytes r5 -> r4, overlap-safe
constexpr u32 kFillBytes = 0x060537C0;         // r6 bytes at r4 set to r5
constexpr u32 kShiftBytesLeft = 0x0605626C;    // r5 bytes at r4 shifted left r6 bits
constexpr u32 kShiftBytesLeftOne = 0x060566DC; // r5 bytes at r4 shifted left one bit
constexpr u32 kPowerEntry = 0x060562DC;        // decimal_power_table entry r4 to r5
constexpr u32 kSlaveReady = 0x0605EE28;        // the slave readied for the library's jobs
constexpr u32 kStartCopy = 0x0605EBCE;         // r6 bytes r5 -> r4, by DMA where it can
constexpr u32 kCheckCopy = 0x0605ECEE;         // r0 2 while that copy runs, else 0
constexpr u32 kFrameChangeBody = 0x0605D93C;   // the frame-change routine
constexpr u32 kChainLink = 0x0605EF84;         // the next command into chain r4
constexpr u32 kCopyWords = 0x0605EF72;         // r6 half-words r5 -> r4
constexpr u32 kLinkChains = 0x0605EFD0;        // r4 chains from r5, r6 linked; tail to @r7
constexpr u32 kPostSlaveJob = 0x0605EEEE;      // routine r4, argument r5 to the slave
constexpr u32 kWaitSlaveJob = 0x0605EEFE;      // until the slave signals its job done

inline Timing entry(SH2Context& ctx, const Routine& self) {
    enter(ctx, self);
    return timing_at_entry(ctx, ModuleFamily::ArcadeMain);
}
// A charged piece of a routine at its first word, with the units its
// description gives.
inline void piece(SH2Context& ctx, const Timing& tm, u32 at, u32 units) {
    block(ctx, tm, BlockSpan{at, at, units});
}
// A straight run of the routine's words first..last.
inline void run(SH2Context& ctx, const Timing& tm, u32 first, u32 last) {
    block_issue_at(ctx, tm, first, last);
}
// A 16.16 multiply or divide with a in r4 and b in r5; r0 out.
inline u32 mul(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_06057B24, ret);
    return ctx.r[0];
}
inline u32 div(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_06057B38, ret);
    return ctx.r[0];
}
// A library call with arguments in r4-r6; r0 out.
inline u32 library_call(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret, u32 r4, u32 r5, u32 r6) {
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    ctx.r[6] = r6;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
// The half-word copy's own body, run in place of a tail jump to it: r6
// half-words from r5 to r4, then the return.
void copy_words_in_place(SH2Context& ctx, const Timing& tm);
// The chain link of every append: the command about to be built joins chain
// r4, through the register the routine loads with the link's address.
inline void link_chain(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[3] = kChainLink;
    polled_call(ctx, tm, f_0605EF84, ret);
}
// The slot taken after the link: the next command's address into r[into],
// the write address and the count advanced.
inline u32 take_slot(SH2Context& ctx, int into) {
    u32* r = ctx.r;
    r[2] = vdp1::kStreamWrite;
    r[into] = ld32(r[2]);
    st32(r[2], r[into] + vdp1::command::kSize);
    r[1] = vdp1::kStreamCount;
    st32(r[1], ld32(r[1]) + 1);
    return r[into];
}

// The prologue's saves of r14 down to r[lowest], then PR; the epilogue's restores.
inline void save(SH2Context& ctx, int lowest) {
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
}
inline void restore(SH2Context& ctx, int lowest) {
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
}
// The same with r8 saved after r[lowest] (lowest 15: r8 and PR alone).
inline void save_with_r8(SH2Context& ctx, int lowest) {
    push_saved(ctx, lowest);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
}
inline void restore_with_r8(SH2Context& ctx, int lowest) {
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    pop_saved(ctx, lowest);
}

} // namespace math_vdp1

} // namespace p_stv
