// The board's slow bus accesses (cartridge reads, sound RAM stores, held
// delays) as the arcade programs charge them: a fixed time in nanoseconds per
// access into the running CPU's remainder, a poll tick for each whole 400 ns.
#pragma once
#include "runtime/board/io_ports.h"
#include "runtime/core/frame.h"

namespace board_bus {

inline void wait(SH2Context& ctx, u32 ns) {
    u32& remainder = stv_timing::remainder_ns[ctx.cpu];
    remainder += ns;
    while (remainder >= 400) {
        remainder -= 400;
        tick(ctx);
    }
}
// Not charged on the master while combat runs fast.
inline bool charged(const SH2Context& ctx) {
    return !(ctx.cpu == 0 && ostrel_timing::fast_combat == 1);
}
inline void charge(SH2Context& ctx, u32 ns) {
    if (charged(ctx)) wait(ctx, ns);
}

} // namespace board_bus
