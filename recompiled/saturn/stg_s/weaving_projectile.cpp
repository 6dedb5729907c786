// A projectile that slows while it keeps a band of distance about the
// nearest player (heading for a far one, swinging to its side inside the
// outer radius, turning away inside the inner one), then homes briefly while
// it speeds up and flies on until it leaves the screen. Hits never end it.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Runs one frame of the projectile per call: the phase byte in its slot picks the step, and the
// values that last between frames live in that slot. Phase 0 loads the tuning, then goes to 1, the
// weave, or to 4, a straight run that speeds up without aiming. The weave leads to 2, and both 2
// and 4 pass to 3 once the speed exceeds the cruise threshold. While it steers, the direction is
// measured first, the heading turned next and the velocity set from it last.
Routine r_060E3664{module, 0x060E3664, f_060E3664, 824};

namespace {
constexpr u32 kKind = 0x7F;
constexpr u32 kScript = 0x060EBA78;
constexpr u32 kOuterRadii = 0x060EC230; // 16 words by the game progress
constexpr u32 kProgressBytes = 0x060EC250;
constexpr u32 kTuning = 0x060EC260; // 8 rows of six words
constexpr u32 kAnnounceSound = 74;
constexpr u32 kHalfSize = 24;
constexpr u32 kHitMask = 0x41;
constexpr u32 kHitSize = 3;
constexpr u32 k65536High = 0x40F00000;

namespace at {
constexpr u32 kHalfSize = 0x10;
constexpr u32 kPosition = 0x34;
constexpr u32 kSpeed = 0x58;
constexpr u32 kHeading = 0x5E;
// Negative on entry to phase 0 selects the straight run; otherwise it is overwritten with 0 or 1,
// the side of the swing.
constexpr u32 kSide = 0x70;
constexpr u32 kOuter = 0x72;
// Only read here, so it must be in the slot by the time phase 1 runs.
constexpr u32 kInner = 0x74;
constexpr u32 kDistance = 0x76;
constexpr u32 kDirection = 0x78;
// The five words from here to kTurn are filled by one loop from words 1 to 5 of the tuning row, so
// their order and spacing must match the table's.
constexpr u32 kSlowing = 0x7A;
constexpr u32 kWeaveEnd = 0x7C;
constexpr u32 kSpeedUp = 0x7E;
constexpr u32 kCruise = 0x80;
constexpr u32 kTurn = 0x82;
constexpr u32 kFlags = 0x90;
constexpr u32 kHitClass = 0x91;
constexpr u32 kHoming = 0x96;
constexpr u32 kProgressByte = 0x98;
} // namespace at
} // namespace

void f_060E3664(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3664);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    const u32 s = ctx.r[14] = ctx.r[4];
    ctx.r[13] = s + 16;
    st32(ctx.r[15], s + at::kSide);
    // Drops the local word, then pops in the reverse of the push order. It has to run before a
    // tail jump, so that the routine jumped to returns straight to this one's caller.
    const auto restore = [&] {
        ctx.r[15] += 4;
        ctx.pr = pop(ctx);
        ctx.r[8] = pop(ctx);
        ctx.r[12] = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    const auto measure = [&](u32 jsr) {
        c.call(p_mnk::f_0602B0E8, jsr, s + at::kPosition, s + at::kDistance, s + at::kDirection);
    };
    const auto velocity = [&](u32 jsr) { c.call(p_mnk::f_06016448, jsr, s, ld16(s + at::kHeading)); };
    // Speeds up; above the cruise threshold it cruises on unclamped.
    const auto speed_up = [&] {
        // The new speed is stored even on the frame that passes the threshold. Phase 3 does not
        // recompute the velocity, so velocity() must follow this call for the last speed to take
        // effect.
        const u32 speed = ld16(s + at::kSpeed) + ld16(s + at::kSpeedUp);
        st16(s + at::kSpeed, speed);
        if (i32(exts16(speed)) > i32(lds16(s + at::kCruise))) st8(s + p_mnk::slot::kPhase, 3);
    };
    // On true the slot is already freed and the registers popped, so the caller must return at
    // once.
    const auto off_screen = [&](u32 jsr) {
        if (c.call(p_mnk::f_060165E4, jsr, s) != u32(-1)) return false;
        st8(s + p_mnk::slot::kKind, 0);
        restore();
        rts(ctx);
        return true;
    };

    switch (ld8(s + p_mnk::slot::kPhase)) {
    case 0: {
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E08F6, 0x2A, s + 16);
        c.call(p_mnk::f_0601617C, 0x34, s + 16, kScript);
        st8(s + at::kHalfSize, kHalfSize);
        st8(s + at::kHitClass, kHitMask);
        st8(s + at::kFlags, 0);
        st8(s + at::kProgressByte, ld8(p_mnk::progress_entry(kProgressBytes, 4, 1)));
        st16(s + at::kOuter, ld16(p_mnk::progress_entry(kOuterRadii, 4, 2)));
        const u32 row = p_mnk::progress_entry(kTuning, 5, 12);
        st16(s + at::kSpeed, ld16(row));
        for (u32 k = 1; k < 6; k++)
            st16(s + at::kSlowing + 2 * (k - 1), ld16(row + 2 * k));
        if (i32(lds16(s + at::kSide)) >= 0) {
            st16(s + at::kSide, c.random(0x8C) & 1);
            st8(s + p_mnk::slot::kPhase, 1);
        } else {
            st8(s + p_mnk::slot::kPhase, 4);
        }
        // The first frame ends here, without reaching the calls after the switch.
        ctx.r[4] = kAnnounceSound;
        restore();
        return jump(ctx, p_mnk::f_060120EC);
    }
    case 1: {
        measure(0xBC);
        const u32 speed = ld16(s + at::kSpeed) - ld16(s + at::kSlowing);
        st16(s + at::kSpeed, speed);
        // Compared as signed 16-bit values: 0x10 - 0x20 counts as -16, not 65520. The heading then
        // jumps to the measured direction, and velocity() is not called until the next frame.
        if (i32(exts16(speed)) <= i32(lds16(s + at::kWeaveEnd))) {
            st16(s + at::kHeading, ld16(s + at::kDirection));
            st8(s + at::kHoming, c.call(p_mnk::f_0602AF0C, 0xE2, 8, 20));
            st8(s + p_mnk::slot::kPhase, 2);
            break;
        }
        const i32 d = i32(lds16(s + at::kDistance));
        const i32 outer = i32(lds16(s + at::kOuter));
        const u32 inner = lds16(s + at::kInner);
        ctx.r[5] = inner;
        if (d >= outer) {
            // Far away: straight for the ship.
        } else if (d > i32(inner)) {
            // (D - r) x 65536 in doubles, then / r: a swing of up to half a turn
            // to the chosen side, none at twice the inner radius.
            ctx.r[15] -= 16;
            // Room for two doubles: the converted difference at scratch, the product at scratch +
            // 8. restore() gives back only 4 bytes, so the three calls must consume this room
            // along with their pushed arguments. They must also preserve r5, which holds the
            // divisor.
            const u32 scratch = ctx.r[15];
            push(ctx, scratch);
            ctx.r[0] = u32(d) - inner;
            c.call(p_mnk::f_060571A4, 0x12E);
            push(ctx, 0);
            push(ctx, k65536High);
            push(ctx, scratch + 8);
            c.call(p_mnk::f_0605729C, 0x144);
            const u32 product = c.call(p_mnk::f_06057118, 0x14C);
            const u32 q = c.divide(0x156, product, ctx.r[5]);
            // At D = 1.5r, q is 0x8000 and the offset 0x4000, a quarter turn. If the outer radius
            // lets D pass 2r, q exceeds 0x10000 and the signed shift gives a negative offset, a
            // swing to the other side.
            const u32 offset = u32(i32(0x10000 - q) >> 1);
            const u32 direction = ld16(s + at::kDirection);
            st16(s + at::kDirection, ld16(s + at::kSide) != 0 ? direction + offset : direction - offset);
        } else {
            st16(s + at::kDirection, ld16(s + at::kDirection) + 0x8000);
        }
        c.call(p_mnk::f_0602B358, 0x1A2, s + at::kHeading, ld16(s + at::kDirection), ld16(s + at::kTurn));
        velocity(0x1AE);
        break;
    }
    case 2:
        // The counter is the number of frames left to steer, cut short if the cruise threshold is
        // passed first, because phase 3 no longer turns.
        if (ld8(s + at::kHoming) != 0) {
            measure(0x1C8);
            c.call(p_mnk::f_0602B358, 0x1D6, s + at::kHeading, ld16(s + at::kDirection), ld16(s + at::kTurn));
            st8(s + at::kHoming, ld8(s + at::kHoming) - 1);
        }
        speed_up();
        velocity(0x210);
        if (off_screen(0x21A)) return;
        break;
    case 3:
        if (off_screen(0x21A)) return;
        break;
    case 4:
        // Like the weave, this phase makes no off-screen test, so the slot cannot be freed here
        // before phase 3.
        speed_up();
        velocity(0x254);
        break;
    default:
        break;
    }
    c.call(p_mnk::f_0601612A, 0x2C4, s + 16);
    c.call(p_mnk::f_060163C2, 0x2CC, s);
    c.call(p_mnk::f_0602806C, 0x2D6, s, kHitSize);
    ctx.r[4] = s + 16;
    restore();
    jump(ctx, p_mnk::f_0600E9CE);
}

} // namespace p_stg_s
