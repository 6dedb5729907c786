// Shadow records: a second sprite of the object's current pattern in a
// record of the second shot_lists pool, drawn MSB-on where the object's
// position, carried along shadow_direction, meets the stage's reference depth.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

Routine r_060178C0{module, 0x060178C0, f_060178C0, 28};
Routine r_060178F8{module, 0x060178F8, f_060178F8, 56};

// Reserves one record for the object if the stage's table entry is nonzero. The reservation stores
// the count and run address in the object, which is how f_060178F8 finds the record later.
void f_060178C0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060178C0);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 stage = ld32(kStagePhase);
    if (lds16(kShadowStageTable + 2 * stage) != 0) {
        block(ctx, tm, 3);
        r[5] = 1;
        branch_poll(ctx, tm);
        call(ctx, f_060177E4, 0x060178DA);
        block(ctx, tm, 8);
        // Zero means the pool had no free record. Otherwise these fields must be set here, because
        // a reserved record keeps its previous owner's contents.
        if (r[0] != 0) {
            st32(r[0] + shot_record::kDrawing, ld32(r[14] + item_slot::kDrawing));
            st16(r[0] + shot_record::kMode, kShadowMode);
        }
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060178F8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060178F8);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    // Every exit goes through here, since the three pushes must be undone in reverse order before
    // returning.
    auto leave = [&] {
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    r[14] = r[4];
    if (ld8(r[14] + slot::kChildCount) == 0) return leave();
    r[13] = ld32(r[14] + kRecordRun);
    block(ctx, tm, 4);
    if (ld8(kShadowPlaneFlag) == 0) return leave();
    const u32 stage = ld32(kStagePhase);
    block(ctx, tm, 6);
    u32 onto;
    if (stage == 4 || stage == 6)
        onto = item_callee::kShadowOnPlane1;
    else if (stage == 5)
        onto = item_callee::kShadowOnPlane2;
    else
        return leave();
    // r5 points at the record's position, which the call fills. The height test below reads the
    // record's z, so it has to follow the call.
    r[4] = r[14];
    r[5] = r[13] + shot_record::kX;
    polled_via(ctx, tm, onto, 0x06017936);
    block(ctx, tm, 7);
    const u32 height = ld32(r[14] + helper_slot::kZ) - ld32(r[13] + shot_record::kZ);
    // The comparison is signed: an object at, below or barely above the reference depth gets no
    // shadow in this call.
    if (i32(height) <= i32(kShadowClearance)) return leave();
    block(ctx, tm, 4);
    st16(r[13] + shot_record::kPattern, ld16(r[14] + item_slot::kPattern));
    r[4] = r[13];
    polled_call(ctx, tm, f_0600E6E6, 0x06017956);
    leave();
}

} // namespace p_mnk
