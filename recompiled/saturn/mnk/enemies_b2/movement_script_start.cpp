// A movement script's start: the object placed by the start record's modes,
// its speed and angles set or turned, the script's first command due at the
// runner's next call, and the velocity rebuilt from the new words.
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"

namespace p_mnk {

Routine r_06034380{module, 0x06034380, f_06034380, 170};

namespace {
// Mode 2 adds the lower end of the play area (the camera's depth on z),
// mode 3 the upper end (nothing on z).
constexpr u32 kLowerEnd[3] = {kPlayBounds, kPlayYMin, kCameraZWhole};
constexpr u32 kUpperEnd[3] = {kPlayXMax, kPlayYMax, 0};
} // namespace

void f_06034380(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06034380);
    u32* r = ctx.r;
    block(ctx, tm, {0x06034380, 0x0603438A, 8});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    for (u32 axis = 0; axis < 3; ++axis) {
        const u32 at = 0x0603438C + 60 * axis;
        block(ctx, tm, {at, at + 10, 9});
        r[1] = ld32(r[13] + move_start::kX + 4 * axis);
        r[2] = r[1] & 0xFFFF0000;
        r[0] = r[1] & 3;
        const u32 position = r[14] + move_slot::kPosX + 4 * axis;
        if (r[0] == 0 || (r[0] == 3 && axis == 2)) {
            block(ctx, tm, {at + 12, at + 16, 4});
        } else if (r[0] == 1) {
            block(ctx, tm, {at + 18, at + 24, 6});
            r[2] += ld32(position);
        } else if (r[0] == 2) {
            block(ctx, tm, {at + 26, at + 34, 7});
            r[2] += ld32(kLowerEnd[axis]);
        } else {
            block(ctx, tm, {at + 36, at + 44, 7});
            r[2] += ld32(kUpperEnd[axis]);
        }
        st32(position, r[2]);
    }

    block(ctx, tm, {0x06034440, 0x06034456, 14});
    st16(r[14] + move_slot::kSpeed, ld16(r[13] + move_start::kSpeed));
    r[1] = ld16(r[13] + move_start::kHeading);
    if (r[1] & move_start::kRelative)
        r[1] = ld16(r[14] + move_slot::kHeading) + (r[1] << 8);
    else
        r[1] <<= 8;
    st16(r[14] + move_slot::kHeading, r[1]);

    block(ctx, tm, {0x06034458, 0x06034462, 6});
    r[1] = ld16(r[13] + move_start::kPitch);
    if (r[1] & move_start::kRelative) {
        block(ctx, tm, {0x06034464, 0x0603446C, 6});
        r[4] = r[14] + 16;
        r[5] = exts16(r[1]) << 8;
        polled_call(ctx, tm, f_060352C0, 0x06034470);
    } else {
        block(ctx, tm, {0x06034472, 0x06034476, 4});
        st16(r[14] + move_slot::kPitch, r[1] << 8);
    }

    block(ctx, tm, {0x06034478, 0x060344A0, 22});
    st32(r[14] + move_slot::kScript, r[13] + lds16(r[13] + move_start::kScriptOffset));
    st16(r[14] + move_slot::kWait, 1);
    st16(r[14] + move_slot::kState, 0);
    st16(r[14] + move_slot::kRepeat, 0);
    r[4] = r[14] + 16;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_06034EBC);
}

} // namespace p_mnk
