// Children claimed for a parent from spawn entries: one at a time from a
// cyclic list (the caller's index word going back to 0 after the last entry),
// or whole lists linked to the parent or placed at offsets from it. A full
// range ends a list at once; the children made before it stay as set up.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0604E3BE{module, 0x0604E3BE, f_0604E3BE, 81};
Routine r_0604E460{module, 0x0604E460, f_0604E460, 119};
Routine r_0604E54E{module, 0x0604E54E, f_0604E54E, 85};
Routine r_0604E5F8{module, 0x0604E5F8, f_0604E5F8, 79};

namespace {
using remains_steps::Walk;
// Child slot fields.
constexpr u32 kParent = 0x08;
constexpr u32 kX = 0x34;
constexpr u32 kY = 0x38;
constexpr u32 kZ = 0x3C;
constexpr u32 kLink = 0x4C; // x, y, z longs
constexpr u32 kHeading = 0x5E;
constexpr u32 kParam0 = 0x70;
constexpr u32 kParam1 = 0x72;
constexpr u32 kParam2 = 0x74;
constexpr u32 kParam3 = 0x76;
constexpr u32 kParam4 = 0x78;
constexpr u32 kParamLong = 0xA0;
constexpr u32 kParentKind = 0x99;
// Parent record fields (the slot's +52.. seen from its record).
constexpr u32 kRecordX = 0x24;
constexpr u32 kAddAngle = 0x100;
constexpr int kSaved = 8;

u32 heading(u32 direction, u32 angle) {
    const u32 h = (direction & 0xFF) << 8;
    return (direction & kAddAngle) != 0 ? h + angle : h;
}

void open(SH2Context& ctx) {
    push_saved(ctx, kSaved);
    push(ctx, ctx.pr);
}
// The stack argument k as the routine reads it below its saved registers.
u32 stack_argument(const SH2Context& ctx, u32 k) {
    return ctx.r[15] + 4 * (15 - kSaved + 1) + 4 * k;
}
void close(Walk& w, u32 result) {
    SH2Context& ctx = w.c.ctx;
    w.run(10);
    ctx.r[0] = result;
    ctx.pr = pop(ctx);
    pop_saved(ctx, kSaved);
    rts(ctx);
}
u32 whole(Walk& w, u32 address) {
    return w.call(f_0605B2F4, lds16(address));
}

// The list forms: each entry's child claimed, then `fill` sets it up; the
// walk ends at a zero handler or a full range.
template <typename Fill> void spawn_list(Walk& w, u32 entry, u32 step, u32 first, u32 count, Fill fill) {
    SH2Context& ctx = w.c.ctx;
    u32 result = ctx.r[14]; // an empty list leaves r14 as the caller had it
    const u32 loop = w.at;
    for (;;) {
        w.at = loop;
        w.run(3);
        const u32 handler = ld32(entry);
        if (handler == 0) break;
        const u32 child = ctx.r[13] = w.call(f_06007CEC, handler, first, count);
        if (child == 0) {
            result = 0;
            break;
        }
        fill(child, entry);
        result = child;
        entry += step;
        w.loop_back();
    }
    close(w, result);
}

// Position at offsets from the parent slot's, heading and parameters from the entry.
void place_at_offsets(Walk& w, u32 parent, u32 child, u32 entry) {
    st32(child + kX, ld32(parent + kX) + whole(w, entry + 4));
    st32(child + kY, ld32(parent + kY) + whole(w, entry + 6));
    st32(child + kZ, ld32(parent + kZ) + whole(w, entry + 8));
}
void offset_parameters(Walk& w, u32 child, u32 entry) {
    w.run(9);
    st16(child + kHeading, ld16(entry + 10));
    st16(child + kParam0, ld16(entry + 12));
    st16(child + kParam1, ld16(entry + 14));
}
} // namespace

void f_0604E3BE(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E3BE);
    Walk w{c, 0};
    w.run(12);
    open(ctx);
    const u32 record = ctx.r[14] = ctx.r[4];
    const u32 entry = ctx.r[12] = ctx.r[5];
    const u32 angle = ctx.r[11] = ctx.r[6];
    const u32 index = ctx.r[10] = ctx.r[7];
    const u32 first = ld32(stack_argument(ctx, 0)), count = ld32(stack_argument(ctx, 1));
    const u32 handler = ld32(entry);
    if (handler == 0) return close(w, 0);
    const u32 child = ctx.r[13] = w.call(f_06007CEC, handler, exts16(first), exts16(count));
    if (child == 0) return close(w, 0);
    w.run(4);
    st32(child + kX, whole(w, entry + 4) + ld32(record + kRecordX));
    st32(child + kY, whole(w, entry + 6) + ld32(record + kRecordX + 4));
    w.run(10);
    st32(child + kZ, ld32(record + kRecordX + 8));
    st16(child + kHeading, heading(ld16(entry + 8), angle));
    st16(child + kParam0, ld16(entry + 10));
    w.run(8);
    st16(index, ld16(index) + 1);
    if (ld32(entry + 12) == 0) st16(index, 0);
    close(w, child);
}

void f_0604E460(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E460);
    Walk w{c, 0};
    w.run(14);
    open(ctx);
    const u32 parent = ctx.r[4];
    const u32 angle = ctx.r[12] = ctx.r[6];
    const u32 word = ctx.r[11] = ctx.r[7];
    const u32 sp = ctx.r[15];
    const u32 first = exts16(ld32(stack_argument(ctx, 3))), count = exts16(ld32(stack_argument(ctx, 4)));
    spawn_list(w, ctx.r[5], 12, first, count, [&](u32 child, u32 entry) {
        w.run(6);
        st32(child + kParent, parent);
        st8(child + kParentKind, ld8(parent));
        st32(child + kLink, whole(w, entry + 4));
        st32(child + kLink + 4, whole(w, entry + 6));
        w.run(14);
        st32(child + kLink + 8, 0);
        st16(child + kHeading, heading(ld16(entry + 8), angle));
        st16(child + kParam0, ld16(entry + 10));
        st16(child + kParam2, word);
        st16(child + kParam3, ld32(sp + 4 * 8));
        st16(child + kParam4, ld32(sp + 4 * 9));
        st32(child + kParamLong, ld32(sp + 4 * 10));
    });
}

void f_0604E54E(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E54E);
    Walk w{c, 0};
    w.run(12);
    open(ctx);
    const u32 parent = ctx.r[12] = ctx.r[4];
    spawn_list(w, ctx.r[5], 16, exts16(ctx.r[6]), exts16(ctx.r[7]), [&](u32 child, u32 entry) {
        w.run(4);
        place_at_offsets(w, parent, child, entry);
        w.run(6);
        st32(child + kLink + 8, 0);
        st32(child + kLink + 4, 0);
        st32(child + kLink, 0);
        offset_parameters(w, child, entry);
    });
}

void f_0604E5F8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E5F8);
    Walk w{c, 0};
    w.run(12);
    open(ctx);
    const u32 parent = ctx.r[12] = ctx.r[4];
    const u32 block = ctx.r[11] = ctx.r[6];
    const u32 count = exts16(ld32(stack_argument(ctx, 0)));
    spawn_list(w, ctx.r[5], 16, exts16(ctx.r[7]), count, [&](u32 child, u32 entry) {
        w.run(4);
        place_at_offsets(w, parent, child, entry);
        w.run(6);
        for (u32 k = 0; k < 3; k++)
            st32(child + kLink + 4 * k, ld32(block + 4 * k));
        offset_parameters(w, child, entry);
    });
}

} // namespace p_mnk
