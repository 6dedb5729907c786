// Scroll screens on and off for the next commit of the VDP2 image: only the
// six screen bits of the BGON image change, and the image is marked for
// sending whether or not they did.
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_stv {

Routine r_060407D0{module, 0x060407D0, f_060407D0, 10};
Routine r_060407E4{module, 0x060407E4, f_060407E4, 11};

namespace {
constexpr u32 kBgonImage = kVdp2RegisterImage + 0x20;
constexpr u32 kScreenBits = 0x3F;
constexpr u32 kSendImage = 1;

void switch_screens(SH2Context& ctx, bool on) {
    const u32 mask = ctx.r[4] & kScreenBits;
    const u32 bgon = ld16(kBgonImage);
    st16(kBgonImage, on ? bgon | mask : bgon & ~mask);
    ctx.r[0] = kVdp2Dirty;
    st16(kVdp2Dirty, kSendImage);
    rts(ctx);
}
} // namespace

void f_060407D0(SH2Context& ctx) {
    core_entry(ctx, r_060407D0);
    switch_screens(ctx, true);
}

void f_060407E4(SH2Context& ctx) {
    core_entry(ctx, r_060407E4);
    switch_screens(ctx, false);
}

} // namespace p_stv
