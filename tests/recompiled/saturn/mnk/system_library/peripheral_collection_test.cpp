/*
 * Checks the recompiled routines that collect controller data from the SMPC output registers. Data
 * passes from the registers, or from a staging copy of them, into the back record numbered by
 * kFilled, under a type and size header. Checks on the filled count and the register pointer set
 * the request state. When an exchange ends, what did not arrive is completed from the front
 * tables, which hold an earlier set of records and port entries. The tests place these tables in
 * work RAM and call each routine on its own.
 */
#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {
namespace {

// The tables are 0x100 bytes apart; the largest use, 14 records of 8 bytes, takes 0x70.
constexpr u32 kFront = 0x06040000;
constexpr u32 kBack = 0x06040100;
constexpr u32 kStagingArea = 0x06040200;
constexpr u32 kFrontPortTable = 0x06040300;
constexpr u32 kBackPortTable = 0x06040310;

class Collection : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        tables(12, 6);
    }
    void tables(u32 wanted, u32 capacity) {
        put16(periph::kWanted, wanted);
        put_bytes(periph::kCapacity, {u8(capacity)});
        put32(periph::kFrontRecords, kFront);
        put32(periph::kBackRecords, kBack);
        put32(periph::kStaging, kStagingArea);
        put32(periph::kFrontPorts, kFrontPortTable);
        put32(periph::kBackPorts, kBackPortTable);
    }
    // Two header bytes for type and size come before the data, so a capacity of 6 makes 8-byte
    // records.
    u32 record_size() const { return get8(periph::kCapacity) + 2; }
};

TEST_F(Collection, table_full_check_sets_state_1_only_at_the_wanted_count) {
    struct Case {
        u32 filled, wanted, state;
    };
    // A count at or above the wanted one is full, and 0 of 0 counts as full. The comparison is
    // signed: 0x80000000 is negative and leaves the state at 2.
    for (const Case c :
         {Case{11, 12, 2}, Case{12, 12, 1}, Case{13, 12, 1}, Case{0, 0, 1}, Case{0x80000000, 12, 2}}) {
        put16(periph::kWanted, c.wanted);
        put32(periph::kFilled, c.filled);
        put_bytes(periph::kRequestState, {2});
        f_06061CFC(ctx);
        EXPECT_EQ(get8(periph::kRequestState), c.state) << c.filled;
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
    }
}

TEST_F(Collection, end_of_block_check_wants_the_next_block_only_when_used_up_with_more_to_come) {
    struct Case {
        u32 pointer, sr, state;
    };
    // The last output register is at 0x2010005F and the status register follows at 0x20100061. The
    // next block is wanted only when the pointer has reached the status register and its bit 0x20
    // is set; otherwise the state keeps its old value.
    for (const Case c : {Case{0x2010005F, 0x20, 0}, Case{0x20100061, 0x00, 0}, Case{0x20100061, 0xE0, 2},
                         Case{0x20100063, 0x20, 2}}) {
        put32(periph::kOregPointer, c.pointer);
        g_smpc_regs[0x61] = u8(c.sr);
        put_bytes(periph::kRequestState, {0});
        f_06061D14(ctx);
        EXPECT_EQ(get8(periph::kRequestState), c.state) << std::hex << c.pointer;
        EXPECT_EQ(get32(periph::kOregPointer), c.pointer);
    }
}

TEST_F(Collection, staging_copies_the_output_registers_up_to_the_end_and_points_the_copy_there) {
    block(0x20, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0,
                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xA1, 0xA2, 0xA3});
    put_bytes(kStagingArea, {0xEE, 0xEE, 0xEE, 0xEE});
    // Three registers are left, 29 to 31, at two bytes each, so the pointer ends on the status
    // register. The fourth staging byte must keep 0xEE.
    put32(periph::kOregPointer, smpc::oreg(29));
    ctx.r[4] = smpc::kSr;
    f_06061D60(ctx);
    EXPECT_EQ(get32(periph::kCopySource), kStagingArea);
    EXPECT_EQ(get8(periph::kCopyStride), 1u);
    EXPECT_EQ(get32(periph::kStagingWrite), kStagingArea + 3);
    EXPECT_EQ(get32(periph::kOregPointer), smpc::kSr);
    EXPECT_EQ(get32(kStagingArea), 0xA1A2A3EEu);

    // Spoiled on purpose: with nothing to copy, the routine must still set the source, the stride
    // and the write pointer.
    put32(periph::kStagingWrite, 0);
    put32(periph::kCopySource, 0);
    put_bytes(periph::kCopyStride, {2});
    f_06061D60(ctx); // pointer already at the end
    EXPECT_EQ(get32(periph::kCopySource), kStagingArea);
    EXPECT_EQ(get32(periph::kStagingWrite), kStagingArea);
    EXPECT_EQ(get8(periph::kCopyStride), 1u);
    EXPECT_EQ(get32(kStagingArea), 0xA1A2A3EEu);
}

TEST_F(Collection, record_data_is_copied_from_registers_two_apart_or_from_the_staging_area) {
    block(0, {0, 0, 0x11, 0x22, 0x33, 0x44});
    put_bytes(kStagingArea, {0x55, 0x66, 0x77});
    struct Case {
        u32 source, stride, count;
        std::vector<u32> bytes; // record bytes 2..7
    };
    const Case cases[] = {
        {smpc::oreg(2), 2, 4, {0x11, 0x22, 0x33, 0x44, 0xCC, 0xCC}},
        {kStagingArea, 1, 3, {0x55, 0x66, 0x77, 0xCC, 0xCC, 0xCC}},
        {kStagingArea, 1, 0, {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}},
    };
    for (const Case& c : cases) {
        put32(periph::kFilled, 3);
        // Record 3 starts at byte 24. The data goes in after the header, and neither the header
        // nor the filled count may change.
        const u32 record = kBack + 3 * record_size();
        for (u32 i = 0; i < record_size(); i++)
            put_bytes(record + i, {0xCC});
        put32(periph::kCopySource, c.source);
        put_bytes(periph::kCopyStride, {u8(c.stride)});
        put_bytes(periph::kCopyCount, {u8(c.count)});
        f_06061D96(ctx);
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get8(record + 2 + i), c.bytes[i]) << c.count << " byte " << i;
        EXPECT_EQ(get16(record), 0xCCCCu);
        EXPECT_EQ(get32(periph::kFilled), 3u);
    }
}

TEST_F(Collection, exchange_reset_clears_the_collection_state_and_empties_the_back_ports) {
    for (u32 a = periph::kResetFlag; a < periph::kOverflowFlag + 1; a++)
        put_bytes(a, {0x5A});
    put32(periph::kBackPorts, kBackPortTable);
    put32(periph::kBackRecords, kBack);
    put_bytes(kBack, {0x12, 0x34});
    // A nonzero value, so that the 0 expected in r0 must come from the routine.
    ctx.r[0] = 7;
    f_06061DDE(ctx);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(kBackPortTable), 0xF000F000u);
    EXPECT_EQ(get8(periph::kIdFlag), 1u);
    for (u32 a = periph::kExtensionFlag; a <= periph::kOverflowFlag; a++)
        EXPECT_EQ(get8(a), 0u);
    for (u32 a : {periph::kFilled, periph::kPortsFinished, periph::kStatusBytesRead, periph::kLeft})
        EXPECT_EQ(get32(a), 0u) << std::hex << a;
    EXPECT_EQ(get8(periph::kClockCopied), 0u);
    EXPECT_EQ(get8(periph::kIreg0Shadow), 0u);
    // The request state, the staging pointer and the back records are not part of the reset and
    // keep their values.
    EXPECT_EQ(get8(periph::kRequestState), 0x5Au);
    EXPECT_EQ(get32(periph::kStagingWrite), 0x5A5A5A5Au);
    EXPECT_EQ(get16(kBack), 0x1234u);
}

TEST_F(Collection, type_and_size_go_into_the_record_being_filled) {
    put32(periph::kFilled, 11);
    // Values wider than a byte show that only the low byte is stored: 0x1F0 gives type 0xF0 and
    // 0x20F gives size 0x0F. Record 11 starts at byte 88.
    ctx.r[4] = 0x1F0;
    f_06061F1E(ctx);
    ctx.r[4] = 0x20F;
    f_06061F38(ctx);
    EXPECT_EQ(get16(kBack + 88), 0xF00Fu);
}

// Routines without a branch charge their one block in combat, its words read
// from the image (NOPs here, one unit each).
TEST_F(Collection, straight_routines_charge_their_one_block_in_combat) {
    const struct {
        SH2Fn fn;
        u32 address, size;
    } cases[] = {{f_06061F1E, 0x06061F1E, 11}, {f_06061F38, 0x06061F38, 11}, {f_06062428, 0x06062428, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        for (u32 a = c.address; a < c.address + 2 * c.size; a += 2)
            put16(a, 0x0009);
        set({.combat = 1});
        ctx.poll_budget = mnk_test::kBudget;
        c.fn(ctx);
        // Whole ticks are turned back into 15 units each and the units still pending added, which
        // gives the full charge.
        EXPECT_EQ(ticks() * 15 + i32(ostrel_timing::pending_issue_units), i32(c.size));
    }
}

// The completion of an exchange.
class Completion : public Collection {
  protected:
    // Front records hold 0xA0 + index in every byte.
    void front_records(u32 count) {
        for (u32 n = 0; n < count; n++)
            for (u32 i = 0; i < record_size(); i++)
                put_bytes(kFront + n * record_size() + i, {u8(0xA0 + n)});
    }
    void back_records(u32 count) {
        for (u32 n = 0; n < count; n++)
            for (u32 i = 0; i < record_size(); i++)
                put_bytes(kBack + n * record_size() + i, {0xBB});
    }
    // What back record n holds: 'b' untouched, 'e' empty connector, or the
    // front record it was copied from.
    std::string back_pattern(u32 count) {
        std::string s;
        for (u32 n = 0; n < count; n++) {
            const u32 r = kBack + n * record_size();
            // This test has to come first, since 0xBB is also at least 0xA0. An empty connector
            // has only its header written, so its data still reads 0xBB. A copied front record has
            // the same byte at both ends, and 0xA2 becomes '2'.
            if (get16(r) == 0xBBBB)
                s += 'b';
            else if (get16(r) == 0xF00F && get8(r + 2) == 0xBB)
                s += 'e';
            else if (get8(r) >= 0xA0 && get8(r) == get8(r + record_size() - 1))
                s += char('0' + get8(r) - 0xA0);
            else
                s += '?';
        }
        return s;
    }
};

TEST_F(Completion, merge_keeps_what_arrived_and_completes_the_rest_from_the_front_tables) {
    struct Case {
        const char* name;
        u32 wanted;
        u32 front_ports, back_ports; // two entries, port 1 in the high half
        u32 statuses, filled;
        u32 result, filled_after, back_ports_after;
        const char* records; // back records 0..7 afterwards
    };
    // The low digit of a port entry is its number of records, and ports without a status take
    // their entry from the front table. With six announced and one in front, record 0 is copied
    // and five empty connectors follow. With one announced and six in front, port 2's record is
    // front record 6, because all six of port 1 are skipped there. Reaching the wanted count of 2
    // ends the merge with result 0.
    const Case cases[] = {
        {"all delivered", 12, 0xF101F101, 0xF101F101, 2, 2, 1, 2, 0xF101F101, "bbbbbbbb"},
        {"nothing delivered", 12, 0xF1011002, 0xF000F000, 0, 0, 1, 3, 0xF1011002, "012bbbbb"},
        {"port 2 not delivered", 12, 0xF101F101, 0xF1014444, 1, 1, 1, 2, 0xF101F101, "b1bbbbbb"},
        {"six announced, one in front", 12, 0xF1011000, 0x10064444, 1, 0, 1, 6, 0x10061000, "0eeeeebb"},
        {"one announced, six in front", 12, 0x1006F101, 0xF1014444, 1, 0, 1, 2, 0xF101F101, "06bbbbbb"},
        {"stops at the wanted count", 2, 0xF1011002, 0xF1014444, 1, 1, 0, 2, 0xF1011002, "b1bbbbbb"},
        {"empty port 1, nothing arrived", 12, 0xF000F101, 0x44444444, 0, 0, 1, 1, 0xF000F101, "0bbbbbbb"},
        {"empty port 1, port 2's record missing", 12, 0xF000F101, 0xF000F101, 2, 1, 1, 1, 0xF000F101,
         "bbbbbbbb"},
    };
    for (const Case& c : cases) {
        tables(c.wanted, 6);
        front_records(8);
        back_records(8);
        put32(kFrontPortTable, c.front_ports);
        put32(kBackPortTable, c.back_ports);
        put32(periph::kStatusBytesRead, c.statuses);
        put32(periph::kFilled, c.filled);
        // Noted again for each case, just before the call whose registers are compared.
        mark_saved();
        f_06061F54(ctx);
        EXPECT_EQ(ctx.r[0], c.result) << c.name;
        EXPECT_EQ(ctx.r[15], mnk_test::kStack) << c.name;
        expect_saved();
        EXPECT_EQ(get32(periph::kFilled), c.filled_after) << c.name;
        EXPECT_EQ(get32(kBackPortTable), c.back_ports_after) << c.name;
        EXPECT_EQ(back_pattern(8), c.records) << c.name;
        EXPECT_EQ(get32(kFrontPortTable), c.front_ports) << c.name;
    }
}

TEST_F(Completion, the_rest_of_a_port_becomes_empty_connectors_up_to_the_wanted_count) {
    struct Case {
        u32 left, filled, wanted;
        u32 left_after, filled_after;
        const char* records;
    };
    // With 3 left and 10 of 12 filled, records 10 and 11 become empty connectors and 1 stays left.
    // Nothing is written for 0 or for -1, so the count left is taken as signed.
    for (const Case c :
         {Case{3, 10, 12, 1, 12, "bbbbbbbbbbeebb"}, Case{2, 4, 12, 0, 6, "bbbbeebbbbbbbb"},
          Case{0, 4, 12, 0, 4, "bbbbbbbbbbbbbb"}, Case{u32(-1), 4, 12, u32(-1), 4, "bbbbbbbbbbbbbb"}}) {
        tables(c.wanted, 6);
        // Two records more than the wanted 12, so a write past the limit would show in the
        // pattern.
        back_records(14);
        put32(periph::kLeft, c.left);
        put32(periph::kFilled, c.filled);
        put_bytes(periph::kRequestState, {4});
        mark_saved();
        f_06061EDA(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        EXPECT_EQ(get32(periph::kLeft), c.left_after);
        EXPECT_EQ(get32(periph::kFilled), c.filled_after);
        EXPECT_EQ(back_pattern(14), c.records);
        EXPECT_EQ(get8(periph::kRequestState), 4u);
    }
}

} // namespace
} // namespace syslib_test
