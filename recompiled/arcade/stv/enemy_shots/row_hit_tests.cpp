// The row tests: a row of points from a start point by a step vector, each
// projected, and those on the screen tested against the fill list with a probe
// of the given size (boxes widened by half of it, spheres by all of it). The
// swept test counts its hits and ends at the run's first point off the screen;
// the damaging one passes such points over and deals the hits' damage.
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/draw_arithmetic.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06024EA4{module, 0x06024EA4, f_06024EA4, 230};
Routine r_06025110{module, 0x06025110, f_06025110, 280};

namespace {
using namespace hits;
namespace rq = render_queue;

// The frame below the saved registers: the screen words, the running point
// and the camera-relative point.
constexpr u32 kScreen = 14, kPoint = 20, kRelative = 32;

struct Row {
    u32 slot, step, count, size, half;
    u32 frame;
    u32 at;
};

// The point's projection lies strictly inside the screen rectangle.
bool on_screen(SH2Context& ctx, const Timing& tm, const Row& w) {
    u32* r = ctx.r;
    const u32 p = w.frame + kPoint, v = w.frame + kRelative, s = w.frame + kScreen;
    st32(v + 0, ld32(p + 0) - ld32(kCameraX));
    st32(v + 4, ld32(p + 4) - ld32(rq::kCameraY));
    st32(v + 8, ld32(rq::kCameraZ) - ld32(p + 8));
    r[4] = v;
    r[5] = s;
    polled_call(ctx, tm, f_06004120, w.at + 0x50);
    r[4] = lds16(s);
    polled_call(ctx, tm, f_0605376C, w.at + 0x58);
    if (!(r[0] < (ld32(rq::kScreenWidth) >> 1))) return false;
    r[4] = lds16(s + 2);
    polled_call(ctx, tm, f_0605376C, w.at + 0x64);
    return r[0] < (ld32(rq::kScreenHeight) >> 1);
}

// The fill list's entries that the point lies in, each handed to on_hit and
// then recorded on its owner.
template <typename OnHit> void scan(SH2Context& ctx, const Timing& tm, const Row& w, OnHit on_hit) {
    const u32 p = w.frame + kPoint;
    for (u32 j = 0;; j++) {
        const u32 index = ld32(kHitListFilled);
        if (!(j < count_of(index))) return;
        if (j > 0) branch_poll(ctx, tm);
        const u32 e = entry_at(ld32(kHitListFilled), j);
        const u32 s = candidate(e, w.slot);
        bool hit;
        if (s == entry::kBox)
            hit = point_in_box(p, e, w.half);
        else if (s == entry::kSphere)
            hit = i32(distance_from(ctx, tm, e, p, w.at + 0xC0)) < i32(ld32(e + entry::kRadius) + w.size);
        else
            continue;
        if (!hit) continue;
        on_hit(e);
        ctx.r[4] = e;
        ctx.r[5] = w.slot;
        polled_call(ctx, tm, f_06026324, w.at + 0xE0);
    }
}

// The walk along the row; on_point(on) says per point whether to test it (1),
// pass it over (0) or end the walk (-1). The stack arguments lie above the
// saved registers and the frame.
template <typename OnPoint, typename OnHit>
void row(SH2Context& ctx, const Routine& self, u32 frame_size, u32 count_mask, OnPoint on_point,
         OnHit on_hit) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 args = r[15];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= frame_size;
    const u32 size = ld32(args);
    const Row w{r[4], r[6], r[7] & count_mask, size, rq::half_toward_zero(size), r[15], self.address};
    for (u32 k = 0; k < 3; k++)
        st32(w.frame + kPoint + 4 * k, ld32(r[5] + 4 * k));
    for (u32 i = 0; i < w.count; i++) {
        if (i > 0) branch_poll(ctx, tm);
        const int act = on_point(on_screen(ctx, tm, w));
        if (act < 0) break;
        if (act > 0) scan(ctx, tm, w, [&](u32 e) { on_hit(tm, w, e); });
        for (u32 k = 0; k < 3; k++)
            st32(w.frame + kPoint + 4 * k, ld32(w.frame + kPoint + 4 * k) + ld32(w.step + 4 * k));
    }
    r[15] += frame_size;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_06024EA4(SH2Context& ctx) {
    bool skipping = (ctx.r[7] & 0x8000) != 0;
    u32 hits = 0;
    row(
        ctx, r_06024EA4, 48, 0x7FFF,
        [&](bool on) {
            if (on) skipping = false;
            return on ? 1 : skipping ? 0 : -1;
        },
        [&](const Timing&, const Row&, u32) { hits++; });
    ctx.r[0] = hits;
}

void f_06025110(SH2Context& ctx) {
    const u32 record = ld32(ctx.r[15] + 4);
    u32 flag = lds8(ctx.r[15] + 11); // the third argument's low byte
    u32 result = 0;
    row(
        ctx, r_06025110, 44, 0xFFFF, [](bool on) { return on ? 1 : 0; },
        [&](const Timing& tm, const Row& w, u32 e) {
            if (flag == 0) {
                ctx.r[4] = w.slot;
                ctx.r[5] = record;
                ctx.r[6] = e;
                polled_call(ctx, tm, f_060263D0, w.at + 0x110);
                flag = exts8(ctx.r[0]);
                result = i8(flag) >= 0 ? 1 : 0xFFFFFFFF;
            } else if (result == 0) {
                result = 1;
            }
        });
    ctx.r[0] = result;
}

} // namespace p_stv
