// A signed number written as a row of character cells on the text layer, in
// decimal with a minus cell in front of a negative value, or in hexadecimal,
// where a negative value shows as its two's complement within the digit
// count. The count's sign picks the alignment: from the column rightwards, or
// ending just left of it.
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/stage_events/script_message.h"

namespace p_mnk {

Routine r_0603BFC2{module, 0x0603BFC2, f_0603BFC2, 694};

namespace {

constexpr u32 kHexDigitCells = 0x060715AA; // 16 character codes
constexpr u32 kHexCopy = 0;                // frame: the copy of the 16 codes
constexpr u32 kDigits = 32;                // frame: ten digit slots, the units first
constexpr u32 kFrame = 72;
constexpr u32 kMostDigits = 10;
constexpr u32 kSignificantOnly = 0x8000;
constexpr u32 kZero = '0';
constexpr u32 kMinus = '-';
// The decimal character is counted up from '0' a unit at a time; only a top
// digit too wide for its count goes past 9, and its count's polls stop there.
constexpr u32 kCountedUnits = 16;

void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x2A2, 0x2B4, 10);
    ctx.r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void put_cell(u32 column, u32 row, u32 cell) {
    st16(ld32(kTextPlane) + 2 * exts16(column) + text_layer::kRowBytes * exts16(row), cell);
}

} // namespace

void f_0603BFC2(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603BFC2);
    u32* r = ctx.r;
    const u32 value = ld32(r[15]);
    const u32 count = ld32(r[15] + 4);
    c.run(0x00, 0x1E, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    const u32 frame = r[15];
    r[14] = exts16(r[4]);
    r[13] = exts16(r[5]);
    r[12] = r[6];
    r[11] = r[7] & 0xFFFF;
    for (u32 k = 0; k < 32; k += 4) {
        c.run(0x20, 0x2A, 6);
        st32(frame + kHexCopy + k, ld32(kHexDigitCells + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x2C, 0x5E, 14);
    const bool hex = (r[11] & 15) != 0;
    const u32 base = hex ? 16 : 10;
    const bool negative = i32(value) < 0;
    u32 m = negative ? 0u - value : value;
    const u32 n = i32(count) < 0 ? 0u - count : count;
    if (hex && negative) {
        u32 span = 1;
        for (u32 i = 0; i < n && i < 8; i++)
            span <<= 4;
        if (n >= 8) span = 0;
        m = span + value;
    }
    // The most negative count keeps a negative magnitude; taken unsigned it
    // is past the bound like any other count too wide.
    if (n > kMostDigits) return leave(ctx, c);

    u32 digits[kMostDigits] = {};
    u32 significant = 1;
    for (i32 p = i32(n) - 1; p >= 0; p--) {
        c.run(0x60, 0x6A, 6);
        u32 place = 1;
        for (i32 i = 0; i < p; i++) {
            c.run(0x6C, 0x72, 5);
            place *= base;
            branch_poll(ctx, c.tm);
        }
        c.run(0x74, 0x7A, 4);
        r[1] = m;
        r[0] = place;
        polled_call(ctx, c.tm, f_06056594, c.base + 0x80);
        c.run(0x80, 0x9E, 14);
        const u32 d = r[0];
        digits[p] = d;
        st32(frame + kDigits + 4 * u32(p), d);
        m -= d * place;
        if (significant == 1 && d != 0) significant = u32(p) + 1;
        branch_poll(ctx, c.tm);
    }
    c.run(0xA0, 0xB6, 12);
    const u32 width = (r[11] & kSignificantOnly) ? significant : n;
    auto character = [&](u32 d) {
        if (hex) return ld16(frame + kHexCopy + 2 * (d & 15));
        u32 ch = kZero;
        for (u32 i = 0; i32(i) < i32(d); i++) {
            if (i < kCountedUnits) {
                c.run(0x1F0, 0x1F4, 4);
                branch_poll(ctx, c.tm);
            }
            if (i32(d) > i32(kCountedUnits)) {
                ch += d;
                break;
            }
            ch++;
        }
        return ch;
    };
    const u32 column = r[14], row = r[13];
    const bool minus = !hex && negative;
    if (i32(count) >= 0) {
        c.run(0xB8, 0xC6, 9);
        if (minus) put_cell(column - 1, row, r[12] + kMinus);
        for (u32 k = 0; k < width; k++) {
            c.run(0xC8, 0xE8, 14);
            const u32 p = width - 1 - k;
            put_cell(column + k, row, r[12] + character(p < kMostDigits ? digits[p] : 0));
            branch_poll(ctx, c.tm);
        }
    } else {
        c.run(0x150, 0x15E, 9);
        for (u32 p = 0; p < width; p++) {
            c.run(0x160, 0x180, 14);
            put_cell(column - 1 - p, row, r[12] + character(p < kMostDigits ? digits[p] : 0));
            branch_poll(ctx, c.tm);
        }
        c.run(0x182, 0x18C, 6);
        if (minus) put_cell(column - width - 1, row, r[12] + kMinus);
    }
    leave(ctx, c);
}

} // namespace p_mnk
