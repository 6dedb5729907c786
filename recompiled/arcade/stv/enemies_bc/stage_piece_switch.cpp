// A fragment handed over to the behaviour its stage gives it: the stage's
// handler from the game's table, the fragment's colour, and the new handler
// run at once so the switch costs the fragment no frame.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_0602D3BC{module, 0x0602D3BC, f_0602D3BC, 40};

namespace {
using namespace enemies_bc;

constexpr u32 kStageHandlers = 0x060675BC; // stage_piece_handler_table
constexpr u32 kStageHandlerCount = 7;
constexpr u32 kPieceColour = 0x00E0;
constexpr u32 kChosen = 4 * kStageHandlerCount;
} // namespace

void f_0602D3BC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602D3BC);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= kChosen + 4;
    r[14] = r[4];
    for (u32 i = 0; i < kStageHandlerCount; i++)
        st32(r[15] + 4 * i, ld32(kStageHandlers + 4 * i));
    st32(r[15] + kChosen, ld32(r[15] + 4 * (ld32(kCurrentStage) - 1)));
    st32(r[14] + 4, ld32(r[15] + kChosen));
    st16(r[14] + slot::kBaseColour, kPieceColour);
    st16(r[14] + slot::kColour, kPieceColour);
    r[4] = r[14];
    branch_poll(ctx, tm);
    call_via(ctx, ld32(r[15] + kChosen), 0x0602D3FE);
    r[15] += kChosen + 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
