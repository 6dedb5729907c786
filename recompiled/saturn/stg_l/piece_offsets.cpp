// The offset setter of an object's four reserved pieces: the first piece back
// at offset 0, the other three at the given distance, never below 0.
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E445C{module, 0x060E445C, f_060E445C, 23};

namespace {
constexpr u32 kPieceOffsetY = 64;
constexpr u32 kPieceCount = 4;
} // namespace

void f_060E445C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E445C);
    u32* r = ctx.r;
    c.run(0x00, 0x02, 3);
    ctx.t = i32(r[5]) >= 0;
    if (!ctx.t) {
        c.run(0x04, 0x04, 1);
        r[5] = 0;
    }
    c.run(0x06, 0x12, 9);
    r[0] = l_slot::kPieces;
    r[4] = ld32(r[4] + r[0]);
    r[6] = 0;
    r[7] = kPieceCount;
    r[0] = kPieceOffsetY;
    for (;;) {
        c.run(0x14, 0x26, 14);
        st32(r[4] + r[0], r[6] == 0 ? 0 : r[5]);
        r[4] += kPieceBytes;
        r[6] += 1;
        ctx.t = i32(r[6]) >= i32(r[7]);
        if (ctx.t) break;
        branch_poll(ctx, c.tm);
    }
    c.run(0x28, 0x2A, 2);
    rts(ctx);
}

} // namespace p_stg_l
