// The VDP1 library's set-up: the TV mode and screen size, the reset's register
// writes and end command, the erase window in the TV mode's units, the
// frame-change policy, and the VRAM layout of the initialisation.
#include "tests/recompiled/arcade/stv/math_vdp1/vdp1_fixture.h"

namespace {
using namespace math_test;
using namespace p_stv::vdp1;

// Adds nothing of its own: the tests run on the base fixture as it stands, with VRAM zeroed, the
// size table filled by table_width and table_height, and the chip's stores collected in g_stores.
// Vdp1InitTest derives from it to add a configuration record.
class Vdp1SetupTest : public Vdp1Test {};

// Sizes 8 and 0xFFFF lie past the eight entries and fall back to entry 0, while 0x10002 picks
// entry 2 because the upper half is dropped. Interlace 1 doubles the height, as in 2 * 240 = 480
// for entry 2; interlace 2 sets the same word 8 but leaves the height alone. Mode 9 reaches TVMR
// as 1 yet leaves the 8-bit flag 0, although mode 1 sets it, so that flag does not come from the
// masked value.
TEST_F(Vdp1SetupTest, tv_mode_takes_low_halves_and_the_size_table) {
    struct Case {
        u32 mode, size, interlace;
        u32 tvmr, entry, height, pixel8, interlace_word;
    } const cases[] = {
        {0, 8, 0, 0, 0, table_height(0), 0, 0},       {0, 0xFFFF, 0, 0, 0, table_height(0), 0, 0},
        {0, 0x10002, 0, 0, 2, table_height(2), 0, 0}, {0, 2, 1, 0, 2, 2 * table_height(2), 0, 8},
        {0, 2, 2, 0, 2, table_height(2), 0, 8},       {0, 7, 0x10000, 0, 7, table_height(7), 0, 0},
        {9, 0, 0, 1, 0, table_height(0), 0, 0},       {3, 0, 0, 3, 0, table_height(0), 1, 0},
        {1, 3, 0, 1, 3, table_height(3), 1, 0},       {0x10001, 0, 0, 1, 0, table_height(0), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.size << " " << c.interlace);
        g_stores.clear();
        // A non-zero value beforehand, so that the zero expected below proves a store by the
        // routine.
        put16(kTvSpare, 0x5555);
        call(f_06058224, {{4, c.mode}, {5, c.size}, {6, c.interlace}});
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(stores_to(kTvmrAt), std::vector<u32>{c.tvmr});
        EXPECT_EQ(get16(kTvModeWord), c.tvmr);
        EXPECT_EQ(get32(kScreenWidth), table_width(c.entry));
        EXPECT_EQ(get32(kScreenHeight), c.height);
        EXPECT_EQ(get16(kPixel8Mode), c.pixel8);
        EXPECT_EQ(get16(kInterlaceWord), c.interlace_word);
        EXPECT_EQ(get16(kTvSpare), 0u);
    }
}

// The second entry must have the same effects as the first, apart from r3: a direct call keeps the
// caller's 0x33, and the other entry leaves the first routine's address there.
TEST_F(Vdp1SetupTest, tv_mode_entry_leaves_what_the_routine_leaves_but_r3) {
    call(f_06058224, {{3, 0x33}, {4, 1}, {5, 4}, {6, 1}});
    EXPECT_EQ(ctx.r[3], 0x33u);
    const std::vector<u32> direct = longs(kScreenWidth, 4);
    const std::vector<Store> direct_stores = g_stores;
    // Without clearing both the results and the store log, a second entry that did nothing would
    // still match the first run.
    put_longs(kScreenWidth, {0, 0, 0, 0});
    g_stores.clear();
    call(f_060585FA, {{4, 1}, {5, 4}, {6, 1}});
    EXPECT_EQ(longs(kScreenWidth, 4), direct);
    EXPECT_EQ(g_stores, direct_stores);
    EXPECT_EQ(ctx.r[3], 0x06058224u);
}

// The order of the stores matters as much as their values, so the whole log is compared. The erase
// window is written twice: first with the widest limits, 0 and 0xFFFF, then for the screen size.
// With table entry 0, 320 by 224, the last EWRR value is 40 * 512 + 223 = 0x50DF. The end command
// goes out as two byte stores, 0x80 then 0, which read back as the word 0x8000.
TEST_F(Vdp1SetupTest, reset_writes_the_registers_and_an_end_command_with_interrupts_held_off) {
    put16(kFbcrBase, 16);
    // A mask other than 0 or 15 shows that the caller's own value comes back, not a constant.
    ctx.i = 3;
    mark_saved();
    // r4 says where the routine is to leave the VRAM base. An address apart from kVramBase, which
    // the fixture has already filled, shows that the argument is used.
    call(f_06058190, {{4, kVramBase - 0x100}});
    expect_saved();
    EXPECT_EQ(ctx.i, 3u);
    EXPECT_EQ(get32(kVramBase - 0x100), kVramAt);
    EXPECT_EQ(get16(kFbcrBase), 0u);
    EXPECT_EQ(get32(kResetMark), 1u);
    const std::vector<Store> expected = {
        {kTvmrAt, 0, 2},
        {kFbcrAt, 0, 2},
        {kPtmrAt, 2, 2},
        {kEwdrAt, 0x8000, 2},
        {kEwlrAt, 0, 2},
        {kEwrrAt, 0xFFFF, 2},
        {kEwdrAt, 0x8000, 2},
        {kEwlrAt, 0, 2},
        {kEwrrAt, (table_width(0) / 8) * 512 + table_height(0) - 1, 2},
        {kVramAt, 0x80, 1},
        {kVramAt + 1, 0, 1},
    };
    EXPECT_EQ(g_stores, expected);
    EXPECT_EQ(vram16(kVramAt), 0x8000u);
    EXPECT_EQ(get32(kScreenWidth), table_width(0));
}

TEST_F(Vdp1SetupTest, reset_runs_its_calls_at_mask_15) {
    static u32 mask = 0;
    // The erase-window routine is one of the reset's callees, which makes it a place to sample the
    // interrupt mask halfway through; the mask after the call is 0 again and would tell nothing.
    stand_in(0x0605831A, [](SH2Context& ctx) {
        mask = ctx.i;
        rts(ctx);
    });
    ctx.i = 0;
    call(f_06058190, {{4, kVramBase}});
    EXPECT_EQ(mask, 15u);
    EXPECT_EQ(ctx.i, 0u);
}

TEST_F(Vdp1SetupTest, base_bits_are_16_or_0) {
    // The comma operator runs the call before the word is read, within one expectation. The
    // argument counts as a flag: 7 gives 16, not 7 or a multiple of it.
    EXPECT_EQ((call(f_060583B4, {{4, 7}}), get16(kFbcrBase)), 16u);
    EXPECT_EQ(ctx.r[5], kFbcrBase);
    EXPECT_EQ((call(f_060583B4, {{4, 0}}), get16(kFbcrBase)), 0u);
}

// X counts in units of 8 pixels, or 16 in 8-bit mode, and sits above bit 9; y is halved when the
// interlace word is set. The right edge is taken one past: (319 + 1) / 8 = 40, and 40 * 512 + 223
// = 0x50DF. Nothing is clipped to its field: top 600 gives 0x0258, which runs into the x bits, and
// bottom 0xFFFF is added, not ORed, so 0x5000 + 0xFFFF wraps to 0x4FFF.
TEST_F(Vdp1SetupTest, erase_window_counts_x_in_units_and_masks_nothing) {
    struct Case {
        u32 pixel8, interlace, left, top, right, bottom, ewlr, ewrr;
    } const cases[] = {
        {0, 0, 0, 0, 319, 223, 0x0000, 0x50DF},    {0, 0, 0, 0, 351, 239, 0x0000, 0x58EF},
        {1, 0, 0, 0, 703, 239, 0x0000, 0x58EF},    {0, 8, 0, 0, 351, 479, 0x0000, 0x58EF},
        {0, 0, 8, 16, 319, 223, 0x0210, 0x50DF},   {1, 8, 16, 16, 319, 223, 0x0208, 0x286F},
        {0, 0, 7, 0, 7, 0, 0x0000, 0x0200},        {0, 0, 0, 600, 319, 223, 0x0258, 0x50DF},
        {0, 0, 0, 0, 319, 0xFFFF, 0x0000, 0x4FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.top << " " << c.right << " " << c.bottom);
        put16(kPixel8Mode, c.pixel8);
        put16(kInterlaceWord, c.interlace);
        g_stores.clear();
        // The bottom edge is the fifth argument and travels on the stack. The junk in its upper
        // half must not reach EWRR or the saved word.
        put32(kStack, 0xABCD0000 | c.bottom);
        mark_saved();
        call(f_0605831A, {{4, 0x1234}, {5, c.left}, {6, c.top}, {7, c.right}});
        expect_saved();
        const std::vector<Store> expected = {
            {kEwdrAt, 0x1234, 2}, {kEwlrAt, c.ewlr, 2}, {kEwrrAt, c.ewrr, 2}};
        EXPECT_EQ(g_stores, expected);
        EXPECT_EQ(get16(kEwlrImage), c.ewlr);
        EXPECT_EQ(get16(kEwrrImage), c.ewrr);
        // The arguments are kept as consecutive words: colour at 0, left at 2, right at 6 and
        // bottom at 8.
        EXPECT_EQ(get16(kEraseArguments), 0x1234u);
        EXPECT_EQ(get16(kEraseArguments + 2), c.left);
        EXPECT_EQ(get16(kEraseArguments + 8), c.bottom);
    }
}

TEST_F(Vdp1SetupTest, whole_screen_erase_passes_the_size_minus_one_and_keeps_the_colour) {
    put32(kScreenWidth, 320);
    put32(kScreenHeight, 224);
    static u32 right = 0, bottom = 0;
    {
        // The override lives in its own block, so the second call below reaches the real erase
        // routine.
        RoutineOverride seen(0x0605831A, [](SH2Context& ctx) {
            right = ctx.r[7];
            bottom = ld32(ctx.r[15]);
            rts(ctx);
        });
        call(f_06058608, {{4, 0x7C1F}});
    }
    // Minus one is done by adding 0xFFFF to the long: 0x140 + 0xFFFF = 0x1013F. Only the low half,
    // 0x13F = 319, is the edge; the callee drops the carry, as the saved words further down show.
    EXPECT_EQ(right, 0x1013Fu);
    EXPECT_EQ(bottom, 0x100DFu);
    g_stores.clear();
    call(f_06058608, {{4, 0x7C1F}});
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(get16(kEraseArguments + 6), 0x13Fu);
    EXPECT_EQ(get16(kEraseArguments + 8), 0xDFu);
    EXPECT_EQ(stores_to(kEwrrAt), std::vector<u32>{0x50DF});
    EXPECT_EQ(stores_to(kEwdrAt), std::vector<u32>{0x7C1F});
    EXPECT_EQ(get16(kEraseColour), 0x7C1Fu);
}

// Bit 15 of the code turns the erase flag off and is stripped from the interval, so 0x8002 behaves
// as 2 without erasing. 0xFFFF and 0xFFFE are exceptions that select modes 2 and 3 and keep the
// full code as interval. Codes 0 and 1 stay in mode 0 and store the bare base bits in FBCR; the
// other modes add 3, so base 16 becomes 19.
TEST_F(Vdp1SetupTest, frame_change_codes_set_the_policy_and_fbcr) {
    struct Case {
        u32 code, mode, erase, interval;
        bool change_bits;
    } const cases[] = {
        {1, 0, 1, 1, false},          {0, 0, 1, 0, false},          {2, 1, 1, 2, true},
        {0x8001, 0, 0, 1, false},     {0x8000, 0, 0, 0, false},     {0x8002, 1, 0, 2, true},
        {0x7FFF, 1, 1, 0x7FFF, true}, {0xFFFF, 2, 0, 0xFFFF, true}, {0xFFFE, 3, 0, 0xFFFE, true},
        {0x00010002, 1, 1, 2, true},
    };
    for (u32 base : {0u, 16u})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << base << " " << c.code);
            put16(kFbcrBase, base);
            g_stores.clear();
            mark_saved();
            call(f_06058600, {{4, c.code}});
            expect_saved();
            EXPECT_EQ(get16(kChangeMode), c.code & 0xFFFF);
            EXPECT_EQ(get16(frame_change::kMode), c.mode);
            EXPECT_EQ(get32(frame_change::kEraseFlag), c.erase);
            EXPECT_EQ(get32(frame_change::kInterval), c.interval);
            EXPECT_EQ(stores_to(kFbcrAt), std::vector<u32>{c.change_bits ? base | 3 : base});
        }
}

// A configuration record and the tables it names.
constexpr u32 kRecord = 0x06040000;
// The tables lie 0x1000 apart, so a fill of one that runs a little too far cannot land in the next
// and pass unnoticed.
constexpr u32 kCharacters = 0x06041000, kStreamA = 0x06042000, kChainA = 0x06043000;
constexpr u32 kStreamB = 0x06044000, kChainB = 0x06045000, kGouraud = 0x06046000;

class Vdp1InitTest : public Vdp1SetupTest {
  protected:
    // Six words come first, which puts the pointers at offset 12. The fixed 40 and 8 are the
    // character and level counts. A zero chain_b also zeroes the second stream pointer, so the
    // record then describes a single stream.
    void put_record(u32 commands, u32 gouraud, u32 cluts, u32 chain_b) {
        put_words(kRecord, {u16(commands), u16(gouraud), u16(cluts), 40, 8, 0x9999});
        put_longs(kRecord + 12, {kCharacters, kStreamA, kChainA, chain_b ? kStreamB : 0, chain_b, kGouraud});
    }
    // Links count VRAM in steps of 8 bytes, so a 32-byte command takes 4 links.
    static u32 link_at(u32 link) { return kVramAt + 8 * link; }
};

// In links of 8 bytes: one system command takes 0 to 3, and each buffer holds 96 + 4 = 100
// commands, or 400 links, followed by 5 Gouraud tables rounded up to 8. That puts buffer 1 at 4 +
// 400 + 8 = 412 and the colour tables at 820. Sixteen of those at 4 links each end at 884, and the
// remaining 65536 - 884 links make 16163 = 0x3F23 units of 32 bytes.
TEST_F(Vdp1InitTest, worked_layout_address_by_address) {
    put_record(96, 5, 16, kChainB);
    put_longs(kStreamCount, {0x77});
    put32(kCommandCount, 0x55);
    // Entries are 10 bytes long; a non-zero first word in each makes the clearing visible.
    for (u32 n = 0; n < 40; n++)
        put16(kCharacters + 10 * n, 0x100 + n);
    mark_saved();
    call(f_0605840C, {{4, kRecord}});
    expect_saved();
    EXPECT_EQ(calls_of(kSlaveReady).size(), 1u);
    // The wait for the slave has to be the first call, ahead of the changes to memory made by the
    // later callees.
    EXPECT_EQ(g_calls.front().address, kSlaveReady);
    EXPECT_EQ(get16(kCommandSlots), 100u);
    EXPECT_EQ(get16(kGouraudRounded), 8u);
    EXPECT_EQ(get16(kGouraudUnits), 2u);
    EXPECT_EQ(get16(kClutCount), 16u);
    const u32 b1 = kBuffers + buffer::kSize;
    EXPECT_EQ(get32(kBuffers + buffer::kTable), link_at(4));
    EXPECT_EQ(get16(kBuffers + buffer::kTableLink), 4u);
    EXPECT_EQ(get32(kBuffers + buffer::kGouraud), link_at(404));
    EXPECT_EQ(get16(kBuffers + buffer::kGouraudLink), 404u);
    EXPECT_EQ(get32(b1 + buffer::kTable), link_at(412));
    EXPECT_EQ(get16(b1 + buffer::kTableLink), 412u);
    EXPECT_EQ(get32(b1 + buffer::kGouraud), link_at(812));
    EXPECT_EQ(get16(b1 + buffer::kGouraudLink), 812u);
    EXPECT_EQ(get32(kClutArea), link_at(820));
    EXPECT_EQ(get16(kClutLink), 820u);
    EXPECT_EQ(get16(kClutLinkCopy), 820u);
    EXPECT_EQ(get32(kCharacterArea), link_at(884));
    EXPECT_EQ(get16(kCharacterUnits), 0x3F23u);
    // The whole character area is one free block; every entry is free.
    EXPECT_EQ(get32(kFreeList), link_at(884));
    EXPECT_EQ(vram32(link_at(884)), 0u);
    EXPECT_EQ(vram16(link_at(884) + 4), 0x3F23u);
    EXPECT_EQ(get16(kCharacters + 10 * 39), 0u);
    EXPECT_EQ(get16(kCharacters + 10 * 39 + 8), 0u);
    // The record's pointers and counts, and the idle state.
    EXPECT_EQ(get32(kCharacterTablePointer), kCharacters);
    EXPECT_EQ(get32(kCharacterCount), 40u);
    EXPECT_EQ(get32(kLevelCount), 8u);
    EXPECT_EQ(get32(kGouraudCount), 5u);
    EXPECT_EQ(get32(kGouraudTables), kGouraud);
    EXPECT_EQ(get32(kStreamBuffer), kStreamA);
    EXPECT_EQ(get32(kStreamBufferB), kStreamB);
    EXPECT_EQ(get32(kSystemSlot), kVramAt);
    EXPECT_EQ(vram16(kVramAt), 0x8000u);
    EXPECT_EQ(get32(kCommandCount), 4u);
    EXPECT_EQ(get32(kBufferIndex), 0u);
    EXPECT_EQ(get16(kEraseColour), 0x8000u);
    EXPECT_EQ(get32(kStreamCount), 0x77u); // left to the list routines
    for (u32 k = 0; k < 32; k++) {
        EXPECT_EQ(get8(kChainA + k), 0xFFu);
        EXPECT_EQ(get8(kChainB + k), 0xFFu);
    }
    EXPECT_EQ(get8(kChainA + 32), 0u);
}

// Four Gouraud tables fill one 32-byte unit, so 1 and 4 tables both take one and 5 take two. Zero
// tables take no room at all. With no commands asked for, the 4 extra slots remain, and buffer 1
// starts at link 4 + 16.
TEST_F(Vdp1InitTest, gouraud_counts_round_up_to_whole_units) {
    struct Case {
        u32 commands, gouraud, units, buffer1;
    } const cases[] = {
        {96, 0, 0, 4 + 400}, {96, 1, 1, 4 + 404}, {96, 4, 1, 4 + 404}, {96, 5, 2, 4 + 408}, {0, 0, 0, 4 + 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gouraud);
        put_record(c.commands, c.gouraud, 16, 0);
        call(f_0605840C, {{4, kRecord}});
        EXPECT_EQ(get16(kGouraudUnits), c.units);
        EXPECT_EQ(get16(kBuffers + buffer::kSize + buffer::kTableLink), c.buffer1);
        EXPECT_EQ(get8(kChainB), 0u); // no second chain table: that memory untouched
        EXPECT_EQ(calls_of(kFillBytes).size(), 1u);
        // The fill count above is per case, so the log must not carry over.
        g_calls.clear();
    }
}

// A second run starts from the first one's results instead of cleared memory, so a value that is
// added to, or a free list that grows, would show. The 0x10000 bytes of VRAM compared reach past
// the character area's start at 8 * 884 = 0x1BA0.
TEST_F(Vdp1InitTest, running_it_twice_leaves_what_once_leaves) {
    put_record(96, 5, 16, kChainB);
    call(f_0605840C, {{4, kRecord}});
    const std::vector<u32> record = longs(kScreenWidth, 0xC8 / 4);
    const std::vector<u8> vram(g_vdp1_vram, g_vdp1_vram + 0x10000);
    const std::vector<u32> registers = {stored_at(kFbcrAt), stored_at(kPtmrAt), stored_at(kEwdrAt),
                                        stored_at(kEwlrAt), stored_at(kEwrrAt)};
    call(f_0605840C, {{4, kRecord}});
    EXPECT_EQ(longs(kScreenWidth, 0xC8 / 4), record);
    EXPECT_EQ(std::vector<u8>(g_vdp1_vram, g_vdp1_vram + 0x10000), vram);
    EXPECT_EQ((std::vector<u32>{stored_at(kFbcrAt), stored_at(kPtmrAt), stored_at(kEwdrAt),
                                stored_at(kEwlrAt), stored_at(kEwrrAt)}),
              registers);
}

} // namespace
