// The stepping turret's steering for its next stride: a random step biased
// by where the player lies, or a timed dip that starts low on the screen,
// stopped at the ends of the turret's travel band; its sign goes beside it.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Chooses a turret's signed steering for its next stride, kept in the halfword at 126 with its
// sign at 128. The mode word's low four bits pick the source: 0 takes a random step weighted by
// the caller's direction in r5, 1 and 3 run a three-state dip, and other modes keep the old value.
// Each mode then passes the travel-band check, which can zero the steering, before the sign is
// taken.
Routine r_060E68B0{module, 0x060E68B0, f_060E68B0, 600};

namespace {
constexpr i32 kDipFloor = -192;
constexpr u32 kStep = 64;
constexpr u32 kQuarterTurn = 0x4000;

namespace at {
constexpr u32 kScreenY = 30;
constexpr u32 kY = 56;
constexpr u32 kTravelLength = 76;
constexpr u32 kTravelTop = 80;
constexpr u32 kDipClock = 92;
constexpr u32 kMode = 112;
constexpr u32 kDipState = 116;
constexpr u32 kSteering = 126;
constexpr u32 kSign = 128;
} // namespace at
} // namespace

void f_060E68B0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E68B0);
    for (int r : {14, 13, 12, 11, 8})
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st16(ctx.r[15], ctx.r[5]);
    const u32 s = ctx.r[14] = ctx.r[4];
    const i32 direction = i32(exts16(ctx.r[5]));
    const auto steering = [&] { return i32(lds16(s + at::kSteering)); };
    const auto set_steering = [&](i32 v) { st16(s + at::kSteering, u32(v)); };

    const u32 mode = ld16(s + at::kMode) & 15;
    if (mode == 0) {
        const u32 r1 = c.random(0x20);
        bool band_b = false;
        // Under a quarter turn to either side the first band is certain; from 0x4000 up, the top
        // bit of a second random number decides.
        if (u32(direction < 0 ? -direction : direction) >= kQuarterTurn)
            band_b = c.random(0x36) >= 0x80000000u;
        u32 limit;
        if (!band_b) {
            // Toward the player the turret always walks backward.
            if (r1 > 0xAAAAAAAAu) {
                set_steering(steering() + kStep);
            } else if (r1 > 0x44444444u) {
                set_steering(steering() - kStep);
            }
            // The cap overrides the draw: from -64 a plus step gives 0, which is pulled back to
            // -64.
            if (steering() > -i32(kStep)) set_steering(-i32(kStep));
            limit = 192;
        } else {
            if (r1 > 0xD0000000u) {
                set_steering(steering() - kStep);
            } else if (r1 > 0x70000000u) {
                set_steering(steering() + kStep);
            }
            limit = 128;
        }
        st32(ctx.r[15], s + at::kSteering);
        set_steering(i32(c.call(p_mnk::f_0602AE22, 0xB4, u32(steering()), limit)));
    } else if (mode == 1 || mode == 3) {
        const i32 threshold = mode == 1 ? -45 : -30;
        switch (ld16(s + at::kDipState)) {
        case 0:
            if (i32(lds16(s + at::kScreenY)) > threshold) st16(s + at::kDipState, 1);
            break;
        case 1: {
            const u32 clock = ld16(s + at::kDipClock) + 1;
            st16(s + at::kDipClock, clock);
            // Steps fall on even clock values. From steering 0 and clock 0 the dip reaches -64,
            // -128 and -192 at clocks 2, 4 and 6 and is back at 0 at clock 12. The floor test is
            // for equality, so steering has to enter as a multiple of 64 above -192.
            if ((clock & 1) == 0) {
                set_steering(steering() - kStep);
                if (steering() == kDipFloor) {
                    set_steering(kDipFloor);
                    st16(s + at::kDipState, 2);
                }
            }
            break;
        }
        case 2: {
            const u32 clock = ld16(s + at::kDipClock) + 1;
            st16(s + at::kDipClock, clock);
            if ((clock & 1) == 0) {
                set_steering(steering() + kStep);
                if (steering() == 0) {
                    st16(s + at::kDipState, 0);
                    set_steering(0);
                }
            }
            break;
        }
        default:
            break;
        }
    }

    const i32 v = steering();
    const i32 y = i32(ld32(s + at::kY));
    const i32 top = i32(ld32(s + at::kTravelTop));
    // Steering is dropped when it points past the end already exceeded; standing exactly on an end
    // still counts as inside. The dip state is cleared with it, so a dip cut short waits for the
    // screen threshold again.
    if ((v > 0 && y > top) || (v < 0 && i32(u32(top) - ld32(s + at::kTravelLength)) > y)) {
        st16(s + at::kDipState, 0);
        set_steering(0);
    }
    ctx.r[4] = lds16(s + at::kSteering);
    ctx.r[5] = s + 122;
    const u32 magnitude = i32(ctx.r[4]) < 0 ? 0 - ctx.r[4] : ctx.r[4];
    const u32 sign = c.divide(0x22C, ctx.r[4], magnitude);
    ctx.r[4] = lds16(s + at::kSteering);
    ctx.r[5] = s + 122;
    ctx.r[2] = p_mnk::overlay_callee::kDivide;
    st16(s + at::kSign, sign);
    ctx.r[0] = sign;
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    for (int r : {8, 11, 12, 13, 14})
        ctx.r[r] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_s
