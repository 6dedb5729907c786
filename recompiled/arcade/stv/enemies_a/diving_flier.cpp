// An enemy that starts just in front of the camera and dives away at the
// pitch its animation script sets, throwing fragments as it nears the
// reference depth and removed once past it or out of view. It fires aimed
// groups in its script's firing pose when its countdown has run out and the
// nearest player is far enough away. Shot down it scores and becomes one of
// the explosions with a burst of debris; game flag bit 9 turns it into the
// plain explosion without score.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"

namespace p_stv {

Routine r_0602B1FC{module, 0x0602B1FC, f_0602B1FC, 952};

namespace {
using namespace enemies_a;
constexpr u32 kFlight = 1, kRemoval = 2;
constexpr u32 kFlags = 0x13;
constexpr i32 kFiringPose = 64;
constexpr u32 kHeldPattern = 64, kHoldDepth = 0x001C0000;
constexpr u32 kFragmentBand = 0x00100000;

void set_up(SH2Context& ctx, const Timing& tm, u32 self) {
    diver_set_up(ctx, tm, self, 0x0200, false, 0x0602B256);
    const u32 n = random_number(ctx, tm, 0x0602B29A);
    st32(self + slot::kX, ld32(self + slot::kX) + (n & 0x001F0000) + 0xFFF00000);
    st32(self + slot::kY, ld32(self + slot::kY) + ld32(kPlayYMin));
    animation_start(ctx, tm, self + slot::kRecord, kDiverScript, 0x0602B2BA);
    st32(self + slot::kZ, ld32(render_queue::kCameraZ) + 0xFFFF0000);
    st8(self + object::kPhase, kFlight);
    project(ctx, tm, self, 0x0602B2D6);
    diver_fire_set_up(ctx, tm, self, 0x0602B302);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
}

void flight(SH2Context& ctx, const Timing& tm, u32 self, u32 hit_copy) {
    u32* r = ctx.r;
    const u32 record = self + slot::kRecord;
    if (ld16(self + slot::kPattern) != kHeldPattern || i32(ld32(self + slot::kZ)) <= i32(kHoldDepth))
        animation_step(ctx, tm, record, 0x0602B33A);
    st16(self + slot::kHeading, 0x8000);
    st16(self + slot::kPitch, u32(exts8(ld8(self + kFlags))) << 9);
    st16(self + slot::kSpeed, 0x0300);
    via_r4(ctx, tm, f_06031718, record, 0x0602B35A);
    via_r4(ctx, tm, f_060143C8, self, 0x0602B362);
    via_r4(ctx, tm, f_060151AC, self, 0x0602B36A);
    const i32 z = i32(ld32(self + slot::kZ));
    if (z < 0) {
        r[4] = self;
        polled_call(ctx, tm, f_0602E23A, 0x0602B37E);
        const i32 reference = i32(ld32(ld32(kLinkedEntryPointer) + 32));
        if (r[0] != 0 || reference > z) {
            st8(self + object::kPhase, kRemoval);
            return;
        }
        if (reference > i32(u32(z) - kFragmentBand)) {
            r[4] = record;
            r[5] = kDiverFragment;
            r[6] = 320;
            r[7] = 64;
            polled_call(ctx, tm, f_0602826E, 0x0602B3AE);
        }
    }
    if (exts8(ld8(self + kFlags)) == kFiringPose) diver_fire(ctx, tm, self, 0x0602B3C2);
    diver_draw(ctx, tm, self, 0x0602B40A);
    diver_frame_end(ctx, tm, self, hit_copy, 0x0602B436);
}
} // namespace

void f_0602B1FC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602B1FC);
    const u32 self = ctx.r[4];
    const u32 hit_copy = diver_entry(ctx, kDiverHitRecord);
    switch (ld8(self + object::kPhase)) {
    case 0:
        set_up(ctx, tm, self);
        break;
    case kFlight:
        flight(ctx, tm, self, hit_copy);
        break;
    case kRemoval:
        free_object(self);
        break;
    default:
        break;
    }
    diver_exit(ctx);
}

} // namespace p_stv
