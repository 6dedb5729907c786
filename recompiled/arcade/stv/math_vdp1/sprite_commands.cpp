// The sprite commands, which draw a registered character as the character
// table holds it: at its own size, scaled (between two corners or from a zoom
// point to a size) and distorted onto four corners. The character alone
// decides the colour mode; 0xFFFF asks for its default colour.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_06058D1C{module, 0x06058D1C, f_06058D1C, 82};
Routine r_06058DC0{module, 0x06058DC0, f_06058DC0, 103};
Routine r_06058EB0{module, 0x06058EB0, f_06058EB0, 82};

namespace {
using namespace math_vdp1;
using namespace vdp1;

constexpr u32 kNormal = 0x1000, kScaled = 0x1001, kDistorted = 0x1002;
constexpr u32 kZoomPoint = 0x0F00;

// The saves of r14 down to r[lowest] and PR, and the 8 bytes of locals with
// the control bits at r15 and the draw mode at r15 + 4.
void save_locals(SH2Context& ctx, int lowest) {
    u32* r = ctx.r;
    save(ctx, lowest);
    r[15] -= 8;
    st16(r[15], r[5]);
    st16(r[15] + 4, r[6]);
}
void drop_locals(SH2Context& ctx, int lowest) {
    ctx.r[15] += 8;
    restore(ctx, lowest);
}

// After the link at ret: the slot into r14, then the control word, the
// character's address and size, the draw mode and the colour. args: the
// frame's size, so that the caller's stack arguments lie at r15 + args.
void texture_words(SH2Context& ctx, const Timing& tm, u32 ret, u32 code, u32 args, u32 colour) {
    u32* r = ctx.r;
    run(ctx, tm, ret, ret + 0x10);
    take_slot(ctx, 14);
    run(ctx, tm, ret + 0x12, ret + 0x3C);
    const u32 s = r[14];
    st16(s + command::kControl, ld16(r[15]) | code);
    const u32 c_entry = ld32(kCharacterTablePointer) + character::kSize * ld16(r[15] + args + 2);
    st16(s + command::kCharAddress, ld16(c_entry + character::kLink));
    st16(s + command::kCharSize, ld16(c_entry + character::kSizeWord));
    const u32 mode = (ld16(r[15] + 4) & 0xFFC7) | ld16(c_entry + character::kColourMode);
    st16(s + command::kMode, mode);
    u32 c = colour;
    if ((c & 0xFFFF) == 0xFFFF) c = ld16(c_entry + character::kColour);
    if ((mode & 0x38) == 0x08) c = 4 * c + lds16(kClutLink);
    st16(s + command::kColour, c);
}

// The head the three share: the saves and locals, the colour kept across the
// link in r14 (normal) or r13 (the others, which save r12 too; the scaled
// sprite also reads its point address into r12 before the link), the link,
// then the texture words.
void sprite_head(SH2Context& ctx, const Timing& tm, u32 at, u32 ret, u32 code) {
    u32* r = ctx.r;
    const int lowest = code == kNormal ? 13 : 12, keep = code == kNormal ? 14 : 13;
    const u32 args = code == kNormal ? 20 : 24;
    run(ctx, tm, at, ret - 4);
    save_locals(ctx, lowest);
    if (code == kScaled) r[12] = ld32(r[15] + args + 4);
    r[keep] = r[7];
    link_chain(ctx, tm, ret);
    texture_words(ctx, tm, ret, code, args, r[keep]);
}
} // namespace

void f_06058D1C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058D1C);
    u32* r = ctx.r;
    sprite_head(ctx, tm, 0x06058D1C, 0x06058D30, kNormal);
    run(ctx, tm, 0x06058D6E, 0x06058DBE);
    r[5] = ld32(r[15] + 24);
    st16(r[14] + command::kXa, ld16(r[5]));
    st16(r[14] + command::kYa, ld16(r[5] + 2));
    drop_locals(ctx, 13);
    rts(ctx);
}

void f_06058DC0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058DC0);
    u32* r = ctx.r;
    sprite_head(ctx, tm, 0x06058DC0, 0x06058DD8, kScaled);
    run(ctx, tm, 0x06058E16, 0x06058E2C);
    st16(r[14] + command::kXa, ld16(r[12]));
    st16(r[14] + command::kYa, ld16(r[12] + 2));
    // A zoom point makes the second pair the displayed size, at vertex B;
    // without one it is the opposite corner, at vertex C.
    const bool zoom = (ld16(r[15]) & kZoomPoint) != 0;
    const u32 second = zoom ? command::kXb : command::kXc;
    if (zoom)
        run(ctx, tm, 0x06058E2E, 0x06058E46);
    else
        run(ctx, tm, 0x06058E48, 0x06058E60);
    st16(r[14] + second, ld16(r[12] + 4));
    st16(r[14] + second + 2, ld16(r[12] + 6));
    run(ctx, tm, 0x06058E62, 0x06058E6E);
    drop_locals(ctx, 12);
    rts(ctx);
}

void f_06058EB0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058EB0);
    u32* r = ctx.r;
    sprite_head(ctx, tm, 0x06058EB0, 0x06058EC6, kDistorted);
    run(ctx, tm, 0x06058F04, 0x06058F1C);
    r[4] = r[14] + command::kXa;
    r[5] = ld32(r[15] + 28);
    r[6] = 8;
    drop_locals(ctx, 12);
    copy_words_in_place(ctx, tm);
}

} // namespace p_stv
