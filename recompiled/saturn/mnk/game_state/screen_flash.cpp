// The screen-flash objects: colour offset A drives the backgrounds to white
// while B drives the sprites to black, B follows to white after a hold, and
// both settle back to no offset before the object frees its slot. The two
// members differ only in their step tables and in which screens follow which
// set.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

Routine r_06014F54{module, 0x06014F54, f_06014F54, 236};
Routine r_0601522C{module, 0x0601522C, f_0601522C, 236};

namespace {
using namespace flow;
using namespace effect_slot;

constexpr i32 kWhite = 255;
constexpr i32 kBlack = -255;
constexpr u32 kHoldStart = 15;
constexpr u32 kTablesSize = 30;
constexpr u32 kFrameSize = 48;

// One flash variant: the guest address of its five step tables, and the screens that follow offset
// set A and set B.
struct FlashKind {
    const Routine& self;
    u32 tables;
    u32 mask_a, mask_b;
};
namespace table {
// Byte offsets into the 30-byte block. Each table is three 16-bit steps, one per colour component,
// hence the spacing of 6.
constexpr u32 kRiseA = 0, kFallB = 6, kRiseB = 12, kSettleA = 18, kSettleB = 24;
}

i32 word(u32 a) {
    return i32(lds16(a));
}

// Advances the object in slot r[4] by one step per call. The phase byte picks the step, and the
// offsets reached are kept in the slot, so nothing needs to survive between calls elsewhere. Phase
// 0 runs on into phase 1 in the same call; later phase changes take effect on the next call.
void run_flash(SH2Context& ctx, const FlashKind& k) {
    enter(ctx, k.self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 at = k.self.address;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    r[14] = r[4];
    for (u32 i = 0; i < kTablesSize; i += 2)
        st16(r[15] + i, ld16(k.tables + i));
    const u32 steps = r[15];
    u32 phase = ld8(r[14] + slot::kPhase);
    bool apply = true;
    if (phase == 0) {
        block(ctx, tm, 12);
        st8(r[14] + slot::kKind, kFlashKind);
        for (u32 i = 0; i < 6; i += 2) {
            st16(r[14] + kOffsetA + i, 0);
            st16(r[14] + kOffsetB + i, 0);
        }
        st8(r[14] + slot::kPhase, 1);
        phase = 1;
    }
    if (phase == 1) {
        u32 done = 0;
        for (u32 i = 0; i < 6; i += 2) {
            block(ctx, tm, 22);
            // A climbs by its step and is clamped at 255: with a step of 40 it goes 40, 80 up to
            // 240, then 280 becomes 255 on the seventh call.
            i32 a = word(r[14] + kOffsetA + i) + word(steps + table::kRiseA + i);
            if (a > kWhite) a = kWhite;
            st16(r[14] + kOffsetA + i, u32(a));
            // The fall steps are subtracted, so a positive entry moves B towards -255.
            i32 b = i32(u32(word(r[14] + kOffsetB + i)) - u32(word(steps + table::kFallB + i)));
            if (b < kBlack) b = kBlack;
            st16(r[14] + kOffsetB + i, u32(b));
            // The equality test relies on both clamps. A component counts once A and B have both
            // arrived, and all three must count in one call.
            if (word(r[14] + kOffsetA + i) == kWhite && word(r[14] + kOffsetB + i) == kBlack) done++;
        }
        block(ctx, tm, 4);
        if (done == 3) {
            block(ctx, tm, 4);
            st8(r[14] + slot::kPhase, 2);
            st16(r[14] + kHold, kHoldStart);
        }
    } else if (phase == 2) {
        block(ctx, tm, 8);
        const i32 hold = word(r[14] + kHold);
        st16(r[14] + kHold, u32(hold - 1));
        // The test uses the value from before the decrement: 15 down to 0 pass, and the
        // seventeenth call reads -1 and moves on.
        if (hold < 0) st8(r[14] + slot::kPhase, 3);
    } else if (phase == 3) {
        u32 done = 0;
        for (u32 i = 0; i < 6; i += 2) {
            block(ctx, tm, 12);
            i32 b = word(r[14] + kOffsetB + i) + word(steps + table::kRiseB + i);
            // Landing exactly on 255 does not count yet. From -255 with a step of 51, the tenth
            // call gives 255 and the eleventh overshoots, is clamped and counts. A zero step would
            // keep the phase from ending.
            if (b > kWhite) {
                b = kWhite;
                done++;
            }
            st16(r[14] + kOffsetB + i, u32(b));
        }
        block(ctx, tm, 4);
        if (done == 3) st8(r[14] + slot::kPhase, 4);
    } else if (phase == 4) {
        u32 done = 0;
        for (u32 i = 0; i < 6; i += 2) {
            block(ctx, tm, 6);
            r[4] = lds16(r[14] + kOffsetA + i);
            r[5] = lds16(steps + table::kSettleA + i);
            polled_call(ctx, tm, f_0602ADC0, at + 0x120 + 8 * i);
            block(ctx, tm, 6);
            st16(r[14] + kOffsetA + i, r[0]);
            // A's result is kept in r[13] because the call for B replaces r[0].
            r[13] = r[0];
            r[4] = lds16(r[14] + kOffsetB + i);
            r[5] = lds16(steps + table::kSettleB + i);
            polled_call(ctx, tm, f_0602ADC0, at + 0x124 + 8 * i);
            block(ctx, tm, 6);
            st16(r[14] + kOffsetB + i, r[0]);
            if (u16(r[13]) == 0 && u16(r[0]) == 0) done++;
        }
        block(ctx, tm, 4);
        if (done == 3) st8(r[14] + slot::kPhase, 5);
    } else if (phase == 5) {
        block(ctx, tm, 3);
        st8(r[14] + slot::kKind, 0);
        // The zero offsets were already sent by the call that ended phase 4, so nothing is applied
        // while the slot is given up.
        apply = false;
    }
    if (apply) {
        colour_offset(ctx, tm, 0, k.mask_a, lds16(r[14] + kOffsetA), lds16(r[14] + kOffsetA + 2),
                      lds16(r[14] + kOffsetA + 4), at + 0x1C0);
        colour_offset(ctx, tm, 1, k.mask_b, lds16(r[14] + kOffsetB), lds16(r[14] + kOffsetB + 2),
                      lds16(r[14] + kOffsetB + 4), at + 0x1D4);
    }
    block(ctx, tm, 10);
    r[15] += kFrameSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

// Against the other member, bit 0 of the screen mask sits in set A here and in set B there.
void f_06014F54(SH2Context& ctx) {
    run_flash(ctx, {r_06014F54, kBossFlashTables, 0x1D, 0x100});
}
void f_0601522C(SH2Context& ctx) {
    run_flash(ctx, {r_0601522C, kEndFlashTables, 0x1C, 0x101});
}

} // namespace p_mnk
