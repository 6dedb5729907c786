// Children of an enemy from spawn lists: one entry at a time about a record
// (the caller steps its own index word through the list), linked parts that
// follow their parent by an offset, and whole lists about the parent's
// position with the second vector cleared or given.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_0604A5C0{module, 0x0604A5C0, f_0604A5C0, 81};
Routine r_0604A662{module, 0x0604A662, f_0604A662, 110};
Routine r_0604A73E{module, 0x0604A73E, f_0604A73E, 78};
Routine r_0604A7DA{module, 0x0604A7DA, f_0604A7DA, 79};

namespace {
using namespace enemies_g;
using enemies_bc::spawn;
using enemies_bc::to_fixed;

constexpr u32 kAddBase = 0x100;
constexpr u32 kPartKind = 0x99, kParameter = 0xA0;
constexpr u32 kWord120 = 120;

// The child's direction word from an entry's direction and the base angle.
u32 direction(u32 d, u32 base) {
    const u32 w = (d & 0xFF) << 8;
    return (d & kAddBase) ? (w + base) & 0xFFFF : w;
}

// The list routines' loop: r0 the last child, 0 on a failed request, r14 as
// it came when the list is empty.
template <typename Fill>
void spawn_all(SH2Context& ctx, const Timing& tm, u32 entry, u32 size, u32 first, u32 count, u32 ret,
               Fill fill) {
    u32 last = ctx.r[14];
    for (; ld32(entry) != 0; entry += size, branch_poll(ctx, tm)) {
        last = spawn(ctx, tm, ld32(entry), first, count, ret);
        if (last == 0) break;
        fill(last, entry);
    }
    ctx.r[0] = last;
}
} // namespace

void f_0604A5C0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A5C0);
    u32* r = ctx.r;
    const u32 parent = r[4], entry = r[5], base = r[6], index = r[7], args = r[15];
    enemies_bc::save(ctx, 12);
    r[15] -= 8;
    st32(r[15], index);
    st16(r[15] + 4, base);
    u32 child = 0;
    if (ld32(entry) != 0) {
        child = spawn(ctx, tm, ld32(entry), ld16(args + 2), ld16(args + 6), 0x0604A5EE);
        if (child != 0) {
            st32(child + slot::kX, ld32(parent + 36) + to_fixed(ctx, tm, ld16(entry + 4), 0x0604A5FA));
            st32(child + slot::kY, ld32(parent + 40) + to_fixed(ctx, tm, ld16(entry + 6), 0x0604A608));
            st32(child + slot::kZ, ld32(parent + 44));
            st16(child + slot::kHeading, direction(ld16(entry + 8), lds16(r[15] + 4)));
            st16(child + slot::kControl, ld16(entry + 10));
            st16(index, ld16(index) + 1);
            if (ld32(entry + 12) == 0) st16(index, 0);
        }
    }
    r[0] = child;
    r[15] += 8;
    enemies_bc::restore(ctx, 12);
    rts(ctx);
}

void f_0604A662(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A662);
    u32* r = ctx.r;
    const u32 parent = r[4], entry = r[5], args = r[15];
    enemies_bc::save(ctx, 8);
    r[15] -= 8;
    const u32 frame = r[15];
    st16(frame, r[6]);
    st16(frame + 4, r[7]);
    spawn_all(ctx, tm, entry, 12, ld16(args + 14), ld16(args + 18), 0x0604A6A0, [&](u32 part, u32 e) {
        st32(part + 8, parent);
        st8(part + kPartKind, ld8(parent));
        st32(part + slot::kWorkX, to_fixed(ctx, tm, ld16(e + 4), 0x0604A6B6));
        st32(part + slot::kWorkY, to_fixed(ctx, tm, ld16(e + 6), 0x0604A6C2));
        st32(part + 84, 0);
        st16(part + slot::kHeading, direction(ld16(e + 8), lds16(frame)));
        st16(part + slot::kControl, ld16(e + 10));
        st16(part + slot::kWord116, ld16(frame + 4));
        st16(part + slot::kWord118, ld16(args + 2));
        st16(part + kWord120, ld16(args + 6));
        st32(part + kParameter, ld32(args + 8));
    });
    r[15] += 8;
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

namespace {
// The fields of a 16-byte entry's child about the parent slot, the second
// vector from vector(k).
template <typename Vector>
void fill_xyz(SH2Context& ctx, const Timing& tm, u32 parent, u32 child, u32 e, Vector vector,
              bool cleared_backwards, u32 at) {
    st32(child + slot::kX, ld32(parent + slot::kX) + to_fixed(ctx, tm, ld16(e + 4), at));
    st32(child + slot::kY, ld32(parent + slot::kY) + to_fixed(ctx, tm, ld16(e + 6), at + 0x0E));
    st32(child + slot::kZ, ld32(parent + slot::kZ) + to_fixed(ctx, tm, ld16(e + 8), at + 0x1C));
    if (cleared_backwards) {
        for (u32 k = 3; k-- > 0;)
            st32(child + slot::kWorkX + 4 * k, vector(k));
    } else {
        for (u32 k = 0; k < 3; k++)
            st32(child + slot::kWorkX + 4 * k, vector(k));
    }
    st16(child + slot::kHeading, ld16(e + 10));
    st16(child + slot::kControl, ld16(e + 12));
    st16(child + slot::kWord114, ld16(e + 14));
}
} // namespace

void f_0604A73E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A73E);
    u32* r = ctx.r;
    const u32 parent = r[4], entry = r[5], first = r[6], count = r[7];
    enemies_bc::save(ctx, 9);
    r[15] -= 8;
    st16(r[15], count);
    st16(r[15] + 4, first);
    spawn_all(ctx, tm, entry, 16, lds16(r[15] + 4), lds16(r[15]), 0x0604A768, [&](u32 child, u32 e) {
        fill_xyz(
            ctx, tm, parent, child, e, [](u32) { return 0u; }, true, 0x0604A774);
    });
    r[15] += 8;
    enemies_bc::restore(ctx, 9);
    rts(ctx);
}

void f_0604A7DA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604A7DA);
    u32* r = ctx.r;
    const u32 parent = r[4], entry = r[5], vector = r[6], args = r[15];
    enemies_bc::save(ctx, 9);
    r[15] -= 4;
    st16(r[15], r[7]);
    spawn_all(ctx, tm, entry, 16, lds16(r[15]), ld16(args + 2), 0x0604A802, [&](u32 child, u32 e) {
        fill_xyz(
            ctx, tm, parent, child, e, [&](u32 k) { return ld32(vector + 4 * k); }, false, 0x0604A80E);
    });
    r[15] += 4;
    enemies_bc::restore(ctx, 9);
    rts(ctx);
}

} // namespace p_stv
