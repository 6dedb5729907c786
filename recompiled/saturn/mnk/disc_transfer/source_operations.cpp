// The operations of a disc file source: the read request, the read step that
// plays the stretches of the file a request still needs and follows each play
// until the drive has stored it, the stop, seek, tell, resume and pre-seek.
#include <algorithm>

#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

Routine r_06065FA2{module, 0x06065FA2, f_06065FA2, 26};
Routine r_06066042{module, 0x06066042, f_06066042, 176};
Routine r_060661A8{module, 0x060661A8, f_060661A8, 74};
Routine r_06066240{module, 0x06066240, f_06066240, 40};
Routine r_06066292{module, 0x06066292, f_06066292, 6};
Routine r_0606629E{module, 0x0606629E, f_0606629E, 3};
Routine r_060662A4{module, 0x060662A4, f_060662A4, 66};

using namespace disc;

namespace {
constexpr u32 kAllSectors = 0x7FFFFFFF;
// Position records: a frame address (or a number of frames), or no change.
constexpr u32 kFramePosition = 1, kNoChange = 3;
constexpr u32 kPlayOnce = 0, kModeUnchanged = 0xFF;
constexpr u32 kPlayRecordSize = 20;
constexpr u32 kSectorStored = 0x0004;
// Read step statuses.
constexpr u32 kPlayStarted = 1, kGoesOn = 2, kComplete = 4, kLayerFailed = 8;

void play_record(u32 at, u32 start_kind, u32 start, u32 end_kind, u32 end, u32 mode) {
    st32(at, start_kind);
    st32(at + 4, start);
    st32(at + 8, end_kind);
    st32(at + 12, end);
    st8(at + 16, mode);
}
u32 play_start() {
    return ld32(kFileWork) + work::kPlayStart;
}
u32 play_end() {
    return ld32(kFileWork) + work::kPlayEnd;
}
// A lower routine on the source: r0 its answer.
void on_source(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 ss, u32 ret) {
    block(ctx, tm, {ret - 4, ret - 2, 2});
    ctx.r[4] = ss;
    polled_call(ctx, tm, target, ret);
    block(ctx, tm, {ret, ret + 2, 2});
}
} // namespace

void f_06065FA2(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065FA2);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065FA2, 0x06065FB2, 9});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    st32(r[14] + source::kRequested, r[13]);
    r[5] = kAllSectors;
    r[6] = 0;
    polled_call(ctx, tm, f_06066774, 0x06065FB4);
    block(ctx, tm, {0x06065FB4, 0x06065FC4, 9});
    const i32 waiting = std::max(i32(r[0]), 0);
    st32(r[14] + source::kAccounted, waiting < i32(r[13]) ? u32(waiting) : r[13]);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

// Without the lock the step plans the next stretch and starts its play; with
// it, the play is under way until the drive has passed the stretch's end and
// stored a sector since the play command, or stopped.
void f_06066042(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066042);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066042, 0x06066054, 10});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 16 + kPlayRecordSize; // +0 the frame, +4 HIRQ, +8 the status, +12 the count, +16 the play
    r[14] = r[4];
    r[13] = r[4] + source::kState;
    const u32 frame_long = r[15], flags = r[15] + 4, status = r[15] + 8, count = r[15] + 12;
    const u32 play = r[15] + 16;
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06066192, 0x060661A0, 8});
        r[0] = result;
        r[15] += 16 + kPlayRecordSize;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };

    r[4] = frame_long;
    r[5] = flags;
    polled_call(ctx, tm, f_06066386, 0x06066056);
    block(ctx, tm, {0x06066056, 0x06066062, 7});
    r[12] = r[0]; // the drive condition
    st32(kDriveCondition, r[12]);
    st32(kDriveFrame, ld32(frame_long));
    r[4] = r[14];
    r[5] = r[12];
    r[6] = status;
    polled_call(ctx, tm, f_06066486, 0x06066064);
    block(ctx, tm, {0x06066064, 0x06066066, 2});
    if (r[0] == 0) return leave(ld32(status));

    on_source(ctx, tm, f_06066BAA, r[13], 0x0606606E);
    if (r[0] == 0) {
        block(ctx, tm, {0x06066072, 0x06066078, 4});
        r[4] = r[14];
        r[5] = count;
        r[6] = status;
        polled_call(ctx, tm, f_06066540, 0x0606607A);
        block(ctx, tm, {0x0606607A, 0x0606607C, 2});
        if (r[0] == 0) return leave(ld32(status));
        on_source(ctx, tm, f_06066B82, r[13], 0x06066084);
        if (r[0] == 0) return leave(kLayerFailed);
        on_source(ctx, tm, f_06066B46, r[13], 0x0606608E);
        if (r[0] == 0) return leave(kLayerFailed);
        block(ctx, tm, {0x06066092, 0x060660B4, 17});
        const u32 from = ld32(r[13] + src_state::kPlayFrom), to = ld32(r[13] + src_state::kPlayTo);
        play_record(play, kFramePosition, from, kFramePosition, to - from, kPlayOnce);
        r[4] = play;
        r[5] = ld32(r[13] + src_state::kToken);
        polled_call(ctx, tm, f_060670FE, 0x060660B6);
        block(ctx, tm, {0x060660B6, 0x060660B8, 2});
        if (r[0] != 0) return leave(kLayerFailed);
        block(ctx, tm, {0x060660BA, 0x060660D4, 13});
        st32(r[14] + source::kAccounted, ld32(r[14] + source::kAccounted) + ld32(count));
        st32(play_start(), ld32(r[13] + src_state::kPlayFrom));
        st32(play_end(), ld32(r[13] + src_state::kPlayTo));
        return leave(kPlayStarted);
    }

    block(ctx, tm, {0x060660E0, 0x060660EA, 6});
    const i32 at = i32(ld32(frame_long));
    if (at < i32(ld32(r[13] + src_state::kPlayTo))) return leave(kGoesOn);
    block(ctx, tm, {0x060660EC, 0x060660F6, 6});
    if ((ld32(flags) & kSectorStored) == 0 && r[12] == 1) return leave(kGoesOn);
    on_source(ctx, tm, f_06066BB6, r[13], 0x060660FE);
    block(ctx, tm, {0x06066100, 0x0606610A, 6});
    if (ld32(r[14] + source::kAccounted) != ld32(r[14] + source::kRequested)) return leave(kGoesOn);
    block(ctx, tm, {0x0606610C, 0x06066116, 6});
    if (i32(ld32(play_end())) > at) return leave(kGoesOn);
    block(ctx, tm, {0x06066118, 0x06066124, 7});
    st32(play_start(), ld32(play_end()));
    leave(kComplete);
}

// The drive pauses where it is, the partition is emptied and the lock given
// back; the seek goes out only while the source's token is current.
void f_060661A8(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060661A8);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x060661A8, 0x060661C4, 15});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 12; // +0 the position record, +8 the frame
    r[14] = r[4] + source::kState;
    r[13] = r[5];
    st32(play_end(), 0);
    st32(play_start(), 0);
    st32(r[15], kNoChange);
    r[4] = r[14];
    r[5] = r[15];
    polled_call(ctx, tm, f_06066B34, 0x060661C6);
    if (r[13] != 0) {
        block(ctx, tm, {0x060661C8, 0x060661CC, 3});
        polled_call(ctx, tm, f_06068346, 0x060661CE);
    }
    block(ctx, tm, {0x060661D0, 0x060661D2, 2});
    r[4] = r[14];
    polled_call(ctx, tm, f_0606686C, 0x060661D4);
    on_source(ctx, tm, f_06066BAA, r[14], 0x060661DC);
    if (r[0] != 0) {
        on_source(ctx, tm, f_06066BB6, r[14], 0x060661E6);
        block(ctx, tm, {0x060661E8, 0x060661EC, 3});
        r[4] = r[15] + 8;
        r[5] = 0;
        polled_call(ctx, tm, f_06066386, 0x060661EE);
    }
    block(ctx, tm, {0x06066226, 0x06066236, 8});
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// The paused drive takes up its play again: start, end and mode unchanged.
void f_06066240(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066240);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06066240, 0x0606624E, 8});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= kPlayRecordSize;
    r[14] = r[4] + source::kState;
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x0606627E, 0x0606628A, 6});
        r[0] = result;
        r[15] += kPlayRecordSize;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    on_source(ctx, tm, f_06066BAA, r[14], 0x06066252);
    if (r[0] == 0) return leave(kLayerFailed);
    block(ctx, tm, {0x06066256, 0x06066266, 9});
    play_record(r[15], kNoChange, 0, kNoChange, 0, kModeUnchanged);
    r[4] = r[15];
    r[5] = ld32(r[14] + src_state::kToken);
    polled_call(ctx, tm, f_060670FE, 0x06066268);
    block(ctx, tm, {0x06066268, 0x0606626A, 2});
    leave(r[0] != 0 ? kLayerFailed : kGoesOn);
}

void f_06066292(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06066292);
    block(ctx, frame.tm, {0x06066292, 0x0606629A, 5});
    ctx.r[4] += source::kState;
    jump(ctx, f_06066884);
}

void f_0606629E(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606629E);
    block(ctx, frame.tm, {0x0606629E, 0x060662A2, 3});
    ctx.r[6] = 0;
    jump(ctx, f_060668DC);
}

// Positions the idle drive at the file's sector r5 under the lock, which is
// given back on every path once taken.
void f_060662A4(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060662A4);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x060662A4, 0x060662B4, 9});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 8; // the position record
    r[14] = r[4];
    r[13] = r[4] + source::kState;
    r[12] = r[5];
    constexpr u32 kNotFree = u32(-20), kDiscChanged = u32(-23), kFailed = u32(-1);
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x0606631C, 0x0606632A, 8});
        r[0] = result;
        r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    r[4] = 0;
    r[5] = 0;
    polled_call(ctx, tm, f_06066386, 0x060662B6);
    block(ctx, tm, {0x060662B6, 0x060662B8, 2});
    if (r[0] != 0) return leave(kNotFree);
    on_source(ctx, tm, f_06066B82, r[13], 0x060662C0);
    if (r[0] == 0) return leave(kNotFree);
    block(ctx, tm, {0x060662C4, 0x060662C8, 3});
    r[4] = r[14];
    r[5] = r[12];
    polled_call(ctx, tm, f_0606632E, 0x060662CA);
    block(ctx, tm, {0x060662CA, 0x060662D6, 7});
    st32(r[15], kFramePosition);
    st32(r[15] + 4, ld32(r[14] + source::kFrame) + r[0]);
    r[4] = r[13];
    r[5] = r[15];
    polled_call(ctx, tm, f_06066B34, 0x060662D8);
    block(ctx, tm, {0x060662D8, 0x060662F0, 12});
    r[12] = r[0] == 0 ? 0 : r[0] == u32(-9) ? kNotFree : r[0] == u32(-13) ? kDiscChanged : kFailed;
    on_source(ctx, tm, f_06066BB6, r[13], 0x060662F8);
    leave(r[12]);
}

} // namespace p_mnk
