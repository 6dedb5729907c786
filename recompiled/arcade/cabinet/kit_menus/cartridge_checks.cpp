// The checks that a loaded cartridge block fits the board: the board-kind
// text against the three texts the board accepts, the configuration mask
// against the board's configuration number, and the slot's name for the
// board's area, copied whatever the checks said.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Compares fields of the header block at kCartridgeHeaderBlock with board settings, so that block
// must be filled first. Two of the routines report through kCartridgeSlotStatus and write it only
// on a mismatch, so an earlier status survives a check that passes. The third writes no status and
// just copies a name.
Routine r_06012F34{module, 0x06012F34, f_06012F34, 62};
Routine r_06012FB0{module, 0x06012FB0, f_06012FB0, 66};
Routine r_06013034{module, 0x06013034, f_06013034, 34};

namespace {
constexpr u32 kBoardKindField = kCartridgeHeaderBlock + 0x38;
constexpr u32 kConfigurationMask = kCartridgeHeaderBlock + 0xF46;
constexpr u32 kSlotsLimitedBit = 0x20;

bool kind_is(SH2Context& ctx, const Timing& tm, u32 text, u32 ret) {
    ctx.r[4] = text;
    ctx.r[5] = kBoardKindField;
    ctx.r[6] = 8;
    polled_call(ctx, tm, f_060268C4, ret);
    return ctx.r[0] == 0;
}
} // namespace

void f_06012F34(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06012F34);
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    // A match with the first text ends the check at once. The other two texts each demand one
    // state of bit 0x20 in the configuration word, giving 13 or 12 when it differs, and an unknown
    // text gives 10.
    if (!kind_is(ctx, tm, kBoardKindAny, 0x06012F46)) {
        if (kind_is(ctx, tm, kBoardKindFlagSet, 0x06012F56)) {
            if ((ld32(kBoardConfigWord) & kSlotsLimitedBit) == 0) st8(kCartridgeSlotStatus, 13);
        } else if (kind_is(ctx, tm, kBoardKindFlagClear, 0x06012F72)) {
            if ((ld32(kBoardConfigWord) & kSlotsLimitedBit) != 0) st8(kCartridgeSlotStatus, 12);
        } else {
            st8(kCartridgeSlotStatus, 10);
        }
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

void f_06012FB0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06012FB0);
    push(ctx, ctx.pr);
    // Bit 2 of the credit settings becomes bit 0 and the two low configuration bits go above it,
    // so n runs from 0 to 7, within the eight bits of the mask byte. With the setting on and
    // configuration 2, n is 1 + 4 = 5.
    const u32 n = ((ld8(kBoardCreditSettings) >> 2) & 1) + 2 * (ld16(kBoardConfigLow) & 3);
    ctx.r[0] = 1;
    ctx.r[1] = n;
    polled_call(ctx, tm, f_0602664C, 0x06012FE0);
    if ((ctx.r[0] & ld8(kConfigurationMask)) == 0) st8(kCartridgeSlotStatus, 11);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06013034(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06013034);
    const u32 area = (ld32(kBoardAreaWord) >> 12) & 15;
    // The table byte counts 16-bit words, so an index of 0x30 means offset 0x60 in the header
    // block. Sixteen bytes go to the slot's own 16-byte entry, chosen by r4.
    const u32 from = kCartridgeHeaderBlock + 2 * ld8(kAreaNameIndex + area);
    const u32 to = kCartridgeSlotNames + 16 * ctx.r[4];
    for (u32 k = 0; k < 4; k++) {
        st32(to + 4 * k, ld32(from + 4 * k));
        if (k < 3) branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_cabinet
