// Objects standing on a layer: the placement list's records inside a map
// rectangle become objects of their kind's slot range, placed at the
// record's point times 65536; the rectangle of the layer's whole window.
// Nothing notes what was created, so a record in two windows is created
// twice.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

// Scans an entry's placement list and asks f_06005D8C for an object for each active record inside
// a rectangle. f_0602149A derives that rectangle from the entry's position and plane size, then
// hands it to f_0602134C: x bounds in r5 and r6, lower y in r7, upper y on the stack. The list is
// only read.
Routine r_0602134C{module, 0x0602134C, f_0602134C, 167};
Routine r_0602149A{module, 0x0602149A, f_0602149A, 45};

using namespace stage_background;

namespace {
constexpr u32 kLocals = 12;
struct SlotRange {
    u32 first, count;
};
// Indexed by the low four flag bits. The ranges overlap: kind 0 covers slots 208 to 255, which
// kind 1's 208 to 319 contains.
constexpr SlotRange kKindSlots[4] = {{208, 48}, {208, 112}, {256, 128}, {7, 7}};

// Signed 16-bit and half-open: the lowest value is inside, the limit is not, so bands sharing an
// edge don't both take a record on it.
bool inside(u32 v, u32 lowest, u32 limit) {
    return i16(v) < i16(limit) && i16(v) >= i16(lowest);
}
} // namespace

void f_0602134C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602134C);
    u32* r = ctx.r;
    // The fifth argument must be read before the pushes below move r15.
    const u32 y_limit = ld32(r[15]);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[10] = y_limit;
    r[9] = ld32(r[14] + entry::kPlacementList);
    if (r[9] != 0) {
        for (; ld16(r[9] + placement::kFlags) != placement::kEnd; r[9] += placement::kRecordSize) {
            branch_poll(ctx, tm);
            const u32 flags = ld16(r[9] + placement::kFlags);
            if ((flags & placement::kTakesPart) == 0) continue;
            if (!inside(ld16(r[9] + placement::kX), r[13], r[12])) continue;
            if (!inside(ld16(r[9] + placement::kY), r[11], r[10])) continue;
            const u32 kind = flags & 15;
            if (kind > 3) continue;
            r[4] = ld32(r[9] + placement::kHandler);
            r[5] = kKindSlots[kind].first;
            r[6] = kKindSlots[kind].count;
            polled_call(ctx, tm, f_06005D8C, 0x060213F0);
            r[8] = r[0];
            // With no object returned, the record is skipped and the scan goes on.
            if (r[8] == 0) continue;
            st32(r[8] + placement::kObjectX,
                 times_65536(ctx, tm, lds16(r[9] + placement::kX), true, 0x06021404));
            st32(r[8] + placement::kObjectY,
                 times_65536(ctx, tm, lds16(r[9] + placement::kY), true, 0x0602142A));
            st32(r[8] + placement::kObjectZ,
                 times_65536(ctx, tm, lds16(r[9] + placement::kZ), true, 0x06021450));
            st16(r[8] + 0x5E, ld16(r[9] + placement::kWord5E));
            st16(r[8] + 0x70, ld16(r[9] + placement::kWord70));
        }
    }
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0602149A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602149A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 e = r[4];
    // Half the plane in pixels, at 512 pixels a page: 2 pages give 512 each way.
    const u32 w = lds16(e + entry::kPlaneWidth) << 8, h = lds16(e + entry::kPlaneHeight) << 8;
    // Whole pixels rounded down to a 16-pixel cell: 0x0123 becomes 0x0120, and less 512 gives
    // 0xFF20, which inside() reads as -224.
    const u32 x = ld16(e + entry::kPositionX) & 0xFFF0, y = ld16(e + entry::kPositionY) & 0xFFF0;
    push(ctx, (y + h) & 0xFFFF);
    r[4] = e;
    r[5] = (x - w) & 0xFFFF;
    r[6] = (x + w) & 0xFFFF;
    r[7] = (y - h) & 0xFFFF;
    polled_call(ctx, tm, f_0602134C, 0x060214E4);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
