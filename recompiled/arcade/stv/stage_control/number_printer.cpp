// Decimal numbers in the glyph fonts: the magnitude split into a fixed number
// of places, all of them or only the significant ones printed, left to right
// from the cursor or right to left ending at it, each glyph standing on the
// cursor row as its baseline.
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

Routine r_06036CDC{module, 0x06036CDC, f_06036CDC, 362};

namespace {
using namespace stage_control;

constexpr u32 kDigits = 0; // ten digit longs, the units first
constexpr u32 kLocals = 40;
constexpr u32 kArguments = kLocals + 36;

} // namespace

void f_06036CDC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06036CDC);
    u32* r = ctx.r;
    const u32 frame = open_frame(ctx, kLocals);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    const i32 n = i32(ld32(frame + kArguments));
    const i32 m = n < 0 ? -n : n;
    if (m <= 10) {
        const u32 style_word = frame + kArguments + 6;
        const u32 style = ld16(style_word);
        const u32 font = style & 0x000F;
        st16(style_word, font);
        const bool alternate = (style & 0xFFF0) != 0;
        const u32 significant = split_digits(ctx, tm, frame + kDigits, magnitude(r[11]), m, 0x06036D7A);
        // A count of 0 fills no slot: nothing is printed, flag or not.
        const i32 count = m == 0 ? 0 : i32((r[13] & 0x8000) != 0 ? significant : u32(m));
        const u32 at = r[14];
        auto plane = [&] { return ld32(kTextPlane) - (alternate ? kAlternatePlane : 0); };
        for (i32 g = 0; g < count; g++) {
            const i32 index = n < 0 ? g : count - 1 - g;
            const u32 d = ld32(frame + kDigits + 4 * u32(index));
            r[4] = kNumberGlyph + glyph::kColumn;
            r[5] = font;
            r[6] = lds8(kDigitCharacters + d);
            r[7] = kNumberGlyph;
            polled_call(ctx, tm, f_0603819C, 0x06036DF6);
            const i32 w = word_at(kNumberGlyph + glyph::kWidth);
            const i32 h = word_at(kNumberGlyph + glyph::kHeight);
            const i32 wide = w < 0 ? -w : w;
            if (n < 0)
                st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) - wide));
            else if (w < 0)
                st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) + 1));
            copy_glyph(ctx, tm, plane, item_data(r[13] & 0x7FFF), word_at(kNumberGlyph + glyph::kColumn),
                       word_at(kNumberGlyph + glyph::kRow), w, h, word_at(at + cursor::kColumn),
                       word_at(at + cursor::kRow) - h, r[12]);
            if (n >= 0) st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) + wide));
            loop_poll(ctx, tm, g + 1 < count);
        }
    }
    close_frame(ctx, kLocals);
}

} // namespace p_stv
