// Single texts of the status display from the game image's pointer tables:
// the status message of the pause, the blinking caption and two caption
// printers at a given place. In the attract demo the captions stand four rows
// lower.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06022B4A{module, 0x06022B4A, f_06022B4A, 13};
Routine r_06022B98{module, 0x06022B98, f_06022B98, 17};
Routine r_06022BBA{module, 0x06022BBA, f_06022BBA, 17};
Routine r_06022BDC{module, 0x06022BDC, f_06022BDC, 13};
Routine r_06022C34{module, 0x06022C34, f_06022C34, 9};

namespace {
using namespace status;

constexpr u32 kMessagePlace = 0x1A4;
constexpr u32 kCaptionPlace = 0x99A;
constexpr u32 kDemoMode = 14;
constexpr u32 kDemoShift = 0x200;
constexpr u32 kCaptionPhaseBit = 0x20;
constexpr u32 kCaptionFrame = 5;

// The common end: the table entry printed at r4, lower in the attract demo.
void caption_step(SH2Context& ctx, const Timing& tm, u32 table) {
    u32* r = ctx.r;
    block(ctx, tm, 9);
    if (ld8(kModeByte) == kDemoMode) r[4] += kDemoShift;
    r[5] = ld32(table + 4 * (r[5] & 0xFF));
    jump(ctx, f_06011418);
}

void blinking_caption(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    r[4] = ld32(kTextPlane) + kCaptionPlace;
    r[5] = (ld32(kVblankCounter) & kCaptionPhaseBit) ? 3 : 2;
    caption_step(ctx, tm, kCaptionTexts);
}
} // namespace

void f_06022B4A(SH2Context& ctx) {
    enter(ctx, r_06022B4A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    r[5] = ld32(kStatusMessages + 4 * r[4]);
    r[4] = ld32(kTextPlane) + kMessagePlace;
    jump(ctx, f_06011418);
}

void f_06022B98(SH2Context& ctx) {
    enter(ctx, r_06022B98);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    caption_step(ctx, tm, kCaptionTableB);
}

void f_06022BBA(SH2Context& ctx) {
    enter(ctx, r_06022BBA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    caption_step(ctx, tm, kCaptionTableC);
}

void f_06022BDC(SH2Context& ctx) {
    enter(ctx, r_06022BDC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    blinking_caption(ctx, tm);
}

void f_06022C34(SH2Context& ctx) {
    enter(ctx, r_06022C34);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 6);
    if ((ld32(kVblankCounter) & 0xF) != kCaptionFrame) return rts(ctx);
    blinking_caption(ctx, tm);
}

} // namespace p_mnk
