// The bookkeeping run of the test menu: its six counter and log pages in
// turn, then the page of the firmware's service figures, which has no entry
// of its own (the run goes on into it and its return is the run's), and that
// page's two time printers.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

// Calls the bookkeeping pages one after another, each returning once it is left, and then falls
// through into the service figures. That last page fetches its values once into a stack buffer,
// draws them on its first turn and then only waits for the confirm key. Its times go through two
// printers that split a count of sixtieths of a second by repeated division.
Routine r_060083A8{module, 0x060083A8, f_060083A8, 15};
Routine r_060094CE{module, 0x060094CE, f_060094CE, 52};
Routine r_06009536{module, 0x06009536, f_06009536, 34};

using namespace menu;

namespace {
constexpr u32 kServiceFigures = 0x0600068C; // r4 = 8 longs to fill
constexpr u32 kFiguresLongs = 8;
constexpr u32 kLongTimeFormat = 0x06060CD0;
constexpr u32 kShortTimeFormat = 0x06060CE8;
constexpr u32 kBottomLine = 0x0606046C;

// r1 by r0 through the program's division routines; r4 survives them.
u32 divide(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 dividend, u32 divisor, u32 ret) {
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, routine, ret);
    return ctx.r[0];
}

void service_figures_page(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    // The buffer lies on the SH-2 stack because the firmware fills it through r4. It must be
    // released before the saved registers are popped.
    r[15] -= 4 * kFiguresLongs;
    branch_poll(ctx, tm);
    call_via(ctx, ld32(service::kTimeCount), 0x06008FDC);
    // The time count is taken once, so the figure shown stands still while the page is open.
    r[13] = r[0];
    r[12] = kDraw;
    r[4] = r[15];
    branch_poll(ctx, tm);
    call_via(ctx, ld32(kServiceFigures), 0x06008FE8);
    // Reads relative to the current r15, so it is valid only while the stack is level. The print
    // calls below evaluate it before they push anything.
    const auto figure = [&](u32 i) { return ld32(r[15] + 4 * i); };
    for (;;) {
        if ((r[12] & 0xFFFF) == kDraw) {
            clear_text_layer(ctx, tm, 0x06008FFE);
            print(ctx, tm, cell(3, 5), 0x06060ADC, 0x0600900A);
            print(ctx, tm, cell(7, 5), 0x06060AFC, 0x06009016);
            // The three rows are a difference, its other part and the whole: with figure 0 at 50
            // and figure 1 at 20 they show 30, 20 and 50.
            print(ctx, tm, cell(8, 5), 0x06060B0C, figure(0) - figure(1), 0x06009028);
            print(ctx, tm, cell(9, 5), 0x06060B24, figure(1), 0x06009036);
            print(ctx, tm, cell(10, 5), 0x06060B3C, figure(0), 0x06009044);
            print(ctx, tm, cell(12, 5), 0x06060B54, 0x06009050);
            print(ctx, tm, cell(14, 5), 0x06060B68, 0x0600905C);
            print(ctx, tm, cell(16, 5), 0x06060B7C, 0x06009068);
            print(ctx, tm, cell(17, 5), 0x06060B88, 0x06009074);
            print(ctx, tm, cell(18, 5), 0x06060B9C, 0x06009080);
            print(ctx, tm, cell(19, 5), 0x06060BB0, 0x0600908C);
            struct Time {
                u32 row;
                SH2Fn printer;
                // The values do not follow buffer order: rows 17 to 19 take figures 4, 2 and 3.
                u32 value;
            } const times[] = {{12, f_060094CE, r[13]},
                               {14, f_060094CE, figure(5)},
                               {17, f_06009536, figure(4)},
                               {18, f_06009536, figure(2)},
                               {19, f_06009536, figure(3)}};
            u32 ret = 0x06009096;
            for (const Time& t : times) {
                r[4] = cell(t.row, 23);
                r[5] = t.value;
                branch_poll(ctx, tm);
                call(ctx, t.printer, ret);
                // The call sites lie 0xA bytes apart, so the return addresses run from 0x06009096
                // to 0x060090BE.
                ret += 0xA;
            }
            print(ctx, tm, cell(26, 9), kBottomLine, 0x060090D8);
            // From here the page is not redrawn, and the confirm key is first tested on the next
            // turn.
            r[12] = kWait;
        } else if ((r[12] & 0xFFFF) == kWait && confirm_pressed()) {
            break;
        }
        end_turn(ctx, tm, 0x06009108);
    }
    r[15] += 4 * kFiguresLongs;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_060083A8(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_060083A8);
    push(ctx, ctx.pr);
    const SH2Fn pages[] = {f_060083C6, f_06008560, f_060086DC, f_060088A8, f_06008B94};
    u32 ret = 0x060083B0;
    for (SH2Fn page : pages) {
        branch_poll(ctx, tm);
        call(ctx, page, ret);
        ret += 4;
    }
    branch_poll(ctx, tm);
    call(ctx, f_06008DEC, ret);
    // The return address must be restored before the last page, which pushes it again itself and
    // returns with it to the run's caller.
    ctx.pr = pop(ctx);
    service_figures_page(ctx, tm);
}

// Each quotient feeds the next step and each remainder is a printed part. A count of 5,627,040 is
// 93,784 seconds, then 1,563 minutes with 4 seconds over, 26 hours with 3 minutes over, and 1 day
// with 2 hours over. Days wrap at 100.
void f_060094CE(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_060094CE);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    const u32 a1 = divide(ctx, tm, f_06053098, r[5], 60, 0x060094DE);
    r[14] = divide(ctx, tm, f_060531F4, a1, 60, 0x060094E6);
    const u32 a2 = divide(ctx, tm, f_06053098, a1, 60, 0x060094EE);
    r[13] = divide(ctx, tm, f_060531F4, a2, 60, 0x060094F6);
    const u32 a3 = divide(ctx, tm, f_06053098, a2, 60, 0x060094FE);
    r[12] = divide(ctx, tm, f_060531F4, a3, 24, 0x06009506);
    const u32 a4 = divide(ctx, tm, f_06053098, a3, 24, 0x0600950E);
    r[11] = divide(ctx, tm, f_060531F4, a4, 100, 0x06009516);
    // r4 still holds the caller's cell here, since the divisions leave it alone.
    print_values(ctx, tm, r[4], kLongTimeFormat, {r[11], r[12], r[13], r[14]}, 0x0600952A);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// The same chain stopped at minutes: 7,500 gives 125 seconds, shown as 2 and 5. Minutes are taken
// modulo 60, so whole hours drop out and 216,000 shows 0 and 0.
void f_06009536(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_06009536);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    const u32 a1 = divide(ctx, tm, f_06053098, r[5], 60, 0x06009544);
    r[14] = divide(ctx, tm, f_060531F4, a1, 60, 0x0600954C);
    const u32 a2 = divide(ctx, tm, f_06053098, a1, 60, 0x06009554);
    r[13] = divide(ctx, tm, f_060531F4, a2, 60, 0x0600955C);
    print_values(ctx, tm, r[4], kShortTimeFormat, {r[13], r[14]}, 0x0600956C);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
