// The lock-on weapon of the current player: the charge while fire is held,
// the aim and the locks taken once it is past the threshold, the lock area
// drawn about the ship, the volley of homing shots at the release, and the
// markers of the held locks, which every path ends with.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv {

// Each call either adds to the charge while fire is held or launches the waiting locks once it is
// not, then updates the markers. Past the threshold, the excess charge sets range and angle,
// acquire tries for a lock, and draw_area shows the result unless acquire refuses. The parts meet
// in the player's 8-byte lock entries: acquire fills them, release marks or clears them, and
// marker_update reads them and advances their age. The full frame must be closed before
// marker_update opens its own.
Routine r_0601B070{module, 0x0601B070, f_0601B070, 1192};

namespace {
using namespace ships;
constexpr u32 kLocals = 20;
constexpr u32 kFlagsWord = 0x80, kAttitude = 0x72, kTimer = 0x7A;
constexpr u32 kCharged = 0x4000, kMustClose = 0x0800, kPartsOut = 0x1000;
constexpr u32 kShortRecovery = 15;
constexpr u32 kRadiusLimit = 0x00FF0000;
constexpr u32 kChainRange = 0x01000000;
constexpr u32 kLockSound = 10;
constexpr u32 kHomingPairs = 0x0601DB42, kHomingSingle = 0x0601C506, kHomingCurved = 0x0601D4FC,
              kHomingWide = 0x0601CE68;
constexpr u32 kFourthCount = 9;

u32 p_of() {
    return ld32(kCurrentPlayer);
}
u32 word_of(u32 base) {
    return ld16(base + 2 * p_of());
}
// An entry holds the target's kind at +0 (zero means free), its age at +1, a launched mark at +2
// and the target's address at +4. The stride leaves room for 8 entries per player, or 16 with the
// fourth ship, and the capacity must stay within that.
u32 entry_at(u32 p, u32 i) {
    if (fourth_ship_active()) return kFourthShipExtension + 128 * p + 8 * i;
    return kWebLockEntries + 64 * p + 8 * i;
}
// The 96-byte marker records run parallel to the entries, with the same 8 or 16 per player, so
// index i must mean the same lock in both.
u32 marker_at(u32 p, u32 i) {
    if (fourth_ship_active()) return lock::kMarkerWindow + 1536 * p + 96 * i;
    return lock::kMarkers + 768 * p + 96 * i;
}
// Records are 30 bytes long and the offset is kept to one byte, so indexes 0 to 8 reach their own
// record (8 gives 240) while 9 would wrap to 14.
u32 pattern_record(u32 index) {
    return lock::kPatterns + ((30 * index) & 0xFF);
}
u32 on_player(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    ctx.r[4] = p_of();
    return direct(ctx, tm, fn, ret);
}
// The lock routines' four arguments: slot, kind, angle, range.
u32 lock_call(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 s, u32 kind, u32 angle, u32 range, u32 ret) {
    u32* r = ctx.r;
    r[4] = s;
    r[5] = exts16(kind);
    r[6] = exts16(angle);
    r[7] = exts16(range);
    return direct(ctx, tm, fn, ret);
}
u32 kind_power(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 kind, u32 power, u32 ret) {
    ctx.r[4] = exts16(kind);
    ctx.r[5] = power;
    return direct(ctx, tm, fn, ret) & 0xFFFF;
}

// The kind is copied from the target so that later code can tell whether the object at that
// address is still of that kind. Age zero makes marker_update start a new marker, and a zero at +2
// lets release launch at it.
void fill_entry(u32 entry, u32 target) {
    st32(entry + 4, target);
    st8(entry, ld8(target + object::kKind));
    st8(entry + 1, 0);
    st8(entry + 2, 0);
    st8(entry + 3, 0);
}

// Range and angle come from the charge; acquire fills in the record, which the drawing needs, on
// each path that returns true.
struct Charged {
    u32 kind, range, angle, record;
};

// Only the lock countdown or a free entry limits the locks; a full set of
// entries with locks waiting ends the frame without the area.
bool acquire(SH2Context& ctx, const Timing& tm, u32 s, Charged& c) {
    const u32 p = p_of();
    const u32 countdown = kLockCountdown + 2 * p;
    // While the countdown runs no lock is tried. An interval of 3 is spent over the next three
    // charged frames, so the next attempt comes on the fourth.
    if (ld16(countdown) != 0) {
        c.record = pattern_record(c.kind);
        st16(countdown, ld16(countdown) - 1);
        return true;
    }
    branch_poll(ctx, tm);
    if (on_player(ctx, tm, f_0601C3AE, 0x0601B18E) != 0) {
        // With locks waiting, the pattern cycles through four records by the frame byte instead of
        // following the weapon kind.
        c.record = pattern_record(ld8(lock::kFrameByte) & 3);
        on_player(ctx, tm, f_0601C38C, 0x0601B1A6);
        lock_call(ctx, tm, f_0601BDD4, s, c.kind, c.angle, c.range, 0x0601B1B6);
        const u32 entry = on_player(ctx, tm, f_0601C33A, 0x0601B1C0);
        if (entry == 0) return false;
        const u32 target = lock_call(ctx, tm, f_0601B9F0, s, c.kind, c.angle, c.range, 0x0601B1D2);
        if (target != 0) {
            fill_entry(entry, target);
            // The countdown is reloaded only when a lock was taken here; a search that finds
            // nothing is repeated on the next charged frame.
            st16(kLockCountdown + 2 * p_of(), word_of(kLockInterval));
        }
        return true;
    }
    // No lock is waiting yet. A first lock taken on this path leaves the countdown at zero, so the
    // second may follow on the next frame.
    c.record = pattern_record(c.kind);
    const u32 entry = on_player(ctx, tm, f_0601C33A, 0x0601B20C);
    if (entry == 0) return true;
    on_player(ctx, tm, f_0601C38C, 0x0601B218);
    const u32 target = lock_call(ctx, tm, f_0601B9F0, s, c.kind, c.angle, c.range, 0x0601B228);
    if (target != 0) {
        fill_entry(entry, target);
    }
    return true;
}

// The fifth argument goes on the stack and stays there; the caller drops it together with its own
// pushes.
u32 chain(SH2Context& ctx, const Timing& tm, u32 points, u32 segments, u32 record, u32 apex, u32 ret) {
    u32* r = ctx.r;
    push(ctx, kChainRange);
    r[4] = points;
    r[5] = segments;
    r[6] = record;
    r[7] = apex;
    return direct(ctx, tm, f_0600F0D8, ret);
}
void point_call(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 a, u32 b, u32 c, u32 d, u32 ret) {
    u32* r = ctx.r;
    r[4] = a;
    r[5] = b;
    r[6] = c;
    r[7] = d;
    direct(ctx, tm, fn, ret);
}
void add_ship(SH2Context& ctx, const Timing& tm, u32 s, u32 count, u32 points, u32 ret) {
    u32* r = ctx.r;
    r[4] = s + slot::kX;
    r[5] = count;
    r[6] = points;
    direct(ctx, tm, f_0601E494, ret);
}

// The shape is an apex at the ship and nine rim points, joined by eight segments. The argument at
// is the first call's return address, and the later ones lie at fixed distances from it, which
// lets two call sites share this body.
void draw_cone(SH2Context& ctx, const Timing& tm, u32 s, const Charged& c, u32 at) {
    u32* r = ctx.r;
    const u32 P = lock::kAreaPoints;
    const u32 length = whole_to_fixed(ctx, tm, c.range, at, f_06053E5C);
    for (u32 a = 0; a < 12; a += 4)
        st32(P + 12 + a, ld32(s + slot::kX + a));
    r[4] = exts16(c.angle);
    const u32 factor = direct(ctx, tm, f_060041C4, at + 0x20);
    // The rim's radius is the length times a factor taken from the angle. The cap keeps the value
    // passed on, after the shift by 8, at 0xFF00 or less.
    u32 radius = fixed_multiply(ctx, tm, length, factor, at + 0x28);
    if (i32(radius) > i32(kRadiusLimit)) radius = kRadiusLimit;
    // The centre is a scratch point at byte 192, beyond the nine rim points, which fill bytes 24
    // to 131.
    const u32 centre = P + 0xC0;
    st32(centre, 0);
    st32(centre + 4, 0u - length);
    st32(centre + 8, 0);
    push(ctx, P + 24);
    push(ctx, 9);
    r[4] = centre;
    r[5] = u32(i32(radius) >> 8);
    r[6] = ld8(lock::kFrameByte);
    r[7] = 32;
    direct(ctx, tm, f_0601E3B6, at + 0x4C);
    point_call(ctx, tm, f_0601EC4C, ld16(kAimAngle + 2 * p_of()) >> 8, 9, P + 24, r[7], at + 0x5E);
    // Only the rim is moved to the ship; the apex at P + 12 was copied from the ship's position
    // already.
    add_ship(ctx, tm, s, 9, P + 24, at + 0x6A);
    chain(ctx, tm, P + 12, 8, c.record, 1, at + 0x7E);
    // Two pushes here and one in chain make three words, or 12 bytes.
    r[15] += 12;
}

// Three rings of 17 points at 12 bytes each start 204 bytes apart; 16 segments need 17 points. The
// second and third are turned by separate routines, then by -f and f, so they move in opposite
// directions as the frame byte changes.
void draw_rings(SH2Context& ctx, const Timing& tm, u32 s, const Charged& c) {
    u32* r = ctx.r;
    const u32 P = lock::kAreaPoints;
    const u32 f = ld8(lock::kFrameByte);
    push(ctx, P);
    // The range's low byte becomes the high byte of a signed 16-bit radius: 100 gives 0x6400.
    point_call(ctx, tm, f_0601ECA4, exts16((c.range << 8) & 0xFFFF), (5 * f) & 0xFF, 16, 51, 0x0601B37A);
    point_call(ctx, tm, f_0601EBF0, 64, 17, P + 204, r[7], 0x0601B388);
    point_call(ctx, tm, f_0601EB84, 64, 17, P + 408, r[7], 0x0601B396);
    point_call(ctx, tm, f_0601EC4C, 0u - f, 17, P + 204, r[7], 0x0601B3A6);
    point_call(ctx, tm, f_0601EC4C, f, 17, P + 408, r[7], 0x0601B3B4);
    add_ship(ctx, tm, s, 51, P, 0x0601B3C0);
    for (u32 k = 0; k < 3; k++)
        chain(ctx, tm, P + 204 * k, 16, c.record, 0, 0x0601B3D6 + 0x12 * k);
    r[15] += 16;
}

// Arcs of 17, 9 and 9 points lie end to end at bytes 0, 204 and 312, which makes the 35 points
// turned and moved together below.
void draw_hemisphere(SH2Context& ctx, const Timing& tm, u32 s, const Charged& c) {
    u32* r = ctx.r;
    const u32 P = lock::kAreaPoints;
    const u32 f = ld8(lock::kFrameByte);
    const u32 radius = exts16((c.range << 8) & 0xFFFF);
    push(ctx, P);
    point_call(ctx, tm, f_0601ED0C, radius, 192, 16, 17, 0x0601B43A);
    push(ctx, P + 204);
    point_call(ctx, tm, f_0601ECA4, radius, 192, 16, 9, 0x0601B44C);
    push(ctx, P + 312);
    point_call(ctx, tm, f_0601ECA4, radius, 192, 16, 9, 0x0601B45E);
    point_call(ctx, tm, f_0601EBF0, 64, 9, P + 312, r[7], 0x0601B46C);
    push(ctx, 1);
    push(ctx, P);
    point_call(ctx, tm, f_0601EA3C, 0, (5 * f) & 0xFF, ld16(kAimAngle + 2 * p_of()) >> 8, 35,
               0x0601B48A);
    add_ship(ctx, tm, s, 35, P, 0x0601B496);
    // The first two arcs are drawn as one chain, 17 + 9 = 26 points and so 25 segments; the last
    // arc has its own chain of 8.
    chain(ctx, tm, P, 25, c.record, 0, 0x0601B4AC);
    chain(ctx, tm, P + 312, 8, c.record, 0, 0x0601B4C2);
    // Five pushes here and one in each of two chains make seven words, or 28 bytes.
    r[15] += 28;
}

void draw_area(SH2Context& ctx, const Timing& tm, u32 s, const Charged& c) {
    branch_poll(ctx, tm);
    switch (c.kind) {
    case 0:
    case 5:
        return draw_cone(ctx, tm, s, c, 0x0601B25A);
    // Kind 3 draws the same cone as 0 and 5 but has its own return addresses. Kinds above 5 draw
    // nothing.
    case 3:
        return draw_cone(ctx, tm, s, c, 0x0601B54E);
    case 1:
        return draw_rings(ctx, tm, s, c);
    case 2:
    case 4:
        return draw_hemisphere(ctx, tm, s, c);
    default:
        return;
    }
}

// Below the threshold no new lock is sought. Locks already waiting still go through f_0601BDD4, as
// in acquire, here with the range and angle of zero power.
void charge_step(SH2Context& ctx, const Timing& tm, u32 s) {
    if (on_player(ctx, tm, f_0601C3AE, 0x0601B624) == 0) return;
    const u32 kind = word_of(kWeaponKind);
    const u32 range = exts16(kind_power(ctx, tm, f_0601BFB8, kind, 0, 0x0601B632));
    const u32 angle = kind_power(ctx, tm, f_0601C1FA, word_of(kWeaponKind), 0, 0x0601B63C);
    lock_call(ctx, tm, f_0601BDD4, s, word_of(kWeaponKind), angle, range, 0x0601B64A);
}

// One row per weapon kind: the shot's handler, whether its stacked argument is the phase or the
// entry index, and the variant stored in the new shot.
struct Launch {
    u32 handler;
    bool phase_argument;
    int variant; // -1: not written
};
constexpr Launch kLaunches[6] = {{kHomingPairs, false, 0}, {kHomingSingle, false, -1}, {kHomingCurved, true, 0},
                                 {kHomingPairs, false, 1}, {kHomingCurved, true, 1},  {kHomingWide, true, -1}};

void release(SH2Context& ctx, const Timing& tm, u32 s) {
    u32* r = ctx.r;
    const u32 waiting = on_player(ctx, tm, f_0601C3AE, 0x0601B658) & 0xFF;
    st8(kLockLaunchCount, waiting);
    if (waiting == 0) {
        if (lds16(s + kAttitude) == 4) {
            // With nothing to launch, attitude 4 is closed at once, and a timer of 15 or more is
            // cut to 15 if the parts are out; a shorter one is left alone.
            st16(s + kFlagsWord, (ld16(s + kFlagsWord) & ~kCharged) | kMustClose);
            if ((ld16(s + kFlagsWord) & kPartsOut) && i32(lds16(s + kTimer)) >= i32(kShortRecovery))
                st16(s + kTimer, kShortRecovery);
        }
        st16(kLockCharge + 2 * p_of(), 0);
        return;
    }
    r[4] = ld32(lock::kVolleySounds + 4 * word_of(kWeaponKind));
    direct(ctx, tm, f_06011B44, 0x0601B680);
    u32 launched = 0;
    for (u32 i = 0; i < word_of(kLockCapacity); i++) {
        branch_poll(ctx, tm);
        const u32 p = p_of();
        const u32 e = entry_at(p, i);
        // Free entries are skipped, and so are those already launched at, which stay in use with
        // 0xFF at +2.
        if (ld8(e) == 0 || ld8(e + 2) != 0) continue;
        // The phase spreads the volley over eight steps: with a frame word of 6, entries 0 to 3
        // get 6, 7, 0 and 1.
        u32 a = (ld16(lock::kVolleyFrameWord) + i) & 7;
        const u32 kind_word = word_of(kWeaponKind);
        u32 k = kind_word;
        const bool fourth = fourth_ship_active() && word_of(kLockCapacity) == kFourthCount;
        // The fourth ship at capacity 9 swaps rows: kind 1 uses the curved row and other kinds the
        // single one, with the entry index as the phase.
        if (fourth) {
            k = kind_word == 1 ? 2 : 1;
            a = i;
        }
        const Launch& l = kLaunches[k < 6 ? k : 0];
        r[4] = p;
        r[5] = s;
        r[6] = l.handler;
        r[7] = e;
        push(ctx, l.phase_argument ? a : i);
        const u32 shot = direct(ctx, tm, f_0601C788, 0x0601B700 + 0x20 * k);
        r[15] += 4;
        if (shot != 0 && l.variant >= 0) st16(shot + slot::kWord120, u32(l.variant));
        // No shot could be made, so the lock is dropped; marker_update then skips its entry in
        // this same call.
        if (shot == 0) {
            st8(e, 0);
            continue;
        }
        // This must follow the table's variant, since it overwrites it: the curved row has just
        // stored 0, and kind 1 needs 2 here.
        if (fourth) st16(shot + slot::kWord120, kind_word == 1 ? 2 : 0);
        st16(shot + slot::kWord124, i);
        st8(shot + slot::kOwner, (ld8(s + slot::kOwner) & 3) | 0x0C);
        launched = (launched + 1) & 0xFFFF;
        st8(e + 2, 0xFF);
    }
    // The weapon's own recovery applies if at least one shot left; otherwise the short one does.
    st16(s + kTimer, launched != 0 ? ld16(lock::kRecovery + 2 * word_of(kWeaponKind)) : kShortRecovery);
    st16(s + kFlagsWord, ld16(s + kFlagsWord) | kMustClose);
    st16(kLockCharge + 2 * p_of(), 0);
}

// The marker body behind the exit, with its own frame; it returns to the
// controller's caller.
void marker_update(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11, 10, 9, 8}, 4);
    st32(frame.base(), lock::kMarkerScript);
    for (u32 i = 0; i < word_of(kLockCapacity); i++) {
        branch_poll(ctx, tm);
        const u32 p = p_of();
        const u32 e = entry_at(p, i);
        if (ld8(e) == 0) continue;
        const u32 age = ld8(e + 1);
        // The age stops at 255. If it wrapped to zero, the lock sound and the marker's set-up
        // would run again for an old lock.
        if (age < 255) st8(e + 1, age + 1);
        const u32 target = ld32(e + 4);
        const u32 m = marker_at(p, i);
        if (age == 0) {
            r[4] = kLockSound;
            direct(ctx, tm, f_06011B44, 0x0601B924);
            st16(m + 8, 32);
            st16(m + 6, 128);
            r[4] = m;
            r[5] = ld32(frame.base());
            polled_call(ctx, tm, f_060141CC, 0x0601B93A);
            st32(m + 0x5C, kSpritePatternTable);
        }
        // The script advances before the target is tested, so the animation keeps time even in
        // frames where the marker is not shown.
        direct_on(ctx, tm, f_0601417A, m, 0x0601B948);
        if (direct_on(ctx, tm, f_06014634, target, 0x0601B952) == 0) {
            r[4] = m;
            direct(ctx, tm, f_060103CA, 0x0601B95C);
            // The screen position is stored after the call above, which therefore runs with the
            // marker's previous position still in the record.
            st16(m + 0x0C, ld16(target + slot::kScreenX));
            st16(m + 0x0E, ld16(target + slot::kScreenY));
        }
    }
    frame.ret();
}
} // namespace

void f_0601B070(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601B070);
    u32* r = ctx.r;
    open_full_frame(ctx, kLocals);
    const u32 s = r[4];
    r[14] = s;

    if ((ld16(kHeldButtons) & player::kFireButton) == 0) {
        release(ctx, tm, s);
    } else {
        const u32 kind = word_of(kWeaponKind);
        const u32 charge = (word_of(kLockCharge) + lds16(lock::kChargeRates + 2 * kind)) & 0xFFFF;
        st16(kLockCharge + 2 * p_of(), charge);
        branch_poll(ctx, tm);
        // A charge equal to the threshold still counts as below it.
        if (charge <= word_of(kLockChargeThreshold)) {
            charge_step(ctx, tm, s);
        } else {
            r[4] = s;
            direct(ctx, tm, f_0601C0C4, 0x0601B0D4);
            st16(s + kFlagsWord, ld16(s + kFlagsWord) | kCharged);
            // The charge is read from memory again because f_0601C0C4 has run since it was stored.
            // With threshold 60, cap 40 and charge 130, the excess of 70 gives a power of 40.
            const i32 excess = i32(word_of(kLockCharge)) - i32(word_of(kLockChargeThreshold));
            const u32 cap = word_of(kLockChargeCap);
            const u32 power = excess >= i32(cap) ? cap : u32(excess);
            Charged c{word_of(kWeaponKind), 0, 0, 0};
            c.range = kind_power(ctx, tm, f_0601BFB8, c.kind, power, 0x0601B11A);
            c.angle = kind_power(ctx, tm, f_0601C1FA, c.kind, power, 0x0601B12A);
            if (acquire(ctx, tm, s, c)) draw_area(ctx, tm, s, c);
        }
    }

    // The common exit, then the marker body by a branch.
    r[4] = 0;
    close_full_frame(ctx, kLocals);
    marker_update(ctx, tm);
}

} // namespace p_stv
