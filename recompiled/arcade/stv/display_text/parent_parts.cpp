// Parts placed on the object that carries them: plainly, turned and scaled by
// the parent's heading and scale, or pushed along its heading; a record
// placed on another record; and a word pair turned by a heading. The parent
// counts as present while its kind byte equals the part's copy of it, also
// when its slot was freed and taken again by an object of that kind.
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

Routine r_06013AA2{module, 0x06013AA2, f_06013AA2, 26};
Routine r_06013AD6{module, 0x06013AD6, f_06013AD6, 30};
Routine r_06013B36{module, 0x06013B36, f_06013B36, 52};
Routine r_06013B9E{module, 0x06013B9E, f_06013B9E, 82};
Routine r_06013C42{module, 0x06013C42, f_06013C42, 70};

namespace {
using namespace display_text;

// The part's parent slot into p; false when its kind byte is no longer the
// part's copy.
bool parent_of(u32 part, u32& p) {
    p = ld32(part + object::kParent);
    return ld8(p + object::kKind) == ld8(part + object::kParentKind);
}
u32 direction_of(u32 heading_word) {
    return (heading_word >> 8) & 0xFF;
}
u32 direction_x(u32 a) {
    return lds16(kDirectionXTable + 2 * a);
}
u32 direction_y(u32 a) {
    return lds16(kDirectionYTable + 2 * a);
}
// z on the parent's depth plus the part's own offset, unturned and unscaled.
void depth_on_parent(u32 part, u32 p) {
    st32(part + placed::kZ, ld32(p + placed::kZ) + ld32(part + placed::kOffsetZ));
}
void gone(SH2Context& ctx) {
    ctx.r[0] = 0xFFFFFFFF;
}
} // namespace

void f_06013AA2(SH2Context& ctx) {
    core_entry(ctx, r_06013AA2);
    const u32 part = ctx.r[4];
    u32 p;
    if (!parent_of(part, p)) {
        gone(ctx);
        return rts(ctx);
    }
    for (u32 k = 0; k < 3; k++)
        st32(part + placed::kX + 4 * k, ld32(p + placed::kX + 4 * k) + ld32(part + placed::kOffsetX + 4 * k));
    ctx.r[0] = 0;
    rts(ctx);
}

void f_06013AD6(SH2Context& ctx) {
    core_entry(ctx, r_06013AD6);
    const u32 rec = ctx.r[4], on = ctx.r[5];
    for (u32 k = 0; k < 3; k++)
        st32(rec + placed::kRecordX + 4 * k,
             ld32(on + placed::kRecordX + 4 * k) + ld32(rec + placed::kRecordOffsetX + 4 * k));
    rts(ctx);
}

void f_06013B36(SH2Context& ctx) {
    core_entry(ctx, r_06013B36);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    const u32 a = direction_of(r[5] & 0xFFFF);
    const u32 x = direction_x(a), y = direction_y(a);
    push(ctx, lds16(r[4]));
    push(ctx, lds16(r[4] + 2));
    const u32 u = ld32(r[15] + 4), v = ld32(r[15]);
    const u32 u2 = u32(i32(u * y - v * x) >> 8);
    const u32 v2 = u32(i32(u * x + v * y) >> 8);
    st16(r[4], u2);
    st16(r[4] + 2, v2);
    r[15] += 8;
    ctx.macl = pop(ctx);
    rts(ctx);
}

void f_06013B9E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06013B9E);
    u32* r = ctx.r;
    for (int i : {14, 13, 12, 11, 10, 8})
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    if (!parent_of(r[14], r[13])) {
        gone(ctx);
    } else {
        const u32 a = direction_of(ld16(r[13] + placed::kHeading));
        const u32 s = lds16(r[13] + placed::kScale);
        const u32 cx = s * direction_x(a), cy = s * direction_y(a);
        const u32 ox = ld32(r[14] + placed::kOffsetX), oy = ld32(r[14] + placed::kOffsetY);
        r[10] = display_entry::kFixedMultiply;
        const u32 m1 = fixed_multiply(ctx, tm, ox, cy, 0x06013BEA);
        const u32 m2 = fixed_multiply(ctx, tm, oy, cx, 0x06013BF4);
        st32(r[14] + placed::kX, ld32(r[13] + placed::kX) + m1 - m2);
        const u32 m3 = fixed_multiply(ctx, tm, ox, cx, 0x06013C02);
        const u32 m4 = fixed_multiply(ctx, tm, oy, cy, 0x06013C0C);
        st32(r[14] + placed::kY, ld32(r[13] + placed::kY) + m3 + m4);
        depth_on_parent(r[14], r[13]);
        r[0] = 0;
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    for (int i : {8, 10, 11, 12, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

void f_06013C42(SH2Context& ctx) {
    core_entry(ctx, r_06013C42);
    u32* r = ctx.r;
    push(ctx, ctx.macl);
    const u32 part = r[4];
    u32 p;
    if (!parent_of(part, p)) {
        gone(ctx);
    } else {
        const u32 heading = ld16(p + placed::kHeading);
        const u32 a = direction_of(heading);
        const u32 s = lds16(p + placed::kScale), d = exts16(r[5]);
        const u32 ox = u32(i32(ld32(part + placed::kOffsetX)) >> 8);
        const u32 oy = u32(i32(ld32(part + placed::kOffsetY)) >> 8);
        st32(part + placed::kX, ld32(p + placed::kX) + ox * s + d * direction_x(a));
        st32(part + placed::kY, ld32(p + placed::kY) + oy * s - d * direction_y(a));
        depth_on_parent(part, p);
        st16(part + placed::kHeading, heading);
        r[0] = 0;
    }
    ctx.macl = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
