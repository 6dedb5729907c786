// The A-Bus test devices' interrupt handlers against a device made of the
// cartridge image's bytes at the devices' addresses: the first handler's
// drain into its log, and the second's events and commands by interrupt
// identification.
#include <vector>

#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

// The devices read through the cartridge image (mapped at 0x02000000).
constexpr u32 kFirstStatus = 0x0388FF04, kFirstData = 0x0388FF08;
constexpr u32 kSecondStatus = 0x0388FF48;
constexpr u32 kSecondRegisters = 0x0588FF40, kSecondRegistersBytes = 0x1A;

u32 g_words_left = 0;
std::vector<std::pair<u32, u32>> g_writes;

void set_device_word(u32 at, u32 v) {
    g_board.cartridge[at] = u8(v >> 8);
    g_board.cartridge[at + 1] = u8(v);
}
// The first device holds g_words_left words; each store of the log count
// takes one, the word then read being 0x1100 + the new count.
void first_device_takes_a_word(u32, u32 count, int, const void*) {
    set_device_word(kFirstData, 0x1100 + count);
    if (--g_words_left == 0) g_board.cartridge[kFirstStatus] = 0;
}
void log_device_write(u32 a, u32 v, int, const void*) {
    g_writes.push_back({a & 0xFF, v});
}

class AbusHandlers : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_board.cartridge.assign(kSecondStatus + 0x10, 0);
        put32(kBusDelayPointer, 0x25200000);
        g_writes.clear();
    }
    void TearDown() override {
        sh2_set_watch(0, 0);
        g_sh2_watch_report = nullptr;
        g_board.cartridge = {};
        KitTest::TearDown();
    }
};

TEST_F(AbusHandlers, the_first_handler_drains_the_waiting_words_up_to_the_logs_end) {
    struct Case {
        u32 count_before, words;
    };
    const Case cases[] = {{0, 0}, {0, 3}, {7, 2}, {511, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count_before << " in the log, " << c.words << " waiting");
        SetUp();
        put32(kExt14Interrupts, 4);
        put32(kExt14Count, c.count_before);
        put16(kExt14Log + 2 * (c.count_before + c.words), 0xEEEE);
        g_words_left = c.words;
        g_board.cartridge[kFirstStatus] = c.words ? 0x80 : 0x7F;
        sh2_set_watch(kExt14Count, 4);
        g_sh2_watch_report = first_device_takes_a_word;
        run(f_060154D4);
        EXPECT_EQ(get32(kExt14Interrupts), 5u);
        EXPECT_EQ(get32(kExt14Count), c.count_before + c.words);
        for (u32 k = 0; k < c.words; k++)
            EXPECT_EQ(get16(kExt14Log + 2 * (c.count_before + k)), 0x1100 + c.count_before + k + 1) << k;
        EXPECT_EQ(get16(kExt14Log + 2 * (c.count_before + c.words)), 0xEEEEu);
        EXPECT_EQ(ticks(), i32(c.words)) << "a poll tick a word";
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

// Every identification: the entry it appends and the device writes in order,
// the two gates first and 0x0038 last; identifications 4 and 12 with no byte
// waiting append nothing and take one more delay.
TEST_F(AbusHandlers, the_second_handler_logs_and_commands_by_identification) {
    using Writes = std::vector<std::pair<u32, u32>>;
    struct Case {
        u32 id;
        bool appends;
        Writes command;
    };
    const Case cases[] = {
        {0, true, {{0x40, 0x28}}},   {2, true, {{0x48, 0x10}}},
        {4, false, {{0x48, 0x20}}},  {6, true, {}},
        {8, true, {{0x48, 0x28}}},   {10, true, {{0x48, 0x10}}},
        {12, false, {{0x48, 0x20}}}, {14, true, {{0x48, 0x30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "identification " << c.id);
        SetUp();
        put32(kExt15Interrupts, 2);
        put32(kExt15Count, 3);
        put16(kExt15Log + 6, 0xEEEE);
        // Bit 0 clear: no received byte; the bits outside 1-3 are not the identification's.
        set_device_word(kSecondStatus, 0xFF30 | c.id);
        sh2_set_watch(kSecondRegisters, kSecondRegistersBytes);
        g_sh2_watch_report = log_device_write;
        mark_saved();
        run(f_06015538);
        expect_saved();
        EXPECT_EQ(get32(kExt15Interrupts), 3u);
        EXPECT_EQ(get32(kExt15Count), c.appends ? 4u : 3u);
        EXPECT_EQ(get16(kExt15Log + 6), c.appends ? c.id << 8 : 0xEEEEu);
        Writes expected = {{0x54, 0}, {0x58, 0}};
        expected.insert(expected.end(), c.command.begin(), c.command.end());
        expected.push_back({0x48, 0x38});
        EXPECT_EQ(g_writes, expected);
        EXPECT_EQ(ticks(), c.appends ? 20 : 25) << "five passes a delay";
    }
}

} // namespace
} // namespace kit_test
