// The drawable-record reset: the stage's draw mode, no colour, its
// perspective size and pattern table, and no velocity. Position, pattern,
// script and the rest of the record keep what they hold.
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E1BDA{module, 0x060E1BDA, f_060E1BDA, 17};

namespace {
constexpr u32 kDrawMode = 6;
constexpr u32 kColourWord = 8;
constexpr u32 kVelocityX = 48;
constexpr u32 kVelocityY = 52;
constexpr u32 kVelocityZ = 56;
constexpr u32 kPerspectiveSize = 82;
constexpr u32 kNormalColour = 86;
constexpr u32 kPatterns = 92;
constexpr u32 kEndCodesOff = 0x0080;
constexpr u32 kStageSize = 0x0180;
} // namespace

void f_060E1BDA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1BDA);
    u32* r = ctx.r;
    c.run(0x00, 0x20, 34);
    const u32 rec = r[4];
    r[3] = kEndCodesOff;
    st16(rec + kDrawMode, r[3]);
    r[3] = kPatternTable;
    st32(rec + kPatterns, r[3]);
    r[5] = 0;
    st16(rec + kColourWord, r[5]);
    r[0] = kNormalColour;
    st16(rec + r[0], r[5]);
    r[3] = kStageSize;
    r[0] = kPerspectiveSize;
    st16(rec + r[0], r[3]);
    st32(rec + kVelocityZ, r[5]);
    st32(rec + kVelocityY, r[5]);
    st32(rec + kVelocityX, r[5]);
    rts(ctx);
}

} // namespace p_stg_l
