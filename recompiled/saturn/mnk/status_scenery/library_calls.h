// The library calls the status and scenery routines make, their operands in
// the order the routines name them: the run-time division routines
// (dividend r1, divisor r0) and the fixed-point and absolute-value routines
// (operands r4 and r5), each result in r0.
#pragma once
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "runtime/core/frame.h"

namespace p_mnk {

inline u32 runtime(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 dividend, u32 divisor, u32 ret) {
    return runtime_direct(ctx, tm, routine, ret, dividend, divisor);
}

inline u32 library(SH2Context& ctx, const Timing& tm, SH2Fn routine, u32 a, u32 b, u32 ret) {
    return library_direct(ctx, tm, routine, ret, a, b);
}

} // namespace p_mnk
