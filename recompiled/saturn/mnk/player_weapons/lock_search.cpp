// Keeping a player's web locks: the reference direction of the lock area,
// the per-search lock flags, the re-check of the held locks (stale targets
// dropped, 241 rejections in a row drop a lock), the search for one new
// target among the enemy slots, and the count of entries holding an object.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601E530{module, 0x0601E530, f_0601E530, 65};
Routine r_0601E82A{module, 0x0601E82A, f_0601E82A, 22};
Routine r_0601E856{module, 0x0601E856, f_0601E856, 14};
Routine r_0601E872{module, 0x0601E872, f_0601E872, 81};
Routine r_0601E914{module, 0x0601E914, f_0601E914, 133};

namespace {
constexpr u32 kOutsideLimit = 240;

// The result is 0 when the candidate is accepted, so callers test for equality with 0. The range
// is passed on the stack and removed here.
u32 accept(SH2Context& ctx, const Timing& tm, u32 ship, u32 candidate, u32 state, u32 cone, u32 range,
           u32 ret) {
    block(ctx, tm, 6);
    ctx.r[4] = ship;
    ctx.r[5] = candidate;
    ctx.r[6] = state;
    ctx.r[7] = cone;
    push(ctx, range);
    polled_call(ctx, tm, f_0601E672, ret);
    ctx.r[15] += 4;
    return ctx.r[0];
}
void aim_direction(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 6);
    ctx.r[4] = lds16(kWebAimAngle + 2 * current_player());
    polled_call(ctx, tm, f_0601E82A, ret);
}
void flag(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = target;
    polled_call(ctx, tm, f_0601E856, ret);
}
} // namespace

void f_0601E82A(SH2Context& ctx) {
    enter(ctx, r_0601E82A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 26);
    // Only the high byte of the heading counts, which gives 256 directions: 0x4000 reads table
    // entry 64.
    const u32 index = (ctx.r[4] & 0xFFFF) >> 8;
    r[0] = lds16(kDirectionXTable + 2 * index) << 14;
    // The y part is negated and z is 0, so the direction lies in the x-y plane. There is one such
    // vector for both players, which is why the refresh and the search each set it again before
    // testing.
    r[2] = 0 - (lds16(kDirectionYTable + 2 * index) << 14);
    st32(kWebDirection, r[0]);
    st32(kWebDirection + 4, r[2]);
    st32(kWebDirection + 8, 0);
    rts(ctx);
}

void f_0601E856(SH2Context& ctx) {
    enter(ctx, r_0601E856);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, ctx.pr);
    // The slot number is the byte distance from the table's start divided by the slot size.
    // Subtracting the first enemy slot gives the flag's index, so the target must be an enemy
    // slot: the one three after the first sets flag 3.
    r[1] = r[4] - kObjectTable;
    r[0] = kObjectSlotSize;
    polled_call(ctx, tm, f_06056594, 0x0601E862);
    block(ctx, tm, 6);
    st8(kLockFlags + r[0] - kEnemyFirstSlot, 0xFF);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0601E872(SH2Context& ctx) {
    enter(ctx, r_0601E872);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 object = r[4];
    u32 count = 0;
    block(ctx, tm, 6);
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 4);
        if (ld8(kPlayerPresent + p) == 0) continue;
        for (u32 i = 0; i < ld16(kEntryCount + 2 * p); i++) {
            block(ctx, tm, 16);
            const u32 e = entry_address(p, i);
            // The kind is compared along with the address, so an entry left over from an earlier
            // object in the same slot is not counted. Held and launched entries both count.
            if (ld8(e + lock_entry::kKind) == ld8(object + slot::kKind) &&
                ld32(e + lock_entry::kTarget) == object)
                count++;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 2);
    r[0] = count;
    rts(ctx);
}

void f_0601E914(SH2Context& ctx) {
    enter(ctx, r_0601E914);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 ship = r[4], state = r[5], cone = r[6], range = r[7];
    st32(r[15], ship);
    st32(r[15] + 4, state);
    st32(r[15] + 8, cone);
    st32(r[15] + 12, range);
    aim_direction(ctx, tm, 0x0601E93A);
    // The loop looks only at the kind, so launched entries are checked and can be dropped as well
    // as held ones.
    for (u32 i = 0; i32(i) < i32(ld16(kEntryCount + 2 * current_player())); i++) {
        block(ctx, tm, 12);
        const u32 e = entry_address(current_player(), i);
        const u32 tag = ld8(e + lock_entry::kKind);
        if (tag != 0) {
            const u32 target = ld32(e + lock_entry::kTarget);
            block(ctx, tm, 5);
            // Either the slot now holds another kind of object, or none, or its object can no
            // longer be locked.
            if (ld8(target + slot::kKind) != tag || (ld8(target + slot::kFlags) & slot::kLockable) == 0) {
                block(ctx, tm, 2);
                st8(e + lock_entry::kKind, 0);
                // The slot is flagged although its lock was dropped, which keeps a search in the
                // same frame from taking it straight back.
                flag(ctx, tm, target, 0x0601E98E);
            } else if (accept(ctx, tm, ship, target, state, cone, range, 0x0601E9B4) == 0) {
                block(ctx, tm, 3);
                // One accepted check clears the count, so only an unbroken run of rejections can
                // drop the lock.
                st8(e + lock_entry::kOutside, 0);
                flag(ctx, tm, target, 0x0601E9C0);
            } else {
                flag(ctx, tm, target, 0x0601E9CC);
                block(ctx, tm, 8);
                // The count goes up per refresh, not per frame, and the refresh is skipped while
                // the search countdown runs. At 240 the lock is kept and at 241 it is dropped,
                // before the byte could wrap.
                const u32 outside = (ld8(e + lock_entry::kOutside) + 1) & 0xFF;
                st8(e + lock_entry::kOutside, outside);
                if (outside > kOutsideLimit) st8(e + lock_entry::kKind, 0);
            }
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 10);
    // The controller takes this 0 as "no target yet" and goes on to the search.
    r[0] = 0;
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_0601E530(SH2Context& ctx) {
    enter(ctx, r_0601E530);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 ship = r[4];
    // State, cone and range are kept as 16-bit words and sign-extended when read back for each
    // candidate.
    st16(r[15], r[5]);
    st16(r[15] + 4, r[6]);
    st16(r[15] + 8, r[7]);
    aim_direction(ctx, tm, 0x0601E554);
    u32 found = 0;
    // The search ends at the first slot that passes, so the lowest slot number wins, not the
    // nearest enemy.
    for (u32 i = 0; i < kEnemySlots && found == 0; i++) {
        block(ctx, tm, 12);
        const u32 candidate = kFirstEnemySlot + kObjectSlotSize * i;
        // The flag index i matches the one the flag routine computes. The plain memory tests come
        // first, so the acceptance call is made only for live, lockable slots that are not
        // flagged.
        if (ld8(kLockFlags + i) == 0 && ld8(candidate + slot::kKind) != 0 &&
            ld8(candidate + slot::kPhase) != 0 && (ld8(candidate + slot::kFlags) & slot::kLockable) != 0 &&
            accept(ctx, tm, ship, candidate, lds16(r[15]), lds16(r[15] + 4), lds16(r[15] + 8), 0x0601E594) ==
                0)
            found = candidate;
        if (found == 0) branch_poll(ctx, tm);
    }
    block(ctx, tm, 8);
    // A result of 0 means that no slot passed; otherwise it is the slot's address, and storing it
    // in an entry is left to the caller.
    r[0] = found;
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
