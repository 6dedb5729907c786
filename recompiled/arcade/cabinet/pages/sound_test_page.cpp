// The sound test page: the start-up query decides whether the sound tests
// may run, tests 0 and 1 run once at the opening, then one pass a frame moves
// the menu cursor and runs the selected test until the leave entry is chosen.
// The page leaves through the routine that a firmware ROM word names.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601E698{module, 0x0601E698, f_0601E698, 243};

namespace {
constexpr u32 kLeaveEntry = 4;
constexpr u32 kMoveMask = 0x0408, kSelectMask = 0x0204;

// Counts the local down from count, a vertical-blank wait for each step but the last.
void wait_frames(SH2Context& ctx, const Timing& tm, u32 count, u32 ret) {
    u32* r = ctx.r;
    st32(r[15], count);
    for (;;) {
        st32(r[15], ld32(r[15]) - 1);
        if (ld32(r[15]) == 0) break;
        polled_via(ctx, tm, r[13], ret);
        branch_poll(ctx, tm);
    }
}
void print_at(SH2Context& ctx, const Timing& tm, u32 column, u32 row, u32 attribute, u32 text, u32 ret) {
    st32(ctx.r[8], column);
    st32(kCursorRow, row);
    held_print(ctx, tm, attribute, text, ret);
}
void menu(SH2Context& ctx, const Timing& tm, u32 selected, u32 ret) {
    ctx.r[4] = selected;
    polled_call(ctx, tm, f_0601E87E, ret);
}
u32 new_switches(SH2Context& ctx) {
    return ld16(ctx.r[9] + 44);
}
} // namespace

void f_0601E698(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601E698);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[12] = 0;
    r[10] = 1;
    r[8] = kCursorColumn;
    r[9] = kInputBlock;
    r[11] = kSoundExit;
    r[13] = kit::kFieldWait;

    st32(kSoundReady, r[12]);
    r[14] = 0;
    polled_call(ctx, tm, f_06017F2A, 0x0601E6C2);
    image_rmw16(0, 0x7FFF, 0x8000);
    polled_via(ctx, tm, ld32(service::kSoundQuery), 0x0601E6D8);
    if (r[0] != 0) st32(kSoundReady, r[10]);
    wait_frames(ctx, tm, 10, 0x0601E6EE);
    st32(r[11], r[12]);

    print_at(ctx, tm, 16, 1, pages::kPlainText, 0x060320AC, 0x0601E70A);
    print_at(ctx, tm, 35, 7, 0x6000, 0x060320B8, 0x0601E718);
    print_at(ctx, tm, 35, 9, 0x6000, 0x060320B8, 0x0601E726);
    polled_call(ctx, tm, f_060182F0, 0x0601E72A);

    menu(ctx, tm, 0, 0x0601E730);
    polled_call(ctx, tm, f_0601E99C, 0x0601E734);
    r[14] = 1;
    menu(ctx, tm, r[14], 0x0601E73C);
    wait_frames(ctx, tm, 2, 0x0601E74E);
    polled_call(ctx, tm, f_0601EA9C, 0x0601E75A);
    r[14] = 2;
    if (ld32(kSoundReady) == 0) {
        print_at(ctx, tm, 8, 19, pages::kFailText, 0x060320C0, 0x0601E776);
        print_at(ctx, tm, 8, 20, pages::kFailText, 0x060320DC, 0x0601E784);
        r[14] = kLeaveEntry;
    }

    while (ld32(r[11]) == 0) {
        menu(ctx, tm, r[14], 0x0601E794);
        if ((new_switches(ctx) & kMoveMask) != 0 && ld32(kSoundReady) != 0) {
            r[14]++;
            if (i32(r[14]) > i32(kLeaveEntry)) r[14] = r[12];
        }
        if ((new_switches(ctx) & kSelectMask) != 0) {
            if (r[14] == 0)
                polled_call(ctx, tm, f_0601E99C, 0x0601E7D6);
            else if (r[14] == 1)
                polled_call(ctx, tm, f_0601EA9C, 0x0601E7E2);
            else if (r[14] == 2)
                polled_call(ctx, tm, f_0601EB92, 0x0601E7EE);
            else if (r[14] == 3)
                polled_call(ctx, tm, f_0601ECB8, 0x0601E7FA);
            else if (r[14] == kLeaveEntry)
                st32(r[11], r[10]);
        }
        polled_call(ctx, tm, f_0601547E, 0x0601E808);
        branch_poll(ctx, tm);
    }

    r[3] = ld32(service::kPageLeaveRom);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    jump_via(ctx, r[3]);
    rts(ctx);
}

} // namespace p_cabinet
