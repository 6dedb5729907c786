/*
 * Drives sh2_mmio_read and sh2_mmio_write across the bus map and checks the value returned, the
 * accesses the fake devices recorded in g_seen, and the text of the access log. The log is checked
 * by writing it to a new folder and reading it back, so a test sees the counts since the fixture's
 * mmio_log_clear. Further tests cover fatal stops, the address watch, the time charged to the poll
 * budget and the save-state part. Accesses are made as the CPU that g_cpu points to, which the
 * fixture sets to the master. The MemImage tests check the byte-image helpers without the fixture.
 */
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/timing_flags.h"
#include "tests/support/recording_bus.h"

using ::testing::HasSubstr;

namespace {

using namespace recording_bus;

// Runs before each Mmio test, and again at the end of a test that attached windows of its own. A
// test that detaches a device relies on the next SetUp to put the fake back.
void attach_all_fakes() {
    attach_fake<MmioDevice::Onchip>();
    attach_fake<MmioDevice::Scu>();
    attach_fake<MmioDevice::CdBlock>();
    attach_fake<MmioDevice::Smpc>();
    attach_fake<MmioDevice::Video>();
    attach_fake<MmioDevice::BiosRom>();
    attach_fake<MmioDevice::MasterCapture>();
    attach_fake<MmioDevice::SlaveKick>();
    attach_fake<MmioDevice::Modem>();
    leave_video_to_its_handlers();
}

std::string temp_folder() {
    // mkdtemp replaces the X characters in place, so this has to be a writable array. If no folder
    // can be made, the caller gets /tmp itself.
    char pattern[] = "/tmp/mmio-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

// hw-log.txt as it stands now, one string per line.
std::vector<std::string> log_lines() {
    // Each call writes into a new folder, so the lines cannot come from an earlier write.
    std::string path = temp_folder() + "/hw-log.txt";
    mmio_log_write(path);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines that begin with prefix, in file order.
std::vector<std::string> lines_with(const std::string& prefix) {
    // rfind with position 0 tries the start of the line alone, so a prefix found further along
    // does not count.
    std::vector<std::string> out;
    for (const std::string& l : log_lines())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// Puts the bus, the log, both CPUs and the timing globals into a known state. Work RAM, backup RAM
// and the cache arrays are left as they are, so a test that depends on them sets them itself.
class Mmio : public ::testing::Test {
  protected:
    void SetUp() override {
        attach_all_fakes();
        mmio_log_clear();
        g_seen.clear();
        g_master = {};
        g_slave = {};
        // Has to follow the reset above, which clears the CPU number along with the rest.
        g_slave.cpu = 1;
        g_cpu = &g_master;
        g_master.poll_budget = 100;
        g_slave.poll_budget = 100;
        g_trace = false;
        // The low end lies above the high end, so the range is empty and nothing is watched.
        mmio_watch(1, 0);
        // The full span acts as no window at all: watched accesses are counted, but printed only
        // while g_trace is set.
        mmio_watch_vblanks(0, ~u64(0));
        ostrel_cd::timed_access = 0;
        ostrel_cd::copy_remainder = 0;
        ostrel_timing::combat_active = 0;
        ostrel_timing::issuing_combat_work = 0;
        ostrel_timing::pending_issue_units = 0;
        p_mnk::saturn_load_timing = 0;
        // Fatal stops write hw-log.txt there, not into the working folder.
        static const std::string out = temp_folder();
        // Being static, the folder is made once and shared by the tests of this process. A test
        // that wants to read the log of a fatal stop sets a folder of its own after this.
        mmio_set_out_folder(out);
    }
    // A test may leave early through a failed ASSERT while g_cpu still points to the slave.
    void TearDown() override { g_cpu = &g_master; }
};

TEST_F(Mmio, cartridge_reads_all_ones_and_logs_its_area) {
    // An area line gives direction, name, lowest address, highest address and count. The result is
    // all ones cut to the access size.
    EXPECT_EQ(sh2_mmio_read(0x02000000, 2), 0xFFFFu);
    EXPECT_THAT(lines_with("area R A-bus cartridge"),
                ::testing::ElementsAre("area R A-bus cartridge 02000000 02000000 1"));
    EXPECT_EQ(sh2_mmio_read(0x04FFFFFF, 1), 0xFFu);
    EXPECT_EQ(sh2_mmio_read(0x03000000, 4), 0xFFFFFFFFu);
    sh2_mmio_write(0x02000010, 0x1234, 2);
    // The read at 03000000 lies between the two ends already noted, so it raises the count to 3
    // without moving them. The write has a line of its own.
    EXPECT_THAT(lines_with("area R A-bus cartridge"),
                ::testing::ElementsAre("area R A-bus cartridge 02000000 04FFFFFF 3"));
    EXPECT_THAT(lines_with("area W A-bus cartridge"),
                ::testing::ElementsAre("area W A-bus cartridge 02000010 02000010 1"));
    EXPECT_TRUE(g_seen.empty());
}

// The fakes record what they were handed. The SCU, CD block and SMPC get offsets from 05FE0000,
// 05800000 and 00100000, as 05890008 becomes 90008; the on-chip and video devices get the whole
// address.
TEST_F(Mmio, each_range_reaches_its_device_with_its_offset) {
    struct Case {
        u32 address;
        int size;
        MmioDevice device;
        u32 handed;
    };
    const Case cases[] = {
        {0xFFFFFE10, 1, MmioDevice::Onchip, 0xFFFFFE10}, {0xFFFFFF80, 4, MmioDevice::Onchip, 0xFFFFFF80},
        {0x05FE0010, 4, MmioDevice::Scu, 0x10},          {0x05FE00FC, 2, MmioDevice::Scu, 0xFC},
        {0x05890008, 2, MmioDevice::CdBlock, 0x90008},   {0x05800000, 4, MmioDevice::CdBlock, 0x00000},
        {0x05895040, 1, MmioDevice::CdBlock, 0x95040}, // just past the modem window
        {0x0010001F, 1, MmioDevice::Smpc, 0x1F},         {0x05A00010, 2, MmioDevice::Video, 0x05A00010},
        {0x05C00020, 2, MmioDevice::Video, 0x05C00020},  {0x05C80000, 2, MmioDevice::Video, 0x05C80000},
        {0x05E00100, 4, MmioDevice::Video, 0x05E00100},  {0x05F00002, 2, MmioDevice::Video, 0x05F00002},
        {0x05B00400, 2, MmioDevice::Video, 0x05B00400},  {0x05D00010, 2, MmioDevice::Video, 0x05D00010},
        {0x05F80000, 2, MmioDevice::Video, 0x05F80000},  {0x05F801FE, 2, MmioDevice::Video, 0x05F801FE},
        {0x00000010, 4, MmioDevice::BiosRom, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        g_seen.clear();
        u32 v = sh2_mmio_read(c.address, c.size);
        // The fake returns the same 32-bit value for any size, so the bus has to cut it. Size 4 is
        // handled apart because a shift by 32 is undefined.
        EXPECT_EQ(v, kFakeValue & (c.size == 4 ? 0xFFFFFFFF : (1u << 8 * c.size) - 1));
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0], (Access{c.device, false, c.handed, 0, c.size}));
        // Writes to the BIOS ROM reach no device, so the write half would find g_seen empty.
        if (c.device == MmioDevice::BiosRom) continue;
        g_seen.clear();
        sh2_mmio_write(c.address, 0xA5, c.size);
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0], (Access{c.device, true, c.handed, 0xA5, c.size}));
    }
}

// A memory with a window is read and written in the image, mirrored through
// the area and wrapping at the image's end; the window's hook runs ahead of
// each write with the folded address, and no device sees the access.
TEST_F(Mmio, windowed_memories_are_accessed_in_their_images) {
    std::vector<u8> cram(0x1000), vram(0x80000);
    // The hook lambda captures nothing, so the list it fills has to be static. It is cleared
    // because it would keep its entries if the test ran again in one process.
    static std::vector<Access> hooked;
    hooked.clear();
    mmio_attach_window(0x05F00000, {cram.data(), [](u32 a, u32 v, int size) {
                                        hooked.push_back({MmioDevice::Video, true, a, v, size});
                                    }});
    mmio_attach_window(0x05E00000, {vram.data(), nullptr});
    sh2_mmio_write(0x05F01002, 0xBEEF, 2); // colour RAM's second mirror
    // Starts at the last byte of the 0x1000-byte image: 11 lands at FFF, then 22, 33 and 44 at 0,
    // 1 and 2. That overwrites the BE stored at 2 by the write before and leaves EF at 3, hence
    // 44EF below.
    sh2_mmio_write(0x05F00FFF, 0x11223344, 4);
    sh2_mmio_write(0x05E80010, 0xCAFEF00D, 4); // VDP2 VRAM's second half mirrors the first
    EXPECT_EQ(cram[3], 0xEF);
    EXPECT_EQ(cram[0xFFF], 0x11);
    EXPECT_EQ(cram[0], 0x22);
    EXPECT_EQ(cram[2], 0x44);
    EXPECT_EQ(sh2_mmio_read(0x05F00002, 2), 0x44EFu);
    EXPECT_EQ(sh2_mmio_read(0x05E00010, 4), 0xCAFEF00Du);
    // Reads the last byte of the image and, wrapping, the first; neither has been written.
    EXPECT_EQ(sh2_mmio_read(0x05E7FFFF, 2), 0x0000u);
    // The hook receives 05F01002 with its mirror bits, not the offset 2 within the image. The VRAM
    // window has no hook, so its write adds no entry.
    EXPECT_EQ(hooked, (std::vector<Access>{{MmioDevice::Video, true, 0x05F01002, 0xBEEF, 2},
                                           {MmioDevice::Video, true, 0x05F00FFF, 0x11223344, 4}}));
    EXPECT_TRUE(g_seen.empty());
    // The windows point into vectors that die with this test, so the video area goes back to the
    // fakes first.
    attach_all_fakes();
}

TEST_F(Mmio, bios_rom_writes_are_ignored) {
    sh2_mmio_write(0x00000100, 0x12345678, 4);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_THAT(lines_with("area W BIOS ROM"), ::testing::ElementsAre("area W BIOS ROM 00000100 00000100 1"));
}

TEST_F(Mmio, backup_ram_is_a_plain_byte_image) {
    sh2_mmio_write(0x00180010, 0x11223344, 4);
    EXPECT_EQ(sh2_mmio_read(0x00180010, 1), 0x11u);
    EXPECT_EQ(sh2_mmio_read(0x00180011, 1), 0x22u);
    EXPECT_EQ(sh2_mmio_read(0x00180012, 2), 0x3344u);
    EXPECT_EQ(sh2_mmio_read(0x00180010, 4), 0x11223344u);
    sh2_mmio_write(0x0018FFFF, 0xAB, 1);
    EXPECT_EQ(sh2_mmio_read(0x0018FFFF, 1), 0xABu);
    EXPECT_TRUE(g_seen.empty());
    // The 4-byte write counts as one access and is noted by its start address.
    EXPECT_THAT(lines_with("area W backup RAM"),
                ::testing::ElementsAre("area W backup RAM 00180010 0018FFFF 2"));
}

TEST_F(Mmio, each_cpu_has_its_own_cache_data_array) {
    // The arrays last for the process: the slave's word starts clear.
    g_cpu = &g_slave;
    sh2_mmio_write(0xC0000010, 0, 2);
    g_cpu = &g_master;
    sh2_mmio_write(0xC0000010, 0xCAFE, 2);
    EXPECT_EQ(sh2_mmio_read(0xC0000010, 2), 0xCAFEu);
    EXPECT_EQ(sh2_mmio_read(0xC0001010, 2), 0xCAFEu); // the index is address & 0xFFF
    g_cpu = &g_slave;
    // The slave cleared this word at the start, so anything but zero would have come from the
    // master's write. The write that follows checks the opposite direction.
    EXPECT_EQ(sh2_mmio_read(0xC0000010, 2), 0u);
    sh2_mmio_write(0xC0000010, 0xBEEF, 2);
    g_cpu = &g_master;
    EXPECT_EQ(sh2_mmio_read(0xC0000010, 2), 0xCAFEu);
}

TEST_F(Mmio, cache_address_array_reads_zero_and_purge_writes_are_logged) {
    EXPECT_EQ(sh2_mmio_read(0x60000010, 4), 0u);
    sh2_mmio_write(0x40000020, 0xFFFFFFFF, 4);
    sh2_mmio_write(0x60000030, 0xFFFFFFFF, 4);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_THAT(lines_with("area W cache purge"),
                ::testing::ElementsAre("area W cache purge 40000020 40000020 1"));
    EXPECT_THAT(lines_with("area W cache address array"),
                ::testing::ElementsAre("area W cache address array 60000030 60000030 1"));
    EXPECT_THAT(lines_with("area R cache address array"),
                ::testing::ElementsAre("area R cache address array 60000010 60000010 1"));
}

// Registers are 4 bytes apart, starting at 05895001: 0589503D is 3C further on, and 3C / 4 gives
// register 15. The device is handed that number, not the address.
TEST_F(Mmio, modem_register_is_an_odd_byte_of_the_upper_window) {
    g_master.pr = 0x0600AA00;
    sh2_mmio_write(0x05895001, 0x41, 1);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0], (Access{MmioDevice::Modem, true, 0, 0x41, 1}));
    g_seen.clear();
    sh2_mmio_write(0x05895000, 0x42, 1); // even address: logged, ignored
    sh2_mmio_write(0x0589503D, 0x17, 1); // register 15
    sh2_mmio_write(0x05825001, 0x43, 1); // lower window: logged, ignored
    sh2_mmio_write(0x05895005, 0x1234, 2);
    // Of the four writes, the one to 0589503D alone gets through. An even address, the lower
    // window and a 2-byte access are each dropped.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0], (Access{MmioDevice::Modem, true, 15, 0x17, 1}));
    g_seen.clear();
    EXPECT_EQ(sh2_mmio_read(0x05895009, 1), kFakeValue & 0xFF);
    EXPECT_EQ(g_seen[0], (Access{MmioDevice::Modem, false, 2, 0, 1}));
    EXPECT_EQ(sh2_mmio_read(0x05895008, 2), 0xFFFFu);
    mmio_attach(MmioDevice::Modem, nullptr, nullptr);
    EXPECT_EQ(sh2_mmio_read(0x05895001, 1), 0xFFu);
    sh2_mmio_write(0x05895001, 0x44, 1);
    // Still the one read from before: neither the halfword read nor the accesses after the detach
    // added an entry.
    EXPECT_EQ(g_seen.size(), 1u);

    std::string vb = std::string("0");
    std::string pr = " 0600AA00 ";
    // A modem line holds direction, address, the pr register, the count, two VBlank columns that
    // are 0 here, and for writes the values. A write that the device never saw is logged all the
    // same.
    EXPECT_THAT(lines_with("modem W 05895000"),
                ::testing::ElementsAre("modem W 05895000" + pr + "1 " + vb + " " + vb + " 42"));
    // The second value, 44, was written after the device was detached: logging does not depend on
    // a handler.
    EXPECT_THAT(lines_with("modem W 05895001"),
                ::testing::ElementsAre("modem W 05895001" + pr + "2 " + vb + " " + vb + " 41 44"));
    EXPECT_THAT(lines_with("modem R 05895001"),
                ::testing::ElementsAre("modem R 05895001" + pr + "1 " + vb + " " + vb));
    EXPECT_THAT(lines_with("modem W 05825001"),
                ::testing::ElementsAre("modem W 05825001" + pr + "1 " + vb + " " + vb + " 43"));
    EXPECT_THAT(lines_with("reg W 1 05895001"), ::testing::ElementsAre("reg W 1 05895001 2"));
}

TEST_F(Mmio, modem_log_keeps_at_most_eight_written_values_in_order) {
    g_master.pr = 0x0600BB00;
    // Eleven writes with ten different values. The first eight different ones fill the list; 50
    // and 05 arrive later and are left out, although 05 would sort first. The count still reaches
    // 11, and the line shows the values sorted, not in order of arrival.
    const u32 values[] = {0x90, 0x10, 0x10, 0x80, 0x20, 0x70, 0x30, 0x60, 0x40, 0x50, 0x05};
    for (u32 v : values)
        sh2_mmio_write(0x05825011, v, 1);
    std::string vb = std::string("0");
    EXPECT_THAT(
        lines_with("modem W 05825011 0600BB00"),
        ::testing::ElementsAre("modem W 05825011 0600BB00 11 " + vb + " " + vb + " 10 20 30 40 60 70 80 90"));
}

TEST_F(Mmio, input_capture_strobes_are_writes_only) {
    sh2_mmio_write(0x01800000, 0xFFFFFFFF, 4);
    sh2_mmio_write(0x01000000, 0, 2);
    ASSERT_EQ(g_seen.size(), 2u);
    // Both strobes are handed the whole address, and the value is passed on at the access's own
    // size.
    EXPECT_EQ(g_seen[0], (Access{MmioDevice::MasterCapture, true, 0x01800000, 0xFFFFFFFF, 4}));
    EXPECT_EQ(g_seen[1], (Access{MmioDevice::SlaveKick, true, 0x01000000, 0, 2}));
    // EXPECT_EXIT runs the statement in a child process, so the exit does not end the test
    // program, and what the child changes in memory is not seen here.
    EXPECT_EXIT(sh2_mmio_read(0x01800000, 4), ::testing::ExitedWithCode(1),
                HasSubstr("FATAL] 4-byte read of 01800000: nothing there\n"));
}

TEST_F(Mmio, smpc_takes_bytes_only) {
    EXPECT_EQ(sh2_mmio_read(0x00100001, 1), kFakeValue & 0xFF);
    EXPECT_EXIT(sh2_mmio_read(0x00100001, 2), ::testing::ExitedWithCode(1),
                HasSubstr("FATAL] 2-byte read of the SMPC at 00100001\n"));
    EXPECT_EXIT(sh2_mmio_write(0x0010001F, 0, 4), ::testing::ExitedWithCode(1),
                HasSubstr("FATAL] 4-byte write of the SMPC at 0010001F\n"));
}

TEST_F(Mmio, nothing_there_is_fatal_and_the_log_holds_the_access) {
    std::string folder = temp_folder();
    // The stop happens in a child process whose counts are lost with it. The file it writes into
    // this folder is what the parent can still read.
    mmio_set_out_folder(folder);
    EXPECT_EXIT(sh2_mmio_write(0x05000000, 0x1234, 2), ::testing::ExitedWithCode(1),
                HasSubstr("FATAL] 2-byte write of 00001234 to 05000000: nothing there\n"));
    std::ifstream in(folder + "/hw-log.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The access is counted before the stop, so the log written on the way out includes the one
    // that caused it.
    EXPECT_THAT(text, HasSubstr("reg W 2 05000000 1\n"));
    EXPECT_EXIT(sh2_mmio_read(0x00080000, 4), ::testing::ExitedWithCode(1),
                HasSubstr("FATAL] 4-byte read of 00080000: nothing there\n"));
    // What the game data reached, said plainly before the details.
    EXPECT_EXIT(
        sh2_mmio_read(0x00080000, 4), ::testing::ExitedWithCode(1),
        ::testing::ContainsRegex("The game data stopped the run on the master CPU at [0-9A-F]{8}: it may be "
                                 "damaged or of another revision than this build was made from\\. What "
                                 "the machine met follows\\.\n\\[ *[0-9.]+ FATAL\\] 4-byte read of "
                                 "00080000: nothing there\n"));
}

TEST_F(Mmio, an_unattached_device_is_reported_once_and_reads_zero) {
    mmio_attach(MmioDevice::Scu, nullptr, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sh2_mmio_read(0x05FE0080, 4), 0u);
    // A second access at another address of the same device: the report is made per device, not
    // per address.
    sh2_mmio_write(0x05FE0084, 1, 4);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("] bus: SCU (05FE0080) is not done\n"));
    // Searches again from just past the first match, so a second report would be found.
    EXPECT_EQ(err.find("not done", err.find("not done") + 1), std::string::npos);
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(Mmio, register_lines_sort_by_size_then_direction) {
    // Issued in mixed order so that the sorting shows. The two 2-byte reads share one line with a
    // count of 2.
    sh2_mmio_write(0x05FE00A0, 0, 4);
    sh2_mmio_read(0x05FE00A0, 1);
    sh2_mmio_write(0x05FE00A0, 0, 2);
    sh2_mmio_read(0x05FE00A0, 2);
    sh2_mmio_write(0x05FE00A0, 0, 1);
    sh2_mmio_read(0x05FE00A0, 2);
    // This matcher accepts any order; the exact order is checked below on the lines for this one
    // address.
    EXPECT_THAT(lines_with("reg "),
                ::testing::IsSupersetOf({"reg R 1 05FE00A0 1", "reg W 1 05FE00A0 1", "reg R 2 05FE00A0 2",
                                         "reg W 2 05FE00A0 1", "reg W 4 05FE00A0 1"}));
    std::vector<std::string> mine;
    for (const std::string& l : lines_with("reg "))
        if (l.find(" 05FE00A0 ") != std::string::npos) mine.push_back(l);
    EXPECT_THAT(mine, ::testing::ElementsAre("reg R 1 05FE00A0 1", "reg W 1 05FE00A0 1", "reg R 2 05FE00A0 2",
                                             "reg W 2 05FE00A0 1", "reg W 4 05FE00A0 1"));
}

TEST_F(Mmio, log_sections_come_in_their_fixed_order) {
    // These accesses are chosen to put lines in the reg, area, call and modem sections. The
    // fixture's empty watch range adds none of its own.
    sh2_mmio_read(0x05FE00B0, 4);
    sh2_mmio_read(0x05C00100, 2);
    mmio_log_call(0x06001000, 0x06002000);
    sh2_mmio_write(0x05895011, 0, 1);
    std::string order;
    for (const std::string& l : log_lines()) {
        // The section's first letter stands for it, and a letter is added only when it differs
        // from the last one. A section split in two would give its letter twice, such as "rarcm",
        // and fail the check.
        char c = l.substr(0, l.find(' '))[0];
        if (order.empty() || order.back() != c) order += c;
    }
    // reg, area, (watch), call, modem: each section once, in this order.
    EXPECT_TRUE(order == "racm" || order == "rawcm") << order;
}

TEST_F(Mmio, unmatched_calls_are_counted_per_caller) {
    mmio_log_call(0x06071234, 0x06005000);
    mmio_log_call(0x06071234, 0x06005000);
    mmio_log_call(0x06071234, 0x06004000);
    // Counts are kept for each pair of addresses. The pair logged last comes first, since lines
    // sort by address and not by time.
    EXPECT_THAT(lines_with("call 06071234"),
                ::testing::ElementsAre("call 06071234 06004000 1", "call 06071234 06005000 2"));
}

TEST_F(Mmio, a_log_that_cannot_be_opened_is_skipped) {
    sh2_mmio_read(0x05FE00B0, 4);
    // log_lines writes the log itself, so the equal result at the end also shows that a successful
    // write leaves the counts in place.
    std::vector<std::string> before = log_lines();
    ASSERT_FALSE(before.empty());
    const std::string folder = temp_folder() + "/absent";
    mmio_log_write(folder + "/hw-log.txt");
    EXPECT_FALSE(std::filesystem::exists(folder)) << "no folder is made for it";
    EXPECT_EQ(log_lines(), before) << "the counts are kept for a later write";
}

TEST_F(Mmio, watch_counts_memory_areas_and_traces_without_a_vblank_window) {
    // Both ends belong to the range: 05C0000F would be noted, while 05C00010 below is not.
    mmio_watch(0x05C00000, 0x05C0000F);
    g_master.pr = 0x06001230;
    g_trace = true;
    testing::internal::CaptureStderr();
    sh2_mmio_read(0x05C00004, 4);
    sh2_mmio_read(0x05D00000, 2); // a VDP1 register: not watched
    sh2_mmio_read(0x05C00010, 2); // past the range
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr(" M] watch R 05C00004 (pr 06001230)\n"));
    EXPECT_EQ(err.find("watch", err.find("watch") + 1), std::string::npos);
    EXPECT_THAT(lines_with("watch R 05C"), ::testing::ElementsAre("watch R 05C00004 1"));

    // Without g_trace the access is still counted, but nothing goes to stderr.
    g_trace = false;
    testing::internal::CaptureStderr();
    sh2_mmio_write(0x05C00008, 0, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_THAT(lines_with("watch W 05C"), ::testing::ElementsAre("watch W 05C00008 1"));
}

TEST_F(Mmio, watch_with_a_vblank_window_notes_only_inside_it) {
    u64 now = 0; // no field clock yet: every access is at VBlank 0
    mmio_watch(0x05E00000, 0x05E0FFFF);
    g_master.pr = 0x06004444;
    // Both ends are included, so a window of 0 to 0 takes in VBlank 0. g_trace is off, so the
    // window alone makes the watch print, and the note then names the VBlank.
    mmio_watch_vblanks(now, now);
    testing::internal::CaptureStderr();
    sh2_mmio_read(0x05E00010, 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr(" M] watch R 05E00010 (pr 06004444, VBlank " + std::to_string(now) + ")\n"));
    mmio_watch_vblanks(now + 1, now + 5);
    testing::internal::CaptureStderr();
    sh2_mmio_read(0x05E00012, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The window limits what is printed, not what is counted: the second access has its line too.
    EXPECT_THAT(lines_with("watch R 05E"),
                ::testing::ElementsAre("watch R 05E00010 1", "watch R 05E00012 1"));
}

// Register accesses cost time: one poll tick when untimed, phi clocks when the
// disc routines run with drive timing on the master.
TEST_F(Mmio, untimed_register_access_takes_one_tick_while_budget_lasts) {
    // A budget of 2 goes to 1 and then 0. The third read finds it empty and does not push it below
    // zero.
    g_master.poll_budget = 2;
    sh2_mmio_read(0x05FE00C0, 4);
    EXPECT_EQ(g_master.poll_budget, 1);
    sh2_mmio_read(0x05FE00C0, 4);
    sh2_mmio_read(0x05FE00C0, 4);
    EXPECT_EQ(g_master.poll_budget, 0);
}

TEST_F(Mmio, timed_scu_read_on_the_master_in_combat_costs_issue_units) {
    ostrel_cd::timed_access = 1;
    ostrel_timing::combat_active = 1;
    g_master.poll_budget = 10;
    u64 ns = onchip_phi_ns(8);
    // Time is kept as nanoseconds times 15; every 400 of that is one issue unit, and 15 units make
    // one tick. If onchip_phi_ns(8) gave 279, t would be 4185: 10 units, remainder 185, no tick
    // yet. A second read would make 4370: 10 more units, so 20 in all, giving one tick with 5
    // pending.
    u64 t = 15 * ns;
    sh2_mmio_read(0x05FE00C4, 4);
    EXPECT_EQ(ostrel_cd::copy_remainder, t % 400);
    EXPECT_EQ(ostrel_timing::pending_issue_units, (t / 400) % 15);
    u64 ticks = (t / 400) / 15;
    EXPECT_EQ(g_master.poll_budget, 10 - i32(ticks));

    // Enough reads to pass whole ticks: each 15 units lower the budget by one.
    u64 remainder = ostrel_cd::copy_remainder, pending = ostrel_timing::pending_issue_units;
    i32 budget = g_master.poll_budget;
    // Follows the same sums beside the real code, carrying the remainder and the pending units
    // from read to read.
    for (int i = 0; i < 5; i++) {
        sh2_mmio_read(0x05FE00C4, 4);
        u64 tt = remainder + t;
        remainder = tt % 400;
        u64 n = pending + tt / 400;
        pending = n % 15;
        budget -= i32(n / 15);
    }
    EXPECT_EQ(ostrel_cd::copy_remainder, remainder);
    EXPECT_EQ(ostrel_timing::pending_issue_units, pending);
    EXPECT_EQ(g_master.poll_budget, budget);
    // Makes sure that the reads passed at least one whole tick; otherwise the budget check above
    // would compare two unchanged numbers.
    EXPECT_LT(budget, 10);
}

TEST_F(Mmio, timed_access_costs_by_register_and_direction) {
    ostrel_cd::timed_access = 1;
    struct Case {
        u32 address;
        int size;
        bool write;
        u64 clocks;
    };
    const Case cases[] = {
        {0x05FE0000, 4, false, 8}, {0x05FE0000, 4, true, 4},  {0x05890008, 2, false, 16},
        {0x05890024, 2, true, 8},  {0x05890024, 4, true, 16},
    };
    // The remainder and the budget are set again for each case, so the result comes from that one
    // access.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        ostrel_cd::copy_remainder = 0;
        g_master.poll_budget = 50;
        if (c.write)
            sh2_mmio_write(c.address, 0, c.size);
        else
            sh2_mmio_read(c.address, c.size);
        EXPECT_EQ(ostrel_cd::copy_remainder, 15 * onchip_phi_ns(c.clocks) % 400);
        EXPECT_EQ(g_master.poll_budget, 50); // outside combat the units are dropped
    }
    // Any other register is charged one tick, and leaves the remainder alone.
    ostrel_cd::copy_remainder = 7;
    // The budget was last set to 50 in the loop, so a single tick leaves 49.
    sh2_mmio_read(0x05890000, 2);
    EXPECT_EQ(ostrel_cd::copy_remainder, 7u);
    EXPECT_EQ(g_master.poll_budget, 49);
}

TEST_F(Mmio, timed_access_on_the_slave_only_takes_a_tick) {
    // These are the settings under which the master is charged issue units. On the slave they have
    // no effect and the access costs one plain tick.
    ostrel_cd::timed_access = 1;
    ostrel_timing::combat_active = 1;
    g_cpu = &g_slave;
    g_slave.poll_budget = 5;
    sh2_mmio_read(0x05FE00C8, 4);
    EXPECT_EQ(g_slave.poll_budget, 4);
    EXPECT_EQ(ostrel_cd::copy_remainder, 0u);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    g_slave.poll_budget = 0;
    sh2_mmio_read(0x05FE00C8, 4);
    EXPECT_EQ(g_slave.poll_budget, 0);
}

TEST_F(Mmio, issue_timed_combat_charges_nothing_here) {
    ostrel_cd::timed_access = 1;
    ostrel_timing::combat_active = 1;
    ostrel_timing::issuing_combat_work = 1;
    p_mnk::saturn_load_timing = 1;
    // With the three flags set, the halfword at 8FFB8 decides: 0602 makes the access free, without
    // even the plain tick, while 0601 below brings the charge back.
    wram::put16(g_wram_h, 0x8FFB8, 0x0602);
    g_master.poll_budget = 10;
    sh2_mmio_read(0x05FE00CC, 4);
    EXPECT_EQ(g_master.poll_budget, 10);
    EXPECT_EQ(ostrel_cd::copy_remainder, 0u);
    wram::put16(g_wram_h, 0x8FFB8, 0x0601);
    sh2_mmio_read(0x05FE00CC, 4);
    EXPECT_NE(ostrel_cd::copy_remainder, 0u);
    // This fixture does not clear work RAM, so the halfword is put back by hand for the tests that
    // follow.
    wram::put16(g_wram_h, 0x8FFB8, 0);
}

TEST_F(Mmio, save_state_part_holds_backup_ram_then_both_cache_arrays) {
    // Loaded, read back through the bus, saved again: the same bytes in the same places.
    std::vector<u8> part(73728);
    // The part is 65536 bytes of backup RAM, then 4096 for the master's array and 4096 for the
    // slave's, 73728 in all. The marks sit inside the first, on the last byte of the second and on
    // the first byte of the third, so a wrong boundary would move one.
    part[0x1234] = 0xA1;
    part[65536 + 4095] = 0xB2;
    part[65536 + 4096] = 0xC3;
    State load(true, part);
    mmio_state(load);
    EXPECT_EQ(load.remaining(), 0u);
    EXPECT_EQ(sh2_mmio_read(0x00181234, 1), 0xA1u);
    EXPECT_EQ(sh2_mmio_read(0xC0000FFF, 1), 0xB2u);
    g_cpu = &g_slave;
    EXPECT_EQ(sh2_mmio_read(0xC0000000, 1), 0xC3u);
    g_cpu = &g_master;
    State save(false);
    mmio_state(save);
    EXPECT_EQ(save.buffer(), part);

    // 70000 bytes hold the backup RAM and the master's array, which end at 69632, but only 368
    // bytes of the slave's.
    State short_part(true, std::vector<u8>(70000));
    try {
        mmio_state(short_part);
        ADD_FAILURE() << "a short part loaded";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message, "a part is shorter than this build reads");
    }
}

TEST(MemImage, reads_and_writes_big_endian) {
    u8 image[8] = {};
    mem_wr(image, 1, 0x11223344, 4);
    EXPECT_EQ(image[1], 0x11);
    EXPECT_EQ(image[4], 0x44);
    EXPECT_EQ(mem_rd(image, 1, 4), 0x11223344u);
    EXPECT_EQ(mem_rd(image, 2, 2), 0x2233u);
    // Any byte count up to 4 works, not just powers of two, and a count of 0 reads nothing and
    // gives 0.
    EXPECT_EQ(mem_rd(image, 1, 3), 0x112233u);
    EXPECT_EQ(mem_rd(image, 1, 0), 0u);
    mem_wr(image, 6, 0xABCD, 1);
    EXPECT_EQ(image[6], 0xCD);
}

// image_get and image_put against the byte loop they shortcut, at every
// offset of a small image (the last ones wrapping to its start) and every size.
TEST(MemImage, image_access_matches_the_byte_loop_at_every_offset_and_size) {
    constexpr u32 kMask = 0x3F;
    std::mt19937 rng(7);
    // The index runs to 67 in a 64-byte image, so it covers accesses that cross the end and ones
    // that start past it.
    for (u32 index = 0; index <= kMask + 4; index++) {
        for (int size = 1; size <= 4; size++) {
            u8 image[kMask + 1], plain[kMask + 1];
            for (u8& b : image)
                b = u8(rng());
            std::copy(std::begin(image), std::end(image), plain);
            u32 expected = 0;
            // The first byte ends up highest, which is big-endian order; the mask is applied to
            // every byte, not just to the start.
            for (int j = 0; j < size; j++)
                expected = expected << 8 | plain[(index + u32(j)) & kMask];
            EXPECT_EQ(image_get(image, kMask, index, size), expected) << index << " " << size;
            const u32 value = rng();
            u32 v = value;
            // Goes from the last byte back to the first, because the low byte of the value belongs
            // at the highest address. At size 3 the value's top byte is never stored.
            for (int j = size - 1; j >= 0; j--, v >>= 8)
                plain[(index + u32(j)) & kMask] = u8(v);
            image_put(image, kMask, index, value, size);
            // Compares the whole image, so a byte written outside the access would show as well.
            EXPECT_TRUE(std::equal(std::begin(image), std::end(image), plain)) << index << " " << size;
        }
    }
}

} // namespace
