// The charged web's wire figure, rebuilt in web_points every frame it is
// drawn: a cone of eight spokes to a spinning ring ahead of the ship (states
// 0, 3, 5), three spinning rings about the ship (state 1) or a dome of a ring
// and two half rings (states 2, 4), turned, moved to the ship and drawn as
// straight segments.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/lock_on_phases.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

namespace {
constexpr u32 kSegmentStyleWord = 0x01000000;
// After the shift by 8 below, this cap leaves a radius of at most 0xFF00, which still fits in 16
// bits.
constexpr i32 kLargestConeRadius = 0x00FF0000;
constexpr u32 kQuarterTurn = 64;

u32 point(u32 j) {
    return kWebPoints + 12 * j;
}

void set_point(u32 j, u32 x, u32 y, u32 z) {
    st32(point(j), x);
    st32(point(j) + 4, y);
    st32(point(j) + 8, z);
}
void points_call(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 a, u32 b, u32 c, u32 d, u32 ret) {
    block(ctx, tm, 5);
    ctx.r[4] = a;
    ctx.r[5] = b;
    ctx.r[6] = c;
    ctx.r[7] = d;
    polled_call(ctx, tm, routine, ret);
}
// A chain of segments; its style word stays on the stack until the figure ends.
void segments(SH2Context& ctx, const Timing& tm, u32 first, u32 count, u32 style, u32 hub, u32 ret) {
    block(ctx, tm, 6);
    // Not popped here: each call leaves four bytes on the stack, and draw_web() counts them in the
    // amount it adds back at the end of a case.
    push(ctx, kSegmentStyleWord);
    ctx.r[4] = first;
    ctx.r[5] = count;
    ctx.r[6] = style;
    ctx.r[7] = hub;
    polled_call(ctx, tm, f_0600F46C, ret);
}
} // namespace

// Builds the figure around the origin, turns it, moves it to the ship's position and only then
// draws it; moving first would swing it about the wrong centre. Stack arguments stay pushed until
// the case ends, so a change in the number of pushes or segments() calls must change the final
// r[15] adjustment too. States above 5 draw nothing.
void draw_web(SH2Context& ctx, const Timing& tm, u32 ship, u32 frame, u32 style) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    // Read before the cone case reuses the first frame word for a point address.
    const u32 range = ld16(frame);
    st32(frame + 12, ld16(frame + 8));
    st16(frame + 4, range << 8);
    const u32 rr = ld16(frame + 4);
    const u32 p = current_player();
    const u32 s = ld16(kAppliedState + 2 * p);
    // The low half of the big-endian frame counter. Only the low byte of the spin is used as an
    // angle, so its wrap at 65536 causes no jump.
    const u32 spin = lds16(kFrameCounter + 2);
    const u32 aim = u32(i32(lds16(kWebAimAngle + 2 * p)) >> 8);
    const u32 ship_at = ship + slot::kPosition;

    switch (s) {
    case 0:
    case 3:
    case 5: {
        const u32 a = fix_through_doubles(ctx, tm, range, f_0605740C, 0x0601DDD0);
        block(ctx, tm, 20);
        set_point(0, ld32(ship_at), ld32(ship_at + 4) - a, ld32(ship_at + 8));
        set_point(1, ld32(ship_at), ld32(ship_at + 4), ld32(ship_at + 8));
        st32(frame, point(1));
        r[4] = ld32(frame + 12);
        polled_call(ctx, tm, f_0600419C, 0x0601DE1C);
        block(ctx, tm, 3);
        r[4] = a;
        r[5] = r[0];
        polled_call(ctx, tm, f_0605B2CC, 0x0601DE26);
        block(ctx, tm, 12);
        const u32 big = i32(r[0]) > kLargestConeRadius ? u32(kLargestConeRadius) : r[0];
        const u32 radius = u32(i32(big) >> 8);
        // Point 16 is a scratch centre for the ring, clear of the nine ring points at 2 to 10.
        set_point(16, 0, 0 - a, 0);
        push(ctx, point(2));
        push(ctx, 9);
        // Eight steps of 32 make the full 256, so the ninth point closes the ring on the first.
        points_call(ctx, tm, f_06021476, point(16), radius, spin & 0xFF, 32, 0x0601DE5C);
        points_call(ctx, tm, f_06021D0C, aim, 9, point(2), 0, 0x0601DE6C);
        points_call(ctx, tm, f_06021554, ship_at, 9, point(2), 0, 0x0601DE7A);
        // Starts at point 1, the ship's position, which is the hub of the spokes; the ring points
        // follow it directly.
        segments(ctx, tm, ld32(frame), 8, style, 1, 0x0601DE8E);
        block(ctx, tm, 2);
        // Two pushed arguments and one style word, 12 bytes.
        r[15] += 12;
        break;
    }
    case 1: {
        block(ctx, tm, 4);
        push(ctx, point(0));
        // One call lays out all 51 points. Sixteen steps of 16 make a turn, so each group of 17 is
        // a closed ring, starting at points 0, 17 and 34.
        points_call(ctx, tm, f_06021D64, rr, (spin * 5) & 0xFF, 16, 51, 0x0601DEB4);
        points_call(ctx, tm, f_06021CB0, kQuarterTurn, 17, point(17), 0, 0x0601DEC2);
        points_call(ctx, tm, f_06021C44, kQuarterTurn, 17, point(34), 0, 0x0601DED0);
        // The second and third rings spin in opposite directions; the first has its spin, five
        // times as fast, from its starting angle.
        points_call(ctx, tm, f_06021D0C, 0 - (spin & 0xFF), 17, point(17), 0, 0x0601DEE2);
        points_call(ctx, tm, f_06021D0C, spin & 0xFF, 17, point(34), 0, 0x0601DEF2);
        points_call(ctx, tm, f_06021554, ship_at, 51, point(0), 0, 0x0601DF00);
        segments(ctx, tm, point(0), 16, style, 0, 0x0601DF12);
        segments(ctx, tm, point(17), 16, style, 0, 0x0601DF24);
        segments(ctx, tm, point(34), 16, style, 0, 0x0601DF36);
        block(ctx, tm, 2);
        // One pushed argument and three style words.
        r[15] += 16;
        break;
    }
    case 2:
    case 4: {
        block(ctx, tm, 4);
        push(ctx, point(0));
        points_call(ctx, tm, f_06021DCC, rr, 192, 16, 17, 0x0601DF5A);
        push(ctx, point(17));
        // Nine points in steps of 16 from 192 run to 320, which is 64 after the wrap: half a turn.
        points_call(ctx, tm, f_06021D64, rr, 192, 16, 9, 0x0601DF6E);
        push(ctx, point(26));
        points_call(ctx, tm, f_06021D64, rr, 192, 16, 9, 0x0601DF82);
        points_call(ctx, tm, f_06021CB0, kQuarterTurn, 9, point(26), 0, 0x0601DF90);
        push(ctx, 1);
        push(ctx, point(0));
        points_call(ctx, tm, f_06021AFC, 0, (spin * 5) & 0xFF, aim, 35, 0x0601DFAE);
        points_call(ctx, tm, f_06021554, ship_at, 35, point(0), 0, 0x0601DFBC);
        // Twenty-five segments join points 0 to 25, so the ring and the first half ring are one
        // chain. The second half ring, points 26 to 34, needs its own.
        segments(ctx, tm, point(0), 25, style, 0, 0x0601DFCE);
        segments(ctx, tm, point(26), 8, style, 0, 0x0601DFE0);
        block(ctx, tm, 2);
        // Five pushed arguments and two style words.
        r[15] += 28;
        break;
    }
    default:
        break;
    }
}

} // namespace p_mnk
