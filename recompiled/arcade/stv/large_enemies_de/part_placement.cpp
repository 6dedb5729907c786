// Part records placed about a leader record from an offset list, turned by
// the leader's angle or not, and single run records placed at the object's
// own position; a part's colour following its parent's. The turn keeps the
// game's 32-bit products, so a turned offset wraps within 16 bits.
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_stv {

Routine r_06040E88{module, 0x06040E88, f_06040E88, 104};
Routine r_06040F58{module, 0x06040F58, f_06040F58, 41};
Routine r_06040FAA{module, 0x06040FAA, f_06040FAA, 89};
Routine r_060410CC{module, 0x060410CC, f_060410CC, 39};
Routine r_0604111A{module, 0x0604111A, f_0604111A, 105};
Routine r_060411EC{module, 0x060411EC, f_060411EC, 90};
Routine r_060412A0{module, 0x060412A0, f_060412A0, 30};

namespace {
using namespace large_enemies_de;

struct Factors {
    u32 s, c;
};
// The direction factors of an angle word's high byte.
Factors factors(u32 angle) {
    const u32 i = (angle & 0xFFFF) >> 8;
    return {lds16(kDirectionXTable + 2 * i), lds16(kDirectionYTable + 2 * i)};
}
u32 turned_x(u32 x, u32 y, Factors f) { return u32(i32(x * f.c - y * f.s) >> 8); }
u32 turned_y(u32 x, u32 y, Factors f) { return u32(i32(x * f.s + y * f.c) >> 8); }

// The list placements: parts from r4 about the leader r5 by the list r6.
void place_parts(SH2Context& ctx, const Timing& tm, u32 at, bool turned, bool colours) {
    u32* r = ctx.r;
    enemies_bc::save(ctx, 10);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    const u32 leader = r[13];
    for (bool first = true;; first = false) {
        if (!first) branch_poll(ctx, tm);
        r[4] = lds16(r[12]);
        if (i32(enemies_bc::call_fn(ctx, tm, f_0605376C, at + 0x14)) >= i32(kOffsetEnd)) break;
        if (colours) {
            st16(r[14] + rec::kColour, ld16(leader + rec::kColour));
            st16(r[14] + rec::kNormalColour, ld16(leader + rec::kNormalColour));
        }
        const Factors f = turned ? factors(ld16(leader + rec::kAngle)) : Factors{0, 0};
        r[11] = enemies_bc::to_fixed(ctx, tm, ld16(r[12]), at + 0x40);
        if (turned) {
            r[10] = enemies_bc::to_fixed(ctx, tm, ld16(r[12] + 2), at + 0x4C);
            st32(r[14] + rec::kX, ld32(leader + rec::kX) + turned_x(r[11], r[10], f));
            st32(r[14] + rec::kY, ld32(leader + rec::kY) + turned_y(r[11], r[10], f));
        } else {
            st32(r[14] + rec::kX, ld32(leader + rec::kX) + r[11]);
            const u32 y = enemies_bc::to_fixed(ctx, tm, ld16(r[12] + 2), at + 0x4C);
            st32(r[14] + rec::kY, ld32(leader + rec::kY) + y);
        }
        st32(r[14] + rec::kZ, ld32(leader + rec::kZ));
        r[12] += 4;
        r[14] += kRunRecordSize;
    }
    enemies_bc::restore(ctx, 10);
    rts(ctx);
}

// The single placements: record r5 of slot r4's run at the slot's position
// plus the offset r6, r7.
void place_record(SH2Context& ctx, const Timing& tm, u32 at, bool turned, bool colours) {
    u32* r = ctx.r;
    enemies_bc::save(ctx, 12);
    r[14] = r[4];
    r[13] = ld32(r[14] + slot::kRun) + kRunRecordSize * exts16(r[5]);
    r[12] = r[7];
    const u32 obj = r[14], record = r[13];
    if (colours) {
        st16(record + rec::kColour, ld16(obj + slot::kColour));
        st16(record + rec::kNormalColour, ld16(obj + slot::kBaseColour));
    }
    const Factors f = turned ? factors(ld16(obj + slot::kDirection)) : Factors{0, 0};
    const u32 x = enemies_bc::to_fixed(ctx, tm, r[6], at + 0x2A);
    const u32 y = enemies_bc::to_fixed(ctx, tm, r[12], at + 0x34);
    if (turned) {
        st32(record + rec::kX, ld32(obj + slot::kX) + turned_x(x, y, f));
        st32(record + rec::kY, ld32(obj + slot::kY) + turned_y(x, y, f));
        r[0] = y;
    } else {
        st32(record + rec::kX, ld32(obj + slot::kX) + x);
        r[0] = ld32(obj + slot::kY) + y;
        st32(record + rec::kY, r[0]);
    }
    st32(record + rec::kZ, ld32(obj + slot::kZ));
    enemies_bc::restore(ctx, 12);
    rts(ctx);
}
} // namespace

void f_06040E88(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06040E88);
    place_parts(ctx, tm, r_06040E88.address, true, true);
}

void f_06040F58(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06040F58);
    place_parts(ctx, tm, r_06040F58.address, false, false);
}

void f_06040FAA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06040FAA);
    place_parts(ctx, tm, r_06040FAA.address, true, false);
}

void f_060410CC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060410CC);
    place_record(ctx, tm, r_060410CC.address, false, false);
}

void f_0604111A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604111A);
    place_record(ctx, tm, r_0604111A.address, true, true);
}

void f_060411EC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060411EC);
    place_record(ctx, tm, r_060411EC.address, true, false);
}

// The parent's colour is read signed and the base colour unsigned, so a
// parent colour of 0x8000 or more never counts as equal.
void f_060412A0(SH2Context& ctx) {
    core_entry(ctx, r_060412A0);
    const u32 part = ctx.r[4], flag = ctx.r[5];
    const u32 parent_colour = lds16(ld32(part + object::kParent) + slot::kColour);
    const u32 base = ld16(part + slot::kBaseColour);
    ctx.r[0] = base;
    if (parent_colour != base) {
        st16(part + slot::kColour, parent_colour);
        st16(flag, 1);
    } else {
        ctx.r[0] = ld16(flag);
        if (ctx.r[0] != 0) {
            st16(part + slot::kColour, parent_colour);
            st16(flag, 0);
        }
    }
    rts(ctx);
}

} // namespace p_stv
