// A linked part kept on its parent and turned with it: the x-y offset, cut
// to 8 fraction bits toward zero, rotated by the parent's direction (to the
// nearest 1/256 turn, or 1/32 turn in the last form) and added to the
// parent's position; z adds unturned. A broken link writes nothing and
// answers 0.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_0602F462{module, 0x0602F462, f_0602F462, 80};
Routine r_0602F518{module, 0x0602F518, f_0602F518, 91};
Routine r_0602F5CE{module, 0x0602F5CE, f_0602F5CE, 82};

namespace {
using namespace enemies_bc;

u32 nearest_32nd(u32 word) {
    return ((exts16(word) + 0x400) & 0xF800) >> 8;
}

// The offset halves through the library's divider, r1 / r0.
u32 divided(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[1] = v;
    ctx.r[0] = 256;
    return call_fn(ctx, tm, f_06053098, ret);
}
u32 shifted(u32 v) {
    if (i32(v) < 0) v += 255;
    return u32(i32(v) >> 8);
}

// Places the part; the frame keeps the table entries' addresses and offset.
void place(SH2Context& ctx, u32 part, u32 parent, u32 d, u32 ox, u32 oy) {
    const u32 s = lds16(kDirectionXTable + 2 * d), c = lds16(kDirectionYTable + 2 * d);
    ctx.macl = ox * c;
    const u32 xc = ctx.macl;
    ctx.macl = oy * s;
    st32(part + slot::kX, ld32(parent + slot::kX) + xc - ctx.macl);
    ctx.macl = ox * s;
    const u32 xs = ctx.macl;
    ctx.macl = oy * c;
    st32(part + slot::kY, ld32(parent + slot::kY) + xs + ctx.macl);
    st32(part + slot::kZ, ld32(parent + slot::kZ) + ld32(part + slot::kOffsetZ));
}
void keep_frame(SH2Context& ctx, u32 d) {
    st32(ctx.r[15], kDirectionYTable + 2 * d);
    st32(ctx.r[15] + 4, kDirectionXTable + 2 * d);
    st32(ctx.r[15] + 8, 2 * d);
}
bool linked(u32 part, u32 parent) {
    return ld8(part + slot::kLinkByte) == ld8(parent + slot::kKind);
}

void follow_divided(SH2Context& ctx, const Routine& self, u32 (*direction)(u32), u32 at) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 16;
    const u32 part = r[4];
    const u32 parent = ld32(part + slot::kParent);
    if (!linked(part, parent)) {
        r[0] = 0;
    } else {
        const u32 d = direction(ld16(parent + slot::kDirection));
        st16(r[15] + 12, d);
        keep_frame(ctx, d);
        const u32 ox = divided(ctx, tm, ld32(part + slot::kOffsetX), at + 0x3A);
        const u32 oy = divided(ctx, tm, ld32(part + slot::kOffsetY), at + 0x46);
        place(ctx, part, parent, d, ox, oy);
        r[0] = parent;
    }
    r[15] += 16;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0602F462(SH2Context& ctx) {
    follow_divided(ctx, r_0602F462, rounded_direction, 0x0602F462);
}
void f_0602F5CE(SH2Context& ctx) {
    follow_divided(ctx, r_0602F5CE, nearest_32nd, 0x0602F5CE);
}

void f_0602F518(SH2Context& ctx) {
    core_entry(ctx, r_0602F518);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.macl);
    r[15] -= 12;
    const u32 part = r[4];
    const u32 parent = ld32(part + slot::kParent);
    if (!linked(part, parent)) {
        r[0] = 0;
    } else {
        const u32 d = rounded_direction(ld16(parent + slot::kDirection));
        r[14] = d;
        keep_frame(ctx, d);
        place(ctx, part, parent, d, shifted(ld32(part + slot::kOffsetX)),
              shifted(ld32(part + slot::kOffsetY)));
        st16(part + slot::kDirection, ld16(parent + slot::kDirection));
        r[0] = parent;
    }
    r[15] += 12;
    ctx.macl = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
