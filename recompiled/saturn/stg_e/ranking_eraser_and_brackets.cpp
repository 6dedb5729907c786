// The ranking panel's companions: the eraser of both its pieces, and the
// brackets around the category name, switched on or off only on frames whose
// counter is a multiple of 16, so they show for 16 frames in 32.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E7674{module, 0x060E7674, f_060E7674, 14};
Routine r_060E779A{module, 0x060E779A, f_060E779A, 55};

namespace {

constexpr u32 kPictureArea = 0x25E5E0CA; // 16 x 10 on the 32-cell map
constexpr u32 kTextArea = 0x25E78316;    // 31 x 20 on the 64-cell map
constexpr u32 kLeftBracket = 0x25E78B98;
constexpr u32 kRightBracket = 0x25E78BA8;
constexpr u32 kLeftGlyph = 0x060ECA34; // glyph index entries of '(' and ')'
constexpr u32 kRightGlyph = 0x060ECA36;
constexpr u32 kNameStyle = 0x3000;

struct Bracket {
    u32 at, place, glyph;
};

void draw_bracket(const OverlayCode& c, const Bracket& b) {
    SH2Context& ctx = c.ctx;
    c.run(b.at, b.at + 0x1C, 25);
    push(ctx, kNameStyle);
    c.call(p_mnk::f_0601159E, b.at + 0x1A, ld32(kGlyphMap) + 2 * ld16(b.glyph), b.place, 1, 2);
}

void clear_bracket(const OverlayCode& c, u32 at, u32 place) {
    c.run(at, at + 0x0A, 7);
    c.call(p_mnk::f_060114DA, at + 0x08, place, 0, 1, 2);
}

} // namespace

void f_060E7674(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7674);
    c.run(0x00, 0x0C, 10);
    push(ctx, ctx.pr);
    c.call(p_mnk::f_06011528, 0x0A, kPictureArea, 0, 16, 10);
    c.run(0x0E, 0x1A, 10);
    ctx.r[4] = kTextArea;
    ctx.r[5] = 0;
    ctx.r[6] = 31;
    ctx.r[7] = 20;
    ctx.pr = pop(ctx);
    jump(ctx, p_mnk::f_060114DA);
}

void f_060E779A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E779A);
    c.run(0x00, 0x0A, 10);
    push(ctx, ctx.pr);
    ctx.r[0] = ld32(p_mnk::kFrameCounter);
    if ((ctx.r[0] & 15) == 0) {
        c.run(0x0C, 0x0E, 3);
        if ((ctx.r[0] & 16) != 0) {
            draw_bracket(c, {0x10, kLeftBracket, kLeftGlyph});
            draw_bracket(c, {0x2E, kRightBracket, kRightGlyph});
            c.run(0x4C, 0x4E, 3);
            ctx.r[15] += 8;
        } else {
            clear_bracket(c, 0x50, kLeftBracket);
            clear_bracket(c, 0x5C, kRightBracket);
        }
    }
    c.run(0x68, 0x6C, 6);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_e
