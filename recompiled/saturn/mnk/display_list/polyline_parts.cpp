// Polyline outlines: each part's four vertex offsets scaled by the size word
// across and the zoom word down, turned by the low byte of the angle word and
// placed at the whole parts of the record's position, with no camera. Every
// division goes through the run time's, so it truncates toward zero where a
// shift would not; every outline goes to level 0.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

Routine r_0600D446{module, 0x0600D446, f_0600D446, 240};

namespace {

namespace polyline_part {
constexpr u32 kColour = 0, kVertices = 2;
constexpr u32 kSize = 18;
} // namespace polyline_part

constexpr u32 kFrame = 24;
constexpr u32 kVertexBuffer = 0, kCounter = 16, kMode = 20;

} // namespace

void f_0600D446(SH2Context& ctx) {
    enter(ctx, r_0600D446);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    constexpr u32 a = 0x0600D446;

    // n / 256 through the run time: r1 the dividend, r0 the divisor.
    const auto by_256 = [&](u32 n, u32 ret) {
        r[1] = n;
        r[0] = 256;
        branch_poll(ctx, tm);
        call(ctx, f_06056594, ret);
        return r[0];
    };

    block(ctx, tm, {a, a + 52, 48});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    const u32 f = r[15];
    r[14] = r[4];
    r[13] = draw_frame::part_list(r[14]);
    r[12] = lds16(r[14] + record::kPositionX);
    r[11] = lds16(r[14] + record::kPositionY);
    const u32 d = ld16(r[14] + record::kAngleWord) & 0xFF;
    r[10] = lds16(kDirectionXTable + 2 * d);
    r[9] = lds16(kDirectionYTable + 2 * d);
    st16(f + kMode, ld16(r[14] + record::kModeWord));
    st16(f + kCounter, ld16(r[13]));
    r[13] += 2;

    for (;;) {
        block(ctx, tm, {a + 54, a + 60, 5});
        if (ld16(f + kCounter) == 0) break;

        block(ctx, tm, {a + 62, a + 66, 5});
        const u32 colour = lds16(r[13] + polyline_part::kColour);
        for (u32 k = 0; k < 4; k++) {
            const u32 at = a + 68 + 80 * k;
            block(ctx, tm, {at, at + 16, 16});
            const u32 u = lds16(r[13] + polyline_part::kVertices + 4 * k);
            const u32 v = lds16(r[13] + polyline_part::kVertices + 4 * k + 2);
            const u32 h = lds16(r[14] + record::kZoomFactor), w = lds16(r[14] + record::kZoomWord);
            const u32 hx = exts16(by_256(u * h, at + 20));
            block(ctx, tm, {at + 20, at + 26, 6});
            const u32 vy = exts16(by_256(v * w, at + 30));
            block(ctx, tm, {at + 30, at + 40, 10});
            const u32 x = r[12] + by_256(hx * r[9] - vy * r[10], at + 44);
            block(ctx, tm, {at + 44, at + 54, 10});
            const u32 y = r[11] + by_256(hx * r[10] + vy * r[9], at + 58);
            block(ctx, tm, {at + 58, at + 66, 8});
            st16(f + kVertexBuffer + 4 * k, x);
            st16(f + kVertexBuffer + 4 * k + 2, y);
            if (k < 3) branch_poll(ctx, tm);
        }

        block(ctx, tm, {a + 388, a + 404, 14});
        push(ctx, kNoGouraud);
        r[4] = 0;
        r[5] = lds16(f + kMode);
        r[6] = colour;
        r[7] = f + kVertexBuffer;
        branch_poll(ctx, tm);
        call(ctx, f_0605C3B4, a + 408);
        block(ctx, tm, {a + 408, a + 418, 8});
        r[15] += 4;
        r[13] += polyline_part::kSize;
        st16(f + kCounter, ld16(f + kCounter) - 1);
        branch_poll(ctx, tm);
    }

    block(ctx, tm, {a + 420, a + 440, 22});
    r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
