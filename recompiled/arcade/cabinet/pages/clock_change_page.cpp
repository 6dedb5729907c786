// The clock-change test page and its task: a sprite screen from the firmware
// ROM's graphics, run frame by frame, while the task switches the system
// clock between 320 and 352 dots every 256 frames and rebuilds the screen.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "recompiled/arcade/cabinet/pages/pages_memory.h"

namespace p_cabinet {

// Keeps a page loop going until a select input shows, while a task with two steps rebuilds the
// screen. f_060226E0 prepares the sprite screen, the heap and the tasks, and on leaving sets the
// clock and puts the board word back. f_0602285C gets the task a cleared work block and names
// f_0602287C as its next step; that step counts its runs in the block and calls build twice in
// every 512. The page and build share sprite_screen, the scroll text pointer and the VDP2 register
// image.
Routine r_060226E0{module, 0x060226E0, f_060226E0, 190};
Routine r_0602285C{module, 0x0602285C, f_0602285C, 16};
Routine r_0602287C{module, 0x0602287C, f_0602287C, 294};

namespace {
constexpr u32 kClockSprites = 0x00050000, kClockColours = 0x00050008;
constexpr u32 kClockPacked = 0x000561DC;
constexpr u32 kClockTasks = 0x06032970;
constexpr u32 kNarrowScene = 0x0603297C, kWideScene = 0x060329DC;
constexpr u32 kSceneStep = 0xFFFE0000;
constexpr u32 kClockFlagBit = 0x10;
constexpr u32 kSpritePriorities = 0x0606;
constexpr u32 kLaterStep = 0x0602287C;
constexpr u32 kTaskWork = 44, kFrameCount = 28;
constexpr u32 kClockTitle = 0x06032A3C, kClockLineMiddle = 0x06032A54, kClockLineEnd = 0x06032A5C;

// The sprite screen: page and VDP1 set-up, the characters, colours and the
// packed sprite data, and the four sprite priorities, each store through
// the image pointer read afresh.
void sprite_screen(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_06017F2A, ret);
    polled_call(ctx, tm, f_06013A34, ret + 4);
    ctx.r[4] = kClockSprites;
    polled_call(ctx, tm, f_06014224, ret + 10);
    ctx.r[4] = kClockColours;
    polled_call(ctx, tm, f_06014300, ret + 16);
    ctx.r[4] = kClockPacked;
    ctx.r[5] = kSpriteUnpackTo;
    polled_call(ctx, tm, f_0602570C, ret + 24);
    // The words at 0xF0, 0xF2, 0xF4 and 0xF6 hold two priorities each, so all eight VDP2 sprite
    // priority registers get 6 and it makes no difference which one a sprite selects.
    for (u32 k = 0; k < 4; k++)
        st16(image_word(0xF0 + 2 * k), kSpritePriorities);
}

struct ClockScreen {
    u32 scene, clock, title_column, clock_column, clock_name;
};
constexpr ClockScreen kNarrow{kNarrowScene, 0, 11, 15, 0x06032A50};
constexpr ClockScreen kWide{kWideScene, 1, 13, 14, 0x06032A64};

// Serves two copies of one sequence, told apart by ret: for the narrow screen 0x060228B6 + 0x5C
// puts the title's return at 0x06022912. The caller must have 0x7000 in r11, which is used here as
// a print attribute; f_060226E0 keeps an address in that register.
void build(SH2Context& ctx, const Timing& tm, const ClockScreen& s, u32 ret) {
    u32* r = ctx.r;
    branch_poll(ctx, tm);
    st32(kScrollText, s.scene);
    // The mask leaves out bit 15 of the image's first word, the display bit of TVMD, before the
    // clock is switched.
    image_rmw16(0, 0x7FFF, 0);
    r[4] = s.clock;
    polled_via(ctx, tm, ld32(service::kClockChangeVector), ret);
    sprite_screen(ctx, tm, ret + 6);
    polled_call(ctx, tm, f_060184B8, ret + 0x50);
    set_cursor(s.title_column, 1);
    held_print(ctx, tm, r[11], kClockTitle, ret + 0x5C);
    set_cursor(s.clock_column, 7);
    held_print(ctx, tm, 0x1000, s.clock_name, ret + 0x6A);
    // No cursor is set for this text or the next, so both continue from where the clock name
    // ended.
    held_print(ctx, tm, 0x5000, kClockLineMiddle, ret + 0x72);
    held_print(ctx, tm, r[11], kClockLineEnd, ret + 0x7A);
    polled_call(ctx, tm, f_060183D8, ret + 0x7E);
}
} // namespace

void f_060226E0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060226E0);
    u32* r = ctx.r;
    open_frame(ctx, 0);
    r[8] = kBoardAreaWord;
    r[9] = kInputBlock;
    r[10] = kSelectBits;
    r[11] = kit::kFieldWait;
    r[12] = kVdp2Base;
    r[13] = 0x20100063;
    r[14] = 1;
    smpc_command(ctx, tm, 0x03);
    sprite_screen(ctx, tm, 0x06022716);
    held_call(ctx, tm, r[11], kit::kFieldWait, f_0601547E, 0x06022760);
    display_on();
    // The heap reset must come before the tasks start, because the task's first step takes its
    // work block from that heap.
    reset_heap();
    polled_call(ctx, tm, f_06024DA8, 0x06022782);
    r[4] = kClockTasks;
    polled_call(ctx, tm, f_06024F84, 0x06022788);
    st32(kScrollText, kNarrowScene);
    st32(kScrollStep, kSceneStep);
    // r12 gives up the VDP2 base and keeps the whole board word for the exit. Changes made to that
    // word during the loop are lost when it is stored back.
    r[12] = ld32(r[8]);
    st32(r[8], r[12] & ~kClockFlagBit);
    for (;;) {
        // Tested before the frame's work, so an input that is already set ends the page without
        // running a frame.
        if ((ld16(r[9] + 44) & r[10]) != 0) break;
        branch_poll(ctx, tm);
        polled_call(ctx, tm, f_06013FF8, 0x060227B0);
        polled_call(ctx, tm, f_06024F12, 0x060227B6);
        polled_call(ctx, tm, f_06013AC4, 0x060227BC);
        held_call(ctx, tm, r[11], kit::kFieldWait, f_0601547E, 0x060227C0);
    }
    // The page leaves with the wide screen's clock setting, whichever screen the task built last.
    r[4] = 1;
    polled_via(ctx, tm, ld32(service::kClockChangeVector), 0x060227D2);
    st32(r[8], r[12]);
    held_call(ctx, tm, r[11], kit::kFieldWait, f_0601547E, 0x060227DA);
    close_frame(ctx, 0);
    rts(ctx);
}

void f_0602285C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602285C);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    r[14] = r[4];
    push(ctx, ctx.pr);
    // The task's first long holds the address of its step, so storing this one sends later runs to
    // f_0602287C.
    st32(r[14], kLaterStep);
    r[4] = r[14];
    r[5] = 1;
    r[6] = kTaskWork;
    polled_call(ctx, tm, f_06025124, 0x0602286E);
    st32(ld32(r[14] + 8) + kFrameCount, 0);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

// Frame count 0 (of each 512) builds the 320-dot screen, 256 the 352-dot one.
void f_0602287C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602287C);
    u32* r = ctx.r;
    open_frame(ctx, 0);
    r[8] = ld32(r[4] + 8);
    r[9] = kCursorRow;
    r[10] = kCursorColumn;
    r[11] = 0x7000;
    r[12] = kSpritePriorities;
    r[13] = kit::kStringPrinter;
    r[14] = kVdp2Base;
    // A count of 768 gives 256 and 1024 gives 0. The count may wrap at 32 bits, as 512 divides
    // that range evenly.
    const u32 n = ld32(r[8] + kFrameCount) & 0x1FF;
    if (n == 0 || n == 256) {
        r[4] = kScrollText;
        r[5] = 0xFFFF7FFF;
        if (n == 0)
            build(ctx, tm, kNarrow, 0x060228B6);
        else
            build(ctx, tm, kWide, 0x060229A4);
    }
    st32(r[8] + kFrameCount, ld32(r[8] + kFrameCount) + 1);
    close_frame(ctx, 0);
    rts(ctx);
}

} // namespace p_cabinet
