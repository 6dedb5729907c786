// The slave SH-2 as a worker for one job at a time: its restart through the
// SMPC onto the job loop, the loop itself, and the master's post and wait.
// The signals are the two CPUs' FRT input captures; the runtime passes the
// turn at them, so the two never run at once.
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv {

Routine r_0605EE28{module, 0x0605EE28, f_0605EE28, 57};
Routine r_0605EE9A{module, 0x0605EE9A, f_0605EE9A, 42};
Routine r_0605EEEE{module, 0x0605EEEE, f_0605EEEE, 8};
Routine r_0605EEFE{module, 0x0605EEFE, f_0605EEFE, 58};

namespace {
using namespace syslib;

constexpr u32 kTier = 0xFFFFFE10;
constexpr u32 kFtcsr = 0xFFFFFE11;
constexpr u32 kIpra = 0xFFFFFEE2;
constexpr u32 kIprb = 0xFFFFFE60;
constexpr u32 kCacheControlWord = 0xFFFFFE92;
constexpr u32 kSlaveSignal = 0x21000000;
constexpr u32 kMasterSignal = 0x21800000;
constexpr u32 kCacheThrough = 0x20000000;
constexpr u32 kInputCapture = 0x80;
constexpr u32 kNoFrtInterrupts = 0x01;
constexpr u32 kDelay = 1000;
// A pass of each wait: a byte load, a test and the branch back.
constexpr u32 kPassUnits = 6;

void await_smpc(SH2Context& ctx) {
    while ((ld8(ld32(slave::kStatusFlagPointer)) & 1) != 0)
        wait_pass(ctx, kPassUnits);
}
void smpc_command(SH2Context& ctx, u32 command_byte) {
    st8(ld32(slave::kStatusFlagPointer), 1);
    st8(ld32(slave::kCommandRegisterPointer), ld8(command_byte));
    await_smpc(ctx);
}
// A word access: CCR goes back as read, bit 4 of the byte after it is set.
void mark_cache_word() {
    st16(kCacheControlWord, ld16(kCacheControlWord) | 0x10);
}
} // namespace

void f_0605EE28(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605EE28);
    u32* r = ctx.r;
    r[15] -= 4;
    st8(kTier, kNoFrtInterrupts);
    st32(slave::kJobSpare, 0);
    await_smpc(ctx);
    smpc_command(ctx, slave::kSlaveOffCommand);
    st16(r[15], 0);
    while (ld16(r[15]) < kDelay) {
        st16(r[15], ld16(r[15]) + 1);
        branch_poll(ctx, tm);
    }
    st32(ld32(slave::kStartVectorPointer), 0x0605EE9A);
    smpc_command(ctx, slave::kSlaveOnCommand);
    r[15] += 4;
    rts(ctx);
}

// Never returns: only the slave's reset leaves it. The routine cell is not
// cleared, so every signal runs the posted routine once more; a signal with
// no routine posted is taken without a completion signal.
void f_0605EE9A(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605EE9A);
    u32* r = ctx.r;
    ctx.i = 15;
    st16(kIpra, 0);
    st16(kIprb, 0);
    st8(kTier, kNoFrtInterrupts);
    r[8] = kCacheControlWord;
    r[9] = kMasterSignal;
    r[10] = 0xFFFF;
    r[11] = 0;
    r[12] = kCacheThrough;
    r[13] = kInputCapture;
    r[14] = kFtcsr;
    for (;;) {
        while ((ld8(r[14]) & r[13]) == 0)
            branch_poll(ctx, tm);
        st8(r[14], r[11]);
        if (ld32(r[12] | slave::kJobRoutine) == 0) {
            branch_poll(ctx, tm);
            continue;
        }
        mark_cache_word();
        const u32 job = ld32(r[12] | slave::kJobRoutine);
        r[4] = ld32(slave::kJobArgument);
        polled_via(ctx, tm, job, 0x0605EEEA);
        st16(r[9], r[10]);
        branch_poll(ctx, tm);
    }
}

void f_0605EEEE(SH2Context& ctx) {
    library_entry(ctx, r_0605EEEE);
    st32(slave::kJobRoutine, ctx.r[4]);
    st32(slave::kJobArgument, ctx.r[5]);
    st16(kSlaveSignal, 0xFFFF);
    rts(ctx);
}

// Each pass's poll gives a running slave its turn, so the job runs to its end.
void f_0605EEFE(SH2Context& ctx) {
    library_entry(ctx, r_0605EEFE);
    while ((ld8(kFtcsr) & kInputCapture) == 0)
        wait_pass(ctx, kPassUnits);
    st8(kFtcsr, 0);
    mark_cache_word();
    rts(ctx);
}

} // namespace p_stv
