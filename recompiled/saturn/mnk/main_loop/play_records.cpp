// Play records and time stamps. Every clock field is read through
// clock_reading_copy after a fresh copy of clock_reading, so the fields of one
// copy come from one complete record. Statistics counters are 16-bit and wrap.
#include "recompiled/saturn/mnk/main_loop/play_records.h"

#include "recompiled/saturn/mnk/main_loop/backup_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600637A{module, 0x0600637A, f_0600637A, 16};
Routine r_0600639A{module, 0x0600639A, f_0600639A, 35};
Routine r_060063E0{module, 0x060063E0, f_060063E0, 35};
Routine r_060064A0{module, 0x060064A0, f_060064A0, 42};
Routine r_060064F4{module, 0x060064F4, f_060064F4, 234};
Routine r_060066C8{module, 0x060066C8, f_060066C8, 39};
Routine r_06006716{module, 0x06006716, f_06006716, 103};

using namespace saves;

namespace {
constexpr u32 kSecondsPerDay = 86400;
constexpr u32 kTotalSaturated = 0xFFFFFFF0;

// Two BCD digits with the tens limited first and the result after.
void normalise(SH2Context& ctx, u32 tens_limit, u32 limit) {
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    r[2] = (r[4] >> 4) & 15;
    r[3] = r[4] & 15;
    if (r[2] > tens_limit) {
        block(ctx, tm, 1);
        r[2] = tens_limit;
    }
    block(ctx, tm, 9);
    r[0] = 10 * r[2] + r[3];
    ctx.t = r[0] > limit;
    if (r[0] > limit) {
        block(ctx, tm, 1);
        r[0] = limit;
    }
    block(ctx, tm, 3);
    rts(ctx);
}

// Adds 1 to a 16-bit counter.
inline void count(u32 a) {
    st16(a, ld16(a) + 1);
}

// The counter index of the stage-state byte and the stage number: 12 x b is
// truncated to a signed byte before it is added.
inline u32 stage_index(u32 base) {
    const u32 b = exts8(ld8(kStageStateByte));
    return base + exts8(12 * b) + 2 * ld32(kStageNumber);
}

inline bool demonstration() {
    return ld8(kModeByte) == kModeDemonstration;
}
} // namespace

void f_0600637A(SH2Context& ctx) {
    enter(ctx, r_0600637A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 14);
    st8(kPlayRecords + record::kFlags, 0);
    st8(kPlayRecords + kRecordSize + record::kFlags, 0);
    st16(kPlayerFlagWord, 0);
    rts(ctx);
}

void f_0600639A(SH2Context& ctx) {
    enter(ctx, r_0600639A);
    normalise(ctx, 5, 59);
}
void f_060063E0(SH2Context& ctx) {
    enter(ctx, r_060063E0);
    normalise(ctx, 2, 23);
}

void f_060064A0(SH2Context& ctx) {
    enter(ctx, r_060064A0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    st32(kClockReading, ld32(kSmpcClockReading));
    r[4] = ld8(ld32(kClockReading) + clock::kSecond);
    branch_poll(ctx, tm);
    call(ctx, f_0600639A, 0x060064BA);
    block(ctx, tm, 5);
    r[14] = r[0];
    r[4] = ld8(ld32(kClockReading) + clock::kMinute);
    branch_poll(ctx, tm);
    call(ctx, f_0600639A, 0x060064C6);
    block(ctx, tm, 6);
    ctx.macl = 60 * r[0];
    r[14] += ctx.macl;
    r[4] = ld8(ld32(kClockReading) + clock::kHour);
    branch_poll(ctx, tm);
    call(ctx, f_060063E0, 0x060064D6);
    block(ctx, tm, 14);
    ctx.macl = 3600 * r[0];
    r[0] = r[14] + ctx.macl;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060064F4(SH2Context& ctx) {
    enter(ctx, r_060064F4);
    open_play_record(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain));
}

void open_play_record(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    // 1. Nothing in the demonstration play.
    block(ctx, tm, 6);
    if (demonstration()) {
        block(ctx, tm, 2);
        rts(ctx);
        return;
    }
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 p = r[4] & 0xFFFF;
    const u32 rec = r[14] = record_of(r[4]);
    const u32 ship = r[13] = r[6] & 3;
    r[11] = r[4];

    // 2-4. Flag byte and the start nibble of the stage byte.
    block(ctx, tm, 24);
    const u32 marks = ld8(kPlayerStartMarks + p);
    st8(rec + record::kFlags, 0x80 | (marks & 1) << 6 | (r[5] & 1) << 5 | (p & 1) << 4 | ship);
    st8(rec + record::kStage, (ld32(kLoopNumber) & 1) << 7 | (ld32(kStageNumber) & 7) << 4);

    // 5. Start hour and minute from the first copy.
    block(ctx, tm, 6);
    st32(kClockReading, ld32(kSmpcClockReading));
    r[4] = ld8(ld32(kClockReading) + clock::kMinute);
    branch_poll(ctx, tm);
    call(ctx, f_0600639A, 0x06006556);
    block(ctx, tm, 5);
    st8(rec + record::kMinute, r[0]);
    r[4] = ld8(ld32(kClockReading) + clock::kHour);
    branch_poll(ctx, tm);
    call(ctx, f_060063E0, 0x06006562);
    const u32 hour = r[12] = r[0];
    block(ctx, tm, 3);
    st8(rec + record::kHour, hour);

    // 6. Score, play time and blank initials.
    block(ctx, tm, 14);
    st32(rec + record::kScore, 0);
    st16(rec + record::kPlayTime, 0);
    st8(rec + record::kInitials, 0x40);
    st8(rec + record::kInitials + 1, 0x40);
    st8(rec + record::kInitials + 2, 0x40);

    // 7. The start stamp from a second copy.
    branch_poll(ctx, tm);
    call(ctx, f_060064A0, 0x06006586);
    block(ctx, tm, 5);
    st32(kStartStamps + 4 * p, r[0]);

    // 8-9. The start counters.
    block(ctx, tm, 8);
    count(kStartHourCounts + 2 * hour);
    block(ctx, tm, 5);
    if (ld8(kPlayerStartMarks + p) != 0) {
        block(ctx, tm, 14);
        count(stage_index(kStartStageCounts));
    }

    // 10. The date, through the copy the stamp left.
    block(ctx, tm, 40);
    const u32 a = ld32(kClockReading);
    const u32 y1 = ld8(a + clock::kYearHigh), y0 = ld8(a + clock::kYearLow);
    ctx.macl = 1000 * ((y1 >> 4) & 15);
    u32 year = ctx.macl;
    ctx.macl = 100 * (y1 & 15);
    year += ctx.macl;
    ctx.macl = 10 * ((y0 >> 4) & 15);
    year += ctx.macl + (y0 & 15);
    st8(rec + record::kYear, year - 1980);
    st8(rec + record::kMonth, ld8(a + clock::kMonth) & 0x0F);
    block(ctx, tm, 10);
    const u32 d = ld8(a + clock::kDay);
    ctx.macl = 10 * ((d >> 4) & 15);
    st8(rec + record::kDay, ctx.macl + (d & 15));

    // 11. Into the ship mark.
    block(ctx, tm, 16);
    r[4] = r[11];
    r[5] = ship;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, f_060066C8);
}

void f_060066C8(SH2Context& ctx) {
    enter(ctx, r_060066C8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    if (demonstration()) {
        block(ctx, tm, 2);
        rts(ctx);
        return;
    }
    block(ctx, tm, 14);
    const u32 rec = record_of(r[4]);
    const u32 ship = r[5] & 3;
    st8(rec + record::kFlags, ld8(rec + record::kFlags) | ship);
    if (ship != 0) {
        block(ctx, tm, 12);
        count(kEventCounts + 2 * (ship - 1));
    }
    block(ctx, tm, 2);
    rts(ctx);
}

void f_06006716(SH2Context& ctx) {
    enter(ctx, r_06006716);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 18);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 p = r[12] = r[4] & 0xFFFF;
    const u32 rec = r[14] = r[5];

    // 1-2. The final score, and the total that saturates below 2^32.
    const u32 score = ld32(kPlayerScores + 4 * p);
    st32(rec + record::kScore, score);
    block(ctx, tm, 8);
    const u32 total = ld32(kScoreTotal);
    const u32 sum = total + score;
    st32(kScoreTotal, sum < total ? kTotalSaturated : sum);

    // 3-5. The end stamp and the play time, 15 units a second.
    branch_poll(ctx, tm);
    call(ctx, f_060064A0, 0x0600674A);
    block(ctx, tm, 18);
    const u32 end = r[0];
    st32(kEndStamps + 4 * p, end);
    const u32 start = ld32(kStartStamps + 4 * p);
    const u32 len = r[13] = end > start ? end - start : end - start + kSecondsPerDay;
    ctx.macl = 60 * len;
    st16(rec + record::kPlayTime, ctx.macl >> 2);

    // 6. The play-time class.
    u32 c = 0;
    while (true) {
        block(ctx, tm, 8);
        if (c >= 16) break;
        const u32 t = ld32(kPlayTimeThresholds + 4 * c);
        if (t == 0 || t > len) break;
        block(ctx, tm, 2);
        c++;
        branch_poll(ctx, tm);
    }
    // Past the sixteenth threshold the count lands on the word after the
    // table, the first start-hour counter, as the game does.
    block(ctx, tm, 8);
    count(kPlayTimeCounts + 2 * c);

    // 7. The end counter, by the stage being played now.
    block(ctx, tm, 28);
    count(stage_index(kEndStageCounts));
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
