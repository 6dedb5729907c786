// The steps of the lock-on shots' trail drawing: ring points counted back
// from the write position, the first and the joined stretched segments, the
// pool records of the further segments, and the screen test of a corner.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv::weapons {

// The point j back from the write position w of record L.
u32 back(SH2Context& ctx, const Timing& tm, u32 record, u32 w, u32 j, u32 ret) {
    return trail_point(record, call2(ctx, tm, f_0601C822, w, j, ret));
}
u32 first_segment(SH2Context& ctx, const Timing& tm, u32 rec, u32 a, u32 b, u32 w, u32 ret) {
    u32* r = ctx.r;
    r[4] = rec;
    r[5] = a;
    r[6] = b;
    r[7] = w;
    polled_call(ctx, tm, f_0600FE68, ret);
    return r[0];
}
u32 joined_segment(SH2Context& ctx, const Timing& tm, u32 rec, u32 a, u32 b, u32 p, u32 w, u32 ret) {
    u32* r = ctx.r;
    push(ctx, w);
    r[4] = rec;
    r[5] = a;
    r[6] = b;
    r[7] = p;
    polled_call(ctx, tm, f_0601003C, ret);
    r[15] += 4;
    return r[0];
}
u32 segment_record_of(SH2Context& ctx, const Timing& tm, u32 word_at, u32 ret) {
    polled_call(ctx, tm, f_0600DB80, ret);
    const u32 rec = ctx.r[0];
    if (rec != 0) {
        st16(rec + render_queue::sprite::kColour, ld16(word_at));
        st16(rec + render_queue::sprite::kDrawMode, 192);
    }
    return rec;
}

bool on_screen(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    const u32 hw = ld32(render_queue::kScreenWidth) >> 1, hh = ld32(render_queue::kScreenHeight) >> 1;
    if (call1(ctx, tm, f_0605376C, lds16(at), ret) > hw) return false;
    return call1(ctx, tm, f_0605376C, lds16(at + 2), ret + 0x10) <= hh;
}

} // namespace p_stv::weapons
