// The flying enemy: it either enters by itself or rides out of the carrier
// on linked entry 4, then turns toward the nearer player, fires aimed shots
// and, when its course asks, releases waves of children. Told it is done, it
// turns away and leaves; shot down, it hands its slot to a wreck handler.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// The slot's phase byte picks the state: 0 sets up, 1 and 2 bring a launched enemy out and level
// its depth, 3 attacks and 4 leaves. The states after set-up test for a hit first or last, then
// meet in leaving_test, which may switch to phase 4 and otherwise ends in drawing_tail. The mode
// word carries the course in its low byte and requests in its high bits, and is read again after
// each step that may change it. Each path through the handler ends in one call of leave, which
// unwinds the guest stack, so nothing may touch the frame afterwards.
Routine r_060E7534{module, 0x060E7534, f_060E7534, 1280};

namespace {
constexpr u32 kKind = 0xDA;
// The frame's tables fill it without gaps: parameters at 20, record setup at 28, emitter at 52,
// and 120 bytes of shot tables from 88 up to 208.
constexpr u32 kFrame = 208;
constexpr u32 kShotTables = 0x060EE3D4;
constexpr u32 kEmitterTable = 0x060EE44C;
constexpr u32 kRecordSetup = 0x060EE470;
constexpr u32 kEmitterParams = 0x060EE488;
constexpr u32 kLaunchScript = 0x060EDC64;
constexpr u32 kFlightScript = 0x060EDCC4;
constexpr u32 kOpeningScript = 0x060EDCD8;
constexpr u32 kHitPointTable = 0x060F0100; // halfwords by progress >> 4
constexpr u32 kShotIntervals = 0x060F00A8; // bytes by progress >> 5
constexpr u32 kDrawData = 0x060F0D90;
constexpr u32 kHitDescriptor = 0x060F0090;
constexpr u32 kWreckSetup = 0x060F1470;
constexpr u32 kWreckHandlers = 0x06079EB4; // 16 handler longs
constexpr u32 kPlayerFlags = 0x060C5524;
constexpr u32 kAllDestroyed = 0x0200;
constexpr u32 kPath = 0x06042668;
constexpr u32 kColour = 0x0740;
constexpr u32 kScore = 3000;
constexpr u32 kLaunchRise = 0xFF7C0000;  // -132.0
constexpr u32 kLaunchDepth = 0x00300000; // 48.0
constexpr u32 kTurnDepth = 0xFFF00000;   // -16.0

namespace at {
constexpr u32 kSize = 0x10;
constexpr u32 kPattern = 0x14;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kColour = 0x18;
constexpr u32 kX = 0x34;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kVelX = 0x40;
constexpr u32 kVelY = 0x44;
constexpr u32 kDistance = 0x4C;
constexpr u32 kGoalZ = 0x54;
constexpr u32 kSpeed = 0x58;
constexpr u32 kTurnHold = 0x5A;
// Counts the steps of attack_sequence from 0 to 41 and goes back to 0 when the sequence closes.
constexpr u32 kPitch = 0x5C; // the attack sequence's step
constexpr u32 kHeading = 0x5E;
constexpr u32 kBaseColour = 0x66;
constexpr u32 kDrawData = 0x6C;
constexpr u32 kSpawnWord = 0x70;
constexpr u32 kParam = 0x72;
constexpr u32 kMode = 0x74;
// A halfword apart from the slot's phase byte: launch_rise keeps its own step here, and set_up
// stores the entry heading here for modes 3 and 4.
constexpr u32 kPhase = 0x7A;
constexpr u32 kRandomPick = 0x7C;
constexpr u32 kFrameCount = 0x7E;
constexpr u32 kTurnDir = 0x82;
constexpr u32 kCourseOffset = 0x8C;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90;
constexpr u32 kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kShotTimer = 0x96;
constexpr u32 kShotInterval = 0x97;
constexpr u32 kHitValue = 0x98;
constexpr u32 kFlashTimer = 0x9A;
constexpr u32 kLockCount = 0x9C;
constexpr u32 kRecords = 0xBC;
} // namespace at
namespace part {
constexpr u32 kShadow = 36;
constexpr u32 kEmitterA = 74;
constexpr u32 kEmitterB = 76;
constexpr u32 kAngle = 78;
constexpr u32 kWord82 = 82;
} // namespace part
namespace shot {
constexpr u32 kWord116 = 116;
constexpr u32 kWord118 = 118;
constexpr u32 kWord120 = 120;
} // namespace shot
namespace frame {
constexpr u32 kAimLong = 0;
constexpr u32 kTurnStep = 4;
constexpr u32 kAim = 8;
constexpr u32 kDifference = 12;
constexpr u32 kHeadingLong = 16;
constexpr u32 kEmitterParams = 20;
constexpr u32 kRecordSetup = 28;
constexpr u32 kEmitter = 52;
constexpr u32 kShots = 88;
// The wave lists lie inside the copied shot tables, whose first 24 bytes are the list that fire
// uses.
constexpr u32 kWaveSet = 88 + 24; // progress bit 6 set
constexpr u32 kWaveClear = 88 + 84;
} // namespace frame
namespace spawn {
constexpr u32 kAlwaysDrawPart = 0x0100;
constexpr u32 kSecondAppearance = 0x0200;
constexpr u32 kLaunched = 0x1000;
} // namespace spawn
namespace mode {
constexpr u32 kNoTurning = 0x0400;
constexpr u32 kShotRequest = 0x0800;
constexpr u32 kShotsAllowed = 0x1000;
constexpr u32 kAttack = 0x2000;
constexpr u32 kKeepState = 0x4000;
constexpr u32 kFinished = 0x8000;
} // namespace mode
constexpr u32 kWaveFirstSlot = 256;
constexpr u32 kWaveSlots = 64;

i32 s16v(u32 v) {
    return i32(i16(u16(v)));
}
u32 abs32(u32 v) {
    return i32(v) < 0 ? 0 - v : v;
}
} // namespace

void f_060E7534(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7534);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[4];
    for (int r = 13; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrame;
    const u32 f = ctx.r[15];
    const u32 s = ctx.r[14];
    const u32 record = s + 16;
    // This routine takes its arguments in r0 to r2: 120 bytes, the destination in the frame and
    // the source table.
    ctx.r[0] = 120;
    ctx.r[1] = f + frame::kShots;
    ctx.r[2] = kShotTables;
    c.call(p_mnk::f_060568D8, 0x1C);
    copy_table(f + frame::kEmitter, kEmitterTable, 36);
    copy_table(f + frame::kRecordSetup, kRecordSetup, 24);
    copy_table(f + frame::kEmitterParams, kEmitterParams, 8);
    // r8 to r13 are callee-saved, so values set here outlast the calls. r11 is read again below as
    // 0x8000 sign-extended, a half turn.
    ctx.r[8] = 1;
    ctx.r[9] = 0x00010000;
    ctx.r[10] = 0x0602AE22;
    ctx.r[11] = 0xFFFF8000;
    ctx.r[13] = 0x0605B91E;
    ctx.r[12] = 0;

    const auto leave = [&] {
        // Setting r15 from f rather than adding to it drops whatever is left on the stack. The
        // pops then mirror the pushes: pr first, then r8 up to r14.
        ctx.r[15] = f + kFrame;
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
        rts(ctx);
    };
    const auto mode_word = [&] { return ld16(s + at::kMode); };
    const auto set_mode = [&](u32 v) { st16(s + at::kMode, v); };
    const auto progress = [&] { return ld32(p_mnk::kGameProgress); };
    const auto random = [&](u32 jsr) { return c.call(p_mnk::f_0605B91E, jsr); };
    // The nearest of 32 directions to the heading, as pattern and part angle.
    const auto face = [&] {
        // 0x8000 turns the scale by half a circle and 0x400, half of one 0x800 step, rounds to the
        // nearest. Heading 0x8000 gives d = 0 and pattern 24; heading 0 gives 0x8400 >> 11 = 16
        // and pattern 40. The part angle is the same direction turned back into an angle, so
        // heading 0x4000 gives pattern 48 and angle 0x4000.
        const u32 d = u32((s16v(ld16(s + at::kHeading)) + 0x8400) >> 11) & 31;
        const u32 pattern = 24 + d;
        st16(s + at::kPattern, pattern);
        st16(ld32(s + at::kRecords) + part::kAngle, ((pattern - 8) & 31) << 11);
    };
    const auto remove = [&] {
        st8(s + p_mnk::slot::kKind, 0);
        leave();
    };
    const auto hit_or_cleared = [&](u32 jsr) {
        // The hit test runs first in any case; the flag that clears the screen is looked at only
        // when there was no hit.
        return c.call(p_mnk::f_06027A2E, jsr, s, kHitDescriptor) == 0xFFFFFFFF ||
               (ld16(kPlayerFlags) & kAllDestroyed) != 0;
    };
    const auto destroy = [&](u32 jsr) {
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
        c.call(p_mnk::f_0602A246, jsr, s, kScore);
        c.call(p_mnk::f_0604940C, jsr + 0x10, s, kWreckSetup, 255);
    };
    const auto hand_to_wreck = [&] {
        // One of 16 handlers is picked at random. Once the slot is handed over it belongs to that
        // handler, so this one leaves without drawing.
        const u32 i = random(0x860) & 15;
        c.call(p_mnk::f_06007EC8, 0x86E, ld32(kWreckHandlers + 4 * i), s);
        leave();
    };
    const auto accelerate = [&](u32 n, u32 jsr) {
        st16(s + at::kSpeed, ld16(s + at::kSpeed) + n);
        // The sum goes through f_0602AE22 with 1536 as its bound.
        st16(s + at::kSpeed, c.call(p_mnk::f_0602AE22, jsr, s16v(ld16(s + at::kSpeed)), 1536));
    };
    const auto steer = [&](u32 course, u32 jsr) {
        c.call(p_mnk::f_06045F14, jsr, s + at::kVelX, course, s16v(ld16(s + at::kSpeed)));
    };
    const auto depth_step = [&](int shift, u32 jsr) {
        const u32 goal = ld32(s + at::kGoalZ);
        // The step is a fraction of the way left, so the approach slows down, but it is held to at
        // least 1.0 so that it still arrives. With shift 6, 128.0 to go gives a step of 2.0, and
        // 32.0 to go gives 0.5, raised to 1.0. A nonzero result means the goal is reached.
        u32 step = abs32(u32(i32(goal - ld32(s + at::kZ)) >> shift));
        if (step < 0x00010000) step = 0x00010000;
        return c.call(p_mnk::f_06045120, jsr, s + at::kZ, goal, step);
    };
    const auto leaving_course = [&] {
        const u32 aim = c.call(p_mnk::f_0604751E, 0x8A0, record);
        // The enemy keeps turning its face toward the aim, 256 a frame, while the courses below
        // are measured from that heading; adding r11 sends it the opposite way.
        st16(s + at::kHeading, c.call(p_mnk::f_06031D96, 0x8AE, s16v(ld16(s + at::kHeading)), aim, 256));
        face();
        const u32 heading = s16v(ld16(s + at::kHeading));
        // Modes 0 to 2 are the first leaving frame and 16 to 18 the frames after it. The cases
        // fall through because each higher mode needs the preparation of those below it. Any other
        // mode only turns and keeps its velocity.
        switch (mode_word() & 0xFF) {
        case 2:
            st16(s + at::kCourseOffset, 0x4000);
            [[fallthrough]];
        case 1:
            // The goal is a whole number from 32.0 to 63.0.
            st32(s + at::kGoalZ, (random(0x91A) & 0x001F0000) + 0x00200000);
            [[fallthrough]];
        case 0: {
            // The starting speed is the size of the mean of the two velocity parts, with its low
            // byte cleared: 3.0 and 1.0 average to 2.0, or 0x20000, which gives 0x200.
            const i32 v = i32(ld32(s + at::kVelX) + ld32(s + at::kVelY)) / 2;
            st16(s + at::kSpeed, (abs32(u32(v)) >> 8) & 0xFFFFFF00);
            // Adding 16 moves to the matching later case, so this preparation runs once. The low
            // byte is at most 2 here, so the high bits are not disturbed.
            set_mode(mode_word() + 16);
            break;
        }
        case 16:
            accelerate(8, 0x950);
            steer(heading + ctx.r[11], 0x95E);
            break;
        case 17:
            // Nothing accelerates or steers until the depth goal is reached; before that the old
            // velocity stands.
            if (depth_step(6, 0x98A) != 0) {
                accelerate(8, 0x950);
                steer(heading + ctx.r[11], 0x95E);
            }
            break;
        case 18: {
            // The course swings while the depth changes: from 0x4000 it gains 0x100 a frame up to
            // 0x6000, which takes 32 frames. Once the goal is reached it gains 0x800 a frame until
            // it is at least 0x8000, straight away from the heading.
            const u32 r = depth_step(7, 0x9CE);
            const u32 offset = ld16(s + at::kCourseOffset);
            if (r != 0) {
                accelerate(8, 0x9E8);
                if (offset < 0x8000) st16(s + at::kCourseOffset, offset + 0x800);
            } else {
                accelerate(4, 0xA0C);
                if (offset < 0x6000) st16(s + at::kCourseOffset, offset + 0x100);
            }
            steer(heading + ld16(s + at::kCourseOffset), 0xA2C);
            break;
        }
        default:
            break;
        }
    };
    const auto drawing_tail = [&] {
        const u32 rec = ld32(s + at::kRecords);
        c.call(p_mnk::f_060163C2, 0xB34, s);
        // The two emitters start with phase 2. Their fifth argument goes on the guest stack, and
        // the caller takes it off again after each call.
        if (ld8(s + p_mnk::slot::kPhase) > 1) {
            push(ctx, ld32(f + frame::kEmitterParams));
            c.call(p_mnk::f_0604913E, 0xB4C, s, rec + part::kEmitterA, f + frame::kEmitter,
                   f + frame::kTurnStep);
            ctx.r[15] += 4;
            push(ctx, ld32(f + frame::kEmitterParams + 4));
            c.call(p_mnk::f_0604913E, 0xB62, s, rec + part::kEmitterB, f + frame::kEmitter,
                   f + frame::kTurnStep);
            ctx.r[15] += 4;
        }
        c.call(p_mnk::f_0600E9CE, 0xB6E, record);
        // Patterns from 24 up are the 32 facing directions; the launch and opening patterns below
        // them get the shadow part only if the spawn word asks for it.
        if (ld16(s + at::kPattern) > 23 || (ld16(s + at::kSpawnWord) & spawn::kAlwaysDrawPart) != 0) {
            c.call(p_mnk::f_06015844, 0xB88, s, rec + part::kShadow);
            c.call(p_mnk::f_0600F03E, 0xB90, rec);
        }
        c.call(p_mnk::f_06044768, 0xBA2, s, 0, 1);
        leave();
    };
    // Where the alive paths of every state join.
    const auto leaving_test = [&] {
        if ((mode_word() & mode::kFinished) == 0) return drawing_tail();
        // A finished enemy enters phase 4 only with its shot timer running and kKeepState clear;
        // otherwise it stays in its state and is just tested for being off screen. Leaving starts
        // in the same frame, as the phase is read again below.
        if (ld8(s + at::kShotTimer) != 0 && (mode_word() & mode::kKeepState) == 0)
            st8(s + p_mnk::slot::kPhase, 4);
        if (ld8(s + p_mnk::slot::kPhase) == 4) leaving_course();
        // The off-screen test runs only for a finished enemy, so one that is still arriving is not
        // removed for being outside. The records are released before the slot is cleared.
        if (c.call(p_mnk::f_0604ED24, 0xB02, s) == 0xFFFFFFFF) {
            c.call(p_mnk::f_0601788A, 0xB0C, s);
            return remove();
        }
        drawing_tail();
    };
    const auto common_tail = [&] {
        if (hit_or_cleared(0x830)) {
            destroy(0x848);
            return hand_to_wreck();
        }
        leaving_test();
    };

    const auto set_up = [&] {
        // Both the record and linked entry 4 must be had before the slot takes its kind or is
        // counted as appeared; failing either removes it.
        if (c.call(p_mnk::f_06017716, 0x84, s, 1) == 0) return remove();
        if (c.call(p_mnk::f_06015654, 0x90, s, 4) == 0xFFFFFFFF) return remove();
        st8(s + p_mnk::slot::kKind, kKind);
        st16(s + at::kDrawFlags, 0x0080);
        st16(s + at::kPattern, 1);
        st8(s + at::kSize, 24);
        st32(s + at::kDrawData, kDrawData);
        st16(s + at::kBaseColour, kColour);
        st16(s + at::kColour, kColour);
        st8(s + at::kHitFlags, 0x20);
        st16(s + at::kHitShape, 1);
        st8(s + at::kFlashTimer, 0);
        st8(s + at::kLockCount, 0);
        const u32 spawn_word = ld16(s + at::kSpawnWord);
        if ((spawn_word & spawn::kLaunched) != 0) {
            c.call(p_mnk::f_060156F8, 0xD4, s);
            st8(s + at::kHitMask, 2);
            c.call(p_mnk::f_0601617C, 0xE2, record, kLaunchScript);
            const u32 heading = ld16(s + at::kHeading);
            // The launched heading word packs two nibbles into its low byte. For 0x4025 the
            // parameter becomes 0x2000 | 0x0050 = 0x2050, and the heading keeps 0x4000.
            st16(s + at::kParam, (heading & 0x00F0) << 8);
            st16(s + at::kParam, ld16(s + at::kParam) | ((heading & 0x000F) << 4));
            st16(s + at::kHeading, heading & 0xFF00);
            st8(s + p_mnk::slot::kPhase, ld8(s + p_mnk::slot::kPhase) + 1);
        } else {
            st8(s + at::kHitMask, 0xC5);
            if ((spawn_word & spawn::kSecondAppearance) == 0) {
                c.call(p_mnk::f_0601617C, 0x11C, record, kFlightScript);
                st16(s + at::kPattern, 24);
            } else {
                c.call(p_mnk::f_0601617C, 0x12C, record, kOpeningScript);
                st16(s + at::kPattern, 19);
            }
            // An enemy that enters by itself skips both launch phases.
            st8(s + p_mnk::slot::kPhase, 3);
        }
        c.call(p_mnk::f_0604432E, 0x13E, s, 0);
        // Halfwords, one for each 16 points of progress: progress 53 reads entry 3, at byte 6.
        st16(s + at::kHitPoints, ld16(kHitPointTable + 2 * (progress() >> 4)));
        c.call(p_mnk::f_060448C4, 0x15A, ld32(s + at::kRecords), f + frame::kRecordSetup);
        const u32 rec = ld32(s + at::kRecords);
        st16(rec + part::kWord82, 0x0180);
        st16(rec + part::kAngle, ld16(s + at::kHeading));
        for (const auto& [field, jsr] :
             {std::pair{part::kEmitterA, 0x176u}, std::pair{part::kEmitterB, 0x186u}}) {
            // The target address waits on the guest stack while the random call runs, so this push
            // and the pop below must stay paired. Each emitter word starts at 0 to 7.
            push(ctx, rec + field);
            const u32 r = random(jsr);
            const u32 to = pop(ctx);
            st16(to, r & 7);
        }
        st16(s + at::kTurnHold, 0);
        st16(s + at::kPitch, 0);
        // Only the low byte is taken over, so the request bits start clear.
        set_mode(ld16(s + at::kSpawnWord) & 0x00FF);
        st16(s + at::kPhase, 0);
        st16(s + at::kRandomPick, random(0x1AC) & 3);
        st16(s + at::kFrameCount, 0);
        st16(s + at::kTurnDir, 0);
        switch (mode_word() & 0xFF) {
        case 2:
            set_mode(mode_word() | mode::kNoTurning);
            break;
        case 3: {
            st16(s + at::kSpeed, 0x0380);
            const u32 heading = ld16(s + at::kHeading);
            // Mode 3 flies along the heading it was given but faces 0x8000, so the course is saved
            // before the heading is replaced.
            st16(s + at::kPhase, heading);
            c.call(p_mnk::f_06045F14, 0x1E8, s + at::kVelX, s16v(heading), 0x0380);
            st16(s + at::kHeading, 0x8000);
            break;
        }
        case 4: {
            c.call(p_mnk::f_06034380, 0x1FE, s, kPath);
            // Negating x and y asks for the direction from the enemy to the origin. The answer's
            // low byte becomes the high byte of a 16-bit angle: 0x40 gives 0x4000.
            const u32 angle = c.call(p_mnk::f_060355B8, 0x20C, 0 - ld32(s + at::kX), 0 - ld32(s + at::kY));
            st16(s + at::kHeading, u32(i32(i8(u8(angle)))) << 8);
            st16(s + at::kPhase, ld16(s + at::kHeading));
            set_mode(mode_word() | mode::kNoTurning);
            break;
        }
        default:
            break;
        }
        st8(s + at::kShotInterval, ld8(kShotIntervals + (progress() >> 5)));
        st8(s + at::kShotTimer, random(0x240) & 31);
        c.call(p_mnk::f_0600C1F4, 0x24C, record);
        st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
        st8(s + at::kHitValue, 1);
        // The set-up frame ends here without a move or a draw.
        leave();
    };

    const auto launch_rise = [&] {
        if (ld16(s + at::kPhase) == 0) {
            // The launch script waits until the enemy has passed -132.0; the compare is signed.
            if (i32(ld32(s + at::kY)) > i32(kLaunchRise)) st16(s + at::kPhase, 1);
        } else {
            if (i32(c.call(p_mnk::f_0601612A, 0x2A4, record)) < 0) {
                c.call(p_mnk::f_0601617C, 0x2B0, record, kFlightScript);
                // Pattern, script and hit mask change together to those of an enemy that entered
                // by itself, and the phase moves on to settling.
                st16(s + at::kPattern, 24);
                st8(s + at::kHitMask, 0xC5);
                st8(s + p_mnk::slot::kPhase, ld8(s + p_mnk::slot::kPhase) + 1);
            }
            if (ld16(s + at::kPattern) > 3) {
                // At -16.0 or below the depth heads for 0, and above that for 48.0, by 1.0 a
                // frame. Starting at -20.0, the goal changes after five frames.
                const u32 goal = i32(ld32(s + at::kZ)) > i32(kTurnDepth) ? kLaunchDepth : 0;
                c.call(p_mnk::f_06045120, 0x2E6, s + at::kZ, goal, 0x00010000);
            }
        }
        c.call(p_mnk::f_06045D66, 0x2F2, s);
        common_tail();
    };
    const auto launch_settle = [&] {
        // Once the depth is back at 0 the launch velocity is cleared and the attack phase begins
        // with the halfword phase at 0.
        if (c.call(p_mnk::f_06045120, 0x30C, s + at::kZ, 0, 0x00010000) != 0) {
            st8(s + p_mnk::slot::kPhase, ld8(s + p_mnk::slot::kPhase) + 1);
            st16(s + at::kPhase, 0);
            st32(s + at::kVelY, 0);
            st32(s + at::kVelX, 0);
        }
        common_tail();
    };

    const auto fire = [&] {
        const u32 rec = ld32(s + at::kRecords);
        push(ctx, kWaveSlots);
        // The shot leaves along the part's angle, which face has rounded to one of 32 directions.
        // The count of 64 slots goes on the stack as the fifth argument.
        const u32 shot = c.call(p_mnk::f_060324A4, 0x7C0, s, f + frame::kShots,
                                s16v(ld16(rec + part::kAngle)), kWaveFirstSlot);
        ctx.r[15] += 4;
        if (shot != 0) {
            // The request is dropped only when a shot came out, so one that found no slot is tried
            // again next frame.
            set_mode(mode_word() & ~mode::kShotRequest);
            st16(shot + shot::kWord116, 7);
            st16(shot + shot::kWord118, 0);
            st16(shot + shot::kWord120, 3);
        }
        // The timer is reloaded whether or not a shot was made: an interval of 40 gives 40 to 55.
        st8(s + at::kShotTimer, (random(0x7F0) & 15) + u32(i32(i8(ld8(s + at::kShotInterval)))));
    };
    const auto attack_sequence = [&] {
        const i32 pitch = s16v(ld16(s + at::kPitch));
        const auto next = [&] { st16(s + at::kPitch, ld16(s + at::kPitch) + 1); };
        const auto closing = [&] {
            // Each call steps the running script, and the sequence stays on its step until the
            // script ends. Then the flight script returns and both the attack bit and the step are
            // cleared, ready for another request.
            if (i32(c.call(p_mnk::f_0601612A, 0x6F8, record)) < 0) {
                c.call(p_mnk::f_0601617C, 0x704, record, kFlightScript);
                set_mode(mode_word() & ~mode::kAttack);
                st16(s + at::kPitch, 0);
            }
        };
        switch (pitch) {
        case 0:
            // An enemy that appeared already opening skips the turn and the wait for the script,
            // going straight to step 2. Its flag is cleared so that face may set its pattern from
            // then on.
            if ((ld16(s + at::kSpawnWord) & spawn::kSecondAppearance) != 0) {
                st16(s + at::kSpawnWord, ld16(s + at::kSpawnWord) & ~spawn::kSecondAppearance);
                st16(s + at::kHeading, 0x8000);
                st16(s + at::kPitch, ld16(s + at::kPitch) + 2);
            } else {
                st16(s + at::kHeading,
                     c.call(p_mnk::f_06031D96, 0x58C, s16v(ld16(s + at::kHeading)), ctx.r[11], 1024));
                face();
                // The sequence goes on only when the enemy shows pattern 24, the one for heading
                // 0x8000; the turn toward it is 1024 a frame.
                if (ld16(s + at::kPattern) == 24) {
                    st16(ld32(s + at::kRecords) + part::kAngle, 0x8000);
                    next();
                }
            }
            break;
        case 1:
            if (i32(c.call(p_mnk::f_0601612A, 0x5F0, record)) < 0) {
                c.call(p_mnk::f_0601617C, 0x5FC, record, kOpeningScript);
                next();
            }
            break;
        case 11:
        case 31: {
            // Bit 6 of the progress chooses the list: 0x50 takes kWaveSet, 0x90 takes kWaveClear.
            const u32 list = (progress() & 0x40) != 0 ? f + frame::kWaveSet : f + frame::kWaveClear;
            push(ctx, kWaveSlots);
            c.call(p_mnk::f_060321C2, 0x6B4, record, list, 0, kWaveFirstSlot);
            ctx.r[15] += 4;
            next();
            break;
        }
        case 21:
            // Progress above 127 goes on to the second wave at step 31; below that the sequence
            // closes after the first.
            if (progress() > 127)
                next();
            else
                closing();
            break;
        case 41:
            closing();
            break;
        default:
            // The steps between are plain waiting, one frame each: step 2 reaches the first wave
            // at step 11 after nine frames.
            next();
            break;
        }
    };
    const auto attack_state = [&] {
        // The hit test comes before any turning or firing, so an enemy shot down this frame does
        // neither.
        if (hit_or_cleared(0x41A)) {
            destroy(0x430);
            return hand_to_wreck();
        }
        st32(s + at::kDistance, c.call(p_mnk::f_0604E228, 0x494, record));
        const u32 aim = c.call(p_mnk::f_0604751E, 0x4A0, record);
        st16(f + frame::kAim, aim);
        c.call(f_060E8128, 0x4AC, s, aim);
        // The mode is read after f_060E8128 has run. During the sequence, normal turning and aimed
        // shots are skipped.
        if ((mode_word() & mode::kAttack) != 0) {
            attack_sequence();
            return leaving_test();
        }
        if ((mode_word() & mode::kNoTurning) == 0 && ld16(s + at::kTurnHold) == 0) {
            const u32 count = (ld16(s + at::kFrameCount) + 1) & 0xFFFF;
            st16(s + at::kFrameCount, count);
            // The heading turns on every fourth counted frame. The count stands still while
            // turning is barred or held.
            if ((count & 3) == 0) {
                const u32 target = s16v(ld16(f + frame::kAim));
                const u32 heading = s16v(ld16(s + at::kHeading));
                st32(f + frame::kAimLong, target);
                st32(f + frame::kHeadingLong, heading);
                st32(f + frame::kDifference, target - heading);
                // The turn is half the angle left, bounded by 2048 and at least 128: 0x1000 to go
                // gives 2048, 0x300 gives 384, and 0x40 gives 32, raised to 128.
                const u32 half = abs32(target - heading) >> 1;
                c.call(p_mnk::f_0602AE22, 0x530, half, 2048);
                st16(f + frame::kTurnStep, c.call(p_mnk::f_0602AE22, 0x540, half, 2048));
                if (s16v(ld16(f + frame::kTurnStep)) < 128) st16(f + frame::kTurnStep, 128);
                st16(s + at::kHeading,
                     c.call(p_mnk::f_06031D96, 0x55A, heading, target, s16v(ld16(f + frame::kTurnStep))));
            }
        }
        // Until the second-appearance flag is cleared, face would overwrite the opening pattern.
        if ((ld16(s + at::kSpawnWord) & spawn::kSecondAppearance) == 0) face();
        if ((mode_word() & mode::kShotRequest) != 0) {
            // A request fires at once, past the timer and the range test. Timed shots need a count
            // that is not a multiple of four, so they do not fall on a turning frame, and they
            // also wait when the count stands still on such a value.
            fire();
        } else if ((mode_word() & mode::kShotsAllowed) != 0 && (ld16(s + at::kFrameCount) & 3) != 0 &&
                   c.call(p_mnk::f_06045E40, 0x790, record, 0x00600000, 0) == 1) {
            const u32 timer = ld8(s + at::kShotTimer);
            if (timer == 0) {
                fire();
            } else {
                st8(s + at::kShotTimer, timer - 1);
                // Fires in the frame the timer runs down to 0; fire then replaces the stored 0
                // with a new interval.
                if (timer == 1) fire();
            }
        }
        leaving_test();
    };

    switch (ld8(s + p_mnk::slot::kPhase)) {
    case 0:
        return set_up();
    case 1:
        return launch_rise();
    case 2:
        return launch_settle();
    case 3:
        return attack_state();
    case 4:
        // The leaving itself happens in leaving_test, which common_tail reaches if the enemy was
        // not hit.
        return common_tail();
    default:
        // An unknown phase returns without moving, drawing or testing for hits.
        return leave();
    }
}

} // namespace p_stg_s
