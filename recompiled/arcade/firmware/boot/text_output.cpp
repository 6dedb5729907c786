// The firmware's own text output on the VDP2 text plane in either screen
// layout: a zero-terminated text, a small number as two characters, and a
// progress figure printed at a list of positions.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

Routine r_00003B8C{module, 0x00003B8C, f_00003B8C, 80};
Routine r_00003CB2{module, 0x00003CB2, f_00003CB2, 70};
Routine r_00003D8C{module, 0x00003D8C, f_00003D8C, 65};
Routine r_00003E0E{module, 0x00003E0E, f_00003E0E, 32};

namespace {
using namespace boot;

// The cursor words are reached through work RAM low: the high address plus
// this offset wraps there.
constexpr u32 kLowView = 0xFA200000;
constexpr u32 kRowBytes = 128;
constexpr u32 kCompleteText = 0x6720, kAfterText = 0x6724, kBeforeText = 0x6728;
constexpr u32 kFigureAttribute = 0x5000, kAfterAttribute = 0x2000;

bool vertical() { return ld8(kCabinetLayout + kLowView) != 0; }
u32 cell_address() {
    const u32 column = ld32(kCabinetColumn + kLowView), row = ld32(kCabinetRow + kLowView);
    return vertical() ? kCabinetTextPlane + (43 - row) * 2 + column * kRowBytes
                      : kCabinetTextPlane + row * kRowBytes + column * 2;
}
u32 cell_step() { return vertical() ? kRowBytes : 2; }
u32 digit(u32 v) { return i32(v) <= 9 ? v + 48 : v + 55; }

void print(SH2Context& ctx, const Timing& tm, u32 attribute, u32 text, u32 ret) {
    ctx.r[4] = attribute;
    ctx.r[5] = text;
    fw_call(ctx, tm, f_00003B8C, ret);
}

// One position of the figure up to its trailing text (r5 = that text);
// false at the end of the list.
bool position_head(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 word = ld16(r[13]);
    if (word == 0xFFFF) return false;
    st32(kCabinetColumn + r[11], word >> 1 & r[12]);
    st32(kCabinetRow + r[11], word >> 7 & r[12]);
    if (r[8] == 100) {
        print(ctx, tm, r[14], kCompleteText, 0x3DE4);
    } else {
        print(ctx, tm, r[14], kBeforeText, 0x3DF2);
        r[4] = r[14];
        r[5] = r[8];
        fw_call(ctx, tm, f_00003CB2, 0x3DFC);
    }
    r[5] = r[9];
    return true;
}

// The raise of the step count and the frame given back.
void figure_end(SH2Context& ctx) {
    u32* r = ctx.r;
    r[4] = pop(ctx);
    st32(r[4] + 8, ld32(r[4] + 8) + 1);
    ctx.pr = pop(ctx);
    ctx.macl = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// From the trailing text of one position to the end of the figure.
void figure_rest(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    do {
        print(ctx, tm, r[10], r[5], 0x3E12);
        r[13] += 2;
        branch_poll(ctx, tm);
    } while (position_head(ctx, tm));
    figure_end(ctx);
}
} // namespace

void f_00003B8C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003B8C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, r[10]);
    r[11] = cell_address();
    r[12] = cell_step();
    r[14] = kLowView;
    r[0] = ld8(r[5]);
    r[5] += 1;
    for (;;) {
        if (r[0] == 10) {
            st32(kCabinetColumn + r[14], 0);
            st32(kCabinetRow + r[14], ld32(kCabinetRow + r[14]) + 1);
            r[11] = cell_address();
        } else {
            st16(r[11], (r[0] | r[4]) & 0xFFFF);
            r[11] += r[12];
            st32(kCabinetColumn + r[14], ld32(kCabinetColumn + r[14]) + 1);
        }
        r[0] = ld8(r[5]);
        r[5] += 1;
        if (r[0] == 0) break;
        branch_poll(ctx, tm);
    }
    r[10] = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_00003CB2(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003CB2);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = cell_address();
    r[13] = cell_step();
    const u32 v = exts8(r[5]);
    r[1] = v;
    r[0] = 10;
    const u32 q = fw_call(ctx, tm, f_00002A40, 0x3CD8);
    const u32 rest = v - 10 * q;
    st16(r[14], q == 0 ? 0 : (digit(q) | r[4]) & 0xFFFF);
    st16(r[14] + r[13], (digit(rest) | r[4]) & 0xFFFF);
    st32(kCabinetColumn + kLowView, ld32(kCabinetColumn + kLowView) + 2);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_00003D8C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00003D8C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.macl);
    push(ctx, ctx.pr);
    push(ctx, r[4]);
    ctx.macl = ld32(r[4] + 8) * 100;
    r[1] = ctx.macl;
    r[0] = ld32(r[4] + 36);
    r[8] = fw_call(ctx, tm, f_00002A40, 0x3DA6);
    r[9] = kAfterText;
    r[10] = kAfterAttribute;
    r[11] = kLowView;
    r[12] = 63;
    r[13] = ld32(r[15]) + 16;
    r[14] = kFigureAttribute;
    if (!position_head(ctx, tm)) return figure_end(ctx);
    figure_rest(ctx, tm);
}

void f_00003E0E(SH2Context& ctx) { figure_rest(ctx, entry(ctx, r_00003E0E)); }

} // namespace p_firmware
