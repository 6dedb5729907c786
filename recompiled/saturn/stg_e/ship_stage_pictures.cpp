// The pictures beside the menu: the chosen ship's and stage's item pairs of
// the screen items, each area cleared, its patterns streamed and its cell map
// copied in that order; the ship area's backdrop put back; and the clearing
// of VRAM that the page viewers start from.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

Routine r_060E6CA6{module, 0x060E6CA6, f_060E6CA6, 34};
Routine r_060E6CEA{module, 0x060E6CEA, f_060E6CEA, 16};
Routine r_060E6D0A{module, 0x060E6D0A, f_060E6D0A, 12};
Routine r_060E6D22{module, 0x060E6D22, f_060E6D22, 34};

namespace {

constexpr u32 kShipItems = 0x002000A0;  // item 20 + 2 * ship
constexpr u32 kStageItems = 0x00200020; // item 4 + 2 * stage
constexpr u32 kPairMap = 12;            // the next item's data address
constexpr u32 kShipArea = 0x25E5D8CA;
constexpr u32 kStageArea = 0x25E5E40A;
constexpr u32 kShipWidth = 18;
constexpr u32 kStageWidth = 16;
constexpr u32 kPictureRows = 10;
constexpr u32 kBackdropShipArea = 0xCA;
constexpr u32 kCellsUnchanged = 1;
constexpr u32 kVramStart = 0x25E00000;

struct Picture {
    u32 items, area, width;
};

// r4's index is kept in a stack local across the clearing.
void draw_picture(const OverlayCode& c, const Picture& p) {
    SH2Context& ctx = c.ctx;
    c.run(0x00, 0x14, 19);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    st32(ctx.r[15] + 4, ctx.r[4] & 0xFF);
    c.call(p_mnk::f_06011528, 0x12, p.area, 0, p.width, kPictureRows);
    c.run(0x16, 0x26, 12);
    const u32 item = p.items + 16 * ld32(ctx.r[15] + 4);
    c.call(p_mnk::f_0601176C, 0x24, item);
    c.run(0x28, 0x3A, 20);
    st32(ctx.r[15], kCellsUnchanged);
    const u32 map = ld32(p.items + 16 * ld32(ctx.r[15] + 4) + kPairMap);
    c.call(p_mnk::f_060115FE, 0x38, map, p.area, p.width, kPictureRows);
    c.run(0x3C, 0x42, 7);
    ctx.r[15] += 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace

void f_060E6CA6(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6CA6);
    draw_picture(c, {kShipItems, kShipArea, kShipWidth});
}

void f_060E6D22(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6D22);
    draw_picture(c, {kStageItems, kStageArea, kStageWidth});
}

void f_060E6CEA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6CEA);
    c.run(0x00, 0x16, 20);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st32(ctx.r[15], kCellsUnchanged);
    c.call(p_mnk::f_060115FE, 0x14, ld32(kBackdropCellMap) + kBackdropShipArea, kShipArea, kShipWidth,
           kPictureRows);
    c.run(0x18, 0x1E, 7);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060E6D0A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6D0A);
    c.run(0x00, 0x0A, 8);
    push(ctx, ctx.pr);
    c.call(p_mnk::f_06011678, 0x08, kVramStart, 256, 0);
    c.run(0x0C, 0x16, 10);
    ctx.r[4] = kWidePictureMap;
    ctx.r[5] = 1024;
    ctx.r[6] = 0;
    ctx.pr = pop(ctx);
    jump(ctx, p_mnk::f_06011678);
}

} // namespace p_stg_e
