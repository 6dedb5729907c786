// Eight-digit numbers in large digits, each a rectangle of consecutive cells,
// the leading zeros left blank. The number is first formatted as text into a
// scratch row and each character cell read back as a digit.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06022DBE{module, 0x06022DBE, f_06022DBE, 92};
Routine r_06022FD4{module, 0x06022FD4, f_06022FD4, 92};

namespace {
using namespace status;

constexpr u32 kLargest = 99999999;
constexpr u32 kDigits = 8;

struct DigitShape {
    u32 width, height; // cells
    u32 first_cell;    // of digit 0; each next digit's run follows
    u32 format_ret, first_draw_ret;
};

void draw_number(SH2Context& ctx, const Routine& self, const DigitShape& s) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 n = r[5] < kLargest ? r[5] : kLargest;
    push(ctx, n);
    push(ctx, kLargeNumberFormat);
    r[4] = kLargeNumberScratch;
    polled_call(ctx, tm, f_060116BE, s.format_ret);
    r[15] += 8;
    r[12] = 0; // a significant digit has been drawn
    for (r[13] = 0; r[13] < kDigits; r[13]++) {
        block(ctx, tm, 12);
        const u32 c = ld16(kLargeNumberScratch + 2 * r[13]);
        r[4] = r[14] + 2 * s.width * r[13];
        r[6] = s.width;
        r[7] = s.height;
        if (r[13] != kDigits - 1 && r[12] == 0 && c == kDigitCell) {
            r[5] = kBlankTextCell;
            polled_call(ctx, tm, f_060114DA, s.first_draw_ret);
        } else {
            block(ctx, tm, 4);
            r[5] = (s.first_cell + s.width * s.height * (c - kDigitCell)) & 0xFFFF;
            polled_call(ctx, tm, f_0601145A, s.first_draw_ret + 0x10);
            if (c != kDigitCell) r[12] = 1;
        }
        if (r[13] + 1 < kDigits) branch_poll(ctx, tm);
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}
} // namespace

void f_06022DBE(SH2Context& ctx) {
    draw_number(ctx, r_06022DBE, {2, 3, 0x51C0, 0x06022DE4, 0x06022E1A});
}
void f_06022FD4(SH2Context& ctx) {
    draw_number(ctx, r_06022FD4, {3, 4, 0x1200, 0x06022FFA, 0x06023030});
}

} // namespace p_mnk
