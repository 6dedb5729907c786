// The VDP1 frame-change control: the mode set, the main program's frame wait,
// the reset, and the two vertical-blank steps that count fields, gate the
// VDP2 commit and make the changes. The waiter and the steps hand over
// through the request word with no lock; the order of the stores keeps them
// apart.
#include <optional>

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/startup/frame_change.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_060610E0{module, 0x060610E0, f_060610E0, 56};
Routine r_0606116E{module, 0x0606116E, f_0606116E, 17};
Routine r_06061190{module, 0x06061190, f_06061190, 30};
Routine r_060611EC{module, 0x060611EC, f_060611EC, 23};
Routine r_0606121A{module, 0x0606121A, f_0606121A, 140};

namespace {
constexpr u32 kFrameChangeUnused = 0x0607AE0C;
constexpr u32 kIntervalMode = 1;
} // namespace

void f_060610E0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060610E0);
    frame_change_mode_body(ctx, tm);
}

void f_0606121A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0606121A);
    frame_change_step(ctx, tm);
}

// Set apart from the timing scheme: the wait is no combat work, so it clears
// the combat-work flag for its run (interrupts it lets in see it clear), has
// no issue tier, and outside combat ticks once per pass that must wait on.
void f_0606116E(SH2Context& ctx) {
    enter(ctx, r_0606116E);
    std::optional<FlagScope<u8>> not_combat_work;
    if (ctx.cpu == 0) not_combat_work.emplace(ostrel_timing::issuing_combat_work, 0);
    const auto counted = [&] { return ostrel_timing::combat_active == 1 && ctx.cpu == 0; };
    const auto charge = [&](u32 units) {
        if (counted()) ostrel_timing::advance(ctx, units);
    };
    const auto wait_for_zero = [&](u32 word) {
        for (;;) {
            charge(7);
            if (ld32(word) == 0) return;
            if (!counted()) tick(ctx);
        }
    };
    charge(7);
    if (ld32(kFrameChangeInterval) != 0) {
        charge(5);
        st32(kFrameChangeRequest, 1);
        wait_for_zero(kFrameChangeRequest);
        wait_for_zero(kFrameChangeWait);
    }
    charge(3);
    rts(ctx);
}

void f_06061190(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_06061190);
    u32* r = ctx.r;
    span(ctx, tm, 0x06061190, 0x060611B2);
    r[4] = 0;
    st16(kFrameChangeMode, 0);
    st32(kFrameChangeErase, 1);
    st32(kFrameChangeInterval, 0);
    st32(kFrameChangeCounter, 0);
    st32(kFrameChangeRequest, 0);
    st32(kFrameChangeWait, 0);
    st32(kFrameChangeUnused, 0);
    st32(kFrameChangeArmed, 0);
    rts(ctx);
}

// In interval mode the commit runs only in the field of a possible change.
void f_060611EC(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_060611EC);
    span(ctx, tm, 0x060611EC, 0x060611F4);
    if (ld16(kFrameChangeMode) == kIntervalMode) {
        span(ctx, tm, 0x060611F6, 0x06061206);
        const u32 counter = ld32(kFrameChangeCounter) + 1;
        st32(kFrameChangeCounter, counter);
        if (i32(ld32(kFrameChangeInterval)) > i32(counter)) {
            span(ctx, tm, 0x06061208, 0x0606120A);
            rts(ctx);
            return;
        }
    }
    span(ctx, tm, 0x0606120C, 0x06061210);
    jump(ctx, f_0605D0D2);
}

} // namespace p_mnk
