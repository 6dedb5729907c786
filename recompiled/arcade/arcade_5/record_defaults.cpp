// The stage's drawing set-up of a record before its owner fills in its own
// pattern, position and script: the stage's piece table, draw mode, colours,
// base scale and no velocity.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "runtime/core/frame.h"

namespace p_arcade_5 {

Routine r_060E08D2{module, 0x060E08D2, f_060E08D2, 18};

void f_060E08D2(SH2Context& ctx) {
    enter(ctx, r_060E08D2);
    u32* r = ctx.r;
    const u32 record = r[4];
    st32(record + 92, kStagePieces);
    r[1] = record + 86;
    st16(r[1], 0x4200);
    st16(record + 8, 0x4200);
    st16(record + 6, 0x0080);
    r[3] = 0x00000180;
    st16(record + 82, r[3]);
    r[2] = 0;
    st32(record + 56, r[2]);
    st32(record + 52, r[2]);
    st32(record + 48, r[2]);
    r[0] = 82;
    rts(ctx);
}
} // namespace p_arcade_5
