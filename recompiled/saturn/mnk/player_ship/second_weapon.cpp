// The second weapon of ship kinds 1 to 3: bursts of mirrored shot pairs that
// sweep open and shut (kind 1), a volley of shots per press (kind 2), and
// bursts of shot pairs on one heading that the held directions steer (kind 3).
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"

namespace p_mnk {

// Runs the current player's second weapon by ship type; types other than 1, 2 and 3 do nothing.
// Types 1 and 3 share a burst machine kept in two bytes per player: a countdown of 0 in
// kWeaponCountdowns means idle, burst_start arms it, and burst_step counts it down, fires a pair
// and rearms it. Type 2 keeps no burst state and spawns its list on the press itself. Both ways
// test range_has_room before they call spawn_shot. The word at kSweepStep is the sweep speed for
// type 1 but the steering target for type 3.
Routine r_06018D48{module, 0x06018D48, f_06018D48, 330};

namespace {
constexpr u32 kTrainingMode = 14;
constexpr u32 kFalling = 0x8000;
constexpr u32 kAngleBits = 0x7FFF;
constexpr u32 kSteerUnit = 512;
constexpr u32 kSteerReturn = 256;
constexpr u32 kSteerScale = 256;

struct Player {
    u32 p, level;
    u32 ship;
};

// The range's first slot and length, and whether it has room for a volley.
bool range_has_room(SH2Context& ctx, const Timing& tm, const Player& pl, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const u32 n = ld16(kSecondRange + 2 * pl.p);
    // An empty range ends here, before the slot call; otherwise r0 must reach the player's
    // kSecondFreeNeeded word, equality included.
    if (n == 0) return false;
    r[4] = 0;
    r[5] = lds16(kSecondFirstSlot + 2 * pl.p);
    r[6] = n;
    polled_call(ctx, tm, f_060159A4, ret);
    block(ctx, tm, 4);
    return r[0] >= ld16(kSecondFreeNeeded + 2 * pl.p);
}

// One shot of the range with the ship's position and owner bits; 0 when the
// range is full.
u32 spawn_shot(SH2Context& ctx, const Timing& tm, const Player& pl, u32 handler, u32 word, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    r[4] = handler;
    r[5] = lds16(kSecondFirstSlot + 2 * pl.p);
    r[6] = ld16(kSecondRange + 2 * pl.p);
    polled_call(ctx, tm, f_06007C38, ret);
    block(ctx, tm, 3);
    const u32 o = r[0];
    if (o == 0) return 0;
    block(ctx, tm, 18);
    for (u32 k = 0; k < 3; k++)
        st32(o + obj::kPosition + 4 * k, ld32(pl.ship + obj::kPosition + 4 * k));
    st16(o + obj::kWord70, word);
    // The mask drops the ship's other credit bits. The heading is not set here, so burst_step
    // writes it afterwards.
    st8(o + obj::kCredit, ld8(pl.ship + obj::kCredit) & 3);
    return o;
}

// A burst's start: the frame does nothing else.
void burst_start(SH2Context& ctx, const Timing& tm, const Player& pl, bool fire) {
    block(ctx, tm, 4);
    if (!fire) return;
    block(ctx, tm, 6);
    st8(kVolleysLeft + pl.p, ld8(kVolleysPerBurst + pl.p));
    // A countdown of 1 lets the next frame's burst_step reach 0 and fire the first volley; 0 would
    // leave the weapon idle.
    st8(kWeaponCountdowns + pl.p, 1);
}

// A frame of a running burst; a volley is a pair of straight shots.
void burst_step(SH2Context& ctx, const Timing& tm, const Player& pl, u32 lists, u32 first_heading,
                u32 second_heading) {
    block(ctx, tm, 6);
    const u32 t = (ld8(kWeaponCountdowns + pl.p) - 1) & 0xFF;
    st8(kWeaponCountdowns + pl.p, t);
    if (t != 0) return;
    block(ctx, tm, 6);
    const u32 left = ld8(kVolleysLeft + pl.p);
    st8(kVolleysLeft + pl.p, left - 1);
    // With 2 volleys the count reads 2, 1, 0: two pairs are fired, and the third expiry returns
    // with the countdown still 0, which is the idle state.
    if (left == 0) return;
    // The countdown is rearmed before the room test, so a volley that finds no room is used up and
    // the burst keeps its rhythm.
    st8(kWeaponCountdowns + pl.p, ld8(kVolleyInterval + pl.p));
    if (!range_has_room(ctx, tm, pl, 0x06018E1A)) return;
    block(ctx, tm, 4);
    const u32 list = ld32(lists + 4 * pl.level);
    const u32 headings[2] = {first_heading, second_heading};
    for (u32 k = 0; k < 2; k++) {
        const u32 o = spawn_shot(ctx, tm, pl, kPairedShotHandler, ld16(list + 2 * k), 0x06018E30 + 0x30 * k);
        if (o != 0) st16(o + obj::kHeading, headings[k]);
    }
}

// Moves the angle one step and turns it at the level's limits; bit 15 holds the direction. With
// limits 0x100 and 0x400 and step 0x80, 0x3C0 rises to 0x440 and is stored as 0x8400; later 0x8140
// falls to 0x80C0 and is stored as 0x0100.
void sweep_step(SH2Context& ctx, const Timing& tm, const Player& pl) {
    block(ctx, tm, 16);
    const u32 at = kSweepAngle + 2 * pl.p;
    const u32 a = ld16(at), s = ld16(kSweepStep + 2 * pl.p);
    const u32 lo = ld16(level_table::kKind1Low + 2 * pl.level);
    const u32 hi = ld16(level_table::kKind1High + 2 * pl.level);
    if (a & kFalling) {
        const u32 v = (a - s) & 0xFFFF;
        st16(at, v);
        if ((v & kAngleBits) <= lo) st16(at, lo & kAngleBits);
    } else {
        const u32 v = (a + s) & 0xFFFF;
        st16(at, v);
        if (v >= hi) st16(at, hi | kFalling);
    }
}

void steer(SH2Context& ctx, const Timing& tm, const Player& pl) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    const u32 dir = (ld16(kHeldButtons) >> 12) & 15;
    if (dir == 0) return;
    block(ctx, tm, 8);
    const u32 target_at = kSweepStep + 2 * pl.p;
    const u32 d = lds16(kSteerChanges + 2 * dir);
    if (d != 0) {
        // A change of -1 moves the target by -512, from 0x0300 to 0x0100. The call also gets the
        // level's limit, and its r0 becomes the new target below.
        r[4] = exts16(lds16(target_at) + kSteerUnit * d);
        r[5] = lds16(level_table::kKind3SteerLimit + 2 * pl.level);
        polled_call(ctx, tm, f_0602AE22, 0x06018F5A);
    } else {
        r[4] = lds16(target_at);
        r[5] = kSteerReturn;
        polled_call(ctx, tm, f_0602ADC0, 0x06018F6A);
    }
    block(ctx, tm, 6);
    st16(target_at, r[0]);
    r[4] = kSteerHeading + 2 * pl.p;
    r[5] = lds16(target_at);
    r[6] = kSteerScale;
    polled_call(ctx, tm, f_0602B3C8, 0x06018F7E);
}

void volley_per_press(SH2Context& ctx, const Timing& tm, const Player& pl, bool fire) {
    block(ctx, tm, 3);
    if (!fire || !range_has_room(ctx, tm, pl, 0x06018FC2)) return;
    block(ctx, tm, 4);
    u32 list = ld32(kKind2ShotWords + 4 * pl.level);
    // A negative word ends the list. A range that fills up mid-volley ends it too, and the shots
    // already spawned stay.
    while (i32(lds16(list)) >= 0) {
        if (spawn_shot(ctx, tm, pl, kMissileHandler, ld16(list), 0x06018FDA) == 0) return;
        list += 2;
        block(ctx, tm, 3);
        branch_poll(ctx, tm);
    }
}
} // namespace

void f_06018D48(SH2Context& ctx) {
    enter(ctx, r_06018D48);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 18);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 p = ld32(kCurrentPlayer);
    const Player pl{p, ld8(kWeaponLevels + p), r[14]};
    const u32 mask =
        ld8(kModeByte) == kTrainingMode ? kButtonA : ld16(kControlSettings + kControlRecordSize * p);
    const bool fire = (ld16(kPressedButtons) & mask & 0xFFFF) != 0;
    switch (ld32(kShipType)) {
    case 1:
        block(ctx, tm, 4);
        if (ld8(kWeaponCountdowns + p) == 0) {
            burst_start(ctx, tm, pl, fire);
            break;
        }
        // The sweep moves only while a burst runs, and before the headings are taken from it. An
        // angle of 0x0200 gives the pair 0xFE00 and 0x0200.
        sweep_step(ctx, tm, pl);
        {
            const u32 a = ld16(kSweepAngle + 2 * p) & kAngleBits;
            burst_step(ctx, tm, pl, kKind1ShotWords, (0 - a) & 0xFFFF, a);
        }
        break;
    case 2:
        volley_per_press(ctx, tm, pl, fire);
        break;
    case 3:
        // Steering runs before the idle test, so the heading follows the directions between bursts
        // as well.
        steer(ctx, tm, pl);
        block(ctx, tm, 4);
        if (ld8(kWeaponCountdowns + p) == 0) {
            burst_start(ctx, tm, pl, fire);
            break;
        }
        {
            const u32 heading = ld16(kSteerHeading + 2 * p);
            burst_step(ctx, tm, pl, kKind3ShotWords, heading, heading);
        }
        break;
    default:
        break;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
