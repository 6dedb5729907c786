// An object's shadow: a copy of its picture in a part_pool record at the
// point where its position, carried along shadow_direction, meets the shadow
// plane, drawn with the shadow draw mode through the same queue routine as
// the object. Nothing while no shadow plane is selected or the pool is used up.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_0602DDE2{module, 0x0602DDE2, f_0602DDE2, 37};
Routine r_0602DE2C{module, 0x0602DE2C, f_0602DE2C, 37};
Routine r_0602DEA2{module, 0x0602DEA2, f_0602DEA2, 45};

namespace {
using namespace enemies_bc;
namespace sprite = render_queue::sprite;

void shadow(SH2Context& ctx, const Routine& self, SH2Fn queue, bool turned, u32 at) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[13] = r[4];
    r[0] = 0;
    if (ld8(kShadowFlag) != 0) {
        r[14] = call_fn(ctx, tm, f_0600DB80, at + 0x12);
        if (r[14] != 0) {
            r[4] = r[13];
            r[5] = r[14] + sprite::kX;
            call_fn(ctx, tm, f_0601382A, at + 0x1C);
            st16(r[14] + sprite::kDrawMode, kShadowDrawMode);
            st32(r[14] + sprite::kPatternTable, ld32(r[13] + slot::kPatternTable));
            st16(r[14] + sprite::kPattern, ld16(r[13] + slot::kPattern));
            if (turned) {
                st16(r[14] + sprite::kSizeWord, ld16(r[13] + slot::kSizeWord));
                st16(r[14] + sprite::kAngle, ld16(r[13] + slot::kDirection));
            }
            r[4] = r[14];
            call_fn(ctx, tm, queue, at + (turned ? 0x50 : 0x3E));
            r[0] = r[14];
        }
    }
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0602DDE2(SH2Context& ctx) {
    shadow(ctx, r_0602DDE2, f_0600DBAE, false, 0x0602DDE2);
}
void f_0602DE2C(SH2Context& ctx) {
    shadow(ctx, r_0602DE2C, f_0600E352, false, 0x0602DE2C);
}
void f_0602DEA2(SH2Context& ctx) {
    shadow(ctx, r_0602DEA2, f_0600ECAA, true, 0x0602DEA2);
}

} // namespace p_stv
