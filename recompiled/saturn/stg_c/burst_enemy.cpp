// The linked burst-firing enemy's handler and its set-up: one record of its
// own, linked to entry 4, a movement script, and its burst and pause values
// by game progress. The hit-point table it reads stands in the routine table
// too, so its words run as code there.
#include "recompiled/saturn/stg_c/burst_enemy.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_c {

Routine r_060E4DD8{module, 0x060E4DD8, f_060E4DD8, 754};
Routine r_060EB050{module, 0x060EB050, f_060EB050, 10};

namespace burst_enemy {
namespace {
constexpr u32 kRecordData = 0x060EB278;
constexpr u32 kFirstStep = 0x060425F0;
constexpr u32 kReleaseRoutine = 0x0601788A;

namespace at {
constexpr u32 kReserve = 0x40, kLink = 0x50, kFlags = 0xFA, kRecord = 0x102, kScript = 0x10A, kPlace = 0x132;
constexpr u32 kProject = 0x13A, kTrailDraw = 0x14C, kPauseDraw = 0x17A;
} // namespace at

void fail(SH2Context& ctx, u32 s) {
    st8(s + part::kKind, 0);
    release_frame(ctx);
    rts(ctx);
}
} // namespace

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    if (c.call(p_mnk::f_06017716, at::kReserve, s, 1) == 0) return fail(ctx, s);
    if (c.call(p_mnk::f_06015654, at::kLink, s, 4) == 0xFFFFFFFFu) return fail(ctx, s);
    st8(s + part::kKind, kKindByte);
    st16(s + part::kDrawFlags, 0xA0);
    st16(s + kPattern, 1);
    st8(s + 16, 36);
    st32(s + part::kGraphics, kRecordData);
    st8(s + kHitClass, 66);
    st8(s + kKillFlags, 32);
    st16(s + 0x8E, 18);
    st8(s + 0x9A, 0);
    st8(s + 0x9C, 0);
    if ((ld16(s + kVariant) & kCarried) != 0) {
        st32(s + part::kVelocityY, ld32(ld32(s + kEntry) + 52));
        st16(s + kBaseDrawMode, 0x2140);
        st16(s + kDrawMode, 0x2140);
    } else {
        st16(s + kBaseDrawMode, 0x140);
        st16(s + kDrawMode, 0x140);
        if (ld8(s + kVariant + 1) != kSeparateKind)
            st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    }
    c.call(p_mnk::f_0604432E, at::kFlags, s, 0);
    c.call(p_mnk::f_06044370, at::kRecord, s, 0);
    c.call(p_mnk::f_06034380, at::kScript, s, kFirstStep);
    st16(s + kBurst, ld16(kBurstLengths + 2 * progress_row(5)));
    st16(s + kCountdown, ld16(kFirstCountdowns + 2 * progress_row(5)));
    c.call(p_mnk::f_060156D8, at::kPlace, s);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + 16);
    st16(s + kBehaviour, ld16(s + kVariant) & 0xFF);
    st16(s + kTrailCounter, c.call(p_mnk::f_0605B91E, at::kTrailDraw) & 3);
    st16(s + kAnimation, 0);
    st16(s + kHitPoints, ld16(kHitPointTable + 2 * progress_row(4)));
    st8(s + kPauseBase, ld8(kPauseBases + progress_row(5)));
    st8(s + kPause, c.call(p_mnk::f_0605B91E, at::kPauseDraw) & 31);
    st16(s + 0x9E, 0x400);
    st8(s + 0x98, ld8(kWeights + progress_row(5)));
    st8(s + part::kPhase, ld8(s + part::kPhase) + 1);
    release_frame(ctx);
    rts(ctx);
}

} // namespace burst_enemy

void f_060E4DD8(SH2Context& ctx) {
    using namespace burst_enemy;
    const OverlayCode c(ctx, r_060E4DD8);
    for (int i = 14; i >= 8; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    const u32 s = ctx.r[14] = ctx.r[4];
    ctx.r[9] = kReleaseRoutine;
    ctx.r[10] = 1;
    ctx.r[12] = 0;
    switch (ld8(s + part::kPhase)) {
    case kSetUp:
        return set_up(c, s);
    case kCombat:
        return combat(c, s);
    case kDestroyed:
        return destroyed(c, s);
    default:
        release_frame(ctx);
        return rts(ctx);
    }
}

// Ten words of the table as code: a call through r0 with a byte store in its
// slot, then the same closing run as the level tables.
void f_060EB050(SH2Context& ctx) {
    enter(ctx, r_060EB050);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnOverlay);
    constexpr u32 kFirst = 0x060EB050, kAfterCall = 0x060EB054, kLast = 0x060EB062;
    u32* r = ctx.r;
    block_at(ctx, tm, kFirst, kFirst + 2);
    issue(ctx, tm, kFirst, kFirst);
    st8(r[0] + r[0], r[0]);
    polled_via(ctx, tm, kAfterCall + r[0], kAfterCall);
    block_at(ctx, tm, kAfterCall, kLast);
    issue(ctx, tm, kAfterCall, kLast - 2);
    st16(r[0] + r[0], r[0]);
    st32(r[0] + r[0], r[0]);
    ctx.macl = r[0] * r[0];
    ctx.t = 0;
    r[0] = ctx.mach;
    ctx.pc = ctx.pr;
    r[0] = lds8(r[0] + r[0]);
}

} // namespace p_stg_c
