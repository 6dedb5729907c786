// The mode-8 screen: one pass per frame change while mode_byte is 8, its
// state in sub_mode_byte. The set-up, the menu and the two pages have files
// of their own; the entry, the dispatch, the pass tail every state ends in
// and the loop test are here.
#include "recompiled/saturn/stg_e/mode8_screen.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

namespace mode8 {

// Runs the screen as a loop that goes on while kModeByte reads 8. At the head of each pass the pad
// word, the transition's target and level and the loaded file's number are copied into registers;
// then the state named by kSubModeByte runs, and the tail closes the pass. States hand over to one
// another by writing kSubModeByte and kStepByte, which are read again at the next pass start.
Routine r_060E7C88{module, 0x060E7C88, f_060E7C88, 1240};

namespace {

constexpr u32 kMode = 8;

void set_registers(SH2Context& ctx) {
    ctx.r[8] = kNbg0OffsetStep;
    // The states use r9 as the closed level without setting it, so it has to survive the whole
    // loop.
    ctx.r[9] = kClosedLevel;
    ctx.r[10] = kNbg0OffsetTarget;
    ctx.r[11] = kMenuRow;
    ctx.r[12] = kStepByte;
    ctx.r[14] = kScriptPointer;
}

void pass_start(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x44, 0x60, 14);
    // r4 to r7 are snapshots: a state that writes these words later in the pass does not change
    // the copies.
    ctx.r[4] = lds16(kPad1Pressed);
    ctx.r[5] = lds16(kNbg0OffsetTarget);
    ctx.r[6] = lds16(kNbg0OffsetLevel);
    // page takes its step from this copy, not from the byte.
    st32(ctx.r[15] + kStepCopy, ld8(kStepByte));
    ctx.r[7] = lds8(kFileInMemory);
    ctx.r[0] = ld8(kSubModeByte);
}

void dispatch(const OverlayCode& c) {
    switch (c.ctx.r[0]) {
    case 0:
        c.run(0x5C, 0x60, 2);
        branch_poll(c.ctx, c.tm);
        setup(c);
        return;
    case 1:
        c.run(0x62, 0x68, 3);
        branch_poll(c.ctx, c.tm);
        menu(c);
        return;
    case 2:
        c.run(0x62, 0x74, 6);
        branch_poll(c.ctx, c.tm);
        page(c, 0);
        return;
    case 3:
        c.run(0x62, 0x80, 9);
        branch_poll(c.ctx, c.tm);
        page(c, 1);
        return;
    // An unknown state does no work of its own, but the tail still runs and the loop goes on.
    default:
        c.run(0x62, 0x8C, 12);
        branch_poll(c.ctx, c.tm);
    }
}

void tail(const OverlayCode& c) {
    c.run(kTail, kTail + 4, 2);
    c.call(p_mnk::f_06007F28, kTail + 2);
    c.call(f_060E7AC6, kTail + 6);
    c.run(kTail + 10, kTail + 12, 1);
    c.call(f_060E875C, kTail + 12, kMover);
    c.call(f_060E8850, kTail + 16);
    c.run(kTail + 20, kTail + 22, 1);
    c.call(p_mnk::f_0606116E, kTail + 22);
    c.run(kTail + 26, kTail + 30, 3);
    c.call(p_mnk::f_06061530, kTail + 30, 0x060900AC, 0x060900B0);
    c.run(kTail + 34, kTail + 36, 1);
    c.call(p_mnk::sample_controller_edges_0600562A, kTail + 36);
    c.run(kTail + 40, kTail + 42, 1);
    const u32 reset = c.call(p_mnk::f_0602231C, kTail + 42);
    c.run(kTail + 46, kTail + 48, 2);
    // A nonzero result leads to the same call that the menu makes for button B.
    if (reset != 0) {
        c.call(f_060E7BC8, kTail + 50);
    } else {
        branch_poll(c.ctx, c.tm);
    }
    c.run(kTail + 54, kTail + 56, 1);
    c.call(p_mnk::f_0604F6DE, kTail + 56);
    c.call(p_mnk::f_060154E6, kTail + 60);
    c.run(kTail + 64, kTail + 84, 10);
    st32(p_mnk::kSecondPassCounter, ld32(p_mnk::kSecondPassCounter) + 1);
    // The menu acts on each 32nd count, and the pages pass on bit 0x10, which flips every 16.
    st32(kFrameCounter, ld32(kFrameCounter) + 1);
}

} // namespace

} // namespace mode8

void f_060E7C88(SH2Context& ctx) {
    using namespace mode8;
    const OverlayCode c(ctx, r_060E7C88);
    c.run(0x00, 0x42, 28);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    set_registers(ctx);
    st32(ctx.r[15] + kChoiceAAt, kShipChoice);
    st32(ctx.r[15] + kChoiceBAt, kStageChoice);
    st32(ctx.r[15] + kChoiceCAt, kCategoryChoice);
    ctx.r[13] = 0;
    branch_poll(ctx, c.tm);
    for (;;) {
        // The mode is tested only between passes, so a state that changes it still gets its tail.
        // If it is not 8 on entry, no pass runs.
        c.run(0xAB2, 0xABA, 4);
        ctx.r[0] = ld8(kModeByte);
        if (ctx.r[0] != kMode) break;
        branch_poll(ctx, c.tm);
        pass_start(c);
        dispatch(c);
        tail(c);
    }
    c.run(0xABC, 0xAD2, 11);
    // Undoes the entry in reverse: the frame, the return address, then the eight saved registers.
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_e
