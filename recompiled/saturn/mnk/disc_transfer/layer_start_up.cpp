// The CD layer's start-up: the work record bound and reset, the CD block
// aborted, initialised and given 2048-byte sectors, a wait for the drive to
// stop, the table of contents read and the last session's first track checked
// for data, the selectors reset. Every wait counts tests, never time: the CD
// block moves on while each test spends emulated time. Nothing done before a
// failure is undone.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_06066C08{module, 0x06066C08, f_06066C08, 193};

using namespace disc;

namespace {
// The frame: a scratch long for results, the reserve flag, the session
// information's long and a status record for the start-up's own refreshes.
constexpr u32 kScratch = 0, kFlag = 4, kSession = 8, kStatus = 12, kFrameBytes = 24;
constexpr u32 kClearPlayFlags = u32(-25); // buffer full and play ended
constexpr u32 kClearReport = 0xFFFFFBFF;

struct StartUp {
    SH2Context& ctx;
    const Timing& tm;

    // The drive's status into the frame's record; a recorded layer error ends
    // the start-up with that code.
    bool refresh(u32 ret) {
        block(ctx, tm, {ret - 6, ret - 2, 3});
        ctx.r[4] = ctx.r[15] + kStatus;
        polled_call(ctx, tm, f_060672DE, ret);
        block(ctx, tm, {ret, ret + 6, 4});
        ctx.r[0] = ld32(kCdLayerError);
        return ctx.r[0] == 0;
    }
    u32 state() const { return ld8(ctx.r[15] + kStatus + cd_status::kStatus) & cd_status::kStateMask; }

    // The selector-end flag awaited for at most so many tests, the countdown in
    // the work record left 0 either way; false on time-out.
    bool await_selector(u32 at) {
        block(ctx, tm, {at, at + 6, 4});
        st32(cd_work_record() + cd_work::kWaitCountdown, cd_start::kSelectorWaits);
        while (true) {
            block(ctx, tm, {at + 8, at + 12, 3});
            ctx.r[4] = cd_reg::kSelectorEnd;
            polled_call(ctx, tm, f_06068212, at + 14);
            block(ctx, tm, {at + 14, at + 16, 2});
            if (ctx.r[0] != 0) break;
            block(ctx, tm, {at + 18, at + 30, 7});
            const u32 left = ld32(cd_work_record() + cd_work::kWaitCountdown) - 1;
            st32(cd_work_record() + cd_work::kWaitCountdown, left);
            if (left == 0) {
                block(ctx, tm, {at + 32, at + 32, 1});
                return false;
            }
            block(ctx, tm, {at + 34, at + 34, 1});
            branch_poll(ctx, tm);
        }
        block(ctx, tm, {at + 36, at + 40, 3});
        st32(cd_work_record() + cd_work::kWaitCountdown, 0);
        return true;
    }
};
} // namespace

void f_06066C08(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066C08);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    StartUp s{ctx, tm};
    block(ctx, tm, {0x06066C08, 0x06066C28, 17});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    r[14] = r[4]; // the work record
    st32(r[15] + kFlag, r[5]);
    st32(kCdLayerWorkPointer, r[4]);
    st32(kCdPlayStarted, 0);
    st32(kCdLayerError, 0);
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06066D7A, 0x06066D88, 8});
        r[0] = result;
        r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };

    polled_call(ctx, tm, f_06068238, 0x06066C2A);
    block(ctx, tm, {0x06066C2A, 0x06066C2E, 3});
    r[4] = ld32(r[15] + kFlag);
    polled_call(ctx, tm, f_06066BE0, 0x06066C30);
    if (!s.refresh(0x06066C36)) return leave(r[0]);
    block(ctx, tm, {0x06066C3E, 0x06066C4C, 8});
    if (s.state() == cd_start::kStatusBusy) return leave(cd_error::kCommandFailed);

    block(ctx, tm, {0x06066C4E, 0x06066C50, 2});
    polled_call(ctx, tm, f_06068DAE, 0x06066C52);
    block(ctx, tm, {0x06066C52, 0x06066C5E, 7});
    r[4] = 0;
    r[5] = 0;
    r[6] = cd_start::kEcc;
    r[7] = cd_start::kRetries;
    polled_call(ctx, tm, f_06063E02, 0x06066C60);
    block(ctx, tm, {0x06066C60, 0x06066C62, 2});
    if (r[0] != 0) return leave(cd_error::kStartFailed);

    // Refused while the selector-end flag is still unseen: sent again.
    block(ctx, tm, {0x06066C64, 0x06066C66, 2});
    r[13] = 0;
    while (true) {
        block(ctx, tm, {0x06066C68, 0x06066C6E, 4});
        r[4] = 0;
        r[5] = cd_start::kPutUnchanged;
        polled_call(ctx, tm, f_06068B08, 0x06066C70);
        block(ctx, tm, {0x06066C70, 0x06066C76, 4});
        st32(r[15] + kScratch, r[0]);
        if (r[0] == 0) break;
        block(ctx, tm, {0x06066C78, 0x06066C7C, 3});
        if (r[0] != cd_error::kPending) return leave(cd_error::kStartFailed);
        block(ctx, tm, {0x06066C7E, 0x06066C84, 4});
        if (i32(r[13]) > i32(cd_start::kSetLengthRetries)) return leave(cd_error::kStartFailed);
        block(ctx, tm, {0x06066C86, 0x06066C8A, 3});
        r[13]++;
        branch_poll(ctx, tm);
    }
    if (!s.await_selector(0x06066C8C)) return leave(cd_error::kStartFailed);

    block(ctx, tm, {0x06066CB6, 0x06066CBC, 4});
    r[4] = kClearPlayFlags;
    polled_call(ctx, tm, f_06064056, 0x06066CBE);

    // Each periodic report cleared and the drive asked until it stops.
    block(ctx, tm, {0x06066CBE, 0x06066CC0, 2});
    r[13] = 0;
    while (true) {
        while (true) {
            block(ctx, tm, {0x06066CC2, 0x06066CC6, 3});
            r[4] = cd_reg::kPeriodicReport;
            polled_call(ctx, tm, f_06068212, 0x06066CC8);
            block(ctx, tm, {0x06066CC8, 0x06066CCA, 2});
            if (r[0] != 0) break;
            branch_poll(ctx, tm);
        }
        block(ctx, tm, {0x06066CCC, 0x06066CD0, 3});
        r[4] = kClearReport;
        polled_call(ctx, tm, f_06064056, 0x06066CD2);
        block(ctx, tm, {0x06066CD2, 0x06066CDA, 5});
        r[13]++;
        if (i32(r[13]) > i32(cd_start::kMostReports)) return leave(cd_error::kStartFailed);
        if (!s.refresh(0x06066CE2)) return leave(r[0]);
        block(ctx, tm, {0x06066CEA, 0x06066CF4, 6});
        const u32 st = s.state();
        if (st == cd_status::kPaused || st == cd_status::kStandby) break;
        block(ctx, tm, {0x06066CF6, 0x06066CF8, 2});
        if (st == cd_start::kStatusBusy) return leave(cd_error::kCommandFailed);
        block(ctx, tm, {0x06066CFA, 0x06066CFC, 2});
        branch_poll(ctx, tm);
    }

    block(ctx, tm, {0x06066CFE, 0x06066D02, 3});
    r[4] = r[15] + kScratch;
    polled_call(ctx, tm, f_06063EF6, 0x06066D04);
    block(ctx, tm, {0x06066D04, 0x06066D0C, 5});
    const u32 toc = ld32(kFileWork) + cd_start::kTocOffset;
    r[4] = toc;
    polled_call(ctx, tm, f_06063D7C, 0x06066D0E);
    block(ctx, tm, {0x06066D0E, 0x06066D10, 2});
    if (r[0] != 0) return leave(cd_error::kStartFailed);

    // The whole disc's answer names the last session, whose answer names its
    // first track; neither answer's code is looked at.
    block(ctx, tm, {0x06066D12, 0x06066D18, 4});
    r[4] = 0;
    r[5] = r[15] + kSession;
    polled_call(ctx, tm, f_06063DC0, 0x06066D1A);
    block(ctx, tm, {0x06066D1A, 0x06066D22, 5});
    r[4] = ld32(r[15] + kSession) >> 24;
    r[5] = r[15] + kSession;
    polled_call(ctx, tm, f_06063DC0, 0x06066D24);
    block(ctx, tm, {0x06066D24, 0x06066D38, 11});
    const u32 track = ld32(r[15] + kSession) >> 24;
    if ((ld32(toc + 4 * (track - 1)) & cd_start::kDataTrack) == 0) return leave(cd_error::kNotData);

    block(ctx, tm, {0x06066D3A, 0x06066D40, 4});
    r[4] = cd_start::kResetAll;
    r[5] = cd_start::kNoPartition;
    polled_call(ctx, tm, f_060688CE, 0x06066D42);
    block(ctx, tm, {0x06066D42, 0x06066D42, 1});
    st32(r[15] + kScratch, r[0]);
    if (!s.await_selector(0x06066D44)) return leave(cd_error::kStartFailed);

    block(ctx, tm, {0x06066D6E, 0x06066D74, 4});
    r[4] = r[14] + cd_work::kDriveStatus;
    polled_call(ctx, tm, f_060672DE, 0x06066D76);
    block(ctx, tm, {0x06066D76, 0x06066D78, 2});
    leave(ld32(kCdLayerError));
}

} // namespace p_mnk
