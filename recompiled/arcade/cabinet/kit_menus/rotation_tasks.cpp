// The rotation background's two task handlers: the set-up turns the
// background a quarter turn on the vertical monitor and hands over to the
// scroll handler, which moves it one pixel a pass and wraps.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601392C{module, 0x0601392C, f_0601392C, 87};
Routine r_060139DA{module, 0x060139DA, f_060139DA, 45};

namespace {
constexpr u32 kBlockSize = 232;
constexpr u32 kXst = 0, kYst = 4, kA = 28, kB = 32, kD = 40, kE = 44;
constexpr u32 kPixel = 0x10000;

void table_store(u32 field, u32 value) {
    st32(ld32(kRotationTable) + field, value);
}
} // namespace

void f_0601392C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601392C);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    push(ctx, r[4]);
    r[14] = r[4];
    r[5] = 1;
    r[6] = kBlockSize;
    polled_call(ctx, tm, f_06025124, 0x0601393A);
    const u32 task = ld32(r[15]);
    st32(task, r_060139DA.address);
    const bool vertical = ld8(kLayoutByte) != 0;
    const u32 angle = vertical ? 0x4000 : 0;
    const u32 start_x = vertical ? 0xFFC00000 : 0;
    const u32 s = lds16(kSines + (angle >> 4) * 2);
    const u32 c = lds16(kSines + (angle >> 4) * 2 + 0x800);
    table_store(kA, 2 * c);
    table_store(kB, 2 * s);
    table_store(kD, 0 - 2 * s);
    table_store(kE, 2 * c);
    table_store(kXst, start_x);
    table_store(kYst, 0);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_060139DA(SH2Context& ctx) {
    kit_entry(ctx, r_060139DA);
    const u32 table = ld32(kRotationTable);
    if (ld8(kLayoutByte) == 0) {
        st32(table + kXst, ld32(table + kXst) + kPixel);
        st32(table + kXst, ld32(table + kXst) & 0x00FFFFFF);
    } else {
        st32(table + kYst, ((ld32(table + kYst) + kPixel) & 0x007FFFFF) + 0x00800000);
    }
    rts(ctx);
}

} // namespace p_cabinet
