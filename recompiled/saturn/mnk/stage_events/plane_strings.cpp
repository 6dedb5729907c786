// Two small services of the text and screen code: a zero-terminated string
// written onto the text layer a cell a character, and the colour sets of low
// work RAM copied into the sprite layer's colours.
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/stage_events/script_message.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0603BF6E{module, 0x0603BF6E, f_0603BF6E, 42};
Routine r_0603C278{module, 0x0603C278, f_0603C278, 22};

namespace {
// colour_set_tables: three runs of 16 colour words, one after the other.
constexpr u32 kColourSets = 0x002FAF10;
constexpr u32 kColourSetBytes = 32;
constexpr u32 kSpriteScreen = 0x100;
} // namespace

void f_0603C278(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603C278);
    u32* r = ctx.r;
    c.run(0x00, 0x02, 2);
    for (;;) {
        c.run(0x04, 0x08, 4);
        const u32 b = ld8(r[7]);
        if (b == 0) break;
        // No wrap and no clipping: a column past 63 is a cell of the next row.
        c.run(0x0A, 0x24, 12);
        st16(ld32(kTextPlane) + 2 * exts16(r[4]) + text_layer::kRowBytes * exts16(r[5]), r[6] + b);
        r[4]++;
        r[7]++;
        branch_poll(ctx, c.tm);
    }
    c.run(0x26, 0x28, 2);
    rts(ctx);
}

void f_0603BF6E(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603BF6E);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 6);
    push(ctx, ctx.pr);
    const u32 first = r[4] & 0xFFFF;
    u32 source = kColourSets, count = 32;
    c.run(0x0C, 0x1E, 12);
    switch (i32(exts16(r[5]))) {
    case 1:
        count = 16;
        break;
    case 2:
        source += kColourSetBytes, count = 16;
        break;
    case 3:
        source += 2 * kColourSetBytes, count = 16;
        break;
    case 4:
        count = 48;
        break;
    default:
        break;
    }
    c.run(0x20, 0x2C, 6);
    c.call(f_0605E750, 0x2E, kSpriteScreen, first, count, source);
    c.run(0x32, 0x36, 3);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
