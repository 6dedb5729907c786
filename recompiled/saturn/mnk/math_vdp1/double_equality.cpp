// The double equality test: IEEE 754 rules, so a NaN equals nothing and the
// two zeros equal each other; everything else compares by its bits.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06059588{module, 0x06059588, f_06059588, 74};

void f_06059588(SH2Context& ctx) {
    helper_entry(ctx, r_06059588);
    u32* r = ctx.r;
    const u32 operands = r[15];
    push_saved(ctx, 8);
    for (int i = 7; i >= 4; i--) // below r8-r11 of the saves
        push(ctx, r[i]);
    // a was pushed first and lies above b.
    r[4] = ld32(operands + 8);
    r[5] = ld32(operands + 12);
    r[6] = ld32(operands);
    r[7] = ld32(operands + 4);
    auto nan = [](u32 hi, u32 lo) {
        return (hi & 0x7FF00000) == 0x7FF00000 && ((hi & 0x000FFFFF) != 0 || lo != 0);
    };
    u32 equal;
    if (nan(r[4], r[5]) || nan(r[6], r[7])) {
        equal = 0;
    } else if ((r[4] & 0x7FF00000) == 0 && (r[6] & 0x7FF00000) != 0) {
        equal = 0;
    } else if ((r[4] & 0x7FF00000) == 0 && (r[4] & 0x000FFFFF) == 0 && r[5] == 0) {
        equal = (r[6] & 0x000FFFFF) == 0 && r[7] == 0; // zeros of either sign
    } else {
        equal = r[4] == r[6] && r[5] == r[7];
    }
    r[0] = equal;
    ctx.t = equal;
    for (int i = 4; i <= 7; i++)
        r[i] = pop(ctx);
    pop_saved(ctx, 8);
    r[15] += 16;
    rts(ctx);
}

} // namespace p_mnk
