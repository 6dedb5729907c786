// The stage's drawing defaults for a sprite_record, the object's own or one of
// a run it holds in shot_lists: pattern table, colour, draw mode, size factor
// and a standing start.
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E08F6{module, 0x060E08F6, f_060E08F6, 18};
Routine r_060E091A{module, 0x060E091A, f_060E091A, 20};

namespace {
constexpr u32 kColour = 0x4200;
constexpr u32 kDrawMode = 0x0080;
constexpr u32 kSizeFactor = 0x0180; // 1.5, 8.8

namespace record {
constexpr u32 kDrawModeWord = 6;
constexpr u32 kColourWord = 8;
constexpr u32 kVelocityX = 48;
constexpr u32 kVelocityY = 52;
constexpr u32 kVelocityZ = 56;
constexpr u32 kHeading = 78;
constexpr u32 kSize = 82;
constexpr u32 kBaseColour = 86;
constexpr u32 kPatternTable = 92;
} // namespace record

// r1 ends on the base colour word and r3 on the size factor, as the stores
// leave them; the zero goes through r2 or r5.
void defaults(SH2Context& ctx, bool heading, u32 zero_register, u32 last_offset) {
    const u32 r = ctx.r[4];
    st32(r + record::kPatternTable, kSharedPatternTable);
    ctx.r[1] = r + record::kBaseColour;
    st16(r + record::kBaseColour, kColour);
    st16(r + record::kColourWord, kColour);
    st16(r + record::kDrawModeWord, kDrawMode);
    ctx.r[3] = kSizeFactor;
    st16(r + record::kSize, kSizeFactor);
    ctx.r[zero_register] = 0;
    if (heading) st16(r + record::kHeading, 0);
    st32(r + record::kVelocityZ, 0);
    st32(r + record::kVelocityY, 0);
    st32(r + record::kVelocityX, 0);
    ctx.r[0] = last_offset;
}
} // namespace

void f_060E08F6(SH2Context& ctx) {
    enter(ctx, r_060E08F6);
    defaults(ctx, false, 2, record::kSize);
    rts(ctx);
}

void f_060E091A(SH2Context& ctx) {
    enter(ctx, r_060E091A);
    defaults(ctx, true, 5, record::kHeading);
    rts(ctx);
}

} // namespace p_stg_s
