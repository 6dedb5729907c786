// The self-check item: the sequence around the two pages, the memory check
// body's order of checks and hardware steps, and the ROM check page.
#include "runtime/board/io_ports.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kHandlerService = 0x06030600;
constexpr u32 kHeaderService = 0x06030700;

class CheckPagesTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_board.firmware.assign(0x80000, 0xFF);
        firmware_long(service::kSlotHeaderRom, kHeaderService);
    }
    void TearDown() override {
        g_board.firmware.clear();
        g_board.cartridge.clear();
        KitTest::TearDown();
    }
    static void firmware_long(u32 at, u32 value) {
        for (u32 k = 0; k < 4; k++)
            g_board.firmware[at + k] = u8(value >> (24 - 8 * k));
    }
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.at);
        return out;
    }
};

TEST_F(CheckPagesTest, SequenceRunsBothPagesUnderTheCheckTimeHandler) {
    stand_in(kit::kFieldWait, recorder<kit::kFieldWait>);
    stand_in(kHandlerService, recorder<kHandlerService>);
    stand_in(0x0601CC20, recorder<0x0601CC20>);
    stand_in(0x0601BA14, recorder<0x0601BA14>);
    stand_in(0x060183FE, [](SH2Context& c) {
        g_calls.push_back({0x060183FE, 0, 0, 0, 0});
        put16(kMenuSwitches + kPressedOffset, kSelectBits);
        rts(c);
    });
    stand_in(0x0601BB4C, recorder<0x0601BB4C>);
    put32(service::kSetInterrupt, kHandlerService);
    for (u32 k = 0; k < 48; k++)
        put8(kCheckTableImage + k, k);
    put8(kCheckTable + 3, 0x77);
    put32(kVdp1Interlace, 1);
    stv_reset_io(); // no button held on port A
    mark_saved();
    run(f_0601C4CC);
    expect_saved();
    EXPECT_EQ(order(), (std::vector<u32>{kit::kFieldWait, kHandlerService, 0x0601CC20, 0x0601BA14, 0x060183FE,
                                         0x0601BB4C, kit::kFieldWait, kHandlerService}));
    EXPECT_EQ(g_calls[1].r4, 0x40u);
    EXPECT_EQ(g_calls[1].r5, 0x06015360u);
    EXPECT_EQ(g_calls.back().r5, 0x06015278u);
    for (u32 k = 0; k < 48; k++)
        EXPECT_EQ(get8(kCheckTable + k), k) << k;
    EXPECT_EQ(get32(kVdp1Interlace), 0u);
    EXPECT_EQ(get32(kVdp1FrameChange), 1u);
    EXPECT_EQ(get32(kRunFlag), 0u);

    // Player 1 holding the three buttons of port A bits 0-2 skips the checks.
    g_calls.clear();
    stv_io_write(0x00400011, 0x00, 1); // port A as outputs latched low
    stv_io_write(0x00400001, 0xF8, 1);
    run(f_0601C4CC);
    EXPECT_EQ(order(), (std::vector<u32>{kit::kFieldWait, kHandlerService, 0x0601CC20, 0x060183FE, 0x0601BB4C,
                                         kit::kFieldWait, kHandlerService}));
    stv_reset_io();
}

// A check stand-in that records r4-r6 and, in r7 of the record, the VDP2
// transfer switch as it found it; the first frame buffer answers r0 = 0.
template <u32 A>
void noting(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], get32(kVdp2Commit)});
    ctx.r[0] = 0;
    rts(ctx);
}

TEST_F(CheckPagesTest, MemoryCheckBodyKeepsTheHardwareOffTheMemoriesUnderTest) {
    stand_in(0x0601C708, noting<0x0601C708>);
    stand_in(0x0601C9A4, [](SH2Context& c) {
        // The check may leave anything in the tested backup bytes.
        for (u32 k = 0; k < 0x4000; k += 2)
            put8(kBackupWindow + k + 1, 0x5A);
        noting<0x0601C9A4>(c);
    });
    stand_in(0x0601C91C, noting<0x0601C91C>);
    stand_in(0x0601C824, noting<0x0601C824>);
    stand_in(0x0601CAB0, noting<0x0601CAB0>);
    stand_in(0x0601CB50, noting<0x0601CB50>);
    stand_in(0x0601CA2C, [](SH2Context& c) {
        EXPECT_EQ(get8(check::status(10)), check::kQuiet);
        noting<0x0601CA2C>(c);
    });
    stand_in(0x06017F2A, noting<0x06017F2A>);
    stand_in(0x0601CC20, noting<0x0601CC20>);
    stand_in(0x0601C5B0, noting<0x0601C5B0>);
    stand_in(kit::kFieldWait, noting<kit::kFieldWait>);
    for (u32 k = 0; k < 0x4000; k += 2)
        put8(kBackupWindow + k + 1, u8(k * 3));
    put8(kBackupWindow + 0x4001, 0x33);
    put32(kVdp2Commit, 1);
    put8(kPort2Shadow, 0x01);
    mark_saved();
    run(f_0601BA14);
    expect_saved();
    constexpr u32 kList = 0x0601C5B0, kHalves = 0x0601C91C, kWait = kit::kFieldWait;
    std::vector<Call> want = {
        {0x0601C708, 0, 0, 0, 1}, {kList, 0, 0, 0, 1}, {0x0601C9A4, 1, kBackupWindow, 0x4000, 1}, {kList, 0, 0, 0, 1},
        {kHalves, 2, 0x20200000, 0x80000, 1}, {kList, 0, 0, 0, 1}, {kHalves, 3, 0x20280000, 0x80000, 1},
        {kList, 0, 0, 0, 1}, {kWait, 0, 0, 0, 1}, {0x0601C824, 0, 0, 0, 1}, {kList, 0, 0, 0, 1},
        {kHalves, 6, 0x25C00000, 0x80000, 1}, {0x0601CAB0, 0, 0, 0, 1}, {kWait, 0, 0, 0, 1}, {kWait, 0, 0, 0, 1},
        {0x0601CB50, 0, 0, 0, 1}, {kList, 0, 0, 0, 1}, {kHalves, 9, 0x25E00000, 0x40000, 1}, {kList, 0, 0, 0, 1},
        {kWait, 0, 0, 0, 1}, {0x0601CA2C, 10, 0x25E40000, 0x40000, 0}, {0x06017F2A, 0, 0, 0, 1},
        {0x0601CC20, 0, 0, 0, 1}, {kHalves, 11, 0x25A00000, 0x80000, 1}, {kList, 0, 0, 0, 1},
    };
    ASSERT_EQ(g_calls.size(), want.size());
    for (size_t k = 0; k < want.size(); k++) {
        // Only the calls that take arguments are compared on them.
        const bool args = want[k].r5 != 0 || want[k].at == 0x0601C708 || want[k].at == 0x0601CB50;
        EXPECT_EQ(g_calls[k].at, want[k].at) << k;
        if (args) {
            EXPECT_EQ(g_calls[k].r4, want[k].r4) << k;
        }
        if (want[k].r5 != 0) {
            EXPECT_EQ(g_calls[k].r5, want[k].r5) << k;
            EXPECT_EQ(g_calls[k].r6, want[k].r6) << k;
        }
        EXPECT_EQ(g_calls[k].r7, want[k].r7) << k;
    }
    for (u32 k = 0; k < 0x4000; k += 2)
        ASSERT_EQ(get8(kBackupWindow + k + 1), u8(k * 3)) << k;
    EXPECT_EQ(get8(kBackupWindow + 0x4001), 0x33u);
    EXPECT_EQ(get8(kPort2Shadow), 0x11u);
    EXPECT_EQ(get16(kVdp2Image) & 0x8000, 0x8000u);
}


// The sum as a plain shift register: data bits in at the low end from 0x9758.
u32 reference_sum(u32 count, u8 byte) {
    u32 reg = 0x9758;
    for (u32 n = 0; n < count; n++)
        for (int i = 7; i >= 0; i--) {
            const u32 top = reg >> 15;
            reg = ((reg << 1) | ((byte >> i) & 1)) & 0xFFFF;
            if (top) reg ^= 0x1021;
        }
    return reg;
}

std::vector<u8> g_header;
void header_service(SH2Context& ctx) {
    for (u32 k = 0; k < ctx.r[6]; k++)
        put8(ctx.r[7] + k, g_header[ctx.r[5] + k]);
    g_calls.push_back({kHeaderService, ctx.r[4], ctx.r[5], ctx.r[6], 0});
    rts(ctx);
}
u32 g_progress_calls;

TEST_F(CheckPagesTest, RomCheckListsFittedItemsAndChecksThem) {
    stand_in(0x06017DF4, cursor_recorder<0x06017DF4>);
    stand_in(0x060174D8, recorder<0x060174D8>);
    stand_in(0x0601839E, recorder<0x0601839E>);
    stand_in(kHeaderService, header_service);
    stand_in(0x06018BA0, [](SH2Context& c) {
        g_progress_calls++;
        rts(c);
    });
    g_progress_calls = 0;
    put16(kSlotStates, 0x8808); // only slot 1 usable
    for (u32 k = 0; k < 16; k++)
        put8(kCartridgeSlotNames + 16 + k, k == 3 ? 0xC1 : 0x41 + k);
    for (u32 n = 1; n <= 13; n++)
        put8(kRomItemMap + n, n);
    put_bytes(kRomItemLayout, {2, 1, 8, 1, 20, 2, 26, 2});
    g_header.assign(0x100, 0);
    // Item 7 and item 10 fitted, size code 1 each.
    const u32 codes = 1u << (30 - 2 * 7) | 1u << (30 - 2 * 10);
    for (u32 k = 0; k < 4; k++)
        g_header[0xC0 + k] = u8(codes >> (24 - 8 * k));
    const u32 good = reference_sum(0xFFF20, 0xFF); // no cartridge: every byte reads 0xFF
    g_header[0xC6 + 14] = u8(good >> 8);
    g_header[0xC6 + 15] = u8(good);
    g_header[0xC6 + 20] = u8(~good >> 8);
    put16(kInputWord08, 1);
    put16(kMenuSwitches + kPressedOffset, kSelectBits);
    EXPECT_EQ(reference_sum(0, 0), 0x9758u);
    mark_saved();
    run(f_0601BB4C);
    expect_saved();
    // The slot's heading at block 0 with the digit 2 and its name.
    EXPECT_EQ(cell(5, 5), 0x3023u);
    EXPECT_EQ(cell(6, 5), 0x3032u);
    EXPECT_EQ(cell(9, 5), 0x5041u);
    EXPECT_EQ(cell(12, 5), 0xFFC1u);
    EXPECT_EQ(cell(25, 5), 0x705Du);
    // Item 7 at pair 0, one digit and a blank; item 10 at pair 2, two digits.
    EXPECT_EQ(cell(4, 6), 0x7037u);
    EXPECT_EQ(cell(5, 6), 0x7020u);
    EXPECT_EQ(cell(22, 7), 0x7031u);
    EXPECT_EQ(cell(23, 7), 0x7030u);
    // 127 progress calls over item 7's 0xFFF20 bytes, 127 over item 10's MiB.
    EXPECT_EQ(g_progress_calls, 127u + 127u);
    std::vector<Call> results;
    for (const Call& c : g_calls)
        if (c.at == 0x06017DF4 && (c.r5 == 0x06027BE0 || c.r5 == 0x06027BE8)) results.push_back(c);
    EXPECT_EQ(results, (std::vector<Call>{{0x06017DF4, 0x1000, 0x06027BE0, 8, 6},
                                          {0x06017DF4, 0x2000, 0x06027BE8, 26, 7}}));
    std::vector<u32> addresses;
    for (const Call& c : g_calls)
        if (c.at == 0x060174D8) addresses.push_back(c.r7);
    EXPECT_EQ(addresses, (std::vector<u32>{0x22200000, 0x24400000}));
    EXPECT_EQ(g_calls.back().at, 0x0601839Eu);
    EXPECT_EQ(get32(kRunFlag), 0u);
}

} // namespace
} // namespace kit_test
