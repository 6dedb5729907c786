// The twin-drive enemy's drive step: by its drive mode the two side speeds
// ease toward its speed, zero or back, while the mode's own work runs
// (following its linked entry, waiting for a height, entering the screen,
// riding and dropping from a parent, easing its depth, stopping); then the
// side speeds steer the body toward its heading, are limited and shown, turn
// the body and give it its velocity.
#include "recompiled/saturn/stg_b/stg_b.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_b {

// Each call runs one step for a slot whose linked records 0 and 1 hold the side speeds and record
// 2 the body. Both entries share drive_step, which copies two tables into its stack frame, lets
// dispatch do the mode's work and ends in tail. The drive mode is the state they share: dispatch
// may add 256 to it, and tail then reads the changed mode in the same step. Speeds have to be
// limited before tail uses their sum for the velocity and their difference for the turn.
Routine r_060E4C54{module, 0x060E4C54, f_060E4C54, 745};
Routine r_060E4C56{module, 0x060E4C56, f_060E4C56, 744};

namespace {
// The loop's index, record and record offset take words 0, 4 and 8, the height limits 12 to 19 and
// the patterns 20 to 53, so a longer table needs a larger frame.
constexpr u32 kFrameBytes = 56;
constexpr u32 kLimitsCopy = 12;
constexpr u32 kPatternsCopy = 20;
constexpr u32 kSidePatterns = 0x060EA81C; // 17 signed halfwords, by speed band + 8
constexpr u32 kHeightLimits = 0x060EA840; // two longs, by drive mode - 1

// Slot fields.
constexpr u32 kSprite = 0x10;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kVelocity = 0x40;
constexpr u32 kVelocityY = 0x44;
constexpr u32 kParentOffsetX = 0x4C;
constexpr u32 kParentOffsetY = 0x50;
constexpr u32 kSpeed = 0x58;
constexpr u32 kHeading = 0x5E;
constexpr u32 kSpawnParameter = 0x70;
constexpr u32 kSettled = 0x72;
constexpr u32 kDriveMode = 0x74;
constexpr u32 kModeCounter = 0x7A;
constexpr u32 kReleaseVariant = 0x7C;
constexpr u32 kScriptSteps = 0x8C;
constexpr u32 kScoreFlags = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kRecordRun = 0xBC;
// Record fields.
constexpr u32 kSideSpeed = 0x48;
constexpr u32 kBodyHeading = 0x4C;
constexpr u32 kRecordHeading = 0x4E;
constexpr u32 kBody = 2 * kChildRecordSize;

// Adding this moves a mode on while its low byte stays, as from 1 to 257 or from 320 to 576. The
// same 256 is steer's push on a side speed.
constexpr u32 kStage = 256;
constexpr u32 kSideStep = 16;
constexpr u32 kSideLimit = 1024;
constexpr i32 kCarryDistance = 0x00B40000;
constexpr u32 kCarriedHeight = 0xFFE70000;
constexpr u32 kDropAcceleration = 0x1999;
constexpr u32 kDropLimit = 0x8000;
constexpr i32 kSettleTurn = 512;
constexpr i32 kWideTurn = 8192;
constexpr i32 kWideSpread = 4096;
constexpr u32 kSecondPatterns = 41;

// Where the calls stand.
namespace at {
constexpr u32 kFollow = 0x060E4D8C;
constexpr u32 kFollowStep = 0x060E4D9C;
constexpr u32 kOnScreen = 0x060E4DD2;
constexpr u32 kEnterStep = 0x060E4E02;
constexpr u32 kCarry = 0x060E4E38;
constexpr u32 kDropLimit = 0x060E4E66;
constexpr u32 kDropMove = 0x060E4E70;
constexpr u32 kDropRandom = 0x060E4E78;
constexpr u32 kReleaseRandom = 0x060E4EC6;
constexpr u32 kDropStep = 0x060E4EF8;
constexpr u32 kDepth = 0x060E4F2A;
constexpr u32 kDepthStep = 0x060E4F38;
constexpr u32 kStopFirst = 0x060E4F4E;
constexpr u32 kStopSecond = 0x060E4F5C;
constexpr u32 kReverseStep = 0x060E4FAC;
constexpr u32 kForwardStep = 0x060E4FC6;
constexpr u32 kSecondStep = 0x060E4FD6;
constexpr u32 kScript = 0x060E4FE4;
constexpr u32 kLimit[2] = {0x060E5194, 0x060E51DA};
constexpr u32 kBand[2] = {0x060E51AA, 0x060E51F0};
constexpr u32 kMean = 0x060E522E;
constexpr u32 kVelocity = 0x060E5286;
} // namespace at

struct Drive {
    const OverlayCode& c;
    u32 s, frame;
    // The places are absolute because the two entries start 2 bytes apart; taking off the base
    // turns them into offsets for the entry in use.
    u32 jsr(u32 address) const { return address - c.base; }
    u32 run() const { return ld32(s + kRecordRun); }
    u32 side(u32 i) const { return run() + kChildRecordSize * i + kSideSpeed; }
    void step(u32 address, u32 i, u32 target) const {
        c.call(p_mnk::f_06045168, jsr(address), side(i), target, kSideStep);
    }
    // Both side speeds toward the target the case reads anew for each.
    template <typename Target> void both(u32 first_at, u32 second_at, Target target) const {
        step(first_at, 0, target());
        step(second_at, 1, target());
    }
    u32 speed() const { return lds16(s + kSpeed); }
    u32 mode() const { return lds16(s + kDriveMode); }
    void add_mode(u32 n) const { st16(s + kDriveMode, ld16(s + kDriveMode) + n); }
};

u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0 - v : v;
}

void forward(const Drive& d, u32 first_at) {
    d.both(first_at, at::kSecondStep, [&] { return d.speed(); });
}

void wait_for_height(const Drive& d) {
    // Only modes 1 and 2 come here, so mode - 1 stays inside the two longs. While the height is at
    // or above the limit, the side speeds are not eased.
    const u32 limit = ld32(d.frame + kLimitsCopy + 4 * (d.mode() - 1));
    if (i32(ld32(d.s + kY)) >= i32(limit)) return;
    st16(d.s + kScriptSteps, 1);
    d.add_mode(kStage);
}

void enter_screen(const Drive& d) {
    if (d.c.call(p_mnk::f_0604EC70, d.jsr(at::kOnScreen), d.s + kSprite, u32(-14)) == 0) {
        // The stop that follows in mode 320 counts this field up, so it has to start from 0.
        st16(d.s + kModeCounter, 0);
        st16(d.s + kSpawnParameter, ld16(d.s + kSpawnParameter) & 0xBFFF);
        d.add_mode(kStage);
    }
    forward(d, at::kEnterStep);
}

void release(const Drive& d) {
    const u32 s = d.s;
    st8(s + kHitMask, 0x85);
    st8(s + kScoreFlags, 0x20);
    // From 128, a negative heading adds 1, the draw may add 2 and the stage adds 256: a negative
    // heading with variant 2 gives 387, which eases the depth. Variant 1 makes no draw and variant
    // 2 makes one although it adds 2 whatever comes; other variants add 2 when the top bit is
    // clear.
    if (i32(lds16(s + kHeading)) < 0) d.add_mode(1);
    const i32 variant = i32(lds16(s + kReleaseVariant));
    if (variant != 1) {
        const u32 second = d.c.call(p_mnk::f_0605B91E, d.jsr(at::kReleaseRandom));
        if (second < 0x80000000 || variant == 2) d.add_mode(2);
    }
    st16(s + kScriptSteps, 1);
    d.add_mode(kStage);
}

void ride_parent(const Drive& d) {
    const OverlayCode& c = d.c;
    const u32 s = d.s;
    // The offset grows by the sideways velocity until it is 180.0 or more to either side, and only
    // then does the drop begin. Mode 128 gets no velocity from tail, so what is written here is
    // not replaced there.
    if (i32(magnitude(ld32(s + kParentOffsetX))) < kCarryDistance) {
        st32(s + kParentOffsetX, ld32(s + kParentOffsetX) + ld32(s + kVelocity));
        st32(s + kParentOffsetY, kCarriedHeight);
        c.call(p_mnk::f_06015A52, d.jsr(at::kCarry), s);
    } else {
        // From rest, five steps of 0x1999 make 0x7FFD, just below the limit of 0x8000 (0.5), so
        // the fall stops gaining speed early.
        st32(s + kVelocityY, ld32(s + kVelocityY) + kDropAcceleration);
        st32(s + kVelocityY,
             c.call(p_mnk::f_0602AE54, d.jsr(at::kDropLimit), ld32(s + kVelocityY), kDropLimit));
        c.call(p_mnk::f_060163C2, d.jsr(at::kDropMove), s);
        const u32 first = c.call(p_mnk::f_0605B91E, d.jsr(at::kDropRandom));
        // One draw in sixteen releases it, and a count of 16 does so without luck; counted from 0,
        // that is the seventeenth drop step at the latest.
        if ((first & 15) == 0 || lds16(s + kModeCounter) == 16)
            release(d);
        else
            st16(s + kModeCounter, ld16(s + kModeCounter) + 1);
    }
    forward(d, at::kDropStep);
}

void ease_depth(const Drive& d) {
    // The step is a thirty-second of the depth but at least 1.0: a depth of 64.0 gives 2.0, and
    // below 32.0 the minimum takes over, so the approach to 0 does not become ever slower.
    u32 step = magnitude(u32(i32(ld32(d.s + kZ)) >> 5));
    if (i32(step) < 0x10000) step = 0x10000;
    d.c.call(p_mnk::f_06045120, d.jsr(at::kDepth), d.s + kZ, 0, step);
    forward(d, at::kDepthStep);
}

void stop(const Drive& d) {
    d.both(at::kStopFirst, at::kStopSecond, [] { return 0u; });
    const u32 count = ld16(d.s + kModeCounter) + 1;
    st16(d.s + kModeCounter, count);
    // Counted from 0, the 91st step passes 90 and turns 320 into 576, which drives the sides in
    // reverse.
    if (i32(i16(count)) > 90) d.add_mode(kStage);
}

void dispatch(const Drive& d) {
    switch (i32(d.mode())) {
    case 0:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        d.c.call(p_mnk::f_06045D66, d.jsr(at::kFollow), d.s);
        forward(d, at::kFollowStep);
        break;
    case 1:
    case 2:
        wait_for_height(d);
        break;
    case 64:
        enter_screen(d);
        break;
    case 128:
        ride_parent(d);
        break;
    case 257:
    case 258:
    case 385:
    case 386:
    case 387:
    case 388:
        ease_depth(d);
        break;
    case 320:
        stop(d);
        break;
    case 400:
    case 513:
    case 514:
    case 576:
        d.both(at::kReverseStep, at::kSecondStep, [&] { return 0 - d.speed(); });
        break;
    default:
        forward(d, at::kForwardStep);
        break;
    }
}

i32 side_speed(const Drive& d, u32 i) {
    return i32(lds16(d.side(i)));
}

void add_side(const Drive& d, u32 i, u32 n) {
    st16(d.side(i), ld16(d.side(i)) + n);
}

// The body's heading follows the heading by the side speeds: settled once
// within 512, else one side pushed and, on a wide turn or spread, the other.
void steer(const Drive& d) {
    const u32 s = d.s;
    const u32 body = d.run() + kBody;
    const i32 goal = i32(lds16(s + kHeading));
    const i32 now = i32(lds16(body + kBodyHeading));
    // Cutting the difference to 16 signed bits takes the short way round the full turn of 65536:
    // from -32640 to 32640 is 65280, which becomes -256.
    const i32 turn = i32(i16(u32(goal - now)));
    if ((turn < 0 ? -turn : turn) < kSettleTurn) {
        // Both sides get the same speed because tail adds their difference to the body's heading
        // and would otherwise move it off the goal again. The settled copy then keeps tail from
        // calling steer until the heading changes.
        st16(d.side(1), d.speed());
        st16(d.side(0), d.speed());
        st16(d.run() + kBody + kBodyHeading, u32(goal));
        st16(s + kSettled, u32(goal));
        return;
    }
    // This is the point midway to the goal: from 0 to 4096 the turn is 4096, half is 2048 and past
    // is 2048.
    const i32 half = i32(i16(u32(goal - (turn >> 1))));
    const i32 past = half - now;
    const bool wide = (turn < 0 ? -turn : turn) > kWideTurn;
    const auto spread = [&] {
        const i32 v = side_speed(d, 0) - side_speed(d, 1);
        return (v < 0 ? -v : v) > kWideSpread;
    };
    if (turn >= 0) {
        if (past > 0) {
            // Side 0 has to be the faster one for the heading to rise. A turn of 4096 only adds
            // 256 to side 0; one of 16384 also takes 256 from side 1, so the difference grows by
            // 512.
            if (wide) add_side(d, 1, 0 - kStage);
            add_side(d, 0, kStage);
        } else {
            if (spread()) add_side(d, 1, kStage);
            add_side(d, 0, 0 - kStage);
        }
    } else {
        if (past >= 0) {
            if (spread()) add_side(d, 0, kStage);
            add_side(d, 1, 0 - kStage);
        } else {
            if (wide) add_side(d, 0, 0 - kStage);
            add_side(d, 1, kStage);
        }
    }
}

void limit_and_show(const Drive& d) {
    SH2Context& ctx = d.c.ctx;
    st16(d.frame, 0);
    for (u32 i = 0; i < 2; i++) {
        const u32 record = d.run() + kChildRecordSize * i;
        st32(d.frame + 4, record);
        st32(d.frame + 8, kChildRecordSize * i);
        push(ctx, record + kSideSpeed);
        // The pattern index below relies on this limit: speeds from -1024 to 1024 give bands -8 to
        // 8, hence entries 0 to 16 of 17. A speed of 256 is band 2 and entry 10.
        const u32 limited =
            d.c.call(p_mnk::f_0602AE22, d.jsr(at::kLimit[i]), lds16(record + kSideSpeed), kSideLimit);
        st16(pop(ctx), limited);
        const u32 band = d.c.divide(d.jsr(at::kBand[i]), limited, 128);
        st16(record + child_record::kPattern,
             ld16(d.frame + kPatternsCopy + 2 * (8 + band)) + kSecondPatterns * i);
        st16(d.frame, ld16(d.frame) + 1);
    }
}

void tail(const Drive& d) {
    const OverlayCode& c = d.c;
    const u32 s = d.s;
    // Bit 0x40 marks modes 64, 320 and 576, which run without this call. Modes whose low seven
    // bits are 0, such as 128, are neither steered nor given a velocity at the end.
    if ((ld16(s + kDriveMode) & 0x40) == 0) c.call(p_mnk::f_060344D4, d.jsr(at::kScript), s);
    if ((ld16(s + kDriveMode) & 0x7F) != 0 && ld16(s + kSettled) != ld16(s + kHeading)) {
        st32(d.frame, d.run());
        steer(d);
    }
    limit_and_show(d);
    st32(d.frame, d.run());
    const i32 sum = side_speed(d, 0) + side_speed(d, 1);
    // Adding 1 to a negative sum before the shift rounds the half toward zero: -3 gives -1, where
    // a bare shift would give -2.
    const u32 mean =
        c.call(p_mnk::f_0602AE22, d.jsr(at::kMean), u32((sum < 0 ? sum + 1 : sum) >> 1), kSideLimit);
    const u32 body = d.run() + kBody;
    st16(body + kBodyHeading, ld16(body + kBodyHeading) + u32(side_speed(d, 0) - side_speed(d, 1)));
    // The records show the body's heading turned by half a turn, and all three get the same value
    // so that they stay lined up.
    const u32 facing = ld16(body + kBodyHeading) + 0x8000;
    st16(body + kRecordHeading, facing);
    st16(d.run() + kChildRecordSize + kRecordHeading, facing);
    st16(d.run() + kRecordHeading, facing);
    if ((ld16(s + kDriveMode) & 0x7F) != 0)
        c.call(p_mnk::f_06045F14, d.jsr(at::kVelocity), s + kVelocity, lds16(body + kBodyHeading), mean);
}

void drive_step(SH2Context& ctx, const Routine& self) {
    const OverlayCode c(ctx, self);
    c.run(0x00, 0x22 + (0x060E4C56 - self.address), 30);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    // The slot moves into r14 only after the caller's r14 is on the stack, from where the closing
    // pops bring it back.
    ctx.r[14] = ctx.r[4];
    for (int i = 12; i >= 8; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const Drive d{c, ctx.r[14], ctx.r[15]};
    copy_table(d.frame + kPatternsCopy, kSidePatterns, 34);
    copy_table(d.frame + kLimitsCopy, kHeightLimits, 8);
    ctx.r[12] = 0x06045168;
    ctx.r[13] = kStage;
    ctx.r[11] = d.frame + kPatternsCopy;
    ctx.r[4] = d.frame + kLimitsCopy;
    ctx.r[9] = 0;

    dispatch(d);
    tail(d);

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_060E4C54(SH2Context& ctx) {
    ctx.r[0] = lds8(ctx.r[0] + ctx.r[11]);
    drive_step(ctx, r_060E4C54);
}

void f_060E4C56(SH2Context& ctx) {
    drive_step(ctx, r_060E4C56);
}

} // namespace p_stg_b
