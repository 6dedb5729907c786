// The stage 1 overlay's enemy handlers and their steps.
#pragma once
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_b/module.h"
#include "recompiled/saturn/stg_b/stg_b_memory.h"
#include "runtime/core/frame.h"

namespace p_stg_b {

void f_060E27D0(SH2Context& ctx); // boss's common frame tail, then its exit
void f_060E2A28(SH2Context& ctx); // boss handler's exit
void f_060E39F4(SH2Context& ctx); // large enemy's side parts angled and placed
void f_060E3B70(SH2Context& ctx); // large enemy's movement: entry, hover, leave

// The walk through an overlay routine's code, timed as the overlay is.
struct OverlayCode : p_mnk::HandlerCode {
    OverlayCode(SH2Context& context, const Routine& self)
        : HandlerCode(context, self, ModuleFamily::SaturnOverlay) {}
    // The run-time library's signed division and remainder: r1 by r0.
    u32 divide(u32 jsr, u32 dividend, u32 divisor) const {
        return library(stg_b_callee::kDivide, jsr, dividend, divisor);
    }
    u32 remainder(u32 jsr, u32 dividend, u32 divisor) const {
        return library(stg_b_callee::kRemainder, jsr, dividend, divisor);
    }

  private:
    u32 library(u32 target, u32 jsr, u32 dividend, u32 divisor) const {
        ctx.r[1] = dividend;
        ctx.r[0] = divisor;
        return call_via(target, jsr);
    }
};

// The boss's frame tail from one of its three entries (hit reaction, motion,
// life counter), ending in the exit; both run in the boss handler's frame
// with its fixed registers.
enum class BossTailEntry { hit, motion, life };
void boss_tail(SH2Context& ctx, const Timing& tm, BossTailEntry from);
void boss_exit(SH2Context& ctx);

// Copies an image table into the routine's stack frame as the SH-2 does:
// the bytes are the image's, the stores go through the store path.
inline void copy_table(u32 to, u32 from, u32 bytes) {
    for (u32 i = 0; i + 4 <= bytes; i += 4)
        st32(to + i, ld32(from + i));
    for (u32 i = bytes & ~3u; i < bytes; i += 2)
        st16(to + i, ld16(from + i));
}
inline void copy_table_words(u32 to, u32 from, u32 bytes) {
    for (u32 i = 0; i < bytes; i += 2)
        st16(to + i, ld16(from + i));
}
// Entry band + 4 of a nine-entry table copied into the frame at table; the
// band is not bounded here, as the SH-2 does not bound it.
inline u32 band_entry(u32 table, u32 band) {
    return ld16(table + 2 * (band + 4));
}

} // namespace p_stg_b
