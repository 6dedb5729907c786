// The SMPC peripheral library: the set-up's images, buffers, handler and
// first request; the read's mode, status-bit, interval and cycle tests, its
// swaps and the run of holds, re-issues and the time-out while the SMPC
// answers nothing; and the record helpers.
#include "tests/recompiled/arcade/stv/system_library/library_fixture.h"

namespace syslib_test {
namespace {

// SetUp stores these two addresses in the service pointer slots, so the library's calls through
// the slots land on service_stand_in.
constexpr u32 kInstallEntry = 0x06001400, kMaskEntry = 0x06000C0A;
// The row writers that the read calls, stood in for.
constexpr u32 kRecordConnection = 0x0605E8C0, kCompletePort = 0x0605E956;
constexpr u32 kArea = 0x0608DAAC;
// The two output words lie 0x80 bytes past kArea. The tests that set up and then call read() use a
// limit of 4 and a data size of 2, so both sides take 2 * 4 * (2 + 2) = 32 bytes and stay clear of
// them. A larger layout could run into these words.
constexpr u32 kRecordsWord = 0x0608DB2C, kPortsWord = 0x0608DB30;
// The SMPC's registers in the fake's file.
constexpr u32 kIreg0 = 0x01, kIreg1 = 0x03, kIreg2 = 0x05, kComreg = 0x1F, kSr = 0x61, kSf = 0x63;

// One call of an interrupt service. The level is the SH-2 interrupt mask at the moment of the
// call, which lets a test prove that interrupts were shut out while the service ran.
struct ServiceSeen {
    u32 entry, r4, r5, level;
    bool operator==(const ServiceSeen&) const = default;
};
std::vector<ServiceSeen> g_services;
template <u32 Entry> void service_stand_in(SH2Context& ctx) {
    g_services.push_back({Entry, ctx.r[4], ctx.r[5], ctx.i});
    rts(ctx);
}

// Counts SR and SF reads together, so a test that expects 1 also proves that the other register
// was left alone.
u32 g_sr_reads = 0;
std::vector<std::pair<u32, u32>> g_smpc_writes;
// A fake whose commands finish at once and which counts the reads of SR and SF.
u32 counting_read(u32 offset, int) {
    if ((offset & 0x7F) == kSr || (offset & 0x7F) == kSf) g_sr_reads++;
    return g_smpc[offset & 0x7F];
}
// Writing COMREG clears SF at once, so a later poll of SF finds the SMPC free again. The log keeps
// the raw order of the writes, which the set-up test compares in full.
void logging_write(u32 offset, u32 value, int) {
    g_smpc_writes.push_back({offset & 0x7F, value & 0xFF});
    g_smpc[offset & 0x7F] = u8(value);
    if ((offset & 0x7F) == kComreg) g_smpc[kSf] = 0;
}

// The port-completion service: logs its block and gives back the next result.
std::vector<std::array<u32, 6>> g_blocks;
// The answers are used in turn and then start over: with {0x100, 0x207} the calls get 0x100,
// 0x207, 0x100. An empty list answers 1 each time, which the completion routine takes as leave to
// go on to the second port.
std::vector<u32> g_complete_results;
// Copies the six words at r4 during the call, so later changes to that memory can't alter the log.
// The block is pushed before the answer is picked, hence the index of size - 1.
void complete_port_stand_in(SH2Context& ctx) {
    std::array<u32, 6> b;
    for (u32 i = 0; i < 6; i++)
        b[i] = ld32(ctx.r[4] + 4 * i);
    g_blocks.push_back(b);
    ctx.r[0] = g_complete_results.empty()
                   ? 1
                   : g_complete_results[(g_blocks.size() - 1) % g_complete_results.size()];
    rts(ctx);
}

class Peripherals : public LibraryTest {
  protected:
    // The base SetUp has to run first: it attaches the plain fake, which this one then replaces,
    // and it zeroes the register file, so SF starts as not busy. The base TearDown puts the real
    // SMPC handlers back.
    void SetUp() override {
        LibraryTest::SetUp();
        mmio_attach(MmioDevice::Smpc, counting_read, logging_write);
        g_services.clear();
        g_smpc_writes.clear();
        g_sr_reads = 0;
        g_blocks.clear();
        g_complete_results.clear();
        put32(p_stv::service::kInterruptInstall, kInstallEntry);
        put32(p_stv::service::kInterruptMask, kMaskEntry);
        stand_in(kInstallEntry, service_stand_in<kInstallEntry>);
        stand_in(kMaskEntry, service_stand_in<kMaskEntry>);
        stand_in(kCompletePort, complete_port_stand_in);
        record<kRecordConnection>();
    }
    // Calls the set-up with four arguments in r4-r7 and the fifth on the stack, as the SH-2 C
    // convention has it. The callee must leave r15 at the pushed word, so it is put back to kStack
    // by hand afterwards. MACL and the interrupt level 3 are checked too, because the set-up
    // raises the level to 15 for its service calls and must restore it.
    u32 setup(u32 mode, u32 limit, u32 size, u32 area, u32 fifth) {
        ctx.r[15] = kStack - 4;
        put32(ctx.r[15], fifth);
        ctx.r[4] = mode;
        ctx.r[5] = limit;
        ctx.r[6] = size;
        ctx.r[7] = area;
        ctx.i = 3;
        ctx.macl = 0x5A5A;
        mark_saved();
        run(f_0605DBC8);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack - 4);
        EXPECT_EQ(ctx.macl, 0x5A5Au);
        EXPECT_EQ(ctx.i, 3u);
        ctx.r[15] = kStack;
        return ctx.r[0];
    }
    // Both output words are filled with a marker before the call, so a test can tell a word that
    // the read left alone from one that it cleared or set. The result is the routine's r0.
    u32 read() {
        put32(kRecordsWord, 0xEEEEEEEE);
        put32(kPortsWord, 0xEEEEEEEE);
        ctx.r[4] = kRecordsWord;
        ctx.r[5] = kPortsWord;
        run_saved(f_0605DE0C);
        return ctx.r[0];
    }
    // The INTBACK requests written since the last look: IREG0-2 each.
    std::vector<std::vector<u32>> requests() {
        // Splits the write log at each COMREG write, so {SF 1, IREG0 1, IREG1 8, IREG2 0xF0,
        // COMREG 0x10} becomes the single request {1, 8, 0xF0}. The log is emptied on the way out,
        // so a second call reports just what was sent in between.
        std::vector<std::vector<u32>> out;
        std::vector<u32> current;
        for (auto [offset, value] : g_smpc_writes) {
            if (offset == kIreg0 || offset == kIreg1 || offset == kIreg2) current.push_back(value);
            if (offset == kComreg) {
                EXPECT_EQ(value, 0x10u);
                out.push_back(current);
                current.clear();
            }
        }
        g_smpc_writes.clear();
        return out;
    }
    // A port array is four entries of two bytes. The second byte of an entry is the number of
    // peripherals on that port, as the time-out test uses it.
    static std::vector<u32> ports(u32 array) {
        std::vector<u32> out;
        for (u32 i = 0; i < 8; i++)
            out.push_back(get8(array + i));
        return out;
    }
};

const std::vector<u32> kEmptyPorts = {0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0};

TEST_F(Peripherals, status_only_setup_installs_the_handler_and_asks_for_the_status) {
    // Marks the library's variables with 0xEE first, so those that mode 0 must not touch can be
    // recognised after the call.
    for (u32 a = 0x060D1FF0; a < 0x060D2092; a++)
        put8(a, 0xEE);
    // Stood in for so that a call to it would show up in g_calls, which has to be empty below.
    record<0x0605E75C>();
    EXPECT_EQ(setup(0, 4, 6, kArea, 0x103), 0u);
    EXPECT_EQ(get8(periph::kIreg0Image), 1u);
    EXPECT_EQ(get8(periph::kIreg1Image), 0u);
    EXPECT_EQ(get8(periph::kIreg2Image), 0xF0u);
    EXPECT_EQ(get8(periph::kStatusReady), 0u);
    EXPECT_EQ(get8(periph::kLibraryMode), 0u);
    for (u32 a : {periph::kMissCount, periph::kResetHeld})
        EXPECT_EQ(get8(a), 0u);
    EXPECT_EQ(get32(periph::kResetCount), 0u);
    // Nothing of the buffers or the request parameters.
    for (u32 a : {periph::kRecordsRead, periph::kRecordsWrite, periph::kClockWrite, periph::kPortsRead})
        EXPECT_EQ(get32(a), 0xEEEEEEEEu);
    EXPECT_EQ(get8(periph::kRequestInterval), 0xEEu);
    EXPECT_EQ(get8(periph::kClockFresh), 0xEEu);
    EXPECT_TRUE(g_calls.empty());
    // Both services are called at level 15 although the set-up was entered at level 3. The mask
    // passed to the second one has just bit 7 clear, with nothing to set in r5.
    EXPECT_EQ(g_services, (std::vector<ServiceSeen>{{kInstallEntry, 0x47, 0x0605E012, 15},
                                                    {kMaskEntry, 0xFFFFFF7F, 0, 15}}));
    // The order matters: SF is raised before the command, the three IREGs are filled next, and
    // COMREG comes last because writing it starts the command.
    EXPECT_EQ(g_smpc_writes, (std::vector<std::pair<u32, u32>>{
                                 {kSf, 1}, {kIreg0, 1}, {kIreg1, 0}, {kIreg2, 0xF0}, {kComreg, 0x10}}));
    // State 2 means that a request is out and unanswered. A refused request leaves 3 instead, and
    // a held-back cycle 4.
    EXPECT_EQ(get8(periph::kRequestState), 2u);
}

TEST_F(Peripherals, setup_lays_out_the_double_buffers_by_mode) {
    struct Case {
        u32 mode, size;
        u32 ireg0, ireg1;
    };
    // IREG0 is 1 in mode 2 and 0 in modes 1 and 3. IREG1 has 0x08 in modes 1 and 2, and a data
    // size of 16 adds 0x50, while 15 doesn't: mode 2 with size 16 gives 0x08 + 0x50 = 0x58, mode 3
    // with the same size 0x50.
    const Case cases[] = {
        {2, 2, 1, 0x08}, {1, 15, 0, 0x08}, {2, 16, 1, 0x58}, {3, 2, 0, 0x00}, {3, 16, 0, 0x50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " size " << c.size);
        for (u32 a = 0x060D1FF0; a < 0x060D2092; a++)
            put8(a, 0xEE);
        g_smpc_writes.clear();
        EXPECT_EQ(setup(c.mode, 4, c.size, kArea, 0x00000103), 0u);
        EXPECT_EQ(get8(periph::kIreg0Image), c.ireg0);
        EXPECT_EQ(get8(periph::kIreg1Image), c.ireg1);
        // The fifth argument was 0x103, and its low byte alone is kept as the interval.
        EXPECT_EQ(get8(periph::kRequestInterval), 3u);
        EXPECT_EQ(get16(periph::kRecordLimit), 4u);
        EXPECT_EQ(get8(periph::kRecordDataSize), c.size);
        // One side holds limit records of two header bytes plus the data: 4 * (2 + 2) = 16 bytes
        // for size 2, and 4 * (16 + 2) = 72 for size 16. The read side comes first, the write side
        // follows it, and the area ends after both.
        const u32 s = 4 * (c.size + 2);
        EXPECT_EQ(get32(periph::kRecordsRead), kArea);
        EXPECT_EQ(get32(periph::kRecordsWrite), kArea + s);
        EXPECT_EQ(get32(periph::kRecordAreaEnd), kArea + 2 * s);
        EXPECT_EQ(get32(periph::kClockWrite), periph::kClockBufferA);
        EXPECT_EQ(get32(periph::kClockRead), periph::kClockBufferB);
        EXPECT_EQ(get32(periph::kPortsWrite), periph::kPortArrayA);
        EXPECT_EQ(get32(periph::kPortsRead), periph::kPortArrayB);
        EXPECT_EQ(ports(periph::kPortArrayA), kEmptyPorts);
        EXPECT_EQ(ports(periph::kPortArrayB), kEmptyPorts);
        EXPECT_EQ(get8(periph::kClockReceived), 0u);
        EXPECT_EQ(get8(periph::kClockFresh), 0u);
        EXPECT_EQ(get32(periph::kIntervalCount), 0u);
        EXPECT_EQ(get8(periph::kStepHeader), 1u);
        EXPECT_EQ(get32(periph::kRecordCount), 0u);
        EXPECT_EQ(get8(periph::kContinueBits), 0u);
        EXPECT_EQ(requests(), (std::vector<std::vector<u32>>{{c.ireg0, c.ireg1, 0xF0}}));
    }
}

TEST_F(Peripherals, a_busy_smpc_or_a_held_cycle_sends_nothing) {
    // SF still set means that an earlier command is running, so the set-up returns 1, writes no
    // register and leaves state 3.
    g_smpc[kSf] = 1;
    EXPECT_EQ(setup(2, 4, 2, kArea, 0), 1u);
    EXPECT_TRUE(g_smpc_writes.empty());
    EXPECT_EQ(get8(periph::kRequestState), 3u);

    // Held back: not even SF is read.
    put8(periph::kRequestState, 3);
    put32(periph::kRecordCount, 0);
    g_sr_reads = 0;
    // SF is now free, so a busy SMPC can't be what stops the request. The single counted read is
    // the one of SR.
    g_smpc[kSf] = 0;
    EXPECT_EQ(read(), 1u);
    EXPECT_EQ(g_sr_reads, 1u); // SR, for the status bit
    EXPECT_TRUE(g_smpc_writes.empty());
}

TEST_F(Peripherals, read_outside_the_peripheral_modes_clears_the_first_word_only) {
    // Modes 0 and 3 have no peripheral cycle. The read must leave before it looks at SR or counts
    // the interval, so the 5 stored here has to survive.
    for (u32 mode : {0u, 3u}) {
        SCOPED_TRACE(mode);
        put8(periph::kLibraryMode, mode);
        put32(periph::kIntervalCount, 5);
        g_sr_reads = 0;
        EXPECT_EQ(read(), 1u);
        EXPECT_EQ(get32(kRecordsWord), 0u);
        EXPECT_EQ(get32(kPortsWord), 0xEEEEEEEEu);
        EXPECT_EQ(get32(periph::kIntervalCount), 5u);
        EXPECT_EQ(g_sr_reads, 0u);
    }
}

TEST_F(Peripherals, the_status_bit_is_held_after_three_reads_and_skips_still_count_it) {
    setup(2, 4, 2, kArea, 1);
    struct Step {
        bool bit;
        u32 held, count;
    };
    // The count goes up while the bit stays set and stops at 2; the third read in a row sets the
    // held flag instead. One read with the bit clear drops both at once. The third step falls on a
    // skipped call, which shows that skips clear the count as well.
    const Step steps[] = {{true, 0, 1}, {true, 0, 2}, {false, 0, 0}, {true, 0, 1},
                          {true, 0, 2}, {true, 1, 2}, {true, 1, 2},  {false, 0, 0}};
    u32 n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n);
        g_smpc[kSr] = s.bit ? 0x10 : 0;
        // The interval count tells which kind of call comes next: at 0 the read skips and makes it
        // 1, at 1 it has reached the interval, does its work and returns it to 0.
        const u32 skipped_before = get32(periph::kIntervalCount);
        const u32 r0 = read();
        // Interval 1: every other call is a skip that changes nothing else.
        if (skipped_before == 0) {
            EXPECT_EQ(r0, 0u);
            EXPECT_EQ(get32(kRecordsWord), 0xEEEEEEEEu);
            EXPECT_EQ(get32(periph::kIntervalCount), 1u);
        } else {
            EXPECT_NE(get32(kRecordsWord), 0xEEEEEEEEu);
            EXPECT_EQ(get32(periph::kIntervalCount), 0u);
        }
        EXPECT_EQ(get8(periph::kResetHeld), s.held);
        EXPECT_EQ(get32(periph::kResetCount), s.count);
        n++;
    }
}

TEST_F(Peripherals, a_complete_cycle_hands_out_the_new_sides_and_asks_again) {
    setup(2, 4, 2, kArea, 0);
    // Throws away the set-up's own request, so each pass below sees just the one its read sends.
    requests();
    struct Case {
        u32 state, misses_before, misses_after;
        bool clock;
    };
    // States 1 and 0 reset the miss count. State 4 counts a miss, but the count stops at 2, so 2
    // stays 2.
    for (const Case& c : {Case{1, 2, 0, true}, Case{0, 1, 0, false}, Case{4, 2, 2, false}}) {
        SCOPED_TRACE(c.state);
        // Taken before the read, because the read exchanges the pointers: the side being filled
        // now must be the one handed out afterwards.
        const u32 filled = get32(periph::kRecordsWrite), filled_ports = get32(periph::kPortsWrite);
        const u32 clock_write = get32(periph::kClockWrite), clock_read = get32(periph::kClockRead);
        put32(periph::kRecordCount, 2);
        put8(periph::kRequestState, c.state);
        put8(periph::kMissCount, c.misses_before);
        put8(periph::kClockReceived, c.clock ? 1 : 0);
        EXPECT_EQ(read(), 0u);
        EXPECT_EQ(get32(kRecordsWord), filled);
        EXPECT_EQ(get32(kPortsWord), filled_ports);
        EXPECT_EQ(get32(periph::kRecordsRead), filled);
        EXPECT_EQ(get32(periph::kPortsRead), filled_ports);
        EXPECT_EQ(get32(periph::kSwapScratch), filled);
        EXPECT_EQ(get32(periph::kPortsSwapScratch), filled_ports);
        EXPECT_EQ(ports(get32(periph::kPortsWrite)), kEmptyPorts);
        EXPECT_EQ(get8(periph::kMissCount), c.misses_after);
        EXPECT_EQ(get8(periph::kClockFresh), c.clock ? 1u : 0u);
        // The clock buffers change places only when a new clock was received. Otherwise the old
        // read side stays and isn't reported as fresh.
        EXPECT_EQ(get32(periph::kClockRead), c.clock ? clock_write : clock_read);
        EXPECT_EQ(get32(periph::kRecordCount), 0u);
        EXPECT_EQ(get8(periph::kRequestState), 2u);
        EXPECT_TRUE(g_blocks.empty());
        EXPECT_EQ(requests().size(), 1u);
    }
}

// Records stored but the answer cut short (2) or no request out (3): the
// cycle is held back, the stored records stay and ports 1 and 2 are completed.
TEST_F(Peripherals, a_cut_short_or_refused_cycle_is_held_back) {
    setup(2, 4, 2, kArea, 0);
    for (u32 state : {2u, 3u}) {
        SCOPED_TRACE(state);
        requests();
        g_blocks.clear();
        const u32 filled = get32(periph::kRecordsWrite);
        put8(filled + 1, 0x42);
        put32(periph::kRecordCount, 2);
        put8(periph::kRequestState, state);
        put8(periph::kMissCount, 1);
        // The result is 1 and no request goes out, yet the sides are still swapped: the caller
        // gets the records stored so far, marker byte included. Holding back doesn't count as a
        // miss.
        EXPECT_EQ(read(), 1u);
        EXPECT_EQ(get8(periph::kRequestState), 4u);
        EXPECT_EQ(get8(periph::kMissCount), 1u);
        EXPECT_EQ(g_blocks.size(), 2u);
        EXPECT_EQ(g_blocks[0][4], 2u); // the records stored this cycle
        EXPECT_EQ(get32(kRecordsWord), filled);
        EXPECT_EQ(get8(filled + 1), 0x42u);
        EXPECT_TRUE(requests().empty());
        // The next read lets the cycle go again and counts the miss.
        put8(periph::kRequestState, 4);
        put32(periph::kRecordCount, 0);
        EXPECT_EQ(read(), 0u);
        EXPECT_EQ(get8(periph::kMissCount), 2u);
        EXPECT_EQ(requests().size(), 1u);
    }
}

// With nothing from the SMPC the reads alternate between holding back and
// re-issuing; the sixth reports every port empty.
TEST_F(Peripherals, no_answer_holds_reissues_and_times_out) {
    setup(2, 4, 2, kArea, 0);
    requests();
    struct Read {
        u32 r0, state, misses;
        size_t completions; // port completions so far
        bool fill;
    };
    // Holding back and re-issuing take turns. A hold returns 1 and keeps the miss count, a
    // re-issue returns 0 and raises it to at most 2. The completions add up by two per read, since
    // g_blocks isn't cleared here, until the sixth read finds two misses already counted and fills
    // in the ports instead.
    const Read reads[] = {{1, 4, 0, 2, false}, {0, 2, 1, 4, false},  {1, 4, 1, 6, false},
                          {0, 2, 2, 8, false}, {1, 4, 2, 10, false}, {0, 2, 2, 10, true}};
    u32 n = 1;
    for (const Read& want : reads) {
        SCOPED_TRACE(n++);
        // What the handler left of the cycle: port 1 half stored, ports 2-4
        // with two peripherals each.
        for (u32 entry = 0; entry < 4; entry++)
            put8(get32(periph::kPortsWrite) + 2 * entry + 1, entry == 0 ? 1 : 2);
        // Port 1 is the port in progress, with one record still to come. The time-out marks that
        // record and leaves the port's count at 1, while the ports after it drop to 0.
        put32(periph::kPortIndex, 0);
        put32(periph::kPortRemaining, 1);
        EXPECT_EQ(read(), want.r0);
        EXPECT_EQ(get8(periph::kRequestState), want.state);
        EXPECT_EQ(get8(periph::kMissCount), want.misses);
        EXPECT_EQ(g_blocks.size(), want.completions);
        EXPECT_EQ(requests().size(), want.r0 == 0 ? 1u : 0u);
        const u32 rest = want.fill ? 0 : 2;
        EXPECT_EQ(ports(get32(periph::kPortsRead)),
                  (std::vector<u32>{0xF0, 1, 0xF0, rest, 0xF0, rest, 0xF0, rest}));
    }
    // The time-out marked the remaining record of port 1 missing.
    EXPECT_EQ(g_calls, (std::vector<Call>{{kRecordConnection, 0xF0, g_calls[0].r5, g_calls[0].r6,
                                           g_calls[0].r7, g_calls[0].pr}}));
}

TEST_F(Peripherals, completion_hands_its_block_on_and_stops_at_the_limit) {
    put32(periph::kRecordsWrite, 0x06090000);
    put32(periph::kRecordsRead, 0x06090100);
    put32(periph::kPortsWrite, periph::kPortArrayA);
    put32(periph::kPortsRead, periph::kPortArrayB);
    put32(periph::kRecordCount, 3);
    put32(periph::kPortsStarted, 1);
    // The order of the block: record write and read sides, port write and read arrays, records
    // stored, ports started. The values all differ, so a swapped pair would be noticed.
    const std::array<u32, 6> block{0x06090000, 0x06090100, periph::kPortArrayA, periph::kPortArrayB, 3, 1};
    // Just the low byte of the first answer counts: 0x100 ends the work like 0 does, and 1 goes on
    // to a second call. The result is the low byte of the last answer, so 0x207 comes back as 7.
    for (u32 first : {0u, 1u, 0x100u}) {
        SCOPED_TRACE(first);
        g_blocks.clear();
        g_complete_results = {first, 0x207};
        run_saved(f_0605E90C);
        const size_t calls = (first & 0xFF) != 0 ? 2 : 1;
        EXPECT_EQ(g_blocks.size(), calls);
        EXPECT_EQ(g_blocks[0], block);
        EXPECT_EQ(ctx.r[0], calls == 2 ? 7u : 0u);
    }
}

TEST_F(Peripherals, missing_records_are_marked_up_to_the_limit) {
    constexpr u32 kRecords = 0x06090000;
    struct Case {
        u32 count, remaining, limit;
        u32 marked, remaining_after;
    };
    // Marking ends when the port has no records left or the count reaches the limit. From count 1
    // with 3 remaining, a limit of 8 lets all 3 be marked; a limit of 3 lets 2 through and leaves
    // 1 remaining. A count already at the limit marks nothing.
    const Case cases[] = {{1, 3, 8, 3, 0}, {1, 3, 3, 2, 1}, {3, 2, 3, 0, 2}, {0, 0, 4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.remaining << " " << c.limit);
        g_calls.clear();
        for (u32 a = kRecords; a < kRecords + 0x40; a++)
            put8(a, 0xEE);
        put32(periph::kRecordsWrite, kRecords);
        put8(periph::kRecordDataSize, 2);
        put32(periph::kRecordCount, c.count);
        put32(periph::kPortRemaining, c.remaining);
        put16(periph::kRecordLimit, c.limit);
        ctx.macl = 0x77;
        run_saved(f_0605E862);
        EXPECT_EQ(ctx.macl, 0x77u);
        EXPECT_EQ(g_calls.size(), c.marked);
        EXPECT_EQ(get32(periph::kRecordCount), c.count + c.marked);
        EXPECT_EQ(get32(periph::kPortRemaining), c.remaining_after);
        // Records are 2 + 2 = 4 bytes apart here. Byte 1 of a marked record becomes 0x0F; the
        // records before and after the marked run must keep the filler.
        for (u32 i = 0; i < 8; i++) {
            const bool marked = i >= c.count && i < c.count + c.marked;
            EXPECT_EQ(get8(kRecords + 4 * i + 1), marked ? 0x0Fu : 0xEEu) << i;
            EXPECT_EQ(get8(kRecords + 4 * i), 0xEEu) << i; // byte 0 is the stand-in's
        }
    }
}

} // namespace
} // namespace syslib_test
