// Every cabinet page starts from one text screen laid out for the monitor's
// orientation (NBG3 upright, or NBG0 turned on a double-density picture),
// with the cabinet palettes and a cleared text plane and map; the page show
// puts out the sprites, waits a field and sets the display bit.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/kit_menus/kit_menus_memory.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Prepares VDP2 for a page in two layers. f_06017F2A lays the base: it picks VRAM access cycles
// and priorities by the layout byte, loads font and palettes through f_060181FC or f_06018158,
// then zeroes sprite priorities and colour offsets and clears the text. f_06018078 runs that first
// and then widens it for more scroll planes and the rotation plane, so its cycle and priority
// writes have to come second. f_060184B8 turns the display on and belongs after the set-up.
Routine r_06017F2A{module, 0x06017F2A, f_06017F2A, 167};
Routine r_06018078{module, 0x06018078, f_06018078, 112};
Routine r_06018158{module, 0x06018158, f_06018158, 82};
Routine r_060181FC{module, 0x060181FC, f_060181FC, 106};
Routine r_060184B8{module, 0x060184B8, f_060184B8, 40};

namespace {
constexpr u32 kTvmd = 0x000, kRamctl = 0x00E, kCycles = 0x010, kZmyin0 = 0x07C;
constexpr u32 kPrisa = 0x0F0, kPrina = 0x0F8, kPrinb = 0x0FA, kPrir = 0x0FC, kCoar = 0x114;
constexpr u32 kFont = 0x00055D5C;
constexpr u32 kPageImageBlock = 0x060275B8;
constexpr u32 kTurnedTextList = 0x060275C4;
constexpr u32 kPalettes = 0x060332E0; // seven blocks of 32 bytes
constexpr u32 kColourBlocks = 0x25F00800; // eight blocks of 32 bytes

void cycles(const u32 (&words)[4]) {
    for (u32 k = 0; k < 4; k++)
        st32(image_word(kCycles + 4 * k), words[k]);
}

void priorities(u32 prina, u32 prinb, u32 prir) {
    st16(image_word(kPrina), prina);
    st16(image_word(kPrinb), prinb);
    st16(image_word(kPrir), prir);
}

// The eight palette copies: the first block twice, then the six others.
void palettes(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    // The caller must have reserved the word at r15: without the r[15] -= 4 in both callers this
    // store would overwrite their saved return address.
    st32(r[15], kPalettes);
    for (u32 k = 0; k < 8; k++) {
        r[4] = kColourBlocks + 32 * k;
        // Block 0 goes to 0x25F00800 and again to 0x25F00820, block 1 (0x06033300) to 0x25F00840,
        // and so on up to block 6 at 0x25F008E0. The count of 16 is in halfwords, which makes 32
        // bytes.
        r[5] = k == 0 ? kPalettes : k == 1 ? ld32(r[15]) : kPalettes + 32 * (k - 1);
        r[6] = 16;
        polled_call(ctx, tm, f_06018C7A, ret + 10 * k);
    }
}
} // namespace

void f_06017F2A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06017F2A);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[13] = 0;
    r[14] = kVdp2Base;
    polled_call(ctx, tm, f_06024860, 0x06017F38);
    image_rmw16(kRamctl, 0xFFFF, 0x0300);
    if (ld8(kLayoutByte) != 0) {
        // A digit here is one VRAM access slot: 0 and 4 fetch NBG0's pattern names and characters,
        // F fetches nothing. The turned text screen gets by with two slots in the last bank.
        cycles({0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x04FFFFFF});
        priorities(0x0007, 0x0000, 0x0000);
        polled_call(ctx, tm, f_060181FC, 0x06017F80);
        image_rmw16(kTvmd, 0xFFFF, 0x00C0);
        // 0xC924 / 0x10000 is about 0.786, so the 448 lines of the interlaced picture step through
        // 352 rows of the plane.
        st32(image_word(kZmyin0), 0x0000C924);
    } else {
        cycles({0xFFFFFFFF, 0x4455FFFF, 0xFFFFFFFF, 0x00311FF7});
        priorities(0x0000, 0x0700, 0x0000);
        polled_call(ctx, tm, f_06018158, 0x06017FC0);
    }
    // VDP2 does not show sprites of priority 0, so these four registers hide all eight sprite
    // classes until a page sets its own.
    for (u32 k = 0; k < 4; k++)
        st16(image_word(kPrisa + 2 * k), r[13]);
    r[4] = kPageImageBlock;
    polled_call(ctx, tm, f_06024B24, 0x06017FE0);
    // The program entry has to write its dark offsets after this routine has run, or these zeros
    // would wipe them.
    for (u32 k = 0; k < 3; k++)
        st16(image_word(kCoar + 2 * k), r[13]);
    clear_text_screen(ctx, tm, r[13]);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

void f_06018158(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018158);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[4] = 3;
    r[5] = kFont;
    polled_call(ctx, tm, f_0601572C, 0x06018168);
    palettes(ctx, tm, 0x06018170);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_060181FC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060181FC);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[4] = kTurnedTextList;
    polled_call(ctx, tm, f_0601578C, 0x0601820A);
    r[4] = r[5] = r[6] = r[7] = kTextPlane;
    polled_call(ctx, tm, f_060164EA, 0x06018212);
    r[4] = 0x90;
    r[5] = kFont;
    r[6] = kPatternPlane;
    polled_call(ctx, tm, f_06016A4C, 0x0601821E);
    palettes(ctx, tm, 0x06018226);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_06018078(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018078);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_06017F2A, 0x06018080);
    polled_call(ctx, tm, f_06013A34, 0x06018086);
    // The low byte selects the rotation data banks: 0x23 gives bank A0 to rotation characters and
    // B0 to rotation pattern names. The first and third cycle words below stay all F because those
    // two banks are taken.
    image_rmw16(kRamctl, 0xFF00, 0x0023);
    image_rmw16(kRamctl, 0xFFFF, 0x0300);
    if (ld8(kLayoutByte) != 0) {
        cycles({0xFFFFFFFF, 0xFF55FFFF, 0xFFFFFFFF, 0x04F11FFF});
        // High byte NBG1, low byte NBG0. The text screen holds 7 in both layouts (NBG0 here, NBG3
        // below), above the rotation plane's 5.
        st16(image_word(kPrina), 0x0207);
        st16(image_word(kPrinb), 0x0003);
    } else {
        cycles({0xFFFFFFFF, 0x4455FFFF, 0xFFFFFFFF, 0x00311FF7});
        st16(image_word(kPrina), 0x0204);
        st16(image_word(kPrinb), 0x0703);
    }
    st16(image_word(kPrir), 0x0005);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060184B8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060184B8);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_06013FF8, 0x060184C0);
    polled_call(ctx, tm, f_06013AC4, 0x060184C6);
    polled_call(ctx, tm, f_0601547E, 0x060184CC);
    ctx.pr = pop(ctx);
    // The mask 0x7FFF keeps the other mode bits, among them the 0x00C0 interlace bits of the
    // turned layout.
    image_rmw16(kTvmd, 0x7FFF, 0x8000);
    rts(ctx);
}

} // namespace p_cabinet
