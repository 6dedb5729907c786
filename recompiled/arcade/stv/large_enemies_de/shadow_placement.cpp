// Shadow records at the object's cast point on a surface: one record given
// by address with the object's pattern and heading, one record of the run
// taking another record's, or a run of records each moved by its entry of
// an offset list. The object's position is the only position used.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_stv {

Routine r_060409A0{module, 0x060409A0, f_060409A0, 74};
Routine r_06040AD0{module, 0x06040AD0, f_06040AD0, 76};
Routine r_06040B68{module, 0x06040B68, f_06040B68, 102};

namespace {
using namespace large_enemies_de;

constexpr u32 kFirstSurface = 1, kSecondSurface = 2;

// The cast-point routine of the surface named by the flag bits of a record word.
SH2Fn surface_by_flags(u32 word) {
    return (word & kSecondLayer) != 0 ? f_06013894 : (word & kFirstLayer) != 0 ? f_0601382A : f_060137D8;
}
void cast(SH2Context& ctx, const Timing& tm, SH2Fn surface, u32 obj, u32 record, u32 ret) {
    ctx.r[4] = obj;
    ctx.r[5] = record + rec::kX;
    polled_call(ctx, tm, surface, ret);
}
// Record +36 and +40 moved by whole-unit offsets.
void offset(SH2Context& ctx, const Timing& tm, u32 record, u32 dx, u32 dy, u32 ret) {
    const u32 x = enemies_bc::to_fixed(ctx, tm, dx, ret);
    st32(record + rec::kX, ld32(record + rec::kX) + x);
    const u32 y = enemies_bc::to_fixed(ctx, tm, dy, ret + 0x10);
    st32(record + rec::kY, ld32(record + rec::kY) + y);
}
void copy_look(u32 to, u32 from) {
    st16(to + rec::kPattern, ld16(from + rec::kPattern));
    st16(to + rec::kAngle, ld16(from + rec::kAngle));
}
} // namespace

void f_060409A0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060409A0);
    u32* r = ctx.r;
    const u32 at = r_060409A0.address;
    const u32 selector = exts16(ld16(r[15] + 2));
    enemies_bc::save(ctx, 11);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    const SH2Fn surface = selector == kFirstSurface ? f_0601382A : selector == kSecondSurface ? f_06013894 : f_060137D8;
    cast(ctx, tm, surface, r[14], r[13], at + 0x2C);
    offset(ctx, tm, r[13], r[12], r[11], at + 0x36);
    st16(r[13] + rec::kPattern, ld16(r[14] + slot::kPattern));
    st16(r[13] + rec::kAngle, ld16(r[14] + slot::kDirection));
    enemies_bc::restore(ctx, 11);
    rts(ctx);
}

void f_06040AD0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06040AD0);
    u32* r = ctx.r;
    enemies_bc::save(ctx, 12);
    r[14] = r[4];
    const u32 word = r[5] & 0xFFFF;
    r[13] = run_record(r[14], word & kIndexMask);
    r[12] = run_record(r[14], exts16(r[6]));
    cast(ctx, tm, surface_by_flags(word), r[14], r[13], r_06040AD0.address + 0x50);
    copy_look(r[13], r[12]);
    enemies_bc::restore(ctx, 12);
    rts(ctx);
}

// The list ends at the first x word of magnitude 256 or more.
void f_06040B68(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06040B68);
    u32* r = ctx.r;
    const u32 at = r_06040B68.address;
    enemies_bc::save(ctx, 11);
    r[14] = r[4];
    const u32 word = r[5] & 0xFFFF;
    r[13] = run_record(r[14], word & kIndexMask);
    r[12] = run_record(r[14], exts16(r[6]));
    r[11] = r[7];
    const SH2Fn surface = surface_by_flags(word);
    for (bool first = true;; first = false) {
        if (!first) branch_poll(ctx, tm);
        r[4] = lds16(r[11]);
        if (i32(enemies_bc::call_fn(ctx, tm, f_0605376C, at + 0x26)) >= i32(kOffsetEnd)) break;
        cast(ctx, tm, surface, r[14], r[13], at + 0x3C);
        offset(ctx, tm, r[13], ld16(r[11]), ld16(r[11] + 2), at + 0x48);
        r[11] += 4;
        copy_look(r[13], r[12]);
        r[12] += kRunRecordSize;
        r[13] += kRunRecordSize;
    }
    enemies_bc::restore(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
