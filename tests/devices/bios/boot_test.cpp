// The disc boot: IP.BIN, the first read file and the BIOS's part of work RAM.
#include "runtime/core/scu.h"
#include "runtime/devices/smpc.h"
#include "tests/devices/bios/bios_fixture.h"

using namespace biostest;

namespace {

// Every test boots from a fresh TempDir with HOME and XDG_DATA_HOME already moved into another
// one, because members are constructed before SetUp runs.
class Boot : public ::testing::Test {
  protected:
    void SetUp() override {
        g_cfg.save = std::string(1, '-');  // "--save -"
        // The fill marks bytes the boot did not write, so a test can check where a copy stops by
        // finding 0xAA just behind it.
        std::memset(g_wram_h, 0xAA, kWorkRamSize);
    }
    // Boots a disc made from ip; false (test skipped) without genisoimage.
    bool boot(const Ip& ip, const std::vector<u8>& first) {
        // The serial number gives each disc its own stem (d0, d1, ...), so a test that boots
        // several discs does not mix their source folders in the shared directory.
        std::string cue = make_disc(dir_, make_ip(ip), first, "d" + std::to_string(serial_++));
        if (cue.empty()) return false;
        std::string error;
        EXPECT_TRUE(cdrom_open(cue, error)) << error;
        bios_boot();
        return true;
    }
    TempDir dir_;
    int serial_ = 0;
    UserFolder home_;
};

// A macro, since GTEST_SKIP returns from the function it stands in and must therefore expand in
// the test body.
#define BOOT_OR_SKIP(ip, first) \
    if (!boot(ip, first)) GTEST_SKIP() << "genisoimage is not installed"

TEST_F(Boot, loads_the_first_file_at_the_ip_address_and_lays_out_the_bios_area) {
    std::vector<u8> first = pattern(5000, 9);
    Ip ip;
    testing::internal::CaptureStderr();
    BOOT_OR_SKIP(ip, first);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bios_disc_fault(), nullptr);
    EXPECT_NE(log.find("IP.BIN: T-1234G    V1.001, areas JTUE      ; 1st read file B.BIN, 5000 bytes at 06004000"),
              std::string::npos)
        << log;

    EXPECT_EQ(bios_first_read(), 0x06004000u);
    // Offsets into g_wram_h are addresses less 0x06000000, so the file loaded at 0x06004000 starts
    // at 0x4000.
    EXPECT_EQ(0, std::memcmp(g_wram_h + 0x4000, first.data(), first.size()));
    EXPECT_EQ(g_wram_h[0x4000 + 5000], 0xAA) << "only the file's size is copied";

    std::vector<u8> ipbin = make_ip(ip);
    EXPECT_EQ(0, std::memcmp(g_wram_h + 0x2000, ipbin.data(), 0x1000));
    EXPECT_EQ(g_wram_h[0x3000], 0xAA) << "IP size 0x1000 copies 0x1000 bytes";
    EXPECT_EQ(0, std::memcmp(g_wram_h + 0xC00, ipbin.data(), 256));
    EXPECT_EQ(0, std::memcmp(g_wram_h + 0x2A0, ipbin.data() + 0xE0, 32));

    // Two tables of vector words 0x400 bytes apart are sampled: vector 0x41 holds 0x1104 in the
    // first and 0x1504 in the second.
    for (u32 v : {0u, 0x41u, 0x7Fu, 0xFFu}) {
        EXPECT_EQ(word(0x06000000 + 4 * v), 0x1000 + 4 * v) << v;
        EXPECT_EQ(word(0x06000400 + 4 * v), 0x1400 + 4 * v) << v;
    }
    EXPECT_EQ(word(0x06000324), 0u);
    EXPECT_EQ(word(0x06000348), 0xFFFFFFFFu);
    EXPECT_EQ(scu_mask(), 0xFFFFFFFFu);
    EXPECT_EQ(word(0x06000354), 0x06000A00u);
    for (u32 i = 0; i < 16; i++) EXPECT_EQ(word(0x06000A00 + 4 * i), 0x3000 + 4 * i);
    EXPECT_EQ(g_master.vbr, 0x06000000u);
    EXPECT_EQ(g_master.i, 15u);
    EXPECT_EQ(g_master.r[15], 0x06001F00u);
    EXPECT_FALSE(bios_pal());
    // The default handler's address follows from the vector: 0x2000 + 4 * 0x41 = 0x2104.
    EXPECT_EQ(call(0x1304, 0x41).r[0], 0x2104u) << "the default handler after boot";
}

// An IP size of 0 or above 0x8000 copies all 32 KiB, and a stack of 0 becomes 0x06002000. The
// first area letter decides the region: "UE" gives area code 4 and no PAL, although E is in the
// list.
TEST_F(Boot, ip_size_stack_and_area_decide_the_copy_the_stack_and_pal) {
    struct Case {
        std::string area;
        u32 ip_size;
        u32 stack;
        u32 copied;
        u32 r15;
        bool pal;
        u8 smpc_area;
    } cases[] = {
        {"JTUBKAEL  ", 0, 0, 0x8000, 0x06002000, false, 1},
        {"E         ", 0x9000, 0x06001000, 0x8000, 0x06001000, true, 12},
        {"UE        ", 0x1000, 0, 0x1000, 0x06002000, false, 4},
        {"T         ", 0x800, 0x06003000, 0x800, 0x06003000, false, 2},
    };
    for (const Case& c : cases) {
        Ip ip;
        ip.area = c.area;
        ip.ip_size = c.ip_size;
        ip.stack = c.stack;
        ip.first_read = 0x06020000;  // clear of a full 32 KiB IP.BIN
        // Refilled for each disc, or the 0x8000 bytes of an earlier case would hide where a
        // shorter copy ends.
        std::memset(g_wram_h, 0xAA, kWorkRamSize);
        BOOT_OR_SKIP(ip, pattern(100, 3));
        std::vector<u8> ipbin = make_ip(ip);
        EXPECT_EQ(0, std::memcmp(g_wram_h + 0x2000, ipbin.data(), c.copied)) << c.area;
        if (c.copied < 0x8000) {
            EXPECT_EQ(g_wram_h[0x2000 + c.copied], 0xAA) << c.area;
        }
        EXPECT_EQ(g_master.r[15], c.r15) << c.area;
        EXPECT_EQ(bios_pal(), c.pal) << c.area;
        // The parameters go in before the command at 0x1F, which acts on them. Output registers
        // lie two bytes apart from 0x21, so number 9, the area code, is at 0x33.
        smpc_write(0x0D, 0);  // IREG1: no peripheral data
        smpc_write(0x01, 1);  // IREG0: status
        smpc_write(0x1F, 0x10);
        EXPECT_EQ(smpc_read(0x21 + 2 * 9), c.smpc_area) << c.area;
    }
}

TEST_F(Boot, the_start_up_boot_chooses_the_backup_file_from_the_disc) {
    g_cfg.save = "";  // no "--save"
    Ip ip;
    BOOT_OR_SKIP(ip, pattern(100, 3));
    // The folder name is product and version joined by an underscore, with the product's padding
    // spaces removed.
    EXPECT_EQ(bios_save_path(), home_.dir().path().string() + "/data/vessner/T-1234G_V1.001/backup.bin");
    EXPECT_EQ(bios_disc_id(), std::make_pair(std::string("T-1234G"), std::string("V1.001")));
    // A reboot keeps the selection.
    g_cfg.save = "-";
    // The save setting is changed first, so an unchanged path shows that the reboot did not choose
    // again.
    bios_reboot();
    EXPECT_EQ(bios_save_path(), home_.dir().path().string() + "/data/vessner/T-1234G_V1.001/backup.bin");
}

using BootDeath = Boot;

// The program asks first and refuses such a disc in one sentence; the boot itself stops.
TEST_F(BootDeath, a_disc_without_the_signature_or_first_file_stops) {
    Ip ip;
    ip.signature = "SEGA SEGASATURM ";
    std::string cue = make_disc(dir_, make_ip(ip), pattern(100, 1), "bad");
    if (cue.empty()) GTEST_SKIP() << "genisoimage is not installed";
    ASSERT_TRUE(cdrom_open(cue));
    EXPECT_STREQ(bios_disc_fault(), "IP.BIN: not a Saturn disc");
    // EXPECT_EXIT runs the boot in a child process, so the test itself goes on to the next disc.
    EXPECT_EXIT(bios_boot(), testing::ExitedWithCode(1), "IP.BIN: not a Saturn disc");

    // A first read address whose file would leave work RAM.
    Ip far;
    // Only 4096 bytes remain from here to the end of work RAM at 0x06100000, and the file has
    // 5000.
    far.first_read = 0x060FF000;
    cue = make_disc(dir_, make_ip(far), pattern(5000, 1), "far");
    ASSERT_TRUE(cdrom_open(cue));
    EXPECT_STREQ(bios_disc_fault(), "cannot load the 1st read file");
    EXPECT_EXIT(bios_boot(), testing::ExitedWithCode(1), "cannot load the 1st read file");

    // A disc too short to hold IP.BIN.
    write_file(dir_ / "short.iso", std::vector<u8>(2048 * 4, 0));
    write_text(dir_ / "short.cue", "FILE \"short.iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n");
    ASSERT_TRUE(cdrom_open(dir_ / "short.cue"));
    EXPECT_STREQ(bios_disc_fault(), "cannot read IP.BIN");
    EXPECT_EXIT(bios_boot(), testing::ExitedWithCode(1), "cannot read IP.BIN");
}

}  // namespace
