// The credit display of the start screen, rebuilt in the sprite entries every
// frame: per credit group a count line (label, two digits, two extra values)
// and a blinking state label, one group or up to four when the board counts
// credits per group.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_06018688{module, 0x06018688, f_06018688, 34};
Routine r_060186CC{module, 0x060186CC, f_060186CC, 304};
Routine r_0601892C{module, 0x0601892C, f_0601892C, 131};
Routine r_06018A32{module, 0x06018A32, f_06018A32, 116};

namespace {
constexpr u32 kFixedImage = 1;     // of the credit settings
constexpr u32 kPerGroup = 4;       // of the credit settings
constexpr u32 kShowAlways = 17;    // label mode
constexpr u32 kGroupBytes = 64;    // eight sprite entries a group
constexpr u32 kBlinkOn = 0x20, kStateShown = 0x40;

u32 entry(u32 group, u32 k) {
    return kSpriteSlots + kGroupBytes * group + 8 * k;
}
void put(u32 group, u32 k, u32 field, u32 v) {
    st16(entry(group, k) + field, v);
}
constexpr u32 kTexture = 0, kColour = 2, kX = 4, kY = 6;

u32 layout() {
    return lds8(kLayoutByte);
}

// The group dispatch: R for each displayed group with its x and number; the
// last group's call is a tail jump, done here as the call it stands for.
void dispatch(SH2Context& ctx, const Timing& tm, SH2Fn each, u32 ret) {
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = kCreditPositions + 32 * layout();
    u32 groups = 1;
    if ((ld8(kBoardCreditSettings) & kPerGroup) != 0) {
        const u32 m = ld8(ld32(kCreditBlockPointer) + 16) & 0x18;
        groups = m / 8 + 1;
        r[14] += m == 0 ? 0 : 8 * (m / 8);
    }
    for (u32 g = 0; g < groups; g++) {
        r[4] = lds16(r[14] + 2 * g);
        r[5] = g;
        polled_call(ctx, tm, each, ret + 8 * g);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}
} // namespace

void f_06018688(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018688);
    push(ctx, ctx.pr);
    st32(kCreditBlockPointer, kBoardCreditBlock);
    if ((ld32(kFrameCounter) & kBlinkOn) != 0) polled_call(ctx, tm, f_06018A32, 0x0601869A);
    ctx.pr = pop(ctx);
    dispatch(ctx, tm, f_060186CC, 0x060186A4);
}

void f_06018A32(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018A32);
    dispatch(ctx, tm, f_0601892C, 0x06018A4C);
}

void f_060186CC(SH2Context& ctx) {
    kit_entry(ctx, r_060186CC);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 11});
    r[15] -= 8;
    const u32 x = r[4], g = r[5];
    const u32 offsets = kCreditOffsets + 12 * layout();
    const u32 y = lds16(kCreditRows + 2 + 4 * layout());
    const u32 base_x = x - lds16(offsets + 2);
    for (u32 k = 0; k < 5; k++) {
        put(g, k, kY, y);
        put(g, k, kColour, 0);
    }
    put(g, 0, kX, base_x);
    const u32 record = ld32(kCreditBlockPointer) + 4 * g;
    if ((ld8(kBoardCreditSettings) & kFixedImage) != 0) {
        put(g, 0, kTexture, 9);
    } else {
        const u32 count = ld8(record);
        put(g, 0, kTexture, count < 2 ? 6 : 7);
        const u32 tens = ld8(kCreditDigits + 2 * count), units = ld8(kCreditDigits + 2 * count + 1);
        if (tens != 0) {
            put(g, 1, kX, base_x + lds16(offsets + 4));
            put(g, 1, kTexture, 10 + tens);
        }
        put(g, 2, kX, base_x + lds16(offsets + 6));
        put(g, 2, kTexture, 10 + units);
    }
    const u32 first = ld8(record + 1);
    if (first != 0) {
        const u32 second = ld8(record + 2);
        if (second > 1) {
            put(g, 4, kX, base_x + lds16(offsets + 8));
            put(g, 3, kX, base_x + lds16(offsets + 10));
            put(g, 4, kTexture, first + 19);
            put(g, 3, kTexture, second + 26);
        }
    }
    r[15] += 8;
    pop_regs(ctx, {11, 13, 14});
    rts(ctx);
}

void f_0601892C(SH2Context& ctx) {
    kit_entry(ctx, r_0601892C);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    const u32 x = r[4], g = r[5];
    const u32 y = lds16(kCreditRows + 4 * layout());
    const u32 t = exts16(x - lds16(kCreditOffsets + 12 * layout()));
    put(g, 6, kX, t);
    put(g, 5, kX, t);
    put(g, 6, kColour, 0);
    put(g, 5, kColour, 0);
    const u32 pointer = ld32(kCreditBlockPointer);
    const bool state_shown = (ld8(kBoardCreditSettings) & kFixedImage) != 0 || ld8(pointer + 17) == kShowAlways ||
                             (ld32(kFrameCounter) & kStateShown) != 0;
    if (state_shown) {
        const u32 state = ld8(pointer + 4 * g + 3);
        if (state == 0) {
            put(g, 5, kY, y);
            put(g, 5, kTexture, 1);
        } else if (state == 1) {
            put(g, 5, kY, y - 4);
            put(g, 5, kTexture, 2);
            put(g, 6, kX, x - 36);
            put(g, 6, kY, y + 4);
            put(g, 6, kTexture, 3);
        } else {
            put(g, 5, kY, y);
            put(g, 5, kTexture, 8);
        }
    } else {
        put(g, 5, kY, y - 4);
        put(g, 5, kTexture, 4);
        put(g, 6, kY, y + 4);
        put(g, 6, kTexture, 5);
    }
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

} // namespace p_cabinet
