// The entry table's searches: the entry in use with an id, the first free
// entry, the close of every open entry with an id; and the byte sizes of a
// layer's block data and map. An entry whose flag word is not 0 is taken,
// even with its in-use bit clear: the id search skips it, the free search
// does not hand it out and the close clears it.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_06020940{module, 0x06020940, f_06020940, 31};
Routine r_0602126C{module, 0x0602126C, f_0602126C, 23};
Routine r_0602129A{module, 0x0602129A, f_0602129A, 25};
Routine r_060209B4{module, 0x060209B4, f_060209B4, 37};
Routine r_060209FE{module, 0x060209FE, f_060209FE, 31};

using namespace stage_background;

namespace {
constexpr u32 kTableEnd = kLinkedEntryTable + kEntries * kEntrySize;
constexpr u32 kBlockNames = 1024;
} // namespace

void f_06020940(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06020940);
    u32* r = ctx.r;
    push(ctx, r[13]);
    push(ctx, r[12]);
    r[5] = r[4] & 0xFFFF;
    r[0] = 0;
    for (r[6] = kLinkedEntryTable; r[6] < kTableEnd; r[6] += kEntrySize) {
        if ((ld16(r[6] + entry::kFlags) & flag::kInUse) != 0 && ld16(r[6] + entry::kId) == r[5]) {
            r[0] = r[6];
            break;
        }
        branch_poll(ctx, tm);
    }
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    rts(ctx);
}

void f_0602126C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602126C);
    u32* r = ctx.r;
    r[0] = 0xFFFFFFFF;
    for (r[4] = 0; r[4] < kEntries; r[4]++) {
        if (ld16(entry_address(r[4]) + entry::kFlags) == 0) {
            r[0] = r[4];
            break;
        }
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_0602129A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602129A);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    r[7] = kLinkedEntryTable;
    for (r[6] = 0; r[6] < kEntries; r[6]++, r[7] += kEntrySize) {
        if (ld16(r[7] + entry::kFlags) != 0 && ld16(r[7] + entry::kId) == r[4]) st16(r[7] + entry::kFlags, 0);
        if (r[6] + 1 < kEntries) branch_poll(ctx, tm);
    }
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060209B4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060209B4);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.macl);
    r[14] = r[4];
    const i32 width = i16(ld16(r[14] + entry::kMapWidth)), height = i16(ld16(r[14] + entry::kMapHeight));
    r[5] = ld32(r[14] + entry::kMapPageTable);
    r[0] = 0;
    for (i32 y = 0; y < height; y++) {
        for (i32 x = 0; x < width; x++) {
            const u32 cell = ld16(r[5]);
            if (cell > r[0]) r[0] = cell;
            r[5] += 2;
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    ctx.macl = (r[0] + 1) * ld16(r[14] + entry::kCellSize);
    r[0] = ctx.macl * kBlockNames;
    ctx.macl = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060209FE(SH2Context& ctx) {
    core_entry(ctx, r_060209FE);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    ctx.macl = u32(i32(i16(ld16(r[4] + entry::kMapWidth))) * i32(i16(ld16(r[4] + entry::kMapHeight))));
    r[3] = ctx.macl << 1;
    if (r[3] & 3) r[3] = (r[3] & ~3u) + 4;
    r[0] = r[3];
    ctx.macl = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
