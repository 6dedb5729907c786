// Sprites that never move by themselves, are never hit and score nothing:
// one styled by a table entry, optionally riding on the linked entry with
// id 4 and living a set number of frames; one that only fills in fixed
// values and is queued every frame until other code frees it. Neither is
// drawn on its set-up frame.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv {

// Runs two small two-phase handlers: phase 0 fills in the slot and calls next_phase, and phase 1
// hands the slot's record to f_0600EE28. The first handler takes its look and link mode from a
// style row and may count down a lifetime before it queues. The second uses constants throughout
// and needs no stack of its own. In either, a phase above 1 does nothing.
Routine r_0602B5B4{module, 0x0602B5B4, f_0602B5B4, 220};
Routine r_0602B690{module, 0x0602B690, f_0602B690, 144};

namespace {
using namespace enemies_a;
constexpr u32 kLinkedEntryId = 4;
constexpr u32 kFollowsEntry = 1;
constexpr u32 kStyleBytes = 8;
constexpr u32 kLife = 0x72, kLinkMode = 0x74;
} // namespace

void f_0602B5B4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602B5B4);
    u32* r = ctx.r;
    const u32 self = r[4];
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = self;
    const u32 phase = ld8(self + object::kPhase);
    if (phase == 0) {
        st16(self + slot::kDrawMode, 0x0080);
        st32(self + slot::kPatternTable, kStillPatterns);
        // Each style row is four words: pattern, colour, size and link mode. Style 3 thus starts
        // 24 bytes into the table. The index is signed and must name an existing row.
        const u32 style = kStillStyles + kStyleBytes * u32(lds16(self + slot::kWord70));
        st16(self + slot::kPattern, ld16(style));
        st16(self + slot::kColour, ld16(style + 2));
        st16(self + slot::kSizeWord, ld16(style + 4));
        st16(self + kLinkMode, ld16(style + 6));
        st8(self + slot::kHitFlags, 0);
        st8(self + slot::kHitClass, 0);
        st16(self + slot::kHeading, 0);
        // The link is made once here; phase 1 tests the same stored mode again before it follows
        // the entry, so kLinkMode must keep its value for the object's whole life.
        if (lds16(self + kLinkMode) == i32(kFollowsEntry)) {
            r[4] = self;
            r[5] = kLinkedEntryId;
            polled_call(ctx, tm, f_060136A4, 0x0602B61A);
            r[4] = self;
            polled_call(ctx, tm, f_06013728, 0x0602B622);
        }
        next_phase(self);
    } else if (phase == 1) {
        // Zero means no time limit. Otherwise the count drops before drawing, and the call that
        // reaches zero frees the slot instead of queueing it: a life of 3 gives two drawn frames.
        // Set-up does not write this word, so it must already hold the wanted life.
        const u32 life = ld16(self + kLife);
        bool ends = false;
        if (life != 0) {
            st16(self + kLife, life - 1);
            ends = u16(life - 1) == 0;
        }
        if (ends) {
            free_object(self);
        } else {
            if (lds16(self + kLinkMode) == i32(kFollowsEntry)) {
                r[4] = self;
                polled_call(ctx, tm, f_060136F0, 0x0602B65E);
                via_r4(ctx, tm, f_0602770A, self + slot::kRecord, 0x0602B666);
            }
            // The saved registers come off the stack before the tail call, because the handler
            // returns right after it without passing the pops below.
            ctx.pr = pop(ctx);
            r[14] = pop(ctx);
            queue_tail(ctx, tm, f_0600EE28, self + slot::kRecord);
            return;
        }
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0602B690(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602B690);
    const u32 self = ctx.r[4];
    const u32 phase = ld8(self + object::kPhase);
    if (phase == 1) {
        queue_tail(ctx, tm, f_0600EE28, self + slot::kRecord);
        return;
    }
    if (phase == 0) {
        st16(self + slot::kDrawMode, 0x0080);
        st32(self + slot::kPatternTable, kStationaryPatterns);
        st16(self + slot::kPattern, 1);
        st16(self + slot::kColourRestore, 0);
        st16(self + slot::kColour, 0);
        st8(self + slot::kHitClass, 0);
        st8(self + slot::kHitFlags, 0);
        // The position is forced to the origin here, so one written before this set-up call is
        // lost.
        st32(self + slot::kX, 0);
        st32(self + slot::kY, 0);
        st32(self + slot::kZ, 0);
        st16(self + slot::kWord70, 8);
        st16(self + slot::kWord72, 8);
        st16(self + slot::kFramesLeft, 0);
        st16(self + 0x20, 0);
        st16(self + slot::kSizeWord, 0x0180);
        st16(self + slot::kHeading, 0);
        next_phase(self);
    }
    rts(ctx);
}

} // namespace p_stv
