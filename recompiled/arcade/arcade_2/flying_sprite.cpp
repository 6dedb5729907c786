// An animated sprite that flies off in a straight line: at its set-up it draws
// a random speed, pitch and animation rate and one of three animations (a
// spawner may force the fourth), takes its velocity from the heading it was
// given, and from then on moves, animates and is drawn until it leaves the
// play box.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

Routine r_060E2B30{module, 0x060E2B30, f_060E2B30, 149};

namespace {
using namespace part;

constexpr u32 kAnimations = 0x060ECF80; // first pattern and frame count words by variant
constexpr u32 kForcedVariant = 3;
// Sprite fields.
constexpr u32 kScreenX = 0x1C, kScreenY = 0x1E, kScreenWord = 0x20, kPitch = 0x5C, kVariant = 0x70;
constexpr u32 kFirstPattern = 0x72, kFrames = 0x74, kRate = 0x7A, kAnimPhase = 0x7C;

namespace at {
constexpr u32 kSpeed = 0x7A, kPitch = 0x8A, kVelocity = 0xA0, kRate = 0xA8, kVariant = 0xC0, kModulo = 0xC8;
constexpr u32 kMove = 0x102, kBox = 0x10A, kAnimate = 0x126, kDraw = 0x144;
} // namespace at

void restore_frame(SH2Context& ctx) {
    ctx.r[15] += 4;
    restore(ctx, {14, 13, 12, 8});
}

void leave(const StageCode& c) {
    c.run(0x148, 0x154, 7);
    restore_frame(c.ctx);
    rts(c.ctx);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x4A, 0x78, 24);
    st8(s + kKind, kPartKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kDrawData, kPartPatterns);
    st16(s + kPattern, 0);
    st16(s + kSavedColour, 0);
    st16(s + kColour, 0);
    st8(s + kHitMask, 0);
    st8(s + kHitFlags, 0);
    st16(s + kScale2, 0x100);
    st8(s + kSize, 4);
    const u32 speed = c.random(at::kSpeed);
    c.run(0x7E, 0x88, 6);
    st16(s + kSpeed, 0x200 + (speed & 0x3FF));
    const u32 pitch = c.random(at::kPitch);
    c.run(0x8E, 0x9E, 8);
    st16(s + kPitch, (pitch & 0x7F00) - 0x3F00);
    c.call(p_stv::f_06031718, at::kVelocity, s + kRecord);
    c.run(0xA4, 0xA6, 2);
    const u32 rate = c.random(at::kRate);
    c.run(0xAC, 0xBA, 8);
    st16(s + kRate, 64 + (rate & 63));
    if (ld16(s + kVariant) != kForcedVariant) {
        c.run(0xBC, 0xBE, 2);
        const u32 v = c.random(at::kVariant);
        c.run(0xC4, 0xC6, 2);
        st16(s + kVariant, c.remainder(v & 0xFFFF, 3, at::kModulo));
    }
    c.run(0xCC, 0xFE, 24);
    const u32 entry = kAnimations + 4 * lds16(s + kVariant);
    st16(s + kFirstPattern, ld16(entry));
    st16(s + kFrames, ld16(entry + 2));
    st16(s + kScreenX, 0);
    st16(s + kScreenY, 0);
    st16(s + kScreenWord, 0);
    st8(s + kPhase, 1);
}

void flying(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x100, 0x100, 2);
    c.call(p_stv::f_06014380, at::kMove, s);
    c.run(0x106, 0x108, 2);
    if (c.call(p_stv::f_0602DFAC, at::kBox, s + kRecord) != 0) {
        c.run(0x10E, 0x112, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0x114, 0x124, 8);
    const u32 frame =
        c.call(p_stv::f_0602E5AE, at::kAnimate, s + kAnimPhase, lds16(s + kRate), lds16(s + kFrames));
    c.run(0x12A, 0x146, 14);
    st16(s + kPattern, frame + ld16(s + kFirstPattern));
    ctx.r[4] = s + kRecord;
    restore_frame(ctx);
    jump(ctx, p_stv::f_0600EE28);
}
} // namespace

void f_060E2B30(SH2Context& ctx) {
    const StageCode c(ctx, r_060E2B30);
    save(ctx, {14, 13, 12, 8});
    ctx.r[15] -= 4;
    c.run(0x00, 0x1E, 14);
    const u32 s = ctx.r[14] = ctx.r[4];
    switch (ld8(s + kPhase)) {
    case 0: set_up(c, s); return flying(c, s);
    case 1: return flying(c, s);
    default: return leave(c);
    }
}

} // namespace p_arcade_2
