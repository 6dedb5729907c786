// The plane-map setters of the four scroll screens and the display-bit
// setter. A plane's lead address in VDP2 VRAM becomes a map number by the
// page size that the screen's pattern-name size and character size give;
// plane A's address also gives the screen's map offset. The shifts are the
// cabinet program's own routines, which keep r3 to r15.
#include "recompiled/arcade/firmware/library/screen_setup.h"

namespace p_firmware {

Routine r_0000E4EA{module, 0x0000E4EA, f_0000E4EA, 102};
Routine r_0000E60C{module, 0x0000E60C, f_0000E60C, 109};
Routine r_0000E6E6{module, 0x0000E6E6, f_0000E6E6, 109};
Routine r_0000E7C0{module, 0x0000E7C0, f_0000E7C0, 110};
Routine r_0000E9F4{module, 0x0000E9F4, f_0000E9F4, 18};

namespace {

// The SH-2 address plus this is the VRAM offset.
constexpr u32 kVramOffset = 0xDA200000;
constexpr u32 kMpofn = 0x3C;
constexpr u32 kBgon = 0x20;

struct PlaneScreen {
    u32 size_word, size_bit, name_word, mpofn_kept, offset_shift, map_words;
    u32 jsr[5];            // the five shift calls
    u32 last;              // the routine's last word (the slot of its RTS)
    bool mask_after_store; // r4 = 63 set after the map-offset store
};

constexpr PlaneScreen kNbg0{0x28,   0x0001, 0x30, 0xFFF0, 0, 0x40, {0xE548, 0xE56A, 0xE578, 0xE58C, 0xE59C},
                            0xE5B4, false};
constexpr PlaneScreen kNbg1{0x28,   0x0100, 0x32, 0xFF0F, 4, 0x44, {0xE674, 0xE69A, 0xE6A8, 0xE6BC, 0xE6CC},
                            0xE6E4, false};
constexpr PlaneScreen kNbg2{0x2A,   0x0001, 0x34, 0xF0FF, 8, 0x48, {0xE750, 0xE774, 0xE782, 0xE796, 0xE7A6},
                            0xE7BE, true};
constexpr PlaneScreen kNbg3{0x2A,   0x0010, 0x36, 0x0FFF, 12, 0x4C, {0xE828, 0xE850, 0xE85E, 0xE872, 0xE882},
                            0xE89A, true};

// The page shift from the pattern-name size (1 word) and character size
// (2 x 2 cells) bits.
u32 page_shift(u32 one_word, u32 two_by_two) {
    if (one_word != 0) return two_by_two != 0 ? 11 : 13;
    return two_by_two != 0 ? 12 : 14;
}

// One shift call: r0 arithmetically right by r1, r1 set in the JSR's slot.
void shift_right(SH2Context& ctx, const Timing& tm, u32 count, u32 jsr) {
    ctx.r[2] = p_cabinet::kit::kShiftRight;
    library::shift_jsr(ctx, tm, p_cabinet::kit::kShiftRight, ctx.r[0], count, jsr + 4);
}

void plane_maps(SH2Context& ctx, const Routine& self, const PlaneScreen& s) {
    const Timing tm = library::entry(ctx, self);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[11]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 local = r[15];
    // The character size and the pattern-name size, the latter through the
    // local slot as a word.
    r[14] = kCabinetVdp2Image;
    r[3] = ld32(r[14]);
    r[13] = exts16(lds16(r[3] + s.size_word) & s.size_bit);
    r[3] = ld32(r[14]);
    r[0] = exts16(lds16(r[3] + s.name_word) & 0x8000);
    st16(local, r[0]);
    r[0] = lds16(local);
    const u32 one_word = r[0], two_by_two = r[13];
    r[2] = page_shift(one_word, two_by_two);
    r[13] = exts16(r[2]);
    library::issue_path(ctx, tm, self.address, s.jsr[0], {one_word == 0, two_by_two == 0});
    ctx.t = two_by_two == 0;
    // Plane A's offset, kept in the slot, and the map offset from it.
    r[11] = kVramOffset;
    r[0] = r[4] + r[11];
    st32(local, r[0]);
    r[3] = p_cabinet::kit::kShiftRight;
    library::shift_jsr(ctx, tm, p_cabinet::kit::kShiftRight, r[0], r[13] + 6, s.jsr[0] + 4);
    issue(ctx, tm, s.jsr[0] + 4, s.jsr[1] - 2);
    r[4] = (r[0] & 7) << s.offset_shift;
    r[2] = ld32(r[14]);
    r[1] = lds16(r[2] + kMpofn);
    r[1] = (r[1] & exts16(s.mpofn_kept)) | r[4];
    if (!s.mask_after_store) r[4] = 63;
    st16(r[2] + kMpofn, r[1]);
    if (s.mask_after_store) r[4] = 63;
    // Planes B and A into the first map word, D and C into the second.
    r[3] = ld32(r[14]);
    r[0] = r[5] + r[11];
    shift_right(ctx, tm, r[13], s.jsr[1]);
    issue(ctx, tm, s.jsr[1] + 4, s.jsr[2] - 2);
    r[0] &= r[4];
    r[8] = r[0] << 8;
    r[0] = ld32(local);
    shift_right(ctx, tm, r[13], s.jsr[2]);
    issue(ctx, tm, s.jsr[2] + 4, s.jsr[3] - 2);
    r[0] &= r[4];
    r[8] |= r[0];
    st16(r[3] + s.map_words, r[8]);
    r[3] = ld32(r[14]);
    r[0] = r[7] + r[11];
    shift_right(ctx, tm, r[13], s.jsr[3]);
    issue(ctx, tm, s.jsr[3] + 4, s.jsr[4] - 2);
    r[0] &= r[4];
    r[8] = r[0] << 8;
    r[0] = r[6] + r[11];
    shift_right(ctx, tm, r[13], s.jsr[4]);
    issue(ctx, tm, s.jsr[4] + 4, s.last - 2);
    r[0] &= r[4];
    r[8] |= r[0];
    r[0] = s.map_words + 2;
    st16(r[3] + r[0], r[8]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[11] = pop(ctx);
    r[13] = pop(ctx);
    rts(ctx);
    r[14] = pop(ctx);
}

} // namespace

void f_0000E4EA(SH2Context& ctx) {
    plane_maps(ctx, r_0000E4EA, kNbg0);
}
void f_0000E60C(SH2Context& ctx) {
    plane_maps(ctx, r_0000E60C, kNbg1);
}
void f_0000E6E6(SH2Context& ctx) {
    plane_maps(ctx, r_0000E6E6, kNbg2);
}
void f_0000E7C0(SH2Context& ctx) {
    plane_maps(ctx, r_0000E7C0, kNbg3);
}

void f_0000E9F4(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000E9F4);
    u32* r = ctx.r;
    issue(ctx, tm, 0xE9F4, 0xEA02);
    push(ctx, ctx.pr);
    r[0] = kBgon;
    r[5] = kCabinetVdp2Image;
    r[3] = ld32(r[5]);
    r[2] = r[3];
    r[7] = lds16(r[3] + r[0]);
    r[2] = p_cabinet::kit::kShiftLeft;
    library::shift_jsr(ctx, tm, p_cabinet::kit::kShiftLeft, 1, r[4], 0xEA08);
    issue(ctx, tm, 0xEA08, 0xEA14);
    r[6] = r[0];
    ctx.pr = pop(ctx);
    r[0] = ~r[0];
    r[7] = (r[7] & r[0]) | r[6];
    r[0] = kBgon;
    rts(ctx);
    st16(r[3] + r[0], r[7]);
}

} // namespace p_firmware
