/*
 * Exercises the set-up routine f_0606136C and the frame read f_06061530, which share one block of
 * work variables and talk to a fake SMPC whose register writes land in g_smpc_writes. Set-up fixes
 * mode, tables and interval and starts a request; the frame read then publishes the back tables
 * and starts the next one. A test therefore calls init() first, drains init's own request with
 * requests(), fakes the outcome with exchange(), and only then calls frame(). Pointers such as
 * kBackPorts must be read before frame(), because a successful read swaps front and back.
 */
#include <algorithm>

#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {
namespace {

constexpr u32 kMaskService = 0x06000A40;
constexpr u32 kRecordsWord = 0x060900AC;
constexpr u32 kPortsWord = 0x060900B0;
constexpr u32 kBuffer = 0x0608FFE4;

// Offsets of the SMPC registers in the fake's register file.
constexpr u32 kIreg0 = 0x01, kIreg1 = 0x03, kIreg2 = 0x05, kComreg = 0x1F, kSr = 0x61, kSf = 0x63;

class PeripheralLibrary : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        // The code under test finds the mask service through the address stored in this word, so
        // pointing it at kMaskService lets the recording there catch the call.
        put32(kBiosChangeMask, kMaskService);
        record<kMaskService>();
        record<0x06062408>();
    }
    // The first four arguments travel in r4 to r7 and the fifth, the interval, in the long at r15.
    // The caller takes that long off again, so r15 matches kStack afterwards only if the routine
    // left the stack pointer where it found it.
    void init(u32 mode, u32 wanted, u32 capacity, u32 buffer, u32 interval) {
        ctx.r[15] -= 4;
        put32(ctx.r[15], interval);
        ctx.r[4] = mode;
        ctx.r[5] = wanted;
        ctx.r[6] = capacity;
        ctx.r[7] = buffer;
        f_0606136C(ctx);
        ctx.r[15] += 4;
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
    }
    // Passes the addresses of two longs that receive the published record and port pointers, and
    // returns r0. A result of 0 does not prove that a request was made: calls skipped by the
    // interval return 0 as well.
    u32 frame() {
        ctx.r[4] = kRecordsWord;
        ctx.r[5] = kPortsWord;
        ctx.pr = mnk_test::kReturn;
        mark_saved();
        f_06061530(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        return ctx.r[0];
    }
    // The INTBACK requests written since the last look: IREG0-2 each.
    std::vector<std::vector<u32>> requests() {
        std::vector<std::vector<u32>> out;
        std::vector<u32> current;
        for (auto [offset, value] : g_smpc_writes) {
            if (offset == kIreg0 || offset == kIreg1 || offset == kIreg2) current.push_back(value);
            // A COMREG write closes a request, taking the IREG values gathered so far. IREG writes
            // with no command after them are dropped, so an empty result means that no command was
            // issued, not that no register was touched.
            if (offset == kComreg) {
                EXPECT_EQ(value, 0x10u);
                out.push_back(current);
                current.clear();
            }
        }
        g_smpc_writes.clear();
        return out;
    }
    // An exchange as the handler would leave it.
    void exchange(u32 state, u32 filled) {
        put_bytes(periph::kRequestState, {u8(state)});
        put32(periph::kFilled, filled);
    }
};

TEST_F(PeripheralLibrary, mode_0_prepares_a_status_request_and_touches_nothing_of_the_records) {
    // The 0x77 pattern makes a stray write visible in the check further down.
    for (u32 a = periph::kResetFlag; a <= periph::kOverflowFlag; a++)
        put_bytes(a, {0x77});
    ctx.i = 5;
    // Mode 0x100 has a low byte of 0 and must act as mode 0, which the kMode check below confirms.
    init(0x100, 0, 0, kBuffer, 0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.i, 5u);
    EXPECT_EQ(requests(), (std::vector<std::vector<u32>>{{1, 0, 0xF0}}));
    // These are the bytes set-up may change. The loop below demands that the other bytes of the
    // block still hold 0x77, but it does not demand that the listed ones changed.
    const std::vector<u32> written = {periph::kResetFlag,
                                      p_mnk::kSmpcStatusReady,
                                      periph::kUnfinished,
                                      periph::kIreg0Value,
                                      periph::kIreg1Value,
                                      periph::kIreg2Value,
                                      periph::kMode,
                                      periph::kResetCounter,
                                      periph::kResetCounter + 1,
                                      periph::kResetCounter + 2,
                                      periph::kResetCounter + 3,
                                      periph::kRequestState};
    for (u32 a = periph::kResetFlag; a <= periph::kOverflowFlag; a++) {
        if (std::find(written.begin(), written.end(), a) == written.end()) {
            EXPECT_EQ(get8(a), 0x77u) << std::hex << a;
        }
    }
    EXPECT_EQ(get8(periph::kMode), 0u);
    EXPECT_EQ(get8(periph::kRequestState), periph::kRunning);
    // The order matters: the call that passes 0x47 and a code address has to come before the mask
    // change. The value 0xFFFFFF7F has just bit 7 clear, and the 0 beside it adds no bits.
    EXPECT_EQ(called(), (std::vector<u32>{0x06062408, kMaskService}));
    EXPECT_EQ(g_calls[0].r4, 0x47u);
    EXPECT_EQ(g_calls[0].r5, 0x0606174Au);
    EXPECT_EQ(g_calls[1].r4, 0xFFFFFF7Fu);
    EXPECT_EQ(g_calls[1].r5, 0u);
}

TEST_F(PeripheralLibrary, the_mode_and_capacity_choose_the_request) {
    struct Case {
        u32 mode, capacity;
        std::vector<std::vector<u32>> requests;
    };
    // IREG0 is 1 in mode 2 and 0 in modes 1 and 3, while IREG1 carries 0x08 in modes 1 and 2. A
    // capacity of 16 adds 0x50, so mode 1 goes from 0x08 at 15 to 0x58 at 16. Capacity 0x106
    // counts as its low byte 6, which stays below that limit.
    const Case cases[] = {
        {1, 15, {{0, 0x08, 0xF0}}},    {1, 16, {{0, 0x58, 0xF0}}}, {2, 15, {{1, 0x08, 0xF0}}},
        {2, 0x106, {{1, 0x08, 0xF0}}}, {3, 6, {{0, 0x00, 0xF0}}},  {3, 16, {{0, 0x50, 0xF0}}},
    };
    for (const Case& c : cases) {
        g_smpc_writes.clear();
        init(c.mode, 12, c.capacity, kBuffer, 0);
        EXPECT_EQ(requests(), c.requests) << c.mode << " " << c.capacity;
        EXPECT_EQ(get8(periph::kCapacity), c.capacity & 0xFF);
    }
}

TEST_F(PeripheralLibrary, mode_2_lays_the_tables_out_in_the_buffer_and_unmasks_at_level_15) {
    put_bytes(periph::kClockCopied, {1});
    // The interrupt level must already be 15 while the mask service runs. Starting from level 2
    // lets the test see both the raise and the return to the old level.
    stand_in(kMaskService, [](SH2Context& x) {
        EXPECT_EQ(x.i, 15u);
        rts(x);
    });
    ctx.i = 2;
    // The upper parts of the arguments are cut off: wanted 0x1000C is kept as 12 and interval
    // 0x1203 as 3. The record tables lie 96 bytes apart, which is 8 bytes for each of the 12
    // records, so 0x0608FFE4 is followed by 0x06090044 and 0x060900A4.
    init(2, 0x1000C, 6, kBuffer, 0x1203);
    EXPECT_EQ(ctx.i, 2u);
    EXPECT_EQ(get16(periph::kWanted), 12u);
    EXPECT_EQ(get8(periph::kInterval), 3u);
    EXPECT_EQ(get32(periph::kFrontRecords), 0x0608FFE4u);
    EXPECT_EQ(get32(periph::kBackRecords), 0x06090044u);
    EXPECT_EQ(get32(periph::kStaging), 0x060900A4u);
    EXPECT_EQ(get32(periph::kFrontPorts), periph::kPortStatusB);
    EXPECT_EQ(get32(periph::kBackPorts), periph::kPortStatusA);
    EXPECT_EQ(get32(p_mnk::kSmpcClockReading), periph::kClockB);
    EXPECT_EQ(get32(periph::kBackClock), periph::kClockA);
    EXPECT_EQ(get32(periph::kPortStatusA), 0xF000F000u);
    EXPECT_EQ(get32(periph::kPortStatusB), 0xF000F000u);
    EXPECT_EQ(get8(periph::kClockCopied), 0u);
    EXPECT_EQ(get8(periph::kIdFlag), 1u); // the exchange reset ran
    EXPECT_EQ(get8(periph::kRequestState), periph::kRunning);

    // With no records wanted the tables take no room, and all three pointers end up at the start
    // of the buffer.
    init(1, 0, 6, kBuffer, 0);
    EXPECT_EQ(get32(periph::kFrontRecords), kBuffer);
    EXPECT_EQ(get32(periph::kBackRecords), kBuffer);
    EXPECT_EQ(get32(periph::kStaging), kBuffer);
}

TEST_F(PeripheralLibrary, a_busy_smpc_gets_no_request) {
    // The busy flag has to be up before init(), since set-up looks at it before issuing its
    // command.
    g_smpc_regs[kSf] = 1;
    init(2, 12, 6, kBuffer, 0);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(get8(periph::kRequestState), periph::kAbandoned);
    EXPECT_TRUE(requests().empty());
}

TEST_F(PeripheralLibrary, the_frame_read_does_nothing_outside_modes_1_and_2) {
    for (u32 mode : {0u, 3u}) {
        init(mode, 12, 6, kBuffer, 0);
        requests();
        // Marker values tell the two outputs apart: the records word must be zeroed, while the
        // ports word must keep what it held.
        put32(kRecordsWord, 0x12345678);
        put32(kPortsWord, 0x9ABCDEF0);
        EXPECT_EQ(frame(), 1u);
        EXPECT_EQ(get32(kRecordsWord), 0u);
        EXPECT_EQ(get32(kPortsWord), 0x9ABCDEF0u);
        EXPECT_TRUE(requests().empty());
    }
}

TEST_F(PeripheralLibrary, the_interval_skips_calls_and_the_reset_button_needs_three_in_a_row) {
    init(2, 12, 6, kBuffer, 2);
    struct Step {
        bool button;
        u32 result, flag, counter;
        bool works;
    };
    // Interval 2 skips two calls and works on the third, so steps 3 and 6 do the work. The button
    // is sampled on skipped calls too: two presses raise the counter to 2, the third finds it
    // there and sets the flag without counting on, and one release zeroes both.
    const Step steps[] = {
        {true, 0, 0, 1, false}, {true, 0, 0, 2, false},  {true, 0, 1, 2, true},
        {true, 0, 1, 2, false}, {false, 0, 0, 0, false}, {false, 0, 0, 0, true},
    };
    for (const Step& s : steps) {
        exchange(0, 2);
        g_smpc_regs[kSr] = s.button ? 0x10 : 0;
        requests();
        const u32 front = get32(periph::kFrontRecords);
        EXPECT_EQ(frame(), s.result);
        EXPECT_EQ(get8(periph::kResetFlag), s.flag);
        EXPECT_EQ(get32(periph::kResetCounter), s.counter);
        EXPECT_EQ(requests().size(), s.works ? 1u : 0u);
        EXPECT_EQ(get32(periph::kFrontRecords) != front, s.works);
    }
}

TEST_F(PeripheralLibrary, a_complete_exchange_is_published_and_the_next_one_requested) {
    init(2, 12, 6, kBuffer, 0);
    requests();
    const u32 back_records = get32(periph::kBackRecords), back_ports = get32(periph::kBackPorts);
    const u32 back_clock = get32(periph::kBackClock), front_clock = get32(p_mnk::kSmpcClockReading);
    exchange(1, 12);
    // Leftovers from earlier unfinished reads, which a complete exchange must reset.
    put_bytes(periph::kUnfinished, {2});
    put_bytes(periph::kClockCopied, {1});
    put_bytes(periph::kIreg0Shadow, {0xFF});
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(get32(kRecordsWord), back_records);
    EXPECT_EQ(get32(kPortsWord), back_ports);
    EXPECT_EQ(get32(p_mnk::kSmpcClockReading), back_clock);
    EXPECT_EQ(get32(periph::kBackClock), front_clock);
    EXPECT_EQ(get8(periph::kNewClock), 1u);
    EXPECT_EQ(get8(periph::kUnfinished), 0u);
    EXPECT_EQ(get32(periph::kFilled), 0u);
    EXPECT_EQ(get8(periph::kIreg0Shadow), 0u);
    // After the swap the back pointer names the former front table, which must already be emptied
    // for the next exchange.
    EXPECT_EQ(get32(get32(periph::kBackPorts)), 0xF000F000u);
    EXPECT_EQ(get8(periph::kRequestState), periph::kRunning);
    EXPECT_EQ(requests().size(), 1u);

    // No clock this time: the front clock stays.
    exchange(0, 2);
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(get32(p_mnk::kSmpcClockReading), back_clock);
    EXPECT_EQ(get8(periph::kNewClock), 0u);
}

TEST_F(PeripheralLibrary, unfinished_exchanges_repeat_the_last_one_and_later_publish_absent_ports) {
    init(2, 12, 6, kBuffer, 0);
    record<0x06061F54>();
    record<0x06061EDA>();
    struct Step {
        u32 state, filled;
        u32 result, state_after, unfinished_after;
        std::vector<u32> calls;
    };
    // The rows run in sequence and carry kUnfinished along. State 2 is given up with result 1 and
    // no request; state 4 with nothing filled requests again and counts up, to 2 at most. Once the
    // count is 2, the next such read takes the absent path. A complete read in state 4 leaves the
    // count alone, and one in state 0 clears it.
    const Step steps[] = {
        {2, 3, 1, 4, 0, {0x06061F54}}, // abandoned: merged, nothing requested
        {4, 0, 0, 2, 1, {0x06061F54}}, // still nothing: merged, requested again
        {2, 0, 1, 4, 1, {0x06061F54}}, {4, 0, 0, 2, 2, {0x06061F54}},
        {3, 0, 1, 4, 2, {0x06061F54}}, {4, 0, 0, 2, 2, {0x06061EDA}}, // the sixth: absent
        {0, 0, 1, 4, 2, {0x06061F54}},                      // filled 0 is unfinished even in state 0
        {4, 0, 0, 2, 2, {0x06061EDA}}, {4, 5, 0, 2, 2, {}}, // complete after a give-up: the counter stays
        {0, 5, 0, 2, 0, {}},
    };
    for (const Step& s : steps) {
        g_calls.clear();
        exchange(s.state, s.filled);
        // With no port finished and nothing left to parse, neither port has been reached, so the
        // absent path must replace both halves of the 0x12341234 marker with 0xF000.
        put32(periph::kPortsFinished, 0);
        put32(periph::kLeft, 0);
        const u32 back_ports = get32(periph::kBackPorts);
        put32(back_ports, 0x12341234);
        requests();
        EXPECT_EQ(frame(), s.result) << s.state << " " << s.filled;
        EXPECT_EQ(get8(periph::kRequestState), s.state_after);
        EXPECT_EQ(get8(periph::kUnfinished), s.unfinished_after);
        std::vector<u32> calls = called();
        EXPECT_EQ(calls, s.calls);
        EXPECT_EQ(requests().size(), s.result == 0 ? 1u : 0u);
        // The absent path empties the ports not reached before publishing.
        EXPECT_EQ(get32(kPortsWord), back_ports);
        EXPECT_EQ(get32(back_ports), s.calls == std::vector<u32>{0x06061EDA} ? 0xF000F000u : 0x12341234u);
    }
}

TEST_F(PeripheralLibrary, the_absent_path_closes_the_port_being_parsed_and_its_cut_off_record) {
    init(2, 12, 6, kBuffer, 0);
    record<0x06061EDA>();
    g_calls.clear();
    // A count of 2 together with state 4 and nothing filled leads straight to the absent path,
    // without playing through the earlier failures.
    put_bytes(periph::kUnfinished, {2});
    exchange(4, 0);
    put_bytes(periph::kExtensionFlag, {1});
    put32(periph::kLeft, 2);
    put32(periph::kPortsFinished, 0);
    const u32 back_ports = get32(periph::kBackPorts), back_records = get32(periph::kBackRecords);
    put32(back_ports, 0x10061234);
    // With kFilled at 0 the cut-off record is the first of the back table. Its second byte starts
    // at 0, so the 0x0F found afterwards must come from closing it.
    put_bytes(back_records, {0x20, 0x00});
    frame();
    EXPECT_EQ(get8(back_records + 1), 0x0Fu);
    // Port 1 was being parsed: it counts as finished; only port 2 becomes empty.
    EXPECT_EQ(get32(back_ports), 0x1006F000u);
    EXPECT_EQ(called(), std::vector<u32>{0x06061EDA});
}

} // namespace
} // namespace syslib_test
