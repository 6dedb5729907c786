// The page viewers' pictures from item pairs of the screen items: each
// streams the pair's patterns (unless told not to) before it reads the pair's
// cell map and copies a rectangle of it unchanged.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

// Draws pages by copying cell maps out of the item table at kItems, where an item's patterns are
// paired with the map held by the item after it. One routine draws the fixed picture, one a narrow
// or wide picture and one the large text panel. They keep the copy's fifth argument in the lowest
// stack slot and the caller's value in the slot above, so sp must not move between those stores
// and the copy.
Routine r_060E7854{module, 0x060E7854, f_060E7854, 33};
Routine r_060E78D0{module, 0x060E78D0, f_060E78D0, 86};
Routine r_060E79FC{module, 0x060E79FC, f_060E79FC, 54};

namespace {

constexpr u32 kItems = 0x00200000;
constexpr u32 kPairMap = 12;           // the next item's data address
constexpr u32 kFixedItem = 0x00200090; // item 18
constexpr u32 kNotStreamed = 0x80;
constexpr u32 kRaised = 0x04;
constexpr u32 kCellsUnchanged = 1;
constexpr u32 kFixedArea[] = {0x25E5E900, 0x25E5F014};
constexpr u32 kPanelOrigin[] = {0x25E7A400, 0x25E7C028};
constexpr u32 kNarrowArea = 0x25E5D982;
constexpr u32 kPanelWidth = 23;
constexpr u32 kPanelRows = 38;
constexpr u32 kHalfRows = 19;
constexpr u32 kPanelColumns = 2 * kPanelWidth; // bytes to the map's second half
constexpr u32 kPanelDown = 0x1300;             // 38 rows of the 64-cell map

// Fits only routines that saved nothing but pr; f_060E78D0 also saves r13 and r14 and therefore
// unwinds by itself.
void leave(SH2Context& ctx, u32 locals) {
    ctx.r[15] += locals;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace

void f_060E7854(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7854);
    c.run(0x00, 0x0C, 12);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    st32(ctx.r[15] + 4, ctx.r[4]);
    c.call(p_mnk::f_0601176C, 0x0A, kFixedItem);
    c.run(0x0E, 0x1A, 14);
    st32(ctx.r[15], kCellsUnchanged);
    // The map address comes from item 19, at 0x0020009C. The 12 by 19 rectangle matches the area
    // that the clearing routine blanks.
    const u32 map = ld32(kFixedItem + kPairMap);
    u32 area;
    if (ld32(ctx.r[15] + 4) == 0) {
        c.run(0x1C, 0x20, 4);
        area = kFixedArea[0];
    } else {
        c.run(0x22, 0x22, 1);
        area = kFixedArea[1];
    }
    c.run(0x24, 0x2C, 7);
    c.call(p_mnk::f_060115FE, 0x2A, map, area, 12, 19);
    c.run(0x2E, 0x34, 7);
    leave(ctx, 8);
}

void f_060E79FC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E79FC);
    c.run(0x00, 0x0E, 14);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    // With r4 at 5 the item is at 0x00200028 and its map address is read from 0x00200034.
    const u32 item = kItems + (ctx.r[4] << 3);
    st32(ctx.r[15] + 4, ctx.r[5]);
    if ((ctx.r[5] & kNotStreamed) == 0) {
        c.run(0x10, 0x14, 4);
        c.call(p_mnk::f_0601176C, 0x12, item);
    }
    c.run(0x16, 0x24, 14);
    st32(ctx.r[15], kCellsUnchanged);
    const u32 map = ld32(item + kPairMap);
    // Bit 7 only controls streaming and is masked off here: 0x81 means layout 1 with the patterns
    // already loaded. Layouts from 2 up all give the wide picture.
    const u32 layout = ld32(ctx.r[15] + 4) & 0x7F;
    u32 from = map, to = kWidePictureMap, width = 22, rows = 28;
    if (layout == 0) {
        c.run(0x26, 0x2C, 5);
        to = kNarrowArea, width = 8, rows = 17;
    } else if (layout == 1) {
        c.run(0x2E, 0x36, 6);
        // Sixteen bytes are eight two-byte cells, so layout 1 takes the eight columns beside those
        // of layout 0 and puts them in the same place.
        from = map + 16, to = kNarrowArea, width = 8, rows = 17;
    } else {
        c.run(0x38, 0x40, 6);
    }
    c.run(0x42, 0x4A, 7);
    c.call(p_mnk::f_060115FE, 0x48, from, to, width, rows);
    c.run(0x4C, 0x52, 7);
    leave(ctx, 8);
}

void f_060E78D0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E78D0);
    c.run(0x00, 0x0C, 14);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    st32(ctx.r[15] + 4, ctx.r[5]);
    ctx.r[13] = ctx.r[6];
    if (ctx.r[4] == 0) {
        c.run(0x0E, 0x10, 3);
        ctx.r[14] = kPanelOrigin[0];
    } else {
        c.run(0x12, 0x12, 1);
        ctx.r[14] = kPanelOrigin[1];
    }
    c.run(0x14, 0x18, 4);
    // A row of the 64-cell map is 0x80 bytes, so this bit moves the panel up one row. It is
    // independent of the layout: 0x85 means not streamed, raised, layout 1.
    if ((ctx.r[13] & kRaised) != 0) {
        c.run(0x1A, 0x1A, 1);
        ctx.r[14] -= 0x80;
    }
    c.run(0x1C, 0x28, 9);
    // The panel is blanked before any patterns are streamed, so the previous page's cells are gone
    // while the new ones arrive.
    c.call(p_mnk::f_060114DA, 0x26, ctx.r[14], 0, kPanelWidth, kPanelRows);
    c.run(0x2A, 0x32, 8);
    const u32 item = kItems + (ld32(ctx.r[15] + 4) << 3);
    if ((ctx.r[13] & kNotStreamed) == 0) {
        c.run(0x34, 0x38, 4);
        c.call(p_mnk::f_0601176C, 0x36, item);
    }
    c.run(0x3A, 0x46, 12);
    st32(ctx.r[15], kCellsUnchanged);
    u32 map = ld32(item + kPairMap);
    // Layout 0 copies from the map's start, 1 from column 23 (46 bytes along) and 2 from row 38.
    // Layout 3 has no case of its own and is copied like 0.
    const u32 layout = ctx.r[13] & 3;
    if (layout == 1) {
        c.run(0x48, 0x4A, 3);
        map += kPanelColumns;
    } else if (layout == 2) {
        c.run(0x4C, 0x4E, 3);
        map += kPanelDown;
    }
    if (layout == 2) {
        c.run(0x50, 0x5E, 10);
        // Layout 2 is copied in two pieces of 19 rows, the first from the map's left half and the
        // second from the half 46 bytes to the right.
        c.call(p_mnk::f_0601159E, 0x5C, map, ctx.r[14], kPanelWidth, kHalfRows);
        c.run(0x60, 0x6E, 12);
        c.call(p_mnk::f_0601159E, 0x6C, map + kPanelColumns, ctx.r[14] + kPanelDown, kPanelWidth, kHalfRows);
    } else {
        c.run(0x70, 0x7E, 10);
        c.call(p_mnk::f_0601159E, 0x7C, map, ctx.r[14], kPanelWidth, kPanelRows);
    }
    c.run(0x80, 0x88, 12);
    // The registers come back in the reverse of the order they were pushed: pr, r13, then r14.
    ctx.r[15] += 8;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_e
