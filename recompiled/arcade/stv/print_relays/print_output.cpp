// The print engine's output: a run of characters into the string (one
// memory move) or, one character at a time, to the stream's put routine;
// the string's terminating zero; and the stream's error bit. Mode 1 is the
// string, every other mode the stream.
#include "recompiled/arcade/stv/print_relays/print_relays.h"

namespace p_stv {

Routine r_0605531C{module, 0x0605531C, f_0605531C, 52};
Routine r_06055384{module, 0x06055384, f_06055384, 10};
Routine r_06055398{module, 0x06055398, f_06055398, 13};

using namespace print_relays;

namespace {
constexpr u32 kPutReturn = 0x06055364;
} // namespace

// A character the put routine refuses (r0 -1) ends the run uncounted; only
// the stream's error bit stops the engine.
void f_0605531C(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_0605531C);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    issue(ctx, tm, 0x0605531C, 0x06055328);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, r[10]);
    push(ctx, r[9]);
    push(ctx, ctx.pr);
    issue(ctx, tm, 0x0605532A, 0x06055338);
    r[9] = r[4];
    r[12] = print_state::kDestination;
    r[14] = print_state::kCount;
    r[3] = print_state::kMode;
    r[0] = ld32(r[3]);
    ctx.t = r[0] == 1;
    r[13] = r[5];

    if (ctx.t) {
        block(ctx, tm, 8);
        issue(ctx, tm, 0x0605533A, 0x0605533E);
        r[6] = r[13];
        r[1] = callee::kPrintMove;
        r[5] = r[9];
        issue(ctx, tm, 0x06055340); // JSR with the destination's load in its slot
        r[4] = ld32(r[12]);
        ctx.pr = 0x06055344;
        branch_poll(ctx, tm);
        call(ctx, f_0605377C, 0x06055344);
        block(ctx, tm, 16);
        issue(ctx, tm, 0x06055344, 0x0605534E);
        st32(r[12], ld32(r[12]) + r[13]);
        r[2] = ld32(r[14]) + r[13];
        st32(r[14], r[2]);
    } else {
        block(ctx, tm, 6);
        issue(ctx, tm, 0x06055352, 0x06055358);
        r[4] = 0;
        r[10] = kPrintPutRoutine;
        ctx.t = i32(r[4]) >= i32(r[13]);
        r[11] = 0;
        if (!ctx.t) {
            for (;;) {
                block(ctx, tm, 11);
                issue(ctx, tm, 0x0605535C, 0x0605535E);
                r[0] = ld32(r[10]);
                r[5] = ld32(r[12]);
                issue(ctx, tm, 0x06055360); // JSR with the byte's load in its slot
                r[4] = lds8(r[9]);
                r[9] += 1;
                ctx.pr = kPutReturn;
                branch_poll(ctx, tm);
                call_via(ctx, r[0], kPutReturn);
                block(ctx, tm, 3);
                issue(ctx, tm, 0x06055364, 0x06055366);
                ctx.t = r[0] == 0xFFFFFFFF;
                if (ctx.t) break;
                block(ctx, tm, 11);
                issue(ctx, tm, 0x06055368, 0x06055370);
                r[11] += 1;
                ctx.t = i32(r[11]) < i32(r[13]);
                st32(r[14], ld32(r[14]) + 1);
                if (!ctx.t) break;
                branch_poll(ctx, tm);
            }
        }
    }

    block(ctx, tm, 23);
    issue(ctx, tm, 0x06055374, 0x0605537E);
    ctx.pr = pop(ctx);
    r[9] = pop(ctx);
    r[10] = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    issue(ctx, tm, 0x06055380); // RTS with the last pop in its slot
    r[14] = pop(ctx);
    rts(ctx);
}

// The zero stored at the destination, which does not advance: the count
// leaves it out.
void f_06055384(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_06055384);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06055384);
    r[3] = print_state::kMode;
    issue(ctx, tm, 0x06055386);
    r[0] = ld32(r[3]);
    issue(ctx, tm, 0x06055388);
    ctx.t = r[0] == 1;
    issue(ctx, tm, 0x0605538A);
    if (ctx.t) {
        block(ctx, tm, 3);
        issue(ctx, tm, 0x0605538C, 0x0605538E);
        r[2] = print_state::kDestination;
        r[0] = 0;
        issue(ctx, tm, 0x06055390);
        r[1] = ld32(r[2]);
        issue(ctx, tm, 0x06055392);
        st8(r[1], r[0]);
    }
    issue(ctx, tm, 0x06055394);
    rts(ctx);
}

void f_06055398(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_06055398);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06055398);
    r[3] = print_state::kMode;
    issue(ctx, tm, 0x0605539A);
    r[0] = ld32(r[3]);
    issue(ctx, tm, 0x0605539C);
    ctx.t = r[0] == 1;
    issue(ctx, tm, 0x0605539E);
    if (ctx.t) {
        issue(ctx, tm, 0x060553A0); // RTS with MOV #0,R0 in its slot
        r[0] = 0;
        return rts(ctx);
    }
    issue(ctx, tm, 0x060553A4, 0x060553A6);
    r[2] = print_state::kDestination;
    r[1] = kStreamStatus;
    issue(ctx, tm, 0x060553A8);
    r[0] = ld32(r[2]);
    issue(ctx, tm, 0x060553AA);
    r[0] = lds8(r[0] + r[1]);
    issue(ctx, tm, 0x060553AC);
    r[0] &= kStreamError;
    issue(ctx, tm, 0x060553AE);
    rts(ctx);
}

} // namespace p_stv
