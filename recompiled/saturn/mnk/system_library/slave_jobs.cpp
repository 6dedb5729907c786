// The slave CPU's jobs: its restart in the job loop, the post of a job and the
// master's wait for it. The two CPUs ring each other through their input
// capture flags; each makes a cache purge request before it reads what the
// other wrote.
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

using namespace syslib::slave_job;

// The issue units of one pass of each wait. The branch back polls nothing in
// load timing, so without the pass's charge the SMPC's busy time or the
// slave's turn would never come.
// The pointer cell's literal, the pointer, the flag byte, the test, the branch.
constexpr u32 kSmpcPassUnits = 10;
// The counter's load and increment, its store and reload, the limit's literal,
// the compare and the branch.
constexpr u32 kDelayPassUnits = 15;
// The FTCSR byte, the test and the branch.
constexpr u32 kDoorbellPassUnits = 6;

// Until the SMPC has taken its last command; the cell is read afresh each turn.
void wait_for_smpc(SH2Context& ctx, const Timing& tm) {
    for (;;) {
        block(ctx, tm, kSmpcPassUnits);
        if ((ld8(ld32(kStatusFlagPointer)) & 1) == 0) return;
        branch_poll(ctx, tm);
    }
}
// Until the other CPU's doorbell has raised the input-capture flag, the FTCSR
// byte and the flag as the caller holds them.
void wait_for_doorbell(SH2Context& ctx, const Timing& tm, u32 ftcsr, u32 capture) {
    for (;;) {
        block(ctx, tm, kDoorbellPassUnits);
        if ((ld8(ftcsr) & capture) != 0) return;
        branch_poll(ctx, tm);
    }
}

} // namespace

Routine r_06064268{module, 0x06064268, f_06064268, 57};
Routine r_060642DA{module, 0x060642DA, f_060642DA, 40};
Routine r_0606432E{module, 0x0606432E, f_0606432E, 8};
Routine r_0606433E{module, 0x0606433E, f_0606433E, 16};

// Slave off, its boot entry set to the job loop, slave on.
void f_06064268(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064268);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The frame, TIER's write and the long's clear.
    block(ctx, tm, 12);
    r[15] -= 4;
    const u32 counter = r[15];
    st8(kTier, 1);
    st32(kCleared, 0);
    wait_for_smpc(ctx, tm);
    // The flag's set and the command's load and store, each through its pointer.
    block(ctx, tm, 20);
    st8(ld32(kStatusFlagPointer), 1);
    st8(ld32(kCommandPointer), ld8(kFirstCommand));
    wait_for_smpc(ctx, tm);
    block(ctx, tm, 4);
    st16(counter, 0);
    for (;;) {
        block(ctx, tm, kDelayPassUnits);
        if (ld16(counter) >= kStartDelay) break;
        st16(counter, ld16(counter) + 1);
        branch_poll(ctx, tm);
    }
    // The boot entry's store, then the flag and the second command as before.
    block(ctx, tm, 27);
    st32(ld32(kBootCellPointer), kJobLoop);
    st8(ld32(kStatusFlagPointer), 1);
    st8(ld32(kCommandPointer), ld8(kSecondCommand));
    wait_for_smpc(ctx, tm);
    block(ctx, tm, 3);
    r[15] += 4;
    rts(ctx);
}

// The slave's boot entry. It waits on its doorbell with r14 on FTCSR and its
// boot stack untouched, which is how the runtime knows it parked; it leaves
// only by the slave's reset.
void f_060642DA(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060642DA);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    sh2_set_sr(ctx, (sh2_sr(ctx) & 0xFFFFFF0F) | 0xF0);
    st16(kIpra, 0);
    st16(kIprb, 0);
    block(ctx, tm, 9);
    st8(kTier, 1);
    r[8] = kCacheControlWord;
    r[9] = kMasterDoorbell;
    r[10] = 0xFFFF;
    r[11] = 0;
    r[12] = kUncached;
    r[13] = kCapture;
    r[14] = kFtcsr;
    for (;;) {
        // r14 and r13 hold FTCSR and the capture flag, as a parked slave must;
        // the wait and the clear go through them.
        wait_for_doorbell(ctx, tm, r[14], r[13]);
        st8(r[14], r[11]);
        // A job of 0 is dropped unanswered.
        if (ld32(kRoutine + r[12]) == 0) {
            branch_poll(ctx, tm);
            continue;
        }
        st16(r[8], ld16(r[8]) | kPurgeRequest);
        const u32 job = ld32(kRoutine + r[12]);
        r[4] = ld32(kArgument);
        branch_poll(ctx, tm);
        call_via(ctx, job, kJobReturn);
        st16(r[9], r[10]);
        branch_poll(ctx, tm);
    }
}

void f_0606432E(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606432E);
    // One block: both stores, the doorbell's write and the return.
    block(ctx, frame.tm, 15);
    st32(kRoutine, ctx.r[4]);
    st32(kArgument, ctx.r[5]);
    st16(kSlaveDoorbell, 0xFFFF);
    rts(ctx);
}

// No time-out: the slave's doorbell must come. The whole of FTCSR is cleared.
void f_0606433E(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606433E);
    wait_for_doorbell(ctx, frame.tm, kFtcsr, kCapture);
    // The clear, the purge request's read-modify-write and the return.
    block(ctx, frame.tm, 13);
    st8(kFtcsr, 0);
    st16(kCacheControlWord, ld16(kCacheControlWord) | kPurgeRequest);
    rts(ctx);
}

} // namespace p_mnk
