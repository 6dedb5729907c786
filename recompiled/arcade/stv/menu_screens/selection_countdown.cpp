// The selection time left, as two large digits of whole seconds and a
// two-digit fraction written straight into VDP2's name-table memory.
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

Routine r_06009E3A{module, 0x06009E3A, f_06009E3A, 120};

namespace {
constexpr u32 kSingleDisplay = 0x25E717BA;
constexpr u32 kSingleLastDigit = 0x25E71FC0;
constexpr u32 kDoubleDisplay = 0x25E71F88;
constexpr u32 kSecondDisplay = 0x28;
constexpr u32 kMaxSeconds = 99;

struct Digits {
    u32 tens, units, fraction_tens, fraction_units;
};
// One display at base: the large digits' upper and lower cells, then the
// small digits, the last of them at last.
void write_display(const Digits& d, u32 base, u32 last, u32 large, u32 small) {
    st16(base, large + 4 * d.tens);
    st16(base + 0x40, large + 4 * d.tens + 2);
    st16(base + 2, large + 4 * d.units);
    st16(base + 0x42, large + 4 * d.units + 2);
    st16(base + 0x44, small + 2 * d.fraction_tens);
    st16(last, small + 2 * d.fraction_units);
}
} // namespace

void f_06009E3A(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009E3A);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 v = i32(r[4]) < 0 ? 0 : r[4];
    auto run_time = [&](SH2Fn target, u32 dividend, u32 divisor, u32 ret) {
        r[1] = dividend;
        r[0] = divisor;
        polled_call(ctx, tm, target, ret);
        return r[0];
    };
    u32 s = run_time(f_06053098, v, 60, 0x06009E56);
    if (i32(s) >= i32(kMaxSeconds)) s = kMaxSeconds;
    const u32 f = ld8(kFractionDigits + run_time(f_060531F4, v, 60, 0x06009E62));
    Digits d;
    d.tens = run_time(f_06053098, s, 10, 0x06009E70);
    d.units = run_time(f_060531F4, s, 10, 0x06009E78);
    d.fraction_tens = run_time(f_06053098, f, 10, 0x06009E80);
    d.fraction_units = run_time(f_060531F4, f, 10, 0x06009E88);
    if (ld32(kLanguageWord) == 0) {
        write_display(d, kSingleDisplay, kSingleLastDigit, 0x3402, 0x342A);
    } else {
        write_display(d, kDoubleDisplay, kDoubleDisplay + 0x46, 0x0402, 0x042A);
        const u32 second = kDoubleDisplay + kSecondDisplay;
        // The second display's small digits pass through the two locals.
        st32(r[15], 0x042A + 2 * d.fraction_tens);
        st32(r[15] + 4, 0x042A + 2 * d.fraction_units);
        st16(second, 0x0402 + 4 * d.tens);
        st16(second + 0x40, 0x0402 + 4 * d.tens + 2);
        st16(second + 2, 0x0402 + 4 * d.units);
        st16(second + 0x42, 0x0402 + 4 * d.units + 2);
        st16(second + 0x44, ld32(r[15]));
        st16(second + 0x46, ld32(r[15] + 4));
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
