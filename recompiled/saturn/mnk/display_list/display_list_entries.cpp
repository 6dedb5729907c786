// The display list: the appends that queue a sprite_record by address and the
// renderer that hands each queued record, in queuing order, to the draw
// routine its draw state selects. Records are drawn from their fields as they
// stand when the renderer reaches them.
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"

#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0601075E{module, 0x0601075E, f_0601075E, 25};
Routine r_06010790{module, 0x06010790, f_06010790, 25};
Routine r_060107C2{module, 0x060107C2, f_060107C2, 25};
Routine r_060107F4{module, 0x060107F4, f_060107F4, 34};
Routine r_06010F04{module, 0x06010F04, f_06010F04, 22};

namespace {

struct Append {
    bool tests_pattern;
    bool writes_scale; // otherwise r5 goes to the data pointer
    u32 scale;
    u32 draw_state;
};

// Record fields first, then the entry, then the count; the count is read
// afresh for each of the last two.
void append(SH2Context& ctx, const Append& a) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    r[1] = kDisplayListCount;
    r[0] = ld16(r[1]);
    r[2] = kDisplayListEntries;
    ctx.t = r[0] >= r[2];
    if (ctx.t) return rts(ctx);
    if (a.tests_pattern) {
        block(ctx, tm, 5);
        r[0] = lds16(r[4] + sprite_field::kPattern);
        ctx.t = r[0] == 0;
        if (ctx.t) return rts(ctx);
    }
    block(ctx, tm, 22);
    if (a.writes_scale) {
        r[3] = a.scale;
        st16(r[4] + sprite_field::kScale, r[3]);
    } else {
        st32(r[4] + sprite_field::kData, r[5]);
    }
    r[3] = a.draw_state;
    st8(r[4] + sprite_field::kDrawState, r[3]);
    r[0] = ld16(r[1]);
    r[2] = kDisplayList;
    st32(r[2] + (r[0] << 2), r[4]);
    r[0] = ld16(r[1]) + 1;
    st16(r[1], r[0]);
    rts(ctx);
}

} // namespace

void f_0601075E(SH2Context& ctx) {
    enter(ctx, r_0601075E);
    append(ctx, {true, true, 0x01FF, 0});
}

void f_06010790(SH2Context& ctx) {
    enter(ctx, r_06010790);
    append(ctx, {true, true, 0x0001, 0});
}

void f_060107C2(SH2Context& ctx) {
    enter(ctx, r_060107C2);
    append(ctx, {true, true, 0x01FF, 9});
}

void f_06010F04(SH2Context& ctx) {
    enter(ctx, r_06010F04);
    append(ctx, {false, false, 0, 13});
}

void f_060107F4(SH2Context& ctx) {
    enter(ctx, r_060107F4);
    // The draw routines time themselves as combat work too; the slave leaves
    // the flag alone.
    u8 unchanged = ostrel_timing::issuing_combat_work;
    FlagScope<u8> issuing(ctx.cpu == 0 ? ostrel_timing::issuing_combat_work : unchanged, 1);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[11]);
    push(ctx, r[10]);
    push(ctx, ctx.pr);
    r[13] = 0;
    r[14] = kDisplayList;
    r[11] = kDisplayListCount;
    r[10] = kDrawRoutineTable;
    for (;;) {
        // The count is read before every record, so one queued during the
        // pass is drawn in it, last.
        block(ctx, tm, 6);
        r[0] = ld16(r[11]);
        r[1] = r[13] & 0xFFFF;
        ctx.t = r[1] < r[0];
        if (!ctx.t) break;
        block(ctx, tm, 14);
        r[4] = ld32(r[14]);
        r[0] = ld8(r[4] + sprite_field::kDrawState);
        r[0] = ld32(r[10] + (r[0] << 2));
        branch_poll(ctx, tm);
        call_via(ctx, r[0], 0x06010820);
        block(ctx, tm, 3);
        r[13] += 1;
        r[14] += 4;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 16);
    ctx.pr = pop(ctx);
    r[10] = pop(ctx);
    r[11] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
