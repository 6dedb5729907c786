// A display object of stage 1: one sprite at a fixed screen column, drawn
// without perspective, that sinks down the screen by 7/256 of a row a frame
// for as long as its slot lives.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"

namespace p_arcade_1 {

Routine r_060E06B8{module, 0x060E06B8, f_060E06B8, 56};

namespace {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10;
constexpr u32 kPattern = 0x14, kDrawFlags = 0x16, kColour = 0x18, kScreenX = 0x1C, kScreenY = 0x1E;
constexpr u32 kY = 0x38, kHeading = 0x5E, kScale = 0x62, kSavedColour = 0x66, kDrawing = 0x6C;
constexpr u32 kHitFlags = 0x90, kHitKinds = 0x91;
constexpr u32 kSpriteKind = 0x7F, kColourWord = 0xC7E0, kColumn = 112, kStartY = 0xFFC00000, kSink = 0x0700;
constexpr u32 kDrawingData = 0x060EADE4;
} // namespace

void f_060E06B8(SH2Context& ctx) {
    const StageCode c(ctx, r_060E06B8);
    u32* r = ctx.r;
    c.run(0x00, 0x08, 5);
    push(ctx, r[14]);
    const u32 s = r[4];
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) {
        c.run(0x0A, 0x46, 31);
        st8(s + kKind, kSpriteKind);
        st16(s + kDrawFlags, 0x0080);
        st32(s + kDrawing, kDrawingData);
        st16(s + kPattern, 1);
        st16(s + kColour, kColourWord);
        st16(s + kSavedColour, kColourWord);
        st16(s + kScreenX, kColumn);
        st32(s + kY, kStartY);
        st16(s + kScale, 0x1000);
        st16(s + kHeading, 0);
        st8(s + kHitFlags, 0);
        st8(s + kHitKinds, 0);
        st8(s + kPhase, ld8(s + kPhase) + 1);
        r[14] = pop(ctx);
        rts(ctx);
        return;
    }
    if (phase != 1) {
        c.run(0x48, 0x4C, 3);
        r[14] = pop(ctx);
        rts(ctx);
        return;
    }
    c.run(0x4E, 0x6E, 16);
    st32(s + kY, ld32(s + kY) + kSink);
    st16(s + kScreenY, ld16(s + kY));
    r[4] = s + kRecord;
    r[14] = pop(ctx);
    jump(ctx, p_stv::f_060103FC);
}

} // namespace p_arcade_1
