// vram_transfer_queue: word copies and graphics lists asked for during a
// frame, served in order at the next vertical-blank start; and palette blends
// whose colours wait in palette_blend_buffer for the copy the blend queues.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_06011500{module, 0x06011500, f_06011500, 93};
Routine r_060115BA{module, 0x060115BA, f_060115BA, 25};
Routine r_060115EC{module, 0x060115EC, f_060115EC, 34};
Routine r_06011630{module, 0x06011630, f_06011630, 57};
Routine r_060116A2{module, 0x060116A2, f_060116A2, 26};
Routine r_060116D6{module, 0x060116D6, f_060116D6, 31};
Routine r_06011714{module, 0x06011714, f_06011714, 42};

namespace {
using namespace display_text;

constexpr u32 kRefused = 0xFFFFFFFF;
constexpr u32 kFullBlend = 32;

u32 queue_entry(u32 i) {
    return kTransferQueue + kTransferEntrySize * i;
}
// The lowest free entry, or 0 when all sixteen are in use.
u32 free_entry(SH2Context& ctx, const Timing& tm) {
    for (u32 i = 0; i < kTransferEntries; i++) {
        if (ld32(queue_entry(i) + transfer::kKind) == 0) return queue_entry(i);
        if (i + 1 < kTransferEntries) branch_poll(ctx, tm);
    }
    return 0;
}
// A graphics-list entry with the list address that list() reads once the
// entry is found.
template <typename List> void queue_list(SH2Context& ctx, const Routine& routine, List list) {
    const Timing tm = core_entry(ctx, routine);
    const u32 e = free_entry(ctx, tm);
    if (e == 0) {
        ctx.r[0] = kRefused;
        return rts(ctx);
    }
    const u32 address = list();
    st32(e + transfer::kKind, kGraphicsListKind);
    st32(e + transfer::kList, address);
    ctx.r[0] = 0;
    rts(ctx);
}
} // namespace

void f_06011714(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011714);
    u32* r = ctx.r;
    const u32 e = free_entry(ctx, tm);
    if (e == 0) {
        r[0] = kRefused;
        return rts(ctx);
    }
    // A count of 0 leaves the entry free: nothing is queued.
    st32(e + transfer::kKind, r[6]);
    st32(e + transfer::kSource, r[4]);
    st32(e + transfer::kDestination, r[5]);
    r[0] = 0;
    rts(ctx);
}

void f_060116A2(SH2Context& ctx) {
    const u32 list = ctx.r[4];
    queue_list(ctx, r_060116A2, [list] { return list; });
}

void f_060116D6(SH2Context& ctx) {
    const u32 set = ctx.r[4] & 0xFFFF;
    queue_list(ctx, r_060116D6, [set] { return ld32(ld32(kGraphicsSetPointer) + 4 * set); });
}

void f_060115EC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060115EC);
    for (u32 i = 0; i < kTransferEntries; i++) {
        st32(queue_entry(i) + transfer::kKind, 0);
        if (i + 1 < kTransferEntries) branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_06011630(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011630);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    // Copies are started, not waited for; the next entry follows at once.
    for (u32 i = 0; i < kTransferEntries; i++) {
        const u32 e = queue_entry(i);
        const u32 k = ld32(e + transfer::kKind);
        if (k == 0) break;
        if (k <= kCopyLimit) {
            r[4] = ld32(e + transfer::kDestination);
            r[5] = ld32(e + transfer::kSource);
            r[6] = 2 * k;
            polled_call(ctx, tm, f_0605EBCE, 0x06011656);
        } else {
            r[4] = ld32(e + transfer::kList);
            polled_call(ctx, tm, f_0600DB3C, 0x06011662);
        }
        st32(e + transfer::kKind, 0);
        if (i + 1 < kTransferEntries) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_06011500(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06011500);
    u32* r = ctx.r;
    const u32 first = r[4], second = r[5], count = r[6], factor = r[7];
    const u32 destination = ld32(r[15]);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    u32 source;
    if (factor == 0) {
        source = first;
    } else if (factor >= kFullBlend) {
        source = second;
    } else {
        source = kBlendBuffer + ((destination - kColourRam) & ~1u);
        for (u32 i = 0; i < count; i++) {
            r[4] = first + 2 * i;
            r[5] = second + 2 * i;
            r[6] = factor;
            polled_call(ctx, tm, f_06004592, 0x06011566);
            st16(source + 2 * i, r[0] & 0xFFFF);
            if (i + 1 < count) branch_poll(ctx, tm);
        }
    }
    r[4] = source;
    r[5] = destination;
    r[6] = count;
    polled_call(ctx, tm, f_06011714, 0x0601159C);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_060115BA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060115BA);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 table = ld32(kPaletteTablePointer);
    r[4] = ld32(table + 8 * (r[4] & 0xFFFF) + 4);
    r[5] = ld32(table + 8 * (r[5] & 0xFFFF) + 4);
    // The destination goes on as the callee's own stack word.
    push(ctx, ld32(r[15] + 4));
    polled_call(ctx, tm, f_06011500, 0x060115DE);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
