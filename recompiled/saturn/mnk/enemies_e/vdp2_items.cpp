// Graphics items the stage overlays name by number, moved into VDP2 memory:
// a palette into colour RAM (bit 15 of the number picks the table at the
// start of low work RAM), and a VDP2 item's bytes into VRAM, waited for. The
// item copy re-arms the DMA service first, so a copy another routine left
// running is no longer reported, and only its own is waited for.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0604E044{module, 0x0604E044, f_0604E044, 30};
Routine r_0604E080{module, 0x0604E080, f_0604E080, 58};

namespace {
using remains_steps::Walk;
constexpr u32 kLowPalettes = 0x00200000;
constexpr u32 kMainPalettes = 0x1F0; // in the table that pointer names
constexpr u32 kItemTable = kGraphicsIndex + graphics_index::kVdp2ItemTable;
constexpr u32 kSetColours = 0x0605E750; // r4 screen, r5 first colour, r6 count, r7 data
} // namespace

void f_0604E044(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E044);
    Walk w{c, 0};
    w.run(8);
    push(ctx, ctx.r[14]);
    ctx.r[15] -= 8;
    st32(ctx.r[15], ctx.r[5]);
    st32(ctx.r[15] + 4, ctx.r[6]);
    const u32 item = ctx.r[14] = ctx.r[4] & 0xFFFF;
    u32 base = kLowPalettes;
    if ((item & 0x8000) == 0) {
        w.run(3);
        base = ld32(ld32(kSetTablePointer) + kMainPalettes);
    }
    w.run(10);
    const u32 entry = base + (item & 0x7FFF) * 8;
    ctx.r[4] = ld32(ctx.r[15]);
    ctx.r[5] = ld32(ctx.r[15] + 4);
    ctx.r[6] = ld16(entry);
    ctx.r[7] = ld32(entry + 4);
    ctx.r[15] += 8;
    ctx.r[14] = pop(ctx);
    jump(ctx, f_0605E750);
}

void f_0604E080(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E080);
    Walk w{c, 0};
    w.run(7);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st32(ctx.r[15], ctx.r[5]);
    const u32 entry = ctx.r[14] = ld32(kItemTable) + 8 * (ctx.r[4] & 0xFFFF);
    w.call(f_060621CC);
    w.run(4);
    w.call(f_0606220E, kVdp2Vram + 16 * ld16(entry + 2), ld32(entry + 4), ld32(ctx.r[15]));
    const u32 loop = w.at;
    for (;;) {
        w.at = loop;
        if (w.call(f_0606232E) == 0) break;
        w.loop_back();
    }
    w.run(6);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[0] = 0;
    rts(ctx);
}

} // namespace p_mnk
