// Top-ten and stage tables, best score first (unsigned); a new record goes
// below every entry with the same score. A look-up compares everything but
// the initials and the date, so a record is found again after its initials
// were typed in.
#include "recompiled/saturn/mnk/main_loop/top_ten.h"

#include "recompiled/saturn/mnk/main_loop/table_offsets.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Keeps a score-ranked table in emulated memory, with the address of a record passed in r4 and an
// entry index or -1 returned in r0. f_06006948 inserts a finished record by score, f_06006A54 and
// f_06006ACC share find to locate a record again, and f_06006B50 picks one of those two by the
// mode byte and copies the initials into the entry found. A look-up sees just what the table
// already holds, so the record must be entered first and its compared fields left unchanged in
// between.
Routine r_06006948{module, 0x06006948, f_06006948, 134};
Routine r_06006A54{module, 0x06006A54, f_06006A54, 60};
Routine r_06006ACC{module, 0x06006ACC, f_06006ACC, 66};
Routine r_06006B50{module, 0x06006B50, f_06006B50, 70};

using namespace saves;

namespace {
// Records that never enter a top-ten table: the game over of a stage play,
// a play joined in progress, a player start mark.
constexpr u32 kBarredFlags = 0x64;

// r0 = the first of n entries from table that matches the record at r4, or -1.
void find(SH2Context& ctx, const Timing& tm, u32 table, u32 n) {
    u32* r = ctx.r;
    const u32 rec = r[4];
    for (u32 i = 0; i < n; i++) {
        const u32 e = table + kRecordSize * i;
        block(ctx, tm, 8);
        // The first field that differs ends the test, and block is called only for comparisons
        // really made: a difference in the flags passes 8, a full match 8 + 5 * 7 + 3 = 46.
        bool same = ld8(e + record::kFlags) == ld8(rec + record::kFlags);
        if (same) block(ctx, tm, 7), same = ld8(e + record::kStage) == ld8(rec + record::kStage);
        if (same) block(ctx, tm, 7), same = ld8(e + record::kHour) == ld8(rec + record::kHour);
        if (same) block(ctx, tm, 7), same = ld8(e + record::kMinute) == ld8(rec + record::kMinute);
        if (same) block(ctx, tm, 7), same = ld32(e + record::kScore) == ld32(rec + record::kScore);
        if (same) block(ctx, tm, 7), same = ld16(e + record::kPlayTime) == ld16(rec + record::kPlayTime);
        if (same) {
            block(ctx, tm, 3);
            r[0] = i;
            rts(ctx);
            return;
        }
        if (i + 1 < n) branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    r[0] = 0xFFFFFFFF;
    rts(ctx);
}

void copy_initials(SH2Context& ctx, const Timing& tm, u32 entry, u32 rec) {
    block(ctx, tm, 12);
    for (u32 k = 0; k < 3; k++)
        st8(entry + record::kInitials + k, ld8(rec + record::kInitials + k));
}
} // namespace

void f_06006948(SH2Context& ctx) {
    enter(ctx, r_06006948);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 rec = r[4];
    block(ctx, tm, 8);
    // One bit of the mask is enough to bar the record; the table and the top score then stay as
    // they were.
    if (ld8(rec + record::kFlags) & kBarredFlags) {
        block(ctx, tm, 3);
        r[0] = 0xFFFFFFFF;
        rts(ctx);
        return;
    }
    block(ctx, tm, 12);
    const u32 table = current_top_ten();
    const u32 score = ld32(rec + record::kScore);
    u32 place = 0;
    for (; place < kTopTenEntries; place++) {
        block(ctx, tm, 9);
        // The strict compare puts ties below: against 900, 700, 700, 500 a new 700 stops at the
        // 500 and takes place 3.
        if (ld32(table + kRecordSize * place + record::kScore) < score) break;
        branch_poll(ctx, tm);
    }
    if (place == kTopTenEntries) {
        block(ctx, tm, 3);
        r[0] = 0xFFFFFFFF;
        rts(ctx);
        return;
    }
    // Works up from the last entry so that an entry is copied before it is overwritten; the old
    // last one drops out. For place 7, entry 8 moves to 9, then 7 to 8. For place 9 the loop does
    // not run and the record replaces the last entry.
    for (u32 j = kTopTenEntries - 1; j > place; j--) {
        block(ctx, tm, 20);
        copy_record(table + kRecordSize * j, table + kRecordSize * (j - 1));
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 18);
    copy_record(table + kRecordSize * place, rec);
    // Only a new first place can raise the best score, so the separate copy is refreshed just
    // here.
    if (place == 0) {
        block(ctx, tm, 5);
        st32(kTopScore, ld32(table + record::kScore));
    }
    block(ctx, tm, 3);
    r[0] = place;
    rts(ctx);
}

void f_06006A54(SH2Context& ctx) {
    enter(ctx, r_06006A54);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 8);
    find(ctx, tm, current_top_ten(), kTopTenEntries);
}

void f_06006ACC(SH2Context& ctx) {
    enter(ctx, r_06006ACC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 14);
    const u32 table = current_stage_table();
    find(ctx, tm, table, kStageEntries);
}

void f_06006B50(SH2Context& ctx) {
    enter(ctx, r_06006B50);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 rec = r[14] = r[4];
    const u32 mode = ld8(kModeByte);
    if (mode == kModeTopTenEntry) {
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        // The look-up takes the record from r4, which still holds it. A result of -1 fails the
        // signed test below, so no entry is written.
        call(ctx, f_06006A54, 0x06006B6A);
        block(ctx, tm, 3);
        if (i32(r[0]) >= 0) copy_initials(ctx, tm, current_top_ten() + kRecordSize * r[0], rec);
    } else if (block(ctx, tm, 3), mode == kModeStageEntry) {
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        call(ctx, f_06006ACC, 0x06006BA2);
        block(ctx, tm, 3);
        if (i32(r[0]) >= 0) copy_initials(ctx, tm, current_stage_table() + kRecordSize * r[0], rec);
    }
    // Other modes arrive here without touching a table. The pops mirror the pushes in reverse
    // order.
    block(ctx, tm, 7);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
