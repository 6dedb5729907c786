// The articulated arm's pose-part records: finding the record of a pose,
// side and part, loading a segment's offset from it, placing the segment on
// a reference object and filling a volley entry's offsets and direction.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E416A{module, 0x060E416A, f_060E416A, 168};
Routine r_060E440A{module, 0x060E440A, f_060E440A, 96};
Routine r_060E446A{module, 0x060E446A, f_060E446A, 54};
Routine r_060E44A0{module, 0x060E44A0, f_060E44A0, 76};

namespace {
constexpr u32 kPosePartsSide0 = 0x060EC434;
constexpr u32 kPosePartsSide1 = 0x060EC704;
constexpr u32 kPosePartSize = 10;
constexpr u32 kPartPatterns = 0x060EC2FC; // four pattern words a set
constexpr u32 kSegmentScale = 0x00018000; // 1.5
constexpr u32 k65536High = 0x40F00000;
constexpr u32 kDirectionX = 0x060509C8;
constexpr u32 kDirectionY = 0x06050A48;

namespace segment {
constexpr u32 kPlacements = 0x02;
constexpr u32 kPattern = 0x04;
constexpr u32 kColour = 0x10;
constexpr u32 kPosition = 0x24;
constexpr u32 kOffset = 0x3C;
constexpr u32 kPatternSet = 0x48;
constexpr u32 kHeading = 0x4E;
} // namespace segment
namespace reference {
constexpr u32 kColour = 0x20;
constexpr u32 kPosition = 0x34;
constexpr u32 kHeading = 0x5E;
} // namespace reference
constexpr u32 kPose = 0x74;
} // namespace

void f_060E446A(SH2Context& ctx) {
    enter(ctx, r_060E446A);
    const u32 base = ctx.r[5] == 0 ? kPosePartsSide0 : kPosePartsSide1;
    const u32 record = lds16(ctx.r[4] + kPose) * 2 + ctx.r[6];
    ctx.r[0] = base + exts16(record * kPosePartSize);
    rts(ctx);
}

void f_060E440A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E440A);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const u32 seg = ctx.r[14] = ctx.r[4];
    const u32 words = ctx.r[13] = ctx.r[5];
    // x and y are drawn half as large again; z keeps its size.
    const u32 x = c.call(p_mnk::f_0605B2F4, 0x0A, lds16(words));
    st32(seg + segment::kOffset, c.call(p_mnk::f_0605B2CC, 0x14, x, kSegmentScale));
    const u32 y = c.call(p_mnk::f_0605B2F4, 0x1E, lds16(words + 2));
    st32(seg + segment::kOffset + 4, c.call(p_mnk::f_0605B2CC, 0x28, y, kSegmentScale));

    ctx.r[15] -= 8;
    const u32 product = ctx.r[15];
    ctx.r[15] -= 8;
    push(ctx, ctx.r[15]);
    ctx.r[0] = lds16(words + 4);
    c.call(p_mnk::f_060571A4, 0x3A);
    push(ctx, 0);
    push(ctx, k65536High);
    push(ctx, product);
    c.call(p_mnk::f_0605729C, 0x4A);
    st32(seg + segment::kOffset + 8, c.call(p_mnk::f_06057118, 0x50));
    ctx.r[0] = words + 6;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_060E416A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E416A);
    // One straight block up to the tail jump: its 168 instructions, two units
    // more for each of its 24 data accesses and each of its four multiplies.
    block(ctx, c.tm, 168 + 2 * 24 + 2 * 4 + 1);
    push(ctx, ctx.macl);
    const u32 ref = ctx.r[4];
    const u32 seg = ctx.r[5];
    const u32 n = ld8(seg + segment::kPlacements);
    st8(seg + segment::kPlacements, n + 1);
    const u32 set = kPartPatterns + 8 * lds16(seg + segment::kPatternSet);
    st16(seg + segment::kPattern, ld16(set + 2 * (n & 3)));
    st16(seg + segment::kColour, ld16(ref + reference::kColour));
    const u32 a = ld16(ref + reference::kHeading) >> 8;
    const u32 sx = lds16(kDirectionX + 2 * a);
    const u32 sy = lds16(kDirectionY + 2 * a);
    const u32 ox = ld32(seg + segment::kOffset);
    const u32 oy = ld32(seg + segment::kOffset + 4);
    st32(seg + segment::kPosition, ld32(ref + reference::kPosition) + u32(i32(sy * ox - sx * oy) >> 8));
    st32(seg + segment::kPosition + 4,
         ld32(ref + reference::kPosition + 4) + u32(i32(sx * ox + sy * oy) >> 8));
    st32(seg + segment::kPosition + 8,
         ld32(ref + reference::kPosition + 8) + ld32(seg + segment::kOffset + 8));
    st16(seg + segment::kHeading, ld16(seg + segment::kHeading) + ld16(ref + reference::kHeading));
    ctx.macl = pop(ctx);
    ctx.r[4] = seg;
    jump(ctx, p_mnk::f_0600F1BC);
}

void f_060E44A0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E44A0);
    // One straight block up to the tail jump, with its nine data accesses.
    block(ctx, c.tm, 76 + 2 * 9 + 1);
    const u32 slot = ctx.r[4];
    const u32 entry = ctx.r[5];
    const u32 record = ctx.r[6];
    // Volleys leave from the record's whole units, without the segments' 1.5.
    st16(entry + 4, ld16(record + 2));
    st16(entry + 6, ld16(record + 4));
    st16(entry + 8, ld16(record + 6));
    st16(entry + 0x0A, u32(i32(lds16(record + 8)) >> 8));
    ctx.r[4] = entry + 4;
    ctx.r[5] = lds16(slot + reference::kHeading);
    jump(ctx, p_mnk::f_06015AE6);
}

} // namespace p_stg_s
