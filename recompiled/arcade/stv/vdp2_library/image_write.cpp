// The image write of the commit: the line coefficient tables that wait for
// the chip, both rotation parameter sets, and registers 0x00-0xDF from the
// lower image, leaving out TVSTAT, HCNT, VCNT and 0x0C; and the half-word
// copy that carries every block, one 16-bit bus store per word, upward.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_06059860{module, 0x06059860, f_06059860, 101};
Routine r_060599D6{module, 0x060599D6, f_060599D6, 18};

void vdp2::halfword_copy(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const auto leave = [&] {
        span(ctx, tm, 0x060599F6, 0x060599F6);
        rts(ctx);
    };
    ctx.t = r[4] == 0;
    span(ctx, tm, 0x060599D6, 0x060599D8);
    if (ctx.t) return leave();
    ctx.t = r[5] == 0;
    span(ctx, tm, 0x060599DA, 0x060599DC);
    if (ctx.t) return leave();
    r[6] >>= 1; // an odd last byte is dropped
    r[7] = 0;
    r[3] = 0;
    ctx.t = r[6] == 0;
    span(ctx, tm, 0x060599DE, 0x060599E6);
    if (ctx.t) return leave();
    for (;;) {
        span(ctx, tm, 0x060599E8, 0x060599F0);
        r[1] = lds16(r[5]);
        r[7]++;
        st16(r[4], r[1]);
        ctx.t = r[7] >= r[6];
        r[4] += 2;
        span(ctx, tm, 0x060599F2, 0x060599F2);
        r[5] += 2;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    leave();
}

void f_060599D6(SH2Context& ctx) {
    vdp2::halfword_copy(ctx, core_entry(ctx, r_060599D6));
}

namespace {

using namespace vdp2;

// One half-word copy of the image write, its arguments set just before it.
void copy(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 bytes, u32 ret) {
    ctx.r[6] = bytes;
    ctx.r[5] = from;
    ctx.r[4] = to;
    polled_call(ctx, tm, f_060599D6, ret);
}

// A set's coefficient table goes out only when it waits and has a place.
// Set A's test of its waiting word lies in the entry block.
struct Coefficients {
    u32 pending, target, table, count;
    u32 test, has_target, call, ret; // first words of its blocks (test 0: none)
};
constexpr Coefficients kSets[] = {
    {kCoefficientPending, kCoefficientTargets, kCoefficientTableA, kCoefficientCounts, 0, 0x0605986E,
     0x06059874, 0x06059886},
    {kCoefficientPending + 2, kCoefficientTargets + 4, kCoefficientTableB, kCoefficientCounts + 4, 0x0605988A,
     0x06059890, 0x06059896, 0x060598A6},
};

// Rows 4-8: register runs sent by the half-word copy after the three single
// stores of TVMD, EXTEN and VRSIZE.
struct Row {
    u32 offset, bytes, ret, last;
};
constexpr Row kRows[] = {
    {kRamctlOffset, 26, 0x060598F4, 0x060598FC},  {kChctlaOffset, 72, 0x060598FE, 0x06059906},
    {kScrollOffset, 64, 0x06059908, 0x06059912},  {kRpmdOffset, 16, 0x06059914, 0x0605991E},
    {kWindowsOffset, 32, 0x06059920, 0x06059928},
};

} // namespace

void f_06059860(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06059860);
    u32* r = ctx.r;
    span(ctx, tm, 0x06059860, 0x0605986C);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;

    for (const Coefficients& s : kSets) {
        if (s.test != 0) span(ctx, tm, s.test, s.test + 4);
        r[0] = lds16(s.pending);
        if (r[0] == 0) continue;
        span(ctx, tm, s.has_target, s.has_target + 4);
        r[0] = ld32(s.target);
        if (r[0] == 0) continue;
        span(ctx, tm, s.call, s.ret - 2);
        r[2] = 0;
        copy(ctx, tm, ld32(s.target), s.table, ld32(s.count) << 1, s.ret);
        span(ctx, tm, s.ret, s.ret + 2);
        st16(s.pending, r[2]);
    }

    span(ctx, tm, 0x060598AA, 0x060598B4);
    r[4] = ld32(kRotationTarget);
    r[5] = r[4] + kRotationTargetStep;
    st32(r[15], r[5]);
    if (r[4] != 0) {
        span(ctx, tm, 0x060598B6, 0x060598C0);
        copy(ctx, tm, r[4], ld32(kVdp2RotationTables), kRotationTableBytes, 0x060598C2);
        span(ctx, tm, 0x060598C2, 0x060598CC);
        copy(ctx, tm, ld32(r[15]), ld32(kVdp2RotationTables) + kRotationSetSize, kRotationTableBytes,
             0x060598CE);
    }

    // The register base is read afresh for every store and every row.
    span(ctx, tm, 0x060598CE, 0x060598F2);
    r[13] = kVdp2RegisterImage;
    r[14] = kVdp2RegisterBase;
    for (u32 offset : {kTvmdOffset, kExtenOffset, kVrsizeOffset}) {
        r[0] = lds16(r[13] + offset);
        r[2] = ld32(r[14]) + offset;
        st16(r[2], r[0]);
    }
    for (const Row& row : kRows) {
        copy(ctx, tm, ld32(r[14]) + row.offset, r[13] + row.offset, row.bytes, row.ret);
        span(ctx, tm, row.ret, row.last);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
