/*
 * Runs the translated SMPC interrupt handler f_0606174A against a fake register file and checks
 * what it leaves in memory and what it answers in IREG0. A test loads the output registers and SR
 * for one block, calls the handler and reads back the request state, the counters and the port and
 * record tables. Longer peripheral streams are cut into 32-byte blocks, with the progress between
 * calls kept in the periph variables. SetUp has to run first, since it points those variables at
 * the tables and leaves the request running.
 */
#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kBack = 0x06040100;
constexpr u32 kBackPortTable = 0x06040310;
constexpr u32 kStagingArea = 0x06040200;
constexpr u32 kClock = 0x06040400;
constexpr u32 kIreg0 = 0x01;

// With capacity 6 a record takes 8 bytes: a type byte, a size byte and up to six data bytes.
class SmpcInterrupt : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        put16(periph::kWanted, 12);
        put_bytes(periph::kCapacity, {6});
        put32(periph::kBackRecords, kBack);
        put32(periph::kStaging, kStagingArea);
        put32(periph::kBackPorts, kBackPortTable);
        put32(periph::kBackClock, kClock);
        // Thirteen records are filled for twelve wanted ones, so a byte that still reads 0xCC was
        // left alone by the handler.
        for (u32 a = kBack; a < kBack + 13 * 8; a++)
            put_bytes(a, {0xCC});
        put_bytes(periph::kMode, {1});
        f_06061DDE(ctx);
        // Forced after f_06061DDE has run, so the handler meets a running request whatever that
        // call left here.
        put_bytes(periph::kRequestState, {periph::kRunning});
    }
    // One call of the handler; the IREG0 values it wrote.
    std::vector<u32> handle() {
        g_smpc_writes.clear();
        mark_saved();
        f_0606174A(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        std::vector<u32> out;
        for (auto [offset, value] : g_smpc_writes) {
            // An answer may touch IREG0 alone; a write to another register, such as the command
            // register, fails here.
            EXPECT_EQ(offset, kIreg0);
            out.push_back(value);
        }
        return out;
    }
    // A peripheral stream cut into 32-byte blocks and handed over while the
    // handler asks for more; the IREG0 value written after each block.
    std::vector<u32> exchange(const std::vector<u8>& stream, bool more_after_last = false) {
        std::vector<u32> writes;
        for (size_t at = 0; at < stream.size(); at += 32) {
            // Registers past the end of a short last block then read 0 instead of bytes from the
            // block before.
            g_smpc_regs.fill(0);
            for (size_t i = at; i < stream.size() && i < at + 32; i++)
                g_smpc_regs[smpc::oreg(u32(i - at)) & 0x7F] = stream[i];
            const bool more = at + 32 < stream.size() || more_after_last;
            // Bit 7 marks peripheral data, bit 6 the first block and bit 5 that more is waiting. A
            // 34-byte stream gives 0xE0, then 0x80.
            g_smpc_regs[0x61] = u8((at == 0 ? 0xC0 : 0x80) | (more ? 0x20 : 0));
            for (u32 w : handle())
                writes.push_back(w);
            // No further block is handed over once the request stops running, so the number of
            // answers also shows where it ended.
            if (get8(periph::kRequestState) != periph::kRunning) break;
        }
        return writes;
    }
    // Holds for the 8-byte stride only; a test that sets another capacity works out its own
    // addresses.
    std::vector<u32> record(u32 n, u32 bytes) {
        std::vector<u32> out;
        for (u32 i = 0; i < bytes; i++)
            out.push_back(get8(kBack + 8 * n + i));
        return out;
    }
};

TEST_F(SmpcInterrupt, mode_0_keeps_the_status_record_and_writes_no_ireg0) {
    put_bytes(periph::kMode, {0});
    // Bit 7 of SR is clear, so this is a status block. OREG0 gives the status byte, OREG8 the
    // status record, OREG9 the area code, OREG10 and 11 the system status and OREG12 to 15 the
    // SMEM bytes.
    block(0x40,
          {0x80, 0x20, 0x26, 0x5C, 0x27, 0x12, 0x34, 0x56, 0x01, 0x04, 0x3A, 0x5B, 0x11, 0x22, 0x33, 0x44});
    EXPECT_TRUE(handle().empty());
    EXPECT_EQ(get8(p_mnk::kSmpcStatusRecord), 0x01u);
    EXPECT_EQ(get8(periph::kAreaCode), 0x04u);
    EXPECT_EQ(get16(periph::kSystemStatus), 0x3A5Bu);
    EXPECT_EQ(get32(periph::kSmem), 0x11223344u);
    EXPECT_EQ(get8(periph::kStatusByte), 0x80u);
    EXPECT_EQ(get8(p_mnk::kSmpcStatusReady), 1u);
    EXPECT_EQ(get8(periph::kRequestState), periph::kRunning);
}

TEST_F(SmpcInterrupt, mode_2_copies_the_clock_reversed_and_continues_with_alternating_bit_7) {
    put_bytes(periph::kMode, {2});
    // The clock sits in OREG1 to OREG7, so the copy starts with 0x56 from OREG7 and ends with 0x20
    // from OREG1.
    block(0x68, {0x80, 0x20, 0x26, 0x5C, 0x27, 0x12, 0x34, 0x56});
    EXPECT_EQ(handle(), std::vector<u32>{0x80});
    for (u32 i = 0; i < 7; i++)
        EXPECT_EQ(get8(kClock + i), (std::vector<u32>{0x56, 0x34, 0x12, 0x27, 0x5C, 0x26, 0x20}[i]));
    EXPECT_EQ(get8(periph::kClockCopied), 1u);
    EXPECT_EQ(get8(periph::kRequestState), periph::kRunning);
    for (u32 expected : {0x00u, 0x80u}) {
        // With the flag cleared, the unchanged registers pass as a clock block again instead of as
        // missing peripheral data.
        put_bytes(periph::kClockCopied, {0});
        EXPECT_EQ(handle(), std::vector<u32>{expected});
    }
    // A break keeps the bit of the last continue.
    put_bytes(periph::kRequestState, {periph::kGivenUp});
    EXPECT_EQ(handle(), std::vector<u32>{0xC0});
}

TEST_F(SmpcInterrupt, the_entry_state_and_the_kind_of_block_decide_whether_it_is_read) {
    struct Case {
        const char* name;
        u32 mode, state, sr, statuses_read, shadow;
        u32 state_after;
        std::vector<u32> ireg0;
    };
    // A request that is not running, or a block that does not fit the progress so far, is answered
    // with a break and ends in state 3; given up keeps its 4. SR 0x80 lacks the first-block bit
    // although no port status has been read, and 0xC0 repeats it after one has. An unknown mode
    // stays running and is answered with a continue.
    const Case cases[] = {
        {"given up", 1, 4, 0xC0, 0, 0xFF, 4, {0xC0}},
        {"idle", 1, 0, 0xC0, 0, 0x00, 3, {0x40}},
        {"table full", 1, 1, 0xC0, 0, 0x00, 3, {0x40}},
        {"abandoned", 1, 3, 0xC0, 0, 0x00, 3, {0x40}},
        {"peripheral data before the clock", 2, 2, 0xE0, 0, 0x00, 3, {0x40}},
        {"later block first", 1, 2, 0x80, 0, 0x00, 3, {0x40}},
        {"first block again", 1, 2, 0xC0, 1, 0x00, 3, {0x40}},
        {"no peripheral data", 1, 2, 0x40, 0, 0x00, 3, {0x40}},
        {"unknown mode", 5, 2, 0xC0, 0, 0x00, 2, {0x80}},
    };
    for (const Case& c : cases) {
        SetUp();
        put_bytes(periph::kMode, {u8(c.mode)});
        put_bytes(periph::kRequestState, {u8(c.state)});
        put32(periph::kStatusBytesRead, c.statuses_read);
        // Only bit 7 of the last IREG0 value survives into a break: 0xFF gives 0xC0 and 0x00 gives
        // 0x40.
        put_bytes(periph::kIreg0Shadow, {u8(c.shadow)});
        // The block holds a complete pad entry, so untouched records show that it was refused and
        // not merely empty.
        block(c.sr, {0xF1, 0x02, 0x12, 0x34});
        EXPECT_EQ(handle(), c.ireg0) << c.name;
        EXPECT_EQ(get8(periph::kRequestState), c.state_after) << c.name;
        EXPECT_EQ(get32(periph::kFilled), 0u) << c.name;
        EXPECT_EQ(get8(periph::kClockCopied), 0u) << c.name;
        EXPECT_EQ(record(0, 2), (std::vector<u32>{0xCC, 0xCC})) << c.name;
    }
}

TEST_F(SmpcInterrupt, a_pad_and_an_empty_port_in_one_block) {
    EXPECT_EQ(exchange({0xF1, 0x02, 0xAB, 0xCD, 0xF0}), std::vector<u32>{0x40});
    // Each port gets two bytes, the upper and the lower nibble of its status: 0xF1 becomes F0 01
    // and 0xF0 becomes F0 00.
    EXPECT_EQ(get32(kBackPortTable), 0xF001F000u);
    EXPECT_EQ(record(0, 6), (std::vector<u32>{0x00, 0x02, 0xAB, 0xCD, 0xCC, 0xCC}));
    EXPECT_EQ(record(1, 2), (std::vector<u32>{0xCC, 0xCC})); // the empty port's index, unwritten
    // An empty port still uses up a record index, hence 2 with one record written.
    EXPECT_EQ(get32(periph::kFilled), 2u);
    EXPECT_EQ(get32(periph::kPortsFinished), 2u);
    EXPECT_EQ(get32(periph::kStatusBytesRead), 2u);
    EXPECT_EQ(get8(periph::kRequestState), periph::kIdle);
}

TEST_F(SmpcInterrupt, a_multitap_with_every_kind_of_entry) {
    // The 0xFF entry has no data bytes although its low nibble is 15; the byte after it is already
    // the next ID.
    EXPECT_EQ(exchange({0x16, 0x02, 0x11, 0x12, 0xFF, 0x02, 0x21, 0x22, 0xE3, 0x31, 0x32, 0x33, 0xE1, 0x41,
                        0x02, 0x51, 0x52, 0xF0}),
              std::vector<u32>{0x40});
    EXPECT_EQ(get32(kBackPortTable), 0x1006F000u);
    EXPECT_EQ(record(0, 4), (std::vector<u32>{0x00, 0x02, 0x11, 0x12}));
    EXPECT_EQ(record(1, 3), (std::vector<u32>{0xF0, 0x0F, 0xCC}));
    EXPECT_EQ(record(2, 4), (std::vector<u32>{0x00, 0x02, 0x21, 0x22}));
    // ID 0xE3 is stored with type 0x20 while 0xE1 keeps 0xE0, so the upper nibble alone does not
    // decide the change.
    EXPECT_EQ(record(3, 6), (std::vector<u32>{0x20, 0x03, 0x31, 0x32, 0x33, 0xCC}));
    EXPECT_EQ(record(4, 4), (std::vector<u32>{0xE0, 0x01, 0x41, 0xCC}));
    EXPECT_EQ(record(5, 4), (std::vector<u32>{0x00, 0x02, 0x51, 0x52}));
    EXPECT_EQ(get32(periph::kFilled), 7u);
}

TEST_F(SmpcInterrupt, an_extended_size_is_written_whole_and_the_data_past_the_capacity_passed_over) {
    // A low nibble of 0 in the ID says that the next byte is the size, here 16.
    std::vector<u8> stream = {0xF1, 0x20, 0x10};
    for (u8 i = 0; i < 16; i++)
        stream.push_back(u8(0x60 + i));
    stream.push_back(0xF1);
    stream.insert(stream.end(), {0x02, 0x77, 0x78});
    EXPECT_EQ(exchange(stream), std::vector<u32>{0x40});
    // Six of the 16 data bytes fit. The other ten must still be stepped over, or 0x66 would be
    // taken for the second port's status.
    EXPECT_EQ(record(0, 8), (std::vector<u32>{0x20, 0x10, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65}));
    EXPECT_EQ(record(1, 4), (std::vector<u32>{0x00, 0x02, 0x77, 0x78}));
    EXPECT_EQ(get32(kBackPortTable), 0xF001F001u);
}

TEST_F(SmpcInterrupt, data_straddling_the_last_register_is_recorded_once_and_its_rest_skipped_next_block) {
    // Three leading bytes and 30 data bytes make 33, so the last data byte lands in OREG0 of the
    // second block and the empty port's 0xF0 in OREG1.
    std::vector<u8> stream = {0xF1, 0x20, 0x1E};
    for (u8 i = 0; i < 30; i++)
        stream.push_back(u8(0x80 + i));
    stream.push_back(0xF0);
    EXPECT_EQ(exchange(stream), (std::vector<u32>{0x80, 0xC0}));
    EXPECT_EQ(record(0, 8), (std::vector<u32>{0x20, 0x1E, 0x80, 0x81, 0x82, 0x83, 0x84, 0x85}));
    EXPECT_EQ(get32(periph::kFilled), 2u);
    EXPECT_EQ(get32(kBackPortTable), 0xF001F000u);
    EXPECT_EQ(get8(periph::kRequestState), periph::kIdle);
}

TEST_F(SmpcInterrupt, kept_data_cut_by_the_block_end_is_gathered_in_the_staging_area) {
    // Capacity 16: the second entry's first 16 data bytes run into the next block.
    put_bytes(periph::kCapacity, {16});
    // The first entry ends at byte 19. The second has its ID and size at 20 and 21, which leaves
    // ten of its data bytes in this block and six of the kept ones for the next.
    std::vector<u8> stream = {0x12, 0x20, 0x11};
    stream.resize(20, 0x55);
    stream.insert(stream.end(), {0x20, 0x14});
    for (u8 i = 0; i < 20; i++)
        stream.push_back(u8(0xA0 + i));
    stream.push_back(0xF0);
    EXPECT_EQ(exchange(stream), (std::vector<u32>{0x80, 0xC0}));
    std::vector<u32> expected = {0x20, 0x14};
    for (u32 i = 0; i < 16; i++)
        expected.push_back(0xA0 + i);
    std::vector<u32> got;
    // Capacity 16 makes the stride 18, so record 1 starts at kBack + 18.
    for (u32 i = 0; i < 18; i++)
        got.push_back(get8(kBack + 18 + i));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(get8(kBack + 1), 0x11u);
    EXPECT_EQ(get32(periph::kStagingWrite), kStagingArea + 16);
    EXPECT_EQ(get32(periph::kFilled), 3u);
    EXPECT_EQ(get32(kBackPortTable), 0x1002F000u);
}

TEST_F(SmpcInterrupt, two_multitaps_end_at_the_wanted_count_in_the_second_block) {
    std::vector<u8> stream;
    for (int port = 0; port < 2; port++) {
        stream.push_back(0x16);
        for (u8 pad = 0; pad < 6; pad++)
            stream.insert(stream.end(), {0x02, u8(0x10 * port + pad), 0x00});
    }
    ASSERT_EQ(stream.size(), 38u);
    // The blocks are loaded by hand, not through exchange, so that the counters can be checked
    // between them.
    g_smpc_regs.fill(0);
    for (u32 i = 0; i < 32; i++)
        g_smpc_regs[smpc::oreg(i) & 0x7F] = stream[i];
    g_smpc_regs[0x61] = 0xE0;
    EXPECT_EQ(handle(), std::vector<u32>{0x80});
    // The first block holds the whole first tap in 19 bytes, then the second port's status and
    // four entries of three bytes: ten records, two left.
    EXPECT_EQ(i32(get32(periph::kLeft)), 2);
    EXPECT_EQ(get32(periph::kPortsFinished), 1u);
    EXPECT_EQ(get32(periph::kFilled), 10u);
    g_smpc_regs.fill(0);
    for (u32 i = 32; i < 38; i++)
        g_smpc_regs[smpc::oreg(i - 32) & 0x7F] = stream[i];
    g_smpc_regs[0x61] = 0x80;
    EXPECT_EQ(handle(), std::vector<u32>{0xC0});
    // Reaching the wanted count of 12 ends as table full, not idle, even though the stream ends at
    // the same point.
    EXPECT_EQ(get8(periph::kRequestState), periph::kTableFull);
    EXPECT_EQ(get32(periph::kFilled), 12u);
    EXPECT_EQ(record(10, 3), (std::vector<u32>{0x00, 0x02, 0x14}));
    EXPECT_EQ(record(11, 3), (std::vector<u32>{0x00, 0x02, 0x15}));
}

TEST_F(SmpcInterrupt, data_running_past_the_last_block_ends_the_exchange_by_the_progress_guard) {
    // The entry announces 30 data bytes, but 29 fill the block and SR promises no other.
    std::vector<u8> stream = {0xF1, 0x20, 0x1E};
    for (u8 i = 0; i < 29; i++)
        stream.push_back(u8(0x80 + i));
    EXPECT_EQ(exchange(stream), std::vector<u32>{0x40});
    EXPECT_EQ(get8(periph::kRequestState), periph::kAbandoned);
    // The record was stored and counted before the exchange was abandoned.
    EXPECT_EQ(get32(periph::kFilled), 1u);
    EXPECT_EQ(record(0, 3), (std::vector<u32>{0x20, 0x1E, 0x80}));
}

} // namespace
} // namespace syslib_test
