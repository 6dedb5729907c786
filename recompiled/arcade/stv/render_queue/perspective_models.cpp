// Records drawn as models of flat parts in perspective: every part of the
// record's part list one distorted sprite about the record's projected
// position, turned by its heading, culled at 16.0 in front of the camera, its
// draw priority taken from its depth band and its size from its depth. The
// five routines differ in their entries' length, in which depth culls,
// scales, projects and orders a part, and in how the corners are turned.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/depth_bands.h"
#include "recompiled/arcade/stv/render_queue/draw_arithmetic.h"
#include "recompiled/arcade/stv/render_queue/draw_frame.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

// Turns each record into distorted-sprite commands, all five entry points passing a Member
// description to one shared loop, draw_model. For each part the loop decodes the entry, finds its
// depth and culls it, then stores priority, scale where enabled and screen position in the record
// before building four corners for f_06058EB0. The record is thus working storage as well as
// input: the last part drawn leaves its values there. Scale must be stored before the corners are
// built, because they read it back.
Routine r_0600C220{module, 0x0600C220, f_0600C220, 239};
Routine r_0600C442{module, 0x0600C442, f_0600C442, 357};
Routine r_0600C75E{module, 0x0600C75E, f_0600C75E, 281};
Routine r_0600C9DA{module, 0x0600C9DA, f_0600C9DA, 422};
Routine r_0600CD76{module, 0x0600CD76, f_0600CD76, 264};

namespace {
using namespace render_queue;

// The high long of the double 65536.0, whose low long is zero.
constexpr u32 kDouble65536High = 0x40F00000;

constexpr u32 kNearLimit = 0x00100000; // 16.0: nearer parts are not drawn
constexpr u32 kFixedColourMask = 0x7FF;
constexpr u32 kFixedColour = 0x500;

// shared_call leaves the turning to f_0601198C, two_scales stretches the part's two axes
// separately before the turn, and two_turns also turns the part about its own centre.
enum class Corners { shared_call, two_scales, two_turns };

struct Member {
    u32 entry;         // the routine's address, for its blocks and returns
    u32 frame;         // bytes
    // Seven words hold character, control, width, height and the x, y and z offsets; nine insert
    // mode and colour after control; ten append the part's own turn.
    u32 entry_words;   // 7, 9 or 10
    bool part_mode;    // draw-mode bits and colour offset in the entry
    bool biased_band;  // band depth less the record's depth bias
    bool record_depth; // cull, scale and project at the record's depth
    bool scales;       // the perspective scale step
    Corners corners;
};

// Frame slots (the layout is the routines' own).
namespace frame {
constexpr u32 kVector = 0;   // three longs
constexpr u32 kScreen = 12;  // two words
// The corners end at byte 32, so Member::frame must never be smaller than that.
constexpr u32 kCorners = 16; // eight words
} // namespace frame

// w × 65536 through the run-time doubles, in the 16 bytes below r15.
u32 whole_to_fixed(SH2Context& ctx, const Timing& tm, u32 w, u32 ret) {
    ctx.r[15] -= 16;
    const u32 area = ctx.r[15];
    push(ctx, area);
    ctx.r[0] = w;
    polled_call(ctx, tm, f_06053BF4, ret);
    // The stack grows down and the SH-2 is big-endian, so the low long goes first to leave the
    // double in memory order.
    push(ctx, 0);
    push(ctx, kDouble65536High);
    push(ctx, area + 8);
    polled_call(ctx, tm, f_06053CEC, ret + 8);
    polled_call(ctx, tm, f_06053B68, ret + 12);
    return ctx.r[0];
}

// Corner (u, v) of the four in drawing order, from the half extents.
void store_corners(u32 buffer, u32 sx, u32 sy, u32 xo, u32 yo, u32 hw, u32 hh, u32 cx, u32 sxf, u32 cy,
                   u32 syf) {
    // Offsets and extents are signed values carried in u32: sums and products wrap, and high_half
    // brings the sign back.
    const u32 x1 = xo - hw, x2 = xo + hw, y1 = yo - hh, y2 = yo + hh;
    const u32 corners[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (u32 k = 0; k < 4; k++) {
        const u32 X = corners[k][0], Y = corners[k][1];
        // Each axis is scaled before the turn, and the sum is rounded once, downward. With cx =
        // 0x8000 and syf = 0, X = 3 gives 1 but X = -3 gives -2.
        st16(buffer + 4 * k, sx + high_half(cx * X - syf * Y));
        st16(buffer + 4 * k + 2, sy + high_half(sxf * X + cy * Y));
    }
}

void draw_model(SH2Context& ctx, const Timing& tm, const Member& m) {
    u32* r = ctx.r;
    const u32 at = m.entry;
    block_issue_at(ctx, tm, at, at + 0x2E);
    const u32 f = open_draw_frame(ctx, m.frame);
    r[14] = r[4];
    r[13] = ld32(ld32(r[14] + sprite::kPatternTable) + 4 * (ld16(r[14] + sprite::kPattern) - 1));
    r[12] = ld16(r[13]); // the count
    r[13] += 2;
    u32 s = 0, c = 0;
    if (m.corners != Corners::two_turns) {
        // The heading's high byte picks one of 256 directions: 0x4080 reads entry 0x40, at byte
        // 0x80 of each table.
        const u32 d = ld16(r[14] + sprite::kAngle) >> 8;
        s = lds16(kDirectionXTable + 2 * d);
        c = lds16(kDirectionYTable + 2 * d);
    }
    while (u16(r[12]) != 0) {
        block_issue_at(ctx, tm, at + 0x30, at + 0x5E);
        const u32 e = r[13];
        // The cursor moves on before the depth test, so a culled part is still stepped over.
        r[13] += 2 * m.entry_words;
        const u32 base = m.part_mode ? 4 : 2; // width's word
        const u32 character = lds16(e);
        const u32 control = lds16(e + 2);
        u32 mode = lds16(r[14] + sprite::kDrawMode);
        u32 colour = lds16(r[14] + sprite::kColour);
        if (m.part_mode) {
            mode |= lds16(e + 4);
            // A colour such as 0xC500, whose low 11 bits are 0x500, is kept as it is; others take
            // the part's offset.
            if ((colour & kFixedColourMask) != kFixedColour) colour += lds16(e + 6);
        }
        const u32 hw = half_toward_zero(lds16(e + 2 * base));
        const u32 hh = half_toward_zero(lds16(e + 2 * base + 2));
        const u32 xo = lds16(e + 2 * base + 4);
        const u32 yo = lds16(e + 2 * base + 6);
        const u32 zo = whole_to_fixed(ctx, tm, lds16(e + 2 * base + 8), at + 0x62);
        block_issue_at(ctx, tm, at + 0x72, at + 0x88);
        u32 s2 = 0, c2 = 0;
        if (m.corners == Corners::two_turns) {
            const u32 heading = ld16(r[14] + sprite::kAngle);
            const u32 d1 = heading >> 8;
            s = lds16(kDirectionXTable + 2 * d1);
            c = lds16(kDirectionYTable + 2 * d1);
            // The turn is added before the low byte is dropped, so fractions carry, and the sum
            // wraps at a full circle: 0xF000 + 0x2000 gives entry 0x10.
            const u32 d2 = u16(heading + lds16(e + 18)) >> 8;
            s2 = lds16(kDirectionXTable + 2 * d2);
            c2 = lds16(kDirectionYTable + 2 * d2);
        }
        const u32 part_depth = ld32(kCameraZ) - (ld32(r[14] + sprite::kZ) + zo);
        // With record_depth the parts share one cull, scale and projection depth, while the
        // priority band below still follows each part's own.
        const u32 depth = m.record_depth ? ld32(kCameraZ) - ld32(r[14] + sprite::kZ) : part_depth;
        // The signed test also rejects parts behind the camera, and a depth of exactly 16.0 is
        // culled.
        if (i32(depth) > i32(kNearLimit)) {
            u32 band = part_depth;
            // The bias is in whole units and affects ordering alone: a positive one bands the part
            // as nearer without changing its scale or projection.
            if (m.biased_band) band -= whole_to_fixed(ctx, tm, lds16(r[14] + sprite::kDepthBias), at + 0x8C);
            block_issue_at(ctx, tm, at + 0x9C, at + 0xBA);
            st16(r[14] + sprite::kPriority, depth_level(ctx, tm, band, at + 0xA0));
            if (m.scales) {
                block_issue_at(ctx, tm, at + 0xBC, at + 0xC8);
                // Shifting turns the 8.8 size word into a 16.16 numerator: 0x0180 becomes
                // 0x00018000, or 1.5.
                r[4] = lds16(r[14] + sprite::kSizeWord) << 8;
                r[5] = depth;
                polled_call(ctx, tm, f_06057B38, at + 0xCC);
                st16(r[14] + sprite::kScale, r[0]);
            }
            block_issue_at(ctx, tm, at + 0xCC, at + 0xF6);
            // The x and y are the record's, not the part's; part offsets enter only when the
            // corners are built.
            st32(f + frame::kVector, ld32(r[14] + sprite::kX) - ld32(kCameraX));
            st32(f + frame::kVector + 4, ld32(r[14] + sprite::kY) - ld32(kCameraY));
            st32(f + frame::kVector + 8, depth);
            r[4] = f + frame::kVector;
            r[5] = f + frame::kScreen;
            branch_poll(ctx, tm);
            call(ctx, f_06004120, at + 0xFA);
            block_issue_at(ctx, tm, at + 0xFA, at + 0x120);
            st16(r[14] + sprite::kScreenX, ld16(f + frame::kScreen));
            st16(r[14] + sprite::kScreenY, ld16(f + frame::kScreen + 2));
            const u32 sx = lds16(f + frame::kScreen), sy = lds16(f + frame::kScreen + 2);
            const u32 buffer = f + frame::kCorners;
            u32 arguments = 8;
            switch (m.corners) {
            case Corners::shared_call: {
                const u32 k = lds16(r[14] + sprite::kScale);
                push(ctx, buffer);
                push(ctx, hh);
                push(ctx, hw);
                push(ctx, yo);
                push(ctx, xo);
                r[4] = sx;
                r[5] = sy;
                r[6] = k * s;
                r[7] = k * c;
                ctx.macl = r[7];
                polled_call(ctx, tm, f_0601198C, at + 0x124);
                // These five longs stay on the stack under the two pushed for the sprite call, so
                // 28 bytes are removed together at the end.
                arguments = 28;
                break;
            }
            case Corners::two_scales: {
                // This member runs no scale step, so kScale is whatever the record already held.
                const u32 kx = lds16(r[14] + sprite::kSizeWord), ky = lds16(r[14] + sprite::kScale);
                store_corners(buffer, sx, sy, xo, yo, hw, hh, kx * c, kx * s, ky * c, ky * s);
                break;
            }
            case Corners::two_turns: {
                const u32 k = lds16(r[14] + sprite::kScale);
                const u32 a = k * s, bh = k * c, cp = k * s2, dp = k * c2;
                const u32 uv[4][2] = {{0 - hw, 0 - hh}, {hw, 0 - hh}, {hw, hh}, {0 - hw, hh}};
                for (u32 i = 0; i < 4; i++) {
                    const u32 u = uv[i][0], v = uv[i][1];
                    // The part's offset turns by the heading alone, while its half extents turn by
                    // heading plus the part's own turn, so the part spins in place.
                    st16(buffer + 4 * i, sx + high_half(bh * xo - a * yo + dp * u - cp * v));
                    st16(buffer + 4 * i + 2, sy + high_half(a * xo + bh * yo + cp * u + dp * v));
                }
                break;
            }
            }
            block_issue_at(ctx, tm, at + 0x124, at + 0x140);
            push(ctx, buffer);
            push(ctx, character);
            r[4] = ld16(r[14] + sprite::kPriority);
            r[5] = control;
            r[6] = mode;
            r[7] = colour;
            polled_call(ctx, tm, f_06058EB0, at + 0x144);
            r[15] += arguments;
        }
        block_issue_at(ctx, tm, at + 0x144, at + 0x14A);
        r[12] -= 1;
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, at + 0x14C, at + 0x166);
    close_draw_frame(ctx, m.frame);
}
} // namespace

void f_0600C220(SH2Context& ctx) {
    enter(ctx, r_0600C220);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    // Cull, scale and band all use the part's own depth.
    draw_model(ctx, tm, {0x0600C220, 64, 7, false, false, false, true, Corners::shared_call});
}

void f_0600C442(SH2Context& ctx) {
    enter(ctx, r_0600C442);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    // The part's depth decides its cull, band and projection but not its size.
    draw_model(ctx, tm, {0x0600C442, 104, 7, false, false, false, false, Corners::two_scales});
}

void f_0600C75E(SH2Context& ctx) {
    enter(ctx, r_0600C75E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    // Like f_0600C220, but with mode and colour in each entry and the record's bias in the band.
    draw_model(ctx, tm, {0x0600C75E, 72, 9, true, true, false, true, Corners::shared_call});
}

void f_0600C9DA(SH2Context& ctx) {
    enter(ctx, r_0600C9DA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    // The only member with ten-word entries, needed for the turn word that two_turns reads at byte
    // 18.
    draw_model(ctx, tm, {0x0600C9DA, 88, 10, true, true, false, true, Corners::two_turns});
}

void f_0600CD76(SH2Context& ctx) {
    enter(ctx, r_0600CD76);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    // One depth for the whole record keeps its parts at a common scale, and they are culled
    // together or not at all.
    draw_model(ctx, tm, {0x0600CD76, 72, 9, true, false, true, true, Corners::shared_call});
}

} // namespace p_stv
