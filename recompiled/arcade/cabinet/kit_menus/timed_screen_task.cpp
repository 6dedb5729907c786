// The timed screen task: fade in, hold for the variant's number of passes,
// fade out, then end the screen loop. Each state stores the next one's
// address in the task's handler word; the fades are child tasks that clear
// bit 1 of this task's flags when they are done.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Runs one screen's life as a chain of task states, each a short routine that returns at once and
// leaves its progress in the task. Two entries differ only in the variant they store, which later
// selects the hold time; both lead to the fade-in, the wait for it, the count-down and the wait
// for the fade-out. A further entry skips straight to the fade-out. The flags and the counter live
// in a work block that a starting state must allocate before it touches them.
Routine r_06012B8A{module, 0x06012B8A, f_06012B8A, 5};
Routine r_06012B94{module, 0x06012B94, f_06012B94, 18};
Routine r_06012BB8{module, 0x06012BB8, f_06012BB8, 23};
Routine r_06012BE6{module, 0x06012BE6, f_06012BE6, 27};
Routine r_06012C1C{module, 0x06012C1C, f_06012C1C, 21};
Routine r_06012C46{module, 0x06012C46, f_06012C46, 19};
Routine r_06012C6C{module, 0x06012C6C, f_06012C6C, 23};

namespace {
using namespace task_state;
constexpr u32 kHoldTimes = 0x06026FA0;
constexpr u32 kFadeInStep = 8;
// The step is -8 as an unsigned word, 0xFFFFFFF8, so adding it counts down by wrapping.
constexpr u32 kFadeOutStep = u32(-8);
constexpr u32 kVariant = 13;

void set_variant(SH2Context& ctx, u32 variant) {
    const u32 task = ctx.r[4];
    ctx.r[0] = variant;
    st8(task + kVariant, ctx.r[0]);
    st32(task + kHandler, r_06012BB8.address);
    rts(ctx);
}
} // namespace

void f_06012B8A(SH2Context& ctx) {
    kit_entry(ctx, r_06012B8A);
    set_variant(ctx, 0);
}

void f_06012B94(SH2Context& ctx) {
    kit_entry(ctx, r_06012B94);
    set_variant(ctx, 1);
}

void f_06012BB8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06012BB8);
    enter_state(ctx);
    allocate_work(ctx, tm, 0x06012BC6);
    // Set before the fade starts: the child clears this bit, and a later store here would undo
    // that and hold the task in its waiting state.
    st32(work(ctx.r[14]) + kFlags, kFadeRunning);
    start_fade(ctx, tm, kit::kFadeIn, kFadeInStep, 0x06012BD4);
    st32(ctx.r[14] + kHandler, r_06012BE6.address);
    leave_state(ctx);
}

void f_06012BE6(SH2Context& ctx) {
    kit_entry(ctx, r_06012BE6);
    const u32 task = ctx.r[4];
    if ((ld32(work(task) + kFlags) & kFadeRunning) != 0) return rts(ctx);
    st32(task + kHandler, r_06012C1C.address);
    // The hold times are signed half-words, so variant 1 reads the one at 0x06026FA2.
    st32(work(task) + kCounter, lds16(kHoldTimes + 2 * lds8(task + kVariant)));
    rts(ctx);
}

void f_06012C1C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06012C1C);
    enter_state(ctx);
    // The count drops before it is tested: an entry of 1 ends the hold on the first pass, and an
    // entry has to be at least 1.
    const u32 counter = ld32(work(ctx.r[14]) + kCounter) - 1;
    st32(work(ctx.r[14]) + kCounter, counter);
    if (counter == 0) {
        st32(work(ctx.r[14]) + kFlags, kFadeRunning);
        st32(ctx.r[14] + kHandler, r_06012C46.address);
        start_fade(ctx, tm, kit::kFadeOut, kFadeOutStep, 0x06012C3E);
    }
    leave_state(ctx);
}

void f_06012C46(SH2Context& ctx) {
    kit_entry(ctx, r_06012C46);
    const u32 task = ctx.r[4];
    if ((ld32(work(task) + kFlags) & kFadeRunning) != 0) return rts(ctx);
    // Clearing the run flag is what ends the screen loop, so it waits until the fade-out has
    // finished.
    st32(kRunFlag, 0);
    st32(task + kHandler, 0);
    rts(ctx);
}

void f_06012C6C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06012C6C);
    enter_state(ctx);
    allocate_work(ctx, tm, 0x06012C7A);
    // The closing state is shared with the timed path; no variant or counter is needed here.
    st32(ctx.r[14] + kHandler, r_06012C46.address);
    st32(work(ctx.r[14]) + kFlags, kFadeRunning);
    start_fade(ctx, tm, kit::kFadeOut, kFadeOutStep, 0x06012C8A);
    leave_state(ctx);
}

} // namespace p_cabinet
