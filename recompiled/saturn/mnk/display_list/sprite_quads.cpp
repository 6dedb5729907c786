// The two-point sprite quads: a quad whose long sides run one
// half-width to either side of the line from A to B, culled by mean depth,
// given its draw priority by depth band, projected into four corner slots and
// queued; the chained members continue a strip from the previous quad's far
// corners, so consecutive quads meet on screen. The work area sits on the emulated stack at the game's
// offsets, because one member reads a corner depth that only an earlier call wrote.
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"

#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/display_list/quad_steps.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600F928{module, 0x0600F928, f_0600F928, 242};
Routine r_0600FB0C{module, 0x0600FB0C, f_0600FB0C, 234};
Routine r_060101FC{module, 0x060101FC, f_060101FC, 234};

namespace {
using namespace quad_steps;

constexpr u32 kWorkArea = 80;
constexpr u32 kHalfWidth = 0, kCameraX = 4, kDelta = 24;

struct Member {
    u32 entry;          // the routine's address; return addresses follow it
    bool reads_stale_t; // the mean depth takes the long at +52 before it is written
    u32 depth_b_at;     // where the depth test leaves depth B
    // Work-area offsets of A1, A2, B1, B2; the projection takes +68, +56, +44, +32.
    u32 a1, a2, b1, b2;
    u32 draw_state;
    u32 result; // record offset returned
};
constexpr Member kF928{0x0600F928, true, 64, 68, 32, 56, 44, 5, 18};
constexpr Member kFB0C{0x0600FB0C, false, 52, 56, 68, 44, 32, 5, 24};
constexpr Member k101FC{0x060101FC, false, 52, 56, 68, 44, 32, 7, 24};

void leave(SH2Context& ctx, const Timing& tm, u32 result) {
    u32* r = ctx.r;
    block(ctx, tm, 18);
    r[0] = result;
    r[15] += kWorkArea;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

void two_point_quad(SH2Context& ctx, const Member& m) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // F1: r14 record, r13 point A, r12 point B.
    block(ctx, tm, 14);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= kWorkArea;
    const u32 w = r[15];
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    st32(w + kHalfWidth, r[7]);

    // F2: absent points, a full list, then the mean depth.
    block(ctx, tm, 5);
    if (ld32(r[13]) == kAbsent) return leave(ctx, tm, 0);
    block(ctx, tm, 4);
    if (ld32(r[12]) == kAbsent) return leave(ctx, tm, 0);
    block(ctx, tm, 5);
    if (ld16(kDisplayListCount) >= kDisplayListEntries) return leave(ctx, tm, 0);
    block(ctx, tm, 16);
    const u32 camera_z = ld32(kCameraPosition + 8);
    r[11] = camera_z - ld32(r[13] + 8);
    st32(w + 76, r[11]);
    r[10] = camera_z - ld32(r[12] + 8);
    st32(w + m.depth_b_at, r[10]);
    const u32 t = m.reads_stale_t ? ld32(w + 52) : r[10];
    u32 sum = r[11] + t;
    if (i32(sum) < 0) sum += 1;
    r[9] = u32(i32(sum) >> 1);
    if (i32(r[9]) <= i32(kMinimumDepth)) return leave(ctx, tm, 0);

    // F3: the delta becomes the side offset in place.
    block(ctx, tm, 20);
    const u32 ax = ld32(r[13]), ay = ld32(r[13] + 4);
    const u32 bx = ld32(r[12]), by = ld32(r[12] + 4);
    st32(w + kDelta, bx - ax);
    st32(w + kDelta + 4, by - ay);
    const u32 camera_x = ld32(kCameraPosition);
    st32(w + kCameraX, camera_x);
    const u32 camera_y = ld32(kCameraPosition + 4);
    r[4] = w + kDelta;
    r[5] = ld32(w + kHalfWidth);
    polled_call(ctx, tm, f_06017444, m.entry + 0x7A);

    // F4: the corners, one half-width to either side of each end.
    block(ctx, tm, 40);
    const u32 ox = ld32(w + kDelta), oy = ld32(w + kDelta + 4);
    const u32 cax = ax - camera_x, cay = ay - camera_y;
    const u32 cbx = bx - camera_x, cby = by - camera_y;
    const u32 depth_a = r[11], depth_b = r[10];
    // Each end's depth is already at one of its corners; the other copies it.
    auto written = [&](u32 at) { return at + 8 == 76 || at + 8 == m.depth_b_at; };
    store_corner(w + m.a1, cax - oy, cay + ox, depth_a, written(m.a1));
    store_corner(w + m.a2, cax + oy, cay - ox, depth_a, written(m.a2));
    store_corner(w + m.b1, cbx - oy, cby + ox, depth_b, written(m.b1));
    store_corner(w + m.b2, cbx + oy, cby - ox, depth_b, written(m.b2));

    // F5, F6.
    const u32 scale = scale_word(ctx, tm, r[9], m.entry + 0x10C);
    block(ctx, tm, 6);
    st16(r[14] + sprite_field::kScale, scale);
    st8(r[14] + sprite_field::kDrawState, m.draw_state);

    // F7: the work-area corners into the slots in the order they sit there.
    const u32 order[4] = {68, 56, 44, 32};
    for (int i = 0; i < 4; i++) {
        block(ctx, tm, 4);
        r[4] = w + order[i];
        r[5] = r[14] + kCornerSlots[i];
        branch_poll(ctx, tm);
        call(ctx, f_060040F8, m.entry + 0x140 + 8 * u32(i));
    }

    // F8.
    block(ctx, tm, 14);
    r[0] = ld16(kDisplayListCount);
    st32(kDisplayList + (r[0] << 2), r[14]);
    r[0] = ld16(kDisplayListCount) + 1;
    st16(kDisplayListCount, r[0]);
    leave(ctx, tm, r[14] + m.result);
}

} // namespace

void f_0600F928(SH2Context& ctx) {
    enter(ctx, r_0600F928);
    two_point_quad(ctx, kF928);
}

void f_0600FB0C(SH2Context& ctx) {
    enter(ctx, r_0600FB0C);
    two_point_quad(ctx, kFB0C);
}

void f_060101FC(SH2Context& ctx) {
    enter(ctx, r_060101FC);
    two_point_quad(ctx, k101FC);
}

} // namespace p_mnk
