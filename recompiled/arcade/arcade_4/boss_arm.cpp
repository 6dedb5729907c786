// An arm of the stage 2 boss: hangs on the boss at its offset, aims as the
// boss's command word says while staying within a sixteenth of a turn of the
// boss's own angle, brings its sprite into the posture an action needs, runs
// the action (volleys, a charge of particles, a watched spawn), reports its
// angle to the boss when it fires, and falls away and explodes when the boss
// orders its destruction.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_4 {

// The first routine turns a sprite pattern into a posture number, and the second asks it which
// animation must run before an action. On each call an arm copies its own command word from the
// boss, steps its phase, turns to its aim, finds its muzzle point and jumps to the draw queue. A
// finished action clears the word in the boss, which frees the arm for another order. A destroy
// command moves the arm to phases that no longer follow the boss and end in an explosion.
Routine r_060E08CA{module, 0x060E08CA, f_060E08CA, 33};
Routine r_060E090C{module, 0x060E090C, f_060E090C, 780};

void f_060E08CA(SH2Context& ctx) {
    enter(ctx, r_060E08CA);
    ctx.r[15] -= 28;
    const u32 frame = ctx.r[15];
    // The table is 13 words, 26 bytes, so six longs and one word are copied into a frame rounded
    // up to 28.
    copy_longs(frame, kArmPostures, 24);
    st16(frame + 24, ld16(kArmPostures + 24));
    const u32 pattern = ld16(ctx.r[4] + slot::kPattern);
    // The pattern is compared unsigned, so a number past the table, or a negative one, takes the
    // last entry, 12.
    ctx.r[0] = lds16(frame + 2 * (pattern >= 12 ? 12 : pattern));
    ctx.r[15] += 28;
    rts(ctx);
}

namespace {
namespace f = slot;
using p_stv::kGameProgress;
constexpr u32 kArmKind = 126, kArmColour = 0x2200, kFlashColour = 0x0500;
constexpr u32 kSpawned = 12, kLatch = 114, kCommand = 122, kActionParam = 124, kTimer = 126;
// The word at 130 has two uses: charge particles still to send during an action, and later the
// calls left before the explosion.
constexpr u32 kSpinStep = 128, kCount = 130, kFireCountdown = 150, kFireInterval = 151;
constexpr u32 kMuzzle = 164;
// Reports and commands are word arrays indexed by arm: arm 1 reports at 118 and takes its commands
// from 124.
constexpr u32 kBossAim = 90, kBossSpread = 92, kBossWave = 126, kBossReports = 116, kBossCommands = 122;
constexpr u32 kBossPaused = 15;
constexpr u32 kDestroy = 0xFFFFFFFF;
constexpr u32 kClamp = 0x1000;
constexpr u32 kDeathShots = 0x060E6210;
constexpr u32 kBreakSound = 69, kDebrisColour = 1680;
constexpr u32 kActionFrames = 180;

struct Tables {
    u32 param, interval;
};
// Actions 1, 2 and 4: the rank tables of word +124 and of the fire interval.
constexpr Tables kVolleyTables{0x060E60F8, 0x060E60F0};
constexpr Tables kChargeTables{0x060E60E8, 0x060E60E0};
constexpr Tables kBrightChargeTables{0x060E6108, 0x060E6100};

// Holds what stays fixed for one call; whatever must last until the next call is kept in the slot
// or in the boss.
struct Arm {
    SH2Context& ctx;
    const Calls& c;
    u32 obj, boss;
    u32 i; // the arm index, sign-extended

    // The low byte is the action and the high byte the aim mode, so 0x0203 asks for action 3 while
    // aiming by mode 2.
    u32 action() const { return ld16(obj + kCommand) & 0xFF; }
    void phase(u32 p) const { st8(obj + f::kPhase, p); }
    u32 report_word() const { return boss + kBossReports + 2 * i; }
    u32 spawn(u32 list, u32 at) const { return c.call5(p_stv::f_0602F07E, at, obj, list, 0, 256, 64); }
    void start(u32 script, u32 at) const {
        c.call(p_stv::f_060141CC, at, obj + f::kRecord, script);
        phase(2);
    }

    void set_up() const {
        st8(obj + f::kKind, kArmKind);
        st16(obj + f::kDrawFlags, 160);
        st16(obj + f::kPattern, 5);
        st16(obj + f::kColour, kArmColour);
        st16(obj + f::kBaseColour, kArmColour);
        st32(obj + f::kDrawData, kArmDrawData);
        st16(obj + f::kScale2, 0x180);
        st16(obj + 142, 0);
        st8(obj + f::kScoreFlags, 32);
        st8(obj + f::kHitKinds, 0);
        c.call(p_stv::f_060141CC, 0xB6, obj + f::kRecord, kArmFirstScript);
        phase(1);
    }

    void idle() const {
        const u32 a = action();
        if (a == 0) return;
        ctx.r[10] = 2;
        if (a > 4) return;
        // The mask turns a negative table entry into a large number, which the range test below
        // rejects; the arm then stays idle.
        const u32 posture = c.call(f_060E08CA, 0xD4, obj) & 0xFFFF;
        // By posture 0, 1, 2: the script to start, or 0 when it is already right.
        static constexpr u32 kScripts[3][3] = {
            {kArmTo1From0, 0, kArmTo1From2}, // actions 1 and 2 need posture 1
            {0, kArmTo0From1, kArmTo0From2}, // action 3 needs posture 0
            {kArmTo2From0, kArmTo2From1, 0}, // action 4 needs posture 2
        };
        if (posture > 2) return;
        // Action 4 in posture 0 picks row 2, column 0, the script from 0 to 2. Actions 1 and 2
        // share row 0.
        const u32 script = kScripts[a <= 2 ? 0 : a - 2][posture];
        if (script == 0)
            phase(3);
        else
            start(script, 0x110);
    }

    void posture_change() const {
        // A negative result marks the end of the posture script; the action is set up on the next
        // call.
        if (i32(c.call(p_stv::f_0601417A, 0x180, obj + f::kRecord)) < 0) phase(3);
    }

    void tables(const Tables& t, u32 level) const {
        st16(obj + kActionParam, ld8(t.param + level));
        st8(obj + kFireInterval, ld8(t.interval + level));
    }

    void action_set_up() const {
        // From phase 15 of the boss the arm waits here with nothing set up, though it still aims
        // and is drawn.
        if (ld8(boss + f::kPhase) >= kBossPaused) return;
        ctx.r[9] = kGameProgress;
        const u32 level = ld32(kGameProgress) >> 5;
        switch (action()) {
        case 1:
            tables(kVolleyTables, level);
            // The first volley comes after a random count of 1 to 32, while the charged actions
            // use 1 because their particles already delay them.
            st8(obj + kFireCountdown, (c.random(0x1C8) & 31) + 1);
            break;
        case 2:
            st16(obj + kCount, c.call(p_stv::f_06027BEC, 0x1DA, 90, 40));
            tables(kChargeTables, level);
            st8(obj + kFireCountdown, 1);
            break;
        case 3:
            // The spawned object is remembered because run_action watches its phase; the latch
            // starts clear so that its shot is reported once.
            st32(obj + kSpawned, spawn(i == 0 ? kArmWatchedList0 : kArmWatchedList1, 0x222));
            st16(obj + kLatch, 0);
            break;
        case 4:
            st16(obj + kCount, c.call(p_stv::f_06027BEC, 0x23A, 70, 20));
            tables(kBrightChargeTables, level);
            st8(obj + kFireCountdown, 1);
            break;
        default: break;
        }
        st16(obj + kTimer, kActionFrames);
        phase(4);
    }

    void run_action() const {
        if (ld8(boss + f::kPhase) >= kBossPaused) return;
        const u32 t = ld16(obj + kTimer);
        st16(obj + kTimer, t - 1);
        // Tested before the decrement takes effect, so 180 calls do work and the next one ends the
        // action. While the boss is paused this count stands still.
        if (u16(t) == 0) {
            phase(1);
            // Clears the whole word, so the aim mode also falls back to 0 and the arm follows the
            // boss's heading until a new order comes.
            st16(boss + kBossCommands + 2 * i, 0);
            return;
        }
        const u32 a = action();
        if (a == 3) {
            const u32 spawned = ld32(obj + kSpawned);
            // Reports the heading when the spawned object reaches phase 2; the latch stops later
            // calls from reporting again.
            if (ld8(spawned + f::kPhase) == 2 && ld16(obj + kLatch) == 0) {
                st16(obj + kLatch, 0xFFFF);
                st16(i == 0 ? boss + kBossReports : boss + kBossReports + 2, ld16(obj + f::kHeading));
            }
            return;
        }
        if ((a == 2 || a == 4) && ld16(obj + kCount) != 0) {
            // Counts down even when no particle could be made. The charge uses up action time: a
            // count of 90 leaves 90 of the 180 calls for volleys.
            st16(obj + kCount, ld16(obj + kCount) - 1);
            const u32 particle = c.call(p_stv::f_0602EF04, 0x2D6, obj, kChargeParticleHandler, 320, 64);
            if (particle != 0) st16(particle + f::kColour, a == 2 ? 0x0690 : 0x0050);
            return;
        }
        // A nonzero result means this call does not fire.
        if (c.call(p_stv::f_0602824C, 0x2F6, obj) != 0) return;
        u32 list = 0;
        switch (a) {
        case 1: spawn(kArmVolley, 0x30A); return;
        case 2: list = kArmChargeVolley; break;
        case 4: list = kArmBrightVolley; break;
        default: return;
        }
        // The heading is reported only if something was spawned, and it is the value from before
        // this call's aim step. The plain volley of action 1 returns earlier and reports nothing.
        if (spawn(list, 0x320) != 0) st16(report_word(), ld16(obj + f::kHeading));
    }

    void destroy() const {
        c.call(p_stv::f_0602EB30, 0x3B0, obj + f::kRecord, kDeathShots, 256, 64);
        // The speed is 0x8000 to 0xFFFF, a half to just under one in 16.16 fixed point, and serves
        // both as the z velocity and as the speed along the chosen angle.
        const u32 s = (c.random(0x3B6) & 0x7FFF) + 0x8000;
        st32(obj + f::kVelZ, s);
        u32 a = (c.random(0x3C4) & 0x3F00) + 0x3800;
        st16(obj + kSpinStep, (c.random(0x3D0) & 7) + 2);
        // Arm 0 mirrors the other arm: angle and spin are both negated, so a step of 5 becomes
        // 0xFFFB and turns it the other way through 16-bit wrap.
        if (i == 0) {
            a = 0u - a;
            st16(obj + kSpinStep, 0u - ld16(obj + kSpinStep));
        }
        c.call5(p_stv::f_06028C48, 0x3F4, obj + f::kX, 10, a, 0x1000, kDebrisColour);
        c.call(p_stv::f_060144C6, 0x402, obj + f::kVelX, a, s);
        c.call(p_stv::f_06011B44, 0x40A, kBreakSound);
        c.call(p_stv::f_06005E34, 0x416, kArmBeamHandler, 256, 64);
        // Sets 75 to 138 calls of falling; the current call already uses the first, since phase 8
        // runs straight after.
        st16(obj + kCount, (c.random(0x41C) & 63) + 75);
        phase(8);
    }

    // The target and the largest step of the aim mode; another mode keeps
    // the registers as they stand.
    void aim(u32 command) const {
        u32 target = ctx.r[5], step = ctx.r[6];
        const u32 b94 = lds16(boss + f::kHeading);
        switch (i32(command) >> 8) {
        case 0: target = b94, step = 256; break;
        case 1: target = lds16(boss + kBossAim), step = lds16(boss + kBossSpread); break;
        case 2:
        case 3:
            // The spread opens the arms to opposite sides of the boss's aim: with an aim of 0x4000
            // and a spread of 0x0800, arm 0 heads for 0x4800 and the other for 0x3800.
            target = i == 0 ? lds16(boss + kBossAim) + lds16(boss + kBossSpread)
                            : lds16(boss + kBossAim) - lds16(boss + kBossSpread);
            step = 128;
            break;
        case 4: {
            const u32 k = c.call_r1_r0(p_stv::f_060531F4, 0x4D6, lds16(boss + kBossWave), 64);
            // Each wave unit is worth 128 angle units, so an entry of 10 swings the arm 1280 from
            // the boss's heading.
            target = b94 + 128 * lds8(kArmAimWave + k);
            step = 256;
            break;
        }
        case 5: {
            const u32 d = exts8(c.call(p_stv::f_0602E5F8, 0x4F2, obj + f::kRecord));
            // Widens an 8-bit direction to 16 bits and adds half a turn: 32 becomes 160 * 256 =
            // 0xA000.
            target = 256 * (d + 128);
            step = 64;
            break;
        }
        default: break;
        }
        st16(obj + f::kHeading, c.call(p_stv::f_0602E8B2, 0x50A, lds16(obj + f::kHeading), target, step));
        const u32 locals = ctx.r[15];
        st16(locals + 4, ld16(obj + f::kHeading));
        st16(locals, ld16(boss + f::kHeading));
        // The limit is applied after the turn and holds in every aim mode. With the boss at 0x2000
        // and the arm at 0x3800 the difference of 0x1800 is too large, so the arm is set to
        // 0x3000; exactly 0x1000 is left alone.
        const u32 d = lds16(locals + 4) - lds16(locals);
        if (i32(c.call(p_stv::f_0605376C, 0x52A, d)) > i32(kClamp))
            st16(obj + f::kHeading, i32(d) > 0 ? lds16(locals) + kClamp : lds16(locals) - kClamp);
        c.call(p_stv::f_060245D0, 0x552, boss + f::kRecord, obj + f::kRecord, kFlashColour);
    }

    void muzzle() const {
        // Runs after aiming or spinning so that the stored point matches the heading about to be
        // drawn.
        c.call(p_stv::f_06014130, 0x564, obj + f::kX, obj + kMuzzle, lds16(obj + f::kHeading), 0xFFFF8000);
    }
};
} // namespace

void f_060E090C(SH2Context& ctx) {
    enter(ctx, r_060E090C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E090C.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    // Both exits by jump need the frame and saved registers restored first, because the routine
    // jumped to returns straight to this routine's caller.
    auto leave = [&] {
        ctx.r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 boss = ctx.r[13] = ld32(obj + f::kParent);
    const Arm arm{ctx, c, obj, boss, lds16(obj + f::kParam)};
    const u32 command = ld16(boss + kBossCommands + 2 * arm.i);
    st16(obj + kCommand, command);
    ctx.r[8] = exts16(command);
    // From phase 7 on the arm is detached, so it skips the attachment call and cannot be sent to
    // phase 7 a second time.
    if (ld8(obj + f::kPhase) <= 6) {
        if (c.call(p_stv::f_06013D98, 0x36, obj) == 0xFFFFFFFF) {
            st8(obj + f::kKind, 0);
            leave();
            return rts(ctx);
        }
        // The command was sign-extended, so the word 0xFFFF compares equal to the destroy value.
        // The switch below then acts on phase 7 in this same call.
        if (ctx.r[8] == kDestroy) arm.phase(7);
    }
    ctx.r[9] = 0x060141CC;
    ctx.r[10] = 0x06058176;
    ctx.r[11] = 0x1000;
    ctx.r[12] = 0x100;
    ctx.r[4] = 15;
    bool aims = true;
    switch (ld8(obj + f::kPhase)) {
    case 0: arm.set_up(); break;
    case 1: arm.idle(); break;
    case 2: arm.posture_change(); break;
    case 3: arm.action_set_up(); break;
    case 4: arm.run_action(); break;
    // Falls through so that the arm starts moving and spinning in the call that breaks it off.
    case 7: arm.destroy(); [[fallthrough]];
    case 8: {
        c.call(p_stv::f_06014380, 0x430, obj);
        const u32 t = ld16(obj + kCount);
        st16(obj + kCount, t - 1);
        if (u16(t) == 0) {
            leave();
            ctx.r[4] = kStandardExplosion;
            ctx.r[5] = obj;
            return jump(ctx, p_stv::f_06005F68);
        }
        st16(obj + f::kHeading, ld16(obj + f::kHeading) + ld16(obj + kSpinStep));
        // Aiming would pull the falling arm back to within 0x1000 of the boss's heading and undo
        // its spin.
        aims = false;
        break;
    }
    default: break;
    }
    if (aims) arm.aim(ctx.r[8]);
    arm.muzzle();
    leave();
    ctx.r[4] = obj + f::kRecord;
    jump(ctx, p_stv::f_0600ECAA);
}

} // namespace p_arcade_4
