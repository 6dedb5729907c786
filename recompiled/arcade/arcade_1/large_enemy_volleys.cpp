// The large enemy's roaming salvos between random destinations, its braking
// volleys picked by game progress and by chance, and its flights near the
// nearer player while the objects it launched are alive.
#include "recompiled/arcade/arcade_1/large_enemy.h"

namespace p_arcade_1 {

namespace {
using namespace enemy;

// kVolleyBase has room for 16 longs before kVolleyChance, which fits a game progress of 0 to 255
// divided by 16.
constexpr u32 kSalvoList = 0x060E82AC, kVolleyBase = 0x060E855C, kVolleyChance = 0x060E859C;
constexpr u32 kVolleyLists = 0x060EAB98, kPhaseIntervals = 0x060E7DDA, kCountIntervals = 0x060E7DE6;
constexpr u32 kThresholds = 0x060E7CCA;
constexpr u32 kTrackPeriods = 0x060E7CC2, kTrackList = 0x060E82CC;
constexpr u32 kLaunchedFirst = 0x0602875C, kLaunchedSecond = 0x0602835E, kLaunchedThird = 0x060284AC;
constexpr u32 kNo = 0xFFFFFFFF;

u32 progress_sixteenth() {
    return u32(i32(ld32(kGameProgress)) >> 4);
}
u32 living_count() {
    const u32 n = ld32(kLivingPartsA);
    // The cap keeps the index within 0 to 10 for kCountIntervals. The comparison is unsigned, so a
    // negative count also becomes 10.
    return n > 10 ? 10 : n;
}
} // namespace

Tail LargeEnemy::roaming_salvo() const {
    constexpr u32 h = handler_at(2680);
    c.call(p_stv::f_060150DE, h, rec());
    c.run(h + 0x04, h + 0x0A, 4);
    // While the pause lasts, the enemy keeps steering but neither aims nor fires.
    if (word(kBurst) != 0) {
        set_word(kBurst, word(kBurst) - 1);
    } else {
        // The aim is renewed each frame until the first shot lowers kCountdown, then stays fixed,
        // so the rest of the salvo follows one line even if the player moves.
        if (word(kCountdown) == word(kRepeat)) aim_at_player(h + 0x1C);
        if (c.call(p_stv::f_0602824C, h + 0x24, s) == 0) {
            spawn(kSalvoList, sword(kAngle), kShotSlots, h + 0x3C);
            c.run(h + 0x44, h + 0x4A, 4);
            // The shot comes before the count, so a kRepeat of 3 gives five shots, on 3, 2, 1, 0
            // and -1. Restoring the count makes the next salvo aim afresh.
            if (run_out(kCountdown)) {
                set_word(kCountdown, word(kRepeat));
                const u32 r = random_mod(30, h + 0x54);
                set_word(kBurst, r + lerp(30, 10, h + 0x64));
            }
        }
    }
    // The distance goes to a local and the angle to kAim, which leaves kAngle holding the salvo's
    // direction.
    c.call(p_stv::f_06027F20, h + 0x70, s, local(kScratch), s + kAim);
    // The turning step is r10, loaded with 0x300 by f_060E16A8.
    c.call(p_stv::f_06028038, h + 0x7E, s + kSteer, sword(kAim), ctx().r[10]);
    c.call(p_stv::f_06014498, h + 0x88, s, sword(kSteer));
    c.run(h + 0x8C, h + 0x92, 4);
    if (ld16(local(kScratch)) < 16) c.call(f_060E15A2, h + 0x94, s);
    c.run(h + 0x98, h + 0xA2, 6);
    if (run_out(kWait)) set_state(17);
    return Tail::hit;
}

Tail LargeEnemy::volley_set_up() const {
    constexpr u32 h = handler_at(2944);
    SH2Context& ctx = c.ctx;
    c.run(h, h + 0x0C, 7);
    st32(kGroupSignals, 3);
    // r8 holds 2 and r9 holds 1 from the start of f_060E16A8.
    st32(kGroupSignals + 4, ctx.r[8]);
    st32(kGroupSignals + 8, ctx.r[9]);
    const u32 r = random_mod(60, h + 0x0E);
    set_word(kWait, r + lerp(300, 480, h + 0x1E));
    set_word(kBurst, lerp(90, 50, h + 0x2A));
    st8(kPartsDrawMode, ctx.r[8]);
    c.call(p_stv::f_06014EFE, h + 0x3C, s, 20);
    set_state(18);
    return volleys();
}

Tail LargeEnemy::volleys() const {
    constexpr u32 h = handler_at(3014);
    c.run(h, h + 0x0A, 6);
    const u32 v = word(kBurst);
    set_word(kBurst, v - 1);
    // This fires at zero, one frame sooner than run_out() would: a kBurst of 50 gives 50 quiet
    // frames and then the volley.
    if (i16(v) <= 0) {
        aim_at_player(h + 0x0C);
        const u32 base = ld32(kVolleyBase + 4 * progress_sixteenth());
        // Progress sets the base of the choice and one of four random entries is added, so the
        // same progress can give different volleys. A progress of 0x25 uses base entry 2.
        const u32 index = base + ld32(kVolleyChance + 4 * (random(h + 0x24) & 3));
        spawn(ld32(kVolleyLists + 4 * index), sword(kAngle), kShotSlots, h + 0x48);
        const u32 r = random_mod(10, h + 0x50);
        const u32 by_phase = lerp_pair(kPhaseIntervals + 4 * sword(kTimeOut), h + 0x6A);
        const u32 by_count = lerp_pair(kCountIntervals + 4 * living_count(), h + 0x8A);
        // The next interval is the sum of 0 to 9 random frames, a part for the time-out phase and
        // a part for the number of living parts.
        set_word(kBurst, r + by_phase + by_count);
    }
    c.call(p_stv::f_060150DE, h + 0x96, rec());
    c.run(h + 0x9A, h + 0xA4, 6);
    if (run_out(kWait)) {
        // From phase 2 on, state 19 follows whatever the count. Before that it needs few enough
        // living parts: a threshold of 4 with 6 alive goes to state 15 instead.
        if (i32(sword(kTimeOut)) >= 2 || ld16(kThresholds + 2 * progress_sixteenth()) >= living_count())
            set_state(19);
        else
            set_state(15);
    }
    return Tail::hit;
}

// Shared by both tracking flights; the call offsets are relative to at because the same steps
// occur at two places in the routine. kSteer turns toward the destination by 0x180, and f_060E161C
// is called once the distance is below 16.
void LargeEnemy::track_step(u32 at) const {
    c.call(p_stv::f_06027F20, at, s, local(kScratch), s + kAim);
    c.call(p_stv::f_06028038, at + 0x0E, s + kSteer, sword(kAim), 0x180);
    c.call(p_stv::f_06014498, at + 0x18, s, sword(kSteer));
    c.run(at + 0x1C, at + 0x22, 4);
    if (ld16(local(kScratch)) < 16) c.call(f_060E161C, at + 0x24, s);
}

Tail LargeEnemy::tracking_set_up() const {
    constexpr u32 h = handler_at(3346);
    SH2Context& ctx = c.ctx;
    c.run(h, h + 0x08, 5);
    st32(kGroupSignals, ctx.r[9]);
    st32(kGroupSignals + 4, ctx.r[8]);
    st32(kGroupSignals + 8, ctx.r[9]);
    // Called before the flight starts, as track_step() measures its distance in the same frame.
    c.call(f_060E161C, h + 0x0C, s);
    set_state(20);
    return waiting_flight();
}

Tail LargeEnemy::waiting_flight() const {
    constexpr u32 h = handler_at(3366);
    // The flight goes on until the search for the first launched object finds none. That frame
    // arms the firing and returns without steering.
    if (c.call(p_stv::f_06013A7C, h + 0x04, kLaunchedFirst) == kNo) {
        c.call(p_stv::f_06027B8A, h + 0x10, s, kTrackPeriods);
        const u32 r = random_mod(20, h + 0x18);
        set_word(kWait, r + lerp(90, 50, h + 0x28));
        set_state(21);
        return Tail::hit;
    }
    track_step(h + 0x3C);
    return Tail::hit;
}

Tail LargeEnemy::firing_flight() const {
    constexpr u32 h = handler_at(3540);
    c.run(h, h + 0x06, 4);
    // Firing is limited to the time kWait lasts. After that the enemy flies on without shooting
    // until neither of the two launched kinds is found, and then takes state 15.
    if (word(kWait) != 0) {
        set_word(kWait, word(kWait) - 1);
        if (c.call(p_stv::f_0602824C, h + 0x10, s) == 0) {
            // Unlike the roaming salvo, each shot here is aimed anew.
            aim_at_player(h + 0x1E);
            spawn(kTrackList, sword(kAngle), kShotSlots, h + 0x34);
        }
    } else if (c.call(p_stv::f_06013A7C, h + 0x40, kLaunchedSecond) == kNo &&
               c.call(p_stv::f_06013A7C, h + 0x4C, kLaunchedThird) == kNo) {
        set_state(15);
    }
    track_step(h + 0x58);
    return Tail::hit;
}

} // namespace p_arcade_1
