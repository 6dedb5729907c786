// The stage 6 boss. It waits, placed and drawn, for the stage to release it,
// closes its parts onto its body, then fights in two forms: it picks attacks
// and hands them to its five per-frame routines through the stage's work
// variables, and asks the attack-end test when each is over. Its first form
// alternates two attacks until its turrets are gone, it is half spent or the
// battle has run long, then draws attacks from a table; its second form
// alternates (or, late in the battle, combines) bursts and the ring barrage.
// Destroyed or out of time, it sets the turrets and the battle level to -1
// and breaks up in explosions until it has left the screen.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Runs one phase step a frame, then the closing stages that the step's Next value selects: the
// five attack routines, the battle clock, and the step that moves, tests for hits and draws.
// Phases 4 and 5 loop as choice and wait, as do 6 and 7 with the table and 10 and 11 in the second
// form. Orders travel through shared work variables such as kVolleys and kCannonMode, so a choice
// has to be written before frame_tail runs. The clock and the hit test can change the phase again
// after the step has set it.
Routine r_060E5110{module, 0x060E5110, f_060E5110, 1267};

namespace {
using namespace l_slot;
using namespace boss_command;

constexpr u32 kBossKind = 118;
constexpr u32 kWreckKind = 0xFF;
constexpr u32 kSpread = 64;  // long, 16.16
constexpr u32 kClosing = 68; // long, 16.16
constexpr u32 kNormalColour = 102;
constexpr u32 kAttackKind = 0x70;
constexpr u32 kFormChanged = 0x72;
constexpr u32 kEntrySound = 0x74; // signed
constexpr u32 kCountdown = 0x7A;  // signed
constexpr u32 kSecondFormTime = 0x7C;
constexpr u32 kBattleTime = 0x7E; // signed
constexpr u32 kAlternation = 0x80;
// Serves two uses in turn: the limit stored for an attack in phases 5, 7 and 11, and the pause
// counted down before a choice in phases 6 and 10.
constexpr u32 kTimeLimit = 0x8C;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kStartHitPoints = 0x94; // signed
constexpr u32 kExplosionWait = 0x96;
constexpr u32 kWeight = 0x9E;
constexpr u32 kParts = 4;
constexpr u32 kPartPattern = 4;
constexpr u32 kPartColour = 8;
constexpr u32 kPartWord16 = 16;
constexpr u32 kPartX = 60;
constexpr u32 kPartZ = 68;

// The table holds signed halfword offsets from kPhaseBase, which is the routine's entry plus 0x3A.
// An offset of 0x2C leads to 0x060E5176, which is start 0x066, the set-up.
constexpr u32 kPhaseTable = 0x060E5158;
constexpr u32 kPhaseBase = 0x060E514A;
constexpr u32 kPhases = 15;
// Where each phase's code starts, from the routine's entry; the last is the
// frame tail itself.
constexpr u32 kStarts[kPhases] = {0x066, 0x154, 0x1DC, 0x25E, 0x270, 0x39A, 0x3C8, 0x548,
                                  0x598, 0x5E0, 0x68A, 0x738, 0x778, 0x7CC, 0x8B8};

constexpr u32 kChildren = 0x060ECE5C;
constexpr u32 kFormChangeChildren = 0x060F3038;
constexpr u32 kPartPatterns = 0x060ED544;
constexpr u32 kPartWords = 0x060ED54C;
constexpr u32 kFirstHitPoints = 0x060ECB84;
constexpr u32 kSecondHitPoints = 0x060ECBA4;
constexpr u32 kHitParameters = 0x060ECC24;
constexpr u32 kActions = 0x060ECAF4;
constexpr u32 kAimedVolley = 0x060ED654;
constexpr u32 kExplosion = 0x060ED788;

constexpr u32 kTurret = 0x060E5B44;
constexpr u32 kOrbitingPart = 0x060E40F8;
constexpr u32 kRingPart = 0x060E3EBA;
constexpr u32 kTurretKind = 119;
constexpr u32 kStageExplosion = 0x060308A0;
constexpr u32 kShotDownExplosion = 0x0602C330;

constexpr u32 kEntrySpread = 0x00140000;
constexpr i32 kSpeedUpAbove = 0x00060000;
constexpr u32 kSpeedUp = 0x2000;
constexpr u32 kSlowDown = 0x1000;
constexpr i32 kSlowest = 0x8000;
constexpr u32 kEntrySoundCode = 0x8030;
constexpr u32 kEntryEndSound = 0x8031;
constexpr u32 kDestroyScore = 800000;
constexpr i32 kLateBattle = 2700;
constexpr i32 kLastQuarter = 3600;
constexpr i32 kBattleOver = 5400;
constexpr u32 kEnemySearch = 208;
constexpr u32 kDownward48 = 0x8030;
constexpr u32 kUpward48 = 48;
// Shots are given slots 256 to 383 and explosions 320 to 383, so the two share the upper 64.
constexpr u32 kShotSlots = 256;
constexpr u32 kShotCount = 128;
constexpr u32 kBlastSlots = 320;
constexpr u32 kBlastCount = 64;

// Says how much of the frame is left after the phase step. tail, counter and position name the
// stage to begin with, and each runs on into the later ones; done goes straight to leave.
enum class Next { tail, counter, position, done };

namespace at {
constexpr u32 kReserve = 0x74;
constexpr u32 kSpawnChildren = 0x8C;
constexpr u32 kOwnRecord = 0xB6;
constexpr u32 kPartRecord = 0xD8;
constexpr u32 kSpreadParts = 0x10A;
constexpr u32 kHitPoints = 0x11C;
constexpr u32 kLink = 0x126;
constexpr u32 kEntrySound = 0x17A;
constexpr u32 kEntrySpread = 0x1EA;
constexpr u32 kStopSound = 0x22A;
constexpr u32 kEndSound = 0x234;
constexpr u32 kSeed = 0x260;
constexpr u32 kTurretSearch = 0x278;
constexpr u32 kFormChangeSpawn = 0x2DC;
constexpr u32 kOddBlend = 0x318;
constexpr u32 kOddRandom = 0x31E;
constexpr u32 kOddRemainder = 0x326;
constexpr u32 kOddLimit = 0x33A;
constexpr u32 kTurretCount = 0x352;
constexpr u32 kEvenBlend = 0x370;
constexpr u32 kEvenRandom = 0x376;
constexpr u32 kEvenRemainder = 0x37E;
constexpr u32 kFirstWait = 0x3A0;
constexpr u32 kOrbitSearch = 0x3E6;
constexpr u32 kRingSearch = 0x402;
constexpr u32 kActionRandom = 0x41C;
constexpr u32 kAction2Blend = 0x4A0;
constexpr u32 kAction2Random = 0x4A6;
constexpr u32 kAction2Remainder = 0x4AE;
constexpr u32 kAction3Blend = 0x4D0;
constexpr u32 kAction3Random = 0x4D6;
constexpr u32 kAction3Remainder = 0x4DE;
constexpr u32 kActionLimit = 0x52A;
constexpr u32 kTableWait = 0x54E;
constexpr u32 kTableRandom = 0x56C;
constexpr u32 kTableRemainder = 0x574;
constexpr u32 kSecondHitPoints = 0x5B8;
constexpr u32 kCountdownRandom = 0x5C0;
constexpr u32 kCountdownRemainder = 0x5C8;
constexpr u32 kFirstVolley = 0x61E;
constexpr u32 kSecondBlend = 0x710;
constexpr u32 kSecondWait = 0x744;
constexpr u32 kSecondRandom = 0x752;
constexpr u32 kSecondRemainder = 0x75A;
constexpr u32 kWreckRandom = 0x7B0;
constexpr u32 kWreckRemainder = 0x7B8;
constexpr u32 kLastVolley = 0x7EA;
constexpr u32 kProject = 0x89A;
constexpr u32 kOffScreen = 0x8A2;
constexpr u32 kRelease = 0x8AE;
constexpr u32 kVolleys = 0x8BE;
constexpr u32 kFiring = 0x8C6;
constexpr u32 kCannon = 0x8CE;
constexpr u32 kTurrets = 0x8D6;
constexpr u32 kRing = 0x8DE;
constexpr u32 kPlace = 0x93A;
constexpr u32 kHit = 0x95A;
constexpr u32 kScore = 0x976;
constexpr u32 kDrawPart = 0x9A4;
// The explosion step, copied into phases 9 and 13.
constexpr u32 kBlastStep9 = 0x636, kBlastStep13 = 0x808;
// Counted from the start of the explosion step: phase 9 spawns at 0x636 + 0x10 = 0x646, phase 13
// at 0x808 + 0x10 = 0x818.
constexpr u32 kBlastSpawn = 0x10, kBlastKind = 0x1C, kBlastWait = 0x4A;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x9B2, 0x9BC, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// The part records lie side by side behind kPieces, which is usable only once set_up has reserved
// them.
u32 part(u32 s, u32 i) {
    return ld32(s + kPieces) + i * kPieceBytes;
}
u32 blend(const OverlayCode& c, u32 jsr, u32 a, u32 b) {
    return c.call(p_mnk::f_0602AF0C, jsr, a, b);
}
// random mod n: the draw, then the run-time library's unsigned remainder.
u32 random_mod(const OverlayCode& c, u32 random_jsr, u32 remainder_jsr, u32 n) {
    // The library routine takes its operands in registers, the dividend in r1 and the divisor in
    // r0, not as call arguments. The result runs from 0 to n - 1, and n must not be zero.
    SH2Context& ctx = c.ctx;
    ctx.r[1] = c.random(random_jsr);
    ctx.r[0] = n;
    return c.call(p_mnk::f_060567B8, remainder_jsr);
}
// The value before the decrement.
u32 decrement16(u32 at) {
    // Callers test the old value, so a count of 60 lets 60 calls pass and acts on the 61st. That
    // call leaves 0xFFFF behind.
    const u32 v = ld16(at);
    st16(at, v - 1);
    return v;
}
// An active object with the handler among the attached objects.
bool present(const OverlayCode& c, u32 jsr, u32 handler) {
    return c.call(p_mnk::f_060159E0, jsr, handler) == 0;
}
void spawn_children(const OverlayCode& c, u32 jsr, u32 s, u32 list, u32 count) {
    SH2Context& ctx = c.ctx;
    push(ctx, count);
    c.call(p_mnk::f_06032562, jsr, s, list, 0, kEnemySearch);
    ctx.r[15] += 4;
}
void aimed_volley(const OverlayCode& c, u32 jsr, u32 s) {
    c.call(p_mnk::f_060320C0, jsr, s + kRecord, kAimedVolley, kShotSlots, kShotCount);
}
void set_phase(u32 s, u32 phase) {
    st8(s + kPhase, phase);
}

// False while no run of four part records is free.
bool set_up(const OverlayCode& c, u32 s) {
    c.run(0x066, 0x074, 6);
    st8(s + kKind, kBossKind);
    const u32 parts = c.call(p_mnk::f_06017716, at::kReserve, s, kParts);
    c.run(0x078, 0x07C, 2);
    // The phase is still 0 here, so the next frame starts the set-up again from the top.
    if (parts == 0) return false;
    c.run(0x07E, 0x08C, 7);
    spawn_children(c, at::kSpawnChildren, s, kChildren, kDownward48);
    c.run(0x090, 0x0B6, 18);
    st32(kExtendingCommand, 0);
    st32(kTurretMode, 0);
    st32(kCannonMode, 0);
    st32(kFiringMode, 0);
    st32(kRingMode, 0);
    st32(kVolleys, 0);
    st16(kCirclingDistance, 0);
    st16(kCirclingAngle, 0);
    st8(kCirclingState, 0);
    c.call(f_060E1BDA, at::kOwnRecord, s + kRecord);
    c.run(0x0BA, 0x0D0, 11);
    st8(s + kHitMask, 0x84);
    st16(s + kHitShape, 55);
    st8(s + kCredit, 0);
    st16(s + kWeight, 0x5000);
    st8(s + kRecord, 96);
    for (u32 i = 0; i < kParts; i++) {
        c.run(0x0D2, 0x0D8, 3);
        const u32 p = part(s, i);
        c.call(f_060E1BDA, at::kPartRecord, p);
        c.run(0x0DC, 0x100, 18);
        st16(p + kPartPattern, ld16(kPartPatterns + 2 * i));
        st16(p + kPartWord16, ld16(kPartWords + 2 * i));
        st32(p + kPartZ, 0);
        st32(p + kPartX, 0);
    }
    c.run(0x102, 0x10A, 4);
    c.call(f_060E445C, at::kSpreadParts, s, kEntrySpread);
    c.run(0x10E, 0x11C, 7);
    st16(s + kBattleTime, 0);
    st16(s + kSecondFormTime, 0);
    st16(s + kFormChanged, 0);
    c.call(p_mnk::f_0602AE94, at::kHitPoints, s, kFirstHitPoints);
    c.run(0x120, 0x126, 2);
    c.call(p_mnk::f_06015654, at::kLink, s, 4);
    c.run(0x12A, 0x152, 16);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    // Phase 0 becomes 1 before control drops into wait_for_release. battle_counter looks for that
    // 1 and keeps the clock at zero on this frame too.
    set_phase(s, ld8(s + kPhase) + 1);
    return true;
}

Next wait_for_release(const OverlayCode& c, u32 s) {
    c.run(0x154, 0x160, 6);
    // Until the stage changes the battle state, the five attack routines are skipped and the clock
    // ignores phase 1. The position step still runs, so the boss is drawn but cannot be hit.
    if (ld32(kBattleState) == 0) return Next::counter;
    c.run(0x162, 0x17A, 11);
    st32(s + kSpread, kEntrySpread);
    st32(s + kClosing, 0);
    const u32 slot = c.call(p_mnk::f_060120EC, at::kEntrySound, kEntrySoundCode);
    c.run(0x17E, 0x18A, 5);
    // The result is widened from a signed byte, so 0xFF is kept as -1 and entry later finds no
    // sound to stop.
    st16(s + kEntrySound, exts8(slot));
    set_phase(s, 2);
    return Next::tail;
}

Next entry(const OverlayCode& c, u32 s) {
    c.run(0x1DC, 0x1EA, 7);
    // The speed used is the one the previous call left. From 20.0 the sixteenth call reaches 5.0
    // at a speed of 1.875; the speed then falls by 0.0625 a call and the spread goes to 3.1875,
    // 1.4375 and -0.25. The nineteenth call therefore ends the entry, before the floor of 0.5
    // comes into play.
    const u32 spread = ld32(s + kSpread) - ld32(s + kClosing);
    st32(s + kSpread, spread);
    c.call(f_060E445C, at::kEntrySpread, s, spread);
    c.run(0x1EE, 0x1F6, 4);
    if (i32(spread) >= kSpeedUpAbove) {
        c.run(0x1F8, 0x202, 5);
        st32(s + kClosing, ld32(s + kClosing) + kSpeedUp);
        return Next::counter;
    }
    if (i32(spread) >= 0) {
        c.run(0x204, 0x218, 9);
        const u32 v = ld32(s + kClosing) - kSlowDown;
        st32(s + kClosing, i32(v) > kSlowest ? v : u32(kSlowest));
        return Next::counter;
    }
    c.run(0x21A, 0x222, 4);
    const u32 slot = lds16(s + kEntrySound);
    if (i32(slot) >= 0) {
        c.run(0x224, 0x22A, 2);
        c.call(p_mnk::f_0604FD5C, at::kStopSound, slot);
    }
    c.run(0x22E, 0x234, 3);
    c.call(p_mnk::f_060120EC, at::kEndSound, kEntryEndSound);
    c.run(0x238, 0x25C, 18);
    // The last step can overshoot zero, so both fields are cleared. frame_tail does not run again
    // until phase 4 has made its first choice.
    st32(s + kClosing, 0);
    st32(s + kSpread, 0);
    st16(part(s, 0) + kPartPattern, 0);
    st8(kCirclingState, 1);
    st32(kFiringMode, 1);
    st32(kRingMode, 1);
    set_phase(s, 3);
    return Next::counter;
}

Next seed(const OverlayCode& c, u32 s) {
    c.run(0x25E, 0x260, 1);
    // The choices use just the low bit of this word, so the draw decides which of the two
    // alternating attacks comes first.
    const u32 w = c.random(at::kSeed);
    c.run(0x264, 0x26E, 5);
    st16(s + kAlternation, w);
    set_phase(s, 4);
    return Next::counter;
}

Next first_choice(const OverlayCode& c, u32 s) {
    c.run(0x270, 0x278, 4);
    // Three tests, each tried only if the one before failed: no turret left, hit points below half
    // the starting number, or more than 2700 frames fought. The half is a signed shift, so a start
    // of 101 gives 50, and 49 is the first value below it.
    bool due = !present(c, at::kTurretSearch, kTurret);
    if (!due) {
        c.run(0x27C, 0x28C, 8);
        due = i32(lds16(s + kHitPoints)) < (i32(lds16(s + kStartHitPoints)) >> 1);
    }
    if (!due) {
        c.run(0x28E, 0x298, 5);
        due = i32(lds16(s + kBattleTime)) > kLateBattle;
    }
    if (due) {
        // Withdraws the first form's orders and enters the table's loop. The limit of 60 holds
        // back the first draw there by 60 frames. Hit points are not reloaded here; that is left
        // to second_form.
        c.run(0x29A, 0x2DC, 30);
        st16(s + kFormChanged, 1);
        st16(part(s, 1) + kPartPattern, 172);
        st16(s + kTimeLimit, 60);
        set_phase(s, 6);
        spawn_children(c, at::kFormChangeSpawn, s, kFormChangeChildren, kUpward48);
        c.run(0x2E0, 0x2F0, 8);
        st32(kVolleys, 0);
        st32(kFiringMode, 0);
        st32(kCannonMode, 0);
        st32(kTurretMode, 0);
        return Next::tail;
    }
    c.run(0x2F2, 0x308, 11);
    st32(kTurretMode, 1);
    const u32 w = ld16(s + kAlternation);
    st16(s + kAlternation, w + 1);
    // The low bit from before the increment picks the attack, and raising the word each time makes
    // the two take turns.
    if (w & 1) {
        c.run(0x30A, 0x318, 6);
        st32(kFiringMode, 0);
        const u32 base = exts16(blend(c, at::kOddBlend, 4, 12));
        c.run(0x31C, 0x31E, 1);
        const u32 extra = random_mod(c, at::kOddRandom, at::kOddRemainder, 7);
        c.run(0x32A, 0x33A, 7);
        // The extra runs from 0 to 6, so a base of 12 orders 12 to 18.
        st32(kVolleys, base + extra);
        st32(kCannonMode, 0);
        const u32 limit = blend(c, at::kOddLimit, 480, 360);
        c.run(0x33E, 0x348, 5);
        st16(s + kTimeLimit, limit);
        st16(s + kAttackKind, 1);
    } else {
        c.run(0x34A, 0x352, 4);
        const u32 turrets = c.call(p_mnk::f_06015928, at::kTurretCount, kTurretKind);
        c.run(0x356, 0x370, 12);
        // The cannon joins in only when fewer than four objects of the turret kind are counted.
        // This path does not write kVolleys, which keeps its value.
        st32(kCannonMode, i32(turrets) >= 4 ? 0 : 1);
        st32(kFiringMode, 1);
        const u32 base = blend(c, at::kEvenBlend, 300, 240);
        c.run(0x374, 0x376, 1);
        const u32 extra = random_mod(c, at::kEvenRandom, at::kEvenRemainder, 50);
        c.run(0x382, 0x38C, 5);
        st16(s + kTimeLimit, base + extra);
        st16(s + kAttackKind, 2);
    }
    c.run(0x38E, 0x398, 4);
    set_phase(s, 5);
    return Next::tail;
}

Next first_wait(const OverlayCode& c, u32 s) {
    c.run(0x39A, 0x3A0, 3);
    // f_060E4FBC answers 0 when the attack is over. Until then the phase stays at 5 and the orders
    // stand.
    const u32 over = c.call(f_060E4FBC, at::kFirstWait, s);
    c.run(0x3A4, 0x3A8, 2);
    if (over == 0) {
        c.run(0x3AA, 0x3B0, 3);
        set_phase(s, 4);
    }
    return Next::tail;
}

// The attack drawn from the table once the form has changed.
void table_action(const OverlayCode& c, u32 s, i32 action) {
    const auto modes = [&](u32 ring, u32 cannon, u32 command) {
        st32(kRingMode, ring);
        st32(kCannonMode, cannon);
        st32(kExtendingCommand, command);
    };
    // The base is sign-extended because the sum is stored as a long. The limits go into halfwords
    // and need no extension.
    const auto volleys = [&](u32 blend_jsr, u32 random_jsr, u32 remainder_jsr, u32 a, u32 b, u32 n) {
        const u32 base = exts16(blend(c, blend_jsr, a, b));
        c.run(blend_jsr + 4, random_jsr, 1);
        const u32 extra = random_mod(c, random_jsr, remainder_jsr, n);
        c.run(remainder_jsr + 4, remainder_jsr + 8, 3);
        st32(kVolleys, base + extra);
    };
    u32 kind;
    switch (action) {
    case 0:
        c.run(0x440, 0x468, 18);
        modes(2, 1, 0);
        st32(kVolleys, 0);
        kind = 5;
        break;
    case 1:
        c.run(0x46A, 0x492, 18);
        modes(1, 1, 1);
        st32(kVolleys, 0);
        kind = 4;
        break;
    case 2:
        c.run(0x494, 0x4A0, 6);
        modes(2, 0, 0);
        volleys(at::kAction2Blend, at::kAction2Random, at::kAction2Remainder, 2, 6, 3);
        kind = 6;
        break;
    case 3:
        c.run(0x4C2, 0x4D0, 6);
        // Action 3 is action 4 with a volley count added. Action 4 alone leaves kVolleys as it
        // stood.
        volleys(at::kAction3Blend, at::kAction3Random, at::kAction3Remainder, 4, 12, 7);
        [[fallthrough]];
    case 4:
        c.run(0x4EE, 0x51A, 16);
        modes(1, 1, 0);
        kind = 1;
        break;
    default:
        c.run(0x538, 0x53C, 2);
        return;
    }
    c.run(0x51C, 0x52A, 6);
    const u32 limit = blend(c, at::kActionLimit, 480, 360);
    c.run(0x52E, 0x536, 4);
    st16(s + kTimeLimit, limit);
    st16(s + kAttackKind, kind);
}

Next table_choice(const OverlayCode& c, u32 s) {
    c.run(0x3C8, 0x3D2, 5);
    if (decrement16(s + kTimeLimit) != 0) return Next::tail;
    c.run(0x3D4, 0x3E6, 9);
    st32(kTurretMode, 2);
    st32(kFiringMode, 0);
    // row selects one of four rows of eight actions. Bit 0 is set when the orbiting part is gone
    // or the extending command is negative, bit 1 when the ring part is gone or the circling state
    // is negative. With only bit 1 set and a column of 5, the byte read is 8 x 2 + 5 = 21.
    u32 row = 0;
    if (!present(c, at::kOrbitSearch, kOrbitingPart)) {
        c.run(0x3EA, 0x3EE, 2);
        row |= 1;
    } else {
        c.run(0x3F0, 0x3F8, 4);
        if (i32(ld32(kExtendingCommand)) < 0) row |= 1;
    }
    c.run(0x3FA, 0x402, 4);
    if (!present(c, at::kRingSearch, kRingPart)) {
        c.run(0x406, 0x40A, 2);
        row |= 2;
    } else {
        c.run(0x40C, 0x414, 4);
        if (i32(lds8(kCirclingState)) < 0) row |= 2;
    }
    c.run(0x416, 0x41C, 3);
    const u32 column = c.random(at::kActionRandom) & 7;
    c.run(0x420, 0x43E, 14);
    table_action(c, s, i32(lds8(kActions + 8 * row + column)));
    c.run(0x53E, 0x546, 4);
    set_phase(s, 7);
    return Next::tail;
}

Next table_wait(const OverlayCode& c, u32 s) {
    c.run(0x548, 0x54E, 3);
    const u32 over = c.call(f_060E4FBC, at::kTableWait, s);
    c.run(0x552, 0x556, 2);
    if (over != 0) return Next::tail;
    c.run(0x558, 0x564, 6);
    // A circling state of 3 goes back to 1 before the next choice. A negative one has to be kept,
    // since table_choice reads its sign to pick the row.
    if (ld8(kCirclingState) == 3) {
        c.run(0x566, 0x56A, 2);
        st8(kCirclingState, 1);
    }
    const u32 pause = random_mod(c, at::kTableRandom, at::kTableRemainder, 21) + 60;
    c.run(0x578, 0x584, 6);
    st16(s + kTimeLimit, pause);
    set_phase(s, 6);
    return Next::tail;
}

// One or two frames apart while it runs, an explosion near the boss: still,
// as the stage's own explosion, or as a shot-down enemy's.
void explosion_step(const OverlayCode& c, u32 s, u32 code) {
    c.run(code, code + 0x0E, 7);
    // Acts on the old value: 0 makes a blast now, anything else only waits. Decrementing 0 leaves
    // 255 until the new wait of 0 or 1 replaces it, so blasts come on successive frames or on
    // every second one.
    const u32 wait = ld8(s + kExplosionWait);
    st8(s + kExplosionWait, wait - 1);
    if (wait != 0) return;
    const u32 blast =
        c.call(p_mnk::f_0602B58E, code + at::kBlastSpawn, s + kRecord, kExplosion, kBlastSlots, kBlastCount);
    c.run(code + 0x14, code + 0x1A, 3);
    // When no explosion could be placed, its kind is not drawn, but the next wait still is.
    if (blast != 0) {
        const u32 k = (c.random(code + at::kBlastKind) >> 5) & 3;
        c.run(code + 0x20, code + 0x28, 4);
        const auto still = [&] {
            st32(blast + kVelocityX, 0);
            st32(blast + kVelocityY, 0);
            st32(blast + kVelocityZ, 0);
        };
        // A draw of 0 keeps the spawned handler and stops the blast, 1 gives it the stage's
        // handler and leaves its velocity alone, and 2 or 3 give it the shot-down handler and stop
        // it.
        if (k == 0) {
            c.run(code + 0x2A, code + 0x30, 3);
            still();
        } else if (k == 1) {
            c.run(code + 0x32, code + 0x36, 2);
            st32(blast + kHandler, kStageExplosion);
        } else {
            c.run(code + 0x38, code + 0x44, 6);
            st32(blast + kHandler, kShotDownExplosion);
            still();
        }
    }
    c.run(code + 0x46, code + 0x4A, 2);
    const u32 next = c.random(code + at::kBlastWait) & 1;
    c.run(code + 0x4E, code + 0x52, 2);
    st8(s + kExplosionWait, next);
}

// Reached from a phase below 8, through a negative hit result or the clock, and run once, since it
// sets phase 9 itself. It brings in the second list of hit points. The shown colour is restored
// because a hit flash may have changed it and the parts copy it.
void second_form(const OverlayCode& c, u32 s) {
    c.run(0x598, 0x5B8, 16);
    st16(s + kColour, ld16(s + kNormalColour));
    st32(kExtendingCommand, 0xFFFFFFFF);
    st32(kRingMode, 3);
    st16(part(s, 3) + kPartPattern, 0);
    st32(kCannonMode, 0);
    c.call(p_mnk::f_0602AE94, at::kSecondHitPoints, s, kSecondHitPoints);
    c.run(0x5BC, 0x5C0, 1);
    const u32 countdown = random_mod(c, at::kCountdownRandom, at::kCountdownRemainder, 21) + 60;
    c.run(0x5CC, 0x5DE, 9);
    st16(s + kCountdown, countdown);
    set_phase(s, 9);
    st8(s + kExplosionWait, 1);
}

Next countdown(const OverlayCode& c, u32 s) {
    c.run(0x5E0, 0x5EC, 6);
    const i32 v = i32(lds16(s + kCountdown));
    st16(s + kCountdown, u32(v) - 1);
    // The count is signed, so 60 gives 61 explosion steps, from 60 down to 0, the first of them in
    // the same frame as second_form. The first step only uses up the wait of 1.
    if (v >= 0) {
        explosion_step(c, s, at::kBlastStep9);
        return Next::tail;
    }
    c.run(0x5EE, 0x61E, 22);
    st16(part(s, 1) + kPartPattern, 110);
    st16(part(s, 2) + kPartPattern, 0);
    st32(kFiringMode, 0);
    aimed_volley(c, at::kFirstVolley, s);
    c.run(0x622, 0x634, 9);
    set_phase(s, 10);
    st16(s + kTimeLimit, 30);
    return Next::tail;
}

Next second_choice(const OverlayCode& c, u32 s) {
    c.run(0x68A, 0x6A2, 11);
    st16(s + kSecondFormTime, ld16(s + kSecondFormTime) + 1);
    if (decrement16(s + kTimeLimit) != 0) return Next::tail;
    c.run(0x6A4, 0x6AE, 5);
    // In battle state 3, which the clock sets from frame 3600, both orders are given together.
    // Before that the alternation word gives one and withdraws the other.
    if (ld32(kBattleState) == 3) {
        c.run(0x6B0, 0x6BC, 6);
        st32(kFiringMode, 2);
        st32(kCannonMode, 3);
    } else {
        c.run(0x6BE, 0x6D0, 9);
        const u32 w = ld16(s + kAlternation);
        st16(s + kAlternation, w + 1);
        if (w & 1) {
            c.run(0x6D2, 0x6DE, 6);
            st32(kFiringMode, 2);
            st32(kCannonMode, 0);
        } else {
            c.run(0x6E0, 0x6EC, 6);
            st32(kFiringMode, 0);
            st32(kCannonMode, 3);
        }
    }
    c.run(0x6EE, 0x710, 12);
    const u32 limit = blend(c, at::kSecondBlend, 240, 420);
    c.run(0x714, 0x722, 7);
    st16(s + kTimeLimit, limit);
    st16(s + kAttackKind, 3);
    set_phase(s, 11);
    return Next::tail;
}

Next second_wait(const OverlayCode& c, u32 s) {
    c.run(0x738, 0x744, 6);
    st16(s + kSecondFormTime, ld16(s + kSecondFormTime) + 1);
    const u32 over = c.call(f_060E4FBC, at::kSecondWait, s);
    c.run(0x748, 0x74C, 2);
    if (over != 0) return Next::tail;
    // A pause of 30 to 50 frames, against 60 to 80 in the table's loop.
    const u32 pause = random_mod(c, at::kSecondRandom, at::kSecondRemainder, 21) + 30;
    c.run(0x75E, 0x76A, 6);
    st16(s + kTimeLimit, pause);
    set_phase(s, 10);
    return Next::tail;
}

// Runs once, and wreck follows in the same frame. From here on the frame skips both frame_tail and
// the clock, so battle_counter cannot replace the battle state of -1 with 2 or 3.
void destruction(const OverlayCode& c, u32 s) {
    c.run(0x778, 0x7B0, 28);
    st8(s + kKind, kWreckKind);
    st16(s + kColour, ld16(s + kNormalColour));
    for (u32 v = 0; v < kTurretVariants; v++)
        st8(kTurretBytes + v, 0xFF);
    st8(kGroupCommands + 5, 0xFF);
    st8(kGroupCommands + 4, 0xFF);
    st32(kBattleState, 0xFFFFFFFF);
    st32(kCannonMode, 0);
    st32(kFiringMode, 0);
    const u32 countdown = random_mod(c, at::kWreckRandom, at::kWreckRemainder, 21) + 60;
    c.run(0x7BC, 0x7CA, 7);
    st16(s + kCountdown, countdown);
    set_phase(s, 13);
    st8(s + kExplosionWait, 1);
}

Next wreck(const OverlayCode& c, u32 s) {
    c.run(0x7CC, 0x7D4, 4);
    const u32 v = ld16(s + kCountdown);
    if (v != 0) {
        c.run(0x7D6, 0x7E0, 5);
        st16(s + kCountdown, v - 1);
        // A count of 60 fires the volley on the sixtieth call. The count then rests at zero and
        // the outer test keeps the volley from being fired again, while the explosions go on.
        if (v - 1 == 0) {
            c.run(0x7E2, 0x7EA, 4);
            aimed_volley(c, at::kLastVolley, s);
            c.run(0x7EE, 0x7F8, 5);
            st16(part(s, 1) + kPartPattern, 0);
        }
    }
    explosion_step(c, s, at::kBlastStep13);
    c.run(0x894, 0x89A, 3);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x89E, 0x8A2, 2);
    const u32 outside = c.call(p_mnk::f_060165E4, at::kOffScreen, s);
    c.run(0x8A6, 0x8AA, 2);
    if (outside == 0) return Next::position;
    c.run(0x8AC, 0x8AE, 1);
    // Once the part records are released, position_step must not run, as it would still draw
    // through them. Returning done skips it.
    c.call(p_mnk::f_0601788A, at::kRelease, s);
    c.run(0x8B2, 0x8B6, 2);
    st8(s + kKind, 0);
    return Next::done;
}

// Comes after the phase step, so orders given in a frame are acted on in that frame. Waiting,
// closing in, drawing the seed and breaking up all bypass it.
void frame_tail(const OverlayCode& c, u32 s) {
    c.run(0x8B8, 0x8BE, 3);
    c.call(f_060E4856, at::kVolleys, s);
    c.run(0x8C2, 0x8C6, 2);
    c.call(f_060E4D7A, at::kFiring, s);
    c.run(0x8CA, 0x8CE, 2);
    c.call(f_060E48F8, at::kCannon, s);
    c.run(0x8D2, 0x8D6, 2);
    c.call(f_060E4C76, at::kTurrets, s);
    c.run(0x8DA, 0x8DE, 2);
    c.call(f_060E448A, at::kRing, s);
}

void battle_counter(const OverlayCode& c, u32 s) {
    c.run(0x8E2, 0x8EA, 4);
    // Phase 1 is the wait for release, so the clock first counts on the frame that leaves it.
    if (ld8(s + kPhase) == 1) return;
    c.run(0x8EC, 0x8FC, 8);
    const i32 t = i32(exts16(ld16(s + kBattleTime) + 1));
    st16(s + kBattleTime, u32(t));
    if (t >= kBattleOver) {
        c.run(0x8FE, 0x908, 5);
        const u32 phase = ld8(s + kPhase);
        // Phase 9 is left alone so that the change of form can finish. A boss still in its first
        // form at 5400 gets phase 8, goes through the countdown, and is moved on to 12 in the same
        // frame that sets phase 10.
        if (phase < 8) {
            c.run(0x90A, 0x90E, 2);
            set_phase(s, 8);
        } else if (phase == 10 || phase == 11) {
            c.run(0x910, 0x91A, 5);
            set_phase(s, 12);
        }
    } else if (t >= kLastQuarter) {
        c.run(0x91C, 0x924, 4);
        st32(kBattleState, 3);
    } else if (t > kLateBattle) {
        c.run(0x926, 0x92E, 4);
        st32(kBattleState, 2);
    }
}

void position_step(const OverlayCode& c, u32 s) {
    c.run(0x932, 0x93A, 4);
    c.call(p_mnk::f_0601573C, at::kPlace, s);
    c.run(0x93E, 0x94C, 7);
    const u32 phase = ld8(s + kPhase);
    // Hits are tested only from phase 4 to 11. Phase 8 is seen here when battle_counter has set it
    // in this same frame, and a negative result then changes nothing.
    if (phase >= 4 && phase <= 11) {
        c.run(0x94E, 0x95A, 6);
        const u32 hit = c.call(p_mnk::f_06027D42, at::kHit, s, kHitParameters);
        c.run(0x95E, 0x962, 2);
        if (i32(hit) < 0) {
            if (phase < 8) {
                c.run(0x964, 0x96A, 3);
                set_phase(s, 8);
            } else if (phase >= 9) {
                c.run(0x96C, 0x976, 5);
                // Only a boss shot down in phases 9 to 11 scores. Running out of time reaches
                // phase 12 without this call.
                c.call(p_mnk::f_0602A246, at::kScore, s, kDestroyScore);
                c.run(0x97A, 0x980, 3);
                set_phase(s, 12);
            }
        }
    }
    for (u32 i = 0; i < kParts; i++) {
        c.run(0x982, 0x9A4, 16);
        const u32 p = part(s, i);
        // Copied every frame, so a change of the boss's colour shows on all four parts.
        st16(p + kPartColour, ld16(s + kColour));
        c.call(p_mnk::f_0600F1F8, at::kDrawPart, s + kRecord, p, 0);
        c.run(0x9A8, 0x9B0, 4);
    }
}

// The phase's code; an entry of the jump table that leads elsewhere is
// handed on to whatever stands at that address.
Next run_phase(const OverlayCode& c, u32 s, u32 start) {
    // Three starts carry on into the next phase's code within one frame: 0 into 1, 8 into 9 and 12
    // into 13. Set-up does so only if it got its records.
    switch (start) {
    case 0:
        if (!set_up(c, s)) return Next::done;
        return wait_for_release(c, s);
    case 1:
        return wait_for_release(c, s);
    case 2:
        return entry(c, s);
    case 3:
        return seed(c, s);
    case 4:
        return first_choice(c, s);
    case 5:
        return first_wait(c, s);
    case 6:
        return table_choice(c, s);
    case 7:
        return table_wait(c, s);
    case 8:
        second_form(c, s);
        return countdown(c, s);
    case 9:
        return countdown(c, s);
    case 10:
        return second_choice(c, s);
    case 11:
        return second_wait(c, s);
    case 12:
        destruction(c, s);
        return wreck(c, s);
    case 13:
        return wreck(c, s);
    default:
        return Next::tail;
    }
}
} // namespace

void f_060E5110(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5110);
    c.run(0x00, 0x12, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 phase = ld8(s + kPhase);
    Next next = Next::tail;
    if (phase < kPhases) {
        c.run(0x14, 0x2A, 10);
        const u32 offset = ld16(kPhaseTable + 2 * phase);
        const u32 target = kPhaseBase + exts16(offset);
        u32 start = 0;
        // The step is found by its address and not by the phase number, so a table entry that
        // names another phase's start still leads there.
        while (start < kPhases && c.base + kStarts[start] != target)
            start++;
        // leave is not called on this path: the saved registers and the return address stay on the
        // stack for the code at the target.
        if (start == kPhases) return jump_via(ctx, target);
        next = run_phase(c, s, start);
    } else {
        // A phase of 15 or more has no table entry. Like phase 14 it gets no step of its own, just
        // the closing stages below.
        c.run(0x14, 0x18, 3);
    }
    if (next == Next::tail) {
        frame_tail(c, s);
        next = Next::counter;
    }
    if (next == Next::counter) {
        battle_counter(c, s);
        next = Next::position;
    }
    if (next == Next::position) position_step(c, s);
    leave(c);
}

} // namespace p_stg_l
