// The fourth page of the bookkeeping run: the 24 hour counters in two halves
// of twelve rows, paged with the move key, every bar a share of the one total
// of all 24 counts. A half is drawn over what the other left: a row whose
// count is 0 keeps the other half's bar cells, as on the cabinet.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

Routine r_060088A8{module, 0x060088A8, f_060088A8, 162};

namespace {
constexpr u32 kHeading = 0x06060868;
constexpr u32 kSubHeading = 0x06060880;
constexpr u32 kCaptions[] = {0x06060898, 0x060608D4};
constexpr u32 kHourLabel = 0x060608C0; // the hour twice
constexpr u32 kPagingFoot = 0x060608FC;
constexpr u32 kHours = 24;
constexpr u32 kHalfRows = 12;
// The locals, from r15: first counter, end, middle, half.
constexpr u32 kFirst = 0, kEnd = 4, kMiddle = 8, kHalf = 12;

void draw_half(SH2Context& ctx, const Timing& tm) {
    using namespace menu;
    u32* r = ctx.r;
    const u32 half = ld32(r[15] + kHalf);
    print(ctx, tm, cell(3, 5), kCaptions[half & 1], 0x06008978);
    const u32 b = half == 0 ? 0 : kHalfRows;
    for (r[11] = 0; r[11] < kHalfRows; r[11]++) {
        print(ctx, tm, cell(9 + r[11], 1), kHourLabel, b + r[11], b + r[11], 0x06008996);
        branch_poll(ctx, tm);
    }
    r[10] = ld32(r[15] + (half == 0 ? kFirst : kMiddle));
    for (r[11] = 0; r[11] < kHalfRows; r[11]++, r[10] += 4) {
        const u32 count = read_counter(ctx, tm, r[10], 0x060089B8);
        r[4] = cell(9 + r[11], 15);
        r[5] = count;
        r[6] = r[13];
        branch_poll(ctx, tm);
        call(ctx, f_06009260, 0x060089C6);
        branch_poll(ctx, tm);
    }
    print(ctx, tm, cell(25, 6), kPagingFoot, 0x060089DE);
    print(ctx, tm, cell(26, 7), kFootText, 0x060089EA);
    r[12] = kWait;
}
} // namespace

void f_060088A8(SH2Context& ctx) {
    using namespace menu;
    const Timing tm = page_entry(ctx, r_060088A8);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 first = ld32(kBackupAreaBase) + area::kHourCounters;
    st32(r[15] + kFirst, first);
    st32(r[15] + kEnd, first + 4 * kHours);
    st32(r[15] + kMiddle, first + 4 * kHalfRows);
    r[13] = 0;
    for (r[14] = first; r[14] < ld32(r[15] + kEnd); r[14] += 4) {
        r[13] += read_counter(ctx, tm, r[14], 0x060088E2) & 0xFFFF;
        branch_poll(ctx, tm);
    }
    st32(r[15] + kHalf, 0);
    r[12] = kDraw;
    for (;;) {
        switch (r[12] & 0xFFFF) {
        case kDraw:
            clear_text_layer(ctx, tm, 0x0600890E);
            print(ctx, tm, cell(7, 1), kHeading, 0x0600891C);
            print(ctx, tm, cell(8, 1), kSubHeading, 0x0600892A);
            r[4] = cell(7, 21);
            branch_poll(ctx, tm);
            call(ctx, f_060091C4, 0x06008934);
            draw_half(ctx, tm);
            break;
        case kDrawHalf:
            draw_half(ctx, tm);
            break;
        case kWait:
            if (move_pressed()) {
                st32(r[15] + kHalf, ld32(r[15] + kHalf) == 0 ? 1 : 0);
                r[12] = kDrawHalf;
            } else if (confirm_pressed()) {
                r[15] += 16;
                ctx.pr = pop(ctx);
                pop_saved(ctx, 8);
                return rts(ctx);
            }
            break;
        default:
            break;
        }
        end_turn(ctx, tm, 0x06008A4A);
    }
}

} // namespace p_stv
