// The walk through a stage overlay routine's code: a handler walk timed as
// overlay code, with the run-time library's division and remainder, and the
// copies of image tables into a routine's stack frame that the overlays'
// handlers make.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_060566F0(SH2Context& ctx); // signed r1 % r0, the dividend's sign

namespace overlay_callee {
constexpr u32 kDivide = 0x06056594;    // r1 / r0, truncated
constexpr u32 kRemainder = 0x060566F0; // r1 % r0, sign of r1
} // namespace overlay_callee

struct OverlayCode : HandlerCode {
    OverlayCode(SH2Context& context, const Routine& self)
        : HandlerCode(context, self, ModuleFamily::SaturnOverlay) {}
    // The run-time library's signed division and remainder: r1 by r0.
    u32 divide(u32 jsr, u32 dividend, u32 divisor) const {
        return library(f_06056594, jsr, dividend, divisor);
    }
    u32 remainder(u32 jsr, u32 dividend, u32 divisor) const {
        return library(f_060566F0, jsr, dividend, divisor);
    }

  private:
    u32 library(SH2Fn target, u32 jsr, u32 dividend, u32 divisor) const {
        ctx.r[1] = dividend;
        ctx.r[0] = divisor;
        return call(target, jsr);
    }
};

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

} // namespace p_mnk
