// The heavy linked enemy: it rides linked entry 4 with a core drawn with its
// body and two anchors that swing with its opening; it waits for the entry
// to settle, then runs volley and stream attacks, pauses, bursts, opens and
// sprays while closing again, and signals the stage's other objects through
// the action signal and the withdraw flag. Destroyed, it bursts for 240
// frames and fires three parting shots.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/shootable_look.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// The phase byte picks a step through a table of offsets, and a step moves on by writing the next
// phase. The regular steps place the slot from the linked entry, act, and finish with the hit
// test, the removal check and the drawing, in that order, so a kill overrides any phase chosen
// earlier in the step. One timer spans the attack period and its attacks, while the shot countdown
// paces shots and also delays the opening. The action signal is raised to 1 for attacks, dropped
// to 0 for rest and set to 0xFFFF late in the destruction.
Routine r_060E8564{module, 0x060E8564, f_060E8564, 1063};

namespace {
constexpr u32 kLastDrop = 68; // the arrival's last vertical movement
constexpr u32 kScale = 98;
constexpr u32 kBaseColour = 102;
constexpr u32 kBodyScript = 104;
constexpr u32 kPatternTableField = 108;
constexpr u32 kOpening = 114; // signed halfword, 1/65536 turn
constexpr u32 kHold = 116;
constexpr u32 kCountdown = 122;
constexpr u32 kPartingShots = 124;
constexpr u32 kTimer = 128;
constexpr u32 kLifetime = 130;
constexpr u32 kShotCountdown = 0x96;
constexpr u32 kShotCounter = 0x97;

// Fields of a child record.
constexpr u32 kChildTimer = 2;
constexpr u32 kChildFlags = 3;
constexpr u32 kChildPattern = 4;
constexpr u32 kChildDrawFlags = 6;
constexpr u32 kChildColour = 8;
constexpr u32 kChildX = 36;
constexpr u32 kChildAngle = 78;
constexpr u32 kChildScale = 82;
constexpr u32 kChildPatternTable = 92;

constexpr u32 kAliveKind = 157;
constexpr u32 kWreckKind = 0xFF;
constexpr u32 kEntryId = 4;
constexpr u32 kApproachDone = 0x060D6E6A;

constexpr u32 kStepTable = 0x060E85B4;
constexpr u32 kStepBase = 0x060E85A8;
constexpr u32 kHitDescription = 0x060F25A8;
constexpr u32 kHitPointTable = 0x060F22A8;
constexpr u32 kBurstList = 0x060F22B8;
constexpr u32 kIntervalTable = 0x060F22E8;
constexpr u32 kCountTable = 0x060F2308;
constexpr u32 kVolleyGroups = 0x060F2318;
constexpr u32 kStreamGroups = 0x060F245C;
constexpr u32 kSprayGroups = 0x060F24C8;
constexpr u32 kPartingGroups = 0x060F2548;
constexpr u32 kBodyScriptAddress = 0x060F0CA0;
constexpr u32 kVolleyScript = 0x060F0CE8;
constexpr u32 kStreamScript = 0x060F0D2C;
constexpr u32 kGraphicsTable = 0x060F5EC0;
constexpr u32 kExplosion = 0x06032B70;
constexpr u32 kAward = 200000;
constexpr u32 kLifetimeLimit = 7200;
constexpr u32 kDestructionFrames = 240;
constexpr u32 kDepthBias = 0xFFFE0000;
constexpr u32 kShotSlots = 0xFFFF8040; // 64 slots from 256, searched downward
constexpr u32 kShotFirstSlot = 256;
constexpr u32 kEffectFirstSlot = 320;
constexpr u32 kEffectSlots = 64;

// The 16 bytes of locals hold two words, for the blast address and the address of the opening
// field, then the eight-byte hit description copied in on entry.
constexpr u32 kFrame = 16;
constexpr u32 kFrameExplosion = 0;
constexpr u32 kFrameOpening = 4;
constexpr u32 kFrameHit = 8;

// The step each table offset leads to.
enum class Step {
    setup,
    arrival,
    period,
    pause,
    burst,
    opening,
    spray,
    choice,
    volley,
    stream,
    destruction,
    other
};
// An offset counts from kStepBase, which is routine offset 0x44. So 208 (0xD0) leads to 0x114, the
// base that arrival() uses, and 1370 (0x55A) leads to 0x59E, the base of spray().
Step step_for(u32 e) {
    switch (e) {
    case 36:
        return Step::setup;
    case 208:
        return Step::arrival;
    case 280:
        return Step::period;
    case 482:
        return Step::pause;
    case 524:
        return Step::burst;
    case 578:
        return Step::opening;
    case 1370:
        return Step::spray;
    case 1540:
        return Step::choice;
    case 1664:
        return Step::volley;
    case 1806:
        return Step::stream;
    case 2054:
        return Step::destruction;
    default:
        return Step::other;
    }
}

u32 progress_byte(u32 table) {
    return ld16(p_mnk::progress_entry(table, 5, 2)) & 0xFF;
}

// Both members are fixed on entry: slot is the object and frame the address of the locals. Because
// frame is absolute, pushing arguments on the SH-2 stack does not shift the locals.
struct Heavy {
    const OverlayCode& c;
    u32 slot, frame;

    SH2Context& ctx() const { return c.ctx; }
    u32 core() const { return ld32(slot + l_slot::kPieces); }
    u32 random(u32 jsr) const { return c.call(p_mnk::f_0605B91E, jsr); }
    void set_phase(u32 p) const { st8(slot + l_slot::kPhase, p); }
    // The value is sign-extended but returned unsigned, so callers must cast it to i32 before
    // comparing; otherwise -1 would look like a huge time left.
    u32 timer() const { return lds16(slot + kTimer); }

    // Every step of phases 1-10 starts here: the child records in r13, r10
    // and r12, then the place taken from the linked entry.
    void place(u32 at) const {
        c.run(at, at + 10, 6);
        const u32 first = core();
        ctx().r[13] = first;
        ctx().r[10] = first + kPieceBytes;
        ctx().r[12] = first + 2 * kPieceBytes;
        c.call(p_mnk::f_060156F8, at + 10, slot);
    }

    // The shot countdown: due at 0, or when it runs down to 0.
    bool due() const {
        // A countdown left at 0 stays due on every later call until someone reloads it. opening()
        // relies on this to keep turning after its first delay.
        const u32 left = ld8(slot + kShotCountdown);
        if (left == 0) return true;
        st8(slot + kShotCountdown, left - 1);
        return ((left - 1) & 0xFF) == 0;
    }

    void body_pattern() const {
        // Adding 0x200 rounds to the nearest step of 0x400. Opening 0 gives pattern 1 and 0x4000
        // gives 17; the mask keeps the result between 1 and 32.
        st16(slot + l_slot::kPattern, (((i32(lds16(slot + kOpening)) + 0x200) >> 10) & 31) + 1);
    }

    void linked_group(u32 jsr, u32 group, u32 direction) const {
        push(ctx(), kShotSlots);
        c.call(p_mnk::f_060324A4, jsr, slot, group, direction, kShotFirstSlot);
        ctx().r[15] += 4;
    }

    void set_up() const {
        c.run(0x68, 0x9A, 26);
        set_up_shootable(slot, {kAliveKind, 0x0080, kGraphicsTable, 1, 0x0100, 0x84, 0x20, 52});
        c.call(p_mnk::f_0602AE7C, 0x9A, slot, kHitPointTable);
        c.run(0x9E, 0xAA, 7);
        st16(slot + kScale, 0x0180);
        st8(slot + l_slot::kRecord, 64);
        c.call(p_mnk::f_06015654, 0xAA, slot, kEntryId);
        c.run(0xAE, 0xC4, 12);
        for (const u32 field : {l_slot::kVelocityZ, l_slot::kVelocityY, l_slot::kVelocityX})
            st32(slot + field, 0);
        st16(slot + kLifetime, 0);
        st16(slot + kOpening, 0);
        c.call(p_mnk::f_0601617C, 0xC4, slot + l_slot::kRecord, kBodyScriptAddress);
        c.run(0xC8, 0xCC, 3);
        const u32 first = c.call(p_mnk::f_06017716, 0xCC, slot, 3u);
        c.run(0xD0, 0xD4, 3);
        // The core and both anchors need three records in a row. If they cannot be had, the slot
        // is given up before the enemy is counted, and the phase stays 0.
        if (first == 0) {
            st8(slot + l_slot::kKind, 0);
            return;
        }
        c.run(0xD6, 0xFC, 20);
        st16(first + kChildDrawFlags, 0x0080);
        st32(first + kChildPatternTable, ld32(slot + kPatternTableField));
        st16(first + kChildPattern, 18);
        st16(first + kChildScale, 0x0180);
        // Clears a signal left by an earlier object, so that gun parts reading it neither fire nor
        // break up during the arrival.
        st16(action_signal::kSignal, 0);
        st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
        st8(slot + l_slot::kPhase, ld8(slot + l_slot::kPhase) + 1);
    }

    // One coordinate of an anchor: base plus or minus 1.5 times the product,
    // worked in doubles by the run-time library on the SH-2 stack.
    u32 anchor_coordinate(u32 at, u32 base, u32 product, bool add) const {
        // All operand places are worked out from the entry stack pointer s0: base at s0 - 16,
        // product at s0 - 32, scaled product at s0 - 24 and the result at s0 - 8. The pointer is
        // not put back at the end, so this relies on the library routines taking their operands
        // off the stack.
        SH2Context& x = ctx();
        const u32 s0 = x.r[15];
        x.r[15] = s0 - 16;
        push(x, s0 - 16);
        x.r[0] = base;
        c.call(p_mnk::f_060571A4, at);
        c.run(at + 4, at + 12, 5);
        x.r[15] = s0 - 32;
        push(x, s0 - 32);
        x.r[0] = product;
        c.call(p_mnk::f_060571A4, at + 12);
        c.run(at + 16, at + 26, 6);
        // The two words form the double 1.5, 0x3FF8000000000000. The low word is pushed first so
        // that the high word lies at the lower address, as big-endian order needs.
        push(x, 0);
        push(x, 0x3FF80000);
        push(x, s0 - 24);
        c.call(p_mnk::f_0605729C, at + 26);
        c.run(at + 30, at + 34, 3);
        push(x, s0 - 8);
        c.call(add ? p_mnk::f_06056E58 : p_mnk::f_06056DA0, at + 34);
        c.run(at + 38, at + 38, 1);
        return c.call(p_mnk::f_06057118, at + 38);
    }

    void place_anchor(u32 at, u32 record, u32 angle, u32 base_x) const {
        st16(record + kChildAngle, angle);
        // The direction tables are read at 256 steps per turn, so the low byte of the angle has no
        // effect on the position, though the full angle is stored in the record.
        const u32 i = (angle & 0xFFFF) >> 8;
        const u32 s = lds16(p_mnk::kDirectionXTable + 2 * i);
        const u32 cs = lds16(p_mnk::kDirectionYTable + 2 * i);
        // With the later factor of 1.5, x moves by 10368 times its table value and y by 12288
        // times, so the swing is narrower across than along y.
        st32(record + kChildX, anchor_coordinate(at, ld32(slot + l_slot::kX) + base_x, s * 0x1B00, true));
        c.run(at + 42, at + 50, 5);
        st32(record + kChildX + 4,
             anchor_coordinate(at + 52, ld32(slot + l_slot::kY) + 0xFFEB0000, cs << 13, false));
        c.run(at + 94, at + 100, 4);
        st32(record + kChildX + 8, ld32(slot + l_slot::kZ));
    }

    void anchors_and_draw() const {
        c.run(0x3B0, 0x3CC, 15);
        const u32 first = core();
        st16(first + kChildColour, ld16(slot + l_slot::kColour));
        for (u32 k = 0; k < 12; k += 4)
            st32(first + kChildX + k, ld32(slot + l_slot::kX + k));
        const u32 opening = ld16(slot + kOpening);
        // The two angles mirror each other. Opening 0 gives 0x4000 and 0xC000, and opening 0x4000
        // brings both to 0x8000. In 16.16 terms the pivots lie at x +27 and -25.5, both at y -21.
        place_anchor(0x3CE, first + kPieceBytes, (opening + 0x4000) & 0xFFFF, 0x001B0000);
        c.run(0x436, 0x43C, 4);
        place_anchor(0x43E, first + 2 * kPieceBytes, (0u - opening - 0x4000) & 0xFFFF, 0xFFE68000);
        c.run(0x4A6, 0x4AC, 4);
        c.call(p_mnk::f_0600EC4C, 0x4AC, slot + l_slot::kRecord, kDepthBias);
        c.run(0x4B0, 0x4B4, 3);
        c.call(p_mnk::f_0600EC4C, 0x4B4, core(), kDepthBias);
    }

    // After each step of phases 1-10: withdrawal or the lifetime count, then
    // the anchors and the drawing.
    void removal_check() const {
        c.run(0x370, 0x37A, 6);
        // Once the flag is set the lifetime stops counting. The enemy still acts and is drawn
        // until the test below returns nonzero, and only then is the slot released.
        if (ld32(frame_group::kSectionEnd) != 0) {
            c.run(0x37C, 0x380, 3);
            if (c.call(p_mnk::f_0603141C, 0x380, slot + l_slot::kRecord) != 0) {
                c.run(0x384, 0x386, 2);
                c.call(p_mnk::f_0601788A, 0x386, slot);
                c.run(0x38A, 0x38C, 2);
                st8(slot + l_slot::kKind, 0);
                return;
            }
        } else {
            c.run(0x390, 0x3A8, 13);
            st16(slot + kLifetime, ld16(slot + kLifetime) + 1);
            // The count must pass 7200, so the flag is raised on the 7201st counted step. Removal
            // itself can begin no earlier than the next step.
            if (i32(lds16(slot + kLifetime)) > i32(kLifetimeLimit)) st32(frame_group::kSectionEnd, 0xFFFFFFFF);
        }
        anchors_and_draw();
    }

    void kill() const {
        c.run(0x320, 0x326, 4);
        c.call(p_mnk::f_0602A246, 0x326, slot, kAward);
        c.run(0x32A, 0x36E, 34);
        // Puts the base colour back, so a colour left by hit handling does not stay on the wreck.
        st16(slot + l_slot::kColour, ld16(slot + kBaseColour));
        st8(slot + l_slot::kCredit, 0);
        // destruction() counts this down and uses it as its schedule, so its tests at 25, 20 and
        // 15 depend on starting above them.
        st16(slot + kCountdown, kDestructionFrames);
        st16(slot + kPartingShots, 0);
        st8(slot + l_slot::kKind, kWreckKind);
        set_phase(11);
        // Gun parts hold their fire from here but stay whole; destruction() sends the 0xFFFF that
        // breaks them up. The section end set next also puts them under their own removal test.
        st16(action_signal::kSignal, 0);
        st32(frame_group::kSectionEnd, 0xFFFFFFFF);
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    }

    // This must come last in a step. kill() writes phase 11 over whatever the step chose, and
    // removal_check() then sees the section end already raised.
    void hit_step() const {
        c.run(0x300, 0x306, 4);
        if (c.call(p_mnk::f_06027D42, 0x306, slot, frame + kFrameHit) == 0xFFFFFFFF) kill();
        removal_check();
    }

    void arrival() const {
        const u32 base = 0x114;
        c.run(base, base + 4, 3);
        // Holds the old y until the placement, then old minus new. A difference of 0 means the
        // entry has settled and the attack period may begin.
        st32(slot + kLastDrop, ld32(slot + l_slot::kY));
        place(base + 6);
        c.run(base + 0x14, base + 0x20, 7);
        st32(slot + kLastDrop, ld32(slot + kLastDrop) - ld32(slot + l_slot::kY));
        if (ld32(slot + kLastDrop) == 0) {
            set_phase(2);
            // The first attack period lasts 180 to 307 counts.
            st16(slot + kTimer, (random(base + 0x22) & 127) + 180);
            c.run(base + 0x26, base + 0x2E, 5);
        }
        c.run(base + 0x30, base + 0x34, 3);
        // The result of this hit call is not used, so no hit can lead to kill() while the enemy is
        // arriving.
        c.call(p_mnk::f_06027C02, base + 0x34, slot, frame + kFrameHit);
        removal_check();
    }

    void attack_period() const {
        const u32 base = 0x15C;
        place(base);
        c.run(base + 0x0E, base + 0x1C, 8);
        // Attacks return to phase 2, so this runs again after each one. The timer may already be 0
        // by then and goes to -1, which is why the test is signed.
        st16(slot + kTimer, ld16(slot + kTimer) - 1);
        if (i32(timer()) > 0) {
            const u32 r = random(base + 0x1E);
            c.run(base + 0x22, base + 0x30, 8);
            st16(action_signal::kSignal, 1);
            // An even random number starts the volley and an odd one the stream. Both first start
            // a script on the core, whose flags byte then decides when shots may come.
            if ((r & 1) == 0) {
                c.call(p_mnk::f_0601617C, base + 0x32, core(), kVolleyScript);
                c.run(base + 0x36, base + 0x48, 10);
                st8(slot + kShotCountdown, progress_byte(kIntervalTable));
                set_phase(9);
            } else {
                c.call(p_mnk::f_0601617C, base + 0x4A, core(), kStreamScript);
                c.run(base + 0x4E, base + 0x66, 13);
                // A countdown of 0 makes the first stream shot due as soon as the core's flags
                // byte is nonzero, whereas the volley waits one interval first.
                st8(slot + kShotCountdown, 0);
                st8(slot + kShotCounter, progress_byte(kCountTable));
                set_phase(10);
            }
        } else {
            c.run(base + 0x68, base + 0x7C, 11);
            st16(action_signal::kSignal, 0);
            // With 30 loaded, pause() runs 30 times before it moves to phase 4.
            st16(slot + kTimer, 30);
            set_phase(3);
        }
        hit_step();
    }

    void pause() const {
        place(0x226);
        c.run(0x234, 0x24C, 13);
        st16(slot + kTimer, ld16(slot + kTimer) - 1);
        if (i32(timer()) <= 0) set_phase(4);
        hit_step();
    }

    void burst() const {
        place(0x250);
        c.run(0x25E, 0x26C, 8);
        push(ctx(), kShotSlots);
        c.call(p_mnk::f_06032562, 0x26C, slot, kBurstList, 0u, kShotFirstSlot);
        ctx().r[15] += 4;
        c.run(0x270, 0x284, 11);
        // Delays the opening: opening() starts to turn on its 60th call and continues on each call
        // after that.
        st8(slot + kShotCountdown, 60);
        st16(slot + kHold, 0);
        set_phase(5);
        hit_step();
    }

    void opening() const {
        const u32 base = 0x286;
        place(base);
        c.run(base + 0x0E, base + 0x1C, 8);
        if (due()) {
            c.run(base + 0x1E, base + 0x34, 12);
            const u32 progress = ld32(p_mnk::kGameProgress);
            // The target grows with game progress and joins the cap without a jump: 0 gives
            // 0x3E00, 63 gives 0x3FF8, and 64 or more gives 0x4000.
            const u32 target = progress >= 64 ? 0x4000 : 8 * progress + 0x3E00;
            st32(frame + kFrameOpening, slot + kOpening);
            st16(slot + kOpening,
                 c.call(p_mnk::f_06031D96, base + 0x36, lds16(slot + kOpening), target, 0x00C0u));
            c.run(base + 0x3A, base + 0x44, 6);
            // f_06031D96 reports through this halfword, where 0 means the target is reached, so it
            // must be read straight after the call.
            if (ld16(kApproachDone) == 0) {
                c.run(base + 0x46, base + 0x5C, 12);
                // Prepares spray(): the opening is held until the 30th call, and with the
                // countdown at 0 the first shot is due at once.
                st16(slot + kHold, 30);
                st8(slot + kShotCountdown, 0);
                st8(slot + kShotCounter, progress_byte(kCountTable));
                set_phase(6);
            }
        }
        c.run(base + 0x5E, base + 0x6C, 8);
        body_pattern();
        hit_step();
    }

    void spray() const {
        const u32 base = 0x59E;
        place(base);
        c.run(base + 0x0E, base + 0x18, 6);
        if (due()) {
            // The stacked argument is pushed before the random call and dropped only after the
            // shot call, so r15 is four bytes lower in between.
            push(ctx(), kShotSlots);
            // The direction falls between 0x6000 and 0x9FFF, a quarter turn around 0x8000.
            const u32 direction = 0x6000 + (random(base + 0x1A) & 0x3FFF);
            c.run(base + 0x1E, base + 0x2C, 8);
            // The counter only rotates the five groups: 5 becomes 4 and picks group 4, and then
            // come 3, 2, 1 and 0. It does not end the spray, and below 0 it wraps to 255, which
            // picks group 0 again.
            st8(slot + kShotCounter, ld8(slot + kShotCounter) - 1);
            const u32 n = c.remainder(base + 0x2C, ld8(slot + kShotCounter), 5);
            c.run(base + 0x30, base + 0x3C, 7);
            c.call(p_mnk::f_060324A4, base + 0x3C, slot, kSprayGroups + 24 * n, direction, kShotFirstSlot);
            c.run(base + 0x40, base + 0x46, 4);
            ctx().r[15] += 4;
            // A reload of 2 makes every second call due.
            st8(slot + kShotCountdown, 2);
        }
        c.run(base + 0x48, base + 0x52, 6);
        const u32 hold = ld16(slot + kHold);
        bool closing = true;
        // A hold of 0 is not decremented, so once it has run out the closing goes on in every
        // call, while the spray keeps firing beside it.
        if (hold != 0) {
            st16(slot + kHold, hold - 1);
            closing = ((hold - 1) & 0xFFFF) == 0;
        }
        if (closing) {
            c.run(base + 0x54, base + 0x5E, 6);
            st32(frame + kFrameOpening, slot + kOpening);
            st16(slot + kOpening,
                 c.call(p_mnk::f_06031D96, base + 0x5E, lds16(slot + kOpening), 0u, 0x0100u));
            c.run(base + 0x62, base + 0x6C, 6);
            // The fully closed position ends the step. The timer is cleared so that choice(),
            // which waits while it is nonzero, can decide at once.
            if (ld16(kApproachDone) == 0) {
                st16(slot + kTimer, 0);
                set_phase(8);
            }
        }
        c.run(base + 0x6E, base + 0x7C, 8);
        body_pattern();
        hit_step();
    }

    void choice() const {
        const u32 base = 0x648;
        place(base);
        c.run(base + 0x0E, base + 0x18, 6);
        if (ld16(slot + kTimer) != 0) {
            st16(slot + kTimer, ld16(slot + kTimer) - 1);
        } else if ((random(base + 0x1A) & 1) == 0) {
            c.run(base + 0x1E, base + 0x26, 5);
            set_phase(7);
            // Phase 7 starts with a timer of 300 to 555, longer than the first period; the other
            // branch goes back to the burst with no new timer.
            st16(slot + kTimer, (random(base + 0x28) & 255) + 300);
            c.run(base + 0x2C, base + 0x34, 5);
        } else {
            c.run(base + 0x36, base + 0x3C, 4);
            set_phase(4);
        }
        hit_step();
    }

    // The core's animation runs while its flags byte is 0; a negative step
    // ends the attack. Returns whether the animation ran.
    bool core_animation(u32 at) const {
        if (ld8(core() + kChildFlags) != 0) return false;
        c.run(at, at + 4, 3);
        // A negative result sends the enemy back to phase 2, where the remaining timer decides
        // between another attack and the pause.
        if (i32(c.call(p_mnk::f_0601612A, at + 4, core())) < 0) set_phase(2);
        return true;
    }

    void attack_timer(u32 at) const {
        c.run(at, at + 10, 6);
        // Attack time counts against the same period, but it stops at 0 and does not cut off an
        // attack that is under way.
        if (i32(timer()) > 0) st16(slot + kTimer, ld16(slot + kTimer) - 1);
    }

    void volley() const {
        const u32 base = 0x6C4;
        place(base);
        c.run(base + 0x0E, base + 0x16, 5);
        if (!core_animation(base + 0x18)) {
            c.run(base + 0x22, base + 0x2C, 6);
            if (due()) {
                c.run(base + 0x2E, base + 0x48, 14);
                // The flags byte doubles as the number of volleys left. A value of 3 fires groups
                // 2, 1 and 0, and the byte is then 0, which lets the core's animation run again.
                // It is nonzero here because core_animation() returned false.
                const u32 n = lds8(core() + kChildFlags) - 1;
                st8(core() + kChildFlags, n);
                linked_group(base + 0x48, kVolleyGroups + 36 * n, 0);
                c.run(base + 0x4C, base + 0x5A, 8);
                st8(slot + kShotCountdown, progress_byte(kIntervalTable));
            }
        }
        attack_timer(base + 0x5C);
        hit_step();
    }

    void stream() const {
        const u32 base = 0x752;
        place(base);
        c.run(base + 0x0E, base + 0x16, 5);
        if (!core_animation(base + 0x18)) {
            c.run(base + 0x22, base + 0x2C, 6);
            if (due()) {
                push(ctx(), kShotSlots);
                // The direction spreads from -0x1000 to 0x0FFF, up to a sixteenth of a turn either
                // way.
                const u32 direction = (random(base + 0x2E) & 0x1FFF) - 0x1000;
                c.run(base + 0x32, base + 0x3C, 6);
                // The group is picked before the counter drops, so a count of 4 fires groups 1, 0,
                // 2 and 1, one on every fourth call.
                const u32 n = c.remainder(base + 0x3C, ld8(slot + kShotCounter), 3);
                c.run(base + 0x40, base + 0x4C, 7);
                c.call(p_mnk::f_060324A4, base + 0x4C, slot, kStreamGroups + 36 * n, direction,
                       kShotFirstSlot);
                c.run(base + 0x50, base + 0x6C, 15);
                st8(slot + kShotCountdown, 4);
                st8(slot + kShotCounter, ld8(slot + kShotCounter) - 1);
                // The last shot clears the flags byte, and the core's animation can then run on to
                // its end and close the attack.
                if (ld8(slot + kShotCounter) == 0) st8(core() + kChildFlags, 0);
                ctx().r[15] += 4;
            }
        }
        attack_timer(base + 0x6E);
        hit_step();
    }

    void parting_shot(u32 jsr) const {
        // The count is raised before the call, so the three shots use groups 0, 1 and 2, which lie
        // 32 bytes apart.
        const u32 k = ld16(slot + kPartingShots);
        st16(slot + kPartingShots, k + 1);
        c.call(p_mnk::f_060320C0, jsr, slot + l_slot::kRecord, kPartingGroups + 32 * k, kEffectFirstSlot,
               kEffectSlots);
    }

    void explosion(u32 size) const {
        c.run(0x8E0, 0x8EA, 6);
        const u32 blast = c.call(p_mnk::f_06007CEC, 0x8EA, kExplosion, kEffectFirstSlot, kEffectSlots);
        c.run(0x8EE, 0x8F2, 3);
        st32(frame + kFrameExplosion, blast);
        // With no free effect slot this blast is skipped, and no random numbers are drawn for it.
        if (blast == 0) return;
        const u32 r1 = random(0x8F4);
        c.run(0x8F8, 0x906, 8);
        // Scatters the blast around the wreck, in 16.16 terms by up to 48 either way in x and up
        // to 32 in y.
        st32(blast + l_slot::kX, ld32(slot + l_slot::kX) + (r1 & 0x005FFFFF) - 0x00300000);
        const u32 r2 = random(0x908);
        c.run(0x90C, 0x926, 14);
        st32(blast + l_slot::kY, ld32(slot + l_slot::kY) + (r2 & 0x003FFFFF) - 0x00200000);
        st32(blast + l_slot::kZ, ld32(slot + l_slot::kZ));
        st16(blast + l_slot::kParam, size);
    }

    void destruction() const {
        c.run(0x84A, 0x852, 5);
        c.call(p_mnk::f_060156F8, 0x852, slot);
        c.run(0x856, 0x866, 9);
        const i32 left = i32(lds16(slot + kCountdown));
        st16(slot + kCountdown, u32(left) - 1);
        // A countdown of 240 reaches this on the 240th call. The slot is released before the
        // shots, blasts and drawing, so the last call shows nothing.
        if (left == 1) {
            c.call(p_mnk::f_0601788A, 0x868, slot);
            c.run(0x86C, 0x870, 3);
            st8(slot + l_slot::kKind, 0);
            return;
        }
        c.run(0x872, 0x884, 10);
        if (left == 25) {
            // As a signed halfword this is -1, the order on which gun parts in phases 1 and 2
            // break up.
            st16(action_signal::kSignal, 0xFFFF);
            parting_shot(0x886);
        } else if (left == 20 || left == 15) {
            parting_shot(0x896);
        }
        c.run(0x8A0, 0x8B4, 11);
        const i32 next = left - 1;
        // A blast comes on every second call, with the two parameters taking turns. The first is
        // at next 238 with 0x0200 and the last at 16 with 0x0100, so none fall in the final 15
        // frames.
        if (next > 15 && (next & 3) == 0)
            explosion(0x0100);
        else if (next > 15 && (next & 3) == 2)
            explosion(0x0200);
        c.run(0x928, 0x92A, 2);
        c.call(p_mnk::f_0600F1BC, 0x92A, slot + l_slot::kRecord);
    }
};
} // namespace

void f_060E8564(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E8564);
    u32* r = ctx.r;
    c.run(0x00, 0x2E, 24);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    copy_table(r[15] + kFrameHit, kHitDescription, 8);
    r[11] = 0;
    r[8] = 0x060156F8;
    r[9] = 0x0605B91E;
    const Heavy heavy{c, r[14] = r[4], r[15]};
    // Undoes the entry in reverse: locals, macl, pr, then the saved registers. Every path must end
    // here once, or the caller gets the wrong registers and stack.
    const auto leave = [&] {
        c.run(0x9B6, 0x9D0, 14);
        r[15] += kFrame;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    c.run(0x30, 0x3A, 6);
    const u32 phase = ld8(heavy.slot + l_slot::kPhase);
    // The step table is read only for phases 0 to 11; a higher value leaves the object untouched.
    if (phase >= 12) return leave();
    c.run(0x3C, 0x44, 5);
    const u32 e = lds16(kStepTable + 2 * phase);
    switch (step_for(e)) {
    case Step::setup:
        heavy.set_up();
        break;
    case Step::arrival:
        heavy.arrival();
        break;
    case Step::period:
        heavy.attack_period();
        break;
    case Step::pause:
        heavy.pause();
        break;
    case Step::burst:
        heavy.burst();
        break;
    case Step::opening:
        heavy.opening();
        break;
    case Step::spray:
        heavy.spray();
        break;
    case Step::choice:
        heavy.choice();
        break;
    case Step::volley:
        heavy.volley();
        break;
    case Step::stream:
        heavy.stream();
        break;
    case Step::destruction:
        heavy.destruction();
        break;
    case Step::other:
        // An offset with no named step is still followed, by calling the address it leads to from
        // kStepBase.
        c.call_via(kStepBase + e, 0x44);
        break;
    }
    leave();
}

} // namespace p_stg_l
