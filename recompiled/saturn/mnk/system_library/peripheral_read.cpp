// The per-frame read of the peripheral library and the request routine that
// issues INTBACK. The read ends whatever exchange is running, completes it
// when the SMPC has not delivered all of it, publishes it by swapping the
// front and back tables, and starts the next one.
#include "recompiled/saturn/mnk/system_library/peripheral_request.h"

namespace p_mnk {

using namespace syslib;

Routine r_06061530{module, 0x06061530, f_06061530, 230};

namespace syslib {

void request_intback(SH2Context& ctx) {
    if (ld8(periph::kRequestState) == periph::kGivenUp) {
        ctx.r[0] = 1;
        return rts(ctx);
    }
    st8(periph::kRequestState, periph::kAbandoned);
    if (ld8(smpc::kSf) & 1) {
        ctx.r[0] = 1;
        return rts(ctx);
    }
    st8(smpc::kSf, 1);
    st8(smpc::kIreg0, ld8(periph::kIreg0Value));
    st8(smpc::kIreg1, ld8(periph::kIreg1Value));
    st8(smpc::kIreg2, ld8(periph::kIreg2Value));
    st8(smpc::kComreg, smpc::kIntback);
    st8(periph::kRequestState, periph::kRunning);
    ctx.r[0] = 0;
    rts(ctx);
}

} // namespace syslib

namespace {

void swap_longs(u32 a, u32 b, u32 temp) {
    st32(temp, ld32(a));
    st32(a, ld32(b));
    st32(b, ld32(temp));
}

// The reset button counts as pressed once its bit has been seen on three
// working calls in a row; a held button keeps the counter at 2.
void watch_reset_button() {
    if (ld8(smpc::kSr) & smpc::kSrReset) {
        const u32 count = ld32(periph::kResetCounter) + 1;
        st32(periph::kResetCounter, count);
        if (i32(count) >= 3) {
            st8(periph::kResetFlag, 1);
            st32(periph::kResetCounter, count - 1);
        }
    } else {
        st8(periph::kResetFlag, 0);
        st32(periph::kResetCounter, 0);
    }
}

// The missing peripherals published as absent, and the ports not reached as
// having nothing connected.
void declare_absent(SH2Context& ctx, const Timing& tm) {
    if (ld8(periph::kExtensionFlag) == 1) {
        ctx.r[4] = periph::kAbsentSize;
        polled_call(ctx, tm, f_06061F38, 0x060615F4);
    }
    if (i32(ld32(periph::kLeft)) > 0) st32(periph::kPortsFinished, ld32(periph::kPortsFinished) + 1);
    polled_call(ctx, tm, f_06061EDA, 0x06061606);
    bool first = true;
    for (u32 port; i32(port = ld32(periph::kPortsFinished)) < 2;) {
        if (!first) branch_poll(ctx, tm);
        first = false;
        // The pass: the ports' pointer, both stores, the count's step and test.
        block(ctx, tm, 22);
        const u32 entry = ld32(periph::kBackPorts) + 2 * port;
        st8(entry, periph::kAbsentType);
        st8(entry + 1, 0);
        st32(periph::kPortsFinished, port + 1);
    }
    st8(periph::kUnfinished, ld8(periph::kUnfinished) - 1);
}

} // namespace

void f_06061530(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06061530);
    u32* r = ctx.r;
    // 1.
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[4]);
    st32(r[15] + 4, r[5]);
    auto leave = [&] {
        r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
    };

    // 2. Only modes 1 and 2 read peripherals.
    const u32 mode = ld8(periph::kMode);
    if (mode != 1 && mode != 2) {
        st32(ld32(r[15]), 0);
        r[0] = 1;
        leave();
        return rts(ctx);
    }

    // 3-4.
    watch_reset_button();
    const u32 counter = ld32(periph::kIntervalCounter);
    if (i32(counter) < i32(ld8(periph::kInterval))) {
        st32(periph::kIntervalCounter, counter + 1);
        r[0] = 0;
        leave();
        return rts(ctx);
    }
    st32(periph::kIntervalCounter, 0);

    // 5. The exchange ends, whatever it collected.
    const u32 state = ld8(periph::kRequestState);
    bool complete = false;
    if (ld32(periph::kFilled) != 0) {
        const u32 again = ld8(periph::kRequestState);
        complete = again != periph::kRunning && again != periph::kAbandoned;
    }
    if (complete) {
        if (state != periph::kGivenUp) st8(periph::kUnfinished, 0);
        st8(periph::kRequestState, periph::kIdle);
    } else {
        st8(periph::kRequestState, state == periph::kGivenUp ? periph::kIdle : periph::kGivenUp);
        if (ld8(periph::kRequestState) == periph::kIdle)
            st8(periph::kUnfinished, ld8(periph::kUnfinished) + 1);
        if (ld8(periph::kUnfinished) < 3)
            polled_call(ctx, tm, f_06061F54, 0x060615DE);
        else
            declare_absent(ctx, tm);
    }

    // 6-8. Publishing.
    if (ld8(periph::kClockCopied) == 1) {
        st8(periph::kNewClock, 1);
        swap_longs(periph::kBackClock, p_mnk::kSmpcClockReading, periph::kSwapTemp);
    } else {
        st8(periph::kNewClock, 0);
    }
    swap_longs(periph::kBackPorts, periph::kFrontPorts, periph::kPortSwapTemp);
    swap_longs(periph::kBackRecords, periph::kFrontRecords, periph::kSwapTemp);

    // 9-10.
    st32(ld32(r[15]), ld32(periph::kFrontRecords));
    st32(ld32(r[15] + 4), ld32(periph::kFrontPorts));
    polled_call(ctx, tm, f_06061DDE, 0x060616D6);

    // 11. The request routine's result is the read's.
    leave();
    request_intback(ctx);
}

} // namespace p_mnk
