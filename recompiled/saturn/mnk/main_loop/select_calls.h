// The ship selection, name entry and records screens' routines and the call
// helpers they share.
#pragma once
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/main_loop/screen_frame.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Ship selection.
void f_0600A2B2(SH2Context& ctx);
void f_06009CCC(SH2Context& ctx);
void f_06009948(SH2Context& ctx);
void f_060099A2(SH2Context& ctx);
void f_06009A04(SH2Context& ctx);
void f_06009A58(SH2Context& ctx);
void f_0600A7F6(SH2Context& ctx);
void f_0600ABA4(SH2Context& ctx);
void f_06009AD6(SH2Context& ctx);
void f_06009BB4(SH2Context& ctx);
void f_06009C46(SH2Context& ctx);
void f_06009EFA(SH2Context& ctx);
void f_06009EF6(SH2Context& ctx);
void f_06009F2A(SH2Context& ctx);
void f_06009FB8(SH2Context& ctx);
void f_0600A024(SH2Context& ctx);
void f_0600A15E(SH2Context& ctx);
void f_0600A1C4(SH2Context& ctx);

// Ranking name entry and records screens.
void f_0600B516(SH2Context& ctx);
void f_0600AD84(SH2Context& ctx);
void f_0600ADD0(SH2Context& ctx);
void f_0600AE1E(SH2Context& ctx);
void f_0600AE66(SH2Context& ctx);
void f_0600AE8E(SH2Context& ctx);
void f_0600AD64(SH2Context& ctx);
void f_0600AC9C(SH2Context& ctx);
void f_0600ACC2(SH2Context& ctx);
void f_0600ACFA(SH2Context& ctx);
void f_0600AF6C(SH2Context& ctx);
void f_0600AEBE(SH2Context& ctx);
void f_0600B2CC(SH2Context& ctx);
void f_0600B1D6(SH2Context& ctx);
void f_0600BC36(SH2Context& ctx);
void f_0600BACC(SH2Context& ctx);
void f_0600BAB8(SH2Context& ctx);

// The same with the fifth argument as a long on the stack, dropped after it.
inline void direct5(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret, u32 r4, u32 r5, u32 r6, u32 r7,
                    u32 fifth) {
    block(ctx, tm, 8);
    set_arguments(ctx, r4, r5, r6, r7);
    sub_call5(ctx, tm, fn, ret, fifth);
}
// A routine of these screens, called directly.
template <typename... Args> void direct(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret, Args... args) {
    block(ctx, tm, 6);
    set_arguments(ctx, args...);
    polled_call(ctx, tm, fn, ret);
}
// The data address of the VDP2 graphics item in entry language of the item pair at pair.
inline u32 item_data(u32 pair) {
    const u32 item = ld16(pair + 2 * ld32(kTextLanguage));
    return ld32(ld32(kItemTablePointer) + 8 * item + 4);
}

} // namespace p_mnk
