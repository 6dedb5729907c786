// The 1-bit font turned into VDP2 4-bit character patterns, upright for the
// horizontal monitor and a quarter turn clockwise for the vertical one, and
// the one-call set-up of NBG2 or NBG3 as a text screen.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/kit_menus/kit_menus_memory.h"

namespace p_cabinet {

// Builds a text screen in two steps that pass their arguments in the guest registers. The set-up
// routine hands a list to the routine for screen 2 or 3, has the font expanded into the pattern
// plane, and leaves by a jump to that screen's map routine. The expander chooses the upright or
// the turned form by the layout byte; both read the font forward through r5 and write 32 bytes a
// glyph from r6 on.
Routine r_0601572C{module, 0x0601572C, f_0601572C, 48};
Routine r_06016A4C{module, 0x06016A4C, f_06016A4C, 122};

namespace {
constexpr u32 kTextScreenList = 0x06027520;
constexpr u32 kGlyphs = 0x90;

// A font byte is one row of eight pixels and gives four bytes, the left pixel of each pair in the
// high nibble: 0xA0 becomes 0x10, 0x10, 0, 0.
void expand_upright(SH2Context& ctx, const Timing& tm, u32 bytes) {
    u32* r = ctx.r;
    for (u32 n = 0; n < bytes; n++) {
        const u32 b = ld8(r[5]++);
        for (u32 k = 0; k < 4; k++)
            st8(r[6] + k, ((b >> (7 - 2 * k)) & 1) << 4 | ((b >> (6 - 2 * k)) & 1));
        r[6] += 4;
        if (n + 1 < bytes) branch_poll(ctx, tm);
    }
}

void expand_turned(SH2Context& ctx, const Timing& tm, u32 glyphs) {
    u32* r = ctx.r;
    for (u32 g = 0; g < glyphs; g++) {
        // Byte 3 holds the rightmost two pixels of a row, so the glyph's top row becomes its right
        // edge and the next rows move left. r6 must stay put until the end, since each glyph is
        // placed from it.
        u32 column = r[6] + 32 * g + 3;
        for (u32 pair = 0; pair < 4; pair++) {
            const u32 even = ld8(r[5]++);
            for (u32 i = 0; i < 8; i++) {
                st8(column + 4 * i, (even >> (7 - i)) & 1);
                if (i < 7) branch_poll(ctx, tm);
            }
            const u32 odd = ld8(r[5]++);
            for (u32 i = 0; i < 8; i++) {
                const u32 a = column + 4 * i;
                // The even row's pass stores whole bytes and has to come first; this one only adds
                // the pixel to its left.
                st8(a, ld8(a) | (((odd >> (7 - i)) & 1) ? 0x10 : 0));
                if (i < 7) branch_poll(ctx, tm);
            }
            column--;
            if (pair < 3) branch_poll(ctx, tm);
        }
        if (g + 1 < glyphs) branch_poll(ctx, tm);
    }
    r[6] += 32 * glyphs;
}
} // namespace

void f_06016A4C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06016A4C);
    u32* r = ctx.r;
    push_saved(ctx, 9);
    if (ld8(kLayoutByte) == 0)
        expand_upright(ctx, tm, 8 * r[4]);
    else
        expand_turned(ctx, tm, r[4]);
    pop_saved(ctx, 9);
    rts(ctx);
}

void f_0601572C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601572C);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    push(ctx, r[5]);
    const u32 screen = r[4];
    if (screen != 2 && screen != 3) {
        r[0] = screen;
        // Drops the saved font address, so that the pops below meet their own slots.
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_regs(ctx, {14});
        return rts(ctx);
    }
    r[4] = kTextScreenList;
    polled_call(ctx, tm, screen == 2 ? f_06015EEE : f_060161D2, 0x06015746);
    r[4] = kGlyphs;
    // The font address comes from the stack because the list call may have changed r5.
    r[5] = ld32(r[15]);
    r[6] = kPatternPlane;
    polled_call(ctx, tm, f_06016A4C, 0x06015754);
    r[4] = r[5] = r[6] = r[7] = kTextPlane;
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    jump(ctx, screen == 2 ? f_060166E6 : f_060167C0);
}

} // namespace p_cabinet
