// A child object from one spawn entry: placed at the entry's offsets (from
// a base point in the offset form), headed by a fixed angle or relative to a
// player, given its parameter words. In the marking mode exactly one spawn
// of every group carries the spawner's value, drawn at random; a mark that
// falls on a spawn that found no slot is written nowhere.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

// Creates one child from the entry in r5 for the spawner in r4, then keeps the spawner's marking
// state. Both routines share one body and differ only in whether the base point in r6 is added to
// the position. The mark count and the mark-given flag live in the spawner and carry over from
// call to call, so a group may span several batches.
Routine r_060369B0{module, 0x060369B0, f_060369B0, 152};
Routine r_06036AE0{module, 0x06036AE0, f_06036AE0, 156};

namespace {
void spawn_child(SH2Context& ctx, const Routine& self, u32 at, bool based) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 22, 20});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[4] = ld32(r[13] + spawn_entry::kHandler);
    r[5] = lds16(r[14] + spawner_slot::kChildFirstSlot);
    r[6] = lds16(r[14] + spawner_slot::kChildSlotCount);
    polled_call(ctx, tm, f_06007CEC, at + 26);
    r[11] = r[0];
    // With no slot found the child is skipped, but the marking below still counts the spawn.
    if (r[11] != 0) {
        for (u32 axis = 0; axis < 3; ++axis) {
            const u32 ret = at + 36 + 16 * axis;
            block(ctx, tm, {ret - 10, ret - 4, 5});
            r[4] = lds16(r[13] + spawn_entry::kOffsetX + 2 * axis);
            polled_call(ctx, tm, f_0605B2F4, ret);
            block(ctx, tm, {ret, ret + 4, based ? 7u : 4u});
            // Offsets are signed halfwords in the entry, widened by the call above; the base point
            // holds longs that are added afterwards.
            if (based) r[0] += ld32(r[12] + 4 * axis);
            st32(r[11] + child_slot::kPosX + 4 * axis, r[0]);
        }
        block(ctx, tm, {at + 84, at + 92, 7});
        const u32 direction = ld16(r[13] + spawn_entry::kDirection);
        r[1] = (direction & 0xFF) << 8;
        if (direction & spawn_entry::kAim) {
            block(ctx, tm, {at + 94, at + 96, 2});
            // The bearing is taken from the child itself, so its position must already be stored.
            r[4] = r[11] + 16;
            polled_call(ctx, tm, f_06031B90, at + 100);
            block(ctx, tm, {at + 100, at + 108, 6});
            // The low byte becomes the high byte of the angle, so 0x40 is a quarter turn. Relative
            // to a bearing of 0xF000, a byte of 0x20 gives 0x11000, stored as 0x1000.
            r[1] = r[0] + ((ld16(r[13] + spawn_entry::kDirection) & 0xFF) << 8);
        }
        block(ctx, tm, {at + 110, at + 132, 18});
        st16(r[11] + child_slot::kHeading, r[1]);
        // This plain store must come before the marking, which ORs its value into the same word.
        st16(r[11] + child_slot::kParam, ld16(r[13] + spawn_entry::kParam) |
                                             (ld16(r[14] + spawner_slot::kMode) & spawner_slot::kChildFlags));
        st16(r[11] + child_slot::kParam2, ld16(r[13] + spawn_entry::kParam2));
    }

    block(ctx, tm, {at + 134, at + 140, 5});
    if (ld8(r[14] + spawner_slot::kSelector) == spawner_slot::kMarkingSelector) {
        const auto mark = [&] {
            if (r[11] != 0)
                st16(r[11] + child_slot::kParam,
                     ld16(r[11] + child_slot::kParam) | ld16(r[14] + spawner_slot::kConditionValue));
        };
        block(ctx, tm, {at + 142, at + 160, 15});
        // The count is a byte, so a group size above 255 would never be matched. In a group of
        // four marked at its second spawn, the third makes no draw and the fourth clears the flag
        // and the count.
        const u32 count = (ld8(r[14] + spawner_slot::kMarkCount) + 1) & 0xFF;
        st8(r[14] + spawner_slot::kMarkCount, count);
        const u32 group = lds16(r[14] + spawner_slot::kConditionLimit);
        if (count == group) {
            block(ctx, tm, {at + 162, at + 168, 6});
            // The last spawn takes the mark without a draw if none was given, and the flag stays 0
            // for the next group. A group of one therefore marks each spawn.
            if (ld8(r[14] + spawner_slot::kMarkGiven) == 0) {
                block(ctx, tm, {at + 170, at + 180, 9});
                mark();
            } else {
                block(ctx, tm, {at + 182, at + 186, 4});
                st8(r[14] + spawner_slot::kMarkGiven, 0);
            }
            block(ctx, tm, {at + 188, at + 192, 4});
            st8(r[14] + spawner_slot::kMarkCount, 0);
        } else if (ld8(r[14] + spawner_slot::kMarkGiven) == 0) {
            block(ctx, tm, {at + 194, at + 196, 3});
            polled_call(ctx, tm, f_0605B91E, at + 200);
            block(ctx, tm, {at + 200, at + 206, 5});
            r[1] = r[0];
            r[0] = lds16(r[14] + spawner_slot::kConditionLimit);
            polled_call(ctx, tm, f_060567B8, at + 210);
            block(ctx, tm, {at + 210, at + 214, 4});
            // The random number and the group size go into f_060567B8, and zero wins the mark. The
            // flag is set even if no child was there to take it, so the group gets no second one.
            if (r[0] == 0) {
                block(ctx, tm, {at + 216, at + 232, 14});
                mark();
                st8(r[14] + spawner_slot::kMarkGiven, 1);
            }
        }
    }
    block(ctx, tm, {at + 234, at + 246, 12});
    ctx.pr = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060369B0(SH2Context& ctx) {
    spawn_child(ctx, r_060369B0, 0x060369B0, false);
}
void f_06036AE0(SH2Context& ctx) {
    spawn_child(ctx, r_06036AE0, 0x06036AE0, true);
}

} // namespace p_mnk
