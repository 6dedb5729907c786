// The library's block copy by long words, which both programs' copies of the
// run-time library share: r0 bytes from r2 to r1. A block of at most 64
// bytes jumps through the game image's table into an unrolled run of sixteen
// moves, highest offset first; a longer one goes through a loop of two longs
// a turn. Points of the run from which three or more moves remain are entries
// of their own, reached when a register jump lands on them. Addresses count
// from the block copy's entry.
#include "recompiled/shared/c_runtime/long_block_copy.h"

namespace c_runtime {

namespace {

// The run: the move of offset d at return - 4 - d, the return after the
// move of offset 0; the loop of longer blocks after the run's table.
u32 run_first(const LongCopyCode& code) { return code.entry + 0x16; }
u32 run_return(const LongCopyCode& code) { return code.entry + 0x56; }
u32 loop_at(const LongCopyCode& code) { return code.entry + 0xA0; }

// The moves of the run from the one of offset `first` down to offset 0,
// each charged by itself, then the return that pops r3.
void run_moves(SH2Context& ctx, const Timing& tm, const LongCopyCode& code, u32 first) {
    u32* r = ctx.r;
    const u32 back = run_return(code);
    for (u32 n = first / 4 + 1; n-- > 0;) {
        const u32 d = 4 * n;
        const u32 at = back - 4 - d;
        block(ctx, tm, {at, at + 2, 6});
        r[0] = ld32(r[2] + d);
        st32(r[1] + d, r[0]);
    }
    block(ctx, tm, {back, back, 5});
    rts(ctx);
    r[3] = pop(ctx);
}

} // namespace

void long_block_copy(SH2Context& ctx, const Timing& tm, const LongCopyCode& code) {
    u32* r = ctx.r;
    const u32 start = run_first(code), back = run_return(code), loop = loop_at(code);
    block(ctx, tm, {code.entry, code.entry + 0x6, 7});
    push(ctx, r[3]);
    r[3] = 64;
    ctx.t = r[3] >= r[0];
    if (ctx.t) {
        // The jump's target is the table word, reported once it is loaded.
        block(ctx, tm, 7);
        issue(ctx, tm, code.entry + 0x8, code.entry + 0xA);
        r[3] = code.table;
        r[3] = ld32(r[3] + r[0]);
        issue(ctx, tm, code.entry + 0xC);
        const u32 offset = r[3] - start;
        if (offset % 4 != 0 || offset > 64) return jump_via(ctx, r[3]);
        if (r[3] == back) {
            block(ctx, tm, {back, back, 5});
            rts(ctx);
            r[3] = pop(ctx);
            return;
        }
        return run_moves(ctx, tm, code, back - 4 - r[3]);
    }
    block(ctx, tm, {loop, loop + 4, 5});
    push(ctx, r[2]);
    r[3] = r[2] + r[0];
    for (;;) {
        block(ctx, tm, {loop + 6, loop + 0x0A, 6});
        r[0] = ld32(r[2]);
        r[2] += 4;
        ctx.t = r[3] >= r[2];
        if (!ctx.t) break;
        block(ctx, tm, {loop + 0x0C, loop + 0x12, 9});
        st32(r[1], r[0]);
        r[0] = ld32(r[2]);
        r[2] += 4;
        ctx.t = r[3] >= r[2];
        if (!ctx.t) break;
        block(ctx, tm, {loop + 0x14, loop + 0x16, 6});
        st32(r[1] + 4, r[0]);
        r[1] += 8;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {loop + 0x1A, loop + 0x1C, 8});
    r[2] = pop(ctx);
    rts(ctx);
    r[3] = pop(ctx);
}

// An entry of the run: the same moves, charged in blocks of up to twelve
// instructions (six moves, or up to five and the return).
void long_copy_run_entry(SH2Context& ctx, const Timing& tm, const LongCopyCode& code, u32 first) {
    u32* r = ctx.r;
    const u32 back = run_return(code);
    u32 moves = first / 4 + 1;
    u32 at = back - 4 - first;
    u32 d = first;
    while (moves > 0) {
        const u32 in_block = moves > 6 ? 6 : moves;
        const bool with_return = moves <= 5;
        const u32 last = with_return ? back : at + 4 * in_block - 2;
        block(ctx, tm, {at, last, 6 * in_block + (with_return ? 5 : 0)});
        for (u32 i = 0; i < in_block; i++, d -= 4) {
            r[0] = ld32(r[2] + d);
            st32(r[1] + d, r[0]);
        }
        at += 4 * in_block;
        moves -= in_block;
        if (with_return) {
            rts(ctx);
            r[3] = pop(ctx);
            return;
        }
    }
    // Six moves to the end leave the return in a block of its own.
    block(ctx, tm, {back, back, 5});
    rts(ctx);
    r[3] = pop(ctx);
}

} // namespace c_runtime
