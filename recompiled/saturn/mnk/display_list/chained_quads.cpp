// The chained two-point sprite quads: each continues a strip from the far
// corners of the previous quad, whose screen words it copies instead of
// projecting them again, so consecutive quads meet on screen also where the
// strip bends. Only the far end is built and projected.
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/display_list/quad_steps.h"
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600FCE0{module, 0x0600FCE0, f_0600FCE0, 230};
Routine r_0600FEAC{module, 0x0600FEAC, f_0600FEAC, 230};
Routine r_060103D0{module, 0x060103D0, f_060103D0, 230};

namespace {
using namespace quad_steps;

struct Chained {
    u32 entry;
    u32 b1, b2;           // work-area offsets of B1 and B2
    u32 a1_slot, a2_slot; // slots given the previous B1 and B2 words
    u32 b1_slot, b2_slot;
    u32 draw_state, result;
};
constexpr Chained kFCE0{0x0600FCE0, 52, 40, 12, 30, 18, 24, 5, 18};
constexpr Chained kFEAC{0x0600FEAC, 40, 28, 18, 12, 24, 30, 5, 24};
constexpr Chained k103D0{0x060103D0, 40, 28, 18, 12, 24, 30, 7, 24};

constexpr u32 kWorkArea = 76;
constexpr u32 kSaved = 24; // r14, r13, r12, r11, r10 and PR; the half-width above them
constexpr u32 kCameraY = 0, kDelta = 20, kDepthA = 72, kDepthB = 48;

void leave(SH2Context& ctx, const Timing& tm, u32 result) {
    u32* r = ctx.r;
    block(ctx, tm, 16);
    r[0] = result;
    r[15] += kWorkArea;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

void chained_quad(SH2Context& ctx, const Chained& m) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // r14 record, r13 point A, r12 point B, r11 the corner words.
    block(ctx, tm, 12);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= kWorkArea;
    const u32 w = r[15];
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];

    block(ctx, tm, 5);
    if (ld32(r[13]) == kAbsent) return leave(ctx, tm, 0);
    block(ctx, tm, 4);
    if (ld32(r[12]) == kAbsent) return leave(ctx, tm, 0);
    block(ctx, tm, 5);
    if (ld16(kDisplayListCount) >= kDisplayListEntries) return leave(ctx, tm, 0);
    // Depth B lands where the first four-corner member takes its mean from
    // when the same caller calls it next.
    block(ctx, tm, 16);
    const u32 camera_z = ld32(kCameraPosition + 8);
    r[10] = camera_z - ld32(r[13] + 8);
    st32(w + kDepthA, r[10]);
    const u32 depth_b = camera_z - ld32(r[12] + 8);
    st32(w + kDepthB, depth_b);
    u32 sum = r[10] + depth_b;
    if (i32(sum) < 0) sum += 1;
    r[10] = u32(i32(sum) >> 1);
    if (i32(r[10]) <= i32(kMinimumDepth)) return leave(ctx, tm, 0);

    block(ctx, tm, 20);
    const u32 ax = ld32(r[13]), ay = ld32(r[13] + 4);
    const u32 bx = ld32(r[12]), by = ld32(r[12] + 4);
    st32(w + kDelta, bx - ax);
    st32(w + kDelta + 4, by - ay);
    const u32 camera_x = ld32(kCameraPosition);
    const u32 camera_y = ld32(kCameraPosition + 4);
    st32(w + kCameraY, camera_y);
    r[4] = w + kDelta;
    r[5] = ld32(w + kWorkArea + kSaved);
    polled_call(ctx, tm, f_06017444, m.entry + 0x76);

    block(ctx, tm, 22);
    const u32 ox = ld32(w + kDelta), oy = ld32(w + kDelta + 4);
    const u32 cbx = bx - camera_x, cby = by - camera_y;
    store_corner(w + m.b1, cbx - oy, cby + ox, depth_b, m.b1 + 8 == kDepthB);
    store_corner(w + m.b2, cbx + oy, cby - ox, depth_b, m.b2 + 8 == kDepthB);

    const u32 scale = scale_word(ctx, tm, r[10], m.entry + 0xE8);
    block(ctx, tm, 20);
    st16(r[14] + sprite_field::kScale, scale);
    st8(r[14] + sprite_field::kDrawState, m.draw_state);
    // w0, w1 and w3, w4; the third word of the previous B1 is skipped.
    st16(r[14] + m.a1_slot, ld16(r[11]));
    st16(r[14] + m.a1_slot + 2, ld16(r[11] + 2));
    st16(r[14] + m.a2_slot, ld16(r[11] + 6));
    st16(r[14] + m.a2_slot + 2, ld16(r[11] + 8));

    block(ctx, tm, 4);
    r[4] = w + m.b1;
    r[5] = r[14] + m.b1_slot;
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, m.entry + 0x130);
    block(ctx, tm, 4);
    r[4] = w + m.b2;
    r[5] = r[14] + m.b2_slot;
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, m.entry + 0x138);

    block(ctx, tm, 14);
    r[0] = ld16(kDisplayListCount);
    st32(kDisplayList + (r[0] << 2), r[14]);
    r[0] = ld16(kDisplayListCount) + 1;
    st16(kDisplayListCount, r[0]);
    leave(ctx, tm, r[14] + m.result);
}

} // namespace

void f_0600FCE0(SH2Context& ctx) {
    enter(ctx, r_0600FCE0);
    chained_quad(ctx, kFCE0);
}

void f_0600FEAC(SH2Context& ctx) {
    enter(ctx, r_0600FEAC);
    chained_quad(ctx, kFEAC);
}

void f_060103D0(SH2Context& ctx) {
    enter(ctx, r_060103D0);
    chained_quad(ctx, k103D0);
}

} // namespace p_mnk
