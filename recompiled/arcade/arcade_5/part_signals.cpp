// The complex's part-signal counters and the first-stage end test built on
// them: each counter scans one fixed array of state bytes and counts the
// entries whose state passes its test.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_arcade_5 {

Routine r_060E22F8{module, 0x060E22F8, f_060E22F8, 64};
Routine r_060E2378{module, 0x060E2378, f_060E2378, 31};
Routine r_060E23B6{module, 0x060E23B6, f_060E23B6, 31};
Routine r_060E23F4{module, 0x060E23F4, f_060E23F4, 31};
Routine r_060E2432{module, 0x060E2432, f_060E2432, 16};
Routine r_060E2452{module, 0x060E2452, f_060E2452, 16};
Routine r_060E2472{module, 0x060E2472, f_060E2472, 25};
Routine r_060E24A4{module, 0x060E24A4, f_060E24A4, 28};

namespace {
enum class Test { one, two, gone };

bool passes(Test test, u32 state) {
    switch (test) {
    case Test::one: return i32(state) == 1;
    case Test::two: return i32(state) == 2;
    case Test::gone: return i32(state) < 0;
    }
    return false;
}

// The four-entry counters run their body unrolled in one pass; the two-entry
// ones go round a one-entry body twice.
void count(SH2Context& ctx, const Routine& self, u32 array, u32 entries, Test test) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    u32 n = 0;
    const u32 end = array + entries * kSignalBytes;
    for (u32 p = array; p < end; p += kSignalBytes) {
        if (entries == 2 && p != array) branch_poll(ctx, tm);
        const u32 state = lds8(p + kSignalState);
        if (test == Test::gone) ctx.r[2] = state;
        n += passes(test, state);
    }
    ctx.r[0] = n;
    rts(ctx);
}

constexpr u32 kPlateKind = 113;
constexpr i32 kFirstStageFrames = 900;
constexpr u32 kAtPlateCount = 0x0C, kAtGoneCount = 0x1A;
} // namespace

void f_060E22F8(SH2Context& ctx) { count(ctx, r_060E22F8, kPartSignalsA, 4, Test::two); }
void f_060E2378(SH2Context& ctx) { count(ctx, r_060E2378, kPartSignalsA, 4, Test::gone); }
void f_060E23B6(SH2Context& ctx) { count(ctx, r_060E23B6, kPartSignalsB, 4, Test::gone); }
void f_060E23F4(SH2Context& ctx) { count(ctx, r_060E23F4, kPartSignalsB, 4, Test::one); }
void f_060E2432(SH2Context& ctx) { count(ctx, r_060E2432, kPartSignalsD, 2, Test::gone); }
void f_060E2452(SH2Context& ctx) { count(ctx, r_060E2452, kPartSignalsD, 2, Test::one); }
void f_060E2472(SH2Context& ctx) { count(ctx, r_060E2472, kPartSignalsE, 2, Test::one); }

// Over when the plates and both kind-120 parts are gone, or after 900 frames
// of the fight whatever is left.
void f_060E24A4(SH2Context& ctx) {
    enter(ctx, r_060E24A4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E24A4.address};
    push(ctx, ctx.pr);
    push(ctx, ctx.r[4]);
    u32 result = 0;
    if (c.call(p_stv::f_06013978, kAtPlateCount, kPlateKind) == 0 && i32(c.bare(f_060E2432, kAtGoneCount)) >= 2)
        result = 0xFFFFFFFF;
    else if (i32(lds16(ld32(ctx.r[15]) + controller::kFightFrames)) > kFirstStageFrames)
        result = 0xFFFFFFFF;
    ctx.r[0] = result;
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace p_arcade_5
