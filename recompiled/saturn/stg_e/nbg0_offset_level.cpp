// The menu screen's NBG0 level: NBG0 alone is darkened and brightened through
// colour offset B while the rest of the picture keeps colour offset A. The
// stored level never goes below fully dark, but the registers get the value
// as given.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E7A98{module, 0x060E7A98, f_060E7A98, 23};
Routine r_060E7AC6{module, 0x060E7AC6, f_060E7AC6, 59};

namespace {

constexpr u32 kSetLevel = 0x060E7A98;
constexpr i32 kDark = -255;
constexpr u32 kOffsetB = 1;
constexpr u32 kNbg0Mask = 4;

// The body of the level setter, walked from either entry: the step ends by
// branching into it, so its blocks keep the setter's addresses.
void set_level(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    const u32 at = kSetLevel - c.base;
    c.run(at + 0x00, at + 0x0E, 12);
    push(ctx, ctx.pr);
    const u32 v = ctx.r[4];
    ctx.r[2] = exts16(v);
    ctx.r[1] = u32(kDark);
    if (i32(ctx.r[2]) <= kDark) {
        c.run(at + 0x10, at + 0x10, 1);
        ctx.r[2] = ctx.r[1];
    }
    c.run(at + 0x12, at + 0x24, 15);
    st16(kNbg0OffsetLevel, ctx.r[2]);
    push(ctx, v);
    c.call(p_mnk::f_06060E0C, at + 0x22, kOffsetB, kNbg0Mask, v, v);
    c.run(at + 0x26, at + 0x2C, 7);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace

void f_060E7A98(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7A98);
    set_level(c);
}

void f_060E7AC6(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7AC6);
    c.run(0x00, 0x0E, 15);
    const i32 level = i32(lds16(kNbg0OffsetLevel));
    const i32 target = i32(lds16(kNbg0OffsetTarget));
    const i32 step = i32(lds16(kNbg0OffsetStep));
    ctx.r[1] = u32(level);
    ctx.r[2] = u32(target);
    ctx.r[3] = u32(step);
    if (level == target) {
        c.run(0x10, 0x12, 3);
        rts(ctx);
        return;
    }
    c.run(0x14, 0x16, 3);
    u32 next;
    if (level > target) {
        c.run(0x18, 0x1E, 5);
        next = u32(level) - u32(step);
        if (i32(next) < target) {
            c.run(0x20, 0x24, 4);
            next = u32(target);
        }
    } else {
        c.run(0x26, 0x2C, 5);
        next = u32(level) + u32(step);
        if (i32(next) > target) {
            c.run(0x2E, 0x2E, 1);
            next = u32(target);
        }
    }
    c.run(0x30, 0x46, 16);
    ctx.r[1] = next;
    st16(kNbg0OffsetLevel, next);
    ctx.r[4] = lds16(kNbg0OffsetLevel);
    set_level(c);
}

} // namespace p_stg_e
