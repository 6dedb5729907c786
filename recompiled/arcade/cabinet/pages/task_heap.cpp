// The task heap: first-fit blocks split from the front of a free list kept
// in address order, each block hung on its owner's chain so that the runner
// can give back all of an ended task's blocks; a returned block merges with
// the free blocks it touches. The walks tick once for each block they pass.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_060250D8{module, 0x060250D8, f_060250D8, 34};
Routine r_0602516A{module, 0x0602516A, f_0602516A, 58};
Routine r_060251E8{module, 0x060251E8, f_060251E8, 16};
Routine r_0602520C{module, 0x0602520C, f_0602520C, 36};

namespace {
constexpr u32 kSize = 4, kHeader = 8, kChain = 8;

// The block size for n data bytes: the header and the data up to the next
// multiple of 16. A size so large that the sum passes 32 bits has none: it
// would wrap to a block of a few bytes, so the request is refused instead.
bool block_size_for(u32 n, u32& need) {
    if (n > 0xFFFFFFFFu - 23) return false;
    need = (n + 23) & 0xFFFFFFF0;
    return true;
}
} // namespace

void f_060250D8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060250D8);
    u32* r = ctx.r;
    r[0] = 0;
    u32 need;
    if (r[5] == 0 || !block_size_for(r[5], need)) return rts(ctx);
    u32 prev = kFreeBlocks, block;
    for (;;) {
        block = ld32(prev);
        if (block == 0) return rts(ctx);
        branch_poll(ctx, tm);
        if (ld32(block + kSize) >= need) break;
        prev = block;
    }
    const u32 size = ld32(block + kSize);
    if (size == need) {
        st32(prev, ld32(block));
    } else {
        const u32 rest = block + need;
        st32(rest, ld32(block));
        st32(rest + kSize, size - need);
        st32(block + kSize, need);
        st32(prev, rest);
    }
    st32(block, ld32(r[4] + kChain));
    st32(r[4] + kChain, block);
    r[0] = block + kHeader;
    rts(ctx);
}

// The head cell has size 0 and ends at itself, so nothing merges into it.
void f_0602520C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602520C);
    u32* r = ctx.r;
    const u32 b = r[4];
    u32 prev = kFreeBlocks, next = ld32(prev);
    while (next != 0 && b >= next) {
        prev = next;
        next = ld32(next);
        branch_poll(ctx, tm);
    }
    if (b + ld32(b + kSize) == next) {
        st32(b, ld32(next));
        st32(b + kSize, ld32(b + kSize) + ld32(next + kSize));
    } else {
        st32(b, next);
    }
    if (prev + ld32(prev + kSize) == b) {
        st32(prev, ld32(b));
        st32(prev + kSize, ld32(prev + kSize) + ld32(b + kSize));
    } else {
        st32(prev, b);
    }
    rts(ctx);
}

// A data address that is not on the chain would walk on past its end through
// whatever a zero link names; the walk stops there and nothing is released.
void f_060251E8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060251E8);
    u32* r = ctx.r;
    if (r[5] == 0) return rts(ctx);
    push_regs(ctx, {14});
    r[14] = r[5] - kHeader;
    u32 cell = r[4] + kChain;
    for (;;) {
        const u32 x = ld32(cell);
        if (x == r[14]) break;
        if (x == 0) {
            pop_regs(ctx, {14});
            return rts(ctx);
        }
        cell = x;
        branch_poll(ctx, tm);
    }
    st32(cell, ld32(r[14]));
    r[4] = r[14];
    pop_regs(ctx, {14});
    jump(ctx, f_0602520C);
}

// With room in the heap the data always move, also to a smaller block; only a
// full heap shrinks the block in place.
void f_0602516A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0602516A);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[13] - kHeader;
    r[5] = r[12];
    polled_call(ctx, tm, f_060250D8, 0x06025184);
    u32 need;
    if (r[0] != 0) {
        const u32 old_data = ld32(r[11] + kSize) - kHeader;
        const u32 bytes = r[12] < old_data ? r[12] : old_data;
        r[12] = r[0];
        r[4] = r[12];
        r[5] = r[13];
        r[6] = (bytes + 1) / 2;
        polled_call(ctx, tm, f_06018C7A, 0x060251A2);
        r[4] = r[14];
        r[5] = r[13];
        polled_call(ctx, tm, f_060251E8, 0x060251AA);
        r[0] = r[12];
    } else if (!block_size_for(r[12], need) || ld32(r[11] + kSize) < need) {
        r[0] = 0;
    } else {
        const u32 size = ld32(r[11] + kSize);
        if (size > need) {
            const u32 tail = r[11] + need;
            st32(tail + kSize, size - need);
            st32(r[11] + kSize, need);
            r[4] = tail;
            polled_call(ctx, tm, f_0602520C, 0x060251D6);
        }
        r[0] = r[13];
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_cabinet
