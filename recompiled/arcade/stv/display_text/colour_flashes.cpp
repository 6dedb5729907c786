// Full-screen flashes through the two colour offsets, run as objects that the
// stage programs spawn: offset A rises to white on the backgrounds while
// offset B falls to black on the sprites, B rises to white after a hold, and
// both decay to 0 before the object frees its slot. The two flashes differ in
// their steps and in the screens each offset takes.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

Routine r_06012FB8{module, 0x06012FB8, f_06012FB8, 221};
Routine r_06013272{module, 0x06013272, f_06013272, 222};

namespace {
using namespace display_text;

constexpr i32 kTop = 255, kBottom = -255;
constexpr u32 kHoldFrames = 15;
constexpr u32 kTriples = 5, kTripleSize = 6;
// T1-T5 in the frame: A's rise, B's fall, B's rise, A's decay, B's decay.
constexpr u32 kTripleAt[kTriples] = {40, 32, 24, 16, 8};
constexpr u32 kLocals = 48;

struct Flash {
    u32 steps; // the first of its five triples
    u32 mask_a, mask_b;
    u32 at; // where its calls return to, from its entry
};

i32 word(u32 a) {
    return i32(lds16(a));
}

void run_flash(SH2Context& ctx, const Routine& self, const Flash& f) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    const u32 frame = r[15], slot = r[4];
    for (u32 t = 0; t < kTriples; t++)
        for (u32 c = 0; c < 3; c++)
            st16(frame + kTripleAt[t] + 2 * c, ld16(f.steps + kTripleSize * t + 2 * c));
    const auto step = [&](u32 t, u32 c) { return word(frame + kTripleAt[t] + 2 * c); };
    const u32 a = slot + flash::kOffsetA, b = slot + flash::kOffsetB;

    u32 phase = ld8(slot + object::kPhase);
    if (phase == 0) {
        st8(slot + object::kKind, flash::kFlashKind);
        for (u32 c = 0; c < 3; c++) {
            st16(a + 2 * c, 0);
            st16(b + 2 * c, 0);
        }
        st8(slot + object::kPhase, phase = 1);
    }
    u32 done = 0;
    switch (phase) {
    case 1:
        for (u32 c = 0; c < 3; c++) {
            if (c > 0) branch_poll(ctx, tm);
            const i32 up = word(a + 2 * c) + step(0, c);
            st16(a + 2 * c, up >= kTop ? kTop : up);
            const i32 down = word(b + 2 * c) - step(1, c);
            st16(b + 2 * c, down <= kBottom ? kBottom : down);
            done += word(a + 2 * c) == kTop && word(b + 2 * c) == kBottom;
        }
        if (done == 3) {
            st8(slot + object::kPhase, 2);
            st16(slot + flash::kHoldTimer, kHoldFrames);
        }
        break;
    case 2: {
        const i32 before = word(slot + flash::kHoldTimer);
        st16(slot + flash::kHoldTimer, before - 1);
        if (before < 0) st8(slot + object::kPhase, 3);
        break;
    }
    case 3:
        for (u32 c = 0; c < 3; c++) {
            if (c > 0) branch_poll(ctx, tm);
            st16(b + 2 * c, word(b + 2 * c) + step(2, c));
            if (word(b + 2 * c) > kTop) {
                st16(b + 2 * c, kTop);
                done++;
            }
        }
        if (done == 3) st8(slot + object::kPhase, 4);
        break;
    case 4:
        for (u32 c = 0; c < 3; c++) {
            if (c > 0) branch_poll(ctx, tm);
            for (u32 k = 0; k < 2; k++) {
                const u32 w = (k == 0 ? a : b) + 2 * c;
                r[4] = lds16(w);
                r[5] = u32(step(3 + k, c));
                polled_call(ctx, tm, f_06027AA0, f.at + 0x1A0 + 0x10 * k);
                st16(w, r[0]);
            }
            done += word(a + 2 * c) == 0 && word(b + 2 * c) == 0;
        }
        if (done == 3) st8(slot + object::kPhase, 5);
        break;
    case 5:
        st8(slot + object::kKind, 0);
        break;
    default:
        break;
    }
    if (phase != 5) {
        colour_offset(ctx, tm, 0, f.mask_a, lds16(a), lds16(a + 2), lds16(a + 4), f.at + 0x1F0);
        colour_offset(ctx, tm, 1, f.mask_b, lds16(b), lds16(b + 2), lds16(b + 4), f.at + 0x20C);
        r[15] += 8;
    }
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_06012FB8(SH2Context& ctx) {
    run_flash(ctx, r_06012FB8, {kFlashStepTable, 0x1D, screens::kSprites, 0x06012FB8});
}
void f_06013272(SH2Context& ctx) {
    run_flash(
        ctx, r_06013272,
        {kFlashStepTable + kTriples * kTripleSize, 0x1C, screens::kSprites | screens::kRbg0, 0x06013272});
}

} // namespace p_stv
