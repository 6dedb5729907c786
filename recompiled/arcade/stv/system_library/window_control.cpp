// One bit pattern in the window-control bytes of a set of screens: ORed in
// where the set mask names the entry, the rest of the touched entries ANDed
// with the clearing mask. RBG1 shares NBG0's byte and EXBG NBG1's.
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv {

Routine r_0605F400{module, 0x0605F400, f_0605F400, 142};

namespace {
struct WindowEntry {
    u32 codes, byte;
};
// In the order the routine handles them.
constexpr WindowEntry kEntries[] = {{0x06, 1}, {0x88, 0},  {0x10, 3},    {0x20, 2},
                                    {0x01, 5}, {0x100, 4}, {0x10000, 7}, {0x20000, 6}};
} // namespace

// The clearing mask is the low byte of the long the caller pushed.
void f_0605F400(SH2Context& ctx) {
    syslib::library_entry(ctx, r_0605F400);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    const u32 clearing = ld8(r[15] + 11);
    for (const WindowEntry& e : kEntries) {
        if ((r[5] & e.codes) == 0) continue;
        const u32 at = r[6] + e.byte;
        const u32 b = ld8(at);
        st8(at, (r[4] & e.codes) != 0 ? b | r[7] : b & clearing);
    }
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
