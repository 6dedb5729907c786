// Colour offset switched off for the screens of a mask: each named screen's
// enable bit is cleared in the register image and the group marked for the
// vertical-blank commit, the mark made before the word is written. Screens
// are only ever switched off here.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"

namespace p_mnk {

Routine r_0604E0F4{module, 0x0604E0F4, f_0604E0F4, 74};

namespace {
struct Screen {
    u32 flag, keep;
};
// In the order the routine tests them: sprite, NBG0-NBG3, RBG0, back screen.
constexpr Screen kScreens[] = {
    {0x100, 0xFFBF}, {0x4, 0xFFFE}, {0x8, 0xFFFD},     {0x10, 0xFFFB},
    {0x20, 0xFFF7},  {0x1, 0xFFEF}, {0x80000, 0xFFDF},
};
} // namespace

void f_0604E0F4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E0F4);
    remains_steps::Walk w{c, 0};
    const u32 mask = ctx.r[4];
    for (const Screen& s : kScreens) {
        w.run(3);
        ctx.r[0] = mask & s.flag;
        if (ctx.r[0] == 0) {
            w.at += 14;
            continue;
        }
        w.run(7);
        ctx.r[2] = kVdp2ChangedGroups;
        ctx.r[3] = ld8(ctx.r[2]) | kit_data::kColourOffsetChanged;
        st8(ctx.r[2], ctx.r[3]);
        ctx.r[5] = kColourOffsetEnable;
        ctx.r[6] = ld16(ctx.r[5]) & s.keep;
        st16(ctx.r[5], ctx.r[6]);
    }
    w.run(2);
    rts(ctx);
}

} // namespace p_mnk
