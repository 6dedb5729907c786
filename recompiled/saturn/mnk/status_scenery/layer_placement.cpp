// Placing one NBG layer for the camera once, the way the per-frame drawing
// does for every entry; the increments always go to NBG0, whatever screen
// the entry selects.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "recompiled/saturn/mnk/status_scenery/to_fixed.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Places one entry by computing its depth from the camera, a zoom from that depth, and a scroll
// position from the projected camera offset. The zoom must be settled first, because both scroll
// values are scaled by it. The scroll is handed over between the calls of f_0605CC18 and
// f_0605CC2C, and the results are also kept in the entry.
Routine r_060246F2{module, 0x060246F2, f_060246F2, 170};

namespace {
constexpr u32 kOpenChange = 0x0605CC18;
constexpr u32 kCloseChange = 0x0605CC2C;
constexpr u32 kSetScroll = 0x0605CC70;
constexpr u32 kFixedDivide = 0x0605B2E0;
constexpr u32 kFixedMultiply = 0x0605B2CC;

u32 scroll_value(SH2Context& ctx, const Timing& tm, u32 position, u32 sum, u32 z, u32 ret) {
    const u32 fixed = to_fixed_by_doubles(ctx, tm, sum, false, ret);
    ctx.r[4] = fixed;
    ctx.r[5] = z;
    branch_poll(ctx, tm);
    call(ctx, f_0605B2CC, ret + 20);
    block(ctx, tm, 3);
    return position - ctx.r[0];
}
} // namespace

void f_060246F2(SH2Context& ctx) {
    enter(ctx, r_060246F2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 16;
    // The 16-byte frame holds the projected x and y words at f and the vector to project in the
    // three longs from f + 4.
    const u32 f = r[15];
    r[14] = r[4];
    const u32 e = r[14];
    r[4] = ld16(e + entry::kId);
    branch_poll(ctx, tm);
    call(ctx, f_0605CC18, 0x0602470C);

    block(ctx, tm, 10);
    st32(e + entry::kDepth, ld32(kCameraPosition + 8) - ld32(e + entry::kPosZ));
    // This is 1.0 in 16.16, the zoom of an entry without kDepthZoom.
    r[13] = 0x00010000; // z
    if (ld16(e + entry::kFlags) & entry_flag::kDepthZoom) {
        r[4] = ld32(e + entry::kDepth);
        r[5] = ld32(e + entry::kRefDepth);
        branch_poll(ctx, tm);
        call(ctx, f_0605B2E0, 0x0602472E);
        // Dropping the low eight bits leaves eight bits of fraction, so 0x00018ABC becomes
        // 0x00018A00. The scroll uses this same rounded value and so matches the zoom that is set.
        r[13] = r[0] & 0xFFFFFF00;
    }
    block(ctx, tm, 14);
    st32(vdp2::kZoomNbg0 + 4, r[13]);
    st32(vdp2::kZoomNbg0, r[13]);
    st32(f + 4, u32(0) - ld32(kCameraPosition));
    st32(f + 8, u32(0) - ld32(kCameraPosition + 4));
    st32(f + 12, ld32(e + entry::kDepth));
    r[4] = f + 4;
    r[5] = f;
    branch_poll(ctx, tm);
    // Must run before the scroll values are formed, as they read its two result words back from f
    // and f + 2 as signed numbers.
    call(ctx, f_060040F8, 0x06024756);

    block(ctx, tm, 10);
    r[12] = ld32(kScreenWidth) >> 1;
    const u32 hh = ld32(kScreenHeight) >> 1;
    const bool plain = (ld16(e + entry::kFlags) & entry_flag::kPlainScroll) != 0;
    // Plain scrolling drops the fraction of the position, so 18.5 (0x00128000) counts as 18.
    const u32 mask = plain ? 0xFFFF0000 : 0xFFFFFFFF;
    st32(e + entry::kScrollX,
         scroll_value(ctx, tm, ld32(e + entry::kPosX) & mask, r[12] + lds16(f), r[13], 0x06024770));
    st32(e + entry::kScrollY,
         scroll_value(ctx, tm, ld32(e + entry::kPosY) & mask, hh + lds16(f + 2), r[13], 0x060247B0));
    block(ctx, tm, 10);
    r[4] = ld32(e + entry::kScrollX);
    r[5] = ld32(e + entry::kScrollY);
    r[6] = 0;
    if (!plain) {
        // The offsets are added to the arguments alone; kScrollX and kScrollY in the entry stay
        // without them.
        r[4] += ld32(e + entry::kScrollOffsetX);
        r[5] += ld32(e + entry::kScrollOffsetY);
    }
    branch_poll(ctx, tm);
    call(ctx, f_0605CC70, 0x060247F0);
    if (plain) {
        block(ctx, tm, 9);
        st32(e + entry::kPlacedScrollX, ld32(e + entry::kScrollX));
        st32(e + entry::kPlacedScrollY, ld32(e + entry::kScrollY));
        st32(e + entry::kPlacedDepth, ld32(e + entry::kDepth));
    }
    branch_poll(ctx, tm);
    call(ctx, f_0605CC2C, 0x06024810);
    block(ctx, tm, 8);
    // The frame must be released before the pops, which expect pr at the top of the stack.
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
