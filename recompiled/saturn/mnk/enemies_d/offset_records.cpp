// One record of an object's run put on the object at a whole-unit offset,
// plain or turned by the object's heading, with or without the object's
// colour words (so that it flashes with the object's hit reaction).
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_06044B90{module, 0x06044B90, f_06044B90, 50};
Routine r_06044C00{module, 0x06044C00, f_06044C00, 36};
Routine r_06044C4E{module, 0x06044C4E, f_06044C4E, 96};
Routine r_06044D20{module, 0x06044D20, f_06044D20, 86};

namespace {

void offset_record(SH2Context& ctx, const Routine& self, bool colours, bool turn) {
    const HandlerCode k(ctx, self);
    u32* r = ctx.r;
    k.run(0, 0x0E, 14);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    if (turn) push(ctx, ctx.macl);
    r[15] -= turn ? 12 : 4;
    // The offsets are kept as words in the frame and read back sign-extended.
    st16(r[15], r[6]);
    st16(r[15] + 2, r[7]);
    r[14] = r[4];
    r[13] = run_record(r[14], r[5]);
    const u32 convert = colours ? 0x1A : 0x10;
    const u32 place = convert + (turn ? 0x48 : 0x10);
    if (colours) {
        k.run(0x10, 0x18, 12);
        st16(r[13] + kit_record::kColour, ld16(r[14] + kit_slot::kColour));
        st16(r[13] + kit_record::kBaseColour, ld16(r[14] + kit_slot::kBaseColour));
    }
    k.run(convert, convert + 2, 3);
    const u32 fx = int_to_fixed(k, lds16(r[15]), convert + 4);
    k.run(convert + 8, convert + 10, 3);
    const u32 fy = int_to_fixed(k, lds16(r[15] + 2), convert + 12);
    u32 dx = fx, dy = fy;
    if (turn) {
        k.run(convert + 16, place - 2, 40);
        st32(r[15] + 4, fx);
        st32(r[15] + 8, fy);
        const Turned t = turned(ld16(r[14] + kit_slot::kHeading), ld32(r[15] + 4), ld32(r[15] + 8));
        dx = t.x;
        dy = t.y;
    }
    k.run(place, place + 0x1A, 22);
    st32(r[13] + kit_record::kX, ld32(r[14] + kit_slot::kX) + dx);
    st32(r[13] + kit_record::kY, ld32(r[14] + kit_slot::kY) + dy);
    st32(r[13] + kit_record::kZ, ld32(r[14] + kit_slot::kZ));
    r[15] += turn ? 12 : 4;
    if (turn) ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace

void f_06044B90(SH2Context& ctx) {
    offset_record(ctx, r_06044B90, true, false);
}

void f_06044C00(SH2Context& ctx) {
    offset_record(ctx, r_06044C00, false, false);
}

void f_06044C4E(SH2Context& ctx) {
    offset_record(ctx, r_06044C4E, true, true);
}

void f_06044D20(SH2Context& ctx) {
    offset_record(ctx, r_06044D20, false, true);
}

} // namespace p_mnk
