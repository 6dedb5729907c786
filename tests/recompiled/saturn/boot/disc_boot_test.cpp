// The Saturn program from the disc's boot, as a whole program: a made-up disc
// whose game program carries the recorded CRC-32, booted by the BIOS services
// and run by the machine loop up to the main loop's first frame wait. A call
// that meets an address nothing answers ends the run with a fatal stop, and so
// fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/registry.h"
#include "tests/devices/bios/bios_fixture.h"
#include "tests/recompiled/saturn/mnk/c_runtime/shift_tables.h"
#include "tests/support/forced_crc.h"

namespace {
using namespace biostest;

// The game program's image, by SH-2 address once loaded.
class Program {
  public:
    Program() : image_(p_mnk::module.size, 0) {}
    void put8(u32 address, u32 v) { image_.at(address - p_mnk::module.base) = u8(v); }
    void put16(u32 address, u32 v) {
        const size_t at = address - p_mnk::module.base;
        image_.at(at) = u8(v >> 8);
        image_.at(at + 1) = u8(v);
    }
    void put32(u32 address, u32 v) {
        put16(address, v >> 16);
        put16(address + 2, v);
    }
    // The text with its ending zero.
    void put_text(u32 address, const std::string& text) {
        for (char c : text)
            put8(address++, u8(c));
        put8(address, 0);
    }
    // The four chosen bytes sit just before the image's last long, which the
    // program reads (the slave-job status pointer).
    std::vector<u8> sealed() {
        force_crc(image_.data(), image_.size(), *p_mnk::module.crc, image_.size() - 8);
        return image_;
    }

  private:
    std::vector<u8> image_;
};

constexpr u32 kLongCopyEntryTable = 0x06057BA4;
constexpr u32 kRelayAddressTable = 0x0607AE10, kRelayStubs = 0x060574B8;
constexpr u32 kDriverFileName = 0x06072276, kAreaListFileName = 0x06072281;
constexpr u32 kBankFiles = 0x0607A880;
constexpr char kDriverFile[] = "SDRV.BIN", kAreaListFile[] = "SAREA.BIN";

// A sound driver that logs every load it takes: from the reset vectors into a
// loop that waits for the mailbox flag, moves the 128-byte command area to the
// next place of its log, clearing the area behind it (so that each logged
// record holds only the bytes its load wrote), and clears the flag.
constexpr u32 kDriverLog = 0x40000, kCommandArea = 0x700, kCommandBytes = 128;
std::vector<u8> make_driver() {
    std::vector<u8> d(0x124, 0);
    const u8 vectors[] = {0x00, 0x00, 0x90, 0x00, 0x00, 0x00, 0x01, 0x00};
    std::copy(std::begin(vectors), std::end(vectors), d.begin());
    const u16 loop[] = {
        0x41F9, 0x0004, 0x0000, // lea $40000, a0
        0x0838, 0x0007, 0x04E0, // wait: btst #7, $04E0.w
        0x67F8,                 // beq.s wait
        0x43F8, 0x0700,         // lea $0700.w, a1
        0x727F,                 // moveq #127, d1
        0x10D1,                 // move: move.b (a1), (a0)+
        0x4219,                 // clr.b (a1)+
        0x51C9, 0xFFFA,         // dbra d1, move
        0x4238, 0x04E0,         // clr.b $04E0.w
        0x60E4,                 // bra.s wait
    };
    size_t at = 0x100;
    for (u16 w : loop) {
        d.at(at++) = u8(w >> 8);
        d.at(at++) = u8(w);
    }
    return d;
}

// One command record as the driver logged it: its code and the parameter
// bytes from +2 on.
struct Record {
    u8 code;
    std::vector<u8> parameters;
};
using Load = std::vector<Record>;
std::vector<Load> logged_loads() {
    std::vector<Load> loads;
    for (u32 at = 0x25A00000 + kDriverLog;; at += kCommandBytes) {
        Load load;
        for (u32 r = at; r < at + kCommandBytes && rt::ld8(r) != 0; r += 16) {
            Record record{u8(rt::ld8(r)), {}};
            u32 last = 15;
            while (last > 1 && rt::ld8(r + last) == 0)
                last--;
            for (u32 k = 2; k <= last; k++)
                record.parameters.push_back(u8(rt::ld8(r + k)));
            load.push_back(record);
        }
        if (load.empty()) return loads;
        loads.push_back(load);
    }
}
std::string describe(const std::vector<Load>& loads) {
    std::string text;
    char hex[4];
    for (const Load& load : loads) {
        text += '[';
        for (const Record& record : load) {
            std::snprintf(hex, sizeof hex, " %02X", record.code);
            text += hex;
            text += '(';
            for (u8 b : record.parameters) {
                std::snprintf(hex, sizeof hex, "%02X", b);
                text += hex;
            }
            text += ')';
        }
        text += " ]";
    }
    return text;
}
// The banks' area lists: banks 0 and 1 mark no areas.
const std::vector<u8> kAreaLists = {0xFF, 0xFF};

constexpr u32 kSettingsFileName = 0x060693B8, kScoresFileName = 0x060693CF;
constexpr u32 kGraphicsIndexName = 0x0606A538, kVdp2FileName = 0x060696F0, kPictureFileName = 0x060697B4;
constexpr char kGraphicsIndexFile[] = "SINDEX.BIN", kVdp2File[] = "SVDP2.BIN", kPictureFile[] = "SPIC.BIN";

// The graphics index file as it lies from low work RAM 0x002FD000: its
// tables all zero (no item has a kind, so none loads anything), and graphics
// set 51, the opening screen's, an empty list in the set table's last long.
std::vector<u8> make_graphics_index() {
    constexpr u32 kFile = 0x002FD000, kSetTable = 0x002FD800, kEmptyList = 0x002FEFFC;
    std::vector<u8> index(0x3000, 0);
    const auto put32 = [&](u32 address, u32 v) {
        for (u32 k = 0; k < 4; k++)
            index.at(address - kFile + k) = u8(v >> (24 - 8 * k));
    };
    put32(kSetTable + 4 * 51, kEmptyList);
    put32(kEmptyList, 0xFFFF0000);
    return index;
}

constexpr u32 kDescriptorSignature = 0x060734C0;
constexpr u32 kSourceKindTable = 0x060734D4;
constexpr u32 kTransferModeTable = 0x06073504;

void put_row(Program& p, u32 at, std::initializer_list<u32> longs) {
    for (u32 v : longs) {
        p.put32(at, v);
        at += 4;
    }
}

// The tables of the image that the road from the boot to the main loop's
// first frame wait reads, each where its routines read it.
std::vector<u8> make_program() {
    Program p;
    // The mode table: mode 3, the first the main loop runs, at its case.
    p.put16(p_mnk::kModeTable + 2 * (3 - 1), 84);
    // The long copy's entries by byte count: into its unrolled run, the
    // return for none.
    p.put32(kLongCopyEntryTable, 0x06057BA0);
    for (u32 c = 4; c <= 64; c += 4)
        p.put32(kLongCopyEntryTable + c, 0x06057BA2 - c);
    // The CD layer's operations of source kind 0, a disc file: query, take,
    // prepare, release.
    put_row(p, kSourceKindTable, {0x06066774, 0x060669DC, 0x06066AA0, 0x06066B00});
    // The transfer modes' start, copy and poll: SCU DMA, the two DMAC
    // channels, the CPU.
    put_row(p, kTransferModeTable,
            {0x0606593C, 0x06065940, 0x060659D6, 0x06065B36, 0x06065B3A, 0x06065B60, 0x06065B64, 0x06065B68,
             0x06065B8E, 0x06065B92, 0x06065B96, 0x06065BD4});
    // The run-time shifts: each count's run as a distance from the code base.
    put_shift_tables([&](u32 at, u8 v) { p.put8(at, v); });
    // Each vector's interrupt relay stub, handed to the BIOS when a handler
    // is registered.
    for (u32 v = 0; v < 256; v++)
        p.put32(kRelayAddressTable + 4 * v, kRelayStubs + 6 * v);
    // The volume descriptor's type and standard identifier, which the disc
    // library's first sector must begin with.
    p.put_text(kDescriptorSignature, "\x01"
                                     "CD001");
    // The sound system's files by name: the driver, the banks' area lists,
    // and for bank 1 (the one the start-up selects) the area lists again, as
    // good a file to load as any.
    p.put_text(kDriverFileName, kDriverFile);
    p.put_text(kAreaListFileName, kAreaListFile);
    p.put32(kBankFiles + 4 * 1, kAreaListFileName);
    // The saved settings' and scores' file names in backup memory.
    p.put_text(kSettingsFileName, "SETTINGS");
    p.put_text(kScoresFileName, "SCORES");
    // The files the start-up and the opening screen load whole by name.
    p.put_text(kGraphicsIndexName, kGraphicsIndexFile);
    p.put_text(kVdp2FileName, kVdp2File);
    p.put_text(kPictureFileName, kPictureFile);
    return p.sealed();
}

// The opening screen's frame wait ends the run, once its set-up has put the
// text layer in place and the vertical-blank-in handler has counted the
// blanks; every earlier frame wait (the start-up's) is the program's own.
// The loads the sound driver has taken by then, each a list of records
// (parameters of 0 left out): the sound start's first, the selection of the
// bank the image names (0) and the command that closes it, the start's
// second (its third record carries a byte of the image, 0 here) and the
// selection of bank 1.
const Load kBankSelection0 = {{0x10, {1, 1, 1, 1, 1}}, {0x08, {}}};
const Load kBankSelection1 = {{0x10, {1, 1, 1, 1, 1}}, {0x08, {1}}};
const Load kBankDone = {{0x87, {}}};
const std::vector<Load> kSoundLoads = {
    {{0x82, {}}, {0x10, {1, 1, 1, 1, 1}}},
    kBankSelection0,
    kBankDone,
    {{0x80, {0xE0, 0xE0}}, {0x81, {0x1F, 0x0F}}, {0x82, {}}, {0x0E, {0x07, 0x80}}},
    kBankSelection1,
    kBankDone,
};
constexpr u32 kOpeningScreen = 0x0600827C, kTitleScreen = 0x0600855E;
void frame_wait(SH2Context& ctx) {
    if (ctx.pr >= kOpeningScreen && ctx.pr < kTitleScreen) {
        if (rt::ld8(p_mnk::kModeByte) != 3 || rt::ld32(p_mnk::kTextPlane) != 0x25E72000)
            sat_fatal("the opening screen's set-up did not run to its end");
        if (rt::ld32(p_mnk::kVblankCounter) == 0) sat_fatal("no vertical blank reached the game's handler");
        const std::string loads = describe(logged_loads());
        if (loads != describe(kSoundLoads)) sat_fatal("the sound driver took %s", loads.c_str());
        sat_stop("the main loop's first frame wait");
    }
    p_mnk::f_0606116E(ctx);
}

class DiscBoot : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<DiscFile> files = {{kDriverFile, make_driver()},
                                             {kAreaListFile, kAreaLists},
                                             {kGraphicsIndexFile, make_graphics_index()},
                                             {kVdp2File, pattern(0x400, 3)},
                                             {kPictureFile, pattern(0x400, 4)}};
        const std::string cue = make_disc(folder.dir(), make_ip(Ip{}), make_program(), "disc", files);
        if (cue.empty()) GTEST_SKIP() << "genisoimage is missing";
        config = headless_run(folder, cue);
    }
    UserFolder folder;
    SaturnConfig config;
};

TEST_F(DiscBoot, the_game_program_runs_from_the_boot_to_the_main_loops_first_frame_wait) {
    // Active before the stand-in is made, so that the program's direct calls find it.
    sh2_registry_init();
    sh2_activate(&p_mnk::module);
    RoutineOverride stop(p_mnk::entry::kFrameWait, frame_wait);
    config.vblanks = 600;
    EXPECT_EXIT(
        saturn_main(config), testing::ExitedWithCode(0),
        "boot: MNK at 06004000\n(.|\n)*BUP: wrote SETTINGS(.|\n)*BUP: wrote SCORES(.|\n)*"
        "stopped \\(the main loop's first frame wait\\)(.|\n)*interrupts taken: 40:[1-9][0-9]* 41:[1-9]");
}

} // namespace
