// A player's ship picture change on the ship selection screen while the
// other side is empty: over 16 frames the new ship's picture rows come in
// from the player's side of the screen, stretched from half to full width.
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

Routine r_06009AD6{module, 0x06009AD6, f_06009AD6, 110};
Routine r_0600ABA4{module, 0x0600ABA4, f_0600ABA4, 112};

namespace {
constexpr u32 kOne = 0x10000;
constexpr u32 kStepPerFrame = 0x1000;
constexpr u32 kOtherSideEmpty = 0x0040;
constexpr u32 kFullWidth = 0x01600000;      // 352.0
constexpr u32 kMinusFullWidth = 0xFEA00000; // -352.0
} // namespace

// r4 player, r5 ship, r6 progress t (16.16).
void f_06009AD6(SH2Context& ctx) {
    enter(ctx, r_06009AD6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 n = ctx.r[4] & 0xFF, m = exts8(ctx.r[5]), t = ctx.r[6];
    push(ctx, ctx.pr);
    block(ctx, tm, 10);
    // Both ends of the range are handled apart: at 0 or below f_06009A04 alone is called, and from
    // 1.0 on f_06009A58 follows it with the ship.
    if (i32(t) <= 0) {
        direct(ctx, tm, f_06009A04, 0x06009AF0, n);
    } else if (i32(t) >= i32(kOne)) {
        direct(ctx, tm, f_06009A04, 0x06009B02, n);
        direct(ctx, tm, f_06009A58, 0x06009B0C, n, m);
    } else {
        block(ctx, tm, 12);
        // The horizontal increment falls from 2.0 to 1.0. An increment of 2.0 skips every other
        // dot, which shows the picture at half width.
        const u32 k = 0x20000 - t;
        u32 x;
        if (n == 0) {
            // At t = 0x8000 (0.5) this is 352.0 - 176.0 = 176.0, and it reaches 0 as t nears 1.0.
            x = kFullWidth - 352 * t;
        } else {
            direct(ctx, tm, f_0605B2CC, 0x06009B3A, kMinusFullWidth, k);
            x = ctx.r[0] + 352 * t;
        }
        block(ctx, tm, 20);
        // 3 << 22 is 192.0, so each ship's picture lies 192 lines below the previous one: ship 1
        // at 416.0, ship 2 at 608.0, ship 3 at 800.0.
        const u32 y = (3 * m << 22) + 0x00E00000;
        // The increment is the fifth argument and goes on the stack; the 4 bytes are dropped after
        // the call.
        push(ctx, k);
        set_arguments(ctx, ld32(kPlayerBandStart + 4 * n), ld32(kPlayerBandCount + 4 * n), x, y);
        polled_call(ctx, tm, f_060099A2, 0x06009B6A);
        block(ctx, tm, 3);
        ctx.r[15] += 4;
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0600ABA4(SH2Context& ctx) {
    enter(ctx, r_0600ABA4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 slot = ctx.r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 12);
    const u32 n = ld16(slot + select_slot::kPlayer) & 1;
    // Once the bit is clear, the picture is handed to f_06009A04 and the slot switches itself off,
    // even in the middle of a change.
    if ((ld16(kShipWord) & kOtherSideEmpty) == 0) {
        direct(ctx, tm, f_06009A04, 0x0600ABC4, n);
        block(ctx, tm, 3);
        st8(slot + select_slot::kActive, 0);
    } else {
        block(ctx, tm, 6);
        const u32 progress = slot + select_slot::kCentre;
        switch (ld8(slot + select_slot::kPhase)) {
        case 0:
            block(ctx, tm, 8);
            // The present choice counts as shown, so no change starts on entry.
            st16(slot + select_slot::kShownShip, ld8(kShipChoice + n));
            st8(slot + select_slot::kPhase, 1);
            break;
        case 1: {
            block(ctx, tm, 10);
            const u32 ship = ld8(kShipChoice + n);
            if (ship != ld16(slot + select_slot::kShownShip)) {
                block(ctx, tm, 12);
                st16(slot + select_slot::kNextShip, ship);
                st32(progress, 0);
                st32(slot + select_slot::kStep, kStepPerFrame);
                st8(slot + select_slot::kPhase, 2);
            }
            break;
        }
        case 2: {
            block(ctx, tm, 14);
            // The step is added before drawing, so the first picture has t = 0x1000 and the
            // sixteenth exactly 0x10000.
            st32(progress, ld32(progress) + ld32(slot + select_slot::kStep));
            direct(ctx, tm, f_06009AD6, 0x0600AC5C, n, exts16(ld16(slot + select_slot::kNextShip)),
                   ld32(progress));
            block(ctx, tm, 6);
            // Tested after the call, so that f_06009AD6 has seen 1.0 and placed the final picture.
            // A choice made during the slide is picked up in phase 1 afterwards.
            if (i32(ld32(progress)) >= i32(kOne)) {
                block(ctx, tm, 6);
                st16(slot + select_slot::kShownShip, ld16(slot + select_slot::kNextShip));
                st8(slot + select_slot::kPhase, 1);
            }
            break;
        }
        default:
            break;
        }
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
