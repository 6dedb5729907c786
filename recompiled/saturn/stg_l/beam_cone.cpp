// The tracking beam's cone: a ring of points about the beam's tip, turning
// with the frame count, joined to the beam's origin by spokes.
#include "recompiled/saturn/stg_l/beam_cone.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_stg_l {

namespace {
constexpr u32 kColourWords = 0x060F2194;
constexpr u32 kCaughtColourWords = kColourWords + 30;
// The cone's points: the hub, 17 ring points, and the base vector.
constexpr u32 kPoints = 0x060F6E34;
constexpr u32 kRing = kPoints + 12;
constexpr u32 kBase = kPoints + 228;
constexpr u32 kRingPoints = 17;
constexpr u32 kRingStep = 16;
constexpr u32 kSegments = 16;
constexpr u32 kDepthRange = 0x00C00000;
constexpr u32 kLongestRing = 512;
constexpr u32 kWidestRing = 0xFFFF;
} // namespace

void draw_beam_cone(const OverlayCode& c, u32 slot, u32 frame, bool caught) {
    SH2Context& ctx = c.ctx;
    c.run(0x380, 0x3C8, 37);
    for (u32 k = 0; k < 12; k += 4)
        st32(kPoints + k, ld32(slot + l_slot::kX + k));
    const u32 length = lds16(slot + beam::kLength);
    st32(kBase, 0);
    st32(kBase + 4, 0u - (length << 16));
    st32(kBase + 8, 0);
    const u32 amplitude = i32(length) >= i32(kLongestRing) ? kWidestRing : length * 128;
    push(ctx, kRing);
    push(ctx, kRingPoints);
    c.call(p_mnk::f_06021476, 0x3C8, kBase, amplitude, ld8(p_mnk::kFrameCounter + 3), kRingStep);
    c.run(0x3CC, 0x3DC, 9);
    ctx.r[15] += 8;
    st32(frame + beam::kFrameAddress, kRing);
    c.call(p_mnk::f_06021D0C, 0x3DC, u32(i32(lds16(slot + beam::kDirection)) >> 8), kRingPoints, kRing);
    c.run(0x3E0, 0x3E8, 5);
    c.call(p_mnk::f_06021554, 0x3E8, slot + l_slot::kX, kRingPoints, ld32(frame + beam::kFrameAddress));
    c.run(0x3EC, 0x400, 11);
    push(ctx, kDepthRange);
    c.call(p_mnk::f_0600F46C, 0x400, kPoints, kSegments, caught ? kCaughtColourWords : kColourWords, 1u);
    c.run(0x404, 0x406, 2);
    ctx.r[15] += 4;
}

} // namespace p_stg_l
