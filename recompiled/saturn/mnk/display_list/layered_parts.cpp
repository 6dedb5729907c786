// Layered parts: every part lies at the record's depth moved by its own depth
// offset, is skipped at 16.0 or nearer, and is ranked and projected at that
// depth, all parts sharing the record's angle. The zoomed form scales each
// rectangle by the size word over its depth and has the corners turned by
// the library's corner routine; the other takes the size and zoom words as
// the two axes' factors and turns the corners itself.
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

// Draws a record's parts one after another as distorted sprites. For each part the depth offset
// becomes 16.16, the depth from the camera is formed and tested, the ladder ranks it, the record's
// position is projected, four corners are built and the sprite command is emitted. The record
// doubles as working storage: its priority and screen words are rewritten for each part drawn and
// keep the last one's values. Locals live in a 64-byte stack frame addressed from a fixed base,
// because r15 moves while arguments are pushed.
Routine r_0600C51C{module, 0x0600C51C, f_0600C51C, 238};
Routine r_0600C73E{module, 0x0600C73E, f_0600C73E, 398};

namespace {
using namespace draw_frame;

// The zoomed form's locals.
namespace zoomed {
constexpr u32 kFrame = 64;
constexpr u32 kCounter = 0, kCornerAddress = 4, kCosine = 8, kSine = 12;
constexpr u32 kOffsetX = 16, kControl = 20, kCharacter = 24, kOffsetY = 28;
// The last three are blocks: one x, y word pair, four such pairs and a vector of three longs,
// which ends exactly at the frame's 64 bytes.
constexpr u32 kScreen = 32, kCorners = 36, kVector = 52;
} // namespace zoomed

// The projection of the record's position at depth z into the frame's two
// screen words, which are copied into the record's.
void project_at(SH2Context& ctx, const Timing& tm, u32 rec, u32 vector, u32 screen, u32 z, u32 ret) {
    u32* r = ctx.r;
    st32(vector, ld32(rec + record::kPositionX) - ld32(kCameraX));
    st32(vector + 4, ld32(rec + record::kPositionY) - ld32(kCameraY));
    // z goes in unchanged because it is already a distance from the camera, while x and y have the
    // camera taken off here.
    st32(vector + 8, z);
    r[4] = vector;
    r[5] = screen;
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, ret);
    block(ctx, tm, {ret, ret + 8, 9});
    st16(rec + record::kScreenX, ld16(screen));
    st16(rec + record::kScreenY, ld16(screen + 2));
}

} // namespace

// The zoomed form, r4 being the record. The size word is its input; the zoom word is an output,
// replaced for each part drawn, so a value the caller put there is lost.
void f_0600C51C(SH2Context& ctx) {
    enter(ctx, r_0600C51C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    using namespace zoomed;

    block(ctx, tm, {0x0600C51C, 0x0600C55A, 50});
    save_all(ctx, kFrame);
    const u32 f = r[15];
    r[14] = r[4];
    // The pattern word is used unchecked and counts from 1; a 0 would read the long before the
    // table. The appenders in display_queue.cpp refuse such records.
    r[13] = part_list(r[14]);
    // An angle word of 0x4000 gives index 64, a quarter turn, and so the table word at offset 128.
    // The low byte has no effect.
    const u32 i = ld16(r[14] + record::kAngleWord) >> 8;
    st32(f + kCosine, lds16(kDirectionYTable + 2 * i));
    st32(f + kSine, lds16(kDirectionXTable + 2 * i));
    // The list opens with its part count, and a count of 0 draws nothing. The first part follows
    // directly behind that word.
    st16(f + kCounter, ld16(r[13]));
    r[13] += 2;
    st32(f + kCornerAddress, f + kCorners);

    for (;;) {
        block(ctx, tm, {0x0600C55C, 0x0600C562, 5});
        if (ld16(f + kCounter) == 0) break;

        block(ctx, tm, {0x0600C564, 0x0600C594, 40});
        const u32 p = r[13];
        // Advanced before the depth test, so that a skipped part still leaves r13 at the next one.
        r[13] += sprite_part::kDepthSize;
        st16(f + kCharacter, ld16(p + sprite_part::kCharacter));
        st16(f + kControl, ld16(p + sprite_part::kControl));
        // Halving drops the odd unit: a width of 15 gives 7 on each side of the centre.
        r[12] = half(ld16(p + sprite_part::kWidth));
        r[11] = half(ld16(p + sprite_part::kHeight));
        st16(f + kOffsetX, ld16(p + sprite_part::kOffsetX));
        st16(f + kOffsetY, ld16(p + sprite_part::kOffsetY));
        draw_frame::depth_word(ctx, tm, lds16(p + sprite_part::kDepthOffset), 0x0600C5A0);

        block(ctx, tm, {0x0600C5B0, 0x0600C5BE, 10});
        // A positive offset brings the part nearer. With the camera at 300.0, the record at 40.0
        // and an offset of 10 the depth is 250.0 and the level 419; without the offset they are
        // 260.0 and 414.
        r[10] = ld32(kCameraZ) - (ld32(r[14] + record::kPositionZ) + r[0]);
        // The comparison is signed, so parts behind the camera, whose depth is negative, are
        // skipped as well.
        if (i32(r[10]) > i32(kNearCut)) {
            st16(r[14] + record::kPriorityWord, priority_ladder(ctx, tm, r[10], 0x0600C5C0));

            block(ctx, tm, {0x0600C616, 0x0600C622, 8});
            r[4] = lds16(r[14] + record::kZoomFactor) << 8;
            r[5] = r[10];
            branch_poll(ctx, tm);
            call(ctx, f_0605B2E0, 0x0600C626);

            block(ctx, tm, {0x0600C626, 0x0600C64A, 24});
            // Kept as 16 bits and read back with its sign below, so a quotient of 0x8000 or more
            // would turn negative and mirror the part.
            st16(r[14] + record::kZoomWord, r[0]);
            project_at(ctx, tm, r[14], f + kVector, f + kScreen, r[10], 0x0600C64E);

            block(ctx, tm, {0x0600C658, 0x0600C692, 40});
            const u32 k = lds16(r[14] + record::kZoomWord);
            // Pushed last to first: the routine finds the x offset at r15, then the y offset, half
            // width, half height and the address for the corners. The part's offset is thus turned
            // and zoomed together with its rectangle.
            push(ctx, ld32(f + kCornerAddress));
            push(ctx, r[11]);
            push(ctx, r[12]);
            push(ctx, lds16(f + kOffsetY));
            push(ctx, lds16(f + kOffsetX));
            r[4] = lds16(f + kScreen);
            r[5] = lds16(f + kScreen + 2);
            r[6] = ld32(f + kSine) * k;
            r[7] = ld32(f + kCosine) * k;
            branch_poll(ctx, tm);
            call(ctx, f_06011F48, 0x0600C696);

            block(ctx, tm, {0x0600C696, 0x0600C6B8, 22});
            push(ctx, ld32(f + kCornerAddress));
            push(ctx, lds16(f + kCharacter));
            r[4] = ld16(r[14] + record::kPriorityWord);
            r[5] = lds16(f + kControl);
            r[6] = lds16(r[14] + record::kModeWord);
            r[7] = lds16(r[14] + record::kColourWord);
            branch_poll(ctx, tm);
            call(ctx, f_0605C658, 0x0600C6BC);
            block(ctx, tm, {0x0600C6BC, 0x0600C6BE, 2});
            // Drops both calls' stack arguments at once, five longs for the corners and two for
            // the sprite.
            r[15] += 28;
        }
        block(ctx, tm, {0x0600C6C0, 0x0600C6CA, 7});
        st16(f + kCounter, ld16(f + kCounter) - 1);
        branch_poll(ctx, tm);
    }

    block(ctx, tm, {0x0600C6CC, 0x0600C6E2, 22});
    restore_all(ctx, kFrame);
}

namespace {
// The two-factor form's locals.
namespace axes {
constexpr u32 kFrame = 64;
constexpr u32 kCounter = 0, kSine = 4, kCosine = 8, kCharacter = 12, kControl = 16;
constexpr u32 kScreen = 20, kCorners = 24, kVector = 40, kOffsets = 52;
} // namespace axes
} // namespace

// The two-factor form, r4 being the record. Depth affects only where a part lands and how it
// ranks, not its size: the size word scales x and the zoom word scales y, and both are only read,
// so they stay as the caller set them.
void f_0600C73E(SH2Context& ctx) {
    enter(ctx, r_0600C73E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    using namespace axes;

    block(ctx, tm, {0x0600C73E, 0x0600C77A, 50});
    save_all(ctx, kFrame);
    const u32 f = r[15];
    r[14] = r[4];
    r[13] = part_list(r[14]);
    const u32 i = ld16(r[14] + record::kAngleWord) >> 8;
    st32(f + kSine, lds16(kDirectionXTable + 2 * i));
    st32(f + kCosine, lds16(kDirectionYTable + 2 * i));
    st16(f + kCounter, ld16(r[13]));
    r[13] += 2;

    for (;;) {
        block(ctx, tm, {0x0600C77C, 0x0600C782, 5});
        if (ld16(f + kCounter) == 0) break;

        block(ctx, tm, {0x0600C784, 0x0600C7B0, 38});
        const u32 p = r[13];
        r[13] += sprite_part::kDepthSize;
        st16(f + kCharacter, ld16(p + sprite_part::kCharacter));
        st16(f + kControl, ld16(p + sprite_part::kControl));
        // These stay in C++ locals across the calls below, which are free to change the registers.
        const u32 hw = half(ld16(p + sprite_part::kWidth)), hh = half(ld16(p + sprite_part::kHeight));
        const u32 ox = lds16(p + sprite_part::kOffsetX), oy = lds16(p + sprite_part::kOffsetY);
        st16(f + kOffsets, ox);
        st16(f + kOffsets + 2, oy);
        draw_frame::depth_word(ctx, tm, lds16(p + sprite_part::kDepthOffset), 0x0600C7BC);

        block(ctx, tm, {0x0600C7CC, 0x0600C7DA, 10});
        r[10] = ld32(kCameraZ) - (ld32(r[14] + record::kPositionZ) + r[0]);
        if (i32(r[10]) > i32(kNearCut)) {
            st16(r[14] + record::kPriorityWord, priority_ladder(ctx, tm, r[10], 0x0600C7DC));

            block(ctx, tm, {0x0600C832, 0x0600C84C, 20});
            project_at(ctx, tm, r[14], f + kVector, f + kScreen, r[10], 0x0600C850);

            // Each axis's factor goes into the turn once: c sx and s sx along
            // the part's x, s sy and c sy along its y.
            block(ctx, tm, {0x0600C85A, 0x0600C98C, 160});
            const u32 s = ld32(f + kSine), c = ld32(f + kCosine);
            const u32 sx = lds16(r[14] + record::kZoomFactor), sy = lds16(r[14] + record::kZoomWord);
            const u32 cx = lds16(f + kScreen), cy = lds16(f + kScreen + 2);
            // Edges are taken about the record's position before turning. An x offset of 4 with a
            // half width of 12 runs from -8 to 16, so an offset part swings round the record and
            // not round its own centre.
            const u32 xl = ox - hw, xr = ox + hw, yt = oy - hh, yb = oy + hh;
            // Corners go round the rectangle from top left by top right and bottom right to bottom
            // left; another order would flip or twist the picture.
            const u32 us[4] = {xl, xr, xr, xl}, vs[4] = {yt, yt, yb, yb};
            for (u32 k = 0; k < 4; k++) {
                // The products wrap in 32 bits, which gives the same low bits as signed
                // arithmetic. Table word and factor together carry 16 fraction bits: 256 times 256
                // is 0x10000, so with a sine of 0 an edge at -8 comes back from high as -8.
                const u32 x = c * sx * us[k] - s * sy * vs[k];
                const u32 y = s * sx * us[k] + c * sy * vs[k];
                // high rounds downward, so a corner half a pixel left of the centre moves by -1
                // and one half a pixel right by 0.
                st16(f + kCorners + 4 * k, cx + high(x));
                st16(f + kCorners + 4 * k + 2, cy + high(y));
            }

            block(ctx, tm, {0x0600C98E, 0x0600C9AE, 22});
            push(ctx, f + kCorners);
            push(ctx, lds16(f + kCharacter));
            r[4] = ld16(r[14] + record::kPriorityWord);
            r[5] = lds16(f + kControl);
            r[6] = lds16(r[14] + record::kModeWord);
            r[7] = lds16(r[14] + record::kColourWord);
            branch_poll(ctx, tm);
            call(ctx, f_0605C658, 0x0600C9B2);
            block(ctx, tm, {0x0600C9B2, 0x0600C9B4, 2});
            // Only the sprite's two arguments were pushed here, as the corners were worked out
            // without a call.
            r[15] += 8;
        }
        block(ctx, tm, {0x0600C9B6, 0x0600C9C0, 7});
        // Skipped parts are counted down too, since the count covers the whole list.
        st16(f + kCounter, ld16(f + kCounter) - 1);
        branch_poll(ctx, tm);
    }

    block(ctx, tm, {0x0600C9C2, 0x0600C9D8, 22});
    restore_all(ctx, kFrame);
}

} // namespace p_mnk
