// The stage 3 boss: the body of a large enemy built from linked parts, which
// it starts, commands through its command and status word, and counts. It
// approaches, cycles three part attacks, switches to a turning ring of gun
// pods when its key part is gone or its strength is halved, and ends either
// destroyed, in a 240-frame death sequence, or after its fight time runs
// out, drifting off the screen. Both ends start the stage result and the
// stage-end sequence.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/ship_flight.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Runs one frame of the boss per call: the entry function reads the phase byte from the object
// record, turns it into a code offset through a table and goes to that phase's function. What must
// last between frames sits in that record or in fixed globals. The fight phases set commands and
// countdowns and end in fight_step, some by way of turn_ring; fight_step moves the boss, tests for
// hits, draws it and keeps the fight time. Each path ends in leave, which undoes the entry's stack
// frame, so a handler must return straight after calling fight_step, destruction or time_out.
Routine r_060E0F6C{module, 0x060E0F6C, f_060E0F6C, 0xBA6};

namespace {
constexpr u32 kBossKind = 0x99;
constexpr u32 kBossColour = 0x100;

namespace b {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kScreenX = 28, kScreenY = 30, kRecordWord16 = 0x20, kTurnSpeed = 0x2E;
constexpr u32 kX = 52, kY = 56, kZ = 60, kVelocityX = 0x40, kVelocityY = 0x44, kVelocityZ = 0x48;
constexpr u32 kTargetX = 0x4C, kTargetY = 0x50, kTargetZ = 0x54;
constexpr u32 kRing = 0x5A, kRollSpeed = 0x5C, kRoll = 0x5E, kSize = 0x60, kSecondScale = 0x62;
// kRingSize also sets the ring's turning speed, which aims at a 32nd of it. In kCommand the low
// byte holds the current order, while bits 8 to 11 are cleared by each fight_step and must be set
// again to be seen.
constexpr u32 kSavedColour = 0x66, kGraphics = 0x6C, kNoWindow = 0x70, kRingSize = 0x72, kCommand = 0x74;
// kVolley has two uses: an even counter from 0 to 0x100 while volleys are fired, then a flag in
// bit 0 for the ring's direction.
constexpr u32 kPartsDown = 0x76, kPartCounter = 0x78, kCountdown = 0x7A, kVolley = 0x7C, kPodsDown = 0x7E;
constexpr u32 kSpin = 0x80, kFightTimer = 0x82, kHitShape = 0x8E, kAward = 0x90, kHitMask = 0x91;
constexpr u32 kStrength = 0x92, kFullStrength = 0x94, kFlash = 0x9A, kMultiplier = 0x9C, kHeft = 0x9E;
// Both are the first of three longs, for x, y and z, 4 bytes apart.
constexpr u32 kPushX = 0xA4, kPushDecayX = 0xB0;
} // namespace b

constexpr u32 kDispatchTable = 0x060E0FD8;
constexpr u32 kDispatchBase = 0x060E0FC0;
// The table holds 15 two-byte offsets from the dispatch base, so it ends at 0x060E0FF6, which is
// where the set-up code at base plus 0x36 begins.
constexpr u32 kPhases = 15;
constexpr u32 kHitReaction = 0x060ECE5C;
constexpr u32 kStrengthTable = 0x060ECE2C;
constexpr u32 kRingParts = 0x060ECD30;
constexpr u32 kHullParts = 0x060ECCE0;
constexpr u32 kGunParts = 0x060ECD6C;
constexpr u32 kVolleyParts = 0x060ECE0C;
constexpr u32 kDebrisParts = 0x060ECCA0;
constexpr u32 kStartRecord = 0x06035F48;
constexpr u32 kSpriteControl = 0x060D949C;
constexpr u32 kSecondBlockChanged = 0x060D94DC;
constexpr u32 kStarted = 0x060D3DBC;
constexpr u32 kLastStep = 0x060D6E6C;
constexpr u32 kPlayerPositions = 0x060C554C;
constexpr u32 kFollowSetting = 0x060900FC;
constexpr u32 kViewMode = 0x060900F8;
constexpr u32 kPlayerFlags = 0x060C5524;
constexpr u32 kScreenWidth = 0x0608FFC0;
constexpr u32 kScreenHeight = 0x0608FFC4;
constexpr u32 kWindowEffect = 0x06014F54;
constexpr u32 kStageEnd = 0x06014CC4;
constexpr u32 kBigExplosion = 0x06032B70;
constexpr u32 kSmallExplosion = 0x06032F98;
constexpr u32 kKillScore = 0x2710;
// 7200 frames, counted only in fight_step, so the approach does not use up fight time.
constexpr i32 kFightFrames = 0x1C20;
constexpr u32 kFrameBytes = 8;

// Where each phase's code starts, from the dispatch base.
namespace handler {
constexpr u32 kSetUp = 0x036, kApproach = 0x190, kFirstForm = 0x222, kVolleys = 0x42E, kPodsWait = 0x4CC;
constexpr u32 kHullWait = 0x50C, kClearWait = 0x568, kCommand80 = 0x5A2, kCommand41 = 0x5CE, kDeath = 0x6F4;
constexpr u32 kDeparture = 0xA10;
} // namespace handler

// Offsets from the routine's entry.
constexpr u32 kHandlers = 0x54;
// The dispatch base lies 0x54 bytes past the entry, so handler offsets need that added: set-up
// code at 0x36 is 0x8A from the entry. The shared tails at 0xB40, 0xC40 and 0xC90 are already
// counted from the entry and do not go through here.
u32 in(u32 handler_offset, u32 at) {
    return kHandlers + handler_offset + at;
}

// Undoes the entry in reverse order: the 8-byte frame, the return address, then the saved
// registers. The stack pointer must be back at the frame by now, so arguments pushed for a call
// have to be dropped first.
void leave(SH2Context& ctx) {
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// The entry copies the hit reaction table to the bottom of the frame, so this address is right
// only while nothing else is pushed.
u32 hit_copy(const SH2Context& ctx) {
    return ctx.r[15];
}

void draw(const OverlayCode& c, u32 s, u32 jsr) {
    c.call(p_mnk::f_0600F1BC, jsr, s + b::kRecord);
}

// The roll decays by 16 a frame; once still, the roll angle returns to 0.
void roll(const OverlayCode& c, u32 s, u32 at) {
    c.run(at, at + 10, 7);
    const u32 speed = c.call(p_mnk::f_06031D96, at + 8, lds16(s + b::kRollSpeed), 0, 16);
    c.run(at + 12, at + 16, 3);
    st16(s + b::kRollSpeed, speed);
    if ((speed & 0xFFFF) != 0) {
        c.run(at + 18, at + 24, 4);
        st16(s + b::kRoll, ld16(s + b::kRoll) + speed);
        return;
    }
    c.run(at + 26, at + 36, 6);
    st16(s + b::kRoll, c.call(p_mnk::f_06031D96, at + 34, lds16(s + b::kRoll), 0, 0x40));
}

// x at most 0.25 a frame, y and z at most 1.0, each with its push added.
void move_to_target(const OverlayCode& c, u32 s, u32 at) {
    c.call(p_mnk::f_0601715C, at, s);
    const u32 fields[3][3] = {
        {b::kX, b::kTargetX, 0x4000}, {b::kY, b::kTargetY, 0x10000}, {b::kZ, b::kTargetZ, 0x10000}};
    for (u32 i = 0; i < 3; i++) {
        const u32 jsr = at + 14 + 16 * i;
        c.run(jsr - 10, jsr + 2, 7);
        const u32 v =
            c.call(p_mnk::f_06031E0C, jsr, ld32(s + fields[i][0]), ld32(s + fields[i][1]), fields[i][2]);
        c.run(jsr + 4, jsr + 10, 4);
        st32(s + fields[i][0], v + ld32(s + b::kPushX + 4 * i));
    }
}

// Runs for one frame only, since it ends by setting phase 1. The record's fields are filled before
// the ring, hull and gun parts are started, as those calls are given this record.
void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 h = handler::kSetUp;
    c.run(in(h, 0), in(h, 0x30), 30);
    st8(s + b::kKind, kBossKind);
    st16(s + b::kDrawFlags, 0x80);
    st32(s + b::kGraphics, kTurretPatterns);
    st16(s + b::kPattern, 1);
    st16(s + b::kSavedColour, kBossColour);
    st16(s + b::kColour, kBossColour);
    st8(s + b::kHitMask, 0x44);
    st8(s + b::kAward, 0);
    st16(s + b::kHitShape, 0x2F);
    st8(s + b::kFlash, 0);
    st8(s + b::kMultiplier, 2);
    st8(s + b::kRecord, 0);
    c.call(p_mnk::f_0602AE7C, in(h, 0x2E), s, kStrengthTable);
    c.run(in(h, 0x32), in(h, 0x40), 8);
    st16(s + b::kHeft, 0x7000);
    st16(s + b::kSecondScale, 0x100);
    c.call(p_mnk::f_06034380, in(h, 0x3E), s, kStartRecord);
    c.run(in(h, 0x42), in(h, 0x5E), 14);
    st32(s + b::kTargetX, 0);
    // -32.0 in 16.16 fixed point; the approach heads for this height at x and z 0.
    st32(s + b::kTargetY, 0xFFE00000);
    st32(s + b::kTargetZ, 0);
    // The fifth argument goes on the stack, and the 4 bytes are dropped right after the call so
    // that leave finds its frame.
    push(ctx, 0x30);
    c.call(p_mnk::f_060324A4, in(h, 0x5C), s, kRingParts, 0, 0xD0);
    ctx.r[15] += 4;
    c.run(in(h, 0x60), in(h, 0x6C), 7);
    c.call(p_mnk::f_0603242C, in(h, 0x6A), s, kHullParts, 0xD0, 0x30);
    c.run(in(h, 0x6E), in(h, 0x80), 10);
    push(ctx, 0x30);
    c.call(p_mnk::f_06032562, in(h, 0x7E), s, kGunParts, 0, 0xD0);
    ctx.r[15] += 4;
    c.run(in(h, 0x82), in(h, 0xB8), 40);
    st16(s + b::kRecordWord16, 0xFFE0);
    // Clears the three pushes from 0xA4 and the three decays from 0xB0.
    for (u32 off : {0xB8u, 0xB4u, 0xB0u, 0xACu, 0xA8u, 0xA4u})
        st32(s + off, 0);
    for (u32 off :
         {b::kRollSpeed, b::kRoll, b::kFightTimer, b::kPodsDown, b::kPartsDown, b::kCommand, b::kPartCounter})
        st16(s + off, 0);
    c.call(p_mnk::f_0605E6F0, in(h, 0xB6), 3, 0, 1);
    c.run(in(h, 0xBA), in(h, 0xC4), 6);
    c.call(p_mnk::f_06060FB0, in(h, 0xC2), 0, 8, 0);
    c.run(in(h, 0xC6), in(h, 0xEA), 26);
    st8(kSecondBlockChanged, ld8(kSecondBlockChanged) | 0x80);
    st16(kSpriteControl, ld16(kSpriteControl) | 0x10);
    st8(s + b::kPhase, 1);
    st32(kStarted, ld32(kStarted) + 1);
    leave(ctx);
}

// The result of the hit call is not looked at and the fight timer does not run, so neither
// destruction nor the time-out can start from this phase.
void approach(const OverlayCode& c, u32 s) {
    const u32 h = handler::kApproach;
    c.run(in(h, 0), in(h, 6), 4);
    move_to_target(c, s, in(h, 4));
    c.run(in(h, 0x42), in(h, 0x4C), 6);
    // Read straight after move_to_target, whose last step is the one along z. The command 0x48
    // given here is the one that phase 2 of the attack cycle waits on.
    if (ld32(kLastStep) == 0) {
        st16(s + b::kCommand, 0x48);
        st16(s + b::kCountdown, 120);
        st8(s + b::kPhase, 2);
    }
    c.run(in(h, 0x4E), in(h, 0x58), 5);
    c.call(p_mnk::f_06027C02, in(h, 0x56), s, hit_copy(c.ctx));
    roll(c, s, in(h, 0x5A));
    c.run(in(h, 0x80), in(h, 0x86), 4);
    draw(c, s, in(h, 0x84));
    c.run(in(h, 0x88), in(h, 0x8A), 2);
    leave(c.ctx);
}

// Reached from the fight and also from the departure, so a boss destroyed while leaving still
// gives the 10000 points. It draws the boss itself, with the saved colour put back first, because
// the caller's own draw is skipped.
void destruction(const OverlayCode& c, u32 s) {
    constexpr u32 at = 0xC40;
    c.run(at, at + 8, 5);
    c.call(p_mnk::f_0602A246, at + 6, s, kKillScore);
    c.run(at + 10, at + 18, 5);
    st16(s + b::kColour, ld16(s + b::kSavedColour));
    draw(c, s, at + 16);
    c.run(at + 20, at + 32, 7);
    // Phase 13 counts this down, and its events are tied to exact values of the count, so a
    // shorter start could miss some of them.
    st16(s + b::kCountdown, 240);
    if (ld32(kFollowSetting) == 0) {
        c.run(at + 34, at + 40, 4);
        c.call(p_mnk::f_0601D9A0, at + 38, s);
    }
    c.run(at + 42, at + 48, 4);
    c.call(p_mnk::f_0602AB84, at + 46);
    c.run(at + 50, at + 74, 14);
    st32(s + b::kVelocityZ, 0);
    st8(s + b::kKind, 0xFF);
    st8(s + b::kPhase, 13);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    c.call(p_mnk::f_0603B0F2, at + 72, 0);
    c.run(at + 76, at + 78, 2);
    leave(c.ctx);
}

// Gives no score. The velocities start from 0 because the departure only adds to them, and the 180
// frames are the wait before the drift begins.
void time_out(const OverlayCode& c, u32 s) {
    constexpr u32 at = 0xC90;
    c.run(at, at + 18, 12);
    st16(s + b::kCommand, 0);
    st16(s + b::kCountdown, 180);
    st32(s + b::kVelocityZ, 0);
    st32(s + b::kVelocityY, 0);
    st32(s + b::kVelocityX, 0);
    c.call(p_mnk::f_0602AB84, at + 16);
    c.run(at + 20, at + 24, 3);
    st8(s + b::kPhase, 14);
    leave(c.ctx);
}

// The end of every frame of phases 2 to 12.
void fight_step(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    constexpr u32 at = 0xB40;
    c.run(at, at + 14, 9);
    // Drops bits 8 to 11 after the phase function has read them, so 0x0841 becomes 0x0041. A bit
    // found set on the next frame was therefore set again in between, which is what first_form and
    // clear_wait rely on.
    st16(s + b::kCommand, ld16(s + b::kCommand) & 0xF0FF);
    const u32 i = u32(i32(exts8(c.call(p_mnk::f_06031CE8, at + 12, s + b::kRecord))));
    c.run(at + 16, at + 44, 18);
    i32 x = i32(ld32(kPlayerPositions + 12 * i));
    // The boss follows the chosen player's x, but its target stays between -96.0 and 96.0.
    if (x > 0x600000) x = 0x600000;
    if (x < i32(0xFFA00000)) x = i32(0xFFA00000);
    st32(s + b::kTargetX, u32(x));
    move_to_target(c, s, at + 46);
    c.run(at + 0x58, at + 0x62, 6);
    // A result of -1 means destroyed. destruction does its own draw and leave, so the roll, draw
    // and timer below must be skipped.
    if (i32(c.call(p_mnk::f_06027A2E, at + 0x60, s, hit_copy(ctx))) == -1) return destruction(c, s);
    roll(c, s, at + 0x64);
    c.run(at + 0x8A, at + 0x90, 4);
    draw(c, s, at + 0x8E);
    c.run(at + 0x92, at + 0xA0, 8);
    // The time-out comes on the frame that makes the count 7201, after that frame's hit test and
    // draw, so a destruction on the same frame wins.
    const u32 timer = ld16(s + b::kFightTimer) + 1;
    st16(s + b::kFightTimer, timer);
    if (i32(exts16(timer)) > kFightFrames) return time_out(c, s);
    leave(ctx);
}

// The ring of pods: its turn toward the spin and the random spin changes.
void turn_ring(const OverlayCode& c, u32 s, u32 at) {
    c.run(at, at + 14, 9);
    const i32 target = i32(lds16(s + b::kRingSize)) >> 5;
    u32 speed;
    // Bit 0 of kVolley picks the direction; with it set the target is the same speed negated.
    if ((ld16(s + b::kVolley) & 1) == 0) {
        speed = c.call(p_mnk::f_06031D96, at + 12, lds16(s + b::kTurnSpeed), u32(target), 8);
    } else {
        c.run(at + 16, at + 28, 7);
        speed = c.call(p_mnk::f_06031E0C, at + 26, lds16(s + b::kTurnSpeed), u32(-target), 8);
    }
    c.run(at + 30, at + 46, 10);
    st16(s + b::kTurnSpeed, speed);
    st16(s + b::kRing, ld16(s + b::kRing) + speed);
    // kSpin must be above 0 on the way in, as a 0 would wrap to 0xFFFF and hold off the next
    // change for 65535 more frames. volleys sets it to 60 before phase 6.
    const u32 spin = ld16(s + b::kSpin) - 1;
    st16(s + b::kSpin, spin);
    if ((spin & 0xFFFF) != 0) return fight_step(c, s);
    const u32 r1 = c.random(at + 44);
    c.run(at + 48, at + 56, 5);
    // Gives 60 to 315 frames until the next change.
    st16(s + b::kSpin, (r1 & 0xFF) + 60);
    const u32 r2 = c.random(at + 54);
    c.run(at + 58, at + 66, 5);
    // The mask 0x2FFF leaves out bit 12, so the result falls in 0x3000 to 0x3FFF or in 0x5000 to
    // 0x5FFF, never between. The target speeds are then 0x180 to 0x1FF or 0x280 to 0x2FF.
    st16(s + b::kRingSize, (r2 & 0x2FFF) + 0x3000);
    const u32 r3 = c.random(at + 64);
    c.run(at + 68, at + 78, 6);
    // Turns the direction round when the low two bits are both 0, one value in four.
    if ((r3 & 3) == 0) st16(s + b::kVolley, ld16(s + b::kVolley) ^ 1);
    fight_step(c, s);
}

// Puts the ring back to its starting angle, speed and direction and sets a 30-frame wait. The
// phase is left to the caller: first_form goes to 5 and hull_wait to 8.
void ring_start(u32 s, u32 command) {
    st16(s + b::kRing, 0xF000);
    st16(s + b::kTurnSpeed, 0x200);
    st16(s + b::kRingSize, 0x3000);
    st16(s + b::kVolley, 0);
    st16(s + b::kCommand, command);
    st16(s + b::kCountdown, 30);
}

// True only on the frame the count reaches 0. Called again at 0 it wraps to 0xFFFF and gives
// false, so callers that stay past the end test for 0 first or, as in hull_wait, act once: the
// next true is 65536 frames off, far beyond the 7200-frame fight.
bool count_down(u32 s) {
    const u32 left = (ld16(s + b::kCountdown) - 1) & 0xFFFF;
    st16(s + b::kCountdown, left);
    return left == 0;
}

void first_form(const OverlayCode& c, u32 s) {
    const u32 h = handler::kFirstForm;
    c.run(in(h, 0), in(h, 0x1A), 14);
    const u32 command = ld16(s + b::kCommand);
    // Tested before the attack cycle, so it cuts off an attack at any point. Bit 0x800 has to be
    // set afresh each frame, and with a full strength of 300 the change comes at 150 or less.
    if ((command & 0x800) == 0 || i32(lds16(s + b::kStrength)) <= (i32(lds16(s + b::kFullStrength)) >> 1)) {
        c.run(in(h, 0x1C), in(h, 0x3A), 16);
        ring_start(s, 0x3000);
        st8(s + b::kPhase, 5);
        return fight_step(c, s);
    }
    struct Step {
        u32 waits, next_command, next_phase;
    };
    // Each phase waits on the command it was entered with: 2 on 0x48, 3 on 0x41, 4 on 0x58, then
    // back to 2.
    static constexpr Step kCycle[3] = {{0x48, 0x41, 3}, {0x41, 0x58, 4}, {0x58, 0x48, 2}};
    const u32 phase = ld8(s + b::kPhase);
    c.run(in(h, 0x3C), in(h, 0x4A), 8);
    // A phase outside the cycle that the table sends here only fights.
    if (phase < 2 || phase > 4) return fight_step(c, s);
    const Step& st = kCycle[phase - 2];
    // The 120-frame pause runs only while the low byte differs from the order given, so a frame
    // with the order still standing does not count. The order of the two tests matters, because
    // count_down changes the record.
    if ((command & 0xFF) != st.waits && count_down(s)) {
        c.run(in(h, 0x4C), in(h, 0x5C), 8);
        st16(s + b::kCommand, st.next_command);
        st16(s + b::kCountdown, 120);
        st8(s + b::kPhase, st.next_phase);
    }
    fight_step(c, s);
}

void volleys(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 h = handler::kVolleys;
    c.run(in(h, 0), in(h, 0x0C), 7);
    // After the 30-frame wait the count stays at 0 and the test for 0 lets every later frame
    // through. The ring does not turn during the wait.
    if (ld16(s + b::kCountdown) != 0 && !count_down(s)) return fight_step(c, s);
    c.run(in(h, 0x0E), in(h, 0x1C), 8);
    st16(s + b::kCommand, ld16(s + b::kCommand) & 0x0FFF);
    // The counter goes up by 2, so a multiple of 32 comes every 16 frames: eight launches, at 0 to
    // 224. Shifted left by 8 these become angles 0, 0x2000 and so on to 0xE000, an eighth of a
    // 16-bit turn apart.
    if ((ld16(s + b::kVolley) & 31) == 0) {
        c.run(in(h, 0x1E), in(h, 0x32), 11);
        push(ctx, 0xFFFF8030);
        c.call(p_mnk::f_06032562, in(h, 0x30), s, kVolleyParts, ld16(s + b::kVolley) << 8, 0xD0);
        ctx.r[15] += 4;
    }
    c.run(in(h, 0x34), in(h, 0x44), 8);
    const u32 volley = (ld16(s + b::kVolley) + 2) & 0xFFFF;
    st16(s + b::kVolley, volley);
    // Reached on the 128th firing frame. The counter must go back to 0 here because turn_ring
    // reads its bit 0 as the direction from phase 6 on.
    if (i32(exts16(volley)) >= 0x100) {
        c.run(in(h, 0x46), in(h, 0x56), 9);
        st16(s + b::kSpin, 60);
        st16(s + b::kVolley, 0);
        st16(s + b::kCommand, 0x20);
        st8(s + b::kPhase, 6);
    }
    c.run(in(h, 0x58), in(h, 0x66), 8);
    const u32 speed = c.call(p_mnk::f_06031D96, in(h, 0x64), lds16(s + b::kTurnSpeed),
                             u32(i32(lds16(s + b::kRingSize)) >> 5), 8);
    c.run(in(h, 0x68), in(h, 0x72), 6);
    st16(s + b::kTurnSpeed, speed);
    st16(s + b::kRing, ld16(s + b::kRing) + speed);
    fight_step(c, s);
}

void pods_wait(const OverlayCode& c, u32 s) {
    const u32 h = handler::kPodsWait;
    c.run(in(h, 0), in(h, 0x0C), 7);
    // Only the low four bits are the count. The ring still turns on the frame that changes the
    // phase.
    if ((ld16(s + b::kPodsDown) & 15) >= 8) {
        c.run(in(h, 0x0E), in(h, 0x1E), 9);
        st16(s + b::kCommand, ld16(s + b::kCommand) | 2);
        st16(s + b::kCountdown, 120);
        st8(s + b::kPhase, 7);
    }
    turn_ring(c, s, in(h, 0x20));
}

// Two things run side by side: command bit 4 is added once the 120 frames are over, and four lost
// parts move the boss on, even if that happens first.
void hull_wait(const OverlayCode& c, u32 s) {
    const u32 h = handler::kHullWait;
    c.run(in(h, 0), in(h, 0x0E), 8);
    if (count_down(s)) st16(s + b::kCommand, ld16(s + b::kCommand) | 4);
    c.run(in(h, 0x10), in(h, 0x18), 5);
    if (i32(lds16(s + b::kPartsDown)) >= 4) {
        c.run(in(h, 0x1A), in(h, 0x3E), 22);
        ring_start(s, 0x7000);
        // Starts the low count again for the new ring and keeps the bits above it: 8 + 7 is 15,
        // which the mask turns into 0, while 0x88 becomes 0x80.
        st16(s + b::kPodsDown, (ld16(s + b::kPodsDown) + 7) & 0x7F80);
        st8(s + b::kPhase, 8);
        return fight_step(c, s);
    }
    turn_ring(c, s, in(h, 0x40));
}

void clear_wait(const OverlayCode& c, u32 s) {
    const u32 h = handler::kClearWait;
    c.run(in(h, 0), in(h, 0x0E), 8);
    if (count_down(s)) st16(s + b::kCommand, ld16(s + b::kCommand) | 4);
    c.run(in(h, 0x10), in(h, 0x18), 5);
    // fight_step cleared these four bits on the last frame, so finding all of them 0 means none
    // was set since.
    if ((ld16(s + b::kCommand) & 0x0F00) == 0) {
        c.run(in(h, 0x1A), in(h, 0x28), 8);
        st16(s + b::kCommand, 0x80);
        st16(s + b::kCountdown, 60);
        st8(s + b::kPhase, 9);
    }
    turn_ring(c, s, in(h, 0x2A));
}

// Phases 9 and 11 wait on command 0x80 and then give 0x41; phase 12 the other way round.
void alternate(const OverlayCode& c, u32 s, u32 h, u32 waits, u32 next, u32 countdown, u32 phase) {
    c.run(in(h, 0), in(h, 0x0A), 6);
    if ((ld16(s + b::kCommand) & 0xFF) != waits && count_down(s)) {
        c.run(in(h, 0x0C), in(h, 0x1A), 8);
        st16(s + b::kCommand, next);
        st16(s + b::kCountdown, countdown);
        st8(s + b::kPhase, phase);
    }
    turn_ring(c, s, in(h, 0x1C));
}

// Adds 3.0 to the x push in two halves, and a 32nd of the new push to the decay. The sign is taken
// after the first half and the amount after the second, so the order counts. From a push and decay
// of 0 the push becomes 0x30000 and the decay 0x1800.
void push_away(u32 s) {
    st32(s + b::kPushX, ld32(s + b::kPushX) + 0x18000);
    const bool negative = i32(ld32(s + b::kPushX)) >> 5 < 0;
    st32(s + b::kPushX, ld32(s + b::kPushX) + 0x18000);
    const u32 decay = u32(i32(ld32(s + b::kPushX)) >> 5);
    st32(s + b::kPushDecayX, negative ? ld32(s + b::kPushDecayX) - decay : ld32(s + b::kPushDecayX) + decay);
}

void death_sequence(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 h = handler::kDeath;
    c.run(in(h, 0), in(h, 0x10), 9);
    // The cases below go by the count before it is lowered: the first frame sees 240 and the last
    // sees 1.
    const i32 count = i32(lds16(s + b::kCountdown));
    st16(s + b::kCountdown, u32(count - 1));
    switch (count) {
    case 100:
        c.run(in(h, 0x12), in(h, 0x18), 4);
        st32(kViewMode, 2);
        break;
    case 90:
    case 60:
        c.run(in(h, 0x1A), in(h, 0x26), 7);
        c.call(p_mnk::f_060320C0, in(h, 0x24), s + b::kRecord, kDebrisParts, 0x140, 64);
        c.run(in(h, 0x28), in(h, 0x5A), 26);
        push_away(s);
        // Adds -256 at 90 and +512 at 60, so the second blast rolls the hull the other way.
        st16(s + b::kRollSpeed, ld16(s + b::kRollSpeed) + (count == 90 ? 0xFF00 : 0x200));
        c.call(p_mnk::f_060120EC, in(h, 0x58), 63);
        break;
    case 30: {
        c.run(in(h, 0x5C), in(h, 0x68), 7);
        if (c.call(p_mnk::f_06007C38, in(h, 0x66), kWindowEffect, 0, 7) == 0) {
            c.run(in(h, 0x6A), in(h, 0x72), 5);
            // A 0 from the call is noted in the record and the sequence goes on without the
            // effect.
            st16(s + b::kNoWindow, ld16(s + b::kNoWindow) + 1);
        }
        break;
    }
    case 15: {
        c.run(in(h, 0x74), in(h, 0x80), 7);
        const u32 e = c.call(p_mnk::f_06007CEC, in(h, 0x7E), kBigExplosion, 0x140, 64);
        if (e != 0) {
            c.run(in(h, 0x82), in(h, 0x9C), 14);
            st32(e + b::kX, ld32(s + b::kX));
            st32(e + b::kY, ld32(s + b::kY));
            st32(e + b::kZ, ld32(s + b::kZ));
            // Offset 0x70 here is in the explosion's own record, not the boss's kNoWindow; the
            // small explosions below get 0x100 or 0x200 in the same place.
            st16(e + 0x70, 0x800);
        }
        break;
    }
    case 1:
        // The last frame: it returns before the explosions and the draw, so the boss is not drawn
        // again.
        c.run(in(h, 0x9E), in(h, 0xAC), 8);
        st8(s + b::kKind, 0);
        c.call(p_mnk::f_06007C38, in(h, 0xAA), kStageEnd, 0, 7);
        c.run(in(h, 0xAE), in(h, 0xBA), 7);
        st16(kPlayerFlags, ld16(kPlayerFlags) | 0x20);
        return leave(ctx);
    default:
        break;
    }
    c.run(in(h, 0xBC), in(h, 0xCC), 9);
    // Uses the lowered count, so a small explosion comes every second frame with the two sizes in
    // turn: 238 gives 0x200, 237 none, 236 gives 0x100.
    const u32 left = ld16(s + b::kCountdown) & 3;
    if (left == 0 || left == 2) {
        const u32 size = left == 0 ? 0x100 : 0x200;
        const u32 e = c.call(p_mnk::f_06007CEC, in(h, 0xCA), kSmallExplosion, 0x140, 64);
        if (e != 0) {
            c.run(in(h, 0xCE), in(h, 0xDA), 6);
            const u32 rx = c.random(in(h, 0xD8));
            c.run(in(h, 0xDC), in(h, 0xEC), 8);
            // Spreads x from -128.0 to just under 128.0 around the boss.
            st32(e + b::kX, ld32(s + b::kX) + (rx & 0xFFFFFF) - 0x800000);
            const u32 ry = c.random(in(h, 0xEA));
            c.run(in(h, 0xEE), in(h, 0x108), 13);
            // The mask leaves out bit 21, so y falls in one of two bands, -64.0 to -32.0 or 0 to
            // 32.0 from the boss.
            st32(e + b::kY, ld32(s + b::kY) + (ry & 0x5FFFFF) - 0x400000);
            st32(e + b::kZ, ld32(s + b::kZ));
            st16(e + 0x70, size);
        }
    }
    c.run(in(h, 0x10A), in(h, 0x110), 4);
    c.call(p_mnk::f_0601715C, in(h, 0x10E), s);
    roll(c, s, in(h, 0x112));
    c.run(in(h, 0x138), in(h, 0x13E), 4);
    draw(c, s, in(h, 0x13C));
    c.run(in(h, 0x140), in(h, 0x142), 2);
    leave(ctx);
}

bool within(const OverlayCode& c, u32 value, u32 bound, u32 jsr) {
    return c.call(p_mnk::f_06056D1C, jsr, exts16(value)) <= bound;
}

void departure(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 h = handler::kDeparture;
    c.run(in(h, 0), in(h, 6), 4);
    c.call(p_mnk::f_0601715C, in(h, 4), s);
    c.run(in(h, 8), in(h, 0x16), 8);
    // Once the 180 frames are over the count stays at 0, and the first test keeps it from
    // wrapping. From then on y gains and z loses 1/32 a frame every frame, reaching a speed of 1.0
    // after 32 frames.
    if (ld16(s + b::kCountdown) == 0 || count_down(s)) {
        c.run(in(h, 0x18), in(h, 0x26), 8);
        st32(s + b::kVelocityY, ld32(s + b::kVelocityY) + 0x800);
        st32(s + b::kVelocityZ, ld32(s + b::kVelocityZ) - 0x800);
    }
    c.run(in(h, 0x28), in(h, 0x5C), 28);
    for (u32 i = 0; i < 3; i++)
        st32(s + b::kX + 4 * i,
             ld32(s + b::kX + 4 * i) + ld32(s + b::kPushX + 4 * i) + ld32(s + b::kVelocityX + 4 * i));
    // The margin is the size times 360/256, about 1.41, so a size of 64 lets the boss go 90 past
    // the edge before it counts as gone.
    const u32 m = u32(i32(u32(i32(lds16(s + b::kSize))) * 0x168u) >> 8);
    // Both axes must pass. The comma puts the second test's code block inside the condition, so it
    // is run only when the x test has passed.
    const bool on = within(c, ld16(s + b::kScreenX), (ld32(kScreenWidth) >> 1) + m, in(h, 0x5A)) &&
                    (c.run(in(h, 0x5E), in(h, 0x6C), 8),
                     within(c, ld16(s + b::kScreenY), (ld32(kScreenHeight) >> 1) + m, in(h, 0x6A)));
    // Comes before the hit test, so a boss that is off the screen can no longer be destroyed.
    if (!on) {
        c.run(in(h, 0x6E), in(h, 0x7C), 8);
        st8(s + b::kKind, 0);
        c.call(p_mnk::f_0603B0F2, in(h, 0x7A), 0xFFFFFFFF);
        c.run(in(h, 0x7E), in(h, 0x88), 6);
        c.call(p_mnk::f_06007C38, in(h, 0x86), kStageEnd, 0, 7);
        c.run(in(h, 0x8A), in(h, 0x96), 7);
        st16(kPlayerFlags, ld16(kPlayerFlags) | 0x20);
        return leave(ctx);
    }
    c.run(in(h, 0x98), in(h, 0xA2), 6);
    if (i32(c.call(p_mnk::f_06027A2E, in(h, 0xA0), s, hit_copy(ctx))) == -1) return destruction(c, s);
    roll(c, s, in(h, 0xA4));
    c.run(in(h, 0xCA), in(h, 0xD0), 4);
    draw(c, s, in(h, 0xCE));
    c.run(in(h, 0xD2), in(h, 0xD4), 2);
    leave(ctx);
}
} // namespace

void f_060E0F6C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0F6C);
    c.run(0x00, 0x52, 44);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // Must follow the frame's reservation, since the 8 bytes fill it exactly; the hit calls are
    // later given this copy.
    copy_table(ctx.r[15], kHitReaction, 8);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 phase = ld8(s + b::kPhase);
    // Keeps the table read inside its 15 entries; any higher phase does nothing for the frame.
    if (phase >= kPhases) return leave(ctx);
    const u32 offset = ld16(kDispatchTable + 2 * phase);
    // Chosen by code offset and not by phase, so several phases can share one function, as 2, 3
    // and 4 do in first_form.
    switch (offset) {
    case handler::kSetUp:
        return set_up(c, s);
    case handler::kApproach:
        return approach(c, s);
    case handler::kFirstForm:
        return first_form(c, s);
    case handler::kVolleys:
        return volleys(c, s);
    case handler::kPodsWait:
        return pods_wait(c, s);
    case handler::kHullWait:
        return hull_wait(c, s);
    case handler::kClearWait:
        return clear_wait(c, s);
    case handler::kCommand80:
        return alternate(c, s, handler::kCommand80, 0x80, 0x41, 90, 12);
    case handler::kCommand41:
        return alternate(c, s, handler::kCommand41, 0x41, 0x80, 30, 11);
    case handler::kDeath:
        return death_sequence(c, s);
    case handler::kDeparture:
        return departure(c, s);
    default:
        break;
    }
    // An offset with no case here is called by address, the base plus the signed offset, and the
    // frame is closed afterwards.
    c.call_via(kDispatchBase + u32(i32(exts16(offset))), 0x50);
    leave(ctx);
}

} // namespace p_stg_o
