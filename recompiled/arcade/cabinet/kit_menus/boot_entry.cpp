// The cabinet program's boot entry: it brings up the field handlers, video,
// memory pool and tasks, draws the start screen and runs it frame by frame
// until a task clears the run flag, then returns to where the firmware came
// from. Its SH-2 code branches from the boot phase into the main screen
// routine; both are this one function.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/kit_menus/kit_menus_memory.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Runs start-up straight through and then stays in a loop on the run flag. Interrupts are masked
// and reopened, sprites, background and text characters are loaded, the heap and the task list are
// prepared, and two blinking lines are redrawn on each pass. Constants placed once in r9 to r14
// are read again after later calls, so the called routines have to preserve those registers. A
// 12-byte stack frame holds the counters that turn_characters keeps in memory. The run flag is set
// just before the loop, so a value left there earlier has no effect.
Routine r_0601357C{module, 0x0601357C, f_0601357C, 472};

namespace {
constexpr u32 kStartTaskList = 0x060274AC;
constexpr u32 kRotationList = 0x060274B4;
constexpr u32 kBlinkTexts[2] = {0x0602747C, 0x06027494};
constexpr u32 kCharacters = 0x25E61A00;
// 46 characters of 32 bytes each make 1472, or 0x5C0, so the plain copy and the turned one fill
// the same area.
constexpr u32 kCharacterBytes = 0x5C0;
constexpr u32 kCharacterCount = 46;

// ROM addresses of the start screen's data, and the longs there that point
// to more of it.
namespace rom {
constexpr u32 kSprites = 0x00050000, kColours = 0x00050008, kSpriteData = 0x000561DC;
constexpr u32 kMapBlock = 0x000657BC;
constexpr u32 kBackgroundColours = 0x00065C48, kBackgroundData = 0x0006345C;
constexpr u32 kTextColours = 0x00065C50, kCharacterData = 0x00063464;
} // namespace rom

// The 46 characters turned a quarter turn clockwise on the vertical monitor,
// with the byte accesses and counters of the game's loop.
void turn_characters(SH2Context& ctx, const Timing& tm, u32 source) {
    u32* r = ctx.r;
    // Writing starts at the last byte of the character's first 4-byte row and works leftwards,
    // because the top source row becomes the right-hand column. It relies on r10 holding 5 and r14
    // holding 15 from the caller.
    u32 to = kCharacters + 3;
    // Each counter starts one above its number of passes, since it is lowered and tested before
    // the body: 47 here gives 46 characters, and the 5s below give 4 passes.
    for (st32(r[15] + 8, kCharacterCount + 1);;) {
        const u32 left = ld32(r[15] + 8) - 1;
        st32(r[15] + 8, left);
        if (left == 0) break;
        for (st32(r[15] + 4, r[10]);;) {
            const u32 middle = ld32(r[15] + 4) - 1;
            st32(r[15] + 4, middle);
            if (middle == 0) break;
            // One source row fills the low nibbles down a byte column: a first byte of 0x12 puts 1
            // in row 0 and 2 in row 1. These are plain stores, so they must come before the loop
            // that ORs in the high nibbles.
            for (st32(r[15], 5);;) {
                const u32 n = ld32(r[15]) - 1;
                st32(r[15], n);
                if (n == 0) break;
                const u32 b = lds8(source++);
                st8(to, (b >> 4) & r[14]);
                st8(to + 4, b & r[14]);
                to += 8;
                branch_poll(ctx, tm);
            }
            // Back over the eight 4-byte rows just written, so that the next source row joins the
            // same bytes.
            to -= 32;
            for (st32(r[15], 5);;) {
                const u32 n = ld32(r[15]) - 1;
                st32(r[15], n);
                if (n == 0) break;
                const u32 b = lds8(source++);
                st8(to, ld8(to) | (b & 0xF0));
                st8(to + 4, ld8(to + 4) | ((b & r[14]) << 4));
                to += 8;
                branch_poll(ctx, tm);
            }
            to -= 33;
            branch_poll(ctx, tm);
        }
        // Four passes have moved the pointer back 4 bytes in all, so adding 36 lands 32 bytes past
        // this character's start, at the same place in the next one.
        to += 36;
        branch_poll(ctx, tm);
    }
}

// The second line's print moves the cursor to column 10, row 14 first.
void print_line(SH2Context& ctx, const Timing& tm, bool second, u32 text, u32 ret) {
    u32* r = ctx.r;
    if (second) {
        st32(kCursorColumn, r[11]);
        st32(r[9], 14);
    }
    r[4] = r[12];
    r[5] = text;
    branch_poll(ctx, tm);
    call(ctx, f_06017DF4, ret);
}
} // namespace

void f_0601357C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601357C);
    u32* r = ctx.r;
    // Boot phase.
    push(ctx, ctx.pr);
    st32(kBootWord, 0);
    polled_call(ctx, tm, f_060103C4, 0x0601358C);
    install_field_handlers(ctx, tm, 0x06013598, 0x060135A4);
    kit_service(ctx, tm, service::kSetInterruptMask, 0xFFFFFFFF, r[5], 0x060135AE);
    kit_service(ctx, tm, service::kChangeInterruptMask, 0xFFFF7FFC, 0, 0x060135BA);
    // Clears the four interrupt level bits of the SH-2 status register, so every level is accepted
    // from here on. It follows the handler installation and the mask calls, which have to be done
    // by then.
    sh2_set_sr(ctx, sh2_sr(ctx) & 0xFFFFFF0F);
    polled_call(ctx, tm, f_06024860, 0x060135C8);
    polled_call(ctx, tm, f_06013A34, 0x060135CE);
    polled_call(ctx, tm, f_0601547E, 0x060135D4);
    st32(kVdp2Commit, 1);
    copy_data_block(ctx, tm);
    // PR gets its entry value back here because the main routine is reached by a branch, not a
    // call. That routine saves the same address again, and its rts uses it.
    ctx.pr = pop(ctx);

    // Main screen routine.
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 12;
    r[8] = kit::kStringPrinter; // the string printer, called through r8
    r[9] = kCursorRow;
    r[10] = 5;
    r[11] = 10;
    r[12] = 0xFFFF8000;
    r[13] = kBackgroundMap;
    r[14] = 15;
    polled_call(ctx, tm, f_06018078, 0x06013640);
    r[4] = rom::kSprites;
    polled_call(ctx, tm, f_06014224, 0x0601364A);
    r[4] = rom::kColours;
    polled_call(ctx, tm, f_06014300, 0x06013654);
    r[4] = rom::kSpriteData;
    r[5] = 0x25C70200;
    polled_call(ctx, tm, f_0602570C, 0x06013660);
    r[4] = 0x25F00A00;
    r[5] = ld32(rom::kBackgroundColours);
    r[6] = 0x100;
    polled_call(ctx, tm, f_06018C7A, 0x0601366E);
    r[4] = ld32(rom::kBackgroundData);
    r[5] = 0x25E00000;
    polled_call(ctx, tm, f_0602570C, 0x0601367A);
    constexpr u32 kQuarters[4][2] = {{0, 0}, {32, 0}, {0, 24}, {32, 24}};
    for (u32 q = 0; q < 4; q++) {
        // The fifth argument stays on the stack after each call; the four longs are released
        // together after the loop.
        push(ctx, kQuarters[q][1]);
        r[4] = 0;
        r[5] = r[13];
        r[6] = rom::kMapBlock;
        r[7] = kQuarters[q][0];
        polled_call(ctx, tm, f_06024AAA, 0x06013688 + 12 * q);
    }
    r[15] += 16;
    r[4] = 0x25F00900;
    r[5] = ld32(rom::kTextColours);
    r[6] = 16;
    polled_call(ctx, tm, f_06018C7A, 0x060136C6);
    const u32 source = ld32(rom::kCharacterData);
    if (ld8(kLayoutByte) == 0) {
        for (u32 k = 0; k < kCharacterBytes; k++) {
            st8(kCharacters + k, ld8(source + k));
            if (k + 1 < kCharacterBytes) branch_poll(ctx, tm);
        }
    } else {
        turn_characters(ctx, tm, source);
    }
    r[4] = kRotationList;
    polled_call(ctx, tm, f_06016B40, 0x06013788);
    polled_call(ctx, tm, f_060170AC, 0x0601378E);
    // The map address goes out sixteen times, in r5 to r7 and in these thirteen longs, which the
    // 52 bytes added to r15 afterwards release.
    for (u32 k = 0; k < 13; k++)
        push(ctx, r[13]);
    r[4] = 0;
    r[5] = r[6] = r[7] = r[13];
    polled_call(ctx, tm, f_060170DC, 0x060137B0);
    r[15] += 52;
    reset_heap();
    polled_call(ctx, tm, f_0602589C, 0x060137C8);
    polled_call(ctx, tm, f_06024DA8, 0x060137CE);
    r[4] = kStartTaskList;
    polled_call(ctx, tm, f_06024F84, 0x060137D6);
    for (u32 k = 0; k < 4; k++)
        st16(image_word(0xF0 + 2 * k), 0x0606);
    polled_call(ctx, tm, f_060184B8, 0x060137F4);
    r[4] = 1;
    polled_via(ctx, tm, ld32(service::kStartNotice), 0x060137FE);
    st32(kRunFlag, 1);
    while (ld32(kRunFlag) != 0) {
        const u32 frame = ld32(kFrameCounter);
        st32(kCursorColumn, r[11]);
        st32(r[9], 13);
        // Bit 5 of the frame counter gives 32 counts of blank and 32 of text: 0 to 31 is blank, 32
        // to 63 shows both lines. The blank text has to be printed, since nothing else in this
        // loop removes the old one.
        if ((frame & 0x20) != 0) {
            print_line(ctx, tm, false, kBlinkTexts[0], 0x06013830);
            print_line(ctx, tm, true, kBlinkTexts[1], 0x06013840);
        } else {
            print_line(ctx, tm, false, kBlankText, 0x06013858);
            print_line(ctx, tm, true, kBlankText, 0x06013868);
        }
        polled_call(ctx, tm, f_06013FF8, 0x06013872);
        polled_call(ctx, tm, f_06024F12, 0x06013878);
        polled_call(ctx, tm, f_06018688, 0x0601387E);
        polled_call(ctx, tm, f_06013AC4, 0x06013884);
        polled_call(ctx, tm, f_0601547E, 0x0601388A);
        if (ld32(kRunFlag) != 0) branch_poll(ctx, tm);
    }
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
