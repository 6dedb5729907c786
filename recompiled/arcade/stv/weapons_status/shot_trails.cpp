// A trail record's points: the shot's position or an absent point recorded
// at the write position (an absent point that fills the record leaves the
// position at 32, just behind it), the test for a record of absent points
// only, and the drift of the points in front of the first absent one. The
// position recording and the drift are also run in place at the handlers'
// tail transfers.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601E15C{module, 0x0601E15C, f_0601E15C, 64};
Routine r_0601E1DC{module, 0x0601E1DC, f_0601E1DC, 50};
Routine r_0601E240{module, 0x0601E240, f_0601E240, 50};
Routine r_0601E2A4{module, 0x0601E2A4, f_0601E2A4, 38};

using namespace weapons;

namespace {
constexpr i32 kFull = 32;

u32 record_of(u32 shot) {
    return lds16(shot + slot::kCount);
}
i32 fill_count(u32 k) {
    return i16(u16(ld16(kTrailFill + 2 * k)));
}

// The point at `from` appended to the shot's record.
void record_point(SH2Context& ctx, u32 shot, u32 from) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 k = record_of(shot);
    u32 p = lds16(kTrailWrite + 2 * k);
    const u32 at = trail_point(k, p);
    for (u32 c = 0; c < 12; c += 4)
        st32(at + c, ld32(from + c));
    if (fill_count(k) < kFull) st16(kTrailFill + 2 * k, fill_count(k) + 1);
    p++;
    if (i32(p) >= kFull) p = 0;
    st16(kTrailWrite + 2 * k, p);
    r[0] = p;
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

namespace weapons {

void record_position(SH2Context& ctx, const Timing&, u32 shot) {
    record_point(ctx, shot, shot + slot::kPosition);
}

void shift_trail(SH2Context& ctx, const Timing& tm, u32 vector, u32 record) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 k = exts16(record);
    u32 at = trail_point(k, 0);
    for (i32 i = 0; i < fill_count(k);) {
        i++;
        if (ld32(at) != kAbsentX) {
            for (u32 c = 0; c < 12; c += 4)
                st32(at + c, ld32(at + c) + ld32(vector + c));
            at += kTrailPointSize;
        }
        branch_poll(ctx, tm);
    }
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace weapons

void f_0601E15C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601E15C);
    record_position(ctx, tm, ctx.r[4]);
}

void f_0601E1DC(SH2Context& ctx) {
    core_entry(ctx, r_0601E1DC);
    record_point(ctx, ctx.r[4], ctx.r[5]);
}

void f_0601E240(SH2Context& ctx) {
    core_entry(ctx, r_0601E240);
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 k = record_of(r[4]);
    u32 p = lds16(kTrailWrite + 2 * k);
    st32(trail_point(k, p), kAbsentX);
    if (fill_count(k) < kFull) {
        st16(kTrailFill + 2 * k, fill_count(k) + 1);
        p++;
    } else {
        p++;
        if (i32(p) >= kFull) p = 0;
    }
    st16(kTrailWrite + 2 * k, p);
    r[0] = p;
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601E2A4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601E2A4);
    u32* r = ctx.r;
    const u32 k = record_of(r[4]);
    r[0] = 0xFFFFFFFF;
    for (i32 i = 0; i < fill_count(k); i++) {
        if (ld32(trail_point(k, u32(i))) != kAbsentX) {
            r[0] = 0;
            break;
        }
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_stv
