// The single-table pages of the bookkeeping run: the twelve loop-and-stage
// counters of the stages reached and of the play starts, the three ship
// counters and the sixteen play-duration counters. Each row's bar is a share of the page's own total, summed
// once on entry; the page is drawn once and left on the confirm key.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

Routine r_060083C6{module, 0x060083C6, f_060083C6, 102};
Routine r_06008560{module, 0x06008560, f_06008560, 102};
Routine r_060086DC{module, 0x060086DC, f_060086DC, 110};
Routine r_06008B94{module, 0x06008B94, f_06008B94, 106};

namespace {
struct CounterPage {
    u32 routine;  // the page's SH-2 address, from which its call sites follow
    u32 counters; // first counter's offset in backup_area
    u32 rows;
    u32 caption, heading, sub_heading;
    u32 heading_column;
    u32 bar_column; // the scale's and the bars' first column
    u32 labels;     // printed one by one; 0: the loop-and-stage labels
    u32 label_size; // the labels' slot size
    u32 label_column;
};

void counter_page(SH2Context& ctx, const Timing& tm, const CounterPage& p) {
    using namespace menu;
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st32(r[15], ld32(kBackupAreaBase) + p.counters);
    r[13] = 0; // the total
    for (r[14] = ld32(r[15]); r[14] < ld32(r[15]) + 4 * p.rows; r[14] += 4) {
        r[13] += read_counter(ctx, tm, r[14], p.routine + 0x2A) & 0xFFFF;
        branch_poll(ctx, tm);
    }
    r[12] = kDraw;
    for (;;) {
        if ((r[12] & 0xFFFF) == kDraw) {
            clear_text_layer(ctx, tm, p.routine + 0x4C);
            print(ctx, tm, cell(3, 5), p.caption, p.routine + 0x5A);
            print(ctx, tm, cell(7, p.heading_column), p.heading, p.routine + 0x68);
            print(ctx, tm, cell(8, p.heading_column), p.sub_heading, p.routine + 0x76);
            r[4] = cell(7, p.bar_column);
            branch_poll(ctx, tm);
            call(ctx, f_060091C4, p.routine + 0x80);
            if (p.labels == 0) {
                branch_poll(ctx, tm);
                call(ctx, f_060091F2, p.routine + 0x88);
            } else {
                for (r[11] = 0; r[11] < p.rows; r[11]++) {
                    print(ctx, tm, cell(9 + r[11], p.label_column), p.labels + p.label_size * r[11],
                          p.routine + 0x96);
                    branch_poll(ctx, tm);
                }
            }
            for (r[11] = 0, r[10] = ld32(r[15]); r[11] < p.rows; r[11]++, r[10] += 4) {
                const u32 count = read_counter(ctx, tm, r[10], p.routine + 0xB2);
                r[4] = cell(9 + r[11], p.bar_column - 6);
                r[5] = count;
                r[6] = r[13];
                branch_poll(ctx, tm);
                call(ctx, f_06009260, p.routine + 0xC0);
                branch_poll(ctx, tm);
            }
            print(ctx, tm, cell(26, 7), kFootText, p.routine + 0xD6);
            r[12] = kWait;
        } else if ((r[12] & 0xFFFF) == kWait && confirm_pressed()) {
            break;
        }
        end_turn(ctx, tm, p.routine + 0xF2);
    }
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

constexpr u32 kStageSubHeading = 0x060607A4;
} // namespace

void f_060083C6(SH2Context& ctx) {
    counter_page(ctx, menu::page_entry(ctx, r_060083C6),
                 {0x060083C6, area::kStageMarkCounters, menu::kStageRows, 0x0606076C, 0x06060794,
                  kStageSubHeading, 5, 17, 0, 0, 0});
}

void f_06008560(SH2Context& ctx) {
    counter_page(ctx, menu::page_entry(ctx, r_06008560),
                 {0x06008560, area::kStageStartCounters, menu::kStageRows, 0x060607D4, 0x060607FC,
                  kStageSubHeading, 5, 17, 0, 0, 0});
}

void f_060086DC(SH2Context& ctx) {
    counter_page(
        ctx, menu::page_entry(ctx, r_060086DC),
        {0x060086DC, area::kShipCounters, 3, 0x0606080C, 0x06060830, 0x06060840, 5, 18, 0x06060850, 8, 5});
}

void f_06008B94(SH2Context& ctx) {
    counter_page(ctx, menu::page_entry(ctx, r_06008B94),
                 {0x06008B94, area::kPlayTimeCounters, 16, 0x06060920, 0x06060940, 0x06060880, 1, 21,
                  0x06060958, 0x10, 1});
}

} // namespace p_stv
