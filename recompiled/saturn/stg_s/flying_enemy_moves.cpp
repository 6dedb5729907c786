// The flying enemy's movement, one call a frame in its active state: five
// variants of a few sub-phases each, in which it takes up a place on the
// screen, holds it while its shots are allowed and then marks itself
// finished. The flags it raises in the mode word are its caller's orders.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Steps a state machine chosen by the low ten bits of the mode word: the low byte gives the
// variant, bits 0x0300 the sub-phase. After a call on the whole object, the matching case adjusts
// velocity, position, heading or speed, and the x velocity is limited last. A case moves on by
// changing the mode word, so the next call lands elsewhere. Cases share one halfword, kPhase, for
// different purposes, so a case that opens a countdown loads it first.
Routine r_060E8128{module, 0x060E8128, f_060E8128, 800};

namespace {
namespace at {
constexpr u32 kPattern = 0x14;
constexpr u32 kX = 0x34;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kVelX = 0x40;
constexpr u32 kVelY = 0x44;
constexpr u32 kColumn = 0x50; // the goal column x of variant 0
constexpr u32 kHomeZ = 0x54;
constexpr u32 kSpeed = 0x58;
constexpr u32 kHeading = 0x5E;
constexpr u32 kSpawnWord = 0x70;
constexpr u32 kParam = 0x72;
constexpr u32 kMode = 0x74;
// A countdown in the timed sub-phases, the course angle in variants 3 and 4, and in variant 2 the
// last pattern that raised a shot request.
constexpr u32 kPhase = 0x7A;
constexpr u32 kTurnDir = 0x82;
} // namespace at

namespace mode {
constexpr u32 kSubPhase = 0x0100;
constexpr u32 kNoTurning = 0x0400;
constexpr u32 kShotRequest = 0x0800;
constexpr u32 kShotsAllowed = 0x1000;
constexpr u32 kAttack = 0x2000;
// Meant to be ORed over sub-phase 1: 0x0100 | 0x1300 gives sub-phase 3, while adding it would give
// 0x1400.
constexpr u32 kHold = 0x1300; // shots allowed, sub-phase 3
} // namespace mode

constexpr u32 kSpawnAttack = 0x0300;
constexpr u32 kSpawnSteered = 0x1000;
// Distances and speeds are 16.16 fixed point: 0x1999 is about 0.1, 0x3333 0.2, 0x6666 0.4 and
// 0x0CCC 0.05.
constexpr u32 kEase = 0x1999;
constexpr u32 kBrake = 0x3333;
constexpr u32 kCreep = 0x6666;
constexpr u32 kDrift = 0x0CCC;
// About 0.07. The velocity compared with it is 1/64 of the distance left, so it falls below this
// some 4.5 short of the goal.
constexpr i32 kArrivedVelY = 0x11EB;
constexpr u32 k8 = 0x00080000;
constexpr u32 k100 = 0x00640000;
constexpr u32 kMinus100 = 0xFF9C0000;
constexpr u32 k132 = 0x00840000;
constexpr u32 kMinus132 = 0xFF7C0000;
constexpr u32 kMinus152 = 0xFF680000;
constexpr i32 k200 = 0x00C80000;
constexpr u32 kVelXLimit = 0x00060000;
constexpr u32 kDriftLimit = 0x00008000;
constexpr u32 kFrameBytes = 24;

u32 abs32(u32 v) {
    return i32(v) < 0 ? 0 - v : v;
}

// The routine's calls in order of the code; each stands a fixed distance past
// the one before.
enum Site : u32 {
    kEntry,
    kColumnHigh,
    kColumnSteer,
    kColumnBrake,
    kColumnLow,
    kColumnSteerY,
    kCreepX,
    kHoldLow,
    kHoldSteerY,
    kDepth1,
    kRandom1,
    kDrift1,
    kLow2,
    kAim2,
    kSteerX2,
    kSteerY2,
    kGoal2,
    kBrakeX2,
    kBrakeY2,
    kCourse3,
    kCourse3b,
    kScript4,
    kRadius4,
    kGoal4,
    kCourse4,
    kDepth4,
    kLimit,
};
constexpr u32 site(u32 k) {
    return 0x16 + 0x44 * k;
}
} // namespace

// The registers and the 24-byte frame come off the emulated stack in reverse at the end, so cases
// must leave by break: an early return would skip that and the velocity limit.
void f_060E8128(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E8128);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    const u32 point_copy = frame;
    const u32 goal_point = frame + 12;
    const u32 s = ctx.r[14] = ctx.r[4];

    const auto mode_word = [&] { return ld16(s + at::kMode); };
    const auto set_mode = [&](u32 v) { st16(s + at::kMode, v); };
    const auto attack_if_asked = [&] {
        if ((ld16(s + at::kSpawnWord) & kSpawnAttack) != 0) set_mode(mode_word() | mode::kAttack);
    };
    // Answers true on the call that brings the count to 0 and leaves a 0 alone, so it can't wrap.
    // A load of 20 gives 19 false answers and then true.
    const auto countdown_ends = [&] {
        const u32 left = lds16(s + at::kPhase);
        if (left == 0) return true;
        st16(s + at::kPhase, left - 1);
        return left - 1 == 0;
    };
    // The step is 1/32 of the distance between z and its home value, at least 1.0, so it grows as
    // z gets farther from home: 320.0 away gives 10.0, 16.0 away gives 1.0.
    const auto depth_step = [&] {
        const u32 step = abs32(u32(i32(ld32(s + at::kHomeZ) - ld32(s + at::kZ)) >> 5));
        return i32(step) < 0x10000 ? 0x10000u : step;
    };
    const auto fixed = [&](u32 jsr, u32 v) { return c.call(p_mnk::f_0605B2F4, site(jsr), v); };
    const auto high_byte = [&] { return (ld16(s + at::kParam) >> 8) & 0xFF; };
    const auto low_byte = [&] { return ld16(s + at::kParam) & 0xFF; };
    // Steered objects change y through their velocity; the others have y moved directly by 1/64 of
    // the distance left, 1.0 when 64.0 remain. The signed shift keeps this right in both
    // directions.
    const auto height_approach = [&](u32 jsr, u32 goal) {
        if ((ld16(s + at::kSpawnWord) & kSpawnSteered) != 0) {
            c.call(p_mnk::f_060451CC, site(jsr), s + at::kVelY, s + at::kY, goal, kEase);
        } else {
            const u32 y = ld32(s + at::kY);
            st32(s + at::kY, y + u32(i32(goal - y) >> 6));
        }
    };
    // Reads kPhase as an angle, so a countdown may be loaded there only after the last course
    // call.
    const auto course = [&](u32 jsr) {
        c.call(p_mnk::f_06045F14, site(jsr), s + at::kVelX, lds16(s + at::kPhase), lds16(s + at::kSpeed));
    };

    c.call(p_mnk::f_0602AFB6, site(kEntry), s);
    switch (mode_word() & 0x3FF) {
    case 0x000: {
        const u32 g = fixed(kColumnHigh, high_byte());
        // The column stays on the side the object is on, with x = 0 counted as positive: if g is
        // 20.0, it is 120.0 or -120.0.
        st32(s + at::kColumn, i32(ld32(s + at::kX)) >= 0 ? g + k100 : (0 - g) + kMinus100);
        st16(s + at::kPhase, 20);
        set_mode(mode_word() + mode::kSubPhase);
        [[fallthrough]];
    }
    case 0x100: {
        const u32 column = ld32(s + at::kColumn);
        // Steering lasts while x is at least as far out as the column; nearer the centre the
        // object only brakes.
        if (i32(abs32(ld32(s + at::kX))) >= i32(abs32(column))) {
            c.call(p_mnk::f_060451CC, site(kColumnSteer), s + at::kVelX, s + at::kX, column, kEase);
        } else if (c.call(p_mnk::f_06045120, site(kColumnBrake), s + at::kVelX, 0, kBrake) != 0) {
            st16(s + at::kPhase, 120);
            set_mode(mode_word() | mode::kHold);
            attack_if_asked();
        }
        // If braking has just ended, kHold has already allowed shots, and this test keeps the
        // fresh 120 from being counted in the same frame. Otherwise shots are allowed on the
        // twentieth frame, even while still moving.
        if ((mode_word() & mode::kShotsAllowed) == 0 && countdown_ends())
            set_mode(mode_word() | mode::kShotsAllowed);
        height_approach(kColumnSteerY, fixed(kColumnLow, low_byte()) + kMinus132);
        break;
    }
    case 0x300:
        c.call(p_mnk::f_06045120, site(kCreepX), s + at::kX, ld32(s + at::kColumn), kCreep);
        height_approach(kHoldSteerY, fixed(kHoldLow, low_byte()) + kMinus132);
        // Writing the whole word drops the sub-phase and every flag along with raising 0x8000.
        if (countdown_ends()) set_mode(0x8000);
        break;
    case 0x001:
        if (c.call(p_mnk::f_06045120, site(kDepth1), s + at::kZ, 0, depth_step()) != 0) {
            st16(s + at::kPhase, 150);
            set_mode(mode_word() | mode::kShotsAllowed | mode::kSubPhase);
            attack_if_asked();
        }
        break;
    case 0x101: {
        const u32 n = c.call(p_mnk::f_0605B91E, site(kRandom1)) & 15;
        const u32 v = ld32(s + at::kVelX);
        // The sixteen values split evenly, so the speed wanders by 0.05 a frame either way before
        // the 0.5 limit.
        st32(s + at::kVelX, n < 8 ? v + kDrift : v - kDrift);
        st32(s + at::kVelX, c.call(p_mnk::f_0602AE54, site(kDrift1), ld32(s + at::kVelX), kDriftLimit));
        if (countdown_ends()) set_mode(0x8001);
        break;
    }
    case 0x002: {
        const u32 low = fixed(kLow2, low_byte());
        st32(s + at::kVelY, u32(i32(low - ld32(s + at::kY) + k132) >> 6));
        if (i32(ld32(s + at::kY)) > 0) {
            // The first frame with y above 0 only picks a direction from the sign of the aim.
            // Later frames turn by 0x0100 until the heading is exactly 0, as in 0xFF00 + 0x0100,
            // which needs a heading whose low byte is 0.
            const u32 dir = lds16(s + at::kTurnDir);
            const u32 heading = ld16(s + at::kHeading);
            if (dir == 1) {
                if (heading != 0) st16(s + at::kHeading, heading + 0x0100);
            } else if (dir == u32(-1)) {
                if (heading != 0) st16(s + at::kHeading, heading - 0x0100);
            } else {
                const u32 a = exts16(c.call(p_mnk::f_06031B90, site(kAim2), s + 16));
                st16(s + at::kTurnDir, i32(a) >= 0 ? u32(-1) : 1);
            }
            // Remembering the pattern in kPhase gives one request per pattern change, however many
            // frames that picture stays.
            if (ld16(s + at::kPattern) != lds16(s + at::kPhase) && (ld16(s + at::kHeading) & 0x0800) != 0) {
                st16(s + at::kPhase, ld16(s + at::kPattern));
                set_mode(mode_word() | mode::kShotRequest);
            }
        }
        if (i32(ld32(s + at::kVelY)) < kArrivedVelY) set_mode(mode_word() + mode::kSubPhase);
        break;
    }
    case 0x102: {
        const bool right = i32(ld32(s + at::kX)) >= 0;
        const u32 goal_x = right ? k100 : kMinus100;
        // From heading 0, either sign reaches 0x80xx after 64 steps of 0x0200, and the turn stops
        // there.
        const u32 turn = right ? u32(-0x0200) : 0x0200;
        c.call(p_mnk::f_060451CC, site(kSteerX2), s + at::kVelX, s + at::kX, goal_x, kEase);
        c.call(p_mnk::f_060451CC, site(kSteerY2), s + at::kVelY, s + at::kY, kMinus152, kEase);
        const u32 heading = ld16(s + at::kHeading);
        if ((heading & 0xFF00) != 0x8000) st16(s + at::kHeading, heading + turn);
        st32(goal_point, goal_x);
        st32(goal_point + 4, kMinus152);
        st32(goal_point + 8, 0);
        // Either result bit is enough here; variant 4 demands both.
        if ((c.call(p_mnk::f_06048760, site(kGoal2), s + at::kX, goal_point, k8) & 0x11) != 0) {
            st16(s + at::kPhase, 90);
            set_mode(mode_word() & ~mode::kNoTurning);
            set_mode(mode_word() | mode::kHold);
        }
        break;
    }
    case 0x302:
        c.call(p_mnk::f_06045120, site(kBrakeX2), s + at::kVelX, 0, kEase);
        c.call(p_mnk::f_06045120, site(kBrakeY2), s + at::kVelY, 0, kEase);
        if (countdown_ends()) set_mode(0x8000);
        break;
    case 0x003: {
        const i32 ax = i32(abs32(ld32(s + at::kX)));
        if (ax < i32(k8)) {
            // Runs once, since the new mode leads to 0x103: the angle moves 0x0200 away from zero,
            // and the finished mark goes up while the flight carries on.
            const u32 phase = lds16(s + at::kPhase);
            st16(s + at::kPhase, i32(phase) >= 0 ? phase + 0x0200 : phase - 0x0200);
            set_mode(mode_word() | 0xD100);
            attack_if_asked();
        } else if (ax < k200 && i32(lds16(s + at::kSpeed)) > 0x180) {
            st16(s + at::kSpeed, ld16(s + at::kSpeed) - 16);
        }
        course(kCourse3);
        break;
    }
    case 0x103:
        // The test comes before the step, so the speed can end slightly above 0x300: 0x2F8 becomes
        // 0x308 and stays.
        if (i32(abs32(ld32(s + at::kX))) > i32(k100) && i32(lds16(s + at::kSpeed)) < 0x300)
            st16(s + at::kSpeed, ld16(s + at::kSpeed) + 16);
        course(kCourse3b);
        break;
    case 0x004: {
        c.call(p_mnk::f_060344D4, site(kScript4), s);
        for (u32 k = 0; k < 12; k += 4)
            st32(point_copy + k, ld32(s + at::kX + k));
        for (u32 k = 0; k < 12; k += 4)
            st32(goal_point + k, 0);
        const u32 radius = fixed(kRadius4, lds16(s + at::kParam));
        if ((c.call(p_mnk::f_06048760, site(kGoal4), point_copy, goal_point, radius) & 0x11) == 0x11) {
            set_mode(mode_word() & ~mode::kNoTurning);
            set_mode(mode_word() + mode::kSubPhase);
        }
        break;
    }
    case 0x104: {
        const u32 speed = lds16(s + at::kSpeed) - 10;
        st16(s + at::kSpeed, i32(speed) < 0 ? 0 : speed);
        // Must come before the 90 is stored below, because kPhase is still the angle here.
        course(kCourse4);
        if (c.call(p_mnk::f_06045120, site(kDepth4), s + at::kZ, 0, depth_step()) != 0) {
            st16(s + at::kPhase, 90);
            set_mode(mode_word() | mode::kHold);
        }
        break;
    }
    case 0x304:
        if (countdown_ends()) set_mode(0x8002);
        break;
    default:
        break;
    }

    st32(s + at::kVelX, c.call(p_mnk::f_0602AE54, site(kLimit), ld32(s + at::kVelX), kVelXLimit));
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    for (int r = 8; r <= 14; r++)
        ctx.r[r] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_s
