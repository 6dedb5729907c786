// Steps that the kit's parts, effects and sprites share: the part bit, the
// attach point read from the parent's current pattern, and the sized scale.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

void store_part_bit(const HandlerCode& k, u32 slot, u32 flags, u32 jsr) {
    k.ctx.r[0] = 1;
    k.ctx.r[1] = flags & 15;
    const u32 bit = k.call(f_06056AA4, jsr);
    k.run(jsr + 4, jsr + 12, 7);
    st16(slot + kit_part::kPartBit, bit);
    st16(slot + kit_part::kPartBitClear, ~ld16(slot + kit_part::kPartBit));
}

void add_attach_point(const HandlerCode& k, u32 slot, u32 jsr) {
    const u32 parent = ld32(slot + slot::kParent);
    const u32 table = ld32(parent + kit_part::kPatternTable);
    // The pattern table starts at pattern 1; a parent showing pattern 0
    // reads the long before it, as the game does.
    const u32 pattern = ld32(table + 4 * (ld16(parent + kit_part::kPattern) - 1));
    const u32 at = pattern + 2 * lds16(slot + kit_part::kPointIndex);
    k.run(jsr - 14, jsr - 2, 14);
    const u32 px = k.call(f_0605B2F4, jsr, lds16(at));
    k.run(jsr + 4, jsr + 6, 3);
    const u32 ox = k.call(f_0605B2F4, jsr + 8, lds16(slot + kit_part::kPointX));
    k.run(jsr + 12, jsr + 14, 5);
    st32(slot + kit_part::kX, ld32(slot + kit_part::kX) + px + ox);
    const u32 py = k.call(f_0605B2F4, jsr + 16, lds16(at + 2));
    k.run(jsr + 20, jsr + 22, 3);
    const u32 oy = k.call(f_0605B2F4, jsr + 24, lds16(slot + kit_part::kPointY));
    k.run(jsr + 28, jsr + 32, 5);
    st32(slot + kit_part::kY, ld32(slot + kit_part::kY) + py + oy);
}

void sized_scale(const HandlerCode& k, u32 slot, u32 size, u32 threshold, u32 jsr) {
    k.run(jsr - 8, jsr - 2, 6);
    if (i32(size) < i32(threshold)) return;
    const u32 depth = ld32(kCameraZWhole) - ld32(slot + kit_part::kZ);
    const u32 q = k.call(f_0605B2E0, jsr, size << 8, depth);
    k.run(jsr + 4, jsr + 12, 8);
    st16(slot + kit_part::kScale, q);
    st16(slot + kit_part::kSecondScale, q);
    if (ld16(slot + kit_part::kSecondScale) != 0) return;
    k.run(jsr + 14, jsr + 18, 4);
    st16(slot + kit_part::kScale, 1);
    st16(slot + kit_part::kSecondScale, 1);
}

} // namespace p_mnk
