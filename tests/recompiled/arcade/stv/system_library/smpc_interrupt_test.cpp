// The SMPC interrupt handler's answers by collection state and mode, the
// status block, the clock bytes and the pad batch over four ports; the port
// readers' line maps and row selection; the full check; and the carry-over
// of a port from the previous read's buffers.
#include "runtime/board/io_ports.h"
#include "tests/recompiled/arcade/stv/system_library/library_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kIreg0 = 0x01, kSr = 0x61;
constexpr u32 kBackRows = 0x0608DABC, kFrontRows = 0x0608DAAC;
constexpr u32 kIoDirection = 0x00400011;

// The output registers sit on odd addresses. OREG31 is at 0x5F, and one step further, 0x61, is
// already SR, which is the limit the overrun test works with.
u32 oreg(u32 n) {
    return 0x21 + 2 * n;
}

// The board's port bytes through their output latches (direction 0: the
// lines, all released, ANDed with the latch).
void ports(u8 p1, u8 p2, u8 system, u8 extra_a, u8 extra_b) {
    stv_io_write(kIoDirection, 0, 1);
    stv_io_write(0x00400001, p1, 1);
    stv_io_write(0x00400003, p2, 1);
    stv_io_write(0x00400005, system, 1);
    stv_io_write(0x00400009, extra_a, 1);
    stv_io_write(0x0040000B, extra_b, 1);
}

class SmpcInterrupt : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        stv_reset_io();
        // The game's mode-2 set-up after its reset.
        put8(periph::kLibraryMode, 2);
        put16(periph::kRecordLimit, 4);
        // A row is two leading bytes plus this many data bytes, so the rows here are 4 bytes long.
        put8(periph::kRecordDataSize, 2);
        // Rows and port headers are double-buffered: the handler fills the write side while the
        // read side holds the other buffer. The tests therefore look for results in kBackRows and
        // kPortArrayA.
        put32(periph::kRecordsRead, kFrontRows);
        put32(periph::kRecordsWrite, kBackRows);
        put32(periph::kPortsWrite, periph::kPortArrayA);
        put32(periph::kPortsRead, periph::kPortArrayB);
        put32(periph::kClockWrite, periph::kClockBufferA);
        put8(periph::kStepHeader, 1);
        put8(periph::kRequestState, 2);
        g_smpc[kIreg0] = 0xEE; // not written
    }
    void TearDown() override {
        stv_reset_io();
        LibraryTest::TearDown();
    }
    // Runs the handler at a chosen interrupt level and checks that it comes back at the same one,
    // whatever level it uses inside.
    void handle(u32 level = 5) {
        ctx.i = level;
        run_saved(f_0605E012);
        EXPECT_EQ(ctx.i, level);
    }
    std::vector<u32> bytes(u32 a, u32 n) const {
        std::vector<u32> out;
        for (u32 k = 0; k < n; k++)
            out.push_back(get8(a + k));
        return out;
    }
};

TEST_F(SmpcInterrupt, the_answer_by_collection_state_and_mode) {
    struct Case {
        const char* name;
        u32 state, mode, sr, continue_bits;
        u32 state_after, ireg0, continue_after;
    };
    // Going on flips the continue bits between 0 and 0xFF and answers with their bit 7, so the
    // answers alternate between 0x80 and 0x00. Breaking off answers 0x40 together with the
    // unflipped bit 7, which gives 0xC0 when that bit was set. A refusal leaves state 3, but a
    // held state 4 stays.
    const Case cases[] = {
        {"held", 4, 2, 0xC0, 0x80, 4, 0xC0, 0x80},
        {"idle", 0, 2, 0xC0, 0x00, 3, 0x40, 0x00},
        {"full", 1, 1, 0xC0, 0x80, 3, 0xC0, 0x80},
        {"refused", 3, 1, 0xC0, 0x00, 3, 0x40, 0x00},
        {"clock part, peripheral data", 2, 2, 0x80, 0x00, 3, 0x40, 0x00},
        {"clock part", 2, 2, 0x00, 0x00, 2, 0x80, 0xFF},
        {"clock part, bit 7 was set", 2, 2, 0x00, 0xFF, 2, 0x00, 0x00},
        {"first batch while headers exist", 2, 1, 0xC0, 0x00, 3, 0x40, 0x00},
        {"following batch before any header", 2, 1, 0x80, 0x00, 3, 0x40, 0x00},
        {"batch kind 01", 2, 1, 0x40, 0x00, 3, 0x40, 0x00},
        {"batch kind 00", 2, 1, 0x00, 0x00, 3, 0x40, 0x00},
        {"unknown mode", 2, 7, 0xC0, 0x00, 2, 0x80, 0xFF},
        {"state 5, taken like 2: no answer", 5, 7, 0xC0, 0x00, 5, 0xEE, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the fresh set-up, because the handler changes state, buffers and
        // counters; the matching TearDown closes the loop body.
        SetUp();
        put8(periph::kRequestState, c.state);
        put8(periph::kLibraryMode, c.mode);
        put8(periph::kContinueBits, c.continue_bits);
        g_smpc[kSr] = u8(c.sr);
        // A first batch is refused only if headers were already counted, so this case alone needs
        // one started port.
        const bool refusal_with_headers = std::string(c.name) == "first batch while headers exist";
        if (refusal_with_headers) put32(periph::kPortsStarted, 1);
        for (u32 n = 1; n <= 7; n++)
            g_smpc[oreg(n)] = u8(0x10 + n);
        handle();
        EXPECT_EQ(get8(periph::kRequestState), c.state_after);
        EXPECT_EQ(g_smpc[kIreg0], c.ireg0);
        EXPECT_EQ(get8(periph::kContinueBits), c.continue_after);
        EXPECT_EQ(get8(periph::kPortArrayA), 0u); // no header
        EXPECT_EQ(get32(periph::kRecordCount), 0u);
        // rfind with position 0 tests for a prefix. The state condition then drops the refused
        // case whose name starts the same way, leaving the two where the clock bytes are really
        // taken.
        const bool clock = std::string(c.name).rfind("clock part", 0) == 0 && c.state_after == 2;
        EXPECT_EQ(get8(periph::kClockReceived), clock ? 1u : 0u);
        // The seven clock bytes are stored in reverse: OREG7 comes first and OREG1 last.
        const std::vector<u32> clock_bytes = {0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11};
        EXPECT_EQ(bytes(periph::kClockBufferA, 7), clock ? clock_bytes : std::vector<u32>(7, 0));
        TearDown();
    }
}

TEST_F(SmpcInterrupt, mode_0_stores_the_status_block_and_gives_no_answer) {
    put8(periph::kLibraryMode, 0);
    const u8 values[16] = {0xA0, 0, 0, 0, 0, 0, 0, 0, 0x88, 0x99, 0x12, 0x34, 0xB1, 0xB2, 0xB3, 0xB4};
    for (u32 n = 0; n < 16; n++)
        g_smpc[oreg(n)] = values[n];
    handle(0);
    // OREG8 to OREG15 come first in the record and OREG0 goes to its end, which is why 0xA0 is the
    // ninth byte.
    EXPECT_EQ(bytes(periph::kStatusRecord, 9),
              (std::vector<u32>{0x88, 0x99, 0x12, 0x34, 0xB1, 0xB2, 0xB3, 0xB4, 0xA0}));
    EXPECT_EQ(get8(periph::kStatusReady), 1u);
    EXPECT_EQ(get8(periph::kRequestState), 2u);
    EXPECT_EQ(g_smpc[kIreg0], 0xEE);
}

// Capacity 4: the fourth row fills the buffer before the last port closes.
TEST_F(SmpcInterrupt, a_batch_builds_a_pad_row_per_port_until_the_buffer_is_full) {
    struct Case {
        u32 capacity, rows, headers, index;
    };
    // A port header is 0xF0 and a count of one row. The row itself is type 0, size 2 and two data
    // bytes, both 0xFF because no line is pressed.
    const std::vector<u32> kHeader = {0xF0, 1}, kPadRow = {0, 2, 0xFF, 0xFF};
    // The port index stops one short of the headers: the row that fills the buffer ends the batch
    // before its port is closed. Capacity 4 gives four headers and index 3, capacity 2 gives two
    // and index 1.
    for (const Case& c : {Case{4, 4, 4, 3}, Case{2, 2, 2, 1}}) {
        SCOPED_TRACE(c.capacity);
        SetUp();
        ports(0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
        put16(periph::kRecordLimit, c.capacity);
        put8(periph::kClockReceived, 1);
        g_smpc[kSr] = 0xC0;
        handle();
        EXPECT_EQ(get8(periph::kRequestState), 1u);
        EXPECT_EQ(g_smpc[kIreg0], 0x40);
        EXPECT_EQ(get32(periph::kRecordCount), c.rows);
        EXPECT_EQ(get32(periph::kPortsStarted), c.headers);
        EXPECT_EQ(get32(periph::kPortIndex), c.index);
        for (u32 p = 0; p < 4; p++)
            EXPECT_EQ(bytes(periph::kPortArrayA + 2 * p, 2),
                      p < c.headers ? kHeader : std::vector<u32>(2, 0));
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(bytes(kBackRows + 4 * k, 4), k < c.rows ? kPadRow : std::vector<u32>(4, 0));
        if (c.capacity == 4) {
            // 0x41 is OREG16, as 0x21 + 2 * 16, and the data address 0x3D is OREG14. The two
            // registers between them match the keep count of 2.
            EXPECT_EQ(get32(periph::kOregPointer), 0x20100041u);
            EXPECT_EQ(get8(periph::kKeepBytes), 2u);
            EXPECT_EQ(get32(periph::kDataAddress), 0x2010003Du);
        }
        TearDown();
    }
}

// With room for a fifth row the last port closes and the batch ends idle.
TEST_F(SmpcInterrupt, a_batch_with_room_closes_all_four_ports) {
    ports(0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
    // One row more than the four ports need, so the full state is never reached: the index gets to
    // 4 and the state to 0, where capacity 4 ended with 3 and 1.
    put16(periph::kRecordLimit, 5);
    g_smpc[kSr] = 0xC0;
    put8(periph::kClockReceived, 1);
    handle();
    EXPECT_EQ(get8(periph::kRequestState), 0u);
    EXPECT_EQ(g_smpc[kIreg0], 0x40);
    EXPECT_EQ(get32(periph::kPortIndex), 4u);
    EXPECT_EQ(get32(periph::kRecordCount), 4u);
}

// A device whose data would run past OREG31 is not stored; the next pass
// sees no progress.
TEST_F(SmpcInterrupt, a_device_past_the_last_output_register_ends_the_batch_refused) {
    ports(0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
    put16(periph::kRecordLimit, 8);
    put8(periph::kClockReceived, 1);
    // Puts the handler in the middle of a collection: one header already exists, port 3 has one
    // device left, and the data step is next. SR 0x80 then counts as a following batch, which
    // would be refused without a started port.
    put32(periph::kPortsStarted, 1);
    put32(periph::kPortIndex, 3);
    put32(periph::kPortRemaining, 1);
    put8(periph::kStepHeader, 0);
    put8(periph::kStepData, 1);
    put8(periph::kDeviceSize, 0x21); // 0x20 would end exactly at SR
    g_smpc[kSr] = 0x80;
    handle();
    EXPECT_EQ(get8(periph::kRequestState), 3u);
    EXPECT_EQ(g_smpc[kIreg0], 0x40);
    EXPECT_EQ(get8(periph::kStepDone), 0u);
    EXPECT_EQ(get32(periph::kRecordCount), 0u);
}

TEST_F(SmpcInterrupt, the_port_reader_maps_the_board_lines_by_row) {
    struct Case {
        const char* name;
        u32 row;
        u8 p1, p2, system, extra_a, extra_b;
        u32 first, second;
    };
    // Row 0 reads the first player port and row 1 the second, both with system and extra_b lines;
    // row 2 shows extra_a and row 3 extra_b. Lines are active low, so a cleared bit is a pressed
    // one. In rows 0 and 1 the second byte has just three input bits: with all pressed it is 0x8F,
    // not 0.
    const Case cases[] = {
        {"all released", 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {"row 0", 0, 0xBF, 0xFF, 0xEF, 0xFF, 0xFE, 0x77, 0xBF},
        {"row 1", 1, 0xFF, 0xFE, 0xDF, 0xFF, 0xEF, 0xF3, 0xBF},
        {"row 0 all pressed", 0, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x8F},
        {"row 1 all pressed", 1, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x8F},
        {"row 2", 2, 0xFF, 0xFF, 0xFF, 0xF7, 0xFF, 0xF7, 0xFF},
        {"row 3", 3, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF},
        {"row 3 released", 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler shows that the reader writes only the two data bytes; the first two bytes of
        // the row belong to another writer and must still read 0xCC.
        for (u32 k = 0; k < 16; k++)
            put8(kBackRows + k, 0xCC);
        ports(c.p1, c.p2, c.system, c.extra_a, c.extra_b);
        // The row is chosen by the record count, the number of rows already stored, so the reader
        // fills the row about to be added.
        put32(periph::kRecordCount, c.row);
        // An interrupt can arrive between a multiplication and the reading of its result, so MACL
        // has to come back unchanged.
        ctx.macl = 0x1234;
        run_saved(f_0605E5E2);
        EXPECT_EQ(ctx.macl, 0x1234u);
        EXPECT_EQ(bytes(kBackRows + 4 * c.row + 2, 2), (std::vector<u32>{c.first, c.second}));
        EXPECT_EQ(bytes(kBackRows + 4 * c.row, 2), (std::vector<u32>{0xCC, 0xCC}));
    }
}

TEST_F(SmpcInterrupt, the_port_reader_writes_nothing_outside_rows_0_to_3) {
    ports(0, 0, 0, 0, 0);
    // One past the last row, and -1 when read as signed. With all lines pressed, a stray write
    // would be caught anywhere in the watched megabyte below the save area.
    for (u32 row : {4u, 0xFFFFFFFFu}) {
        put32(periph::kRecordCount, row);
        watch(0x06000000, 0x100000);
        run_saved(f_0605E5E2);
        // Only the save area on the stack.
        for (const Store& s : g_stores)
            EXPECT_GE(s.address, kStack - 16) << std::hex << s.address;
    }
}

TEST_F(SmpcInterrupt, the_row_writers_place_rows_by_the_data_size) {
    // 6 data bytes: row 1's data at +10 and +11; its type code at +8.
    put8(periph::kRecordDataSize, 6);
    put32(periph::kRecordCount, 1);
    ports(0xFF, 0x00, 0x00, 0xFF, 0x00);
    // Only the low byte is the type code: 0x1F0 is stored as 0xF0.
    ctx.r[4] = 0x1F0;
    ctx.macl = 0x77;
    // This routine writes the type code and the port reader the data, both working out the row
    // from the record count. Here the row length is 6 + 2 = 8, so row 1 starts at 8 and its data
    // at 10; byte 9 is written by neither.
    run_saved(f_0605E8C0);
    EXPECT_EQ(ctx.macl, 0x77u);
    run_saved(f_0605E5E2);
    EXPECT_EQ(bytes(kBackRows + 8, 4), (std::vector<u32>{0xF0, 0, 0x00, 0x8F}));
    // 2 data bytes: row 3's type code 12 bytes in.
    put8(periph::kRecordDataSize, 2);
    put32(periph::kRecordCount, 3);
    ctx.r[4] = 0x5A;
    run_saved(f_0605E8C0);
    EXPECT_EQ(get8(kBackRows + 12), 0x5Au);
}

TEST_F(SmpcInterrupt, the_full_check_compares_signed_with_the_capacity) {
    struct Case {
        u32 capacity, count, state_after;
    };
    // Full means count >= capacity. A count of 0xFFFFFFFF is -1 in the signed compare and so below
    // 4, leaving state 2, while capacity 0 is full before the first row.
    const Case cases[] = {{4, 3, 2}, {4, 4, 1},          {4, 9, 1},
                          {0, 0, 1}, {4, 0xFFFFFFFF, 2}, {0xFFFF, 0xFFFF, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        put8(periph::kRequestState, 2);
        put16(periph::kRecordLimit, c.capacity);
        put32(periph::kRecordCount, c.count);
        run_saved(f_0605E56C);
        EXPECT_EQ(get8(periph::kRequestState), c.state_after);
    }
    ctx.t = 1;
    // A copy of the whole context, taken to show that this routine changes none of the general
    // registers and leaves the T bit set.
    const SH2Context before = ctx;
    run(f_0605E584);
    EXPECT_EQ(std::memcmp(ctx.r, before.r, sizeof ctx.r), 0);
    EXPECT_EQ(ctx.t, 1u);
}

// The carry-over record: destination and source rows and headers, fresh rows
// and fresh headers.
class CarryOver : public LibraryTest {
  protected:
    static constexpr u32 kRecord = 0x06070000, kDestRows = 0x06071000, kSourceRows = 0x06072000;
    static constexpr u32 kDestHeaders = 0x06073000, kSourceHeaders = 0x06073010;
    void SetUp() override {
        LibraryTest::SetUp();
        put16(periph::kRecordLimit, 4);
        put8(periph::kRecordDataSize, 2);
        // Destination bytes run from 0xD0 and source bytes from 0x50, so a row's contents tell
        // whether it was copied or left alone.
        for (u32 k = 0; k < 16; k++) {
            put8(kDestRows + k, 0xD0 + k);
            put8(kSourceRows + k, 0x50 + k);
        }
    }
    // Writes the six longs of the record: destination and source rows at +0 and +4, destination
    // and source headers at +8 and +12, then the fresh row and header counts at +16 and +20.
    void record(u32 fresh_rows, u32 fresh_headers) {
        const u32 values[6] = {kDestRows,      kSourceRows, kDestHeaders,
                               kSourceHeaders, fresh_rows,  fresh_headers};
        for (u32 k = 0; k < 6; k++)
            put32(kRecord + 4 * k, values[k]);
    }
    // Carries over one port. The result is 1 when the port was completed and 0 when the capacity
    // stopped it part way.
    u32 carry() {
        ctx.r[4] = kRecord;
        ctx.macl = 0x4242;
        run_saved(f_0605E956);
        EXPECT_EQ(ctx.macl, 0x4242u);
        return ctx.r[0];
    }
    std::vector<u32> row(u32 base, u32 k) const {
        return {get8(base + 4 * k), get8(base + 4 * k + 1), get8(base + 4 * k + 2), get8(base + 4 * k + 3)};
    }
};

TEST_F(CarryOver, each_row_is_taken_copied_or_marked_by_the_case) {
    struct Case {
        const char* name;
        u32 fresh_rows, fresh_headers, dest_count, source_count;
        const char* rows; // per row: f fresh (untouched), c copied, m marker, - untouched
        u32 fresh_after, count_after;
    };
    // With a fresh header the destination's count decides how many rows the port has. Fresh rows
    // are used up first and stay as they are, then previous rows are copied at the same index, and
    // rows the previous read lacks are marked. One fresh row of three with two before gives
    // "-cm-". The record count grows only by copied and marked rows.
    const Case cases[] = {
        {"nothing arrived, nothing before", 0, 0, 9, 0, "----", 0, 0},
        {"header arrived, one row before", 0, 1, 1, 1, "c---", 0, 1},
        {"header arrived, none before", 0, 1, 2, 0, "mm--", 0, 2},
        {"header arrived, one of three before", 0, 1, 3, 1, "cmm-", 0, 3},
        {"all rows arrived", 3, 1, 2, 0, "----", 1, 0},
        {"header missing: the previous one", 0, 0, 7, 2, "cc--", 0, 2},
        {"one fresh row, two before", 1, 1, 3, 2, "-cm-", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(kDestHeaders, {0xF0, u8(c.dest_count)});
        put_bytes(kSourceHeaders, {0xE1, u8(c.source_count)});
        record(c.fresh_rows, c.fresh_headers);
        put32(periph::kRecordCount, 0);
        EXPECT_EQ(carry(), 1u);
        const bool header_fresh = c.fresh_headers > 0;
        // Without a fresh header the previous one is copied over and its count applies, so a
        // destination count such as 9 is ignored.
        const u32 d = header_fresh ? c.dest_count : c.source_count;
        EXPECT_EQ(get8(kDestHeaders), header_fresh ? 0xF0u : 0xE1u);
        EXPECT_EQ(get8(kDestHeaders + 1), d);
        for (u32 k = 0; k < 4; k++) {
            const std::vector<u32> orig = {0xD0 + 4 * k, 0xD1 + 4 * k, 0xD2 + 4 * k, 0xD3 + 4 * k};
            switch (c.rows[k]) {
            case 'c':
                EXPECT_EQ(row(kDestRows, k), row(kSourceRows, k)) << k;
                break;
            case 'm':
                // The marker replaces only the first two bytes of the row; the two data bytes keep
                // what the buffer held.
                EXPECT_EQ(row(kDestRows, k), (std::vector<u32>{0xF0, 0x0F, orig[2], orig[3]})) << k;
                break;
            default:
                EXPECT_EQ(row(kDestRows, k), orig) << k;
                break;
            }
        }
        EXPECT_EQ(get32(periph::kRecordCount), c.count_after);
        EXPECT_EQ(get32(kRecord + 16), c.fresh_after);
        EXPECT_EQ(get32(kRecord + 20), header_fresh ? c.fresh_headers - 1 : 0u);
        // The two sides advance by different amounts, each by its own row count. With three rows
        // now and two before, the destination moves 12 bytes and the source 8, which keeps both
        // lined up for the next port.
        EXPECT_EQ(get32(kRecord + 0), kDestRows + 4 * d);
        EXPECT_EQ(get32(kRecord + 4), kSourceRows + 4 * c.source_count);
        EXPECT_EQ(get32(kRecord + 8), kDestHeaders + 2);
        EXPECT_EQ(get32(kRecord + 12), kSourceHeaders + 2);
        TearDown();
    }
}

TEST_F(CarryOver, the_capacity_reached_on_a_copied_row_stops_with_the_addresses_kept) {
    put_bytes(kDestHeaders, {0xF0, 3});
    put_bytes(kSourceHeaders, {0xF0, 3});
    record(0, 1);
    put32(periph::kRecordCount, 2);
    // One row of room is left, since the count starts at 2. The first copied row brings it to 3
    // and ends the carry-over, although the port has three rows.
    put16(periph::kRecordLimit, 3);
    EXPECT_EQ(carry(), 0u);
    EXPECT_EQ(row(kDestRows, 0), row(kSourceRows, 0)); // complete
    EXPECT_EQ(get8(kDestRows + 4), 0xD4u);             // no second row
    EXPECT_EQ(get32(periph::kRecordCount), 3u);
    // An early stop leaves the row and header addresses at the start of this port, but the fresh
    // header has already been taken off its count.
    EXPECT_EQ(get32(kRecord + 0), kDestRows);
    EXPECT_EQ(get32(kRecord + 8), kDestHeaders);
    EXPECT_EQ(get32(kRecord + 16), 0u);
    EXPECT_EQ(get32(kRecord + 20), 0u);
}

// Through the read's carry-over: port 1 starts after port 0's rows.
TEST_F(CarryOver, the_second_port_follows_the_first) {
    put_bytes(kDestHeaders, {0xF0, 1, 0xF0, 1});
    put_bytes(kSourceHeaders, {0xF0, 1, 0xF0, 1});
    record(0, 2);
    put32(periph::kRecordCount, 0);
    EXPECT_EQ(carry(), 1u);
    // The second call uses the addresses and counts the first one left in the record. Each port
    // has one row, so the destination ends 8 bytes on.
    EXPECT_EQ(carry(), 1u);
    EXPECT_EQ(row(kDestRows, 1), row(kSourceRows, 1));
    EXPECT_EQ(get32(periph::kRecordCount), 2u);
    EXPECT_EQ(get32(kRecord + 0), kDestRows + 8);
}

} // namespace
} // namespace syslib_test
