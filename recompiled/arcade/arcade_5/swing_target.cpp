// The target angle of a swinging object: its centre angle plus or minus the
// swing amplitude for the game's progress, the side by bit 0 of its swing
// counter.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "runtime/core/frame.h"

namespace p_arcade_5 {

Routine r_060E1334{module, 0x060E1334, f_060E1334, 24};

namespace {
constexpr u32 kSwingCounter = 114, kCentre = 118, kTarget = 130;
} // namespace

void f_060E1334(SH2Context& ctx) {
    enter(ctx, r_060E1334);
    u32* r = ctx.r;
    const u32 obj = r[4];
    r[2] = lds16(kSwingAmplitudes + 2 * (ld32(p_stv::display_text::kRankValue) >> 4));
    r[3] = lds16(obj + kCentre);
    r[1] = ld16(obj + kSwingCounter) & 1;
    r[5] = r[1] != 0 ? r[3] + r[2] : r[3] - r[2];
    r[0] = kTarget;
    st16(obj + r[0], r[5]);
    rts(ctx);
}
} // namespace p_arcade_5
