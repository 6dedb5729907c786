// A CD source's information query and the interleave arithmetic that finds a
// file sector's place on the disc.
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Both routines only read the source. f_06065FD8 hands out up to seven of its values through
// addresses the caller gives, and f_0606632E turns a sector number within the file into a frame
// offset from the file's start. The source's start frame is not in that offset; callers add it.
Routine r_06065FD8{module, 0x06065FD8, f_06065FD8, 52};
Routine r_0606632E{module, 0x0606632E, f_0606632E, 42};

using namespace disc;

// Both form bits together mean no data bytes in the last sector.
void f_06065FD8(SH2Context& ctx) {
    // Three output addresses come in r5 to r7 and four on the stack, in the order of the values
    // array.
    const DiscFrame frame(ctx, r_06065FD8);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    const u32 fs = r[4];
    block(ctx, tm, {0x06065FD8, 0x06065FE0, 5});
    const u8 attribute = u8(ld8(fs + source::kAttribute));
    // Otherwise 2048 data bytes and a shortfall of 48 give 2000.
    const u32 last_bytes =
        (attribute & 0x18) == 0x18 ? 0 : ld32(fs + source::kDataBytes) - ld32(fs + source::kShortfall);
    const u32 values[7] = {ld32(fs + source::kFileId),
                           ld32(fs + source::kFrame),
                           ld32(fs + source::kDataBytes),
                           ld32(fs + source::kSectorCount),
                           last_bytes,
                           ld8(fs + source::kFileNumber),
                           attribute};
    // Values and addresses are all read before the first store, so no store can change a later
    // one.
    const u32 to[7] = {r[5], r[6], r[7], ld32(r[15]), ld32(r[15] + 4), ld32(r[15] + 8), ld32(r[15] + 12)};
    for (int i = 0; i < 7; i++) {
        block(ctx, tm, {0x06065FE2 + 8 * u32(i), 0x06065FE8 + 8 * u32(i), 4});
        // A zero address skips that value.
        if (to[i] != 0) st32(to[i], values[i]);
    }
    rts(ctx);
}

// Units of u sectors, each followed by g sectors of other data.
void f_0606632E(SH2Context& ctx) {
    // For sector s in r5 the answer is (s / u) * (u + g) + s % u. With u = 4 and g = 2, sector 10
    // gives 2 * 6 + 2 = 14.
    const DiscFrame frame(ctx, r_0606632E);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x0606632E, 0x0606633C, 8});
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[5];
    r[13] = ld8(r[4] + source::kUnitSize);
    r[12] = ld8(r[4] + source::kGapSize);
    // A unit of 0 means no interleave: the sector number is the offset, and the division by 0 is
    // avoided.
    if (r[13] == 0) {
        r[0] = r[14];
    } else {
        block(ctx, tm, {0x0606633E, 0x06066342, 3});
        r[1] = r[14];
        r[0] = r[13];
        polled_call(ctx, tm, f_06057AD8, 0x06066344);
        block(ctx, tm, {0x06066344, 0x0606634C, 5});
        r[11] = r[0] * (r[13] + r[12]);
        // Loaded again because r0 held the quotient; r11 keeps the whole units across the second
        // call.
        r[1] = r[14];
        r[0] = r[13];
        polled_call(ctx, tm, f_060591B0, 0x0606634E);
        block(ctx, tm, {0x0606634E, 0x06066352, 3});
        r[0] += r[11];
    }
    block(ctx, tm, {0x06066370, 0x0606637E, 8});
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
