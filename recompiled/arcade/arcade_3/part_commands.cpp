// The large object's command words to its parts: all withdrawn at once when
// an attack ends, and the return's commands, which grow with the fight stage
// and with how few kind-123 parts are left.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_arcade_3 {

// Instruction counts up to the next entry: each span ends before it.
Routine r_060E3932{module, 0x060E3932, f_060E3932, 59};
Routine r_060E39A8{module, 0x060E39A8, f_060E39A8, 11};

namespace {
namespace l = large;
constexpr u32 kSideKind = 123, kTurnToCentre = 4, kBaseAttack = 5, kCommandAll = 0xFFFF;
} // namespace

void f_060E3932(SH2Context& ctx) {
    enter(ctx, r_060E3932);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E3932.address};
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 slot = ctx.r[14] = ctx.r[4];
    u32 stage = ctx.r[13] = lds16(slot + l::kFightStage);
    st16(slot + l::kSideCommand, kCommandAll);
    st16(slot + l::kTurnMode, kTurnToCentre);
    if (c.call(p_stv::f_06013978, 0x1C, kSideKind) < 2) stage += 1;
    switch (i32(stage)) {
    case 1:
        st16(slot + l::kBaseCommand, kBaseAttack);
        break;
    case 2:
    case 3:
        st16(slot + l::kBaseCommand, kBaseAttack);
        st16(slot + l::kGunCommand, kCommandAll);
        break;
    default:
        break;
    }
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[13] = pop(ctx);
    rts(ctx);
}

void f_060E39A8(SH2Context& ctx) {
    enter(ctx, r_060E39A8);
    const u32 slot = ctx.r[4];
    st16(kCoreFire, 0);
    for (u32 field : {l::kBaseCommand, l::kPattern, l::kSideCommand, l::kGunCommand})
        st16(slot + field, 0);
    ctx.r[0] = 0;
    rts(ctx);
}

} // namespace p_arcade_3
