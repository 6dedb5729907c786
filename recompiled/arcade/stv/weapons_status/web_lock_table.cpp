// The web-lock table's small walks: the next entry in use (cyclic), a free
// entry, the count of unfired locks, the clearing of the lock bytes, and a
// lock-on shot's test that its ship and target still hold. Every walk reads
// the capacity afresh as its bound; the entries' layout is the one of the
// moment.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601C2C8{module, 0x0601C2C8, f_0601C2C8, 39};
Routine r_0601C33A{module, 0x0601C33A, f_0601C33A, 33};
Routine r_0601C38C{module, 0x0601C38C, f_0601C38C, 17};
Routine r_0601C3AE{module, 0x0601C3AE, f_0601C3AE, 33};
Routine r_0601C3F0{module, 0x0601C3F0, f_0601C3F0, 23};

using namespace weapons;

void f_0601C2C8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C2C8);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    const u32 p = r[4];
    const u32 block = entry_block(p);
    r[0] = 0xFFFFFFFF;
    for (u32 tries = 0; below_capacity(p, tries); tries++) {
        r[5]++;
        if (!below_capacity(p, r[5])) r[5] = 0;
        if (ld8(block + kEntrySize * r[5]) != 0) {
            r[0] = r[5];
            break;
        }
        branch_poll(ctx, tm);
    }
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0601C33A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C33A);
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 p = r[4];
    const u32 block = entry_block(p);
    r[0] = 0;
    for (u32 k = 0; below_capacity(p, k); k++) {
        const u32 e = block + kEntrySize * k;
        if (ld8(e + entry::kKind) == 0) {
            r[0] = e;
            break;
        }
        branch_poll(ctx, tm);
    }
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601C38C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C38C);
    u32* r = ctx.r;
    r[5] = kLockBytes + kLockByteCount;
    r[6] = 0;
    for (r[4] = kLockBytes; r[4] < r[5]; r[4] += 3) {
        st8(r[4], 0);
        st8(r[4] + 1, 0);
        st8(r[4] + 2, 0);
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_0601C3AE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C3AE);
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 p = r[4];
    const u32 block = entry_block(p);
    u32 n = 0;
    for (u32 k = 0; below_capacity(p, k); k++) {
        const u32 e = block + kEntrySize * k;
        if (ld8(e + entry::kKind) != 0 && ld8(e + entry::kFired) == 0) n++;
        branch_poll(ctx, tm);
    }
    r[0] = n;
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601C3F0(SH2Context& ctx) {
    core_entry(ctx, r_0601C3F0);
    u32* r = ctx.r;
    const u32 shot = r[4];
    r[0] = 0xFFFFFFFF;
    if (ld8(ld32(shot + object::kParent)) != ld8(shot + slot::kOwnerKind)) return rts(ctx);
    if (!lockable(ld32(shot + slot::kTarget))) return rts(ctx);
    r[0] = 0;
    rts(ctx);
}

} // namespace p_stv
