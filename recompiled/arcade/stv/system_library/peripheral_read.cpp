// The once-a-frame peripheral read: it settles the request cycle begun on the
// previous call, completes what did not arrive from the previous read side or
// marks it missing, swaps the read and write sides, hands the read side to
// the caller and issues the next INTBACK. While the SMPC answers nothing the
// reads alternate between holding back and re-issuing.
#include "recompiled/arcade/stv/system_library/peripheral_request.h"

namespace p_stv {

Routine r_0605DE0C{module, 0x0605DE0C, f_0605DE0C, 259};
Routine r_0605E862{module, 0x0605E862, f_0605E862, 47};
Routine r_0605E8DE{module, 0x0605E8DE, f_0605E8DE, 23};
Routine r_0605E90C{module, 0x0605E90C, f_0605E90C, 37};

namespace {
using namespace syslib;

constexpr u32 kSmpcStatus = 0x20100061;
constexpr u32 kResetBit = 0x10;
constexpr u32 kMissingId = 0x0F;
constexpr u32 kTimeOutMisses = 3;

// The address pair at a and b traded through the scratch long.
void swap(u32 a, u32 b, u32 scratch) {
    st32(scratch, ld32(a));
    st32(a, ld32(b));
    st32(b, ld32(scratch));
}
} // namespace

void f_0605DE0C(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605DE0C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[4]);
    st32(r[15] + 4, r[5]);
    const auto leave = [&] {
        r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    const u32 mode = ld8(periph::kLibraryMode);
    if (mode != 1 && mode != 2) {
        st32(ld32(r[15]), 0);
        leave();
        r[0] = 1;
        return rts(ctx);
    }
    // SR bit 4 held on three reads in a row.
    if ((ld8(kSmpcStatus) & kResetBit) != 0) {
        const u32 count = ld32(periph::kResetCount) + 1;
        st32(periph::kResetCount, count);
        if (i32(count) >= 3) {
            st8(periph::kResetHeld, 1);
            st32(periph::kResetCount, ld32(periph::kResetCount) - 1);
        }
    } else {
        st8(periph::kResetHeld, 0);
        st32(periph::kResetCount, 0);
    }
    if (i32(ld32(periph::kIntervalCount)) < i32(ld8(periph::kRequestInterval))) {
        st32(periph::kIntervalCount, ld32(periph::kIntervalCount) + 1);
        leave();
        r[0] = 0;
        return rts(ctx);
    }
    st32(periph::kIntervalCount, 0);

    const u32 state = ld8(periph::kRequestState);
    if (ld32(periph::kRecordCount) != 0 && state != request::kIssued && state != request::kRefused) {
        if (state != request::kHeld) st8(periph::kMissCount, 0);
        st8(periph::kRequestState, request::kIdle);
    } else {
        st8(periph::kRequestState, state == request::kHeld ? request::kIdle : request::kHeld);
        if (ld8(periph::kRequestState) == request::kIdle)
            st8(periph::kMissCount, ld8(periph::kMissCount) + 1);
        if (ld8(periph::kMissCount) >= kTimeOutMisses) {
            // Time-out: every port from the current one on is reported empty.
            if (ld8(periph::kStepId) == 1) {
                r[4] = kMissingId;
                polled_call(ctx, tm, f_0605E8DE, call_site(0x0605DE0C, 0));
            }
            if (i32(ld32(periph::kPortRemaining)) > 0) st32(periph::kPortIndex, ld32(periph::kPortIndex) + 1);
            polled_call(ctx, tm, f_0605E862, call_site(0x0605DE0C, 1));
            for (;;) {
                const u32 index = ld32(periph::kPortIndex);
                if (i32(index) >= 4) break;
                const u32 entry = ld32(periph::kPortsWrite) + 2 * index;
                st8(entry, 0xF0);
                st8(entry + 1, 0);
                st32(periph::kPortIndex, index + 1);
                branch_poll(ctx, tm);
            }
            st8(periph::kMissCount, ld8(periph::kMissCount) - 1);
        } else {
            polled_call(ctx, tm, f_0605E90C, call_site(0x0605DE0C, 2));
        }
    }

    if (ld8(periph::kClockReceived) == 1) {
        st8(periph::kClockFresh, 1);
        swap(periph::kClockWrite, periph::kClockRead, periph::kSwapScratch);
    } else {
        st8(periph::kClockFresh, 0);
    }
    swap(periph::kPortsWrite, periph::kPortsRead, periph::kPortsSwapScratch);
    swap(periph::kRecordsWrite, periph::kRecordsRead, periph::kSwapScratch);
    st32(ld32(r[15]), ld32(periph::kRecordsRead));
    st32(ld32(r[15] + 4), ld32(periph::kPortsRead));
    polled_call(ctx, tm, f_0605E75C, call_site(0x0605DE0C, 3));
    leave();
    issue_request(ctx);
}

// Byte 1 of record record_count of the write side; MACL kept on the stack
// across the multiply.
void f_0605E8DE(SH2Context& ctx) {
    library_entry(ctx, r_0605E8DE);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    ctx.macl = (ld8(periph::kRecordDataSize) + 2) * ld32(periph::kRecordCount);
    st8(ld32(periph::kRecordsWrite) + ctx.macl + 1, r[4]);
    ctx.macl = pop(ctx);
    r[0] = r[4];
    rts(ctx);
}

// Both conditions are tested before the first pass.
void f_0605E862(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605E862);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    for (u32 pass = 0;; pass++) {
        if (pass != 0) branch_poll(ctx, tm);
        if (i32(ld32(periph::kPortRemaining)) <= 0) break;
        if (i32(ld32(periph::kRecordCount)) >= i32(ld16(periph::kRecordLimit))) break;
        r[4] = 0xF0;
        polled_call(ctx, tm, f_0605E8C0, call_site(0x0605E862, 0));
        r[4] = kMissingId;
        polled_call(ctx, tm, f_0605E8DE, call_site(0x0605E862, 1));
        st32(periph::kPortRemaining, ld32(periph::kPortRemaining) - 1);
        st32(periph::kRecordCount, ld32(periph::kRecordCount) + 1);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// Ports 1 and 2 only; the second only when the first left room.
void f_0605E90C(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605E90C);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 24;
    const u32 block = r[15];
    st32(block, ld32(periph::kRecordsWrite));
    st32(block + 4, ld32(periph::kRecordsRead));
    st32(block + 8, ld32(periph::kPortsWrite));
    st32(block + 12, ld32(periph::kPortsRead));
    st32(block + 16, ld32(periph::kRecordCount));
    st32(block + 20, ld32(periph::kPortsStarted));
    r[4] = block;
    polled_call(ctx, tm, f_0605E956, call_site(0x0605E90C, 0));
    u32 more = r[0] & 0xFF;
    if (more != 0) {
        r[4] = block;
        polled_call(ctx, tm, f_0605E956, call_site(0x0605E90C, 1));
        more = r[0] & 0xFF;
    }
    r[0] = more;
    r[15] += 24;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
