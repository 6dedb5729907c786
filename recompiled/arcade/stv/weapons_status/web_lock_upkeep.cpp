// The upkeep of the current player's web locks: the cone axis from the aim,
// every held target tested again (freed when gone, no longer lockable or
// failed on more than 240 passes in a row) and marked in lock_bytes, whether
// kept or freed, so that the scan that follows cannot take it again; and the
// count of both players' locks on one object.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Runs one pass over the current player's lock entries: f_0601BDD4 has f_0601BCEA turn the
// player's aim angle into the stored axis, then tests each entry in use and has f_0601BD16 set the
// target's lock byte. The bytes are shared by both players and are only ever set here; f_0601C38C
// clears them, so a freed target stays marked until that runs. f_0601BD32 only reads the entries.
Routine r_0601BCEA{module, 0x0601BCEA, f_0601BCEA, 22};
Routine r_0601BD16{module, 0x0601BD16, f_0601BD16, 14};
Routine r_0601BD32{module, 0x0601BD32, f_0601BD32, 81};
Routine r_0601BDD4{module, 0x0601BDD4, f_0601BDD4, 133};

using namespace weapons;

namespace {
// 240 failures in a row still keep the lock and the 241st frees it, so the byte count never wraps.
constexpr u32 kMostMisses = 240;
} // namespace

// Only the high byte of the 16-bit angle picks the table entry: 0x4180 gives index 0x41. The y
// part is negated and z is zero.
void f_0601BCEA(SH2Context& ctx) {
    core_entry(ctx, r_0601BCEA);
    u32* r = ctx.r;
    const u32 index = (r[4] & 0xFFFF) >> 8;
    r[2] = lds16(kDirectionXTable + 2 * index) << 14;
    r[3] = (0u - lds16(kDirectionYTable + 2 * index)) << 14;
    r[5] = 0;
    st32(kLockDirection, r[2]);
    st32(kLockDirection + 4, r[3]);
    st32(kLockDirection + 8, r[5]);
    r[0] = kLockDirection;
    r[6] = index;
    rts(ctx);
}

// Turns the slot address into a slot number by division, so r4 must be the start of a slot from
// 208 to 255; slot 210 sets byte 2.
void f_0601BD16(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601BD16);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 n = divide(ctx, tm, f_06053098, r[4] - kObjectTable, kObjectSlotSize, 0x0601BD22);
    ctx.pr = pop(ctx);
    r[4] = kLockBytes + (n - kEnemySlotFirst);
    st8(r[4], 0xFF);
    rts(ctx);
}

// Kind and target must both match, so a stale entry for a slot since reused by another kind is not
// counted. Fired locks count too.
void f_0601BD32(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601BD32);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[11]);
    push(ctx, r[9]);
    const u32 object = r[4];
    const bool wide = ostrel_has_lock_state();
    u32 block = wide ? kWideEntries : kWebLockEntries;
    u32 count = 0;
    for (u32 p = 0; p < 2; p++) {
        if (ld8(kPresence + p) != 0) {
            for (u32 i = 0; ld16(kLockCapacity + 2 * p) > i; i++) {
                const u32 e = block + kEntrySize * i;
                if (ld8(e + entry::kKind) == ld8(object + object::kKind) && ld32(e + entry::kTarget) == object) count++;
                branch_poll(ctx, tm);
            }
        }
        // Steps on even when the player is absent, or player 1 would be read from player 0's
        // block.
        block += ostrel_has_lock_state() ? kWideEntryStride : kEntryStride;
        branch_poll(ctx, tm);
    }
    r[0] = count;
    r[9] = pop(ctx);
    r[11] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Takes the ship in r4, kind in r5, half-angle in r6 and range in r7, kept in the frame because
// the calls reuse those registers.
void f_0601BDD4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601BDD4);
    u32* r = ctx.r;
    open_saved_frame(ctx, 8, 16);
    const u32 f = r[15];
    st32(f, r[4]);
    st16(f + 4, r[6]);
    st16(f + 8, r[7]);
    st16(f + 12, r[5]);
    const u32 p = ld32(kCurrentPlayer);
    r[4] = lds16(kAimAngle + 2 * p);
    polled_call(ctx, tm, f_0601BCEA, 0x0601BE00);
    const u32 block = entry_block(p);
    r[10] = block;
    auto mark = [&](u32 target, u32 ret) {
        r[4] = target;
        polled_call(ctx, tm, f_0601BD16, ret);
    };
    for (u32 i = 0; below_capacity(p, i); i++) {
        const u32 e = block + kEntrySize * i;
        const u32 k = ld8(e + entry::kKind);
        if (k != 0) {
            const u32 t = ld32(e + entry::kTarget);
            // An emptied slot has kind 0 and so fails the first comparison, as k is never 0 here.
            if (ld8(t + object::kKind) != k || (ld8(t + slot::kFlags) & slot::kLockable) == 0) {
                st8(e + entry::kKind, 0);
                mark(t, 0x0601BE4C);
            } else {
                if (candidate_test(ctx, tm, ld32(f), t, lds16(f + 12), lds16(f + 4), lds16(f + 8), 0x0601BE74) == 0) {
                    st8(e + entry::kMisses, 0);
                    mark(t, 0x0601BE8A);
                } else {
                    mark(t, 0x0601BEA4);
                    const u32 misses = (ld8(e + entry::kMisses) + 1) & 0xFF;
                    st8(e + entry::kMisses, misses);
                    if (misses > kMostMisses) st8(e + entry::kKind, 0);
                }
            }
        }
        branch_poll(ctx, tm);
    }
    r[0] = 0;
    close_saved_frame(ctx, 8, 16);
}

} // namespace p_stv
