// Large enemy E with its manoeuvres and depth change, and the text-plane
// number printer that sits beside them in the program.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de_memory.h"
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/frame.h"

namespace p_stv {

void f_06038524(SH2Context& ctx); // number on the stack at column r4, row r5: mask r6, format r7
void f_060387E8(SH2Context& ctx); // large enemy E (object handler)
void f_06038CC0(SH2Context& ctx); // large enemy E manoeuvres, depth change and pose for slot r4

namespace large_enemies_de {

// Routines of other parts of the program, reached at their SH-2 addresses.
namespace callee {
constexpr u32 kPlace = 0x06030BDC;
constexpr u32 kRecordDraw = 0x0604083C;
constexpr u32 kScore = 0x06026F26;
constexpr u32 kRandom = 0x06058176;
constexpr u32 kMaySpawn = 0x0604230C;
constexpr u32 kOutOfView = 0x0604AF08;
constexpr u32 kDepthMark = 0x0602770A;
constexpr u32 kScriptStep = 0x06030D30;
constexpr u32 kStepTowards = 0x0602E8B2;
constexpr u32 kDivide = 0x06053098;
constexpr u32 kToFixed = 0x06057B4C;
constexpr u32 kLongTowards = 0x060415EC;
constexpr u32 kRemainder = 0x060531F4;
} // namespace callee

// The frame of the routines that keep MACL: r14 down to r8, PR and MACL
// saved, then locals bytes; returns the locals' base, the new r15.
inline u32 open_frame(SH2Context& ctx, u32 locals) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= locals;
    return ctx.r[15];
}
inline void close_frame(SH2Context& ctx, u32 locals) {
    ctx.r[15] += locals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace large_enemies_de
} // namespace p_stv
