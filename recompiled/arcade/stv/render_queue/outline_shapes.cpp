// A flat vector shape: the record's part list read as coloured four-point
// outlines, each point scaled by the record's two scale words, turned by its
// direction byte and placed about the integer halves of its position, each
// outline one polyline. The quotients by 256 go through the run-time division,
// which truncates toward zero where a shift would floor.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/draw_frame.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0600D14A{module, 0x0600D14A, f_0600D14A, 240};

namespace {
using namespace render_queue;

constexpr u32 kNoGouraud = 0x0000FFFF;

// The 40-byte frame.
namespace frame {
constexpr u32 kCount = 16;    // word: outlines still to draw
constexpr u32 kDrawMode = 20; // word
constexpr u32 kVertices = 24;
constexpr u32 kSize = 40;
} // namespace frame

// v / 256 by the run-time division; r0 and r1 come back holding the quotient.
u32 by_256(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[1] = v;
    ctx.r[0] = 0x100;
    branch_poll(ctx, tm);
    call(ctx, f_06053098, ret);
    return ctx.r[0];
}

u32 product(SH2Context& ctx, u32 a, u32 b) {
    ctx.macl = u32(i32(i16(u16(a))) * i32(i16(u16(b))));
    return ctx.macl;
}
} // namespace

void f_0600D14A(SH2Context& ctx) {
    enter(ctx, r_0600D14A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600D14A, 0x0600D19A);
    const u32 f = open_draw_frame(ctx, frame::kSize);
    r[14] = r[4];
    r[13] = ld32(ld32(r[14] + sprite::kPatternTable) + 4 * (ld16(r[14] + sprite::kPattern) - 1));
    r[12] = lds16(r[14] + sprite::kX);
    r[11] = lds16(r[14] + sprite::kY);
    const u32 d = ld16(r[14] + sprite::kAngle) & 0xFF;
    r[10] = lds16(kDirectionXTable + 2 * d); // s
    r[9] = lds16(kDirectionYTable + 2 * d);  // c
    st16(f + frame::kDrawMode, ld16(r[14] + sprite::kDrawMode));
    st16(f + frame::kCount, ld16(r[13]));
    st32(f + 0, f + frame::kVertices);
    st32(f + 8, f + frame::kVertices + 4);
    st32(f + 4, f + frame::kVertices + 8);
    st32(f + 12, f + frame::kVertices + 12);
    r[13] += 2;
    while (ld16(f + frame::kCount) != 0) {
        block_issue_at(ctx, tm, 0x0600D19C, 0x0600D1A2);
        r[8] = lds16(r[13]); // the outline's colour
        r[13] += 2;
        for (u32 i = 0; i < 4; i++) {
            block_issue_at(ctx, tm, 0x0600D1A4, 0x0600D2F8);
            const u32 x = lds16(r[13]);
            const u32 y = lds16(r[13] + 2);
            r[13] += 4;
            const u32 sx = ld16(r[14] + sprite::kSizeWord);
            const u32 xs = by_256(ctx, tm, product(ctx, x, sx), 0x0600D1C0 + 0x50 * i);
            const u32 sy = ld16(r[14] + sprite::kScale);
            const u32 ys = by_256(ctx, tm, product(ctx, y, sy), 0x0600D1D0 + 0x50 * i);
            const u32 tx = product(ctx, r[9], xs) - product(ctx, r[10], ys);
            const u32 vx = by_256(ctx, tm, tx, 0x0600D1E4 + 0x50 * i) + r[12];
            const u32 ty = product(ctx, r[10], xs) + product(ctx, r[9], ys);
            const u32 vy = by_256(ctx, tm, ty, 0x0600D1F8 + 0x50 * i) + r[11];
            st16(f + frame::kVertices + 4 * i, vx);
            st16(f + frame::kVertices + 4 * i + 2, vy);
        }
        block_issue_at(ctx, tm, 0x0600D2FA, 0x0600D30C);
        push(ctx, kNoGouraud);
        r[4] = 0;
        r[5] = lds16(f + frame::kDrawMode);
        r[6] = r[8];
        r[7] = f + frame::kVertices;
        branch_poll(ctx, tm);
        call(ctx, f_06058C0C, 0x0600D310);
        block_issue_at(ctx, tm, 0x0600D310, 0x0600D318);
        r[15] += 4;
        st16(f + frame::kCount, ld16(f + frame::kCount) - 1);
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, 0x0600D31A, 0x0600D338);
    close_draw_frame(ctx, frame::kSize);
}

} // namespace p_stv
