// The half-word and long copies that move the settings records and their
// copies: upwards, element by element, at least one element.
#include "recompiled/arcade/firmware/boot/boot.h"

namespace p_firmware {

Routine r_00003680{module, 0x00003680, f_00003680, 8};
Routine r_00003690{module, 0x00003690, f_00003690, 8};

namespace {
using namespace boot;

template <u32 Size>
void copy_up(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    for (;;) {
        r[1] = Size == 2 ? lds16(r[5]) : ld32(r[5]);
        r[5] += Size;
        r[6] -= 1;
        if constexpr (Size == 2)
            st16(r[4], r[1]);
        else
            st32(r[4], r[1]);
        ctx.t = i32(r[6]) > 0;
        r[4] += Size;
        if (!ctx.t) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}
} // namespace

void f_00003680(SH2Context& ctx) { copy_up<2>(ctx, entry(ctx, r_00003680)); }
void f_00003690(SH2Context& ctx) { copy_up<4>(ctx, entry(ctx, r_00003690)); }

} // namespace p_firmware
