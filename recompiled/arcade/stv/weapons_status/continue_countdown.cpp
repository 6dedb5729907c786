// The continue countdown: full-screen as one large digit with block 11 and
// the score over it, or in the player's status rows as the countdown block
// with the digit and the continue's cost written into its cell lists; the
// large digit; and the continue screen built over the play screen.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

// Shows the count in one of two forms, picked by a bit of the ship word, and separately sets up
// the screen for continuing. The full-screen form draws the large digit whatever player number it
// gets, but adds the message block and goes on to a further routine only for players 0 and 1. In
// the status rows the credit record is refreshed before its status byte picks the block, and the
// digits go into the shared cell lists before these are printed.
Routine r_0601F71C{module, 0x0601F71C, f_0601F71C, 61};
Routine r_060207C8{module, 0x060207C8, f_060207C8, 105};
Routine r_060206D8{module, 0x060206D8, f_060206D8, 120};

using namespace weapons;

namespace {
constexpr u32 kFullScreen = 0x400;
// Byte offsets into a plane with 0x80-byte rows of 16-bit cells: 0x84 is row 1, column 2, and 0xBC
// is row 1, column 30.
constexpr u32 kStatusCells[2] = {0x84, 0xBC};
constexpr u32 kFullScreenBlock = 11, kCountdownBlocks = 5;
constexpr u32 kStartStatus[2] = {3, 7};
constexpr u32 kDigit0 = 0xCA30;
constexpr u32 kContinueCost = 0x11, kOneCredit = 0x10;
constexpr u32 kRow = 0x80;
constexpr u32 kDigitCell = 0x7A8, kDigitThirdColumn = 0x7AC, kDigitPlain = 0xEC00;
constexpr u32 kBlank = 0xCA00;

// The countdown block print: block r5 at r4 with digit r6; returns to the
// caller of the countdown display.
void countdown_block(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    const i32 d = i16(r[6]);
    // The digit is clamped as a signed number because it is added to a cell code: -1 shows as 0
    // and 12 as 9, where the bare sum would name a cell that is no digit.
    st16(kCountdownDigitCell, kDigit0 + u32(d < 0 ? 0 : d >= 9 ? 9 : d));
    r[14] = r[4];
    r[13] = kMessageBlocks + 24 * (r[5] & 0xFF);
    const u32 n = ld8(kCreditRecord + kContinueCost) & 0xF0;
    u32 first = r[13];
    u32 rets[3] = {0x0601F5CA, 0x0601F5D4, 0x0601F5DE};
    // Each 24-byte block holds two sets of three cell-list pointers. A high nibble of 1 uses the
    // first set; a byte of 0x23 stores 0xCA32 in the cost cell and uses the set at +12.
    if (n != kOneCredit) {
        st16(kContinueCostCell, kDigit0 + (n >> 4));
        first += 12;
        rets[0] = 0x0601F600;
        rets[1] = 0x0601F60A;
        rets[2] = 0x0601F614;
    }
    for (u32 row = 0; row < 3; row++)
        call2(ctx, tm, f_06010F48, r[14] + kRow * row, ld32(first + 4 * row), rets[row]);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// The player's countdown entry: the side marked as continuing, the firmware
// told and asked for its credit status, then the countdown block.
void countdown_entry(SH2Context& ctx, const Timing& tm, u32 p) {
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    st8(kFirmwareStatusBuffer + p, 1);
    r[4] = kFirmwareStatusBuffer;
    service_call(ctx, tm, kInPlayService, p == 0 ? 0x0601F678 : 0x0601F6B0);
    r[4] = kCreditRecord;
    service_call(ctx, tm, service::kCredit, p == 0 ? 0x0601F680 : 0x0601F6B8);
    // The return address is restored here because countdown_block saves it again and returns
    // straight to the display's caller.
    ctx.pr = pop(ctx);
    r[5] = lds8(kCreditRecord + kStartStatus[p]) + kCountdownBlocks;
    r[6] = lds16(kCountdownWord);
    r[4] = ld32(kTextPlane) + kStatusCells[p];
    branch_poll(ctx, tm);
    countdown_block(ctx, tm);
}
} // namespace

void f_0601F71C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601F71C);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    const u32 p = r[4] & 0xFF;
    r[14] = p;
    if (ld16(kShipWord) & kFullScreen) {
        call1(ctx, tm, f_060207C8, lds16(kCountdownWord), 0x0601F736);
        if (r[14] < 2) {
            call2(ctx, tm, f_0601F514, ld32(kTextPlane) + kStatusCells[r[14]], kFullScreenBlock,
                  r[14] == 0 ? 0x0601F750 : 0x0601F772);
            ctx.pr = pop(ctx);
            pop_saved(ctx, 13);
            // The calls above used r4 for their own arguments, so the player number is put back
            // for the routine jumped to, which returns to this routine's caller.
            r[4] = p;
            branch_poll(ctx, tm);
            return jump(ctx, f_0601FCC6);
        }
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        return rts(ctx);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    if (p > 1) return rts(ctx);
    branch_poll(ctx, tm);
    countdown_entry(ctx, tm, p);
}

void f_060207C8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060207C8);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 20;
    const u32 raw = r[4] & 0xFFFF;
    // The number is taken as unsigned, so everything from 9 up, 0xFFFF included, draws as 9; this
    // keeps the index inside the ten entries copied to the stack.
    const u32 d = raw >= 9 ? 9 : raw;
    for (u32 k = 0; k < 20; k += 2)
        st16(r[15] + k, ld16(kLargeDigits + k));
    const u32 first = lds16(r[15] + 2 * d) | kDigitPlain;
    const u32 at = ld32(kTextPlane) + kDigitCell;
    // The 1 is two columns wide and the other digits three, so its third column is filled with
    // plain cells; otherwise part of a wider digit drawn before would remain.
    if (d == 1) {
        call4(ctx, tm, f_06010F9E, at, first, 2, 4, 0x06020822);
        call4(ctx, tm, f_0601101E, ld32(kTextPlane) + kDigitThirdColumn, kDigitPlain, 1, 4, 0x06020836);
    } else {
        call4(ctx, tm, f_06010F9E, at, first, 3, 4, 0x06020848);
    }
    r[15] += 20;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060206D8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060206D8);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 32;
    // Two tables of seven 16-bit entries lie back to back, the parts at +14, and the stage number
    // indexes both.
    const u32 pictures = r[15], parts = r[15] + 14;
    for (u32 k = 0; k < 14; k += 2) {
        st16(pictures + k, ld16(kContinuePictures + k));
        st16(parts + k, ld16(kContinueParts + k));
    }
    polled_call(ctx, tm, f_06011AF2, 0x0602070A);
    polled_call(ctx, tm, f_06037A3A, 0x06020710);
    call4(ctx, tm, f_0601101E, ld32(kTextPlane) + 0x200, kBlank, 44, 22, 0x06020720);
    call1(ctx, tm, f_0600DB6A, 30, 0x06020728);
    const u32 s = ld32(kCurrentStage);
    call1(ctx, tm, f_060112AC, ld16(pictures + 2 * s), 0x06020736);
    r[14] = ld16(parts + 2 * s);
    if (ld32(kLanguageWord) != 0) {
        call4(ctx, tm, f_06011482, r[14], 0x380, 0x580, 0x180, 0x0602074C);
    } else {
        polled_call(ctx, tm, f_06058176, 0x06020756);
        call4(ctx, tm, f_06011482, r[14], 0, 0x200, 0x500, 0x06020764);
        polled_call(ctx, tm, f_06058176, 0x0602076A);
        const u32 k = divide(ctx, tm, f_060532BC, r[0], 6, 0x06020774);
        // The choices lie 0x300 apart from 0x500 on, so k = 2 gives 0xB00; k is derived from the
        // value the call just above left in r0.
        call4(ctx, tm, f_06011482, r[14], 0x500 + 0x300 * k, 0xA00, 0x300, 0x06020788);
    }
    r[15] += 32;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
