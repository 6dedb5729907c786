// A drawable record's colour word merged from another's: the top five bits
// always follow the source's colour word, the low eleven bits the
// destination's base colour while the source shows its own base colour, else
// the caller's value; so a record merged from another follows its flash.
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_060245D0{module, 0x060245D0, f_060245D0, 20};

using namespace hits;

void f_060245D0(SH2Context& ctx) {
    core_entry(ctx, r_060245D0);
    u32* r = ctx.r;
    r[3] = lds16(r[4] + sprite_colour::kColour);
    r[7] = ld16(r[4] + sprite_colour::kBase);
    // Compared as 32-bit values: equal words with bit 15 set differ here.
    ctx.t = r[3] == r[7];
    r[0] = lds16(r[4] + sprite_colour::kColour) & 0xFFFFF800;
    if (ctx.t) {
        r[2] = ld16(r[5] + sprite_colour::kBase) & 0x07FF;
        r[0] |= r[2];
    } else {
        r[0] |= r[6];
    }
    st16(r[5] + sprite_colour::kColour, r[0]);
    rts(ctx);
}

} // namespace p_stv
