// The background controller object and its list runner: the sequence list
// counts waits from its previous mark, the cue list waits for values of a
// 15-bit frame clock; both hand every command item to the interpreter.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Runs one background controller, passed in r4, one step per call. In state 0 f_06024D34 prepares
// the active entries, loads both list pointers and clears the counters; in state 1 it runs the
// lists through f_0602416A and then hands the active entries to f_060248DE. The lists keep their
// place and their timing in the controller between calls. Setup has to come first, because it
// supplies the pointers and zeroes the clock and the wait count that the lists are timed by.
Routine r_0602416A{module, 0x0602416A, f_0602416A, 63};
Routine r_06024D34{module, 0x06024D34, f_06024D34, 86};

void f_0602416A(SH2Context& ctx) {
    enter(ctx, r_0602416A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[13] = r[4];
    // The clock advances on each call, even when both list pointers are null, and wraps from
    // 0x7FFF to 0. Setup leaves it at 0, so the first run after setup starts at 1.
    r[0] = (ld16(r[13] + controller::kCueClock) + 1) & 0x7FFF;
    st16(r[13] + controller::kCueClock, r[0]);
    r[14] = ld32(r[13] + controller::kSequencePointer);
    if (r[14] != 0) {
        for (;;) {
            block(ctx, tm, 5);
            r[0] = ld16(r[14]);
            // Bit 15 marks a command. The interpreter gets the item in r4 and this list's own loop
            // counters in r5, and returns the next item in r0. A run of commands is worked off in
            // one call; the loop ends at a wait that is not yet due.
            if (r[0] & 0x8000) {
                block(ctx, tm, 4);
                r[4] = r[14];
                r[5] = r[13] + controller::kSequenceLoopCounters;
                branch_poll(ctx, tm);
                call(ctx, f_060239EC, 0x06024190);
                r[14] = r[0];
                branch_poll(ctx, tm);
                continue;
            }
            block(ctx, tm, 8);
            // The count is compared as it was before the increment. A wait of 2 sees 0 in the call
            // that reaches it, 1 in the next and 2 in the one after, where it passes; a wait of 0
            // passes at once.
            r[1] = ld16(r[13] + controller::kSequenceWait);
            st16(r[13] + controller::kSequenceWait, r[1] + 1);
            if (r[1] != r[0]) {
                block(ctx, tm, 2);
                st32(r[13] + controller::kSequencePointer, r[14]);
                break;
            }
            block(ctx, tm, 3);
            // The next wait is counted from this mark, so the count restarts at 0.
            st16(r[13] + controller::kSequenceWait, 0);
            r[14] += 4;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 4);
    r[14] = ld32(r[13] + controller::kCuePointer);
    if (r[14] != 0) {
        for (;;) {
            block(ctx, tm, 5);
            r[0] = ld16(r[14]);
            if (r[0] & 0x8000) {
                block(ctx, tm, 4);
                r[4] = r[14];
                r[5] = r[13] + controller::kCueLoopCounters;
                branch_poll(ctx, tm);
                call(ctx, f_060239EC, 0x060241E0);
                r[14] = r[0];
                branch_poll(ctx, tm);
                continue;
            }
            block(ctx, tm, 5);
            r[1] = ld16(r[13] + controller::kCueClock);
            // The test is for equality, so a cue whose value the clock has already gone by holds
            // up the list until the clock wraps round to it.
            if (r[1] != r[0]) {
                block(ctx, tm, 2);
                st32(r[13] + controller::kCuePointer, r[14]);
                break;
            }
            block(ctx, tm, 2);
            r[14] += 4;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

namespace {

// Entries 0 to 4 whose active bit is set, each flag word read at its turn.
void for_active_entries(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    // The cursor stays in r14 and the index in r12 across the call, and f_06024D34 keeps the
    // controller in r13, so the routine has to preserve all three.
    r[14] = kLinkedEntryTable;
    r[12] = 0;
    for (;;) {
        block(ctx, tm, 5);
        r[0] = ld16(r[14] + entry::kFlags);
        if (r[0] & entry_flag::kActive) {
            block(ctx, tm, 2);
            r[4] = r[14];
            branch_poll(ctx, tm);
            call(ctx, routine, ret);
        }
        block(ctx, tm, 5);
        r[12] += 1;
        r[14] += kLinkedEntrySize;
        if (r[12] >= kLinkedEntries) return;
        branch_poll(ctx, tm);
    }
}

} // namespace

void f_06024D34(SH2Context& ctx) {
    enter(ctx, r_06024D34);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[13] = r[4];
    r[0] = ld8(r[13] + controller::kState);
    if (r[0] == 0) {
        for_active_entries(ctx, tm, f_060244B0, 0x06024D5E);
        block(ctx, tm, 24);
        r[0] = 0;
        // A zero start pointer leaves its list switched off, since f_0602416A skips a null
        // pointer.
        st32(r[13] + controller::kSequencePointer, ld32(kSequenceStart));
        st32(r[13] + controller::kCuePointer, ld32(kCueStart));
        st16(r[13] + controller::kCueClock, r[0]);
        st16(r[13] + controller::kSequenceWait, r[0]);
        st32(kBackgroundDistance, r[0]);
        st16(r[13] + controller::kCueLoopCounters, r[0]);
        st16(r[13] + controller::kCueLoopCounters + 2, r[0]);
        st16(r[13] + controller::kSequenceLoopCounters, r[0]);
        st16(r[13] + controller::kSequenceLoopCounters + 2, r[0]);
        // The lists first run on the next call. A state other than 0 or 1 does nothing.
        st8(r[13] + controller::kState, 1);
    } else if (r[0] == 1) {
        block(ctx, tm, 2);
        r[4] = r[13];
        branch_poll(ctx, tm);
        call(ctx, f_0602416A, 0x06024DB2);
        for_active_entries(ctx, tm, f_060248DE, 0x06024DC6);
    }
    block(ctx, tm, 7);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
