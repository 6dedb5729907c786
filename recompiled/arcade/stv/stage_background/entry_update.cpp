// The per-frame update of an entry, inside one open change of its screen's
// scroll settings: the depth from the camera and the zoom, the velocity and
// motion with the handlers after it, then the scroll position that puts the
// layer's plane coordinate where the camera sees the layer's origin.
//
// With depth zoom on an NBG2 or NBG3 entry the game computes no factor and
// leaves the mask it would have applied, 0xFFFFFF00, as the factor; the
// update keeps that value so that such data scroll as they always did.
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_06021736{module, 0x06021736, f_06021736, 480};

using namespace stage_background;

namespace {

constexpr u32 kFactorMask = 0xFFFFFF00;
constexpr u32 kOne = 0x00010000;

bool normal_screen(u32 sel) {
    return sel == kNbg0 || sel == kNbg1 || sel == kNbg2 || sel == kNbg3;
}

// v × 65536 through the run-time doubles (v read as unsigned or signed),
// then times the factor in r13: the scaled offset of a screen coordinate.
u32 scaled_offset(SH2Context& ctx, const Timing& tm, u32 v, bool is_signed, u32 ret) {
    const u32 product = times_65536(ctx, tm, v, is_signed, ret);
    return fixed_call(ctx, tm, f_06057B24, product, ctx.r[13], ret + 0x1A);
}

// The NBG0 or NBG1 coordinate increments, vertical first.
void increments(u32 sel, u32 f) {
    const bool first = sel == kNbg0;
    st32(first ? kNbg0IncrementY : kNbg1IncrementY, f);
    st32(first ? kNbg0IncrementX : kNbg1IncrementX, f);
}

void zoom(SH2Context& ctx, const Timing& tm, u32 e, u32 d) {
    u32* r = ctx.r;
    const u32 depth_zoom = ld16(e + entry::kFlags) & flag::kDepthZoom;
    const u32 sel = ld16(e + entry::kId);
    const u32 unit = ld32(e + entry::kUnitDepth);
    if (depth_zoom == 0) {
        r[13] = kOne;
        if (sel == kNbg0 || sel == kNbg1) increments(sel, kOne);
    } else {
        r[13] = kFactorMask;
        if (sel == kRbg0 || sel == kNbg0 || sel == kNbg1)
            r[13] = fixed_call(ctx, tm, f_06057B38, d, unit, 0x06021786) & kFactorMask;
        if (sel == kNbg0 || sel == kNbg1) increments(sel, r[13]);
    }
    if (sel == kRbg0) {
        const u32 z = fixed_call(ctx, tm, f_06057B38, unit, d, depth_zoom ? 0x060217A2 : 0x060217C2);
        r[4] = z;
        r[5] = z;
        polled_call(ctx, tm, f_0605972E, depth_zoom ? 0x060217AA : 0x060217CA);
    }
}

void motion(SH2Context& ctx, const Timing& tm, u32 e) {
    u32* r = ctx.r;
    if ((ld16(e + entry::kFlags) & flag::kFollow) != 0) {
        const u32 k = (ld16(e + entry::kFlags) >> 4) & 3;
        r[4] = lds16(kFollowIdTable + 2 * k);
        polled_call(ctx, tm, f_06020940, 0x06021820);
        if (r[0] != 0)
            for (u32 o = entry::kVelocityX; o <= entry::kVelocityZ; o += 4)
                st32(e + o, ld32(r[0] + o));
    } else {
        r[4] = e;
        polled_call(ctx, tm, f_06021618, 0x06021840);
    }
    r[4] = e;
    if ((ld16(e + entry::kFlags) & flag::kFreeMotion) != 0) {
        polled_call(ctx, tm, f_0602151E, 0x0602185E);
        r[4] = e;
        polled_call(ctx, tm, f_060216F6, 0x0602186A);
        return;
    }
    const u32 kind = ld16(e + entry::kFlags) & flag::kMapKind;
    if (kind == 0x0000)
        polled_call(ctx, tm, f_06023050, 0x0602187E);
    else if (kind == 0x0100)
        polled_call(ctx, tm, f_06022800, 0x0602188C);
    else
        return;
    r[4] = e;
    polled_call(ctx, tm, f_060216F6, 0x06021896);
}

void scroll(SH2Context& ctx, const Timing& tm, u32 e, u32 s) {
    u32* r = ctx.r;
    using render_queue::kScreenHeight;
    using render_queue::kScreenWidth;
    const u32 sx = lds16(s), sy = lds16(s + 2);
    const bool plain = (ld16(e + entry::kFlags) & flag::kPlainScroll) != 0;
    const u32 sel = ld16(e + entry::kId);
    const u32 position_mask = plain ? 0xFFFF0000 : 0xFFFFFFFF;
    bool set = false;
    if (normal_screen(sel)) {
        const u32 x = ld32(e + entry::kPositionX) & position_mask;
        st32(e + entry::kScrollX,
             x - scaled_offset(ctx, tm, (ld32(kScreenWidth) >> 1) + sx, false, 0x060218E0));
        const u32 y = ld32(e + entry::kPositionY) & position_mask;
        st32(e + entry::kScrollY,
             y - scaled_offset(ctx, tm, (ld32(kScreenHeight) >> 1) + sy, false, 0x06021920));
        r[6] = 0;
        set = true;
    } else if (sel == kRbg0) {
        const u32 x = ld32(e + entry::kPositionX);
        st32(e + entry::kScrollX, x - scaled_offset(ctx, tm, sx, true, 0x06021990));
        const u32 y = ld32(e + entry::kPositionY);
        st32(e + entry::kScrollY, y - scaled_offset(ctx, tm, sy, true, 0x060219D0));
        r[6] = ld32(s + 12) + (plain ? 0 : ld32(e + entry::kScrollOffsetZ));
        set = true;
    }
    if (set) {
        r[4] = ld32(e + entry::kScrollX);
        r[5] = ld32(e + entry::kScrollY);
        if (!plain) {
            r[4] += ld32(e + entry::kScrollOffsetX);
            r[5] += ld32(e + entry::kScrollOffsetY);
        }
        polled_call(ctx, tm, f_060594C8, sel == kRbg0 ? 0x06021A10 : 0x06021950);
    }
    if (plain) {
        st32(e + entry::kLastScrollX, ld32(e + entry::kScrollX));
        st32(e + entry::kLastScrollY, ld32(e + entry::kScrollY));
        st32(e + entry::kLastViewDepth, ld32(e + entry::kViewDepth));
    }
}

} // namespace

void f_06021736(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06021736);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 s = r[15];
    r[14] = r[4];
    const u32 e = r[14];
    r[4] = ld16(e + entry::kId);
    polled_call(ctx, tm, f_06059470, 0x06021750);

    r[11] = kCameraX;
    const u32 d = ld32(render_queue::kCameraZ) - ld32(e + entry::kPositionZ);
    st32(s + 12, d);
    st32(e + entry::kViewDepth, d);
    zoom(ctx, tm, e, d);

    if ((ld16(e + entry::kFlags) & flag::kZoomOnly) == 0) {
        motion(ctx, tm, e);
        st32(s + 4, 0 - ld32(kCameraX));
        st32(s + 8, 0 - ld32(render_queue::kCameraY));
        r[4] = s + 4;
        r[5] = s;
        polled_call(ctx, tm, f_06004120, 0x060218B0);
        scroll(ctx, tm, e, s);
    }
    polled_call(ctx, tm, f_06059484, 0x06021B2C);
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
