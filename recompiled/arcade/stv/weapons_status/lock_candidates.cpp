// Whether an enemy may be locked by the current player's weapon, and the two
// scans over the enemy slots: the first new lock target in slot order, and a
// homing object's target in circular order from its start slot. The
// candidate's depth counts at half scale; the cone is measured about
// lock_direction.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Finds enemies that a weapon or a homing object may target. f_0601BB32 checks one ship and enemy
// pair by distance and, for most weapon kinds, by direction, answering 0 for a pass and 0xFFFFFFFF
// for a failure. f_0601B9F0 hands the aim angle to f_0601BCEA, then takes the first unlocked slot
// for which candidate_test answers 0. f_0601BA72 applies only a depth limit and writes its choice
// into the homing object. Both scans return the slot's address, or 0 when nothing fits.
Routine r_0601BB32{module, 0x0601BB32, f_0601BB32, 220};
Routine r_0601B9F0{module, 0x0601B9F0, f_0601B9F0, 65};
Routine r_0601BA72{module, 0x0601BA72, f_0601BA72, 96};

namespace {
using namespace weapons;

constexpr u32 kWideCone = 0x00580000; // 88.0 degrees
// Used as an upper limit on the half-angle in degrees: 200 is treated as 178.
constexpr u32 kNarrowestCone = 178;
// 16.0 in 16.16 fixed point.
constexpr u32 kNearDepth = 0x00100000;

struct Candidate {
    u32 ship, enemy, frame, range;
};

// The enemy vector into the frame, then its distance from the ship.
bool within_range(SH2Context& ctx, const Timing& tm, const Candidate& c) {
    u32* r = ctx.r;
    // The vector stays at frame + 4 for direction_cosine, so this test has to run before any cone
    // test. The long at frame + 0 is left for a cosine.
    st32(c.frame + 4, ld32(c.enemy + slot::kPosition));
    st32(c.frame + 8, ld32(c.enemy + slot::kPosition + 4));
    st32(c.frame + 12, u32(i32(ld32(c.enemy + slot::kPosition + 8)) >> 1));
    r[4] = c.ship + slot::kPosition;
    r[5] = c.frame + 4;
    polled_call(ctx, tm, f_060044DE, 0x0601BB9A);
    // The comparison is strict: an enemy exactly at the range fails.
    return i32(r[0]) < i32(c.range);
}
u32 direction_cosine(SH2Context& ctx, const Timing& tm, const Candidate& c, u32 ret) {
    u32* r = ctx.r;
    r[4] = kLockDirection;
    r[5] = c.ship + slot::kPosition;
    r[6] = c.frame + 4;
    polled_call(ctx, tm, f_06004388, ret);
    return r[0];
}
// The weapon's cone: cos(half-angle) kept in the frame, then the enemy's.
bool within_cone(SH2Context& ctx, const Timing& tm, const Candidate& c, u32 half_angle) {
    const u32 a = half_angle < kNarrowestCone ? half_angle : kNarrowestCone;
    const u32 degrees = fixed_through_doubles(ctx, tm, a, 0x0601BBC0);
    st32(c.frame, call1(ctx, tm, f_06057BDC, degrees, 0x0601BBE4));
    const u32 cosine = direction_cosine(ctx, tm, c, 0x0601BBF4);
    // A larger cosine means a smaller angle. With a half-angle of 60 degrees the threshold is 0.5,
    // so an enemy 45 degrees off (about 0.707) passes.
    return i32(cosine) > i32(ld32(c.frame));
}
} // namespace

void f_0601BB32(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601BB32);
    u32* r = ctx.r;
    // The range is a stack argument and must be read before the frame is opened, because that
    // moves r15.
    const u32 range = ld16(r[15] + 2);
    open_saved_frame(ctx, 8, 16);
    const Candidate c{r[4], r[5], r[15], range};
    const u32 kind = r[6] & 0xFFFF, half_angle = r[7] & 0xFFFF;
    r[14] = c.ship;
    r[13] = c.enemy;
    r[12] = half_angle;
    bool pass = false;
    switch (kind) {
    // These kinds also require the enemy's y to be below the ship's, and they check it first, so a
    // failure skips the distance and cone calls.
    case 0:
    case 5:
        pass = i32(ld32(c.enemy + slot::kPosition + 4)) < i32(ld32(c.ship + slot::kPosition + 4)) &&
               within_range(ctx, tm, c) && within_cone(ctx, tm, c, half_angle);
        break;
    case 1:
        pass = within_range(ctx, tm, c);
        break;
    // The caller's half-angle is ignored here in favour of the fixed 88-degree cone.
    case 2:
    case 4:
        if (within_range(ctx, tm, c)) {
            st32(c.frame, direction_cosine(ctx, tm, c, 0x0601BC50));
            const u32 threshold = call1(ctx, tm, f_06057BDC, kWideCone, 0x0601BC5C);
            pass = i32(ld32(c.frame)) > i32(threshold);
        }
        break;
    case 3:
        pass = within_range(ctx, tm, c) && within_cone(ctx, tm, c, half_angle);
        break;
    default:
        break;
    }
    r[0] = pass ? 0 : 0xFFFFFFFF;
    close_saved_frame(ctx, 8, 16);
}

void f_0601B9F0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601B9F0);
    u32* r = ctx.r;
    open_saved_frame(ctx, 11, 24);
    const u32 f = r[15];
    // The arguments are kept in the frame because the calls in the loop reuse the argument
    // registers.
    st16(f, r[6]);
    st16(f + 4, r[5]);
    st32(f + 8, r[4]);
    st16(f + 12, r[7]);
    r[4] = lds16(kAimAngle + 2 * ld32(kCurrentPlayer));
    polled_call(ctx, tm, f_0601BCEA, 0x0601BA0C);
    r[0] = 0;
    for (u32 i = 0; i < kEnemySlotCount; i++) {
        const u32 s = kEnemySlots + kObjectSlotSize * i;
        r[14] = s;
        // A slot whose lock byte is set is passed over, so the scan yields only new targets.
        if (ld8(kLockBytes + i) == 0 && lockable(s)) {
            if (candidate_test(ctx, tm, ld32(f + 8), s, lds16(f + 4), lds16(f), lds16(f + 12), 0x0601BA4E) == 0) {
                r[0] = s;
                break;
            }
            // A failed test leaves a nonzero r0, which would otherwise be returned as a slot
            // address.
            r[0] = 0;
        }
        branch_poll(ctx, tm);
    }
    close_saved_frame(ctx, 11, 24);
}

void f_0601BA72(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601BA72);
    u32* r = ctx.r;
    open_saved_frame(ctx, 8, 4);
    const u32 f = r[15];
    st32(f, kEnemySlots);
    const u32 object = r[4];
    u32 index = exts16(r[5]);
    u32 s = kObjectTable + kObjectSlotSize * index;
    r[0] = 0;
    for (u32 count = 0; count < kEnemySlotCount; count++) {
        if (lockable(s)) {
            const u32 depth = call1(ctx, tm, f_0605376C, ld32(s + slot::kPosition + 8) - ld32(object + slot::kPosition + 8), 0x0601BAD2);
            if (i32(depth) < i32(kNearDepth)) {
                // The object's target and owner kind change only on success; a fruitless scan
                // leaves the old values in place.
                st32(object + slot::kTarget, s);
                st8(object + slot::kOwnerKind, ld8(s + object::kKind));
                r[0] = s;
                break;
            }
        }
        index++;
        // The index and the slot address wrap together. A start at 250 runs through 255, then
        // continues from kEnemySlotFirst, and the count ends the scan after kEnemySlotCount slots.
        if (i32(exts16(index)) >= 256) {
            index = kEnemySlotFirst;
            s = ld32(f);
        } else {
            s += kObjectSlotSize;
        }
        r[0] = 0;
        branch_poll(ctx, tm);
    }
    close_saved_frame(ctx, 8, 4);
}

} // namespace p_stv
