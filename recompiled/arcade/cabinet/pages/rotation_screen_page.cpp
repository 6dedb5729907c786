// The rotation-screen page: the register image prepared for RBG0 beside the
// text plane, its tasks run one pass a frame until a select switch, and RBG0
// and its bank selection switched off again on leaving.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601E4B0{module, 0x0601E4B0, f_0601E4B0, 213};
Routine r_0601E65A{module, 0x0601E65A, f_0601E65A, 16};
Routine r_0601E67A{module, 0x0601E67A, f_0601E67A, 2};

namespace {
constexpr u32 kTaskTable = 0x06031FE8;

// NBG0 to NBG2 get priority 0, which hides them; NBG3 gets 7 and so stays in front of RBG0 at 5.
void priorities() {
    st16(image_word(0xF8), 0x0000);
    st16(image_word(0xFA), 0x0700);
    st16(image_word(0xFC), 0x0005);
}
} // namespace

void f_0601E4B0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601E4B0);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = kInputBlock;
    r[10] = 0x0204;
    r[12] = kit::kFieldWait;
    r[14] = kVdp2Base;
    polled_call(ctx, tm, f_06017F2A, 0x0601E4CA);
    polled_call(ctx, tm, f_06013A34, 0x0601E4D0);
    image_rmw16(0x00, 0xFFFF, 0x8000);
    // The low byte is replaced, giving RBG0 bank A0 for characters and B0 for pattern names; the
    // next line splits both VRAM halves into banks. A word of 0x1000 becomes 0x1023, then 0x1323.
    image_rmw16(0x0E, 0xFF00, 0x0023);
    image_rmw16(0x0E, 0xFFFF, 0x0300);
    // A0 and B0 get no timed accesses because RBG0 reads them; NBG3's fetches sit in B1.
    st32(image_word(0x10), 0xFFFFFFFF);
    st32(image_word(0x14), 0x4455FFFF);
    st32(image_word(0x18), 0xFFFFFFFF);
    st32(image_word(0x1C), 0x00311FF7);
    priorities();
    reset_heap();
    polled_call(ctx, tm, f_06024DA8, 0x0601E53A);
    r[4] = kTaskTable;
    polled_call(ctx, tm, f_06024F84, 0x0601E542);

    r[9] = kCursorColumn;
    r[11] = kCursorRow;
    r[13] = kit::kStringPrinter;
    st32(r[9], 0);
    st32(r[11], 2);
    st32(r[9], 14);
    st32(r[11], 1);
    held_print(ctx, tm, pages::kPlainText, 0x06031FF4, 0x0601E564);
    st32(r[9], 13);
    st32(r[11], 25);
    held_print(ctx, tm, pages::kPlainText, 0x06032008, 0x0601E574);
    // Continues the same row in the fail style, with no new cursor.
    held_print(ctx, tm, pages::kFailText, 0x06032010, 0x0601E57E);
    held_print(ctx, tm, pages::kPlainText, 0x06032018, 0x0601E588);
    st32(r[9], 17);
    st32(r[11], 26);
    held_print(ctx, tm, pages::kPlainText, 0x06032020, 0x0601E598);

    // The test comes before the pass, so a select bit already set on entry skips the tasks.
    while ((ld16(r[8] + 0x2C) & r[10]) == 0) {
        polled_call(ctx, tm, f_06024F12, 0x0601E5A8);
        polled_call(ctx, tm, f_0601547E, 0x0601E5AC);
        branch_poll(ctx, tm);
    }
    // Clears bit 4 alone, RBG0's enable, leaving the other layers as they are.
    image_rmw16(0x20, 0xFFEF, 0);
    image_rmw16(0x0E, 0xFF00, 0);
    polled_call(ctx, tm, f_0601547E, 0x0601E5CE);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Runs as a task with its record in r4. Storing f_0601E67A's address in the record's first long
// makes the priorities a one-time step.
void f_0601E65A(SH2Context& ctx) {
    kit_entry(ctx, r_0601E65A);
    u32* r = ctx.r;
    r[5] = kVdp2Base;
    priorities();
    r[0] = 0xFC;
    r[2] = 5;
    r[3] = ld32(r[5]);
    st32(r[4], 0x0601E67A);
    rts(ctx);
}

// Does nothing, but keeps the record in use, where a first long of 0 would end the task.
void f_0601E67A(SH2Context& ctx) {
    kit_entry(ctx, r_0601E67A);
    rts(ctx);
}

} // namespace p_cabinet
