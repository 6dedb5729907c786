// The growing seeker: leaves its parent either launched, turning toward a
// player at intervals until its top speed, or kicked off toward a target
// point that it steers to axis by axis while it speeds along z. It grows as
// it flies, is hit-tested every frame without taking damage, and ends off
// screen (or, in target-point mode, past 240.0 in z).
#include "recompiled/saturn/stg_a/effect_objects.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_a/stg_a_memory.h"

namespace p_stg_a {

// Runs one seeker per call as a small phase machine: phase 0 fills in the object and picks phase 1
// or 2 from its mode word, and neither of those leads on to another phase. The entry routine first
// copies the progress tables into a frame on the SH-2 stack, because set-up passes addresses
// inside that frame to another routine. The flying phases share a tail that steps the script,
// draws and tests for off screen. An object ends by having its kind byte set to 0.
Routine r_060E1078{module, 0x060E1078, f_060E1078, 413};

namespace {
using namespace obj;

constexpr u32 kTargetShip = 12;
constexpr u32 kSize = 16;
constexpr u32 kScreenX = 28;
constexpr u32 kScreenY = 30;
constexpr u32 kVelocityZ = 72;
constexpr u32 kAccelerationX = 76;
constexpr u32 kAccelerationY = 80;
constexpr u32 kSpeed = 88;
constexpr u32 kMode = kWord112;
constexpr u32 kAcceleration = 122;
constexpr u32 kTopSpeed = 124;
constexpr u32 kRetargetGate = 126;
constexpr u32 kInterval = 150;
constexpr u32 kIntervalReload = 151;

constexpr u32 kSeekerKind = 0x7B;
constexpr u32 kBurstScript = 0x060E68C6;
constexpr u32 kLaunchSound = 0x2E;
constexpr u32 kFailed = 0xFFFFFFFF; // a broken link, or off screen
constexpr i32 kLaunchedZoom = 0x180;
constexpr i32 kTargetZoom = 0x300;
constexpr i32 kLastZ = 0x00F00000;     // 240.0
constexpr i32 kTopZSpeed = 0x00100000; // 16.0
constexpr u32 kTargetHitSize = 0x00030000;

// The frame: the target heading word, then the five progress tables.
constexpr u32 kFrameBytes = 68;
constexpr u32 kTargetHeading = 0;
constexpr u32 kDamages = 4;
constexpr u32 kIntervals = 12;
constexpr u32 kTopSpeeds = 20;
constexpr u32 kAccelerations = 36;
constexpr u32 kSpeeds = 52;

// One table to copy: an offset in the frame, an address in the overlay and a length. Each table
// holds eight entries, 16 bytes as words or 8 as single bytes, so the last one, at 52, ends
// exactly at the frame size of 68.
struct Table {
    u32 to, from, bytes;
    bool words;
};
constexpr Table kTables[] = {
    {kSpeeds, 0x060E68DA, 16, true},    {kAccelerations, 0x060E68EA, 16, true},
    {kTopSpeeds, 0x060E68FA, 16, true}, {kIntervals, 0x060E690A, 8, false},
    {kDamages, 0x060E6912, 8, false},
};

namespace at {
constexpr u32 kBySpeed = 0x9A;
constexpr u32 kPlace = 0xA2;
constexpr u32 kSpeedRandom = 0xB6;
constexpr u32 kHeadingRandom = 0xC6;
constexpr u32 kKick = 0xD4;
constexpr u32 kChooseTarget = 0xE4;
constexpr u32 kStartScript = 0x146;
constexpr u32 kSound = 0x14E;
constexpr u32 kInterval = 0x15E;
constexpr u32 kAim = 0x17E;
constexpr u32 kTurnStep = 0x18E;
constexpr u32 kTurn = 0x19C;
constexpr u32 kVelocity = 0x1A6;
constexpr u32 kMoveXY = 0x1C4;
constexpr u32 kToDouble = 0x1E2;
constexpr u32 kMultiply = 0x1F6;
constexpr u32 kToInteger = 0x1FE;
constexpr u32 kHitLaunched = 0x20A;
constexpr u32 kGate = 0x226;
constexpr u32 kRetarget = 0x234;
constexpr u32 kSteer = 0x26C;
constexpr u32 kMoveXYZ = 0x28A;
constexpr u32 kHitTarget = 0x296;
constexpr u32 kStep = 0x2A4;
constexpr u32 kDraw = 0x2AC;
constexpr u32 kOffScreen = 0x2B4;
} // namespace at

// Divides the game progress by 32 to index the tables, so 100 gives entry 3. With eight entries to
// a table, the progress has to stay below 256.
u32 progress() {
    return ld32(p_mnk::kGameProgress) >> 5;
}

void copy_tables(u32 frame) {
    for (const Table& t : kTables) {
        if (t.words)
            copy_table_words(frame + t.to, t.from, t.bytes);
        else
            for (u32 i = 0; i < t.bytes; i++)
                st8(frame + t.to + i, ld8(t.from + i));
    }
}

void set_up(const OverlayCode& c, u32 s, u32 frame) {
    st8(s + kKind, kSeekerKind);
    st16(s + kDrawMode, 0x80);
    st32(s + kPatternTable, kSmallEnemyDrawing);
    st16(s + kPattern, 9);
    st16(s + kColour, 0x0440);
    st8(s + kSize, 24);
    st16(s + kBaseScale, 16);
    st8(s + kHitMask, 0x41);
    st8(s + kHitFlags, 0);
    st16(s + kScreenY, 0);
    st16(s + kScreenX, 0);
    // Takes both tables by address, so copy_tables must have filled the frame before set-up runs.
    c.call(p_mnk::f_0602AECC, at::kBySpeed, s, frame + kSpeeds, frame + kDamages);
    if (c.call(p_mnk::f_06015B4E, at::kPlace, s) == kFailed) st8(s + kKind, 0);
    if (ld16(s + kMode) != 0) {
        // The random speed (0x100 to 0x4FF) and heading (0 to 0xFF) are there for the kick call
        // below, which gets only the record. The speed is then replaced by 0x0800, so that store
        // must stay after the call.
        st16(s + kSpeed, (c.random(at::kSpeedRandom) & 0x3FF) + 0x100);
        st16(s + kHeading, c.random(at::kHeadingRandom) & 0xFF);
        c.call(p_mnk::f_06034D68, at::kKick, s + kRecord);
        // 2.0 in 16.16 fixed point. At 0.5 a frame, toward_target brings it to 16.0 in 28 steps.
        st32(s + kVelocityZ, 0x00020000);
        c.call(p_mnk::f_0602B306, at::kChooseTarget, s);
        st32(s + kAccelerationX, 0x147A);
        st32(s + kAccelerationY, 0x147A);
        st16(s + kSpeed, 0x0800);
        st8(s + kPhase, 2);
    } else {
        // Adds the parent's heading and half a turn, wrapping at 16 bits: an own heading of 0 on a
        // parent at 0x4000 gives 0xC000.
        st16(s + kHeading, ld16(s + kHeading) + ld16(ld32(s + kParent) + kHeading) - 0x8000);
        st32(s + kVelocityZ, 0);
        st8(s + kPhase, 1);
    }
    const u32 p = progress();
    st16(s + kAcceleration, ld16(frame + kAccelerations + 2 * p));
    st16(s + kTopSpeed, ld16(frame + kTopSpeeds + 2 * p));
    // The first wait is 1 instead of the table's interval, which goes into the reload byte only.
    st8(s + kInterval, 1);
    st8(s + kIntervalReload, ld8(frame + kIntervals + p));
    c.call(p_mnk::f_0601617C, at::kStartScript, s + kRecord, kBurstScript);
    c.call(p_mnk::f_060120EC, at::kSound, kLaunchSound);
}

void launched(const OverlayCode& c, u32 s, u32 frame) {
    if (c.call(p_mnk::f_0602B56C, at::kInterval, s) == 0) {
        // The test comes before the addition, so the speed can end above the top speed by less
        // than one acceleration. From then on the heading is no longer changed here, and the
        // seeker flies straight.
        if (i32(lds16(s + kSpeed)) < i32(lds16(s + kTopSpeed))) {
            st16(s + kSpeed, ld16(s + kSpeed) + ld16(s + kAcceleration));
            const u32 d = c.call(p_mnk::f_06031ADC, at::kAim, s + kRecord);
            // The aim is a byte with 256 steps to the turn, and the shift makes it a 16-bit
            // heading: 0x40 becomes 0x4000.
            st16(frame + kTargetHeading, exts8(d) << 8);
            const u32 step = c.call(p_mnk::f_0602AF0C, at::kTurnStep, 32, 0x100);
            c.call(p_mnk::f_0602B358, at::kTurn, s + kHeading, lds16(frame + kTargetHeading), step);
        }
        c.call(p_mnk::f_06034D68, at::kVelocity, s + kRecord);
    }
    // Grows from 16 by 32 a frame while below 384, so it settles at 400 after 12 frames, not at
    // the limit itself.
    if (i32(lds16(s + kBaseScale)) < kLaunchedZoom) st16(s + kBaseScale, ld16(s + kBaseScale) + 32);
    c.call(p_mnk::f_060163C2, at::kMoveXY, s);
    // A sixteenth of the scale, rounded down, which the next call multiplies by 65536 to get a
    // 16.16 size. At the full scale of 400 this is 25, so the hit size is 25.0.
    const u32 n = u32(i32(lds16(s + kBaseScale) * 16) >> 8);
    const u32 size = hit_size_by_doubles(c, n, {at::kToDouble, at::kMultiply, at::kToInteger});
    c.call(p_mnk::f_0602806C, at::kHitLaunched, s, size);
}

// False when the seeker has passed the last depth and is gone.
bool toward_target(const OverlayCode& c, u32 s) {
    // The target point is chosen again only if a target ship is set and the gate word is a
    // multiple of 25, zero included.
    if (ld32(s + kTargetShip) != 0 && c.remainder(at::kGate, lds16(s + kRetargetGate), 25) == 0)
        c.call(p_mnk::f_0602B306, at::kRetarget, s);
    // Returning false makes the caller skip the tail, so a seeker that has just ended is neither
    // stepped nor drawn.
    if (i32(ld32(s + kZ)) > kLastZ) {
        st8(s + kKind, 0);
        return false;
    }
    if (i32(ld32(s + kVelocityZ)) < kTopZSpeed) st32(s + kVelocityZ, ld32(s + kVelocityZ) + 0x8000);
    c.call(p_mnk::f_060173B4, at::kSteer, s + kRecord);
    // The same growth at twice the rate: 16 plus 12 steps of 64 settles at 784, just past the
    // limit of 768.
    if (i32(lds16(s + kBaseScale)) < kTargetZoom) st16(s + kBaseScale, ld16(s + kBaseScale) + 64);
    c.call(p_mnk::f_06016330, at::kMoveXYZ, s);
    c.call(p_mnk::f_0602806C, at::kHitTarget, s, kTargetHitSize);
    return true;
}
} // namespace

void f_060E1078(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1078);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    // The frame lies below the saved registers, so it must be released before they are popped, in
    // reverse order, at the end.
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    copy_tables(frame);

    bool tail = true;
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s, frame);
        tail = false;
        break;
    case 1:
        launched(c, s, frame);
        break;
    case 2:
        tail = toward_target(c, s);
        break;
    default:
        break;
    }
    if (tail) {
        c.call(p_mnk::f_0601612A, at::kStep, s + kRecord);
        c.call(p_mnk::f_0600F03E, at::kDraw, s + kRecord);
        // Tested after drawing, so the seeker is still drawn on the frame that ends it.
        if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == kFailed) st8(s + kKind, 0);
    }

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_a
