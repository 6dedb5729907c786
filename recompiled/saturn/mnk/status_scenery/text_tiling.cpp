// Two stand-alone text-layer drawings: the whole layer tiled with one 4 x 4
// picture, and the lock-on counters' ratio as a percentage line.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Draws straight into the text layer through shared helpers, with positions counted in bytes from
// the address in the text plane pointer. The tiling covers 0x2000 bytes in 256 block draws, and
// the ratio line reads two enemy counters and prints at one fixed place. The two routines share no
// state beyond that pointer and can be called in either order.
Routine r_06023464{module, 0x06023464, f_06023464, 35};
Routine r_0602361E{module, 0x0602361E, f_0602361E, 61};

namespace {
using namespace status;

constexpr u32 kTileCells = 0xCA10;
constexpr u32 kTilesAcross = 16;
constexpr u32 kTileRowBytes = 0x200;
constexpr u32 kTileBytes = 8;
// Row 10, column 10: 10 * 0x80 + 10 * 2.
constexpr u32 kRatioPlace = 0x514;
} // namespace

void f_06023464(SH2Context& ctx) {
    enter(ctx, r_06023464);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    for (r[13] = 0; r[13] < kTilesAcross; r[13]++) {
        for (r[14] = 0; r[14] < kTilesAcross; r[14]++) {
            block(ctx, tm, 10);
            // A tile is four two-byte cells wide, hence 8 bytes, and four rows of 0x80 bytes high,
            // hence 0x200. The last tile, 15 down and 15 across, starts at 0x1E78.
            r[4] = ld32(kTextPlane) + kTileRowBytes * r[13] + kTileBytes * r[14];
            r[5] = kTileCells;
            r[6] = 4;
            r[7] = 4;
            polled_call(ctx, tm, f_0601145A, 0x06023486);
            if (r[14] + 1 < kTilesAcross) branch_poll(ctx, tm);
        }
        block(ctx, tm, 3);
        if (r[13] + 1 < kTilesAcross) branch_poll(ctx, tm);
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_0602361E(SH2Context& ctx) {
    enter(ctx, r_0602361E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 total = ld32(kEnemiesAppeared), count = ld32(kEnemiesDestroyed);
    r[4] = ld32(kTextPlane) + kRatioPlace;
    // Tested before the zero check, so a total of 0 with a count of 5 prints the fixed text, while
    // 0 and 0 print nothing and leave the line as it was.
    if (i32(total) < i32(count)) {
        block(ctx, tm, 4);
        push(ctx, kRatioFixedText);
        polled_call(ctx, tm, f_060116BE, 0x0602364A);
        r[15] += 4;
    } else if (total != 0) {
        block(ctx, tm, 8);
        push(ctx, r[4]);
        // Multiplying before dividing keeps the percentage in integers: 45 of 60 gives 4500 / 60 =
        // 75. The product is cut to 32 bits.
        ctx.macl = count * 100;
        r[1] = ctx.macl;
        r[0] = total;
        polled_call(ctx, tm, f_06056594, 0x06023664);
        block(ctx, tm, 6);
        // The print position was pushed over the division and must come off before the quotient
        // and format go on. Those two stay on the stack during the call and are dropped here
        // afterwards, 8 bytes in all.
        r[4] = pop(ctx);
        push(ctx, r[0]);
        push(ctx, kRatioFormat);
        polled_call(ctx, tm, f_060116BE, 0x06023670);
        r[15] += 8;
    }
    block(ctx, tm, 5);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
