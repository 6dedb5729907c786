// Large enemy E's manoeuvres, once a frame after its movement script's step:
// the four steering kinds that last until the enemy lines up with the
// nearest ship, the depth change with its roll through patterns 33-64, the
// swing, and otherwise the bank pose that follows the x velocity. The end of
// a manoeuvre is reported to the script through its step countdown.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemy_e.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

// Steers, rolls and tilts one large enemy for a frame by writing its object fields. The entry
// copies the bank table into its stack frame and hands over to run, which reads the manoeuvre
// word: the low seven bits hold the steering kind, higher bits the swing and the depth request. A
// depth change takes two stages: depth_start fixes goal, midpoint and phase in the object, and
// depth_running works from them on later frames. Steering, swing and depth each report their end
// by setting the step countdown to 1 and changing their bits in the manoeuvre word.
Routine r_06038CC0{module, 0x06038CC0, f_06038CC0, 962};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;
namespace f = enemy_e;

// Fifteen bank words fill bytes 0 to 29, so the point starts at the long-aligned 32 and ends at
// 44, the size in kLocals.
constexpr u32 kBankCopy = 0;
constexpr u32 kPoint = 32; // x, y, z copy for the closeness test
constexpr u32 kLocals = 44;

namespace manoeuvre {
// Serves both as the mask for the kind and as the idle kind: run has no branch for 127, so storing
// it stops the steering.
constexpr u32 kKind = 127;
constexpr u32 kWideRoll = 0x80;
constexpr u32 kSwingDown = 0x100;
constexpr u32 kSwing = 0x200;
constexpr u32 kReversed = 0x400;
// The request, 1 to 3, sits in the two bits below. Adding 0x1000 * (4 - request) carries it into
// this bit and leaves the request at 0: for request 3, 0x3000 + 0x1000 = 0x4000.
constexpr u32 kDepthRunning = 0x4000;
} // namespace manoeuvre

constexpr u32 kFar = 0x400000; // 64.0
constexpr u32 kAlignReach = 0x00300000;
constexpr u32 kTurned = 0xFF;

i32 sx(u32 v) {
    return i32(v);
}

struct Manoeuvres {
    SH2Context& ctx;
    const Timing& tm;
    u32 s, frame;

    u32 word(u32 o) const { return ld16(s + o); }
    i32 sword(u32 o) const { return i32(i16(ld16(s + o))); }
    void set(u32 o, u32 v) const { st16(s + o, v); }
    u32 man() const { return word(f::kManoeuvre); }
    void end_step() const { set(f::kStepCountdown, 1); }

    // True when the enemy's x lies within 48.0 of the nearest ship's.
    bool aligned() const {
        // The ship is looked up and stored afresh at each test. The enemy's point is passed as a
        // copy in the stack frame, the ship's in place.
        ctx.r[4] = s;
        const u32 target = call_fn(ctx, tm, f_06027C96, 0x06038DD6);
        st32(s + f::kTarget, target);
        for (u32 k = 0; k < 12; k += 4)
            st32(frame + kPoint + k, ld32(s + f::kX + k));
        ctx.r[4] = frame + kPoint;
        ctx.r[5] = target + f::kX;
        ctx.r[6] = kAlignReach;
        return (call_fn(ctx, tm, f_06044C2C, 0x06038DFA) & 1) != 0;
    }
    // With keep_flags the swing and depth bits survive; without it the whole word becomes 127,
    // which also drops a pending swing or depth request.
    void steering_end(bool keep_flags) const {
        end_step();
        set(f::kOrientation, 1);
        set(f::kManoeuvre, keep_flags ? man() | manoeuvre::kKind : manoeuvre::kKind);
    }

    void wobble() const {
        // The draw is 0 to 15. Velocity loses 1/32 on 0 to 6 or above 2.0, gains 1/32 on 12 to 15
        // or below 1.0, and otherwise stays. Shrinking is tested first, so a slow enemy can still
        // lose speed. At 0x18000 the step is 0xC00.
        const u32 r = call_fn(ctx, tm, f_06058176, 0x06038D0A) & 15;
        u32 v = ld32(s + f::kVelocityX);
        const u32 m = magnitude(v);
        if (sx(m) > 0x20000 || r < 7)
            v -= u32(sx(v) >> 5);
        else if (sx(m) < 0x10000 || r > 11)
            v += u32(sx(v) >> 5);
        st32(s + f::kVelocityX, v);
        if (aligned()) steering_end(false);
    }
    void sideways(u32 kind) const {
        ctx.r[4] = exts16(word(f::kHeading));
        // Kind 33 heads for 0x4100, kind 34 for -0x4100, sign-extended to match the heading in r4.
        ctx.r[5] = kind == 33 ? 0x4100 : 0xFFFFBF00;
        ctx.r[6] = 0x100;
        const u32 heading = call_fn(ctx, tm, f_0602E8B2, 0x06038E3A) & 0xFFFF;
        set(f::kHeading, heading);
        ctx.r[4] = s + f::kVelocityX;
        ctx.r[5] = heading;
        ctx.r[6] = magnitude(exts16(word(f::kSpeed)));
        call_fn(ctx, tm, f_060423E0, 0x06038E52);
        if (aligned()) steering_end(true);
    }

    void swing() const {
        const u32 pattern = word(f::kPattern);
        const bool down = (man() & manoeuvre::kSwingDown) != 0;
        // A swing that starts between the end patterns gets a counter to match, so the pattern
        // doesn't jump: upwards from 5 the counter becomes 4, then 5, and the next pattern is 6.
        if (sword(f::kSwing) == 0 && pattern != 33 && pattern != 1)
            set(f::kSwing, down ? 33 - pattern : pattern - 1);
        const i32 c = i32(i16(word(f::kSwing) + 1));
        set(f::kSwing, u32(c));
        const u32 dv = exts16(word(f::kSpeed)) * 25;
        u32 v = ld32(s + f::kVelocityX);
        // The push reverses after count 17. A full swing of 32 counts has 17 pushes one way and 15
        // back, a net change of two dv from this method.
        const bool first_half = c <= 17;
        v = (first_half != down) ? v + dv : v - dv;
        st32(s + f::kVelocityX, v);
        const u32 next = (down ? 33 - u32(c) : u32(c) + 1) & 0xFFFF;
        set(f::kPattern, next);
        // Both directions end at count 32, upwards on 33 and downwards on 1. The mask 0xFCFF
        // clears the swing bit and its direction together.
        if (next == 1 || next == 33) {
            end_step();
            set(f::kSwing, 0);
            set(f::kManoeuvre, man() & 0xFCFF);
        }
    }
    void bank() const {
        ctx.r[4] = ld32(s + f::kVelocityX);
        // The limit keeps the table index in range: 0x20000 / 0x4924 gives 7, so q + 7 runs from 0
        // to 14 over the fifteen words.
        ctx.r[5] = 0x20000;
        const u32 v = enemies_bc::call_fn(ctx, tm, f_06027B34, 0x06039000);
        ctx.r[1] = v;
        ctx.r[0] = 0x4924;
        const u32 q = call_fn(ctx, tm, f_06053098, 0x0603900A);
        set(f::kPattern, ld16(frame + kBankCopy + 2 * (q + 7)));
    }
    void pose() const {
        if ((man() & manoeuvre::kSwing) != 0)
            swing();
        else
            bank();
    }

    void depth_start() const {
        const u32 z = ld32(s + f::kZ);
        const u32 request = (man() >> 12) & 3;
        u32 goal, half;
        // Halfway is the present z plus half the way to the goal. Request 1 from z 64.0 gives half
        // = -32.0 and a midpoint of 32.0.
        if (request == 1) {
            goal = 0;
            half = 0u - u32(sx(z) >> 1);
        } else if (request == 2) {
            goal = 0x01000000;
            half = u32(sx(goal - z) >> 1);
        } else {
            ctx.r[4] = exts16(word(f::kDepthParameter));
            goal = call_fn(ctx, tm, f_06057B4C, 0x06039070);
            ctx.r[4] = exts16(word(f::kDepthParameter));
            half = u32(sx(call_fn(ctx, tm, f_06057B4C, 0x0603907C) - z) >> 1);
        }
        st32(s + f::kDepthGoal, goal);
        set(f::kManoeuvre, man() + 0x1000 * (4 - request));
        st32(s + f::kHalfway, z + half);
        // The sign gives the direction in z. Size 1 means before the midpoint and 2 past it; a
        // wide roll starts at 2 and so skips the first half's rules. Phase 0, for no distance to
        // cover, is settled at the first roll step.
        i32 phase;
        if ((man() & manoeuvre::kWideRoll) != 0)
            phase = sx(half) < 0 ? -2 : 2;
        else
            phase = sx(half) < 0 ? -1 : (sx(half) > 0 ? 1 : 0);
        set(f::kDepthPhase, u32(phase));
        const u32 pattern = word(f::kPattern);
        if (pattern > 41 && pattern < 57) set(f::kManoeuvre, man() | manoeuvre::kReversed);
        st32(s + f::kSavedVelocityY, ld32(s + f::kVelocityY));
    }

    void depth_running() const {
        // The y velocity is rewritten from the pattern at the end of this method, so the value the
        // roll limits need is kept apart and taken again when this step flag is set.
        if ((word(f::kStepFlags) & 0x4000) != 0) st32(s + f::kSavedVelocityY, ld32(s + f::kVelocityY));
        ctx.r[4] = s + f::kZ;
        ctx.r[5] = ld32(s + f::kDepthGoal);
        ctx.r[6] = 0x20000;
        const u32 res = call_fn(ctx, tm, f_060415EC, 0x060390E4);
        u32 pattern = word(f::kPattern);
        i32 phase = sword(f::kDepthPhase);
        // Reaching the goal isn't enough: the roll must also stand at 33 or 49. The mask 0xBB7F
        // then clears the running, reversed and wide bits.
        if (res != 0 && (pattern == 33 || pattern == 49) && phase != 0) {
            end_step();
            set(f::kManoeuvre, man() & 0xBB7F);
            return;
        }
        const u32 timer = (word(f::kRollTimer) + 1) & 0xFFFF;
        set(f::kRollTimer, timer);
        ctx.r[1] = exts16(timer);
        ctx.r[0] = 3;
        // Only the roll waits for this test on the timer; the depth move and the y velocity are
        // handled on each running frame.
        if (call_fn(ctx, tm, f_060531F4, 0x0603911A) == 0) {
            const u32 z = ld32(s + f::kZ);
            const i32 d_half = sx(ld32(s + f::kHalfway) - z);
            i32 d;
            if (phase < 0) {
                // Going from z 64.0 to 0 with the midpoint at 32.0, d is -1 until z reaches 32.0,
                // then turns to 1 and the phase to -2, which rolls the enemy back.
                d = d_half < 0 ? -1 : 1;
                if (d_half >= 0 && phase == -1) phase = -2;
            } else if (phase > 0) {
                d = d_half > 0 ? 1 : -1;
                if (d_half <= 0 && phase == 1) phase = 2;
            } else if (sx(z) > 0) {
                d = -1;
                phase = 1;
            } else {
                d = 1;
                phase = -1;
            }
            set(f::kDepthPhase, u32(phase));
            if ((man() & manoeuvre::kReversed) != 0) d = -d;
            const i32 h = std::abs(sword(f::kHeading));
            const i32 g = sx(ld32(s + f::kDepthGoal) - z);
            const bool far = sx(magnitude(u32(g))) > i32(kFar);
            const bool end_pose = pattern == 33 || pattern == 49;
            const bool wide = (man() & manoeuvre::kWideRoll) != 0;
            if ((phase == 2 || phase == -2) && wide) {
                // A wide roll holds at 41 or 57 while more than 64.0 remains, then rolls on to 33
                // or 49. This branch sets d anew, so kReversed has no effect here.
                if ((pattern == 41 || pattern == 57) && far) {
                    d = 0;
                } else {
                    if (phase == -2) {
                        d = h >= 0x4000 ? -1 : 1;
                        if (g > -i32(kFar) && end_pose) d = 0;
                    } else {
                        d = h >= 0x4000 ? 1 : -1;
                        if (g < i32(kFar) && end_pose) d = 0;
                    }
                    if ((word(f::kSpawnFlags) & 0x100) != 0) d = -d;
                }
            } else if (phase == 2 || phase == -2) {
                if (end_pose || far) d = 0;
            } else if (phase == 1 || phase == -1) {
                const u32 saved = ld32(s + f::kSavedVelocityY);
                // Adding 0x7FFF to a negative value makes the shift round towards zero. A saved
                // velocity of 0x18000 gives q = 3, so the roll stops at 60 or 38, chosen by phase
                // and heading.
                i32 q = sx(sx(saved) < 0 ? saved + 0x7FFF : saved) >> 15;
                q = std::clamp(q, -7, 7);
                const u32 up = u32(57 + q), down = u32(41 - q);
                if (phase == 1) {
                    if ((pattern == up && h > 0x4000) || (pattern == down && h <= 0x4000)) d = 0;
                } else {
                    if ((pattern == down && h > 0x4000) || (pattern == up && h <= 0x4000)) d = 0;
                }
            }
            // Patterns 33 to 64 form a ring, so a step below 33 lands on 64 and one above 64 on
            // 33.
            pattern = (pattern + u32(d)) & 0xFFFF;
            if (pattern < 33)
                pattern = 64;
            else if (pattern > 64)
                pattern = 33;
            set(f::kPattern, pattern);
        }
        // k is 8 at pattern 33, 0 at 41 and 57, and -8 at 49; the unsigned wrap keeps the sign for
        // the products below.
        const u32 k = u32(std::abs(49 - i32(word(f::kPattern))) - 8);
        const u32 speed = exts16(word(f::kSpeed));
        const bool turned = word(f::kOrientation) == kTurned;
        u32 y;
        if (sx(speed) < 0xB0) {
            // 0x2C00 is 0xB0 * 64, so any speed below 0xB0 moves the enemy as 0xB0 would.
            y = k * 0x2C00;
            if (turned) y = 0u - y;
        } else {
            y = (k * speed) << 6;
            if (turned) y = 0u - y;
            ctx.r[4] = y;
            // At speed 0x100 and k = 8 the product is 0x20000 and the limit 0x18000.
            ctx.r[5] = (speed + 0x80) << 8;
            y = enemies_bc::call_fn(ctx, tm, f_06027B34, 0x060391E8);
        }
        st32(s + f::kVelocityY, y);
    }

    void run() const {
        ctx.r[4] = s;
        call_fn(ctx, tm, f_06030D30, 0x06038CEA);
        const u32 kind = man() & manoeuvre::kKind;
        if (kind == 20 || kind == 21) {
            wobble();
            pose();
            return;
        }
        // No return here: sideways steering can go on during a depth change, unlike kinds 20 and
        // 21.
        if (kind == 33 || kind == 34) sideways(kind);
        if ((man() & manoeuvre::kDepthRunning) != 0) {
            depth_running();
            return;
        }
        const u32 pattern = word(f::kPattern);
        // A depth request waits until the pattern is 33 or more. Above 33 without a request the
        // pattern is left alone, as pose works in 1 to 33.
        if (pattern >= 33) {
            if (((man() >> 12) & 3) != 0) {
                depth_start();
                return;
            }
            if (pattern != 33) return;
        }
        pose();
    }
};

} // namespace

void f_06038CC0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06038CC0);
    u32* r = ctx.r;
    const u32 frame = open_frame(ctx, kLocals);
    r[14] = r[4];
    for (u32 k = 0; k < 15; k++) {
        st16(frame + kBankCopy + 2 * k, ld16(kBankFrameTable + 2 * k));
        if (k + 1 < 15) branch_poll(ctx, tm);
    }
    const Manoeuvres m{ctx, tm, r[14], frame};
    m.run();
    close_frame(ctx, kLocals);
}

} // namespace p_stv
