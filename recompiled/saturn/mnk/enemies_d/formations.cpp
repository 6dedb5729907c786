// Formations: consecutive records placed at a leader record's position plus
// one offset pair of a list each, until an x word of magnitude 256 or more;
// only the x word is tested, so y offsets may take any 16-bit value.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_06044960{module, 0x06044960, f_06044960, 40};
Routine r_060449BC{module, 0x060449BC, f_060449BC, 90};
Routine r_06044A8C{module, 0x06044A8C, f_06044A8C, 36};
Routine r_06044ADE{module, 0x06044ADE, f_06044ADE, 80};

namespace {

void formation(SH2Context& ctx, const Routine& self, bool colours, bool turn) {
    const HandlerCode k(ctx, self);
    u32* r = ctx.r;
    k.run(0, 0x0C, 12);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    if (turn) {
        push(ctx, ctx.macl);
        r[15] -= 8;
    }
    r[14] = r[4]; // record being placed
    r[13] = r[5]; // leader
    r[12] = r[6]; // list entry
    // Where each block lies: the colour copy and the turn only in the members that have them.
    const u32 copy = 0x16, convert = colours ? copy + 10 : copy;
    const u32 place = convert + (turn ? 0x4A : 0x16), end = place + 0x18;
    for (bool first = true;; first = false) {
        if (!first) branch_poll(ctx, k.tm);
        k.run(0x0E, 0x10, 3);
        const u32 x = lds16(r[12]);
        if (i32(k.call(f_06056D1C, 0x12, x)) >= i32(kOffsetListEnd)) break;
        if (colours) {
            k.run(copy, copy + 8, 11);
            st16(r[14] + kit_record::kColour, ld16(r[13] + kit_record::kColour));
            st16(r[14] + kit_record::kBaseColour, ld16(r[13] + kit_record::kBaseColour));
        }
        k.run(convert, convert + 4, 5);
        const u32 fx = int_to_fixed(k, x, convert + 6);
        k.run(convert + 10, convert + 12, 3);
        const u32 fy = int_to_fixed(k, lds16(r[12] + 2), convert + 14);
        u32 dx = fx, dy = fy;
        if (turn) {
            k.run(convert + 18, place - 2, 40);
            st32(r[15], fx);
            st32(r[15] + 4, fy);
            const Turned t = turned(ld16(r[13] + kit_record::kHeading), ld32(r[15]), ld32(r[15] + 4));
            dx = t.x;
            dy = t.y;
        } else {
            k.run(convert + 18, place - 2, 2);
        }
        k.run(place, end - 2, 18);
        st32(r[14] + kit_record::kX, ld32(r[13] + kit_record::kX) + dx);
        st32(r[14] + kit_record::kY, ld32(r[13] + kit_record::kY) + dy);
        st32(r[14] + kit_record::kZ, ld32(r[13] + kit_record::kZ));
        r[12] += 4;
        r[14] += kit_record::kRecordSize;
    }
    k.run(end, end + 0x0C, 14);
    if (turn) {
        r[15] += 8;
        ctx.macl = pop(ctx);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace

void f_06044960(SH2Context& ctx) {
    formation(ctx, r_06044960, true, false);
}

void f_060449BC(SH2Context& ctx) {
    formation(ctx, r_060449BC, true, true);
}

void f_06044A8C(SH2Context& ctx) {
    formation(ctx, r_06044A8C, false, false);
}

void f_06044ADE(SH2Context& ctx) {
    formation(ctx, r_06044ADE, false, true);
}

} // namespace p_mnk
