// The library's block copy by long words: r0 bytes from r2 to r1. A block of
// at most 64 bytes jumps through the game image's table into an unrolled run
// of sixteen moves, highest offset first; a longer one goes through a loop of
// two longs a turn. Points of the run from which three or more moves remain
// are entries of their own, reached when a register jump lands on them.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

using scene_objects::kBlockCopyTable;
using scene_objects::runtime_entry;

namespace {

// The run: the move of offset d at kRunReturn - 4 - d, the return after the
// move of offset 0.
constexpr u32 kRunFirst = 0x060533F2;
constexpr u32 kRunReturn = 0x06053432;
constexpr u32 kLoop = 0x0605347C;

// The moves of the run from the one of offset `first` down to offset 0,
// each charged by itself, then the return that pops r3.
void run_moves(SH2Context& ctx, const Timing& tm, u32 first) {
    u32* r = ctx.r;
    for (u32 n = first / 4 + 1; n-- > 0;) {
        const u32 d = 4 * n;
        const u32 at = kRunReturn - 4 - d;
        block(ctx, tm, {at, at + 2, 6});
        r[0] = ld32(r[2] + d);
        st32(r[1] + d, r[0]);
    }
    block(ctx, tm, {kRunReturn, kRunReturn, 5});
    rts(ctx);
    r[3] = pop(ctx);
}

// An entry of the run: the same moves, charged in blocks of up to twelve
// instructions (six moves, or up to five and the return).
void run_entry(SH2Context& ctx, const Routine& self, u32 first) {
    const Timing tm = runtime_entry(ctx, self);
    u32* r = ctx.r;
    u32 moves = first / 4 + 1;
    u32 at = kRunReturn - 4 - first;
    u32 d = first;
    while (moves > 0) {
        const u32 in_block = moves > 6 ? 6 : moves;
        const bool with_return = moves <= 5;
        const u32 last = with_return ? kRunReturn : at + 4 * in_block - 2;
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
    block(ctx, tm, {kRunReturn, kRunReturn, 5});
    rts(ctx);
    r[3] = pop(ctx);
}

} // namespace

Routine r_060533DC{module, 0x060533DC, f_060533DC, 58};

void f_060533DC(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060533DC);
    u32* r = ctx.r;
    block(ctx, tm, {0x060533DC, 0x060533E2, 7});
    push(ctx, r[3]);
    r[3] = 64;
    ctx.t = r[3] >= r[0];
    if (ctx.t) {
        // The jump's target is the table word, reported once it is loaded.
        block(ctx, tm, 7);
        issue(ctx, tm, 0x060533E4, 0x060533E6);
        r[3] = kBlockCopyTable;
        r[3] = ld32(r[3] + r[0]);
        issue(ctx, tm, 0x060533E8);
        const u32 offset = r[3] - kRunFirst;
        if (offset % 4 != 0 || offset > 64) return jump_via(ctx, r[3]);
        if (r[3] == kRunReturn) {
            block(ctx, tm, {kRunReturn, kRunReturn, 5});
            rts(ctx);
            r[3] = pop(ctx);
            return;
        }
        return run_moves(ctx, tm, kRunReturn - 4 - r[3]);
    }
    block(ctx, tm, {kLoop, kLoop + 4, 5});
    push(ctx, r[2]);
    r[3] = r[2] + r[0];
    for (;;) {
        block(ctx, tm, {kLoop + 6, kLoop + 0x0A, 6});
        r[0] = ld32(r[2]);
        r[2] += 4;
        ctx.t = r[3] >= r[2];
        if (!ctx.t) break;
        block(ctx, tm, {kLoop + 0x0C, kLoop + 0x12, 9});
        st32(r[1], r[0]);
        r[0] = ld32(r[2]);
        r[2] += 4;
        ctx.t = r[3] >= r[2];
        if (!ctx.t) break;
        block(ctx, tm, {kLoop + 0x14, kLoop + 0x16, 6});
        st32(r[1] + 4, r[0]);
        r[1] += 8;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {kLoop + 0x1A, kLoop + 0x1C, 8});
    r[2] = pop(ctx);
    rts(ctx);
    r[3] = pop(ctx);
}

#define RUN_ENTRY(address, first)                                                                            \
    Routine r_##address{module, 0x##address, f_##address, 2 * (first / 4 + 1) + 2};                          \
    void f_##address(SH2Context& ctx) {                                                                      \
        run_entry(ctx, r_##address, first);                                                                  \
    }

RUN_ENTRY(060533F2, 60)
RUN_ENTRY(060533F6, 56)
RUN_ENTRY(060533FA, 52)
RUN_ENTRY(060533FE, 48)
RUN_ENTRY(06053402, 44)
RUN_ENTRY(06053406, 40)
RUN_ENTRY(0605340A, 36)
RUN_ENTRY(0605340E, 32)
RUN_ENTRY(06053412, 28)
RUN_ENTRY(06053416, 24)
RUN_ENTRY(0605341A, 20)
RUN_ENTRY(0605341E, 16)
RUN_ENTRY(06053422, 12)
RUN_ENTRY(06053426, 8)

#undef RUN_ENTRY

} // namespace p_stv
