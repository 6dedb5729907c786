/*
 * Checks a two-record wave table, the command routines that act on it and on object slots, and a
 * separate single drift record. The fixture passes 56-byte records by value on the emulated stack
 * or a command code in a register, runs the routine, and reads the result back from work RAM.
 * Reset, append and commands share one count word, which decides where a record goes and which
 * records a command may change. The tests therefore set that count first, or reach it through
 * appends.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kPassed = 0x06002000; // where a caller puts a record by value

void put8(u32 address, u32 v) {
    put_bytes(address, {u8(v)});
}
u32 slot_at(u32 n) {
    return kObjectTable + n * kObjectSlotSize;
}
u32 record_at(u32 i) {
    return wave_work::kRecords + i * kByValueRecordBytes;
}
u32 record_flags(u32 i) {
    return get16(record_at(i) + wave_record::kFlags);
}

class WaveTableTest : public LargeEnemyTest {
  protected:
    // The routine called with a 56-byte record of longs base + i at the stack.
    void pass_record(SH2Fn f, u32 base) {
        // The stack pointer is aimed at the record itself, so the callee finds the 14 longs (56
        // bytes) where a by-value argument lies. It must come back unchanged, because the caller
        // owns that space.
        ctx.r[15] = kPassed;
        for (u32 i = 0; i < 14; i++)
            put32(kPassed + 4 * i, base + i);
        run(f);
        EXPECT_EQ(ctx.r[15], kPassed);
    }
    void command(SH2Fn f, u32 code) {
        ctx.r[4] = code;
        run(f, code);
    }
    // Since long i holds base + i, a shifted, swapped or half-copied record fails at the exact
    // long that is wrong.
    static void expect_record(u32 at, u32 base) {
        for (u32 i = 0; i < 14; i++)
            EXPECT_EQ(get32(at + 4 * i), base + i) << std::hex << at << " long " << i;
    }
};

TEST_F(WaveTableTest, reset_draws_the_alternation_bit_and_clears_count_and_counters_only) {
    // Both draws carry high bits that must be dropped: 0x80000001 & 1 gives 1 and 0x7FFFFFFE & 1
    // gives 0.
    for (u32 draw : {0x80000001u, 0x7FFFFFFEu}) {
        for (u32 k = 0; k < 4; k++)
            put16(wave_work::kCounters + 2 * k, 0xFFFD + k);
        put16(wave_work::kCount, 2);
        // Record 1, the volley timers and the split heading are filled beforehand because reset
        // must leave them alone; dropping the count to 0 is enough to retire the records.
        put32(record_at(1), 0x11223344);
        put32(wave_work::kVolleyTimers, 0x00050006);
        put16(wave_work::kSplitHeading, 0x77);
        calls().clear();
        queue(large_callee::kRandom, {draw});
        run(f_06042422);
        EXPECT_EQ(count(large_callee::kRandom), 1u);
        EXPECT_EQ(get32(wave_work::kAlternation), draw & 1);
        EXPECT_EQ(get16(wave_work::kCount), 0u);
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(get16(wave_work::kCounters + 2 * k), 0u);
        EXPECT_EQ(get32(record_at(1)), 0x11223344u);
        EXPECT_EQ(get32(wave_work::kVolleyTimers), 0x00050006u);
        EXPECT_EQ(get16(wave_work::kSplitHeading), 0x77u);
    }
}

TEST_F(WaveTableTest, appends_fill_records_in_order_and_a_third_changes_nothing) {
    pass_record(f_06042446, 0x10000);
    pass_record(f_06042446, 0x20000);
    // With the count already at 2 this append is refused: the count stays 2 and neither record
    // takes the 0x30000 pattern.
    pass_record(f_06042446, 0x30000);
    EXPECT_EQ(get16(wave_work::kCount), 2u);
    expect_record(record_at(0), 0x10000);
    expect_record(record_at(1), 0x20000);
    // A word that is still 0 here shows that the refused record did not spill into the volley
    // timers.
    EXPECT_EQ(get16(wave_work::kVolleyTimers), 0u);

    // After a reset the next append is record 0 again; record 1 keeps its bytes.
    queue(large_callee::kRandom, {0});
    run(f_06042422);
    pass_record(f_06042446, 0x40000);
    EXPECT_EQ(get16(wave_work::kCount), 1u);
    expect_record(record_at(0), 0x40000);
    expect_record(record_at(1), 0x20000);
}

TEST_F(WaveTableTest, commands_move_members_to_phase_two_and_or_into_the_flags) {
    struct Member {
        u32 slot, kind, phase;
    };
    // Near misses surround the movable members: slot 210 is in phase 0, 211 is already in phase 2,
    // 212 and 213 have kinds just outside C1 to C4, and 256 is one slot past the range that 255
    // still belongs to.
    const Member members[] = {
        {208, 0xC1, 1}, {209, 0xC2, 1}, {210, 0xC3, 0}, {211, 0xC4, 2},
        {255, 0xC2, 1}, {256, 0xC2, 1}, {212, 0xC5, 1}, {213, 0xC0, 1},
    };
    // In these cases the low byte picks the kind to move, with 0 taking C1 to C4, and a nonzero
    // high byte ORs the code's low two bits into the flags. So 0x01C2 moves kind C2 and ORs 2,
    // while 0x00C2 only moves. Exactly 0x00C0 zeroes the count; 0x01C0 does not.
    struct Case {
        u32 code;
        std::vector<u32> moved; // slots taken to phase 2
        u32 flags_or;           // ORed into both records
        u32 count_after;
    } cases[] = {
        {0x0000, {208, 209, 255}, 0, 2},
        {0x01C2, {209, 255}, 2, 2},
        {0x00C2, {209, 255}, 0, 2},
        {0xFFC1, {208}, 1, 2}, // a negative code still selects by its low byte
        {0x0102, {}, 2, 2},
        {0x0100, {}, 0, 2},
        {0x00C0, {}, 0, 0},
        {0x01C0, {}, 0, 2},
        {0x00C5, {}, 0, 2},
    };
    for (const Case& k : cases) {
        // Moved phases and ORed flags would carry over into the next case, so work RAM is wiped
        // and everything the routine reads, including the shadow plane pointer, is written again.
        std::memset(g_wram_h, 0, kWorkRamSize);
        put32(kShadowPlane1, kFrameEntry);
        put16(wave_work::kCount, 2);
        put16(record_at(0), 0x1010);
        put16(record_at(1), 0x0020);
        for (const Member& m : members) {
            put8(slot_at(m.slot), m.kind);
            put8(slot_at(m.slot) + slot::kPhase, m.phase);
            put16(slot_at(m.slot) + wave_slot::kLimitWord, 0x000F);
        }
        command(f_06041D06, k.code);
        for (const Member& m : members) {
            const bool moved = std::find(k.moved.begin(), k.moved.end(), m.slot) != k.moved.end();
            EXPECT_EQ(get8(slot_at(m.slot) + slot::kPhase), moved ? 2u : m.phase)
                << std::hex << k.code << " slot " << std::dec << m.slot;
            // The limit word is cleared together with the phase change, and a member that is not
            // moved keeps its 0x000F.
            EXPECT_EQ(get16(slot_at(m.slot) + wave_slot::kLimitWord), moved ? 0u : 0x000Fu);
        }
        // The flags are ORed, not stored: for 0x01C2 record 0 goes from 0x1010 to 0x1012 and
        // record 1 from 0x0020 to 0x0022.
        EXPECT_EQ(record_flags(0), 0x1010u | k.flags_or) << std::hex << k.code;
        EXPECT_EQ(record_flags(1), 0x0020u | k.flags_or) << std::hex << k.code;
        EXPECT_EQ(get16(wave_work::kCount), k.count_after) << std::hex << k.code;
    }
}

// Bit 0x1000 is toggled, so sending the command twice restores the flags. The count is 0
// throughout, which shows that this command does not look at it.
TEST_F(WaveTableTest, the_permit_command_flips_record_zero_whatever_the_count) {
    put16(record_at(0), 0x0003);
    command(f_06041D06, 0x1000);
    EXPECT_EQ(record_flags(0), 0x1003u);
    command(f_06041D06, 0x1000);
    EXPECT_EQ(record_flags(0), 0x0003u);
    EXPECT_EQ(get16(wave_work::kCount), 0u);
}

TEST_F(WaveTableTest, the_close_command_clears_the_first_controller_in_its_range_only) {
    put16(wave_work::kCount, 2);
    // Slots 230 and 260 lie inside the searched range and 272 beyond it. The range differs from
    // that of the member commands, which already stop before slot 256.
    for (u32 n : {230u, 260u, 272u}) {
        put8(slot_at(n), wave_kind::kController);
        put16(slot_at(n) + wave_slot::kControllerWord, 9);
    }
    command(f_06041D06, 0xC0);
    EXPECT_EQ(get16(wave_work::kCount), 0u);
    EXPECT_EQ(get16(slot_at(230) + wave_slot::kControllerWord), 0u);
    EXPECT_EQ(get16(slot_at(260) + wave_slot::kControllerWord), 9u);

    // Emptying the kind byte takes slot 230 out of the search, so the next close reaches 260. The
    // count is already 0 by then, and closing still works.
    put8(slot_at(230), 0);
    command(f_06041D06, 0xC0);
    EXPECT_EQ(get16(slot_at(260) + wave_slot::kControllerWord), 0u);
    put8(slot_at(260), 0);
    command(f_06041D06, 0xC0); // slot 272 lies past the range
    EXPECT_EQ(get16(slot_at(272) + wave_slot::kControllerWord), 9u);
}

// The whole code is compared here, so 0x1C1 and 0xFFC1 do nothing although their low byte is C1.
// An accepted code ORs its value minus 0xC0 into as many records as the count says: C1 then C2
// gives 1 | 2 = 3, and C3 with a count of 1 leaves record 1 alone.
TEST_F(WaveTableTest, the_lowest_index_command_ors_only_codes_c1_to_c3) {
    struct Case {
        std::vector<u32> codes;
        u32 count, flags0, flags1;
    } cases[] = {
        {{0xC1}, 2, 1, 1},  {{0xC1, 0xC2}, 2, 3, 3}, {{0xC3}, 1, 3, 0},   {{0xC4}, 2, 0, 0},
        {{0x1C1}, 2, 0, 0}, {{0xC0}, 2, 0, 0},       {{0xFFC1}, 2, 0, 0}, {{0xC2}, 0, 0, 0},
    };
    for (const Case& k : cases) {
        put16(wave_work::kCount, k.count);
        put16(record_at(0), 0x1000);
        put16(record_at(1), 0);
        for (u32 code : k.codes)
            command(f_06041F04, code);
        EXPECT_EQ(record_flags(0), 0x1000u | k.flags0) << std::hex << k.codes.back();
        EXPECT_EQ(record_flags(1), k.flags1) << std::hex << k.codes.back();
    }
}

TEST_F(WaveTableTest, drift_clear_and_stores_count_stores_into_one_record) {
    put16(drift_work::kToCreate, 50);
    put16(drift_work::kCreated, 17);
    put16(drift_work::kStoredCount, 4);
    put16(drift_work::kReleaseTimer, 8);
    run(f_060410AE);
    EXPECT_EQ(get16(drift_work::kCreated), 0u);
    EXPECT_EQ(get16(drift_work::kStoredCount), 0u);
    EXPECT_EQ(get16(drift_work::kToCreate), 50u);
    EXPECT_EQ(get16(drift_work::kReleaseTimer), 8u);

    // Unlike the wave table there is no second place: the later record overwrites the earlier one,
    // and the count tells how many stores were made.
    pass_record(f_060410B8, 0x10000);
    pass_record(f_060410B8, 0x20000);
    EXPECT_EQ(get16(drift_work::kStoredCount), 2u);
    expect_record(drift_work::kRecord, 0x20000);
    EXPECT_EQ(get32(drift_work::kSprites), 0u);

    put16(drift_work::kStoredCount, 0xFFFF);
    pass_record(f_060410B8, 0x30000);
    EXPECT_EQ(get16(drift_work::kStoredCount), 0u); // the count wraps
}

TEST_F(WaveTableTest, the_block_tier_charges_time_and_the_stack_copy_polls) {
    set({.combat = 1});
    const i32 before = ticks();
    const u32 pending = ostrel_timing::pending_issue_units;
    pass_record(f_06042446, 0x10000);
    // Both sides are in fifteenths of a tick, so a charge too small to complete a whole tick still
    // shows up through the pending units.
    EXPECT_GT(ticks() * 15 + i32(ostrel_timing::pending_issue_units), before * 15 + i32(pending));
}

} // namespace
} // namespace large_enemies_test
