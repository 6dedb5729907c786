// The large screen's decelerating scatter object: its first call spreads it
// at random about where it was spawned (speed, heading, x and y) and starts
// its animation; every call then steps the animation, slows it by 64 down
// to a stop, moves it along its heading and draws it, until the animation
// ends and the slot is freed.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/scene_objects.h"

namespace p_stg_e {

Routine r_060E5A86{module, 0x060E5A86, f_060E5A86, 118};

namespace {

using namespace scene_slot;

constexpr u32 kScript = 0x060E9F3E;
constexpr u32 kPatterns = 0x060EF640;
constexpr u32 kSlowing = 64;

namespace at {
constexpr u32 kScriptStart = 0x2E;
constexpr u32 kRandomSpeed = 0x32;
constexpr u32 kRandomHeading = 0x42;
constexpr u32 kRandomX = 0x58;
constexpr u32 kRandomY = 0x6E;
constexpr u32 kAnimate = 0x8E;
constexpr u32 kVelocity = 0xB0;
constexpr u32 kMove = 0xB6;
} // namespace at

void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    pop_saved(ctx, 12);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    auto& r = ctx.r;
    c.run(0x14, 0x30, 20);
    r[13] = p_mnk::helper_callee::kRandom;
    st16(s + kDrawMode, 0x0080);
    st32(s + kPatternTable, kPatterns);
    st16(s + kPattern, r[12]);
    st16(s + kColour, 0x0600);
    c.call(p_mnk::f_0601617C, at::kScriptStart, s + kRecord, kScript);
    c.run(0x32, 0x34, 3);
    r[8] = s + kHeading;
    st16(s + kSpeed, (c.call(p_mnk::f_0605B91E, at::kRandomSpeed) & 0x07FF) + 0x0400);
    c.run(0x36, 0x44, 12);
    st16(r[8], lds16(r[8]) + (c.call(p_mnk::f_0605B91E, at::kRandomHeading) & 0x0F00) + 0xFFFFF800);
    c.run(0x46, 0x5A, 15);
    st32(s + kX, ld32(s + kX) + (c.call(p_mnk::f_0605B91E, at::kRandomX) & 0x000FFFFF) + 0xFFF80000);
    c.run(0x5C, 0x70, 15);
    st32(s + kY, ld32(s + kY) - ((c.call(p_mnk::f_0605B91E, at::kRandomY) & 0x000FFFFF) + 0xFFF80000));
    c.run(0x72, 0x80, 12);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

} // namespace

void f_060E5A86(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5A86);
    auto& r = ctx.r;
    c.run(0x00, 0x0E, 18);
    push_saved(ctx, 12);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[12] = 0;
    const u32 s = r[14];
    r[0] = ld8(s + kPhase);
    if (r[0] == 0) {
        set_up(c, s);
    } else {
        c.run(0x10, 0x12, 3);
        if (r[0] != 1) {
            c.run(0x82, 0x8A, 16);
            restore(ctx);
            return rts(ctx);
        }
    }
    c.run(0x8C, 0x90, 4);
    if (i32(c.call(p_mnk::f_0601612A, at::kAnimate, s + kRecord)) < 0) {
        c.run(0x92, 0x96, 4);
        st8(s + kActive, r[12]);
        c.run(0x98, 0xA0, 16);
        restore(ctx);
        return rts(ctx);
    }
    c.run(0xA2, 0xB2, 16);
    const u32 speed = lds16(s + kSpeed) - kSlowing;
    st16(s + kSpeed, speed);
    if (i32(exts16(speed)) < 0) st16(s + kSpeed, r[12]);
    c.call(p_mnk::f_06034D68, at::kVelocity, s + kRecord);
    c.run(0xB4, 0xB8, 3);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0xBA, 0xCA, 19);
    r[4] = s + kRecord;
    restore(ctx);
    jump(ctx, p_mnk::f_0600DF42);
}

} // namespace p_stg_e
