// A turret part riding the stage's large object, one of up to four by its
// index: closed it takes hits without damage until the large object
// commands an attack cycle through the turret part table; it then opens,
// aims at the nearer player, fires salvos from its two muzzles in turn in the
// attack its table picks, turns home and closes again. Destroyed it scores,
// bursts into fragments, throws a last aimed list and frees its slot.
#include <algorithm>
#include <iterator>

#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// Runs one frame of one turret part. f_060E0D3A looks up the block for the object's phase, the
// block does its own work and returns a Step, and finish follows the steps through pattern,
// command, hit test and burst until the object is to be drawn or left. The turret shares two
// things with the rest of the stage: its entry in kPartSignalsB, where commands arrive and its
// state is reported, and the count in kComplexKind119Count, which selects how hard the turrets
// attack.
Routine r_060E0D3A{module, 0x060E0D3A, f_060E0D3A, 736};

namespace {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kPattern = 20, kColour = 24, kPosition = 52;
constexpr u32 kHeading = 94, kBaseColour = 102, kIndex = 112, kAimDistance = 118, kAimHeading = 120;
constexpr u32 kBurstDelay = 122, kBurstsLeft = 124, kWobble = 126, kSalvoLeft = 128, kTimer = 130;
constexpr u32 kLockOn = 0x90, kHitMask = 0x91;
// The first long of the stack frame is a work slot; the 16 bytes behind it hold the copy of
// kAttackPhases that choose reads.
constexpr u32 kFrameBytes = 20, kPhaseCopy = 4;
constexpr u32 kKindTurret = 119, kKindBursting = 0xFF, kMask = 2, kLockOnBit = 0x20, kScore = 30000;
constexpr u32 kFacingBase = 43, kAimTurn = 0x200, kHomeTurn = 0x400, kShotDirections = 0xF8;
constexpr u32 kShotFirstSlot = 0x100, kShotCount = 0xFFFF8040;
constexpr u32 kDepthOffset = 0xFFEC0000, kGone = 0xFF, kRunning = 1, kBlowUp = 0xFFFFFFFF;
// kLevels and kChoices are the highest index allowed, so those tables are read at 0 to 7 and 0 to
// 15; kPhases is a count.
constexpr u32 kLevels = 7, kChoices = 15, kPhases = 12;

// The steps the blocks end in.
enum class Step { facing, add_base, command, facing_then_check, check, damage, burst, armoured, draw, leave };

// The blocks by their address; the dispatch reads the offsets at run time.
constexpr u32 kBlocks[kPhases] = {0x060E0DFC, 0x060E0E2A, 0x060E0E64, 0x060E0EB4, 0x060E0FB8, 0x060E0FBC,
                                  0x060E0FC0, 0x060E0FDA, 0x060E101C, 0x060E108C, 0x060E10AE, 0x060E112A};

struct Turret {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, index, frame;

    // Two bytes for each turret: the first is written here to report its state, the second is read
    // as its command.
    u32 entry() const { return kPartSignalsB + 2 * index; }
    i32 command() const { return i32(lds8(entry() + 1)); }
    void set_phase(u32 phase) const { st8(obj + kPhase, phase); }
    u32 level() const {
        // The base depends on the number of turrets counted, and every 32 points of progress add
        // one level. With a base of 2 and a progress of 96 the level is 2 + 3 = 5. The comparison
        // is unsigned, so a sum below zero also ends at 7.
        const u32 v = ld32(kTurretLevelBases + 4 * ld32(kComplexKind119Count)) +
                      (ld32(p_stv::kGameProgress) >> 5);
        return v >= kLevels ? kLevels : v;
    }
    // Rounds the heading to the nearest of 32 directions, each 0x800 wide. A heading of 0x0C00
    // gives 0x1000 >> 11 = 2, and 0xFC00, read as -0x400, gives 0.
    u32 facing() const { return u32((i32(lds16(obj + kHeading)) + 0x400) >> 11) & 31; }
    bool script_ended(u32 at) const { return i32(c.call(p_stv::f_0601417A, at, obj + kRecord)) < 0; }
    // The table offset, index * 4, comes from the first long of the frame. aim overwrites that
    // long, so a block must not aim before it starts a script; closed and home do not aim at all.
    void start_script(u32 table, u32 at) const {
        c.call(p_stv::f_060141CC, at, obj + kRecord, ld32(table + ld32(frame)));
    }
    // Turns the heading toward t by step; true while it is still turning.
    bool turn(u32 t, u32 step, u32 at) const { return c.call(p_stv::f_06028038, at, obj + kHeading, t, step) != 0; }
    void aim(u32 at) const {
        st32(frame, obj + kIndex);
        c.call(p_stv::f_06027DC8, at, obj + kPosition, obj + kAimDistance, obj + kAimHeading);
    }
    // Takes back the count that set_up added and reports 0xFF to the signal table, so it must run
    // once for each turret that was set up.
    void free_slot() const {
        st8(obj + kKind, 0);
        st8(entry(), kGone);
        st32(kComplexKind119Count, ld32(kComplexKind119Count) - 1);
    }

    Step set_up() const {
        st8(obj + kKind, kKindTurret);
        c.call(f_060E08D2, 0xCC, obj + kRecord);
        st16(obj + kPattern, ld16(kTurretPatterns + 2 * index));
        c.call(p_stv::f_06027B5C, 0xDA, obj, kTurretPartHitPoints);
        st8(obj + kHitMask, kMask);
        // The count indexes the base tables in level and choose, so one turret arriving or going
        // changes the attacks of those that remain.
        st32(kComplexKind119Count, ld32(kComplexKind119Count) + 1);
        set_phase(ld8(obj + kPhase) + 1);
        return Step::draw;
    }
    Step closed() const {
        const i32 cmd = command();
        if (cmd == -1) return Step::burst;
        // A command other than 0 and -1 opens the turret. The frame that starts the script still
        // ends in the armoured step, so damage begins with the next phase.
        if (cmd != 0) {
            st8(entry(), kRunning);
            start_script(kTurretStartScripts, 0x11A);
            set_phase(2);
        }
        return Step::armoured;
    }
    Step opening() const {
        if (script_ended(0x134)) {
            st16(obj + kHeading, ld16(kHomeHeadings + 2 * index));
            st16(obj + kTimer, ld16(kOpenTimers + 2 * level()));
            st8(obj + kLockOn, kLockOnBit);
            set_phase(3);
        }
        return Step::command;
    }
    Step choose() const {
        // The timer runs down while the turret is still turning, so a long turn uses up the wait
        // instead of adding to it.
        if (ld16(obj + kTimer) != 0) st16(obj + kTimer, ld16(obj + kTimer) - 1);
        aim(0x18C);
        if (turn(lds16(obj + kAimHeading), kAimTurn, 0x19C)) return Step::facing;
        if (ld16(obj + kTimer) != 0) return Step::facing;
        const u32 lv = level();
        // The target must be strictly farther than the level's distance. At or inside it the
        // turret goes on following without starting a salvo.
        if (i32(lds16(obj + kAimDistance)) <= i32(lds16(kAttackDistances + 2 * lv))) return Step::facing;
        st16(obj + kSalvoLeft, ld16(kSalvoSizes + 2 * lv));
        c.call(p_stv::f_06027B8A, 0x1F0, obj, kTurretFirePeriods);
        u32 k = ld32(kAttackChoiceBases + 4 * ld32(kComplexKind119Count)) +
                (ld32(p_stv::kGameProgress) >> 4);
        // The cap keeps the index inside the 16 bytes copied to the stack frame. A base of 3 with
        // a progress of 64 reads byte 3 + 4 = 7.
        if (k >= kChoices) k = kChoices;
        set_phase(ld8(frame + kPhaseCopy + k));
        return Step::facing;
    }
    Step follow() const {
        aim(0x28A);
        turn(lds16(obj + kAimHeading), kAimTurn, 0x29A);
        return fire();
    }
    Step wobble() const {
        aim(0x2A4);
        // The shots left are part of the index, so the offset moves to the next table entry with
        // each shot of the salvo. The mask keeps it within 16 entries.
        const u32 i = (ld16(obj + kWobble) + ld16(obj + kSalvoLeft)) & 15;
        st16(obj + kAimHeading, ld16(obj + kAimHeading) + ld16(kWobbleOffsets + 2 * i));
        turn(lds16(obj + kAimHeading), kHomeTurn, 0x2D6);
        return fire();
    }
    Step fire() const {
        const u32 d = facing();
        st16(obj + kPattern, d);
        if (c.call(p_stv::f_0602824C, 0x3F6, obj) != 0) return Step::add_base;
        // The count is tested before the decrement. A salvo size of 3 fires with 2, 1 and 0 left,
        // and the next time the fire period is up it finds 0 and ends the salvo.
        const u32 old = ld16(obj + kSalvoLeft);
        st16(obj + kSalvoLeft, old - 1);
        if (old == 0) {
            if (command() == 0) {
                set_phase(8);
            } else {
                st16(obj + kTimer, ld16(kSalvoCooldowns + 2 * level()));
                set_phase(3);
            }
            return Step::add_base;
        }
        // The parity of the shots left changes with each shot, which makes the two muzzles
        // alternate. Each table holds a pair of halfwords for each of the 32 directions.
        const u32 muzzles = (ld16(obj + kSalvoLeft) & 1) != 0 ? kOddMuzzles : kEvenMuzzles;
        st16(kTurretShotList + 4, ld16(muzzles + 4 * d));
        st16(kTurretShotList + 6, ld16(muzzles + 4 * d + 2));
        // The same rounding as facing, as a byte angle in steps of 8: a heading of 0x0C00 gives
        // 0x10, which is direction 2 times 8. The shot thus leaves along the direction drawn.
        st16(kTurretShotList + 10, ((ld16(obj + kHeading) + 0x400) >> 8) & kShotDirections);
        // The fifth argument goes on the emulated stack and is dropped again after the call.
        push(ctx, kShotCount);
        c.call(p_stv::f_0602F07E, 0x46A, obj, kTurretShotList, 0, kShotFirstSlot);
        ctx.r[15] += 4;
        return Step::add_base;
    }
    Step home() const {
        if (turn(lds16(kHomeHeadings + 2 * index), kHomeTurn, 0x2F6)) return Step::facing;
        start_script(kTurretEndScripts, 0x318);
        st8(obj + kLockOn, 0);
        set_phase(9);
        // The command step is skipped here on purpose of order: with a command of 0 it would set
        // phase 8 again and undo the 9 just stored.
        return Step::facing_then_check;
    }
    Step closing() const {
        if (!script_ended(0x356)) return Step::check;
        // A state of 0 reports the turret closed. Phase 1 follows, where closed waits for the next
        // command.
        st8(entry(), 0);
        st16(obj + kColour, ld16(obj + kBaseColour));
        set_phase(1);
        return Step::draw;
    }
    Step bursting() const {
        // The burst goes on over several frames and is drawn until the call returns true. After
        // that the slot is free, so the object must not be drawn.
        if (!blow_up_step(c, obj, {kTurretFragment, kTurretLastList, 0x3D0, 0x3DE, 0x3BA})) return Step::draw;
        free_slot();
        return Step::leave;
    }

    Step block(u32 address) const {
        switch (address) {
        case kBlocks[0]: return set_up();
        case kBlocks[1]: return closed();
        case kBlocks[2]: return opening();
        case kBlocks[3]: return choose();
        case kBlocks[4]:
        case kBlocks[5]: return fire();
        case kBlocks[6]: return follow();
        case kBlocks[7]: return wobble();
        case kBlocks[8]: return home();
        case kBlocks[9]: return closing();
        case kBlocks[10]: return bursting();
        default: return fire();
        }
    }
    // The shared end of the frame, from the step a block ends in.
    Step finish(Step s) const {
        // Each step leads on to a later one, so the loop ends. A block enters at the step that
        // fits it: opening at command, which leaves the script's pattern alone.
        for (;;) {
            switch (s) {
            case Step::facing:
                st16(obj + kPattern, kFacingBase + facing());
                s = Step::command;
                break;
            case Step::add_base:
                st16(obj + kPattern, ld16(obj + kPattern) + kFacingBase);
                s = Step::command;
                break;
            case Step::command: {
                // Command 0 sends the turret home from whatever phase the block has just set,
                // including an attack picked in this frame. Values below -1 reach the burst too,
                // by way of the check step.
                const i32 cmd = command();
                if (cmd == -1) s = Step::burst;
                else if (cmd == 0) set_phase(8), s = Step::damage;
                else if (cmd == 1) s = Step::damage;
                else s = Step::facing_then_check;
                break;
            }
            case Step::facing_then_check:
                st16(obj + kPattern, kFacingBase + facing());
                s = Step::check;
                break;
            case Step::check: s = command() < 0 ? Step::burst : Step::damage; break;
            case Step::damage:
                if (i32(c.call(p_stv::f_06024826, 0x55E, obj, kTurretPartHitRecord)) >= 0) return Step::draw;
                c.call(p_stv::f_06026F26, 0x56A, obj, kScore);
                s = Step::burst;
                break;
            case Step::burst:
                // Between 3 and 10 bursts: the mask gives 0 to 7.
                st16(obj + kBurstsLeft, (c.random(0x572) & 7) + 3);
                st16(obj + kBurstDelay, 0);
                st16(obj + kColour, ld16(obj + kBaseColour));
                st8(obj + kLockOn, 0);
                st8(obj + kKind, kKindBursting);
                set_phase(10);
                return Step::draw;
            case Step::armoured:
                // The result is dropped, so a hit on a closed turret cannot lead to the score or
                // the burst.
                c.call(p_stv::f_06024998, 0x59E, obj, kTurretPartHitRecord);
                return Step::draw;
            case Step::draw:
            case Step::leave: return s;
            }
        }
    }
};
} // namespace

void f_060E0D3A(SH2Context& ctx) {
    enter(ctx, r_060E0D3A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E0D3A.address};
    save(ctx, {14, 13, 12, 11, 10, 9, 8});
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    const u32 obj = ctx.r[14] = ctx.r[4];
    ctx.r[12] = kComplexKind119Count;
    ctx.r[10] = kPartSignalsB;
    ctx.r[9] = 0;
    ctx.r[8] = 0x400;
    ctx.r[11] = 7;
    copy_longs(frame + kPhaseCopy, kAttackPhases, kAttackPhaseBytes);
    auto leave = [&] {
        ctx.r[15] += kFrameBytes;
        restore(ctx, {14, 13, 12, 11, 10, 9, 8});
        rts(ctx);
    };
    if (c.call(p_stv::f_06013AA2, 0x2E, obj) == 0xFFFFFFFF) {
        // The index is worked out here because the work slot of the frame is not filled yet;
        // free_slot does not need it.
        Turret{ctx, c, obj, ld16(obj + kIndex) & 3, frame}.free_slot();
        return leave();
    }
    const u32 index = ctx.r[13] = ld16(obj + kIndex) & 3;
    st32(frame, index * 4);
    const Turret t{ctx, c, obj, index, frame};
    const u32 phase = ld8(obj + kPhase);
    // A phase of 12 or more falls to the last block, which fires.
    u32 target = kBlocks[11];
    if (phase < kPhases) {
        target = kTurretPhaseBase + lds16(kTurretPhaseOffsets + 2 * phase);
        branch_poll(ctx, tm);
    }
    // The jump leaves with the stack frame still in place and the registers loaded as above,
    // because the target takes over in the middle of the routine.
    if (std::find(std::begin(kBlocks), std::end(kBlocks), target) == std::end(kBlocks))
        return jump_via(ctx, target);
    if (t.finish(t.block(target)) == Step::draw) c.call(p_stv::f_0600E8B8, 0x5AE, obj + kRecord, kDepthOffset);
    leave();
}
} // namespace p_arcade_5
