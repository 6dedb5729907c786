// Colour calculation of a set of screens: switched on at one ratio, or off
// for a ratio byte of 32 and more, in the upper block's images. The ratio
// mode bits are cleared on every call, so screens blend by the upper ratio.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_06059F2E{module, 0x06059F2E, f_06059F2E, 405};

namespace {

using namespace vdp2;

enum class RatioField : u8 { low, high, whole };

// One group of the mask: its test, enable bit and ratio field. A group's 29
// words are its test (4), the switch on (16) and the switch off (9).
struct Screen {
    u32 mask; // any of these bits selects the group
    u32 enable;
    u32 image;
    RatioField field;
    u32 bit; // the change bit of the ratio's group
    u32 at;
};
// Sprite ratios share SPCCEN; RBG1 takes NBG0's bit and field, and mask bit
// 0x80 NBG1's.
constexpr Screen kScreens[] = {
    {0x0100, 0x0040, kCcrsaImage, RatioField::low, kSpriteRatiosBit, 0x06059F56},
    {0x0200, 0x0040, kCcrsaImage, RatioField::high, kSpriteRatiosBit, 0x06059F90},
    {0x0400, 0x0040, kCcrsaImage + 2, RatioField::low, kSpriteRatiosBit, 0x06059FEE},
    {0x0800, 0x0040, kCcrsaImage + 2, RatioField::high, kSpriteRatiosBit, 0x0605A028},
    {0x1000, 0x0040, kCcrsaImage + 4, RatioField::low, kSpriteRatiosBit, 0x0605A062},
    {0x2000, 0x0040, kCcrsaImage + 4, RatioField::high, kSpriteRatiosBit, 0x0605A09C},
    {0x4000, 0x0040, kCcrsaImage + 6, RatioField::low, kSpriteRatiosBit, 0x0605A0D6},
    {0x8000, 0x0040, kCcrsaImage + 6, RatioField::high, kSpriteRatiosBit, 0x0605A124},
    {0x0006, 0x0001, kCcrnaImage, RatioField::low, kScreenRatiosBit, 0x0605A15E},
    {0x0088, 0x0002, kCcrnaImage, RatioField::high, kScreenRatiosBit, 0x0605A198},
    {0x0010, 0x0004, kCcrnaImage + 2, RatioField::low, kScreenRatiosBit, 0x0605A1D2},
    {0x0020, 0x0008, kCcrnaImage + 2, RatioField::high, kScreenRatiosBit, 0x0605A22C},
    {0x0001, 0x0010, kCcrrImage, RatioField::whole, kScreenRatiosBit, 0x0605A266},
};

// The images are the vertical-blank commit's: each access after its own
// instruction's report, so that a commit inside a stretch sees what the
// instructions before it stored.
void ccctl_and(SteppedRun& run, u32 keep, u32 set = 0) {
    mark_group(run, kSpriteControlBit);
    run.access();
    const u32 old = ld16(kColourCalculationImage);
    run.access();
    st16(kColourCalculationImage, (old & keep) | set);
}

} // namespace

void f_06059F2E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06059F2E);
    u32* r = ctx.r;
    const u32 ratio = r[5] & 0xFF;
    stepped_span(ctx, tm, 0x06059F2E, 0x06059F54, [&](SteppedRun& run) {
        push_saved(run, ctx, 9);
        ccctl_and(run, 0xFDFF);
        ccctl_and(run, 0xFEFF);
    });
    for (const Screen& s : kScreens) {
        span(ctx, tm, s.at, s.at + 6);
        ctx.t = (r[4] & s.mask) == 0;
        if (ctx.t) continue;
        const u32 clear = ~s.enable & 0xFFFF;
        if (ratio >= 32) {
            stepped_span(ctx, tm, s.at + 40, s.at + 56, [&](SteppedRun& run) { ccctl_and(run, clear); });
            continue;
        }
        stepped_span(ctx, tm, s.at + 8, s.at + 38, [&](SteppedRun& run) {
            ccctl_and(run, clear, s.enable);
            if (s.field == RatioField::whole) {
                mark_group(run, s.bit);
                run.access();
                st16(s.image, ratio);
            } else if (s.field == RatioField::low) {
                marked_field(run, s.bit, s.image, 0xFF00, ratio);
            } else {
                marked_field(run, s.bit, s.image, 0x00FF, ratio << 8);
            }
        });
    }
    span(ctx, tm, 0x0605A2A0, 0x0605A2AE);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_stv
