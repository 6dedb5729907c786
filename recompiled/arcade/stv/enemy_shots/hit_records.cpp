// The hit record: a hit of an entry on an object, recorded on the entry's
// owner (what it hit, its hit count), the entry handed to the scoring, the
// owner linked to the object or given its velocity, and the entry spent
// unless its owner's entries outlast their hits. The short form has no
// velocity hand-over.
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0602620C{module, 0x0602620C, f_0602620C, 130};
Routine r_06026324{module, 0x06026324, f_06026324, 80};

namespace {
using namespace hits;

// A quarter of v, rounded toward zero, as a magnitude of at least 1.
u32 quarter_step(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    u32* r = ctx.r;
    r[1] = v;
    r[0] = 4;
    polled_call(ctx, tm, f_06053098, ret);
    r[4] = r[0];
    polled_call(ctx, tm, f_0605376C, ret + 6);
    return r[0] != 0 ? r[0] : 1;
}

void record_hit(SH2Context& ctx, const Routine& self, bool hand_over) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];                        // entry
    r[13] = r[5];                        // the object hit
    r[12] = ld32(r[14] + entry::kOwner); // owner
    st8(r[12] + slot::kLastHitKind, ld8(r[13] + object::kKind));
    if (ld8(r[14] + entry::kMask) == entry::kCountingMask || (ld8(r[13] + slot::kMask) & slot::kCounted) != 0)
        st16(r[12] + slot::kHitCount, ld16(r[12] + slot::kHitCount) + 1);
    if ((ld8(r[14] + entry::kFlags) & entry::kNoScore) == 0) {
        r[4] = r[14];
        polled_call(ctx, tm, f_060271BC, at + 0x3E);
    }
    const u32 mask = ld8(r[14] + entry::kMask);
    if ((mask & entry::kLink) != 0) {
        for (u32 k = 0; k < 3; k++)
            st32(r[12] + slot::kOffset + 4 * k,
                 ld32(r[12] + slot::kX + 4 * k) - ld32(r[13] + slot::kX + 4 * k));
        st32(r[12] + object::kParent, r[13]);
        st8(r[12] + object::kParentKind, ld8(r[13] + object::kKind));
    } else if (hand_over && (ld8(r[13] + slot::kMask) & mask & entry::kHandOver) != 0) {
        for (u32 k = 0; k < 3; k++)
            st32(r[12] + slot::kExtra + 4 * k, ld32(r[13] + slot::kVelocity + 4 * k));
        r[4] = r[12] + slot::kExtra;
        r[5] = lds16(r[13] + slot::kScale);
        r[6] = lds16(r[12] + slot::kScale);
        polled_call(ctx, tm, f_06004174, at + 0x9C);
        st32(r[12] + slot::kSteps, quarter_step(ctx, tm, ld32(r[12] + slot::kExtra), at + 0xA8));
        st32(r[12] + slot::kSteps + 4, quarter_step(ctx, tm, ld32(r[12] + slot::kExtra + 4), at + 0xBC));
    }
    // The owner's flags as they stand now decide, not the entry's copy of them.
    r[0] = ld8(r[12] + slot::kFlags);
    if ((r[0] & slot::kStaysLive) == 0) st8(r[14] + entry::kMask, 0);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}
} // namespace

void f_0602620C(SH2Context& ctx) {
    record_hit(ctx, r_0602620C, true);
}
void f_06026324(SH2Context& ctx) {
    record_hit(ctx, r_06026324, false);
}

} // namespace p_stv
