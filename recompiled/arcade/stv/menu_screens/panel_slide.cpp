// The panel slide object of a lone player: when the player's ship changes,
// the new ship's picture slides into the player's band over 16 frames,
// widening from half width, and the ship's panel block is put in place.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

// Draws one step of a ship picture's slide and runs the object that times it. The object compares
// the player's ship byte with the ship last shown and, on a change, counts a 16.16 progress up to
// 1.0, handing it to the drawing routine once a call. That routine turns the progress into scroll
// and increment values for the player's band, with separate paths for both ends of the range.
Routine r_06009906{module, 0x06009906, f_06009906, 90};
Routine r_0600A9AC{module, 0x0600A9AC, f_0600A9AC, 84};

namespace {
constexpr u32 kFixedMultiply = 0x06057B24;
constexpr u32 kLonePlayer = 0x0040;

constexpr u32 kState = 2;
constexpr u32 kProgress = 52;
constexpr u32 kStep = 64;
constexpr u32 kPlayer = 112;
constexpr u32 kShownShip = 114;
constexpr u32 kNextShip = 116;

constexpr u32 kStart = 0, kWatching = 1, kSliding = 2;
constexpr u32 kFull = 0x10000;
constexpr u32 kStepSize = 0x1000; // 1/16: sixteen frames a slide
constexpr u32 kTwo = 0x20000;
constexpr u32 kScreenWidth = 0x160;     // 352 dots
constexpr u32 kRightStart = 0x01600000; // 352.0
constexpr u32 kLeftStart = 0xFEA00000;  // -352.0
constexpr u32 kPictureTop = 0x00E00000; // 224.0; each ship's picture 192.0 further down
} // namespace

void f_06009906(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009906);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 4;
    const u32 local = r[15];
    st8(local, r[5]);
    r[14] = r[4];
    const u32 t = r[6];
    // Undoes the pushes in reverse order, so r15 must be back at the local when it runs.
    auto leave = [&] {
        r[15] += 4;
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
    };
    if (i32(t) <= 0) {
        leave();
        return jump(ctx, f_06009834);
    }
    if (i32(t) >= i32(kFull)) {
        r[4] = r[14];
        branch_poll(ctx, tm);
        call(ctx, f_06009834, 0x0600992E);
        r[4] = r[14];
        // The ship has to be read before leave gives up the stack slot that holds it.
        r[5] = lds8(local);
        leave();
        return jump(ctx, f_06009888);
    }
    const u32 p = exts8(r[14]);
    const u32 ship = lds8(local);
    // The increment falls from 2.0 towards 1.0. At t = 0x8000 it is 1.5 and r12 is 176.0, so
    // player 0 scrolls by 352 - 176 = 176.0 and the other by -352 * 1.5 + 176 = -352.0. Both
    // offsets tend to 0 as t nears 1.0.
    r[13] = kTwo - t;
    ctx.macl = kScreenWidth * t;
    r[12] = ctx.macl;
    if (p == 0) {
        r[6] = kRightStart - r[12];
    } else {
        r[4] = kLeftStart;
        r[5] = r[13];
        polled_call(ctx, tm, f_06057B24, 0x06009968);
        r[6] = r[0] + r[12];
    }
    // This overwrites the ship byte in the same slot, which is why the ship was read out first.
    st32(local, 4 * p);
    // 3 << 22 is 192.0, so ship 2 starts at 224.0 + 384.0 = 608.0.
    r[7] = kPictureTop + ((3 * ship) << 22);
    r[4] = ld32(menu::kBandFirst + ld32(local));
    r[5] = ld32(menu::kBandCount + ld32(local));
    // The increment goes on the stack as the fifth argument and is dropped again after the call,
    // before leave.
    push(ctx, r[13]);
    branch_poll(ctx, tm);
    call(ctx, f_060097D2, 0x0600998A);
    r[15] += 4;
    leave();
    rts(ctx);
}

void f_0600A9AC(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_0600A9AC);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    const u32 slot = r[14];
    if ((ld16(menu::kShipWord) & kLonePlayer) == 0) {
        r[4] = ld8(slot + kPlayer + 1) & 1;
        branch_poll(ctx, tm);
        call(ctx, f_06009834, 0x0600A9C6);
        st8(slot, 0);
    } else {
        switch (ld8(slot + kState)) {
        case kStart:
            // The ship found at the start counts as already shown, so no slide runs for it.
            st16(slot + kShownShip, ld8(kShipBytes + (ld16(slot + kPlayer) & 1)));
            st8(slot + kState, kWatching);
            break;
        case kWatching: {
            const u32 ship = ld8(kShipBytes + (ld16(slot + kPlayer) & 1));
            if (lds16(slot + kShownShip) != ship) {
                st16(slot + kNextShip, ship);
                st32(slot + kProgress, 0);
                st32(slot + kStep, kStepSize);
                st8(slot + kState, kSliding);
            }
            break;
        }
        case kSliding:
            st32(r[15], slot + kPlayer);
            // Progress moves before the draw: the first sliding call passes 0x1000 and the
            // sixteenth exactly 0x10000, which takes the finishing path.
            st32(slot + kProgress, ld32(slot + kProgress) + ld32(slot + kStep));
            r[4] = ld8(slot + kPlayer + 1) & 1;
            r[5] = lds16(slot + kNextShip);
            r[6] = ld32(slot + kProgress);
            branch_poll(ctx, tm);
            call(ctx, f_06009906, 0x0600AA3A);
            // The ship byte is not read during a slide. A further change is noticed by the next
            // watching call, which then starts another slide.
            if (i32(ld32(slot + kProgress)) >= i32(kFull)) {
                st16(slot + kShownShip, ld16(slot + kNextShip));
                st8(slot + kState, kWatching);
            }
            break;
        default:
            break;
        }
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
