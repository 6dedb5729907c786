// One point through the current matrix and onto the screen: the depth held
// between 0.5 and 32.5 so the on-chip division never sees a zero divisor,
// then x and y each divided by a sixteenth of it.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06025FE6{module, 0x06025FE6, f_06025FE6, 70};
Routine r_06026078{module, 0x06026078, f_06026078, 64};

namespace {
constexpr u32 kNearest = 0x00008000, kFarthest = 0x00208000;

// Row i of matrix m applied to the point, with `columns` products per row.
void transform(SH2Context& ctx, u32 m, u32 columns) {
    u32* r = ctx.r;
    for (u32 i = 0; i < 3; i++) {
        set_mac(ctx, 0);
        for (u32 j = 0; j < columns; j++)
            mac_l(ctx, ld32(m + 16 * i + 4 * j), ld32(kTransformIn + 4 * j));
        r[0] = mac_middle(ctx) + ld32(m + 16 * i + 12);
        st32(kTransformOut + 4 * i, r[0]);
    }
}

void project(SH2Context& ctx) {
    u32* r = ctx.r;
    constexpr u32 kDepth = kTransformOut + 8;
    r[0] = ld32(kDepth);
    if (i32(r[0]) < i32(kNearest))
        st32(kDepth, kNearest);
    else if (r[0] > kFarthest)
        st32(kDepth, kFarthest);
    r[1] = ld32(kDepth) >> 4;
    for (u32 k = 0; k < 2; k++) {
        st32(kDivisor, r[1]);
        st32(kDividend, ld32(kTransformOut + 4 * k) << 4);
        r[0] = ld32(kQuotient);
        st32(kTransformOut + 4 * k, r[0]);
    }
    rts(ctx);
}
} // namespace

// A selector above 0 takes the point relative to the matrix one level down,
// moved by the last translation given by position.
void f_06025FE6(SH2Context& ctx) {
    kit_entry(ctx, r_06025FE6);
    u32 m = ld32(kMatrixPointer);
    if (i32(ld32(kPointSelector)) > 0) {
        for (u32 k = 0; k < 3; k++)
            st32(kTransformIn + 4 * k, ld32(kTransformIn + 4 * k) + ld32(kLastTranslation + 4 * k));
        m -= kMatrixSize;
    }
    transform(ctx, m, 3);
    project(ctx);
}

void f_06026078(SH2Context& ctx) {
    kit_entry(ctx, r_06026078);
    transform(ctx, ld32(kMatrixPointer), 2);
    project(ctx);
}

} // namespace p_cabinet
