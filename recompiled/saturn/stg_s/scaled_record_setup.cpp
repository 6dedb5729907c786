// The drawing defaults for a record passed in r5, reached only through a
// routine address in the stage data; the size factor is written a second time.
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E414E{module, 0x060E414E, f_060E414E, 28};

namespace {
constexpr u32 kSizeWord = 0x52;
constexpr u32 kSizeFactor = 0x0180;
} // namespace

void f_060E414E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E414E);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 record = ctx.r[14] = ctx.r[5];
    c.call(f_060E091A, 0x08, record);
    ctx.r[4] = record;
    ctx.r[0] = kSizeWord;
    st16(record + kSizeWord, kSizeFactor);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_s
