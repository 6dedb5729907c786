// The swerving homing flyer: it sets out along its spawn heading, slowing
// down while it steers by its distance to the nearest player (at him when
// far, away when near, at a slant to its own side in between), then speeds
// up homing on him for a while and flies straight on off the screen. One
// spawned with a negative side word only speeds up along its heading. After
// a hit it flies on for eleven frames, shrinking its record word, and goes.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Runs one frame of an enemy as a state machine on the slot's phase byte, keeping the speeds and
// distances it steers by in the slot between frames. Set-up loads most of them from tables picked
// by the game's progress. The flight phases then adjust heading and speed, turn these into a
// velocity and finish in common_tail, which moves, tests for a hit and draws. The entry pushes r14
// and the return address, so a path has to end in exactly one of leave or common_tail, which pop
// them. The phase is read once on entry, so a new one is acted on in the next frame.
Routine r_060E6126{module, 0x060E6126, f_060E6126, 417};

namespace {
using namespace l_slot;

constexpr u32 kFlyerKind = 0x7F;
constexpr u32 kDrawFlags = 22;
constexpr u32 kRecordWord82 = 98; // signed
constexpr u32 kDrawingData = 108;
constexpr u32 kSide = 112;     // signed
constexpr u32 kFar = 114;      // signed
constexpr u32 kNear = 116;     // signed
constexpr u32 kDistance = 118; // signed
constexpr u32 kTarget = 120;
constexpr u32 kSlowing = 122;
constexpr u32 kLowest = 124;
constexpr u32 kSpeeding = 126;
constexpr u32 kTop = 128;
constexpr u32 kTurnStep = 130;
constexpr u32 kHoming = 140;
constexpr u32 kFlight = 7; // words of a flight record, copied from +88 on
// Word i of a flight record goes to entry i, so this order is the table's layout: word 0 to the
// speed at +88, words 1 to 5 to +122 through +130, word 6 to +140. Seven halfwords make the 14
// bytes of kFlightBytes, so the two change together.
constexpr u32 kFlightTo[kFlight] = {kSpeed, kSlowing, kLowest, kSpeeding, kTop, kTurnStep, kHoming};

// An address, which hides l_slot::kScript, a slot offset, inside this namespace.
constexpr u32 kScript = 0x060EFA82;
constexpr u32 kPatterns = 0x060F34C0;
constexpr u32 kFarByProgress = 0x060ECD20;
constexpr u32 kFlightByProgress = 0x060ECD40;
constexpr u32 kFlightBytes = 14;
constexpr u32 kDoubleHigh65536 = 0x40F00000;
constexpr u32 kHitSize = 3;
constexpr i32 kFadedBelow = 64;
constexpr u32 kFadeStep = 32;

enum Phase : u32 { kSetUp, kSwerve, kHome, kStraight, kSpeedUp, kFading };

namespace at {
// These are offsets of call sites from the routine's start, not slot offsets: at::kSide is the
// call at 0x86, kSide the field at +112. A call and its delay slot fill four bytes, so the stretch
// after kStart at 0x3E begins at 0x42.
constexpr u32 kStart = 0x3E;
constexpr u32 kSide = 0x86;
constexpr u32 kSwerveNearest = 0xA6;
constexpr u32 kToDouble = 0xEE;
constexpr u32 kMultiply = 0xFE;
constexpr u32 kToInteger = 0x102;
constexpr u32 kDivide = 0x10C;
constexpr u32 kSwerveTurn = 0x134;
constexpr u32 kSwerveVelocity = 0x15C;
constexpr u32 kHomeNearest = 0x17A;
constexpr u32 kHomeTurn = 0x188;
constexpr u32 kHomeVelocity = 0x1BC;
constexpr u32 kOffScreen = 0x1CA;
constexpr u32 kSpeedUpVelocity = 0x210;
constexpr u32 kStep = 0x254;
constexpr u32 kMove = 0x25C;
constexpr u32 kHit = 0x266;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x280, 0x286, 4);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

// The draw is the routine's tail call: its return is the routine's.
void common_tail(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x250, 0x254, 2);
    c.call(p_mnk::f_0601612A, at::kStep, s + kRecord);
    c.run(0x258, 0x25C, 2);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0x260, 0x266, 3);
    const u32 hit = c.call(p_mnk::f_0602806C, at::kHit, s, kHitSize);
    c.run(0x26A, 0x26E, 2);
    if (hit != 0) {
        c.run(0x270, 0x274, 2);
        // Stored after the caller's own phase change, so a hit wins over a move to kHome or
        // kStraight made in the same frame.
        st8(s + kPhase, kFading);
    }
    c.run(0x276, 0x27C, 4);
    // The pops come before the jump because the draw returns straight to this routine's caller.
    // r14 holds its old value again from here, so the address for r4 is taken from the local s.
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    ctx.r[4] = s + kRecord;
    branch_poll(ctx, c.tm);
    jump(ctx, p_mnk::f_0600E6E6);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x1E, 0x3E, 16);
    st8(s + kKind, kFlyerKind);
    st32(s + kDrawingData, kPatterns);
    st16(s + kColour, 0x0190);
    st16(s + kDrawFlags, 0x0080);
    st16(s + kRecordWord82, 0x0180);
    c.call(p_mnk::f_0601617C, at::kStart, s + kRecord, kScript);
    c.run(0x42, 0x7C, 29);
    st8(s + kRecord, 24);
    st8(s + kHitMask, 0x41);
    st8(s + kCredit, 0);
    st8(s + kDamage, 10);
    // Progress picks a halfword distance by p >> 4 and a flight record by p >> 5: p = 0x47 gives
    // the distance at +8 and the record at +28. Nothing here limits p, so the tables have to cover
    // its whole range.
    const u32 p = ld32(p_mnk::kGameProgress);
    st16(s + kFar, ld16(kFarByProgress + 2 * (p >> 4)));
    const u32 record = kFlightByProgress + kFlightBytes * (p >> 5);
    for (u32 i = 0; i < kFlight; i++)
        st16(s + kFlightTo[i], ld16(record + 2 * i));
    // The side word arrives with the slot. A negative one is kept and selects kSpeedUp; another
    // value is overwritten by a random 0 or 1. kNear is not written here and must already be in
    // the slot.
    if (i32(lds16(s + kSide)) < 0) {
        c.run(0x7E, 0x82, 2);
        st8(s + kPhase, kSpeedUp);
        return leave(c);
    }
    c.run(0x84, 0x86, 1);
    const u32 side = c.random(at::kSide) & 1;
    c.run(0x8A, 0x92, 4);
    st16(s + kSide, side);
    st8(s + kPhase, kSwerve);
    leave(c);
}

// diff x 65536 as the game forms it through the run-time library's doubles,
// then divided by the near distance.
u32 slant_quotient(const OverlayCode& c, u32 diff, u32 near) {
    SH2Context& ctx = c.ctx;
    c.run(0xE0, 0xEE, 7);
    ctx.r[15] -= 16;
    const u32 area = ctx.r[15];
    push(ctx, area);
    ctx.r[0] = diff;
    c.call(p_mnk::f_060571A4, at::kToDouble);
    c.run(0xF2, 0xFE, 6);
    // The low long is pushed first, so that the high one lies below it and the stack holds the
    // big-endian double 65536.0.
    push(ctx, 0);
    push(ctx, kDoubleHigh65536);
    push(ctx, area + 8);
    c.call(p_mnk::f_0605729C, at::kMultiply);
    const u32 scaled = c.call(p_mnk::f_06057118, at::kToInteger);
    c.run(0x106, 0x10C, 3);
    // The conversions popped their operands: the stack is back where it was.
    return c.divide(at::kDivide, scaled, near);
}

void swerve(const OverlayCode& c, u32 s) {
    c.run(0x9E, 0xA6, 4);
    c.call(p_mnk::f_0602B0E8, at::kSwerveNearest, s + kX, s + kDistance, s + kTarget);
    c.run(0xAA, 0xBA, 8);
    const i32 d = i32(lds16(s + kDistance));
    const i32 far = i32(lds16(s + kFar));
    const i32 near = i32(lds16(s + kNear));
    // From the far distance on, the target direction stays as the call above left it. At the near
    // distance or closer, half a turn (0x8000) is added; the halfword store drops the carry.
    if (d < far) {
        c.run(0xBC, 0xC2, 3);
        if (d <= near) {
            c.run(0xC4, 0xCE, 5);
            st16(s + kTarget, ld16(s + kTarget) + 0x8000);
        } else {
            c.run(0xD0, 0xE0, 8);
            const u32 q = slant_quotient(c, u32(d) - u32(near), u32(near));
            c.run(0x110, 0x11E, 7);
            // The offset shrinks from half a turn at the near distance to nothing at twice that
            // distance, so it joins up with the flight directly away. With near 100 and d 150, q
            // is 50 * 65536 / 100 = 0x8000 and the offset 0x4000, a quarter turn. At d 250, q is
            // 0x18000 and the offset -0x4000, which is why the shift is signed. Near is the
            // divisor and must not be 0.
            const u32 off = u32(i32(0x10000 - q) >> 1);
            const u32 target = ld16(s + kTarget);
            if (ld16(s + kSide) != 0) {
                c.run(0x120, 0x124, 2);
                st16(s + kTarget, target + off);
            } else {
                c.run(0x126, 0x12A, 2);
                st16(s + kTarget, target - off);
            }
        }
    }
    c.run(0x12C, 0x134, 4);
    c.call(p_mnk::f_0602B358, at::kSwerveTurn, s + kHeading, ld16(s + kTarget), lds16(s + kTurnStep));
    c.run(0x138, 0x14C, 10);
    const u32 speed = ld16(s + kSpeed) - ld16(s + kSlowing);
    st16(s + kSpeed, speed);
    // Compared as a signed halfword, so a speed that falls below zero counts as negative and not
    // as a huge value.
    if (i32(i16(speed)) <= i32(lds16(s + kLowest))) {
        c.run(0x14E, 0x152, 2);
        st8(s + kPhase, kHome);
    }
    c.run(0x154, 0x15C, 4);
    c.call(p_mnk::f_06016448, at::kSwerveVelocity, s, ld16(s + kHeading));
    common_tail(c, s);
}

// Speed plus acceleration; above the top speed the flight goes straight.
void speed_up(const OverlayCode& c, u32 s, u32 first) {
    // The same code stands at two places, once for kHome and once for kSpeedUp; first is the
    // offset of the copy to account for.
    c.run(first, first + 0x12, 10);
    const u32 speed = ld16(s + kSpeed) + ld16(s + kSpeeding);
    st16(s + kSpeed, speed);
    // The speed is not cut back to the top: with a top of 0x0300, 0x02F8 plus 0x0010 flies on at
    // 0x0308.
    if (i32(i16(speed)) > i32(lds16(s + kTop))) {
        c.run(first + 0x14, first + 0x18, 2);
        st8(s + kPhase, kStraight);
    }
}

void straight(const OverlayCode& c, u32 s) {
    c.run(0x1C2, 0x1CA, 4);
    const u32 outside = c.call(p_mnk::f_060165E4, at::kOffScreen, s);
    c.run(0x1CE, 0x1D2, 2);
    if (outside == 0xFFFFFFFFu) {
        c.run(0x1D4, 0x1D8, 2);
        st8(s + kKind, 0);
        return leave(c);
    }
    common_tail(c, s);
}

void home(const OverlayCode& c, u32 s) {
    c.run(0x16C, 0x172, 3);
    // kHoming counts the frames that still steer; at 0 the last heading stays. Passing the top
    // speed ends the homing sooner. The function finishes in straight(), so the off-screen test
    // applies here too, unlike in kSwerve and kSpeedUp.
    if (ld16(s + kHoming) != 0) {
        c.run(0x174, 0x17A, 3);
        c.call(p_mnk::f_0602B0E8, at::kHomeNearest, s + kX, s + kDistance, s + kTarget);
        c.run(0x17E, 0x188, 5);
        c.call(p_mnk::f_0602B358, at::kHomeTurn, s + kHeading, ld16(s + kTarget), lds16(s + kTurnStep));
        c.run(0x18C, 0x196, 5);
        st16(s + kHoming, ld16(s + kHoming) - 1);
    }
    speed_up(c, s, 0x198);
    c.run(0x1B2, 0x1BC, 4);
    c.call(p_mnk::f_06016448, at::kHomeVelocity, s, ld16(s + kHeading));
    straight(c, s);
}

void fading(const OverlayCode& c, u32 s) {
    c.run(0x21A, 0x224, 5);
    const i32 word = i32(lds16(s + kRecordWord82));
    // Set-up left the word at 0x0180, or 384. Eleven frames take off 32 each and bring it to 32,
    // and the twelfth finds it below 64 and clears the kind without drawing.
    if (word < kFadedBelow) {
        c.run(0x226, 0x22A, 2);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x22C, 0x234, 4);
    st16(s + kRecordWord82, u32(word) - kFadeStep);
    common_tail(c, s);
}
} // namespace

void f_060E6126(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6126);
    c.run(0x00, 0x1C, 14);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case kSetUp:
        return set_up(c, s);
    case kSwerve:
        return swerve(c, s);
    case kHome:
        return home(c, s);
    case kStraight:
        return straight(c, s);
    case kSpeedUp:
        speed_up(c, s, 0x1F0);
        c.run(0x206, 0x210, 4);
        c.call(p_mnk::f_06016448, at::kSpeedUpVelocity, s, ld16(s + kHeading));
        return common_tail(c, s);
    case kFading:
        return fading(c, s);
    default:
        return common_tail(c, s);
    }
}

} // namespace p_stg_l
