// A record drawn as a flat group of sprite parts around its screen position,
// one command per entry of its part list: at the parts' own size as normal
// sprites, or scaled by the record's scale word as scaled sprites zoomed about
// each part's centre.
#include "recompiled/arcade/stv/render_queue/draw_arithmetic.h"
#include "recompiled/arcade/stv/render_queue/draw_frame.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_0600BF2C{module, 0x0600BF2C, f_0600BF2C, 83};
Routine r_0600BFD2{module, 0x0600BFD2, f_0600BFD2, 128};
Routine r_0600C000{module, 0x0600C000, f_0600C000, 105};
Routine r_0600C0E2{module, 0x0600C0E2, f_0600C0E2, 154};

namespace {
using namespace render_queue;

// The VDP1 zoom point at the sprite's centre, in the control word's bits 8-11.
constexpr u32 kZoomCentre = 0xA00;
// A colour word whose low 11 bits are this takes no per-part colour offset.
constexpr u32 kFixedColourMask = 0x7FF;
constexpr u32 kFixedColour = 0x500;

// The part list of record r: the long of its part-list table for its pattern.
u32 part_list(u32 record) {
    return ld32(ld32(record + sprite::kPatternTable) + 4 * (ld16(record + sprite::kPattern) - 1));
}

// The call of a sprite writer with the character and the vertex words on the
// stack, removed again after it.
void sprite_call(SH2Context& ctx, const Timing& tm, SH2Fn writer, u32 character, u32 vertices, u32 ret) {
    push(ctx, vertices);
    push(ctx, character);
    branch_poll(ctx, tm);
    call(ctx, writer, ret);
    ctx.r[15] += 8;
}

// From the store of screen y on: the body that the second entry shares.
void scaled_flat_parts(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 f = r[15];
    block_issue_at(ctx, tm, 0x0600C000, 0x0600C012);
    st16(r[4] + 4, r[0]);
    st16(f + 8, ld16(r[14] + sprite::kDrawMode));
    st16(f + 12, ld16(r[14] + sprite::kColour));
    r[12] = ld16(r[13]);
    r[13] += 2;
    while (u16(r[12]) != 0) {
        block_issue_at(ctx, tm, 0x0600C014, 0x0600C07C);
        const u32 character = lds16(r[13]);
        const u32 control = lds16(r[13] + 2);
        const u32 width = lds16(r[13] + 4);
        st16(f + 16, ld16(r[13] + 6));
        const u32 x_offset = lds16(r[13] + 8);
        const u32 y_offset = lds16(r[13] + 10);
        r[13] += 12;
        st16(f + 20, lds16(f + 0) + scaled_by(x_offset, ld16(r[14] + sprite::kScale)));
        st16(f + 22, lds16(f + 4) + scaled_by(y_offset, ld16(r[14] + sprite::kScale)));
        st16(f + 24, scaled_by(width, ld16(r[14] + sprite::kScale)));
        st16(f + 26, scaled_by(lds16(f + 16), ld16(r[14] + sprite::kScale)));
        ctx.macl = u32(i32(i16(ld16(f + 16))) * i32(i16(ld16(r[14] + sprite::kScale))));
        r[4] = ld16(r[14] + sprite::kPriority);
        r[5] = control + kZoomCentre;
        r[6] = lds16(f + 8);
        r[7] = lds16(f + 12);
        sprite_call(ctx, tm, f_06058DC0, character, f + 20, 0x0600C080);
        block_issue_at(ctx, tm, 0x0600C080, 0x0600C086);
        r[12] -= 1;
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, 0x0600C088, 0x0600C09E);
    r[15] += 36;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    for (int i = 10; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

// The saves of the scaled routines: r14 down to r10, r8, PR, MACL.
void save_scaled(SH2Context& ctx) {
    push_saved(ctx, 10);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
}
} // namespace

void f_0600BF2C(SH2Context& ctx) {
    enter(ctx, r_0600BF2C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600BF2C, 0x0600BF56);
    push_saved(ctx, 10);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 28;
    const u32 f = r[15];
    r[14] = r[4];
    r[13] = part_list(r[14]);
    st16(f + 0, ld16(r[14] + sprite::kDrawMode));
    st16(f + 4, ld16(r[14] + sprite::kColour));
    st16(f + 8, ld16(r[14] + sprite::kScreenY));
    r[11] = lds16(r[14] + sprite::kScreenX);
    r[12] = lds16(r[13]);
    r[13] += 2;
    while (i32(i16(u16(r[12]))) > 0) {
        block_issue_at(ctx, tm, 0x0600BF58, 0x0600BF9A);
        const u32 character = lds16(r[13]);
        const u32 control = lds16(r[13] + 2);
        const u32 width = lds16(r[13] + 4);
        const u32 height = lds16(r[13] + 6);
        const u32 x_offset = lds16(r[13] + 8);
        const u32 y_offset = lds16(r[13] + 10);
        r[13] += 12;
        st16(f + 12, r[11] - half_toward_zero(width) + x_offset);
        st16(f + 14, lds16(f + 8) - half_toward_zero(height) + y_offset);
        r[4] = ld16(r[14] + sprite::kPriority);
        r[5] = control;
        r[6] = lds16(f + 0);
        r[7] = lds16(f + 4);
        sprite_call(ctx, tm, f_06058D1C, character, f + 12, 0x0600BF9E);
        block_issue_at(ctx, tm, 0x0600BF9E, 0x0600BFA4);
        r[12] -= 1;
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, 0x0600BFA6, 0x0600BFBA);
    r[15] += 28;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    for (int i = 10; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

void f_0600BFD2(SH2Context& ctx) {
    enter(ctx, r_0600BFD2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600BFD2, 0x0600BFFE);
    save_scaled(ctx);
    r[15] -= 36;
    r[14] = r[4];
    r[13] = part_list(r[14]);
    r[4] = r[15];
    st16(r[4] + 0, ld16(r[14] + sprite::kScreenX));
    r[0] = lds16(r[14] + sprite::kScreenY);
    scaled_flat_parts(ctx, tm);
}

void f_0600C000(SH2Context& ctx) {
    enter(ctx, r_0600C000);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    scaled_flat_parts(ctx, tm);
}

void f_0600C0E2(SH2Context& ctx) {
    enter(ctx, r_0600C0E2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600C0E2, 0x0600C112);
    const u32 f = open_draw_frame(ctx, 36);
    r[14] = r[4];
    r[13] = part_list(r[14]);
    st16(f + 0, ld16(r[14] + sprite::kScreenY));
    st16(f + 4, ld16(r[14] + sprite::kScreenX));
    r[12] = ld16(r[13]);
    r[13] += 2;
    while (u16(r[12]) != 0) {
        block_issue_at(ctx, tm, 0x0600C114, 0x0600C18E);
        st16(f + 8, ld16(r[13]));
        r[5] = lds16(r[13] + 2) | kZoomCentre;
        r[6] = lds16(r[14] + sprite::kDrawMode) | lds16(r[13] + 4);
        r[7] = lds16(r[14] + sprite::kColour);
        if ((r[7] & kFixedColourMask) != kFixedColour) r[7] += lds16(r[13] + 6);
        st16(f + 16, ld16(r[13] + 8));
        const u32 height = lds16(r[13] + 10);
        st16(f + 12, ld16(r[13] + 12));
        const u32 y_offset = lds16(r[13] + 14);
        r[13] += 18; // the depth offset is not read
        const u32 s = ld16(r[14] + sprite::kScale);
        st16(f + 20, lds16(f + 4) + scaled_by(lds16(f + 12), s));
        st16(f + 22, lds16(f + 0) + scaled_by((height & 1) + y_offset, s));
        st16(f + 24, scaled_by(lds16(f + 16) - 1, s));
        st16(f + 26, scaled_by(height - 1, s));
        ctx.macl = u32(i32(i16(u16(height - 1))) * i32(i16(u16(s))));
        r[4] = ld16(r[14] + sprite::kPriority);
        sprite_call(ctx, tm, f_06058DC0, lds16(f + 8), f + 20, 0x0600C192);
        block_issue_at(ctx, tm, 0x0600C192, 0x0600C198);
        r[12] -= 1;
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, 0x0600C19A, 0x0600C1B4);
    close_draw_frame(ctx, 36);
}

} // namespace p_stv
