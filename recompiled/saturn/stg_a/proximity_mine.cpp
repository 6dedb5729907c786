// The launched proximity mine: slides backwards along its parent releasing
// three companions, then flies straight on until a player comes near or a
// shot hits it; its burst swells and fades, spinning and slowing, and hits
// what it touches until it vanishes.
#include "recompiled/saturn/stg_a/effect_objects.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_a/stg_a_memory.h"

namespace p_stg_a {

// Each call reads the phase byte in the slot and runs one step: 0 sets the slot up and goes
// straight on to the attached step, 1 slides along the parent, 2 flies, 3 starts the burst, 4
// swells it and 5 shrinks it. The slot carries the state from call to call, while the stack frame
// holds fresh copies of the tables that the attached step reads. A step that loses the mine clears
// its kind and returns false, which also skips the drawing.
Routine r_060E159C{module, 0x060E159C, f_060E159C, 432};

namespace {
using namespace obj;

constexpr u32 kSize = 16;
constexpr u32 kDecaySteps = 76;
constexpr u32 kSpeed = 88;
constexpr u32 kSpin = 90;
constexpr u32 kLaunches = kWord112;
constexpr u32 kSlideAcceleration = kWord114;
constexpr u32 kSlideDistance = 116;
constexpr u32 kSlideSpeed = 118;
constexpr u32 kSlowDown = 122;
constexpr u32 kTrigger = 126;
constexpr u32 kFlightFrames = 128;
constexpr u32 kDamage = 152;

constexpr u32 kMineKind = 0x7C;
constexpr u32 kBurstScript = 0x060E68C6;
constexpr u32 kLaunchSound = 0x2B;
constexpr u32 kFailed = 0xFFFFFFFF; // a broken link, or off screen
constexpr i32 kReleaseAt = 0x1000;
constexpr u32 kFlightHitSize = 0x00080000;
constexpr i32 kFullZoom = 0x200;

// The frame: five tables of the image, copied long by long.
constexpr u32 kFrameBytes = 108;
// The five copies lie end to end: 16 bytes from 0, 8 from 16, 16 from 24, 36 from 40 and 32 from
// 76 reach 108, the frame size. Resizing one moves those after it and the frame size.
constexpr u32 kTriggers = 0;
constexpr u32 kDamages = 16;
constexpr u32 kSpeeds = 24;
constexpr u32 kFlightScript = 40;
constexpr u32 kSpawnList = 76;
struct Table {
    u32 to, from, bytes;
};
constexpr Table kTables[] = {
    {kTriggers, 0x060E6978, 16},     {kDamages, 0x060E6970, 8},    {kSpeeds, 0x060E6960, 16},
    {kFlightScript, 0x060E693C, 36}, {kSpawnList, 0x060E691C, 32},
};

namespace at {
constexpr u32 kSound = 0x9A;
constexpr u32 kFollow = 0xA6;
constexpr u32 kLaunch = 0xCE;
constexpr u32 kBySpeed = 0x11E;
constexpr u32 kVelocity = 0x13A;
constexpr u32 kFlightStart = 0x144;
constexpr u32 kOffset = 0x15C;
constexpr u32 kFlightStep = 0x16E;
constexpr u32 kDistance = 0x18E;
constexpr u32 kFlightMove = 0x1AE;
constexpr u32 kFlightHit = 0x1BA;
constexpr u32 kFlightOffScreen = 0x1CE;
constexpr u32 kBurstStart = 0x1EA;
constexpr u32 kSpinRandom = 0x1F8;
constexpr u32 kDecaySteps = 0x212;
constexpr u32 kDecay = 0x27A;
constexpr u32 kBurstStep = 0x290;
constexpr u32 kBurstMove = 0x298;
constexpr u32 kToDouble = 0x2B6;
constexpr u32 kMultiply = 0x2CA;
constexpr u32 kToInteger = 0x2D2;
constexpr u32 kBurstHit = 0x2DE;
constexpr u32 kBurstOffScreen = 0x2E6;
constexpr u32 kDraw = 0x300;
} // namespace at

u32 progress() {
    return ld32(p_mnk::kGameProgress) >> 5;
}

void set_up(const OverlayCode& c, u32 s) {
    st8(s + kKind, kMineKind);
    st16(s + kDrawMode, 0x80);
    st32(s + kPatternTable, kSmallEnemyDrawing);
    st16(s + kPattern, 1);
    st16(s + kColour, 0x0430);
    st8(s + kSize, 24);
    st16(s + kBaseScale, 0x180);
    st8(s + kHitMask, 0x41);
    st8(s + kHitFlags, 0x20);
    st8(s + kDamage, 24);
    st16(s + kHitPoints, 24);
    // Read as a signed word this is -4096. The speed gains 0x80 before it is added, so the steps
    // are 384, 512, 640 and so on: the distance is 3968 after nine calls and 5504 after ten, where
    // it first passes kReleaseAt.
    st16(s + kSlideDistance, 0xF000);
    st16(s + kSlideSpeed, 0x0100);
    st16(s + kSlideAcceleration, 0x0080);
    st16(s + kLaunches, 6);
    c.call(p_mnk::f_060120EC, at::kSound, kLaunchSound);
    st8(s + kPhase, 1);
}

// False when the parent has gone and the mine with it.
bool attached(const OverlayCode& c, u32 s, u32 frame) {
    if (c.call(p_mnk::f_06015E5E, at::kFollow, s) == kFailed) {
        st8(s + kKind, 0);
        return false;
    }
    if (ld16(s + kLaunches) != 0) {
        st16(s + kLaunches, ld16(s + kLaunches) - 1);
        // The count is lowered before its low bit is tested, so from 6 it is odd at 5, 3 and 1:
        // companions are tried for on the first, third and fifth calls. A zero result means none
        // was made, and that try is not repeated.
        if (ld16(s + kLaunches) & 1) {
            const u32 companion =
                c.call(p_mnk::f_060320C0, at::kLaunch, s + kRecord, frame + kSpawnList, 0x140, 0x40);
            if (companion != 0) {
                // The companion takes the heading before the half turn below, so it points the
                // opposite way to the mine. Its speed follows the growing slide speed: 0x200,
                // 0x300, then 0x400.
                st16(companion + kHeading, ld16(s + kHeading));
                st16(companion + kSpeed, ld16(s + kSlideSpeed) + 0x100);
            }
        }
    }
    // Half a turn, wrapping in the stored word: 0x9000 becomes 0x1000.
    st16(s + kHeading, ld16(s + kHeading) + 0x8000);
    st16(s + kSlideSpeed, ld16(s + kSlideSpeed) + ld16(s + kSlideAcceleration));
    st16(s + kSlideDistance, ld16(s + kSlideDistance) + ld16(s + kSlideSpeed));
    if (i32(lds16(s + kSlideDistance)) >= kReleaseAt) {
        c.call(p_mnk::f_0602AECC, at::kBySpeed, s, frame + kSpeeds, frame + kDamages);
        // The table has eight words, so progress() must stay within 0 to 7, which means
        // kGameProgress below 256; a value of 70 picks word 2.
        st16(s + kTrigger, ld16(frame + kTriggers + 2 * progress()));
        c.call(p_mnk::f_06034D68, at::kVelocity, s + kRecord);
        c.call(p_mnk::f_0601617C, at::kFlightStart, s + kRecord, frame + kFlightScript);
        st32(s + kZ, 0);
        st8(s + kPhase, 2);
    }
    // This also runs on the releasing call, so the flight starts from the offset position and not
    // from the parent's own.
    c.call(p_mnk::f_060160E0, at::kOffset, s + kX, s + kX, lds16(s + kHeading), lds16(s + kSlideDistance));
    return true;
}

// False when it left the screen and is gone.
bool flight(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_0601612A, at::kFlightStep, s + kRecord);
    const u32 frames = ld16(s + kFlightFrames);
    st16(s + kFlightFrames, frames + 1);
    // The count is tested before its increase is seen, so 16 measures the distance and 17 does
    // not. A distance of zero never triggers, and phase 3 takes effect on the next call.
    if ((frames & 7) == 0) {
        const u32 d = c.call(p_mnk::f_0602B2A8, at::kDistance, s) & 0xFFFF;
        if (d != 0 && i32(d) < i32(lds16(s + kTrigger))) st8(s + kPhase, 3);
    }
    c.call(p_mnk::f_060163C2, at::kFlightMove, s);
    if (c.call(p_mnk::f_0602806C, at::kFlightHit, s, kFlightHitSize) != 0) st8(s + kPhase, 3);
    if (c.call(p_mnk::f_060165E4, at::kFlightOffScreen, s) == kFailed) {
        st8(s + kKind, 0);
        return false;
    }
    return true;
}

void burst_start(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_0601617C, at::kBurstStart, s + kRecord, kBurstScript);
    st16(s + kColour, 0x0450);
    // The spin lies between -3 and 4 heading units a call; a random 3 gives no spin.
    st16(s + kSpin, (c.random(at::kSpinRandom) & 7) - 3);
    st16(s + kBaseScale, 16);
    c.call(p_mnk::f_06016E34, at::kDecaySteps, s, 10);
    st16(s + kSlowDown, 8);
    st8(s + kPhase, 4);
}

// False when it left the screen and is gone.
bool burst(const OverlayCode& c, u32 s) {
    if (ld16(s + kSlowDown) != 0) {
        st16(s + kSlowDown, ld16(s + kSlowDown) - 1);
        c.call(p_mnk::f_0601706A, at::kDecay, s + kRecord);
    }
    st16(s + kHeading, ld16(s + kHeading) + ld16(s + kSpin));
    c.call(p_mnk::f_0601612A, at::kBurstStep, s + kRecord);
    c.call(p_mnk::f_060163C2, at::kBurstMove, s);
    // The hit size follows the zoom as 24/256 of it, rounded down: a scale of 80 gives 7 and 512
    // gives 48.
    const u32 n = u32(i32(lds16(s + kBaseScale) * 24) >> 8);
    const u32 size = hit_size_by_doubles(c, n, {at::kToDouble, at::kMultiply, at::kToInteger});
    // Unlike in flight, the result is not used: a hit does not cut the burst short.
    c.call(p_mnk::f_0602806C, at::kBurstHit, s, size);
    if (c.call(p_mnk::f_060165E4, at::kBurstOffScreen, s) == kFailed) {
        st8(s + kKind, 0);
        return false;
    }
    return true;
}
} // namespace

void f_060E159C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E159C);
    const u32 s = ctx.r[4];
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    for (const Table& t : kTables)
        copy_table(frame + t.to, t.from, t.bytes);

    bool drawn;
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        drawn = attached(c, s, frame);
        break;
    case 1:
        drawn = attached(c, s, frame);
        break;
    case 2:
        drawn = flight(c, s);
        break;
    case 3:
        // The fall-through makes the first burst call grow at once, from 16 to 80. Growth by 64
        // reaches 464 on the seventh call and 528 on the eighth, which exceeds kFullZoom and
        // selects phase 5.
        burst_start(c, s);
        [[fallthrough]];
    case 4:
        st16(s + kBaseScale, ld16(s + kBaseScale) + 0x40);
        if (i32(lds16(s + kBaseScale)) > kFullZoom) st8(s + kPhase, 5);
        drawn = burst(c, s);
        break;
    case 5:
        // From 528 the scale is 0 after 33 calls and -16 after 34, when the kind is cleared; the
        // burst step still runs in that call.
        st16(s + kBaseScale, ld16(s + kBaseScale) - 0x10);
        if (i32(lds16(s + kBaseScale)) < 0) st8(s + kKind, 0);
        drawn = burst(c, s);
        break;
    default:
        drawn = burst(c, s);
        break;
    }
    if (drawn) c.call(p_mnk::f_0600F03E, at::kDraw, s + kRecord);

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stg_a
