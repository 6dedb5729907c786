// The transfer server: one small step of a handle's request per call, its
// CD side and its memory side each owned by at most one handle at a time, and
// the walk over every handle with a requested transfer, oldest first.
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"

namespace p_mnk {

using namespace syslib::disc;

Routine r_06062ED2{module, 0x06062ED2, f_06062ED2, 21};
Routine r_06062EFC{module, 0x06062EFC, f_06062EFC, 102};
Routine r_06062FC8{module, 0x06062FC8, f_06062FC8, 50};

namespace {
constexpr u32 kRestarted = 2;
constexpr u32 kMovingEnded = 6;
constexpr u32 kWaitsForCdSide = u32(-20);
} // namespace

void f_06062ED2(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062ED2);
    Calls& c = f.calls;
    const u32 h = ctx.r[4];
    if (ld32(h + handle::kMethod) == 0 &&
        c.direct(f_06066240, 0x06062EE2, {h + handle::kFileRecord}) == kRestarted)
        st32(h + handle::kResult, 1);
    f.leave(ld32(h + handle::kResult));
}

void f_06062EFC(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062EFC, 1);
    Calls& c = f.calls;
    const u32 h = ctx.r[4];
    if (h == 0) return f.leave(c.record(kNullHandle, 0x06062F0E));
    if (ld32(h + handle::kResult) != 0) {
        // 3. A running DMA transfer of the memory side is all this call does.
        if (ld32(kDiscDmaBusy) == 1) {
            c.direct(f_060657A8, 0x06062F26, {h, f.slot(0)});
            if (ld32(kDiscDmaBusy) == 1) return f.leave(ld32(h + handle::kResult));
        }
        if (ld32(h + handle::kResult) == 0xFFFFFFFF) return f.leave(c.direct(f_06062ED2, 0x06062F3A, {h}));
        u32 s = c.direct(f_060638DA, 0x06062F42, {h});
        if (i32(s) < 0) return f.leave(s);
        if (ld32(h + handle::kCdState) != 0 && c.direct(f_06063972, 0x06062F56, {h}) == kMovingEnded) {
            s = c.direct(f_060638DA, 0x06062F60, {h});
            if (i32(s) < 0) return f.leave(s);
            if (c.direct(f_06063B4E, 0x06062F6C, {h}) != 0) {
                st32(h + handle::kKind, 0);
                st32(h + handle::kResult, 0);
                c.direct(f_06063664, 0x06062F7C, {h});
            }
        }
    }
    const u32 answer = c.record(0, 0x06062F86);
    f.leave(i32(answer) < 0 ? answer : ld32(h + handle::kResult));
}

void f_06062FC8(SH2Context& ctx) {
    DiscFrame f(ctx, r_06062FC8);
    Calls& c = f.calls;
    const u32 out = ctx.r[4];
    const u32 w = work_area();
    const u32 list = w + work::kRequestList;
    u32 i = 0, r = 0;
    for (bool first = true; i < ld32(w + work::kRequestCount); first = false) {
        if (!first) branch_poll(ctx, c.tm);
        r = c.direct(f_06062EFC, 0x06062FE4, {ld32(list + 4 * i)});
        if (i32(r) < 0) break;
        // An ended request has left the list: the next handle is in slot i now.
        if (r != 0) i++;
    }
    if (ld32(w + work::kRequestCount) == 0) {
        st32(out, 0);
        return f.leave(0);
    }
    st32(out, ld32(list));
    f.leave(r == kWaitsForCdSide && i > 0 ? 1 : r);
}

} // namespace p_mnk
