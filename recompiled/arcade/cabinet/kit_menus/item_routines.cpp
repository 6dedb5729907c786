// The item routines the firmware's start-up jumps to after the entry, and the
// sequence runner they share: a fresh heap and task list, the tasks of a
// handler list, then one drawn frame per pass until a task ends the wait.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/kit_menus/kit_menus_memory.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601008A{module, 0x0601008A, f_0601008A, 55};
Routine r_060100F8{module, 0x060100F8, f_060100F8, 7};
Routine r_06010106{module, 0x06010106, f_06010106, 55};
Routine r_06010174{module, 0x06010174, f_06010174, 162};
Routine r_060102B8{module, 0x060102B8, f_060102B8, 64};
Routine r_06010338{module, 0x06010338, f_06010338, 70};

namespace {
constexpr u32 kFirstItemList = 0x06026948, kSecondItemList = 0x0602695C, kThirdItemList = 0x06026968;
constexpr u32 kEntryStatusBit = 0x08;
constexpr u32 kItemRegisterList = 0x060269BC;
constexpr u32 kMessageScrollText = 0x0602690C;
constexpr u32 kMessageScrollStep = 0xFFF60000;

namespace rom {
constexpr u32 kItemPalette = 0x00065C40, kItemGraphics = 0x00063454, kItemMap = 0x000657B4;
}

// A call of the runner with its two arguments.
void run_sequence(SH2Context& ctx, const Timing& tm, u32 list, u32 per_frame, u32 ret) {
    ctx.r[4] = list;
    ctx.r[5] = per_frame;
    polled_call(ctx, tm, f_06010174, ret);
}
} // namespace

// Runs a sequence until the run flag reads zero. Its callers set r4 to the handler list and r5 to
// the address of a routine called once per frame.
void f_06010174(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010174);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11, 10});
    push(ctx, ctx.pr);
    r[6] = 0;
    r[15] -= 8;
    // Both arguments go to the stack because r4 and r5 are reused for the calls below.
    st32(r[15] + 4, r[4]);
    st32(r[15], r[5]);
    // The frame steps, called through these registers for the whole run.
    r[10] = kit::kFrameCommands;
    // The loop names its routines directly, so these registers have to agree with the calls there;
    // a step changed in one place must be changed in the other.
    r[11] = 0x06013AC4;
    r[12] = kit::kFieldWait;
    r[13] = kit::kTaskScheduler;
    r[14] = kRunFlag;
    // The heap is emptied before the task pool is set up and the list's tasks are started, which
    // drops all blocks left from an earlier sequence.
    reset_heap();
    polled_call(ctx, tm, f_0602589C, 0x060101A8);
    polled_call(ctx, tm, f_06024DA8, 0x060101AE);
    r[4] = ld32(r[15] + 4);
    polled_call(ctx, tm, f_06024F84, 0x060101B6);
    // The flag is raised after the tasks are started, so a zero written during that start would be
    // lost. The loop body runs at least once.
    st32(r[14], 1);
    do {
        polled_call(ctx, tm, f_06013FF8, 0x060101BE);
        polled_call(ctx, tm, f_06024F12, 0x060101C2);
        // The per-frame routine runs after the scheduler and before the command list goes to VRAM,
        // so commands queued by either can still join this frame.
        polled_via(ctx, tm, ld32(r[15]), 0x060101C8);
        polled_call(ctx, tm, f_06013AC4, 0x060101CC);
        polled_call(ctx, tm, f_0601547E, 0x060101D0);
        // The flag is read again after the poll, so a clear made meanwhile also ends the loop.
        if (ld32(r[14]) != 0) branch_poll(ctx, tm);
    } while (ld32(r[14]) != 0);
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {10, 11, 12, 13, 14});
    rts(ctx);
}

void f_0601008A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601008A);
    push(ctx, ctx.pr);
    run_sequence(ctx, tm, kFirstItemList, 0x06018688, 0x06010096);
    // Just bit 3 is dropped and the others stay: 0x1F becomes 0x17.
    st32(kFirmwareStatusWord, ld32(kFirmwareStatusWord) & ~kEntryStatusBit);
    const u32 exit = ld32(service::kExitToFirmware);
    ctx.r[4] = 1;
    // PR is restored before the jump, so a return from the firmware routine would go to this
    // routine's caller.
    ctx.pr = pop(ctx);
    jump_via(ctx, exit);
}

void f_060100F8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060100F8);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_060102B8, 0x060100FE);
    // The arguments are set after the screen routine, which overwrites r4 and r5. The runner is
    // entered by a jump, so its own return ends this routine. The per-frame routine here is the
    // empty one.
    ctx.r[4] = kSecondItemList;
    ctx.r[5] = 0x06018508;
    ctx.pr = pop(ctx);
    jump(ctx, f_06010174);
}

// Stops the board: after its sequence it masks every interrupt and waits in
// place for a reset, spending poll time so that the devices run on.
void f_06010106(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010106);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = 0;
    // The whole status word is cleared here, where the first item clears a single bit.
    st32(kFirmwareStatusWord, r[14]);
    st8(kEntryGameBytes, r[14]);
    r[4] = 0;
    polled_via(ctx, tm, ld32(service::kStopNotice), 0x06010118);
    polled_call(ctx, tm, f_06010338, 0x0601011C);
    // The scroll settings must be in place before the runner, which returns only when its sequence
    // is over.
    st32(kScrollText, kMessageScrollText);
    st32(kScrollStep, kMessageScrollStep);
    run_sequence(ctx, tm, kThirdItemList, 0x06018508, 0x0601012E);
    polled_via(ctx, tm, ld32(service::kHaltRom), 0x06010134);
    // Bits 4 to 7 of SR are the interrupt level, and 0xF0 raises it to 15. Nothing after this
    // lowers it, and the saved registers are never popped because the routine does not return.
    sh2_set_sr(ctx, sh2_sr(ctx) | 0xF0);
    for (;;)
        branch_poll(ctx, tm);
}

void f_060102B8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060102B8);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[4] = 0x25F00C00;
    // The palette and graphics constants are locations holding pointers, so they are read through;
    // the map constant below is passed as the address itself.
    r[5] = ld32(rom::kItemPalette);
    r[6] = 16;
    polled_call(ctx, tm, f_06018C7A, 0x060102CA);
    r[4] = ld32(rom::kItemGraphics);
    r[5] = 0x25E21000;
    polled_call(ctx, tm, f_0602570C, 0x060102D6);
    r[13] = 0;
    r[14] = kMapPlanes;
    // The block placer takes a fifth argument on the stack, here 0, and the caller removes it
    // after the call.
    push(ctx, r[13]);
    r[4] = 0;
    r[5] = r[14];
    r[6] = rom::kItemMap;
    r[7] = r[13];
    polled_call(ctx, tm, f_06024AAA, 0x060102E8);
    r[15] += 4;
    r[4] = kItemRegisterList;
    polled_call(ctx, tm, f_0601578C, 0x060102F2);
    // All four NBG0 planes get the same map address, so the picture repeats from plane to plane.
    r[4] = r[5] = r[6] = r[7] = r[14];
    polled_call(ctx, tm, f_060164EA, 0x060102FE);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    jump(ctx, f_060184B8);
}

void f_06010338(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010338);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11});
    push(ctx, ctx.pr);
    r[11] = kCursorColumn;
    r[12] = kCursorRow;
    r[13] = 0x1000;
    r[14] = kit::kStringPrinter; // the printer, called through r14 after the first call
    set_cursor(9, 10);
    kit_print(ctx, tm, r[13], 0x06026A08, 0x06010352);
    // No cursor is set for this string, so it starts wherever the previous print leaves the
    // cursor.
    kit_print(ctx, tm, 0x6000, 0x06026A1C, 0x0601035A);
    set_cursor(9, 11);
    kit_print(ctx, tm, r[13], 0x06026A28, 0x06010366);
    set_cursor(7, 12);
    kit_print(ctx, tm, r[13], 0x06026A44, 0x06010372);
    // By the VDP2 register layout, these four words are the sprite priorities, all set to 6, and
    // the three cleared next are colour offset A, so no tint is added. They are written to the
    // image before the jump to the page show.
    for (u32 k = 0; k < 4; k++)
        st16(image_word(0xF0 + 2 * k), 0x0606);
    for (u32 offset : {0x114u, 0x116u, 0x118u})
        st16(image_word(offset), 0);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {11, 12, 13, 14});
    jump(ctx, f_060184B8);
}

} // namespace p_cabinet
