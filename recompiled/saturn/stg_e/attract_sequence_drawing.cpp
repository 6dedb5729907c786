// The mode-15 screen's drawing pass, which most scenes end in: the frame's
// VDP1 list with its clip and origin, the objects run and drawn, the
// backgrounds moved by the drift, the caption, and the register image
// marked for copying.
#include "recompiled/saturn/stg_e/attract_sequence.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_stg_e::attract {

namespace {

// Subtracts a drift long from a scroll long of the view.
void drift_long(u32 view, u32 drift) {
    st32(view, ld32(view) - ld32(drift));
}
// The NBG2 scroll halfwords take the drift long's low bits.
void drift_word(u32 view, u32 drift) {
    st16(view, lds16(view) - ld32(drift));
}

} // namespace

End drawing_pass(Screen& s) {
    SH2Context& ctx = s.ctx;
    s.run(0x060E434C, 0x060E4350, 4);
    s.call_returning(p_mnk::f_0605C054, 0x060E4352, 1);

    s.run(0x060E4352, 0x060E436A, 22);
    ctx.r[14] = kClipCorner;
    st16(kClipCorner, lds16(p_mnk::kScreenWidth + 2) - 1);
    st16(kClipCorner + 2, lds16(p_mnk::kScreenHeight + 2) - 1);
    s.call_returning(p_mnk::f_0605C29C, 0x060E436C, 0, kClipCorner);

    s.run(0x060E436C, 0x060E4382, 21);
    st16(kClipCorner, ld32(p_mnk::kScreenWidth) >> 1);
    st16(kClipCorner + 2, ld32(p_mnk::kScreenHeight) >> 1);
    s.call_returning(p_mnk::f_0605C260, 0x060E4384, 0, kClipCorner);

    s.run(0x060E4384, 0x060E4388, 4);
    s.call_returning(p_mnk::f_0600DF0C, 0x060E438A);
    s.run(0x060E438A, 0x060E4390, 7);
    st16(p_mnk::kDisplayListCount, ctx.r[13]);
    s.call_returning(p_mnk::f_06007F28, 0x060E4392);
    s.run(0x060E4392, 0x060E4396, 4);
    s.call_returning(p_mnk::f_060107F4, 0x060E4398);
    s.run(0x060E4398, 0x060E439C, 4);
    s.call_returning(p_mnk::f_0605C0FC, 0x060E439E);

    const u32 view = ctx.r[12], drift = ctx.r[9];
    s.run(0x060E439E, 0x060E43B4, 26);
    drift_long(view + 0, drift + 0);
    drift_long(view + 4, drift + 4);
    s.run(0x060E43B6, 0x060E43CC, 26);
    drift_long(view + 16, drift + 8);
    drift_long(view + 20, drift + 12);
    s.run(0x060E43CE, 0x060E43DC, 17);
    drift_word(view + 32, drift + 16);
    drift_word(view + 34, drift + 20);
    s.call_returning(p_mnk::f_06022C34, 0x060E43DE);

    s.run(0x060E43DE, 0x060E43E4, 7);
    st16(p_mnk::kVdp2Dirty, 1);
    return End::Tail;
}

} // namespace p_stg_e::attract
