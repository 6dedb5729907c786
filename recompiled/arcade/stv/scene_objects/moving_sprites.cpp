// Scene sprites with a motion of their own, set up in their first frame and
// queued in every frame: one that plays its 22 frames once, one that bobs
// on the direction table, one that falls and ends at y 192.0, one that
// recedes at the priority of a fixed reference depth, and a flat one that
// drifts with the scene.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0604FCEE{module, 0x0604FCEE, f_0604FCEE, 60};
Routine r_0604FD8C{module, 0x0604FD8C, f_0604FD8C, 50};
Routine r_0604FE28{module, 0x0604FE28, f_0604FE28, 40};
Routine r_0604FF80{module, 0x0604FF80, f_0604FF80, 55};
Routine r_06050548{module, 0x06050548, f_06050548, 50};

using namespace scene_objects;

namespace {

constexpr u32 kDelay = 122, kGrowth = 124, kBob = 114;

struct Look {
    u32 pattern, draw_flags, colour, frames, size;
};

// Phase 0 writes the look and goes on with phase 1; false for any phase
// other than 0 and 1.
bool running(u32 s, const Look& look) {
    switch (ld8(s + slot::kPhase)) {
    case 0:
        st16(s + slot::kPattern, look.pattern);
        st16(s + slot::kDrawFlags, look.draw_flags);
        st16(s + slot::kColour, look.colour);
        st32(s + slot::kShapes, look.frames);
        st16(s + slot::kScale2, look.size);
        st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
        return true;
    case 1:
        return true;
    default:
        return false;
    }
}
void add32(u32 a, u32 v) {
    st32(a, ld32(a) + v);
}
void queue(SH2Context& ctx, const Timing& tm, u32 s, SH2Fn draw) {
    ctx.r[4] = s + slot::kRecord;
    scene_tail(ctx, tm, draw);
}
} // namespace

void f_0604FCEE(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0604FCEE);
    u32* r = ctx.r;
    const u32 s = r[4];
    if (ld8(s + slot::kPhase) == 0) {
        st16(s + kDelay, 10);
        st16(s + kGrowth, 256);
    }
    if (!running(s, {1, 0x00A0, 0x0200, kGrowingFrames, 256})) return rts(ctx);
    bool grows = true;
    if (ld16(s + kDelay) != 0) {
        st16(s + kDelay, ld16(s + kDelay) - 1);
        grows = ld16(s + kDelay) == 0;
    }
    if (grows) {
        push(ctx, ctx.pr);
        r[4] = lds16(s + kGrowth);
        r[5] = 0x1600;
        r[6] = 64;
        st16(s + kGrowth, scene_call(ctx, tm, f_0602E8B2, 0x0604FD52));
        ctx.pr = pop(ctx);
        st16(s + slot::kPattern, u32(i32(i16(ld16(s + kGrowth))) >> 8));
    }
    queue(ctx, tm, s, f_0600DBAE);
}

void f_0604FD8C(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0604FD8C);
    const u32 s = ctx.r[4];
    if (!running(s, {1, 0x0090, 0x0600, kStandingFrames, 256})) return rts(ctx);
    st16(s + kBob, ld16(s + kBob) + 2);
    add32(s + slot::kY, lds16(kDirectionXTable + 2 * (ld16(s + kBob) & 0xFF)) << 6);
    add32(s + slot::kY, ld32(kSceneDrift + 4));
    queue(ctx, tm, s, f_0600DBAE);
}

void f_0604FE28(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0604FE28);
    const u32 s = ctx.r[4];
    if (!running(s, {2, 0x0080, 0x2640, kStandingFrames, 256})) return rts(ctx);
    add32(s + slot::kX, 0x00038000);
    add32(s + slot::kY, 0xFFFFC000);
    add32(s + slot::kZ, 0xFFFD0000);
    ctx.r[5] = 0x00020000;
    queue(ctx, tm, s, f_0600DE3E);
}

void f_0604FF80(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_0604FF80);
    SceneObject o{ctx, tm};
    const u32 s = o.s;
    if (!running(s, {2, 0x00A0, 0x0300, kRecedingFrames, 256})) return o.leave_and_return();
    add32(s + slot::kY, 0x00011000);
    add32(s + slot::kX, o.whole(kSceneDrift + 16, 0x0604FFB6));
    add32(s + slot::kY, o.whole(kSceneDrift + 20, 0x0604FFC4));
    if (i32(ld32(s + slot::kY)) < 0x00C00000) return o.leave_and_draw(f_0600DBAE);
    st8(s + slot::kActive, 0);
    o.leave_and_return();
}

void f_06050548(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06050548);
    SceneObject o{ctx, tm};
    const u32 s = o.s;
    if (!running(s, {3, 0x00A0, 0x0400, kRecedingFrames, 64})) return o.leave_and_return();
    add32(s + slot::kX, 0xFFFF8000);
    add32(s + slot::kY, 0x0000C000);
    add32(s + slot::kX, o.whole(kSceneDrift + 16, 0x06050582));
    add32(s + slot::kY, o.whole(kSceneDrift + 20, 0x06050590));
    o.leave_and_draw(f_0600ECAA);
}

} // namespace p_stv
