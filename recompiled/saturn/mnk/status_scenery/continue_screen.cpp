// The continue screen: set up with its picture (one of six variants drawn at
// random in the two-part form), the countdown as a large digit, and removed
// again with the stage's stream restarted.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/stage_events/stage_events.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Puts up the continue picture, writes the countdown digit and takes the screen down again.
// f_06023698 blanks an area of the text plane, selects set 30 and loads picture items chosen by
// the stage phase. f_06023774 takes a count in r4 and rewrites the same place on each call, and
// f_06023846 blanks the same area and selects set 29. The routines share the text plane pointer,
// which is read from memory at each use.
Routine r_06023698{module, 0x06023698, f_06023698, 111};
Routine r_06023774{module, 0x06023774, f_06023774, 59};
Routine r_06023846{module, 0x06023846, f_06023846, 19};

namespace {
using namespace status;

constexpr u32 kAreaPlace = 0x200;
constexpr u32 kAreaWidth = 44;
constexpr u32 kAreaRows = 22;
constexpr u32 kDigitPlace = 0x7A8;
constexpr u32 kDigitBase = 0xEC00;
constexpr u32 kContinueSet = 30;
constexpr u32 kPlaySet = 29;
constexpr u32 kVariants = 6;

// Fills 22 rows of 44 cells with the blank cell, starting 0x200 bytes into the text plane. Setup
// and removal share it, so both cover the same area.
void clear_area(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    r[4] = ld32(kTextPlane) + kAreaPlace;
    r[5] = kBlankTextCell;
    r[6] = kAreaWidth;
    r[7] = kAreaRows;
    polled_call(ctx, tm, f_060114DA, ret);
}

void part(SH2Context& ctx, const Timing& tm, u32 item, u32 from, u32 to, u32 bytes, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 5);
    r[4] = item;
    r[5] = from;
    r[6] = to;
    r[7] = bytes;
    polled_call(ctx, tm, f_06011A3E, ret);
}
} // namespace

void f_06023698(SH2Context& ctx) {
    enter(ctx, r_06023698);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_0601209A, 0x060236A6);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0603B4CE, 0x060236AC);
    clear_area(ctx, tm, 0x060236BE);
    block(ctx, tm, 3);
    r[4] = kContinueSet;
    polled_call(ctx, tm, f_0600DEFE, 0x060236C6);
    block(ctx, tm, 7);
    const u32 phase = ld32(kStagePhase);
    // The table holds signed 16-bit values, two bytes for each phase: phase 3 reads offset 6.
    r[4] = lds16(kContinueItems + 2 * phase);
    polled_call(ctx, tm, f_06011868, 0x060236D4);
    block(ctx, tm, 8);
    // The phase is read from memory again, so a change made during the call above would count
    // here. The item stays in r14 across the calls below, which is why r14 is saved on entry.
    r[14] = lds16(kContinuePartItems + 2 * ld32(kStagePhase));
    if (ld32(kTextLanguage) == 0) {
        polled_call(ctx, tm, f_0605B91E, 0x060236E4);
        part(ctx, tm, r[14], 0, 0x200, 0x500, 0x060236F6);
        polled_call(ctx, tm, f_0605B91E, 0x060236FC);
        block(ctx, tm, 3);
        r[1] = r[0];
        // The helper takes the drawn value in r1 and the count of variants in r0. Its result in r0
        // is used directly as the variant number, so it has to lie in 0 to 5.
        r[0] = kVariants;
        polled_call(ctx, tm, f_060567B8, 0x06023706);
        block(ctx, tm, 4);
        // The variants follow one another from 0x500 in steps of 0x300: number 2 starts at 0x500 +
        // 0x600 = 0xB00. Whichever is chosen goes to the same place, 0xA00.
        part(ctx, tm, r[14], 0x500 + r[0] * 0x300, 0xA00, 0x300, 0x0602371E);
    } else {
        part(ctx, tm, r[14], 0x380, 0x580, 0x180, 0x06023734);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06023774(SH2Context& ctx) {
    enter(ctx, r_06023774);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, ctx.pr);
    // Only the low 16 bits count, and larger values are held at 9: 12 shows as 9.
    const u32 n = r[4] & 0xFFFF;
    const u32 d = n < 9 ? n : 9;
    r[5] = (ld16(kLargeDigitCells + 2 * d) | kDigitBase) & 0xFFFF;
    r[4] = ld32(kTextPlane) + kDigitPlace;
    r[7] = 4;
    if (d != 1) {
        r[6] = 3;
        polled_call(ctx, tm, f_0601145A, 0x060237AA);
    } else {
        // The 1 is two cells wide where the other digits take three. The third column would keep
        // cells of the digit shown before, so a strip one cell wide and four rows high is filled
        // with the bare base cell; two cells of 2 bytes give the + 4.
        r[6] = 2;
        polled_call(ctx, tm, f_0601145A, 0x060237C4);
        block(ctx, tm, 8);
        r[4] = ld32(kTextPlane) + kDigitPlace + 4;
        r[5] = kDigitBase;
        r[6] = 1;
        r[7] = 4;
        polled_call(ctx, tm, f_060114DA, 0x060237D4);
    }
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06023846(SH2Context& ctx) {
    enter(ctx, r_06023846);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 2);
    push(ctx, ctx.pr);
    clear_area(ctx, tm, 0x0602385A);
    block(ctx, tm, 3);
    r[4] = kPlaySet;
    polled_call(ctx, tm, f_0600DEFE, 0x06023862);
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    // PR is already restored, so f_060125E6 returns straight to this routine's caller.
    jump(ctx, f_060125E6);
}

} // namespace p_mnk
