// Small checks of the board: the byte probe that sizes the cartridge
// windows, the EEPROM check of one pattern through the firmware's copy of
// it, and the one-value hexadecimal format printer of the interrupt page.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601F442{module, 0x0601F442, f_0601F442, 31};
Routine r_06020C80{module, 0x06020C80, f_06020C80, 47};
Routine r_06021BFC{module, 0x06021BFC, f_06021BFC, 78};

namespace {
constexpr u32 kEepromHalfWords = 64;
constexpr u32 kDigitPrinter = 0x0601795C;
constexpr u32 kFormatAttribute = 0x2000;
} // namespace

// The probed byte keeps the last value written, 0x55 after a pass.
void f_0601F442(SH2Context& ctx) {
    kit_entry(ctx, r_0601F442);
    u32* r = ctx.r;
    r[5] = 1;
    r[7] = 0xAA;
    r[3] = 0xAA;
    st8(r[4], r[7]);
    r[2] = ld8(r[4]);
    r[6] = 0;
    if (r[2] != r[3]) {
        r[5] = 0;
        r[0] = 0;
    } else {
        r[2] = 0x55;
        st8(r[4], r[2]);
        if (ld8(r[4]) == r[2]) {
            r[0] = r[5];
        } else {
            r[5] = r[6];
            r[0] = 0;
        }
    }
    rts(ctx);
}

// The image is filled with the pattern, written to the EEPROM and read back;
// every word is compared even after a mismatch. Saving and restoring the
// image is the caller's.
void f_06020C80(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06020C80);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[12] = 1;
    r[13] = 0;
    set_cursor(0, 2);
    r[2] = kEepromWorkArea;
    for (r[4] = kEepromHalfWords; r[4] != 0;) {
        r[4] -= 2;
        st16(r[2], r[14]);
        st16(r[2] + 2, r[14]);
        r[2] += 4;
        if (r[4] != 0) branch_poll(ctx, tm);
    }
    polled_via(ctx, tm, ld32(service::kEepromStore), 0x06020CB6);
    polled_via(ctx, tm, ld32(service::kEepromReload), 0x06020CBE);
    r[6] = kEepromWorkArea;
    for (r[4] = kEepromHalfWords; r[4] != 0;) {
        const u32 word = ld16(r[6]);
        r[6] += 2;
        if (word != (r[14] & 0xFFFF)) r[12] = r[13];
        if (--r[4] != 0) branch_poll(ctx, tm);
    }
    r[0] = r[12];
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

// The cell pointer is taken once from the cursor: line breaks and values
// move the cursor only, so plain characters go on where the last one left.
// The byte after a percent sign is skipped unseen.
void f_06021BFC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06021BFC);
    u32* r = ctx.r;
    open_frame(ctx, 0);
    r[11] = r[4];
    r[10] = 0;
    r[8] = kDigitPrinter;
    r[12] = kCursorRow;
    r[13] = kFormatAttribute;
    r[14] = kCursorColumn;
    r[15] -= 4;
    st32(r[15], r[5]);
    r[9] = kTextMap + ld32(r[12]) * 128 + ld32(r[14]) * 2;
    u32 c = lds8(r[11]++);
    do {
        if (c == 0x25) {
            r[11]++;
            r[5] = ld32(r[15]) & 0xFFFF;
            r[4] = exts16(r[13]);
            held_call(ctx, tm, r[8], kDigitPrinter, f_0601795C, 0x06021C42);
        } else if (c == 0x0A) {
            st32(r[14], r[10]);
            st32(r[12], ld32(r[12]) + 1);
        } else {
            st16(r[9], c | r[13]);
            r[9] += 2;
            st32(r[14], ld32(r[14]) + 1);
        }
        c = lds8(r[11]++);
        if (c != 0) branch_poll(ctx, tm);
    } while (c != 0);
    close_frame(ctx, 4);
    rts(ctx);
}

} // namespace p_cabinet
