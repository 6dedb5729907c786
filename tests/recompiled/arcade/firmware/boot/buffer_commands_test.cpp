// The CD block library's buffer and sector commands: their records over the
// template, the outputs they take from the answer, and the gate of the two
// result commands.
#include "tests/recompiled/arcade/firmware/library/cd_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;
using namespace cd_test;

TEST_F(CdCommands, buffer_commands_cut_their_fields_into_the_record) {
    expect_records({
        {"size calculation", f_00004FF8, 0x1234, 0x12345, 0x10006, 0, {0x52E1, 0x2345, 0x34E5, 0x0006}},
        {"sector information", f_000050C8, 0x1234, 0x12345, 0x06030000, 0, {0x54E1, 0x2345, 0x34E5, 0xE6E7}},
        {"frame search", f_00005150, 3, 7, 0x12345678, 0, {0x55E1, 0x0007, 0x0334, 0x5678}},
        {"sector lengths", f_0000520C, 0x102, 0x203, 0, 0, {0x6002, 0x03E3, 0xE4E5, 0xE6E7}},
        {"get sector data", f_0000524C, 1, 2, 3, 0, {0x61E1, 0x0002, 0x01E5, 0x0003}},
        {"delete sector data", f_000052A4, 1, 0, 0xFFFF, 0, {0x62E1, 0x0000, 0x01E5, 0xFFFF}},
        {"put sector data", f_00005348, 5, 9, 0, 0, {0x64E1, 0xE2E3, 0x05E5, 0x0009}},
        {"copy sector data", f_00005388, 1, 2, 3, 0x104, {0x6504, 0x0002, 0x01E5, 0x0003}},
        {"move sector data", f_000053EC, 1, 2, 3, 4, {0x6604, 0x0002, 0x01E5, 0x0003}},
        {"buffer size", f_00004F4C, 0x06030000, 0x06030004, 0x06030008, 0, {0x50E1, 0xE2E3, 0xE4E5, 0xE6E7}},
    });
}

TEST_F(CdCommands, buffer_readings_store_their_outputs_whatever_the_result) {
    answer_words(0x0100, 0x00C8, 0x1800, 0x00C8);
    EXPECT_EQ(send(f_00004F4C, 0x06030000, 0x06030004, 0x06030008), 0u);
    EXPECT_EQ(get32(0x06030000), 200u) << "total blocks";
    EXPECT_EQ(get32(0x06030004), 24u) << "partitions";
    EXPECT_EQ(get32(0x06030008), 200u) << "free blocks";

    // A sector the partition does not hold: refused, its fields copied all the same.
    answer_words(0x8112, 0x3456, 0x0102, 0x0304);
    EXPECT_EQ(send(f_000050C8, 0, 0, 0x06030100), u32(-6));
    EXPECT_EQ(get32(0x06030100), 0x00123456u);
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(get8(0x06030104 + k), k + 1) << k;
}

TEST_F(CdCommands, the_result_commands_go_out_only_while_hirq_shows_the_end_of_selection) {
    static std::vector<u32> stores;
    stores.clear();
    g_unit = 0x0040; // the gate reads HIRQ through the stood-in read
    sh2_set_watch(0x06030000, 4);
    g_sh2_watch_report = [](u32, u32 value, int, const void*) { stores.push_back(value); };
    answer_words(0x0112, 0x3456, 0x0000, 0x0000);
    EXPECT_EQ(send(f_00005044, 0x06030000), 0u);
    sh2_set_watch(0, 0);
    g_sh2_watch_report = nullptr;
    EXPECT_EQ(stores, (std::vector<u32>{0x01123456, 0x00123456})) << "written twice";

    answer_words(0x0100, 0x0007, 0x0312, 0x3456);
    EXPECT_EQ(send(f_000051A4, 0x06030100, 0x06030104, 0x06030108), 0u);
    EXPECT_EQ(get32(0x06030100), 3u);
    EXPECT_EQ(get32(0x06030104), 7u);
    EXPECT_EQ(get32(0x06030108), 0x00123456u);

    g_unit = 0xFFBF; // end of selection clear
    EXPECT_EQ(send(f_00005044, 0x06030200), u32(-1));
    EXPECT_EQ(send(f_000051A4, 0x06030100, 0x06030104, 0x06030108), u32(-1));
    EXPECT_TRUE(g_sent.empty()) << "nothing sent";
}

TEST_F(CdCommands, an_accepted_transfer_command_holds_back_the_next_until_its_flag_returns) {
    hirq_to(0xFF3F); // selection and host transfer ends only from the pending word
    put16(kPending, 0x0081);
    EXPECT_EQ(run_with(f_0000524C, 0, 0, 1), 0u);
    put16(kPending, get16(kPending) | 0x0001);
    EXPECT_EQ(run_with(f_000052A4, 0, 0, 1), u32(-1));
    EXPECT_EQ(run_with(f_00005348, 0, 1), u32(-1));
    EXPECT_EQ(g_sent.size(), 1u);
    put16(kPending, 0x0001);
    EXPECT_EQ(run_with(f_00004FF8, 0, 0, 1), u32(-1)) << "0x0040 neither pending nor in HIRQ";
}

} // namespace
} // namespace firmware_test

namespace firmware_test {
namespace {
using namespace p_firmware;
using namespace cd_test;

// The start-up's CD steps over the library and the board's CD block, with
// no stand-in between them.
TEST_F(CdLibrary, the_start_up_finds_the_cd_block_and_resets_its_interface) {
    const u16 signature[4] = {0x0043, 0x4442, 0x4C4F, 0x434B};
    for (u32 k = 0; k < 4; k++)
        rom16(0x67FC + 2 * k, signature[k]);
    cd_power_on_signature();
    put16(kPending, 0x1234);
    EXPECT_EQ(run_with(f_000018F0, 0), 1u) << "found, and its hardware information read";
    EXPECT_EQ(get16(kPending), 0x03C0u) << "reset, then HIRQ merged by the next command and ready consumed";

    put8(kReport, 0xEE);
    run_with(f_00002E58, 0);
    EXPECT_EQ(get8(kReport) & 0x0F, 1u) << "the status after the reset: paused";
    EXPECT_EQ(get32(kReport + 8), 150u);
    EXPECT_EQ(ld16(0x2589000C), 0u) << "the HIRQ mask";
}

} // namespace
} // namespace firmware_test
