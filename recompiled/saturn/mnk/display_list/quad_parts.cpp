// Quad parts: rectangles of the record's plane turned by its angle, zoomed
// by the size word over the depth and drawn as distorted sprites with their
// own draw modes and colour offsets. The layered form puts every part at its
// own depth and ranks it less the record's depth bias; the flat form draws
// every part at the record's depth and only ranks it at its own; the spun
// form also turns each rectangle about its centre by the part's own angle.
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

// Walks a record's part list and draws each part as one four-cornered sprite, unless its drawing
// depth fails the near cut. A second, ranking depth sets the record's priority word, then
// zoom_and_project refreshes the record's zoom and screen words, and the corners are built from
// those and passed to f_0605C658. The order matters because later steps read these words back from
// the record. The layered and flat forms share quad_parts; the spun form has its own loop and
// works out its corners in place.
Routine r_0600CA5A{module, 0x0600CA5A, f_0600CA5A, 318};
Routine r_0600D072{module, 0x0600D072, f_0600D072, 302};
Routine r_0600CCD6{module, 0x0600CCD6, f_0600CCD6, 462};

namespace {
using namespace draw_frame;

// The zoom at depth z into the record, then the record's position projected
// at z into the frame's screen words and the record's.
void zoom_and_project(SH2Context& ctx, const Timing& tm, u32 rec, u32 z, u32 vector, u32 screen, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 8, 8});
    // Both callers have already checked that z is greater than the near cut, so the size word is
    // not scaled by a depth at or below it.
    r[4] = lds16(rec + record::kZoomFactor) << 8;
    r[5] = z;
    branch_poll(ctx, tm);
    call(ctx, f_0605B2E0, at + 12);

    block(ctx, tm, {at + 12, at + 42, 30});
    // Only the low 16 bits of the result are kept, and the callers load them back with sign
    // extension as their scale.
    st16(rec + record::kZoomWord, r[0]);
    st32(vector, ld32(rec + record::kPositionX) - ld32(kCameraX));
    st32(vector + 4, ld32(rec + record::kPositionY) - ld32(kCameraY));
    st32(vector + 8, z);
    r[4] = vector;
    r[5] = screen;
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, at + 46);

    block(ctx, tm, {at + 46, at + 54, 9});
    // Rewritten for each part that is drawn, so after the loop the record keeps the last drawn
    // part's position.
    st16(rec + record::kScreenX, ld16(screen));
    st16(rec + record::kScreenY, ld16(screen + 2));
}

// The layered and flat forms' locals; the flat form swaps the first two.
namespace quad {
// The locals fill the frame to its end: screen words at 40, 16 bytes of corners at 44, and the
// vector at 60 + 12 = 72. Offsets 8 and 12 hold the cosine and the sine.
constexpr u32 kFrame = 72;
constexpr u32 kOffsetY = 16, kControl = 20, kMode = 24, kOffsetX = 28, kCharacter = 32, kZoom = 36;
constexpr u32 kScreen = 40, kCorners = 44, kVector = 60;
} // namespace quad

// Both forms use the same offsets from a, the address of the routine being run. The layered flag
// picks the places of two locals, whether the part's offset enters the drawing depth, and which
// depth is ranked.
void quad_parts(SH2Context& ctx, const Timing& tm, u32 a, bool layered) {
    u32* r = ctx.r;
    using namespace quad;
    const u32 corner_address = layered ? 0 : 4, counter = layered ? 4 : 0;

    block(ctx, tm, {a, a + 58, 54});
    save_all(ctx, kFrame);
    const u32 f = r[15];
    r[14] = r[4];
    r[13] = part_list(r[14]);
    // The high byte picks one of 256 directions of two bytes each: angle 0x4000 gives index 64,
    // byte offset 128. It is read once, so the whole list shares one direction.
    const u32 i = ld16(r[14] + record::kAngleWord) >> 8;
    st32(f + 8, lds16(kDirectionYTable + 2 * i));
    st32(f + 12, lds16(kDirectionXTable + 2 * i));
    st16(f + counter, ld16(r[13]));
    r[13] += 2;
    st32(f + corner_address, f + kCorners);

    for (;;) {
        block(ctx, tm, {a + 60, a + 66, 5});
        if (ld16(f + counter) == 0) break;

        block(ctx, tm, {a + 68, a + 100, 36});
        const u32 p = r[13];
        // Moved on before the depth test, so a part that is not drawn is still stepped over; p
        // keeps the current part.
        r[13] += quad_part::kSize;
        st16(f + kCharacter, ld16(p + quad_part::kCharacter));
        st16(f + kControl, ld16(p + quad_part::kControl));
        st16(f + kMode, ld16(p + quad_part::kMode) | ld16(r[14] + record::kModeWord));
        r[9] = part_colour(lds16(r[14] + record::kColourWord), p);
        block(ctx, tm, {a + 102, a + 130, 30});
        r[12] = half(ld16(p + quad_part::kWidth));
        r[11] = half(ld16(p + quad_part::kHeight));
        st16(f + kOffsetX, ld16(p + quad_part::kOffsetX));
        st16(f + kOffsetY, ld16(p + quad_part::kOffsetY));
        draw_frame::depth_word(ctx, tm, lds16(p + quad_part::kDepthOffset), a + 140);
        r[8] = r[0];

        block(ctx, tm, {a + 156, a + 170, 12});
        // r10 is the drawing depth and d below the ranking depth. With camera Z 300, record Z 100,
        // part offset 20 and bias 5, the layered form draws at 180 and ranks at 175, while the
        // flat form draws at 200 and ranks at 180.
        r[10] = ld32(kCameraZ) - ld32(r[14] + record::kPositionZ);
        if (layered) r[10] -= r[8];
        // A depth equal to the cut is dropped too. In the flat form the part's own offset plays no
        // part in this test.
        if (i32(r[10]) > i32(kNearCut)) {
            u32 d;
            if (layered) {
                draw_frame::depth_word(ctx, tm, lds16(r[14] + record::kDepthBias), a + 184);
                block(ctx, tm, {a + 200, a + 202, 2});
                d = r[10] - r[0];
            } else {
                block(ctx, tm, {a + 172, a + 182, 10});
                d = ld32(kCameraZ) - (ld32(r[14] + record::kPositionZ) + r[8]);
            }
            // Has to be stored before the draw call below, which takes its level from this word.
            st16(r[14] + record::kPriorityWord, priority_ladder(ctx, tm, d, a + 204));
            zoom_and_project(ctx, tm, r[14], r[10], f + kVector, f + kScreen, a + 290);

            block(ctx, tm, {a + 346, a + 392, 44});
            const u32 k = lds16(r[14] + record::kZoomWord);
            st32(f + kZoom, k);
            // These five words go to f_06011F48 with the centre and the scaled sine and cosine.
            // Locals are reached through f from here on, because each push moves r15.
            push(ctx, ld32(f + corner_address));
            push(ctx, r[11]);
            push(ctx, r[12]);
            push(ctx, lds16(f + kOffsetY));
            push(ctx, lds16(f + kOffsetX));
            r[4] = lds16(f + kScreen);
            r[5] = lds16(f + kScreen + 2);
            r[6] = ld32(f + 12) * k;
            r[7] = ld32(f + 8) * k;
            branch_poll(ctx, tm);
            call(ctx, f_06011F48, a + 396);

            block(ctx, tm, {a + 396, a + 420, 24});
            push(ctx, ld32(f + corner_address));
            push(ctx, lds16(f + kCharacter));
            r[4] = ld16(r[14] + record::kPriorityWord);
            r[5] = lds16(f + kControl);
            r[6] = lds16(f + kMode);
            r[7] = r[9];
            branch_poll(ctx, tm);
            call(ctx, f_0605C658, a + 424);
            block(ctx, tm, {a + 424, a + 426, 2});
            // Drops both calls' arguments at once: five words for the corners and two for the
            // sprite, 7 * 4 = 28 bytes.
            r[15] += 28;
        }
        block(ctx, tm, {a + 428, a + 438, 7});
        st16(f + counter, ld16(f + counter) - 1);
        branch_poll(ctx, tm);
    }

    block(ctx, tm, {a + 440, a + 462, 22});
    restore_all(ctx, kFrame);
}

} // namespace

// Layered form: the part's offset changes its size and screen position as well as its rank.
void f_0600CA5A(SH2Context& ctx) {
    enter(ctx, r_0600CA5A);
    quad_parts(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain), 0x0600CA5A, true);
}

// Flat form: the part's offset changes only its rank, so parts at different offsets keep a common
// scale.
void f_0600D072(SH2Context& ctx) {
    enter(ctx, r_0600D072);
    quad_parts(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain), 0x0600D072, false);
}

namespace {
// The spun form's locals.
namespace spin {
// Again the vector closes the frame, 76 + 12 = 88, after the screen words at 56 and the corners at
// 60.
constexpr u32 kFrame = 88;
constexpr u32 kOffsetY = 0, kOffsetX = 4, kPartCosine = 8, kSine = 12, kCosine = 16;
constexpr u32 kCornerD = 20, kCornerC = 24, kCornerB = 28, kCounter = 32, kPartSine = 36;
constexpr u32 kControl = 40, kMode = 44, kCharacter = 48, kColour = 52;
constexpr u32 kScreen = 56, kCorners = 60, kVector = 76;
} // namespace spin
} // namespace

void f_0600CCD6(SH2Context& ctx) {
    enter(ctx, r_0600CCD6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    using namespace spin;
    constexpr u32 a = 0x0600CCD6;

    block(ctx, tm, {a, a + 44, 44});
    save_all(ctx, kFrame);
    const u32 f = r[15];
    r[14] = r[4];
    r[13] = part_list(r[14]);
    st16(f + kCounter, ld16(r[13]));
    r[13] += 2;
    st32(f + kCornerB, f + kCorners + 4);
    st32(f + kCornerC, f + kCorners + 8);
    st32(f + kCornerD, f + kCorners + 12);

    for (;;) {
        block(ctx, tm, {a + 46, a + 52, 5});
        if (ld16(f + kCounter) == 0) break;

        block(ctx, tm, {a + 54, a + 80, 30});
        const u32 p = r[13];
        r[13] += quad_part::kSpinSize;
        st16(f + kCharacter, ld16(p + quad_part::kCharacter));
        st16(f + kControl, ld16(p + quad_part::kControl));
        st16(f + kMode, ld16(p + quad_part::kMode) | ld16(r[14] + record::kModeWord));
        // Kept in the frame rather than in r9 as in quad_parts, because r9 holds the part's angle
        // offset here.
        st16(f + kColour, part_colour(lds16(r[14] + record::kColourWord), p));

        block(ctx, tm, {a + 82, a + 110, 30});
        r[12] = half(ld16(p + quad_part::kWidth));
        r[11] = half(ld16(p + quad_part::kHeight));
        st16(f + kOffsetX, ld16(p + quad_part::kOffsetX));
        st16(f + kOffsetY, ld16(p + quad_part::kOffsetY));
        const u32 depth_offset = lds16(p + quad_part::kDepthOffset);
        r[9] = ld16(p + quad_part::kAngleOffset);
        draw_frame::depth_word(ctx, tm, depth_offset, a + 120);

        block(ctx, tm, {a + 136, a + 190, 52});
        // Uses the part's offset from r0 at once, since the bias conversion below leaves its own
        // result there.
        r[10] = ld32(kCameraZ) - (ld32(r[14] + record::kPositionZ) + r[0]);
        const u32 angle = ld16(r[14] + record::kAngleWord);
        // The angles are added before the shift, so low bytes can carry, and the mask wraps a full
        // turn: 0xF000 + 0x2000 becomes 0x1000, index 16 rather than 272.
        const u32 i1 = angle >> 8, i2 = ((angle + r[9]) & 0xFFFF) >> 8;
        st32(f + kSine, lds16(kDirectionXTable + 2 * i1));
        st32(f + kCosine, lds16(kDirectionYTable + 2 * i1));
        st32(f + kPartSine, lds16(kDirectionXTable + 2 * i2));
        st32(f + kPartCosine, lds16(kDirectionYTable + 2 * i2));
        if (i32(r[10]) > i32(kNearCut)) {
            draw_frame::depth_word(ctx, tm, lds16(r[14] + record::kDepthBias), a + 200);
            block(ctx, tm, {a + 216, a + 218, 2});
            const u32 d = r[10] - r[0];
            st16(r[14] + record::kPriorityWord, priority_ladder(ctx, tm, d, a + 220));
            zoom_and_project(ctx, tm, r[14], r[10], f + kVector, f + kScreen, a + 306);

            block(ctx, tm, {a + 364, a + 560, 180});
            const u32 s = lds16(r[14] + record::kZoomWord);
            const u32 sc1 = s * ld32(f + kCosine), ss1 = s * ld32(f + kSine);
            const u32 sc2 = s * ld32(f + kPartCosine), ss2 = s * ld32(f + kPartSine);
            const u32 ox = lds16(f + kOffsetX), oy = lds16(f + kOffsetY);
            // The part's centre, turned about the record's position by the record's angle alone.
            const u32 px = sc1 * ox - ss1 * oy, py = ss1 * ox + sc1 * oy;
            // Half the width and half the height as vectors, turned by the record's and the part's
            // angles together, so the part's own angle moves the corners but not the centre.
            const u32 ux = sc2 * r[12], uy = ss2 * r[12];
            const u32 vx = 0 - ss2 * r[11], vy = sc2 * r[11];
            const u32 x = lds16(f + kScreen), y = lds16(f + kScreen + 2);
            // Corners run round the edge, so neighbours share a side. With p = (10, 0), u = (4, 0)
            // and v = (0, 3) they are (6, -3), (14, -3), (14, 3) and (6, 3).
            const u32 cx[4] = {px - ux - vx, px + ux - vx, px + ux + vx, px - ux + vx};
            const u32 cy[4] = {py - uy - vy, py + uy - vy, py + uy + vy, py - uy + vy};
            for (u32 k = 0; k < 4; k++) {
                // high() is applied once to each finished sum, not to p, u and v separately, so
                // their reductions cannot add up.
                st16(f + kCorners + 4 * k, x + high(cx[k]));
                st16(f + kCorners + 4 * k + 2, y + high(cy[k]));
            }

            block(ctx, tm, {a + 562, a + 584, 24});
            push(ctx, f + kCorners);
            push(ctx, lds16(f + kCharacter));
            r[4] = ld16(r[14] + record::kPriorityWord);
            r[5] = lds16(f + kControl);
            r[6] = lds16(f + kMode);
            r[7] = lds16(f + kColour);
            branch_poll(ctx, tm);
            call(ctx, f_0605C658, a + 588);
            block(ctx, tm, {a + 588, a + 590, 2});
            // Only the sprite call pushed arguments here, two words, so 8 bytes are dropped.
            r[15] += 8;
        }
        block(ctx, tm, {a + 592, a + 602, 7});
        st16(f + kCounter, ld16(f + kCounter) - 1);
        branch_poll(ctx, tm);
    }

    block(ctx, tm, {a + 604, a + 626, 22});
    restore_all(ctx, kFrame);
}

} // namespace p_mnk
