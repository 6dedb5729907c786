// The stage 6 large enemy: set up with four pieces and its parts, it waits
// for the fight, slides its pieces together and then runs its attack phases,
// ordering its part routines and turrets through the stage's work variables.
// Used-up hit points or the fight clock bring a first destruction with a last
// phase after it, then the final destruction, after which it leaves.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Runs the enemy as a state machine: the state byte picks a step, and the step returns a Tail
// value that says which common work follows. States 0 to 3 set it up and bring it in, 4 and 5
// alternate picking and waiting in the first phase, 6 and 7 do so in the second, 8 and 9 are the
// first destruction, 10 and 11 the last phase, and 12 and 13 the end. The tail can change the
// state as well: clock and hits force the destructions, so a step's own choice may be replaced
// within the same call.
Routine r_060E4F38{module, 0x060E4F38, f_060E4F38, 1009};

namespace {
namespace f = large;
using p_stv::kEnemiesAppeared;

constexpr u32 kLargeCases = 0x060E4F80, kLargeCaseBase = 0x060E4F72, kLargeStates = 15;
// Byte offsets from kLargeCaseBase, one for each state. The first, 44, gives 0x060E4F9E, which is
// just behind the 15 words of the table at kLargeCases.
constexpr u16 kLargeCaseOffsets[kLargeStates] = {44,   282,  418,  548,  566,  864,  910, 1294,
                                                 1374, 1446, 1616, 1790, 1854, 1938, 2174};
constexpr u32 kLargeParts = 0x060ECD14, kSecondPhaseParts = 0x060F5750, kLargeHitPoints = 0x060ECA3C;
constexpr u32 kLastPhaseHitPoints = 0x060ECA5C, kPiecePatterns = 0x060ED3FC, kPieceWords = 0x060ED404;
constexpr u32 kAttackChoices = 0x060EC9AC, kLargeHitBlock = 0x060ECADC, kLargeDeathList = 0x060ED50C;
constexpr u32 kLargeFragment = 0x060ED640;
constexpr u32 kKindLarge = 118, kKindEnded = 255, kKindTurret = 119, kPieces = 4, kEntryId = 4;
constexpr u32 kEntranceSound = 0x8030, kClosingSound = 0x8031, kScore = 800000;
constexpr u32 kStartSpread = 0x140000, kFastSpread = 0x60000, kSpeedUp = 0x2000, kSlowDown = 0x1000;
constexpr u32 kSlowest = 0x8000, kClockLevel2 = 2700, kClockLevel3 = 3600, kClockLimit = 5400;
constexpr u32 kPartsFirst = 208, kPartsDown = 0xFFFF8030, kPartsUp = 48, kDeathFirst = 256, kDeathSlots = 128;
constexpr u32 kFragmentFirst = 320, kFragmentSlots = 64;

// How much of tail() follows a step: t1 runs the part routines, the clock and the common steps; t2
// leaves out the part routines; t3 leaves out the clock too; none skips everything, for when the
// pieces must not be touched.
enum class Tail { t1, t2, t3, none };

// The second phase's attacks: ring mode, pattern mode, order to the kind-116
// part, what becomes of the volley count (computed before the other stores,
// cleared, computed in its column, or left) and the phase number.
enum class Volleys { first, none, later, kept };
struct SecondPhaseAttack {
    u32 ring, pattern, launcher;
    Volleys volleys;
    u32 number;
};
// The row number is the byte read from kAttackChoices. Row 2, for example, sets ring mode 2,
// pattern mode 0 and launcher order 0, computes a new volley count and runs as phase number 6.
constexpr SecondPhaseAttack kSecondPhaseAttackTable[] = {{2, 1, 0, Volleys::none, 5},
                                                         {1, 1, 1, Volleys::none, 4},
                                                         {2, 0, 0, Volleys::later, 6},
                                                         {1, 1, 0, Volleys::first, 1},
                                                         {1, 1, 0, Volleys::kept, 1}};
constexpr u32 kSecondPhaseAttacks = 5;

struct Large {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    u32 rec() const { return obj + f::kRecord; }
    // The address comes from a pointer in the object, so it can be used only after f_0601562A has
    // succeeded in set_up.
    u32 piece(u32 i) const { return ld32(obj + f::kPieces) + f::kPieceBytes * i; }
    u32 state() const { return ld8(obj + f::kState); }
    void set_state(u32 s) const { st8(obj + f::kState, s); }
    u32 by_rank(u32 a, u32 b, u32 at) const { return c.call(p_stv::f_06027BEC, at, a, b); }
    u32 random_below(u32 n, u32 at) const { return c.unsigned_remainder(c.random(at), n, at + 8); }
    // A volley count: by_rank(a, b) as a signed word plus random % n.
    u32 volleys(u32 a, u32 b, u32 n, u32 at) const {
        // The remainder runs from 0 to n - 1: with n = 7 and a base of 4 the count is 4 to 10.
        const u32 base = by_rank(a, b, at);
        return exts16(base) + random_below(n, at + 6);
    }
    void record_offsets(u32 y, u32 at) const {
        ctx.r[4] = obj;
        ctx.r[5] = y;
        c.bare(f_060E4284, at);
    }
    // The called routine answers in r0, and 0 there means that the running attack phase has ended.
    bool phase_over(u32 at) const {
        ctx.r[4] = obj;
        c.bare(f_060E4DE4, at);
        return ctx.r[0] == 0;
    }
    bool gone(u32 handler, u32 at) const { return c.call(p_stv::f_06013A30, at, handler) == 0xFFFFFFFF; }

    // If f_0601562A returns 0, the step stops before the work variables are reset and leaves the
    // state byte alone, so the next call tries again. Otherwise it goes straight on into waiting,
    // which may start the entrance in the same call.
    Tail set_up() const {
        st8(obj + f::kKind, kKindLarge);
        if (c.call(p_stv::f_0601562A, 0x72, obj, kPieces) == 0) return Tail::none;
        c.call5(p_stv::f_0602F07E, 0x88, obj, kLargeParts, 0, kPartsFirst, kPartsDown);
        st32(kLauncherCommand, 0);
        st16(kRingRadius, 0);
        st16(kRingSpin, 0);
        st8(kAttackState, 0);
        st32(kTurretSchedule, 0);
        st32(kPatternMode, 0);
        st32(kFirePattern, 0);
        st32(kRingMode, 0);
        st32(kVolleyCount, 0);
        c.prepare_record(rec(), 0xB2);
        st8(obj + f::kHitMask, 0x84);
        st16(obj + f::kHitShape, 55);
        st8(obj + f::kHitFlags, 0);
        st16(obj + f::kPushWeight, 0x5000);
        st8(obj + f::kSize, 96);
        for (u32 i = 0; i < kPieces; i++) {
            const u32 p = piece(i);
            c.prepare_record(p, 0xD6);
            st16(p + f::kPiecePattern, ld16(kPiecePatterns + 2 * i));
            st16(p + f::kPieceWord16, ld16(kPieceWords + 2 * i));
            st32(p + f::kPieceOffsetZ, 0);
            st32(p + f::kPieceOffsetX, 0);
            branch_poll(ctx, c.tm);
        }
        record_offsets(kStartSpread, 0x10E);
        st16(obj + f::kClock, 0);
        st16(obj + f::kLastPhaseFrames, 0);
        st16(obj + f::kSecondPhase, 0);
        c.call(p_stv::f_06027B74, 0x128, obj, kLargeHitPoints);
        c.call(p_stv::f_060136A4, 0x132, obj, kEntryId);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        set_state(1);
        return waiting();
    }
    Tail waiting() const {
        // set_up does not reset the fight level, so a level that is already nonzero starts the
        // entrance at once. While it is 0 the state stays 1, which also holds the clock at 0.
        if (ld32(kFightLevel) == 0) return Tail::t2;
        st32(obj + f::kSpread, kStartSpread);
        st32(obj + f::kSpreadRate, 0);
        st16(obj + f::kSoundHandle, exts8(c.call(p_stv::f_06011B44, 0x16A, kEntranceSound)));
        set_state(2);
        return Tail::t1;
    }
    Tail entrance() const {
        // The rate from the previous call is taken off before it is changed. From 0x140000 with
        // rate 0, the first call leaves the spread as it is and sets the rate to 0x2000, and the
        // second gives 0x13E000 and rate 0x4000.
        const u32 spread = ld32(obj + f::kSpread) - ld32(obj + f::kSpreadRate);
        st32(obj + f::kSpread, spread);
        record_offsets(spread, 0x1A0);
        const u32 rate = ld32(obj + f::kSpreadRate);
        if (i32(spread) >= i32(kFastSpread)) {
            st32(obj + f::kSpreadRate, rate + kSpeedUp);
        } else if (i32(spread) >= 0) {
            const u32 slower = rate - kSlowDown;
            // The floor of 0x8000 keeps the pieces moving; without it the rate could fall to 0 or
            // below and the spread might never pass zero, which is what ends the entrance.
            st32(obj + f::kSpreadRate, i32(slower) > i32(kSlowest) ? slower : kSlowest);
        } else {
            // The handle was sign-extended from a byte when it was stored, so a negative one means
            // there is no sound to stop.
            const u32 handle = lds16(obj + f::kSoundHandle);
            if (i32(handle) >= 0) c.call(p_stv::f_0604BD7A, 0x1E2, handle);
            c.call(p_stv::f_06011B44, 0x1EA, kClosingSound);
            st32(obj + f::kSpreadRate, 0);
            st32(obj + f::kSpread, 0);
            st16(piece(0) + f::kPiecePattern, 0);
            st8(kAttackState, 1);
            st32(kFirePattern, 1);
            st32(kRingMode, 1);
            set_state(3);
        }
        return Tail::t2;
    }
    Tail alternation() const {
        // The random start makes the first attack either of the two; after that the counter's
        // lowest bit alternates them. first_wait goes back to state 4 and not to 3, so the order
        // is not drawn again. last_pick carries on with the same counter.
        st16(obj + f::kAlternation, c.random(0x224));
        set_state(4);
        return Tail::t2;
    }
    u32 next_alternation() const {
        const u32 a = ld16(obj + f::kAlternation);
        st16(obj + f::kAlternation, a + 1);
        return a;
    }
    Tail first_pick() const {
        // Any one of three things ends the first phase: no turret left, fewer than half of the set
        // hit points, or the clock past 2700. With 1001 points set, half is 500 and the change
        // comes at 499. The test is made only when an attack is to be picked, so a running one
        // finishes first.
        const bool over = gone(kLargeTurretHandler, 0x240) ||
                          i32(lds16(obj + f::kHitPoints)) < (i32(lds16(obj + f::kHitPointsSet)) >> 1) ||
                          i32(lds16(obj + f::kClock)) > i32(kClockLevel2);
        if (over) {
            st16(obj + f::kSecondPhase, 1);
            st16(piece(1) + f::kPiecePattern, 172);
            st16(obj + f::kPhaseTimer, 60);
            set_state(6);
            c.call5(p_stv::f_0602F07E, 0x28E, obj, kSecondPhaseParts, 0, kPartsFirst, kPartsUp);
            st32(kVolleyCount, 0);
            st32(kFirePattern, 0);
            st32(kPatternMode, 0);
            st32(kTurretSchedule, 0);
            return Tail::t1;
        }
        st32(kTurretSchedule, 1);
        if ((next_alternation() & 1) != 0) {
            st32(kFirePattern, 0);
            st32(kVolleyCount, volleys(4, 12, 7, 0x2C6));
            st32(kPatternMode, 0);
            st16(obj + f::kPhaseTimer, by_rank(480, 360, 0x2EA));
            st16(obj + f::kPhaseNumber, 1);
        } else {
            const u32 turrets = c.call(p_stv::f_06013978, 0x300, kKindTurret);
            st32(kPatternMode, turrets >= 4 ? 0 : 1);
            st32(kFirePattern, 1);
            const u32 base = by_rank(300, 240, 0x31E);
            // The random part adds 0 to 49 to the base, so a base of 300 gives 300 to 349.
            st16(obj + f::kPhaseTimer, exts16(base) + random_below(50, 0x324));
            st16(obj + f::kPhaseNumber, 2);
        }
        set_state(5);
        return Tail::t1;
    }
    Tail first_wait() const {
        if (phase_over(0x360)) set_state(4);
        return Tail::t1;
    }
    // The pause timer compared before its decrement: true while it runs.
    bool pausing() const {
        // A timer of 60 returns true for 60 calls and false on the 61st, and leaves 0xFFFF behind,
        // so the next step has to set the timer before it is used for a pause again.
        const u32 t = ld16(obj + f::kPhaseTimer);
        st16(obj + f::kPhaseTimer, t - 1);
        return t != 0;
    }
    Tail second_pick() const {
        if (pausing()) return Tail::t1;
        st32(kTurretSchedule, 2);
        st32(kFirePattern, 0);
        u32 m = 0;
        // m picks one of four rows of eight choices: 1 is added when the launcher part is gone or
        // its command is negative, 2 when the ring part is gone or the attack state is negative.
        // With both out, m = 3 and the random number picks among bytes 24 to 31.
        if (gone(kLauncherPartHandler, 0x3B0) || i32(ld32(kLauncherCommand)) < 0) m = 1;
        if (gone(kRingPartHandler, 0x3C8) || i32(lds8(kAttackState)) < 0) m += 2;
        const u32 e = lds8(kAttackChoices + 8 * m + (c.random(0x3E2) & 7));
        // The byte is sign-extended and compared unsigned, so a negative choice also counts as out
        // of range. Then the modes, the timer and the phase number stay as they are, but the state
        // still moves on to 7.
        if (e < kSecondPhaseAttacks) {
            const SecondPhaseAttack& a = kSecondPhaseAttackTable[e];
            if (a.volleys == Volleys::first) st32(kVolleyCount, volleys(4, 12, 7, 0x44A));
            st32(kRingMode, a.ring);
            st32(kPatternMode, a.pattern);
            st32(kLauncherCommand, a.launcher);
            if (a.volleys == Volleys::none) st32(kVolleyCount, 0);
            if (a.volleys == Volleys::later) st32(kVolleyCount, volleys(2, 6, 3, 0x41A));
            st16(obj + f::kPhaseTimer, by_rank(480, 360, 0x43A));
            st16(obj + f::kPhaseNumber, a.number);
        }
        set_state(7);
        return Tail::t1;
    }
    Tail second_wait() const {
        if (phase_over(0x48C)) {
            if (lds8(kAttackState) == 3) st8(kAttackState, 1);
            // The pause before the next pick is 60 to 80 calls, as the random part is 0 to 20.
            st16(obj + f::kPhaseTimer, random_below(21, 0x4A4) + 60);
            set_state(6);
        }
        return Tail::t1;
    }
    Tail last_pick() const {
        // last_pick and last_wait both count here, and this one does so before the pause test, so
        // the frames of the pause are included.
        st16(obj + f::kLastPhaseFrames, ld16(obj + f::kLastPhaseFrames) + 1);
        if (pausing()) return Tail::t1;
        // At fight level 3 both patterns are ordered together; below it the counter's lowest bit
        // gives one of them at a time.
        if (ld32(kFightLevel) == 3) {
            st32(kFirePattern, 2);
            st32(kPatternMode, 3);
        } else if ((next_alternation() & 1) != 0) {
            st32(kFirePattern, 2);
            st32(kPatternMode, 0);
        } else {
            st32(kFirePattern, 0);
            st32(kPatternMode, 3);
        }
        st16(obj + f::kPhaseTimer, by_rank(240, 420, 0x654));
        st16(obj + f::kPhaseNumber, 3);
        set_state(11);
        return Tail::t1;
    }
    Tail last_wait() const {
        st16(obj + f::kLastPhaseFrames, ld16(obj + f::kLastPhaseFrames) + 1);
        if (phase_over(0x680)) {
            st16(obj + f::kPhaseTimer, random_below(21, 0x68A) + 30);
            set_state(10);
        }
        return Tail::t1;
    }
    void fragment_step() const {
        // The timer is compared before its decrement and then set to 0 or 1, so fragments come on
        // the next call or the one after it. With the starting value of 1, the first call of a
        // destruction makes none.
        const u32 left = ld8(obj + f::kFragmentTimer);
        st8(obj + f::kFragmentTimer, left - 1);
        if (left != 0) return;
        const u32 s = c.call(p_stv::f_0602826E, 0x7FA, rec(), kLargeFragment, kFragmentFirst, kFragmentSlots);
        if (s != 0) {
            // Of the four equal chances, 1 makes the fragment stage debris and leaves its longs at
            // 0x40 to 0x48 alone. The others clear those longs, and 2 and 3 also swap the handler
            // for the still explosion, while 0 keeps the one it was made with.
            const u32 k = (c.random(0x806) >> 5) & 3;
            if (k == 1) {
                st32(s + 4, kStageDebrisHandler);
            } else {
                if (k >= 2) st32(s + 4, kStillExplosionHandler);
                st32(s + 0x48, 0);
                st32(s + 0x44, 0);
                st32(s + 0x40, 0);
            }
        }
        st8(obj + f::kFragmentTimer, c.random(0x83A) & 1);
    }
    // Loads new hit points for the last phase before the burning starts, so the hit test, which
    // runs in state 9 too, works on the fresh count. The burning begins in the same call and lasts
    // by a countdown of 60 to 80.
    Tail first_destruction() const {
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        st32(kLauncherCommand, 0xFFFFFFFF);
        st32(kRingMode, 3);
        st16(piece(3) + f::kPiecePattern, 0);
        st32(kPatternMode, 0);
        c.call(p_stv::f_06027B74, 0x4F2, obj, kLastPhaseHitPoints);
        st16(obj + f::kCountdown, random_below(21, 0x4FA) + 60);
        set_state(9);
        st8(obj + f::kFragmentTimer, 1);
        return first_burning();
    }
    // Sheds fragments while the countdown runs; then the death list is started, the pieces change
    // their patterns and the last phase begins after a pause of 30.
    Tail first_burning() const {
        if (count_down(obj + f::kCountdown) >= 0) {
            fragment_step();
            return Tail::t1;
        }
        st16(piece(1) + f::kPiecePattern, 110);
        st16(piece(2) + f::kPiecePattern, 0);
        st32(kFirePattern, 0);
        c.call(p_stv::f_0602EBDC, 0x5A0, rec(), kLargeDeathList, kDeathFirst, kDeathSlots);
        set_state(10);
        st16(obj + f::kPhaseTimer, 30);
        return Tail::t1;
    }
    Tail final_destruction() const {
        st8(obj + f::kKind, kKindEnded);
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        for (u32 i = 0; i < kTurretCommandCount; i++)
            st8(kTurretCommands + i, 0xFF);
        st8(kGroupModes + 5, 0xFF);
        st8(kGroupModes + 4, 0xFF);
        // The level stays at -1 because this step and final_burning return t3 or none, which skip
        // clock; otherwise a clock of 3000 would write 2 over it.
        st32(kFightLevel, 0xFFFFFFFF);
        st32(kPatternMode, 0);
        st32(kFirePattern, 0);
        st16(obj + f::kCountdown, random_below(21, 0x6EA) + 60);
        set_state(13);
        st8(obj + f::kFragmentTimer, 1);
        return final_burning();
    }
    Tail final_burning() const {
        // Unlike the pause timer this countdown stops at 0, so the call that sees 1 is the only
        // one to start the death list. After that the fragments go on until f_06014634 returns
        // nonzero.
        const u32 left = ld16(obj + f::kCountdown);
        if (left != 0) {
            st16(obj + f::kCountdown, left - 1);
            if (left == 1) {
                c.call(p_stv::f_0602EBDC, 0x72A, rec(), kLargeDeathList, kDeathFirst, kDeathSlots);
                st16(piece(1) + f::kPiecePattern, 0);
            }
        }
        fragment_step();
        c.call(p_stv::f_0600BEF8, 0x748, rec());
        if (c.call(p_stv::f_06014634, 0x750, obj) != 0) {
            c.call(p_stv::f_06015792, 0x75C, obj);
            st8(obj + f::kKind, 0);
            // Tail::none matters here: the common steps would go on using the object and its
            // pieces after the kind has been cleared.
            return Tail::none;
        }
        return Tail::t3;
    }
    Tail dispatch(int index) const {
        switch (index) {
        case 0:
            return set_up();
        case 1:
            return waiting();
        case 2:
            return entrance();
        case 3:
            return alternation();
        case 4:
            return first_pick();
        case 5:
            return first_wait();
        case 6:
            return second_pick();
        case 7:
            return second_wait();
        case 8:
            return first_destruction();
        case 9:
            return first_burning();
        case 10:
            return last_pick();
        case 11:
            return last_wait();
        case 12:
            return final_destruction();
        case 13:
            return final_burning();
        default:
            // State 14 has an offset of its own but no step, so it ends here with the full common
            // work, as a state of 15 or more does in f_060E4F38.
            return Tail::t1;
        }
    }

    void part_routine(SH2Fn fn, u32 at) const {
        // r4 is loaded afresh for each routine, because the one before it is free to change that
        // register.
        ctx.r[4] = obj;
        c.bare(fn, at);
    }
    // Counts the calls of the fight from the one in which waiting sees the level, as the state is
    // already 2 when the tail runs. Clock values 2701 to 3599 write level 2 and 3600 to 5399 write
    // level 3; up to 2700 the level is left alone.
    void clock() const {
        const u32 s = state();
        if (s == 1) return;
        const u32 t = lds16(obj + f::kClock) + 1;
        st16(obj + f::kClock, t);
        const i32 clock = i32(t);
        if (clock >= i32(kClockLimit)) {
            // At 5400 the first two phases go to the first destruction and the last phase to the
            // final one, while states 8 and 9 are left to play out. If the clock brought on state
            // 8 and still stands at the limit when state 10 is set, the same call moves on to 12
            // and the last phase is passed over.
            if (s < 8)
                set_state(8);
            else if (s == 10 || s == 11)
                set_state(12);
        } else if (clock >= i32(kClockLevel3)) {
            st32(kFightLevel, 3);
        } else if (clock > i32(kClockLevel2)) {
            st32(kFightLevel, 2);
        }
    }
    // Acts in states 4 to 11, and a negative result is the one that ends a phase. It reads the
    // state after clock has run: an 8 just set there is left as it is, and a 12 returns early, so
    // an end brought by the clock adds no score here.
    void hits() const {
        const u32 s = state();
        if (s < 4 || s > 11) return;
        if (i32(c.call(p_stv::f_06024A90, 0x80E, obj, kLargeHitBlock)) >= 0) return;
        if (s <= 7) {
            set_state(8);
        } else if (s >= 9) {
            c.call(p_stv::f_06026F26, 0x82E, obj, kScore);
            set_state(12);
        }
    }
    void tail(Tail t) const {
        if (t == Tail::none) return;
        if (t == Tail::t1) {
            // The order of the steps counts: the part routines see the values that this call's
            // step has just written, and clock comes before hits so that hits works with the state
            // that clock has left.
            part_routine(f_060E467E, 0x7A0);
            part_routine(f_060E4BA2, 0x7A8);
            part_routine(f_060E4720, 0x7B0);
            part_routine(f_060E4A9E, 0x7B8);
            part_routine(f_060E42B2, 0x7C0);
        }
        if (t != Tail::t3) clock();
        c.call(p_stv::f_0601378C, 0x7F2, obj);
        hits();
        for (u32 i = 0; i < kPieces; i++) {
            const u32 p = piece(i);
            // Copied after hits, so a colour that the object was given earlier in this call
            // reaches all four pieces before they are passed on.
            st16(p + f::kPieceColour, ld16(obj + f::kColour));
            c.call(p_stv::f_0600EE64, 0x84C, rec(), p, 0);
            branch_poll(ctx, c.tm);
        }
    }
};

} // namespace

void f_060E4F38(SH2Context& ctx) {
    saved_frame(ctx, r_060E4F38, 0, [&](const ObjectCalls& c, u32 obj, u32) {
        const Large l{ctx, c, obj};
        const u32 s = l.state();
        // The bound comes first because the table has just 15 words; a larger state would read an
        // offset from beyond it.
        if (s >= kLargeStates) return l.tail(Tail::t1);
        const int index = case_index(kLargeCases, s, kLargeCaseOffsets, kLargeStates);
        if (index >= 0) return l.tail(l.dispatch(index));
        // An offset that names none of the steps: the game's jump goes there.
        branch_poll(ctx, c.tm);
        // The target is the base plus the signed word from the table, worked out again here
        // because case_index gave no step for it. The tail is not run on this path.
        call_via(ctx, kLargeCaseBase + lds16(kLargeCases + 2 * s), c.ret(0x4C));
    });
}

} // namespace p_arcade_6
