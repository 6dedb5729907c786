// The mode-8 screen's set-up state: the whole screen built in one pass
// (display modes, the panel file, the scroll screens, music, the menu rows
// and the pictures of the current choices), NBG0 darkened fully so the
// transition opens it, and the menu handed over to.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/mode8_screen.h"

namespace p_stg_e::mode8 {

namespace {

// Builds the menu screen in one pass: setup runs seven helpers in a fixed order, their offsets
// rising from 0xB8 to 0x2B2 through one routine of the game. They share r9, slots above the stack
// pointer and the file at kPanelFile, which must be in memory before panels hands its items on.
// display_modes leaves an argument on the stack that register_image releases, so these two must
// stay in sequence. The closing writes give the NBG0 level its target and step and change the
// sub-mode.
constexpr u32 kPanelFile = 0x00200000;
constexpr u32 kItemBytes = 8;
constexpr u32 kScreenMusic = 0x806E;
constexpr u32 kAllLayers = 0xFF3F;
constexpr u32 kRowAttribute = 0x1000;

struct Screen {
    u32 selector, record;
};
// Each selector is a single bit, 4 for NBG0 and 32 for NBG3, as in the priority table. Selectors
// 16 and 1 share one record.
constexpr Screen kScreens[] = {
    {4, 0x060EC840}, {8, 0x060EC8CC}, {16, 0x0606D954}, {32, 0x060EC958}, {1, 0x0606D954}};
struct Priority {
    u32 mask, priority;
};
// VDP2 puts higher numbers in front and does not show a screen at 0, so 16 is set up but hidden,
// while NBG0 at 3 lies behind 8 at 5 and NBG3 at 7.
constexpr Priority kPriorities[] = {{0x100, 0}, {4, 3}, {8, 5}, {16, 0}, {32, 7}};

void display_modes(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0xB8, 0xC4, 6);
    // r4 still holds what setup's caller left in it; the calls below load r4 with their own
    // arguments, so this store has to come first.
    st16(kPad1Repeat, ctx.r[4]);
    c.call(p_mnk::f_0605CA7C, 0xC2);
    c.run(0xC6, 0xCC, 4);
    c.call(p_mnk::f_0605D4C0, 0xCC, 3, 0, 1);
    c.run(0xD0, 0xDC, 6);
    st32(p_mnk::kScreenWidth, 0x160);
    st32(p_mnk::kScreenHeight, 0x1C0);
    c.call(p_mnk::f_0605D1A2, 0xDC, 1);
    c.call(p_mnk::f_0605F908, 0xE2, 0x060EC7D8);
    c.call(p_mnk::f_060116A8, 0xE8);
    c.call(p_mnk::f_0605EB50, 0xEE, 0x060EC830);
    c.call(p_mnk::f_0605BBB4, 0xF4, 0x06073640);
    c.run(0xF8, 0xFE, 3);
    c.call(p_mnk::f_0605BDA2, 0xFE, 0, 2, 0);
    // The erase area's corner: the screen size less one, added as 0xFFFF to
    // the sign-extended word as the game does.
    c.run(0x102, 0x112, 8);
    // The push is not undone here; register_image releases it. With a height of 448, 0x01C0 +
    // 0xFFFF gives 0x101BF, whose low word is 447; the width of 352 gives 351 in the same way.
    push(ctx, lds16(p_mnk::kScreenHeight + 2) + 0xFFFF);
    c.call(p_mnk::f_0605BAC2, 0x114, 0, 0, 0, lds16(p_mnk::kScreenWidth + 2) + 0xFFFF);
    c.call(p_mnk::f_0605BDB0, 0x11A, 0);
    c.call(p_mnk::f_06007BB0, 0x120);
}

void register_image(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x124, 0x12C, 4);
    // This call takes its arguments in r0, r1 and r2 instead of from r4 upwards, so they are set
    // by hand.
    ctx.r[0] = 72;
    ctx.r[2] = 0x060EC7E8;
    ctx.r[1] = 0x060D85F4;
    c.call(p_mnk::f_06056998, 0x12C);
    c.run(0x130, 0x13C, 6);
    st32(p_mnk::kLineColourImage, 0x25E6FFFC);
    st32(p_mnk::kBackScreenImage, 0x25E6FFFE);
    push(ctx, ctx.r[9]);
    c.call(p_mnk::f_06060E0C, 0x144, 0, kAllLayers, ctx.r[9], ctx.r[9]);
    c.run(0x148, 0x154, 6);
    st16(p_mnk::kVdp2Dirty, 1);
    // Drops two arguments at once, the level pushed above and the one left by display_modes.
    // Without it the slots that later helpers reach from sp would be eight bytes off.
    ctx.r[15] += 8;
    // Bank 1 is asked for only when it is not already current, and before the music below is
    // requested.
    if (ld8(p_mnk::kCurrentSoundBank) != 1) {
        c.run(0x156, 0x158, 1);
        c.call(p_mnk::f_0604F438, 0x158, 1);
    } else {
        branch_poll(ctx, c.tm);
    }
    c.run(0x15C, 0x160, 2);
    c.call(p_mnk::f_06012014, 0x160, kScreenMusic);
    c.run(0x164, 0x16C, 4);
    c.call(p_mnk::f_0605FA48, 0x16C, 0x25E7FF00, 1, 1, 0);
    c.run(0x170, 0x176, 3);
    c.call(p_mnk::f_06061060, 0x176, 0x25E7FFFE, 1, 0x060EC7D6);
}

void panel_file(const OverlayCode& c) {
    c.run(0x17A, 0x17E, 2);
    c.call(p_mnk::f_060124A8, 0x17E, 0x060EC6AC);
    c.run(0x182, 0x186, 2);
    c.call(p_mnk::f_060121FC, 0x186, 0x060EC6B3, kPanelFile);
    c.run(0x18A, 0x1A4, 12);
    st8(kLoaderState, 0);
    st8(kFileInMemory, 0);
    // An item is eight bytes with its data address in the second long, so item 1's address is read
    // from 0x0020000C. The two cell maps begin four bytes into their data; the glyph map of item
    // 27 is used from its first byte.
    st32(kPanelCellMap, ld32(kPanelFile + 1 * kItemBytes + 4) + 4);
    st32(kBackdropCellMap, ld32(kPanelFile + 3 * kItemBytes + 4) + 4);
    c.call(p_mnk::f_0601176C, 0x1A6, kPanelFile + 26 * kItemBytes);
    c.run(0x1AA, 0x1B0, 3);
    st32(kGlyphMap, ld32(kPanelFile + 27 * kItemBytes + 4));
}

void scroll_screens(const OverlayCode& c) {
    // Each table row stands for eight bytes of the routine: ten rows carry the offset from 0x1B2
    // to 0x202, where the fixed offsets resume. A row added to either table would break that
    // match.
    u32 at = 0x1B2;
    for (const Screen& s : kScreens) {
        c.run(at, at + 4, 2);
        c.call(p_mnk::f_0605EFC4, at + 4, s.selector, s.record);
        at += 8;
    }
    for (const Priority& p : kPriorities) {
        c.run(at, at + 4, 2);
        c.call(p_mnk::f_0605E920, at + 4, p.mask, p.priority);
        at += 8;
    }
    c.run(0x202, 0x204, 1);
    c.call(p_mnk::f_0600DEFE, 0x204, 55);
}

void panels(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    const u32 sp = ctx.r[15];
    for (u32 item = 0; item < 4; item++) {
        c.run(0x208 + 8 * item, 0x20E + 8 * item, 3);
        // The item's address goes through the stack slot, as in the game, so the slot ends up
        // holding item 3's address until menu_rows reuses it as a counter.
        st32(sp + kStepCopy, kPanelFile + item * kItemBytes);
        c.call(p_mnk::f_0601176C, 0x20E + 8 * item, ld32(sp + kStepCopy));
    }
    c.run(0x228, 0x22E, 3);
    c.call(p_mnk::f_06011678, 0x22E, 0x25E00000, 0x100, 0);
    c.run(0x232, 0x238, 3);
    c.call(p_mnk::f_06011678, 0x238, 0x25E5E000, 0x1000, 0);
}

void menu_rows(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    const u32 sp = ctx.r[15];
    c.run(0x23C, 0x246, 5);
    st16(kMoverState, 0);
    st8(kMenuRow, 0);
    // Row 0 has just been made the current one and is drawn with attribute 0; rows 1 to 4 get
    // kRowAttribute.
    c.call(f_060E6BD4, 0x246, lds8(kMenuRow), 0);
    c.run(0x24A, 0x24C, 2);
    st32(sp + kStepCopy, 1);
    for (;;) {
        c.run(0x24E, 0x252, 2);
        c.call(f_060E6BD4, 0x252, exts8(ld32(sp + kStepCopy)), kRowAttribute);
        c.run(0x256, 0x260, 5);
        st32(sp + kStepCopy, ld32(sp + kStepCopy) + 1);
        // The counter lives in memory and is tested after its increment, so the loop draws rows 1,
        // 2, 3 and 4 and polls only when it goes round again.
        if (ld32(sp + kStepCopy) > 4) break;
        branch_poll(ctx, c.tm);
    }
}

void pictures(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    const u32 sp = ctx.r[15];
    c.call(f_060E6A50, 0x262);
    c.call(f_060E6C7E, 0x266);
    c.run(0x26A, 0x26E, 3);
    // The slot holds the address of the choice, not the choice itself, so setup's caller must have
    // filled both slots; the byte is read as signed.
    c.call(f_060E6CA6, 0x26E, lds8(ld32(sp + kChoiceAAt)));
    c.run(0x272, 0x276, 3);
    c.call(f_060E6D22, 0x276, lds8(ld32(sp + kChoiceBAt)));
    c.call(p_mnk::f_0601168A, 0x27A);
    c.call(p_mnk::f_0605BDA8, 0x27E, 1);
    c.run(0x282, 0x28C, 5);
    push(ctx, p_mnk::kNormalColour);
    c.call(p_mnk::f_06060CB8, 0x28E, 0, 1, 8, p_mnk::kColourOffsetDark);
    c.run(0x292, 0x294, 1);
    ctx.r[15] += 4;
    // register_image's call covered NBG0 too, since kAllLayers contains its bit 4. This call for
    // NBG0 alone comes later and so has the last word on its level.
    c.call(f_060E7A98, 0x296, ctx.r[9]);
}

} // namespace

void setup(const OverlayCode& c) {
    display_modes(c);
    register_image(c);
    panel_file(c);
    scroll_screens(c);
    panels(c);
    menu_rows(c);
    pictures(c);
    c.run(0x29A, 0x2B2, 10);
    // The level's step routine moves towards this target and stops on it: from -255 in steps of
    // 10, 25 steps reach -5 and the 26th is cut off at 0.
    st16(kNbg0OffsetTarget, 0);
    st16(kNbg0OffsetStep, 10);
    st8(kSubModeByte, 1);
    branch_poll(c.ctx, c.tm);
    st32(p_mnk::kSecondPassCounter, 0);
}

} // namespace p_stg_e::mode8
