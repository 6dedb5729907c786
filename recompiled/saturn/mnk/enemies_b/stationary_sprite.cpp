// A drawable that takes fixed drawing values once and is queued in draw
// state 11 every frame after, until other code frees its slot.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

// Phase 0 fills in the slot and moves the phase on without queuing anything, so the sprite is
// first queued on the next call. Phase 1 changes nothing in the slot itself and hands the record
// at slot + 16 to the drawing routine. Any other phase returns at once.
Routine r_0602EB74{module, 0x0602EB74, f_0602EB74, 56};

void f_0602EB74(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602EB74);
    u32* r = ctx.r;
    c.run(0x00, 0x08, 9);
    push(ctx, r[14]);
    r[14] = r[4];
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase == 0) {
        c.run(0x0A, 0x3C, 12);
        c.run(0x3E, 0x58, 12);
        c.run(0x5A, 0x6A, 22);
        // r4 and r5 hold the constants 0 and 8 for the stores below, so r4 no longer holds the
        // slot; r14 does.
        r[4] = 0;
        r[5] = 8;
        using namespace helper_slot;
        st16(r[14] + enemy_slot::kDrawFlags, 0x80);
        st32(r[14] + enemy_slot::kPatternTable, 0x06075FD8);
        st16(r[14] + 16 + helper_record::kPattern, 1);
        st16(r[14] + enemy_slot::kSavedColour, r[4]);
        st16(r[14] + kColour, r[4]);
        st8(r[14] + enemy_slot::kHitClass, r[4]);
        st8(r[14] + enemy_slot::kPlayerBits, r[4]);
        st32(r[14] + kX, r[4]);
        st32(r[14] + kY, r[4]);
        st32(r[14] + kZ, r[4]);
        st16(r[14] + enemy_slot::kWordA, r[5]);
        st16(r[14] + enemy_slot::kWordB, r[5]);
        st16(r[14] + enemy_slot::kTimer, r[4]);
        st16(r[14] + 32, r[4]);
        st16(r[14] + kScale, 0x180);
        st16(r[14] + kHeading, r[4]);
        r[3] = ld8(r[14] + slot::kPhase) + 1;
        st8(r[14] + slot::kPhase, r[3]);
        r[0] = r[3];
        r[14] = pop(ctx);
        return rts(ctx);
    }
    if (phase == 1) {
        c.run(0x6C, 0x72, 5);
        r[2] = 0x0600F1BC;
        // The argument is formed before r14 is restored, since the pop loses the slot address.
        // With the stack already level, the jump lets the drawing routine return straight to this
        // handler's caller.
        r[4] = r[14] + 16;
        r[14] = pop(ctx);
        return jump(ctx, f_0600F1BC);
    }
    c.run(0x74, 0x76, 4);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
