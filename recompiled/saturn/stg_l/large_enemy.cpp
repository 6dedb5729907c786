// The large enemy set into the scenery on linked entry 4: a body and two
// pieces that open when the stage's go word is given, an attack cycle of
// rotating spray bursts and a second weapon aimed at the nearest player, and
// after 4800 frames of fight the closing and the wait to be off the screen.
// Shot down it scores 10,000 points and its wreck bursts into fragments while
// the background map near it changes, before a last spawn frees the slot.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/stg_l/stg_l.h"
#include "recompiled/saturn/stg_l/stg_l_memory.h"

namespace p_stg_l {

// Runs one enemy slot through a thirteen-phase state machine, one step per call, on emulated SH-2
// registers and memory. The entry saves registers, copies a 12-byte offset into its stack frame
// and picks a handler through the phase table. The handler updates the slot and ends in a tail
// that places it, queues the parts that phase shows and unwinds the stack. Phases 3 to 6 repeat
// until the fight counter runs out, and 7 to 9 close the enemy; a kill found in tail_a() jumps to
// 10 instead. Several slot words change meaning between phases, so the transitions must reload
// them.
Routine r_060E2B7C{module, 0x060E2B7C, f_060E2B7C, 1139};

namespace {
using namespace l_slot;

constexpr u32 kEnemyKind = 125;
constexpr u32 kWreckKind = 0xFF;
constexpr u32 kSizeByte = 16;
constexpr u32 kSprayAngle = 90;
constexpr u32 kNormalColour = 102;
constexpr u32 kBurstBase = 112;
constexpr u32 kSecondWeapon = 114;
constexpr u32 kPause = 116; // the start sound's effect slot in phases 1-2
// SH-2 memory is big-endian, so this is the low byte of the word at kPause.
constexpr u32 kPauseByte = 117;
constexpr u32 kDistance = 118;
constexpr u32 kOpening = 120; // the direction to the nearest player in the attack
constexpr u32 kCountdown = 122;
constexpr u32 kBursts = 124;
constexpr u32 kFight = 126;
constexpr u32 kSprayStep = 128;
constexpr u32 kCooldown = 130;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kRate = 0x96;
constexpr u32 kRateReload = 0x97;
constexpr u32 kLinked = 0xA0;
constexpr u32 kPieceWord = 16;
constexpr u32 kPieceOffset = 60;
constexpr u32 kPiecePattern = 4;

constexpr u32 kPhaseTable = 0x060E2BE0;
constexpr u32 kPhaseBase = 0x060E2BCA;
constexpr u32 kHitPointsTable = 0x060ECB14;
constexpr u32 kHitReaction = 0x060ECBF4;
constexpr u32 kWaitingScript = 0x060EF6BE;
constexpr u32 kClosingScript = 0x060EF6E6;
constexpr u32 kAttackStartScript = 0x060EF83A;
constexpr u32 kAttackEndScript = 0x060EF862;
constexpr u32 kClosedOffset = 0x060EFB94;
constexpr u32 kSecondLists = 0x060F2F10;
constexpr u32 kLastList = 0x060ED6C4;
constexpr u32 kFragmentDescriptor = 0x060ED7F4;
constexpr u32 kPatches = 0x060F5240; // six records, 12 bytes apart
constexpr u32 kSine = 0x060509C8;
// Starts 128 bytes, or 64 two-byte entries, into the sine table. That is a quarter of the 256-step
// turn, so one index serves both tables.
constexpr u32 kCosine = 0x06050A48;
constexpr u32 kStageState = 0x06090110;
constexpr u32 kSparkHandler = 0x060308A0;
constexpr u32 kExplosionHandler = 0x0602C330;
constexpr u32 kStartSound = 0x8030;
constexpr u32 kOpenSound = 0x8031;
constexpr u32 kKillScore = 10000;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kDepthBias = 0xFFEE0000;
constexpr u32 kDownward64 = 0xFFFF8040;
constexpr u32 kSlowdown = 2400;
constexpr u32 kTimeOut = 4800;
// Three 32-bit words. The entry lowers r15 by this much and leave() raises it again.
constexpr u32 kFrameBytes = 12;

// The phase table's displacements, in phase order.
constexpr u16 kDisplacements[13] = {48, 282, 322, 470, 594, 1110, 1186, 1274, 1326, 1358, 1426, 1466, 1742};

namespace at {
constexpr u32 kReserve = 0x8C;
constexpr u32 kReset = 0x9C;
constexpr u32 kHitPoints = 0xB6;
constexpr u32 kLink = 0xC8;
constexpr u32 kPieceOneReset = 0xF0;
constexpr u32 kPieceTwoReset = 0x11A;
constexpr u32 kPieceTwoScript = 0x136;
constexpr u32 kPieceTwoStep = 0x13E;
constexpr u32 kFirstItem = 0x146;
constexpr u32 kSecondItem = 0x14E;
constexpr u32 kStartRequest = 0x16A;
constexpr u32 kOpenEase = 0x192;
constexpr u32 kStopStart = 0x1A6;
constexpr u32 kOpenRequest = 0x1AE;
constexpr u32 kAttackStart = 0x1BC;
constexpr u32 kOpenPlace = 0x1DA;
constexpr u32 kCycleStep = 0x1E6;
constexpr u32 kBurstLength = 0x202;
constexpr u32 kBurstCount = 0x20C;
constexpr u32 kCountRandom = 0x212;
constexpr u32 kAngleRandom = 0x21E;
constexpr u32 kStepRandom = 0x22A;
constexpr u32 kPauseBase = 0x24E;
constexpr u32 kGate = 0x262;
constexpr u32 kSprayNearest = 0x274;
constexpr u32 kRadiusRandom = 0x27A;
constexpr u32 kSpreadRandom = 0x2AC;
constexpr u32 kSpray = 0x2D8;
constexpr u32 kRestLength = 0x308;
constexpr u32 kBurstsEndScript = 0x32A;
constexpr u32 kFloor = 0x35E;
constexpr u32 kPauseRandom = 0x37A;
constexpr u32 kGapRandom = 0x38C;
constexpr u32 kTimeOutScript = 0x3BA;
constexpr u32 kRestStep = 0x3D8;
constexpr u32 kSecondLength = 0x3F6;
constexpr u32 kNextStart = 0x44A;
constexpr u32 kCloseStep = 0x466;
constexpr u32 kClosingStart = 0x47C;
constexpr u32 kCloseEase = 0x4A6;
constexpr u32 kOffScreen = 0x4C4;
constexpr u32 kWreckRandom = 0x4E8;
constexpr u32 kLastPatch = 0x512;
constexpr u32 kLastPatch2 = 0x51E;
constexpr u32 kLast = 0x530;
constexpr u32 kPatch60 = 0x556;
constexpr u32 kPatch60b = 0x562;
constexpr u32 kPatch30 = 0x57A;
constexpr u32 kPatch30b = 0x586;
constexpr u32 kFragment = 0x5A6;
constexpr u32 kKindRandom = 0x5B2;
constexpr u32 kRateRandom = 0x5FA;
constexpr u32 kRelease = 0x61E;
constexpr u32 kPlaceA = 0x640;
constexpr u32 kSecondCooldown = 0x660;
constexpr u32 kSecondNearest = 0x66E;
constexpr u32 kSecondSpawn = 0x692;
constexpr u32 kSecondScaled = 0x69E;
constexpr u32 kHitTest = 0x6B2;
constexpr u32 kScore = 0x6C0;
constexpr u32 kQueueBody = 0x70A;
constexpr u32 kBlend = 0x728;
constexpr u32 kPlaceC = 0x75E;
constexpr u32 kStepTwo = 0x76A;
constexpr u32 kQueueOne = 0x776;
constexpr u32 kQueueTwo = 0x794;
constexpr u32 kPlaceB = 0x7A2;
constexpr u32 kQueueTwoOnly = 0x7C0;
} // namespace at

u32 piece_one(u32 s) {
    return ld32(s + kPieces);
}
u32 piece_two(u32 s) {
    // The two pieces lie side by side in one block, so the slot holds just the first one's
    // address.
    return ld32(s + kPieces) + kPieceBytes;
}

// A countdown word: stored less 1, expired when the value read was negative.
bool expired(u32 at) {
    // A word loaded with N passes N + 1 calls and expires on call N + 2: from 2 the calls read 2,
    // 1, 0 and then -1.
    const u32 v = ld16(at);
    st16(at, v - 1);
    return i16(v) < 0;
}

// The handlers and tails share one rule: leave() runs exactly once on every path. A handler
// therefore returns right after its tail, while helpers such as second_weapon(), end_of_burst()
// and wreck_start() return without touching the saved registers.
struct Enemy {
    const OverlayCode& c;
    // Slot address, taken from r4 at entry. What must last between calls is kept in emulated
    // memory, so this object is built afresh on each call.
    u32 s;

    u32 lerp(u32 jsr, u32 a, u32 b) const { return c.call(p_mnk::f_0602AF0C, jsr, a, b); }
    u32 phase() const { return ld8(s + kPhase); }

    void leave() const {
        SH2Context& ctx = c.ctx;
        c.run(0x7C4, 0x7D6, 12);
        // Unwinds the entry in reverse order. r15 must point at the frame again by now, so a
        // handler that pushes an argument has to drop it first.
        ctx.r[15] += kFrameBytes;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    }
    void count_fight() const {
        // The phase is read after the handler has stored its new one. The set-up frame is
        // therefore not counted, while the frame in which waiting() gets its go word is, and the
        // opening uses up part of the fight time.
        if (phase() != 1) st16(s + kFight, ld16(s + kFight) + 1);
    }
    // Queues the two pieces but not the body, which tail_a() queues before coming here. opening()
    // passes false on the frame in which it sets piece two's pattern itself.
    void tail_d(bool step_piece) const {
        if (step_piece) {
            c.run(0x762, 0x76C, 4);
            c.call(p_mnk::f_0601612A, at::kStepTwo, piece_two(s));
        }
        c.run(0x76E, 0x778, 5);
        c.call(p_mnk::f_0600F1F8, at::kQueueOne, s + kRecord, piece_one(s), 0);
        c.run(0x77A, 0x796, 12);
        count_fight();
        c.call(p_mnk::f_0600F1F8, at::kQueueTwo, s + kRecord, piece_two(s), 0);
        leave();
    }
    // Used while piece two alone is shown: set-up, waiting, and the wait at the end. There is no
    // hit test and no script step here, so the enemy cannot be shot down in those phases and piece
    // two's script stands still.
    void tail_b() const {
        c.run(0x798, 0x7A4, 5);
        c.call(p_mnk::f_0601573C, at::kPlaceB, s);
        c.run(0x7A6, 0x7C2, 12);
        count_fight();
        c.call(p_mnk::f_0600F1F8, at::kQueueTwoOnly, s + kRecord, piece_two(s), 0);
        leave();
    }
    void tail_c() const {
        c.run(0x712, 0x72A, 10);
        // Blends piece one's offset between kRestVector and the closed offset that the entry left
        // in the stack frame. The shift turns a weight of 0x100 into 0x10000, and 0 stays 0.
        c.call(p_mnk::f_06016744, at::kBlend, kRestVector, c.ctx.r[15], piece_one(s) + kPieceOffset,
               ld16(s + kOpening) << 8);
        c.run(0x72C, 0x760, 20);
        const i32 factor = i32(lds16(s + kOpening));
        // The pattern follows the same weight: 0x100 gives 0x98, 0xC0 falls just into 0x97, and 96
        // gives 0x70.
        st16(piece_one(s) + kPiecePattern, factor > 0xC0 ? 0x98 : factor > 96 ? 0x97 : 0x70);
        c.call(p_mnk::f_0601573C, at::kPlaceC, s);
        tail_d(true);
    }
    void freeing() const {
        c.run(0x614, 0x620, 5);
        // The release call comes while the slot still has its kind; the zero written afterwards
        // gives the slot up.
        c.call(p_mnk::f_0601788A, at::kRelease, s);
        c.run(0x622, 0x62E, 6);
        st8(s + kKind, 0);
        st32(kLargeEnemyGo, 0xFFFFFFFF);
        leave();
    }

    void second_weapon() const {
        SH2Context& ctx = c.ctx;
        c.run(0x648, 0x652, 6);
        // A cooldown of 20 puts 22 calls between shots, and one of 6 puts 8.
        if (!expired(s + kCooldown)) return;
        c.run(0x654, 0x670, 8);
        c.call(p_mnk::f_0602B0E8, at::kSecondNearest, s + kX, s + kDistance, s + kOpening);
        c.run(0x672, 0x694, 18);
        // The word is both the on switch and the shot counter. It starts at 1, so the four lists
        // are used in the order 1, 2, 3, 0; a start at 0 would leave the weapon off.
        const u32 n = ld16(s + kSecondWeapon);
        st16(s + kSecondWeapon, n + 1);
        // The fifth argument goes on the stack, as r4 to r7 carry the first four. It is dropped
        // after the call, or leave() would restore registers from the wrong place.
        push(ctx, kDownward64);
        c.call(p_mnk::f_06032562, at::kSecondSpawn, s, ld32(kSecondLists + 4 * (n & 3)), lds16(s + kOpening),
               0x100);
        ctx.r[15] += 4;
        c.run(0x696, 0x6A0, 5);
        st16(s + kCooldown, lerp(at::kSecondScaled, 20, 6));
    }
    void tail_a() const {
        c.run(0x630, 0x642, 6);
        c.call(p_mnk::f_0601573C, at::kPlaceA, s);
        c.run(0x644, 0x646, 3);
        if (ld16(s + kSecondWeapon) != 0) second_weapon();
        c.run(0x6A2, 0x6A8, 4);
        // Wreck phases 10 to 12 also end in this tail. Without the limit a wreck could be hit and
        // scored again.
        if (phase() < 10) {
            c.run(0x6AA, 0x6B4, 4);
            const u32 hit = c.call(p_mnk::f_06027A2E, at::kHitTest, s, kHitReaction);
            c.run(0x6B6, 0x6BA, 3);
            if (i32(hit) < 0) {
                c.run(0x6BC, 0x6C2, 4);
                c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
                c.run(0x6C4, 0x6FC, 28);
                st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
                st32(kAttackState, 0xFFFFFFFF);
                st16(s + kColour, ld16(s + kNormalColour));
                st8(s + kCredit, 0);
                st8(s + kKind, kWreckKind);
                // The kill just records the new phase. Body and pieces are still queued on this
                // call, and wreck_start() runs on the next one.
                st8(s + kPhase, 10);
            }
        }
        c.run(0x6FE, 0x70C, 5);
        c.call(p_mnk::f_0600EC4C, at::kQueueBody, s + kRecord, kDepthBias);
        c.run(0x70E, 0x710, 2);
        tail_d(true);
    }

    void set_up() const {
        c.run(0x80, 0x8E, 6);
        st8(s + kKind, kEnemyKind);
        // Without room for two pieces the slot is given up at once. Nothing has been counted,
        // linked or drawn by then, so clearing the kind is enough.
        if (c.call(p_mnk::f_06017716, at::kReserve, s, 2) == 0) {
            c.run(0x90, 0x94, 3);
            st8(s + kKind, 0);
            return leave();
        }
        c.run(0x96, 0x9E, 4);
        c.call(f_060E1BDA, at::kReset, s + kRecord);
        c.run(0xA0, 0xB8, 12);
        st8(s + kHitMask, 2);
        st16(s + kHitShape, 1);
        st8(s + kCredit, 0);
        st8(s + kSizeByte, 128);
        c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointsTable);
        c.run(0xBA, 0xCA, 8);
        st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
        c.call(p_mnk::f_06015654, at::kLink, s, 4);
        c.run(0xCC, 0xF2, 22);
        st16(s + kHeading, 0);
        for (u32 w : {kBurstBase, kSecondWeapon, kPause, kDistance, kCountdown, kBursts, kFight, kSprayStep})
            st16(s + w, 0);
        const u32 one = piece_one(s);
        c.call(f_060E1BDA, at::kPieceOneReset, one);
        c.run(0xF4, 0x11C, 24);
        // Piece one starts at the same offset that tail_c() blends from, so the opening begins
        // without a jump.
        for (u32 k = 0; k < 12; k += 4)
            st32(one + kPieceOffset + k, ld32(kClosedOffset + k));
        st16(one + kPiecePattern, 0x98);
        st16(one + kPieceWord, 0xFFE8);
        const u32 two = one + kPieceBytes;
        c.call(f_060E1BDA, at::kPieceTwoReset, two);
        c.run(0x11E, 0x138, 16);
        for (u32 k = 0; k < 12; k += 4)
            st32(two + kPieceOffset + k, ld32(kRestVector + k));
        st16(two + kPieceWord, 0xFFEC);
        c.call(p_mnk::f_0601617C, at::kPieceTwoScript, two, kWaitingScript);
        c.run(0x13A, 0x140, 3);
        c.call(p_mnk::f_0601612A, at::kPieceTwoStep, two);
        c.run(0x142, 0x148, 3);
        c.call(p_mnk::f_06011822, at::kFirstItem, 80);
        c.run(0x14A, 0x150, 3);
        c.call(p_mnk::f_06011822, at::kSecondItem, 84);
        c.run(0x152, 0x156, 3);
        st8(s + kPhase, 1);
        tail_b();
    }
    void waiting() const {
        c.run(0x158, 0x162, 6);
        if (ld32(kLargeEnemyGo) == 0) return tail_b();
        c.run(0x164, 0x16C, 4);
        const u32 effect = c.call(p_mnk::f_060120EC, at::kStartRequest, kStartSound);
        c.run(0x16E, 0x17E, 8);
        // The result is sign-extended from a byte, so 0xFF is kept as -1. opening() then finds a
        // negative word and skips stopping the sound.
        st16(s + kPause, exts8(effect));
        st8(s + kPhase, 2);
        // Loads the full closed weight before phase 2 first reads it.
        st16(s + kOpening, 0x100);
        tail_b();
    }
    void opening() const {
        c.run(0x180, 0x188, 5);
        // The word is tested before it is eased, so the frame that brings it to 0 is still drawn
        // by tail_c() and the attack is set up on the following call.
        if (ld16(s + kOpening) != 0) {
            c.run(0x18A, 0x194, 5);
            c.call(p_mnk::f_0602B3C8, at::kOpenEase, s + kOpening, 0, 8);
            return tail_c();
        }
        c.run(0x196, 0x19C, 4);
        const u32 effect = ld16(s + kPause);
        if (i16(effect) >= 0) {
            c.run(0x19E, 0x1A8, 4);
            c.call(p_mnk::f_0604FD5C, at::kStopStart, exts16(effect));
        }
        c.run(0x1AA, 0x1B0, 3);
        c.call(p_mnk::f_060120EC, at::kOpenRequest, kOpenSound);
        c.run(0x1B2, 0x1BE, 6);
        st8(s + kCredit, kLockOnTarget);
        c.call(p_mnk::f_0601617C, at::kAttackStart, s + kRecord, kAttackStartScript);
        c.run(0x1C0, 0x1DC, 14);
        st16(piece_one(s) + kPiecePattern, 0x71);
        st16(piece_two(s) + kPiecePattern, 0);
        st8(s + kPhase, 3);
        c.call(p_mnk::f_0601573C, at::kOpenPlace, s);
        tail_d(false);
    }

    void cycle_start() const {
        c.run(0x1DE, 0x1E8, 4);
        // A negative step result marks the end of the body's script. Until then this phase does no
        // more than run the common tail.
        if (i32(c.call(p_mnk::f_0601612A, at::kCycleStep, s + kRecord)) >= 0) return tail_a();
        c.run(0x1EA, 0x204, 10);
        st32(kAttackState, 1);
        const u32 n = lerp(at::kBurstLength, 8, 23);
        c.run(0x206, 0x20E, 5);
        st16(s + kCountdown, n);
        // kCountdown is used up shot by shot, while kBurstBase keeps the length for later bursts.
        // By the rule of expired(), a length of 8 fires 10 shots.
        st16(s + kBurstBase, n);
        const u32 m = lerp(at::kBurstCount, 3, 7);
        const u32 r1 = c.random(at::kCountRandom);
        c.run(0x214, 0x220, 6);
        // Adds 0 to 3 at random. The word is tested once at the end of a burst, so a value of 3
        // allows five bursts.
        st16(s + kBursts, m + (r1 & 3));
        const u32 r2 = c.random(at::kAngleRandom);
        c.run(0x222, 0x22C, 5);
        st16(s + kSprayAngle, r2 & 0xFF00);
        const u32 r3 = c.random(at::kStepRandom);
        c.run(0x22E, 0x250, 16);
        // The step lies between 0xC00 and 0x13FF. The table index is the angle's high byte, so the
        // spray turns by about 12 to 20 of 256 steps per shot.
        st16(s + kSprayStep, (r3 & 0x7FF) + 0xC00);
        st8(s + kRate, 1);
        st8(s + kRateReload, 1);
        const u32 pause = lerp(at::kPauseBase, 30, 10);
        c.run(0x252, 0x258, 4);
        // From here on kPause holds a pause length; the effect slot it held was used up in
        // opening().
        st16(s + kPause, pause);
        st8(s + kPhase, 4);
        tail_a();
    }
    void end_of_burst() const {
        c.run(0x2F2, 0x2FC, 6);
        if (expired(s + kBursts)) {
            c.run(0x2FE, 0x30A, 5);
            st32(kAttackState, 2);
            const u32 rest = lerp(at::kRestLength, 120, 50);
            c.run(0x30C, 0x32C, 14);
            st16(s + kCountdown, rest);
            st8(kGroupCommands, 1);
            // Switches the second weapon on. tail_a() checks this word later in the same call.
            st16(s + kSecondWeapon, 1);
            c.call(p_mnk::f_0601617C, at::kBurstsEndScript, s + kRecord, kAttackEndScript);
            c.run(0x32E, 0x332, 3);
            st8(s + kPhase, 5);
            return;
        }
        c.run(0x334, 0x344, 8);
        const i32 fight = i32(lds16(s + kFight));
        if (fight > i32(kSlowdown)) {
            c.run(0x346, 0x360, 12);
            // Late in the fight the pauses shrink by one for every 16 frames past 2400. At frame
            // 2720 a pause of 30 loses 320 / 16 = 20 and becomes 10; the floor from lerp() wins
            // when it is larger.
            const i32 a = i32(lds16(s + kPause)) - ((fight - i32(kSlowdown)) >> 4);
            const i32 b = i32(exts16(lerp(at::kFloor, 10, 5)));
            c.run(0x362, 0x36E, 6);
            st8(s + kRate, u32(a > b ? a : b));
        } else {
            c.run(0x370, 0x37C, 4);
            const u32 r3 = c.random(at::kPauseRandom);
            c.run(0x37E, 0x386, 5);
            // Until then the pause is the base plus a random 0 to 15. Reading just the low byte is
            // enough for the small values stored there.
            st8(s + kRate, (r3 & 15) + lds8(s + kPauseByte));
        }
        c.run(0x388, 0x38E, 3);
        const u32 r4 = c.random(at::kGapRandom);
        c.run(0x390, 0x3A6, 12);
        // The next burst gets the base length plus 0 to 7, and the negated step below makes it
        // rotate the other way.
        st16(s + kCountdown, (r4 & 7) + ld16(s + kBurstBase));
        st16(s + kSprayStep, 0u - ld16(s + kSprayStep));
    }
    void spraying() const {
        SH2Context& ctx = c.ctx;
        c.run(0x25A, 0x264, 4);
        if (c.call(p_mnk::f_0602B56C, at::kGate, s) == 0) {
            c.run(0x266, 0x276, 8);
            c.call(p_mnk::f_0602B0E8, at::kSprayNearest, s + kX, s + kDistance, s + kOpening);
            c.run(0x278, 0x27C, 3);
            const u32 r1 = c.random(at::kRadiusRandom);
            c.run(0x27E, 0x2A6, 24);
            // The radius is 0x800 to 0xBFF. With 0x800 and a table value of 0x4000 the product
            // shifted down by 16 gives 512.
            const i32 radius = i32(0x800 + (r1 & 0x3FF));
            const u32 i = ld16(s + kSprayAngle) >> 8;
            st16(kSprayList + 4, u32((i32(lds16(kSine + 2 * i)) * radius) >> 16));
            st16(kSprayList + 6, 0u - u32((i32(lds16(kCosine + 2 * i)) * radius) >> 16));
            c.run(0x2A8, 0x2AE, 3);
            const u32 r2 = c.random(at::kSpreadRandom);
            c.run(0x2B0, 0x2DA, 22);
            const i32 distance = i32(lds16(s + kDistance));
            // The distance is capped at 0x180 before doubling, so the word stays within 768 + 255
            // = 1023 however far away the player is.
            st16(kSprayList + 14, u32(2 * (distance < 0x180 ? distance : 0x180)) + (r2 & 0xFF));
            push(ctx, kDownward64);
            c.call(p_mnk::f_06032562, at::kSpray, s, kSprayList, lds16(s + kOpening), 0x100);
            ctx.r[15] += 4;
            c.run(0x2DC, 0x2F0, 10);
            st16(s + kSprayAngle, ld16(s + kSprayAngle) + ld16(s + kSprayStep));
            if (expired(s + kCountdown)) end_of_burst();
        }
        c.run(0x3A8, 0x3B2, 6);
        // This check comes after end_of_burst(), so phase 7 replaces a phase 5 stored on the same
        // call. It starts the end script itself because closing() waits for that script to finish.
        if (i32(lds16(s + kFight)) > i32(kTimeOut)) {
            c.run(0x3B4, 0x3BC, 4);
            c.call(p_mnk::f_0601617C, at::kTimeOutScript, s + kRecord, kAttackEndScript);
            c.run(0x3BE, 0x3C0, 2);
            st8(s + kPhase, 7);
        }
        tail_a();
    }
    void resting() const {
        c.run(0x3C2, 0x3CE, 6);
        // Stops at 0 instead of running on below it, since the test further down needs exactly 0.
        // The rest runs alongside the end script, so the phase lasts as long as the longer of the
        // two.
        if (ld16(s + kCountdown) != 0) st16(s + kCountdown, ld16(s + kCountdown) - 1);
        c.run(0x3D0, 0x3DA, 4);
        if (i32(c.call(p_mnk::f_0601612A, at::kRestStep, s + kRecord)) >= 0) return tail_a();
        c.run(0x3DC, 0x3E2, 4);
        if (ld16(s + kCountdown) != 0) return tail_a();
        c.run(0x3E4, 0x3F8, 8);
        st32(kAttackState, 3);
        const u32 t = lerp(at::kSecondLength, 90, 150);
        c.run(0x3FA, 0x400, 4);
        st16(s + kCountdown, t);
        st8(s + kPhase, 6);
        tail_a();
    }
    void second_period() const {
        c.run(0x402, 0x40C, 6);
        if (!expired(s + kCountdown)) return tail_a();
        c.run(0x40E, 0x41A, 6);
        st16(s + kSecondWeapon, 0);
        // The time limit is tested here and in spraying(). No end script is started this time,
        // because resting() has already waited for it to run out.
        if (i32(lds16(s + kFight)) > i32(kTimeOut)) {
            c.run(0x41C, 0x41E, 2);
            st8(s + kPhase, 7);
            return tail_a();
        }
        c.run(0x420, 0x44C, 18);
        st8(kGroupCommands, 2);
        if (ld32(kStageState) != 0 || ld32(p_mnk::kGameProgress) > 240) st8(kGroupCommands + 1, 2);
        c.call(p_mnk::f_0601617C, at::kNextStart, s + kRecord, kAttackStartScript);
        c.run(0x44E, 0x456, 5);
        st32(kAttackState, 1);
        st8(s + kPhase, 3);
        tail_a();
    }

    void closing() const {
        c.run(0x45C, 0x468, 4);
        if (i32(c.call(p_mnk::f_0601612A, at::kCloseStep, s + kRecord)) >= 0) return tail_a();
        c.run(0x46A, 0x47E, 8);
        st8(s + kCredit, 0);
        c.call(p_mnk::f_0601617C, at::kClosingStart, piece_two(s), kClosingScript);
        c.run(0x480, 0x49A, 14);
        st32(kAttackState, 0);
        // During the attack this word held the direction to the player. It must be 0 again before
        // sliding_back() eases it up to 0x100, or piece one would start from a stray weight.
        st16(s + kOpening, 0);
        st8(kGroupCommands + 1, 0);
        st8(kGroupCommands, 0);
        st8(s + kPhase, 8);
        tail_c();
    }
    void sliding_back() const {
        c.run(0x49C, 0x4A8, 5);
        // A nonzero result means the weight is still on its way to 0x100. This is the opening run
        // backwards, with the same blend and pattern thresholds.
        if (c.call(p_mnk::f_0602B3C8, at::kCloseEase, s + kOpening, 0x100, 8) != 0) return tail_c();
        c.run(0x4AA, 0x4B8, 6);
        st32(kLargeEnemyGo, 0xFFFFFFFF);
        st8(s + kPhase, 9);
        tail_c();
    }
    void waiting_to_leave() const {
        c.run(0x4BA, 0x4C6, 4);
        if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0xFFFFFFFF) return freeing();
        tail_b();
    }

    // Records are picked by index: k = 5 reads from kPatches + 60. The wreck uses 4 and 5 first,
    // then 2 and 3, and finally 0 and 1.
    void patch(u32 jsr, u32 k) const { c.call(p_mnk::f_06027450, jsr, kPatches + 12 * k, ld32(s + kLinked)); }
    void wreck_start() const {
        c.run(0x4C8, 0x4EA, 14);
        st16(s + kColour, ld16(s + kNormalColour));
        // A kill in phase 5 or 6 finds this word nonzero. Left so, tail_a() would go on firing the
        // second weapon from the wreck.
        st16(s + kSecondWeapon, 0);
        const u32 r = c.random(at::kWreckRandom);
        c.run(0x4EC, 0x504, 12);
        st16(s + kCountdown, (r & 63) + 120);
        // Zero makes wreck(), which runs on this same call, throw its first fragment at once.
        st8(s + kRate, 0);
        st8(s + kPhase, 11);
        st8(kGroupCommands, 0xFF);
    }
    void wreck() const {
        c.run(0x506, 0x510, 6);
        if (expired(s + kCountdown)) {
            c.run(0x512, 0x514, 2);
            patch(at::kLastPatch, 0);
            c.run(0x516, 0x520, 4);
            patch(at::kLastPatch2, 1);
            c.run(0x522, 0x532, 6);
            c.call(p_mnk::f_060320C0, at::kLast, s + kRecord, kLastList, 0x100, 0x80);
            c.run(0x534, 0x53C, 5);
            st16(s + kCountdown, 10);
            st8(s + kPhase, 12);
            return tail_a();
        }
        c.run(0x53E, 0x54A, 6);
        // This is the value after expired() took 1 off. A start of 120 reaches 60 on the 60th
        // call, 30 on the 90th, and expires on the 122nd.
        const i32 v = i32(lds16(s + kCountdown));
        if (v == 60) {
            c.run(0x54C, 0x558, 4);
            patch(at::kPatch60, 4);
            c.run(0x55A, 0x564, 4);
            patch(at::kPatch60b, 5);
        } else if (v == 30) {
            c.run(0x566, 0x57C, 6);
            patch(at::kPatch30, 2);
            c.run(0x57E, 0x588, 4);
            patch(at::kPatch30b, 3);
        }
        c.run(0x58A, 0x596, 6);
        // A fragment is tried when the byte read is 0. The reload at the end is 0 or 1, so tries
        // come on successive calls or with one call between them, even when no fragment could be
        // made.
        const u32 rate = ld8(s + kRate);
        st8(s + kRate, rate - 1);
        if (rate != 0) return tail_a();
        c.run(0x598, 0x5A8, 8);
        const u32 fragment =
            c.call(p_mnk::f_0602B58E, at::kFragment, s + kRecord, kFragmentDescriptor, 0x140, 64);
        c.run(0x5AA, 0x5AE, 3);
        if (fragment != 0) {
            c.run(0x5B0, 0x5B4, 3);
            // Bits 5 and 6 choose the kind: 0 leaves the fragment as created, 1 changes its
            // handler, and 2 or 3 give it the other handler and stop its motion.
            const u32 k = c.random(at::kKindRandom) >> 5 & 3;
            c.run(0x5B6, 0x5C0, 5);
            if (k == 1) {
                c.run(0x5C2, 0x5CA, 4);
                st32(fragment + kHandler, kSparkHandler);
            } else if (k >= 2) {
                c.run(0x5CC, 0x5F0, 16);
                st32(fragment + kHandler, kExplosionHandler);
                st32(fragment + kVelocityZ, 0);
                st32(fragment + kVelocityY, 0);
                st32(fragment + kVelocityX, 0);
            }
        }
        c.run(0x5F2, 0x5FC, 4);
        const u32 r = c.random(at::kRateRandom);
        c.run(0x5FE, 0x602, 3);
        st8(s + kRate, r & 1);
        tail_a();
    }
    void last_frames() const {
        c.run(0x604, 0x612, 6);
        // Loaded with 10, the word lets eleven more frames through tail_a() and frees the slot on
        // the twelfth.
        if (!expired(s + kCountdown)) return tail_a();
        freeing();
    }
};
} // namespace

void f_060E2B7C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2B7C);
    c.run(0x00, 0x2C, 22);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = kAttackState;
    ctx.r[12] = 0;
    copy_table(ctx.r[15], kClosedOffset, kFrameBytes);
    const Enemy e{c, ctx.r[14]};
    const u32 phase = e.phase();
    // The table has thirteen entries, so a larger phase skips the lookup and just gets the common
    // tail.
    if (phase >= 13) return e.tail_a();
    c.run(0x2E, 0x4A, 12);
    const u32 displacement = ld16(kPhaseTable + 2 * phase);
    int target = -1;
    // The handler is chosen by the displacement read from memory, not by the phase number: 594
    // selects spraying(), whichever entry holds it. The thirteen values differ, so at most one
    // matches.
    for (int k = 0; k < 13; k++)
        if (kDisplacements[k] == displacement) target = k;
    switch (target) {
    case 0:
        return e.set_up();
    case 1:
        return e.waiting();
    case 2:
        return e.opening();
    case 3:
        return e.cycle_start();
    case 4:
        return e.spraying();
    case 5:
        return e.resting();
    case 6:
        return e.second_period();
    case 7:
        return e.closing();
    case 8:
        return e.sliding_back();
    case 9:
        return e.waiting_to_leave();
    case 10:
        e.wreck_start();
        [[fallthrough]];
    case 11:
        return e.wreck();
    case 12:
        return e.last_frames();
    default:
        // A displacement outside the list is called as an address relative to kPhaseBase, and the
        // frame is then unwound here.
        c.call_via(kPhaseBase + displacement, 0x4A);
        return e.leave();
    }
}

} // namespace p_stg_l
