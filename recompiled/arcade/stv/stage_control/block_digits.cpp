// Numbers in block digits: each digit a rectangle of consecutive cell codes,
// the ten glyphs of a size table laid one after another in the character set.
// A negative width marks a narrow glyph, which left to right printing gives a
// spare column (before every digit but the units, after the units).
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06036AA4{module, 0x06036AA4, f_06036AA4, 284};

namespace stage_control {

u32 split_digits(SH2Context& ctx, const Timing& tm, u32 slots, u32 v, i32 m, u32 ret) {
    u32 significant = 1;
    for (i32 k = m - 1; k >= 0; k--) {
        u32 p = 1;
        for (i32 i = 0; i < k; i++) {
            ctx.macl = p * 10;
            p = ctx.macl;
            loop_poll(ctx, tm, i + 1 < k);
        }
        ctx.r[1] = v;
        ctx.r[0] = p;
        polled_call(ctx, tm, f_06053098, ret);
        const u32 q = ctx.r[0];
        st32(slots + 4 * u32(k), q);
        ctx.macl = q * p;
        v -= ctx.macl;
        if (significant == 1 && q != 0) significant = u32(k) + 1;
        loop_poll(ctx, tm, k > 0);
    }
    return significant;
}

} // namespace stage_control

namespace {
using namespace stage_control;

// The working words below the saved registers, and the caller's stack words
// above them.
constexpr u32 kDigitList = 16;
constexpr u32 kLocals = 56;
constexpr u32 kArguments = kLocals + 36;

// Digit d's first code and its size record: the sizes of the digits below it
// summed from the table's start. A value too big for its places leaves a top
// "digit" of 10 or more, read past the table as the game does; the walk stops
// at 0xFFFF records so that no value can hold the caller for long.
constexpr u32 kLongestWalk = 0xFFFF;

u32 glyph_code(SH2Context& ctx, const Timing& tm, u32 table, u32 base, u32 d, u32& record) {
    u32 code = base;
    if (d > kLongestWalk) d = kLongestWalk;
    record = table;
    for (u32 j = 0; j < d; j++) {
        const u32 w = magnitude(lds16(record + block_size::kWidth)) & 0xFFFF;
        code += w * ld16(record + block_size::kHeight);
        record += block_size::kSize;
        branch_poll(ctx, tm);
    }
    return code;
}

} // namespace

void f_06036AA4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06036AA4);
    u32* r = ctx.r;
    const u32 frame = open_frame(ctx, kLocals);
    const u32 value = magnitude(ld32(frame + kArguments));
    const i32 n = i32(ld32(frame + kArguments + 4));
    const i32 m = n < 0 ? -n : n;
    if (m <= 10) {
        const u32 base = r[5] & 0x7FFF;
        st16(frame + 12, base);
        const u32 significant = split_digits(ctx, tm, frame + kDigitList, value, m, 0x06036B10);
        // A count of 0 fills no digit slot, so nothing is drawn even where the
        // flag asks for the significant digit.
        const i32 count = m == 0 ? 0 : i32((r[5] & 0x8000) != 0 ? significant : u32(m));
        const u32 at = r[4];
        for (i32 g = 0; g < count; g++) {
            const i32 index = n >= 0 ? count - 1 - g : g;
            st32(frame + 8, u32(index));
            u32 record = 0;
            const u32 code =
                glyph_code(ctx, tm, r[6], base, ld32(frame + kDigitList + 4 * u32(index)), record);
            const i32 w = word_at(record + block_size::kWidth);
            const i32 h = word_at(record + block_size::kHeight);
            const i32 wide = w < 0 ? -w : w;
            const i32 row = word_at(at + cursor::kRow);
            if (n >= 0) {
                if (w < 0 && index != 0) st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) + 1));
                write_code_block(ctx, tm, word_at(at + cursor::kColumn), row, wide, h, code, r[7]);
                if (w < 0 && index == 0) st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) + 1));
                st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) + wide));
            } else {
                st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) - wide));
                write_code_block(ctx, tm, word_at(at + cursor::kColumn), row, wide, h, code, r[7]);
            }
            loop_poll(ctx, tm, g + 1 < count);
        }
    }
    close_frame(ctx, kLocals);
}

} // namespace p_stv
