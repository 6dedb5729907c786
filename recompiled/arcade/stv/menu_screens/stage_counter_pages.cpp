// The first two pages of the bookkeeping run: the twelve loop-and-stage
// counters of the stages reached and of the play starts, each row's bar a
// share of the page's own total, summed once on entry.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

Routine r_060083C6{module, 0x060083C6, f_060083C6, 102};
Routine r_06008560{module, 0x06008560, f_06008560, 102};

namespace {
struct StagePage {
    u32 routine;  // the page's SH-2 address, from which its call sites follow
    u32 counters; // first counter's offset in backup_area
    u32 caption, heading;
};
constexpr u32 kCounterBytes = 4 * menu::kStageRows;
constexpr u32 kSubHeading = 0x060607A4;

void stage_page(SH2Context& ctx, const Timing& tm, const StagePage& p) {
    using namespace menu;
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st32(r[15], ld32(kBackupAreaBase) + p.counters);
    r[13] = 0; // the total
    for (r[14] = ld32(r[15]); r[14] < ld32(r[15]) + kCounterBytes; r[14] += 4) {
        r[13] += read_counter(ctx, tm, r[14], p.routine + 0x2A) & 0xFFFF;
        branch_poll(ctx, tm);
    }
    r[12] = kDraw;
    for (;;) {
        if ((r[12] & 0xFFFF) == kDraw) {
            clear_text_layer(ctx, tm, p.routine + 0x4C);
            print(ctx, tm, cell(3, 5), p.caption, p.routine + 0x5A);
            print(ctx, tm, cell(7, 5), p.heading, p.routine + 0x68);
            print(ctx, tm, cell(8, 5), kSubHeading, p.routine + 0x76);
            r[4] = cell(7, 17);
            branch_poll(ctx, tm);
            call(ctx, f_060091C4, p.routine + 0x80);
            branch_poll(ctx, tm);
            call(ctx, f_060091F2, p.routine + 0x88);
            for (r[11] = 0, r[10] = ld32(r[15]); r[11] < kStageRows; r[11]++, r[10] += 4) {
                const u32 count = read_counter(ctx, tm, r[10], p.routine + 0xA2);
                r[4] = cell(9, 11) + 0x80 * r[11];
                r[5] = count;
                r[6] = r[13];
                branch_poll(ctx, tm);
                call(ctx, f_06009260, p.routine + 0xB0);
                branch_poll(ctx, tm);
            }
            print(ctx, tm, cell(26, 7), kFootText, p.routine + 0xC6);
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
} // namespace

void f_060083C6(SH2Context& ctx) {
    stage_page(ctx, menu::page_entry(ctx, r_060083C6),
               {0x060083C6, area::kStageMarkCounters, 0x0606076C, 0x06060794});
}

void f_06008560(SH2Context& ctx) {
    stage_page(ctx, menu::page_entry(ctx, r_06008560),
               {0x06008560, area::kStageStartCounters, 0x060607D4, 0x060607FC});
}

} // namespace p_stv
