#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

// Made-up addresses that SetUp writes into the service pointers, so a call through a pointer is
// recorded under its own address.
constexpr u32 kSetInterruptEntry = 0x06001300, kMaskEntry = 0x06001304, kChangeMaskEntry = 0x06001308;
constexpr u32 kNoticeEntry = 0x0600130C;
inline int g_passes = 0;
inline int g_passes_to_run = 1;

// The scheduler: a task that ends the screen after the given passes.
void scheduler(SH2Context& ctx) {
    g_calls.push_back({kit::kTaskScheduler, 0, 0, 0, 0});
    // The test is for equality, so g_passes must be back at 0 before each run. Starting from 1
    // with one pass wanted, the count would go to 2 and the flag would stay set.
    if (++g_passes == g_passes_to_run) st32(kRunFlag, 0);
    rts(ctx);
}
void field_wait(SH2Context& ctx) {
    g_calls.push_back({kit::kFieldWait, 0, 0, 0, 0});
    // Stands in for the passing of a field: without it the counter would not advance between
    // frames and the texts would not switch.
    st32(kFrameCounter, ld32(kFrameCounter) + 1);
    rts(ctx);
}

class BootEntry : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_passes = 0;
        g_passes_to_run = 1;
        put32(service::kSetInterrupt, kSetInterruptEntry);
        put32(service::kSetInterruptMask, kMaskEntry);
        put32(service::kChangeInterruptMask, kChangeMaskEntry);
        put32(service::kStartNotice, kNoticeEntry);
        stand_in(kSetInterruptEntry, recorder<kSetInterruptEntry>);
        stand_in(kMaskEntry, recorder<kMaskEntry>);
        stand_in(kChangeMaskEntry, recorder<kChangeMaskEntry>);
        stand_in(kNoticeEntry, recorder<kNoticeEntry>);
        stand_in(kit::kStartupReset, recorder<kit::kStartupReset>);
        stand_in(kit::kDisplayReset, recorder<kit::kDisplayReset>);
        stand_in(kit::kVdp1Setup, recorder<kit::kVdp1Setup>);
        stand_in(kit::kFieldWait, field_wait);
        stand_in(kit::kSpriteLoader, recorder<kit::kSpriteLoader>);
        stand_in(kit::kColourLoader, recorder<kit::kColourLoader>);
        stand_in(kit::kUnpack, recorder<kit::kUnpack>);
        stand_in(kit::kBlockPlacer, recorder<kit::kBlockPlacer>);
        stand_in(kit::kMatrixReset, recorder<kit::kMatrixReset>);
        stand_in(kit::kTaskPoolInit, recorder<kit::kTaskPoolInit>);
        stand_in(kit::kStartTasks, recorder<kit::kStartTasks>);
        stand_in(kit::kFrameCommands, recorder<kit::kFrameCommands>);
        stand_in(kit::kImageBlock, recorder<kit::kImageBlock>);
        stand_in(kit::kTaskScheduler, scheduler);
        stand_in(0x06013AC4, recorder<0x06013AC4>);
        g_board.firmware.assign(0x80000, 0);
        // Neighbouring bytes differ by 7 and repeat only after 256, so a copy that is shifted by a
        // few bytes shows in the longs compared later.
        for (u32 k = 0; k < 0xA000; k++)
            g_board.firmware[0x66000 + k] = u8(k * 7);
        // One-letter texts, each ended by a zero, tell by the printed cell which string was used.
        put_bytes(0x06033274, {'Z', 0});
        put_bytes(0x0602747C, {'B', 0});
        put_bytes(0x06027494, {'C', 0});
        // Starts at 15 so that the 0 expected after the run has to come from the program.
        ctx.i = 15;
    }
    void TearDown() override {
        g_board.firmware.clear();
        KitTest::TearDown();
    }
    std::vector<u32> order() const {
        std::vector<u32> at;
        for (const Call& c : g_calls)
            at.push_back(c.at);
        return at;
    }
};

TEST_F(BootEntry, brings_up_the_program_and_runs_one_frame) {
    mark_saved();
    run(f_0601357C);
    expect_saved();
    EXPECT_EQ(ctx.i, 0u);
    EXPECT_EQ(get32(kRunFlag), 0u);
    EXPECT_EQ(g_passes, 1);
    const std::vector<u32> at = order();
    // Entries 0 to 7 are indexed below; a shorter list ends the test here instead of reading past
    // its end.
    ASSERT_GE(at.size(), 8u);
    EXPECT_EQ(at[0], kit::kStartupReset);
    // The last two fields are taken from the call itself, so only the address, r4 and r5 are
    // compared.
    EXPECT_EQ(g_calls[1], (Call{kSetInterruptEntry, 0x40, 0x06015278, g_calls[1].r6, g_calls[1].r7}));
    EXPECT_EQ(g_calls[2], (Call{kSetInterruptEntry, 0x41, 0x060153DE, g_calls[2].r6, g_calls[2].r7}));
    EXPECT_EQ(g_calls[3].at, kMaskEntry);
    EXPECT_EQ(g_calls[3].r4, 0xFFFFFFFFu);
    EXPECT_EQ(g_calls[4].at, kChangeMaskEntry);
    EXPECT_EQ(g_calls[4].r4, 0xFFFF7FFCu);
    EXPECT_EQ(g_calls[4].r5, 0u);
    EXPECT_EQ(at[5], kit::kDisplayReset);
    EXPECT_EQ(at[6], kit::kVdp1Setup);
    EXPECT_EQ(at[7], kit::kFieldWait);
    // The frame: frame commands, tasks, credits (no stand-in), transfer, wait.
    const std::vector<u32> tail(at.end() - 4, at.end());
    // The scheduler clears the run flag in the middle of the frame, yet the two calls behind it
    // still come: the frame is finished before the program leaves.
    EXPECT_EQ(tail, (std::vector<u32>{kit::kFrameCommands, kit::kTaskScheduler, 0x06013AC4, kit::kFieldWait}));
    EXPECT_EQ(get32(kVdp2Commit), 1u);
    // Bytes 4 to 7 of the pattern are 28, 35, 42 and 49, so the long is 0x1C232A31.
    EXPECT_EQ(get32(kDataBlock + 4), 0x04 * 7 << 24 | (5 * 7 & 0xFF) << 16 | (6 * 7) << 8 | 7 * 7);
    // The last long of the 0xA000 bytes, 0xE4EBF2F9 after each product is cut to a byte, shows
    // that the copy reaches its end.
    EXPECT_EQ(get32(kDataBlock + 0x9FFC), u32(u8(0x9FFC * 7)) << 24 | u32(u8(0x9FFD * 7)) << 16 |
                                               u32(u8(0x9FFE * 7)) << 8 | u8(0x9FFF * 7));
    EXPECT_EQ(get32(kFreeBlocks), kPoolStart);
    EXPECT_EQ(get32(kPoolStart + 4), 0x0009E560u);
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(image(0xF0 + 2 * k), 0x0606u);
    EXPECT_EQ(image(0) & 0x8000, 0x8000u); // the page show's display bit
    EXPECT_EQ(cell(10, 13), 0x805Au);
    EXPECT_EQ(cell(10, 14), 0x805Au);
    for (const Call& c : g_calls)
        if (c.at == kNoticeEntry) { EXPECT_EQ(c.r4, 1u); }
    // Four blocks are placed, and the same r5 and r6 are expected for each of them.
    size_t placed = 0;
    for (const Call& c : g_calls)
        if (c.at == kit::kBlockPlacer) {
            EXPECT_EQ(c.r5, 0x25E40000u);
            EXPECT_EQ(c.r6, 0x000657BCu);
            placed++;
        }
    EXPECT_EQ(placed, 4u);
}

// With bit 5 clear both rows show 'Z', as the test above finds. 33 passes are the fewest that
// reach a count of 32, the first with bit 5 set, and then the rows show 'B' and 'C'.
TEST_F(BootEntry, texts_switch_with_bit_5_of_the_frame_count) {
    g_passes_to_run = 33;
    run(f_0601357C);
    EXPECT_EQ(g_passes, 33);
    // The last frame printed with the count at 32.
    EXPECT_EQ(cell(10, 13), 0x8042u);
    EXPECT_EQ(cell(10, 14), 0x8043u);
}

} // namespace
} // namespace kit_test

namespace kit_test {
namespace {

// The 46 characters go to VDP2 VRAM as they are, or turned on the vertical
// monitor: a top row of colour 1 becomes the right-hand column.
TEST_F(BootEntry, start_screen_characters_by_layout) {
    // The address lies directly behind the patterned bytes, which end at 0x6FFFF, so what is not
    // set below stays 0. The program finds it through the long at 0x63464 of the ROM.
    constexpr u32 kSource = 0x00070000;
    for (u32 k = 0; k < 4; k++)
        g_board.firmware[0x63464 + k] = u8(kSource >> (24 - 8 * k));
    // A character takes 32 bytes: eight rows of four bytes, two dots a byte. Setting the first
    // four bytes to 0x11 colours the top row only.
    for (u32 c = 0; c < 46; c++)
        for (u32 k = 0; k < 4; k++)
            g_board.firmware[kSource + 32 * c + k] = 0x11;
    for (u32 layout : {0u, 1u}) {
        put8(kLayoutByte, layout);
        g_calls.clear();
        // Without this the second layout's run would begin at a count of 1 and not end.
        g_passes = 0;
        run(f_0601357C);
        for (u32 c : {0u, 45u})
            for (u32 row = 0; row < 8; row++)
                for (u32 k = 0; k < 4; k++) {
                    const u32 got = get8(0x25E61A00 + 32 * c + 4 * row + k);
                    // Upright, row 0 reads 11 11 11 11 and the others 0. Turned, each row reads 00
                    // 00 00 01, the low half of its last byte being the rightmost dot.
                    const u32 want = layout == 0 ? (row == 0 ? 0x11u : 0u) : (k == 3 ? 0x01u : 0u);
                    EXPECT_EQ(got, want) << "layout " << layout << " character " << c << " row " << row << " byte " << k;
                }
    }
}

} // namespace
} // namespace kit_test
