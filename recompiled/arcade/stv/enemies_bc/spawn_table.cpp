// The spawn-table controller: an object without a picture that reads one
// entry of spawn_table, spawns the entry's handler a number of times at an
// interval into slots 208-255, places each new object by one of five rules,
// and frees its own slot in the call of its last attempt. A full range still
// counts as an attempt.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_0602DB7A{module, 0x0602DB7A, f_0602DB7A, 291};

namespace {
using namespace enemies_bc;

namespace entry {
constexpr u32 kMode = 0, kCount = 2, kDelay = 4, kInterval = 6, kHandler = 8;
constexpr u32 kX = 12, kY = 14, kZ = 16, kDirection = 18, kWord112 = 20, kWord114 = 22;
} // namespace entry

constexpr u32 kSpreadBits = 0x001F0000, kSpreadBase = 0xFFF00000; // -16.0

// The entry of the index word: the product's low 16 bits as a signed offset.
u32 table_entry(u32 controller) {
    return kSpawnTable + exts16(lds16(controller + slot::kWord112) * kSpawnEntrySize);
}

u32 spread(SH2Context& ctx, const Timing& tm, u32 ret) {
    return (call_fn(ctx, tm, f_06058176, ret) & kSpreadBits) + kSpreadBase;
}

// Positions the new object n by the entry's mode; false for a mode outside 0-4.
bool place(SH2Context& ctx, const Timing& tm, u32 s, u32 e, u32 n) {
    const u32 mode = lds16(e + entry::kMode);
    if (mode > 4) return false;
    const bool about = mode == 1 || mode == 2 || mode == 4;
    u32 x = to_fixed(ctx, tm, ld16(e + entry::kX), 0x0602DC3A);
    if (about) x += ld32(s + slot::kX);
    if (mode == 3) {
        const u32 lo = ld32(kPlayXMin);
        const u32 width = ld32(kPlayXMax) - lo;
        x += lo + u32(i32(width) / 2);
    }
    if (mode == 4) x += spread(ctx, tm, 0x0602DC4E);
    st32(n + slot::kX, x);
    u32 y = to_fixed(ctx, tm, ld16(e + entry::kY), 0x0602DC6A);
    if (about) y += ld32(s + slot::kY);
    if (mode == 3) y += ld32(kPlayYMin);
    if (mode == 4) y += spread(ctx, tm, 0x0602DC7E);
    st32(n + slot::kY, y);
    u32 z = to_fixed(ctx, tm, ld16(e + entry::kZ), 0x0602DC9A);
    if (mode == 1) z += ld32(s + slot::kZ);
    st32(n + slot::kZ, z);
    st16(n + slot::kDirection, (ld16(e + entry::kDirection) & 0xFF) << 8);
    st16(n + slot::kWord112, ld16(e + entry::kWord112));
    return true;
}
} // namespace

void f_0602DB7A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602DB7A);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    const u32 s = r[12] = r[4];
    const u32 phase = ld8(s + slot::kPhase);
    if (phase == 0) {
        st8(s + slot::kKind, kControllerKind);
        st8(s + slot::kCredit, 0);
        st8(s + slot::kHit, 0);
        st16(s + slot::kAttempts, ld16(table_entry(s) + entry::kCount));
        st16(s + slot::kTimer, ld16(table_entry(s) + entry::kDelay));
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
    }
    if (phase <= 1) {
        bool counting = true;
        if (lds16(s + slot::kTimer) == 0) {
            const u32 e = r[14] = table_entry(s);
            r[11] = enemies_entry::kToFixed;
            const u32 n = r[13] =
                spawn(ctx, tm, ld32(e + entry::kHandler), kSpawnFirstSlot, kSpawnSlots, 0x0602DC1A);
            if (n != 0 && place(ctx, tm, s, e, n)) st16(n + slot::kWord114, ld16(e + entry::kWord114));
            const u32 left = ld16(s + slot::kAttempts) - 1;
            st16(s + slot::kAttempts, left);
            if ((left & 0xFFFF) == 0) {
                st8(s + slot::kKind, 0);
                counting = false;
            } else {
                st16(s + slot::kTimer, ld16(e + entry::kInterval));
            }
        }
        if (counting) st16(s + slot::kTimer, ld16(s + slot::kTimer) - 1);
    }
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
