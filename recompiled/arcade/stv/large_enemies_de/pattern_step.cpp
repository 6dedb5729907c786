// The twin-gun enemy's pattern step: the bank ramp shown through
// bank_pattern_table, then the depth moves and flags of the pattern number,
// and in some patterns the glow part at 60.0 below the enemy. It draws no
// random number and never ends the enemy.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"

namespace p_stv {

// Runs one step of the enemy whose slot address arrives in r4. The bank half goes first and turns
// a countdown into sideways speed and a matching pattern. The dispatch half then treats the
// pattern number as a small state machine: some states only move the enemy, while others rewrite
// the number so that a later call takes another case. Both halves share the slot's variant word,
// which the second can change only after the first has tested it.
Routine r_0603B5E8{module, 0x0603B5E8, f_0603B5E8, 360};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kBankStep = 1002, kBankDivisor = 5700, kLimitedDivisor = 15123;
constexpr u32 kLowLimit = 0xFFDD0000, kHighLimit = 0x190000; // -35.0, 25.0
constexpr u32 kPushRange = 0x80000, kGlowRange = 0x180000;
constexpr u32 kFarDepth = 0x800000, kNearDepth = 0xFF800000; // 128.0, -128.0
constexpr u32 kRunAcceleration = 0x2666;
constexpr u32 kFollowerLeast = 0x0CCC, kFollowerDistance = 24;
constexpr u32 kVelocityLimit = 0x30000;
constexpr u32 kTableBytes = 2 * kBankPatterns, kFrameBytes = 56;

struct Step {
    SH2Context& ctx;
    const Timing& tm;
    u32 obj, table;

    u32 at(u32 offset) const { return r_0603B5E8.address + offset; }
    u32 course_depth() const { return ld32(ld32(kLinkedEntryPointer) + kCourseDepth); }
    u32 z() const { return ld32(obj + slot::kZ); }
    // The difference is signed and the test one-sided, so an enemy at a greater z than the course
    // passes too. With the course at 40.0, a z of 20.0 passes because 20.0 is under 24.0, and a z
    // of 10.0 does not.
    bool near_course() const { return i32(course_depth() - z()) < i32(kGlowRange); }

    // The result is a signed offset from the centre entry, and unsigned wraparound lets a negative
    // one index below it. Speed and divisor have to be matched so that the index stays inside the
    // table copy: 0x30000 over 15123 is 13 entries from the centre.
    u32 bank_pattern(u32 speed, u32 divisor, u32 ret) {
        ctx.r[1] = speed;
        ctx.r[0] = divisor;
        const u32 q = call_fn(ctx, tm, f_06053098, ret);
        return ld16(table + 2 * (kBankCentre + q));
    }
    u32 step_depth(u32 target, u32 by, u32 ret) {
        ctx.r[4] = obj + slot::kZ;
        ctx.r[5] = target;
        ctx.r[6] = by;
        return call_fn(ctx, tm, f_060415EC, ret);
    }
    void glow(u32 ret) {
        ctx.r[4] = obj + slot::kRecord;
        ctx.r[5] = 0;
        ctx.r[6] = 60;
        ctx.r[7] = 0x180;
        late::polled5(ctx, tm, f_06041DBC, 0xFFFF8000, ret);
    }
    // The 0x10 put into the variant word lies in the mask that bank() tests, so these states also
    // open the bank ramp, starting with the next call.
    void raise_flags() {
        st16(obj + slot::kSpawnFlags, ld16(obj + slot::kSpawnFlags) | 0xC0);
        st16(obj + slot::kVariant, ld16(obj + slot::kVariant) | 0x10);
    }

    // The count runs toward zero from either side and its sign picks the direction: 3 adds 1002 on
    // each of three calls, 3006 in all, and -3 takes the same away. At zero the speed holds but is
    // still copied to the x velocity, so a velocity set elsewhere is overwritten here while the
    // variant bits are set.
    void bank() {
        if ((ld16(obj + slot::kVariant) & 0xF0) == 0) return;
        const i32 left = i32(lds16(obj + slot::kBank));
        u32 speed = ld32(obj + slot::kBankSpeed);
        if (left < 0) {
            st16(obj + slot::kBank, u32(left + 1));
            speed -= kBankStep;
        } else if (left > 0) {
            st16(obj + slot::kBank, u32(left - 1));
            speed += kBankStep;
        }
        st32(obj + slot::kBankSpeed, speed);
        st32(obj + slot::kVelocityX, speed);
        const u32 pattern = bank_pattern(speed, kBankDivisor, at(0x4C));
        st16(obj + slot::kPattern, pattern);
        // In this one stage the records keep their own patterns. In the others the first two
        // records take the body's, so the run must hold at least two.
        if (ld32(kCurrentStage) == kOwnRecordsStage) return;
        const u32 run = ld32(obj + slot::kRun);
        st16(run + rec::kPattern, pattern);
        st16(run + kRunRecordSize + rec::kPattern, pattern);
    }

    void approach(u32 limit) {
        if (i32(ld32(obj + slot::kY)) < i32(limit)) {
            const i32 shifted = i32(z()) >> 5;
            // The step is a thirty-second of the distance from depth 0, but at least 1.0, so it
            // does not shrink away near the target: a z of 64.0 gives 2.0, while 16.0 gives 0.5
            // and is raised to 1.0.
            u32 by = u32(shifted < 0 ? -shifted : shifted);
            if (i32(by) < 0x10000) by = 0x10000;
            if (step_depth(0, by, at(0xB4)) != 0) {
                st16(obj + slot::kStepCount, 1);
                // The added bit moves the enemy on to another state: 2 becomes 258, which has its
                // own case in dispatch(), while 0 becomes 256 and falls to the default.
                st16(obj + slot::kPatternNumber, ld16(obj + slot::kPatternNumber) | 0x100);
            }
        } else {
            const u32 d = z() - course_depth();
            // Adding the gap to z doubles it. With the course held at 10.0, a z of 13.0 becomes
            // 16.0 and then 22.0, where the gap of 12.0 is outside the 8.0 range and the push
            // ends. A z equal to the course stays put.
            if (i32(d) < i32(kPushRange) && i32(d) > -i32(kPushRange)) st32(obj + slot::kZ, z() + d);
        }
        if (near_course()) glow(at(0xE0));
    }

    void follow() {
        i32 by = i32(ld32(kDepthScrollSpeed)) >> 3;
        // An eighth of the scroll speed is used with a floor: 0x10000 gives 0x2000, while 0x4000
        // gives 0x800 and is raised to 0x0CCC. Stopped or negative scrolling also ends at the
        // floor.
        if (by < i32(kFollowerLeast)) by = i32(kFollowerLeast);
        ctx.r[4] = obj;
        ctx.r[5] = obj + slot::kSpawnFlags;
        ctx.r[6] = 0;
        ctx.r[7] = u32(by);
        // The fifth argument travels on the stack and is taken off again after the call. Without
        // that, the frame and the saved registers would be read from the wrong place at the end.
        push(ctx, kFollowerDistance);
        polled_call(ctx, tm, f_060412DC, at(0x1A4));
        ctx.r[15] += 4;
        if (!near_course()) return;
        glow(at(0x1BC));
        st8(obj + slot::kHit, 0xC5);
        st8(obj + slot::kCredit, 0x20);
    }

    void run_to(u32 target, u32 ret) {
        ctx.r[4] = obj + slot::kVelocityZ;
        ctx.r[5] = obj + slot::kZ;
        ctx.r[6] = target;
        ctx.r[7] = kRunAcceleration;
        call_fn(ctx, tm, f_06041698, ret);
        ctx.r[4] = obj + slot::kRecord;
        call_fn(ctx, tm, f_060415A0, ret + 0x0C);
    }

    void dispatch() {
        const i32 screen_y = i32(lds16(obj + slot::kScreenY));
        // Read ahead of the switch, so case 7 judges the velocity from before its depth step,
        // while case 8 loads it again after its calls.
        const i32 vy = i32(ld32(obj + slot::kVelocityY));
        switch (i32(lds16(obj + slot::kPatternNumber))) {
        case 0:
        case 1: approach(kLowLimit); break;
        case 2:
        case 3: approach(kHighLimit); break;
        case 4: step_depth(0, 0x10000, at(0x100)); break;
        case 5:
        case 9:
            if (screen_y > -122) step_depth(0, 0x20000, at(0x116));
            break;
        case 6:
            if (screen_y > -100) step_depth(0, 0x18000, at(0x12A));
            break;
        case 7:
            step_depth(0, 0x20000, at(0x138));
            if (vy < 0) glow(at(0x14A));
            break;
        case 8: {
            ctx.r[4] = ld32(obj + slot::kVelocityX);
            ctx.r[5] = kVelocityLimit;
            st32(obj + slot::kVelocityX, enemies_bc::call_fn(ctx, tm, f_06027B34, at(0x158)));
            // This replaces the pattern that bank() may have stored earlier in the same call, and
            // only in the body's word; the run records are not touched.
            st16(obj + slot::kPattern, bank_pattern(ld32(obj + slot::kVelocityX), kLimitedDivisor, at(0x166)));
            step_depth(0, 0x20000, at(0x176));
            if (i32(ld32(obj + slot::kVelocityY)) < 0) glow(at(0x188));
            break;
        }
        case 16: follow(); break;
        case 258:
        case 259: st16(obj + slot::kSpawnFlags, ld16(obj + slot::kSpawnFlags) | 0x40); break;
        case 261:
        case 262:
        case 265:
            raise_flags();
            step_depth(kFarDepth, 0x10000, at(0x1E0));
            if (ld32(obj + slot::kVelocityY) != 0) glow(at(0x1F2));
            break;
        case 263:
            raise_flags();
            step_depth(kFarDepth, 0x10000, at(0x20A));
            break;
        case 512:
        case 513:
        case 514:
        case 515:
            raise_flags();
            if (near_course()) glow(at(0x226));
            break;
        case 4096:
        case 8192:
            raise_flags();
            // These states last one call. The velocity is cleared once here and the number goes up
            // by one, so 4096 leads to 4097 and run_to() begins from rest; clearing it in the run
            // states would stop speed from building up between calls.
            st32(obj + slot::kVelocityZ, 0);
            st16(obj + slot::kPatternNumber, ld16(obj + slot::kPatternNumber) + 1);
            break;
        case 4097: run_to(kNearDepth, at(0x25C)); break;
        case 8193: run_to(kFarDepth, at(0x276)); break;
        default: break;
        }
    }
};
} // namespace

// bank_pattern_table is copied into the frame at every call and read there.
void f_0603B5E8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603B5E8);
    u32* r = ctx.r;
    enemies_bc::save(ctx, 14);
    r[15] -= kFrameBytes;
    r[14] = r[4];
    for (u32 i = 0; i < kTableBytes; i += 2)
        st16(r[15] + i, ld16(kBankPatternTable + i));
    Step step{ctx, tm, r[14], r[15]};
    step.bank();
    step.dispatch();
    // The frame comes off before the restore because the saved registers lie above it. Step's
    // table pointer is dead from here on.
    r[15] += kFrameBytes;
    enemies_bc::restore(ctx, 14);
    rts(ctx);
}

} // namespace p_stv
