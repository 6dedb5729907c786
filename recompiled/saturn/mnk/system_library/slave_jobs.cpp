// The slave CPU's jobs: its restart in the job loop, the post of a job and the
// master's wait for it. The two CPUs ring each other through their input
// capture flags; each makes a cache purge request before it reads what the
// other wrote.
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

using namespace syslib::slave_job;

// Until the SMPC has taken its last command; the cell is read afresh each turn.
void wait_for_smpc(SH2Context& ctx, const Timing& tm) {
    while ((ld8(ld32(kStatusFlagPointer)) & 1) != 0)
        branch_poll(ctx, tm);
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
    r[15] -= 4;
    const u32 counter = r[15];
    st8(kTier, 1);
    st32(kCleared, 0);
    wait_for_smpc(ctx, tm);
    st8(ld32(kStatusFlagPointer), 1);
    st8(ld32(kCommandPointer), ld8(kFirstCommand));
    wait_for_smpc(ctx, tm);
    for (st16(counter, 0); ld16(counter) < kStartDelay; st16(counter, ld16(counter) + 1))
        branch_poll(ctx, tm);
    st32(ld32(kBootCellPointer), kJobLoop);
    st8(ld32(kStatusFlagPointer), 1);
    st8(ld32(kCommandPointer), ld8(kSecondCommand));
    wait_for_smpc(ctx, tm);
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
        while ((ld8(r[14]) & r[13]) == 0)
            branch_poll(ctx, tm);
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
    st32(kRoutine, ctx.r[4]);
    st32(kArgument, ctx.r[5]);
    st16(kSlaveDoorbell, 0xFFFF);
    rts(ctx);
}

// No time-out: the slave's doorbell must come. The whole of FTCSR is cleared.
void f_0606433E(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_0606433E);
    while ((ld8(kFtcsr) & kCapture) == 0)
        branch_poll(ctx, frame.tm);
    st8(kFtcsr, 0);
    st16(kCacheControlWord, ld16(kCacheControlWord) | kPurgeRequest);
    rts(ctx);
}

} // namespace p_mnk
