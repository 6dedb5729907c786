// Sprite parts turned by the record's angle and scaled by its size word about
// its screen position, each drawn as a distorted sprite; the zoom word takes
// the size word on the way.
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

// Draws a counted list of parts for the record in r4, with one direction pair fetched for the
// whole call and one call to f_0605C658 per part. Mode, colour and position come from the record,
// while character, control, size and offset come from the list entry. An empty list goes straight
// to the restore and leaves the zoom word untouched.
Routine r_0600D694{module, 0x0600D694, f_0600D694, 225};

namespace {
using namespace draw_frame;

constexpr u32 kFrame = 88;
// Four corners of two words each take 16 bytes, so the buffer ends exactly with the frame: 72 + 16
// = 88.
constexpr u32 kCorners = 72;

} // namespace

void f_0600D694(SH2Context& ctx) {
    enter(ctx, r_0600D694);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    constexpr u32 a = 0x0600D694;

    block(ctx, tm, {a, a + 46, 46});
    save_all(ctx, kFrame);
    const u32 f = r[15];
    r[14] = r[4];
    r[13] = part_list(r[14]);
    // The high byte picks one of 256 directions: an angle of 0x40C0 reads entry 0x40 of both
    // tables, and the low byte has no effect.
    const u32 i = ld16(r[14] + record::kAngleWord) >> 8;
    r[11] = lds16(kDirectionXTable + 2 * i);
    r[10] = lds16(kDirectionYTable + 2 * i);
    const u32 mode = lds16(r[14] + record::kModeWord), colour = lds16(r[14] + record::kColourWord);
    r[12] = ld16(r[13]);
    r[13] += 2;

    for (;;) {
        block(ctx, tm, {a + 48, a + 52, 4});
        if ((r[12] & 0xFFFF) == 0) break;

        block(ctx, tm, {a + 54, a + 290, 170});
        const u32 p = r[13];
        r[13] += sprite_part::kSize;
        const u32 character = lds16(p + sprite_part::kCharacter), control = lds16(p + sprite_part::kControl);
        const u32 hw = half(ld16(p + sprite_part::kWidth)), hh = half(ld16(p + sprite_part::kHeight));
        const u32 x0 = lds16(p + sprite_part::kOffsetX), y0 = lds16(p + sprite_part::kOffsetY);
        st16(r[14] + record::kZoomWord, ld16(r[14] + record::kZoomFactor));
        const u32 k = lds16(r[14] + record::kZoomWord);
        const u32 s = k * r[11], c = k * r[10];
        const u32 sx = lds16(r[14] + record::kScreenX), sy = lds16(r[14] + record::kScreenY);
        const u32 xl = x0 - hw, xr = x0 + hw, yt = y0 - hh, yb = y0 + hh;
        // Corners run top left, top right, bottom right, bottom left. Part offsets are included
        // before the turn, so the parts keep their places relative to each other.
        const u32 us[4] = {xl, xr, xr, xl}, vs[4] = {yt, yt, yb, yb};
        for (u32 n = 0; n < 4; n++) {
            st16(f + kCorners + 4 * n, sx + high(c * us[n] - s * vs[n]));
            st16(f + kCorners + 4 * n + 2, sy + high(s * us[n] + c * vs[n]));
        }

        block(ctx, tm, {a + 292, a + 310, 20});
        // Both pushes land below f, so the corner addresses stay valid; the 8 added to r15 after
        // the call drops them.
        push(ctx, f + kCorners);
        push(ctx, character);
        r[4] = ld16(r[14] + record::kPriorityWord);
        r[5] = control;
        r[6] = mode;
        r[7] = colour;
        branch_poll(ctx, tm);
        call(ctx, f_0605C658, a + 314);
        block(ctx, tm, {a + 314, a + 320, 5});
        r[15] += 8;
        r[12] = (r[12] - 1) & 0xFFFF;
        branch_poll(ctx, tm);
    }

    block(ctx, tm, {a + 322, a + 344, 22});
    restore_all(ctx, kFrame);
}

} // namespace p_mnk
