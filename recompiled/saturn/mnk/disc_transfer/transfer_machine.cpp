// The transfer state machine of one handle's read request: a step that runs
// the states as far as they go, the serve that makes as many steps as the
// transfer mode allows, the serve that drops the sectors when the destination
// is full, and the finish that ends a stopped transfer by force.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

Routine r_0606562E{module, 0x0606562E, f_0606562E, 74};
Routine r_060656C8{module, 0x060656C8, f_060656C8, 55};
Routine r_0606573A{module, 0x0606573A, f_0606573A, 53};
Routine r_060657A8{module, 0x060657A8, f_060657A8, 105};

using namespace disc;

namespace {

constexpr u32 kFinishLimit = 0x600000;

// The chunk back to the source; its sectors count as done. r14 the handle,
// r13 its transfer_record.
void release_chunk(SH2Context& ctx, const Timing& tm, u32 passed, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, {ret - 10, ret - 2, 5});
    const u32 held = ld32(r[13] + transfer::kChunk);
    r[4] = r[14];
    r[5] = held;
    r[6] = passed;
    polled_call(ctx, tm, f_06065556, ret);
    block(ctx, tm, {ret, ret + 10, 7});
    st32(r[13] + transfer::kDone, ld32(r[13] + transfer::kDone) + ld32(held + chunk::kSectors));
    st32(r[13] + transfer::kChunk, 0);
}
void free_job(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, {ret - 6, ret - 2, 3});
    r[4] = r[13];
    r[5] = ld32(r[13] + transfer::kJob);
    polled_call(ctx, tm, f_06065DEC, ret);
    block(ctx, tm, {ret, ret + 2, 2});
    st32(r[13] + transfer::kJob, 0);
}
void next_request_state(SH2Context& ctx, const Timing& tm, u32 first) {
    u32* r = ctx.r;
    block(ctx, tm, {first, first + 10, 6});
    const bool complete = i32(ld32(r[13] + transfer::kDone)) >= i32(ld32(r[13] + transfer::kCount));
    st32(r[13] + transfer::kState, complete ? transfer::kComplete : transfer::kIdle);
}
// r0 = the state routine's result.
void state_call(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 argument, u32 ret) {
    block(ctx, tm, {ret - 4, ret - 2, 2});
    ctx.r[4] = argument;
    polled_call(ctx, tm, routine, ret);
    block(ctx, tm, {ret, ret + 4, 3});
}

// The entry's common part: r14 the handle, r13 its record, r12 the caller's
// r5. Returns false (with r0 set) when the request leaves nothing to do.
bool request_open(SH2Context& ctx, const Timing& tm, u32 first, bool with_long) {
    u32* r = ctx.r;
    block(ctx, tm, {first, first + 16, 10});
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[4] + handle::kTransfer;
    r[12] = r[5];
    if (i32(ld32(r[13] + transfer::kCount)) <= 0) {
        if (with_long) st32(r[12], 0);
        r[0] = transfer::kComplete;
        return false;
    }
    block(ctx, tm, {first + 18, first + 24, 4});
    if (ld32(r[13] + transfer::kRequestFlag) == 0) {
        if (with_long) st32(r[12], 0);
        r[0] = ld32(r[13] + transfer::kState);
        return false;
    }
    return true;
}
void request_close(SH2Context& ctx, const Timing& tm, u32 first) {
    block(ctx, tm, {first, first + 10, 7});
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace

// Each state that is met moves straight on to the next, so one step can take
// a chunk from the source to a finished copy. A chunk that is not used up
// stays held for the next copy.
void f_060657A8(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060657A8);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    if (!request_open(ctx, tm, 0x060657A8, true)) return request_close(ctx, tm, 0x06065870);
    r[11] = 0; // 1 once a copy ended in this step
    const u32 h = r[14], t = r[13];
    auto state = [&] { return ld32(t + transfer::kState); };
    auto to = [&](u32 s) { st32(t + transfer::kState, s); };
    switch (state()) {
    case transfer::kIdle:
        state_call(ctx, tm, f_06065882, h, 0x060657E4);
        if (ld32(t + transfer::kChunk) == 0) break;
        to(transfer::kChunkHeld);
        [[fallthrough]];
    case transfer::kChunkHeld:
        state_call(ctx, tm, f_060658FE, t, 0x060657F8);
        if (ld32(t + transfer::kJob) == 0) break;
        to(transfer::kJobHeld);
        [[fallthrough]];
    case transfer::kJobHeld:
        state_call(ctx, tm, f_06065BF4, t, 0x0606580C);
        if (r[0] == 0) break;
        to(transfer::kStarted);
        [[fallthrough]];
    case transfer::kStarted:
        state_call(ctx, tm, f_06065C46, h, 0x0606581E);
        if (r[0] == 0) break;
        to(transfer::kCopying);
        [[fallthrough]];
    case transfer::kCopying:
        state_call(ctx, tm, f_06065D08, t, 0x06065830);
        if (i32(r[0]) > 0) break;
        r[11] = 1;
        to(transfer::kFinishing);
        [[fallthrough]];
    case transfer::kFinishing: {
        block(ctx, tm, {0x06065836, 0x06065842, 7});
        const u32 held = ld32(t + transfer::kChunk);
        if (ld32(t + transfer::kTaken) == ld32(held + chunk::kBytes))
            release_chunk(ctx, tm, u32(-1), 0x0606584E);
        free_job(ctx, tm, 0x0606585E);
        next_request_state(ctx, tm, 0x06065862);
        break;
    }
    default:
        break;
    }
    block(ctx, tm, {0x0606586A, 0x0606586E, 3});
    st32(r[12], r[11]);
    r[0] = state();
    request_close(ctx, tm, 0x06065870);
}

// The DMA modes may take a second step when the request is under way; a step
// that leaves the transfer waiting ends the serve at once.
void f_060656C8(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060656C8);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x060656C8, 0x060656E2, 14});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    const u32 t = r[14] + handle::kTransfer;
    const u32 mode = ld32(t + transfer::kMode);
    r[12] = mode <= 2 && ld32(t + transfer::kState) != transfer::kIdle ? 2 : 1;
    for (u32 steps = 0;;) {
        block(ctx, tm, {0x060656F0, 0x060656F4, 3});
        r[4] = r[14];
        r[5] = r[13];
        polled_call(ctx, tm, f_060657A8, 0x060656F6);
        block(ctx, tm, {0x060656F6, 0x06065702, 7});
        if (r[0] != transfer::kIdle && r[0] != transfer::kComplete) break;
        if (++steps >= r[12]) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06065728, 0x06065736, 8});
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// No room left: the request's sectors are taken from the source and dropped,
// with no job and no change to what was written.
void f_0606573A(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606573A);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    if (!request_open(ctx, tm, 0x0606573A, false)) return request_close(ctx, tm, 0x06065796);
    const u32 t = r[13];
    u32 state = ld32(t + transfer::kState);
    if (state == transfer::kIdle) {
        state_call(ctx, tm, f_06065882, r[14], 0x06065766);
        if (ld32(t + transfer::kChunk) == 0) {
            r[0] = 0;
            return request_close(ctx, tm, 0x06065796);
        }
        st32(t + transfer::kState, transfer::kFinishing);
        state = transfer::kFinishing;
    }
    if (state == transfer::kFinishing) {
        release_chunk(ctx, tm, u32(-1), 0x0606577E);
        next_request_state(ctx, tm, 0x06065788);
    }
    block(ctx, tm, {0x06065792, 0x06065794, 2});
    r[0] = ld32(t + transfer::kState);
    request_close(ctx, tm, 0x06065796);
}

// Steps until the transfer rests (states 0, 6 and 7) or the limit is passed,
// then gives back whatever is held, a partly copied chunk with the rest of
// its data included, and marks the request complete.
void f_0606562E(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606562E);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x0606562E, 0x0606564A, 15});
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 4; // the scratch long of each step
    r[14] = r[4];
    r[13] = r[4] + handle::kTransfer;
    r[12] = r[5];
    r[11] = ld32(kFileWork) + work::kFinishStepCount;
    st32(r[11], 0);
    for (;;) {
        block(ctx, tm, {0x0606564C, 0x0606565A, 8});
        const u32 state = ld32(r[13] + transfer::kState);
        if (state == transfer::kIdle || state == transfer::kComplete || state == transfer::kFinal) break;
        r[4] = r[14];
        r[5] = r[15];
        polled_call(ctx, tm, f_060657A8, 0x0606565C);
        block(ctx, tm, {0x0606565C, 0x0606566A, 7});
        st32(r[11], ld32(r[11]) + 1);
        if (i32(ld32(r[11])) > i32(kFinishLimit)) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0606566C, 0x06065670, 3});
    if (ld32(r[13] + transfer::kChunk) != 0) release_chunk(ctx, tm, r[12], 0x0606567E);
    block(ctx, tm, {0x0606568A, 0x0606568E, 3});
    if (ld32(r[13] + transfer::kJob) != 0) free_job(ctx, tm, 0x0606569A);
    block(ctx, tm, {0x060656A0, 0x060656C4, 13});
    st32(r[13] + transfer::kState, transfer::kComplete);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
