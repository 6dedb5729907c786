// The I/O board test page: its heading, the nine sub-pages on the board
// runtime's I/O ports (a port's output latch stands in for the pins where
// its direction bit is clear; a store watch wires a loop-back) and the
// driver that cycles through them.
#include "runtime/board/io_ports.h"
#include "tests/recompiled/arcade/cabinet/pages/board_pages_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kDirection = 0x20400011;
constexpr u32 kInputStates = 0x06032378, kOutputStates = 0x06032370;
constexpr u32 kStateClear = 0x06050000, kStateSet = 0x06050010;
constexpr u32 kHeading = 0x06020A20;

class IoBoardTest : public BoardPageTest {
  protected:
    void SetUp() override {
        BoardPageTest::SetUp();
        stv_reset_io();
        for (u32 at : {kStringPrinter, kCellPrinter, kHexPrinter, kHelpLines, kScrollLines})
            stand_in(at, printer(at));
        put_longs(kInputStates, {kStateClear, kStateSet});
        put_longs(kOutputStates, {kStateClear, kStateSet});
        stand_in(kHeading, seen<kHeading>);
    }
    static SH2Fn printer(u32 at) {
        switch (at) {
        case kStringPrinter: return seen<kStringPrinter>;
        case kCellPrinter: return seen<kCellPrinter>;
        case kHexPrinter: return seen<kHexPrinter>;
        case kHelpLines: return seen<kHelpLines>;
        default: return seen<kScrollLines>;
        }
    }
    // Runs a sub-page and checks the frame and the registers it keeps.
    u32 run_page(SH2Fn page) {
        mark_saved();
        run(page);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(IoBoardTest, heading_prints_title_and_the_digit_cell_by_the_fixed_rule) {
    struct Case {
        u32 layout, clock, number, digit_at;
    };
    const Case cases[] = {
        {0, 0, 3, kTextMap + 2 * 128 + 35 * 2},
        {1, 0, 10, kTextMap + 35 * 128 + 41 * 2}, // no range check: 0x3A
        {1, 1, 9, kTextMap + 35 * 128 + 41 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        g_seen.clear();
        put8(kLayoutByte, c.layout);
        put32(kBoardClockSelect, c.clock);
        put16(c.digit_at, 0);
        ctx.r[4] = c.number;
        ctx.poll_budget = 1 << 30;
        mark_saved();
        run(f_06020A20);
        expect_saved();
        EXPECT_EQ(get16(c.digit_at), (0x30 + c.number) | 0x4000);
        EXPECT_EQ(g_seen, (std::vector<Seen>{{kStringPrinter, 0x7000, 0x060326F4, 14, 1},
                                             {kStringPrinter, 0x4000, 0x06032704, 35, 2},
                                             {kStringPrinter, 0x4000, 0x0603270C, 36, 2}}));
        EXPECT_EQ(ticks_used(), 3);
    }
}

TEST_F(IoBoardTest, input_sub_pages_show_each_bit_of_their_port) {
    struct Member {
        SH2Fn page;
        u32 number, heading, labels, port;
    };
    const Member members[] = {{f_0601F7B4, 1, 0x06032410, 0x06032380, 0x20400001},
                              {f_0601F990, 2, 0x060324B4, 0x06032424, 0x20400003},
                              {f_0601FB6C, 3, 0x0603254C, 0x060324BB, 0x20400005}};
    for (const Member& m : members) {
        SCOPED_TRACE(m.number);
        // The port reads its latch: bits 0, 2 and 7 set.
        const u32 n = (m.port >> 1) & 7;
        st8(kDirection, 0xFF & ~(1u << n));
        st8(m.port, 0x85);
        g_seen.clear();
        g_frames = 0;
        press_at(1, 0x0004);
        put16(kTextMap + 40 * 128, 0x1234);
        ctx.poll_budget = 1 << 30;
        EXPECT_EQ(run_page(m.page), 1u);
        EXPECT_EQ(g_frames, 2);
        // The clear loop, the set-up's 28 calls and 3 label-loop repeats, and
        // per pass its tick, 16 calls, 3 bit-loop repeats and the wait.
        EXPECT_EQ(ticks_used(), 2815 + 28 + 3 + 2 * 21);
        EXPECT_EQ(get16(kTextMap + 40 * 128), 0u);
        const auto prints = seen_at(kStringPrinter);
        ASSERT_EQ(prints.size(), 2u + 8 * 3);
        EXPECT_EQ(prints[0], (Seen{kStringPrinter, 0x6000, m.heading, 7, 5}));
        EXPECT_EQ(prints[1].r5, 0x06032418u);
        for (u32 i = 0; i < 8; i++) {
            EXPECT_EQ(prints[2 + 3 * i], (Seen{kStringPrinter, 0x7000, 0x06032420, 8, 9 + i}));
            EXPECT_EQ(prints[3 + 3 * i].r4, 0x5000u);
            EXPECT_EQ(prints[4 + 3 * i].r5, m.labels + 18 * i);
        }
        // Each pass shows the eight states at column 32.
        const auto states = seen_at(kCellPrinter);
        ASSERT_EQ(states.size(), 16u);
        for (u32 i = 0; i < 16; i++) {
            const u32 bit = i % 8;
            EXPECT_EQ(states[i],
                      (Seen{kCellPrinter, (0x85 >> bit) & 1 ? kStateSet : kStateClear, states[i].r5, 32, 9 + bit}));
        }
        EXPECT_EQ(seen_at(kHelpLines).size(), 1u);
        // The last digit text printed holds '7'.
        EXPECT_EQ(get8(prints[3 + 3 * 7].r5), u32('7'));
    }
}

TEST_F(IoBoardTest, sub_pages_leave_or_go_on_by_the_switch_and_service_wins) {
    struct Case {
        u32 bits, result;
    };
    const Case cases[] = {{0x0004, 1}, {0x0200, 1}, {0x0008, 0}, {0x0400, 0}, {0x000C, 0}, {0x0600, 0}};
    for (const Case& c : cases) {
        for (SH2Fn page : {f_0601F7B4, f_0601FD44, f_0602051C}) {
            SCOPED_TRACE(testing::Message() << std::hex << c.bits);
            g_frames = 0;
            // A held switch that shows no new press does nothing.
            g_on_frame = [&c](int f) {
                put16(kSwitchWord, f == 3 ? c.bits : 0);
                put16(kMenuSwitches, c.bits);
            };
            EXPECT_EQ(run_page(page), c.result);
            EXPECT_EQ(g_frames, 4);
        }
    }
}

std::vector<u32> g_outputs;
void output_seen(u32 address, u32 value, int, const void*) {
    if ((address & 0x0FFFFFFF) == 0x00400007) g_outputs.push_back(value & 0xFF);
}

TEST_F(IoBoardTest, output_sub_page_walks_a_bit_that_blinks_twice) {
    g_outputs.clear();
    g_sh2_watch_report = output_seen;
    sh2_set_watch(0x20400007, 1);
    g_frame_limit = 800;
    g_on_frame = [](int f) { put16(kSwitchWord, f == 780 ? 0x0008 : 0); };
    EXPECT_EQ(run_page(f_0601FD44), 0u);
    ASSERT_EQ(g_outputs.size(), 781u);
    for (u32 pass = 0; pass < 781; pass++) {
        const u32 in_cycle = pass % 768, bit = in_cycle / 96, step = in_cycle % 96;
        const u32 want = step < 16 || (step >= 32 && step < 48) ? 1u << bit : 0;
        ASSERT_EQ(g_outputs[pass], want) << pass;
    }
    // The port keeps the last byte: pass 781 is in bit 0's first phase.
    EXPECT_EQ(stv_io_read(0x20400007, 1) & 0xFF, 0u); // port 3 reads 0 whatever its latch
    // The states shown follow the byte written in the same pass.
    const auto states = seen_at(kCellPrinter);
    ASSERT_EQ(states.size(), 781u * 8);
    for (u32 pass : {0u, 16u, 96u, 100u}) {
        for (u32 i = 0; i < 8; i++)
            EXPECT_EQ(states[8 * pass + i].r4, (g_outputs[pass] >> i & 1) ? kStateSet : kStateClear);
    }
}

TEST_F(IoBoardTest, output_sub_page_writes_bit_0_even_when_left_in_its_first_pass) {
    g_outputs.clear();
    g_sh2_watch_report = output_seen;
    sh2_set_watch(0x20400007, 1);
    put16(kSwitchWord, 0x0204);
    g_on_frame = [](int) { put16(kSwitchWord, 0); };
    EXPECT_EQ(run_page(f_0601FD44), 1u);
    EXPECT_EQ(g_outputs, (std::vector<u32>{1}));
    EXPECT_EQ(g_frames, 1);
}

// A wire from the written port to the read one: the read port's direction
// bit cleared and its latch set to what is written, so it reads it back.
u32 g_wire_from, g_wire_to, g_wire_flip;
void wire(u32 address, u32 value, int, const void*) {
    if ((address & 0x0FFFFFFF) != (g_wire_from & 0x0FFFFFFF)) return;
    stv_io_write(g_wire_to, (value ^ g_wire_flip) & 0xFF, 1);
    const u32 n = (g_wire_to >> 1) & 7;
    stv_io_write(0x20400011, stv_io_read(0x20400011, 1) & ~(1u << n), 1);
}

TEST_F(IoBoardTest, port_loopback_sub_pages_judge_all_256_values) {
    struct Member {
        SH2Fn page;
        u32 number, out, in, direction, title0, title2;
        bool help_first;
    };
    const Member members[] = {
        {f_0601FF98, 5, 0x20400009, 0x2040000B, 0x20, 0x06032608, 0x06032618, false},
        {f_06020170, 6, 0x2040000B, 0x20400009, 0x10, 0x06032618, 0x06032608, false},
        {f_06020348, 7, 0x20400009, 0x2040000D, 0x60, 0x06032608, 0x0603264C, true},
    };
    for (const Member& m : members) {
        for (bool wired : {true, false}) {
            SCOPED_TRACE(testing::Message() << m.number << (wired ? " wired" : " open"));
            stv_reset_io();
            st8(kDirection, 0x8F);
            g_seen.clear();
            g_frames = 0;
            g_wire_from = m.out;
            g_wire_to = m.in;
            g_wire_flip = 0;
            g_sh2_watch_report = wire;
            sh2_set_watch(wired ? m.out : 0, wired ? 1 : 0);
            // A press at the last scan of the test loop is seen at once by
            // the switch wait, which then ends after one frame.
            g_on_frame = [](int f) { put16(kSwitchWord, f == 256 ? 0x0004 : 0); };
            EXPECT_EQ(run_page(m.page), 1u);
            EXPECT_EQ(g_frames, 257);
            sh2_set_watch(0, 0);
            EXPECT_EQ(stv_io_read(0x20400011, 1) & 0xFF,
                      wired ? ((0x8F & (m.number == 7 ? 0x8F : 0xCF)) | m.direction) & ~(1u << ((m.in >> 1) & 7))
                            : (0x8F & (m.number == 7 ? 0x8F : 0xCF)) | m.direction);
            const auto prints = seen_at(kStringPrinter);
            EXPECT_EQ(prints[0], (Seen{kStringPrinter, 0x6000, m.title0, 12, 5}));
            EXPECT_EQ(prints[2], (Seen{kStringPrinter, 0x6000, m.title2, 12, 5}));
            // Per value: join, before-verdict, verdict; then the overall lines.
            ASSERT_EQ(prints.size(), 3u + 256 * 3 + 2);
            const auto hex = seen_at(kHexPrinter);
            ASSERT_EQ(hex.size(), 512u);
            for (u32 v = 0; v < 256; v++) {
                EXPECT_EQ(hex[2 * v].r5, v);
                EXPECT_EQ(hex[2 * v + 1].r5, wired ? v : 0xFF);
                const Seen& verdict = prints[3 + 3 * v + 2];
                const bool good = wired || v == 0xFF;
                EXPECT_EQ(verdict.r4, good ? 0x1000u : 0x2000u) << v;
                EXPECT_EQ(verdict.r5, good ? 0x06032624u : 0x0603262Cu) << v;
            }
            EXPECT_EQ(prints[prints.size() - 2], (Seen{kStringPrinter, 0x7000, 0x06032634, 12, 20}));
            EXPECT_EQ(prints.back().r5, wired ? 0x06032624u : 0x06032644u);
            EXPECT_EQ(prints.back().r4, wired ? 0x1000u : 0x2000u);
            EXPECT_EQ(seen_at(kScrollLines).size(), 256u);
            EXPECT_EQ(seen_at(kScrollLines)[0].r4, 7u);
            EXPECT_EQ(seen_at(kScrollLines)[0].r5, 18u);
            // The help lines come right after the title only on sub-page 7.
            const auto& all = g_seen;
            const auto help = std::find_if(all.begin(), all.end(), [](const Seen& s) { return s.at == kHelpLines; });
            ASSERT_NE(help, all.end());
            EXPECT_EQ(help - all.begin(), m.help_first ? 4 : long(all.size()) - 1);
            EXPECT_EQ(stv_io_read(m.out, 1) & 0xFF, 0xFFu);
        }
    }
}

TEST_F(IoBoardTest, analog_sub_page_against_the_ramp) {
    // Channel 7's port reads its latch when direction bit 7 is clear; the
    // board runtime gives one byte for all eight reads of a scan.
    struct Case {
        u32 reading;
    };
    st8(kDirection, 0x7F);
    const Case cases[] = {{0xFF}, {126}, {130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        st8(0x2040000F, c.reading);
        g_seen.clear();
        g_frames = 0;
        press_at(1, 0x0008);
        EXPECT_EQ(run_page(f_0602051C), 0u);
        EXPECT_EQ(g_frames, 2);
        const u32 ramp[8] = {204, 178, 153, 127, 102, 76, 51, 25};
        const auto hex = seen_at(kHexPrinter);
        ASSERT_EQ(hex.size(), 32u);
        for (u32 ch = 0; ch < 8; ch++) {
            const i32 d = i32(c.reading) - i32(ramp[ch]);
            const u32 size = u32(d < 0 ? -d : d);
            const u32 attribute = size <= 1 ? 0x1000 : size <= 3 ? 0x6000 : 0x2000;
            EXPECT_EQ(hex[16 + 2 * ch], (Seen{kHexPrinter, 0x7000, c.reading, 26, 9 + ch}));
            EXPECT_EQ(hex[16 + 2 * ch + 1], (Seen{kHexPrinter, attribute, size, 32, 9 + ch})) << ch;
        }
        const auto prints = seen_at(kStringPrinter);
        const Seen& sign3 = prints[prints.size() - 8 + 3];
        EXPECT_EQ(sign3.r5, c.reading < 127 ? 0x06032674u : 0x06032678u);
        EXPECT_EQ(sign3.r4, c.reading == 126 ? 0x1000u : c.reading == 130 ? 0x6000u : 0x2000u);
        ASSERT_EQ(seen_at(kHeading).size(), 1u);
        EXPECT_EQ(seen_at(kHeading)[0].r4, 8u);
    }
}

TEST_F(IoBoardTest, analog_sub_page_readings_on_the_ramp_show_the_on_ramp_text) {
    // The board runtime gives one byte for all eight reads: channel 0's
    // ramp value.
    st8(kDirection, 0x7F);
    st8(0x2040000F, 204);
    press_at(1, 0x0004);
    EXPECT_EQ(run_page(f_0602051C), 1u);
    const auto prints = seen_at(kStringPrinter);
    const Seen& ch0 = prints[prints.size() - 8];
    EXPECT_EQ(ch0, (Seen{kStringPrinter, 0x1000, 0x06032670, 32, 9}));
}

// The communication port wired back: status reads its latch (0, all pairs
// clear) and what is sent lands in the receive register's latch.
void comm_wire(u32 address, u32 value, int, const void*) {
    if ((address & 0x0FFFFFFF) == 0x00400015) stv_io_write(0x20400009, (value ^ g_wire_flip) & 0xFF, 1);
}

TEST_F(IoBoardTest, communication_sub_page_with_a_working_port) {
    for (u32 flip : {0u, 0x01u}) {
        SCOPED_TRACE(flip);
        stv_reset_io();
        st8(kDirection, 0xCF);
        st8(0x2040000B, 0);
        g_wire_flip = flip;
        g_sh2_watch_report = comm_wire;
        sh2_set_watch(0x20400015, 1);
        g_seen.clear();
        g_frames = 0;
        g_on_frame = [](int f) { put16(kSwitchWord, f == 256 ? 0x000C : 0); };
        EXPECT_EQ(run_page(f_06020790), 0u);
        EXPECT_EQ(g_frames, 257);
        const auto prints = seen_at(kStringPrinter);
        ASSERT_EQ(prints.size(), 1u + 256 * 4 + 2);
        EXPECT_EQ(prints[0], (Seen{kStringPrinter, 0x6000, 0x0603267C, 12, 5}));
        for (u32 v = 0; v < 256; v++) {
            EXPECT_EQ(prints[1 + 4 * v + 2].r5, flip == 0 ? 0x060326E4u : 0x060326ECu);
            EXPECT_EQ(prints[1 + 4 * v + 3].r5, 0x060326F0u);
        }
        EXPECT_EQ(prints.back().r5, flip == 0 ? 0x06032624u : 0x06032644u);
        const auto hex = seen_at(kHexPrinter);
        EXPECT_EQ(hex[2 * 200 + 1].r5, 200u ^ flip);
    }
}

TEST_F(IoBoardTest, communication_sub_page_stops_when_the_first_status_pair_never_clears) {
    g_frame_limit = 5;
    put16(kSwitchWord, 0x0204);
    EXPECT_THROW(run(f_06020790), FrameLimit);
    const auto prints = seen_at(kStringPrinter);
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[1], (Seen{kStringPrinter, 0x6000, 0x06032694, 12, 20}));
    EXPECT_TRUE(seen_at(kHexPrinter).empty());
}

TEST_F(IoBoardTest, communication_status_wait_runs_out_on_the_129th_read) {
    // Status 0xFF: the first wait's 128 repeated reads each tick, then the
    // message print, then the endless wait's passes.
    g_frame_limit = 0;
    ctx.poll_budget = 1 << 30;
    EXPECT_THROW(run(f_06020790), FrameLimit);
    // Clear loop 2815, heading, title, 128 status ticks, the message, the
    // wait's call.
    EXPECT_EQ(ticks_used(), 2815 + 1 + 1 + 128 + 1 + 1);
}

// The stores of the two sub-pages that keep their switch wait in their frame:
// the flag and the result, as each read of the switch word stores them.
struct FrameStore {
    u32 offset, value;
    bool operator==(const FrameStore&) const = default;
};
std::vector<FrameStore> g_frame_stores;
u32 g_frame_at;
void frame_store(u32 address, u32 value, int size, const void*) {
    if (size == 4) g_frame_stores.push_back({(address & 0x0FFFFFFF) - (g_frame_at & 0x0FFFFFFF), value});
}

TEST_F(IoBoardTest, frame_switch_waits_store_the_test_switch_pair_before_the_service_switch_pair) {
    struct Page {
        const char* name;
        SH2Fn page;
        u32 frame_bytes, flag, result;
        int press_at; // the frame whose wait shows the switches
    };
    const Page pages[] = {{"analog", f_0602051C, 28, 16, 20, 3},
                          {"communication", f_06020790, 24, 12, 0, 256}};
    struct Case {
        u32 bits, r0;
        std::vector<u32> results; // each pair stores 0 in the flag, then this in the result
    };
    const Case cases[] = {{0x0004, 1, {1}}, {0x0400, 0, {0}}, {0x000C, 0, {1, 0}}, {0x0600, 0, {1, 0}}};
    for (const Page& p : pages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << p.name << " " << std::hex << c.bits);
            stv_reset_io();
            st8(kDirection, 0xCF);
            st8(0x2040000B, 0); // the communication port's status pairs clear
            g_frames = 0;
            g_frame_stores.clear();
            g_frame_at = kStack - 32 - p.frame_bytes;
            g_on_frame = [&p, &c](int f) {
                put16(kSwitchWord, f == p.press_at ? c.bits : 0);
                if (f != p.press_at) return;
                g_sh2_watch_report = frame_store;
                sh2_set_watch(g_frame_at, p.frame_bytes);
            };
            EXPECT_EQ(run_page(p.page), c.r0);
            sh2_set_watch(0, 0);
            EXPECT_EQ(g_frames, p.press_at + 1);
            std::vector<FrameStore> want;
            for (u32 result : c.results)
                want.insert(want.end(), {{p.flag, 0}, {p.result, result}});
            std::vector<FrameStore> seen;
            for (const FrameStore& f : g_frame_stores)
                if (f.offset == p.flag || f.offset == p.result) seen.push_back(f);
            EXPECT_EQ(seen, want);
        }
    }
}

struct SubPageScript {
    std::vector<u32> results;
    std::vector<u32> order;
};
SubPageScript g_script;
template <u32 A>
void sub_page(SH2Context& ctx) {
    g_script.order.push_back(A);
    const size_t k = g_script.order.size() - 1;
    ctx.r[0] = k < g_script.results.size() ? g_script.results[k] : 0;
    rts(ctx);
}

TEST_F(IoBoardTest, driver_cycles_the_sub_pages_until_one_returns_1) {
    constexpr u32 kPages[9] = {0x0601F7B4, 0x0601F990, 0x0601FB6C, 0x0601FD44, 0x0601FF98,
                               0x06020170, 0x06020348, 0x0602051C, 0x06020790};
    stand_in(kPages[0], sub_page<kPages[0]>);
    stand_in(kPages[1], sub_page<kPages[1]>);
    stand_in(kPages[2], sub_page<kPages[2]>);
    stand_in(kPages[3], sub_page<kPages[3]>);
    stand_in(kPages[4], sub_page<kPages[4]>);
    stand_in(kPages[5], sub_page<kPages[5]>);
    stand_in(kPages[6], sub_page<kPages[6]>);
    stand_in(kPages[7], sub_page<kPages[7]>);
    stand_in(kPages[8], sub_page<kPages[8]>);
    stand_in(kPageSetup, seen<kPageSetup>);
    stand_in(kVdp1SetupAt, seen<kVdp1SetupAt>);
    struct Case {
        std::vector<u32> results;
        u32 calls;
    };
    const Case cases[] = {{{1}, 1}, {{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 12}, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 11}};
    for (const Case& c : cases) {
        g_script = {c.results, {}};
        g_seen.clear();
        put16(kVdp2Image, 0x0123);
        ctx.poll_budget = 1 << 30;
        mark_saved();
        run(f_0601F6F8);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 1u);
        ASSERT_EQ(g_script.order.size(), c.calls);
        for (u32 k = 0; k < c.calls; k++)
            EXPECT_EQ(g_script.order[k], kPages[k % 9]);
        EXPECT_EQ(g_seen.size(), 2u); // one page set-up, one VDP1 set-up
        EXPECT_EQ(get16(kVdp2Image), 0x8123u);
        // A tick per call and one at the head of each cycle.
        EXPECT_EQ(ticks_used(), i32(2 + c.calls + (c.calls + 8) / 9));
    }
}

} // namespace
} // namespace kit_test
