// The map-plane setters: a plane's VRAM address becomes a map number by the
// page size that the screen's character size and pattern-name size give, and
// the first plane's address gives the screen's map offset.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Turns plane addresses in VDP2 RAM into map words and map offsets, written to the VDP2 register
// image. Four of the setters give four_planes a record of offsets and masks; the two RBG0 setters
// gather sixteen addresses from registers and stack for sixteen_planes. Both paths read the page
// shift from the image as it stands at the call, so a screen's character size and pattern-name
// size must be in place before its planes are set. Since one map offset serves the whole set, the
// other planes must lie in the same block of 64 pages as the first.
Routine r_060164EA{module, 0x060164EA, f_060164EA, 127};
Routine r_0601660C{module, 0x0601660C, f_0601660C, 109};
Routine r_060165E8{module, 0x060165E8, f_060165E8, 18};
Routine r_060166E6{module, 0x060166E6, f_060166E6, 109};
Routine r_060167C0{module, 0x060167C0, f_060167C0, 144};
Routine r_06016E9E{module, 0x06016E9E, f_06016E9E, 211};
Routine r_060170DC{module, 0x060170DC, f_060170DC, 394};

namespace {
constexpr u32 kChctla = 0x028, kChctlb = 0x02A, kPncr = 0x038, kMpofn = 0x03C, kMpofr = 0x03E;

// The count goes in r1 and the value in r0, where the result also comes back. Callers hold their
// own arguments in locals because these registers are overwritten.
u32 shift_right(SH2Context& ctx, const Timing& tm, u32 value, u32 count, u32 ret) {
    ctx.r[0] = value;
    ctx.r[1] = count;
    polled_call(ctx, tm, f_0602670C, ret);
    return ctx.r[0];
}

// The page shift of a screen from its character-size and pattern-name-size bits.
u32 page_shift(u32 chsz_offset, u32 chsz_bit, u32 pnb_offset) {
    const bool two_by_two = (ld16(image_word(chsz_offset)) & chsz_bit) != 0;
    const bool one_word = (ld16(image_word(pnb_offset)) & 0x8000) != 0;
    // A page is 64 by 64 cells: 4096 two-word names take 0x4000 bytes, shift 14. One-word names
    // halve that (13), 2x2 characters quarter it (12), and both together give 11.
    if (one_word) return two_by_two ? 11 : 13;
    return two_by_two ? 12 : 14;
}

// The map word of a pair of planes: the first's number low, the second's high.
u32 map_pair(SH2Context& ctx, const Timing& tm, u32 first, u32 second, u32 s, u32 ret) {
    // The second plane is shifted first, so it owns return point ret and the first plane ret + 8.
    // With shift 11, plane 0x25E64000 gives 0x64000 >> 11 = 200; the mask leaves 8, and the lost 3
    // * 64 is what the map offset carries.
    const u32 high = shift_right(ctx, tm, second - kPatternBitmap, s, ret) & 0x3F;
    const u32 low = shift_right(ctx, tm, first - kPatternBitmap, s, ret + 8) & 0x3F;
    return high << 8 | low;
}

// What sets one screen apart from another. The return points are counted from self; mpofn_keep
// preserves the other screens' offset bits while offset_shift places this screen's three.
struct PlaneScreen {
    u32 self, chsz_offset, chsz_bit, pnb_offset, mpofn_keep, offset_shift, map_words;
};

void four_planes(SH2Context& ctx, const Timing& tm, const PlaneScreen& ps) {
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 11, 8});
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 a = r[4], b = r[5], c = r[6], d = r[7];
    const u32 s = page_shift(ps.chsz_offset, ps.chsz_bit, ps.pnb_offset);
    st32(r[15], a - kPatternBitmap);
    // Six bits of the page number go into the map word, so the offset starts six bits higher: with
    // s = 11, 0x64000 >> 17 = 3.
    const u32 m = shift_right(ctx, tm, ld32(r[15]), s + 6, ps.self + 0x40) & 7;
    image_rmw16(kMpofn, ps.mpofn_keep, m << ps.offset_shift);
    const u32 ab = map_pair(ctx, tm, a, b, s, ps.self + 0x50);
    st16(image_word(ps.map_words), ab);
    const u32 cd = map_pair(ctx, tm, c, d, s, ps.self + 0x70);
    st16(image_word(ps.map_words + 2), cd);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {8, 11, 13, 14});
    rts(ctx);
}

// Sixteen planes of RBG0 into the eight map words from map_words.
void sixteen_planes(SH2Context& ctx, const Timing& tm, const u32 (&planes)[16], u32 s, u32 map_words, u32 ret) {
    for (u32 k = 0; k < 8; k++) {
        // A pair uses two return points eight bytes apart, so the next pair's lie 16 further on,
        // while the map words advance by two bytes.
        const u32 word = map_pair(ctx, tm, planes[2 * k], planes[2 * k + 1], s, ret + 16 * k);
        st16(image_word(map_words + 2 * k), word);
    }
}
} // namespace

void f_060164EA(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060164EA);
    four_planes(ctx, tm, {0x060164EA, kChctla, 0x0001, 0x030, 0xFFF0, 0, 0x040});
}

void f_0601660C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601660C);
    four_planes(ctx, tm, {0x0601660C, kChctla, 0x0100, 0x032, 0xFF0F, 4, 0x044});
}

void f_060166E6(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060166E6);
    four_planes(ctx, tm, {0x060166E6, kChctlb, 0x0001, 0x034, 0xF0FF, 8, 0x048});
}

void f_060167C0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060167C0);
    four_planes(ctx, tm, {0x060167C0, kChctlb, 0x0010, 0x036, 0x0FFF, 12, 0x04C});
}

// Sets the same offset bits as f_0601660C, but with a fixed shift of 17, which fits a page shift
// of 11. The VRAM base has no bits in 17-19, so it need not be subtracted: 0x25E60000 gives 3,
// stored as 0x30.
void f_060165E8(SH2Context& ctx) {
    kit_entry(ctx, r_060165E8);
    image_rmw16(kMpofn, 0xFF0F, ((ctx.r[4] >> 17) & 7) << 4);
    rts(ctx);
}

void f_06016E9E(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06016E9E);
    u32* r = ctx.r;
    // The stack address is taken before the pushes below move r15; planes 4 to 15 are read
    // relative to it.
    const u32 args = r[15];
    u32 planes[16] = {r[4], r[5], r[6], r[7]};
    for (u32 k = 0; k < 12; k++)
        planes[4 + k] = ld32(args + 4 * k);
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 s = page_shift(kChctlb, 0x0100, kPncr);
    st32(r[15], planes[0] - kPatternBitmap);
    const u32 m = shift_right(ctx, tm, ld32(r[15]), s + 6, 0x06016EE0) & 7;
    image_rmw16(kMpofr, 0xFFF0, m);
    sixteen_planes(ctx, tm, planes, s, 0x050, 0x06016F00);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

void f_060170DC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060170DC);
    u32* r = ctx.r;
    // The selector takes up r4, so three planes come in registers and thirteen from the stack,
    // again addressed from r15 as it was on entry.
    const u32 args = r[15], selector = r[4];
    u32 planes[16] = {r[5], r[6], r[7]};
    for (u32 k = 0; k < 13; k++)
        planes[3 + k] = ld32(args + 4 * k);
    push_regs(ctx, {14, 13, 12, 11, 10});
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 s = page_shift(kChctlb, 0x0100, kPncr);
    st32(r[15], planes[0] - kPatternBitmap);
    // The shift runs before the selector is looked at; a selector other than 0 or 1 then leaves
    // the image unchanged.
    const u32 m = shift_right(ctx, tm, ld32(r[15]), s + 6, 0x06017130) & 7;
    if (selector == 0) {
        image_rmw16(kMpofr, 0xFFF0, m);
        sixteen_planes(ctx, tm, planes, s, 0x050, 0x06017150);
    } else if (selector == 1) {
        // Parameter B's offset is ORed into the low bits, beside parameter A's.
        image_rmw16(kMpofr, 0xFF0F, m);
        sixteen_planes(ctx, tm, planes, s, 0x060, 0x06017250);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {10, 11, 12, 13, 14});
    rts(ctx);
}

} // namespace p_cabinet
