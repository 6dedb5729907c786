// The ray streak: a triangle from its parent out to a point flying away in a
// random direction, widening by one unit a frame and recoloured at random
// every frame. One set-up frame, seven drawn frames, and a ninth that only
// frees the slot; a parent that is gone ends it at its next run. The colour
// table is copied onto the stack on every call, whatever the phase.
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

Routine r_0602C11C{module, 0x0602C11C, f_0602C11C, 184};

namespace {
using namespace helper_slot;
// Work space: the parent's slot, then the copy of the colour table.
constexpr u32 kParentAt = 0;
constexpr u32 kColoursAt = 4;
constexpr u32 kWorkSpace = 36;
} // namespace

void f_0602C11C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602C11C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602C11C, 0x0602C12C, 12});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= kWorkSpace;
    r[14] = r[4];
    for (u32 k = 0; k < 8; k++) {
        if (k > 0) branch_poll(ctx, tm);
        block(ctx, tm, {0x0602C12E, 0x0602C138, 9});
        st32(r[15] + kColoursAt + 4 * k, ld32(kRayColours + 4 * k));
    }
    block(ctx, tm, {0x0602C13A, 0x0602C140, 6});
    r[1] = ld8(r[14] + slot::kPhase);
    if (r[1] == 0) {
        block(ctx, tm, {0x0602C142, 0x0602C14C, 10});
        st8(r[14] + slot::kKind, 4);
        st16(r[14] + enemy_slot::kDrawFlags, 0xC0);
        const u32 drawn = random_number(ctx, tm, 0x0602C150);
        block(ctx, tm, {0x0602C150, 0x0602C186, 40});
        st32(r[14] + kOffsetZ, 0);
        st32(r[14] + kOffsetY, 0);
        st32(r[14] + kOffsetX, 0);
        st16(r[14] + 92, (drawn & 0x7F00) - 0x4000);
        st16(r[14] + kSpeed, ((drawn & 0xFF) << 6) + 0x4000);
        st16(r[14] + kHeading, (drawn & 0xFF0000) >> 8);
        r[4] = r[14] + 16;
        polled_call(ctx, tm, f_06034EBC, 0x0602C18A);
        block(ctx, tm, {0x0602C18A, 0x0602C18C, 2});
        r[4] = r[14] + 16;
        polled_call(ctx, tm, f_060163A4, 0x0602C190);
        block(ctx, tm, {0x0602C190, 0x0602C194, 4});
        st8(r[14] + slot::kPhase, 1);
    } else {
        block(ctx, tm, {0x0602C196, 0x0602C198, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_06015A52, 0x0602C19C);
        block(ctx, tm, {0x0602C19C, 0x0602C19E, 3});
        if (r[0] != 0) {
            block(ctx, tm, {0x0602C1A0, 0x0602C1A4, 4});
            free_slot(r[14]);
        } else {
            block(ctx, tm, {0x0602C1A6, 0x0602C1B4, 12});
            const u32 k = ld8(r[14] + slot::kPhase);
            const u32 phase = (k + 1) & 0xFF;
            st8(r[14] + slot::kPhase, phase);
            if (k >= 8) {
                block(ctx, tm, {0x0602C1B6, 0x0602C1BA, 4});
                free_slot(r[14]);
            } else {
                block(ctx, tm, {0x0602C1BC, 0x0602C1BE, 2});
                r[4] = r[14] + 16;
                polled_call(ctx, tm, f_060163A4, 0x0602C1C2);
                block(ctx, tm, {0x0602C1C2, 0x0602C1C2, 1});
                const u32 drawn = random_number(ctx, tm, 0x0602C1C6);
                block(ctx, tm, {0x0602C1C6, 0x0602C1D8, 14});
                st16(r[14] + kColour, ld16(r[15] + kColoursAt + 2 * (drawn & 15)));
                st32(r[15] + kParentAt, ld32(r[14] + slot::kParent));
                const u32 width = whole_units_via_doubles(ctx, tm, f_0605740C, phase, 0x0602C1DA);
                block(ctx, tm, {0x0602C1F6, 0x0602C204, 12});
                r[4] = r[14] + 16;
                r[5] = ld32(r[15] + kParentAt) + kX;
                r[6] = r[14] + kX;
                r[7] = width;
                polled_call(ctx, tm, f_0601059C, 0x0602C208);
            }
        }
    }
    block(ctx, tm, {0x0602C27C, 0x0602C28A, 8});
    r[15] += kWorkSpace;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
