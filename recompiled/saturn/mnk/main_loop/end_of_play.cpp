// End of a play: the records into their tables, the places for the
// name-entry screen (ship word bits 2 and 3, entry_positions), and the
// front end's unlocks. Only the normal game's end writes a save.
#include "recompiled/saturn/mnk/main_loop/end_of_play.h"

#include "recompiled/saturn/mnk/main_loop/calendar.h"
#include "recompiled/saturn/mnk/main_loop/save_write.h"
#include "recompiled/saturn/mnk/main_loop/table_offsets.h"
#include "recompiled/saturn/mnk/main_loop/top_ten.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Puts finished play records into score tables held in game memory and works out what the front
// end may offer next. f_06006DF4 handles both players' records for the top-ten table, while
// f_06006CDC puts player 0's record into one stage table; both report a place through kShipWord
// bits and kEntryPositions. f_06006EC6 raises the stage counts in kStageProgress, and f_06006F7C
// later turns those counts, the score total and the days elapsed into cleared lock bits and a
// stage limit. Progress must therefore be updated before the unlock step if a new clear is to
// count. Results pass between the routines through fixed memory addresses, not C++ variables.
Routine r_06006CDC{module, 0x06006CDC, f_06006CDC, 140};
Routine r_06006DF4{module, 0x06006DF4, f_06006DF4, 87};
Routine r_06006EA2{module, 0x06006EA2, f_06006EA2, 4};
Routine r_06006EAA{module, 0x06006EAA, f_06006EAA, 14};
Routine r_06006EC6{module, 0x06006EC6, f_06006EC6, 91};
Routine r_06006F7C{module, 0x06006F7C, f_06006F7C, 103};

using namespace saves;

namespace {
constexpr u32 kPlacePlayer0 = 0x0004;
constexpr u32 kPlacePlayer1 = 0x0008;
constexpr u32 kDaysToUnlockAll = 50;
constexpr u32 kUnlockEntrySize = 12;
constexpr u32 kPresetLocksOffset = 4; // of preset_locks in option_bits

// Mask 0xFFF3 drops only bits 2 and 3; the rest of the ship word belongs to other uses and must
// survive.
inline void clear_places() {
    st16(kShipWord, ld16(kShipWord) & 0xFFF3);
}
inline void set_ship_bits(u32 bits) {
    st16(kShipWord, ld16(kShipWord) | bits);
}
} // namespace

void f_06006DF4(SH2Context& ctx) {
    enter(ctx, r_06006DF4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);

    // 1. Every record in use into the top-ten table, player 0 first.
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 6);
        r[14] = kPlayRecords + kRecordSize * p;
        if (ld8(r[14] + record::kFlags) & 0x80) {
            block(ctx, tm, 3);
            r[4] = r[14];
            branch_poll(ctx, tm);
            call(ctx, f_06006948, p == 0 ? 0x06006E0E : 0x06006E22);
        }
    }

    // 2. No places yet.
    block(ctx, tm, 12);
    // Places are looked up only after both insertions, so the answers describe the finished table.
    // The bits and positions are reset first because the loop below only sets bits, and skips a
    // record not in use.
    clear_places();
    st8(kEntryPositions + 1, 0xFF);
    st8(kEntryPositions, 0xFF);

    // 3-4. Each record's place, found again.
    const u32 rets[2] = {0x06006E4A, 0x06006E6E};
    const u32 bits[2] = {kPlacePlayer0, kPlacePlayer1};
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 6);
        const u32 rec = kPlayRecords + kRecordSize * p;
        if (ld8(rec + record::kFlags) & 0x80) {
            block(ctx, tm, 3);
            r[4] = rec;
            branch_poll(ctx, tm);
            call(ctx, f_06006A54, rets[p]);
            block(ctx, tm, 8);
            st8(kEntryPositions + p, r[0]);
            // The answer is read back as a signed byte: 0 is the first place and sets the bit,
            // while 0xFF reads as -1 and leaves it clear.
            if (i32(lds8(kEntryPositions + p)) >= 0) {
                block(ctx, tm, 7);
                set_ship_bits(bits[p]);
            }
        }
    }

    // 5. A place taken is saved while the settings may be written.
    block(ctx, tm, 7);
    if ((ld16(kShipWord) & (kPlacePlayer0 | kPlacePlayer1)) != 0 && ld8(kSaveEnableSettings) != 0) {
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        call(ctx, f_060059FC, 0x06006E9A);
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Insertion into a five-entry table kept in descending score order. The record's in-use flag is
// not tested here, so player 0's record must already be filled in.
void f_06006CDC(SH2Context& ctx) {
    enter(ctx, r_06006CDC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push(ctx, r[14]);
    push(ctx, ctx.macl);
    clear_places();
    block(ctx, tm, 20);
    // A difficulty group is 480 bytes, six tables of 80. Difficulty 1 and stage number 2 give 480
    // + 160 = 640 bytes past kScoresSave. Both products are cut to signed 16 bits, so the indices
    // must stay small.
    ctx.macl = u32(i32(i16(ld16(kDifficultyWord)))) * kStageGroupSize;
    const u32 g = exts16(ctx.macl);
    ctx.macl = u32(i32(i16(u16(ld32(kStageNumber))))) * kStageTableSize;
    const u32 table = r[14] = kScoresSave + g + exts16(ctx.macl);
    const u32 rec = kPlayRecords;
    for (u32 i = 0; i < kStageEntries; i++) {
        block(ctx, tm, 10);
        // The comparison is strict and unsigned: a tie goes below the older entry, and a score of
        // 0 is not entered.
        if (ld32(rec + record::kScore) > ld32(table + kRecordSize * i + record::kScore)) {
            // Moving from the bottom up copies each entry before it is overwritten. For i = 2,
            // entry 3 goes to 4 and 2 to 3; the old entry 4 is lost.
            for (u32 j = kStageEntries - 1; j > i; j--) {
                block(ctx, tm, 20);
                copy_record(table + kRecordSize * j, table + kRecordSize * (j - 1));
                branch_poll(ctx, tm);
            }
            block(ctx, tm, 26);
            copy_record(table + kRecordSize * i, rec);
            st8(kEntryPositions, i);
            set_ship_bits(kPlacePlayer0);
            // Stopping here keeps the record from being inserted again further down.
            break;
        }
        if (i + 1 < kStageEntries) branch_poll(ctx, tm);
    }
    block(ctx, tm, 6);
    ctx.macl = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06006EA2(SH2Context& ctx) {
    enter(ctx, r_06006EA2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 5);
    // The index is added unscaled and without a range check.
    ctx.r[0] = kScreenPassCounts + ctx.r[4];
    rts(ctx);
}

void f_06006EAA(SH2Context& ctx) {
    enter(ctx, r_06006EAA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 16);
    // Only the first entry's score is read, so the table must be sorted with the best on top.
    // Difficulty 2 selects offset 320.
    ctx.macl = u32(i32(i16(ld16(kDifficultyWord)))) * kTopTenTableSize;
    st32(kTopScore, ld32(kTopTenTables + record::kScore + exts16(ctx.macl)));
    rts(ctx);
}

void f_06006EC6(SH2Context& ctx) {
    enter(ctx, r_06006EC6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 14);
    const u32 n = ld32(kStageNumber) + 1;
    // The cap of 6 keeps the count inside its three-bit field.
    const u32 c = n < 6 ? n : 6;
    // Bits 0 to 2 hold the furthest count over all loops. With stage number 3 and a stored 2, n is
    // 4 and the field becomes 4.
    if ((ld8(kStageProgress) & 7) < n) {
        block(ctx, tm, 10);
        st8(kStageProgress, (ld8(kStageProgress) & 0xF8) | c);
    }
    block(ctx, tm, 6);
    // Bits 4 to 6 hold a separate count for plays past loop 0. A byte of 0x24 with n = 3 keeps its
    // low 4 and becomes 0x34.
    if (ld32(kLoopNumber) != 0) {
        block(ctx, tm, 8);
        if (((ld8(kStageProgress) >> 4) & 7) < n) {
            block(ctx, tm, 12);
            st8(kStageProgress, (ld8(kStageProgress) & 0x8F) | (c & 7) << 4);
        }
    }
    block(ctx, tm, 2);
    rts(ctx);
}

void f_06006F7C(SH2Context& ctx) {
    enter(ctx, r_06006F7C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);

    // 1-3. Days since the creation day; a clock before it changes nothing.
    st32(kClockReading, ld32(kSmpcClockReading));
    branch_poll(ctx, tm);
    call(ctx, f_06005D40, 0x06006F92);
    block(ctx, tm, 6);
    const u32 today = r[0];
    const u32 created = ld32(kCreationDay);
    // The guard comes before the unsigned subtraction, which would otherwise wrap to a huge day
    // count and release everything.
    if (today >= created) {
        const u32 days = r[13] = today - created;
        block(ctx, tm, 4);
        // Day 50 still takes the gradual path; day 51 is the first to release all.
        if (days > kDaysToUnlockAll) {
            // 4. Everything released.
            block(ctx, tm, 10);
            st8(kLockByte, 0);
            st8(kPresetLocks, 0);
            st8(kStageLimit, 5);
        } else {
            // 5. The stage limit from the stages cleared.
            block(ctx, tm, 16);
            const u32 progress = ld8(kStageProgress);
            const u32 lo = progress & 7, hi = (progress >> 4) & 7;
            // A later-loop count that has caught up with the overall one opens one stage more:
            // 0x33 gives 4, 0x34 also gives 4, and 0x00 gives 1.
            u32 limit = hi >= lo ? hi + 1 : lo;
            if (limit >= 5) limit = 5;
            // The limit is only raised on this path, so an earlier release is kept.
            if (i32(lds8(kStageLimit)) < i32(limit)) {
                block(ctx, tm, 3);
                st8(kStageLimit, limit);
            }
            // 6. The unlock table: the first entry always, then while the
            // score threshold is not 0.
            u32 entry = r[14] = kUnlockTable;
            while (true) {
                block(ctx, tm, 12);
                // An entry holds a score threshold, a day threshold at +4, an option byte offset
                // at +8 and a bit mask at +9. Exceeding either threshold is enough; equalling it
                // is not.
                if (ld32(kScoreTotal) > ld32(entry) || days > ld32(entry + 4)) {
                    block(ctx, tm, 22);
                    const u32 offset = ld8(entry + 8);
                    const u32 byte = kOptionBits + offset;
                    // A cleared bit means released, so repeating this on a later run changes
                    // nothing. Mask 0x06 turns 0x0F into 0x09.
                    st8(byte, ld8(byte) & ~ld8(entry + 9));
                    st8(kLockByte, ld8(kLockByte) & 0x7F);
                    if (offset == kPresetLocksOffset) {
                        block(ctx, tm, 5);
                        st8(kLockByte, ld8(kLockByte) & 0xFE);
                    }
                }
                block(ctx, tm, 5);
                entry += kUnlockEntrySize;
                // A zero score threshold ends the table, so an entry released by days alone needs
                // a nonzero score there unless it comes first.
                if (ld32(entry) == 0) break;
                branch_poll(ctx, tm);
            }
        }
    }
    block(ctx, tm, 7);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
