// Blocks of consecutive cell codes at a cursor that moves like a typewriter
// over the 44 x 28 text screen, and the rectangle fill with a cleared low
// byte. A back-stepped column that wraps restarts at 44 itself, not 44 less
// the width, and a row that leaves the top restarts at 28: the game's right to
// left lines rely on the cursor landing there.
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_stv {

Routine r_06036FB0{module, 0x06036FB0, f_06036FB0, 106};
Routine r_060371B4{module, 0x060371B4, f_060371B4, 44};

namespace stage_control {

u32 write_code_block(SH2Context& ctx, const Timing& tm, i32 column, i32 row, i32 w, i32 h, u32 code,
                     u32 mask) {
    for (i32 y = 0; y < h; y++) {
        u32 a = ld32(kTextPlane) + 2 * u32(column) + kRowPitch * u32(row + y);
        for (i32 x = 0; x < w; x++) {
            st16(a, (code | mask) & 0xFFFF);
            a += 2;
            code += 1;
            loop_poll(ctx, tm, x + 1 < w);
        }
        loop_poll(ctx, tm, y + 1 < h);
    }
    return code;
}

} // namespace stage_control

using namespace stage_control;

void f_06036FB0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06036FB0);
    u32* r = ctx.r;
    for (int i : {14, 13, 11, 10, 9})
        push(ctx, r[i]);
    const u32 at = r[4];
    const u32 code = r[5] & 0x7FFF;
    const bool back = (r[5] & 0x8000) != 0;
    const i32 w = word_at(r[6] + block_size::kWidth);
    const i32 h = word_at(r[6] + block_size::kHeight);
    if (back) {
        st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) - w));
        if (word_at(at + cursor::kColumn) < 0) {
            st16(at + cursor::kColumn, kColumns);
            st16(at + cursor::kRow, u32(word_at(at + cursor::kRow) - h));
        }
        if (word_at(at + cursor::kRow) < 0) st16(at + cursor::kRow, kRows);
    }
    r[5] = write_code_block(ctx, tm, word_at(at + cursor::kColumn), word_at(at + cursor::kRow), w, h, code,
                            r[7]);
    if (!back) {
        st16(at + cursor::kColumn, u32(word_at(at + cursor::kColumn) + w));
        if (word_at(at + cursor::kColumn) >= i32(kColumns)) {
            st16(at + cursor::kColumn, 0);
            st16(at + cursor::kRow, u32(word_at(at + cursor::kRow) + h));
        }
        if (word_at(at + cursor::kRow) >= i32(kRows)) st16(at + cursor::kRow, 0);
    }
    for (int i : {9, 10, 11, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

void f_060371B4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060371B4);
    u32* r = ctx.r;
    const u32 word = ld32(r[15]) & 0xFF00;
    for (int i : {14, 13, 11, 10, 8})
        push(ctx, r[i]);
    const i32 column = i32(exts16(r[4]));
    const i32 row = i32(exts16(r[5]));
    const i32 w = i32(exts16(r[6]));
    const i32 h = i32(exts16(r[7]));
    u32 offset = u32(row * 64 + column) * 2;
    for (i32 i = 0; i < h; i++) {
        u32 a = ld32(kTextPlane) + offset;
        for (i32 j = 0; j < w; j++) {
            st16(a, word);
            a += 2;
            loop_poll(ctx, tm, j + 1 < w);
        }
        offset += kRowPitch;
        loop_poll(ctx, tm, i + 1 < h);
    }
    r[4] = offset;
    for (int i : {8, 10, 11, 13, 14})
        r[i] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
