// The step of stream channel 0, the buffer stream: one unit moved per call
// from the CD block's buffer into the caller's buffer, or, in the blocking
// state, one unit waited for within the call; the end rewinds or closes the
// file, and a failed poll loads the whole file instead.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"

namespace p_mnk {

// Carries channel 0's stream forward one call at a time: f_06012F2E answers for an idle channel,
// closes or rewinds a finished file, and otherwise runs the state held in kCh0Phase. The request
// state asks for a unit and the transfer state gathers it, and the two alternate until the unit
// index reaches the unit count; the end itself is handled on the following call. The globals they
// share are set up by f_06012D9C, which must have started the stream. An answer of 0 means call
// again, while 1, -1 and 0xFF each mean there is nothing more to step.
Routine r_06012F2E{module, 0x06012F2E, f_06012F2E, 214};

namespace {
constexpr u32 kEnded = u32(-1);
constexpr u32 kAbandoned = 0xFF;
constexpr u32 kNoStream = 1;
namespace state {
constexpr u32 kBlocking = 0, kPrefill = 1, kRequest = 2, kHalfFill = 3, kTransfer = 4;
}

u32 unit_bytes() {
    // A sector counts as 2048 bytes, hence the shift by 11: a unit of 4 sectors is 8192 bytes.
    return ld32(kCh0UnitSectors) << 11;
}

// The stop and the whole file loaded into the buffer.
void abandon(SH2Context& ctx, const Timing& tm) {
    polled_call(ctx, tm, f_06012B56, 0x060130F0);
    block(ctx, tm, 5);
    ctx.r[4] = ld32(kCh0FileName);
    // The load goes to the start of the buffer, not to kCh0Write, so it writes over the units
    // already moved.
    ctx.r[5] = ld32(kCh0Destination);
    polled_call(ctx, tm, f_060121FC, 0x060130FA);
    ctx.r[0] = kAbandoned;
}
bool poll(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = 0;
    polled_call(ctx, tm, f_0601292C, ret);
    block(ctx, tm, 3);
    // The poll's answer stays in r0, because transfer and blocking go on to read a 0 there as the
    // end of the stream.
    return ctx.r[0] != kPollFailed;
}
void advance(u32 amount) {
    st32(kCh0Write, ld32(kCh0Write) + amount);
}

// The states; each leaves the step's result in r0.
void prefill(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    if (!poll(ctx, tm, 0x06012FA0)) return abandon(ctx, tm);
    block(ctx, tm, 3);
    r[4] = ld32(kStreamBytes);
    polled_call(ctx, tm, f_060126A0, 0x06012FAA);
    block(ctx, tm, 3);
    if (r[0] != 0) {
        block(ctx, tm, 3);
        r[4] = ld32(kCh0Handle);
        polled_call(ctx, tm, f_06062AB8, 0x06012FB6);
        block(ctx, tm, 3);
        // Unless both checks pass, the phase stays at prefill and the next call tries them again.
        if (i32(r[0]) > 0) st32(kCh0Phase, state::kRequest);
    }
    r[0] = 0;
}
void transfer(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    if (!poll(ctx, tm, 0x06012FDA)) return abandon(ctx, tm);
    block(ctx, tm, 5);
    const u32 amount = ld32(kStreamBytes);
    // An answer of 0 ends the stream even if the last unit is short: the index jumps to the count,
    // so the next step takes the end path.
    if (r[0] == 0) {
        block(ctx, tm, 6);
        advance(amount);
        st32(kCh0Unit, ld32(kCh0UnitCount));
    } else if (amount >= unit_bytes()) {
        block(ctx, tm, 10);
        // Only a full unit moves the write position and goes back to the request state. With less,
        // nothing changes here and the next call polls the same transfer again.
        st32(kCh0Phase, state::kRequest);
        advance(amount);
        st32(kCh0Unit, ld32(kCh0Unit) + 1);
    }
    r[0] = 0;
}
void half_fill(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    if (!poll(ctx, tm, 0x06013020)) return abandon(ctx, tm);
    block(ctx, tm, 12);
    const u32 count = ld32(kCh0UnitCount);
    // The halving drops the remainder: 7 units of 4 sectors give 3 * 4 = 12, and the value must
    // exceed 12 to pass.
    const u32 half = u32(i32(count) / 2);
    r[4] = ld32(kStreamBytes);
    if (i32(r[4]) > i32(half * ld32(kCh0UnitSectors))) {
        st32(kCh0Phase, state::kBlocking);
    } else {
        polled_call(ctx, tm, f_060126A0, 0x06013048);
        block(ctx, tm, 3);
        if (r[0] != 0) st32(kCh0Phase, state::kBlocking);
    }
    r[0] = 0;
}
void blocking(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    r[4] = 0;
    polled_call(ctx, tm, f_06012876, 0x06013066);
    for (;;) {
        if (!poll(ctx, tm, 0x0601306E)) return abandon(ctx, tm);
        block(ctx, tm, 5);
        const u32 amount = ld32(kStreamBytes);
        if (r[0] == 0) {
            block(ctx, tm, 10);
            st32(kCh0Unit, ld32(kCh0UnitCount));
            advance(amount);
            // The index ends one past the count, say 6 for 5 units, which the >= test in
            // f_06012F2E still takes as the end.
            st32(kCh0Unit, ld32(kCh0Unit) + 1);
            break;
        }
        if (amount >= unit_bytes()) {
            block(ctx, tm, 8);
            advance(amount);
            st32(kCh0Unit, ld32(kCh0Unit) + 1);
            break;
        }
        branch_poll(ctx, tm);
    }
    r[0] = 0;
}
} // namespace

void f_06012F2E(SH2Context& ctx) {
    enter(ctx, r_06012F2E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    if (ld32(kCh0Unit) == kStreamIdle) {
        r[0] = kNoStream;
        return rts(ctx);
    }
    block(ctx, tm, 8);
    push(ctx, ctx.macl);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    if (i32(ld32(kCh0Unit)) >= i32(ld32(kCh0UnitCount))) {
        block(ctx, tm, 4);
        // A rewound file stays open with kCh0Rewind still set, and f_06012D9C closes it before it
        // opens the next one.
        if (ld32(kCh0Rewind) != 0) {
            block(ctx, tm, 4);
            r[4] = ld32(kCh0Handle);
            r[5] = 0;
            r[6] = 0;
            polled_call(ctx, tm, f_0606285E, 0x06012F62);
        } else {
            block(ctx, tm, 5);
            st32(kCh0Phase, u32(-1));
            r[4] = ld32(kCh0Handle);
            polled_call(ctx, tm, f_06062840, 0x06012F70);
        }
        block(ctx, tm, 6);
        // The idle mark is what lets f_06012D9C accept another stream.
        st32(kCh0Unit, kStreamIdle);
        st32(kCh0Write, ld32(kCh0Destination));
        r[0] = kEnded;
    } else {
        block(ctx, tm, 4);
        switch (ld32(kCh0Phase)) {
        case state::kPrefill:
            prefill(ctx, tm);
            break;
        case state::kRequest:
            block(ctx, tm, 5);
            r[4] = 0;
            polled_call(ctx, tm, f_06012876, 0x06012FCA);
            block(ctx, tm, 3);
            // The phase changes before the first transfer attempt, so a unit that is not complete
            // in this call is polled again later without a second request.
            st32(kCh0Phase, state::kTransfer);
            transfer(ctx, tm);
            break;
        case state::kTransfer:
            transfer(ctx, tm);
            break;
        case state::kHalfFill:
            half_fill(ctx, tm);
            break;
        // Phase 0 lands here, as does a value outside 1 to 4. The phase is not changed by
        // blocking, so later calls wait for whole units too.
        default:
            blocking(ctx, tm);
            break;
        }
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    ctx.macl = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
