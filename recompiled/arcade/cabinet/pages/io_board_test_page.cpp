// The I/O board test page: one page set-up, the display on, then the nine
// sub-pages in a fixed cycle until one of them returns 1.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601F6F8{module, 0x0601F6F8, f_0601F6F8, 94};

namespace {
struct SubPage {
    SH2Fn fn;
    u32 ret;
};
constexpr SubPage kSubPages[] = {
    {f_0601F7B4, 0x0601F728}, {f_0601F990, 0x0601F732}, {f_0601FB6C, 0x0601F73C},
    {f_0601FD44, 0x0601F746}, {f_0601FF98, 0x0601F750}, {f_06020170, 0x0601F75A},
    {f_06020348, 0x0601F764}, {f_0602051C, 0x0601F76E}, {f_06020790, 0x0601F778},
};
} // namespace

void f_0601F6F8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601F6F8);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[14] = 0;
    r[13] = 1;
    polled_call(ctx, tm, f_06017F2A, 0x0601F704);
    polled_call(ctx, tm, f_06013A34, 0x0601F70A);
    image_rmw16(0, 0xFFFF, 0x8000);
    while (r[13] != 0) {
        branch_poll(ctx, tm);
        for (const SubPage& s : kSubPages) {
            polled_call(ctx, tm, s.fn, s.ret);
            if (r[0] == 1) {
                r[13] = r[14];
                break;
            }
        }
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

} // namespace p_cabinet
