// The arms' pose lookup: the pattern an arm shows turned into the class of
// pose that chooses its next animation. The table is read from a copy in the
// stack frame, as the game reads it.
#include "recompiled/saturn/stg_a/effect_objects.h"

namespace p_stg_a {

Routine r_060E090A{module, 0x060E090A, f_060E090A, 33};

namespace {
constexpr u32 kPoseTable = 0x060E67FC; // 13 signed words, one per pattern 0-12
constexpr u32 kPoseTableBytes = 26;
constexpr u32 kFrameBytes = 28;
constexpr u32 kLastPattern = 12;
} // namespace

void f_060E090A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E090A);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    copy_table(frame, kPoseTable, kPoseTableBytes);
    u32 pattern = ld16(ctx.r[4] + obj::kPattern);
    if (pattern >= kLastPattern) pattern = kLastPattern;
    ctx.r[0] = lds16(frame + 2 * pattern);
    ctx.r[15] += kFrameBytes;
    rts(ctx);
}

} // namespace p_stg_a
