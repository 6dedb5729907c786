// Screen and play-area tests: r0 = -1 outside, 0 inside. The screen tests
// compare a distance from the centre with half the screen widened by the
// object's half-size; one equal to the limit is outside. The play-area test
// looks only at the bound each axis moves toward.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

Routine r_06016548{module, 0x06016548, f_06016548, 39};
Routine r_06016596{module, 0x06016596, f_06016596, 39};
Routine r_060165E4{module, 0x060165E4, f_060165E4, 65};
Routine r_06016666{module, 0x06016666, f_06016666, 72};

namespace {
using namespace helper_slot;

// |r4| through the run-time library.
u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}

// One axis of a screen test: inside while half the screen plus e is above |word|.
bool axis_inside(SH2Context& ctx, const Timing& tm, u32 size_at, u32 extent, u32 word_at, u32 at) {
    u32* r = ctx.r;
    r[14] = (ld32(size_at) >> 1) + extent;
    const u32 a = absolute(ctx, tm, lds16(word_at), at);
    block(ctx, tm, {at, at + 4, 4});
    return r[14] > a;
}

// The half-extent on screen of a perspective-drawn object.
u32 scaled_extent(SH2Context& ctx, u32 slot_at) {
    ctx.macl = ld8(slot_at + kHalfSize) * lds16(slot_at + kPerspectiveScale);
    return sar(ctx.macl, 8);
}

// The perspective test; r0 = 0 inside, else -1 after `outside` had its say.
template <typename Outside> void perspective_test(SH2Context& ctx, const Routine& self, Outside outside) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 18, 24});
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[8] = r[4];
    bool inside = axis_inside(ctx, tm, kScreenWidth, scaled_extent(ctx, r[8]), r[8] + kScreenX, at + 24);
    if (inside) {
        block(ctx, tm, {at + 30, at + 48, 24});
        inside = axis_inside(ctx, tm, kScreenHeight, scaled_extent(ctx, r[8]), r[8] + kScreenY, at + 54);
    }
    r[0] = inside ? 0 : outside(tm);
    block(ctx, tm, {at + 2 * (self.size - 6), at + 2 * (self.size - 1), 12});
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06016548(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016548);
    u32* r = ctx.r;
    auto outside_of = [&](u32 position, u32 velocity, u32 min_at, u32 max_at, u32 at) {
        block(ctx, tm, {at, at + 8, 11});
        r[1] = ld32(r[4] + position);
        if (i32(ld32(r[4] + velocity)) >= 0) {
            block(ctx, tm, {at + 10, at + 16, 9});
            r[2] = ld32(max_at);
            return i32(r[1]) > i32(r[2]);
        }
        block(ctx, tm, {at + 18, at + 24, 9});
        r[2] = ld32(min_at);
        return i32(r[1]) < i32(r[2]);
    };
    if (outside_of(kX, kVelocityX, kPlayBounds, kPlayXMax, 0x06016548) ||
        outside_of(kY, kVelocityY, kPlayYMin, kPlayYMax, 0x06016566)) {
        block(ctx, tm, {0x0601658E, 0x06016590, 3});
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    block(ctx, tm, {0x06016592, 0x06016594, 3});
    r[0] = 0;
    rts(ctx);
}

void f_06016596(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016596);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016596, 0x060165A6, 20});
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[8] = r[4];
    bool inside = axis_inside(ctx, tm, kScreenHeight, ld8(r[8] + kHalfSize), r[8] + kY, 0x060165AC);
    if (inside) {
        block(ctx, tm, {0x060165B2, 0x060165BE, 14});
        inside = axis_inside(ctx, tm, kScreenWidth, ld8(r[8] + kHalfSize), r[8] + kX, 0x060165C4);
    }
    r[0] = inside ? 0 : 0xFFFFFFFF;
    block(ctx, tm, {0x060165D6, 0x060165E2, 12});
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060165E4(SH2Context& ctx) {
    perspective_test(ctx, r_060165E4, [](const Timing&) { return 0xFFFFFFFFu; });
}

void f_06016666(SH2Context& ctx) {
    perspective_test(ctx, r_06016666, [&](const Timing& tm) {
        // Off screen, but still on screen while a player's web lock holds it.
        block(ctx, tm, {0x060166CC, 0x060166D0, 4});
        ctx.r[4] = ctx.r[8];
        polled_call(ctx, tm, find_enemy_web_lock_060214E0, 0x060166D4);
        block(ctx, tm, {0x060166D4, 0x060166DA, 7});
        return ctx.r[0] == 0xFFFFFFFF ? 0u : 0xFFFFFFFFu;
    });
}

} // namespace p_mnk
