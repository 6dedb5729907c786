// Sprite parts around the record's screen position: one normal sprite per
// part at its own size, or one scaled sprite per part with its offset and
// size following the zoom word about the sprite's centre. The quad-part form
// also merges each part's draw mode and colour offset, and its odd heights
// move the centre down a pixel.
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_0605C4C4(SH2Context& ctx); // normal sprite: level r4, control r5, mode r6, colour r7
void f_0605C568(SH2Context& ctx); // scaled sprite, with or without a zoom point

Routine r_0600C228{module, 0x0600C228, f_0600C228, 83};
Routine r_0600C2CE{module, 0x0600C2CE, f_0600C2CE, 136};
Routine r_0600C3DE{module, 0x0600C3DE, f_0600C3DE, 159};

namespace {
using namespace draw_frame;

// Pushes the vertex block and the character, emits, and drops the two longs.
void emit(SH2Context& ctx, const Timing& tm, SH2Fn entry, u32 rec, u32 block_at, u32 character, u32 control,
          u32 mode, u32 colour, u32 ret) {
    u32* r = ctx.r;
    push(ctx, block_at);
    push(ctx, character);
    r[4] = ld16(rec + record::kPriorityWord);
    r[5] = control;
    r[6] = mode;
    r[7] = colour;
    polled_call(ctx, tm, entry, ret);
    block(ctx, tm, {ret, ret + 2, 2});
    r[15] += 8;
}

} // namespace

void f_0600C228(SH2Context& ctx) {
    enter(ctx, r_0600C228);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600C228, 0x0600C24E, 44});
    push_saved(ctx, 10);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 28;
    r[14] = r[4];
    r[13] = part_list(r[14]);
    r[12] = lds16(r[13]);
    r[13] += 2;
    const u32 sx = lds16(r[14] + record::kScreenX), sy = lds16(r[14] + record::kScreenY);
    const u32 mode = lds16(r[14] + record::kModeWord), colour = lds16(r[14] + record::kColourWord);
    if (i32(r[12]) > 0) {
        do {
            block(ctx, tm, {0x0600C250, 0x0600C28A, 46});
            const u32 p = r[13];
            const u32 character = lds16(p + sprite_part::kCharacter);
            const u32 control = lds16(p + sprite_part::kControl);
            st16(r[15], sx - half(ld16(p + sprite_part::kWidth)) + lds16(p + sprite_part::kOffsetX));
            st16(r[15] + 2, sy - half(ld16(p + sprite_part::kHeight)) + lds16(p + sprite_part::kOffsetY));
            emit(ctx, tm, f_0605C4C4, r[14], r[15], character, control, mode, colour, 0x0600C28E);
            block(ctx, tm, {0x0600C292, 0x0600C298, 5});
            r[13] += sprite_part::kSize;
            r[12] -= 1;
            if (i32(r[12]) > 0) branch_poll(ctx, tm);
        } while (i32(r[12]) > 0);
    }

    block(ctx, tm, {0x0600C29A, 0x0600C2AC, 18});
    r[15] += 28;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

namespace {

// The two scaled forms: r12 the 16-bit count, r13 the next part.
void scaled_parts(SH2Context& ctx, const Timing& tm, u32 a, bool quad, bool saves_r9) {
    u32* r = ctx.r;
    block(ctx, tm, {a, a + 40, 48});
    push_saved(ctx, saves_r9 ? 8 : 10);
    if (!saves_r9) push(ctx, r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 36;
    r[14] = r[4];
    r[13] = part_list(r[14]);
    r[12] = ld16(r[13]);
    r[13] += 2;
    const u32 sx = lds16(r[14] + record::kScreenX), sy = lds16(r[14] + record::kScreenY);
    const u32 mode = lds16(r[14] + record::kModeWord), colour = lds16(r[14] + record::kColourWord);
    const u32 zoom = ld16(r[14] + record::kZoomWord);

    const u32 loop = a + 42;
    for (;;) {
        block(ctx, tm, {loop, loop + 4, 4});
        if ((r[12] & 0xFFFF) == 0) break;
        const u32 p = r[13];
        u32 control, part_mode = mode, colour_word = colour;
        if (!quad) {
            block(ctx, tm, {loop + 6, loop + 96, 80});
            control = lds16(p + sprite_part::kControl) + kCentreZoomPoint;
            st16(r[15], sx + scale(ld16(p + sprite_part::kOffsetX), zoom));
            st16(r[15] + 2, sy + scale(ld16(p + sprite_part::kOffsetY), zoom));
            st16(r[15] + 4, scale(ld16(p + sprite_part::kWidth), zoom));
            st16(r[15] + 6, scale(ld16(p + sprite_part::kHeight), zoom));
        } else {
            block(ctx, tm, {loop + 6, loop + 24, 20});
            control = lds16(p + quad_part::kControl) | kCentreZoomPoint;
            part_mode = mode | lds16(p + quad_part::kMode);
            if ((colour & 0x07FF) != 0x0500) block(ctx, tm, {loop + 26, loop + 30, 5});
            colour_word = part_colour(colour, p);
            block(ctx, tm, {loop + 32, loop + 130, 84});
            const u32 height = lds16(p + quad_part::kHeight);
            st16(r[15], sx + scale(ld16(p + quad_part::kOffsetX), zoom));
            st16(r[15] + 2, sy + scale(lds16(p + quad_part::kOffsetY) + (height & 1), zoom));
            st16(r[15] + 4, scale(lds16(p + quad_part::kWidth) - 1, zoom));
            st16(r[15] + 6, scale(height - 1, zoom));
        }
        const u32 ret = quad ? loop + 134 : loop + 100;
        emit(ctx, tm, f_0605C568, r[14], r[15], lds16(p), control, part_mode, colour_word, ret);
        block(ctx, tm, {ret + 4, ret + 10, 5});
        r[13] += quad ? quad_part::kSize : sprite_part::kSize;
        r[12] = (r[12] - 1) & 0xFFFF;
        branch_poll(ctx, tm);
    }

    block(ctx, tm, {loop + 150, loop + 170, 24});
    r[15] += 36;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    if (!saves_r9) r[8] = pop(ctx);
    pop_saved(ctx, saves_r9 ? 8 : 10);
    rts(ctx);
}

} // namespace

void f_0600C2CE(SH2Context& ctx) {
    enter(ctx, r_0600C2CE);
    scaled_parts(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain), 0x0600C2CE, false, false);
}

void f_0600C3DE(SH2Context& ctx) {
    enter(ctx, r_0600C3DE);
    scaled_parts(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain), 0x0600C3DE, true, true);
}

} // namespace p_mnk
