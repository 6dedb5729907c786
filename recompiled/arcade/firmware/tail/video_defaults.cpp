// Video state for the cabinet pages: a background screen switched off in the
// cabinet's register image, a 1-bit font expanded into 4-bit character
// patterns (turned a quarter clockwise for the vertical layout), and the
// rotation parameter tables' defaults.
#include "recompiled/arcade/firmware/tail/tail.h"

namespace p_firmware {

Routine r_0000EA2C{module, 0x0000EA2C, f_0000EA2C, 16};
Routine r_0000EA4C{module, 0x0000EA4C, f_0000EA4C, 553};
Routine r_0000F044{module, 0x0000F044, f_0000F044, 52};
Routine r_0000F0AC{module, 0x0000F0AC, f_0000F0AC, 12};
Routine r_0000F0C4{module, 0x0000F0C4, f_0000F0C4, 12};

namespace {
using namespace tail;

// The defaults of one rotation parameter table, a long per offset from 0.
constexpr u32 kOne = 0x00010000;
constexpr u32 kRotationDefaults[28] = {0,          0, 0, 0,    kOne, kOne, 0, kOne, 0, 0, 0, kOne, 0,
                                       0x00B00070, // viewpoint Px, Py
                                       0x00FB0000, // viewpoint Pz
                                       0x00B00070, // centre Cx, Cy
                                       0,          0, 0, kOne, kOne, 0,    0, 0,    0, 0, 0, kOne};

// Four pixels of a font row in four pattern bytes, the leftmost pixel in the
// high nibble of the first.
void expand_horizontal(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    for (u32 n = 8 * r[4]; n != 0; n--) {
        if (n != 8 * r[4]) branch_poll(ctx, tm);
        u32 value = ld8(r[5]++);
        for (u32 p = 0; p < 4; p++) {
            value = value << 2 | (value >> 6 & 3);
            st8(r[6]++, (value & 2) << 3 | (value & 1));
        }
    }
}

// Output pixel (row y, column x) = source pixel (row 7 - x, column y): each
// pair of source rows fills one pattern byte of every output row, from the
// row's last byte to its first.
void expand_vertical(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    r[6] += 3;
    for (u32 c = 0; c < r[4]; c++) {
        if (c != 0) branch_poll(ctx, tm);
        for (u32 k = 0; k < 4; k++) {
            if (k != 0) branch_poll(ctx, tm);
            u32 value = ld8(r[5]++);
            for (u32 i = 0; i < 8; i++) {
                if (i != 0) branch_poll(ctx, tm);
                value = value << 1 | (value >> 7 & 1);
                st8(r[6] + 4 * i, value & 1);
            }
            value = ld8(r[5]++);
            for (u32 i = 0; i < 8; i++) {
                if (i != 0) branch_poll(ctx, tm);
                value = value << 1 | (value >> 7 & 1);
                st8(r[6] + 4 * i, ld8(r[6] + 4 * i) | (value << 4 & 0x10));
            }
            r[6] -= 1;
        }
        r[6] += 36;
    }
}

void apply_defaults(SH2Context& ctx, const Timing& tm, u32 table, u32 first_return, u32 second_return) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = table;
    ctx.gbr = r[14];
    branch_poll(ctx, tm);
    call(ctx, f_0000F044, first_return);
    ctx.gbr = r[14];
    branch_poll(ctx, tm);
    call(ctx, f_0000F044, second_return);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
}
} // namespace

void f_0000EA2C(SH2Context& ctx) {
    enter(ctx, r_0000EA2C);
    const Timing tm = firmware_timing(ctx);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[5] = kCabinetVdp2Image;
    r[3] = ld32(r[5]);
    r[6] = lds16(r[3] + vdp2::kBgon);
    r[2] = p_cabinet::kit::kShiftLeft;
    r[0] = ~shift_via(ctx, tm, p_cabinet::kit::kShiftLeft, 1, r[4], 0x0000EA40);
    ctx.pr = pop(ctx);
    r[6] &= r[0];
    r[0] = 32;
    st16(r[3] + vdp2::kBgon, r[6]);
    rts(ctx);
}

void f_0000EA4C(SH2Context& ctx) {
    enter(ctx, r_0000EA4C);
    const Timing tm = firmware_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 9);
    r[14] = 16;
    r[13] = 9;
    r[12] = 5;
    r[10] = 3;
    r[0] = lds8(kCabinetLayout);
    r[7] = 1;
    if (r[0] == 0)
        expand_horizontal(ctx, tm);
    else
        expand_vertical(ctx, tm);
    pop_saved(ctx, 9);
    rts(ctx);
}

void f_0000F044(SH2Context& ctx) {
    enter(ctx, r_0000F044);
    for (u32 k = 0; k < 28; k++) {
        ctx.r[0] = kRotationDefaults[k];
        st32(ctx.gbr + 4 * k, ctx.r[0]);
    }
    ctx.r[0] = kOne;
    rts(ctx);
}

void f_0000F0AC(SH2Context& ctx) {
    enter(ctx, r_0000F0AC);
    apply_defaults(ctx, firmware_timing(ctx), kCabinetRotationTableA, 0x0000F0B8, 0x0000F0BE);
    rts(ctx);
}

void f_0000F0C4(SH2Context& ctx) {
    enter(ctx, r_0000F0C4);
    apply_defaults(ctx, firmware_timing(ctx), kCabinetRotationTableB, 0x0000F0D0, 0x0000F0D6);
    rts(ctx);
}

} // namespace p_firmware
