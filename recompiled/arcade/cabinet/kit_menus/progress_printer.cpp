// The running percentage of the long checks: printed at every text position
// the check's parameter block lists, then the call is counted in the block.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Turns the call count in a parameter block into a percentage and writes it at the cells the block
// lists. The checksum loop reaches it through the block's routine pointer, so the count raised at
// the end is what makes the next call show a later percentage.
Routine r_06018BA0{module, 0x06018BA0, f_06018BA0, 109};

namespace {
constexpr u32 kFullText = 0x060276FC;
constexpr u32 kAfterText = 0x06027700;
constexpr u32 kBeforeText = 0x06027704;
constexpr u32 kNumberAttribute = 0x5000;
constexpr u32 kAfterAttribute = 0x2000;
constexpr u32 kEndOfCells = 0xFFFF;
} // namespace

void f_06018BA0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06018BA0);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    ctx.macl = ld32(r[14] + test_block::kCount) * 100;
    // Count times 100 over the block's last index: with last = 126, count 0 gives 0 and count 126
    // gives 100.
    r[13] = divide_via(ctx, tm, f_06026350, ctx.macl, ld32(r[14] + test_block::kLast), 0x06018BC4);
    for (r[12] = r[14] + test_block::kCells;; r[12] += 2) {
        const u32 e = lds16(r[12]);
        if ((e & 0xFFFF) == kEndOfCells) break;
        // A cell is a byte offset into a text map with 128-byte rows and 2-byte columns: 0x50A
        // gives column 5, row 10.
        st32(kCursorColumn, (e >> 1) & 63);
        st32(kCursorRow, (e >> 7) & 63);
        if (r[13] == 100) {
            r[4] = kNumberAttribute;
            r[5] = kFullText;
            polled_call(ctx, tm, f_06017DF4, 0x06018BF2);
        } else {
            r[4] = kNumberAttribute;
            r[5] = kBeforeText;
            polled_call(ctx, tm, f_06017DF4, 0x06018C00);
            r[4] = kNumberAttribute;
            r[5] = r[13] & 0xFF;
            polled_call(ctx, tm, f_06017596, 0x06018C0C);
        }
        r[4] = kAfterAttribute;
        r[5] = kAfterText;
        polled_call(ctx, tm, f_06017DF4, 0x06018C18);
        branch_poll(ctx, tm);
    }
    st32(r[14] + test_block::kCount, ld32(r[14] + test_block::kCount) + 1);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
