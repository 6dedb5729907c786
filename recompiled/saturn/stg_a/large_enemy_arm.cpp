// The large enemy's arm: rides on the enemy, takes the pose its commanded
// action needs, then acts for 180 frames (volleys at intervals, charged
// volleys fed by gathering sparks, or the beam), reporting its heading as a
// push to the enemy. Every frame it turns toward the aim of its aim mode,
// kept within 1/16 turn of the enemy's heading, follows the enemy's hit
// flash and draws itself. On command -1 it breaks off, fires, scatters
// debris, removes the beams and flies off until it explodes.
#include "recompiled/saturn/stg_a/effect_objects.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_stg_a {

// Reads a command word from the enemy each frame, with the action in its low byte and the aim mode
// in its high byte, and moves through phases: set-up (0), waiting (1), posing (2), arming (3) and
// acting (4), then back to 1 with the command cleared. A command of -1 in phases 0 to 6 forces
// phase 7, which leads into the free flight of phase 8. Aiming runs in every phase except those
// last two. The enemy and arm share the command and report words, one of each per arm index.
Routine r_060E094C{module, 0x060E094C, f_060E094C, 780};

namespace {
using namespace obj;

constexpr u32 kChild = 12;
constexpr u32 kVelocity = 64;
constexpr u32 kVelocityZ = 72;
constexpr u32 kIndex = kWord112;
constexpr u32 kReported = kWord114;
constexpr u32 kCommand = 122;
constexpr u32 kBandValue = 124;
constexpr u32 kActionTimer = 126;
constexpr u32 kSpin = 128;
constexpr u32 kCharge = 130; // the flight timer after the break-off
constexpr u32 kInterval = 150;
constexpr u32 kIntervalReload = 151;
constexpr u32 kGatheringPoint = 164;

// The enemy's words.
namespace parent_slot {
constexpr u32 kAimTarget = 90;
constexpr u32 kAimStep = 92;
constexpr u32 kReports = 116;
constexpr u32 kCommands = 122;
constexpr u32 kCounter = 126;
// From this phase of the enemy on, arming and acting do nothing, though the arm still aims and
// draws.
constexpr u32 kDestroyedPhase = 15;
} // namespace parent_slot

constexpr u32 kArmKind = 0x7E;
constexpr u32 kArmColour = 0x2200;
constexpr u32 kArmDrawing = 0x060E7C24;
constexpr u32 kSetUpScript = 0x060E6110;
constexpr u32 kBreakCommand = 0xFFFFFFFF;
constexpr u32 kLinkBroken = 0xFFFFFFFF;
constexpr u32 kActionFrames = 180;
constexpr u32 kSpark = 0x060E04AC;
constexpr u32 kBeam = 0x060E198C;
constexpr u32 kExplosion = 0x0602C28C;
constexpr u32 kSwayTable = 0x060E6298;
constexpr i32 kHeadingLimit = 0x1000;

// Phase 1's table: script (0: none) and phase by action row and pose class.
struct PoseStep {
    u32 script, phase;
};
constexpr PoseStep kPoseSteps[3][3] = {
    {{0x060E60F8, 2}, {0, 3}, {0x060E60B0, 2}}, // actions 1 and 2
    {{0, 3}, {0x060E6080, 2}, {0x060E60C8, 2}}, // action 3
    {{0x060E60E0, 2}, {0x060E6098, 2}, {0, 3}}, // action 4
};

// Per action 1, 2, 4: shot list, interval reloads and band values by band.
struct Volley {
    u32 list, reloads, values;
};
constexpr Volley kVolley1{0x060E6218, 0x060E61B8, 0x060E61C0};
constexpr Volley kVolley2{0x060E61D8, 0x060E61A8, 0x060E61B0};
constexpr Volley kVolley4{0x060E6238, 0x060E61C8, 0x060E61D0};
constexpr u32 kBeamList0 = 0x060E6258;
constexpr u32 kBeamList1 = 0x060E6278;

namespace at {
constexpr u32 kPlace = 0x22;
constexpr u32 kSetUpScript = 0x76;
constexpr u32 kPose = 0x8C;
constexpr u32 kPoseScript = 0xC4;
constexpr u32 kScriptStep = 0xE2;
constexpr u32 kFirstDelay = 0x130;
constexpr u32 kCharge2 = 0x15A;
constexpr u32 kBeamSpawn = 0x1A2;
constexpr u32 kCharge4 = 0x1C8;
constexpr u32 kSparkSpawn = 0x292;
constexpr u32 kFireInterval = 0x2C2;
constexpr u32 kVolley = 0x2F0;
constexpr u32 kBurst = 0x34A;
constexpr u32 kSpeedRandom = 0x352;
constexpr u32 kAngleRandom = 0x366;
constexpr u32 kSpinRandom = 0x376;
constexpr u32 kDebris = 0x3A4;
constexpr u32 kVector = 0x3B0;
constexpr u32 kSound = 0x3B8;
constexpr u32 kRemoveBeams = 0x3C6;
constexpr u32 kTimerRandom = 0x3CE;
constexpr u32 kMove = 0x3EA;
constexpr u32 kSway = 0x47C;
constexpr u32 kAimPlayer = 0x4AA;
constexpr u32 kTurn = 0x4D4;
constexpr u32 kLimit = 0x4EE;
constexpr u32 kColour = 0x52E;
constexpr u32 kGathering = 0x540;
} // namespace at

u32 band() {
    return ld32(p_mnk::kGameProgress) >> 5;
}
u32 parent(u32 s) {
    return ld32(s + kParent);
}
u32 index(u32 s) {
    return lds16(s + kIndex);
}
u32 action(u32 s) {
    return ld16(s + kCommand) & 0xFF;
}

// Spawns a list of shots and returns the last one, 0 meaning none. The first four arguments travel
// in registers; the 64 is a fifth, pushed here and dropped after the call.
u32 spawn_list(const OverlayCode& c, u32 s, u32 list, u32 jsr) {
    push(c.ctx, 64);
    const u32 last = c.call(p_mnk::f_06032562, jsr, s, list, 0, 256);
    c.ctx.r[15] += 4;
    return last;
}
// Writes the heading into this arm's own report word, two bytes apart by index.
void report(u32 s) {
    st16(parent(s) + parent_slot::kReports + 2 * index(s), ld16(s + kHeading));
}

void set_up(const OverlayCode& c, u32 s) {
    st8(s + kKind, kArmKind);
    st16(s + kDrawMode, 0xA0);
    st16(s + kPattern, 5);
    st16(s + kColour, kArmColour);
    st16(s + kBaseColour, kArmColour);
    st32(s + kPatternTable, kArmDrawing);
    st16(s + kBaseScale, 0x180);
    st16(s + kHitShape, 0);
    st8(s + kHitFlags, 0x20);
    st8(s + kHitMask, 0);
    c.call(p_mnk::f_0601617C, at::kSetUpScript, s + kRecord, kSetUpScript);
    st8(s + kPhase, 1);
}

void idle(const OverlayCode& c, u32 s, u32 command) {
    const u32 a = command & 0xFF;
    // An action of 0 or above 4 keeps the arm waiting in phase 1.
    if (a == 0 || a > 4) return;
    const u32 k = c.call(f_060E090A, at::kPose, s);
    // Without a usable pose class the phase stays 1, so the same command is tried again next
    // frame.
    if (k > 2) return;
    // Actions 1 and 2 share row 0, 3 takes row 1 and 4 takes row 2. Action 3 with class 0 thus
    // finds no script and arms next frame, while class 1 plays a script first.
    const u32 row = a <= 2 ? 0 : a - 2;
    const PoseStep& step = kPoseSteps[row][k];
    if (step.script != 0) c.call(p_mnk::f_0601617C, at::kPoseScript, s + kRecord, step.script);
    st8(s + kPhase, step.phase);
}

void arm_volley(u32 s, const Volley& v) {
    st16(s + kBandValue, ld8(v.values + band()));
    st8(s + kIntervalReload, ld8(v.reloads + band()));
}

// Prepares the counters that acting will use, according to the action in this frame's command, and
// starts the 180-frame run.
void arming(const OverlayCode& c, u32 s) {
    if (ld8(parent(s) + kPhase) >= parent_slot::kDestroyedPhase) return;
    switch (action(s)) {
    case 1:
        arm_volley(s, kVolley1);
        // A first delay of 1 to 32, never 0.
        st8(s + kInterval, (c.random(at::kFirstDelay) & 0x1F) + 1);
        break;
    case 2:
        // Charging time for the sparks. The interval of 1 set below starts to count only after the
        // charge has run out, because acting returns early until then.
        st16(s + kCharge, c.call(p_mnk::f_0602AF0C, at::kCharge2, 90, 40));
        arm_volley(s, kVolley2);
        st8(s + kInterval, 1);
        break;
    case 3:
        st32(s + kChild, spawn_list(c, s, index(s) == 0 ? kBeamList0 : kBeamList1, at::kBeamSpawn));
        // Lets acting report the heading once for this beam.
        st16(s + kReported, 0);
        break;
    case 4:
        st16(s + kCharge, c.call(p_mnk::f_0602AF0C, at::kCharge4, 70, 20));
        arm_volley(s, kVolley4);
        st8(s + kInterval, 1);
        break;
    default:
        break;
    }
    st16(s + kActionTimer, kActionFrames);
    st8(s + kPhase, 4);
}

void acting(const OverlayCode& c, u32 s) {
    const u32 p = parent(s);
    if (ld8(p + kPhase) >= parent_slot::kDestroyedPhase) return;
    const u32 t = ld16(s + kActionTimer);
    st16(s + kActionTimer, t - 1);
    // Tests the value from before the decrement, so the arm acts on 180 frames and goes back to
    // waiting on the next one. Clearing the enemy's word stops the same command from starting
    // again.
    if (t == 0) {
        st8(s + kPhase, 1);
        st16(p + parent_slot::kCommands + 2 * index(s), 0);
        return;
    }
    const u32 a = action(s);
    if (a == 3) {
        // The beam pushes only once: when its child reaches phase 2, the heading is reported and
        // the word is marked. No volley is fired in this action.
        if (ld8(ld32(s + kChild) + kPhase) == 2 && ld16(s + kReported) == 0) {
            st16(s + kReported, 0xFFFF);
            st16(p + parent_slot::kReports + (index(s) == 0 ? 0 : 2), ld16(s + kHeading));
        }
        return;
    }
    if ((a == 2 || a == 4) && ld16(s + kCharge) != 0) {
        st16(s + kCharge, ld16(s + kCharge) - 1);
        const u32 spark = c.call(p_mnk::f_060323E8, at::kSparkSpawn, s, kSpark, 320, 64);
        // The spawn can give 0, and then there is no spark to colour.
        if (spark != 0) st16(spark + kColour, a == 2 ? 0x0690 : 0x0050);
        return;
    }
    if (c.call(p_mnk::f_0602B56C, at::kFireInterval, s) != 0) return;
    if (a == 1) {
        spawn_list(c, s, kVolley1.list, at::kVolley);
    } else if (a == 2 || a == 4) {
        // A charged volley is reported only if it produced a shot; the volleys of action 1 are not
        // reported at all.
        if (spawn_list(c, s, a == 2 ? kVolley2.list : kVolley4.list, at::kVolley) != 0) report(s);
    }
}

// Picks the random flight once, then moves on to phase 8. The caller falls through into that
// phase, so the first flight step happens on the same frame.
void break_off(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.call(p_mnk::f_06032014, at::kBurst, s + kRecord, kSwivelBreakShot, 256, 64);
    // From 0x8000 to 0xFFFF, which is 0.5 to just under 1.0 in 16.16. It is used both for z and
    // for the velocity along the flight angle.
    const u32 v = (c.random(at::kSpeedRandom) & 0x7FFF) + 0x8000;
    st32(s + kVelocityZ, v);
    u32 h = (c.random(at::kAngleRandom) & 0x3F00) + 0x3800;
    st16(s + kSpin, (c.random(at::kSpinRandom) & 7) + 2);
    // Arm 0 gets the negated angle and spin, so the two sides fly off and turn in mirrored
    // directions.
    if (index(s) == 0) {
        h = 0 - h;
        st16(s + kSpin, 0 - ld16(s + kSpin));
    }
    push(ctx, 0x0690);
    c.call(p_mnk::f_0602BF68, at::kDebris, s + kX, 10, h, 0x1000);
    ctx.r[15] += 4;
    c.call(p_mnk::f_06016476, at::kVector, s + kVelocity, h, v);
    c.call(p_mnk::f_060120EC, at::kSound, 0x45);
    c.call(p_mnk::f_06007D94, at::kRemoveBeams, kBeam, 256, 64);
    // The charge word now counts the flight, 75 to 138 frames; the charge itself is no longer
    // needed.
    st16(s + kCharge, (c.random(at::kTimerRandom) & 0x3F) + 75);
    st8(s + kPhase, 8);
}

void aim(const OverlayCode& c, u32 s, u32 command) {
    SH2Context& ctx = c.ctx;
    const u32 p = parent(s);
    // The signed high byte: a command of 0x0302 is action 2 with aim mode 3.
    const u32 mode = u32(i32(i16(command)) >> 8);
    // Modes 0 to 5 overwrite both values, so these starting ones, the current r5 and r6, count
    // only for another mode.
    u32 target = ctx.r[5], step = ctx.r[6];
    switch (mode) {
    case 0:
        target = lds16(p + kHeading);
        step = 0x100;
        break;
    case 1:
        target = lds16(p + parent_slot::kAimTarget);
        step = lds16(p + parent_slot::kAimStep);
        break;
    case 2:
    case 3:
        // Here the enemy's step word acts as a spread: a target of 0x4000 and a spread of 0x200
        // send arm 0 to 0x4200 and the other to 0x3E00.
        target = index(s) == 0 ? lds16(p + parent_slot::kAimTarget) + lds16(p + parent_slot::kAimStep)
                               : lds16(p + parent_slot::kAimTarget) - lds16(p + parent_slot::kAimStep);
        step = 0x80;
        break;
    case 4: {
        const u32 r = c.remainder(at::kSway, lds16(p + parent_slot::kCounter), 64);
        // A signed table byte times 128 swings the target around the enemy's heading; a byte of 32
        // gives 0x1000, the full limit below.
        target = lds8(kSwayTable + r) * 128 + lds16(p + kHeading);
        step = 0x100;
        break;
    }
    case 5: {
        const u32 d = c.call(p_mnk::f_06031ADC, at::kAimPlayer, s + kRecord);
        // Turns the byte aim by half a turn and widens it to 16 bits, so 0x20 becomes 0xA000.
        target = (exts8(d) + 0x80) * 256;
        step = 0x40;
        break;
    }
    default:
        break;
    }
    st16(s + kHeading, c.call(p_mnk::f_06031D96, at::kTurn, lds16(s + kHeading), target, step));
    // The limit is applied after the turn, whatever the mode. With the enemy at 0x2000 and the arm
    // at 0x3400 the difference is 0x1400, so the arm is put back to 0x3000.
    const u32 difference = lds16(s + kHeading) - lds16(p + kHeading);
    if (i32(c.call(p_mnk::f_06056D1C, at::kLimit, difference)) > kHeadingLimit)
        st16(s + kHeading, ld16(p + kHeading) + (i32(difference) > 0 ? kHeadingLimit : 0 - kHeadingLimit));
    c.call(p_mnk::f_06027790, at::kColour, p + kRecord, s + kRecord, 0x0500);
}
} // namespace

void f_060E094C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E094C);
    const u32 s = ctx.r[4];
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
    };

    st16(s + kCommand, ld16(parent(s) + parent_slot::kCommands + 2 * index(s)));
    const u32 command = lds16(s + kCommand);
    // Only an attached arm is placed on the enemy or can be told to break off; in phases 7 and 8
    // it keeps its own position.
    if (ld8(s + kPhase) <= 6) {
        if (c.call(p_mnk::f_06015D48, at::kPlace, s) == kLinkBroken) {
            st8(s + kKind, 0);
            leave();
            return rts(ctx);
        }
        if (command == kBreakCommand) st8(s + kPhase, 7);
    }

    bool tail = true;
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        break;
    case 1:
        idle(c, s, command);
        break;
    case 2:
        if (i32(c.call(p_mnk::f_0601612A, at::kScriptStep, s + kRecord)) < 0) st8(s + kPhase, 3);
        break;
    case 3:
        arming(c, s);
        break;
    case 4:
        acting(c, s);
        break;
    case 7:
        break_off(c, s);
        [[fallthrough]];
    case 8: {
        c.call(p_mnk::f_06016330, at::kMove, s);
        const u32 t = ld16(s + kCharge);
        st16(s + kCharge, t - 1);
        // The stack is unwound before the two arguments are set, and the jump then returns
        // straight to this routine's caller.
        if (t == 0) {
            leave();
            ctx.r[4] = kExplosion;
            ctx.r[5] = s;
            return jump(ctx, p_mnk::f_06007EC8);
        }
        st16(s + kHeading, ld16(s + kHeading) + ld16(s + kSpin));
        tail = false;
        break;
    }
    default:
        break;
    }
    if (tail) aim(c, s, command);
    // Worked out after the heading has its final value for the frame, at a distance of -0.5, and
    // in flight as well.
    c.call(p_mnk::f_060160E0, at::kGathering, s + kX, s + kGatheringPoint, lds16(s + kHeading), 0xFFFF8000);
    leave();
    ctx.r[4] = s + kRecord;
    jump(ctx, p_mnk::f_0600F03E);
}

} // namespace p_stg_a
