// Counts of objects by kind and searches by handler over slot ranges. A free
// slot is never found by its stale handler long.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

// Walks runs of object slots and answers in r0 how many have a given kind, or whether and where a
// given handler is live. No slot is changed. The two counts compare only the kind byte; the three
// handler searches share find_handler and differ in their range and in how they report its result.
Routine r_06015928{module, 0x06015928, f_06015928, 42};
Routine r_060159A4{module, 0x060159A4, f_060159A4, 30};
Routine r_060159E0{module, 0x060159E0, f_060159E0, 19};
Routine r_06015A06{module, 0x06015A06, f_06015A06, 19};
Routine r_06015A2C{module, 0x06015A2C, f_06015A2C, 19};

namespace {
// The lowest live slot of the range whose handler is r4, or 0.
u32 find_handler(SH2Context& ctx, const Timing& tm, u32 first, u32 count, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 6, 5});
    r[5] = first;
    r[6] = 0;
    for (r[6] = 0; r[6] < count; r[6]++, r[5] += kObjectSlotSize) {
        if (r[6] > 0) branch_poll(ctx, tm);
        block(ctx, tm, {at + 8, at + 12, 6});
        r[3] = ld8(r[5] + slot::kKind);
        // Kind 0 marks a free slot, whose handler long may still hold an old value, so the kind
        // must be tested before the handler is compared.
        if (r[3] == 0) {
            block(ctx, tm, {at + 22, at + 28, 6});
            continue;
        }
        block(ctx, tm, {at + 14, at + 20, 8});
        r[7] = ld32(r[5] + slot::kHandler);
        if (r[7] == r[4]) return r[5];
        block(ctx, tm, {at + 22, at + 28, 6});
    }
    return 0;
}
} // namespace

void f_06015928(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06015928);
    u32* r = ctx.r;
    block(ctx, tm, {0x06015928, 0x0601592C, 3});
    r[0] = 0;
    r[5] = kEnemySlotsStart;
    r[7] = r[4] & 0xFF;
    block(ctx, tm, {0x0601592E, 0x06015932, 4});
    // Four slots a pass, twelve passes.
    for (r[6] = 12; r[6] > 0; r[6]--) {
        if (r[6] < 12) branch_poll(ctx, tm);
        block(ctx, tm, {0x06015934, 0x06015976, 62});
        for (int k = 0; k < 4; k++) {
            // Kind 0 is not filtered out, so asking for it counts the free ones among the 48
            // slots. Only the low byte of r4 is compared.
            r[3] = ld8(r[5] + slot::kKind);
            r[2] = r[3] == r[7] ? 1 : 0;
            r[0] += r[2];
            r[5] += kObjectSlotSize;
        }
    }
    block(ctx, tm, {0x06015978, 0x0601597A, 2});
    rts(ctx);
}

void f_060159A4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060159A4);
    u32* r = ctx.r;
    block(ctx, tm, {0x060159A4, 0x060159BC, 18});
    push(ctx, r[14]);
    const u32 count = exts16(r[6]);
    // Start and count are signed halfwords, and the start may be any slot index, not just the
    // beginning of a group.
    r[5] = exts16(r[5]);
    r[14] = kObjectTable + r[5] * kObjectSlotSize;
    r[0] = 0;
    r[7] = r[4] & 0xFF;
    // An empty range reads no slot; the count is compared unsigned.
    for (r[2] = 0; r[2] < count; r[2]++) {
        if (r[2] > 0) branch_poll(ctx, tm);
        block(ctx, tm, {0x060159BE, 0x060159D4, 16});
        r[3] = ld8(r[14] + slot::kKind);
        if (r[3] == r[7]) r[0] += 1;
        r[14] += kObjectSlotSize;
    }
    // r5 leaves pointing just past the last slot read.
    r[5] = r[14];
    block(ctx, tm, {0x060159D6, 0x060159DE, 6});
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060159E0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060159E0);
    const u32 found = find_handler(ctx, tm, kEnemySlotsStart, kEnemySlots, 0x060159E0);
    block(ctx, tm, {0x06015A00, 0x06015A02, 3});
    // Found is 0 and not found is -1, so a plain test for nonzero means absent.
    ctx.r[0] = found ? 0 : 0xFFFFFFFF;
    rts(ctx);
}

void f_06015A06(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06015A06);
    const u32 found = find_handler(ctx, tm, kEnemySlotsStart, kEnemySlots, 0x06015A06);
    block(ctx, tm, {0x06015A26, 0x06015A28, 3});
    // Here the sense is reversed: 0 means that no live slot has the handler, and anything else is
    // the slot's address.
    ctx.r[0] = found;
    rts(ctx);
}

void f_06015A2C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06015A2C);
    // The same search over the last slots only; a handler living in the enemy slots is not seen
    // here.
    const u32 found = find_handler(ctx, tm, kLastSlotsStart, kLastSlots, 0x06015A2C);
    block(ctx, tm, {0x06015A4C, 0x06015A4E, 3});
    ctx.r[0] = found ? 0 : 0xFFFFFFFF;
    rts(ctx);
}

} // namespace p_mnk
