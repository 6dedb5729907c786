// The stage 6 boss's volley series: on a request of N it fires N + 1 volleys
// of spawn lists round the boss, the lists taken in turn from a table of four,
// at an interval that shortens with game progress, and clears the request
// when the last volley is out. Clearing the request ends a series at once.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E4856{module, 0x060E4856, f_060E4856, 81};

namespace {
constexpr u32 kStep = 0x060F6DFE;
constexpr u32 kWait = 0x060F6E00;
constexpr u32 kLeft = 0x060F6E02; // volleys still to come, less one
constexpr u32 kInterval = 0x060F6E04;
constexpr u32 kLists = 0x060F2F68; // four spawn-list addresses
constexpr u32 kFirstSlot = 256;
constexpr u32 kSlotCount = 64;

namespace at {
constexpr u32 kBlend = 0x36;
constexpr u32 kSpawn = 0x7A;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x9C, 0xA0, 3);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}
} // namespace

void f_060E4856(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4856);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 7);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 request = ld32(boss_command::kVolleys);
    if (request == 0) {
        c.run(0x10, 0x16, 4);
        st16(kStep, 0);
        return leave(c);
    }
    c.run(0x18, 0x1E, 4);
    const u32 step = ld16(kStep);
    if (step == 0) {
        c.run(0x20, 0x36, 9);
        st16(kLeft, request);
        st16(kWait, 0);
        const u32 interval = c.call(p_mnk::f_0602AF0C, at::kBlend, 6, 2);
        c.run(0x3A, 0x46, 6);
        st16(kInterval, interval);
        st16(kStep, 1);
        return leave(c);
    }
    c.run(0x48, 0x4A, 2);
    if (step != 1) return leave(c);
    c.run(0x4C, 0x58, 6);
    const i32 wait = lds16(kWait);
    st16(kWait, u32(wait) - 1);
    if (wait > 0) return leave(c);
    c.run(0x5A, 0x7A, 14);
    const u32 list = ld32(kLists + 4 * (ld16(kLeft) & 3));
    push(ctx, kSlotCount);
    c.call(p_mnk::f_060322D0, at::kSpawn, r[14] + l_slot::kRecord, list, 0, kFirstSlot);
    r[15] += 4;
    c.run(0x7E, 0x8A, 7);
    const i32 left = i32(exts16(lds16(kLeft) - 1));
    st16(kLeft, u32(left));
    if (left >= 0) {
        c.run(0x8C, 0x92, 4);
        st16(kWait, ld16(kInterval));
        return leave(c);
    }
    c.run(0x94, 0x9A, 4);
    st32(boss_command::kVolleys, 0);
    st16(kStep, 0);
    leave(c);
}

} // namespace p_stg_l
