// The display state kept in work RAM and handed to the VDP2 in one go: the
// rotation parameter tables into VRAM, the register image into the
// registers, both through the program's long copy, which each routine enters
// as its tail.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0602495A{module, 0x0602495A, f_0602495A, 8};
Routine r_060249E4{module, 0x060249E4, f_060249E4, 10};
Routine r_06024A30{module, 0x06024A30, f_06024A30, 40};
Routine r_06024B18{module, 0x06024B18, f_06024B18, 6};

namespace {
constexpr u32 kRotationLongs = 64;
constexpr u32 kImageLongsFrom10 = 68;
// The image words written one by one: TVMD (with the live bit 0), EXTEN,
// VRSIZE, the reserved word and RAMCTL; the read-only TVSTAT, HCNT and VCNT
// are skipped.
constexpr u32 kSingleWords[4] = {0x002, 0x006, 0x00C, 0x00E};

void long_copy(SH2Context& ctx, u32 to, u32 from, u32 longs) {
    u32* r = ctx.r;
    r[3] = 0x06018C88;
    r[4] = to;
    r[5] = from;
    r[6] = longs;
    jump(ctx, f_06018C88);
}
} // namespace

void f_06024A30(SH2Context& ctx) {
    kit_entry(ctx, r_06024A30);
    u32* r = ctx.r;
    r[3] = kRotationTable;
    r[4] = kRotationParams;
    st32(r[3], r[4]);
    ctx.gbr = r[4];
    for (u32 k = 0; k < 28; k++) {
        r[0] = kIdentityRotation[k];
        st32(ctx.gbr + 4 * k, r[0]);
    }
    r[0] = 0x00010000;
    rts(ctx);
}

void f_0602495A(SH2Context& ctx) {
    kit_entry(ctx, r_0602495A);
    long_copy(ctx, kRotationVram, kRotationParams, kRotationLongs);
}

// The screen keeps the horizontal-resolution bit 0 it already has.
void f_060249E4(SH2Context& ctx) {
    kit_entry(ctx, r_060249E4);
    u32* r = ctx.r;
    r[4] = kVdp2Registers;
    r[5] = kVdp2Image;
    r[0] = ld16(r[4]) & 1;
    r[1] = (ld16(r[5]) & 0xFFFE) | r[0];
    st16(r[4], r[1]);
    for (u32 offset : kSingleWords) {
        r[1] = ld16(r[5] + offset);
        st16(r[4] + offset, r[1]);
    }
    long_copy(ctx, kVdp2Registers + 0x010, kVdp2Image + 0x010, kImageLongsFrom10);
}

void f_06024B18(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024B18);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_0602495A, 0x06024B1E);
    ctx.pr = pop(ctx);
    jump(ctx, f_060249E4);
}

} // namespace p_cabinet
