// Closing a play record at the end of a player's game (stage reached, score,
// play time, the play-time band and stage counters), and the play log: a
// ring of the last 120 records in the bookkeeping part, each slot a record
// image. Demo play writes nothing.
#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

// Turns a finished play into a closed record and then into a log slot. Two marks fill the low
// nibble of the stages byte and share close_record, which needs the start count stored when the
// play was opened; a third only sets a flag. The log writer copies a player's record into the next
// slot, and f_06004C98 turns a slot back into a record. Both log routines read the base from
// kBackupAreaBase, so it must have been stored before.
Routine r_06004C98{module, 0x06004C98, f_06004C98, 68};
Routine r_060053E8{module, 0x060053E8, f_060053E8, 29};
Routine r_06005422{module, 0x06005422, f_06005422, 65};
Routine r_060054A4{module, 0x060054A4, f_060054A4, 15};
Routine r_060054C2{module, 0x060054C2, f_060054C2, 49};

namespace {
u32 slot_address(u32 base, u32 index) {
    return base + area::kPlayLog + area::kRecordImageSize * index;
}

// The marks' shared tail: score, end count, play time, the two counters and
// the bookkeeping refresh, whose return is the mark's.
void close_record(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    // Both are taken before any call, because r4 is reloaded below with counter addresses.
    const u32 p = r[4] & 0xFFFF, rec = player_record(r[4]);
    push(ctx, ctx.pr);
    st32(rec + record::kScore, ld32(kPlayerScores + 4 * p));
    const u32 end = service_call(ctx, tm, service::kTimeCount, at + 0x10);
    st32(kPlayEndCounts + 4 * p, end);
    // The unsigned difference stays right when the count wraps between start and end. The record
    // keeps a quarter of it in 16 bits: 1000 counts are stored as 250.
    const u32 d = end - ld32(kPlayStartCounts + 4 * p);
    st16(rec + record::kPlayTime, d >> 2);
    u32 band = 0;
    // Counts the thresholds at or below d, with a zero threshold ending the table early: for 100,
    // 200, 0 and d = 150 the band is 1. The band can equal kPlayTimeBandCount, so there is one
    // counter more than there are thresholds.
    while (band < kPlayTimeBandCount) {
        const u32 threshold = ld32(kPlayTimeBands + 4 * band);
        if (threshold == 0 || threshold > d) break;
        band++;
        branch_poll(ctx, tm);
    }
    const u32 base = area_base(ctx, tm, at + 0x30);
    st32(kBackupAreaBase, base);
    r[4] = base + area::kPlayTimeCounters + 4 * band;
    polled_call(ctx, tm, f_0600505A, at + 0x3C);
    // Six counters per loop: loop 1, stage 2 selects counter 8, at byte offset 32.
    r[4] = base + area::kStageMarkCounters + 4 * (6 * ld32(kLoopCounter) + ld32(kStageCounter));
    polled_call(ctx, tm, f_0600505A, at + 0x4C);
    ctx.pr = pop(ctx);
    jump(ctx, f_06005020);
}
} // namespace

void f_06004C98(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004C98);
    push(ctx, ctx.pr);
    const u32 d = ctx.r[4], s = slot_address(ld32(kBackupAreaBase), ctx.r[5]);
    for (u32 k = 0; k < 4; k++)
        st8(d + k, ld8(s + image::kHeadBytes + 2 * k));
    st32(d + record::kScore, lane_service(ctx, tm, lane::kRead32, s + image::kScore, 0, 0x06004CE2));
    st16(d + record::kPlayTime, lane_service(ctx, tm, lane::kRead16, s + image::kPlayTime, 0, 0x06004CF4));
    for (u32 k = 0; k < 3; k++)
        st8(d + record::kName + k, ld8(s + image::kName + 2 * k));
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060053E8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060053E8);
    if (demo_play()) return rts(ctx);
    const u32 rec = player_record(ctx.r[4]);
    // The high nibble holds the starting stage, and the OR relies on an empty low nibble: loop 1,
    // stage 2 adds 0xA.
    st8(rec + record::kStages,
        ld8(rec + record::kStages) | (ld32(kLoopCounter) & 1) << 3 | (ld8(kStageCounterLow) & 7));
    close_record(ctx, tm, 0x06005350);
}

void f_06005422(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06005422);
    if (demo_play()) return rts(ctx);
    const u32 rec = player_record(ctx.r[4]);
    const u32 s = ld8(rec + record::kStages);
    // An empty high nibble gives 0xFF. Otherwise the stage before the current one is merged in,
    // since adding 255 is minus one modulo 8: 0x10 at loop 0, stage 3 becomes 0x12.
    if ((s & 0xF0) == 0)
        st8(rec + record::kStages, 0xFF);
    else
        st8(rec + record::kStages, s | (ld32(kLoopCounter) & 1) << 3 | ((ld8(kStageCounterLow) + 255) & 7));
    close_record(ctx, tm, 0x06005350);
}

void f_060054A4(SH2Context& ctx) {
    core_entry(ctx, r_060054A4);
    if (demo_play()) return rts(ctx);
    const u32 rec = player_record(ctx.r[4]);
    st8(rec + record::kFlags, ld8(rec + record::kFlags) | record::kTakenOut);
    rts(ctx);
}

void f_060054C2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060054C2);
    if (demo_play()) return rts(ctx);
    push(ctx, ctx.pr);
    const u32 base = ld32(kBackupAreaBase);
    u32 n = ld8(base + area::kPlayLogNext);
    // The wrap happens on the next write, not when the index is stored: slot 119 leaves 120
    // behind, and the following call uses slot 0 and leaves 1.
    if (n >= area::kPlayLogRecords) n = 0;
    // Must come before r4 is overwritten, as r4 still carries the player number.
    ctx.r[5] = player_record(ctx.r[4]);
    ctx.r[4] = slot_address(base, n);
    polled_call(ctx, tm, f_06004BE0, 0x060054F8);
    st8(base + area::kPlayLogNext, n + 1);
    ctx.pr = pop(ctx);
    jump(ctx, f_06005020);
}

} // namespace p_stv
