// The ship selection's line-scroll table (one record per 8-line band of the
// picture) and the copy of ship blocks into NBG1's pattern-name table.
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

// Declared here: their subsystems' headers bring names that clash with this file's.
void f_0605B2F4(SH2Context& ctx);
void f_0605D17E(SH2Context& ctx);

Routine r_06009948{module, 0x06009948, f_06009948, 40};
Routine r_060099A2{module, 0x060099A2, f_060099A2, 44};
Routine r_06009A04{module, 0x06009A04, f_06009A04, 38};
Routine r_06009A58{module, 0x06009A58, f_06009A58, 56};

namespace {
constexpr u32 kPlainIncrement = 0x00010000;
constexpr u32 kBlockZeroOffset = 0x804;
constexpr u32 kShipBlockBytes = 0x180;

u32 record(u32 index) {
    return kLineScrollTable + kLineScrollRecordSize * index;
}
} // namespace

// Every band shows its own lines of the plane, unmoved and unstretched.
void f_06009948(SH2Context& ctx) {
    enter(ctx, r_06009948);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    push(ctx, ctx.pr);
    block(ctx, tm, 12);
    for (u32 i = 0; i < kLineScrollRecords; i++) {
        const u32 at = record(i);
        st32(at, 0);
        block(ctx, tm, 4);
        ctx.r[4] = 8 * i;
        polled_call(ctx, tm, f_0605B2F4, 0x0600996E);
        block(ctx, tm, 14);
        st32(at + 4, ctx.r[0]);
        st32(at + 8, kPlainIncrement);
        if (i + 1 < kLineScrollRecords) branch_poll(ctx, tm);
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// r4 first record, r5 count, r6 horizontal scroll, r7 first vertical scroll,
// stack long the increment, read again for every record.
void f_060099A2(SH2Context& ctx) {
    enter(ctx, r_060099A2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 first = ctx.r[4], count = ctx.r[5], horizontal = ctx.r[6], vertical = ctx.r[7];
    const u32 increment_at = ctx.r[15];
    block(ctx, tm, 8);
    if (i32(count) <= 0) {
        block(ctx, tm, 2);
        return rts(ctx);
    }
    push(ctx, ctx.pr);
    for (u32 k = 0; k < count; k++) {
        const u32 at = record(first + k);
        block(ctx, tm, 6);
        ctx.r[4] = 8 * k;
        polled_call(ctx, tm, f_0605B2F4, 0x060099D2);
        block(ctx, tm, 16);
        st32(at, horizontal);
        st32(at + 4, vertical + ctx.r[0]);
        st32(at + 8, ld32(increment_at));
        if (k + 1 < count) branch_poll(ctx, tm);
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Player r4's picture area back to plain records.
void f_06009A04(SH2Context& ctx) {
    enter(ctx, r_06009A04);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = exts8(ctx.r[4]);
    push(ctx, ctx.pr);
    block(ctx, tm, 10);
    const u32 start = ld32(kPlayerBandStart + 4 * p);
    const u32 count = ld32(kPlayerBandCount + 4 * p);
    ctx.r[4] = 8 * start;
    polled_call(ctx, tm, f_0605B2F4, 0x06009A1E);
    block(ctx, tm, 12);
    push(ctx, kPlainIncrement);
    set_arguments(ctx, start, count, 0, ctx.r[0]);
    polled_call(ctx, tm, f_060099A2, 0x06009A30);
    block(ctx, tm, 6);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Ship block r5 (0 to 3) into area r4 of NBG1's pattern-name table.
void f_06009A58(SH2Context& ctx) {
    enter(ctx, r_06009A58);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 area = exts8(ctx.r[4]), ship = exts8(ctx.r[5]);
    push(ctx, ctx.pr);
    block(ctx, tm, 22);
    const u32 data = item_data(kSelectItemTable + 8);
    block(ctx, tm, 8);
    const u32 source = ship == 0 ? data + kBlockZeroOffset : data + ld32(kShipBlockSource + 4 * (ship - 1));
    block(ctx, tm, 10);
    const u32 target = ld32(kNbg1FirstPlane) + ld32(kShipBlockTarget + 4 * area);
    set_arguments(ctx, target, source, kShipBlockBytes);
    polled_call(ctx, tm, f_0605D17E, 0x06009AB8);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
