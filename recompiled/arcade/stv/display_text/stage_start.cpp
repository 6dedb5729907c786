// The stage start's share: blocks of the upper low work RAM handed out from
// the top down, and the stage dispatcher, which unpacks the stage's overlay
// program, runs its setup through the overlay recognition and starts the
// standing objects of play.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06011E8C{module, 0x06011E8C, f_06011E8C, 12};
Routine r_06011EA4{module, 0x06011EA4, f_06011EA4, 248};

namespace {
using namespace display_text;

constexpr u32 kHalf = 0x00008000;
// The doubles 1.0 and 65536.0 as the dispatcher pushes their words.
constexpr u32 kOneHigh = 0x3FF00000, k65536High = 0x40F00000;
constexpr u32 kStandingSlots = 7;
constexpr u32 kLastStage = 7;
constexpr u32 kPlayerStartBit = 8;

// The stage rows in the order stage_number is compared: the entry of
// stage_load_table and the setup routine of the overlay it unpacks.
struct StageRow {
    u32 entry, setup;
};
constexpr StageRow kStageRows[] = {
    {0, 0x060E0308}, {3, 0x060E01A2}, {1, 0x060E0198}, {2, 0x060E0954},
    {4, 0x060E0224}, {5, 0x060E1792}, {6, 0x060E0000},
};
} // namespace

void f_06011E8C(SH2Context& ctx) {
    core_entry(ctx, r_06011E8C);
    // Compared signed: a request beyond the top itself wraps below 0 and fails
    // like any other that does not fit.
    const u32 t = ld32(kLowRamTop) - ctx.r[4];
    if (i32(t) > i32(kLowRamFloor)) {
        st32(kLowRamTop, t);
        ctx.r[0] = t;
    } else {
        ctx.r[0] = 0;
    }
    rts(ctx);
}

void f_06011EA4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011EA4);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[13] = 0;
    st32(kDepthFactorX, kHalf);
    st32(kDepthFactorY, kHalf);

    // The depth unit is 1.0 x 65536.0 through the double-precision run-time,
    // with its operands on the stack as the program lays them out.
    r[15] -= 8;
    const u32 result = r[15];
    push(ctx, 0);
    push(ctx, kOneHigh);
    push(ctx, 0);
    push(ctx, k65536High);
    push(ctx, result);
    polled_call(ctx, tm, f_06053CEC, 0x06011EE2);
    polled_call(ctx, tm, f_06053B68, 0x06011EE8);
    st32(kShadowDivisor, r[0]);

    const u32 stage = ld32(kCurrentStage);
    if (stage >= 1 && stage <= kLastStage) {
        const StageRow& row = kStageRows[stage - 1];
        const u32 entry = kStageLoadTable + stage_load::kSize * row.entry;
        r[6] = ld32(entry + stage_load::kCount);
        r[5] = ld32(entry + stage_load::kDestination);
        r[4] = ld32(entry + stage_load::kImage);
        polled_call(ctx, tm, f_06004110, 0x06011F3A);
        if (stage == 3) r[13] = kPlayerStartBit;
        branch_poll(ctx, tm);
        call_via(ctx, row.setup, 0x06011F48 + 0x10 * (stage - 1));
        if (stage == 4) r[13] = kPlayerStartBit;
    }

    for (u32 handler : {display_entry::kBackgroundHandler, display_entry::kPlayerSideHandler}) {
        r[4] = handler;
        r[5] = 0;
        r[6] = kStandingSlots;
        polled_call(ctx, tm, f_06005CD8,
                    handler == display_entry::kBackgroundHandler ? 0x06012040 : 0x0601204C);
    }
    if (ld32(kCurrentStage) != kLastStage) {
        r[4] = display_entry::kShipSideHandler;
        r[5] = 0;
        r[6] = kStandingSlots;
        polled_call(ctx, tm, f_06005CD8, 0x06012062);
    }
    r[0] = r[13];
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
