// The memory pool: one circular list of free blocks with 8-byte headers and
// sizes in 8-byte units; a next-fit search that cuts a request from the end
// of the first free block large enough, and a cleared variant. Nothing gives
// a block back.
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv {

Routine r_0605EDC8{module, 0x0605EDC8, f_0605EDC8, 32};
Routine r_0605EE08{module, 0x0605EE08, f_0605EE08, 16};
Routine r_0605F890{module, 0x0605F890, f_0605F890, 56};

namespace {
using namespace syslib;

// pool_block_header fields.
constexpr u32 kNext = 0, kSize = 4;
} // namespace

// A start that is not a multiple of 4 lands on the long below it, with the
// length shortened to match (the program passes an aligned start).
void f_0605EE08(SH2Context& ctx) {
    library_entry(ctx, r_0605EE08);
    u32* r = ctx.r;
    const u32 start = r[4] & ~3u;
    const u32 length = r[5] - (r[4] & 3);
    st32(kMemoryPool, start);
    st32(start + kNext, start);
    st32(start + kSize, length >> 3);
    rts(ctx);
}

void f_0605F890(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605F890);
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 need = ((r[4] + 7) >> 3) + 1;
    const u32 start = ld32(kMemoryPool);
    r[0] = 0;
    if (start != 0) {
        u32 prev = start, block = ld32(prev + kNext);
        for (;;) {
            const u32 size = ld32(block + kSize);
            if (size >= need) {
                u32 pool = prev;
                if (size == need) {
                    if (block == prev)
                        pool = 0;
                    else
                        st32(prev + kNext, ld32(block + kNext));
                } else {
                    st32(block + kSize, size - need);
                    block += 8 * (size - need);
                    st32(block + kSize, need);
                }
                st32(block + kNext, 0);
                st32(kMemoryPool, pool);
                r[0] = block + 8;
                break;
            }
            if (block == start) break;
            prev = block;
            block = ld32(block + kNext);
            branch_poll(ctx, tm);
        }
    }
    r[14] = pop(ctx);
    rts(ctx);
}

// Only the bytes asked for are cleared, not the block's whole room.
void f_0605EDC8(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605EDC8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4] * r[5];
    r[4] = r[14];
    polled_call(ctx, tm, f_0605F890, 0x0605EDD6);
    if (r[0] != 0) {
        for (u32 k = 0; k < r[14]; k++) {
            if (k != 0) branch_poll(ctx, tm);
            st8(r[0] + k, 0);
        }
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
