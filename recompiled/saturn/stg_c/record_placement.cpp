// The burst-firing enemy's closing step each frame: its first record is put
// beside it (another pattern while it hops), its children spawn while it is
// on screen, and the record goes on the display list ahead of the enemy.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/stg_c/stg_c.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

// The on-screen test of the last enemy group, whose header cannot share a
// translation unit with the group above.
namespace p_stg_c {

Routine r_060E5420{module, 0x060E5420, f_060E5420, 67};

namespace {
constexpr u32 kHopHeight = 84, kFlags = 112, kBehaviour = 116, kSpawnCounter = 122, kRun = 188;
constexpr u32 kHidden = 0x8000;
constexpr u32 kWalkPhase = 2;
constexpr u32 kChildData = 0x060EB078;
constexpr u32 kChildSpeed = 0x400;
constexpr i32 kReversed = 0x300;

namespace ret {
constexpr u32 kHopPlace = 0x060E5446, kPlace = 0x060E5478, kOnScreen = 0x060E5480, kSpawn = 0x060E54A8,
              kRecord = 0x060E54BC;
} // namespace ret

void with(SH2Context& ctx, u32 r4, u32 r5, u32 r6, u32 r7) {
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    ctx.r[6] = r6;
    ctx.r[7] = r7;
}
} // namespace

void place_record_and_draw(SH2Context& ctx, const Timing& tm) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    if (ld32(s + kHopHeight) != 0 && ld8(s + part::kPhase) != kWalkPhase) {
        push(ctx, 3);
        with(ctx, s, 0, 46, 4);
        polled_call(ctx, tm, p_mnk::f_06044568, ret::kHopPlace);
        ctx.r[15] += 4;
    } else {
        with(ctx, s, 0, 2, 2);
        polled_call(ctx, tm, p_mnk::f_06044438, ret::kPlace);
    }
    ctx.r[4] = s + 16;
    polled_call(ctx, tm, p_mnk::f_0604EBFC, ret::kOnScreen);
    if (ctx.r[0] == 0) {
        const u32 speed = i32(lds16(s + kBehaviour)) >= kReversed ? 0 - kChildSpeed : kChildSpeed;
        with(ctx, s, speed, s + kSpawnCounter, kChildData);
        polled_call(ctx, tm, p_mnk::f_06048ABA, ret::kSpawn);
    }
    if ((ld16(s + kFlags) & kHidden) == 0) {
        ctx.r[4] = ld32(s + kRun);
        polled_call(ctx, tm, p_mnk::f_0600E6E6, ret::kRecord);
    }
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[4] = s + 16;
    branch_poll(ctx, tm);
    jump(ctx, p_mnk::f_0600E6E6);
}

void f_060E5420(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5420);
    place_record_and_draw(ctx, c.tm);
}

} // namespace p_stg_c
