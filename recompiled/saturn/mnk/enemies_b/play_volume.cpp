// The fixed box of world positions around the origin (x within 384.0, y
// within 224.0, z within 512.0), widened by a record's size byte: -1 when the
// record lies wholly outside it. An extent that ends on a bound is inside.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06031490{module, 0x06031490, f_06031490, 47};

namespace {
constexpr i32 kHalfX = 0x01800000, kHalfY = 0x00E00000, kHalfZ = 0x02000000;
}

void f_06031490(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031490);
    u32* r = ctx.r;
    c.run(0x00, 0x08, 7);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 m = c.call(f_0605B2F4, 0x08, ld8(r[14]));
    // Axis by axis in the game's order, each from its far side first.
    struct Axis {
        u32 offset;
        i32 half;
        u32 at;
    } const axes[] = {{helper_record::kY, kHalfY, 0x0C},
                      {helper_record::kX, kHalfX, 0x24},
                      {helper_record::kZ, kHalfZ, 0x3C}};
    bool outside = false;
    for (const Axis& a : axes) {
        c.run(a.at, a.at + 0x0A, 8);
        const u32 p = ld32(r[14] + a.offset);
        if (i32(p - m) > a.half) {
            outside = true;
            break;
        }
        c.run(a.at + 0x0C, a.at + 0x16, 8);
        if (i32(p + m) < -a.half) {
            outside = true;
            break;
        }
    }
    c.run(0x54, 0x5C, 6);
    r[0] = outside ? 0xFFFFFFFF : 0;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
