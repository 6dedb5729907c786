// The peripheral library's initialisation: the mode and the request it
// prepares, the record tables in the caller's buffer, the SMPC's port
// registers, the handler behind the SMPC vector and the first request.
#include "recompiled/saturn/mnk/system_library/peripheral_request.h"

namespace p_mnk {

using namespace syslib;

Routine r_0606136C{module, 0x0606136C, f_0606136C, 190};

void f_0606136C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0606136C);
    u32* r = ctx.r;
    // 1. The interval is the stack argument's low byte.
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 level = r[15];
    const u32 interval = ld8(r[15] + 24 + 3);

    // 2-3.
    st8(periph::kUnfinished, 0);
    st8(periph::kResetFlag, 0);
    st32(periph::kResetCounter, 0);
    st8(periph::kIreg0Value, 0);
    st8(periph::kIreg1Value, 0);
    st8(periph::kIreg2Value, 0xF0);
    st8(smpc::kDdr1, 0);
    st8(smpc::kDdr2, 0);
    st8(smpc::kExle, 0);
    st8(smpc::kIosel, 0);

    // 4. What the mode asks for.
    st8(periph::kMode, r[4]);
    const u32 mode = ld8(periph::kMode);
    if (mode == 0) {
        st8(periph::kIreg0Value, 1);
        st8(periph::kIreg1Value, 0);
        st8(p_mnk::kSmpcStatusReady, 0);
    } else {
        if (mode == 1) {
            st8(periph::kIreg0Value, 0);
            st8(periph::kIreg1Value, 8);
        } else if (mode == 2) {
            st8(periph::kIreg0Value, 1);
            st8(periph::kIreg1Value, 8);
            st8(periph::kClockCopied, 0);
        }
        // 5. The record set-up.
        st8(periph::kCapacity, r[6]);
        st16(periph::kWanted, r[5]);
        st8(periph::kInterval, interval);
        st32(periph::kBuffer, r[7]);
        st32(periph::kIntervalCounter, 0);
        if (ld8(periph::kCapacity) > 15) st8(periph::kIreg1Value, ld8(periph::kIreg1Value) | 0x50);
        st32(periph::kBackClock, periph::kClockA);
        st32(p_mnk::kSmpcClockReading, periph::kClockB);
        st32(periph::kBackPorts, periph::kPortStatusA);
        st32(periph::kFrontPorts, periph::kPortStatusB);
        for (u32 entry = 0; entry < 4; entry += 2) {
            st8(periph::kPortStatusB + entry, periph::kAbsentType);
            st8(periph::kPortStatusB + entry + 1, 0);
        }
        const u32 buffer = ld32(periph::kBuffer);
        const u32 step = (ld8(periph::kCapacity) + 2) * ld16(periph::kWanted);
        st32(periph::kFrontRecords, buffer);
        st32(periph::kBackRecords, buffer + step);
        st32(periph::kStaging, buffer + 2 * step);
        st8(periph::kNewClock, 0);
        polled_call(ctx, tm, f_06061DDE, 0x0606147A);
    }

    // 6. The handler and the unmasked interrupt, at level 15.
    save_level(ctx, level);
    r[4] = kSmpcVector;
    r[5] = 0x0606174A;
    polled_call(ctx, tm, f_06062408, 0x060614A0);
    r[4] = kUnmaskSmpc;
    r[5] = 0;
    polled_via(ctx, tm, ld32(kBiosChangeMask), 0x060614AC);
    st8(periph::kRequestState, periph::kIdle);
    restore_level(ctx, level);

    // 7. The request routine's result is the initialisation's.
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    request_intback(ctx);
}

} // namespace p_mnk
