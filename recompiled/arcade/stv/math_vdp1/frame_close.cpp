// The frame close: the slave CPU links the lower half of the draw-priority
// chains while the master links the upper half; the master joins the halves
// (lower first), points the table's jump slot at the run, ends the run at a
// skip slot, copies each command area that holds commands into the table and
// empties the areas for the next frame.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"

namespace p_stv {

Routine r_06058A6A{module, 0x06058A6A, f_06058A6A, 150};
Routine r_0605929C{module, 0x0605929C, f_0605929C, 15};

namespace {
using namespace math_vdp1;
using namespace vdp1;

constexpr u32 kJumpToLink = 0x1000;
constexpr u32 kSkip = 0x4000;

u32 table_slot(u32 n) {
    return ld32(kTableAddress) + command::kSize * n;
}
// One area into the table from slot `at` on, and the copy polled once.
void send_area(SH2Context& ctx, const Timing& tm, u32 at, u32 area, u32 count, u32 ret) {
    library_call(ctx, tm, f_0605EBCE, ret, table_slot(at), area, command::kSize * count);
    run(ctx, tm, ret, ret + 2);
    polled_call(ctx, tm, f_0605ECEE, ret + 6);
}
} // namespace

void f_06058A6A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058A6A);
    u32* r = ctx.r;
    run(ctx, tm, 0x06058A6A, 0x06058A6C);
    // The entry's branch lands in the body at 0x06059120.
    run(ctx, tm, 0x06059120, 0x0605912E);
    save(ctx, 12);
    r[15] -= 12;
    library_call(ctx, tm, f_0605EEEE, 0x06059132, 0x0605929C, 0, r[6]);

    run(ctx, tm, 0x06059132, 0x06059156);
    const u32 half = u32(i32(ld32(kLevelCount)) >> 1);
    st32(r[15], half);
    st32(r[15] + 4, half << 2);
    r[4] = ld32(kLevelCount) - half;
    r[5] = ld32(kChainTable) + (half << 2);
    r[6] = ld32(kChainTableB) + (half << 2);
    r[7] = r[15] + 8;
    polled_call(ctx, tm, f_0605EFD0, 0x0605915A);
    run(ctx, tm, 0x0605915A, 0x0605915C);
    r[14] = r[0]; // the master's head
    polled_call(ctx, tm, f_0605EEFE, 0x06059160);

    run(ctx, tm, 0x06059160, 0x0605916C);
    r[13] = ld32(r[15] + 8); // the tail
    if (ld32(kSlaveTail) != 0) {
        run(ctx, tm, 0x0605916E, 0x06059182);
        st16(ld32(kSlaveTail) + command::kLink, r[14]);
        r[14] = lds16(kSlaveHead);
        if (r[13] == 0) r[13] = ld32(kSlaveTail);
    }
    run(ctx, tm, 0x06059184, 0x06059188);
    if (r[13] != 0) {
        run(ctx, tm, 0x0605918A, 0x060591E4);
        const u32 s = ld32(kCommandCount);
        const u32 jump = table_slot(s - 1);
        st16(jump + command::kControl, ld16(jump + command::kControl) | kJumpToLink);
        st16(jump + command::kLink, r[14]);
        const u32 e = s + ld32(kStreamCount) + ld32(kStreamCountB);
        st16(r[13] + command::kLink, lds16(kTableLink) + 4 * e);
        st32(kCommandCount, e + 1);
        st16(table_slot(e) + command::kControl, kSkip);
        r[12] = s;
        if (ld32(kStreamCount) != 0) {
            run(ctx, tm, 0x060591E6, 0x060591F4);
            send_area(ctx, tm, r[12], ld32(kStreamBuffer), ld32(kStreamCount), 0x060591F8);
        }
        run(ctx, tm, 0x060591FE, 0x06059204);
        if (ld32(kStreamCountB) != 0) {
            run(ctx, tm, 0x06059206, 0x0605921C);
            send_area(ctx, tm, r[12] + ld32(kStreamCount), ld32(kStreamBufferB), ld32(kStreamCountB), 0x06059220);
        }
    }
    run(ctx, tm, 0x06059226, 0x06059246);
    st32(kStreamWrite, ld32(kStreamBuffer));
    st32(kStreamWriteB, ld32(kStreamBufferB));
    r[0] = 0;
    st32(kStreamCount, r[0]);
    st32(kStreamCountB, r[0]);
    r[15] += 12;
    restore(ctx, 12);
    rts(ctx);
}

void f_0605929C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0605929C);
    u32* r = ctx.r;
    run(ctx, tm, 0x0605929C, 0x060592AE);
    push(ctx, ctx.pr);
    r[4] = u32(i32(ld32(kLevelCount)) >> 1);
    r[5] = ld32(kChainTable);
    r[6] = ld32(kChainTableB);
    r[7] = kSlaveTail;
    polled_call(ctx, tm, f_0605EFD0, 0x060592B2);
    run(ctx, tm, 0x060592B2, 0x060592B8);
    ctx.pr = pop(ctx);
    st16(kSlaveHead, r[0]);
    rts(ctx);
}

} // namespace p_stv
