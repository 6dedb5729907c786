// The frame-buffer change mode: by VDP1 itself at every field, every so many
// fields, or on request (with or without an erase in the vertical blank),
// recorded where the per-frame wait and the vertical-blank code pace the
// changes, and the matching FBCR.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605BDA8{module, 0x0605BDA8, f_0605BDA8, 4};

// The library's frame-change-mode routine at 0x060610E0, as the entry holds it.
void frame_change_mode_body(SH2Context& ctx, const Timing& tm) {
    using namespace vdp1;
    u32* r = ctx.r;
    block_at(ctx, tm, 0x060610E0, 0x060610EE);
    issue(ctx, tm, 0x060610E0, 0x060610EE);
    push(ctx, r[14]);
    r[14] = kFrameChangeMode;
    r[0] = r[4] & 0xFFFF;
    const auto on_request = [&](u32 kind) {
        st16(r[14], kind);
        st32(kFrameChangeErase, 0);
        st16(kVdp1Fbcr, ld16(kFbcrImage) | 3);
        st32(kFrameChangeInterval, r[0]);
    };
    if (r[0] == 0xFFFF) {
        block_at(ctx, tm, 0x060610F0, 0x06061104);
        issue(ctx, tm, 0x060610F0, 0x06061104);
        on_request(2);
    } else if (r[0] == 0xFFFE) {
        block_at(ctx, tm, 0x06061106, 0x0606111A);
        issue(ctx, tm, 0x06061106, 0x0606111A);
        on_request(3);
    } else {
        block_at(ctx, tm, 0x0606111C, 0x0606114A);
        issue(ctx, tm, 0x0606111C, 0x0606114A);
        st32(kFrameChangeErase, (r[0] & 0x8000) != 0 ? 0 : 1);
        r[1] = r[0] & 0x7FFF;
        st16(r[14], r[1] <= 1 ? 0 : 1);
        st32(kFrameChangeInterval, r[1]);
        r[2] = ld16(kFbcrImage);
        st16(kVdp1Fbcr, ld16(r[14]) == 0 ? r[2] : r[2] | 3);
    }
    block_at(ctx, tm, 0x0606114C, 0x0606114E);
    issue(ctx, tm, 0x0606114C, 0x0606114E);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605BDA8(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BDA8);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605BDA8, 0x0605BDAE);
    issue(ctx, tm, 0x0605BDA8, 0x0605BDAE);
    st16(kChangeMode, r[4]);
    r[3] = 0x060610E0;
    frame_change_mode_body(ctx, tm);
}

} // namespace p_mnk
