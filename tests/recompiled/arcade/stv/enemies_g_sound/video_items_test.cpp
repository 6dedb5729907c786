// Object sprite sets in VDP1 memory, palettes, VDP2 items and the colour
// offset switch.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

constexpr u32 kLoadItem = 0x0600D7F8, kCharacter = 0x060587E4, kExpand = 0x0600472C;
constexpr u32 kDmaState = 0x0605ECEE, kDmaStart = 0x0605EBCE, kDmaReset = 0x0605EB8C, kPalette = 0x0605AFAC;
constexpr u32 kSetTablePointer = 0x0608DEFC, kSetTable = 0x06080000, kGroups = 0x060F0200;
constexpr u32 kItems = 0x06090000; // item 0x7FFF still in work RAM
constexpr u32 kDecodeBuffer = 0x06094998;
constexpr u32 kItemTablePointer = 0x0608DF08, kItemTable = 0x060F0400;
constexpr u32 kEnable = 0x060D192A, kChanged = 0x060D193C;

inline std::deque<u32> g_character, g_dma;

class VideoItems : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        g_character.clear();
        g_dma.clear();
        stand_in(kLoadItem, logging<kLoadItem>);
        stand_in(kCharacter, answer<kCharacter, &g_character, 0>);
        stand_in(kExpand, logging<kExpand>);
        stand_in(kDmaState, answer<kDmaState, &g_dma, 0>);
        stand_in(kDmaStart, logging<kDmaStart>);
        stand_in(kDmaReset, logging<kDmaReset>);
        stand_in(kPalette, logging<kPalette>);
        put32(kSetTablePointer, kSetTable);
        // As a signed number 0x9000 would be looked up below the table, at 0x06064000, where no
        // entry is planted.
        put32(kSetTable + 4 * 0x9000, kGroups); // set numbers count unsigned
        put32(kGroups + 12, kItems);
        put32(kItemTablePointer, kItemTable);
    }
    // An item is eight bytes: a tag word, a width byte, a height byte and the address of its data.
    // Patterns count from 1, so pattern n uses item n - 1.
    void item(u32 k, u32 tag, u32 width, u32 height, u32 data) {
        put16(kItems + 8 * k, tag);
        put8(kItems + 8 * k + 2, width);
        put8(kItems + 8 * k + 3, height);
        put32(kItems + 8 * k + 4, data);
    }
    void call(SH2Fn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        // The routines must hand MACL back as they found it, just like the saved registers, so a
        // marker is loaded before the run and compared after it.
        ctx.macl = 0x600DCAFE;
        mark_saved();
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x600DCAFEu);
    }
};

TEST_F(VideoItems, ASpriteSetBecomesTheObjectsCharacter) {
    struct Case {
        u32 tag, width, height;
        u32 frame_bytes; // 0x7777: kept
    };
    // The tag decides the bytes for each unit of width x height: 4 x 32 = 128 units make 0x200,
    // 0x400 or 0x800 at 4, 8 or 16 bytes. The result is cut to 16 bits, so 255 x 255 x 8 = 0x7F008
    // is stored as 0xF008. The last two tags leave the field untouched.
    const Case cases[] = {
        {0x4346, 4, 32, 0x0200},
        {0x504B, 4, 32, 0x0400},
        {0x4443, 4, 32, 0x0800},
        {0x434E, 1, 1, 8},
        {0x5050, 255, 255, u32(255 * 255 * 8) & 0xFFFF},
        {0x434C, 4, 32, 0x7777},
        {0x524C, 4, 32, 0x7777},
    };
    for (const Case& c : cases) {
        item(0, c.tag, c.width, c.height, 0x06012340);
        put16(kEnemy + 50, 0x7777);
        g_character = {0x0001ABCD};
        g_calls.clear();
        // Only the low halves count: 0xFFFF9000 is set 0x9000, and 0x00120224 reaches both calls
        // as 0x224. The character answer is likewise cut to 0xABCD.
        call(f_0604A170, kEnemy, 0xFFFF9000, 0x00120224);
        EXPECT_EQ(get32(kEnemy + 0x84), kItems);
        EXPECT_EQ(calls_of(kLoadItem), (std::vector<Call>{{kLoadItem, kItems, 0, 0x224}}));
        EXPECT_EQ(calls_of(kCharacter)[0].r4, 0x224u);
        EXPECT_EQ(get16(kEnemy + 26), 0xABCDu);
        EXPECT_EQ(get16(kEnemy + 50), c.frame_bytes) << std::hex << c.tag;
        EXPECT_EQ(get16(stv_test::kStack - 24), 0x0224u);
    }
}

TEST_F(VideoItems, TheCurrentPatternIsExpandedAndSentOverTheCharacter) {
    put32(kEnemy + 0x84, kItems);
    put16(kEnemy + 26, 0x0240);
    put16(kEnemy + 50, 0x0200);
    item(0, 0x4346, 4, 32, 0x06012340);
    item(2, 0x5346, 9, 9, 0x06012380);
    item(0x7FFF, 0, 0, 0, 0x060123C0);
    struct Case {
        u32 pattern, item, data;
    };
    // Pattern 0x8000 must count as unsigned: it is item 0x7FFF, at 0x06090000 + 0x3FFF8.
    for (const Case& c : {Case{1, kItems, 0x06012340}, Case{3, kItems + 16, 0x06012380},
                          Case{0x8000, kItems + 8 * 0x7FFF, 0x060123C0}}) {
        put16(kEnemy + 20, c.pattern);
        // This routine waits only while the answer is 2 and goes on at 1, unlike the VDP2 copy,
        // which waits for 0.
        g_dma = {2, 2, 1};
        g_calls.clear();
        call(f_0604A254, kEnemy);
        // The logged r6 is compared with itself, so this pins only the buffer and the data
        // address.
        EXPECT_EQ(calls_of(kExpand),
                  (std::vector<Call>{{kExpand, kDecodeBuffer, c.data, calls_of(kExpand)[0].r6}}));
        EXPECT_EQ(count(kDmaState), 3u); // while an earlier transfer runs
        // The target is character 0x240 x 8 = 0x1200 into VDP1 memory. The length is the object's
        // word at 50, so the 9 x 9 of item 2 does not change it.
        EXPECT_EQ(calls_of(kDmaStart), (std::vector<Call>{{kDmaStart, 0x25C01200, kDecodeBuffer, 0x0200}}));
        EXPECT_EQ(get32(stv_test::kStack - 24), 0x25C01200u);
        EXPECT_EQ(get32(stv_test::kStack - 20), c.item);
    }
    // Pattern 0 means nothing to show: the routine returns without a single call, not even a poll.
    put16(kEnemy + 20, 0);
    g_calls.clear();
    call(f_0604A254, kEnemy);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(VideoItems, APaletteGoesToTheScreensColoursFromTheIndex) {
    constexpr u32 kDirectory = 0x060F0500;
    // The directory's address is a long of the cartridge, read through the bus.
    g_board.cartridge.assign(0x560000 + 28, 0);
    for (u32 b = 0; b < 4; b++)
        g_board.cartridge[0x560018 + b] = u8(kDirectory >> (24 - 8 * b));
    put16(kDirectory + 8 * 5, 0x0010);
    put32(kDirectory + 8 * 5 + 4, 0x06050000);
    // The index is the low half of r4, so 0x10005 picks entry 5: its first word is the third
    // argument, and its long travels in r7, which the call log does not keep.
    call(f_0604A2B8, 0x10005, 0x100, 0x240);
    EXPECT_EQ(calls_of(kPalette), (std::vector<Call>{{kPalette, 0x100, 0x240, 0x0010}}));
    EXPECT_EQ(ctx.r[7], 0x06050000u);
    EXPECT_EQ(get32(stv_test::kStack - 12), 0x100u);
    EXPECT_EQ(get32(stv_test::kStack - 8), 0x240u);
    // The board is global, so the cartridge is emptied again.
    g_board.cartridge.clear();
}

TEST_F(VideoItems, AVdp2ItemIsCopiedAndWaitedFor) {
    put16(kItemTable + 8 * 7 + 2, 0x0123);
    put32(kItemTable + 8 * 7 + 4, 0x06040000);
    g_dma = {2, 1, 0};
    // Only the low half of r4 is the item number, here 7. Its word 0x0123 x 16 gives the offset
    // 0x1230 in VDP2 memory.
    call(f_0604A2DE, 0xFFFF0007, 0x00001000);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(targets({kDmaReset, kDmaStart, kDmaState}),
              (std::vector<u32>{kDmaReset, kDmaStart, kDmaState, kDmaState, kDmaState}));
    EXPECT_EQ(calls_of(kDmaStart), (std::vector<Call>{{kDmaStart, 0x25E01230, 0x06040000, 0x1000}}));
    EXPECT_EQ(get32(stv_test::kStack - 12), 0x00001000u);
}

TEST_F(VideoItems, ColourOffsetOffForTheScreensOfTheMask) {
    struct Case {
        u32 mask, enable_after;
        bool changed;
    };
    // Seven mask bits, together 0x8013D, each switch off one enable bit. 0x13F clears one more
    // than 0x11F because of bit 0x20, and 0x80000 clears 0x20 alone. The last mask is the exact
    // complement of the seven, so it must change nothing.
    const Case cases[] = {{0x11F, 0x0028, true}, {0x13F, 0x0020, true}, {0x80000, 0x005F, true},
                          {0, 0x007F, false},    {2, 0x007F, false},    {0xFFF7FEC2, 0x007F, false}};
    for (const Case& c : cases) {
        put16(kEnable, 0x007F);
        put8(kChanged, 0x10);
        call(f_0604A348, c.mask);
        EXPECT_EQ(get16(kEnable), c.enable_after) << std::hex << c.mask;
        // Bit 2 reports a change and is set only when a known mask bit was given; the other bits
        // of the byte stay.
        EXPECT_EQ(get8(kChanged), c.changed ? 0x14u : 0x10u);
    }
}

} // namespace
} // namespace family_test
