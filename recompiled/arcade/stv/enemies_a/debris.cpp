// Debris: pieces spawned in the last 64 slots that fly straight in 3D for 20
// to 51 frames. One random number per piece sets its pattern, speed, pitch
// and lifetime together; the spawners draw one more for each heading they
// spread. The burst turns its list's offsets by the parent's heading (its
// high byte, not rounded) and scales them by the parent's size word.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06028B10{module, 0x06028B10, f_06028B10, 156};
Routine r_06028C48{module, 0x06028C48, f_06028C48, 66};
Routine r_06028CCC{module, 0x06028CCC, f_06028CCC, 30};
Routine r_06028D08{module, 0x06028D08, f_06028D08, 38};
Routine r_06028D54{module, 0x06028D54, f_06028D54, 84};

namespace {
using namespace enemies_a;
// Must stay equal to the address of r_06028D54, since new pieces are given their handler by this
// number.
constexpr u32 kDebrisHandler = 0x06028D54;
constexpr u32 kFirstDebrisSlot = 320, kDebrisSlots = 64;
constexpr u32 kDebrisColour = 0x0690;
constexpr u32 kDebrisKind = 4;
// Six words: count, two plane offsets, height, base heading and heading range. A count of 0 ends
// the list.
constexpr u32 kListEntrySize = 12; // a debris_burst_list entry

// Callers take a result of 0 to mean that no piece was made, and must test it before writing any
// field.
u32 new_debris(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[4] = kDebrisHandler;
    ctx.r[5] = kFirstDebrisSlot;
    ctx.r[6] = kDebrisSlots;
    polled_call(ctx, tm, f_06005D8C, ret);
    return ctx.r[0];
}
// base + (R mod range) - range / 2, the range sign-extended as the divisor.
u32 spread_heading(SH2Context& ctx, const Timing& tm, u32 base, u32 range, u32 ret) {
    // With a range of 0x1000, a remainder of 0x0123 gives base + 0x0123 - 0x0800, which is base -
    // 0x06DD. Callers store the low 16 bits, so the heading wraps.
    const u32 v = random_number(ctx, tm, ret);
    const u32 e = exts16(range);
    ctx.r[1] = v;
    ctx.r[0] = e;
    polled_call(ctx, tm, f_060532BC, ret + 8);
    return base + ctx.r[0] - u32(i32(e) >> 1);
}
void copy_position(u32 object, u32 point) {
    for (u32 k = 0; k < 3; k++)
        st32(object + slot::kX + 4 * k, ld32(point + 4 * k));
}
// Pops the PR that each routine pushed on entry, so r15 must be back at that level by now.
void finish(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06028B10(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06028B10);
    u32* r = ctx.r;
    const u32 parent = r[4];
    u32 entry = r[5];
    push(ctx, ctx.pr);
    const u32 h = ld8(parent + slot::kHeading);
    // The size word goes into both direction factors once, so the X and Y offsets below are turned
    // and scaled by the same two products.
    const u32 k = lds16(parent + slot::kSizeWord);
    const u32 dx = lds16(kDirectionXTable + 2 * h) * k;
    const u32 dy = lds16(kDirectionYTable + 2 * h) * k;
    for (u32 count; (count = lds16(entry)) != 0; entry += kListEntrySize) {
        const u32 a = lds16(entry + 2), b = lds16(entry + 4);
        // The signed test makes a negative count spawn nothing, yet the list goes on to its next
        // entry.
        for (u32 n = 0; i32(n) < i32(count); n++) {
            const u32 object = new_debris(ctx, tm, 0x06028B5A);
            // Running out of slots ends the whole burst, not just this entry.
            if (object == 0) return finish(ctx);
            // If dx were 0x1000 and dy 0, offsets a = 2 and b = 3 would move the piece by -0x3000
            // in X and +0x2000 in Y.
            st32(object + slot::kX, ld32(parent + slot::kX) + a * dy - b * dx);
            st32(object + slot::kY, ld32(parent + slot::kY) + a * dx + b * dy);
            // The height offset is neither turned nor scaled by the size word.
            const u32 z = units_to_long(ctx, tm, f_06053BF4, lds16(entry + 6), 0x06028B92);
            st32(object + slot::kZ, ld32(parent + slot::kZ) + z);
            st16(object + slot::kHeading,
                 spread_heading(ctx, tm, ld16(entry + 8), ld16(entry + 10), 0x06028BB8));
            st16(object + slot::kColour, kDebrisColour);
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    finish(ctx);
}

void f_06028C48(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06028C48);
    u32* r = ctx.r;
    const u32 point = r[4], count = exts16(r[5]), base = r[6], range = r[7];
    // The colour is a fifth argument, in the low half of the long at r15; it has to be read before
    // the push moves r15.
    const u32 colour = ld16(r[15] + 2);
    push(ctx, ctx.pr);
    for (u32 n = 0; i32(n) < i32(count); n++) {
        const u32 object = new_debris(ctx, tm, 0x06028C66);
        if (object == 0) break;
        copy_position(object, point);
        st16(object + slot::kHeading, spread_heading(ctx, tm, base, range, 0x06028C7E));
        st16(object + slot::kColour, colour);
        branch_poll(ctx, tm);
    }
    finish(ctx);
}

void f_06028CCC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06028CCC);
    const u32 point = ctx.r[4];
    push(ctx, ctx.pr);
    const u32 object = new_debris(ctx, tm, 0x06028CDA);
    if (object != 0) {
        copy_position(object, point);
        // The low 16 bits of the random number serve as the heading, so it can point any way
        // round.
        st16(object + slot::kHeading, random_number(ctx, tm, 0x06028CEC));
        st16(object + slot::kColour, kDebrisColour);
    }
    finish(ctx);
}

void f_06028D08(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06028D08);
    const u32 point = ctx.r[4], heading = ctx.r[5];
    push(ctx, ctx.pr);
    const u32 object = new_debris(ctx, tm, 0x06028D18);
    if (object != 0) {
        copy_position(object, point);
        st16(object + slot::kHeading, heading);
        st16(object + slot::kColour, kDebrisColour);
    }
    finish(ctx);
}

// The spawner supplies position, heading and colour; phase 0 fills in the rest and returns without
// moving or queueing the piece.
void f_06028D54(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06028D54);
    const u32 self = ctx.r[4];
    push(ctx, ctx.pr);
    if (ld8(self + object::kPhase) == 0) {
        st8(self + object::kKind, kDebrisKind);
        st32(self + slot::kPatternTable, kDebrisPatternTable);
        st16(self + slot::kDrawMode, 0x0080);
        // One number feeds all four fields: 0x00051234 gives pitch 0xD200, speed 0x04D0, pattern 1
        // and 25 frames. Pattern and speed share the two lowest bits, so they are not independent.
        const u32 v = random_number(ctx, tm, 0x06028D70);
        // The stored word runs from -0x4000 to 0x3F00 as a signed pitch, in steps of 0x0100.
        st16(self + slot::kPitch, (v & 0x7F00) + 0xC000);
        st16(self + slot::kSpeed, ((v & 0xFF) << 2) + 0x0400);
        st16(self + slot::kPattern, (v & 3) + 1);
        st16(self + slot::kFramesLeft, ((v >> 16) & 31) + 20);
        via_r4(ctx, tm, f_06031718, self + slot::kRecord, 0x06028DA4);
        st8(self + object::kPhase, 1);
        return finish(ctx);
    }
    const u32 left = lds16(self + slot::kFramesLeft);
    st16(self + slot::kFramesLeft, left - 1);
    // The test uses the count from before the decrement, so a piece set to 20 moves on 20 calls
    // and is freed on the 21st.
    if (i32(left) <= 0) {
        free_object(self);
        return finish(ctx);
    }
    via_r4(ctx, tm, f_06014380, self, 0x06028DC8);
    // PR is restored before the tail jump because finish, with its own return, is not used on this
    // path.
    ctx.pr = pop(ctx);
    queue_tail(ctx, tm, f_0600E352, self + slot::kRecord);
}

} // namespace p_stv
