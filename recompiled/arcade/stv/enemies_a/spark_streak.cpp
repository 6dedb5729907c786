// A spark that flies out of its parent in a random direction and is drawn
// each frame as a streak from the parent to itself, one unit wider each
// frame, in a colour drawn anew each frame; it ends after seven drawn frames
// or as soon as its parent's kind byte changes. The removal tests come before
// the frame's random draw.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"

namespace p_stv {

Routine r_06028DFC{module, 0x06028DFC, f_06028DFC, 184};

namespace {
using namespace enemies_a;
constexpr u32 kSparkKind = 4;
constexpr u32 kFrameBytes = 36;
constexpr u32 kColourCopy = 4;
constexpr u32 kLastPhase = 8;

// Gone with the parent or after its last drawn frame: freed (true).
bool last_frame(SH2Context& ctx, const Timing& tm, u32 self, u32 phase) {
    bool ends = via_r4(ctx, tm, f_06013AA2, self, 0x06028E74) != 0;
    if (!ends) {
        st8(self + object::kPhase, phase + 1);
        ends = phase >= kLastPhase;
    }
    if (ends) free_object(self);
    return ends;
}
} // namespace

void f_06028DFC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06028DFC);
    u32* r = ctx.r;
    const u32 self = r[4];
    const u32 record = self + slot::kRecord;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = self;
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    for (u32 k = 0; k < kSparkColourBytes; k++)
        st8(frame + kColourCopy + k, ld8(kSparkColourTable + k));
    const u32 phase = ld8(self + object::kPhase);
    if (phase == 0) {
        st8(self + object::kKind, kSparkKind);
        st16(self + slot::kDrawMode, 0x00C0);
        const u32 v = random_number(ctx, tm, 0x06028E2A);
        st32(self + slot::kOffsetZ, 0);
        st32(self + slot::kOffsetY, 0);
        st32(self + slot::kOffsetX, 0);
        st16(self + slot::kPitch, (v & 0x7F00) - 0x4000);
        st16(self + slot::kSpeed, (v & 0xFF) * 64 + 0x4000);
        st16(self + slot::kHeading, (v & 0xFF0000) >> 8);
        via_r4(ctx, tm, f_06031718, record, 0x06028E5C);
        via_r4(ctx, tm, f_060143F4, record, 0x06028E64);
        st8(self + object::kPhase, 1);
    } else if (!last_frame(ctx, tm, self, phase)) {
        via_r4(ctx, tm, f_060143F4, record, 0x06028E9A);
        st32(frame, ld32(self + object::kParent));
        const u32 v = random_number(ctx, tm, 0x06028EA6);
        st16(self + slot::kColour, ld16(frame + kColourCopy + 2 * (v & 15)));
        const u32 width = units_to_long(ctx, tm, f_06053E5C, phase + 1, 0x06028EC2);
        r[4] = record;
        r[5] = ld32(frame) + slot::kX;
        r[6] = self + slot::kX;
        r[7] = width;
        polled_call(ctx, tm, f_06010208, 0x06028F02);
    }
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
