// The lives and bomb fields of the status row: up to five icons, or above five
// an icon, a multiplication sign and one digit. Both forms cover the same five
// cells, so either replaces the other whole.
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_060232AE{module, 0x060232AE, f_060232AE, 17};
Routine r_060232D0{module, 0x060232D0, f_060232D0, 21};
Routine r_060232FA{module, 0x060232FA, f_060232FA, 105};
Routine r_060233CC{module, 0x060233CC, f_060233CC, 129};

namespace {
using namespace status;

constexpr u32 kFieldCells = 5;
constexpr u32 kTimesCell = 0xCA78;
constexpr u32 kBombIcon = 0xDAC6;
constexpr i32 kLargestGauge = 5;

struct Field {
    u32 counter; // first cell of the counter form
    u32 gauge;   // first cell of the gauge
    u32 step;    // the gauge's direction in cells
};
constexpr Field kLivesFields[2] = {{0x108, 0x108, 1}, {0x146, 0x14E, u32(-1)}};
constexpr Field kBombFields[2] = {{0x112, 0x11A, u32(-1)}, {0x13C, 0x13C, 1}};

// Sets the writer's arguments for a field; returns whether the counter form is due.
bool field_arguments(SH2Context& ctx, const Field& f, u32 icon, u32 value) {
    u32* r = ctx.r;
    const u32 base = ld32(kTextPlane);
    r[5] = icon;
    r[6] = value;
    if (i32(value) > kLargestGauge) {
        r[4] = base + f.counter;
        return true;
    }
    r[4] = base + f.gauge;
    r[7] = f.step;
    return false;
}
} // namespace

void f_060232AE(SH2Context& ctx) {
    enter(ctx, r_060232AE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 3);
    for (u32 k = 0; k < kFieldCells; k++) {
        block(ctx, tm, 8);
        if (i32(exts8(r[6])) > 0) {
            st16(r[4], r[5]);
            r[6] -= 1;
        } else {
            st16(r[4], kBlankTextCell);
        }
        r[4] += 2 * r[7];
        if (k + 1 < kFieldCells) branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_060232D0(SH2Context& ctx) {
    enter(ctx, r_060232D0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 21);
    const i32 v = i32(exts8(r[6]));
    st16(r[4], r[5]);
    st16(r[4] + 2, kBlankTextCell);
    st16(r[4] + 4, kTimesCell);
    st16(r[4] + 6, kBlankTextCell);
    st16(r[4] + 8, kDigitCell + u32(v > 9 ? 9 : v));
    rts(ctx);
}

void f_060232FA(SH2Context& ctx) {
    enter(ctx, r_060232FA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, ctx.pr);
    const u32 p = r[4] & 0xFFFF;
    const u32 icon = ld16(kLivesIcons + 2 * ld8(kShipChoice + p));
    const u32 lives = lds8(kLives + p);
    if (p <= 1) {
        block(ctx, tm, 8);
        if (field_arguments(ctx, kLivesFields[p], icon, lives))
            polled_call(ctx, tm, f_060232D0, 0x0602334A);
        else
            polled_call(ctx, tm, f_060232AE, 0x06023390);
    }
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060233CC(SH2Context& ctx) {
    enter(ctx, r_060233CC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    const u32 p = r[4] & 0xFFFF;
    const u32 bombs = lds8(kBombs + p);
    if (p > 1) return rts(ctx);
    block(ctx, tm, 8);
    if (field_arguments(ctx, kBombFields[p], kBombIcon, bombs)) return jump(ctx, f_060232D0);
    jump(ctx, f_060232AE);
}

} // namespace p_mnk
