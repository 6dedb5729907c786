// A wave member's frame in flight: the hit test with its knock-back, the
// drift, the play-area test, the draw with its screen test, the spin and the
// hit boxes for the next frame. A destroying hit ends the frame at once.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/startup/distances.h"

namespace p_mnk {

// Moves, tests and draws one member for one frame and reports in r0: 1 once it has left the play
// area, otherwise 0, a destroying hit included. The slot comes in r4 and the picture count in the
// low word of r5. When the member survives its hit test, f_06041B5C may replace its velocity
// before the position advances by it. The hit test is made only while the screen flag is zero.
Routine r_06041A2A{module, 0x06041A2A, f_06041A2A, 154};
Routine r_06041B5C{module, 0x06041B5C, f_06041B5C, 110};

namespace {

constexpr u32 kTestedMark = 0x20;
constexpr u32 kDestroyed = 0xFFFFFFFF;
constexpr u32 kBurstSound = 0x43;
// Both limits are 16.16 values, 576.0 in x and 336.0 in y; the slowest and fastest speeds below
// are 0.375 and 3.0.
constexpr u32 kAreaX = 0x02400000;
constexpr u32 kAreaY = 0x01500000;
constexpr u32 kSlowest = 0x6000;
constexpr u32 kFastest = 0x30000;
constexpr i32 kFastestSpin = 40;
constexpr u32 kNudgeSpan = 16;
constexpr u32 kImpulse = 0xA4;
// The impulse block's longs as the knock-back clears them.
constexpr u32 kImpulseCleared[] = {0xAC, 0xA8, 0xA4, 0xB8, 0xB4, 0xB0};

// The comparisons are signed and strict, so a member exactly on a limit still counts as inside.
bool outside_area(u32 x, u32 y) {
    return i32(y) > i32(kAreaY) || i32(y) < -i32(kAreaY) || i32(x) > i32(kAreaX) || i32(x) < -i32(kAreaX);
}

// The burst sound, panned by where the member lies before the camera.
void burst_sound(const HandlerCode& c, u32 s) {
    c.run(0x30, 0x3C, 8);
    const u32 dz = ld32(s + large_slot::kZ) - ld32(kCameraZ);
    const u32 size = c.call(f_06056D1C, 0x3E, dz);
    c.run(0x42, 0x4C, 6);
    const u32 dx = ld32(s + large_slot::kX) - ld32(kCameraPosition);
    const u32 d = c.call(f_060355B8, 0x4E, dx, 0u - size);
    c.run(0x52, 0x5A, 5);
    // Directions are 256ths of a turn, so 0x40 adds a quarter turn before the mask to 0 to 127:
    // 0x10 gives 0x50, and 0xF0 gives 0x30.
    c.call(f_060505D4, 0x5C, kBurstSound, (d + 0x40) & 0x7F);
}

} // namespace

void f_06041A2A(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041A2A);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 10);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    const u32 s = r[14] = r[4];
    const u32 pictures = r[13] = r[5] & 0xFFFF;
    u32 result = 0;
    if (ld16(s + wave_slot::kScreenFlag) == 0) {
        c.run(0x10, 0x20, 9);
        st8(s + large_slot::kHitFlags, kTestedMark);
        const u32 shape = kHitShapeTable + 8 * ld16(s + large_slot::kHitShape);
        if (c.call(f_06028D3E, 0x22, s, shape, kMemberHitRule, 0) == kDestroyed) {
            burst_sound(c, s);
            c.run(0x60, 0x6C, 7);
            st16(s + wave_slot::kLimitWord, 0);
            // An ordinary frame returns 0 as well, so the raised phase, not the result, tells a
            // destroyed member apart.
            st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
            c.run(0x12C, 0x136, 8);
            r[0] = 0;
            ctx.pr = pop(ctx);
            pop_saved(ctx, 13);
            rts(ctx);
            return;
        }
        // Has to come before the move, so that a knock-back already counts in this frame's step.
        c.call(f_06041B5C, 0x70, s);
    }
    c.run(0x74, 0x88, 10);
    st32(s + large_slot::kX, ld32(s + large_slot::kX) + ld32(s + large_slot::kVx));
    st32(s + large_slot::kY, ld32(s + large_slot::kY) + ld32(s + large_slot::kVy));
    c.run(0x8A, 0xB6, 22);
    // Tested on the new position; a member that has left is neither spun nor drawn, and its
    // pattern word stays as it was.
    if (outside_area(ld32(s + large_slot::kX), ld32(s + large_slot::kY))) {
        result = 1;
    } else {
        c.call(f_0604EFCC, 0xB8, s + large_slot::kRecord, s + wave_slot::kScreenFlag);
        const u32 p =
            c.call(f_06031A92, 0xC6, s + wave_slot::kSpinPhase, ld16(s + wave_slot::kSpinRate), pictures);
        c.run(0xCA, 0xD6, 7);
        st16(s + large_slot::kPattern, ld16(s + wave_slot::kPatternBase) + p + 1);
        c.call(f_06029840, 0xD8, s);
    }
    c.run(0x12C, 0x136, 8);
    r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

// Turns a pending impulse into a new velocity, heading and spin. The impulse replaces the old
// velocity instead of adding to it, and its length is then brought between kSlowest and kFastest
// along the same heading.
void f_06041B5C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041B5C);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 10);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    const u32 s = r[14] = r[4];
    if (ld32(s + kImpulse) == 0 && ld32(s + kImpulse + 4) == 0) {
        c.run(0x12, 0x12, 1);
    } else {
        c.run(0x14, 0x16, 2);
        r[1] = c.random(0x18);
        r[0] = kNudgeSpan;
        const u32 d = c.call(f_060566F0, 0x20);
        c.run(0x24, 0x40, 14);
        const u32 spin = ld16(s + wave_slot::kSpinRate);
        const i32 nudged = i32(i16(spin)) + i32(d);
        // The remainder by 16 changes the spin by at most 15 and is turned round where it would
        // pass 40: rate 35 with 10 would be 45, so it becomes 25. A rate already within the limit
        // stays there.
        st16(s + wave_slot::kSpinRate, std::abs(nudged) > kFastestSpin ? spin - d : spin + d);
        st32(s + large_slot::kVx, ld32(s + kImpulse));
        st32(s + large_slot::kVy, ld32(s + kImpulse + 4));
        const u32 heading = c.call(f_060355B8, 0x42, ld32(s + large_slot::kVx), ld32(s + large_slot::kVy));
        c.run(0x46, 0x4A, 3);
        st16(s + wave_slot::kHeading, heading);
        const u32 square = c.call(f_06004552, 0x4C, s + large_slot::kVx);
        const u32 length = c.call(f_0605A558, 0x52, square);
        c.run(0x56, 0x5E, 5);
        if (i32(length) < i32(kSlowest)) {
            c.call(f_06016476, 0x62, s + large_slot::kVx, lds16(s + wave_slot::kHeading), kSlowest);
        } else if (i32(length) > i32(kFastest)) {
            c.run(0x66, 0x6E, 5);
            c.call(f_06016476, 0x70, s + large_slot::kVx, lds16(s + wave_slot::kHeading), kFastest);
        }
        c.run(0x74, 0x8C, 13);
        // The two longs tested at the top are among these; left set, they would knock the member
        // back again on the next frame.
        for (u32 field : kImpulseCleared)
            st32(s + field, 0);
    }
    c.run(0x8E, 0x98, 8);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_mnk
