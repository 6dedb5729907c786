// The players' last 16 presses, each the held buttons at a new press, kept
// in a ring per player and matched newest first against the hidden input
// sequence after every press.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601ED74{module, 0x0601ED74, f_0601ED74, 25};
Routine r_0601EDA6{module, 0x0601EDA6, f_0601EDA6, 49};
Routine r_0601EE08{module, 0x0601EE08, f_0601EE08, 84};

using namespace weapons;

namespace {
u32 row(u32 p) {
    return kPressHistory + kPressRow * p;
}
} // namespace

void f_0601ED74(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601ED74);
    for (u32 p = 0; p < 2; p++) {
        st8(kPressIndex + p, 0);
        // Two words are cleared per pass, hence the step of 2.
        for (u32 i = 0; i < kPressSlots; i += 2) {
            st16(row(p) + 2 * i, 0);
            st16(row(p) + 2 * i + 2, 0);
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

// Returns 0 in r0 when player r4's newest presses match the sequence, otherwise -1. The sequence
// is stored last press first.
void f_0601EDA6(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601EDA6);
    u32* r = ctx.r;
    const u32 p = r[4];
    i32 j = i32(ld8(kPressIndex + p));
    r[0] = 0;
    for (u32 i = 0; i < kPressSlots; i++) {
        // The index names the slot to be written next, so the newest press lies one before it, and
        // index 0 wraps to the last slot.
        if (--j < 0) j = kPressSlots - 1;
        const u32 want = ld16(kPressSequence + 2 * i);
        // A zero word ends the sequence early and counts as a match, as does running through all
        // the slots.
        if (want == 0) break;
        if (want != ld16(row(p) + 2 * u32(j))) {
            r[0] = 0xFFFFFFFF;
            break;
        }
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

// Returns the matching player's number in r0, or -1 for none. If both match in the same call,
// player 2 wins because it is tested last.
void f_0601EE08(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601EE08);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    u32 matched = 0xFFFFFFFF;
    for (u32 p = 0; p < 2; p++) {
        if (ld8(kPlayer1Pressed + kPadStride * p) != 0) {
            const u32 i = ld8(kPressIndex + p);
            st16(row(p) + 2 * i, ld8(kPadHeld + kPadStride * p));
            // The index must move on before the match test, which starts one slot behind it.
            st8(kPressIndex + p, i + 1 >= kPressSlots ? 0 : i + 1);
            if (call1(ctx, tm, f_0601EDA6, p, 0x0601EE74) == 0) matched = p;
        }
        branch_poll(ctx, tm);
    }
    r[0] = matched;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
