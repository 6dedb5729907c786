// Draws from the record's four vertex slots as they stand: a line from A to
// B, a polygon or a distorted sprite over A to D, and the draw state that
// draws nothing. No arithmetic, test or clipping: the slots' words go to the
// command exactly as stored.
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

Routine r_0600D2CE{module, 0x0600D2CE, f_0600D2CE, 36};
Routine r_0600D316{module, 0x0600D316, f_0600D316, 2};
Routine r_0600D31E{module, 0x0600D31E, f_0600D31E, 56};
Routine r_0600D3AC{module, 0x0600D3AC, f_0600D3AC, 77};
Routine r_0600D636{module, 0x0600D636, f_0600D636, 47};

namespace {

// x and y of the first n slots into the buffer at to.
void copy_slots(u32 rec, u32 to, u32 n) {
    for (u32 k = 0; k < n; k++) {
        st16(to + 4 * k, ld16(rec + kCornerSlots[k]));
        st16(to + 4 * k + 2, ld16(rec + kCornerSlots[k] + 2));
    }
}

// The line and the polygon: r14 and PR saved, the vertices in the frame.
void outline(SH2Context& ctx, u32 a, u32 vertices, SH2Fn entry, u32 ret) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, {a, ret - 4, vertices == 2 ? 30u : 48u});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4 * vertices;
    r[14] = r[4];
    copy_slots(r[14], r[15], vertices);
    r[7] = r[15];
    push(ctx, kNoGouraud);
    r[4] = ld16(r[14] + record::kPriorityWord);
    r[5] = lds16(r[14] + record::kModeWord);
    r[6] = lds16(r[14] + record::kColourWord);
    polled_call(ctx, tm, entry, ret);

    block(ctx, tm, {ret, ret + 10, 8});
    r[15] += 4 + 4 * vertices;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// The distorted sprite over the slots; frame bytes below the corner list
// serve as scratch.
void four_point(SH2Context& ctx, const Timing& tm, u32 rec, u32 corners, u32 character, u32 ret) {
    u32* r = ctx.r;
    copy_slots(rec, corners, 4);
    push(ctx, corners);
    push(ctx, character);
    r[4] = ld16(rec + record::kPriorityWord);
    r[5] = 0;
    r[6] = lds16(rec + record::kModeWord);
    r[7] = lds16(rec + record::kColourWord);
    branch_poll(ctx, tm);
    call(ctx, f_0605C658, ret);
    block(ctx, tm, {ret, ret + 2, 2});
    r[15] += 8;
}

// Byte +0 of 0xFF takes the character from the pattern's part list.
constexpr u32 kCharacterFromList = 0xFF;

} // namespace

void f_0600D2CE(SH2Context& ctx) {
    enter(ctx, r_0600D2CE);
    outline(ctx, 0x0600D2CE, 2, f_0605C30C, 0x0600D300);
}

void f_0600D316(SH2Context& ctx) {
    enter(ctx, r_0600D316);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, {0x0600D316, 0x0600D318, 3});
    rts(ctx);
}

void f_0600D31E(SH2Context& ctx) {
    enter(ctx, r_0600D31E);
    outline(ctx, 0x0600D31E, 4, f_0605C42C, 0x0600D374);
}

void f_0600D636(SH2Context& ctx) {
    enter(ctx, r_0600D636);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, {0x0600D636, 0x0600D674, 58});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    four_point(ctx, tm, r[14], r[15], lds16(r[14] + record::kPattern), 0x0600D678);
    block(ctx, tm, {0x0600D67C, 0x0600D684, 8});
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0600D3AC(SH2Context& ctx) {
    enter(ctx, r_0600D3AC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, {0x0600D3AC, 0x0600D3BC, 15});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 20;
    r[14] = r[4];
    if (ld8(r[14]) == kCharacterFromList) {
        block(ctx, tm, {0x0600D3BE, 0x0600D3CE, 14});
        r[13] = draw_frame::part_list(r[14]);
        st32(r[15], lds16(r[13] + 2));
    } else {
        block(ctx, tm, {0x0600D3D0, 0x0600D3D4, 4});
        st32(r[15], lds16(r[14] + record::kPattern));
    }
    block(ctx, tm, {0x0600D3D6, 0x0600D40E, 52});
    four_point(ctx, tm, r[14], r[15] + 4, ld32(r[15]), 0x0600D412);
    block(ctx, tm, {0x0600D416, 0x0600D420, 10});
    r[15] += 20;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
