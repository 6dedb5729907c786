// What the display-list draw routines share: the VDP1 library's command
// entries they emit through, the run-time helpers they reach by address, the
// part list a pattern word selects, the 8.8 scaling, the whole-depth word
// made 16.16 through the run time's doubles, and the ladder that turns a
// depth into a draw-priority level.
#pragma once
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// The draw routines, each taking r4 = the record.
void f_0600C1F4(SH2Context& ctx); // the record's position projected into its screen words
void f_0600C228(SH2Context& ctx); // sprite parts, normal sprites at their own size
void f_0600C2CE(SH2Context& ctx); // sprite parts, scaled by the zoom word
void f_0600C3DE(SH2Context& ctx); // quad parts, scaled by the zoom word, part modes and colours
void f_0600C51C(SH2Context& ctx); // layered parts, each projected, ranked and zoomed at its depth
void f_0600C73E(SH2Context& ctx); // layered parts with the size and zoom words as the axes' factors
void f_0600CA5A(SH2Context& ctx); // quad parts at their own depths, ranked less the depth bias
void f_0600CCD6(SH2Context& ctx); // quad parts with their own spin
void f_0600D072(SH2Context& ctx); // quad parts at the record's depth, ranked at their own
void f_0600D2CE(SH2Context& ctx); // a line between vertex slots A and B
void f_0600D316(SH2Context& ctx); // nothing
void f_0600D31E(SH2Context& ctx); // a polygon over the four vertex slots
void f_0600D3AC(SH2Context& ctx); // a distorted sprite over the slots, its character maybe from the list
void f_0600D446(SH2Context& ctx); // polyline outlines on level 0
void f_0600D636(SH2Context& ctx); // a distorted sprite over the slots, the pattern word its character
void f_0600D694(SH2Context& ctx); // sprite parts turned and scaled as distorted sprites

// The run time's conversions to a double, r0 in, the result at the pushed
// address: declared here, so that the draw routines take none of the
// library's memory names.
void f_060571A4(SH2Context& ctx); // signed
void f_0605740C(SH2Context& ctx); // unsigned

namespace draw_entry {
constexpr u32 kNormalSprite = 0x0605C4C4;
constexpr u32 kScaledSprite = 0x0605C568;
constexpr u32 kDistortedSprite = 0x0605C658;
constexpr u32 kLine = 0x0605C30C;
constexpr u32 kPolyline = 0x0605C3B4;
constexpr u32 kPolygon = 0x0605C42C;
constexpr u32 kIntegerToDouble = 0x060571A4;
constexpr u32 kUnsignedToDouble = 0x0605740C;
constexpr u32 kDoubleMultiply = 0x0605729C;
constexpr u32 kDoubleToInteger = 0x06057118;
constexpr u32 kDivide = 0x06056594; // r1 / r0, toward zero
constexpr u32 kTurnedCorners = 0x06011F48;
} // namespace draw_entry

// The sprite commands' zoom-point bits: the centre.
constexpr u32 kCentreZoomPoint = 0x0A00;
// The high word of the double 65536.0.
constexpr u32 k65536High = 0x40F00000;
// No Gouraud table, the line commands' stack argument.
constexpr u32 kNoGouraud = 0xFFFF;

// Part layouts: six words of a sprite part, a seventh for its depth offset;
// a quad part's own draw mode, colour offset and depth offset, a tenth word
// for the spun parts' angle offset.
namespace sprite_part {
constexpr u32 kCharacter = 0, kControl = 2, kWidth = 4, kHeight = 6, kOffsetX = 8, kOffsetY = 10;
constexpr u32 kDepthOffset = 12;
constexpr u32 kSize = 12, kDepthSize = 14;
} // namespace sprite_part
namespace quad_part {
constexpr u32 kCharacter = 0, kControl = 2, kMode = 4, kColourOffset = 6, kWidth = 8, kHeight = 10;
constexpr u32 kOffsetX = 12, kOffsetY = 14, kDepthOffset = 16, kAngleOffset = 18;
constexpr u32 kSize = 18, kSpinSize = 20;
} // namespace quad_part

namespace draw_frame {

// The 3D and turned forms save r14 down to r8, PR and MACL under their locals.
inline void save_all(SH2Context& ctx, u32 locals) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= locals;
}
inline void restore_all(SH2Context& ctx, u32 locals) {
    ctx.r[15] += locals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// A quad part's colour: the record's alone when its low 11 bits are 0x500,
// else the record's plus the part's offset (not read then).
inline u32 part_colour(u32 colour, u32 part) {
    if ((colour & 0x07FF) == 0x0500) return colour;
    return colour + lds16(part + quad_part::kColourOffset);
}

// The part list of the record's pattern word, counted from 1.
inline u32 part_list(u32 rec) {
    return ld32(ld32(rec + record::kPatternTable) + 4 * (ld16(rec + record::kPattern) - 1));
}

// A 16-bit size halved toward zero.
inline u32 half(u32 v) {
    return u32(i32(exts16(v)) / 2);
}

// v times the 8.8 factor f, shifted with the sign kept.
inline u32 scale(u32 v, u32 f) {
    return u32(i32(exts16(v) * exts16(f)) >> 8);
}

// Bits 16 to 31 of a wrapping 32-bit value, with the sign.
inline u32 high(u32 v) {
    return u32(i32(v) >> 16);
}

// The whole-depth word w as 16.16 in r0, through the run time's integer to
// double, times 65536.0 and back, in a 16-byte area below r15; r2 holds r2
// at the multiply. The calls return to ret, ret + 12 and ret + 16.
void depth_word(SH2Context& ctx, const Timing& tm, u32 w, u32 ret, u32 r2 = k65536High,
                SH2Fn to_double = f_060571A4);

// The draw-priority level of depth d, higher for nearer; its blocks lie
// from at on, the integer part's call returning into them.
u32 priority_ladder(SH2Context& ctx, const Timing& tm, u32 d, u32 at);

} // namespace draw_frame
} // namespace p_mnk
