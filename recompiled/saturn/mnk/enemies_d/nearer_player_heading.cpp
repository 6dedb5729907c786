// The heading from an object toward the player the enemies aim at, moved one
// direction step further from heading 0 for every direction but 0 and 1, so
// that the words 0x0200 and 0xFF00 never come back.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_0604751E{module, 0x0604751E, f_0604751E, 47};

void f_0604751E(SH2Context& ctx) {
    const HandlerCode k(ctx, r_0604751E);
    u32* r = ctx.r;
    k.run(0, 0x08, 7);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 player = exts8(k.call(f_06031CE8, 0x0A, r[14]));
    k.run(0x0E, 0x2A, 22);
    const u32 at = kPlayerPositions + 12 * player;
    const u32 dx = ld32(at) - ld32(r[14] + kit_record::kX);
    const u32 dy = ld32(at + 4) - ld32(r[14] + kit_record::kY);
    const u32 d = k.call(f_060355B8, 0x2C, dx, dy);
    k.run(0x30, 0x3A, 8);
    u32 h = d << 8;
    if (i32(d) > 1) {
        k.run(0x3C, 0x40, 3);
        h += 0x100;
    }
    k.run(0x42, 0x46, 3);
    if (i32(d) < 0) {
        k.run(0x48, 0x4C, 3);
        h -= 0x100;
    }
    k.run(0x4E, 0x5C, 10);
    r[0] = h;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
