// The title menu's helpers: the label of the selected item with its two
// blinking marks, the credits of a play from the SPECIAL switch, and the
// return from the title's interlaced screen to 352 x 224.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// The cell routines the menu keeps in r10 and r14, declared here rather than
// through their subsystems' headers and those subsystems' memory names.
void f_0603AC5C(SH2Context& ctx); // fill a rectangle given by column and row
void f_06053D84(SH2Context& ctx); // cell block copy

Routine r_06008538{module, 0x06008538, f_06008538, 19};
Routine r_06009020{module, 0x06009020, f_06009020, 17};
Routine r_060090AC{module, 0x060090AC, f_060090AC, 150};

void f_06008538(SH2Context& ctx) {
    enter(ctx, r_06008538);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    issue(ctx, tm, 0x06008538, 0x0600853E);
    r[5] = kCreditCount;
    r[3] = kGameVariant;
    r[0] = lds8(r[3]);
    ctx.t = r[0] == 0;
    issue(ctx, tm, 0x06008540);
    if (ctx.t) {
        block(ctx, tm, 4);
        issue(ctx, tm, 0x06008556, 0x06008558);
        r[2] = 5;
        st8(r[5], r[2]);
    } else {
        block(ctx, tm, 8);
        issue(ctx, tm, 0x06008542, 0x06008548);
        r[2] = kCreditSetting;
        r[4] = lds16(r[2]);
        r[0] = r[4] & 0xFFFF;
        ctx.t = r[0] == 0;
        issue(ctx, tm, 0x0600854A);
        if (ctx.t) {
            block(ctx, tm, 6);
            issue(ctx, tm, 0x06008550, 0x06008552); // the BRA with its store
            r[0] = 0xFF;
            st8(r[5], r[0]);
        } else {
            block(ctx, tm, 5);
            issue(ctx, tm, 0x0600854C); // the BRA with its store
            st8(r[5], r[4]);
        }
    }
    block(ctx, tm, 3);
    issue(ctx, tm, 0x0600855A);
    rts(ctx);
}

void f_06009020(SH2Context& ctx) {
    enter(ctx, r_06009020);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 7);
    issue(ctx, tm, 0x06009020, 0x06009022);
    push(ctx, ctx.pr);
    r[3] = entry::kClearTextLayer;
    issue(ctx, tm, 0x06009024);
    polled_call(ctx, tm, f_06022698, 0x06009028);

    block(ctx, tm, 7);
    issue(ctx, tm, 0x06009028, 0x0600902C);
    r[2] = entry::kTvMode;
    r[6] = 1;
    r[5] = 0;
    issue(ctx, tm, 0x0600902E);
    r[4] = 0;
    polled_call(ctx, tm, f_0605D4C0, 0x06009032);

    block(ctx, tm, 14);
    issue(ctx, tm, 0x06009032, 0x0600903E);
    r[1] = 0x160;
    r[0] = kScreenWidth;
    st32(r[0], r[1]);
    r[1] = 0xE0;
    r[0] = kScreenHeight;
    ctx.pr = pop(ctx);
    st32(r[0], r[1]);
    rts(ctx);
}

namespace {
// The blocks of menu_cell_map: source column and row, width and height.
struct CellBlock {
    u32 column, row, width, height;
};
constexpr CellBlock kUpperMark{62, 12, 2, 2};
constexpr CellBlock kLowerMark{62, 14, 2, 2};
constexpr CellBlock kSpecialLabel{44, 30, 13, 6};
constexpr CellBlock kOn{44, 36, 6, 6};
constexpr CellBlock kOff{52, 36, 7, 6};
constexpr u32 kSpecialItem = 3;

// The five stack arguments of the copy, the source row pushed last.
void copy_block(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 source_column, u32 source_row,
                u32 width, u32 height, u32 jsr_at) {
    u32* r = ctx.r;
    block(ctx, tm, 18);
    push(ctx, height);
    push(ctx, width);
    push(ctx, r[12]); // menu_cell_map
    push(ctx, r[11]); // the title's name table
    push(ctx, source_row);
    r[5] = row;
    r[6] = 0;
    r[7] = source_column;
    r[4] = column;
    polled_call(ctx, tm, f_06053D84, jsr_at + 4); // the routine r10 holds
}
void fill_block(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 width, u32 height, u32 jsr_at) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[13]); // the blank cell
    r[5] = row;
    r[6] = width;
    r[7] = height;
    r[4] = column;
    polled_call(ctx, tm, f_0603AC5C, jsr_at + 4); // the routine r14 holds
}
} // namespace

void f_060090AC(SH2Context& ctx) {
    enter(ctx, r_060090AC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 34);
    for (u32 n = 14; n >= 8; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = entry::kFillCells;
    r[13] = kBlankCell;
    r[12] = kCellSheet;
    r[11] = kTextMap;
    r[10] = entry::kCopyCells;

    // The marks: shown in phases 0-30 of every 64 frames, blank in 31-63.
    block(ctx, tm, 8);
    r[9] = ld32(kFrameCounter) & 63;
    if (r[9] == 0) {
        copy_block(ctx, tm, 21, 40, kUpperMark.column, kUpperMark.row, 2, 2, 0x060090E8);
        copy_block(ctx, tm, 21, 50, kLowerMark.column, kLowerMark.row, 2, 2, 0x060090FE);
        block(ctx, tm, 1);
        r[15] += 40;
    } else if (r[9] == 31) {
        fill_block(ctx, tm, 21, 40, 2, 2, 0x06009114);
        fill_block(ctx, tm, 21, 50, 2, 2, 0x06009120);
        block(ctx, tm, 1);
        r[15] += 8;
    }

    // The label of the selected item, drawn on every call.
    block(ctx, tm, 6);
    r[8] = lds8(kTitleChoice);
    if (r[8] == kSpecialItem) {
        copy_block(ctx, tm, 15, 43, kSpecialLabel.column, kSpecialLabel.row, kSpecialLabel.width,
                   kSpecialLabel.height, 0x06009146);
        fill_block(ctx, tm, 29, 43, 7, 6, 0x06009152);
        block(ctx, tm, 7);
        r[15] += 24;
        const CellBlock& b = ld8(kGameVariant) != 0 ? kOn : kOff;
        copy_block(ctx, tm, 29, 43, b.column, b.row, b.width, b.height, 0x06009184);
    } else {
        ctx.macl = u32(i32(i16(u16(r[8]))) * 6);
        copy_block(ctx, tm, 19, 43, 44, 12 + ctx.macl, 7, 6, 0x060091A6);
    }
    block(ctx, tm, 1);
    r[15] += 20;

    block(ctx, tm, 3);
    ctx.macl = pop(ctx);
    hook(ctx, 0x060091AC);
    block(ctx, tm, 24);
    ctx.pr = pop(ctx);
    for (u32 n = 8; n <= 14; n++)
        r[n] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
