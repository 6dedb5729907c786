// The stage 1 enemy that bends: its behaviour step turns the anchor's course
// by the difference of two bend words and moves it at their average, and its
// placement step hangs the four outer parts off the anchor by those bends.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/large_flyer.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_1 {

// Drives a chain of seven 96-byte records reached through a pointer in the slot, with record 2 as
// the anchor. The bends of records 0 and 1 are the shared state: the behaviour step changes them
// by state and by steering, limits them, then derives course, heading and speed from them. The
// placement step reads the same bends to turn and place records 3 to 6. Limiting has to come
// before the table look-ups, because both steps index 17-word tables with a bend divided by 0x80.
Routine r_060E4998{module, 0x060E4998, f_060E4998, 252};
// The last word of the placement step's literal pool, which decodes as one
// byte load before the behaviour step's entry.
Routine r_060E4B90{module, 0x060E4B90, f_060E4B90, 1};
// The main entry to the behaviour step; the entry two bytes before it reaches the same code with
// its offsets shifted by 2.
Routine r_060E4B92{module, 0x060E4B92, f_060E4B92, 815};

namespace {
constexpr u32 kRecordBytes = 96;
// The slot's words.
constexpr u32 kX = 52, kY = 56, kZ = 60, kVelocityX = 64, kVelocityY = 68, kOffsetX = 76, kOffsetY = 80;
constexpr u32 kSpeed = 88, kGoalHeading = 94, kSpawn = 112, kReached = 114, kState = 116, kCounter = 122;
constexpr u32 kVariant = 124, kCountdown = 0x8C, kCredit = 0x90, kHitMask = 0x91, kRun = 0xBC;
// The records' words.
constexpr u32 kPattern = 4, kColour = 8, kBend = 72, kCourse = 76, kHeading = 78, kSavedColour = 86;

constexpr u32 kPartHeadingsA = 0x060EA6D4, kPartHeadingsB = 0x060EA6F6; // 17 words each
constexpr u32 kBendPatterns = 0x060EA718;                             // 17 words
constexpr u32 kThresholds = 0x060EA73C;                               // two longs
constexpr u32 kTableBytes = 34;

constexpr u32 kDestroyed = 0xFFFFFFFF;
constexpr u32 kNear = 0xFF000000; // -256.0: nearer parts keep their far flag clear
constexpr u32 kCarryReach = 0x00B40000, kCarryDrop = 0xFFE70000, kFall = 0x1999, kFallLimit = 0x8000;
constexpr u32 kBendLimit = 0x400, kBendStep = 16, kPauseFrames = 90, kSecondPatterns = 41;

i32 word(u32 address) {
    return i32(lds16(address));
}
u32 magnitude(i32 v) {
    // Negating as unsigned keeps the lowest value defined: 0x80000000 comes back as 0x80000000.
    return v < 0 ? 0u - u32(v) : u32(v);
}

// Placement step: where its calls stand, and its frame.
namespace placement_at {
constexpr u32 kCopy = 0x030, kQuotientA = 0x05E, kPlaceA = 0x07E, kQuotientB = 0x0C2, kPlaceB = 0x0E2;
} // namespace placement_at
namespace placement_frame {
// Each table takes 34 bytes, so B fills 12 to 45 and A fills 48 to 81, with two bytes of padding
// after each to keep the frame in whole longs.
constexpr u32 kBytes = 84, kStep = 0, kPartOffset = 4, kRunAddress = 8, kHeadingsB = 12, kHeadingsA = 48;
} // namespace placement_frame

// Behaviour step: where its calls stand from 0x060E4B92, and its frame.
namespace behaviour_at {
constexpr u32 kShift = 0x05A, kScreenTest = 0x08A, kOnParent = 0x0D6, kHoldFall = 0x0F4, kMove = 0x0FE;
constexpr u32 kReleaseDraw = 0x108, kVariantDraw = 0x152, kLevel = 0x1A8, kStepA = 0x1C6, kStepB = 0x1D4;
constexpr u32 kScript = 0x1F6, kLimit = 0x35A, kQuotient = 0x36E, kSpeedLimit = 0x3C2, kVelocity = 0x43A;
} // namespace behaviour_at
namespace behaviour_frame {
// The thresholds fill 12 to 19 and the patterns 20 to 53. The scratch long is used in turn as an
// index and as record 0's address.
constexpr u32 kBytes = 56, kScratch = 0, kRecord = 4, kRecordOffset = 8, kThresholdsCopy = 12, kPatternsCopy = 20;
} // namespace behaviour_frame

} // namespace

void f_060E4998(SH2Context& ctx) {
    namespace at = placement_at;
    namespace fr = placement_frame;
    const StageCode c(ctx, r_060E4998);
    c.run(0x000, 0x02E, 24);
    const u32 s = ctx.r[4];
    save(ctx, 8);
    ctx.r[15] -= fr::kBytes;
    const u32 frame = ctx.r[15];
    copy_to_frame(frame + fr::kHeadingsA, kPartHeadingsA, kTableBytes);
    // This copy routine takes destination, source and byte count in r1, r2 and r0.
    ctx.r[1] = frame + fr::kHeadingsB;
    ctx.r[2] = kPartHeadingsB;
    ctx.r[0] = kTableBytes;
    c.call(p_stv::f_0605349C, at::kCopy);
    const u32 run = ld32(s + kRun);
    st32(frame + fr::kRunAddress, run);
    const u32 anchor = run + 2 * kRecordBytes;
    // Records 3 and 4 follow record 0's bend, 5 and 6 record 1's.
    for (u32 part = 3; part <= 6; part++) {
        const bool second = part >= 5;
        c.run(second ? 0x098 : 0x034, second ? 0x0C0 : 0x05C, 14);
        st32(frame + fr::kPartOffset, part * kRecordBytes);
        const u32 bend = run + (second ? kRecordBytes : 0) + kBend;
        // The bend is sign-extended before the division, so negative bends give negative steps:
        // 0x180 gives 3 and -0x400 gives -8.
        st16(frame + fr::kStep, c.divide(u32(word(bend)), 0x80, second ? at::kQuotientB : at::kQuotientA));
        c.run(second ? 0x0C6 : 0x062, second ? 0x0E0 : 0x07C, 13);
        const i32 q = word(frame + fr::kStep);
        const u32 record = run + ld32(frame + fr::kPartOffset);
        const u32 table = frame + (second ? fr::kHeadingsB : fr::kHeadingsA);
        // Adding 8 makes the step an index: -8 reads word 0, 3 reads word 11 and 8 reads word 16,
        // the last. A step outside -8 to 8 would read beyond the table.
        st16(record + kHeading, ld16(table + 2 * u32(q + 8)));
        // The part is placed from the anchor with the step negated, so a bend of 0x180 passes -3.
        c.call(p_stv::f_06044E14, second ? at::kPlaceB : at::kPlaceA, anchor, record, 0, 0u - u32(q));
        c.run(second ? 0x0E6 : 0x082, second ? 0x0F4 : 0x094, 7);
        if (part == 4 || part == 6) c.loop();
    }
    c.run(0x0F6, 0x104, 6);
    if (i32(ld32(s + kZ)) > i32(kNear)) {
        for (u32 part = 3; part <= 6; part++) {
            c.run(0x106, 0x11C, 10);
            const u32 record = ld32(frame + fr::kRunAddress) + part * kRecordBytes;
            // Bit 13 is cleared in both the colour and its saved copy, so that putting the saved
            // colour back does not bring the bit back. Nothing here sets it again for a far enemy.
            st16(record + kColour, ld16(record + kColour) & 0xDFFF);
            st16(record + kSavedColour, ld16(record + kSavedColour) & 0xDFFF);
        }
    }
    c.run(0x11E, 0x12C, 12);
    ctx.r[15] += fr::kBytes;
    restore(ctx, 8);
    rts(ctx);
}

namespace {
// The behaviour step from 0x060E4B92; o is that address's offset from the
// entry that was taken.
struct Behaviour {
    const StageCode& c;
    u32 o, s, frame;

    u32 record(u32 i) const { return ld32(s + kRun) + i * kRecordBytes; }
    i32 state() const { return word(s + kState); }
    // Transitions are additions, so the low bits that tell the variants apart survive: 1 becomes
    // 0x101, and 0x40 goes through 0x140 to 0x240.
    void add_to_state(u32 v) const { st16(s + kState, u32(state()) + v); }

    // Both bends get the same target. Once they are equal the course stops changing and their
    // average is the speed, so a target of 0 halts the enemy and a negative one drives it
    // backwards.
    void step_bends(u32 target) const {
        namespace at = behaviour_at;
        c.run(o + 0x1B8, o + 0x1C4, 6);
        c.call(p_stv::f_06041634, o + at::kStepA, record(0) + kBend, target, kBendStep);
        c.call(p_stv::f_06041634, o + at::kStepB, record(1) + kBend, target, kBendStep);
    }
    u32 speed() const { return u32(word(s + kSpeed)); }

    void carried_or_dropped() const {
        namespace at = behaviour_at;
        c.run(o + 0x0B0, o + 0x0C4, 10);
        // While the sideways offset is under 180.0 the slot still rides on its parent, sliding out
        // by its own x velocity at a fixed height offset. Past that reach it falls freely.
        if (i32(magnitude(i32(ld32(s + kOffsetX)))) < i32(kCarryReach)) {
            c.run(o + 0x0C6, o + 0x0D4, 8);
            st32(s + kOffsetX, ld32(s + kOffsetX) + ld32(s + kVelocityX));
            st32(s + kOffsetY, kCarryDrop);
            c.call(p_stv::f_06013AA2, o + at::kOnParent, s);
            return;
        }
        c.run(o + 0x0DC, o + 0x0F2, 9);
        st32(s + kVelocityY, ld32(s + kVelocityY) + kFall);
        // Gravity is added first and the sum is limited afterwards, so the stored velocity is
        // already the limited one when the move uses it.
        st32(s + kVelocityY, c.call(p_stv::f_06027B34, o + at::kHoldFall, ld32(s + kVelocityY), kFallLimit));
        c.call(p_stv::f_06014412, o + at::kMove, s);
        const u32 r = c.random(o + at::kReleaseDraw);
        c.run(o + 0x10C, o + 0x120, 10);
        // The fall ends when the low four bits of the draw are 0, one value in sixteen, or at the
        // latest when the counter stands at 16.
        if ((r & 15) != 0 && word(s + kCounter) != 16) {
            st16(s + kCounter, ld16(s + kCounter) + 1);
            return;
        }
        c.run(o + 0x122, o + 0x13A, 10);
        st8(s + kHitMask, 0x85);
        st8(s + kCredit, 0x20);
        // The additions pick the follow-up state: 1 for a negative goal heading, 2 by variant,
        // then 0x100. From 0x80 that leads to 0x180, 0x181, 0x182 or 0x183.
        if (word(s + kGoalHeading) < 0) add_to_state(1);
        c.run(o + 0x13C, o + 0x14E, 7);
        if (word(s + kVariant) != 1) {
            // Variant 1 skips the draw and never gets the 2, variant 2 always gets it, and others
            // get it when the draw's top bit is clear. The draw is made for variant 2 as well,
            // although it cannot change the outcome there.
            const u32 r2 = c.random(o + at::kVariantDraw);
            c.run(o + 0x156, o + 0x166, 7);
            if ((r2 >> 31) == 0 || word(s + kVariant) == 2) add_to_state(2);
        }
        c.run(o + 0x168, o + 0x17A, 8);
        st16(s + kCountdown, 1);
        add_to_state(0x100);
    }

    void level_depth() const {
        c.run(o + 0x180, o + 0x1A4, 14);
        // The step is a 32nd of the depth but at least 1.0: a depth of -128.0 moves by 4.0, and
        // within 32.0 of zero the minimum takes over, so the approach does not stall.
        u32 step = magnitude(i32(ld32(s + kZ)) >> 5);
        if (i32(step) < 0x10000) step = 0x10000;
        c.call(p_stv::f_060415EC, o + behaviour_at::kLevel, s + kZ, 0, step);
    }

    // The state's own action, then the bend words stepped toward its target
    // (none in states 1 and 2).
    void state_action() const {
        namespace at = behaviour_at;
        // The state is read once, so a transition made below takes effect in the switch only on
        // the next call, while the later steps of this call already see the new value.
        const i32 v = state();
        c.run(o + 0x02C, o + 0x054, 16);
        switch (v) {
        case 0: case 3: case 4: case 5: case 6: case 7: case 8:
            c.call(p_stv::f_06042232, o + at::kShift, s);
            break;
        case 1: case 2:
            c.run(o + 0x05E, o + 0x076, 11);
            // State 1 compares with the first threshold and state 2 with the second. Both return
            // without touching the bends, leaving them to the later steps.
            if (i32(ld32(s + kY)) < i32(ld32(frame + behaviour_frame::kThresholdsCopy + 4 * u32(v - 1)))) {
                st16(s + kCountdown, 1);
                add_to_state(0x100);
            }
            return;
        case 0x40:
            // The wait lasts until the screen test gives 0. The counter is zeroed here because
            // state 0x140 counts its pause with it.
            if (c.call(p_stv::f_0604AE64, o + at::kScreenTest, s + 16, 0xFFFFFFF2) == 0) {
                c.run(o + 0x08E, o + 0x0A6, 11);
                st16(s + kCounter, 0);
                st16(s + kSpawn, ld16(s + kSpawn) & 0xBFFF);
                add_to_state(0x100);
            }
            break;
        case 0x80:
            carried_or_dropped();
            break;
        case 0x101: case 0x102: case 0x181: case 0x182: case 0x183: case 0x184:
            level_depth();
            break;
        case 0x140:
            step_bends(0);
            c.run(o + 0x1D8, o + 0x1EA, 9);
            st16(s + kCounter, ld16(s + kCounter) + 1);
            // Counting from 0, the 91st call brings the counter to 91 and ends the pause.
            if (word(s + kCounter) > i32(kPauseFrames)) add_to_state(0x100);
            return;
        case 0x190: case 0x201: case 0x202: case 0x240:
            step_bends(0u - speed());
            return;
        default:
            break;
        }
        step_bends(speed());
    }

    void steer() const {
        c.run(o + 0x1FA, o + 0x212, 12);
        // Steering rests when the low seven state bits are 0, or once the goal has been reached; a
        // new goal heading starts it again.
        if ((state() & 0x7F) == 0 || ld16(s + kReached) == ld16(s + kGoalHeading)) return;
        const u32 r0 = record(0), r1 = r0 + kRecordBytes, r2 = r1 + kRecordBytes;
        st32(frame + behaviour_frame::kScratch, r0);
        c.run(o + 0x214, o + 0x240, 22);
        const i32 h = word(s + kGoalHeading), a = word(r2 + kCourse);
        const i32 b0 = word(r0 + kBend), b1 = word(r1 + kBend);
        // Cutting the difference to a signed word gives the shorter way round: from 0xF000 to
        // 0x1000 it is 0x2000, not -0xE000.
        const i32 d = i16(u16(u32(h) - u32(a)));
        // Half the turn back from the goal is the midpoint. From 0x1000 to 0x3000 it is 0x2000 and
        // e is positive; from 0x7000 to 0x9000 it is 0x8000, which reads as negative, so e is
        // negative although the turn is positive.
        const i32 m = i16(u16(u32(h) - u32(d >> 1)));
        const i32 e = i32(u32(m) - u32(a));
        const u32 spread = magnitude(b0 - b1), turn = magnitude(d);
        // Close to the goal the course is set to it exactly and both bends go back to the plain
        // speed, which ends the turn without swinging past. Storing the goal as reached stops
        // further steering.
        if (turn < 0x200) {
            c.run(o + 0x242, o + 0x256, 10);
            st16(r1 + kBend, ld16(s + kSpeed));
            st16(r0 + kBend, ld16(s + kSpeed));
            st16(r2 + kCourse, u32(h));
            st16(s + kReached, u32(h));
            return;
        }
        c.run(o + 0x258, o + 0x262, 6);
        // The bend on the side of the turn grows, and the other shrinks while
        // much of the turn is left; when the midpoint wraps past the ends of
        // the word range, both go the other way (the first only while the
        // bends are far apart).
        const bool left = d < 0;
        // The course grows by bend 0 minus bend 1, so a positive turn raises record 0's bend and a
        // negative one record 1's. With both at 0x200 and 0x3000 still to turn, they become 0x300
        // and 0x100.
        const u32 always = left ? r1 : r0, sometimes = left ? r0 : r1;
        const bool wrapped = left ? e >= 0 : e <= 0;
        c.run(o + 0x264, o + 0x27A, 9);
        if (wrapped) {
            if (spread > 0x1000) st16(sometimes + kBend, u32(word(sometimes + kBend)) + 0x100);
            st16(always + kBend, u32(word(always + kBend)) - 0x100);
        } else {
            if (turn > 0x2000) st16(sometimes + kBend, u32(word(sometimes + kBend)) - 0x100);
            st16(always + kBend, u32(word(always + kBend)) + 0x100);
        }
    }

    void bend_records() const {
        namespace at = behaviour_at;
        namespace fr = behaviour_frame;
        const u32 r0 = record(0);
        for (u32 i = 0; i < 2; i++) {
            c.run(o + 0x33C, o + 0x352, 12);
            st16(frame + fr::kScratch, i);
            st32(frame + fr::kRecord, r0 + i * kRecordBytes);
            st32(frame + fr::kRecordOffset, i * kRecordBytes);
            const u32 rec = ld32(frame + fr::kRecord);
            // The bend's address waits on the stack during the call and is popped to store the
            // result, so the two have to stay paired.
            push(c.ctx, rec + kBend);
            const u32 limited = c.call(p_stv::f_06027B02, o + at::kLimit, u32(word(rec + kBend)), kBendLimit);
            const u32 bend = pop(c.ctx);
            st16(bend, limited);
            // The record's address stays in r4 across the division and is used from there
            // afterwards, so the division must leave r4 alone.
            c.ctx.r[4] = rec;
            const i32 q = i32(c.divide(u32(word(bend)), 0x80, o + at::kQuotient));
            c.run(o + 0x372, o + 0x390, 14);
            // The second record uses the same 17 patterns moved up by 41.
            st16(c.ctx.r[4] + kPattern, ld16(frame + fr::kPatternsCopy + 2 * u32(q + 8)) + kSecondPatterns * i);
            if (i == 0) c.loop();
        }
        // Puts record 0's address back over the loop index, because course_and_velocity reads it
        // from this scratch long.
        st32(frame + fr::kScratch, r0);
    }

    void course_and_velocity() const {
        namespace at = behaviour_at;
        const u32 r0 = ld32(frame + behaviour_frame::kScratch), r1 = r0 + kRecordBytes, r2 = r1 + kRecordBytes;
        c.run(o + 0x394, o + 0x3C0, 20);
        const i32 b0 = word(r0 + kBend), b1 = word(r1 + kBend);
        // Bends of 0x300 and 0x100 give a speed of 0x200 and, below, a course change of 0x200. The
        // average is taken with both bends already limited.
        const u32 speed = c.call(p_stv::f_06027B02, o + at::kSpeedLimit, u32((b0 + b1) / 2), kBendLimit);
        c.run(o + 0x3C6, o + 0x410, 30);
        st16(r2 + kCourse, u32(word(r2 + kCourse) + b0 - b1));
        // The three middle records face half a turn from the course: a course of 0x1000 gives a
        // heading of 0x9000.
        const u32 heading = u32(word(r2 + kCourse)) + 0x8000;
        st16(r2 + kHeading, heading);
        st16(r1 + kHeading, heading);
        st16(r0 + kHeading, heading);
        c.run(o + 0x412, o + 0x41E, 6);
        // With the low state bits at 0 the course and headings are still updated, but the velocity
        // keeps its earlier value.
        if ((state() & 0x7F) == 0) return;
        c.run(o + 0x420, o + 0x436, 9);
        c.call(p_stv::f_060423E0, o + at::kVelocity, s + kVelocityX, u32(word(r2 + kCourse)), speed);
    }

    void operator()() const {
        namespace fr = behaviour_frame;
        state_action();
        c.run(o + 0x1EE, o + 0x1F4, 4);
        if ((state() & 0x40) == 0) c.call(p_stv::f_06030D30, o + behaviour_at::kScript, s);
        // The order matters: steer may push a bend 0x100 past its limit, bend_records brings it
        // back and picks the patterns, and only then are course and speed taken from it.
        steer();
        bend_records();
        course_and_velocity();
        c.run(o + 0x43E, o + 0x44C, 12);
        c.ctx.r[15] += fr::kBytes;
        restore(c.ctx, 8);
        rts(c.ctx);
    }
};

void behaviour(const StageCode& c, u32 o) {
    namespace fr = behaviour_frame;
    c.run(o + 0x000, o + 0x02A, 22);
    const u32 s = c.ctx.r[4];
    save(c.ctx, 8);
    c.ctx.r[15] -= fr::kBytes;
    const u32 frame = c.ctx.r[15];
    copy_to_frame(frame + fr::kPatternsCopy, kBendPatterns, kTableBytes);
    copy_to_frame(frame + fr::kThresholdsCopy, kThresholds, 8);
    Behaviour{c, o, s, frame}();
}

} // namespace

void f_060E4B90(SH2Context& ctx) {
    const StageCode c(ctx, r_060E4B90);
    c.run(0x000, 0x000, 1);
    // The byte load runs before the shared code, so r0 is changed as it would be on the SH-2. The
    // 2 then shifts each offset to match this earlier entry.
    ctx.r[0] = lds8(ctx.r[0] + ctx.r[11]);
    behaviour(c, 2);
}

void f_060E4B92(SH2Context& ctx) {
    behaviour(StageCode(ctx, r_060E4B92), 0);
}

} // namespace p_arcade_1
