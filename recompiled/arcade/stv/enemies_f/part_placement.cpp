// A part kept on its parent: the parent must still hold the kind byte the
// part copied at spawn; the base point is the parent or one of its records,
// and the part's own offset is turned by the angle's high byte before it is
// added. The record index test is one-sided (signed), as the game's.
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_stv {

Routine r_060447EA{module, 0x060447EA, f_060447EA, 103};

void f_060447EA(SH2Context& ctx) {
    core_entry(ctx, r_060447EA);
    using namespace enemies_f;
    u32* r = ctx.r;
    const u32 s = r[4];
    const u32 parent = ld32(s + part::kParent);
    if (ld8(parent + slot::kKind) != ld8(s + part::kSerial)) {
        r[0] = 1;
        return rts(ctx);
    }
    const u32 a = (r[5] & 0xFFFF) >> 8;
    const u32 dx = lds16(kDirectionXTable + 2 * a), dy = lds16(kDirectionYTable + 2 * a);
    const u32 index = exts16(r[6]);
    u32 base = parent + part::kX;
    if ((r[7] & 0xFFFF) != 0 && i32(index) < i32(ld8(parent + part::kRecordCount)))
        base = ld32(parent + part::kRecordRun) + run::kBytes * index + run::kX;
    st32(s + part::kX, ld32(base));
    st32(s + part::kY, ld32(base + 4));
    st32(s + part::kZ, ld32(base + 8));
    const u32 ox = ld32(s + part::kOffsetX), oy = ld32(s + part::kOffsetY);
    st32(s + part::kX, ld32(s + part::kX) + u32(i32(ox * dy - oy * dx) >> 8));
    st32(s + part::kY, ld32(s + part::kY) + u32(i32(ox * dx + oy * dy) >> 8));
    r[0] = 0;
    rts(ctx);
}

} // namespace p_stv
