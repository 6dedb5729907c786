// The request server: one pass counts down the time-out, refreshes the drive's
// status, hands on the periodic-report flag and runs the step of every pending
// kind in order 0-7, ending early once more than 30 commands went out; the run
// repeats passes while work remains.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Carries queued CD requests through to their end. f_060678A6 is the blocking entry: it sets the
// countdown, repeats f_060676FC while that answers 1, and clears the countdown again. Within a
// pass, f_060677C8 tells whether a kind is idle and f_06067840 runs its step, both going by the
// same table. The state lives in the CD work record, where a request is queued by making its
// kind's word nonzero. A run ends with 0 when all is done, 2 for a layer fault, 3 for a time-out,
// or a step's negative code.
Routine r_060676FC{module, 0x060676FC, f_060676FC, 102};
Routine r_060677C8{module, 0x060677C8, f_060677C8, 60};
Routine r_06067840{module, 0x06067840, f_06067840, 47};
Routine r_0606789E{module, 0x0606789E, f_0606789E, 4};
Routine r_060678A6{module, 0x060678A6, f_060678A6, 16};

using namespace disc;

namespace {
struct Kind {
    u32 pending; // the kind's pending word in the work record
    SH2Fn step;  // its step routine
};
// The row is the kind's number as well as its turn in a pass, and f_060677C8 and f_06067840 both
// index by it, so moving a row changes both.
constexpr Kind kKinds[cd_request::kKinds] = {
    {cd_work::kFilterSetupState, f_060678C6}, {cd_work::kDeviceState, f_06067A40},
    {cd_work::kSizeState, f_06067AA2},        {cd_work::kTransferState, f_06067BF6},
    {cd_work::kDeleteState, f_06067C84},      {cd_work::kMoveState, f_06067D98},
    {cd_work::kConnectionState, f_06068094},  {cd_work::kDirectoryState, f_06067EBC},
};
// These share the answer with the steps' error codes, which are negative, so the two cannot be
// confused.
constexpr u32 kTimedOut = 3, kLayerFault = 2, kWorkRemains = 1;
// Every bit but 0x400 is set, so as a mask it clears that one flag and keeps the others.
constexpr u32 kClearReport = 0xFFFFFBFF;
} // namespace

void f_0606789E(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_0606789E);
    block(ctx, tm, {0x0606789E, 0x060678A4, 4});
    // The value counts server passes, not time. 0 switches the time-out off.
    st32(cd_work_record() + cd_work::kWaitCountdown, ctx.r[4]);
    rts(ctx);
}

void f_060677C8(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060677C8);
    u32* r = ctx.r;
    block(ctx, tm, {0x060677C8, 0x060677D6, 8});
    if (r[4] >= cd_request::kKinds) {
        block(ctx, tm, {0x06067834, 0x0606783E, 6});
        r[0] = 0;
        return rts(ctx);
    }
    block(ctx, tm, {0x060677D8 + 8 * r[4], 0x060677DE + 8 * r[4], 6});
    // 1 means idle and 0 means pending, the reverse of the word itself: after f_060670B2 has set
    // kDeviceState to 1, kind 1 gives 0 and its step runs.
    r[0] = ld32(cd_work_record() + kKinds[r[4]].pending) == 0 ? 1 : 0;
    rts(ctx);
}

// The step returns straight to the dispatcher's caller.
void f_06067840(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067840);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067840, 0x0606784E, 8});
    push(ctx, r[14]);
    if (r[4] >= cd_request::kKinds) {
        block(ctx, tm, {0x06067894, 0x0606789A, 4});
        // A number outside the table comes back as the answer and no step is run.
        r[0] = r[4];
        r[14] = pop(ctx);
        return rts(ctx);
    }
    block(ctx, tm, {0x06067850 + 8 * r[4], 0x06067856 + 8 * r[4], 5});
    // The step is looked up before r4 is replaced by the counter's address, because r4 is still
    // the index here.
    const SH2Fn step = kKinds[r[4]].step;
    r[4] = r[5];
    // The stack must be back as it was at entry before the jump, since the step ends the call in
    // this routine's place.
    r[14] = pop(ctx);
    jump(ctx, step);
}

void f_060676FC(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060676FC);
    u32* r = ctx.r;
    block(ctx, tm, {0x060676FC, 0x0606770E, 10});
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 4;
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x060677B2, 0x060677C2, 9});
        r[0] = result;
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 10);
        rts(ctx);
    };
    st32(r[15], 0); // the pass's command counter
    r[13] = 0;      // the work sum

    block(ctx, tm, {0x06067710, 0x06067716, 4});
    const u32 countdown = ld32(cd_work_record() + cd_work::kWaitCountdown);
    // 0 means no time-out is running. From 3, two passes go on with 2 and 1 left, and the third
    // reaches 0 and ends before any step is run.
    if (countdown != 0) {
        block(ctx, tm, {0x06067718, 0x06067722, 6});
        st32(cd_work_record() + cd_work::kWaitCountdown, countdown - 1);
        if (i32(ld32(cd_work_record() + cd_work::kWaitCountdown)) <= 0) {
            polled_call(ctx, tm, f_06068238, 0x06067726);
            return leave(kTimedOut);
        }
    }

    block(ctx, tm, {0x06067728, 0x0606772C, 3});
    r[4] = cd_work_record() + cd_work::kDriveStatus;
    polled_call(ctx, tm, f_060672DE, 0x0606772E);
    block(ctx, tm, {0x0606772E, 0x06067734, 4});
    // A layer error recorded by the refresh ends the pass before the report or any step is
    // handled.
    if (ld32(kCdLayerError) != 0) return leave(kLayerFault);

    block(ctx, tm, {0x06067736, 0x0606773A, 3});
    r[4] = cd_reg::kPeriodicReport;
    polled_call(ctx, tm, f_06068212, 0x0606773C);
    block(ctx, tm, {0x0606773C, 0x0606773E, 2});
    if (r[0] == 1) {
        block(ctx, tm, {0x06067740, 0x06067744, 3});
        // The flag is cleared before the routine is called, so a report that arrives while the
        // routine runs raises it anew and is seen by a later pass.
        r[4] = kClearReport;
        polled_call(ctx, tm, f_06064056, 0x06067746);
        block(ctx, tm, {0x06067746, 0x0606774E, 5});
        const u32 routine = ld32(cd_work_record() + cd_work::kReportRoutine);
        // A routine address of 0 means none is set; the flag has been cleared all the same.
        if (routine != 0) {
            block(ctx, tm, {0x06067750, 0x06067756, 4});
            r[4] = ld32(cd_work_record() + cd_work::kReportArgument);
            polled_via(ctx, tm, routine, cd_request::kReportReturn);
        }
    }

    for (r[14] = 0; r[14] < cd_request::kKinds; r[14]++) {
        block(ctx, tm, {0x06067768, 0x0606776C, 3});
        r[4] = r[14];
        polled_call(ctx, tm, f_060677C8, 0x0606776E);
        block(ctx, tm, {0x0606776E, 0x06067770, 2});
        if (r[0] == 0) {
            block(ctx, tm, {0x06067772, 0x06067776, 3});
            r[4] = r[14];
            r[5] = r[15];
            polled_call(ctx, tm, f_06067840, 0x06067778);
            block(ctx, tm, {0x06067778, 0x0606777C, 3});
            // A negative answer ends the pass at once, so the kinds after this one get no turn in
            // it.
            if (i32(r[0]) < 0) return leave(r[0]);
            block(ctx, tm, {0x0606777E, 0x06067786, 5});
            r[13] += r[0];
            // Tested after a step, so the step that passes the limit is still completed: 30
            // commands go on, 31 end the pass. Answering that work remains makes the run start
            // another pass, again from kind 0 and with a fresh counter.
            if (i32(ld32(r[15])) > i32(cd_request::kCommandsPerPass)) return leave(kWorkRemains);
        }
        block(ctx, tm, {0x06067788, 0x0606778E, 4});
        // Polled only when the loop really goes back, so not after the last kind.
        if (r[14] + 1 < cd_request::kKinds) branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06067790, 0x06067796, 4});
    // The steps' answers are summed, so a single positive one is enough to ask for another pass.
    leave(i32(r[13]) > 0 ? kWorkRemains : 0);
}

void f_060678A6(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060678A6);
    u32* r = ctx.r;
    block(ctx, tm, {0x060678A6, 0x060678AE, 5});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[4] = cd_request::kTimeout;
    polled_call(ctx, tm, f_0606789E, 0x060678B0);
    // The countdown also bounds this loop: each pass takes one off, so requests that never finish
    // end it with 3.
    do {
        polled_call(ctx, tm, f_060676FC, 0x060678B4);
        block(ctx, tm, {0x060678B4, 0x060678B8, 3});
        r[14] = r[0];
    } while (r[14] == kWorkRemains);
    block(ctx, tm, {0x060678BA, 0x060678BC, 2});
    // Switched off so that a later pass is not cut short by what was left of this countdown. The
    // result waits in r14 across the call.
    r[4] = 0;
    polled_call(ctx, tm, f_0606789E, 0x060678BE);
    block(ctx, tm, {0x060678BE, 0x060678C4, 4});
    r[0] = r[14];
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
