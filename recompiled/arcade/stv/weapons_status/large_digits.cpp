// Large-digit pictures on the text layer: scores in eight digit blocks with
// the leading zeros blank (2 x 3 cells on the ranking rows, 3 x 4 on the
// results screen), the ranking place picture and its label, the stage's
// destruction rate, and the whole layer tiled with one 4 x 4 tile.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Draws score digits, place pictures, labels and tile fills by passing a cell address, a first
// tile value and a block size to shared fill routines. Both score entries run through draw_number,
// which prints the value into the scratch cells at kLargeNumberCells and reads them back to choose
// a large glyph for each digit. The place, rate and tiling entries compute their cell addresses
// directly. Values pushed on entry are popped in reverse order before a routine returns or jumps
// on.
Routine r_0601FDE4{module, 0x0601FDE4, f_0601FDE4, 278};
Routine r_06020010{module, 0x06020010, f_06020010, 264};
Routine r_06020220{module, 0x06020220, f_06020220, 103};
Routine r_060204A4{module, 0x060204A4, f_060204A4, 53};
Routine r_0602065E{module, 0x0602065E, f_0602065E, 61};

using namespace weapons;

namespace {
constexpr u32 kLargest = 99999999;
constexpr u32 kDigit0 = 0xCA30, kBlank = 0xCA00;
constexpr u32 kDigits = 8;

struct Glyphs {
    u32 width, height, first;
    u32 format_ret, loop_ret;
};
constexpr Glyphs kRankingGlyphs{2, 3, 0x51C0, 0x0601FE0A, 0x0601FE40};
constexpr Glyphs kResultGlyphs{3, 4, 0x1200, 0x06020036, 0x0602006C};

void draw_number(SH2Context& ctx, const Timing& tm, const Glyphs& g) {
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];
    // Clamping keeps the value within the eight cells read back below; 100000000 would need a
    // ninth and is shown as 99999999.
    const u32 value = r[5] >= kLargest ? kLargest : r[5];
    print_value(ctx, tm, kLargeNumberCells, kNumberFormat, value, g.format_ret);
    r[13] = 0; // a significant digit seen
    const u32 size = g.width * g.height;
    for (r[12] = 0; r[12] < kDigits; r[12]++) {
        const u32 cell = ld16(kLargeNumberCells + 2 * r[12]);
        const u32 at = r[14] + 2 * g.width * r[12];
        // The last digit is exempt from blanking, so a score of 0 still shows one 0. For 00001050
        // the first four blocks are blanked, and the later zeros are drawn because r13 was set by
        // the 1.
        if (r[12] < kDigits - 1 && r[13] == 0 && cell == kDigit0) {
            call4(ctx, tm, f_0601101E, at, kBlank, g.width, g.height, g.loop_ret);
        } else {
            // The sum wraps to the digit itself: 0xCA37 sign-extends to 0xFFFFCA37, and adding
            // 0x35D0 leaves 7. With 3 x 4 glyphs the picture then starts at 0x1200 + 12 * 7 =
            // 0x1254.
            const u32 d = exts16(cell) + 0x35D0;
            call4(ctx, tm, f_06010F9E, at, g.first + size * d, g.width, g.height, g.loop_ret + 0x1A);
            if (cell != kDigit0) r[13] = 1;
        }
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

constexpr u32 kWidePlace = 9;
// Each narrow place picture takes 8 x 11 = 88 tiles. Nine of them from 0x229A end at 0x25B2, where
// the 10 x 11 wide picture begins.
constexpr u32 kPlaceRuns = 0x229A, kWideRun = 0x25B2, kPlaceRunSize = 88;
constexpr u32 kJapaneseLabel = 0x2620;
constexpr u32 kLowerLabel = 0x1C0;

// With 0x80 bytes to a text row, this is row 10, column 10, counting from zero.
constexpr u32 kRateCell = 0x514;
constexpr u32 kTiles = 16, kBand = 0x200, kTileStride = 8, kTileFirst = 0xCA10;
} // namespace

void f_0601FDE4(SH2Context& ctx) {
    draw_number(ctx, core_entry(ctx, r_0601FDE4), kRankingGlyphs);
}

void f_06020010(SH2Context& ctx) {
    draw_number(ctx, core_entry(ctx, r_06020010), kResultGlyphs);
}

void f_06020220(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06020220);
    u32* r = ctx.r;
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = 0x06010F9E;
    r[13] = r[4];
    r[12] = r[5];
    r[11] = (r[6] & 2) ? kLowerLabel : 0;
    r[10] = r[6];
    // The wide picture needs two more columns. Bit 0 of r6 keeps its left edge and moves the label
    // two cells right; otherwise the picture starts two cells (4 bytes) further left and the label
    // stays put.
    if (r[12] >= kWidePlace) {
        if (r[10] & 1) {
            call4(ctx, tm, f_06010F9E, r[13], kWideRun, 10, 11, 0x06020262);
            r[11] += 2;
        } else {
            call4(ctx, tm, f_06010F9E, r[13] - 4, kWideRun, 10, 11, 0x06020276);
        }
    } else {
        ctx.macl = (kPlaceRunSize & 0xFFFF) * (r[12] & 0xFFFF);
        call4(ctx, tm, f_06010F9E, r[13], kPlaceRuns + ctx.macl, 8, 11, 0x06020290);
    }
    const u32 label = r[13] + 2 * r[11];
    if (ld32(kLanguageWord) == 0) {
        call4(ctx, tm, f_06010F9E, label + 0x10, kJapaneseLabel, 4, 4, 0x060202AA);
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 9);
        return rts(ctx);
    }
    // Indexes from 9 up share the last label entry, which keeps the table read in bounds.
    const u32 i = r[12] < kWidePlace ? r[12] : kWidePlace;
    const u32 descriptor = ld32(kPlaceLabels + 4 * i);
    // The stack is unwound before the jump, so f_06010FDC returns straight to this routine's
    // caller.
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    r[4] = label + 0x90;
    r[5] = descriptor;
    branch_poll(ctx, tm);
    jump(ctx, f_06010FDC);
}

void f_0602065E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602065E);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 appeared = ld32(kEnemiesAppeared), destroyed = ld32(kEnemiesDestroyed);
    const u32 at = ld32(kTextPlane) + kRateCell;
    // More destroyed than appeared prints a fixed text instead of a rate above 100. When both
    // counts are zero nothing is printed, which also avoids dividing by zero.
    if (i32(appeared) < i32(destroyed)) {
        push(ctx, kRateOverText);
        call1(ctx, tm, f_06011102, at, 0x06020688);
        r[15] += 4;
    } else if (appeared != 0) {
        // Multiplying before the integer division keeps the percentage: 7 of 9 gives 700 / 9 = 77,
        // while 7 / 9 would give 0.
        ctx.macl = 100 * destroyed;
        const u32 rate = divide(ctx, tm, f_06053098, ctx.macl, appeared, 0x060206A6);
        print_value(ctx, tm, at, kRateFormat, rate, 0x060206BA);
    }
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060204A4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060204A4);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[10] = 0x06010F9E;
    for (u32 b = 0; b < kTiles; b++) {
        st32(r[15], b);
        // Two tiles are placed per pass, so sixteen 8-byte steps fill one 0x80-byte row width, and
        // each band of four rows advances by 0x200.
        for (u32 t = 0; t < kTiles; t += 2) {
            call4(ctx, tm, f_06010F9E, ld32(kTextPlane) + kBand * b + kTileStride * t, kTileFirst, 4, 4,
                  0x060204E0);
            call4(ctx, tm, f_06010F9E, ld32(kTextPlane) + kBand * b + kTileStride * (t + 1), kTileFirst, 4, 4,
                  0x060204F2);
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
