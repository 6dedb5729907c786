// The small routines with which the SMPC interrupt handler turns a block of
// output registers into peripheral records, and the exchange reset that runs
// before every request.
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

using namespace syslib;

Routine r_06061CFC{module, 0x06061CFC, f_06061CFC, 10};
Routine r_06061D14{module, 0x06061D14, f_06061D14, 20};
Routine r_06061D60{module, 0x06061D60, f_06061D60, 22};
Routine r_06061D96{module, 0x06061D96, f_06061D96, 30};
Routine r_06061DDE{module, 0x06061DDE, f_06061DDE, 36};
Routine r_06061F1E{module, 0x06061F1E, f_06061F1E, 11};
Routine r_06061F38{module, 0x06061F38, f_06061F38, 11};

void f_06061CFC(SH2Context& ctx) {
    helper_entry(ctx, r_06061CFC);
    if (i32(ld32(periph::kFilled)) >= i32(ld16(periph::kWanted)))
        st8(periph::kRequestState, periph::kTableFull);
    rts(ctx);
}

void f_06061D14(SH2Context& ctx) {
    helper_entry(ctx, r_06061D14);
    if (ld32(periph::kOregPointer) >= smpc::kSr && (ld8(smpc::kSr) & smpc::kSrMore) == smpc::kSrMore)
        st8(periph::kRequestState, periph::kRunning);
    rts(ctx);
}

void f_06061D60(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06061D60);
    u32* r = ctx.r;
    st32(periph::kCopySource, ld32(periph::kStaging));
    st32(periph::kStagingWrite, ld32(periph::kStaging));
    st8(periph::kCopyStride, 1);
    bool first = true;
    while (ld32(periph::kOregPointer) < r[4]) {
        if (!first) branch_poll(ctx, tm);
        first = false;
        // The pass: both pointers' loads, the byte's copy, both steps and stores, the compare and the branch.
        block(ctx, tm, 28);
        const u32 oreg = ld32(periph::kOregPointer);
        const u32 to = ld32(periph::kStagingWrite);
        st8(to, ld8(oreg));
        st32(periph::kStagingWrite, to + 1);
        st32(periph::kOregPointer, oreg + 2);
    }
    rts(ctx);
}

void f_06061D96(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06061D96);
    const u32 record = current_record();
    const u32 source = ld32(periph::kCopySource), stride = ld8(periph::kCopyStride);
    const u32 count = ld8(periph::kCopyCount);
    for (u32 i = 0; i < count; i++) {
        if (i != 0) branch_poll(ctx, tm);
        // The pass: the source byte, its store, the steps, the compare and the branch.
        block(ctx, tm, 12);
        st8(record + 2 + i, ld8(source + i * stride));
    }
    rts(ctx);
}

void f_06061DDE(SH2Context& ctx) {
    helper_entry(ctx, r_06061DDE);
    st8(periph::kIdFlag, 1);
    for (u32 flag = periph::kExtensionFlag; flag <= periph::kOverflowFlag; flag++)
        st8(flag, 0);
    st8(periph::kClockCopied, 0);
    st32(periph::kFilled, 0);
    st32(periph::kPortsFinished, 0);
    st32(periph::kStatusBytesRead, 0);
    st32(periph::kLeft, 0);
    st8(periph::kIreg0Shadow, 0);
    const u32 ports = ld32(periph::kBackPorts);
    for (u32 entry = 0; entry < 4; entry += 2) {
        st8(ports + entry, periph::kAbsentType);
        st8(ports + entry + 1, 0);
    }
    ctx.r[0] = 0;
    rts(ctx);
}

void f_06061F1E(SH2Context& ctx) {
    straight_entry(ctx, r_06061F1E);
    st8(current_record(), ctx.r[4]);
    rts(ctx);
}

void f_06061F38(SH2Context& ctx) {
    straight_entry(ctx, r_06061F38);
    st8(current_record() + 1, ctx.r[4]);
    rts(ctx);
}

} // namespace p_mnk
