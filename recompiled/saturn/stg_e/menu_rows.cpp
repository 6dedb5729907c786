// The menu's rows and the panel beside them: each row is a rectangle of the
// panel cell map copied to the menu's map with the palette bits of its
// adder; the panel shows one of the current row's two pictures by the blink
// phase of the frame counter, cells unchanged.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E6BD4{module, 0x060E6BD4, f_060E6BD4, 37};
Routine r_060E6C7E{module, 0x060E6C7E, f_060E6C7E, 45};

namespace {

constexpr u32 kMenuMap = 0x25E78000;
constexpr u32 kRowRects = 0x060EC9E4;      // per row: source, destination, width, rows
constexpr u32 kRowPanelIndex = 0x060ECA1A; // bytes: row * 2 + phase
constexpr u32 kRowPanelCells = 0x060ECA0C; // words: each panel's first cell
constexpr u32 kRowPanel = 0x25E78D96;
constexpr u32 kRowPanelWidth = 32;
constexpr u32 kRowPanelRows = 4;
constexpr u32 kBlinkBit = 0x20;
constexpr u32 kCellsUnchanged = 1;
constexpr u32 kDrawPanel = 0x060E6C4C;

// The panel's drawing step: its own frame, the copy, and the return to the
// row panel's caller.
void draw_panel(const OverlayCode& c, u32 panel) {
    SH2Context& ctx = c.ctx;
    const u32 at = kDrawPanel - c.base;
    c.run(at, at + 0x28, 33);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st32(ctx.r[15], kCellsUnchanged);
    const u32 first = ld32(kPanelCellMap) + 2 * ld16(kRowPanelCells + 2 * panel);
    c.call(p_mnk::f_0601159E, at + 0x26, first, kRowPanel, kRowPanelWidth, kRowPanelRows);
    c.run(at + 0x2A, at + 0x30, 7);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace

void f_060E6BD4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6BD4);
    c.run(0x00, 0x3C, 47);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st32(ctx.r[15], exts16(ctx.r[5]));
    const u32 rect = kRowRects + 8 * (ctx.r[4] & 0xFF);
    c.call(p_mnk::f_0601159E, 0x3A, ld32(kPanelCellMap) + 2 * ld16(rect), kMenuMap + 2 * ld16(rect + 2),
           lds16(rect + 4), lds16(rect + 6));
    c.run(0x3E, 0x48, 10);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060E6C7E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6C7E);
    c.run(0x00, 0x08, 9);
    ctx.r[3] = ld32(p_mnk::kFrameCounter);
    if ((ctx.r[3] & kBlinkBit) != 0) {
        c.run(0x0A, 0x0C, 3);
        ctx.r[2] = 0;
    } else {
        c.run(0x0E, 0x0E, 1);
        ctx.r[2] = 1;
    }
    c.run(0x10, 0x26, 18);
    ctx.r[3] = 2 * ld8(kMenuRow) + ctx.r[2];
    ctx.r[4] = ld8(kRowPanelIndex + ctx.r[3]);
    draw_panel(c, ctx.r[4]);
}

} // namespace p_stg_e
