// The cabinet program's entry from the firmware's start-up: the field
// handlers installed with interrupts held off, the display state and VDP1
// rebuilt, the firmware's data block copied below the text map, the menu
// screen, sprites and palettes loaded, and the picture held black. On the
// vertical monitor it ends in the NBG0 list, which returns in its place.
// The page-state reset beside it is where every cabinet screen starts over.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06010000{module, 0x06010000, f_06010000, 69};
Routine r_060103C4{module, 0x060103C4, f_060103C4, 20};

namespace {
constexpr u32 kTurnedList = 0x060269B0;
constexpr u32 kEntryStatusBit = 0x08;
constexpr u32 kDark = 0xFF00;             // -256 in a 9-bit colour offset
constexpr u32 kTurnedZoom = 0x0000C924; // 352 / 448

namespace rom {
constexpr u32 kSprites = 0x00050000, kColours = 0x00050008, kSpriteData = 0x000561DC;
}
} // namespace

void f_06010000(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010000);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    sh2_set_sr(ctx, sh2_sr(ctx) | 0xF0);
    r[4] = kInputBlock;
    st32(kBootWord, 0);
    st32(kEntryWord, 1);
    st32(kFirmwareStatusWord, ld32(kFirmwareStatusWord) | kEntryStatusBit);
    polled_call(ctx, tm, f_060103C4, 0x06010018);
    install_field_handlers(ctx, tm, 0x06010022, 0x0601002C);
    kit_service(ctx, tm, service::kSetInterruptMask, 0xFFFFFFFF, r[5], 0x06010034);
    kit_service(ctx, tm, service::kChangeInterruptMask, 0xFFFF7FFC, 0, 0x0601003E);
    sh2_set_sr(ctx, sh2_sr(ctx) & ~0xF0u);
    polled_call(ctx, tm, f_06024860, 0x0601004A);
    polled_call(ctx, tm, f_06013A34, 0x06010050);
    polled_call(ctx, tm, f_0601547E, 0x06010056);
    st32(kVdp2Commit, 1);
    copy_data_block(ctx, tm);
    ctx.pr = pop(ctx);

    // Second half.
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = kVdp2Base;
    polled_call(ctx, tm, f_06018078, 0x06010090);
    for (u32 offset : {0x114u, 0x116u, 0x118u})
        st16(image_word(offset), kDark);
    r[4] = rom::kSprites;
    polled_call(ctx, tm, f_06014224, 0x060100A4);
    r[4] = rom::kColours;
    polled_call(ctx, tm, f_06014300, 0x060100AC);
    r[4] = rom::kSpriteData;
    r[5] = 0x25C70200;
    polled_call(ctx, tm, f_0602570C, 0x060100B6);
    if (lds8(kLayoutByte) == 0) {
        ctx.pr = pop(ctx);
        pop_regs(ctx, {14});
        return rts(ctx);
    }
    image_rmw16(0x00, 0xFFFF, 0xC0); // double-density interlace
    st32(image_word(0x7C), kTurnedZoom);
    r[4] = kTurnedList;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    jump(ctx, f_0601578C);
}

void f_060103C4(SH2Context& ctx) {
    kit_entry(ctx, r_060103C4);
    u32* r = ctx.r;
    r[4] = 0;
    r[5] = 1;
    st32(kFrameCounter, r[4]);
    st32(kInDone, r[5]);
    st32(kOutDone, r[4]);
    st32(kPageSpare, r[4]);
    st32(kVdp1Interlace, r[5]);
    r[3] = kVdp2Commit;
    st32(r[3], r[4]);
    rts(ctx);
}

} // namespace p_cabinet
