// The first boss's picture: its shadow on NBG0 and its body on RBG0, each
// scaled by its depth and scrolled under its projection (the scroll applied
// one frame late), and the sprite halves that the group B parts left.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/stg_s/first_boss.h"

namespace p_stg_s::first_boss {

namespace {
// display works from child records of the boss's slot, the first serving the shadow's screen and
// the second the body's. For each, the scroll and depth kept from the last call go to the screen
// first; then the new depth gives a scale factor, and the projection and that factor give the
// scroll stored for next time. The first record is then reused as a sprite piece at the boss's own
// position, so both screens have to be finished before the sprites begin.
constexpr u32 kNbg0 = 4;
constexpr u32 kRbg0 = 1;
constexpr u32 kReferenceDepth = 0x01800000; // 384.0
constexpr u32 kNbg0IncrementX = 0x060D8644;
constexpr u32 kNbg0IncrementY = 0x060D8648;
// An address, not a size: the long after the width, read with ld32 and halved on each call.
constexpr u32 kScreenHeight = p_mnk::kScreenWidth + 4;
constexpr u32 kPictureX = 79, kPictureY = 29;
// Read as 16.16 numbers these are -20.0, -26.0 and -18.0, so the opened picture puts its two
// sprites on either side of the value used for the standing halves.
constexpr u32 kNear = 0xFFEC0000, kBehind = 0xFFE60000, kFront = 0xFFEE0000;

namespace rec {
constexpr u32 kPattern = 4;
constexpr u32 kPosition = 36;
constexpr u32 kScrollX = 60, kScrollY = 64, kDepth = 68;
constexpr u32 kSize = 96;
} // namespace rec
namespace at {
// The slot holds a record of its own from byte 16, so these are rec::kPattern and rec::kPosition
// plus 16, and s + 16 can be drawn like a child record.
constexpr u32 kPattern = 20;
constexpr u32 kPosition = 52;
constexpr u32 kZ = 60;
constexpr u32 kOpening = 112;
constexpr u32 kChildren = 0xBC;
} // namespace at

bool standing(u32 k) {
    // The entry's first byte is read as signed: a set top bit means the part is gone.
    return i32(lds8(kPartTableB + part_entry::kSize * k)) >= 0;
}
} // namespace

u32 to_fixed(const OverlayCode& c, u32 value, bool is_signed, u32 jsr) {
    SH2Context& ctx = c.ctx;
    ctx.r[15] -= 8;
    // Two doubles are reserved, the lower one for the converted value and the upper one for the
    // product. No line here puts r15 back, so the balance rests on the library calls taking their
    // operands off the stack.
    const u32 product = ctx.r[15];
    ctx.r[15] -= 8;
    push(ctx, ctx.r[15]);
    ctx.r[0] = value;
    c.call(is_signed ? p_mnk::f_060571A4 : p_mnk::f_0605740C, jsr);
    // The low word is pushed first so that the high word lies at the lower address, as a
    // big-endian double needs: 0x40F00000 and 0 make 65536.0.
    push(ctx, 0);
    push(ctx, k65536High);
    push(ctx, product);
    c.call(p_mnk::f_0605729C, jsr + 0x10);
    return c.call(p_mnk::f_06057118, jsr + 0x16);
}

void display(const OverlayCode& c, u32 s, u32 locals) {
    const u32 r1 = ld32(s + at::kChildren);
    const u32 r2 = r1 + rec::kSize;
    const u32 camera = p_mnk::kCameraPosition;
    const auto apply_scroll = [&](u32 screen, u32 record, u32 jsr) {
        c.call(p_mnk::f_0605CC18, jsr, screen);
        c.call(p_mnk::f_0605CC70, jsr + 0x0C, ld32(record + rec::kScrollX), ld32(record + rec::kScrollY),
               ld32(record + rec::kDepth));
        c.call(p_mnk::f_0605CC2C, jsr + 0x14);
    };
    const auto project = [&](u32 x, u32 y, u32 depth, u32 jsr) {
        st32(locals + local::kVector, x);
        st32(locals + local::kVector + 4, y);
        st32(locals + local::kVector + 8, depth);
        c.call(p_mnk::f_060040F8, jsr, locals + local::kVector, locals + local::kScreen);
    };

    // The shadow, where the boss's line along the shadow direction meets the ground.
    c.call(p_mnk::f_06015844, 0x3C0, s, r1 + rec::kPosition);
    apply_scroll(kNbg0, r1, 0x3CA);
    // The depth is camera minus object, while x and y are object minus camera.
    const u32 d1 = ld32(camera + 8) - ld32(r1 + rec::kPosition + 8);
    st32(r1 + rec::kDepth, d1);
    const u32 k1 = c.call(p_mnk::f_0605B2E0, 0x3F0, d1, kReferenceDepth);
    st32(locals + local::kDepthFactor, k1);
    st32(kNbg0IncrementY, k1);
    st32(kNbg0IncrementX, k1);
    project(ld32(r1 + rec::kPosition) - ld32(camera), ld32(r1 + rec::kPosition + 4) - ld32(camera + 4), d1,
            0x418);
    const u32 hw = ld32(p_mnk::kScreenWidth) >> 1;
    const u32 hh = ld32(kScreenHeight) >> 1;
    const u32 p1x = lds16(locals + local::kScreen), p1y = lds16(locals + local::kScreen + 2);
    const u32 cx = to_fixed(c, hw + kPictureX, false, 0x430);
    const u32 sx = c.call(p_mnk::f_0605B2CC, 0x45C, to_fixed(c, p1x + hw, false, 0x440), k1);
    // Both terms are measured from the screen's edge in 16.16, and the projected point alone is
    // scaled by the depth factor.
    st32(r1 + rec::kScrollX, cx - sx);
    const u32 cy = to_fixed(c, hh + kPictureY, false, 0x468);
    const u32 sy = c.call(p_mnk::f_0605B2CC, 0x494, to_fixed(c, p1y + hh, false, 0x478), k1);
    st32(r1 + rec::kScrollY, cy - sy);

    // The body.
    apply_scroll(kRbg0, r2, 0x4A0);
    const u32 d = ld32(camera + 8) - ld32(s + at::kZ);
    st32(r2 + rec::kDepth, d);
    const u32 k2 = c.call(p_mnk::f_0605B2E0, 0x4C6, d, kReferenceDepth);
    st32(locals + local::kDepthFactor, k2);
    // The operands change places: the scroll below uses the depth factor, while the screen's scale
    // takes the magnification.
    const u32 m = c.call(p_mnk::f_0605B2E0, 0x4D2, kReferenceDepth, d);
    st32(locals + local::kMagnification, m);
    c.call(p_mnk::f_0605CED6, 0x4DE, m, m);
    project(ld32(s + at::kPosition) - ld32(camera), ld32(s + at::kPosition + 4) - ld32(camera + 4), d, 0x4F6);
    const u32 px = lds16(locals + local::kScreen), py = lds16(locals + local::kScreen + 2);
    // The screen word may be negative, hence the signed conversion. With a factor of 1.0 and px at
    // 10, the scroll is 79 - 10 = 69.0.
    st32(r2 + rec::kScrollX,
         (kPictureX << 16) - c.call(p_mnk::f_0605B2CC, 0x51A, to_fixed(c, px, true, 0x500), k2));
    st32(r2 + rec::kScrollY,
         (kPictureY << 16) - c.call(p_mnk::f_0605B2CC, 0x546, to_fixed(c, py, true, 0x52C), k2));

    // The sprite halves of the parts still there.
    const auto boss_at = [&](u32 record) {
        for (u32 i = 0; i < 12; i += 4)
            st32(record + rec::kPosition + i, ld32(s + at::kPosition + i));
    };
    const u32 a = u32(standing(0)) + u32(standing(2));
    if (a != 0) {
        // Parts 0 and 2 share one sprite: pattern 2 with both standing, 458 with part 0 alone, 457
        // with part 2 alone.
        st16(s + at::kPattern, a == 2 ? 2 : standing(0) ? 458 : 457);
        c.call(p_mnk::f_0600EC4C, 0x57A, s + 16, kNear);
    }
    const u32 b = u32(standing(1)) + u32(standing(3));
    if (b != 0) {
        st16(r1 + rec::kPattern, b == 2 ? 1 : standing(1) ? 456 : 455);
        // This overwrites the shadow's position, which has served its purpose by now and is worked
        // out again at the start of the next call.
        boss_at(r1);
        c.call(p_mnk::f_0600EC4C, 0x5AE, r1, kNear);
    }
    const u32 opening = ld16(s + at::kOpening);
    // With the four parts gone and the opening still zero, no sprite is drawn here. Otherwise the
    // two outer records get the same opening with opposite signs.
    if (a + b == 0 && opening != 0) {
        boss_at(r1);
        st16(r1 + rec::kPattern, 459);
        c.call(p_mnk::f_0600EC4C, 0x5D6, r1, kBehind);
        st16(s + at::kPattern, 3);
        c.call(p_mnk::f_0600EC4C, 0x5E2, s + 16, kFront);
        c.call(p_mnk::f_0600F1F8, 0x5F0, s + 16, r1 + 2 * rec::kSize, opening);
        c.call(p_mnk::f_0600F1F8, 0x600, s + 16, r1 + 3 * rec::kSize, 0 - opening);
    }
}

} // namespace p_stg_s::first_boss
