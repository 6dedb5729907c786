// The stage 3 boss: it spawns its parts, moves in from its start place and
// fights through phases in which it writes commands into its command word
// and waits for its parts to answer; its x follows the nearer player. Its
// end (destroyed, or flying away after the time limit) is in its own file.
#include "recompiled/arcade/arcade_2/stage_boss.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_arcade_2 {

// Each frame the entry routine builds a stack frame, looks up the phase's offset in a table and
// calls the matching Boss method. The approach runs alone until the boss arrives; the later
// fighting phases each do their own step and then pass to fight(), which aims, moves, tests hits,
// draws and counts time. The command word is shared with the parts: a phase writes a code there,
// waits for it to change or for counts the parts keep, and often lets a timer run out before the
// next order. The timer, volley and ring fields are reused between phases, so a change of phase
// must reload those it needs.
Routine r_060E0EC0{module, 0x060E0EC0, f_060E0EC0, 1295};

namespace boss {
namespace {
constexpr u32 kBossKind = 0x99, kPartSlots = 0xD0, kPartCount = 48, kVolleySlots = 0xFFFF8030;
// 96.0 in 16.16, the furthest x the boss aims for on either side.
constexpr u32 kTargetLimit = 0x00600000;
constexpr u32 kTimeLimit = 7200;
constexpr u32 kAttackPermitted = 0x0800, kStatusBits = 0x0F00;
constexpr u32 kSpriteWindow = 0x10;

// The attack cycle: the code each phase waits on, the next code and phase.
struct Cycle {
    u32 code, next_code, next_phase;
};
// Rows are for phases 2, 3 and 4. Phase 2 waits while the low byte is 0x48, then counts its timer
// down, writes 0x41 and goes to 3; 3 leads to 4 with 0x58, and 4 leads back to 2 with 0x48.
constexpr Cycle kCycle[3] = {{0x48, 0x41, 3}, {0x41, 0x58, 4}, {0x58, 0x48, 2}};

// Works on 16 bits and wraps, so adding 0xFFFF takes 1 away.
void add16(u32 a, u32 v) {
    st16(a, ld16(a) + v);
}
} // namespace

void Boss::draw(u32 jsr) const {
    c.call(p_stv::f_0600EE28, jsr, s + kRecord);
}

// Each axis moved toward its target by at most its step, the push added.
void Boss::position_step(u32 jsr) const {
    // 0.25 for x and 1.0 for y and z: at x 0 with a target of 10.0, the boss moves to 0.25 and
    // then adds its push. The push is outside the limit, so a jolt can carry it faster or away
    // from the target.
    constexpr u32 kSteps[3] = {0x4000, 0x10000, 0x10000};
    for (u32 axis = 0; axis < 3; axis++) {
        const u32 at = 4 * axis;
        const u32 moved = c.call(p_stv::f_0602E928, jsr + 0x10 * axis, ld32(s + kX + at), ld32(s + kTargetX + at),
                                 kSteps[axis]);
        c.run(jsr + 0x10 * axis + 4, jsr + 0x10 * axis + 0x0E, 6);
        st32(s + kX + at, moved + ld32(s + kPushX + at));
    }
}

// The turn speed eased to 0; the heading turned by it, or eased to 0 once it is.
void Boss::turn() const {
    c.run(0x6B0, 0x6B8, 5);
    st16(s + kTurnSpeed, c.call(p_stv::f_0602E8B2, 0x6BA, lds16(s + kTurnSpeed), 0, 16));
    c.run(0x6BE, 0x6C6, 5);
    // The new speed is tested, not the old one. A speed of 40 falls to 24, then 8, each added to
    // the heading; the next frame it reaches 0 and the heading at once starts back by up to 64.
    if (ld16(s + kTurnSpeed) != 0) {
        c.run(0x6C8, 0x6D0, 5);
        add16(s + kHeading, ld16(s + kTurnSpeed));
    } else {
        c.run(0x6D2, 0x6D8, 4);
        st16(s + kHeading, c.call(p_stv::f_0602E8B2, 0x6DA, lds16(s + kHeading), 0, 64));
    }
}

void Boss::set_up() const {
    SH2Context& ctx = c.ctx;
    c.run(0x8A, 0xC6, 34);
    st8(s + kKind, kBossKind);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kGraphics, kPartPatterns);
    st16(s + kPattern, 1);
    st16(s + kSavedColour, 0x0100);
    st16(s + kColour, 0x0100);
    st8(s + kHitMask, 0x44);
    st8(s + kHitFlags, 0);
    st16(s + kHitShape, 47);
    st8(s + kFlash, 0);
    st8(s + kScoreByte, 2);
    st8(s + kRecord, 0);
    c.call(p_stv::f_06027B5C, 0xC8, s, kBossHitPoints);
    c.run(0xCC, 0xD4, 5);
    st16(s + kPushWeight, 0x7000);
    st16(s + kScale2, 0x0100);
    c.call(p_stv::f_06030BDC, 0xD6, s, kBossPlacement);
    c.run(0xDA, 0xE8, 8);
    st32(s + kTargetX, 0);
    // -32.0, so the boss settles above the zero line while x and z aim for 0.
    st32(s + kTargetY, 0xFFE00000);
    st32(s + kTargetZ, 0);
    // The first and third spawn calls take their last argument from the stack, the second in a
    // register. Neither push is undone until all three calls are made, hence the single step of 8
    // below.
    push(ctx, kPartCount);
    c.call(p_stv::f_0602EFC0, 0xEA, s, kBossRingParts, 0, kPartSlots);
    c.call(p_stv::f_0602EF48, 0xF4, s, kBossFixedParts, kPartSlots, kPartCount);
    push(ctx, kPartCount);
    c.call(p_stv::f_0602F07E, 0xFE, s, kBossDeepParts, 0, kPartSlots);
    ctx.r[15] += 8;
    c.run(0x102, 0x132, 26);
    st16(s + kWord20, 0xFFE0);
    for (u32 a : {kWordB8, kDecayY, kDecayX, kPushZ, kPushY, kPushX})
        st32(s + a, 0);
    for (u32 a : {kTurnSpeed, kHeading, kFightFrames, kPartsDown, kAnswers, kCommand, kWord78})
        st16(s + a, 0);
    c.call(p_stv::f_0605AF4C, 0x134, 3, 0, 1);
    c.call(p_stv::f_0605D80C, 0x13E, 0, 8, 0);
    c.run(0x142, 0x168, 20);
    st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | 0x80);
    // The bit is cleared and then set, so the image ends with it set whatever it held before.
    st16(p_stv::kSpctlImage, ld16(p_stv::kSpctlImage) & ~kSpriteWindow);
    st16(p_stv::kSpctlImage, ld16(p_stv::kSpctlImage) | kSpriteWindow);
    st8(s + kPhase, 1);
    st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
}

void Boss::approach() const {
    c.run(0x1E4, 0x1E8, 3);
    c.call(p_stv::f_060151AC, 0x1EA, s);
    position_step(0x1EE);
    c.run(0x21E, 0x226, 5);
    // Read after the frame's moves: only a 0 in this shared long ends the approach. The command,
    // timer and phase written here are the entry state of the attack cycle's first row.
    if (ld32(p_stv::enemies_bc::kStepClampLong) == 0) {
        c.run(0x228, 0x236, 7);
        st16(s + kCommand, 0x0048);
        st16(s + kTimer, 120);
        st8(s + kPhase, 2);
    }
    // The result isn't used, so the approach can't lead to destruction. It doesn't pass through
    // fight() either, so its frames don't count towards the time limit.
    c.call(p_stv::f_06024998, 0x238, s, hit_block());
    turn();
    draw(0x6E0);
}

void Boss::fight() const {
    c.run(0x372, 0x37C, 6);
    // The status bits 0x0F00 last one frame. Callers read them before coming here, so a part that
    // wants one seen must raise it again before the boss's next turn.
    st16(s + kCommand, ld16(s + kCommand) & 0xF0FF);
    const u32 player = exts8(c.call(p_stv::f_0602E804, 0x37E, s + kRecord));
    c.run(0x382, 0x3A0, 16);
    i32 x = i32(ld32(p_stv::kPlayerPositions + 12 * player));
    // Only the target is limited: a player at 120.0 gives a target of 96.0, and the boss still
    // closes on it by 0.25 a frame.
    if (x > i32(kTargetLimit)) x = i32(kTargetLimit);
    if (x < -i32(kTargetLimit)) x = -i32(kTargetLimit);
    st32(s + kTargetX, u32(x));
    c.call(p_stv::f_060151AC, 0x3A2, s);
    position_step(0x3A6);
    c.run(0x3D6, 0x3DA, 3);
    // The end takes over at once: this frame does no turning, drawing or time count here.
    if (c.call(p_stv::f_06024826, 0x3DC, s, hit_block()) == kDestroyed) return destruction();
    turn();
    draw(0x6E0);
    c.run(0x6E4, 0x6F0, 7);
    add16(s + kFightFrames, 1);
    // The test is strict, so it first passes on frame 7201 of the fight.
    if (i32(lds16(s + kFightFrames)) > i32(kTimeLimit)) time_out();
}

void Boss::attack_cycle() const {
    c.run(0x276, 0x28A, 10);
    const bool permitted = (ld16(s + kCommand) & kAttackPermitted) != 0;
    // Leaves the cycle when the permission bit is missing or half the points are gone: with a
    // start of 1000, at 500 or less. Either way the ring is reloaded and phase 5 waits 30 frames
    // before its volleys.
    if (!permitted || i32(lds16(s + kHitPoints)) <= (i32(lds16(s + kStartPoints)) >> 1)) {
        c.run(0x28C, 0x2B2, 20);
        st16(s + kRingAngle, 0xF000);
        st16(s + kRotationSpeed, 0x0200);
        st16(s + kRadiusGoal, 0x3000);
        st16(s + kVolley, 0);
        st16(s + kCommand, 0x3000);
        st16(s + kTimer, 30);
        st8(s + kPhase, 5);
        return fight();
    }
    const u32 phase = ld8(s + kPhase);
    if (phase >= 2 && phase <= 4) {
        const Cycle& k = kCycle[phase - 2];
        c.run(0x2B4, 0x2C4, 8);
        // The timer stands still while the code is unchanged, so its 120 frames begin once the
        // order has been answered.
        if ((ld16(s + kCommand) & 0xFF) != k.code) {
            c.run(0x2C6, 0x2CE, 5);
            add16(s + kTimer, 0xFFFF);
            if (ld16(s + kTimer) == 0) {
                c.run(0x2D0, 0x2DE, 7);
                st16(s + kCommand, k.next_code);
                st16(s + kTimer, 120);
                st8(s + kPhase, k.next_phase);
            }
        }
    }
    fight();
}

void Boss::volleys() const {
    SH2Context& ctx = c.ctx;
    c.run(0x482, 0x48A, 5);
    if (ld16(s + kTimer) != 0) {
        add16(s + kTimer, 0xFFFF);
        // A timer of 30 gives 29 frames of plain fighting, and the volleys start on the frame that
        // reaches 0. Later frames find 0 and go straight on.
        if (ld16(s + kTimer) != 0) return fight();
    }
    c.run(0x48C, 0x49A, 7);
    st16(s + kCommand, ld16(s + kCommand) & 0x0FFF);
    // The count rises by 2 from 0 to 0x100, so a volley leaves every 16 frames, 8 over 128 frames.
    // Shifted left by 8 the count is also the start angle: 0, 0x2000, 0x4000 and so on to 0xE000.
    if ((ld16(s + kVolley) & 31) == 0) {
        c.run(0x49C, 0x4A6, 6);
        push(ctx, kVolleySlots);
        c.call(p_stv::f_0602F07E, 0x4A8, s, kBossVolley, u32(ld16(s + kVolley)) << 8, kPartSlots);
        ctx.r[15] += 4;
    }
    c.run(0x4AC, 0x4BA, 7);
    add16(s + kVolley, 2);
    if (i32(lds16(s + kVolley)) >= 0x100) {
        c.run(0x4BC, 0x4CE, 9);
        st16(s + kRotationTimer, 60);
        // From phase 6 on this word is no longer a volley count: its low bit holds the ring's
        // direction, and 0 starts it forwards.
        st16(s + kVolley, 0);
        st16(s + kCommand, 0x0020);
        st8(s + kPhase, 6);
    }
    c.run(0x4D0, 0x4D8, 5);
    // A goal of 0x3000 gives a speed of 0x180, so from 0x0200 in steps of 8 the ring settles after
    // 16 frames.
    const u32 target = u32(i32(lds16(s + kRadiusGoal)) >> 5);
    st16(s + kRotationSpeed, c.call(p_stv::f_0602E8B2, 0x4DA, lds16(s + kRotationSpeed), target, 8));
    c.run(0x4DE, 0x4E4, 4);
    add16(s + kRingAngle, ld16(s + kRotationSpeed));
    fight();
}

// Phases 6 to 12: the answered phases, then the rotation step and the fight.
void Boss::answered(u32 phase) const {
    bool rotate = true;
    c.run(0x4E6, 0x4EA, 3);
    switch (phase) {
    case 6:
        // The low four bits count the parts that are down; eight of them bring the next order.
        if ((ld16(s + kPartsDown) & 15) >= 8) {
            c.run(0x500, 0x510, 8);
            st16(s + kCommand, ld16(s + kCommand) | 2);
            st16(s + kTimer, 120);
            st8(s + kPhase, 7);
        }
        break;
    case 7:
        c.run(0x520, 0x52C, 6);
        add16(s + kTimer, 0xFFFF);
        // The extra order goes out on the frame the timer reaches 0, but it doesn't end the phase:
        // only four answers do.
        if (ld16(s + kTimer) == 0) st16(s + kCommand, ld16(s + kCommand) | 4);
        if (i32(lds16(s + kAnswers)) >= 4) {
            c.run(0x540, 0x570, 26);
            st16(s + kRingAngle, 0xF000);
            st16(s + kRotationSpeed, 0x0200);
            st16(s + kRadiusGoal, 0x3000);
            st16(s + kVolley, 0);
            st16(s + kCommand, 0x7000);
            st16(s + kTimer, 30);
            // Clears the low count for the next phases: 8 plus 7 is 15, which the mask turns into
            // 0, while bits 7 to 14 are kept.
            st16(s + kPartsDown, (ld16(s + kPartsDown) + 7) & 0x7F80);
            st8(s + kPhase, 8);
            // The ring has just been reloaded, so this frame skips the rotation step that would
            // change it again.
            rotate = false;
        }
        break;
    case 8:
        c.run(0x57C, 0x588, 6);
        add16(s + kTimer, 0xFFFF);
        if (ld16(s + kTimer) == 0) st16(s + kCommand, ld16(s + kCommand) | 4);
        // fight() wipes the status bits each frame, so finding none means no part has raised one
        // since the boss's last turn.
        if ((ld16(s + kCommand) & kStatusBits) == 0) {
            c.run(0x5A0, 0x5B0, 8);
            st16(s + kCommand, 0x0080);
            st16(s + kTimer, 60);
            st8(s + kPhase, 9);
        }
        break;
    default: {
        // 9 and 11 wait on 0x80, 12 on 0x41.
        const bool twelve = phase == 12;
        c.run(0x5B6, 0x5C2, 6);
        // The pause runs only after the awaited code has gone. Phase 9 leads to 12 and 12 to 11,
        // and from then on 11 and 12 alternate, with 90 frames set on entering 12 and 30 on
        // entering 11.
        if ((ld16(s + kCommand) & 0xFF) == (twelve ? 0x41u : 0x80u)) break;
        add16(s + kTimer, 0xFFFF);
        if (ld16(s + kTimer) != 0) break;
        c.run(0x5C4, 0x5D2, 7);
        st16(s + kCommand, twelve ? 0x0080 : 0x0041);
        st16(s + kTimer, twelve ? 30 : 90);
        st8(s + kPhase, twelve ? 11 : 12);
        break;
    }
    }
    if (!rotate) return fight();

    c.run(0x60A, 0x614, 6);
    const u32 speed = u32(i32(lds16(s + kRadiusGoal)) >> 5);
    u32 next;
    // An even word eases the speed towards the positive goal and an odd one towards its negative,
    // 8 at a time, so a reversal passes through 0 instead of jumping.
    if ((ld16(s + kVolley) & 1) == 0)
        next = c.call(p_stv::f_0602E8B2, 0x616, lds16(s + kRotationSpeed), speed, 8);
    else
        next = c.call(p_stv::f_0602E928, 0x622, lds16(s + kRotationSpeed), 0 - speed, 8);
    c.run(0x626, 0x634, 8);
    st16(s + kRotationSpeed, next);
    add16(s + kRingAngle, ld16(s + kRotationSpeed));
    add16(s + kRotationTimer, 0xFFFF);
    if (ld16(s + kRotationTimer) == 0) {
        const u32 first = c.random(0x636);
        c.run(0x63A, 0x640, 4);
        // The next change comes after 60 to 315 frames.
        st16(s + kRotationTimer, (first & 0xFF) + 60);
        const u32 second = c.random(0x642);
        c.run(0x646, 0x650, 6);
        // The mask leaves bit 12 out, so the goal lands in 0x3000 to 0x3FFF or 0x5000 to 0x5FFF,
        // giving speeds of 0x180 to 0x1FF or 0x280 to 0x2FF.
        st16(s + kRadiusGoal, (second & 0x2FFF) + 0x3000);
        const u32 third = c.random(0x652);
        c.run(0x656, 0x65E, 5);
        // The direction flips only when both low bits are 0, one draw in four for even random
        // values.
        if ((third & 3) == 0) st16(s + kVolley, ld16(s + kVolley) ^ 1);
    }
    fight();
}

} // namespace boss

namespace {
using namespace boss;
// The dispatch offsets of the loaded image's phase table.
namespace at {
constexpr u32 kSetUp = 0x036, kApproach = 0x190, kAttack = 0x222, kVolleys = 0x42E, kParts = 0x4CC;
constexpr u32 kAnswers = 0x50C, kStatus = 0x568, kFirstWait = 0x5A2, kSecondWait = 0x5CE;
constexpr u32 kExplosion = 0x6EC, kEscape = 0xA04;
} // namespace at
constexpr u32 kPhases = 15;
} // namespace

void f_060E0EC0(SH2Context& ctx) {
    const StageCode c(ctx, r_060E0EC0);
    u32* r = ctx.r;
    save(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    r[15] -= kFrameBytes;
    c.run(0x00, 0x52, 40);
    // The eight longs are copied afresh each frame, so a change made to the stack copy doesn't
    // last into the next.
    copy_longs(r[15] + kHitCopy, kBossHitBlock, 8);
    const u32 s = r[14] = r[4];
    // Held for the whole frame, as the game's code keeps them.
    r[8] = 0x0600EE28;
    r[9] = 0xFF;
    r[10] = 0x0602E928;
    r[11] = 0x06058176;
    r[12] = 0x0602E8B2;
    r[13] = 0;
    r[4] = 0x80;
    r[5] = 30;
    r[6] = 0x41;
    r[7] = 4;
    const Boss b{c, s};
    const u32 phase = ld8(s + kPhase);
    // A phase of 15 or more does nothing and goes straight to the exit.
    if (phase < kPhases) {
        c.run(0x54, 0x66, 10);
        const u32 d = ld16(kBossPhaseTable + 2 * phase);
        // The choice is made on the table's offset, not the phase number, so phases sharing an
        // offset share a method; answered() then gets one number standing for the group, such as 9
        // for both 9 and 11.
        switch (d) {
        case at::kSetUp: b.set_up(); break;
        case at::kApproach: b.approach(); break;
        case at::kAttack: b.attack_cycle(); break;
        case at::kVolleys: b.volleys(); break;
        case at::kParts: b.answered(6); break;
        case at::kAnswers: b.answered(7); break;
        case at::kStatus: b.answered(8); break;
        case at::kFirstWait: b.answered(9); break;
        case at::kSecondWait: b.answered(12); break;
        case at::kExplosion: b.explosion(); break;
        case at::kEscape: b.escape(); break;
        // An offset not listed is sign-extended, added to the base and jumped to, so the frame
        // built above is still on the stack when control leaves.
        default: return jump_via(ctx, kBossPhaseBase + exts16(d));
        }
    }
    c.run(0xB84, 0xB94, 12);
    // Undoes the entry in reverse: the frame must be given back before the registers saved above
    // it can be restored.
    r[15] += kFrameBytes;
    restore(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    rts(ctx);
}

} // namespace p_arcade_2
