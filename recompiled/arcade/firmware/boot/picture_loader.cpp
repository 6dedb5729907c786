// The firmware's own picture, placed by the caller one part at a time: the
// packed character graphics, the cell map and the 16 colours.
#include "recompiled/arcade/firmware/boot/boot.h"

namespace p_firmware {

// A selector in r4 picks the part and r5 gives its destination: 0 unpacks the graphics, 1 copies
// the map, and other values copy the colours. The sources are found through pointers in the
// firmware image.
Routine r_0000379A{module, 0x0000379A, f_0000379A, 80};

namespace {
using namespace boot;

constexpr u32 kPackedGraphics = 0x63454;
constexpr u32 kMapWidth = 0x657B4, kMapHeight = 0x657B5, kMapEntries = 0x657B8;
constexpr u32 kColours = 0x65C40;
constexpr u32 kMapRowBytes = 0x80;
} // namespace

void f_0000379A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000379A);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    r[14] = r[5];
    r[13] = ld32(kMapEntries);
    if (r[4] == 0) {
        r[4] = ld32(kPackedGraphics);
        // The registers are restored before the jump because the decompressor returns to this
        // routine's caller, with its byte count in r0.
        pop_saved(ctx, 11);
        return jump(ctx, f_00001760);
    }
    if (r[4] == 1) {
        const i32 width = i32(lds8(kMapWidth)), height = i32(lds8(kMapHeight));
        for (i32 row = 0; row < height; row++) {
            r[12] = r[14];
            for (i32 column = 0; column < width; column++) {
                // r6 is added to each map entry, and the sum is kept to 16 bits.
                st16(r[14], ld16(r[13]) + r[6]);
                r[13] += 2;
                r[14] += 2;
                if (column + 1 < width) branch_poll(ctx, tm);
            }
            // Rows step from their own start, 64 entries of two bytes, whatever the picture's
            // width.
            r[14] = r[12] + kMapRowBytes;
            if (row + 1 < height) branch_poll(ctx, tm);
        }
    } else {
        r[13] = ld32(kColours);
        for (u32 k = 0; k < 16; k++) {
            st16(r[5] + 2 * k, ld16(r[13] + 2 * k));
            if (k < 15) branch_poll(ctx, tm);
        }
    }
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_firmware
