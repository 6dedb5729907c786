// A revolving part of a side weapon unit: it rides on the unit, shows the
// pattern of its place on the unit's turning ring, and shares the unit's hit
// points, taking its damage out of the pool and vanishing once the pool is
// spent. At ring position 0, while the large enemy allows it, it holds the
// ring, opens, fires a burst of volleys and closes again. It can be hit only
// in the eight ring positions around 0.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Runs one part through four phases: set_up joins it to its unit, revolving turns it with the
// ring, attacking plays the opening and closing animation, and bursting fires. After set_up, each
// phase first calls follow, which finds the unit and leaves the large enemy in r[10], and ends in
// common_tail, which settles hit points, draws and unwinds the stack. The unit's hit points word
// is the pool all its parts share, so its read, hit test and write-back must stay in that order.
Routine r_060E35A0{module, 0x060E35A0, f_060E35A0, 335};

namespace {
using namespace part;

constexpr u32 kHitBlock = 0x060ED204, kIntervals = 0x060ED190, kBurstLengths = 0x060ED1A0;
constexpr u32 kRingPatterns = 0x060EBE0E, kRingDrawWords = 0x060EBE4E, kAttackScript = 0x060EBE8E;
constexpr u32 kLastButOneVolley = 0x060ED1B0, kVolley = 0x060ED1E0;
// Part fields.
constexpr u32 kRingPlace = 0x70, kRingPosition = 0x7A, kVolleysLeft = 0x7C, kCleared = 0x7E;
// kInterval holds the reload value, while the live count is in kCountdown.
constexpr u32 kInterval = 0x97;
// The unit's fields.
constexpr u32 kHold = 0x70, kPartCount = 0x72, kReports = 0x7C, kRing = 0x80;
constexpr u32 kMayAttack = 0x0008, kAlive = 0x0800, kFirstVolleyDelay = 5;

namespace at {
constexpr u32 kLevel = 0x76, kCheck = 0xAE, kFollow1 = 0x11C, kAttack = 0x16A, kHit = 0x1C0, kDraw = 0x1E0;
constexpr u32 kFollow2 = 0x1F0, kStep = 0x200, kFollow3 = 0x278, kLastButOne = 0x2BC, kVolley = 0x2D0;
} // namespace at

void leave(const StageCode& c) {
    c.run(0x2EC, 0x302, 11);
    c.ctx.r[15] += 8;
    restore(c.ctx, 10);
    rts(c.ctx);
}

void free_slot(const StageCode& c, u32 s) {
    c.run(0x2E4, 0x2EA, 3);
    st8(s + kKind, 0);
    leave(c);
}

// One 16-bit entry per level; the callers that store it in a byte field keep only the low half.
u32 table_word(u32 table) {
    return ld16(table + 2 * level());
}

void set_up(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x3E, 0x74, 28);
    mark_part(s, 0, 0x100, 0x84, 0);
    st16(s + kMass, 0x1000);
    c.call(p_stv::f_06027B5C, at::kLevel, s, kRingPartHitPoints);
    c.run(0x7A, 0xAC, 26);
    clear_flash(s);
    st16(s + kScale2, 0x100);
    st16(s + kCleared, 0);
    st16(s + kRingPosition, 0);
    const u32 interval = table_word(kIntervals);
    st8(s + kInterval, interval);
    st8(s + kCountdown, interval);
    const u32 unit = c.call(p_stv::f_0602F418, at::kCheck, s);
    c.run(0xB2, 0xB4, 2);
    // Tested before the unit is touched, so a part without a unit adds nothing to its count or
    // pool.
    if (unit == 0) return free_slot(c, s);
    c.run(0xB6, 0xDA, 18);
    ctx.r[12] = unit;
    st16(unit + kPartCount, ld16(unit + kPartCount) + 1);
    // Each part adds its own points, so the pool grows with the number of parts; two parts of 10
    // add 20. The points must already be set in the slot by the call above.
    st16(unit + kHitPoints, ld16(unit + kHitPoints) + ld16(s + kHitPoints));
    const u32 large = ctx.r[10] = ld32(unit + kParent);
    st16(large + kCommand, ld16(large + kCommand) | kAlive);
    st8(s + kPhase, 1);
    leave(c);
}

// The unit, or 0 once the slot is freed.
u32 follow(const StageCode& c, u32 s, u32 jsr) {
    SH2Context& ctx = c.ctx;
    const u32 unit = c.call(p_stv::f_0602F518, jsr, s);
    c.run(jsr + 4, jsr + 8, 3);
    // On 0 the stack has already been unwound through free_slot, so the caller must return without
    // doing anything more.
    if (unit == 0) {
        free_slot(c, s);
        return 0;
    }
    ctx.r[12] = unit;
    ctx.r[10] = ld32(unit + kParent);
    return unit;
}

void common_tail(const StageCode& c, u32 s, u32 unit) {
    SH2Context& ctx = c.ctx;
    c.run(0x1A0, 0x1AC, 6);
    // The pool replaces the part's own value before the hit test, so damage taken by a sibling
    // counts here. An empty pool removes the part.
    st16(s + kHitPoints, ld16(unit + kHitPoints));
    if (ld16(s + kHitPoints) == 0) return free_slot(c, s);
    const i32 position = i32(exts16(ld16(s + kRingPosition)));
    c.run(0x1AE, 0x1BE, 7);
    // Positions 28 to 31 and 0 to 3 can be hit. The position is not updated during an attack and
    // stays 0, so an open part remains hittable throughout.
    if (position < 4 || position >= 28) {
        if (c.call(p_stv::f_06024A90, at::kHit, s, ctx.r[15]) == kDestroyed) {
            c.run(0x1C4, 0x1CA, 3);
            // Emptying the pool makes the sibling parts free themselves when they next run.
            st16(unit + kHitPoints, 0);
            return free_slot(c, s);
        }
    } else {
        c.run(0x1CC, 0x1D2, 3);
        // With no hit test on this path, the normal colour is put back so that a flash cannot
        // stick.
        st16(s + kColour, ld16(s + kSavedColour));
    }
    c.run(0x1D4, 0x1DE, 5);
    // Hands the remainder on: a pool of 40 hit for 3 becomes 37, which the next part then starts
    // from.
    st16(unit + kHitPoints, ld16(s + kHitPoints));
    c.call(p_stv::f_0600EE28, at::kDraw, s + kRecord);
    c.run(0x1E4, 0x1EC, 4);
    const u32 large = ctx.r[10];
    st16(large + kCommand, ld16(large + kCommand) | kAlive);
    leave(c);
}

void revolving(const StageCode& c, u32 s, u32 unit) {
    c.run(0x120, 0x140, 14);
    // The ring's high byte counts positions, and the mask wraps at 32: place 8 with ring 0x1800
    // gives 8 + 24 = 32, so position 0.
    const u32 position = (ld16(s + kRingPlace) + (exts16(ld16(unit + kRing)) >> 8)) & 31;
    st16(s + kRingPosition, position);
    const u32 large = c.ctx.r[10];
    if (position == 0 && (ld16(large + kCommand) & kMayAttack) != 0) {
        c.run(0x142, 0x168, 6);
        c.call(p_stv::f_060141CC, at::kAttack, s + kRecord, kAttackScript);
        c.run(0x16E, 0x17A, 6);
        st8(s + kHitFlags, kLockOn);
        st8(s + kPhase, 2);
        // Set while the attack lasts and cleared when the closing animation ends, so the part
        // keeps its place meanwhile.
        st16(unit + kHold, 0xFFFF);
    }
    c.run(0x17C, 0x19E, 14);
    const u32 p = ld16(s + kRingPosition);
    st16(s + kPattern, ld16(kRingPatterns + 2 * p));
    st16(s + kDrawWord, ld16(kRingDrawWords + 2 * p));
    common_tail(c, s, unit);
}

void attacking(const StageCode& c, u32 s, u32 unit) {
    c.run(0x1F4, 0x1FE, 5);
    if (c.call(p_stv::f_0601417A, at::kStep, s + kRecord) != 0) {
        c.run(0x204, 0x20C, 4);
        // A flag of 1 marks the point in the script where firing starts; other nonzero steps end
        // the attack.
        if (ld8(s + kAnimFlags) == 1) {
            c.run(0x20E, 0x236, 16);
            st8(s + kCountdown, kFirstVolleyDelay);
            st16(s + kVolleysLeft, table_word(kBurstLengths));
            // Cleared so that the script, resumed after the burst, does not start a second one.
            st8(s + kAnimFlags, 0);
            st8(s + kPhase, 3);
        } else {
            c.run(0x238, 0x26E, 22);
            st8(s + kHitFlags, 0);
            st16(unit + kHold, 0);
            // Moves the ring on by one position, from 0 to 1 for this part, so it does not attack
            // again at once.
            st16(unit + kRing, ld16(unit + kRing) + 0x100);
            st8(s + kPhase, 1);
        }
    }
    common_tail(c, s, unit);
}

void bursting(const StageCode& c, u32 s, u32 unit) {
    c.run(0x27C, 0x28A, 7);
    if (!count_down(s + kCountdown)) return common_tail(c, s, unit);
    c.run(0x28C, 0x2A8, 12);
    // The count drops before the choice of volley: a length of 4 gives 3, 2, 1, 0, and the third
    // volley uses the separate list. A length of 0 would wrap to 0xFFFF, so kBurstLengths must
    // hold at least 1.
    const u32 left = u16(ld16(s + kVolleysLeft) - 1);
    st16(s + kVolleysLeft, left);
    if (left == 1) {
        c.run(0x2AA, 0x2BA, 6);
        spawn_linked(c, at::kLastButOne, s, kLastButOneVolley, 0, kShotSlots, kSlotsDown);
    } else {
        c.run(0x2C2, 0x2CE, 6);
        spawn_linked(c, at::kVolley, s, kVolley, 0, kShotSlots, kSlotsDown);
    }
    c.run(0x2D4, 0x2E2, 6);
    // The finished burst is counted in the unit, and phase 2 resumes the script to close the part.
    if (ld16(s + kVolleysLeft) == 0) {
        st16(unit + kReports, ld16(unit + kReports) + 1);
        st8(s + kPhase, 2);
    }
    st8(s + kCountdown, ld8(s + kInterval));
    common_tail(c, s, unit);
}
} // namespace

void f_060E35A0(SH2Context& ctx) {
    const StageCode c(ctx, r_060E35A0);
    save(ctx, 10);
    ctx.r[15] -= 8;
    c.run(0x00, 0x3C, 28);
    ctx.r[10] = 0x0602F518;
    ctx.r[11] = 0x100;
    ctx.r[13] = 0;
    const u32 s = ctx.r[14] = ctx.r[4];
    // common_tail passes r[15] to the hit test as the address of this copy.
    copy_hit_block(ctx.r[15], kHitBlock);
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s);
    case 1:
        if (const u32 unit = follow(c, s, at::kFollow1)) revolving(c, s, unit);
        return;
    case 2:
        if (const u32 unit = follow(c, s, at::kFollow2)) attacking(c, s, unit);
        return;
    case 3:
        if (const u32 unit = follow(c, s, at::kFollow3)) bursting(c, s, unit);
        return;
    default: return leave(c);
    }
}

} // namespace p_arcade_2
