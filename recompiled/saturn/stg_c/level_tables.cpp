// The four level tables (counts and timers by game progress) sit where the
// routine table has entries, so each entry runs the table's halfwords as the
// SH-2 would. Play only reads the tables; nothing enters these.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E5BB0{module, 0x060E5BB0, f_060E5BB0, 19};
Routine r_060E5BB8{module, 0x060E5BB8, f_060E5BB8, 15};
Routine r_060E5BC0{module, 0x060E5BC0, f_060E5BC0, 11};
Routine r_060E5BC8{module, 0x060E5BC8, f_060E5BC8, 7};

namespace {
constexpr u32 kFirst = 0x060E5BB0, kSecond = 0x060E5BB8, kThird = 0x060E5BC0, kLast = 0x060E5BC8;
constexpr u32 kCall = 0x060E5BC4; // BSRF r4, its slot after it
constexpr u32 kReturn = 0x060E5BD2;

// The run from the fourth table's start to its RTS.
void last_table(SH2Context& ctx, const Timing& tm) {
    block_at(ctx, tm, kLast, kReturn + 2);
    issue(ctx, tm, kLast, kReturn);
    u32* r = ctx.r;
    st32(r[0] + r[0], r[0]);
    ctx.macl = r[0] * r[0];
    ctx.t = 0;
    r[0] = ctx.mach;
    ctx.pc = ctx.pr;
    r[0] = lds8(r[0] + r[0]);
}

// The run from one of the first three tables down to the call into the fourth.
void from(SH2Context& ctx, const Timing& tm, u32 start) {
    block_at(ctx, tm, start, kCall + 2);
    issue(ctx, tm, start, kCall);
    u32* r = ctx.r;
    if (start == kFirst) {
        st32(r[4] + 8, r[1]);
        st32(r[0] + 56, r[0]);
        r[12] = ctx.mach;
        st8(r[8] + r[0], r[0]);
    }
    if (start <= kSecond) {
        st32(r[6] + r[0], r[0]);
        st16(r[6] + r[0], r[0]);
        st16(r[5] + r[0], r[0]);
        st8(r[4] + r[0], r[0]);
    }
    st16(r[5] + r[0], r[0]);
    st8(r[4] + r[0], r[0]);
    r[3] = sh2_sr(ctx);
    polled_via(ctx, tm, kLast + r[4], kLast);
    last_table(ctx, tm);
}
} // namespace

void f_060E5BB0(SH2Context& ctx) {
    enter(ctx, r_060E5BB0);
    from(ctx, timing_at_entry(ctx, ModuleFamily::SaturnOverlay), kFirst);
}
void f_060E5BB8(SH2Context& ctx) {
    enter(ctx, r_060E5BB8);
    from(ctx, timing_at_entry(ctx, ModuleFamily::SaturnOverlay), kSecond);
}
void f_060E5BC0(SH2Context& ctx) {
    enter(ctx, r_060E5BC0);
    from(ctx, timing_at_entry(ctx, ModuleFamily::SaturnOverlay), kThird);
}
void f_060E5BC8(SH2Context& ctx) {
    enter(ctx, r_060E5BC8);
    last_table(ctx, timing_at_entry(ctx, ModuleFamily::SaturnOverlay));
}

} // namespace p_stg_c
