// The web-lock lists' small leaf routines: walking, allocating and counting a
// player's entries, clearing the per-search lock flags, and the attack
// objects' test that their ship and target still hold. Every loop reads the
// entry count afresh as its bound, and the layout (game or fourth-ship
// window) is chosen at each address.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

// Scans a player's entries, where a zero kind byte means a free one, and leaves each scan's answer
// in r0. The value for failure differs by routine: the walk gives -1 because 0 is a valid index,
// while the allocator gives 0 because it returns an address. The allocator does not mark what it
// finds, so the same entry is returned again until its kind byte is set.
Routine r_0601F35C{module, 0x0601F35C, f_0601F35C, 57};
Routine r_0601F3CE{module, 0x0601F3CE, allocate_web_lock_0601F3CE, 41};
Routine r_0601F420{module, 0x0601F420, f_0601F420, 17};
Routine r_0601F442{module, 0x0601F442, count_web_locks_0601F442, 33};
Routine r_0601F484{module, 0x0601F484, f_0601F484, 23};

namespace {
// Indices are compared signed against the zero-extended count.
bool below_count(u32 player, u32 i) {
    // Being signed, an index of 0xFFFFFFFF counts as -1 and is below any count, even 0.
    return i32(i) < i32(ld16(kEntryCount + 2 * player));
}
} // namespace

// Finds the next entry in use after index r5, wrapping at the end. The number of tries equals the
// count, so the starting entry is looked at last: with a count of 4 and a start of 2 the order is
// 3, 0, 1, 2.
void f_0601F35C(SH2Context& ctx) {
    enter(ctx, r_0601F35C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 p = r[4];
    u32 i = r[5];
    block(ctx, tm, 6);
    for (u32 tries = 0; below_count(p, tries); tries++) {
        block(ctx, tm, 14);
        i++;
        if (!below_count(p, i)) i = 0;
        if (ld8(entry_address(p, i) + lock_entry::kKind) != 0) {
            block(ctx, tm, 3);
            r[0] = i;
            rts(ctx);
            return;
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    r[0] = 0xFFFFFFFF;
    rts(ctx);
}

void allocate_web_lock_0601F3CE(SH2Context& ctx) {
    enter(ctx, r_0601F3CE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 p = r[4];
    block(ctx, tm, 4);
    for (u32 i = 0; below_count(p, i); i++) {
        block(ctx, tm, 12);
        const u32 e = entry_address(p, i);
        if (ld8(e + lock_entry::kKind) == 0) {
            block(ctx, tm, 3);
            r[0] = e;
            rts(ctx);
            return;
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    r[0] = 0;
    rts(ctx);
}

void f_0601F420(SH2Context& ctx) {
    enter(ctx, r_0601F420);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[2] = kLockFlags;
    r[3] = kLockFlags + kLockFlagCount;
    r[0] = 0;
    while (r[2] < r[3]) {
        block(ctx, tm, 11);
        // Three bytes go per pass and the bound is tested only between passes, so the flag count
        // has to be a multiple of three to end exactly at r3.
        st8(r[2], 0);
        st8(r[2] + 1, 0);
        st8(r[2] + 2, 0);
        r[2] += 3;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    rts(ctx);
}

void count_web_locks_0601F442(SH2Context& ctx) {
    enter(ctx, r_0601F442);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 p = r[4];
    u32 n = 0;
    block(ctx, tm, 4);
    for (u32 i = 0; below_count(p, i); i++) {
        block(ctx, tm, 12);
        const u32 e = entry_address(p, i);
        // An entry with a non-zero claim byte is in use but is left out of the count.
        if (ld8(e + lock_entry::kKind) != 0 && ld8(e + lock_entry::kClaim) == 0) n++;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    r[0] = n;
    rts(ctx);
}

void f_0601F484(SH2Context& ctx) {
    enter(ctx, r_0601F484);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 object = r[4];
    block(ctx, tm, 9);
    // Failure is loaded first, so both early returns report -1 and only the full run to the end
    // reports 0.
    r[0] = 0xFFFFFFFF;
    // The parent's first byte is compared with the kind stored in the object, which catches a
    // parent slot that was freed or now holds another kind.
    if (ld8(ld32(object + slot::kParent)) != ld8(object + slot::kParentKind)) {
        rts(ctx);
        return;
    }
    block(ctx, tm, 8);
    const u32 t = ld32(object + slot::kTarget);
    if (ld8(t + slot::kKind) == 0 || ld8(t + slot::kPhase) == 0 ||
        (ld8(t + slot::kFlags) & slot::kLockable) == 0) {
        rts(ctx);
        return;
    }
    block(ctx, tm, 2);
    r[0] = 0;
    rts(ctx);
}

} // namespace p_mnk
