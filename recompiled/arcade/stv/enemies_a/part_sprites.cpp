// Pieces attached to an object: part sprites taken from part_pool or from
// the caller's run of records, placed around the object and queued, and the
// handlers of part objects that hang on a parent slot.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_0602786E{module, 0x0602786E, f_0602786E, 52};
Routine r_060278D6{module, 0x060278D6, f_060278D6, 66};
Routine r_06027978{module, 0x06027978, f_06027978, 51};
Routine r_060279DE{module, 0x060279DE, f_060279DE, 51};

using namespace enemies_a;
namespace rq = render_queue;

namespace {
// Offsets, draw mode, pattern table, colour, size and pattern of part P from entry E.
void fill_part(u32 p, u32 e, u32 size) {
    for (u32 k = 0; k < 3; k++)
        st32(p + rq::sprite::kOffsetX + 4 * k, ld32(e + 4 * k));
    st16(p + rq::sprite::kDrawMode, kPartDrawMode);
    st32(p + rq::sprite::kPatternTable, kSpritePatternTable);
    st16(p + rq::sprite::kColour, 0);
    st16(p + rq::sprite::kSizeWord, size);
    st16(p + rq::sprite::kPattern, (ld16(kFrameCounterWord) & 3) + kFirstPartPattern);
}
u32 entry_angle(u32 e, u32 angle) {
    return lds16(e + 12) + exts16(angle);
}

// The part objects' handler: set-up in phase 0, then kept on the parent by
// `keep` (its call of the parent routine) and projected; a parent gone frees the slot.
template <class Keep> void part_object(SH2Context& ctx, const Timing& tm, Keep keep) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    if (ld8(r[14] + 2) == 0) {
        st8(r[14], kPartSpriteKind);
        st16(r[14] + 0x8E, 0);
        st8(r[14] + 0x90, kPartHitFlags);
        st8(r[14] + 0x91, 0);
        st8(r[14] + 0x9C, 0);
        st32(r[14] + 72, 0);
        st32(r[14] + 68, 0);
        st32(r[14] + 64, 0);
        st8(r[14] + 2, ld8(r[14] + 2) + 1);
    }
    if (ld8(r[14] + 2) == 1) {
        r[4] = r[14];
        keep();
        if (r[0] == 0xFFFFFFFF) {
            st8(r[14], 0);
        } else {
            r[4] = r[14] + 16;
            ctx.pr = pop(ctx);
            r[14] = pop(ctx);
            branch_poll(ctx, tm);
            call(ctx, f_0600BEF8, ctx.pr);
            return rts(ctx);
        }
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0602786E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602786E);
    u32* r = ctx.r;
    open_frame(ctx, 12);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    polled_call(ctx, tm, f_0600DB80, 0x0602787C);
    const u32 p = r[0];
    if (p != 0) {
        fill_part(p, r[13], kPartSize);
        r[4] = r[14] + 16;
        r[5] = p;
        r[6] = entry_angle(r[13], r[12]);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    if (p == 0) return rts(ctx);
    branch_poll(ctx, tm);
    call(ctx, f_0600ED1C, ctx.pr);
    rts(ctx);
}

void f_060278D6(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060278D6);
    u32* r = ctx.r;
    const u32 n = ld32(r[15]);
    if (i32(n) <= 0) return rts(ctx);
    open_frame(ctx, 9);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[10] = n;
    for (r[9] = 0; i32(r[9]) < i32(r[10]); r[9]++) {
        if (r[9] > 0) branch_poll(ctx, tm);
        const u32 p = r[13] + kPartRecordSize * r[9];
        const u32 e = r[12] + kPlacementEntrySize * r[9];
        fill_part(p, e, kRunPartSize);
        r[4] = r[14] + 16;
        r[5] = p;
        r[6] = entry_angle(e, r[11]);
        polled_call(ctx, tm, f_0600ED1C, 0x0602793A);
    }
    close_frame(ctx, 9);
}

void f_06027978(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06027978);
    part_object(ctx, tm, [&] { polled_call(ctx, tm, f_06013AA2, 0x060279B6); });
}

void f_060279DE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060279DE);
    part_object(ctx, tm, [&] { polled_call(ctx, tm, f_06013B9E, 0x06027A1C); });
}

} // namespace p_stv
