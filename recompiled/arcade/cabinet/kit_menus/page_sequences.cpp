// The pages' sequencing tasks: each routine is one state, which names the
// next by storing its address in the task's handler word (0 ends the task).
// A page ends when a state clears the run flag; the frame loop then finishes
// the frame and leaves.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/kit_menus/kit_menus_memory.h"

namespace p_cabinet {

// Runs timed screen sequences as small state machines, one state per call of the task. A first
// state gets a work block through allocate_work, and later states keep their countdown and flags
// there, so it must run before them; the single-state f_06010718 needs none. The task comes in r4,
// and states that use enter_state read it from r14 afterwards.
Routine r_06010446{module, 0x06010446, f_06010446, 29};
Routine r_06010480{module, 0x06010480, f_06010480, 15};
Routine r_0601049E{module, 0x0601049E, f_0601049E, 49};
Routine r_06010500{module, 0x06010500, f_06010500, 23};
Routine r_0601052E{module, 0x0601052E, f_0601052E, 21};
Routine r_06010558{module, 0x06010558, f_06010558, 21};
Routine r_06010582{module, 0x06010582, f_06010582, 19};
Routine r_060105A8{module, 0x060105A8, f_060105A8, 21};
Routine r_060105D2{module, 0x060105D2, f_060105D2, 74};
Routine r_06010666{module, 0x06010666, f_06010666, 27};
Routine r_0601069C{module, 0x0601069C, f_0601069C, 26};
Routine r_060106D0{module, 0x060106D0, f_060106D0, 19};
Routine r_060106F6{module, 0x060106F6, f_060106F6, 17};
Routine r_06010718{module, 0x06010718, f_06010718, 19};
Routine r_0601073E{module, 0x0601073E, f_0601073E, 29};
Routine r_06010778{module, 0x06010778, f_06010778, 14};

namespace {
using namespace task_state;
constexpr u32 kPictureDone = 1;
constexpr u32 kQuitBit = 0x40;     // in the firmware's settings long
constexpr u32 kLeaveBit = 0x100;   // in the firmware's status long
constexpr u32 kPictureSequence = 0x06011454;
constexpr u32 kPromptTexts[2] = {0x06026974, 0x06026994};
constexpr u32 kPromptAttribute = 0x2000;

// The switch takes effect when the task next runs; the rest of the current state still completes.
void set_handler(u32 task, const Routine& next) {
    st32(task + kHandler, next.address);
}
// The counter counted down; true when it has just reached 0.
bool count_down(u32 task) {
    // Decrements before testing, so a counter loaded with 29 gives true on the 29th call. Loading
    // 0 would wrap to 0xFFFFFFFF.
    const u32 left = ld32(work(task) + kCounter) - 1;
    st32(work(task) + kCounter, left);
    return left == 0;
}
void end_page() {
    st32(kRunFlag, 0);
}
void display(bool on) {
    image_rmw16(0x00, on ? 0xFFFF : 0x7FFF, on ? 0x8000 : 0);
}
// The waiting states hold until this bit clears; the state before them sets it.
bool fading(u32 task) {
    return (ld32(work(task) + kFlags) & kFadeRunning) != 0;
}
} // namespace

// Sequence 1.
void f_06010446(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010446);
    enter_state(ctx);
    allocate_work(ctx, tm, 0x06010454);
    set_handler(ctx.r[14], r_06010480);
    leave_state(ctx);
}

void f_06010480(SH2Context& ctx) {
    kit_entry(ctx, r_06010480);
    display(true);
    st32(work(ctx.r[4]) + kCounter, 29);
    set_handler(ctx.r[4], r_0601049E);
    rts(ctx);
}

// The ROM routine is called until its result's low byte is 0, within the one pass.
void f_0601049E(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601049E);
    u32* r = ctx.r;
    enter_state(ctx);
    // The body runs once: after 0 the counter wraps, so with the quit bit clear the task stays on
    // this state and just counts.
    if (count_down(r[14])) {
        r[4] = 1;
        polled_via(ctx, tm, ld32(service::kStartNotice), 0x060104B8);
        if ((ld32(kBoardConfigWord) & kQuitBit) != 0) {
            do {
                // Set again on each turn because a call may change r4 to r7.
                r[4] = r[5] = r[6] = r[7] = 0;
                polled_via(ctx, tm, ld32(service::kFieldRoutineRom), 0x060104D2);
            } while ((r[0] & 0xFF) != 0);
            st32(r[14] + kHandler, 0);
        }
    }
    leave_state(ctx);
}

// Sequence 2.
void f_06010500(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010500);
    enter_state(ctx);
    allocate_work(ctx, tm, 0x0601050E);
    // The flag goes up before the fade starts, so f_0601052E cannot find it clear too early and
    // skip the wait.
    st32(work(ctx.r[14]) + kFlags, kFadeRunning);
    start_fade(ctx, tm, kit::kFadeIn, 4, 0x0601051A);
    set_handler(ctx.r[14], r_0601052E);
    leave_state(ctx);
}

void f_0601052E(SH2Context& ctx) {
    kit_entry(ctx, r_0601052E);
    const u32 task = ctx.r[4];
    // Leaves the handler alone while the fade runs, so this state is tried again on the next call.
    if (fading(task)) return rts(ctx);
    set_handler(task, r_06010558);
    // f_06010558 then waits 300 calls before it fades out.
    st32(work(task) + kCounter, 300);
    rts(ctx);
}

void f_06010558(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010558);
    enter_state(ctx);
    if (count_down(ctx.r[14])) {
        st32(work(ctx.r[14]) + kFlags, kFadeRunning);
        set_handler(ctx.r[14], r_06010582);
        start_fade(ctx, tm, kit::kFadeOut, u32(-4), 0x06010576);
    }
    leave_state(ctx);
}

void f_06010582(SH2Context& ctx) {
    kit_entry(ctx, r_06010582);
    const u32 task = ctx.r[4];
    if (fading(task)) return rts(ctx);
    end_page();
    st32(task + kHandler, 0);
    rts(ctx);
}

// Sequence 3.
void f_060105A8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060105A8);
    enter_state(ctx);
    allocate_work(ctx, tm, 0x060105B6);
    const u32 flags = work(ctx.r[14]) + kFlags;
    // Cleared before the child starts, so a done mark left in the block cannot end the page at
    // once.
    st32(flags, ld32(flags) & ~kPictureDone);
    start_child(ctx, tm, kPictureSequence, 0x060105C4);
    set_handler(ctx.r[14], r_060105D2);
    leave_state(ctx);
}

// The prompt blinks with bit 5 of the frame count while the ROM routine allows it.
void f_060105D2(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060105D2);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[13] = work(r[4]);
    polled_via(ctx, tm, ld32(service::kPromptCheckRom), 0x060105E4);
    if (r[0] == 0) {
        // Frame counts 0 to 31 print the blank text, 32 to 63 the prompt. When the check returns
        // nonzero neither is printed and the lines stay as they are.
        const bool shown = (ld32(kFrameCounter) & 0x20) != 0;
        for (u32 line = 0; line < 2; line++) {
            kit_cursor_to(ctx, tm, 4 + line, 0x06010600 + 0x20 * line);
            kit_print(ctx, tm, kPromptAttribute, shown ? kPromptTexts[line] : kBlankText,
                      0x0601060A + 0x20 * line);
        }
    }
    // Tested whatever the check returned, so the page can end with the prompt off.
    if ((ld32(r[13] + kFlags) & kPictureDone) != 0) end_page();
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

// Sequence 4.
void f_06010666(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010666);
    enter_state(ctx);
    allocate_work(ctx, tm, 0x06010674);
    // The fade flag is not set here and the next state does not wait on it: the 300 calls of the
    // hold start along with the fade.
    start_fade(ctx, tm, kit::kFadeIn, 8, 0x0601067E);
    set_handler(ctx.r[14], r_0601069C);
    st32(work(ctx.r[14]) + kCounter, 300);
    leave_state(ctx);
}

void f_0601069C(SH2Context& ctx) {
    kit_entry(ctx, r_0601069C);
    if (count_down(ctx.r[4])) set_handler(ctx.r[4], r_060106D0);
    rts(ctx);
}

void f_060106D0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060106D0);
    enter_state(ctx);
    // f_060106F6 tests this flag next, so it must be up before that state runs.
    st32(work(ctx.r[14]) + kFlags, kFadeRunning);
    start_fade(ctx, tm, kit::kFadeOut, u32(-8), 0x060106E4);
    set_handler(ctx.r[14], r_060106F6);
    leave_state(ctx);
}

void f_060106F6(SH2Context& ctx) {
    kit_entry(ctx, r_060106F6);
    // The handler stays in place, so if the task runs again it clears the run flag once more,
    // which changes nothing.
    if (!fading(ctx.r[4])) end_page();
    rts(ctx);
}

// Sequence 5.
void f_06010718(SH2Context& ctx) {
    kit_entry(ctx, r_06010718);
    if ((ld32(kFirmwareStatusWord) & kLeaveBit) != 0) {
        display(false);
        end_page();
    }
    rts(ctx);
}

// Sequence 6.
void f_0601073E(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601073E);
    enter_state(ctx);
    allocate_work(ctx, tm, 0x0601074C);
    // f_06010778 ends the page on its 120th call.
    st32(work(ctx.r[14]) + kCounter, 120);
    set_handler(ctx.r[14], r_06010778);
    leave_state(ctx);
}

void f_06010778(SH2Context& ctx) {
    kit_entry(ctx, r_06010778);
    if (count_down(ctx.r[4])) end_page();
    rts(ctx);
}

} // namespace p_cabinet
