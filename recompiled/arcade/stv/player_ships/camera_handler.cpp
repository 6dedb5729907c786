// The camera object: where the camera should be by its mode (a fixed wide
// view, the players' spread, a followed object), the camera's move toward
// that point at a speed by distance, its limits in the field, and the area
// it shows on the plane z = 0.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/display_text/object_library.h"

namespace p_stv {

// Each call picks a target point from the camera mode, drops its fractions, and moves the camera
// toward it unless the two are already equal or the move is held. The limits and the visible area
// are then derived from the camera's new depth, so publishing must come after the move. Positions
// are 16.16 fixed point kept in global words, and the speed tables are first copied into the stack
// frame, where the move looks up its step.
Routine r_0601A9FC{module, 0x0601A9FC, f_0601A9FC, 607};

namespace {
using namespace ships;
using namespace ships::camera;
constexpr u32 kLocals = 112;
constexpr u32 kStepVector = 12, kRowsCopy = 24, kTableCopy = 44;
constexpr u32 kWideZ = 0x02000000, kNearZ = 0x01000000, kMidZ = 0x01800000;
constexpr u32 kSingleLimit = 304;
constexpr u32 kRatioDivisor = 0x01300000;
constexpr u32 kHalfX = 0xB000, kHalfY = 0x7000;
constexpr u32 kHoldFrames = 120;
constexpr u32 kWhole = 0xFFFF0000;

// Reads the upper half of the big-endian 16.16 value, which is its signed whole part: 0x01800000
// gives 384.
inline u32 camera_z_whole() {
    return lds16(kCameraX + 8);
}
inline void set_target(u32 x, u32 y, u32 z) {
    st32(kTarget, x);
    st32(kTarget + 4, y);
    st32(kTarget + 8, z);
}

// One player: the camera leads toward the player's side in proportion to its
// own depth, and the player's x word is kept within reach.
void single_player(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 p = ld8(kPresence) != 0 ? 0 : 1;
    st32(kCurrentPlayer, p);
    const u32 word = kPlayerWords + 4 * p;
    r[4] = lds16(word);
    r[5] = kSingleLimit;
    const u32 w = direct(ctx, tm, f_06027B02, 0x0601AAF4);
    st16(word, w);
    // This is the same horizontal limit that publish_view computes. At whole depth 256 it is 256 *
    // 0xB000 = 0x00B00000, or 176.0, set against a divisor of 304.0, the same figure as
    // kSingleLimit.
    r[4] = (512 - camera_z_whole()) * kHalfX;
    r[5] = kRatioDivisor;
    const u32 ratio = direct(ctx, tm, f_06057B38, 0x0601AB06);
    r[5] = ratio;
    const u32 fixed = whole_to_fixed(ctx, tm, lds16(word), 0x0601AB1A);
    r[4] = fixed;
    r[5] = ratio;
    st32(kTarget, direct(ctx, tm, f_06057B24, 0x0601AB30));
}

// Both players: the wider of the depths that their spread and their height
// ask for, never nearer than the mode's own.
void both_players(SH2Context& ctx, const Timing& tm, u32 frame, u32 base) {
    u32* r = ctx.r;
    const u32 x1 = lds16(kPlayerWords), y1 = lds16(kPlayerWords + 2);
    const u32 x2 = lds16(kPlayerWords + 4), y2 = lds16(kPlayerWords + 6);
    st16(frame + 4, direct_on(ctx, tm, f_0605376C, x1 - x2, 0x0601AB4C));
    const i32 d = i32(lds16(frame + 4));
    const u32 a1 = direct_on(ctx, tm, f_0605376C, y1, 0x0601AB5A);
    const u32 a2 = direct_on(ctx, tm, f_0605376C, y2, 0x0601AB64);
    // Takes the y of the player whose f_0605376C result is larger; on a tie, the second player's.
    const u32 higher = i32(a1) > i32(a2) ? y1 : y2;
    st16(frame + 6, direct_on(ctx, tm, f_0605376C, higher, 0x0601AB78));
    const i32 m = i32(lds16(frame + 6));

    u32 zx;
    if (d < 128) {
        zx = kNearZ;
    } else if (d > 512) {
        zx = kWideZ;
    } else {
        // Two thirds of the spread beyond 128 is added to the near depth. For d = 320 that is 192
        // * 2 / 3 = 128, giving 0x01800000; at d = 512 it is 256, which meets kWideZ without a
        // jump.
        r[1] = whole_to_fixed(ctx, tm, u32(d - 128) * 2, 0x0601ABA6);
        r[0] = 3;
        zx = kNearZ + direct(ctx, tm, f_06053098, 0x0601ABBA);
    }
    branch_poll(ctx, tm);
    u32 zy;
    if (m < 64) {
        zy = kNearZ;
    } else if (m > 128) {
        zy = kWideZ;
    } else {
        // Height counts four times: m = 96 adds 32 * 4 = 128, and m = 128 adds 256, again meeting
        // kWideZ exactly.
        zy = kNearZ + whole_to_fixed(ctx, tm, u32(m - 64), 0x0601ABF2) * 4;
    }
    branch_poll(ctx, tm);
    const u32 z = (i32(zx) > i32(zy) ? zx : zy) & kWhole;
    // The caller has already stored base as the target depth, so a smaller z leaves the mode's own
    // depth in place.
    if (i32(z) > i32(base)) st32(kTarget + 8, z);
    const u32 sum = x1 + x2;
    // The midpoint is halved as a signed number and rounds toward zero: a sum of -3 gives -1.
    st32(kTarget, whole_to_fixed(ctx, tm, u32(i32(sum) / 2), 0x0601AC3E));
    st32(kTarget + 4, 0);
}

// Step 9's hold: true when this frame only counts.
bool held(SH2Context& ctx, const Timing& tm, u32 cam) {
    branch_poll(ctx, tm);
    // Only a move to a smaller depth is delayed, with two players and mode 0 to 2. Moving outward
    // is immediate and clears the count.
    if (ld32(kCameraMode) <= 2 && lds16(cam + kPlayers) == 2 &&
        i32(ld32(kCameraX + 8)) > i32(ld32(kTarget + 8))) {
        const u32 n = lds16(cam + kHold);
        if (i32(n) < i32(kHoldFrames)) {
            st16(cam + kHold, n + 1);
            return true;
        }
        // The count stays at 120, so the inward move continues on later frames until the condition
        // fails and the count starts again from 0.
        return false;
    }
    st16(cam + kHold, 0);
    return false;
}

void move_toward_target(SH2Context& ctx, const Timing& tm, u32 frame) {
    u32* r = ctx.r;
    r[4] = kCameraX;
    r[5] = kTarget;
    const u32 d = direct(ctx, tm, f_06014816, 0x0601ACCE);
    // Below 1.0 the target is copied exactly. That ends the approach, since the caller's equality
    // test then skips further moves.
    if (i32(d) < 0x10000) {
        for (u32 a = 0; a < 12; a += 4)
            st32(kCameraX + a, ld32(kTarget + a));
        return;
    }
    // The distance is capped at 16.0 because a table row has 34 bytes, or 17 words, for columns 0
    // to 16.
    const u32 column = direct_on(ctx, tm, f_06057B54, i32(d) > 0x00100000 ? 0x00100000u : d, 0x0601ACF2);
    // The row number is the low byte, at offset 3, of the mode's four-byte entry.
    const u32 row = lds8(frame + kRowsCopy + 4 * ld32(kCameraMode) + 3);
    // The shift turns an 8.8 table value into 16.16: 0x0180 becomes 0x00018000, or 1.5.
    const u32 step = ld16(frame + kTableCopy + 34 * row + 2 * column) << 8;
    r[4] = kCameraX;
    r[5] = kTarget;
    r[6] = step;
    r[7] = frame + kStepVector;
    polled_call(ctx, tm, f_06014974, 0x0601AD2A);
    for (u32 a = 0; a < 12; a += 4)
        st32(kCameraX + a, ld32(kCameraX + a) + ld32(frame + kStepVector + a));
}

// The field limits and the area shown, both from the camera's depth.
void publish_view(SH2Context& ctx, const Timing& tm) {
    const u32 zc = camera_z_whole();
    // The farther the camera, the less it may stray: at depth 256 the limits are 176 and 112, at
    // 512 both are 0. Limit and half size add up to 512 * kHalfX and 512 * kHalfY, so up to that
    // depth the view stays within 352 and 224 of the centre.
    const u32 h = (512 - zc) * kHalfX, v = (512 - zc) * kHalfY;
    const u32 limits[2] = {h, v};
    for (u32 a = 0; a < 2; a++) {
        const i32 c = i32(ld32(kCameraX + 4 * a)), l = i32(limits[a]);
        if (c < -l)
            st32(kCameraX + 4 * a, 0u - limits[a]);
        else if (c > l)
            st32(kCameraX + 4 * a, limits[a]);
        branch_poll(ctx, tm);
    }
    st32(kHalfSize, zc * kHalfX);
    st32(kHalfSize + 4, zc * kHalfY);
    // Read after the clamp above, so that the published rectangle matches the limited position.
    const u32 cx = ld32(kCameraX), cy = ld32(kCameraX + 4);
    st32(kPlayXMin, cx - ld32(kHalfSize));
    st32(kPlayXMin + 8, cx + ld32(kHalfSize));
    st32(kPlayXMin + 4, cy - ld32(kHalfSize + 4));
    st32(kPlayXMin + 12, cy + ld32(kHalfSize + 4));
}
} // namespace

void f_0601A9FC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601A9FC);
    u32* r = ctx.r;
    open_full_frame(ctx, kLocals);
    const u32 frame = r[15];
    const u32 cam = r[4];
    r[14] = cam;
    r[1] = frame + kTableCopy;
    r[2] = kSpeedTable;
    r[0] = kSpeedTableBytes;
    direct(ctx, tm, f_0605349C, 0x0601AA20);
    for (u32 k = 0; k < kSpeedRowsBytes; k += 4)
        st32(frame + kRowsCopy + k, ld32(kSpeedRows + k));

    if (ld8(cam + object::kKind + 2) == 0) {
        st8(cam + object::kKind, kCameraKind);
        st32(kCameraMode, 1);
        st16(cam + kHold, 0);
        st16(cam + kWord5E, 1);
        st32(cam + slot::kLinked, 0);
        st8(cam + 2, ld8(cam + 2) + 1);
    }
    branch_poll(ctx, tm);
    st16(cam + kPlayers, (ld8(kPresence) != 0) + (ld8(kPresence + 1) != 0));

    const u32 mode = ld32(kCameraMode);
    if (mode == 0) {
        set_target(0, 0, kWideZ);
    } else if (mode == 3 || mode == 4) {
        const u32 f = ld32(cam + slot::kLinked);
        // When the followed object's kind is 0 the mode falls back to 2, but the local copy still
        // aims at the object's position for this frame. The later steps read the new mode from
        // memory.
        if (ld8(f + object::kKind) == 0) st32(kCameraMode, 2);
        st32(kTarget + 8, ld32(f + slot::kZ) + (mode == 3 ? kNearZ : kMidZ));
        st32(kTarget, ld32(f + slot::kX));
        st32(kTarget + 4, ld32(f + slot::kY));
    } else if (mode == 1 || mode == 2) {
        const u32 base = mode == 1 ? kNearZ : kMidZ;
        st32(kTarget + 4, 0);
        st32(kTarget + 8, base);
        const u32 players = lds16(cam + kPlayers);
        if (players == 0) {
            st32(kTarget, 0);
            st32(kTarget + 4, 0);
        } else if (players == 1) {
            single_player(ctx, tm);
        } else if (players == 2) {
            both_players(ctx, tm, frame, base);
        }
    }
    branch_poll(ctx, tm);
    // Masking rounds down, also below zero: -1.5, or 0xFFFE8000, becomes -2.0.
    for (u32 a = 0; a < 12; a += 4)
        st32(kTarget + a, ld32(kTarget + a) & kWhole);

    bool same = true;
    for (u32 a = 0; a < 12; a += 4)
        same = same && ld32(kCameraX + a) == ld32(kTarget + a);
    bool stop = false;
    if (!same) {
        stop = held(ctx, tm, r[14]);
        if (!stop) move_toward_target(ctx, tm, frame);
    }
    // A held frame leaves the camera where it was, so the area published earlier is kept.
    if (!stop) publish_view(ctx, tm);

    close_full_frame(ctx, kLocals);
    rts(ctx);
}

} // namespace p_stv
