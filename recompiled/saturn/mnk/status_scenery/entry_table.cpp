// The background entry table's own operations: the free-entry search, close by
// id and open. The free-entry search and close test the whole flag word, so an
// entry that is open but not active still counts as taken and is still closed.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Manages a fixed table of kLinkedEntries records in which a zero flag word means free. Opening
// takes a given index or asks the search for the lowest free one, has f_06024F4C fill that record,
// and returns the record's address, or 0 if none is free. Closing clears the flag word, which
// makes the record available to the search again.
Routine r_06024228{module, 0x06024228, f_06024228, 23};
Routine r_06024256{module, 0x06024256, f_06024256, 27};
Routine r_06024EE0{module, 0x06024EE0, f_06024EE0, 54};

namespace {
constexpr u32 kStreamGraphicsItem = 0x06011822;
} // namespace

void f_06024228(SH2Context& ctx) {
    enter(ctx, r_06024228);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[5] = kLinkedEntryTable;
    r[4] = 0;
    for (;;) {
        block(ctx, tm, 6);
        r[0] = ld16(r[5] + entry::kFlags);
        if (r[0] == 0) {
            block(ctx, tm, 3);
            r[0] = r[4];
            return rts(ctx);
        }
        r[4] += 1;
        r[5] += kLinkedEntrySize;
        if (r[4] >= kLinkedEntries) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    // The caller in f_06024EE0 tests the result as signed, so -1 can't be mistaken for an index.
    r[0] = u32(-1);
    rts(ctx);
}

void f_06024256(SH2Context& ctx) {
    enter(ctx, r_06024256);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    r[5] = kLinkedEntryTable;
    r[6] = 0;
    r[7] = 0;
    for (;;) {
        block(ctx, tm, 6);
        r[0] = ld16(r[5] + entry::kFlags);
        if (r[0] != 0) {
            block(ctx, tm, 5);
            r[0] = ld16(r[5] + entry::kId);
            // The stored id is read zero-extended but compared with all of r4, so the caller must
            // pass the id zero-extended too.
            if (r[0] == r[4]) {
                block(ctx, tm, 3);
                // Only the flag word is cleared; the other fields stay. The scan goes on
                // afterwards, so several records with the same id are all closed in one call.
                st16(r[5] + entry::kFlags, r[7]);
            }
        }
        block(ctx, tm, 5);
        r[6] += 1;
        r[5] += kLinkedEntrySize;
        if (r[6] >= kLinkedEntries) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    rts(ctx);
}

void f_06024EE0(SH2Context& ctx) {
    enter(ctx, r_06024EE0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[11] = r[4]; // screen_config
    r[12] = r[5]; // entry_description
    r[13] = r[6]; // entry program
    r[14] = r[7];
    // A negative index asks for a free record. Any other index is used as given, even if that
    // record is taken, and must be below kLinkedEntries.
    if (i32(r[14]) < 0) {
        branch_poll(ctx, tm);
        call(ctx, f_06024228, 0x06024EF6);
        block(ctx, tm, 3);
        r[14] = r[0];
        // With the table full, the routine leaves before the set-up and the graphics call, so a
        // failed open changes no record.
        if (i32(r[14]) < 0) {
            block(ctx, tm, 2);
            r[0] = 0;
            ctx.pr = pop(ctx);
            pop_saved(ctx, 11);
            return rts(ctx);
        }
    }
    block(ctx, tm, 12);
    // From here r14 holds the record's address instead of its index; it is kept across both calls
    // to become the result.
    r[14] = kLinkedEntryTable + r[14] * kLinkedEntrySize;
    r[4] = r[11];
    r[5] = r[14];
    r[6] = r[12];
    r[7] = r[13];
    branch_poll(ctx, tm);
    call(ctx, f_06024F4C, 0x06024F1A);
    block(ctx, tm, 6);
    r[4] = lds16(r[12] + 0xA0);
    branch_poll(ctx, tm);
    call(ctx, f_06011822, 0x06024F24);
    block(ctx, tm, 8);
    r[0] = r[14];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
