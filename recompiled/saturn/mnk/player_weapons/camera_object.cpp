// The camera object, run first among the objects each frame: it aims
// camera_target by camera_mode at the far view, the players' ships or a
// followed object, steps camera_position toward it by a length from the
// game image's step table (a zoom-in in two-player play waits 120 frames
// first), keeps the camera inside the stage field and publishes the visible
// area. Beside it, the link that makes it follow an object.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

// Declared here: their subsystems' headers bring names that clash with this file's.
void f_0602AE22(SH2Context& ctx);
void f_06056998(SH2Context& ctx);
void f_0605B2FC(SH2Context& ctx);

// Each call of f_0601D4AC chooses a target from kCameraMode, drops its fractions, moves the camera
// part of the way there, then limits the position and derives the visible area from it. f_0601D9A0
// changes the same state from outside, storing an object in the camera's slot and switching to a
// follow mode, which a later camera run acts on. Positions are 16.16 fixed point, and a larger z
// means a wider view.
Routine r_0601D4AC{module, 0x0601D4AC, f_0601D4AC, 602};
Routine r_0601D9A0{module, 0x0601D9A0, f_0601D9A0, 41};

namespace {
// The frame holds the step at 0x0C, five mode entries at 0x18 and the step lengths from 0x2C. That
// leaves 112 - 44 = 68 bytes for the lengths, two rows of 34, so a larger table needs a larger
// frame.
constexpr u32 kFrameSize = 112;
constexpr u32 kFrameWidths = 0x00; // dx and dy words of the two-player target
constexpr u32 kFrameStep = 0x0C;
constexpr u32 kFrameModeRows = 0x18;
constexpr u32 kFrameStepLengths = 0x2C;
constexpr u32 kStepRowSize = 34;
constexpr u32 kModeRowCount = 5;

constexpr u32 kFarZ = 0x02000000;
constexpr u32 kNearZ = 0x01000000;
constexpr u32 kMiddleZ = 0x01800000;
constexpr u32 kPanX = 0xB000; // 0.6875 of the room left to the field's edge
constexpr u32 kPanY = 0x7000; // 0.4375
constexpr u32 kFieldZ = 512;
constexpr u32 kShipXLimit = 0x130;
constexpr u32 kShipXLimitFixed = 0x01300000;
constexpr u32 kZoomDelay = 120;
constexpr u32 kOne = 0x10000;
constexpr u32 kLongestStep = 0x100000;
constexpr u32 kWhole = 0xFFFF0000;

// Camera object slot fields.
constexpr u32 kFollowed = 8;
constexpr u32 kSetUpWord = 0x5E;
constexpr u32 kPlayers = 0x70;
constexpr u32 kDelay = 0x7A;
constexpr u32 kFollowedKind = 0x99;

constexpr u32 kTargetY = kCameraTarget + 4, kTargetZ = kCameraTarget + 8;

u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}
u32 max_signed(u32 a, u32 b) {
    // The compare is signed because coordinates are kept in u32, where a negative value would
    // otherwise count as huge.
    return i32(a) > i32(b) ? a : b;
}

// One ship: its x held to the pan range and scaled to the room the camera's
// distance leaves.
void one_player_target(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    // The caller has counted exactly one player present, so if it is not player 0 it must be
    // player 1. kCurrentPlayer is changed as well and stays so after the return.
    const u32 p = ld8(kPlayerPresent) != 0 ? 0 : 1;
    st32(kCurrentPlayer, p);
    const u32 word = kShipWholePositions + 4 * p;
    r[4] = lds16(word);
    r[5] = kShipXLimit;
    polled_call(ctx, tm, f_0602AE22, 0x0601D5F6);
    block(ctx, tm, 8);
    // The held x is written back to the ship's whole position, so later readers of that word see
    // the limited value too.
    st16(word, r[0]);
    r[12] = r[0];
    // At camera z 256 the room is 256 * 0.6875 = 176. A ship at x 152, half of 304, then gives a
    // target x of 88, and a ship at 304 gives 176, the same limit publish_view sets.
    r[4] = (kFieldZ - lds16(kCameraZWhole)) * kPanX;
    r[5] = kShipXLimitFixed;
    polled_call(ctx, tm, f_0605B2E0, 0x0601D60E);
    block(ctx, tm, 2);
    r[11] = r[0];
    const u32 x = fix_through_doubles(ctx, tm, exts16(r[12]), f_060571A4, 0x0601D61C);
    block(ctx, tm, 3);
    r[4] = x;
    r[5] = r[11];
    polled_call(ctx, tm, f_0605B2CC, 0x0601D63A);
    block(ctx, tm, 2);
    st32(kCameraTarget, r[0]);
}

// Two ships: the camera backs off as they part or leave the centre line.
void two_player_target(SH2Context& ctx, const Timing& tm, u32 frame) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    const u32 x1 = lds16(kShipWholePositions), y1 = lds16(kShipWholePositions + 2);
    const u32 x2 = lds16(kShipWholePositions + 4), y2 = lds16(kShipWholePositions + 6);
    st16(frame + kFrameWidths, absolute(ctx, tm, x1 - x2, 0x0601D66A));
    const u32 a1 = absolute(ctx, tm, y1, 0x0601D674);
    block(ctx, tm, 2);
    r[12] = a1;
    const u32 a2 = absolute(ctx, tm, y2, 0x0601D680);
    block(ctx, tm, 6);
    // This is the greater distance from the centre line, not the gap between the ships: y values
    // of 100 and 90 give 100.
    st16(frame + kFrameWidths + 2, max_signed(r[12], a2));
    const i32 dx = i32(lds16(frame + kFrameWidths)), dy = i32(lds16(frame + kFrameWidths + 2));

    u32 zx;
    block(ctx, tm, 6);
    if (dx < 128) {
        zx = kNearZ;
    } else if (dx > 512) {
        block(ctx, tm, 2);
        zx = kFarZ;
    } else {
        // The slope is 2/3, which joins both ends without a jump: a gap of 128 gives z 256, 320
        // gives 256 + 192 * 2 / 3 = 384, and 512 gives 512.
        const u32 f = fix_through_doubles(ctx, tm, u32(dx - 128) * 2, f_060571A4, 0x0601D6B2);
        block(ctx, tm, 3);
        r[1] = f;
        r[0] = 3;
        polled_call(ctx, tm, f_06056594, 0x0601D6D2);
        block(ctx, tm, 2);
        zx = kNearZ + r[0];
    }
    r[12] = zx;
    u32 zy;
    block(ctx, tm, 6);
    if (dy < 64) {
        zy = kNearZ;
    } else if (dy > 128) {
        block(ctx, tm, 2);
        zy = kFarZ;
    } else {
        // Here the slope is 4: a distance of 64 gives z 256, 96 gives 256 + 32 * 4 = 384, and 128
        // gives 512.
        const u32 f = fix_through_doubles(ctx, tm, u32(dy - 64), f_060571A4, 0x0601D706);
        block(ctx, tm, 3);
        zy = kNearZ + f * 4;
    }
    block(ctx, tm, 10);
    // The larger z wins, so the view is wide enough for both the sideways gap and the height.
    const u32 z = max_signed(r[12], zy) & kWhole;
    // The mode has already put its own z in the target, and it acts as a lower bound: in mode 2
    // the camera comes no nearer than 384 however close the ships are.
    st32(kTargetZ, max_signed(z, ld32(kTargetZ)));
    const u32 mid = u32(i32(x1 + x2) / 2);
    const u32 x = fix_through_doubles(ctx, tm, mid, f_060571A4, 0x0601D744);
    block(ctx, tm, 4);
    st32(kCameraTarget, x);
    st32(kTargetY, 0);
}

// The field limits and the visible area.
void publish_view(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 24);
    // The nearer the camera, the more room it has to pan: at z 256 the limits are 176 and 112, at
    // z 512 both are 0 and the camera is forced to the centre.
    const u32 room = kFieldZ - lds16(kCameraZWhole);
    const u32 xl = room * kPanX, yl = room * kPanY;
    const u32 limits[2] = {xl, yl};
    const u32 at[2] = {kCameraX, kCameraY};
    for (u32 k = 0; k < 2; k++) {
        block(ctx, tm, 6);
        const u32 v = ld32(at[k]);
        if (i32(v) < i32(0 - limits[k])) {
            block(ctx, tm, 2);
            st32(at[k], 0 - limits[k]);
        } else if (i32(v) > i32(limits[k])) {
            block(ctx, tm, 2);
            st32(at[k], limits[k]);
        }
    }
    block(ctx, tm, 30);
    // Half size and pan limit add up to a constant, 512 * 0.6875 = 352 across and 512 * 0.4375 =
    // 224 down, so the visible area stays within those bounds at any z up to 512. This holds only
    // because x and y were limited first.
    st32(kViewHalfSize, lds16(kCameraZWhole) * kPanX);
    st32(kViewHalfSize + 4, lds16(kCameraZWhole) * kPanY);
    const u32 hw = ld32(kViewHalfSize), hh = ld32(kViewHalfSize + 4);
    // The bounds are stored as least x, least y, greatest x, greatest y.
    st32(kPlayBounds, ld32(kCameraX) - hw);
    st32(kPlayBounds + 8, ld32(kCameraX) + hw);
    st32(kPlayBounds + 4, ld32(kCameraY) - hh);
    st32(kPlayBounds + 12, ld32(kCameraY) + hh);
}

// Undoes the entry of f_0601D4AC in reverse order. Both of its exits must pass through here, and a
// change to the pushes or the frame size has to be matched.
void leave(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 14);
    ctx.r[15] += kFrameSize;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_0601D4AC(SH2Context& ctx) {
    enter(ctx, r_0601D4AC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    // 1. Entry and the two tables copied into the frame.
    block(ctx, tm, 16);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrameSize;
    const u32 frame = r[15];
    const u32 c = r[14] = r[4];
    r[0] = kCameraStepLengthsSize;
    r[2] = kCameraStepLengths;
    r[1] = frame + kFrameStepLengths;
    polled_call(ctx, tm, f_06056998, 0x0601D4CE);
    block(ctx, tm, 16);
    for (u32 k = 0; k < kModeRowCount; k++)
        st32(frame + kFrameModeRows + 4 * k, ld32(kCameraModeRows + 4 * k));

    // 2. Set-up on the first call.
    block(ctx, tm, 4);
    // Phase 0 marks a new slot. The camera starts in mode 1 with nothing followed, and the raised
    // phase keeps later calls from resetting a mode set in between.
    if (ld8(c + slot::kPhase) == 0) {
        block(ctx, tm, 16);
        st8(c + slot::kKind, kCameraKind);
        st32(kCameraMode, 1);
        st16(c + kDelay, 0);
        st16(c + kSetUpWord, 1);
        st32(c + kFollowed, 0);
        st8(c + slot::kPhase, ld8(c + slot::kPhase) + 1);
    }

    // 3. Players present.
    block(ctx, tm, 12);
    st16(c + kPlayers, u32(ld8(kPlayerPresent) != 0) + u32(ld8(kPlayerPresent + 1) != 0));

    // 4-5. The target by the mode.
    block(ctx, tm, 4);
    const u32 mode = ld32(kCameraMode);
    bool players = false;
    switch (mode) {
    case 0:
        block(ctx, tm, 6);
        st32(kCameraTarget, 0);
        st32(kTargetY, 0);
        st32(kTargetZ, kFarZ);
        break;
    case 1:
    case 2:
        block(ctx, tm, 5);
        st32(kTargetY, 0);
        st32(kTargetZ, mode == 1 ? kNearZ : kMiddleZ);
        players = true;
        break;
    case 3:
    case 4: {
        block(ctx, tm, 16);
        const u32 o = ld32(c + kFollowed);
        // A followed object whose kind has become 0 is given up by going back to mode 2. The
        // target is still taken from its slot this frame, since mode was read earlier, but the
        // zoom and step-row choices below read the new mode.
        if (ld8(o + slot::kKind) == 0) st32(kCameraMode, 2);
        st32(kTargetZ, ld32(o + ship_slot::kZ) + (mode == 3 ? kNearZ : kMiddleZ));
        st32(kCameraTarget, ld32(o + ship_slot::kX));
        st32(kTargetY, ld32(o + ship_slot::kY));
        break;
    }
    default:
        break;
    }
    if (players) {
        block(ctx, tm, 4);
        switch (ld16(c + kPlayers)) {
        case 0:
            block(ctx, tm, 4);
            st32(kCameraTarget, 0);
            st32(kTargetY, 0);
            break;
        case 1:
            one_player_target(ctx, tm);
            break;
        case 2:
            two_player_target(ctx, tm, frame);
            break;
        default:
            break;
        }
    }

    // 6. Whole numbers.
    block(ctx, tm, 12);
    // Clearing the low half rounds downward, so -0.5 becomes -1. With whole targets the exact
    // comparison below can succeed once the camera has been set onto its target.
    for (u32 k = 0; k < 3; k++)
        st32(kCameraTarget + 4 * k, ld32(kCameraTarget + 4 * k) & kWhole);

    // 7. Hold or move.
    block(ctx, tm, 12);
    const bool on_target = ld32(kCameraX) == ld32(kCameraTarget) && ld32(kCameraY) == ld32(kTargetY) &&
                           ld32(kCameraZ) == ld32(kTargetZ);
    if (!on_target) {
        block(ctx, tm, 10);
        const bool zoom_in =
            ld32(kCameraMode) <= 2 && ld16(c + kPlayers) == 2 && i32(ld32(kCameraZ)) > i32(ld32(kTargetZ));
        if (zoom_in) {
            block(ctx, tm, 4);
            const u32 delay = lds16(c + kDelay);
            // The count runs from 0 to 119, which holds the camera for 120 frames. The early
            // return skips sideways movement and publish_view as well, so the area published
            // before stays in force. At 120 the counter is left alone, letting the zoom go on in
            // the following frames.
            if (i32(delay) < i32(kZoomDelay)) {
                block(ctx, tm, 3);
                st16(c + kDelay, delay + 1);
                return leave(ctx, tm);
            }
        } else {
            block(ctx, tm, 2);
            // Any move that is not such a zoom-in restarts the wait, so ships drifting apart again
            // put the next zoom-in off by the full delay.
            st16(c + kDelay, 0);
        }

        // 8. Move.
        block(ctx, tm, 4);
        r[4] = kCameraPosition;
        r[5] = kCameraTarget;
        polled_call(ctx, tm, f_060167C6, 0x0601D832);
        block(ctx, tm, 4);
        const u32 d = r[0];
        // Under one unit from the target the camera is set exactly onto it, which ends the
        // approach instead of stepping around the target.
        if (i32(d) < i32(kOne)) {
            block(ctx, tm, 12);
            for (u32 k = 0; k < 3; k++)
                st32(kCameraPosition + 4 * k, ld32(kCameraTarget + 4 * k));
        } else {
            block(ctx, tm, 10);
            // The distance picks the entry of the step row. Holding it to 16 units keeps the index
            // within the row's 17 words: a distance of 40 reads word 16, the last one.
            r[4] = i32(d) > i32(kLongestStep) ? kLongestStep : d;
            // The row number is the low byte of the mode's 32-bit entry, at offset 3 in big-endian
            // order.
            const u32 row = ld8(frame + kFrameModeRows + 4 * ld32(kCameraMode) + 3);
            polled_call(ctx, tm, f_0605B2FC, 0x0601D87A);
            block(ctx, tm, 12);
            // Shifting the word left by 8 makes it 16.16, so a table word of 0x0180 means a step
            // of 1.5 units.
            r[6] = ld16(frame + kFrameStepLengths + kStepRowSize * row + 2 * r[0]) << 8;
            r[4] = kCameraPosition;
            r[5] = kCameraTarget;
            r[7] = frame + kFrameStep;
            polled_call(ctx, tm, f_06016924, 0x0601D8A2);
            block(ctx, tm, 18);
            for (u32 k = 0; k < 3; k++)
                st32(kCameraPosition + 4 * k,
                     ld32(kCameraPosition + 4 * k) + ld32(frame + kFrameStep + 4 * k));
        }
    }

    // 9-10.
    publish_view(ctx, tm);
    leave(ctx, tm);
}

void f_0601D9A0(SH2Context& ctx) {
    enter(ctx, r_0601D9A0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[4] = kCameraKind;
    r[5] = 0;
    r[6] = 7;
    polled_call(ctx, tm, f_06007EDA, 0x0601D9B2);
    block(ctx, tm, 5);
    const u32 camera = r[0];
    // Without a camera or an object to follow the result is -1, and the mode and the followed slot
    // are left as they were.
    if (camera == 0 || r[14] == 0) {
        block(ctx, tm, 5);
        r[0] = 0xFFFFFFFF;
    } else {
        block(ctx, tm, 16);
        // The slot's address is kept, not a copy, so the camera tracks the object as it moves and
        // tests its kind on each run in a follow mode.
        st32(camera + kFollowed, r[14]);
        st8(camera + kFollowedKind, ld8(r[14] + slot::kKind));
        // Stage phase 2 selects mode 4, which stays 384 from the object's z; other phases select
        // mode 3 with 256.
        st32(kCameraMode, ld32(kStagePhase) == 2 ? 4 : 3);
        r[0] = 0;
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
