// The camera task of the 3D scene: placed at its start point and aimed at a
// fixed target on the first call, then moved along a straight line and aimed
// again on each of the next 320 calls.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_00009654{module, 0x00009654, f_00009654, 120};

namespace {
// The cabinet image's y offsets of the target, one long per layout.
constexpr u32 kTargetYOffsets = 0x06026E18;
constexpr u32 kVerticalYOffset = 0x06026E1C;
constexpr u32 kTargetX = 0x1400;
constexpr u32 kTargetZ = 0xFFFF6400;
constexpr u32 kTargetYBase = 0x6800;
constexpr u32 kMoves = 0x140;

constexpr u32 kX = 8, kY = 12, kZ = 16, kAimUp = 24, kAimAcross = 26, kThird = 28, kLeft = 84;
} // namespace

void f_00009654(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00009654);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    const u32 record = r[4];
    const u32 w = ld32(record + kTaskBlock);
    auto aim = [&](u32 ret) {
        const u32 ty = ld32(kTargetYOffsets + 4 * lds8(kCabinetLayout)) - kTargetYBase;
        push(ctx, w + kAimAcross);
        push(ctx, w + kAimUp);
        push(ctx, kTargetZ);
        push(ctx, ty);
        r[4] = ld32(w + kX);
        r[5] = ld32(w + kY);
        r[6] = ld32(w + kZ);
        r[7] = kTargetX;
        library::jsr(ctx, tm, kCabAim, ret);
        r[15] += 16;
    };
    switch (lds8(record + kTaskStep)) {
    case 0:
        if (lds8(kCabinetLayout) == 0) {
            st32(w + kX, 0x21340);
            st32(w + kY, 0x2400);
            st32(w + kZ, 0x4C400);
        } else {
            st32(w + kX, 0x21340);
            st32(w + kY, 0x2400 + ld32(kVerticalYOffset));
            st32(w + kZ, 0x34000);
        }
        st16(w + kAimUp, 0);
        st16(w + kAimAcross, 0);
        st16(w + kThird, 0);
        aim(0x96EE);
        library::add8(record + kTaskStep, 1);
        st32(w + kLeft, kMoves);
        break;
    case 1:
        library::add32(w + kX, u32(-0x199));
        library::add32(w + kY, u32(-0x70));
        library::add32(w + kZ, u32(-0x780));
        aim(0x973E);
        if (library::add32(w + kLeft, u32(-1)) == 0) library::add8(record + kTaskStep, 1);
        break;
    default:
        break;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_firmware
