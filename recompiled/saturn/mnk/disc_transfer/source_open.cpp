// A CD source set up in the CD block (a partition and a filter that passes
// the file's sectors into it) and given back, the drive's condition, the check
// that lets a read step go on, and the planning of the next play.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

// f_06066680 reserves a partition and a filter, wires them together and records both in the
// source's state, from which f_0606675C releases them. In between, a read step calls three
// routines in order: f_06066386 reduces layer error and drive status to one condition, f_06066486
// turns that into permission to go on or a final status, and f_06066540 decides whether a play is
// needed and which frames it covers. The last two share the play start and end in the file work
// record and the source's count of accounted sectors.
Routine r_06066386{module, 0x06066386, f_06066386, 92};
Routine r_06066446{module, 0x06066446, f_06066446, 30};
Routine r_06066486{module, 0x06066486, f_06066486, 90};
Routine r_06066540{module, 0x06066540, f_06066540, 156};
Routine r_06066680{module, 0x06066680, f_06066680, 106};
Routine r_0606675C{module, 0x0606675C, f_0606675C, 12};

using namespace disc;

namespace {
constexpr u32 kReportSize = 12, kReportFrame = 8;
constexpr u32 kSelectByFileNumber = 1, kNoFalseOutput = 0xFF;
constexpr u32 kNoToken = 0xFFFFFFFF, kAllSectors = 0x7FFFFFFF;
constexpr u32 kFullBuffer = 3;

// Only the low four bits of the drive status count, and only when the error is 0: status 0x25
// keeps 5 and gives 1, while error -14 gives 4 whatever the status.
u32 condition_of(u32 error, u32 status) {
    switch (i32(error)) {
    case 0:
        break;
    case -13:
        return 3;
    case -14:
        return 4;
    case -16:
        return 6;
    default:
        return 5;
    }
    switch (status & 15) {
    case 1:
    case 2:
        return 0;
    case 3:
    case 5:
    case 8:
        return 1;
    case 0:
    case 4:
        return 2;
    default:
        return 5;
    }
}
} // namespace

// A CD layer error outranks whatever the drive reports, for as long as it stands.
void f_06066386(SH2Context& ctx) {
    // r4 and r5 are the addresses for the drive's frame and for the answer of f_060672DE. Either
    // may be 0 to skip it, and both are written even while a layer error stands.
    const DiscFrame frame(ctx, r_06066386);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066386, 0x06066394, 8});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= kReportSize;
    r[14] = r[4];
    r[13] = r[5];
    r[4] = r[15];
    polled_call(ctx, tm, f_060672DE, 0x06066396);
    block(ctx, tm, {0x06066396, 0x060663A6, 9});
    // Stored first, since r0 is about to take the condition.
    if (r[13] != 0) st32(r[13], r[0]);
    if (r[14] != 0) st32(r[14], ld32(r[15] + kReportFrame));
    r[0] = condition_of(ld32(kCdLayerError), ld8(r[15]));
    block(ctx, tm, {0x06066430, 0x0606643E, 8});
    r[15] += kReportSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

// CD-DA wins over the form bits; both form bits give no data bytes.
void f_06066446(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066446);
    u32* r = ctx.r;
    block(ctx, frame.tm, {0x06066446, 0x0606645A, 11});
    const u32 a = r[4];
    // So 0x50 gives 2352, 0x18 gives 0, 0x10 gives 2324, and 0x08 alone still gives 2048.
    r[0] = a & 0x40 ? 2352 : a & 0x10 ? (a & 0x08 ? 0 : 2324) : 2048;
    rts(ctx);
}

// The first step of a request in buffer mode 0 starts from an empty partition.
void f_06066486(SH2Context& ctx) {
    // Takes the source in r4, the condition in r5 and the status address in r6. An answer of 1
    // lets the read step go on; 0 ends it with the status stored there.
    const DiscFrame frame(ctx, r_06066486);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066486, 0x06066494, 8});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    auto leave = [&](u32 status, u32 result) {
        block(ctx, tm, {0x06066528, 0x06066536, 8});
        st32(r[12], status);
        r[0] = result;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    // Conditions 0 and 1 can go on, 2 repeats the source's read status, and 3, 4, 5 and 6 become
    // statuses 5, 6, 8 and 9.
    switch (r[13]) {
    case 0:
        block(ctx, tm, {0x06066496, 0x06066498, 2});
        // Asked only at condition 0; at condition 1 the step goes on without this test.
        polled_call(ctx, tm, f_060676CC, 0x0606649A);
        if (r[0] == 0) return leave(kFullBuffer, 0);
        break;
    case 1:
        break;
    case 2:
        return leave(ld32(r[14] + source::kReadStatus), 0);
    case 3:
        return leave(5, 0);
    case 4:
        return leave(6, 0);
    case 6:
        return leave(9, 0);
    default:
        return leave(8, 0);
    }
    block(ctx, tm, {0x060664D0, 0x060664DE, 8});
    // Buffer mode 1 keeps what the partition holds, and a nonzero read status means the request is
    // past its first step; both go on with nothing reset.
    if (ld32(r[14] + source::kBufferMode) == 1 || ld32(r[14] + source::kReadStatus) != 0) return leave(1, 1);
    block(ctx, tm, {0x060664E0, 0x060664E2, 2});
    r[4] = r[14] + source::kState;
    polled_call(ctx, tm, f_0606686C, 0x060664E4);
    block(ctx, tm, {0x060664E4, 0x060664F6, 10});
    // f_06065FA2 may have counted waiting sectors towards the request; with the partition emptied,
    // the count has to start again from 0.
    st32(r[14] + source::kAccounted, 0);
    // With start and end both 0 the window is empty, so f_06066540 cannot take the new request as
    // covered by an earlier play.
    st32(ld32(kFileWork) + work::kPlayEnd, 0);
    st32(ld32(kFileWork) + work::kPlayStart, 0);
    leave(1, 1);
}

// What the request still needs, at most one play's worth: already waiting in
// the partition (buffer mode 1), inside the play under way, or a new play of
// the frames from the read position on.
void f_06066540(SH2Context& ctx) {
    // Answers 1 when the caller has to start a play, with the sector count at r5's address and the
    // frames in the source's state. Answers 0 when no new play is needed, with the status at r6's
    // address.
    const DiscFrame frame(ctx, r_06066540);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066540, 0x06066552, 10});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4]; // fs
    r[13] = r[5]; // the count long
    r[12] = r[6]; // the status long
    const u32 fs = r[14];
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06066668, 0x06066676, 8});
        r[0] = result;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    // ret is the call's return address, where the next block also begins, so each use passes its
    // own.
    auto frame_of = [&](u32 sector, u32 ret) {
        r[4] = fs;
        r[5] = sector;
        polled_call(ctx, tm, f_0606632E, ret);
        block(ctx, tm, {ret, ret + 4, 3});
        return ld32(fs + source::kFrame) + r[0];
    };
    auto play_start = [] { return ld32(kFileWork) + work::kPlayStart; };
    auto play_end = [] { return ld32(kFileWork) + work::kPlayEnd; };

    r[11] = ld32(fs + source::kRequested) - ld32(fs + source::kAccounted); // need
    const u32 most = ld32(fs + source::kMostPerPlay);
    // With 500 requested, 100 accounted and a limit of 150, the need is 150 and not 400.
    if (i32(r[11]) >= i32(most)) r[11] = most;
    st32(r[13], r[11]);
    block(ctx, tm, {0x06066554, 0x06066556, 2});
    r[4] = fs + source::kState;
    polled_call(ctx, tm, f_06066884, 0x06066558);
    r[10] = r[0];                       // the read position
    r[9] = frame_of(r[10], 0x06066560); // its frame address
    r[8] = 0;                           // sectors waiting
    block(ctx, tm, {0x06066568, 0x0606656E, 4});
    if (ld32(fs + source::kBufferMode) == 1) {
        block(ctx, tm, {0x06066570, 0x06066576, 4});
        r[4] = fs;
        r[5] = kAllSectors;
        r[6] = 0;
        polled_call(ctx, tm, f_06066774, 0x06066578);
        block(ctx, tm, {0x06066578, 0x06066584, 7});
        // A negative answer counts as nothing waiting.
        r[8] = i32(r[0]) < 0 ? 0 : r[0];
        const u32 ps = ld32(play_start());
        // With ten waiting, the read position at frame 1000 and the play start at 1004, 10 - 4 = 6
        // are left.
        if (i32(r[8]) > 0 && i32(r[9]) < i32(ps)) r[8] -= ps - r[9];
    }

    block(ctx, tm, {0x06066586, 0x0606658A, 3});
    if (i32(r[8]) >= i32(r[11])) {
        block(ctx, tm, {0x0606658C, 0x060665A0, 11});
        // Raised by the need and not by all that waits, so the accounted count cannot pass the
        // requested one.
        st32(fs + source::kAccounted, ld32(fs + source::kAccounted) + r[11]);
        if (ld32(fs + source::kAccounted) == ld32(fs + source::kRequested)) {
            st32(r[12], 4);
            // Equal start and end close the window: no later stretch can lie inside it.
            st32(play_start(), ld32(play_end()));
        } else {
            st32(r[12], 2);
            st32(play_start(), r[9]);
        }
        return leave(0);
    }

    block(ctx, tm, {0x060665C0, 0x060665CC, 7});
    r[11] -= r[8];
    st32(r[13], r[11]);
    st32(fs + src_state::kPlayFrom + source::kState, r[9]);
    // The end is the frame of the sector after the last one, so gaps on the way are included. With
    // the file at frame 1000, units of 4 and gaps of 2, sectors 2 to 5 run from 1002 to 1008: four
    // sectors in six frames.
    const u32 to = frame_of(r[10] + r[11], 0x060665D8);
    st32(fs + source::kState + src_state::kPlayTo, to);
    block(ctx, tm, {0x060665E0, 0x06066614, 26});
    const i32 from = i32(r[9]), until = i32(to);
    const i32 ps = i32(ld32(play_start())), pe = i32(ld32(play_end()));
    // A stretch is covered when it starts after the play's start and before its end, and ends no
    // later than the play. For a play from 1000 to 1100, 1010 to 1040 is covered; 1090 to 1120 is
    // not, nor is 1000 to 1040, whose start equals the play's.
    if (ps > from || from >= pe || ps >= until || until > pe) return leave(1);
    // The window now begins at this stretch and keeps its end.
    st32(play_start(), r[9]);
    st32(r[12], 1);
    leave(0);
}

// The filter is programmed and connected to the partition, and the partition
// emptied; the drive is connected to the filter only by each play. Failures
// after the filter was reserved leave both reserved until the close.
void f_06066680(SH2Context& ctx) {
    // Takes the source in r4 and answers 1 when it is ready, 0 on a failure. The calls whose
    // answers are tested below work the other way round, with 0 for success.
    const DiscFrame frame(ctx, r_06066680);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066680, 0x06066690, 9});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 16; // +0 the six condition bytes, +8 the partition, +12 the filter
    r[14] = r[4];
    const u32 fs = r[14], condition = r[15], partition = r[15] + 8, filter = r[15] + 12;
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06066746, 0x06066754, 8});
        r[0] = result;
        r[15] += 16;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    st32(fs + source::kState + src_state::kKind, 0);
    st32(fs + source::kState + src_state::kFilterMode, kSelectByFileNumber);
    // The file number is the only condition set; the other five bytes are zeroed because the stack
    // space holds leftovers.
    st8(condition, ld8(fs + source::kFileNumber));
    for (u32 i = 1; i < src_state::kConditionBytes; i++)
        st8(condition + i, 0);
    block(ctx, tm, {0x06066692, 0x0606669A, 5});
    r[0] = src_state::kConditionBytes;
    r[1] = fs + source::kState + src_state::kCondition;
    r[2] = condition;
    polled_call(ctx, tm, f_06056998, 0x0606669C);
    block(ctx, tm, {0x0606669C, 0x060666B0, 11});
    st32(fs + source::kState + src_state::kToken, kNoToken);
    st32(fs + source::kState + src_state::kOffset, 0);
    st32(fs + source::kState + src_state::kBase, 0);
    st32(fs + source::kState + src_state::kPlayTo, 0);
    st32(fs + source::kState + src_state::kPlayFrom, 0);
    r[4] = partition;
    polled_call(ctx, tm, f_06066E80, 0x060666B2);
    block(ctx, tm, {0x060666B2, 0x060666B4, 2});
    // Nothing has been reserved yet, so there is nothing to give back.
    if (r[0] != 0) return leave(0);
    block(ctx, tm, {0x060666B6, 0x060666BC, 4});
    // Recorded at once, because the close finds the partition only through the state.
    st32(fs + source::kState + src_state::kPartition, ld32(partition));
    r[4] = filter;
    polled_call(ctx, tm, f_06066E1E, 0x060666BE);
    block(ctx, tm, {0x060666BE, 0x060666C0, 2});
    if (r[0] != 0) {
        block(ctx, tm, {0x060666C2, 0x060666C4, 2});
        r[4] = ld32(partition);
        // This failure gives the partition back here, and the release also asks for it to be
        // emptied.
        polled_call(ctx, tm, f_06066EAA, 0x060666C6);
        return leave(0);
    }
    block(ctx, tm, {0x060666C8, 0x060666D8, 9});
    st32(fs + source::kState + src_state::kFilter, ld32(filter));
    r[4] = ld32(filter);
    r[5] = ld32(fs + source::kState + src_state::kFilterMode);
    r[6] = condition;
    r[7] = 0;
    sub_call5(ctx, tm, f_06066FC0, 0x060666DA, 0);
    block(ctx, tm, {0x060666DC, 0x060666DE, 2});
    if (r[0] != 0) return leave(0);
    block(ctx, tm, {0x060666E0, 0x060666E6, 4});
    r[4] = ld32(filter);
    r[5] = ld32(partition);
    // The partition is the filter's one output; 0xFF fills the place of the false output.
    r[6] = kNoFalseOutput;
    polled_call(ctx, tm, f_06067506, 0x060666E8);
    block(ctx, tm, {0x060666E8, 0x060666EA, 2});
    if (r[0] != 0) return leave(0);
    polled_call(ctx, tm, f_060678A6, 0x060666EE);
    block(ctx, tm, {0x060666EE, 0x060666F0, 2});
    if (r[0] != 0) return leave(0);
    block(ctx, tm, {0x060666F2, 0x060666F4, 2});
    // Gets only the state, so the partition has to be recorded there before this call.
    r[4] = fs + source::kState;
    polled_call(ctx, tm, f_0606686C, 0x060666F6);
    leave(r[0] == 0 ? 1 : 0);
}

// The filter's release is the close's last act and its result.
void f_0606675C(SH2Context& ctx) {
    // r4 is the address of the source's state, not of the source, so the offsets go without
    // source::kState. The partition's release may wait for its deletion, and its answer is
    // dropped.
    const DiscFrame frame(ctx, r_0606675C);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x0606675C, 0x06066764, 5});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[4] = ld32(r[14] + src_state::kPartition);
    polled_call(ctx, tm, f_06066EAA, 0x06066766);
    block(ctx, tm, {0x06066766, 0x06066770, 6});
    // Read before r14 is restored, since the state's address is lost after that.
    r[4] = ld32(r[14] + src_state::kFilter);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    // The stack and return address are already restored, so f_06066E50 returns straight to the
    // close's caller.
    jump(ctx, f_06066E50);
}

} // namespace p_mnk
