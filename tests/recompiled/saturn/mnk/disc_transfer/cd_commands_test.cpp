/*
 * Runs CD command routines against the model CD block and checks the four 16-bit registers each
 * one builds, the end flag it passes and the result it returns. The first test packs arguments by
 * table; the other two set the model's answer beforehand and follow it into the caller's words or
 * on to the data port reader.
 */
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

using Regs = std::array<u32, 4>;

TEST_F(CdLayerTest, command_routines_build_their_registers_and_end_flags) {
    struct Case {
        u32 address, r4, r5, r6, r7;
        Regs want;
        u32 end_flag;
    } cases[] = {
        {0x06068B08, 0x100, 0xFF, 0, 0, {0x6000, 0xFF00, 0, 0}, 0x40},
        {0x06068B32, 0x105, 0x12345, 0x10002, 0, {0x6100, 0x2345, 0x0500, 0x0002}, 0x80},
        {0x06068B60, 7, 0, u32(-1), 0, {0x6200, 0, 0x0700, 0xFFFF}, 0x80},
        {0x06068C1A, 3, 9, 4, 0x111, {0x6611, 9, 0x0300, 4}, 0x100},
        {0x06068C94, 23, u32(-1), 0, 0, {0x7000, 0, 0x17FF, 0xFFFF}, 0x200},
        {0x06068CBC, 23, 0x012345, 0, 0, {0x7100, 0, 0x1701, 0x2345}, 0x200},
    };
    // Arguments are cut to their fields: 23 and 0x012345 become 0x1701 and 0x2345, and a count of
    // -1 becomes 0xFFFF.
    for (const Case& c : cases) {
        cdb().commands.clear();
        cdb().end_flags.clear();
        mark_saved();
        EXPECT_EQ(run(c.address, c.r4, c.r5, c.r6, c.r7), 0u);
        expect_saved();
        ASSERT_EQ(registers().size(), 1u);
        EXPECT_EQ(registers()[0], c.want) << std::hex << c.address;
        EXPECT_EQ(cdb().end_flags[0], c.end_flag);
    }
    cdb().results = {u32(-1)};
    EXPECT_EQ(run(0x06068B08, 0, 0xFF), u32(-1));
}

TEST_F(CdLayerTest, the_scope_is_stored_whatever_the_exchange_answered) {
    for (u32 result : {0u, u32(-6)}) {
        // Bytes 5 to 7 give the first word, bytes 2 and 3 the second and byte 4 the third.
        cdb().answer = {0x01, 0x00, 0x01, 0x23, 0x80, 0x04, 0x56, 0x78};
        cdb().results = {result};
        EXPECT_EQ(run(0x06068CE4, kScratch, kScratch + 4, kScratch + 8), result);
        EXPECT_EQ(registers().back(), (Regs{0x7200, 0, 0, 0}));
        EXPECT_EQ(get32(kScratch), 0x00045678u);
        EXPECT_EQ(get32(kScratch + 4), 0x0123u);
        EXPECT_EQ(get32(kScratch + 8), 0x80u);
    }
}

TEST_F(CdLayerTest, file_information_reads_the_offered_words_from_the_data_port) {
    static std::vector<u32> reads;
    reads.clear();
    stand_in(cd_library::kReadDataPort, [](SH2Context& c) {
        reads.insert(reads.end(), {c.r[4], c.r[5]});
        c.r[0] = u32(-7);
        rts(c);
    });
    cdb().answer = {0x01, 0x00, 0x00, 0x06, 0, 0, 0, 0};
    EXPECT_EQ(run(0x06068D34, 0x00ABCDEF, kScratch), u32(-7));
    EXPECT_EQ(registers()[0], (Regs{0x7300, 0, 0x00AB, 0xCDEF}));
    EXPECT_EQ(reads, (std::vector<u32>{6, kScratch}));

    // The model still hands out the offered count of 6 on -5, so an empty list shows that the
    // result is tested before the port is read.
    reads.clear();
    cdb().results = {u32(-5)};
    EXPECT_EQ(run(0x06068D34, 5, kScratch), u32(-5));
    EXPECT_TRUE(reads.empty());
}

} // namespace
} // namespace cd_layer_test
