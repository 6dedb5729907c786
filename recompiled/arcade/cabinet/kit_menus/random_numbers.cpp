// The cabinet program's random numbers: a 32-bit state advanced by a
// multiply-rotate-add step with the halves folded; a zero lower half is
// first mixed with a constant so the state never sticks at 0.
#include <bit>

#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_06018B1A{module, 0x06018B1A, f_06018B1A, 67};

void f_06018B1A(SH2Context& ctx) {
    kit_entry(ctx, r_06018B1A);
    u32* r = ctx.r;
    r[15] -= 8;
    const u32 l0 = r[15], l1 = r[15] + 4;
    st32(l1, ld32(kRandomSeed));
    if ((ld32(l1) & 0xFFFF) == 0) st32(l1, ld32(l1) ^ 0x2A6D365B);
    st32(l0, ld32(l1));
    st32(l1, ld32(l0) * 4);
    st32(l1, std::rotl(ld32(l0) + ld32(l1), 3));
    st32(l1, ld32(l0) + ld32(l1));
    const u32 y = ld32(l1);
    const u32 state = ((((y >> 16) + y) & 0xFFFF) << 16) | (y & 0xFFFF);
    st32(l1, state);
    r[0] = state;
    st32(kRandomSeed, r[0]);
    r[15] += 8;
    rts(ctx);
}

} // namespace p_cabinet
