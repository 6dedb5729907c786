// The stage's screen colour-calculation ramp: once the background entry with
// the slot's id exists, its screen's ratio climbs from 0 by one every six
// frames; at 32 the screen's calculation is off, the screen takes the default
// configuration again and the entry and the slot are freed. The entry found is
// kept and not looked up again, even if it is released meanwhile.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_arcade_6 {

Routine r_060E0000{module, 0x060E0000, f_060E0000, 83};

namespace {
namespace le = p_stv::stage_background::entry;
constexpr u32 kRatioModeOff = 0xFDFF, kBlockChanged = 0x80, kLastRatio = 32, kDivider = 5;
} // namespace

void f_060E0000(SH2Context& ctx) {
    enter(ctx, r_060E0000);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E0000.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
        rts(ctx);
    };
    const u32 phase = ctx.r[0] = ld8(s + ramp::kPhase);
    if (phase == 0) {
        const u32 entry = c.call(p_stv::f_06020940, 0x16, lds16(s + ramp::kEntryId));
        if (entry == 0) return leave();
        ctx.r[13] = entry;
        st32(s + ramp::kEntry, entry);
        st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | kBlockChanged);
        st16(p_stv::kColourCalculationImage, ld16(p_stv::kColourCalculationImage) & kRatioModeOff);
        c.call(p_stv::f_06059F2E, 0x3A, ld16(entry + le::kId), 0);
        st8(s + ramp::kRatio, 0);
        st8(s + ramp::kCountdown, kDivider);
        st8(s + ramp::kReload, kDivider);
        st8(s + ramp::kPhase, ld8(s + ramp::kPhase) + 1);
        ctx.r[0] = 1;
        return leave();
    }
    if (phase != 1) return leave();

    if (c.call(p_stv::f_0602824C, 0x56, s) != 0) return leave();
    const u32 entry = ctx.r[13] = ld32(s + ramp::kEntry);
    st8(s + ramp::kRatio, ld8(s + ramp::kRatio) + 1);
    c.call(p_stv::f_06059F2E, 0x6A, ld16(entry + le::kId), lds8(s + ramp::kRatio));
    if (ld8(s + ramp::kRatio) < kLastRatio) {
        ctx.r[0] = ramp::kRatio;
        return leave();
    }
    c.call(p_stv::f_0605B820, 0x82, lds16(entry + le::kId), p_stv::kClosingScreenConfig);
    st16(entry + le::kFlags, 0);
    st8(s + ramp::kKind, 0);
    leave();
}

} // namespace p_arcade_6
