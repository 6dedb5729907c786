// The record-run kit's field copies: fixed draw flags for a copy record, the
// body's drawing fields into a run record, the depth-range flag of the body
// and its records, and a run record put where the body stands. None tests
// the run: the callers pass an object that holds one and an index below its
// count.
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_stv {

Routine r_06040832{module, 0x06040832, f_06040832, 5};
Routine r_06040C34{module, 0x06040C34, f_06040C34, 87};
Routine r_06040DC8{module, 0x06040DC8, f_06040DC8, 50};
Routine r_0604105C{module, 0x0604105C, f_0604105C, 46};

namespace {
using namespace large_enemies_de;

constexpr u32 kCopyDrawFlags = 0x9080;
constexpr u32 kDefaultSize = 4;
constexpr i32 kRangeNear = i32(0xFFF00000), kRangeFar = 0x00500000; // -16.0 .. 80.0, both inside
constexpr u32 kRangeFlag = 0x8000;

} // namespace

void f_06040832(SH2Context& ctx) {
    core_entry(ctx, r_06040832);
    st16(ctx.r[4] + rec::kDrawMode, kCopyDrawFlags);
    ctx.r[0] = rec::kPatternTable;
    st32(ctx.r[4] + rec::kPatternTable, ctx.r[5]);
    rts(ctx);
}

// The current colour word goes into both colour words of the record: the
// body's resting colour is not read.
void f_06040DC8(SH2Context& ctx) {
    core_entry(ctx, r_06040DC8);
    const u32 obj = ctx.r[4];
    if (ctx.r[15] == 0) {
        ctx.r[0] = 0;
        rts(ctx);
        return;
    }
    const u32 record = run_record(obj, exts16(ctx.r[5]));
    st16(record + rec::kPattern, ld16(obj + slot::kPattern));
    const u32 size = ld8(obj + slot::kSize);
    st8(record + rec::kKind, size != 0 ? size : kDefaultSize);
    st16(record + rec::kDrawMode, ld16(obj + slot::kDrawMode));
    st32(record + rec::kPatternTable, ctx.r[6]);
    const u32 colour = ld16(obj + slot::kColour);
    st16(record + rec::kNormalColour, colour);
    st16(record + rec::kColour, colour);
    ctx.r[0] = record;
    rts(ctx);
}

// Every record takes the body's depth; the body's own word is written even
// when the range of records is empty.
void f_06040C34(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06040C34);
    u32* r = ctx.r;
    const u32 obj = r[4];
    const i32 first = i32(exts16(r[5])), end = i32(exts16(r[6]));
    push(ctx, r[13]);
    const u32 z = ld32(obj + slot::kZ);
    push(ctx, z);
    const bool outside = i32(z) < kRangeNear || i32(z) > kRangeFar;
    auto mark = [&](u32 at) {
        const u32 w = ld16(at);
        st16(at, outside ? w | kRangeFlag : w & ~kRangeFlag);
    };
    mark(obj + slot::kColour);
    for (i32 i = first; i < end; i++) {
        if (i != first) branch_poll(ctx, tm);
        mark(run_record(obj, u32(i)) + rec::kColour);
    }
    r[15] += 4;
    r[13] = pop(ctx);
    rts(ctx);
}

void f_0604105C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604105C);
    u32* r = ctx.r;
    const u32 at = r_0604105C.address;
    enemies_bc::save(ctx, 13);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = run_record(r[14], exts16(r[5]));
    st16(r[15], r[6]);
    st16(r[15] + 4, r[7]);
    st16(r[13] + rec::kColour, ld16(r[14] + slot::kColour));
    st16(r[13] + rec::kNormalColour, ld16(r[14] + slot::kBaseColour));
    const u32 dx = enemies_bc::to_fixed(ctx, tm, ld16(r[15]), at + 0x2A);
    st32(r[13] + rec::kX, ld32(r[14] + slot::kX) + dx);
    const u32 dy = enemies_bc::to_fixed(ctx, tm, ld16(r[15] + 4), at + 0x3C);
    r[0] = ld32(r[14] + slot::kY) + dy;
    st32(r[13] + rec::kY, r[0]);
    st32(r[13] + rec::kZ, ld32(r[14] + slot::kZ));
    r[15] += 8;
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
