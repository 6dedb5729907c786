// Counts of objects by kind and searches for a live object by its handler
// over fixed slot ranges. A free slot keeps its last handler, so only the
// kind byte tells a live object.
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

Routine r_06013978{module, 0x06013978, f_06013978, 62};
Routine r_060139F4{module, 0x060139F4, f_060139F4, 30};
Routine r_06013A30{module, 0x06013A30, f_06013A30, 19};
Routine r_06013A56{module, 0x06013A56, f_06013A56, 19};
Routine r_06013A7C{module, 0x06013A7C, f_06013A7C, 19};

namespace {
using namespace display_text;

// The slots from first (count of them, compared unsigned) of kind r4's low byte.
u32 count_kind(SH2Context& ctx, const Timing& tm, u32 first, u32 count, u32 per_pass) {
    const u32 kind = ctx.r[4] & 0xFF;
    u32 n = 0;
    for (u32 i = 0; i < count; i++) {
        if (i > 0 && i % per_pass == 0) branch_poll(ctx, tm);
        n += ld8(first + kObjectSlotSize * i) == kind;
    }
    return n;
}

// The lowest live slot of the range whose handler is r4 in all 32 bits, or 0.
u32 find_handler(SH2Context& ctx, const Timing& tm, u32 first_slot, u32 count) {
    for (u32 i = 0; i < count; i++) {
        if (i > 0) branch_poll(ctx, tm);
        const u32 s = kObjectTable + kObjectSlotSize * (first_slot + i);
        if (ld8(s + object::kKind) != 0 && ld32(s + object::kHandler) == ctx.r[4]) return s;
    }
    return 0;
}

void is_alive(SH2Context& ctx, const Routine& self, u32 first_slot, u32 count) {
    const Timing tm = core_entry(ctx, self);
    ctx.r[0] = find_handler(ctx, tm, first_slot, count) != 0 ? 0 : 0xFFFFFFFF;
    rts(ctx);
}
} // namespace

void f_06013978(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06013978);
    // Four slots a pass, twelve passes.
    ctx.r[0] = count_kind(ctx, tm, kObjectTable + kObjectSlotSize * kFirstRangeSlot, kFirstRangeSlots, 4);
    rts(ctx);
}

void f_060139F4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060139F4);
    u32* r = ctx.r;
    push(ctx, r[14]);
    const u32 first = kObjectTable + exts16(r[5]) * kObjectSlotSize;
    r[0] = count_kind(ctx, tm, first, exts16(r[6]), 1);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06013A30(SH2Context& ctx) {
    is_alive(ctx, r_06013A30, kFirstRangeSlot, kFirstRangeSlots);
}
void f_06013A56(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06013A56);
    ctx.r[0] = find_handler(ctx, tm, kFirstRangeSlot, kFirstRangeSlots);
    rts(ctx);
}
void f_06013A7C(SH2Context& ctx) {
    is_alive(ctx, r_06013A7C, kSecondRangeSlot, kSecondRangeSlots);
}

} // namespace p_stv
