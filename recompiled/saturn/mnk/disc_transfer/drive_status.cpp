// The drive's status as the CD layer keeps it: a refresh that trusts the
// periodic report unless a play was just sent, and turns a changed disc, an
// open tray, a missing disc or a fatal drive state into the layer's error;
// the seek and play that only the lock's current holder may send; the wait
// for a stopped drive; and the start of the disc's last session.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_06066B34{module, 0x06066B34, f_06066B34, 8};
Routine r_06066F2A{module, 0x06066F2A, f_06066F2A, 24};
Routine r_060670FE{module, 0x060670FE, f_060670FE, 54};
Routine r_060672DE{module, 0x060672DE, f_060672DE, 68};
Routine r_06067366{module, 0x06067366, f_06067366, 46};
Routine r_06068346{module, 0x06068346, f_06068346, 40};

using namespace disc;

namespace {
constexpr u32 kStoppedWaits = 0x69CB5;
constexpr u32 kClearPlayFlags = u32(-21); // sector stored and play ended
constexpr u32 kPositionBytes = 8;
constexpr u32 kPlayRecordSerial = 28; // a channel record's lock serial

// The serial test and the refresh that seek and play share: true when the
// caller may go on; r0 holds the refusal otherwise. The scratch status record
// lies at r15.
bool may_move_drive(SH2Context& ctx, const Timing& tm, u32 serial, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, {ret - 14, ret - 4, 6});
    if (serial != ld32(cd_work_record() + cd_work::kLockSerial)) {
        r[0] = cd_error::kWrongSerial;
        return false;
    }
    block(ctx, tm, {ret - 2, ret - 2, 1});
    r[4] = r[15];
    polled_call(ctx, tm, f_060672DE, ret);
    block(ctx, tm, {ret, ret + 4, 3});
    r[0] = ld32(kCdLayerError);
    return r[0] == 0;
}
} // namespace

void f_060672DE(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060672DE);
    u32* r = ctx.r;
    block(ctx, tm, {0x060672DE, 0x060672EA, 7});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= kPositionBytes;
    r[14] = r[4]; // the record to fill
    bool periodic = false;
    if (ld32(kCdPlayStarted) == 1) {
        block(ctx, tm, {0x060672EC, 0x060672F0, 3});
        st32(kCdPlayStarted, 0);
    } else {
        block(ctx, tm, {0x060672F2, 0x060672F4, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_06063C54, 0x060672F6);
        block(ctx, tm, {0x060672F6, 0x060672F8, 2});
        periodic = r[0] == 0;
    }
    if (!periodic) {
        block(ctx, tm, {0x060672FA, 0x060672FC, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_06063C14, 0x060672FE);
    }
    block(ctx, tm, {0x060672FE, 0x06067300, 2});
    polled_call(ctx, tm, f_0606404E, 0x06067302);
    block(ctx, tm, {0x06067302, 0x06067308, 4});
    r[13] = r[0];
    if ((r[13] & cd_reg::kDiscChanged) != 0) {
        block(ctx, tm, {0x0606730A, 0x0606730E, 3});
        st32(kCdLayerError, cd_error::kDiscChanged);
    } else {
        block(ctx, tm, {0x06067310, 0x06067316, 4});
        const u32 state = ld8(r[14] + cd_status::kStatus) & cd_status::kStateMask;
        if (state == cd_status::kTrayOpen) {
            block(ctx, tm, {0x06067318, 0x0606731C, 3});
            st32(kCdLayerError, cd_error::kDiscChanged);
        } else if (state == cd_status::kNoDisc) {
            block(ctx, tm, {0x0606731E, 0x06067322, 3});
            st32(kCdLayerError, cd_error::kNoDisc);
        } else if (state == cd_status::kFatal) {
            block(ctx, tm, {0x06067324, 0x0606732E, 6});
            st32(kCdLayerError, cd_error::kFatal);
            st32(r[15], 0); // a position of kind 0: standby
            r[4] = r[15];
            polled_call(ctx, tm, f_06063FEA, 0x06067330);
            polled_call(ctx, tm, f_0606831C, 0x06067334);
            polled_call(ctx, tm, f_0606831C, 0x06067338);
        }
    }
    block(ctx, tm, {0x0606733A, 0x06067346, 7});
    r[0] = r[13];
    r[15] += kPositionBytes;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06067366(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06067366);
    u32* r = ctx.r;
    block(ctx, tm, {0x06067366, 0x0606736E, 5});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= cd_status::kSize;
    r[14] = r[4];
    if (may_move_drive(ctx, tm, r[5], 0x06067380)) {
        block(ctx, tm, {0x06067386, 0x06067388, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_06063FEA, 0x0606738A);
        r[0] = 0;
    }
    block(ctx, tm, {0x0606738A, 0x06067394, 6});
    r[15] += cd_status::kSize;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06066B34(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066B34);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066B34, 0x06066B3C, 5});
    const u32 channel = r[4];
    r[4] = r[5];
    r[5] = ld32(channel + kPlayRecordSerial);
    jump(ctx, f_06067366);
}

// A play makes the next refresh ask by command: the periodic report the CD
// block posted before the play would describe the drive as it was.
void f_060670FE(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_060670FE);
    u32* r = ctx.r;
    block(ctx, tm, {0x060670FE, 0x06067106, 5});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= cd_status::kSize;
    r[14] = r[4];
    if (may_move_drive(ctx, tm, r[5], 0x06067118)) {
        block(ctx, tm, {0x0606711E, 0x06067120, 2});
        r[4] = kClearPlayFlags;
        polled_call(ctx, tm, f_06064056, 0x06067122);
        block(ctx, tm, {0x06067122, 0x06067124, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_06063F4C, 0x06067126);
        block(ctx, tm, {0x06067126, 0x0606712C, 4});
        st32(kCdPlayStarted, 1);
        r[0] = 0;
    }
    block(ctx, tm, {0x0606712E, 0x06067138, 6});
    r[15] += cd_status::kSize;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// The state is tested before the error, so a refresh that reports a stopped
// drive ends the wait with it even when it has just recorded a fault.
void f_06068346(SH2Context& ctx) {
    const Timing tm = cd_entry(ctx, r_06068346);
    u32* r = ctx.r;
    block(ctx, tm, {0x06068346, 0x06068352, 7});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= cd_status::kSize;
    r[0] = 0;
    for (r[14] = 0, r[13] = kStoppedWaits; r[14] < r[13]; r[14]++) {
        block(ctx, tm, {0x06068354, 0x06068356, 2});
        r[4] = r[15];
        polled_call(ctx, tm, f_060672DE, 0x06068358);
        block(ctx, tm, {0x06068358, 0x06068362, 6});
        const u32 state = ld8(r[15] + cd_status::kStatus) & cd_status::kStateMask;
        if (state == cd_status::kPaused || state == cd_status::kStandby) {
            r[0] = state;
            break;
        }
        block(ctx, tm, {0x06068364, 0x0606836A, 4});
        if (ld32(kCdLayerError) != 0) {
            r[0] = ld32(kCdLayerError);
            break;
        }
        r[0] = 0;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0606836C, 0x0606837A, 8});
    r[15] += cd_status::kSize;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06066F2A(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066F2A);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066F2A, 0x06066F32, 5});
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[4] = 0;
    r[5] = r[15];
    polled_call(ctx, tm, f_06063DC0, 0x06066F34);
    block(ctx, tm, {0x06066F34, 0x06066F3A, 4});
    r[4] = ld32(r[15]) >> 24;
    r[5] = r[15];
    polled_call(ctx, tm, f_06063DC0, 0x06066F3C);
    block(ctx, tm, {0x06066F3C, 0x06066F48, 7});
    r[0] = ld32(r[15]) & 0x00FFFFFF;
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
