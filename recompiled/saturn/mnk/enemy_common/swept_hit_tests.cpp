// Swept hit tests: a moving object tested against the fill list at each point
// of its path that projects onto the screen, widened by its size. One counts
// the hits, the other also deals their damage.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"

namespace p_mnk {

Routine r_0602819E{module, 0x0602819E, f_0602819E, 258};
Routine r_06028404{module, 0x06028404, f_06028404, 299};

namespace {
using namespace helper_slot;

struct Sweep {
    u32 slot, step, count, size, half;
    u32 point, relative, screen; // in the SH-2 stack frame
    u32 at;
};

// The point's projection lies strictly inside the screen rectangle.
bool on_screen(SH2Context& ctx, const Timing& tm, const Sweep& s) {
    u32* r = ctx.r;
    st32(s.relative + 0, ld32(s.point + 0) - ld32(kCameraPosition + 0));
    st32(s.relative + 4, ld32(s.point + 4) - ld32(kCameraPosition + 4));
    st32(s.relative + 8, ld32(kCameraPosition + 8) - ld32(s.point + 8));
    r[4] = s.relative;
    r[5] = s.screen;
    polled_call(ctx, tm, f_060040F8, s.at + 0x50);
    r[4] = lds16(s.screen);
    polled_call(ctx, tm, f_06056D1C, s.at + 0x58);
    if (!(r[0] < (ld32(kScreenWidth) >> 1))) return false;
    r[4] = lds16(s.screen + 2);
    polled_call(ctx, tm, f_06056D1C, s.at + 0x64);
    return r[0] < (ld32(kScreenHeight) >> 1);
}

// The entries of the fill list that the point lies in, each handed to on_hit.
template <typename OnHit> void scan(SH2Context& ctx, const Timing& tm, const Sweep& s, OnHit on_hit) {
    for (u32 j = 0;; j++) {
        const u32 index = ld32(kHitFillIndex);
        if (!(j < hit_count_of(index))) return;
        if (j > 0) branch_poll(ctx, tm);
        const u32 e = hit_entry_at(index, j);
        if ((ld8(s.slot + hit_slot::kMask) & ld8(e + hit_entry::kMask)) == 0) continue;
        if (ld32(e + hit_entry::kOwner) == s.slot) continue;
        const u32 shape = ld8(e + hit_entry::kShape);
        bool hit = true;
        if (shape == hit_entry::kBox) {
            for (u32 k = 0; k < 3 && hit; k++) {
                const i32 p = i32(ld32(s.point + 4 * k));
                hit = i32(ld32(e + hit_entry::kLower + 4 * k) - s.half) < p &&
                      p < i32(ld32(e + hit_entry::kUpper + 4 * k) + s.half);
            }
        } else if (shape == hit_entry::kSphere) {
            ctx.r[4] = e + hit_entry::kUpper;
            ctx.r[5] = s.point;
            polled_call(ctx, tm, f_060044A6, s.at + 0xC0);
            hit = i32(ld32(e + hit_entry::kRadius) + s.size) > i32(ctx.r[0]);
        } else {
            continue;
        }
        if (!hit) continue;
        on_hit(e);
        ctx.r[4] = e;
        ctx.r[5] = s.slot;
        polled_call(ctx, tm, f_06029644, s.at + 0xE0);
    }
}

// The sweep; on_point(on) says per point whether to test it (1), pass it
// over (0) or end the sweep (-1); on_hit(tm, s, e) is given the sweep's
// timing for the calls it makes, which are the sweep's own.
template <typename OnPoint, typename OnHit>
void sweep(SH2Context& ctx, const Routine& self, u32 count_mask, OnPoint on_point, OnHit on_hit) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 args = r[15];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 28;
    Sweep s{r[4], r[6], r[7] & count_mask, ld32(args), 0, r[15], r[15] + 12, r[15] + 24, self.address};
    s.half = u32(i32(s.size) / 2);
    for (u32 k = 0; k < 3; k++)
        st32(s.point + 4 * k, ld32(r[5] + 4 * k));
    for (u32 i = 0; i < s.count; i++) {
        if (i > 0) branch_poll(ctx, tm);
        const int act = on_point(on_screen(ctx, tm, s));
        if (act < 0) break;
        if (act > 0) scan(ctx, tm, s, [&](u32 e) { on_hit(tm, s, e); });
        for (u32 k = 0; k < 3; k++)
            st32(s.point + 4 * k, ld32(s.point + 4 * k) + ld32(s.step + 4 * k));
    }
    r[15] += 28;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_0602819E(SH2Context& ctx) {
    bool may_begin_off = (ctx.r[7] & 0x8000) != 0;
    u32 hits = 0;
    sweep(
        ctx, r_0602819E, 0x7FFF,
        [&](bool on) {
            if (on) may_begin_off = false;
            return on ? 1 : may_begin_off ? 0 : -1;
        },
        [&](const Timing&, const Sweep&, u32) { hits++; });
    ctx.r[0] = hits;
}

void f_06028404(SH2Context& ctx) {
    const u32 profile = ld32(ctx.r[15] + 4);
    u32 state = lds8(ctx.r[15] + 11); // the seventh argument's low-order byte
    u32 result = 0;
    sweep(
        ctx, r_06028404, 0xFFFF, [](bool on) { return on ? 1 : 0; },
        [&](const Timing& tm, const Sweep& s, u32 e) {
            if (state == 0) {
                ctx.r[4] = s.slot;
                ctx.r[5] = profile;
                ctx.r[6] = e;
                polled_call(ctx, tm, f_060296F0, s.at + 0x110);
                state = ctx.r[0];
                result = i8(state) >= 0 ? 1 : 0xFFFFFFFF;
            } else if (result == 0) {
                result = 1;
            }
        });
    ctx.r[0] = result;
}

} // namespace p_mnk
