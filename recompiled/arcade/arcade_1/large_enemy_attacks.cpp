// The large enemy's attack phase: the word-set cycle that swings the arms
// between sets A and B while it drifts to its destination; the pursuit with
// fan patterns and aimed bursts; the dash to the side its children chose,
// the wait for them and the fragment animation; and the re-arm of its timers
// for the next phase.
#include "recompiled/arcade/arcade_1/arcade_1_memory.h"
#include "recompiled/arcade/arcade_1/large_enemy.h"

namespace p_arcade_1 {

namespace {
using namespace enemy;

// The first three tables start 12 bytes apart, so there is room for three 4-byte pairs in each,
// and kTimeOut, which picks the pair, has to stay within 0 to 2. A phase of 3 in kShotPeriods
// would read the first pair of kPauses.
constexpr u32 kShotPeriods = 0x060E7DB6, kPauses = 0x060E7DC2, kBurstIntervals = 0x060E7DCE;
// spawn() starts at slot 256, so a burst is given slots 256 to 319, the lower half of the 128 that
// a fan is given.
constexpr u32 kFanLists = 0x060EAB88, kBurstList = 0x060E827C, kBurstSlots = 64;
constexpr u32 kDashOffsets = 0x060E7D6C, kDashTilts = 0x060E7D74, kDashY = 0xFFE00000;
constexpr u32 kChildHandler = 0x060E0C64, kBodyScript = 0x060E7B66;
constexpr u32 kAnimationFragments = 0x060EAB70, kAnimationSounds = 0x060E7F94;
constexpr u32 kReArmPeriods = 0x060E7CBA;

} // namespace

Tail LargeEnemy::cycle_leg() const {
    constexpr u32 h = handler_at(1172);
    c.run(h, h + 0x10, 9);
    const u32 n = word(kAttackCounter);
    set_word(kAttackCounter, n - 1);
    // The low bit of the counter before its decrement picks the set, so successive legs alternate:
    // 7 copies set A, the following 6 copies set B.
    copy_words(kCurrentWordSet, (n & 1) != 0 ? kWordSetA : kWordSetB, 8);
    const u32 r = random_mod(30, h + 0x5C);
    const u32 v = lerp(80, 60, h + 0x6C);
    c.run(h + 0x70, h + 0x84, 11);
    // The random part is 0 to 29 frames on top of the interpolated value. cycle_drift() runs in
    // this same frame and takes the first count off at once.
    set_word(kWait, r + v);
    st8(kPartsDrawMode, 2);
    set_state(6);
    return cycle_drift();
}

Tail LargeEnemy::cycle_drift() const {
    constexpr u32 h = handler_at(1306);
    c.run(h, h + 0x0A, 6);
    // run_out() tests the value before the decrement, so a kWait of 80 ends the leg on the 82nd
    // pass, after 80 down to 0 and then -1 have been seen.
    if (run_out(kWait)) {
        c.run(h + 0x0C, h + 0x16, 6);
        // kRepeat starts at 1 or 2. A start of 1 selects state 5 twice, on the values 1 and 0, and
        // leaves for state 7 on -1.
        if (!run_out(kRepeat)) {
            set_state(5);
        } else {
            st32(kLargeEnemyMode, 0);
            for (u32 k = 0;; k += 4) {
                st16(kCurrentWordSet + k, ld16(kStartAngles + k));
                st16(kCurrentWordSet + k + 2, ld16(kStartAngles + k + 2));
                if (k + 4 >= 8) break;
                c.loop();
            }
            set_state(7);
            set_word(kCountdown, 60);
        }
    }
    // This runs on the frame that changes state too, so the drift has no gap between legs. The
    // position is both source and result, and the three longs from kSteps are the destination.
    const u32 speed = c.call(p_stv::f_06027C14, h + 0x60, 0x1999, 0x8000);
    c.call(p_stv::f_06014A06, h + 0x6E, s + kX, s + kSteps, s + kX, speed);
    return Tail::movement;
}

Tail LargeEnemy::pursuit_start() const {
    constexpr u32 h = handler_at(1476);
    c.run(h, h + 0x06, 4);
    st8(kPartsDrawMode, 1);
    // Between 120 and 179 frames of pursuit.
    set_word(kWait, random_mod(60, h + 0x08) + 120);
    c.run(h + 0x12, h + 0x1C, 6);
    set_word(kBurst, 10);
    // From here kCountdown is no timer: pursuit() counts its fans in it, so zero makes the first
    // fan use the first list.
    set_word(kCountdown, 0);
    const u32 v = lerp_pair(kShotPeriods + 4 * sword(kTimeOut), h + 0x28);
    // Countdown and reload get the same value, so the first shot waits as long as the later ones.
    st8(s + kFireCountdown, v);
    st8(s + kFireReload, v);
    set_word(kSteer, random(h + 0x36) & 0xFF00);
    c.call(f_060E155A, h + 0x40, s);
    set_word(kSpeed, 0xC0);
    set_state(8);
    return pursuit();
}

Tail LargeEnemy::pursuit() const {
    constexpr u32 h = handler_at(1576);
    c.run(h, h + 0x0A, 6);
    if (run_out(kWait)) {
        const u32 r = random_mod(30, h + 0x0C);
        const u32 phase = sword(kTimeOut);
        // kWait changes meaning here, from the length of the pursuit to the pause that bursts()
        // counts down. It must be stored before state 9 is acted on, because bursts() runs in this
        // same frame and already sees that state.
        set_word(kWait, lerp_pair(kPauses + 4 * phase, h + 0x22) + r);
        c.call(p_stv::f_06014EFE, h + 0x2A, s, 20);
        st8(kPartsDrawMode, 2);
        set_state(9);
        return bursts();
    }
    c.call(p_stv::f_06027F20, h + 0x44, s, s + kDistance, s + kAngle);
    // The copy keeps the angle to the destination, since bursts() may overwrite kAngle with the
    // angle to the player later in the frame.
    set_word(kAim, word(kAngle));
    c.call(p_stv::f_06028038, h + 0x54, s + kSteer, sword(kAngle), 0x100);
    c.call(p_stv::f_06014498, h + 0x5E, s, sword(kSteer));
    if (c.call(p_stv::f_0602824C, h + 0x66, s) == 0) {
        // The base angle lies between -0x1000 and 0xFFF, so the fans scatter evenly about angle 0
        // and are not aimed.
        const u32 base = (random(h + 0x70) & 0x1FFF) - 0x1000;
        const u32 k = word(kCountdown);
        set_word(kCountdown, k + 1);
        // The count runs on freely, and its low two bits walk the four lists in turn: counts 4 to
        // 7 use the same lists as 0 to 3.
        spawn(ld32(kFanLists + 4 * (k & 3)), base, kShotSlots, h + 0x94);
    }
    c.run(h + 0x9C, h + 0xA2, 4);
    // This test must come before bursts(), which hands kDistance to aim_at_player() and so may
    // replace the distance to the destination.
    if (i32(sword(kDistance)) < 16) c.call(f_060E155A, h + 0xA4, s);
    return bursts();
}

Tail LargeEnemy::bursts() const {
    constexpr u32 h = handler_at(1814);
    c.run(h, h + 0x0A, 6);
    if (run_out(kBurst)) {
        const u32 phase = sword(kTimeOut);
        const u32 r = random_mod(20, h + 0x0C);
        set_word(kBurst, lerp_pair(kBurstIntervals + 4 * phase, h + 0x22) + r);
        aim_at_player(h + 0x34);
        st32(local(0), random(h + 0x3A));
        const u32 w = exts16(lerp(0x1000, 0x300, h + 0x46));
        // The random remainder less half the width scatters the burst about the player's angle.
        // With a width of 0x1000, a remainder of 0x123 gives 0x123 - 0x800 = -0x6DD. The result is
        // kept as a 16-bit local and read back with its sign.
        const u32 rem = c.remainder(ld32(local(0)), w, h + 0x50);
        st16(local(4), rem - u32(i32(w) >> 1));
        spawn(kBurstList, sword(kAngle) + lds16(local(4)), kBurstSlots, h + 0x6E);
    }
    c.run(h + 0x76, h + 0x7C, 4);
    // State 8 comes through here from pursuit() and stops at this point. The pause below belongs
    // to state 9, where kWait no longer times the pursuit.
    if (ld8(s + kState) != 9) return Tail::hit;
    // The count stops at zero instead of going negative, because the exit below needs zero and may
    // have to wait longer for f_060150DE to return 0.
    if (word(kWait) != 0) set_word(kWait, word(kWait) - 1);
    const u32 moving = c.call(p_stv::f_060150DE, h + 0x8E, rec());
    c.run(h + 0x92, h + 0x9C, 6);
    if (moving == 0 && word(kWait) == 0) set_state(4);
    return Tail::hit;
}

Tail LargeEnemy::dash_start() const {
    constexpr u32 h = handler_at(2080);
    c.run(h, h + 0x22, 18);
    st32(kLargeEnemyMode, 0xFFFFFFFF);
    // One bit picks both the sideways offset here and the tilt below, so the lean matches the
    // direction of the dash.
    const u32 side = word(kSteer) & 1;
    st32(s + kSteps, ld32(s + kX) + ld32(kDashOffsets + 4 * side));
    st32(s + kStepY, kDashY);
    st32(s + kStepZ, 0);
    st8(kPartsDrawMode, 2);
    c.call(p_stv::f_06027F20, h + 0x24, s, local(kScratch), s + kAim);
    // dash() reads kDistance as the heading to turn to. That is why the distance from the call
    // above goes to a local instead.
    set_word(kDistance, ld16(kDashTilts + 2 * (word(kSteer) & 1)));
    set_word(kAngle, 0);
    // The speed is 0x500, 0x600, 0x700 or 0x800, and it is stored before f_06014498 is called with
    // the slot and the angle.
    set_word(kSpeed, (random(h + 0x3A) & 0x300) + 0x500);
    c.call(p_stv::f_06014498, h + 0x4A, s, sword(kAim));
    c.call(p_stv::f_06014EFE, h + 0x52, s, 35);
    c.run(h + 0x56, h + 0x64, 8);
    // The limit that wait() counts down; dash() leaves it alone.
    set_word(kCountdown, 300);
    set_word(kColour, word(kSavedColour));
    set_state(13);
    return dash();
}

Tail LargeEnemy::dash() const {
    constexpr u32 h = handler_at(2204);
    c.call(p_stv::f_060150DE, h, rec());
    if (c.call(p_stv::f_060280A8, h + 0x0C, s + kHeading, sword(kDistance), 0x300) == 0) set_state(13);
    return Tail::movement;
}

Tail LargeEnemy::wait() const {
    constexpr u32 h = handler_at(2240);
    c.run(h, h + 0x08, 5);
    // The count goes on while the checks below still return early, so slow braking or turning uses
    // up part of the 300 frames.
    if (word(kCountdown) != 0) set_word(kCountdown, word(kCountdown) - 1);
    if (c.call(p_stv::f_060150DE, h + 0x0C, rec()) != 0) return Tail::movement;
    if (c.call(p_stv::f_06028038, h + 0x1A, s + kHeading, 0, 0x80) != 0) return Tail::movement;
    // Reached once the two calls above both return 0. A nonzero result for the children ends the
    // wait, and so does a count of zero, so a child that never reports cannot hold the enemy here.
    if (c.call(p_stv::f_06013A30, h + 0x28, kChildHandler) == 0 && i32(sword(kCountdown)) > 0)
        return Tail::movement;
    c.run(h + 0x36, h + 0x40, 6);
    st8(s + kHitKinds, 0x84);
    st8(s + kHitFlags, 32);
    c.call(p_stv::f_060141CC, h + 0x42, rec(), kBodyScript);
    set_state(14);
    return Tail::movement;
}

Tail LargeEnemy::animation() const {
    constexpr u32 h = handler_at(2420);
    SH2Context& ctx = c.ctx;
    c.call(p_stv::f_060150DE, h, rec());
    // The result also replaces the interpolation routine's address that f_060E16A8 put in r12.
    ctx.r[12] = c.call(p_stv::f_0601417A, h + 0x08, rec());
    const u32 k = ctx.r[12];
    if (i32(k) < 0) {
        c.run(h + 0x10, h + 0x28, 13);
        set_state(15);
        set_word(kPattern, 1);
        st32(kGroupSignals + 8, 1);
        st32(kGroupSignals + 4, 1);
        st32(kGroupSignals, 1);
        return Tail::hit;
    }
    if (k == 0) return Tail::hit;
    // Positive results count from 1, so 1 takes the first entry of both tables and 3 the entry at
    // offset 8. Zero has already returned, as it would index before the tables.
    c.call(p_stv::f_06028B10, h + 0x3A, s, ld32(kAnimationFragments + 4 * (k - 1)));
    c.call(p_stv::f_06011B44, h + 0x48, ld32(kAnimationSounds + 4 * (k - 1)));
    return Tail::hit;
}

Tail LargeEnemy::re_arm() const {
    constexpr u32 h = handler_at(2506);
    c.call(p_stv::f_06014EFE, h, s, 20);
    c.run(h + 0x04, h + 0x0E, 6);
    st32(kGroupSignals, 1);
    st32(kGroupSignals + 4, 2);
    st32(kGroupSignals + 8, 3);
    set_word(kBurst, lerp(70, 30, h + 0x14));
    const u32 v = lerp(3, 10, h + 0x1C);
    // The two counters start equal because roaming_salvo() takes equality as the sign that a salvo
    // has not fired yet and aims at the player then.
    set_word(kRepeat, v);
    set_word(kCountdown, v);
    c.call(p_stv::f_06027B8A, h + 0x28, s, kReArmPeriods);
    c.call(f_060E15A2, h + 0x30, s);
    st8(kPartsDrawMode, 1);
    const u32 r = random_mod(60, h + 0x3C);
    set_word(kWait, r + lerp(360, 600, h + 0x4C));
    set_state(16);
    return Tail::hit;
}

} // namespace p_arcade_1
