// The stage 5 core: it rises out of its parent, unfolds, orders its six parts
// and flies between random points; once its parts are gone or it has taken
// half damage it recoils, sheds what is left and spins through a last form
// with rotating volleys. It escapes when the fight has lasted too long, or
// falls, sinks with a fading ratio and ends the stage when shot down.
#include "recompiled/saturn/stg_s/core_object.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/ship_flight.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"

namespace p_stg_s {

// Advances the core by one frame: the phase byte selects a 16-bit entry in a jump table in
// emulated memory, and that entry selects a handler lambda. A handler moves the core, may set the
// next phase, and usually finishes in one of the tail lambdas, which differ in whether they test
// hits, scroll with the stage, fade or only draw. Some handlers call the next one directly, so two
// phases can pass in one frame. Side, pod and gun records in shared memory carry orders and state
// between the core and its parts. Several object words change meaning from phase to phase, so a
// handler that hands over must set them first.
Routine r_060E4D9C{module, 0x060E4D9C, f_060E4D9C, 3510};

namespace {
using namespace core_object;

// Entries are signed offsets from kJumpBase, not from the table. The table's 22 halfwords end at
// 0x060E4E10, which is also kJumpBase + 58, the set-up entry.
constexpr u32 kJumpTable = 0x060E4DE4;
constexpr u32 kJumpBase = 0x060E4DD6;
constexpr u32 kPhases = 22;
constexpr u32 kKind = 122;
constexpr u32 kHitPoints = 0x060EC9E4;
constexpr u32 kUnfoldA = 0x060EA132, kUnfoldB = 0x060EA172, kUnfoldC = 0x060EA1B2;
constexpr u32 kUnfoldWords = 0x060EE4A0;
constexpr u32 kLegSpeedEnd = 0x060EC040;
constexpr u32 kLegSpeedMid = 0x060EC060;
constexpr u32 kArmOrderLate = 0x060EC2C0;
constexpr u32 kArmOrderPause = 0x060EC2C8;
constexpr u32 kPodOrder = 0x060EC088;
constexpr u32 kGunOrder = 0x060EC138;
constexpr u32 kHitRecord = 0x060ECA84;
constexpr u32 kBurstList = 0x060ECDC4;
constexpr u32 kVolleyTable = 0x060ED530;
constexpr u32 kVolleyLists = 0x060EEE2C;
constexpr u32 kFallDebris = 0x060ECB88;
constexpr u32 kSinkDebris = 0x060ECBAC;
constexpr u32 kPlayAreaLock = 0x060900FC;
constexpr u32 kPlayerFlags = 0x060C5524;
constexpr u32 kReferenceEntry = 0x060C5538;
constexpr u32 kStageEnding = 0x0020;
constexpr u32 kStageEndHandler = 0x06014CC4;
constexpr u32 kStageEndKind = 14;
constexpr u32 kRecordSize = 96;
constexpr u32 kLongFight = 2700;
constexpr u32 kDownwardFromTop = 0xFFFF8040;

// The entries of the jump table that the code knows.
enum : u32 {
    kSetUp = 58,
    kRecords = 226,
    kRise = 422,
    kUnfold = 646,
    kApproach = 886,
    kOrders = 1012,
    kDestination = 1200,
    kLeg = 1226,
    kPause = 1540,
    kRecoil = 1596,
    kTilt = 1902,
    kTiltBack = 1938,
    kSpinUp = 2006,
    kLastForm = 2102,
    kEscape = 2414,
    kSpin = 2500,
    kShotDown = 2516,
    kFall = 2758,
    kSink = 2974,
    kTail = 3104,
};

i32 sbyte(u32 v) {
    return i32(i8(u8(v)));
}
} // namespace

void f_060E4D9C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4D9C);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    // The handlers below do not read r8 to r13. They matter to the default case of the switch,
    // which jumps into emulated code with these registers and the stack frame in place.
    ctx.r[13] = 0;
    ctx.r[12] = 2;
    ctx.r[11] = 1;
    ctx.r[10] = p_mnk::helper_callee::kRandom;
    ctx.r[9] = kGunRecords;
    ctx.r[8] = kTravelGoalPrimary;
    ctx.r[15] -= local::kSize;
    const u32 locals = ctx.r[15];
    // The stack pointer is rebuilt from the saved frame address, so the pops line up with the
    // pushes at entry from whichever handler this is called.
    const auto leave = [&] {
        ctx.r[15] = locals + local::kSize;
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
        rts(ctx);
    };
    const auto phase = [&] { return ld8(s + p_mnk::slot::kPhase); };
    const auto set_phase = [&](u32 p) { st8(s + p_mnk::slot::kPhase, p); };
    const auto word = [&](u32 at) { return i32(lds16(s + at)); };
    const auto set_word = [&](u32 at, u32 v) { st16(s + at, v); };
    // Old value of a countdown word, lowered by one.
    const auto count_down = [&](u32 at) {
        // Callers test the old value for being negative. A timer of 30 therefore returns 30 down
        // to 0 on the first 31 calls and first fires on the 32nd; it goes on firing until it is
        // set again.
        const i32 old = word(at);
        set_word(at, u32(old - 1));
        return old;
    };
    const auto progress = [&] { return ld32(p_mnk::kGameProgress); };
    const auto reference_level = [&] { return ld32(ld32(kReferenceEntry) + kReferenceDepth); };
    // Negating both velocities gives the direction the core came from. The low byte of the result
    // becomes the high byte of a 16-bit heading: 0x40 gives 0x4000, and 0xC0 gives 0xC000 once
    // stored as a word.
    const auto opposite_heading = [&](u32 jsr) {
        const u32 a = c.call(p_mnk::f_060355B8, jsr, -ld32(s + at::kVelocityX), -ld32(s + at::kVelocityY));
        return u32(sbyte(a) << 8);
    };
    const auto start_stage_end = [&](u32 jsr) {
        c.call(p_mnk::f_06007C38, jsr, kStageEndHandler, 0, 7);
        st16(kPlayerFlags, ld16(kPlayerFlags) | kStageEnding);
    };
    // Word +90 to a random x, y far above, with random accelerations and speed.
    const auto aim_away = [&](u32 jsr) {
        // x falls in -128 to 127, both accelerations in 0x400 to 0xBF0 and the speed in 0x180 to
        // 0x370, the last three in steps of 0x10.
        set_word(at::kTargetX, (c.random(jsr) & 0xFF) - 128);
        set_word(at::kTargetY, 0x9000);
        st32(s + at::kStepX, (c.random(jsr + 0x0C) & 0x7F0) + 0x400);
        st32(s + at::kStepY, (c.random(jsr + 0x18) & 0x7F0) + 0x400);
        set_word(at::kSpeed, (c.random(jsr + 0x24) & 0x1F0) + 0x180);
    };

    // The first record follows the core: position data, pattern and heading are copied into it
    // before it is drawn. The record pointer is used without a test, so this tail is valid only
    // after the records have been obtained.
    const auto tail_draw = [&] {
        c.call(p_mnk::f_0600F1BC, 0xD36, s + 16);
        set_word(at::kFrameCount, u32(word(at::kFrameCount) + 1));
        const u32 body = ld32(s + at::kRecords);
        c.call(p_mnk::f_06015844, 0xD46, s, body + 36);
        st16(body + 4, ld16(s + at::kPattern));
        st16(body + 78, ld16(s + at::kHeading));
        c.call(p_mnk::f_0600F1BC, 0xD5A, body);
        leave();
    };
    // The core's z is derived anew here each time as travel goal minus travel position, so a
    // handler ending in this tail moves the core in depth through the z velocity or the goal, not
    // by writing z.
    const auto tail_scroll = [&] {
        st32(kTravelGoalPrimary, ld32(kTravelGoalPrimary) + ld32(s + at::kVelocityZ));
        c.call(p_mnk::f_06016378, 0xD1C, s);
        c.call(p_mnk::f_0601715C, 0xD22, s);
        st32(s + at::kZ, ld32(kTravelGoalPrimary) - ld32(kTravelPosition));
        tail_draw();
    };
    const auto tail_move = [&] {
        set_word(at::kColour, ld16(s + at::kBaseColour));
        tail_scroll();
    };
    // Handlers set their next phase before calling this tail, so a kill (19) or the half-damage
    // change (11) replaces the phase they chose. Both cases still scroll and draw this frame.
    const auto tail_common = [&] {
        if (i32(c.call(p_mnk::f_06027D42, 0xC5E, s, kHitRecord)) < 0) {
            c.call(p_mnk::f_0602A246, 0xC6C, s, 100000);
            st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
            c.call(p_mnk::f_0602AB84, 0xC7C);
            set_phase(19);
            return tail_scroll();
        }
        // The shed word serves as a latch: 0 allows this branch, and 0xFFFF, read back as -1,
        // blocks it from then on. With a maximum of 100 it triggers at 49 hit points, not at 50.
        if (word(at::kPartsShed) == 0 && word(at::kHitPoints) < (word(at::kHitPointsMax) >> 1)) {
            set_phase(11);
            set_word(at::kPartsShed, 0xFFFF);
            // The spin rate word is borrowed to carry the recoil heading into phase 11; it becomes
            // a real rate again when tilt_back clears it.
            set_word(at::kSpinRate, opposite_heading(0xCAA));
            c.call(f_060E4AA6, 0xCB6, 127);
            c.call(f_060E4B06, 0xCBE, u32(-1));
            c.call(f_060E4B2C, 0xCC6, u32(-1));
        }
        tail_scroll();
    };
    const auto spin = [&] {
        set_word(at::kHeading, u32(word(at::kHeading) + word(at::kSpinRate)));
        tail_common();
    };
    const auto tail_glide = [&] {
        c.call(p_mnk::f_06016330, 0xD64, s);
        tail_draw();
    };
    const auto tail_fade = [&] {
        c.call(p_mnk::f_06016330, 0xD6E, s);
        st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | kChangedSpriteRatio);
        // The timer is capped at 31 and inverted: 0 gives ratio 31, 10 gives 21, and 31 or more
        // gives 0. The upper byte of the register image is preserved. This tail draws the core
        // alone, not its first record.
        const i32 w = word(at::kPhaseTimer);
        const i32 m = w < 31 ? w : 31;
        st16(kCcrsbImage, (ld16(kCcrsbImage) & 0xFF00) | u32(31 - m));
        c.call(p_mnk::f_0600F1BC, 0xD96, s + 16);
        leave();
    };

    const auto setup_side = [&](u32 record, u32 offset_x) {
        c.call(f_060E091A, 0x160, record);
        st16(record + 82, 0x180);
        st16(record + 72, 0);
        st32(record + 60, offset_x);
        st32(record + 64, 0x00390000);
        st32(record + 68, 0);
        st16(record + 78, 0);
    };
    const auto records = [&] {
        const u32 r = c.call(p_mnk::f_06017716, 0x11C, s, 3);
        // When no records are available the phase stays at 1 and nothing is drawn, so the request
        // can be repeated on a later frame.
        if (r == 0) return leave();
        c.call(f_060E091A, 0x128, r);
        st16(r + 6, 0x8080);
        st16(r + 16, 0xFFEC);
        // The three records are contiguous, 96 bytes each: body first, then the two sides. Read as
        // 16.16 numbers, the side offsets are 11 and -12.
        setup_side(r + kRecordSize, 0x000B0000);
        setup_side(r + 2 * kRecordSize, 0xFFF40000);
        if (ld32(kPlayAreaLock) == 0) c.call(p_mnk::f_0601D9A0, 0x1A8, s);
        set_phase(phase() + 1);
        c.call(p_mnk::f_060120EC, 0x1B4, 73);
        leave();
    };
    const auto set_up = [&] {
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E091A, 0x7C, s + 16);
        c.call(p_mnk::f_0602AE7C, 0x86, s, kHitPoints);
        set_word(at::kHitKind, 15);
        st8(s + at::kHitMask, 0x84);
        st8(s + at::kScoreFlags, 0);
        set_word(at::kHitSize, 0x200);
        set_word(at::kPattern, 0x1CC);
        set_phase(1);
        set_word(at::kPartsShed, 0);
        set_word(at::kFrameCount, 0);
        set_word(at::kPhaseTimer, 30);
        set_word(at::kSideWord, 0xFFE8);
        // The parts read their orders from these records, so they must start at zero: a leftover
        // positive pod command, for instance, would start that pod without an order.
        for (u32 i = 0; i < 2; i++) {
            for (u32 b = 0; b < side_record::kSize; b++)
                st8(kSideRecords + side_record::kSize * i + b, 0);
            for (u32 b = 0; b < part_entry::kSize; b++)
                st8(kPodRecords + part_entry::kSize * i + b, 0);
            for (u32 b = 0; b < gun_record::kSize; b++)
                st8(kGunRecords + gun_record::kSize * i + b, 0);
        }
        // Records are requested in the same frame; on success the phase goes from 1 to 2 before
        // returning.
        records();
    };
    const auto rise = [&] {
        const u32 parent = ld32(s + p_mnk::slot::kParent);
        st32(locals + local::kScratch, parent);
        c.call(p_mnk::f_060163FA, 0x1E8, s + 16);
        c.call(p_mnk::f_06015A86, 0x1F6, s + 16, parent + 16);
        // The timer starts at 30, so 31 calls pass before the y velocity begins to drop by 0x800
        // per frame.
        if (count_down(at::kPhaseTimer) < 0) st32(s + at::kVelocityY, ld32(s + at::kVelocityY) - 0x800);
        // In this phase the y step word holds a height that falls as the core rises. The limits
        // are -172, -220 and -244 in whole units: the pattern changes below -172, the side records
        // are also worked on below -220, and below -244 the rise ends.
        const i32 y = i32(ld32(s + at::kStepY));
        if (y >= i32(0xFF540000)) {
            set_word(at::kPattern, 0x1CC);
        } else if (y >= i32(0xFF0C0000)) {
            set_word(at::kPattern, 0x10D);
            if (y < i32(0xFF240000)) {
                const u32 first = ld32(s + at::kRecords);
                c.call(f_060E416A, 0x252, s, first + kRecordSize);
                c.call(f_060E416A, 0x262, s, ld32(s + at::kRecords) + 2 * kRecordSize);
            }
        } else {
            set_word(at::kPattern, 0x10E);
            // The next phase uses this timer as a table index, so it must start from 0 here.
            set_word(at::kPhaseTimer, 0);
            set_phase(3);
            // From the next phase on, the tails work out z from the primary goal, so it is brought
            // level with the secondary one first.
            st32(kTravelGoalPrimary, ld32(kTravelGoalSecondary));
            c.call(p_mnk::f_06016E34, 0x29A, s, 32);
            for (u32 i = 0; i < 2; i++)
                st8(kGunRecords + gun_record::kSize * i + gun_record::kOrder, 1);
        }
        tail_draw();
    };
    const auto unfold = [&] {
        c.call(p_mnk::f_0601706A, 0x2C2, s + 16);
        set_word(at::kPattern, 0x10F);
        // The index runs from 0 to 31, one step per frame, matching the 32 halfwords between the
        // starts of the tables. The first and third values are stored once as read and once
        // negated, for opposite sides; the second is the same for both.
        const i32 i = word(at::kPhaseTimer);
        set_word(at::kPhaseTimer, u32(i + 1));
        const u32 a = ld16(kUnfoldA + 2 * u32(i)), b = ld16(kUnfoldB + 2 * u32(i)),
                  cc = ld16(kUnfoldC + 2 * u32(i));
        st16(kUnfoldWords + 86, a);
        st16(kUnfoldWords + 68, u32(-i32(i16(a))));
        st16(kUnfoldWords + 88, b);
        st16(kUnfoldWords + 70, b);
        st16(kUnfoldWords + 14, cc);
        st16(kUnfoldWords + 32, u32(-i32(i16(cc))));
        // The timer was already raised above, so the call that used entry 31 sees 32 here and
        // moves on to phase 4.
        if (ld16(s + at::kPhaseTimer) < 32) return tail_move();
        set_phase(4);
        set_word(at::kPattern, 0x110);
        for (u32 i = 0; i < 2; i++) {
            c.call(f_060E43C0, 0x33C, 24);
            st8(kSideRecords + side_record::kSize * i + side_record::kLayout, 1);
            set_word(at::kPhaseTimer, 300);
            st8(kGunRecords + gun_record::kSize * i + gun_record::kOrder, 2);
        }
        set_word(at::kTargetX, 0);
        set_word(at::kTargetY, u32(-60));
        st32(s + at::kStepY, 0x1000);
        st32(s + at::kStepX, 0x1000);
        set_word(at::kSideWord, 0);
        set_word(at::kAuxTimer, 60);
        tail_move();
    };
    const auto approach = [&] {
        if (word(at::kAuxTimer) != 0) {
            set_word(at::kAuxTimer, u32(word(at::kAuxTimer) - 1));
            if (word(at::kAuxTimer) == 0 && ld32(kPlayAreaLock) == 0) st32(p_mnk::kCameraMode, 2);
        }
        // This is the time limit on the approach: starting from 300, the 302nd call forces phase 7
        // even if the target has not been reached.
        if (count_down(at::kPhaseTimer) < 0) set_phase(7);
        set_word(at::kHeading, 0x100);
        // z holds the full travel goal only while the movement call runs; tail_move then replaces
        // it with the relative value. The heading of 0x100 is likewise put back to 0 after the
        // call.
        st32(s + at::kZ, ld32(kTravelGoalPrimary));
        set_word(at::kSpeed, 0x100);
        st32(s + at::kStepZ, 0x800);
        const u32 r = c.call(p_mnk::f_060173DE, 0x3F4, s + 16);
        set_word(at::kHeading, 0);
        // Testing the phase as well makes the time limit run the same steps as an arrival. Part
        // level 3 is what opens the pods to damage, so neither way out may skip it.
        if (r == 0 || phase() == 7) {
            st32(kPartGroupLevel, 3);
            st8(s + at::kScoreFlags, 0x20);
            set_phase(7);
        }
        tail_move();
    };
    const auto destination = [&] {
        c.call(f_060E399C, 0x4EA);
        c.call(f_060E4BE4, 0x4EE, s);
        c.call(p_mnk::f_06016BD4, 0x4FA, s + 16, s + at::kStepX);
        set_phase(9);
        tail_common();
    };
    const auto orders = [&] {
        if (ld32(p_mnk::kCameraMode) != 2 && ld32(kPlayAreaLock) == 0) st32(p_mnk::kCameraMode, 2);
        // This callee takes its operands in r1 and r0 rather than as call arguments, so both must
        // be loaded right before it. The random call has to come before r0 is set.
        ctx.r[1] = c.random(0x446);
        ctx.r[0] = 3;
        const u32 legs = c.call(p_mnk::f_060567B8, 0x44E) + 1;
        set_word(at::kAuxTimer, legs);
        const i32 guns = i32(c.call(f_060E4B78, 0x458));
        const i32 pods = i32(c.call(f_060E4B98, 0x462));
        // The counts are of lost parts. The sum is tested first because four losses would also
        // satisfy the guns test below. With both guns gone the pods get a fixed order of 30, and
        // the reverse; while neither pair is gone, an even number of legs orders the guns and an
        // odd number the pods.
        if (guns + pods >= 4) {
            c.call(f_060E4B52, 0x478, sbyte(ld8(p_mnk::progress_entry(kArmOrderLate, 5, 1))));
        } else if (guns >= 2) {
            c.call(f_060E4B06, 0x486, 30);
        } else if (pods >= 2) {
            c.call(f_060E4AE0, 0x494, 30);
        } else if ((word(at::kAuxTimer) & 1) == 0) {
            c.call(f_060E4AE0, 0x4AC, sbyte(ld8(p_mnk::progress_entry(kGunOrder, 4, 1))));
        } else {
            c.call(f_060E4B06, 0x4C0, sbyte(ld8(p_mnk::progress_entry(kPodOrder, 4, 1))));
        }
        // destination raises this to 9 at once. Phase 8 on its own is the entry for later legs,
        // which choose a new point without giving new orders.
        set_phase(8);
        destination();
    };
    const auto leg = [&] {
        const u32 mid = ld32(p_mnk::progress_entry(kLegSpeedMid, 5, 4));
        const u32 end = ld32(p_mnk::progress_entry(kLegSpeedEnd, 5, 4));
        const u32 d = c.call(p_mnk::f_06016C30, 0x51E, s + 16, s + at::kStepX, mid, end);
        // Only the low 16 bits of the result count. From 10 upwards the core is still under way
        // and just turns along its velocity; the code below runs on arrival alone.
        if (u16(d) >= 10) {
            const u32 a =
                c.call(p_mnk::f_060355B8, 0x534, ld32(s + at::kVelocityX), ld32(s + at::kVelocityY));
            c.call(f_060E43D0, 0x540, u32(sbyte(a) << 8));
            return tail_common();
        }
        // The limit is checked on arrival, so a flight in progress is completed before the escape
        // starts. Phase 17 also makes the pods stop taking damage.
        if (word(at::kFrameCount) > i32(kLongFight)) {
            aim_away(0x55A);
            for (u32 i = 0; i < 2; i++) {
                st8(kSideRecords + side_record::kSize * i + side_record::kTargetPose, 1);
                st8(kSideRecords + side_record::kSize * i + side_record::kLayout, 2);
            }
            set_word(at::kSpinTarget, 0xFF00);
            set_word(at::kSpinRate, 0);
            st8(s + at::kScoreFlags, 0);
            c.call(p_mnk::f_0603B0F2, 0x5D0, u32(-1));
            set_phase(17);
            return tail_common();
        }
        // With 3 legs the arrivals leave 2, 1 and 0: the first two go to phase 8 for another
        // point, the third goes to the pause.
        set_word(at::kAuxTimer, u32(word(at::kAuxTimer) - 1));
        if (word(at::kAuxTimer) > 0) {
            set_phase(8);
            return tail_common();
        }
        set_phase(10);
        c.call(f_060E4B52, 0x60C, sbyte(ld8(p_mnk::progress_entry(kArmOrderPause, 5, 1))));
        c.call(p_mnk::f_06016E34, 0x616, s, 20);
        set_word(at::kAuxTimer, 10);
        tail_common();
    };
    const auto pause = [&] {
        if (count_down(at::kAuxTimer) < 0) {
            const bool busy = ld8(kSideRecords) == 2 || ld8(kSideRecords + side_record::kSize) == 2;
            // A side record whose first byte is 2 holds the core in the pause, but only up to a
            // point: from 10 the timer passes -240 on the 251st call, and phase 7 then starts
            // regardless.
            if (!busy || word(at::kAuxTimer) < -240) set_phase(7);
        }
        c.call(p_mnk::f_0601706A, 0x66C, s + 16);
        tail_common();
    };

    const auto tilt = [&] {
        c.call(p_mnk::f_0601706A, 0x7A8, s + 16);
        if (c.call(p_mnk::f_0602B3C8, 0x7B6, s + at::kHeading, word(at::kSpinTarget), 0x300) == 0)
            set_phase(13);
        tail_common();
    };
    const auto recoil = [&] {
        const u32 gone = c.call(f_060E4BB8, 0x676) + c.call(f_060E4B78, 0x67E) + c.call(f_060E4B98, 0x686);
        // Losing all six parts sets the same latch as half damage. With the latch set, the block
        // below switches to the last form's pattern and hit kind; otherwise this is only a recoil
        // after which the fight resumes.
        if (i32(gone) >= 6) set_word(at::kPartsShed, 0xFFFF);
        if (word(at::kPartsShed) < 0) {
            set_word(at::kPattern, 0x112);
            set_word(at::kHitKind, 16);
            c.call(p_mnk::f_060320C0, 0x6B4, s + 16, kBurstList, 320, 64);
            c.call(p_mnk::f_06007DD8, 0x6C2, 124, 232, 24);
            c.call(p_mnk::f_06007DD8, 0x6CE, 125, 232, 24);
        }
        // The heading word is lent to the velocity call below as the direction of flight, so the
        // visible heading is kept in the stack frame and put back before tilting.
        st16(locals + local::kScratch, ld16(s + at::kHeading));
        if (c.call(p_mnk::f_0602B0E8, 0x6E2, s + at::kX, locals + local::kDistance,
                   locals + local::kDirection) != 0) {
            const u32 direction = ld16(locals + local::kDirection);
            // The 16-bit cast makes the difference wrap correctly: direction 0x0100 against
            // heading 0xFF00 gives 0x0200. When the target is nearer than 128 and almost ahead,
            // the recoil is turned a quarter circle from it, on the side it already leans to:
            // direction 0x5000 and heading 0x4000 give 0x1000.
            const i32 d = i16(u16(direction - ld16(s + at::kSpinRate)));
            if (i32(lds16(locals + local::kDistance)) < 128 &&
                i32(c.call(p_mnk::f_06056D1C, 0x708, u32(d))) < 0x2000) {
                set_word(at::kSpinRate, d > 0 ? direction - 0x4000 : direction + 0x4000);
            }
        }
        set_word(at::kHeading, ld16(s + at::kSpinRate));
        set_word(at::kTargetY, (c.random(0x73A) & 0x3F00) - 0x2000);
        set_word(at::kSpeed, (c.random(0x74C) & 0x1F0) + 0x300);
        c.call(p_mnk::f_06034EBC, 0x75E, s + 16);
        c.call(p_mnk::f_06016E34, 0x768, s, 30);
        // The tilt goes towards the recoil side, so this must be read while the heading word still
        // holds the flight direction.
        set_word(at::kSpinTarget, word(at::kHeading) >= 0 ? 0x1000 : 0xF000);
        set_word(at::kHeading, ld16(locals + local::kScratch));
        set_phase(12);
        tilt();
    };
    const auto tilt_back = [&] {
        c.call(p_mnk::f_0601706A, 0x7CC, s + 16);
        if (c.call(p_mnk::f_0602B358, 0x7DA, s + at::kHeading, 0, 0x80) != 0) return tail_common();
        // An unset latch returns the core to phase 5 and the fight goes on; a set one leads into
        // the last form. The spin rate must be cleared there because it still holds the recoil
        // heading.
        if (word(at::kPartsShed) >= 0) {
            set_phase(5);
            return tail_common();
        }
        set_phase(14);
        set_word(at::kSpinRate, 0);
        set_word(at::kSpinTarget, 0x800);
        c.call(f_060E4D4C, 0x7FE, s, u32(-word(at::kSpinTarget)));
        tail_common();
    };
    const auto spin_up = [&] {
        c.call(p_mnk::f_0601706A, 0x810, s + 16);
        if (c.call(p_mnk::f_0602B358, 0x81E, s + at::kSpinRate, word(at::kSpinTarget), 16) == 0) {
            set_phase(15);
            c.call(f_060E4C9E, 0x82C, s);
            set_word(at::kAuxTimer, 60);
        }
        spin();
    };
    const auto last_form = [&] {
        // Unlike in the flight legs, the time limit is tested on each frame here, and the escape
        // uses phase 18.
        if (word(at::kFrameCount) > i32(kLongFight)) {
            aim_away(0x878);
            st8(s + at::kScoreFlags, 0);
            c.call(p_mnk::f_0603B0F2, 0x8BE, u32(-1));
            set_phase(18);
            return tail_common();
        }
        if (count_down(at::kPhaseTimer) < 0) c.call(f_060E4D4C, 0x8E0, s, u32(-word(at::kSpinTarget)));
        count_down(at::kTargetTimer);
        // A new target is picked on arrival or when the target timer runs out, whichever comes
        // first.
        if (c.call(p_mnk::f_060173B4, 0x8F4, s + 16) == 0 || word(at::kTargetTimer) < 0)
            c.call(f_060E4C9E, 0x904, s);
        if (count_down(at::kAuxTimer) < 0) {
            // Progress selects a 16-byte row, and the masked random value one of its eight byte
            // pairs: progress 37 and random 13 give offset 32 + 12 = 44. The first byte indexes
            // the volley lists; the second is added to a random number to give the next wait, 0 to
            // 15.
            const u32 row = progress() & ~15u;
            const u32 e = kVolleyTable + row + (c.random(0x920) & 14);
            const u32 list = ld32(kVolleyLists + 4 * u32(sbyte(ld8(e))));
            push(ctx, kDownwardFromTop);
            c.call(p_mnk::f_060321C2, 0x944, s + 16, list, word(at::kHeading), 256);
            ctx.r[15] += 4;
            set_word(at::kAuxTimer, (c.random(0x952) + u32(sbyte(ld8(e + 1)))) & 15);
        }
        c.call(p_mnk::f_0602B358, 0x96A, s + at::kSpinRate, word(at::kSpinTarget), 16);
        spin();
    };

    const auto escape = [&] {
        // The second call is made only if the first returns 0, and the stage end starts only if
        // the second then returns -1.
        if (c.call(p_mnk::f_060159A4, 0x9B0, kStageEndKind, 0, 7) == 0 &&
            c.call(p_mnk::f_060165E4, 0x9BC, s) == u32(-1))
            start_stage_end(0x9CC);
        c.call(p_mnk::f_060173B4, 0x9E2, s + 16);
        c.call(p_mnk::f_0602B358, 0x9EE, s + at::kSpinRate, word(at::kSpinTarget), 16);
        set_word(at::kHeading, u32(word(at::kHeading) + word(at::kSpinRate)));
        // This tail has no hit test, so an escaping core can no longer be shot down.
        tail_move();
    };
    const auto fall = [&] {
        c.call(p_mnk::f_0601708E, 0xB00, s + 16);
        // Once z drops below the reference level the core starts sinking. A timer of 31 makes the
        // first faded frame use ratio 0. The new z velocity is about -0.1 in 16.16.
        if (i32(reference_level()) > i32(ld32(s + at::kZ))) {
            if (ld32(kPlayAreaLock) == 0) st32(p_mnk::kCameraMode, 2);
            set_phase(21);
            set_word(at::kColour, 0x3200);
            set_word(at::kBaseColour, 0x3200);
            st32(s + at::kVelocityZ, 0xFFFFE667);
            set_word(at::kPhaseTimer, 31);
            c.call(p_mnk::f_060120EC, 0xB3E, 72);
            return tail_fade();
        }
        // shot_down loads 90, so the first debris appears on the 92nd call, counting the one made
        // from shot_down itself. After that the reload is a random 0 to 7.
        if (count_down(at::kTargetTimer) < 0) {
            set_word(at::kTargetTimer, c.random(0xB4E) & 7);
            const u32 debris = c.call(p_mnk::f_0602B58E, 0xB62, s + 16, kFallDebris, 320, 64);
            if (debris != 0)
                for (u32 v = 64; v <= 72; v += 4)
                    st32(debris + v, 0);
        }
        st32(s + at::kVelocityZ, ld32(s + at::kVelocityZ) - 0x300);
        set_word(at::kHeading, u32(word(at::kHeading) + word(at::kSpinRate)));
        tail_glide();
    };
    const auto shot_down = [&] {
        if (ld32(kPlayAreaLock) == 0) c.call(p_mnk::f_0601D9A0, 0xA16, s);
        st8(s + at::kScoreFlags, 0);
        set_word(at::kColour, ld16(s + at::kBaseColour));
        // As in recoil, the heading word briefly holds the flight direction, here opposite to the
        // current velocity, and is restored from the stack frame afterwards.
        st16(locals + local::kScratch, ld16(s + at::kHeading));
        set_word(at::kHeading, opposite_heading(0xA3A));
        set_word(at::kTargetY, (c.random(0xA4C) & 0x1F00) + 0x800);
        set_word(at::kSpeed, (c.random(0xA5E) & 0x1F0) + 0x300);
        c.call(p_mnk::f_06034EBC, 0xA70, s + 16);
        c.call(p_mnk::f_06016E34, 0xA7A, s, 40);
        set_word(at::kSpinTarget, word(at::kHeading) >= 0 ? 0x1000 : 0xF000);
        set_word(at::kHeading, ld16(locals + local::kScratch));
        set_word(at::kPattern, 0x111);
        set_word(at::kTargetTimer, 90);
        c.call(p_mnk::f_060320C0, 0xAB4, s + 16, kBurstList, 320, 64);
        c.call(p_mnk::f_06007DD8, 0xAC2, 123, 232, 24);
        // The fall starts from rest; fall, called below in the same frame, then takes 0x300 off
        // the z velocity per call.
        st32(s + at::kVelocityZ, 0);
        c.call(p_mnk::f_0603B0F2, 0xAD4, 0);
        set_phase(20);
        fall();
    };
    const auto sink = [&] {
        st32(s + at::kVelocityZ, ld32(s + at::kVelocityZ) - 0x80);
        // The phase timer is now a depth in whole units below the reference level, and tail_fade
        // turns it into the ratio: 10 units down gives 21, and from 31 on it is 0. Debris is tried
        // three times in four while the depth is under 4.
        set_word(at::kPhaseTimer, (reference_level() - ld32(s + at::kZ)) >> 16);
        if (word(at::kPhaseTimer) < 4 && (c.random(0xBF0) & 3) != 0) {
            const u32 debris = c.call(p_mnk::f_0602B58E, 0xC04, s + 16, kSinkDebris, 320, 64);
            if (debris != 0) {
                st16(debris + 112, 0x100);
                st16(debris + 114, 0);
            }
        }
        // Past a depth of 64 the stage end is started, the kind byte is cleared, and the routine
        // returns without drawing.
        if (word(at::kPhaseTimer) > 64) {
            start_stage_end(0xC20);
            st8(s + p_mnk::slot::kKind, 0);
            c.call(p_mnk::f_0601788A, 0xC3A, s);
            return leave();
        }
        tail_fade();
    };

    const u32 p = phase();
    if (p >= kPhases) return tail_common();
    // The handler depends on the table's contents, not on the phase number, so several phases may
    // share one. Phases of 22 and above never index the table and get the common tail.
    const u32 entry = lds16(kJumpTable + 2 * p);
    switch (entry) {
    case kSetUp:
        return set_up();
    case kRecords:
        return records();
    case kRise:
        return rise();
    case kUnfold:
        return unfold();
    case kApproach:
        return approach();
    case kOrders:
        return orders();
    case kDestination:
        return destination();
    case kLeg:
        return leg();
    case kPause:
        return pause();
    case kRecoil:
        return recoil();
    case kTilt:
        return tilt();
    case kTiltBack:
        return tilt_back();
    case kSpinUp:
        return spin_up();
    case kLastForm:
        return last_form();
    case kEscape:
        return escape();
    case kSpin:
        return spin();
    case kShotDown:
        return shot_down();
    case kFall:
        return fall();
    case kSink:
        return sink();
    case kTail:
        return tail_common();
    default:
        // The frame and saved registers are still on the emulated stack at this point, so the code
        // jumped to has to unwind them itself.
        jump_via(ctx, kJumpBase + entry);
        return;
    }
}

} // namespace p_stg_s
