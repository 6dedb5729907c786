// The cabinet entry and what it brings up: the page-state reset, the VDP1
// set-up and frame commands, and the loaders of sprite characters and
// palettes.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kSetInterruptEntry = 0x06001300, kMaskEntry = 0x06001304, kChangeMaskEntry = 0x06001308;
constexpr u32 kMenuScreen = 0x06018078, kTurnedListRoutine = 0x0601578C;

class ProgramStart : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put32(service::kSetInterrupt, kSetInterruptEntry);
        put32(service::kSetInterruptMask, kMaskEntry);
        put32(service::kChangeInterruptMask, kChangeMaskEntry);
        g_board.firmware.assign(0x80000, 0);
        // The pattern gives neighbouring longs different, recognisable values: the block opens
        // with 01 06 0B 10 and closes with ED F2 F7 FC, so a shifted or short copy shows at its
        // ends.
        for (u32 k = 0; k < 0xA000; k++)
            g_board.firmware[0x66000 + k] = u8(k * 5 + 1);
    }
    void TearDown() override {
        g_board.firmware.clear();
        KitTest::TearDown();
    }
    // Covers what the entry calls except the page-state reset, which runs for real so that its
    // results can be checked.
    void stand_in_entry_callees() {
        for (u32 a : {kSetInterruptEntry, kMaskEntry, kChangeMaskEntry})
            stand_in(a, a == kSetInterruptEntry ? recorder<kSetInterruptEntry>
                        : a == kMaskEntry       ? recorder<kMaskEntry>
                                                : recorder<kChangeMaskEntry>);
        stand_in(kit::kDisplayReset, recorder<kit::kDisplayReset>);
        stand_in(kit::kVdp1Setup, recorder<kit::kVdp1Setup>);
        stand_in(kit::kFieldWait, recorder<kit::kFieldWait>);
        stand_in(kMenuScreen, recorder<kMenuScreen>);
        stand_in(kit::kSpriteLoader, recorder<kit::kSpriteLoader>);
        stand_in(kit::kColourLoader, recorder<kit::kColourLoader>);
        stand_in(kit::kUnpack, recorder<kit::kUnpack>);
        stand_in(kTurnedListRoutine, recorder<kTurnedListRoutine>);
    }
    // Reduces the log to bare addresses, so the order of calls can be compared as a whole while
    // the arguments are checked one by one.
    std::vector<u32> order() const {
        std::vector<u32> at;
        for (const Call& c : g_calls)
            at.push_back(c.at);
        return at;
    }
    // Joins the bytes high first, as the SH-2 reads a long, so the result compares directly with
    // get32.
    static u32 rom32(u32 a) {
        return u32(g_board.firmware[a]) << 24 | u32(g_board.firmware[a + 1]) << 16 |
               u32(g_board.firmware[a + 2]) << 8 | g_board.firmware[a + 3];
    }
};

TEST_F(ProgramStart, the_entry_brings_up_the_program_and_holds_the_picture_black) {
    // 0x80 is here to show that any nonzero layout byte takes the turned path, not just 1.
    for (u32 layout : {0u, 1u, 0x80u}) {
        SetUp();
        SCOPED_TRACE(layout);
        stand_in_entry_callees();
        put8(kLayoutByte, layout);
        put32(kFirmwareStatusWord, 0x41);
        put32(kBootWord, 7);
        put16(kVdp2Image, 0x0012);
        put32(kVdp2Image + 0x7C, 0x00010000);
        ctx.i = 3;
        mark_saved();
        run(f_06010000);
        expect_saved();
        EXPECT_EQ(ctx.i, 0u);
        // Bit 3 is added to the 0x41 already there; the other bits must survive.
        EXPECT_EQ(get32(kFirmwareStatusWord), 0x49u);
        EXPECT_EQ(get32(kBootWord), 0u);
        EXPECT_EQ(get32(kEntryWord), 1u);
        EXPECT_EQ(get32(kVdp2Commit), 1u);
        EXPECT_EQ(get32(kInDone), 1u); // the reset ran
        EXPECT_EQ(get32(kVdp1Interlace), 1u);
        std::vector<u32> want{kSetInterruptEntry, kSetInterruptEntry, kMaskEntry,       kChangeMaskEntry,
                              kit::kDisplayReset, kit::kVdp1Setup,    kit::kFieldWait,  kMenuScreen,
                              kit::kSpriteLoader, kit::kColourLoader, kit::kUnpack};
        if (layout) want.push_back(kTurnedListRoutine);
        EXPECT_EQ(order(), want);
        // Both handlers are installed before the masks are touched, so an interrupt let through
        // later finds its routine in place. Vectors 0x40 and 0x41 are V-blank-in and V-blank-out.
        EXPECT_EQ(g_calls[0].r4, 0x40u);
        EXPECT_EQ(g_calls[0].r5, 0x06015278u);
        EXPECT_EQ(g_calls[1].r4, 0x41u);
        EXPECT_EQ(g_calls[1].r5, 0x060153DEu);
        // Everything is masked first. The second call then clears bits 0, 1 and 15 through its AND
        // value 0xFFFF7FFC and sets none, which opens both V-blank interrupts.
        EXPECT_EQ(g_calls[2].r4, 0xFFFFFFFFu);
        EXPECT_EQ(g_calls[3].r4, 0xFFFF7FFCu);
        EXPECT_EQ(g_calls[3].r5, 0u);
        EXPECT_EQ(g_calls[8].r4, 0x00050000u);
        EXPECT_EQ(g_calls[9].r4, 0x00050008u);
        EXPECT_EQ(g_calls[10].r4, 0x000561DCu);
        EXPECT_EQ(g_calls[10].r5, 0x25C70200u);
        // These are the red, green and blue colour offsets of VDP2. 0xFF00 is -256, enough to pull
        // any 8-bit colour down to black.
        for (u32 offset : {0x114u, 0x116u, 0x118u})
            EXPECT_EQ(image(offset), 0xFF00u);
        // The whole block, its last long right below the text map.
        EXPECT_EQ(get32(kDataBlock), rom32(0x66000));
        EXPECT_EQ(get32(kTextMap - 4), rom32(0x66000 + 0x9FFC));
        // 0xA000 bytes end exactly where the text map begins, so a copy one long too far would
        // show up here.
        EXPECT_EQ(get32(kTextMap), 0u);
        if (layout) {
            EXPECT_EQ(g_calls.back().r4, 0x060269B0u);
            // 0x0012 gains 0x00C0, the double-density interlace bits of the VDP2 screen mode, and
            // keeps its other bits. The long at +0x7C is replaced outright: the 0x00010000 put
            // there before is gone.
            EXPECT_EQ(image(0), 0x00D2u);
            EXPECT_EQ(get32(kVdp2Image + 0x7C), 0x0000C924u);
        } else {
            EXPECT_EQ(image(0), 0x0012u);
            EXPECT_EQ(get32(kVdp2Image + 0x7C), 0x00010000u);
        }
    }
}

TEST_F(ProgramStart, the_reset_changes_its_six_longs_only) {
    // The filler is neither 0 nor 1, the two values the reset writes, so both a written and an
    // untouched long can be recognised. The longs beside kFrameCounter catch a write that runs
    // past it.
    for (u32 a = 0x06033500; a < 0x06033600; a += 4)
        put32(a, 0x5A5A5A5A);
    for (u32 a : {kFrameCounter, kPageSpare, kVdp1Interlace, kFrameCounter - 4, kFrameCounter + 4})
        put32(a, 0x5A5A5A5A);
    run(f_060103C4);
    EXPECT_EQ(get32(kFrameCounter), 0u);
    EXPECT_EQ(get32(kInDone), 1u);
    EXPECT_EQ(get32(kOutDone), 0u);
    EXPECT_EQ(get32(kPageSpare), 0u);
    EXPECT_EQ(get32(kVdp1Interlace), 1u);
    EXPECT_EQ(get32(kVdp2Commit), 0u);
    EXPECT_EQ(get32(kInVblank), 0x5A5A5A5Au);
    EXPECT_EQ(get32(kTextCommit), 0x5A5A5A5Au);
    EXPECT_EQ(get32(kFrameCounter - 4), 0x5A5A5A5Au);
    EXPECT_EQ(get32(kFrameCounter + 4), 0x5A5A5A5Au);
    EXPECT_EQ(ticks(), 0);
}

TEST_F(ProgramStart, vdp1_set_up_then_the_frame_commands_by_layout) {
    for (u32 layout : {0u, 1u}) {
        SetUp();
        SCOPED_TRACE(layout);
        // Stale values go in first, since set-up has to clear them: the four sprite priority
        // words, the frame change flag and a leftover head in the last bucket.
        for (u32 k = 0; k < 4; k++)
            put16(kVdp2Image + 0xF0 + 2 * k, 0x0707);
        put32(kVdp1FrameChange, 1);
        put32(bucket_head(255), 0x12345678);
        run(f_06013A34);
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(image(0xF0 + 2 * k), 0u);
        EXPECT_EQ(get32(bucket_head(255)), 0u);
        EXPECT_EQ(get32(kCommandCursor), kCommandRecords);
        EXPECT_EQ(get32(kNodeCursor), kNodeStore);
        EXPECT_EQ(get32(kVdp1Interlace), 1u);
        EXPECT_EQ(get32(kVdp1FrameChange), 0u);
        EXPECT_EQ(ctx.r[15], kStack);

        // The frame commands build on the set-up just run: they need the emptied bucket 255 and
        // the rewound cursors, so the two calls cannot be swapped.
        put8(kLayoutByte, layout);
        // Each slot is 8 bytes and only its first word is filled and checked; 0xFFFF must replace
        // the number in all 32.
        for (u32 k = 0; k < 32; k++)
            put16(kSpriteSlots + 8 * k, k);
        mark_saved();
        run(f_06013FF8);
        expect_saved();
        EXPECT_EQ(ctx.r[6], 0xFFFFFFFFu);
        for (u32 k = 0; k < 32; k++)
            EXPECT_EQ(get16(kSpriteSlots + 8 * k), 0xFFFFu) << k;
        // Pushed at the head: system clipping, local coordinates, user clipping.
        const u32 bottom = layout ? 447 : 223;
        // A node holds the next node at +0 and its command at +4. Since each push goes in front,
        // the list reads in reverse: user clipping was built first, at kCommandRecords, yet comes
        // last and ends the list with 0.
        u32 node = get32(bucket_head(255));
        const u32 system = get32(node + 4);
        node = get32(node);
        const u32 local = get32(node + 4);
        node = get32(node);
        const u32 user = get32(node + 4);
        EXPECT_EQ(get32(node), 0u);
        EXPECT_EQ(user, kCommandRecords);
        EXPECT_EQ(get16(user), 8u);
        // Clipping corners are inclusive: 352 pixels end at 351, and 224 or 448 lines at 223 or
        // 447. The local origin is the middle of that area, 176 across and 112 or 224 down.
        EXPECT_EQ(get16(user + 20), 351u);
        EXPECT_EQ(get16(user + 22), bottom);
        EXPECT_EQ(get16(local), 10u);
        EXPECT_EQ(get16(local + 12), 176u);
        EXPECT_EQ(get16(local + 14), layout ? 224u : 112u);
        EXPECT_EQ(get16(system), 9u);
        EXPECT_EQ(get16(system + 22), bottom);
        // Three commands of 32 bytes and three nodes of 8 were taken.
        EXPECT_EQ(get32(kCommandCursor), kCommandRecords + 96);
        EXPECT_EQ(get32(kNodeCursor), kNodeStore + 24);
    }
}

// The unpacker writes as many bytes as the answer for its source says.
inline u32 g_unpacked[2] = {0x100, 0x58};
// Only the byte count in r0 matters to the loader, which places the next set by it; no data is
// written here.
void unpack(SH2Context& ctx) {
    recorder<kit::kUnpack>(ctx);
    ctx.r[0] = ctx.r[4] == 0x00041000 ? g_unpacked[0] : g_unpacked[1];
    rts(ctx);
}

TEST_F(ProgramStart, character_sets_follow_one_another_in_vram) {
    stand_in(kit::kUnpack, unpack);
    auto rom_put32 = [](u32 a, u32 v) {
        for (u32 k = 0; k < 4; k++)
            g_board.firmware[a + k] = u8(v >> (24 - 8 * k));
    };
    auto rom_put16 = [](u32 a, u32 v) {
        g_board.firmware[a] = u8(v >> 8);
        g_board.firmware[a + 1] = u8(v);
    };
    // Set 4: two characters from number 0; set 7: three from number 10.
    const u32 sets[2][4] = {{0x00040000, 0x00041000, 0, 2}, {0x00040100, 0x00042000, 10, 3}};
    const u32 numbers[2] = {4, 7};
    for (u32 s = 0; s < 2; s++)
        for (u32 f = 0; f < 4; f++)
            rom_put32(kCharacterSetRecords + 16 * numbers[s] + 4 * f, sets[s][f]);
    // Three records are written for both sets although set 4 counts two. Its third must be
    // ignored, which the 0xFFFF left for character 2 confirms.
    for (u32 e = 0; e < 3; e++)
        for (u32 f = 0; f < 5; f++) {
            rom_put16(0x00040000 + 16 * e + 2 * f, 0x10 * e + f);
            rom_put16(0x00040100 + 16 * e + 2 * f, 0x20 * e + f);
        }
    // The request list names set numbers and ends with 0xFFFF.
    put_words(0x06003000, {4, 7, 0xFFFF});
    mark_saved();
    ctx.r[4] = 0x06003000;
    run(f_06014224);
    expect_saved();
    EXPECT_EQ(get16(kTextureIndex), 0u);
    EXPECT_EQ(get16(kTextureIndex + 2), 1u);
    EXPECT_EQ(get16(kTextureIndex + 4), 0xFFFFu);
    for (u32 c = 10; c <= 12; c++)
        EXPECT_EQ(get16(kTextureIndex + 2 * c), c - 8);
    EXPECT_EQ(get16(kTextureIndex + 2 * 13), 0xFFFFu);
    // Character addresses in 8-byte units: 0x6000 for the first set, then
    // where the first set's 0x100 bytes ended.
    EXPECT_EQ(get16(kTextureRecords), 0x6000u);
    EXPECT_EQ(get16(kTextureRecords + 16), 0x6010u);
    EXPECT_EQ(get16(kTextureRecords + 32), 0x6020u);
    // Set 7's third character: its own offset 2 x 0x20 = 0x40 is added to the set's base 0x6020.
    // That base is 0x6000 plus 0x100 bytes divided by 8.
    EXPECT_EQ(get16(kTextureRecords + 64), 0x6020u + 0x40);
    EXPECT_EQ(get16(kTextureRecords + 16 + 8), 0x14u); // the draw mode copied
    // The call's own r6 and r7 are put into the expected value, so these two registers are left
    // open and only the source and destination are tested.
    EXPECT_EQ(g_calls[0], (Call{kit::kUnpack, 0x00041000, 0x25C30000, g_calls[0].r6, g_calls[0].r7}));
    EXPECT_EQ(g_calls[1], (Call{kit::kUnpack, 0x00042000, 0x25C30100, g_calls[1].r6, g_calls[1].r7}));
}

TEST_F(ProgramStart, palettes_follow_one_another_in_colour_ram) {
    stand_in(kit::kUnpack, recorder<kit::kUnpack>);
    auto rom_put32 = [](u32 a, u32 v) {
        for (u32 k = 0; k < 4; k++)
            g_board.firmware[a + k] = u8(v >> (24 - 8 * k));
    };
    auto rom_put16 = [](u32 a, u32 v) {
        g_board.firmware[a] = u8(v >> 8);
        g_board.firmware[a + 1] = u8(v);
    };
    // Palettes 1 and 2 of 16 colours (2 packed), 3 skipped, 5 of 256.
    const u32 records[][3] = {{1, 0, 0}, {2, 0, 1}, {3, 16, 0}, {5, 32, 0}};
    for (const auto& rec : records) {
        rom_put32(kPaletteRecords + 8 * rec[0], 0x06004000 + 0x1000 * rec[0]);
        rom_put16(kPaletteRecords + 8 * rec[0] + 4, rec[1]);
        rom_put16(kPaletteRecords + 8 * rec[0] + 6, rec[2]);
    }
    // This list ends with 0x8000.
    put_words(0x06003000, {1, 2, 3, 5, 0x8000});
    mark_saved();
    ctx.r[4] = 0x06003000;
    run(f_06014300);
    expect_saved();
    EXPECT_EQ(get16(kColourTable + 2), 0u);
    EXPECT_EQ(get16(kColourTable + 4), 16u);
    EXPECT_EQ(get16(kColourTable + 6), 0xFFFFu);
    // Palette 5 starts right after palette 2's 16 colours, so the skipped palette 3 used no space
    // and its entry stays 0xFFFF.
    EXPECT_EQ(get16(kColourTable + 10), 32u);
    EXPECT_EQ(get16(kColourTable), 0xFFFFu);
    ASSERT_EQ(g_calls.size(), 3u);
    // A plain palette goes to the half-word copy, destination first, with the number of colours. A
    // packed one goes to the unpacker, source first. Colours are two bytes each, so start 16 is
    // address 0x25F00020 and start 32 is 0x25F00040.
    EXPECT_EQ(g_calls[0], (Call{kit::kHalfCopy, 0x25F00000, 0x06005000, 16, g_calls[0].r7}));
    EXPECT_EQ(g_calls[1], (Call{kit::kUnpack, 0x06006000, 0x25F00020, g_calls[1].r6, g_calls[1].r7}));
    EXPECT_EQ(g_calls[2], (Call{kit::kHalfCopy, 0x25F00040, 0x06009000, 256, g_calls[2].r7}));
}

} // namespace
} // namespace kit_test
