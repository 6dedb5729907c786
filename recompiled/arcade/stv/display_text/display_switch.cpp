// The whole VDP2 picture switched on and off, and the sprite layer set up as
// the sprite window of NBG1.
//
// The display switch writes TVMD at once and changes the TVMD word of the
// register image too, so that the VDP2 library's next full copy of the image
// keeps the display as last chosen.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_060110CE{module, 0x060110CE, f_060110CE, 15};
Routine r_060110EC{module, 0x060110EC, f_060110EC, 11};
Routine r_06011768{module, 0x06011768, f_06011768, 34};

namespace {
using namespace display_text;
constexpr u32 kDisplayBit = 0x8000;
constexpr u32 kSpriteWindowBit = 0x10;
constexpr u32 kSpriteGroupMark = 0x80;
} // namespace

void f_060110CE(SH2Context& ctx) {
    core_entry(ctx, r_060110CE);
    u32* r = ctx.r;
    r[2] = ld16(kTvmd);
    st16(kTvmd, (r[2] & 0x7FFF) | kDisplayBit);
    r[1] = ld16(kVdp2RegisterImage);
    st16(kVdp2RegisterImage, r[1] | kDisplayBit);
    rts(ctx);
}

void f_060110EC(SH2Context& ctx) {
    core_entry(ctx, r_060110EC);
    u32* r = ctx.r;
    // The register loses its border colour mode as well; the image keeps its own.
    r[2] = ld16(kTvmd);
    st16(kTvmd, r[2] & 0x7EFF);
    r[1] = ld16(kVdp2RegisterImage);
    st16(kVdp2RegisterImage, r[1] & 0x7FFF);
    rts(ctx);
}

void f_06011768(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011768);
    u32* r = ctx.r;
    constexpr u32 kSpriteType = 3;
    constexpr u32 kNbg1 = 0x08;
    push(ctx, ctx.pr);
    r[4] = kSpriteType;
    r[5] = 0;
    r[6] = 1;
    polled_call(ctx, tm, f_0605AF4C, 0x06011776);
    r[4] = 0;
    r[5] = kNbg1;
    r[6] = 0;
    polled_call(ctx, tm, f_0605D80C, 0x06011782);
    st8(kRegisterChanges, ld8(kRegisterChanges) | kSpriteGroupMark);
    r[2] = ld16(kSpctlImage);
    st16(kSpctlImage, (r[2] & 0xFFEF) | kSpriteWindowBit);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
