// The test-pattern page: colour bars and a cross-hatch grid on the 320-dot
// screen, a 4-bit bitmap for the lines under the text screen, the bars as
// VDP1 polygons queued anew every frame.
#include <algorithm>

#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Shows two test patterns in turn, colour bars and a grid, until a select press ends the page.
// Each pattern first runs the shared screen set-up, then draws its lines into the 4-bit bitmap and
// its texts through the string printer, and waits for input. The grid is drawn once and stays,
// while the bars are queued as polygons and sent to VDP1 on each pass. A pattern hands its outcome
// back in r0, which the outer loop uses to leave or to show the other one.
Routine r_06018CA4{module, 0x06018CA4, f_06018CA4, 72};
Routine r_06018D34{module, 0x06018D34, f_06018D34, 108};
Routine r_06018E0C{module, 0x06018E0C, f_06018E0C, 470};
Routine r_060191B8{module, 0x060191B8, f_060191B8, 141};
Routine r_060192D2{module, 0x060192D2, f_060192D2, 113};
Routine r_060193B4{module, 0x060193B4, f_060193B4, 40};
Routine r_06019404{module, 0x06019404, f_06019404, 22};
Routine r_06019430{module, 0x06019430, f_06019430, 86};
Routine r_060194DC{module, 0x060194DC, f_060194DC, 42};
Routine r_06019530{module, 0x06019530, f_06019530, 148};

namespace {
constexpr u32 kTvmd = 0x00, kCycles = 0x10, kZmyin0 = 0x7C, kBackTable = 0xAC;
constexpr u32 kPrisa = 0xF0, kPrina = 0xF8, kPrinb = 0xFA, kPrir = 0xFC;
// Bucket 8 of the table the frame transfer walks: 503 buckets of 8 bytes below the last one at
// 0x060355E8.
constexpr u32 kBarBucket = 0x06034630;
constexpr u32 kBitmapColour = 0x25F00802;
constexpr u32 kNbg1Settings = 0x06027794;
constexpr u32 kRowBytes = 256;
constexpr u32 kPixel = 1;
constexpr u32 kTitleAttribute = 0x4000, kPlainAttribute = 0x7000, kLabelAttribute = 0x2000;

// A pattern's title and the page's common line.
void pattern_texts(SH2Context& ctx, const Timing& tm, u32 title, u32 ret) {
    ctx.r[4] = 12;
    polled_call(ctx, tm, f_060182D0, ret);
    ctx.r[4] = kTitleAttribute;
    ctx.r[5] = title;
    polled_call(ctx, tm, f_06017DF4, ret + 6);
    ctx.r[4] = 9;
    polled_call(ctx, tm, f_060182D0, ret + 12);
    ctx.r[4] = kPlainAttribute;
    ctx.r[5] = 0x06026A64;
    polled_call(ctx, tm, f_06017DF4, ret + 18);
}

// One bitmap line; the pixel value goes on the stack for the call only.
void line(SH2Context& ctx, const Timing& tm, u32 x0, u32 y0, u32 x1, u32 y1, u32 ret) {
    push(ctx, kPixel);
    ctx.r[4] = x0;
    ctx.r[5] = y0;
    ctx.r[6] = x1;
    ctx.r[7] = y1;
    polled_call(ctx, tm, f_060192D2, ret);
    ctx.r[15] += 4;
}

// The two inputs a pattern waits for: the move test runs second, so it wins.
bool pattern_input(u32& result) {
    // A result of 1 leaves the test page and 0 changes to the other pattern. When neither input is
    // pressed, result is left untouched.
    bool taken = false;
    if (menu_pressed() & kSelectBits) {
        result = 1;
        taken = true;
    }
    if (menu_pressed() & kMoveBits) {
        result = 0;
        taken = true;
    }
    return taken;
}

// Two dots share a byte, the even one in the high nibble, so the neighbour's nibble has to be read
// and kept.
void set_nibble(u32 at, bool high, u32 v) {
    const u32 b = ld8(at);
    st8(at, high ? (b & 0x0F) | (v << 4 & 0xF0) : (b & 0xF0) | (v & 0x0F));
}
} // namespace

void f_06018CA4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018CA4);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11});
    push(ctx, ctx.pr);
    r[14] = 0;
    r[15] -= 4;
    r[11] = kDoubleInterlace;
    r[12] = kVdp2Base;
    // The display bit is cleared in the register image before the clock is switched for the
    // 320-dot screen; the call with r4 = 1 on the way out switches it back.
    image_rmw16(kTvmd, 0xFFFF7FFF, 0);
    r[4] = 0;
    polled_via(ctx, tm, ld32(service::kClockChangeVector), 0x06018CC4);
    // The interlace byte is kept on the stack while the patterns run with it at zero, and goes
    // back after the second clock change.
    st8(r[15], ld8(r[11]));
    st8(r[11], r[14]);
    for (r[13] = 1; r[13] != 0;) {
        polled_call(ctx, tm, f_06018E0C, 0x06018CD6);
        if (r[0] == 1) {
            r[13] = 0;
            break;
        }
        polled_call(ctx, tm, f_060191B8, 0x06018CE2);
        if (r[0] == 1) {
            r[13] = 0;
            break;
        }
        branch_poll(ctx, tm);
    }
    // VDP2 does not show sprites of priority 0, so bars still in the frame buffer stay hidden
    // after the page is left.
    for (u32 k = 0; k < 4; k++)
        st16(image_word(kPrisa + 2 * k), r[14]);
    r[4] = 1;
    polled_via(ctx, tm, ld32(service::kClockChangeVector), 0x06018D06);
    st8(r[11], ld8(r[15]));
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {11, 12, 13, 14});
    rts(ctx);
}

void f_06018D34(SH2Context& ctx) {
    kit_entry(ctx, r_06018D34);
    u32* r = ctx.r;
    // The colour is the caller's stack argument and must be read before push_regs moves r15.
    const u32 colour = ld32(r[15]);
    push_regs(ctx, {14, 13});
    const u32 cmd = queue_command(kBarBucket);
    st16(cmd + 0x00, 0x0004);
    st16(cmd + 0x04, 0x04C0);
    // Bit 15 marks the value as a direct RGB colour, so a colour of 0 becomes 0x8000, an opaque
    // black.
    st16(cmd + 0x06, (colour & 0xFFFF) | 0x8000);
    const u32 x = r[4], y = r[5], w1 = r[6] - 1, h1 = r[7] - 1;
    u32 v[8];
    // Corners are inclusive, hence w1 and h1: x = 10 with width 8 covers 10 to 17. The turned
    // layout sends each corner (x, y) to (-y, x), so x = 10, y = -56 becomes (56, 10).
    if (ld8(kLayoutByte) == 0) {
        const u32 upright[8] = {x + w1, y, x + w1, y + h1, x, y + h1, x, y};
        std::copy(upright, upright + 8, v);
    } else {
        const u32 turned[8] = {0 - y, x, 0 - y, x + w1, 0 - (y + h1), x + w1, 0 - (y + h1), x};
        std::copy(turned, turned + 8, v);
    }
    for (u32 k = 0; k < 8; k++)
        st16(cmd + 0x0C + 2 * k, v[k]);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

void f_06018E0C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018E0C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 28;
    const u32 layout = lds8(kLayoutByte);
    const u32 h = lds8(kBarHeights + layout);
    polled_call(ctx, tm, f_06019530, 0x06018E24);
    pattern_texts(ctx, tm, 0x06027724, 0x06018E2E);
    // The origin a and the step s are 16.16 fixed point, while y0 is in whole dots. The right edge
    // is 32 steps from a, less one dot because it is inclusive.
    const u32 a = ld32(kBarOrigins + 8 * layout);
    const u32 y0 = ld32(kBarOrigins + 4 + 8 * layout);
    const u32 s = ld32(kBarSteps + 4 * layout);
    const u32 xl = divide_via(ctx, tm, f_06026350, a, 0x10000, 0x06018E6A);
    const u32 xr = divide_via(ctx, tm, f_06026350, a + (s << 5), 0x10000, 0x06018E7A) - 1;
    const u32 y1 = y0 + 4 * h - 1;
    if (layout == 0) {
        // The bars' coordinates count from the middle of the 320 by 224 screen and the bitmap's
        // from its upper left corner, hence 160 and 112.
        line(ctx, tm, xl + 160, y0 + 112, xr + 160, y0 + 112, 0x06018EA0);
        line(ctx, tm, xl + 160, y1 + 112, xr + 160, y1 + 112, 0x06018EB8);
        line(ctx, tm, xl + 160, y0 + 112, xl + 160, y1 + 112, 0x06018ED0);
        line(ctx, tm, xr + 160, y0 + 112, xr + 160, y1 + 112, 0x06018EE8);
    } else {
        // The outline takes the same turn as the polygons: (x, y) becomes (160 - y, x + 112). The
        // ends may come in descending order, since the line routine sorts them.
        line(ctx, tm, 160 - y0, xl + 112, 160 - y1, xl + 112, 0x06018F0A);
        line(ctx, tm, 160 - y0, xr + 112, 160 - y1, xr + 112, 0x06018F22);
        line(ctx, tm, 160 - y0, xl + 112, 160 - y0, xr + 112, 0x06018F3A);
        line(ctx, tm, 160 - y1, xl + 112, 160 - y1, xr + 112, 0x06018F52);
    }
    polled_call(ctx, tm, f_060184B8, 0x06018F5E);
    u32 result = 0;
    for (bool running = true; running;) {
        polled_call(ctx, tm, f_06014164, 0x06018F6A);
        // All 128 polygons are queued again on each pass, because the transfer below empties the
        // buckets as it copies them.
        for (u32 row = 0; row < 4; row++) {
            u32 x = a;
            for (u32 k = 0; k < 32; k++) {
                // Each bar ends where the next begins, so rounding leaves no gap. From 0 with a
                // step of 0x88000, or 8.5 dots, the left edges are 0, 8 and 17, and the widths 8
                // and 9.
                const u32 left = u32(i32(x) >> 16);
                x += s;
                const u32 right = u32(i32(x) >> 16);
                // Rows are grey, red, green and blue ramps with 5 bits a channel. The factor 0x421
                // puts k into all three channels, so k = 31 gives 0x7FFF, white.
                const u32 colour = row == 0 ? k * 0x421 : row == 1 ? k : row == 2 ? k << 5 : k << 10;
                push(ctx, colour);
                r[4] = left;
                r[5] = y0 + row * h;
                r[6] = right - left;
                r[7] = h;
                polled_call(ctx, tm, f_06018D34, 0x06018FB8);
                r[15] += 4;
                if (k + 1 < 32) branch_poll(ctx, tm);
            }
            if (row + 1 < 4) branch_poll(ctx, tm);
        }
        polled_call(ctx, tm, f_06013AC4, 0x06018FD6);
        running = !pattern_input(result);
        polled_call(ctx, tm, f_0601547E, 0x06019006);
        if (running) branch_poll(ctx, tm);
    }
    r[15] += 28;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    r[0] = result;
    rts(ctx);
}

void f_060191B8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060191B8);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = kPixel;
    r[13] = kRunFlag;
    r[12] = kMenuSwitches;
    r[11] = 0x0007F6DB;
    polled_call(ctx, tm, f_06019530, 0x060191D0);
    u32 p = 0x8000;
    // The counter is lowered before its test, so 42 gives 41 lines. The step is just under 7.975
    // dots and 0x8000 adds half a dot for rounding, which puts the first line at x = 0 and the
    // last at 319.
    for (st32(r[15], 42); (st32(r[15], ld32(r[15]) - 1), ld32(r[15]) != 0); p += 0x0007F999) {
        line(ctx, tm, p >> 16, 0, p >> 16, 223, 0x060191EA);
        branch_poll(ctx, tm);
    }
    p = 0x8000;
    // Here 30 gives 29 lines, about 7.964 dots apart, from y = 0 to y = 223.
    for (st32(r[15], 30); (st32(r[15], ld32(r[15]) - 1), ld32(r[15]) != 0); p += r[11]) {
        line(ctx, tm, 0, p >> 16, 319, p >> 16, 0x0601921A);
        branch_poll(ctx, tm);
    }
    pattern_texts(ctx, tm, 0x06027730, 0x06019236);
    polled_call(ctx, tm, f_060194DC, 0x0601925E);
    // The strips behind the texts are cleared only after the grid is drawn; in the other order the
    // lines would run through the texts again.
    polled_call(ctx, tm, f_06019430, 0x06019262);
    polled_call(ctx, tm, f_060184B8, 0x06019266);
    u32 result = 0;
    st32(r[13], 1);
    while (ld32(r[13]) != 0) {
        if (pattern_input(result)) st32(r[13], 0);
        polled_call(ctx, tm, f_0601547E, 0x060192A2);
        if (ld32(r[13]) != 0) branch_poll(ctx, tm);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    r[0] = result;
    rts(ctx);
}

void f_060192D2(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060192D2);
    u32* r = ctx.r;
    // The long on the stack is big-endian, so its low byte is at offset 3. It is read before
    // push_regs moves r15.
    const u32 v = ld8(r[15] + 3);
    push_regs(ctx, {14, 13, 12});
    const u32 x0 = r[4], y0 = r[5], x1 = r[6], y1 = r[7];
    // Lines are vertical or horizontal only: equal x values choose the vertical case, and
    // otherwise y1 is ignored. A single dot passes through here with top equal to bottom.
    if (x0 == x1) {
        const u32 top = std::min(y0, y1), bottom = std::max(y0, y1);
        for (u32 y = top;; y++) {
            set_nibble(kPatternBitmap + y * kRowBytes + x0 / 2, (x0 & 1) == 0, v);
            if (y == bottom) break;
            branch_poll(ctx, tm);
        }
    } else {
        const u32 xa = std::min(x0, x1), xb = std::max(x0, x1);
        u32 at = kPatternBitmap + y0 * kRowBytes + xa / 2;
        i32 remaining = i32(xb - xa + 1);
        // An odd start fills half a byte, pairs fill whole bytes, and a last even dot fills half a
        // byte. From 3 to 8: dot 3 alone, then bytes 2 and 3 for dots 4 to 7, then the high nibble
        // of byte 4.
        if (xa & 1) {
            set_nibble(at++, false, v);
            remaining--;
        }
        while (remaining > 1) {
            st8(at++, v * 0x11);
            remaining -= 2;
            if (remaining > 1) branch_poll(ctx, tm);
        }
        if (remaining == 1) set_nibble(at, true, v);
    }
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

void f_060193B4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060193B4);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    // A character row is 8 bitmap lines of 256 bytes, so 2048, and a character column is 8 dots at
    // 4 bits, so 4 bytes.
    r[14] = kPatternBitmap + r[5] * 2048 + r[4] * 4;
    r[13] = r[6];
    for (r[12] = 8; r[12] != 0; r[12]--) {
        r[4] = r[14];
        r[5] = 0;
        r[6] = r[13];
        polled_call(ctx, tm, f_06018C96, 0x060193D0);
        r[14] += kRowBytes;
        if (r[12] != 1) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

void f_06019404(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06019404);
    u32* r = ctx.r;
    u32 at = kPatternBitmap + r[4] * 2048 - r[5] * 4 + 0x9C;
    // One cell's width, 8 dots in a long, is cleared on each of 8 * r6 lines; r6 = 0 clears
    // nothing.
    for (u32 n = 8 * r[6]; n != 0; n--) {
        st32(at, 0);
        at += kRowBytes;
        if (n != 1) branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_06019430(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06019430);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    r[12] = lds8(kLayoutByte);
    // Each layout has 12 bytes in the table, four strips of three bytes, which become r4, r5 and
    // r6 of the clearing routine. The two routines read r4 and r5 differently, so the entries fit
    // only their own layout.
    r[14] = kTextStrips + 12 * r[12];
    for (r[13] = r[14] + 12; r[14] < r[13]; r[14] += 3) {
        r[4] = ld8(r[14]);
        r[5] = ld8(r[14] + 1);
        r[6] = ld8(r[14] + 2);
        if (r[12] == 0)
            polled_call(ctx, tm, f_060193B4, 0x06019462);
        else
            polled_call(ctx, tm, f_06019404, 0x0601946E);
        if (r[14] + 3 < r[13]) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

void f_060194DC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060194DC);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[4] = 10;
    polled_call(ctx, tm, f_060182D0, 0x060194E4);
    r[4] = kLabelAttribute;
    r[5] = 0x06027754;
    polled_call(ctx, tm, f_06017DF4, 0x060194EC);
    // The cursor is not set again, so this text follows its label on the same line in the plain
    // attribute.
    r[4] = kPlainAttribute;
    r[5] = 0x06027760;
    polled_call(ctx, tm, f_06017DF4, 0x060194F4);
    r[4] = 11;
    polled_call(ctx, tm, f_060182D0, 0x060194FA);
    r[4] = kLabelAttribute;
    r[5] = 0x06027778;
    polled_call(ctx, tm, f_06017DF4, 0x06019502);
    r[4] = kPlainAttribute;
    r[5] = 0x06027780;
    polled_call(ctx, tm, f_06017DF4, 0x0601950A);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06019530(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06019530);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = kVdp2Base;
    polled_call(ctx, tm, f_06017F2A, 0x0601953A);
    polled_call(ctx, tm, f_06013A34, 0x0601953E);
    // Clears bits 6 and 7, the interlace mode, and leaves the other display bits as they are.
    image_rmw16(kTvmd, 0xFF3F, 0);
    st32(image_word(kZmyin0), 0x00010000);
    st32(image_word(kBackTable), 0x0000FFFF);
    st16(kBitmapColour, 0xF3FF);
    r[4] = kNbg1Settings;
    polled_call(ctx, tm, f_06015B1A, 0x06019562);
    r[4] = kPatternBitmap;
    polled_call(ctx, tm, f_060165E8, 0x0601956A);
    const bool upright = ld8(kLayoutByte) == 0;
    const u32 cycles[4] = {0xFFF5FFF5, 0xFFFFFFFF, 0xFFFFFFFF, upright ? 0xFF3FFFF7u : 0x04FFFFFFu};
    for (u32 k = 0; k < 4; k++)
        st32(image_word(kCycles + 4 * k), cycles[k]);
    // The bitmap layer NBG1 has priority 6 in both layouts. The text at 7 is on NBG3 when upright
    // and on NBG0 when turned, and priority 0 switches the unused layers off.
    st16(image_word(kPrina), upright ? 0x0600 : 0x0607);
    st16(image_word(kPrinb), upright ? 0x0700 : 0x0000);
    st16(image_word(kPrir), 0x0000);
    // Sprites get priority 5 in all eight registers, so the bars lie below both the bitmap lines
    // and the texts.
    for (u32 k = 0; k < 4; k++)
        st16(image_word(kPrisa + 2 * k), 0x0505);
    // Both saved values come off before the jump, so the label routine returns to the pattern that
    // asked for the set-up.
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_060194DC);
}

} // namespace p_cabinet
