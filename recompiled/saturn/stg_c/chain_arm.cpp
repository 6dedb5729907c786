// The chain arm (kind 122): eight jointed segments and a head hanging from a
// part of the large enemy. Folded until its controller gives a mode, it
// opens and then fires volleys from its head, reaches toward the nearer
// player with waving segments, or folds back. Destroyed, or broken by its
// controller, it flails while shedding debris, then its head and its
// segments explode one by one and the slot is freed.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/stg_c/stg_c.h"
#include "recompiled/saturn/stg_c/stg_c_memory.h"

namespace p_stg_c {

// Advances one arm by one call of its handler. A first switch on the phase byte runs timers, fires
// volleys and sets segment goals, and its result tells the handler whether to move the segments,
// only place them, or stop there. Placement then links and draws the records outward from the
// base, and a second switch reads the phase again, so a phase change takes effect on the head and
// the hit tests within the same call. State that lasts between calls lives in emulated memory: the
// object at s and ten records behind its kRecords pointer. Arguments travel in ctx registers and
// on the emulated stack, so every push needs its matching pop before leave().
Routine r_060E1264{module, 0x060E1264, f_060E1264, 1452};

namespace {
constexpr u32 kKindByte = 122;
constexpr u32 kPattern = 20;
constexpr u32 kHeadHeading = 90;
// kExplosionStep stays 0 while the arm is whole; any other value makes placement_and_drawing()
// drop segments and skip the second switch. kVolleys counts volleys in most phases but calls in
// counted_fire().
constexpr u32 kExplosionStep = 116, kDistance = 118, kDirection = 120, kVolleys = 124;
constexpr u32 kWaveCountdown = 126, kLengthCountdown = 128, kBendCountdown = 130;
constexpr u32 kBrokenTimer = 140, kHitShape = 142, kHitPoints = 146;
// kCountdown is shared: wait() uses it as the delay before the second volleys, debris() as the gap
// between pieces. f_060E1200 clears it on breaking, so a leftover delay does not hold back the
// first piece.
constexpr u32 kCountdown = 150, kReload = 151, kWeight = 158, kRecords = 188;
// These two are offsets into the controller object, not into the arm.
constexpr u32 kControllerPhase = 2, kMode = 130;
constexpr u32 kBreakAll = 14;
constexpr u32 kStraightLength = 0x0380;
constexpr u32 kScore = 50000;

// Each table holds signed 16-bit offsets, one for each phase, counted from its base address. The
// case numbers in the two switches are these offsets, not phase numbers.
constexpr u32 kFirstTable = 0x060E12D0, kFirstBase = 0x060E12C2;
constexpr u32 kSecondTable = 0x060E1D68, kSecondBase = 0x060E1D5A;
constexpr u32 kHitPointTable = 0x060E5B50;
constexpr u32 kReachCountdowns = 0x060E5BB0, kSecondReloads = 0x060E5BB8, kBurstIntervals = 0x060E5BC0;
constexpr u32 kWaitCounts = 0x060E5BC8, kCountedFrames = 0x060E5BE8, kBurstCounts = 0x060E5BF8;
constexpr u32 kHitBlock = 0x060E5C40;
constexpr u32 kFirstVolley = 0x060E643C, kSecondVolley = 0x060E645C, kLastArmVolley = 0x060E647C;
constexpr u32 kSideVolleys = 0x060E81CC;
constexpr u32 kOpeningScript = 0x060E67CC, kFoldingScript = 0x060E67E4;
constexpr u32 kHeadPatterns = 0x060E6864, kHeadTurns = 0x060E68A4;
constexpr u32 kHeadExplosion = 0x060E68E4, kSegmentExplosion = 0x060E68F4;
constexpr u32 kDebris = 0x060E694C;
// The first three tables lie end to end and hold 4-byte entries: 0x10 bytes make four angle goals,
// 0x20 eight bends, 0x10 four lengths. The random masks 3, 7 and 3 match those sizes; a wider mask
// would read into the next table.
constexpr u32 kAngleGoals = 0x060E8224, kFlailBends = 0x060E8234, kFlailLengths = 0x060E8254,
              kSteps = 0x060E8264;
constexpr u32 kCameraX = 0x060900E0, kCameraZ = 0x060900E8;
constexpr u32 kOpenSound = 66, kTurnSound = 32;

// Where the handler's calls return to, from its entry (translation
// offsets: the game's own ones are not needed for the results).
namespace at {
constexpr u32 kPlace = 0x10, kReserve = 0x96, kHitPointsSet = 0xA2, kClear = 0xAA, kCopy = 0x1E6;
constexpr u32 kMagnitude = 0x2C4, kDirection = 0x2D0, kSound = 0x2DE, kScript = 0x2EA, kStep = 0x2F4;
constexpr u32 kInterval = 0x33A, kBreak = 0x37E, kTimer = 0x3C6, kVolley = 0x3DC, kCount = 0x416;
constexpr u32 kRandom = 0x688, kLimit = 0x6E0, kFill = 0x6F2, kAgree = 0x9BE, kMotion = 0xA1A;
constexpr u32 kLink = 0xA4A, kDraw = 0xA52, kHead = 0xB2A, kPattern = 0xB3A, kAim = 0xBA8, kDebris = 0xBCA;
constexpr u32 kTurn = 0xC50, kTurnSound = 0xC6C, kHit = 0xCD6, kScoreCall = 0xCEC, kTouch = 0xD0E;
} // namespace at

// The order matters. The values index both offset tables, set_up() reaches kFolded by adding 1,
// hits() tests for the range kBurst to kWaitStraight, and f_060E1200 writes 13 for kBroken.
enum Phase : u32 {
    kSetUp,
    kFolded,
    kFoldedAgain,
    kOpening,
    kBurst,
    kSteadyFire,
    kReachFire,
    kCountedFire,
    kSecondVolleys,
    kWait,
    kStraighten,
    kWaitStraight,
    kFolding,
    kBroken,
    kHeadExplodes,
    kSegmentExplosions
};
// motion runs f_060E10B8 over the records and then placement, place runs placement alone, and done
// skips both, as when the slot has just been set up or freed.
enum class Next { motion, place, done };

// Thirty-two steps of progress share an entry, so progress 95 gives index 2. The byte tables at
// kReachCountdowns and kSecondReloads start 8 bytes apart, so an index of 8 would already read the
// next table.
u32 progress_index() {
    return ld32(p_mnk::kGameProgress) >> 5;
}
u32 byte_entry(u32 table) {
    return ld8(table + progress_index());
}
// Entries are two bytes wide and sign-extended, unlike those of byte_entry().
u32 word_entry(u32 table) {
    return lds16(table + 2 * progress_index());
}

// A view of one object for the length of one call. The three addresses are read once at entry, so
// a later store to the object's pointers does not change them here.
struct Arm {
    const OverlayCode& c;
    u32 s, controller, parent;

    // Record 0 is the base at the parent, 1 to 8 are the segments from base to tip, and 9 belongs
    // to the head. set_up() reserves exactly these ten.
    u32 record(u32 k) const { return ld32(s + kRecords) + kRecordSize * k; }
    i32 mode() const { return i32(lds16(controller + kMode)); }
    void phase(u32 p) const { st8(s + part::kPhase, p); }
    u32 random() const { return c.call(p_mnk::f_0605B91E, at::kRandom); }
    void script(u32 script) const { c.call(p_mnk::f_0601617C, at::kScript, s + 16, script); }
    u32 step() const { return c.call(p_mnk::f_0601612A, at::kStep, s + 16); }
    bool volley_due() const { return c.call(p_mnk::f_0602B56C, at::kTimer, s) == 0; }
    // The fifth argument goes on the emulated stack and is dropped here after the call. Without
    // that, leave() would pop the wrong words into pr and the saved registers.
    void volley(u32 list) const {
        push(c.ctx, 0xFFFF8040); // 64 slots from the last one down
        c.call(p_mnk::f_06032562, at::kVolley, s, list, 0, 0x100);
        c.ctx.r[15] += 4;
    }
    // Runs f_060E1200, which sets phase 13, restores the base colour, starts a timer of 180 to 243
    // and raises this side's loss flag in the controller. A caller must not write the phase
    // afterwards, or the break is lost.
    void broken() const {
        c.ctx.r[4] = s;
        c.ctx.r[5] = controller;
        branch_poll(c.ctx, c.tm);
        call(c.ctx, f_060E1200, c.base + at::kBreak);
    }
    // The record routines over segments 1 to 8, the fifth argument pushed.
    void fill(SH2Fn fn, u32 vector, u32 component, u32 fifth) const {
        // As reach() uses them, vector 2 is the goals and vector 3 the steps; component 0 is the
        // length and components 1 and 2 are angles. The pushed word is either a list address or a
        // plain value, depending on fn.
        push(c.ctx, fifth);
        c.ctx.r[4] = record(1);
        c.ctx.r[5] = vector;
        c.ctx.r[6] = component;
        c.ctx.r[7] = 8;
        branch_poll(c.ctx, c.tm);
        call(c.ctx, fn, c.base + at::kFill);
        c.ctx.r[15] += 4;
    }
    void fill_list(u32 vector, u32 component, u32 table, u32 index) const {
        fill(f_060E0FA6, vector, component, ld32(table + 4 * index));
    }
    void fill_value(u32 vector, u32 component, u32 value) const {
        fill(f_060E0FE2, vector, component, value);
    }

    // Undoes the handler's pushes in reverse order: pr first, then the eight saved registers. Each
    // way out of the handler passes through here.
    void leave() const {
        SH2Context& ctx = c.ctx;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    }

    // The kind byte goes in before the records are reserved and is cleared again if the
    // reservation returns 0, so a failed set-up leaves the slot free and touches no record.
    Next set_up() const {
        st8(s + part::kKind, kKindByte);
        if (c.call(p_mnk::f_06017716, at::kReserve, s, 10) == 0) {
            st8(s + part::kKind, 0);
            return Next::done;
        }
        c.call(p_mnk::f_0602AE7C, at::kHitPointsSet, s, kHitPointTable);
        c.call(p_mnk::f_0602AD64, at::kClear, s);
        st16(s + part::kDrawFlags, 0xA0);
        st32(s + part::kGraphics, kPartGraphics);
        st16(s + kPattern, 50);
        st16(s + part::kColour, 0x700);
        st16(s + part::kBaseColour, 0x700);
        st16(s + part::kSize, 0x100);
        st16(s + part::kHeading, 0);
        st16(s + part::kAim, 0);
        st16(s + kHeadHeading, 0);
        st32(s + part::kVelocityZ, 0);
        st32(s + part::kVelocityY, 0);
        st32(s + part::kVelocityX, 0);
        st8(s + part::kHitClass, 0x84);
        st8(s + part::kLockFlags, 0);
        st16(s + kHitShape, 4);
        st16(s + kWeight, 0x800);
        st16(s + kWaveCountdown, 0);
        st16(s + kLengthCountdown, 0);
        st16(s + kBendCountdown, 0);
        st16(s + kExplosionStep, 0);
        // The controller is the parent's own parent. Arm was built before this store, so its
        // controller member may still hold the old value; returning done keeps it from being used
        // in this call.
        st32(s + part::kController, ld32(parent + part::kParent));
        phase(ld8(s + part::kPhase) + 1);
        const u32 base = record(0);
        st32(base + 68, 0);
        st32(base + 64, 0);
        st32(base + 60, 0);
        st16(base + 78, 0x8000);
        st16(base + 76, 0);
        for (u32 k = 1; k <= 8; k++) {
            const u32 r = record(k);
            // Stores the segment's distance from the tip in the low bits and keeps the bits
            // already set: segment 1 gets 7, segment 8 gets 0.
            st8(r, ld8(r) | (8 - k));
            st16(r + 4, 70);
            st16(r + 6, 0x80);
            st16(r + 8, 0x04F0);
            st16(r + 86, 0x04F0);
            st16(r + 82, 0x100);
            st32(r + 92, kPartGraphics);
            st32(r + 60, 0);
            st32(r + 64, 0);
            st32(r + 68, 0);
            st16(r + 18, kStraightLength);
            st16(r + 20, 0);
            st16(r + 22, 0);
            st16(r + 72, kStraightLength);
        }
        // This routine takes its arguments in r0 to r2: the size, record 9 and the block at s + 16
        // that is later drawn as the head.
        c.ctx.r[0] = kRecordSize;
        c.ctx.r[1] = record(9);
        c.ctx.r[2] = s + 16;
        branch_poll(c.ctx, c.tm);
        call(c.ctx, p_mnk::f_060568D8, c.base + at::kCopy);
        st8(record(9), 0x80);
        return Next::done;
    }

    // Waits for a nonzero mode, then starts the opening script with a sound placed by the arm's
    // direction from the camera. Adding 64 and masking with 127 shifts that direction by half its
    // range: 100 becomes 36.
    Next folded() const {
        if (mode() == 0) return Next::place;
        const u32 dz = c.call(p_mnk::f_06056D1C, at::kMagnitude, ld32(s + part::kZ) - ld32(kCameraZ));
        const u32 dx = ld32(s + part::kX) - ld32(kCameraX);
        const u32 a = c.call(p_mnk::f_060355B8, at::kDirection, dx, 0 - dz);
        c.call(p_mnk::f_060505D4, at::kSound, kOpenSound, (a + 64) & 127);
        script(kOpeningScript);
        phase(kOpening);
        // reach() lets two calls pass on this value and makes its first wave on the third.
        st16(s + kWaveCountdown, 2);
        return Next::place;
    }
    // Runs the script until step() returns a negative value, and only then reads the mode to
    // choose the next phase. Mode 0 folds the arm again at once; a mode outside 0 to 6 leaves the
    // phase alone, so the choice comes round again.
    Next opening() const {
        if (i32(step()) >= 0) return Next::place;
        const i32 m = mode();
        if (m == 0) {
            script(kFoldingScript);
            phase(kFolding);
        } else if (m == 1) {
            c.call(p_mnk::f_0602AEAA, at::kInterval, s, kBurstIntervals);
            st16(s + kVolleys, word_entry(kBurstCounts));
            phase(kBurst);
        } else if (m >= 2 && m <= 5) {
            st8(s + kCountdown, byte_entry(kReachCountdowns));
            phase(kReachFire);
        } else if (m == 6) {
            broken();
        }
        st8(s + part::kLockFlags, 0x20);
        st16(s + part::kHeading, ld16(parent + part::kHeading) + 0x8000);
        return Next::place;
    }
    // The volley counter's decrement; true when its value before was 0.
    bool count_down() const {
        // A count of n gives true on call n + 1: 2 yields false, false, true. The stored value
        // then wraps to 0xFFFF.
        const u32 old = lds16(s + kVolleys);
        st16(s + kVolleys, old - 1);
        return old == 0;
    }
    Next burst() const {
        if (!volley_due()) return Next::place;
        volley(kFirstVolley);
        if (!count_down()) return Next::place;
        // With 0xFFFF, count_down() needs 65,535 more volleys before it finds 0, so in practice
        // the mode ends steady fire.
        st16(s + kVolleys, 0xFFFF);
        c.call(p_mnk::f_0602AEAA, at::kInterval, s, kBurstIntervals);
        phase(kSteadyFire);
        return Next::place;
    }
    // The mode is looked at only after a volley, so a change of mode waits for the next one due.
    // The last arm alive has its own volley list; otherwise the low flag bit picks the list for
    // the arm's side.
    Next steady_fire() const {
        if (!volley_due()) return Next::place;
        const bool last = c.call(p_mnk::f_06015928, at::kCount, kKindByte) == 1;
        volley(last ? kLastArmVolley : ld32(kSideVolleys + 4 * (ld16(s + part::kFlags) & 1)));
        if (!count_down() && mode() == 1) return Next::place;
        script(kFoldingScript);
        phase(kFolding);
        return Next::place;
    }
    Next reach_fire() const {
        if (volley_due()) {
            volley(kFirstVolley);
            const i32 m = mode();
            // Mode 4 moves on after a single volley and loads kVolleys with a number of calls;
            // mode 5 stays until its volley count runs out.
            if (m == 4) {
                st16(s + kVolleys, word_entry(kCountedFrames));
                phase(kCountedFire);
            } else if (m == 5 && count_down()) {
                phase(kWait);
                st16(s + kVolleys, word_entry(kWaitCounts));
            }
        }
        return reach();
    }
    // Counts calls, not volleys. A start of 3 allows firing on four calls, and the fifth finds -1
    // and goes to kWait. No new goals are set, so the segments finish the motion they have.
    Next counted_fire() const {
        const u32 old = lds16(s + kVolleys);
        st16(s + kVolleys, old - 1);
        if (i32(old) < 0) {
            st16(s + kVolleys, word_entry(kWaitCounts));
            phase(kWait);
        } else if (volley_due()) {
            volley(kFirstVolley);
        }
        return common_end();
    }
    // Once the volleys are used up the arm goes back to reach fire. Only mode 5 keeps giving the
    // segments new goals here; other modes let them settle.
    Next second_volleys() const {
        if (volley_due()) {
            volley(kSecondVolley);
            if (count_down()) {
                st8(s + kCountdown, byte_entry(kReachCountdowns));
                phase(kReachFire);
            }
        }
        return mode() == 5 ? reach() : common_end();
    }
    void to_second_volleys(u32 volleys) const {
        phase(kSecondVolleys);
        st8(s + kReload, byte_entry(kSecondReloads));
        st16(s + kVolleys, volleys);
    }
    // Modes 3 and 4 simply run the countdown down. Mode 5 runs it only while the head is within
    // 0x100, 1/256 turn, of the player's direction; otherwise the countdown holds its value. Other
    // modes just go on reaching.
    Next wait() const {
        const i32 m = mode();
        if (m == 3 || m == 4) {
            if (ld8(s + kCountdown) == 0)
                to_second_volleys(0xFFFF);
            else
                st8(s + kCountdown, ld8(s + kCountdown) - 1);
        } else if (m == 5) {
            const u32 off =
                c.call(p_mnk::f_06056D1C, at::kMagnitude, lds16(s + kDirection) - lds16(s + kHeadHeading));
            if (i32(off) <= 0x100) {
                if (ld8(s + kCountdown) == 0)
                    to_second_volleys(word_entry(kBurstCounts));
                else
                    st8(s + kCountdown, ld8(s + kCountdown) - 1);
            }
        }
        return reach();
    }
    // The segments' goals: a length by the player's distance, a bend toward
    // the player's direction, and now and then a new wave.
    Next reach() const {
        const i32 m = mode();
        // The rest of this call still sets goals; straighten() overwrites them on the next one.
        if (m == 0 || m == 1) phase(kStraighten);
        if (lds16(s + kLengthCountdown) != 0) {
            st16(s + kLengthCountdown, ld16(s + kLengthCountdown) - 1);
        } else {
            // A value of n lets n calls pass before the next choice, so a new length comes every 1
            // to 16 calls. The bend below works alike with 1 to 32.
            st16(s + kLengthCountdown, random() & 15);
            // The division drops the remainder: distance 100 gives 12 * 256 = 0xC00. The upper
            // limit of 0x1400 is reached at distance 160, and anything below 24 gives the lower
            // one, 0x200.
            i32 length = (i32(lds16(s + kDistance)) / 8) * 256;
            if (length > 0x1400) length = 0x1400;
            if (length <= 0x200) length = 0x200;
            fill_value(2, 0, u32(length));
        }
        if (lds16(s + kBendCountdown) != 0) {
            st16(s + kBendCountdown, ld16(s + kBendCountdown) - 1);
        } else {
            st16(s + kBendCountdown, random() & 31);
            // The angle between the player's direction and the way the arm points, which is the
            // parent's heading plus a half turn. The cast to 16 bits wraps it to the shorter way
            // round. Each of the eight segments is asked for an eighth: 0x4000 gives 0x800, while
            // a half turn would give 0x1000 and so meets the 0xE00 limit.
            const i32 off = i32(i16(u16(lds16(s + kDirection) - lds16(parent + part::kHeading) + 0x8000)));
            const u32 bend = c.call(p_mnk::f_0602AE22, at::kLimit, u32(off / 8), 0xE00);
            fill_value(2, 2, bend);
        }
        const u32 old = lds16(s + kWaveCountdown);
        st16(s + kWaveCountdown, old - 1);
        if (old != 0) return Next::motion;
        // One random number supplies every choice from separate bits. With r = 0x1E4 the entries
        // are 0, 1, 2 and 3 and the next countdown is 1. The mask 0x5D leaves out bits 1 and 5, so
        // countdowns run from 0 to 93 with gaps.
        const u32 r = random();
        fill_list(2, 1, kAngleGoals, r & 3);
        fill_list(3, 1, kSteps, (r >> 2) & 3);
        fill_list(3, 2, kSteps, (r >> 4) & 3);
        fill_list(3, 0, kSteps, (r >> 6) & 3);
        st16(s + kWaveCountdown, (r >> 8) & 0x5D);
        return Next::motion;
    }
    // For phases that set no goals: the segments keep moving toward those they have, and mode 0 or
    // 1 calls the arm in.
    Next common_end() const {
        const i32 m = mode();
        if (m == 0 || m == 1) phase(kStraighten);
        return Next::motion;
    }
    // Writes the goals straight into the records: the same length and zero angles that set_up()
    // gave as starting values. It goes on to wait_straight() in the same call, so an arm that is
    // already straight starts folding at once.
    Next straighten() const {
        for (u32 k = 1; k <= 8; k++) {
            st16(record(k) + 24, kStraightLength);
            st16(record(k) + 26, 0);
            st16(record(k) + 28, 0);
        }
        const u32 r = random();
        fill_list(3, 1, kSteps, r & 3);
        fill_list(3, 2, kSteps, (r >> 2) & 3);
        fill_list(3, 0, kSteps, (r >> 4) & 3);
        phase(kWaitStraight);
        return wait_straight();
    }
    Next wait_straight() const {
        // A nonzero answer for any component means the segments are not there yet, so the folding
        // script starts only when all three return 0.
        for (u32 component : {1u, 2u, 0u}) {
            c.ctx.r[4] = record(1);
            c.ctx.r[5] = 1;
            c.ctx.r[6] = component;
            c.ctx.r[7] = 8;
            branch_poll(c.ctx, c.tm);
            call(c.ctx, f_060E1068, c.base + at::kAgree);
            if (c.ctx.r[0] != 0) return Next::motion;
        }
        script(kFoldingScript);
        phase(kFolding);
        return Next::motion;
    }
    Next folding() const {
        if (i32(step()) >= 0) return Next::place;
        st8(s + part::kLockFlags, 0);
        phase(kFoldedAgain);
        return Next::place;
    }
    // Broken: every 32 frames a new random set of goals and steps to flail.
    Next broken_phase() const {
        const u32 old = ld16(s + kBrokenTimer);
        st16(s + kBrokenTimer, old - 1);
        if (old == 0) {
            // The second switch reads this phase later in the same call. The segments start to
            // explode on the next call.
            phase(kHeadExplodes);
            return Next::motion;
        }
        // With the timer at 200, the first new set comes on the eighth call, when 192 is stored.
        // The last comes when 0 is stored, one call before the head explodes.
        if (((old - 1) & 31) != 0) return Next::motion;
        const u32 r = random();
        fill_list(2, 2, kFlailBends, r & 7);
        fill_list(2, 1, kAngleGoals, (r >> 3) & 3);
        fill_list(2, 0, kFlailLengths, (r >> 6) & 3);
        // The step index has three bits here against two in reach(), so flailing can also pick
        // entries 4 to 7 of kSteps.
        fill_list(3, 1, kSteps, (r >> 9) & 7);
        fill_list(3, 2, kSteps, (r >> 12) & 7);
        fill_list(3, 0, kSteps, (r >> 15) & 7);
        return Next::motion;
    }
    // Goes from the tip inward: step 1 explodes record 8, step 8 record 1, and step 9 the base,
    // after which the slot is freed.
    Next segment_explosions() const {
        const u32 k = lds16(s + kExplosionStep);
        c.call(p_mnk::f_06031F9E, at::kDraw, record(9 - k), kSegmentExplosion, 208, 48);
        // Stored already advanced, so placement in this same call leaves out the segment that has
        // just exploded.
        st16(s + kExplosionStep, k + 1);
        if (i32(k) >= 9) {
            st8(s + part::kKind, 0);
            return Next::done;
        }
        return Next::motion;
    }

    Next first_dispatch() const {
        const u32 p = ld8(s + part::kPhase);
        if (p >= 16) return common_end();
        const u32 offset = lds16(kFirstTable + 2 * p);
        switch (offset) {
        case 46:
            return set_up();
        case 586:
            return folded();
        case 660:
            return opening();
        case 864:
            return burst();
        case 936:
            return steady_fire();
        case 1110:
            return reach_fire();
        case 1230:
            return counted_fire();
        case 1304:
            return second_volleys();
        case 1414:
            return wait();
        case 1922:
            return broken_phase();
        // Starts the count at 1 and explodes the first segment in the same call, leaving the step
        // at 2.
        case 2152:
            phase(kSegmentExplosions);
            st16(s + kExplosionStep, 1);
            return segment_explosions();
        case 2162:
            return segment_explosions();
        case 2258:
            return straighten();
        case 2384:
            return wait_straight();
        case 2448:
            return folding();
        default:
            jump_via(c.ctx, kFirstBase + offset);
            return Next::done;
        }
    }

    // Each record is linked to the one before it, so callers must go upward from 1; otherwise a
    // segment would follow its neighbour's old place.
    void place_segment(u32 k) const {
        c.call(p_mnk::f_06015F70, at::kLink, record(k - 1), record(k));
        c.call(p_mnk::f_0600F03E, at::kDraw, record(k));
    }
    void head() const { c.call(p_mnk::f_06016032, at::kHead, record(8), s + 16); }
    // Writes the player's distance and direction into the object. reach() runs earlier in the
    // call, so it works with the values of the call before.
    void aim() const { c.call(p_mnk::f_0602B0E8, at::kAim, s + part::kX, s + kDistance, s + kDirection); }
    void debris() const {
        const u32 old = ld8(s + kCountdown);
        st8(s + kCountdown, old - 1);
        if (old != 0) return;
        const u32 f = c.call(p_mnk::f_0602B58E, at::kDebris, s + 16, kDebris, 320, 64);
        // A result of 0 means no piece was made, so there is nothing to stop. A new piece starts
        // with no velocity.
        if (f != 0) {
            st32(f + part::kVelocityX, 0);
            st32(f + part::kVelocityY, 0);
            st32(f + part::kVelocityZ, 0);
        }
        c.ctx.r[1] = random();
        // Loaded after random(), because calls return their result in r0 and would overwrite the
        // 5.
        c.ctx.r[0] = 5;
        st8(s + kCountdown, c.call(p_mnk::f_060567B8, at::kRandom) + 2);
    }
    // The head turns toward the player within 1/16 turn of the last segment.
    void steer_and_draw() const {
        st32(s + part::kZ, ld32(s + part::kZ) + 0x200);
        // Read before the turning call, which changes the heading through its address; the
        // difference afterwards decides whether the turning sound plays.
        const u32 kept = lds16(s + kHeadHeading);
        // The last segment's heading sets the range: 0x2000 allows 0x1000 to 0x3000. The lower
        // limit goes on the stack, the upper one in the last register argument.
        const u32 t = lds16(record(8) + 78);
        push(c.ctx, t - 0x1000);
        c.call(p_mnk::f_0602B4CC, at::kTurn, s + kHeadHeading, lds16(s + kDirection), 0x100, t + 0x1000);
        c.ctx.r[15] += 4;
        const u32 jump = c.call(p_mnk::f_06056D1C, at::kMagnitude, lds16(s + kHeadHeading) - kept);
        if (i32(jump) > 0x800) c.call(p_mnk::f_060120EC, at::kTurnSound, kTurnSound);
        // Sorts the heading into 32 directions of 0x800 each. 0x4000 gives 8; 0x8000 is negative
        // after sign extension, gives -16, and the mask turns that into 16. The pattern and the
        // turn added to the drawn heading must use the same index.
        const u32 i = u32(i32(lds16(s + kHeadHeading)) >> 11) & 31;
        st16(s + kPattern, ld16(kHeadPatterns + 2 * i));
        st16(s + part::kHeading, ld16(s + kHeadHeading) + ld16(kHeadTurns + 2 * i));
        c.call(p_mnk::f_0600F03E, at::kPattern, s + 16);
        hits();
    }
    // A controller in phase 14 breaks the arm before any hit test. Otherwise phases 4 to 11 can be
    // shot, and a negative result scores and breaks the arm; a break by the controller gives no
    // score. In the other phases the colour is reset and only the touch routine runs.
    void hits() const {
        if (ld8(controller + kControllerPhase) == kBreakAll) return broken();
        const u32 p = ld8(s + part::kPhase);
        if (p > 3 && p < 12) {
            if (i32(c.call(p_mnk::f_06027D42, at::kHit, s, kHitBlock)) < 0) {
                c.call(p_mnk::f_0602A246, at::kScoreCall, s, kScore);
                broken();
            }
            return;
        }
        st16(s + part::kColour, ld16(s + part::kBaseColour));
        c.call(p_mnk::f_0602865A, at::kTouch, s, kHitBlock, 1);
    }
    // Reads the phase again, since the first switch may have changed it. In each case that handles
    // the head, head() comes first, as aiming and drawing work from the place it gets at the end
    // of segment 8.
    void second_dispatch() const {
        const u32 p = ld8(s + part::kPhase);
        if (p >= 16) return hits();
        const u32 offset = lds16(kSecondTable + 2 * p);
        switch (offset) {
        case 46:
            head();
            c.call(p_mnk::f_06031F9E, at::kDraw, s + 16, kHeadExplosion, 208, 48);
            c.call(p_mnk::f_06031F9E, at::kDraw, s + 16, kExplosionPieces, 320, 64);
            return;
        case 82:
            return;
        case 86:
            head();
            st16(s + part::kHeading, ld16(parent + part::kHeading));
            // Keeps the head's own heading half a turn from the parent's, so that steering starts
            // from the way the arm points when it opens.
            st16(s + kHeadHeading, ld16(parent + part::kHeading) + 0x8000);
            c.call(p_mnk::f_0600F03E, at::kPattern, s + 16);
            return hits();
        case 126:
            head();
            // No aiming here: a fixed direction of 0x8000 stands in for the player's, still held
            // within the last segment's range.
            st16(s + kDistance, 0);
            st16(s + kDirection, 0x8000);
            return steer_and_draw();
        case 146:
            head();
            aim();
            debris();
            return steer_and_draw();
        case 294:
            head();
            aim();
            return steer_and_draw();
        default:
            jump_via(c.ctx, kSecondBase + offset);
        }
    }
    // Copies the arm's position into record 0 before the second switch, because steer_and_draw()
    // adds 0x200 to the object's Z for the head and the base must not take that.
    void placement_and_drawing() const {
        const u32 base = record(0);
        st32(base + 36, ld32(s + part::kX));
        st32(base + 40, ld32(s + part::kY));
        st32(base + 44, ld32(s + part::kZ));
        st16(base + 78, ld16(parent + part::kHeading) + 0x8000);
        const i32 step = i32(lds16(s + kExplosionStep));
        if (step == 0) {
            for (u32 k = 1; k <= 8; k++)
                place_segment(k);
            return second_dispatch();
        }
        if (step >= 9) return;
        // Step 2 places segments 1 to 7 and step 8 only segment 1. The head and the hit tests are
        // skipped from the first segment explosion on.
        for (u32 k = 1; k <= u32(9 - step); k++)
            place_segment(k);
    }
};
} // namespace

// Takes the object's address in r4. A result of -1 from the placing routine frees the slot before
// any phase code runs.
void f_060E1264(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1264);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const Arm arm{c, s, ld32(s + part::kController), ld32(s + part::kParent)};
    if (c.call(p_mnk::f_06015B4E, at::kPlace, s) == 0xFFFFFFFFu) {
        st8(s + part::kKind, 0);
        return arm.leave();
    }
    const Next next = arm.first_dispatch();
    if (next == Next::motion) {
        // Motion comes before placement, so the segments are linked and drawn with the values of
        // this call.
        ctx.r[4] = arm.record(0);
        ctx.r[5] = 8;
        branch_poll(ctx, c.tm);
        call(ctx, f_060E10B8, c.base + at::kMotion);
    }
    if (next != Next::done) arm.placement_and_drawing();
    arm.leave();
}

} // namespace p_stg_c
