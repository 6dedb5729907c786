// The sound system start and the driver set-up: the sound CPU restarted on
// the driver loaded from the disc, the start-up loads, the bank and the
// tracked sounds reset.
#include "runtime/devices/smpc.h"
#include "tests/recompiled/saturn/mnk/sound_modes/sound_fixture.h"

namespace {
using namespace sound_test;
using namespace p_mnk;

constexpr u32 kBankName = 0x06081000;

class Start : public SoundTest {
  protected:
    // The file names are written into the machine's memory as C strings and the same names become
    // keys of g_disc_files, so a load succeeds only while the two agree. The base set-up has to
    // run first, because the lines after it write to the memory and context it prepares.
    void SetUp() override {
        SoundTest::SetUp();
        // The links are shared by the whole process, so the old set is kept here and put back in
        // TearDown. Only sound_power is replaced; the other links stay as they were.
        saved_links_ = smpc_links();
        SmpcLinks links = saved_links_;
        links.sound_power = sound_power;
        smpc_set_links(links);
        ctx.poll_budget = 0;
        put_c_string(kDriverFileName, "SDDRV.TSK");
        put_c_string(kAreaListFileName, "SDAREA.MAP");
        g_disc_files["SDDRV.TSK"] = driver_image();
        // Two lists, each one 8-byte record closed by 0xFF.
        g_disc_files["SDAREA.MAP"] = {0x01, 0, 0, 0, 0, 0, 0, 4, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 1, 0xFF};
        put_c_string(kBankName, "BANK1.BIN");
        // The bank table holds one long per bank, so offset 4 is bank 1, the number stored in
        // kCurrentSoundBank below.
        put32(kBankFiles + 4, kBankName);
        g_disc_files["BANK1.BIN"] = {0xB1};
        put_bytes(kCurrentSoundBank, {1});
        // This byte comes back as byte 2 of the third command of load 2 in the set-up test.
        put_bytes(kStartupCommand82, {0x2C});
    }
    void TearDown() override {
        smpc_set_links(saved_links_);
        SoundTest::TearDown();
    }
    SmpcLinks saved_links_;
};

TEST_F(Start, start_clears_loads_and_restarts_the_sound_cpu) {
    // The pattern reaches 0x1000 bytes past the 0xB000 that get cleared, so the checks can see
    // both the last cleared byte, 0xAFFF, and the first untouched one, 0xB000.
    std::memset(g_sound_ram, 0x5A, 0xC000);
    // A single byte, so the zero expected at kAreaLists + 1 can come only from the clear and not
    // from the file.
    g_disc_files["SDAREA.MAP"] = {0xFF};
    run(f_0604FC98);
    EXPECT_EQ(get32(kSoundReady), 1u);
    ASSERT_EQ(g_library_calls.size(), 1u);
    EXPECT_EQ(g_library_calls[0], (LibraryCall{callee::kFillBytes, 0x25A00000, 0, 0xB000}));
    ASSERT_EQ(g_file_loads.size(), 2u);
    EXPECT_EQ(g_file_loads[0].name, "SDDRV.TSK");
    EXPECT_EQ(g_file_loads[0].destination, 0x25A00000u);
    EXPECT_EQ(g_file_loads[1].name, "SDAREA.MAP");
    EXPECT_EQ(g_file_loads[1].destination, kAreaLists);
    // Each recorded load keeps the ready flag as it was at that moment: still 0 for both files,
    // while the flag reads 1 once the start has returned.
    EXPECT_EQ(g_file_loads[0].sound_ready, 0);
    EXPECT_EQ(g_file_loads[1].sound_ready, 0);
    EXPECT_EQ(sram(kAreaLists + 1), 0); // past the short file: cleared
    EXPECT_EQ(sram(0x25A0AFFF), 0);
    EXPECT_EQ(sram(0x25A0B000), 0x5A);
    EXPECT_EQ(sram(kDriverStartByte), 0x80);
    EXPECT_EQ(sram_bytes(0x25A00100, 4), (std::vector<u8>{0x30, 0x7C, 0x20, 0x00}));
    // The sound CPU runs the loaded driver: a load marked busy is taken.
    sram(kMailboxFlag) = 0x80;
    // The driver takes the load by clearing bit 7 of the flag. The limit of 50 ticks makes a
    // driver that does not run fail the count below instead of hanging the test.
    for (int k = 0; k < 50 && (sram(kMailboxFlag) & 0x80); k++) {
        ctx.poll_budget = 0;
        tick(ctx);
    }
    EXPECT_EQ(driver_loads(), 1u);
}

TEST_F(Start, missing_driver_file_leaves_sound_ram_clear_and_starts_all_the_same) {
    g_disc_files.erase("SDDRV.TSK");
    run(f_0604FC98);
    EXPECT_EQ(get32(kSoundReady), 1u);
    EXPECT_EQ(sram(0x25A00100), 0);
    // The one load left is the area list; a name that is not on the disc adds no record.
    EXPECT_EQ(g_file_loads.size(), 1u);
}

TEST_F(Start, set_up_sends_its_loads_around_the_bank_and_resets_the_tracked_sounds) {
    // Everything the set-up has to reset starts out non-zero, or the zeros expected at the end
    // would prove nothing. Offset 42 is the last of the eight 6-byte tracked entries.
    put32(kFillIndex, 1);
    put32(kQueueCounts, 3);
    put32(kQueueCounts + 4, 5);
    put16(kTrackedCounter, 0x1234);
    put_words(kTrackedEntries, {1, 2, 3, 4, 5, 6});
    put_words(kTrackedEntries + 42, {7, 8, 9});
    ctx.r[4] = 0x0606A6F4;
    // Markers in two registers that the set-up must hand back unchanged.
    ctx.r[11] = 0xB11;
    ctx.r[14] = 0xE14;
    run(f_0604F314);
    EXPECT_EQ(ctx.r[11], 0xB11u);
    EXPECT_EQ(ctx.r[14], 0xE14u);
    EXPECT_EQ(get32(kRequestTable), 0x0606A6F4u);
    EXPECT_EQ(get32(kSoundReady), 1u);

    // Load 1, then the bank's two loads, taken by the driver; load 2 waits.
    ASSERT_EQ(driver_loads(), 3u);
    const auto first = driver_load(0);
    EXPECT_EQ(first[0], 0x82);
    EXPECT_EQ(first[2], 0);
    EXPECT_EQ(std::vector<u8>(first.begin() + 16, first.begin() + 23),
              (std::vector<u8>{0x10, 0, 1, 1, 1, 1, 1}));
    // Offset 16 of a load is its second command, so the bank's first load carries 0x10 and then
    // 0x08 with bank number 1 in byte 2.
    EXPECT_EQ(driver_load(1)[0], 0x10);
    EXPECT_EQ(driver_load(1)[16], 0x08);
    EXPECT_EQ(driver_load(1)[18], 1);
    EXPECT_EQ(driver_load(2)[0], 0x87);
    EXPECT_EQ(g_file_loads.back().name, "BANK1.BIN");
    EXPECT_EQ(sram(kAreaRecords + 4) & 0x80, 0x80);

    // The commands of load 2 as they lie in the slots. They can still be read there because the
    // busy bit, checked below, shows that the driver has not taken them yet.
    const std::vector<u8> load2[] = {
        {0x80, 0, 0xE0, 0xE0, 1, 1, 1}, // bytes 4-6 from the bank's command 0x10
        {0x81, 0, 0x1F, 0x0F, 1, 1, 1}, // and from load 1's
        {0x82, 0, 0x2C},
        {0x0E, 0, 0x07, 0x80},
    };
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(sram_bytes(slot_at(k), u32(load2[k].size())), load2[k]) << k;
    EXPECT_EQ(sram(kMailboxFlag) & 0x80, 0x80);
    // Four commands of 16 bytes put the next free slot 0x40 past the first.
    EXPECT_EQ(get32(kNextSlot), 0x25A00740u);
    EXPECT_EQ(get32(kFillIndex), 0u);
    EXPECT_EQ(get32(kQueueCounts), 0u);
    EXPECT_EQ(get32(kQueueCounts + 4), 0u);
    EXPECT_EQ(get16(kTrackedCounter), 8u);
    EXPECT_EQ(wram_bytes(kTrackedEntries, 48), std::vector<u8>(48, 0));
}

} // namespace
