// The character area of VDP1 VRAM as a list of free blocks in address order,
// kept in the blocks themselves. A reservation takes an exact fit or else the
// first of the smallest larger blocks, from its top; a release merges with the
// blocks it touches. Cell counts are 16-bit throughout.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Hands out and takes back runs of 32-byte cells, working on one shared list that starts at
// kFreeList. Each free block carries its successor's address and its cell count in its own first
// bytes, so no separate table is needed, and a block in use has no header. A reservation returns
// its place in 8-byte units from the VRAM base, and a release expects the same unit together with
// the cell count, which the caller has to remember. The address order of the list is what lets a
// release find both neighbours in one walk.
Routine r_0605C728{module, 0x0605C728, f_0605C728, 87};
Routine r_0605C7D6{module, 0x0605C7D6, f_0605C7D6, 110};

void f_0605C728(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605C728);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C728, 0x0605C73A);
    issue(ctx, tm, 0x0605C728, 0x0605C73A);
    push(ctx, r[13]);
    push(ctx, r[12]);
    const u32 n = r[4] & 0xFFFF;
    u32 before = 0, block = ld32(kFreeList);
    u32 chosen = 0, chosen_before = 0, candidate_cells = 0;
    while (block != 0) {
        block_at(ctx, tm, 0x0605C73C, 0x0605C746);
        issue(ctx, tm, 0x0605C73C, 0x0605C746);
        const u32 cells = ld16(block + kBlockCells);
        // An exact fit ends the search at once, even when a larger candidate was noted earlier.
        if (cells == n) {
            chosen = block;
            chosen_before = before;
            break;
        }
        // The strict comparison keeps the first of equal candidates: for 4 cells and free blocks
        // of 10, 6 and 6, the first 6 is chosen.
        if (cells > n && (chosen == 0 || cells < candidate_cells)) {
            block_at(ctx, tm, 0x0605C748, 0x0605C754);
            issue(ctx, tm, 0x0605C748, 0x0605C754);
            chosen = block;
            chosen_before = before;
            candidate_cells = cells;
        }
        block_at(ctx, tm, 0x0605C756, 0x0605C75C);
        issue(ctx, tm, 0x0605C756, 0x0605C75C);
        before = block;
        block = ld32(block + kBlockNext);
        if (block != 0) branch_poll(ctx, tm);
    }
    r[12] = chosen;
    r[13] = chosen_before;
    const auto leave = [&] {
        block_at(ctx, tm, 0x0605C7CC, 0x0605C7D4);
        issue(ctx, tm, 0x0605C7CC, 0x0605C7D4);
        r[12] = pop(ctx);
        r[13] = pop(ctx);
        rts(ctx);
    };
    // Zero reports that no block is large enough.
    if (chosen == 0) {
        r[0] = 0;
        return leave();
    }
    block_at(ctx, tm, 0x0605C75E, 0x0605C7A0);
    issue(ctx, tm, 0x0605C75E, 0x0605C7A0);
    const u32 left = (ld16(chosen + kBlockCells) - n) & 0xFFFF;
    st16(chosen + kBlockCells, left);
    // Cutting from the top leaves the header at the bottom in place, with just its count lowered.
    // A block of 10 cells at offset 0x1000 asked for 4 keeps 6, and the caller gets (0x1000 + 192)
    // / 8 = 536.
    r[0] = (chosen + 32 * left - ld32(kVramBase)) >> 3;
    // A block with no cells left must leave the list; if it was the first, the list head itself
    // moves on.
    if (left == 0) {
        block_at(ctx, tm, 0x0605C7A2, 0x0605C7CA);
        issue(ctx, tm, 0x0605C7A2, 0x0605C7CA);
        const u32 next = ld32(chosen + kBlockNext);
        st32(chosen_before != 0 ? chosen_before + kBlockNext : kFreeList, next);
    }
    leave();
}

void f_0605C7D6(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605C7D6);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C7D6, 0x0605C7F0);
    issue(ctx, tm, 0x0605C7D6, 0x0605C7F0);
    push_saved(ctx, 10);
    const u32 n = r[5] & 0xFFFF;
    const u32 a = ld32(kVramBase) + 8 * (r[4] & 0xFFFF);
    // The end is exclusive, so two blocks touch when one's end equals the other's start.
    const u32 e = a + 32 * n;
    r[14] = a;
    r[13] = e;
    const auto leave = [&] {
        block_at(ctx, tm, 0x0605C8A0, 0x0605C8AC);
        issue(ctx, tm, 0x0605C8A0, 0x0605C8AC);
        pop_saved(ctx, 10);
        rts(ctx);
    };
    const auto cells_of = [](u32 b) { return ld16(b + kBlockCells); };
    const auto add_cells = [](u32 b, u32 v) { st16(b + kBlockCells, ld16(b + kBlockCells) + v); };
    const u32 head = ld32(kFreeList);
    if (head == 0) {
        block_at(ctx, tm, 0x0605C7F2, 0x0605C7FE);
        issue(ctx, tm, 0x0605C7F2, 0x0605C7FE);
        st32(a + kBlockNext, 0);
        st16(a + kBlockCells, n);
        st32(kFreeList, a);
        return leave();
    }
    // After the walk p is the last free block at or below the released one and c the first above
    // it; zero stands for none.
    u32 p = 0, c = head;
    while (c != 0 && c <= a) {
        block_at(ctx, tm, 0x0605C800, 0x0605C80A);
        issue(ctx, tm, 0x0605C800, 0x0605C80A);
        p = c;
        c = ld32(c + kBlockNext);
        branch_poll(ctx, tm);
    }
    r[12] = p;
    r[11] = c;
    block_at(ctx, tm, 0x0605C80C, 0x0605C812);
    issue(ctx, tm, 0x0605C80C, 0x0605C812);
    if (p == 0) {
        block_at(ctx, tm, 0x0605C814, 0x0605C82A);
        issue(ctx, tm, 0x0605C814, 0x0605C82A);
        // When the released block touches the old first one, it takes over that block's cells and
        // successor, since the merged header must sit at the lower address.
        if (e == c) {
            st32(a + kBlockNext, ld32(c + kBlockNext));
            st16(a + kBlockCells, n + cells_of(c));
        } else {
            st32(a + kBlockNext, c);
            st16(a + kBlockCells, n);
        }
        st32(kFreeList, a);
        return leave();
    }
    const u32 p_end = p + 32 * cells_of(p);
    r[10] = p_end;
    if (c == 0) {
        block_at(ctx, tm, 0x0605C82C, 0x0605C842);
        issue(ctx, tm, 0x0605C82C, 0x0605C842);
        // Growing the last block needs no link change, because its header stays where it is.
        if (p_end == a) {
            add_cells(p, n);
        } else {
            st32(p + kBlockNext, a);
            st32(a + kBlockNext, 0);
            st16(a + kBlockCells, n);
        }
        return leave();
    }
    block_at(ctx, tm, 0x0605C844, 0x0605C89E);
    issue(ctx, tm, 0x0605C844, 0x0605C89E);
    // Both neighbours exist here, and the cases differ in which of them the released range
    // touches.
    if (p_end == a && e < c) {
        add_cells(p, n);
    } else if (p_end < a && e == c) {
        st32(a + kBlockNext, ld32(c + kBlockNext));
        st16(a + kBlockCells, n + cells_of(c));
        st32(p + kBlockNext, a);
    } else if (p_end < a && e < c) {
        st32(a + kBlockNext, c);
        st16(a + kBlockCells, n);
        st32(p + kBlockNext, a);
    } else {
        // Both sides touch, so c disappears into p. With p of 4 cells ending at 0x1080, 2 cells
        // released there and c of 3 cells at 0x10C0, p ends with 9. The branch takes whatever the
        // tests above did not match, so it relies on the range not being free already.
        st32(p + kBlockNext, ld32(c + kBlockNext));
        add_cells(p, n);
        add_cells(p, cells_of(c));
    }
    leave();
}

} // namespace p_mnk
