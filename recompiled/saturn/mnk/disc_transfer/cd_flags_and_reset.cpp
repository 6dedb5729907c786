// The CD layer's looks at the CD block's interrupt flags (the register itself,
// never the library's copy of the flags seen), its wait for a periodic
// report, the kept status byte carried into drive_status, and the reset of
// the work record's tables, lock and request state.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Reads the CD block's interrupt flags, turns them into 0 or 1 answers in r0, and puts the layer's
// work record back to its idle state. The wait for a report loops over the periodic-report test
// and, once that answers 1, calls the clearing routine, so a report seen is also used up. The
// status and reset routines reach their fields through the work record pointer, which must be
// bound before either runs. Values kept across a call sit in r13, r14 or on the emulated stack,
// and each routine restores what it pushed in reverse order.
Routine r_06068212{module, 0x06068212, f_06068212, 18};
Routine r_06068238{module, 0x06068238, f_06068238, 60};
Routine r_060682B0{module, 0x060682B0, f_060682B0, 16};
Routine r_060682F8{module, 0x060682F8, f_060682F8, 14};
Routine r_06068314{module, 0x06068314, f_06068314, 4};
Routine r_0606831C{module, 0x0606831C, f_0606831C, 20};

using namespace disc;

namespace {
// A count of tests, not a time: 0x5F34 allows 24372 failed looks before the wait gives up.
constexpr u32 kReportLimit = 0x5F34;
// Every bit of the 16 is set except 0x0400, so the periodic-report flag alone is cleared and the
// others stay as they are.
constexpr u32 kClearReport = 0xFBFF;
} // namespace

void f_06068212(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068212);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068212, 0x06068218, 4});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    polled_call(ctx, tm, f_0606404E, 0x0606821A);
    block(ctx, tm, {0x0606821A, 0x0606822A, 9});
    // One shared bit is enough: a mask of 0x0041 gives 1 when only 0x0040 is up. A mask of 0 gives
    // 0.
    r[0] = (r[0] & r[14]) != 0 ? 1 : 0;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060682F8(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060682F8);
    u32* r = ctx.r;
    block(ctx, tm, {0x060682F8, 0x060682FC, 3});
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_0606404E, 0x060682FE);
    block(ctx, tm, {0x060682FE, 0x06068310, 10});
    r[0] = (r[0] & cd_reg::kPeriodicReport) != 0 ? 1 : 0;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06068314(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068314);
    block(ctx, tm, {0x06068314, 0x06068318, 4});
    ctx.r[4] = kClearReport;
    // A jump, not a call: PR is left alone, so the routine jumped to returns straight to this
    // one's caller.
    jump(ctx, f_06064056);
}

void f_0606831C(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_0606831C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0606831C, 0x06068326, 6});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = 0;
    r[13] = kReportLimit;
    r[0] = 1;
    while (true) {
        polled_call(ctx, tm, f_060682F8, 0x0606832A);
        block(ctx, tm, {0x0606832A, 0x0606832C, 2});
        if (r[0] == 1) {
            polled_call(ctx, tm, f_06068314, 0x06068330);
            block(ctx, tm, 2);
            // Set after the clearing call, which is free to leave something else in r0.
            r[0] = 0;
            break;
        }
        block(ctx, tm, {0x06068334, 0x06068338, 3});
        r[14]++;
        // The count rises only after a failed test, so a report found on the last permitted look
        // still returns 0.
        if (i32(r[14]) >= i32(r[13])) {
            r[0] = 1;
            break;
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0606833A, 0x06068342, 5});
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060682B0(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060682B0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060682B0, 0x060682B6, 4});
    push(ctx, ctx.pr);
    r[15] -= cd_status::kSize;
    r[4] = r[15];
    polled_call(ctx, tm, f_06063C4E, 0x060682B8);
    block(ctx, tm, {0x060682B8, 0x060682C6, 8});
    // Sign-extended into r0, while the store keeps the low byte: a status of 0xFF is kept as 0xFF
    // and leaves r0 at 0xFFFFFFFF. The call's own result in r0 is lost here.
    r[0] = lds8(r[15] + cd_status::kStatus);
    st8(cd_work_record() + cd_work::kDriveStatus, r[0]);
    r[15] += cd_status::kSize;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Entry 23 of both tables keeps its value: the start-up's reservation of the
// CD block's own file-system filter and partition outlives a time-out.
void f_06068238(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068238);
    block(ctx, tm, {0x06068238, 0x0606823E, 4});
    for (u32 i = 0; i < cd_work::kReservedEntry; i++) {
        block(ctx, tm, {0x06068240, 0x0606824C, 7});
        st8(cd_work_record() + layer::kPartitionInUse + i, 0);
        st8(cd_work_record() + layer::kFilterInUse + i, 0);
        // Polls only when the loop goes round again; the last pass falls through.
        if (i + 1 < cd_work::kReservedEntry) branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0606824E, 0x060682AE, 47});
    // The transfer partition rests at 0xFFFFFFFF because 0 is a real entry of the partition table.
    constexpr struct {
        u32 offset, value;
    } stores[] = {
        {cd_work::kLockHeld, 0},
        {cd_work::kTransferPartition, 0xFFFFFFFF},
        {cd_work::kLockSerial, 0xFFFFFFFF},
        {cd_work::kWaitCountdown, 0},
        {cd_work::kReportRoutine, 0},
        {cd_work::kReportArgument, 0},
        {cd_work::kFilterSetupCount, 0},
        {cd_work::kFilterSetupState, 0},
        {cd_work::kDeviceState, 0},
        {cd_work::kSizeState, 0},
        {cd_work::kTransferState, 0},
        {cd_work::kDeleteState, 0},
        {cd_work::kMoveState, 0},
        {cd_work::kDirectoryState, 0},
        {cd_work::kConnectionCount, 0},
        {cd_work::kConnectionState, 0},
    };
    for (const auto& s : stores)
        st32(cd_work_record() + s.offset, s.value);
    rts(ctx);
}

} // namespace p_mnk
