// Turns and steps by the direction tables: a halfword vector turned by a
// heading, records placed along a pitch and heading (chain links and flights),
// and a point pushed along a heading in the plane. A table factor counts
// 0x100 as 1.0.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

Routine r_06015AE6{module, 0x06015AE6, f_06015AE6, 52};
Routine r_06015F70{module, 0x06015F70, f_06015F70, 97};
Routine r_06016032{module, 0x06016032, f_06016032, 80};
Routine r_060160E0{module, 0x060160E0, f_060160E0, 37};

namespace {
using namespace helper_record;

// Division by 256 toward zero: a negative product is raised by 0xFF first.
u32 div256(u32 v) {
    if (i32(v) < 0) v += 0xFF;
    return sar(v, 8);
}
// The angle's direction index rounded to the nearest 1/256 turn.
u32 rounded_index(u32 angle) {
    return ((angle + 0x80) & 0xFFFF) >> 8;
}

// R = A plus a step of length L at pitch index a and heading index b.
void step_3d(SH2Context& ctx, u32 a_rec, u32 rec, u32 a, u32 b, u32 length) {
    u32* r = ctx.r;
    const u32 ca = direction_y(a), sa = direction_x(a);
    st32(r[15] + 0, ca);
    st32(r[15] + 4, direction_x(b));
    st32(r[15] + 8, direction_y(b));
    const u32 dx = div256(ca * ld32(r[15] + 4) * length);
    const u32 dy = div256(ca * ld32(r[15] + 8) * length);
    st32(rec + kX, ld32(a_rec + kX) + dx);
    st32(rec + kY, ld32(a_rec + kY) - dy);
    st32(rec + kZ, ld32(a_rec + kZ) + sa * length);
    r[0] = kDirectionXTable + 2 * a;
}

template <typename Prepare> void place_3d(SH2Context& ctx, const Routine& self, Prepare prepare) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 2 * (self.size - 6), 3u * self.size});
    push(ctx, ctx.macl);
    r[15] -= 12;
    const u32 length = prepare();
    step_3d(ctx, r[4], r[5], rounded_index(ld16(r[5] + kPitch)), rounded_index(ld16(r[5] + kHeading)),
            length);
    block(ctx, tm, {at + 2 * (self.size - 5), at + 2 * (self.size - 1), 8});
    r[15] += 12;
    ctx.macl = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06015AE6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06015AE6);
    u32* r = ctx.r;
    block(ctx, tm, {0x06015AE6, 0x06015B4C, 80});
    push(ctx, ctx.macl);
    r[15] -= 8;
    const u32 h = (r[5] & 0xFFFF) >> 8;
    r[6] = direction_x(h);
    r[7] = direction_y(h);
    st32(r[15] + 0, lds16(r[4] + 0));
    st32(r[15] + 4, lds16(r[4] + 2));
    const u32 x = ld32(r[15] + 0), y = ld32(r[15] + 4);
    r[2] = sar(x * r[7] - y * r[6], 8);
    r[0] = sar(x * r[6] + y * r[7], 8);
    st16(r[4] + 0, r[2]);
    st16(r[4] + 2, r[0]);
    r[3] = y * r[7];
    r[5] = x * r[6];
    r[15] += 8;
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_06015F70(SH2Context& ctx) {
    u32* r = ctx.r;
    place_3d(ctx, r_06015F70, [&] {
        // Turned by the record's own offsets, each angle wrapping at 16 bits.
        st16(r[5] + kPitch, lds16(r[5] + kArrivedY) + lds16(r[4] + kPitch));
        st16(r[5] + kHeading, lds16(r[5] + kArrivedZ) + lds16(r[4] + kHeading));
        return lds16(r[5] + kArrivedX);
    });
}

void f_06016032(SH2Context& ctx) {
    u32* r = ctx.r;
    place_3d(ctx, r_06016032, [&] { return lds16(r[5] + kSpeed); });
}

void f_060160E0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060160E0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060160E0, 0x060160E8, 10});
    push(ctx, ctx.macl);
    r[15] -= 4;
    r[3] = r[7] & 0xFFFF;
    if (r[3] == 0) {
        block(ctx, tm, {0x06016110, 0x0601611C, 20});
        for (u32 k = 0; k < 3; k++)
            st32(r[5] + 4 * k, ld32(r[4] + 4 * k));
        r[0] = 0;
    } else {
        block(ctx, tm, {0x060160EA, 0x0601610E, 44});
        const u32 h = (r[6] & 0xFFFF) >> 8;
        const u32 length = exts16(r[7]);
        st32(r[15], 2 * h);
        r[0] = kDirectionXTable;
        r[6] = lds16(r[0] + ld32(r[15])) * length;
        r[7] = lds16(r[0] + 0x80 + ld32(r[15])) * length;
        st32(r[5] + 0, ld32(r[4] + 0) + r[6]);
        r[1] = ld32(r[4] + 4) - r[7];
        st32(r[5] + 4, r[1]);
        r[2] = ld32(r[4] + 8);
        st32(r[5] + 8, r[2]);
    }
    block(ctx, tm, {0x0601611E, 0x06016128, 8});
    r[15] += 4;
    ctx.macl = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
