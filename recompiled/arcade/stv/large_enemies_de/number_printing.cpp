// A signed number written into the text layer as character cells, decimal or
// hexadecimal, in a fixed number of positions or its significant digits,
// rightwards from a column or leftwards ending left of it. The digits come
// from the program's division, one place at a time.
#include "recompiled/arcade/stv/large_enemies_de/large_enemy_e.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06038524{module, 0x06038524, f_06038524, 330};

namespace {
using namespace large_enemies_de;

// The frame below the saved registers: the digit cells' copy, then the digit
// of each place (place 0 first).
constexpr u32 kCellCopy = 0;
constexpr u32 kDigits = 32;
constexpr u32 kLocals = 80;
constexpr u32 kMaxPlaces = 10;
constexpr u32 kSignificantOnly = 0x8000;
constexpr u32 kMinus = 45;
constexpr u32 kZero = 48;

void put_cell(i32 column, i32 row, u32 cell) {
    st16(ld32(kTextPlane) + 2 * u32(i32(i16(column))) + kRowPitch * u32(row), cell & 0xFFFF);
}

} // namespace

void f_06038524(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06038524);
    u32* r = ctx.r;
    const i32 column = i32(i16(r[4]));
    const i32 row = i32(i16(r[5]));
    const u32 mask = r[6];
    const u32 format = r[7];
    const u32 v = ld32(r[15]);
    const i32 count = i32(ld32(r[15] + 4));
    const u32 frame = open_frame(ctx, kLocals);
    for (u32 k = 0; k < 16; k++) {
        st16(frame + kCellCopy + 2 * k, ld16(kHexDigitCells + 2 * k));
        if (k + 1 < 16) branch_poll(ctx, tm);
    }
    const bool negative = i32(v) < 0;
    const bool hex = (format & 15) != 0;
    u32 m = negative ? 0u - v : v;
    const u32 places = count < 0 ? 0u - u32(count) : u32(count);
    if (hex && negative) {
        // 16^K in 32 bits: nothing is left of it from eight places on.
        const u32 power = places >= 8 ? 0 : 1u << (4 * places);
        m = power + v;
    }
    if (places <= kMaxPlaces) {
        u32 significant = 1;
        for (u32 p = places; p-- > 0;) {
            u32 place = 1;
            for (u32 k = 0; k < p; k++)
                place = hex ? place << 4 : place * 10;
            r[1] = m;
            r[0] = place;
            polled_call(ctx, tm, f_06053098, 0x060385E6);
            const u32 d = r[0];
            st32(frame + kDigits + 4 * p, d);
            m -= d * place;
            if (significant == 1 && d != 0) significant = p + 1;
            if (p > 0) branch_poll(ctx, tm);
        }
        const u32 n = (format & kSignificantOnly) != 0 ? significant : places;
        auto digit = [&](u32 p) { return ld32(frame + kDigits + 4 * p); };
        auto cell_of = [&](u32 d) { return (hex ? ld16(frame + kCellCopy + 2 * d) : kZero + d) | mask; };
        if (!hex && negative && count >= 0) put_cell(column - 1, row, kMinus | mask);
        for (u32 j = 0; j < n; j++) {
            if (count >= 0)
                put_cell(column + i32(j), row, cell_of(digit(n - 1 - j)));
            else
                put_cell(column - 1 - i32(j), row, cell_of(digit(j)));
            if (j + 1 < n) branch_poll(ctx, tm);
        }
        if (!hex && negative && count < 0) put_cell(column - i32(n) - 1, row, kMinus | mask);
    }
    close_frame(ctx, kLocals);
}

} // namespace p_stv
