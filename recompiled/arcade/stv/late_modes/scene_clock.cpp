// Mode 4's clock: whole seconds from -3 upwards with the frames of the
// second counting down, drawn on the text layer each frame as the seconds
// and a two-digit fraction, in block digits (Japanese) or in a text font
// (English), with a one-time mark when the seconds reach 1, a tick sound
// eight times a second and a second sound at every whole second.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv::late::mode4 {
namespace {

constexpr u32 kClockAt = 0x0604D414;
// Game-image data: the two-digit fraction shown for each frame value 0-59.
constexpr u32 kQuiet = 0x1000; // of the scene's event flags
constexpr u32 kFont = 0x81;
constexpr u32 kFontMask = 0xFC00, kBlockMask = 0xF400;
constexpr u32 kFractionCells = 121, kSecondCells = 1, kMarkCells = 0xA1;
constexpr u32 kLastFrame = 59;

void cursor_at(u32 cursor, u32 column, u32 row) {
    st16(cursor, column);
    st16(cursor + 2, row);
}
void args(SH2Context& ctx, u32 r4, u32 r5, u32 r6, u32 r7) {
    ctx.r[4] = r4;
    ctx.r[5] = r5;
    ctx.r[6] = r6;
    ctx.r[7] = r7;
}
// A drawing call with two stack arguments, the first at the lower address.
void call_two(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 first, u32 second) {
    push(ctx, second);
    push(ctx, first);
    polled_call(ctx, tm, fn, kClockAt);
    ctx.r[15] += 8;
}
void font_glyph(SH2Context& ctx, const Timing& tm, u32 cursor, u32 glyph, u32 style) {
    args(ctx, cursor, kFont, glyph, kFontMask);
    polled5(ctx, tm, f_06037084, style, kClockAt);
}
void font_number(SH2Context& ctx, const Timing& tm, u32 cursor, u32 value, u32 digits, u32 style) {
    args(ctx, cursor, kFont, kFontMask, value);
    call_two(ctx, tm, f_06036CDC, digits, style);
}
void block_number(SH2Context& ctx, const Timing& tm, u32 cursor, u32 cells, u32 sizes, u32 value) {
    args(ctx, cursor, cells, sizes, kBlockMask);
    call_two(ctx, tm, f_06036AA4, value, u32(-2));
}
void sound(SH2Context& ctx, const Timing& tm, u32 effect) {
    if ((ld32(kMode4EventFlags) & kQuiet) == 0) one_arg(ctx, tm, f_06011B44, effect, kClockAt);
}

} // namespace

void clock(SH2Context& ctx, const Timing& tm, u32 frame) {
    const u32 cursor = frame;
    const bool english = ld32(kLanguageWord) != 0;
    if (ld32(kMode4ClockSeconds) == 1 && ld32(kMode4ClockFrames) == kLastFrame) {
        st32(kMode4ClockFrames, kLastFrame - 1);
        if (english) {
            cursor_at(cursor, 22, 8);
            font_glyph(ctx, tm, cursor, 45, 0);
        } else {
            cursor_at(cursor, 29, 5);
            args(ctx, cursor, kMarkCells, frame + kFractionSizes + 4 * 10, kBlockMask);
            polled_call(ctx, tm, f_06036FB0, kClockAt);
        }
    }
    st32(cursor, ld32(frame + (english ? kOriginEnglish : kOriginJapanese)));
    const u32 s = ld32(kMode4ClockSeconds), f = ld32(kMode4ClockFrames);
    const bool counting_up = i32(s) > 0;
    const u32 fraction = ld8(kFractionDigits + (counting_up ? kLastFrame - f : f));
    const u32 value = counting_up ? s - 1 : s;
    if (english) {
        font_number(ctx, tm, cursor, fraction, u32(-2), 1);
        args(ctx, 27, 4, 4, 4);
        polled5(ctx, tm, f_060371B4, kFontMask, kClockAt);
        // The shown digit is the value's magnitude: S = -1 draws 1 as well.
        if (magnitude(value) == 1) st16(cursor, ld16(cursor) - 1);
        font_number(ctx, tm, cursor, value, u32(-1), 2);
        st16(cursor, 24);
        font_glyph(ctx, tm, cursor, 48, 2);
    } else {
        block_number(ctx, tm, cursor, kFractionCells, frame + kFractionSizes, fraction);
        st16(cursor + 2, ld16(cursor + 2) - 2);
        block_number(ctx, tm, cursor, kSecondCells, frame + kSecondSizes, value);
    }
    if ((ld32(kMode4ClockFrames) & 7) == 0) sound(ctx, tm, 4);
    const u32 next = ld32(kMode4ClockFrames) - 1;
    st32(kMode4ClockFrames, next);
    if (i32(next) < 0) {
        st32(kMode4ClockFrames, kLastFrame);
        st32(kMode4ClockSeconds, ld32(kMode4ClockSeconds) + 1);
        sound(ctx, tm, 5);
    }
}

} // namespace p_stv::late::mode4
