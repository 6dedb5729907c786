// The frame-buffer change policy: VDP1 changing at every field, every n
// fields, or on request with or without the close's clearing sequence,
// recorded in frame_change_state for the vertical-blank code, with the
// matching FBCR. The entry stores the code and jumps into the system library's
// frame-change routine, whose body it carries.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_06058600{module, 0x06058600, f_06058600, 4}; // then the 71 of the body

namespace {
using namespace math_vdp1;
using namespace vdp1;

void frame_change_body(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    constexpr u32 at = kFrameChangeBody;
    run(ctx, tm, at, at + 0x0E);
    push(ctx, r[14]);
    r[14] = frame_change::kMode;
    r[0] = r[4] & 0xFFFF;
    const auto on_request = [&](u32 mode) {
        st16(r[14], mode);
        st32(frame_change::kEraseFlag, 0);
        st16(kFbcr, ld16(kFbcrBase) | 3);
        st32(frame_change::kInterval, r[0]);
    };
    if (r[0] == 0xFFFF) {
        run(ctx, tm, at + 0x10, at + 0x24);
        on_request(2);
    } else if (r[0] == 0xFFFE) {
        run(ctx, tm, at + 0x26, at + 0x3A);
        on_request(3);
    } else {
        run(ctx, tm, at + 0x3C, at + 0x44);
        if ((r[0] & 0x8000) != 0) {
            block(ctx, tm, 6);
            issue(ctx, tm, at + 0x46, at + 0x4A);
            st32(frame_change::kEraseFlag, 0);
        } else {
            run(ctx, tm, at + 0x4C, at + 0x50);
            st32(frame_change::kEraseFlag, 1);
        }
        block(ctx, tm, 4);
        issue(ctx, tm, at + 0x52, at + 0x58);
        r[1] = r[0] & 0x7FFF;
        if (r[1] <= 1) {
            run(ctx, tm, at + 0x5A, at + 0x5E);
            st16(r[14], 0);
        } else {
            block(ctx, tm, 7);
            issue(ctx, tm, at + 0x60, at + 0x66);
            st16(r[14], 1);
        }
        run(ctx, tm, at + 0x68, at + 0x70);
        st32(frame_change::kInterval, r[1]);
        if (ld16(r[14]) == 0) {
            run(ctx, tm, at + 0x72, at + 0x78);
            st16(kFbcr, ld16(kFbcrBase));
        } else {
            block(ctx, tm, 7);
            issue(ctx, tm, at + 0x7A, at + 0x82);
            st16(kFbcr, ld16(kFbcrBase) | 3);
        }
    }
    run(ctx, tm, at + 0x84, at + 0x8C);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06058600(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058600);
    u32* r = ctx.r;
    run(ctx, tm, 0x06058600, 0x06058606);
    r[3] = kFrameChangeBody;
    st16(kChangeMode, r[4]);
    frame_change_body(ctx, tm);
}

} // namespace p_stv
