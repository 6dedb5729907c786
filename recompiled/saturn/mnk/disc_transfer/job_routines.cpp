// Transfer states 2-4 around one copy (start, launch, poll, through the row of
// the transfer mode table for the record's mode, or the completion routine in
// mode 4), and the routines that make and free the single job, measure the
// destination's room and set the destination or the completion routine.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

// A copy revolves around one shared job record guarded by its busy flag. The job is claimed with
// its destination and length, started, launched and polled, and freeing it adds its length to the
// bytes written, which is where the next job's destination begins. Start, launch and poll each
// look up their routine afresh from the mode and the job's destination, so neither may change
// while a job is under way. In mode 4 no table routine is used, and the completion routine
// accounts for the sectors.
Routine r_06065BF4{module, 0x06065BF4, f_06065BF4, 40};
Routine r_06065C46{module, 0x06065C46, f_06065C46, 95};
Routine r_06065D08{module, 0x06065D08, f_06065D08, 46};
Routine r_06065D92{module, 0x06065D92, f_06065D92, 10};
Routine r_06065DC4{module, 0x06065DC4, f_06065DC4, 20};
Routine r_06065DEC{module, 0x06065DEC, f_06065DEC, 18};
Routine r_06065E10{module, 0x06065E10, f_06065E10, 6};
Routine r_06065E1C{module, 0x06065E1C, f_06065E1C, 10};

using namespace disc;

namespace {

// The SCU cannot write low work RAM or the A-bus range, so a mode-0 copy
// there goes through the CPU's row instead.
u32 mode_row(u32 mode, u32 destination, u32 column) {
    // Dropping the top four bits makes cached and cache-through addresses compare alike:
    // 0x20200000 and 0x00200000 both fall in the first range. High work RAM at 0x06000000 lies
    // outside both, so mode 0 stays as it is there.
    const u32 a = destination & 0x0FFFFFFF;
    if (mode == 0 && ((a >= 0x00200000 && a <= 0x002FFFFF) || (a >= 0x02000000 && a <= 0x058FFFFF))) mode = 3;
    // The callers deal with mode 4 before coming here, so it never selects a row.
    return ld32(kTransferModeTable + kTransferModeRow * mode + column);
}
// Byte offsets of the routine addresses within a row.
constexpr u32 kStartColumn = 0, kCopyColumn = 4, kPollColumn = 8;

} // namespace

// r4 is the transfer record itself, not the handle that f_06065C46 takes. Mode 4 has nothing to
// start and returns 1 at once; otherwise the row's routine is jumped to and its result goes
// straight to the caller.
void f_06065BF4(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065BF4);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065BF4, 0x06065C02, 8});
    const u32 mode = ld32(r[4] + transfer::kMode);
    const u32 held = ld32(r[4] + transfer::kJob);
    const u32 destination = ld32(held + job::kDestination);
    if (mode == transfer::kCompletionMode) {
        r[0] = 1;
        return rts(ctx);
    }
    block(ctx, tm, {0x06065C0A, 0x06065C3E, 24});
    r[4] = held;
    r[5] = destination;
    jump_via(ctx, mode_row(mode, destination, kStartColumn));
}

// In mode 4 the completion routine takes whole sectors of the chunk (or asks
// to be called again with a negative count, kept in the chunk's bytes);
// otherwise the chunk's next bytes go out by the mode's copy routine, once the
// source agrees for the chunk's first copy.
void f_06065C46(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065C46);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065C46, 0x06065C5A, 11});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    // The transfer record is embedded in the handle, at kTransfer.
    r[13] = r[4] + handle::kTransfer;
    const u32 held = ld32(r[13] + transfer::kChunk);
    const u32 the_job = ld32(r[13] + transfer::kJob);
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06065CF4, 0x06065D04, 8});
        r[0] = result;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    if (ld32(r[13] + transfer::kMode) == transfer::kCompletionMode) {
        block(ctx, tm, {0x06065C5C, 0x06065C66, 6});
        r[4] = ld32(r[13] + transfer::kCompletionArgument);
        r[5] = ld32(held + chunk::kSectors);
        polled_via(ctx, tm, ld32(r[13] + transfer::kCompletionRoutine), 0x06065C68);
        block(ctx, tm, {0x06065C68, 0x06065C6C, 3});
        // A negative count leaves the job and the taken bytes untouched; the result 0 tells the
        // caller that the copy has not been launched.
        if (i32(r[0]) < 0) {
            st32(held + chunk::kBytes, r[0]);
            return leave(0);
        }
        block(ctx, tm, {0x06065C6E, 0x06065C86, 13});
        st32(held + chunk::kSectors, r[0]);
        st32(the_job + job::kSectorsTaken, r[0]);
        // The routine answers in sectors while the rest counts bytes, so 3 sectors with a unit of
        // 2048 are recorded as 6144 in the chunk, the job and the transfer alike.
        const u32 bytes = r[0] * ld32(r[13] + transfer::kUnit);
        st32(held + chunk::kBytes, bytes);
        st32(the_job + job::kLength, bytes);
        st32(r[13] + transfer::kTaken, bytes);
        return leave(1);
    }

    block(ctx, tm, {0x06065C88, 0x06065C8C, 3});
    // The source is asked only while nothing of the chunk has been taken. A refusal returns 0 with
    // that still true, so the next call asks again.
    if (ld32(r[13] + transfer::kTaken) == 0) {
        block(ctx, tm, {0x06065C8E, 0x06065C92, 3});
        r[4] = held;
        r[5] = r[14] + handle::kSource;
        polled_call(ctx, tm, f_0606553A, 0x06065C94);
        block(ctx, tm, {0x06065C94, 0x06065C96, 2});
        if (r[0] == 0) return leave(0);
    }
    block(ctx, tm, {0x06065C98, 0x06065CD2, 26});
    const u32 taken = ld32(r[13] + transfer::kTaken);
    const u32 source_step = ld32(held + chunk::kSourceStep);
    r[12] = ld32(the_job + job::kLength);
    r[4] = ld32(the_job + job::kDestination);
    r[5] = ld32(the_job + job::kDestinationStep);
    // The step scales the offset: with step 1 and 512 bytes taken, the copy resumes at source +
    // 512, while step 0 keeps reading the same address.
    r[6] = ld32(held + chunk::kSource) + source_step * taken;
    r[7] = source_step;
    const u32 copy = mode_row(ld32(r[13] + transfer::kMode), r[4], kCopyColumn);
    // The length is passed as the fifth argument and stays in r12, a saved register, for the
    // addition after the call.
    sub_via5(ctx, tm, copy, 0x06065CD4, r[12]);
    block(ctx, tm, {0x06065CD6, 0x06065CE0, 6});
    // The bytes count as taken once the copy is launched; whether it has finished is left to the
    // poll.
    st32(r[13] + transfer::kTaken, ld32(r[13] + transfer::kTaken) + r[12]);
    leave(1);
}

void f_06065D08(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065D08);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065D08, 0x06065D16, 8});
    const u32 mode = ld32(r[4] + transfer::kMode);
    const u32 held = ld32(r[4] + transfer::kJob);
    if (mode == transfer::kCompletionMode) {
        block(ctx, tm, {0x06065D18, 0x06065D20, 5});
        // The test is signed: zero or more sectors give 0 and a negative count gives 1. f_06065C46
        // stores only non-negative counts here.
        r[0] = i32(ld32(held + job::kSectorsTaken)) >= 0 ? 0 : 1;
        return rts(ctx);
    }
    block(ctx, tm, {0x06065D22, 0x06065D58, 24});
    const u32 destination = ld32(held + job::kDestination);
    // The poll routine gets the transfer record, still in r4, whereas the start routine gets the
    // job there.
    r[5] = destination;
    jump_via(ctx, mode_row(mode, destination, kPollColumn));
}

// Returns the room left in bytes. Ten units of 2048 with 6144 bytes written leave 20480 - 6144 =
// 14336. The arithmetic is unsigned, so the bytes written must not exceed the capacity.
void f_06065D92(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065D92);
    u32* r = ctx.r;
    block(ctx, frame.tm, {0x06065D92, 0x06065DA4, 12});
    r[0] = ld32(r[4] + transfer::kCapacity) * ld32(r[4] + transfer::kUnit) - ld32(r[4] + transfer::kWritten);
    rts(ctx);
}

// Takes the transfer record in r4 and the length in r5. Returns the job's address, or 0 while the
// single job is still held; a caller must test for that before using it.
void f_06065DC4(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065DC4);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065DC4, 0x06065DCE, 6});
    const u32 the_job = ld32(kFileWork) + work::kTransferJob;
    if (ld32(the_job + job::kBusy) != 0) {
        r[0] = 0;
        return rts(ctx);
    }
    block(ctx, tm, {0x06065DD0, 0x06065DE6, 12});
    // The new job continues where the bytes already written end.
    st32(the_job + job::kDestination, ld32(r[4] + transfer::kDestination) + ld32(r[4] + transfer::kWritten));
    st32(the_job + job::kDestinationStep, 1);
    st32(the_job + job::kLength, r[5]);
    st32(the_job + job::kBusy, 1);
    r[0] = the_job;
    rts(ctx);
}

// Takes the transfer record in r4 and the job in r5. The bytes written grow here and not at
// launch, so the destination's room shrinks only when the job is given back. Mode 4 leaves them
// unchanged.
void f_06065DEC(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065DEC);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065DEC, 0x06065DF4, 5});
    if (ld32(r[4] + transfer::kMode) != transfer::kCompletionMode) {
        block(ctx, tm, {0x06065DF6, 0x06065DFE, 5});
        st32(r[4] + transfer::kWritten, ld32(r[4] + transfer::kWritten) + ld32(r[5] + job::kLength));
    }
    block(ctx, tm, {0x06065E00, 0x06065E0C, 5});
    st32(r[5] + job::kBusy, 0);
    rts(ctx);
}

// Capacity is counted in units, not bytes. Clearing the bytes written makes the next job begin at
// the new destination's start.
void f_06065E10(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065E10);
    u32* r = ctx.r;
    block(ctx, frame.tm, {0x06065E10, 0x06065E1A, 6});
    st32(r[4] + transfer::kDestination, r[5]);
    st32(r[4] + transfer::kCapacity, r[6]);
    st32(r[4] + transfer::kUnit, r[7]);
    st32(r[4] + transfer::kWritten, 0);
    rts(ctx);
}

// Unlike the mode setter, nothing else is cleared.
void f_06065E1C(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065E1C);
    u32* r = ctx.r;
    block(ctx, frame.tm, {0x06065E1C, 0x06065E2E, 10});
    // r4 is the handle here, while f_06065E10 takes the transfer record directly.
    const u32 t = r[4] + handle::kTransfer;
    st32(t + transfer::kCompletionArgument, r[6]);
    st32(t + transfer::kCompletionRoutine, r[5]);
    st32(t + transfer::kMode, transfer::kCompletionMode);
    rts(ctx);
}

} // namespace p_mnk
