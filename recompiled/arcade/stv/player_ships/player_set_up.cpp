// A player entering a game: lives and the first extend threshold from the
// settings and, outside the demonstration, the start sound, the firmware's
// start report, a cleared score, the opened play record and its bookkeeping.
// The record start and the checksum refresh it ends in run as the set-up's
// own copies of those routines.
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_060194B8{module, 0x060194B8, f_060194B8, 56};

namespace {
using namespace ships;
constexpr u32 kStartSound = 0x8005;
constexpr u32 kEnterReport = 0x10;
constexpr u32 kExtendEntry = 12;

// Two BCD digits, the tens held to their limit before the sum is clamped.
u32 clock_value(u32 bcd, u32 tens_limit, u32 limit) {
    const u32 tens = bcd >> 4, units = bcd & 15;
    const u32 v = (tens > tens_limit ? tens_limit : tens) * 10 + units;
    return v > limit ? limit : v;
}

void checksum_refresh(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    if (lds8(kBookkeepingFaultFlag) == 0xFFFFFFFF) {
        r[0] = 0xFFFFFFFF;
        return rts(ctx);
    }
    push(ctx, ctx.pr);
    const u32 lane_entry = ld32(service::kLaneAccess);
    r[4] = ld32(kBackupAreaBase) + area::kPlayTimeCounters;
    r[5] = area::kBookkeepingBytes;
    polled_call(ctx, tm, f_06004E52, 0x06005036);
    const u32 sum = r[0];
    lane_call(ctx, tm, lane_entry, lane::kWrite32, ld32(kBackupAreaBase) + area::kBookkeepingChecksum, sum,
              0x06005044);
    r[0] = 0;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// r4 the player as given, r5 the continue flag, r6 the kind.
void record_start(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    if (demo_play()) {
        r[0] = kDemoPlayMode;
        return rts(ctx);
    }
    push(ctx, ctx.pr);
    const u32 given = r[4], p = r[4] & 0xFFFF, rec = player_record(r[4]), kind = r[6] & record::kShipBits;
    const u32 status = ld8(kFirmwareStatusBuffer + p);
    st8(rec + record::kFlags, record::kInUse | (status & 1) << 6 | (r[5] & 1) << 5 | (p & 1) << 4 | kind);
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
    r[5] = kind;
    polled_call(ctx, tm, f_060052CA, 0x06005276);
    ctx.pr = pop(ctx);
    checksum_refresh(ctx, tm);
}
} // namespace

void f_060194B8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060194B8);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12}, 8);
    st32(frame.base(), r[5]);
    st32(frame.base() + 4, r[6]);
    const u32 p = r[4] & 0xFFFF;
    if (!demo_play()) {
        sound(ctx, tm, kStartSound, 0x060194D8);
        r[4] = kEnterReport | p;
        service_call(ctx, tm, service::kPlayReport, 0x060194E4);
        st32(kPlayerScores + 4 * p, 0);
    }
    st8(kLives + p, ld8(kLivesSetting));
    st32(kExtend + 4 * p, ld32(kExtendTable + kExtendEntry * ld32(kExtendSetting)) & 0xFFFFFFFE);
    r[6] = ld32(frame.base() + 4);
    r[5] = ld32(frame.base());
    r[4] = p;
    frame.close();
    branch_poll(ctx, tm);
    record_start(ctx, tm);
}

} // namespace p_stv
