// Colour calculation of a set of screens: switched on at one ratio, or off
// for a ratio of 32 and more, in the second register block's images. The
// ratio mode bits are cleared on every call, so screens blend by ratio.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"

namespace p_mnk {

Routine r_0605D6D2{module, 0x0605D6D2, f_0605D6D2, 405};

namespace {

enum class Field : u8 { low, high, whole };

struct Screen {
    u32 mask;   // any of these bits selects the screen
    u32 enable; // its CCCTL enable bit
    u32 image;  // its ratio image word
    Field field;
    u32 group; // the changed-byte bit of the ratio's group
    u32 first, last;
};

using namespace vdp2;
// Sprite ratios share SPCCEN; RBG1 shares NBG0's bit and field, and mask bit
// 0x80 NBG1's, as the VDP2 does.
constexpr Screen kScreens[] = {
    {0x0100, 0x0040, kCcrsaImage, Field::low, group::kSpriteRatios, 0x0605D6F4, 0x0605D71E},
    {0x0200, 0x0040, kCcrsaImage, Field::high, group::kSpriteRatios, 0x0605D720, 0x0605D74E},
    {0x0400, 0x0040, kCcrsbImage, Field::low, group::kSpriteRatios, 0x0605D750, 0x0605D77A},
    {0x0800, 0x0040, kCcrsbImage, Field::high, group::kSpriteRatios, 0x0605D77C, 0x0605D7AA},
    {0x1000, 0x0040, kCcrscImage, Field::low, group::kSpriteRatios, 0x0605D7AC, 0x0605D7D6},
    {0x2000, 0x0040, kCcrscImage, Field::high, group::kSpriteRatios, 0x0605D7D8, 0x0605D806},
    {0x4000, 0x0040, kCcrsdImage, Field::low, group::kSpriteRatios, 0x0605D808, 0x0605D832},
    {0x8000, 0x0040, kCcrsdImage, Field::high, group::kSpriteRatios, 0x0605D834, 0x0605D862},
    {0x0006, 0x0001, kCcrnaImage, Field::low, group::kScreenRatios, 0x0605D8A0, 0x0605D8CE},
    {0x0088, 0x0002, kCcrnaImage, Field::high, group::kScreenRatios, 0x0605D8D0, 0x0605D902},
    {0x0010, 0x0004, kCcrnbImage, Field::low, group::kScreenRatios, 0x0605D904, 0x0605D92E},
    {0x0020, 0x0008, kCcrnbImage, Field::high, group::kScreenRatios, 0x0605D930, 0x0605D95E},
    {0x0001, 0x0010, kCcrrImage, Field::whole, group::kScreenRatios, 0x0605D960, 0x0605D988},
};

inline void mark(u32 bit) {
    st8(kVdp2ChangedGroups, ld8(kVdp2ChangedGroups) | bit);
}
inline void ccctl_and(u32 mask) {
    st16(kCcctlImage, ld16(kCcctlImage) & mask);
}

} // namespace

void f_0605D6D2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605D6D2);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605D6D2, 0x0605D6F2);
    push_saved(ctx, 9);
    const u32 ratio = r[5] & 0xFF;
    r[6] = kSpctlImage;
    r[7] = kVdp2ChangedGroups;
    r[1] = 0x100;
    r[3] = 1;
    mark(group::kSpriteControl);
    ccctl_and(0xFDFF);
    mark(group::kSpriteControl);
    ccctl_and(0xFEFF);
    for (const Screen& s : kScreens) {
        ctx.t = (r[4] & s.mask) == 0;
        if (ctx.t) continue;
        span(ctx, tm, s.first, s.last);
        const u32 clear = ~s.enable & 0xFFFF;
        if (s.field == Field::whole) r[4] = clear;
        mark(group::kSpriteControl);
        if (i32(ratio) >= 32) {
            ccctl_and(clear);
            continue;
        }
        st16(kCcctlImage, (ld16(kCcctlImage) & clear) | s.enable);
        mark(s.group);
        switch (s.field) {
        case Field::low:
            st16(s.image, (ld16(s.image) & 0xFF00) | ratio);
            break;
        case Field::high:
            st16(s.image, (ld16(s.image) & 0x00FF) | ratio << 8);
            break;
        case Field::whole:
            st16(s.image, ratio);
            break;
        }
    }
    r[5] = kCcrnaImage;
    span(ctx, tm, 0x0605DA3C, 0x0605DA52);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_mnk
