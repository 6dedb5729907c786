// The drawable-record set-up every stage 6 object starts with: the stage's
// draw mode, no colour, its perspective size and pattern table, and no
// velocity. Position, pattern, scale and the rest keep what the caller set.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "runtime/core/frame.h"

namespace p_arcade_6 {

Routine r_060E1ABA{module, 0x060E1ABA, f_060E1ABA, 17};

namespace {
constexpr u32 kDrawMode = 6, kColourWord = 8, kVelocityX = 48, kVelocityY = 52, kVelocityZ = 56;
constexpr u32 kPerspectiveSize = 82, kSavedColour = 86, kPatterns = 92;
constexpr u32 kStageDrawMode = 0x0080, kStageSize = 0x0180;
} // namespace

void f_060E1ABA(SH2Context& ctx) {
    enter(ctx, r_060E1ABA);
    const u32 rec = ctx.r[4];
    ctx.r[5] = 0;
    ctx.r[3] = kStageDrawMode;
    st16(rec + kDrawMode, ctx.r[3]);
    ctx.r[3] = kStage6PatternTable;
    st32(rec + kPatterns, ctx.r[3]);
    st16(rec + kColourWord, ctx.r[5]);
    ctx.r[0] = kSavedColour;
    st16(rec + ctx.r[0], ctx.r[5]);
    ctx.r[3] = kStageSize;
    ctx.r[0] = kPerspectiveSize;
    st16(rec + ctx.r[0], ctx.r[3]);
    st32(rec + kVelocityZ, ctx.r[5]);
    st32(rec + kVelocityY, ctx.r[5]);
    st32(rec + kVelocityX, ctx.r[5]);
    rts(ctx);
}

} // namespace p_arcade_6
