// The players' play records: freed together after a game, opened at a play
// start with its clock time, stage and ship, and counted in the bookkeeping
// part by hour of day, by ship and (for starts the firmware marks) by stage.
// Demo play records nothing.
#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

Routine r_060050A0{module, 0x060050A0, f_060050A0, 16};
Routine r_060050C0{module, 0x060050C0, f_060050C0, 237};
Routine r_060052CA{module, 0x060052CA, f_060052CA, 45};

namespace {
// Two BCD digits, the tens held to their limit before the sum is clamped;
// units above 9 are added as they are.
u32 clock_value(u32 bcd, u32 tens_limit, u32 limit) {
    const u32 tens = bcd >> 4, units = bcd & 15;
    const u32 v = (tens > tens_limit ? tens_limit : tens) * 10 + units;
    return v > limit ? limit : v;
}
} // namespace

void f_060050A0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060050A0);
    for (u32 a = kPlayRecords; a < kRankingTable; a += kRecordSize) {
        st8(a + record::kFlags, 0);
        if (a + kRecordSize < kRankingTable) branch_poll(ctx, tm);
    }
    st16(kPlayOptionFlags, 0);
    rts(ctx);
}

void f_060050C0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060050C0);
    u32* r = ctx.r;
    if (demo_play()) {
        r[0] = kDemoPlayMode;
        return rts(ctx);
    }
    push(ctx, ctx.pr);
    const u32 given = r[4], p = r[4] & 0xFFFF, rec = player_record(r[4]), ship = r[6] & record::kShipBits;
    const u32 status = ld8(kFirmwareStatusBuffer + p);
    st8(rec + record::kFlags, record::kInUse | (status & 1) << 6 | (r[5] & 1) << 5 | (p & 1) << 4 | ship);
    st8(rec + record::kStages, ((ld32(kLoopCounter) & 1) * 8 + (ld32(kStageCounter) & 7)) * 16);
    st8(rec + record::kStartMinute, clock_value(ld8(ld32(kClockReadingPointer) + 1), 5, 59));
    const u32 hour = clock_value(ld8(ld32(kClockReadingPointer) + 2), 2, 23);
    st8(rec + record::kStartHour, hour);
    st32(rec + record::kScore, 0);
    st16(rec + record::kPlayTime, 0);
    for (u32 k = 0; k < 3; k++)
        st8(rec + record::kName + k, 0x20);
    st32(kPlayStartCounts + 4 * p, service_call(ctx, tm, service::kTimeCount, 0x06005218));
    st32(kBackupAreaBase, area_base(ctx, tm, 0x06005228));
    r[4] = ld32(kBackupAreaBase) + area::kHourCounters + 4 * hour;
    polled_call(ctx, tm, f_0600505A, 0x06005238);
    if (ld8(kFirmwareStatusBuffer + p) != 0) {
        r[4] = ld32(kBackupAreaBase) + area::kStageStartCounters +
               4 * (6 * ld32(kLoopCounter) + ld32(kStageCounter));
        polled_call(ctx, tm, f_0600505A, 0x06005268);
    }
    r[4] = given;
    r[5] = ship;
    polled_call(ctx, tm, f_060052CA, 0x06005276);
    ctx.pr = pop(ctx);
    jump(ctx, f_06005020);
}

void f_060052CA(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060052CA);
    u32* r = ctx.r;
    if (demo_play()) return rts(ctx);
    push(ctx, ctx.pr);
    const u32 rec = player_record(r[4]), ship = r[5] & record::kShipBits;
    st32(kBackupAreaBase, area_base(ctx, tm, 0x060052E2));
    st8(rec + record::kFlags, ld8(rec + record::kFlags) | ship);
    ctx.pr = pop(ctx);
    if (ship == 0) return rts(ctx);
    r[4] = ld32(kBackupAreaBase) + area::kShipCounters + 4 * (ship - 1);
    jump(ctx, f_0600505A);
}

} // namespace p_stv
