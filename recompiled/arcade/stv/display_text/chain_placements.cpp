// Records placed along a pitch and a heading (chain links and flights), and a
// point stepped along a heading in the plane. A table factor counts 0x100 as
// 1.0.
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv {

Routine r_06013FC0{module, 0x06013FC0, f_06013FC0, 97};
Routine r_06014082{module, 0x06014082, f_06014082, 80};
Routine r_06014130{module, 0x06014130, f_06014130, 37};

namespace {
using namespace display_text;
using namespace library_record;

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
    core_entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    r[15] -= 12;
    const u32 length = prepare();
    step_3d(ctx, r[4], r[5], rounded_index(ld16(r[5] + kPitch)), rounded_index(ld16(r[5] + kHeading)),
            length);
    r[15] += 12;
    ctx.macl = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06013FC0(SH2Context& ctx) {
    u32* r = ctx.r;
    place_3d(ctx, r_06013FC0, [&] {
        // Turned by the record's own offsets, each angle wrapping at 16 bits.
        st16(r[5] + kPitch, lds16(r[5] + kPitchOffset) + lds16(r[4] + kPitch));
        st16(r[5] + kHeading, lds16(r[5] + kHeadingOffset) + lds16(r[4] + kHeading));
        return lds16(r[5] + kLinkLength);
    });
}

void f_06014082(SH2Context& ctx) {
    u32* r = ctx.r;
    place_3d(ctx, r_06014082, [&] { return lds16(r[5] + kSpeed); });
}

void f_06014130(SH2Context& ctx) {
    core_entry(ctx, r_06014130);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    r[15] -= 4;
    r[3] = r[7] & 0xFFFF;
    if (r[3] == 0) {
        for (u32 k = 0; k < 3; k++)
            st32(r[5] + 4 * k, ld32(r[4] + 4 * k));
        r[0] = 0;
    } else {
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
    r[15] += 4;
    ctx.macl = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
