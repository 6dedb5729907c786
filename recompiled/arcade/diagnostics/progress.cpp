// The tests' progress callback, a percentage on the text plane and in the
// descriptor's text map, and the program's signed division.
#include "recompiled/arcade/diagnostics/diagnostics.h"

namespace p_diagnostics {

// Turns a count of callbacks into a percentage and draws it as text cells, stored twice so that
// plane and map stay alike. The memory tests reach the callback with the descriptor in r4, and it
// uses the division routine twice, first for the percentage and then for its tens digit. The count
// lives in the descriptor, so it must be zeroed before a test starts.
Routine r_0002F32A{module, 0x0002F32A, f_0002F32A, 128};
Routine r_0002F76C{module, 0x0002F76C, f_0002F76C, 85};

namespace {
constexpr u32 kDigitAttribute = 0x5000;
constexpr u32 kPercentCell = 0x2025;
constexpr u32 kFullCells[3] = {0x5031, 0x5030, 0x5030};

u32 digit_cell(u32 d) {
    return kDigitAttribute | (d + (i32(d) > 9 ? 0x37 : 0x30));
}

// One cell to the plane (r5) and the map (r6), both moving on.
void both(SH2Context& ctx, u32 cell) {
    st16(ctx.r[5], cell);
    ctx.r[5] += 2;
    st16(ctx.r[6], cell);
    ctx.r[6] += 2;
}
} // namespace

void f_0002F32A(SH2Context& ctx) {
    enter(ctx, r_0002F32A);
    u32* r = ctx.r;
    r[7] = 100;
    push_saved(ctx, 12);
    r[13] = 9;
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[0] = ld32(r[4] + descriptor::kProgress);
    r[3] = 0x0002F76C;
    ctx.macl = r[7] * r[0];
    r[1] = ctx.macl;
    r[0] = ld32(r[4] + descriptor::kProgressTotal);
    tick(ctx);
    call(ctx, f_0002F76C, 0x0002F344);
    r[14] = r[0];
    r[12] = kDigitAttribute;
    r[5] = kCabinetTextPlane;
    r[3] = ld32(r[4] + descriptor::kTextMap);
    r[0] = lds16(r[4] + descriptor::kCellOffset);
    r[5] += r[0];
    r[6] = r[3] + r[0];
    // The division leaves r7 alone, so it still holds 100. Three digits start one cell early,
    // which keeps the percent sign in the same cell as after two digits.
    if (r[14] == r[7]) {
        r[5] -= 2;
        r[6] -= 2;
        for (u32 c : kFullCells)
            both(ctx, c);
    } else {
        r[1] = r[14];
        r[2] = 0x0002F76C;
        // A figure of 57 gives tens 5 and leaves 57 - 50 = 7. A tens digit of 0 is stored as cell
        // 0x0000, not as a leading zero.
        r[0] = 10;
        tick(ctx);
        call(ctx, f_0002F76C, 0x0002F3A0);
        r[7] = r[0];
        r[3] = r[7] * 10;
        r[14] -= r[3];
        both(ctx, r[7] != 0 ? digit_cell(r[7]) : 0x0000);
        both(ctx, digit_cell(r[14]));
    }
    r[7] = kPercentCell;
    st16(r[5], r[7]);
    st16(r[6], r[7]);
    st32(r[4] + descriptor::kProgress, ld32(r[4] + descriptor::kProgress) + 1);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// -2^31 / -1 wraps to -2^31, as the division steps give it.
void f_0002F76C(SH2Context& ctx) {
    enter(ctx, r_0002F76C);
    u32* r = ctx.r;
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    // A zero divisor stores an error code and returns 0; r1 then holds the error word's address
    // instead of the quotient.
    if (r[0] == 0) {
        r[2] = kDivideByZeroError;
        r[0] = 0;
        r[1] = kDiagnosticsErrorWord;
        st32(r[1], r[2]);
        r[2] = pop(ctx);
        rts(ctx);
        return;
    }
    push(ctx, r[3]);
    const i32 dividend = i32(r[1]), divisor = i32(r[0]);
    const u32 quotient = dividend == INT32_MIN && divisor == -1 ? u32(INT32_MIN) : u32(dividend / divisor);
    r[0] = r[1] = quotient;
    r[3] = pop(ctx);
    r[2] = pop(ctx);
    rts(ctx);
}

} // namespace p_diagnostics
