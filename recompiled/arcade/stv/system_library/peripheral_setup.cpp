// The peripheral library's set-up: the mode and the request images, the
// double buffers in the caller's area, the SMPC interrupt handler installed
// and unmasked at level 15, and the first INTBACK; also the cycle reset and
// the request-issue routine that the set-up and the read share.
#include "recompiled/arcade/stv/system_library/peripheral_request.h"

namespace p_stv {

Routine r_0605DBC8{module, 0x0605DBC8, f_0605DBC8, 290};
Routine r_0605E75C{module, 0x0605E75C, f_0605E75C, 62};

namespace syslib {
namespace {
constexpr u32 kSmpcIreg0 = 0x20100001;
constexpr u32 kSmpcIreg1 = 0x20100003;
constexpr u32 kSmpcIreg2 = 0x20100005;
constexpr u32 kSmpcCommand = 0x2010001F;
constexpr u32 kSmpcStatusFlag = 0x20100063;
constexpr u32 kIntback = 0x10;
constexpr u32 kNoPort = 0xF0;

// Four empty port entries: port code 0xF0, no peripheral.
void clear_ports(u32 ports) {
    for (u32 entry = 0; entry < 8; entry += 2) {
        st8(ports + entry, kNoPort);
        st8(ports + entry + 1, 0);
    }
}
} // namespace

// The COMREG write goes last: it starts the command.
void issue_request(SH2Context& ctx) {
    u32* r = ctx.r;
    if (ld8(periph::kRequestState) == request::kHeld) {
        r[0] = 1;
        return rts(ctx);
    }
    st8(periph::kRequestState, request::kRefused);
    if ((ld8(kSmpcStatusFlag) & 1) != 0) {
        r[0] = 1;
        return rts(ctx);
    }
    st8(kSmpcStatusFlag, 1);
    st8(kSmpcIreg0, ld8(periph::kIreg0Image));
    st8(kSmpcIreg1, ld8(periph::kIreg1Image));
    st8(kSmpcIreg2, ld8(periph::kIreg2Image));
    st8(kSmpcCommand, kIntback);
    st8(periph::kRequestState, request::kIssued);
    r[0] = 0;
    rts(ctx);
}

} // namespace syslib

using namespace syslib;

void f_0605DBC8(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605DBC8);
    u32* r = ctx.r;
    const u32 interval = ld8(r[15] + 3);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 4;
    const u32 level_word = r[15];

    st8(periph::kMissCount, 0);
    st8(periph::kResetHeld, 0);
    st32(periph::kResetCount, 0);
    st8(periph::kIreg0Image, 0);
    st8(periph::kIreg1Image, 0);
    st8(periph::kIreg2Image, 0xF0);
    st8(periph::kLibraryMode, r[4]);
    const u32 mode = ld8(periph::kLibraryMode);
    if (mode == 0) {
        // Status only: nothing of the buffers changes.
        st8(periph::kIreg0Image, 1);
        st8(periph::kIreg1Image, 0);
        st8(periph::kStatusReady, 0);
    } else {
        if (mode == 1) {
            st8(periph::kIreg0Image, 0);
            st8(periph::kIreg1Image, 8);
        } else if (mode == 2) {
            st8(periph::kIreg0Image, 1);
            st8(periph::kIreg1Image, 8);
            st8(periph::kClockReceived, 0);
        }
        st8(periph::kRecordDataSize, r[6]);
        st16(periph::kRecordLimit, r[5]);
        st8(periph::kRequestInterval, interval);
        st32(periph::kRecordArea, r[7]);
        st32(periph::kIntervalCount, 0);
        // Records of more than 15 data bytes: both port modes 01.
        if (ld8(periph::kRecordDataSize) > 15) st8(periph::kIreg1Image, ld8(periph::kIreg1Image) | 0x50);
        st32(periph::kClockWrite, periph::kClockBufferA);
        st32(periph::kClockRead, periph::kClockBufferB);
        st32(periph::kPortsWrite, periph::kPortArrayA);
        st32(periph::kPortsRead, periph::kPortArrayB);
        clear_ports(ld32(periph::kPortsRead));
        ctx.macl = (ld8(periph::kRecordDataSize) + 2) * ld16(periph::kRecordLimit);
        const u32 area = ld32(periph::kRecordArea), size = ctx.macl;
        st32(periph::kRecordsRead, area);
        st32(periph::kRecordsWrite, area + size);
        st32(periph::kRecordAreaEnd, area + 2 * size);
        st8(periph::kClockFresh, 0);
        polled_call(ctx, tm, f_0605E75C, call_site(0x0605DBC8, 0));
    }

    // The handler goes in and the SMPC interrupt is unmasked at level 15, so
    // it never runs on a half-prepared state.
    st32(level_word, sh2_sr(ctx) & 0xF0);
    ctx.i = 15;
    r[4] = 0x47;
    r[5] = 0x0605E012;
    polled_via(ctx, tm, ld32(service::kInterruptInstall), call_site(0x0605DBC8, 1));
    r[4] = 0xFFFFFF7F;
    r[5] = 0;
    polled_via(ctx, tm, ld32(service::kInterruptMask), call_site(0x0605DBC8, 2));
    st8(periph::kRequestState, request::kIdle);
    ctx.i = (ld32(level_word) >> 4) & 15;

    r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    issue_request(ctx);
}

// The record buffers, the clock buffers and the read-side port array stay.
void f_0605E75C(SH2Context& ctx) {
    library_entry(ctx, r_0605E75C);
    st8(periph::kStepHeader, 1);
    st8(periph::kStepId, 0);
    st8(periph::kStepData, 0);
    st8(periph::kStepCopy, 0);
    st8(periph::kStepDone, 0);
    st8(periph::kStepSkip, 0);
    st8(periph::kClockReceived, 0);
    st32(periph::kRecordCount, 0);
    st32(periph::kPortIndex, 0);
    st32(periph::kPortsStarted, 0);
    st32(periph::kPortRemaining, 0);
    st8(periph::kContinueBits, 0);
    clear_ports(ld32(periph::kPortsWrite));
    ctx.r[0] = 0;
    rts(ctx);
}

} // namespace p_stv
