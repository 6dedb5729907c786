// The colour-offset fade's start: it fills the library's fade record, and the
// fade step of every frame commit moves the set's words. A start is refused
// while any fade of the library runs.
#include "recompiled/arcade/stv/system_library/system_library.h"
#include "recompiled/arcade/stv/print_relays/print_relays.h"

namespace p_stv {

Routine r_0605D514{module, 0x0605D514, f_0605D514, 170};

// The start triple only gives the distances: the words move from what they
// hold, and the last step stores the targets. A channel without a distance
// still takes one step of -1 to finish.
void f_0605D514(SH2Context& ctx) {
    using namespace syslib;
    const Timing tm = library_entry(ctx, r_0605D514);
    u32* r = ctx.r;
    const u32 to = ld32(r[15]);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 from = r[7], commits = r[6];
    const auto finish = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    if (ld8(kFadeMode) != 0) return finish();
    if (r[5] == 0 && commits == 0) return finish();
    st8(kFadeMode, kColourOffsetFade);
    st32(kFadeSelect, r[4]);
    st32(kFadeInterval, r[5]);
    for (u32 c = 0; c < 3; c++)
        st16(kFadeOffsetStep + 2 * c, lds16(to + 2 * c) - lds16(from + 2 * c));
    for (u32 c = 0; c < 3; c++)
        st16(kFadeOffsetLeft + 2 * c, ld16(kFadeOffsetStep + 2 * c));
    for (u32 c = 0; c < 3; c++)
        st16(kFadeOffsetTarget + 2 * c, ld16(to + 2 * c));
    for (u32 c = 0; c < 3; c++) {
        const u32 d = lds16(kFadeOffsetStep + 2 * c);
        const u32 size = i32(d) < 0 ? 0 - d : d;
        u32 step;
        if (commits != 0 && size > commits) {
            r[1] = d;
            r[0] = commits;
            polled_call(ctx, tm, f_06053EE0, call_site(0x0605D514, c));
            step = ctx.r[0];
        } else {
            step = i32(d) > 0 ? 1 : 0xFFFFFFFF;
        }
        st16(kFadeOffsetStep + 2 * c, step);
    }
    if (commits != 0) st32(kFadeInterval, 0);
    st32(kFadeWait, ld32(kFadeInterval));
    finish();
}

} // namespace p_stv
