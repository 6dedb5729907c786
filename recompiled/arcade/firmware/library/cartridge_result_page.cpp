// The page that reports the cartridge checks: after a pause and a cleared
// text plane, one line per slot whose result code calls for it, with the
// code's three lines of text; then the firmware's check routine, and when it
// answers 0 a message and a wait for the switches.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000B078{module, 0x0000B078, f_0000B078, 420};

namespace {
// The cabinet image's code table (text block and palette per code), text
// blocks of three lines, the slot label and the message.
constexpr u32 kCodeTable = 0x0602725F;
constexpr u32 kTextBlocks = 0x06026FA4;
constexpr u32 kTextBlockBytes = 114;
// Three lines of 38 bytes make up a block, 3 * 38 = 114, so the second and third lines start 38
// and 76 bytes in.
constexpr u32 kSecondLine = 38, kThirdLine = 76;
constexpr u32 kSlotLabel = 0x0602743C;
constexpr u32 kMessageFirst = 0x06027444;
constexpr u32 kMessageParts[3] = {0x06027458, 0x06027460, 0x0602746C};
constexpr u32 kMessageAttributes[3] = {0x7000, 0x2000, 0x7000};
constexpr u32 kWaitEnabled = 0x200;
// The wait tests for a non-zero AND, so either of these two bits ends it.
constexpr u32 kEndSwitches = 0x0408;
constexpr u32 kNameBytes = 16;

// The frame: scratch, shift count 4n, running name pointer, the two copies
// of the slot digit (vertical, horizontal), the shown flag.
constexpr u32 kScratch = 0, kShift = 4, kNamePointer = 8, kDigitVertical = 12, kDigitHorizontal = 16,
              kShown = 20;
constexpr u32 kFrameBytes = 24;

// Call sites, not on record: each call keeps PR as the caller left it.
constexpr u32 kRetSetUp = library::kCallerPr;
// pause indexes these arrays by a wait's place in its pass, so each needs as many entries as the
// per_pass given with it: three here, two for kRetSlotPause.
constexpr u32 kRetStartPause[3] = {library::kCallerPr, library::kCallerPr, library::kCallerPr};
constexpr u32 kRetShift = library::kCallerPr, kRetLabel = library::kCallerPr;
constexpr u32 kRetLines[3] = {library::kCallerPr, library::kCallerPr, library::kCallerPr};
constexpr u32 kRetSlotPause[2] = {library::kCallerPr, library::kCallerPr};
constexpr u32 kRetListPause[3] = {library::kCallerPr, library::kCallerPr, library::kCallerPr};
constexpr u32 kRetCheck = library::kCallerPr, kRetCursorFirst = library::kCallerPr,
              kRetMessageFirst = library::kCallerPr, kRetCursorSecond = library::kCallerPr;
constexpr u32 kRetMessageParts[3] = {library::kCallerPr, library::kCallerPr, library::kCallerPr};
constexpr u32 kRetSwitchWait = library::kCallerPr, kRetLastWait = library::kCallerPr;
} // namespace

void f_0000B078(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000B078);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    auto print = [&](u32 attribute, u32 text, u32 ret) {
        r[4] = attribute;
        r[5] = text;
        library::jsr(ctx, tm, p_cabinet::kit::kStringPrinter, ret);
    };
    // A pause of waits vertical blanks, per_pass of them a pass of its loop.
    auto pause = [&](u32 waits, u32 per_pass, const u32* rets) {
        // The count lives in the frame and is tested between passes, not between waits, so waits
        // must be a multiple of per_pass: 30 by 3 ends after ten passes, while 31 by 3 would step
        // from 1 to below zero and miss the end.
        st32(frame + kScratch, waits);
        do {
            for (u32 k = 0; k < per_pass; k++) {
                library::jsr(ctx, tm, kCabWaitVblank, rets[k]);
                st32(frame + kScratch, ld32(frame + kScratch) - 1);
            }
            if (ld32(frame + kScratch) != 0) library::loop_poll(ctx, tm);
        } while (ld32(frame + kScratch) != 0);
    };
    auto put_cell = [&](u32 cell, u32 advance) {
        const u32 layout = ld8(kCabinetLayout);
        // Layout, column and row are read afresh for each cell, so a cell lands at the current
        // cursor; afterwards the column moves and the row stays.
        st16(library::cell_at(layout, ld32(kCabinetColumn), ld32(kCabinetRow)), cell);
        library::add32(kCabinetColumn, advance);
    };

    library::jsr(ctx, tm, kCabPageSetUp, kRetSetUp);
    st32(frame + kShown, 0);
    pause(30, 3, kRetStartPause);
    for (u32 k = 0; k < kCabinetMapCells; k++) {
        st16(kCabinetTextPlane + 2 * k, 0);
        st16(kCabinetTextMap + 2 * k, 0);
        if (k + 1 < kCabinetMapCells) library::loop_poll(ctx, tm);
    }
    library::colour_offsets(0);
    library::sprite_priorities(0x0606);
    {
        const u32 image = ld32(kCabinetVdp2Image);
        // Bit 15 of TVMD is the VDP2's display enable. It is set in the image after the text cells
        // are cleared; the other fifteen bits keep their value.
        st16(image + kImageTvmd, (ld16(image + kImageTvmd) & 0x7FFF) | 0x8000);
    }
    st32(kCabinetRow, 2);
    st32(frame + kNamePointer, kCartridgeSlotNames);
    // 0x31 is the character 1. Both copies start there and step together, so they agree in every
    // pass.
    st32(frame + kDigitVertical, 0x31);
    st32(frame + kDigitHorizontal, 0x31);
    st32(frame + kShift, 0);
    while (i32(ld32(frame + kShift)) < 16) {
        // Each slot has four bits of the word, the first slot the lowest. With 0x0A21 the shifts
        // 0, 4, 8 and 12 give the codes 1, 2, 10 and 0.
        const u32 errors = ld16(kCartridgeSlotErrors);
        library::shift_jsr(ctx, tm, p_cabinet::kit::kShiftRight, errors, ld32(frame + kShift), kRetShift);
        const u32 code = r[0] & 15;
        st32(frame + kScratch, code);
        // Codes 0-2 and 11-13 are printed and use up one name, 10 and 15 step over a name
        // unprinted, and 3-9 and 14 leave the name pointer where it is.
        if (code <= 2 || (code >= 11 && code <= 13)) {
            st32(frame + kShown, 1);
            st32(kCabinetColumn, 6);
            print(0x7000, kSlotLabel, kRetLabel);
            put_cell(0x3023, 1);
            const u32 digit = ld32(frame + (lds8(kCabinetLayout) == 0 ? kDigitHorizontal : kDigitVertical));
            put_cell(0x3000 | digit, 2);
            put_cell(0x705B, 1);
            for (u32 k = 0; k < kNameBytes; k++) {
                // A zero byte becomes a blank and does not end the name, so the pointer moves 16
                // bytes for a printed slot, the same distance as the skip below. The character
                // 0x41 gives the cell 0x5041.
                const u32 pointer = ld32(frame + kNamePointer);
                const u32 c = lds8(pointer);
                st32(frame + kNamePointer, pointer + 1);
                put_cell(c == 0 ? 0x7020 : (c | 0x5000) & 0xFFFF, 1);
                if (k + 1 < kNameBytes) library::loop_poll(ctx, tm);
            }
            put_cell(0x705D, 1);
            library::add32(kCabinetRow, 1);
            st32(kCabinetColumn, 4);
            // A table entry is two bytes, block number then palette; code 12 has its entry 24
            // bytes in. The scratch long gives up the code for the entry's address here, so the
            // code can't be read from it afterwards.
            const u32 entry = kCodeTable + 2 * ld32(frame + kScratch);
            st32(frame + kScratch, entry);
            const u32 block = lds8(entry);
            // The palette byte moves to the top four bits of a word: 7 becomes 0x7000. The word is
            // then sign-extended, so 8 becomes 0xFFFF8000.
            const u32 attribute = exts16(lds8(entry + 1) << 12);
            const u32 text = kTextBlocks + exts16(block * kTextBlockBytes);
            print(attribute, text, kRetLines[0]);
            st32(kCabinetColumn, 4);
            print(attribute, text + kSecondLine, kRetLines[1]);
            st32(kCabinetColumn, 4);
            print(attribute, text + kThirdLine, kRetLines[2]);
            st32(kCabinetColumn, 4);
            library::add32(kCabinetRow, 1);
            pause(40, 2, kRetSlotPause);
        } else if (code == 10 || code == 15) {
            st32(frame + kNamePointer, ld32(frame + kNamePointer) + kNameBytes);
        }
        // The digits and the shift step for unprinted slots too, so the digit shown is the slot's
        // own number, not a count of printed lines.
        st32(frame + kDigitVertical, ld32(frame + kDigitVertical) + 1);
        st32(frame + kDigitHorizontal, ld32(frame + kDigitHorizontal) + 1);
        st32(frame + kShift, ld32(frame + kShift) + 4);
        if (i32(ld32(frame + kShift)) < 16) library::loop_poll(ctx, tm);
    }
    // The closing pause of 120 blanks, forty passes of three, is left out when no slot was
    // printed.
    if (ld32(frame + kShown) != 0) pause(120, 3, kRetListPause);
    // The routine's address is fetched from memory at each run; its answer comes back in r0.
    const u32 check = ld32(kImageCheckRoutine);
    library::jsr(ctx, tm, check, kRetCheck);
    if (r[0] == 0) {
        // The bit stays clear from before the message until the end of the routine, where it is
        // set on both paths, even if it was clear on entry.
        st32(kFirmwareControlFlags, ld32(kFirmwareControlFlags) & ~kWaitEnabled);
        r[4] = 0;
        library::jsr(ctx, tm, kCabCursorToEntry, kRetCursorFirst);
        print(0x2000, kMessageFirst, kRetMessageFirst);
        r[4] = 1;
        library::jsr(ctx, tm, kCabCursorToEntry, kRetCursorSecond);
        for (u32 k = 0; k < 3; k++)
            print(kMessageAttributes[k], kMessageParts[k], kRetMessageParts[k]);
        // The loop runs on this flag in memory and reads it again after each wait, so a store of 0
        // made elsewhere during the wait ends it as well.
        st32(kCabinetPageActive, 1);
        u32 waiting = ld32(kCabinetPageActive);
        while (waiting != 0) {
            // A press clears the flag before the wait, so one more vertical blank passes before
            // the loop ends.
            if ((ld16(kSwitchesPressed) & kEndSwitches) != 0) st32(kCabinetPageActive, 0);
            library::jsr(ctx, tm, kCabWaitVblank, kRetSwitchWait);
            waiting = ld32(kCabinetPageActive);
            if (waiting != 0) library::loop_poll(ctx, tm);
        }
    }
    library::jsr(ctx, tm, kCabWaitVblank, kRetLastWait);
    st32(kFirmwareControlFlags, ld32(kFirmwareControlFlags) | kWaitEnabled);
    r[15] += kFrameBytes;
    // The pops mirror the pushes: MACL went on last and comes off first, then PR, then the saved
    // registers.
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_firmware
