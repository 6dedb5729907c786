// The routine at the overlay's base: an object that cycles the RBG0 ratio
// and sprite ratio 1 together through 0-31, a step every 8 frames. The main
// program's overlay command also calls this address and waits for -1, which
// it never answers.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "runtime/core/frame.h"

namespace p_arcade_5 {

Routine r_060E0000{module, 0x060E0000, f_060E0000, 57};

namespace {
constexpr u32 kPhase = 2, kCounter = 0x7A;
constexpr u32 kRatioModeBit = 0x0200;

void mark(u32 group) {
    st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | group);
}
} // namespace

void f_060E0000(SH2Context& ctx) {
    enter(ctx, r_060E0000);
    const u32 obj = ctx.r[4];
    const u32 phase = ctx.r[0] = ld8(obj + kPhase);
    if (phase == 0) {
        st16(obj + kCounter, 0);
    } else if (phase == 1) {
        st16(obj + kCounter, ld16(obj + kCounter) + 1);
        const u32 v = u32(i32(lds16(obj + kCounter)) >> 3) & 31;
        mark(kColourControlGroup);
        st16(p_stv::kColourCalculationImage, (ld16(p_stv::kColourCalculationImage) & 0xFDFF) | kRatioModeBit);
        mark(kRbg0RatioGroup);
        st16(kCcrrShadow, v);
        mark(kRatioGroupChanged);
        ctx.r[0] = (ld16(kCcrsaShadow) & 0x00FF) | v << 8;
        st16(kCcrsaShadow, ctx.r[0]);
    }
    rts(ctx);
}
} // namespace p_arcade_5
