// The option menu's sound-test row: the entry number in wide digits and the
// entry's name (a picture of the cell sheet, or a centred text), in the
// playing form while the entry is heard and in the idle form otherwise.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

// Draws one row of cells for the entry at the cursor: three digits, then a name. f_0605418A first
// settles whether the entry is heard, because that picks both the offset added to the copied cells
// and the word passed along with a text name. It pushes the offset as a stack argument for
// f_0605441A, which splits a number into digits by dividing by falling powers of ten. Lower
// entries copy their name from the cell sheet; the rest look up a string.
Routine r_0605418A{module, 0x0605418A, f_0605418A, 160};
Routine r_0605441A{module, 0x0605441A, f_0605441A, 96};

using namespace modes;

namespace {

constexpr u32 kRow = 31;
constexpr u32 kPlayingAdd = 0x1000;
constexpr u32 kNameCentre = 35;
constexpr u32 kDiscPlaying = 3;

// The entry's code among the effect records, or its disc track playing.
bool heard(u32 n) {
    const u32 code = ld8(kSoundTestTable + 2 * n);
    for (u32 k = 0; k < sound::kEffectSlots; k++)
        if (ld8(sound::kEffectSlotRecords + sound::kEffectSlotSize * k) == code) return true;
    if (ld8(kGameVariant) == 0) return false;
    const u32 w = ld32(kDriveStatus);
    if (((w >> 8) & 0xFF) != kDiscPlaying) return false;
    // Only entries 0 and 18 can be heard from the disc, matched by a low status byte of 2 and 3.
    return (n == 0 && (w & 0xFF) == 2) || (n == 18 && (w & 0xFF) == 3);
}

} // namespace

void f_0605418A(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_0605418A);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 4;
    // Only the name area is cleared: the digit field has a fixed width, so new digits cover the
    // old ones.
    blank_cells(ctx, tm, 28, kRow, 15, 4, 0x060541A8);
    block(ctx, tm, 10);
    const u32 n = ld8(kSoundTestCursor);
    const bool playing = heard(n);
    r[13] = playing ? kPlayingAdd : 0;
    r[12] = playing ? kPlaying : kIdle;
    block(ctx, tm, 7);
    // The fifth argument goes on the stack; line up any change here with the offset f_0605441A
    // reads it from, and drop it after the call.
    push(ctx, r[13]);
    r[4] = 21;
    r[5] = kRow;
    r[6] = n;
    r[7] = kWideDigits | 3;
    polled_call(ctx, tm, f_0605441A, 0x06054250);
    block(ctx, tm, 2);
    r[15] += 4;
    // Pictures are 4 rows high from sheet row 8, in two sheet columns: entry 3 is at row 20 of
    // column 0, entry 15 at row 12 of column 11.
    if (n < 14) {
        copy_cells(ctx, tm,
                   {lds16(kSoundTestColumns + 2 * n), kRow, r[13], 0, 8 + 4 * n, kTextMap, kCellSheet, 11, 4},
                   0x06054294);
    } else if (n < kPictureEntries) {
        copy_cells(ctx, tm,
                   {lds16(kSoundTestColumns + 2 * n), kRow, r[13], 11, 8 + 4 * (n - 14), kTextMap, kCellSheet,
                    13, 4},
                   0x060542DA);
    } else {
        block(ctx, tm, 6);
        r[14] = ld32(kSoundTestNames + 4 * n);
        r[4] = r[14];
        polled_call(ctx, tm, f_0605744C, 0x060542F0);
        block(ctx, tm, 16);
        // Half the length, rounded down, is taken off the centre: 9 characters start at column 31.
        st16(r[15], r[0] >> 1);
        r[4] = kNameCentre - lds16(r[15]);
        r[5] = kNameCentre;
        r[6] = r[12];
        r[7] = r[14];
        // The frame is undone before the jump, so f_06053D04 returns straight to this routine's
        // caller.
        r[15] += 4;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        branch_poll(ctx, tm);
        return jump(ctx, f_06053D04);
    }
    block(ctx, tm, 12);
    r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0605441A(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_0605441A);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 20;
    const u32 frame = r[15];
    // 20 bytes of frame plus nine saved longs make 56; the added 2 reaches the low half of the
    // big-endian long.
    const u32 add = lds16(frame + 56 + 2);
    const bool wide = (r[7] & kWideDigits) != 0;
    u32 count = r[7] & 0x7FFF;
    st32(frame + 0, 0);
    st16(frame + 4, r[5]);
    st16(frame + 8, r[4]);
    st32(frame + 12, r[6]);
    st32(frame + 16, wide ? 2 : 1);
    while (count != 0) {
        block(ctx, tm, 6);
        count--;
        u32 power = 1;
        for (u32 k = 0; k < count; k++) {
            block(ctx, tm, 4);
            power *= 10;
            branch_poll(ctx, tm);
        }
        block(ctx, tm, 4);
        r[1] = ld32(frame + 12);
        r[0] = power;
        polled_call(ctx, tm, f_06056648, 0x06054478);
        block(ctx, tm, 10);
        const u32 digit = r[0];
        // Leading zeros are drawn too: 18 in three digits gives 0, 1, 8, leaving 18, 8, 0. The
        // value must stay below ten to the count, or the first quotient exceeds 9.
        st32(frame + 12, ld32(frame + 12) - digit * power);
        const u32 i = ld32(frame + 0);
        const u32 column = lds16(frame + 8), row = lds16(frame + 4);
        if (wide)
            copy_cells(ctx, tm, {column + 2 * i, row, add, 11 + 2 * digit, 0, kTextMap, kCellSheet, 2, 4},
                       0x060544C2);
        else
            copy_cells(ctx, tm, {column + i, row, add, digit, 0, kTextMap, kCellSheet, 1, 4}, 0x060544F2);
        block(ctx, tm, 4);
        st32(frame + 0, i + 1);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    r[15] += 20;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
