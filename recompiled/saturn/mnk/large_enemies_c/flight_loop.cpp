// The flight step's loop in depth: z goes to a target depth at 2.0 a frame
// while the picture turns through the loop frames 33-64 on every third frame
// and the vertical velocity follows the frame shown. A plain loop holds its
// picture on a frame moved by the vertical velocity until z passes the
// midpoint; a held loop takes its direction from the heading. The loop ends
// at the target depth on frame 33 or 49.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/large_enemies_c/flight_step.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk::flight {

namespace {
using namespace large_slot;
using namespace flyer;

// Carries one loop across many calls through words in the slot: loop_start() fixes the target
// depth, midpoint, stage and saved vertical velocity, and loop_step() then advances z and the
// picture until both have arrived. The sign of the stage tells which way z travels, and a size of
// 2 means the midpoint is behind it or the loop is a held one. Within a picture turn, direction()
// must run before hold(), because it can change the stage that hold() tests.
constexpr u32 kDepthStep = 0x20000;
constexpr u32 kNearTarget = 0x400000; // 4.0
constexpr u32 kFastLoop = 176;
constexpr u32 kSlowRate = 0x2C00;

bool level_frame(u32 pattern) {
    return pattern == 33 || pattern == 49;
}

// The turning direction of step 5 and the stage it leaves.
i32 direction(u32 s, i32& stage) {
    const i32 m = i32(ld32(s + kLoopMidpoint) - ld32(s + kZ));
    i32 d;
    if (stage < 0) {
        d = m < 0 ? -1 : 1;
        if (m >= 0 && stage == -1) stage = -2;
    } else if (stage > 0) {
        d = m > 0 ? 1 : -1;
        if (m <= 0 && stage == 1) stage = 2;
    } else if (i32(ld32(s + kZ)) > 0) {
        d = -1;
        stage = 1;
    } else {
        d = 1;
        stage = -1;
    }
    return (ld16(s + kKindWord) & kLoopReversed) ? -d : d;
}

// The holds and overrides of step 6.
i32 hold(u32 s, i32 stage, i32 d) {
    const u32 pattern = ld16(s + kPattern);
    const i32 e = i32(ld32(s + kLoopTarget) - ld32(s + kZ));
    const bool far = i32(long_magnitude(u32(e))) > i32(kNearTarget);
    const i32 heading = std::abs(i32(i16(ld16(s + kHeading))));
    if (stage == 2 || stage == -2) {
        // Past the midpoint a plain loop keeps its picture while more than 4.0 from the target,
        // then turns until it stands on 33 or 49.
        if ((ld16(s + kKindWord) & kHeldLoop) == 0) return level_frame(pattern) || far ? 0 : d;
        // Frames 41 and 57 are those where vertical_velocity() gives zero, so a held loop flies
        // straight there until the target is near.
        if ((pattern == 41 || pattern == 57) && far) return 0;
        const bool wide = heading >= 0x4000;
        // The heading replaces the direction passed in, so kLoopReversed has no influence on a
        // held loop beyond this point.
        d = stage == -2 ? (wide ? -1 : 1) : (wide ? 1 : -1);
        const bool near = stage == -2 ? e > i32(0xFFC00000) : e < i32(kNearTarget);
        if (level_frame(pattern) && near) d = 0;
        if (ld16(s + kSpawnWord) & kSpawnPicturesB) d = -d;
        return d;
    }
    // Half units of the saved velocity move the holding frames: 1.0 gives a shift of 2 and frames
    // 59 and 39. The clamp keeps them within 50 to 64 and 34 to 48, inside the loop's range.
    i32 shift = i32(ld32(s + kSavedVy)) / 0x8000;
    shift = std::clamp(shift, -7, 7);
    const u32 a = u32(57 + shift), b = u32(41 - shift);
    const bool wide = heading > 0x4000;
    if (stage == 1) {
        if ((pattern == a && wide) || (pattern == b && !wide)) return 0;
    } else {
        if ((pattern == b && wide) || (pattern == a && !wide)) return 0;
    }
    return d;
}

void vertical_velocity(const HandlerCode& c, u32 s) {
    c.run(0x6C0, 0x6E4, 14);
    // Runs from 8 on frame 33 through 0 on 41 to -8 on 49, and back through 0 on 57.
    const i32 t = std::abs(i32(ld16(s + kPattern)) - 49) - 8;
    const i32 speed = i32(lds16(s + kSpeed));
    const bool inverted = ld16(s + kInvertedMark) == 0xFF;
    // The slow rate 0x2C00 equals 176 times 64, so the two formulas meet at this speed before the
    // fast one goes through f_0602AE54.
    if (speed < i32(kFastLoop)) {
        c.run(0x6E6, 0x6F4, 8);
        u32 vy = u32(t) * kSlowRate;
        if (inverted) vy = 0u - vy;
        st32(s + kVy, vy);
        return;
    }
    c.run(0x6F6, 0x70C, 12);
    u32 vy = (u32(t) * u32(speed)) << 6;
    if (inverted) vy = 0u - vy;
    st32(s + kVy, c.call(f_0602AE54, 0x70E, vy, u32(speed + 0x80) << 8));
}

} // namespace

void loop_start(const HandlerCode& c, u32 s) {
    c.run(0x400, 0x418, 12);
    const u32 z = ld32(s + kZ);
    const u32 kw = ld16(s + kKindWord);
    u32 target, half, add;
    switch (kw & kLoopRequest) {
    case 0x1000:
        target = 0;
        half = 0u - sar(z, 1);
        add = 0x3000;
        break;
    case 0x2000:
        c.run(0x41A, 0x426, 7);
        target = 0x1000000;
        half = sar(target - z, 1);
        add = 0x2000;
        break;
    default:
        c.run(0x428, 0x42C, 3);
        target = c.call(f_0605B2F4, 0x42E, lds16(s + kLoopDepth));
        c.run(0x432, 0x436, 4);
        half = sar(target - z, 1);
        add = 0x1000;
        break;
    }
    c.run(0x438, 0x45C, 14);
    // The addition turns request 0x1000 or 0x2000 into 0x4000, one of the bits loop_step() clears
    // at the end.
    const u32 next = (kw + add) & 0xFFFF;
    st16(s + kKindWord, next);
    st32(s + kLoopTarget, target);
    // From 96.0 down to 0 the half is -48.0, the midpoint 48.0 and a plain loop's stage -1.
    st32(s + kLoopMidpoint, z + half);
    i32 stage;
    if (next & kHeldLoop)
        stage = i32(half) < 0 ? -2 : 2;
    else
        stage = i32(half) < 0 ? -1 : i32(half) > 0 ? 1 : 0;
    st16(s + kLoopStage, u32(stage));
    const u32 pattern = ld16(s + kPattern);
    if (pattern >= 42 && pattern <= 56) {
        c.run(0x45E, 0x466, 5);
        st16(s + kKindWord, ld16(s + kKindWord) | kLoopReversed);
    }
    c.run(0x468, 0x470, 5);
    // Saved now because loop_step() overwrites the vertical velocity, while hold() still needs the
    // one from before the loop.
    st32(s + kSavedVy, ld32(s + kVy));
}

void loop_step(const HandlerCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x500, 0x50C, 7);
    if (ld16(s + kScriptState) & 0x4000) st32(s + kSavedVy, ld32(s + kVy));
    c.run(0x50E, 0x518, 6);
    const u32 arrived = c.call(f_06045120, 0x51A, s + kZ, ld32(s + kLoopTarget), kDepthStep);
    c.run(0x51E, 0x534, 12);
    i32 stage = i32(lds16(s + kLoopStage));
    // Arrival in depth alone is not enough: z rests at the target while the picture turns on to a
    // level frame. A zero stage also waits, so a loop without depth gets at least one turn first.
    if (arrived != 0 && level_frame(ld16(s + kPattern)) && stage != 0) {
        c.run(0x536, 0x546, 9);
        st16(s + kStepTimer, 1);
        // Clears bits 0x4000, 0x0400 and 0x0080 and keeps the rest of the word.
        st16(s + kKindWord, ld16(s + kKindWord) & 0xBB7F);
        return;
    }
    c.run(0x548, 0x556, 8);
    const u32 ticks = (ld16(s + kLoopTicks) + 1) & 0xFFFF;
    st16(s + kLoopTicks, ticks);
    ctx.r[1] = exts16(ticks);
    ctx.r[0] = 3;
    polled_call(ctx, c.tm, f_060566F0, c.base + 0x55C);
    if (ctx.r[0] == 0) {
        c.run(0x560, 0x5A0, 14);
        i32 d = direction(s, stage);
        st16(s + kLoopStage, u32(stage));
        c.run(0x5A2, 0x640, 14);
        d = hold(s, stage, d);
        u32 pattern = (ld16(s + kPattern) + u32(d)) & 0xFFFF;
        // The frames form a ring: 32 wraps to 64 and 65 to 33.
        if (pattern < 33)
            pattern = 64;
        else if (pattern > 64)
            pattern = 33;
        st16(s + kPattern, pattern);
    }
    // Runs on every call that does not end the loop, after the picture change, so the velocity
    // belongs to the frame now shown.
    vertical_velocity(c, s);
}

} // namespace p_mnk::flight
