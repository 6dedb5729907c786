// Screen and play-area tests: r0 = -1 outside, 0 inside. The screen tests
// compare a distance from the centre with half the screen widened by the
// object's size; one equal to the limit is outside. The play-area test
// looks only at the bound each axis moves toward.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_06014598{module, 0x06014598, f_06014598, 39};
Routine r_060145E6{module, 0x060145E6, f_060145E6, 39};
Routine r_06014634{module, 0x06014634, f_06014634, 65};
Routine r_060146B6{module, 0x060146B6, f_060146B6, 72};

namespace {
using namespace display_text;
using namespace library_slot;

// One axis of a screen test: inside while half the screen plus e is above |word|.
bool axis_inside(SH2Context& ctx, const Timing& tm, u32 size_at, u32 extent, u32 word_at, u32 at) {
    u32* r = ctx.r;
    r[14] = (ld32(size_at) >> 1) + extent;
    const u32 a = absolute(ctx, tm, lds16(word_at), at);
    return r[14] > a;
}

// The half-extent on screen of a perspective-drawn object.
u32 scaled_extent(SH2Context& ctx, u32 slot_at) {
    ctx.macl = ld8(slot_at + kSize) * lds16(slot_at + kDrawingScale);
    return sar(ctx.macl, 8);
}

// The perspective test; r0 = 0 inside, else -1 after `outside` had its say.
template <typename Outside> void perspective_test(SH2Context& ctx, const Routine& self, Outside outside) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[8] = r[4];
    bool inside = axis_inside(ctx, tm, kScreenWidth, scaled_extent(ctx, r[8]), r[8] + kScreenX, at + 24);
    if (inside) {
        inside = axis_inside(ctx, tm, kScreenHeight, scaled_extent(ctx, r[8]), r[8] + kScreenY, at + 54);
    }
    r[0] = inside ? 0 : outside(tm);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06014598(SH2Context& ctx) {
    core_entry(ctx, r_06014598);
    u32* r = ctx.r;
    auto outside_of = [&](u32 position, u32 velocity, u32 min_at, u32 max_at) {
        r[1] = ld32(r[4] + position);
        if (i32(ld32(r[4] + velocity)) >= 0) {
            r[2] = ld32(max_at);
            return i32(r[1]) > i32(r[2]);
        }
        r[2] = ld32(min_at);
        return i32(r[1]) < i32(r[2]);
    };
    if (outside_of(kX, kVelocityX, kPlayXMin, kPlayXMax) ||
        outside_of(kY, kVelocityY, kPlayYMin, kPlayYMax)) {
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    r[0] = 0;
    rts(ctx);
}

void f_060145E6(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060145E6);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[8] = r[4];
    bool inside = axis_inside(ctx, tm, kScreenHeight, ld8(r[8] + kSize), r[8] + kY, 0x060145FC);
    if (inside) {
        inside = axis_inside(ctx, tm, kScreenWidth, ld8(r[8] + kSize), r[8] + kX, 0x06014614);
    }
    r[0] = inside ? 0 : 0xFFFFFFFF;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06014634(SH2Context& ctx) {
    perspective_test(ctx, r_06014634, [](const Timing&) { return 0xFFFFFFFFu; });
}

void f_060146B6(SH2Context& ctx) {
    perspective_test(ctx, r_060146B6, [&](const Timing& tm) {
        // Off screen, but still on screen while a player's web lock holds it.
        ctx.r[4] = ctx.r[8];
        polled_call(ctx, tm, f_0601E420, 0x06014724);
        return ctx.r[0] == 0xFFFFFFFF ? 0u : 0xFFFFFFFFu;
    });
}

} // namespace p_stv
