// The arcade board from power-on, as a whole program: the recompiled firmware,
// services, cabinet and game programs run by the machine loop on made-up
// images whose tables are laid out where the programs read them. A call that
// meets an address nothing answers stops the run, and with it this test.
// The run says its once-only notes (a program found by its place) once per
// process, so it has a test program of its own, apart from the tests that
// count those notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/module.h"
#include "recompiled/arcade/cartridge_boot/module.h"
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/module.h"
#include "recompiled/arcade/services/module.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "runtime/board/board.h"
#include "runtime/core/config.h"
#include "runtime/core/control.h"
#include "runtime/core/machine.h"
#include "runtime/core/memory.h"
#include "runtime/core/progress.h"
#include "runtime/core/registry.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/time.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/smpc.h"
#include "tests/recompiled/arcade/board_program_fixture.h"
#include "tests/support/forced_crc.h"

namespace {

// Where the made-up firmware image keeps the services program; the copy
// records below bring it and the cabinet image into work RAM.
constexpr u32 kServicesImage = 0x00040000;
constexpr u32 kCabinetImage = 0x00008000;
// The CPU vector words of vectors 0x40-0x5F, copied to their place at reset.
constexpr u32 kScuVectors = 0x00000700;

using board_test::put_rom32;
using board_test::put_rom8;
void put_rom16(u32 address, u32 v) {
    put_rom8(address, v >> 8);
    put_rom8(address + 1, v);
}

// The system words that the reset code fills, by address, with the routines
// that answer them.
constexpr std::pair<u32, u32> kSystemWords[] = {
    {0x06000280, 0x00004574}, // changes an interrupt priority: nothing to change on this board
    {0x06000300, 0x060014A8}, // user handler set
    {0x06000304, 0x06001488}, // user handler get
    {0x06000320, 0x000043B8}, // clock change
    {0x06000340, 0x06000C00}, // SCU interrupt mask set
    {0x06000344, 0x06000C0A}, // SCU interrupt mask change
    {0x06000600, 0x060013E6}, // backup lane check
    {0x0600060C, 0x0000413A}, // restart by a command number: the firmware's mode dispatcher
    {0x06000610, 0x06000C34}, // per-field services
    {0x06000618, 0x06000C34}, // the firmware's own vertical-blank-in handler: the same
    {0x06000634, 0x00004574}, // the game's settings record: left as it is, all zero
    {0x0600063C, 0x0000372C}, // the game's backup area base
    {0x06000640, 0x00003744}, // tick count
    {0x06000644, 0x06001412}, // backup access
    {0x06000648, 0x06001190}, // backup commit request
    {0x06000660, 0x060014E0}, // credit status copied out
    {0x06000668, 0x06001198}, // next credit event
    {0x0600066C, 0x060011C8}, // continue bytes handed over
    {0x06000670, 0x060011E6}, // next coin slot number
    {0x06000678, 0x00004574}, // before a restart command: nothing to do here
    {0x0600067C, 0x060013BC}, // byte check
    {0x06000690, 0x00004596}, // SMPC port write
    {0x06000694, 0x00004500}, // program start by a start record
};

// Packs bytes in the back-reference code of the firmware's and the cabinet
// program's packed data, whose control bits sit
// in control bytes laid in the stream just where the decoder needs the next
// one. Runs of a repeated byte become copies from one byte back, which use
// all three copy forms: short (2-5 bytes), long with the count in the copy
// word (6-9) and long with a count byte (10-256); the rest are literals.
class Packer {
  public:
    std::vector<u8> pack(const std::vector<u8>& in) {
        for (size_t i = 0; i < in.size();) {
            size_t run = 0;
            while (i > 0 && i + run < in.size() && run < 256 && in[i + run] == in[i - 1])
                run++;
            if (run < 2) {
                bit(1);
                out_.push_back(in[i++]);
                continue;
            }
            const u32 n = u32(run);
            bit(0);
            if (n <= 5) {
                bit(0);
                bit((n - 2) >> 1);
                bit((n - 2) & 1);
                out_.push_back(0xFF); // one byte back: -256 + 255
            } else {
                bit(1);
                // One byte back: (w >> 3) - 8192 = -1.
                out_.push_back(n <= 9 ? u8(0xF8 | (n - 2)) : 0xF8);
                out_.push_back(0xFF);
                if (n > 9) out_.push_back(u8(n - 1));
            }
            i += run;
        }
        bit(0);
        bit(1);
        out_.push_back(0);
        out_.push_back(0);
        return out_;
    }

  private:
    void bit(u32 b) {
        if (used_ == 8) {
            control_ = out_.size();
            out_.push_back(0);
            used_ = 0;
        }
        out_[control_] = u8(out_[control_] | b << used_++);
    }
    std::vector<u8> out_{0};
    size_t control_ = 0;
    int used_ = 0;
};

// A sound program as it lies in sound RAM: its reset vectors and a loop that
// takes each batch its mailbox byte announces, logs the byte and clears the
// mailbox (the byte, or the whole command word).
constexpr u32 kCommandLog = 0xA00;
std::vector<u8> make_sound_program(size_t size, u32 mailbox, bool word) {
    std::vector<u8> d(size, 0);
    const auto put16 = [&](size_t at, u32 v) {
        d[at] = u8(v >> 8);
        d[at + 1] = u8(v);
    };
    put16(2, 0x9000); // the stack
    put16(6, 0x0100); // the entry
    const std::vector<u32> code[] = {
        {0x41F8, kCommandLog},               // lea (log).w, a0
        {0x1038, mailbox},                   // wait: move.b (mailbox).w, d0
        {0x67FA},                            // beq.s wait
        {0x10C0},                            // move.b d0, (a0)+
        {word ? 0x4278u : 0x4238u, mailbox}, // clr.w or clr.b (mailbox).w
        {0x60F2},                            // bra.s wait
    };
    size_t at = 0x100;
    for (const auto& instruction : code)
        for (u32 w : instruction) {
            put16(at, w);
            at += 2;
        }
    return d;
}

// The firmware's sound driver: the program with the header the firmware
// reads its areas from.
constexpr u32 kCommandArea = 0x600, kDriverBlock = 0x700;
constexpr u32 kAreaMap = 0x500, kDriverTable = 0x420;
constexpr u32 kFurtherArea = 0x780;
std::vector<u8> make_sound_driver() {
    std::vector<u8> d = make_sound_program(0x800, kCommandArea, true);
    const auto put16 = [&](u32 at, u32 v) {
        d[at] = u8(v >> 8);
        d[at + 1] = u8(v);
    };
    const auto put32 = [&](u32 at, u32 v) {
        put16(at, v >> 16);
        put16(at + 2, v);
    };
    put32(0x400, kDriverTable);
    put32(0x404, kCommandArea);
    put32(0x408, kAreaMap);
    put16(0x412, kFurtherArea >> 16);
    put16(0x414, kFurtherArea & 0xFFFF);
    put32(kDriverTable + 8, kDriverBlock);
    return d;
}

// Where the firmware keeps the packed driver, and the block it copies into
// the driver's memory.
constexpr u32 kPackedDriver = 0x32000, kDriverBlockImage = 0x34F4C, kDriverBlockBytes = 76;
void put_sound_driver() {
    const std::vector<u8> packed = Packer{}.pack(make_sound_driver());
    std::copy(packed.begin(), packed.end(), g_board.firmware.begin() + kPackedDriver);
    for (u32 k = 0; k < kDriverBlockBytes; k++)
        put_rom8(kDriverBlockImage + k, 0x80 + k);
}

// A long of the services program's image, by its address once in place.
void put_services32(u32 address, u32 v) {
    put_rom32(kServicesImage + address - p_services::module.base, v);
}

// A long of the cabinet program's image, by its address once in place.
void put_cabinet32(u32 address, u32 v) {
    put_rom32(kCabinetImage + address - p_cabinet::module.base, v);
}

// A text of the cabinet program's image, with its ending zero.
void put_cabinet_text(u32 address, const std::string& text) {
    const u32 at = kCabinetImage + address - p_cabinet::module.base;
    std::copy(text.begin(), text.end(), g_board.firmware.begin() + at);
    put_rom8(at + u32(text.size()), 0);
}

// The cabinet's main menu: its title, markers and fourteen lines, each
// line's record {column, row, text}.
constexpr u32 kMenuLines = 0x06026CE4, kMenuTitle = 0x06026DDC, kLineTexts = 0x06027F00;
constexpr u32 kSelectedMarker = 0x06026CDA, kOtherMarker = 0x06026CDE;
constexpr u32 kLineColumn = 4, kFirstLineRow = 3;
std::string line_text(u32 k) {
    return "LINE " + std::string(1, char('A' + k));
}
void put_cabinet_menu() {
    put_cabinet_text(kMenuTitle, "TEST MENU");
    put_cabinet_text(kSelectedMarker, ">");
    put_cabinet_text(kOtherMarker, " ");
    for (u32 k = 0; k < 14; k++) {
        put_cabinet32(kMenuLines + 12 * k, kLineColumn);
        put_cabinet32(kMenuLines + 12 * k + 4, kFirstLineRow + k);
        put_cabinet32(kMenuLines + 12 * k + 8, kLineTexts + 16 * k);
        put_cabinet_text(kLineTexts + 16 * k, line_text(k));
    }
}

// The cabinet program's graphics in the firmware image: one character set
// of one character and one palette, both lists ended by a negative number,
// and the packed data empty streams.
constexpr u32 kCharacterSets = 0x50000, kPalettes = 0x50008, kCharacterSetRecords = 0x559C4;
constexpr u32 kEntryPictures = 0x561DC, kEmptyTexture = 0x56200;
void put_cabinet_graphics() {
    put_rom16(kCharacterSets, 0);
    put_rom16(kCharacterSets + 2, 0xFFFF);
    put_rom16(kPalettes, 0);
    put_rom16(kPalettes + 2, 0xFFFF);
    put_rom32(kCharacterSetRecords, kEmptyTexture);      // the characters' texture records
    put_rom32(kCharacterSetRecords + 4, kEntryPictures); // their packed patterns
    put_rom32(kCharacterSetRecords + 12, 1);
    const std::vector<u8> empty = Packer{}.pack({});
    std::copy(empty.begin(), empty.end(), g_board.firmware.begin() + kEntryPictures);
}

// A firmware image: the reset code's fill and copy records, its stacks and
// the system-word lists; everything else zero.
void make_firmware() {
    g_board.firmware.assign(kFirmwareSize, 0);
    // Fill records {count, destination}: three of the pattern, one of zeros.
    const std::pair<u32, u32> fills[] = {
        {1, 0x060FFFF0}, {1, 0x060FFFF4}, {1, 0x060FFFF8}, {0x40, 0x06000900}};
    u32 at = 0x494;
    for (auto [count, to] : fills) {
        put_rom32(at, count);
        put_rom32(at + 4, to);
        at += 8;
    }
    // Copy records {count, destination, source}: the reset's four, and the
    // two with which the board's return to a known state brings the services
    // and cabinet programs back afresh.
    const u32 copies[][4] = {
        {0x4B4, p_services::module.size / 4, p_services::module.base, kServicesImage},
        {0x4C0, p_cabinet::module.size / 4, p_cabinet::module.base, kCabinetImage},
        {0x4CC, 0x20, 0x06000100, kScuVectors},
        {0x4D8, 1, 0x060FFFE4, 0x494},
        {0x354C, p_services::module.size / 4, p_services::module.base, kServicesImage},
        {0x3558, p_cabinet::module.size / 4, p_cabinet::module.base, kCabinetImage},
    };
    for (const auto& c : copies)
        for (u32 k = 0; k < 3; k++)
            put_rom32(c[0] + 4 * k, c[k + 1]);
    put_rom32(0x510, 0x06100000);
    put_rom32(0x514, 0x060FE000);
    at = 0;
    for (auto [word, routine] : kSystemWords) {
        put_rom16(0x530 + 2 * at, word - 0x06000200);
        put_rom32(0x564 + 4 * at, routine);
        at++;
    }
    put_rom16(0x530 + 2 * at, 0xFFFF);
    // The CPU vectors of the SCU interrupts: the services program's entries,
    // six bytes apart in vector order but for 0x42's at the end of the run;
    // 0x4E and 0x4F have none.
    at = 0;
    for (u32 v = 0x40; v < 0x60; v++) {
        if (v == 0x42)
            put_rom32(kScuVectors + 4 * (v - 0x40), 0x06001FF8);
        else if (v != 0x4E && v != 0x4F)
            put_rom32(kScuVectors + 4 * (v - 0x40), 0x06001F48 + 6 * at++);
    }
    put_sound_driver();
    put_cabinet_graphics();
    put_cabinet_menu();
    // The services program's tables of routines: the backup lane
    // operations, and the input builders by the cabinet's player count.
    at = 0;
    for (u32 op : {0x0600142Cu, 0x0600143Eu, 0x06001458u, 0x06001464u})
        put_services32(0x0600141C + 4 * at++, op);
    at = 0;
    for (u32 builder : {0x06002160u, 0x060021A4u, 0x060021F4u, 0x0600223Au})
        put_services32(0x06002850 + 4 * at++, builder);
    // The start-up's notice pages run one task each, which holds the page
    // for 120 frames and then ends it.
    for (u32 list : {0x06026F88u, 0x06026F90u})
        put_cabinet32(list, 0x0601073E);
    // The firmware routines the services pass and the cabinet program call
    // by the image's longs: the per-pass work, which has nothing to do here,
    // and the check that a slot holds a game (a slot's scan code below 8).
    put_rom32(0x10E8, 0x4574);
    put_rom32(0x10E4, 0x3E4E);
    // The restart commands by number -3 to 2: command 1, which the boot
    // decision gives after the cabinet program's first page, selects the
    // next slot, so the board goes on to the game in slot 0.
    at = 0;
    for (u32 command : {0x4186u, 0x41C2u, 0x4228u, 0x41E6u, 0x4170u, 0x41D0u})
        put_rom16(0x4164 + 2 * at++, command - 0x4164);
    // The slots' data by bus kind: the cartridge window for each.
    for (u32 kind = 0; kind < 4; kind++)
        put_rom32(0x47A0 + 4 * kind, 0x02000000);
}

void cart32(u32 offset, u32 v) {
    for (u32 k = 0; k < 4; k++)
        g_board.cartridge[offset + k] = u8(v >> (24 - 8 * k));
}

// A half-word of the main program's image, by its address once in place.
constexpr u32 kMainInCartridge = 0x00100000;
constexpr u32 kGameDriver = 0x00400000, kGameAreaLists = 0x00407000;
void main16(u32 address, u32 v) {
    const u32 at = kMainInCartridge + address - 0x06004000;
    g_board.cartridge[at] = u8(v >> 8);
    g_board.cartridge[at + 1] = u8(v);
}

// Slot 0's data: the initial program (header, boot block and its start
// records) and the main program that start record 1 copies to 0x06004000.
void make_cartridge() {
    g_board.cartridge.assign(kCartridgeSize, 0);
    const u32 block = p_cartridge_boot::module.base - 0x06004000;
    cart32(0xE0, block + p_cartridge_boot::module.size); // the initial program's size
    cart32(0xE8, 0x06100000);
    cart32(0xEC, 0x060FE000);
    const u32 record = 0xF10 + 16;
    cart32(record, 0x02000000 + kMainInCartridge);
    cart32(record + 4, p_stv::module.base);
    cart32(record + 8, p_stv::module.size / 4);
    cart32(record + 12, p_stv::module.base);
    // The game's sound driver, which answers its mailbox byte, and the
    // sound banks' area lists, each empty.
    const std::vector<u8> driver = make_sound_program(0x200, 0x4E0, false);
    std::copy(driver.begin(), driver.end(), g_board.cartridge.begin() + kGameDriver);
    std::fill_n(g_board.cartridge.begin() + kGameAreaLists, 16, 0xFF);
    // The main program's mode table: mode 3, the first the main loop runs,
    // at its call site.
    main16(0x06005B80 + 2 * (3 - 1), 78);
    // The boot block carries the CRC-32 its record holds; its last long is
    // read by none of its routines.
    force_crc(g_board.cartridge.data() + block, p_cartridge_boot::module.size, *p_cartridge_boot::module.crc);
}

bool ran(const SH2Module& m, u32 address) {
    const SH2Entry* end = m.funcs + m.nfuncs;
    const SH2Entry* e =
        std::lower_bound(m.funcs, end, address, [](const SH2Entry& x, u32 a) { return x.address < a; });
    return e != end && e->address == address && m.ran[e - m.funcs];
}

class PowerOn : public ::testing::Test {
  protected:
    void SetUp() override {
        g_cfg = SaturnConfig{};
        sh2_registry_init();
        sh2_deactivate_all();
        for (int i = 0; i < g_sh2_nmodules; i++)
            std::fill(g_sh2_modules[i]->ran, g_sh2_modules[i]->ran + g_sh2_modules[i]->nfuncs, 0);
        stv_blank_memory();
        g_board.path = std::string(1, '-'); // no cabinet memory file
        make_firmware();
        make_cartridge();
        std::memset(g_wram_h, 0, kWorkRamSize);
        std::memset(g_wram_l, 0, kWorkRamSize);
        std::memset(&g_master, 0, sizeof g_master);
        g_master.poll_budget = 256;
        g_cpu = &g_master;
        sh2_issue::reset();
    }
    // Runs the board from power-on for that many vertical blanks (the count
    // goes on from a run before, in the same process).
    void run(u64 vblanks) {
        PollOptions o;
        o.vblanks = sat_vblanks() + vblanks;
        sat_set_poll_options(o);
        bios_boot();
        machine_loop(bios_first_read(), false);
        sat_set_poll_options(PollOptions{});
    }
};

// What the sound driver logged by the end of each of the firmware's sound
// start-ups, and whether the start-up found every command taken.
struct SoundStartUp {
    u32 taken;
    std::vector<u8> commands;
    bool block_in_place;       // the firmware's block copied where the driver's table says
    std::vector<u32> pointers; // the firmware's pointers into the driver, from 0x06002CA0
};
std::vector<SoundStartUp> g_sound_start_ups;
void sound_start_up(SH2Context& ctx) {
    p_firmware::f_00003EA2(ctx);
    SoundStartUp s{ctx.r[0], {}, true, {}};
    for (u32 k = 0; k < 10; k++)
        s.pointers.push_back(rt::ld32(0x06002CA0 + 4 * k));
    for (u32 at = 0x25A00000 + kCommandLog; rt::ld8(at) != 0; at++)
        s.commands.push_back(u8(rt::ld8(at)));
    for (u32 k = 0; k < kDriverBlockBytes; k++)
        s.block_in_place &= rt::ld8(0x25A00000 + kDriverBlock + k) == 0x80 + k;
    g_sound_start_ups.push_back(s);
}

// The main program's first frame ends the run: the frame wait at the end of
// the first pass of its first mode, the opening picture's. The start-up's own
// frame waits go on.
constexpr u32 kOpeningPictureFrameWait = 0x06006528;
bool g_first_frame;
void frame_wait(SH2Context& ctx) {
    if (ctx.pr == kOpeningPictureFrameWait) {
        g_first_frame = rt::ld8(p_stv::kModeByte) == 3;
        throw RunStop{};
    }
    p_stv::f_0605D9CA(ctx);
}
// The main program is active only from its start on, so its frame wait is
// stood in for from the first vertical blank its handler takes (reached by
// address from the services' interrupt entry), for the rest of the run.
std::optional<RoutineOverride> g_frame_wait;
void game_vblank(SH2Context& ctx) {
    if (!g_frame_wait) g_frame_wait.emplace(0x0605D9CA, frame_wait);
    p_stv::f_06004894(ctx);
}

TEST_F(PowerOn, the_board_runs_from_power_on_through_the_cabinet_start_up_to_the_main_programs_first_frame) {
    // Active before the stand-ins are made, so that direct calls find them.
    sh2_activate(&p_firmware::module);
    RoutineOverride sound(0x3EA2, sound_start_up);
    RoutineOverride vblank(0x06004894, game_vblank);
    g_sound_start_ups.clear();
    g_first_frame = false;
    run(1200);
    g_frame_wait.reset();
    ASSERT_TRUE(g_first_frame) << "the main program's first frame, in its first mode";
    EXPECT_TRUE(ran(p_firmware::module, 0x000031C4)) << "the power-on set-up after the reset";
    EXPECT_EQ(rt::ld32(0x06000780), 0x53454741u) << "the blank EEPROM's settings record rebuilt";
    EXPECT_TRUE(ran(p_cabinet::module, 0x0601270C)) << "the cabinet program's slot scan, found by its place";
    EXPECT_TRUE(ran(p_services::module, 0x06001412)) << "the services program's backup access";
    EXPECT_EQ(rt::ld32(0x06000240), 0x32524459u) << "the slave released";

    // Both sound start-ups unpacked the driver, whose loop took the commands
    // in the order the firmware sends them, the first one twice.
    ASSERT_EQ(g_sound_start_ups.size(), 2u);
    for (const SoundStartUp& s : g_sound_start_ups) {
        EXPECT_EQ(s.taken, 1u);
        EXPECT_EQ(s.commands, (std::vector<u8>{0x0C, 0x0D, 0x08, 0x08, 0x87}));
        EXPECT_TRUE(s.block_in_place);
        const u32 area = 0x25A00000 + kCommandArea;
        EXPECT_EQ(s.pointers, (std::vector<u32>{0x25A00000 + kFurtherArea, 0x25A00000 + kDriverTable, area,
                                                0x25A00000 + kAreaMap, area + 0x80, area + 0x90, area + 0x94,
                                                area + 0xA0, area + 0xB0, area}));
    }
    EXPECT_TRUE(ran(p_firmware::module, 0x00001760)) << "the driver unpacked by the firmware's decoder";

    // The cabinet's start-up ran its notice pages, the boot decision its
    // entry, and the firmware went on to the game in slot 0.
    EXPECT_TRUE(ran(p_cabinet::module, 0x06012880));
    EXPECT_TRUE(ran(p_cabinet::module, 0x060129FE));
    EXPECT_TRUE(ran(p_cabinet::module, 0x06010000));
    EXPECT_TRUE(ran(p_firmware::module, 0x0000413A)) << "the restart by command 1";
    // The vertical blanks reached the programs' handlers through the
    // services' interrupt entries.
    EXPECT_TRUE(ran(p_services::module, 0x06001F48)) << "vector 0x40's entry";
    EXPECT_TRUE(ran(p_services::module, 0x06001F4E)) << "vector 0x41's entry";
    EXPECT_TRUE(ran(p_cabinet::module, 0x06015278));
    EXPECT_TRUE(ran(p_stv::module, 0x06004894)) << "the game's vertical-blank-start handler";
    EXPECT_TRUE(ran(p_services::module, 0x06000C34)) << "the per-field services of slot 0x06000610";
}

// The test switch, held from power-on until the firmware has handed the
// board to the cabinet's menu, as a player lets go of it once the menu is up.
bool g_menu_entered;
u16 test_switch(int pad) {
    return pad == 0 && !g_menu_entered ? 0x0008 : 0;
}
// The menu's first page ends the run: the wait at the end of its first pass.
constexpr u32 kMenuPassWait = 0x06011228;
bool g_menu_page;
void cabinet_wait(SH2Context& ctx) {
    if (ctx.pr == kMenuPassWait) {
        g_menu_page = true;
        throw RunStop{};
    }
    p_cabinet::f_0601547E(ctx);
}
// The firmware jumps to the menu by address; the cabinet program is active
// by then (the slot scan found it), so its wait is stood in for from here.
std::optional<RoutineOverride> g_cabinet_wait;
void menu_entry(SH2Context& ctx) {
    g_menu_entered = true;
    g_cabinet_wait.emplace(0x0601547E, cabinet_wait);
    p_cabinet::f_060110C8(ctx);
}

// A text map cell of the cabinet's pages, by column and row.
u32 text_cell(u32 column, u32 row) {
    return rt::ld16(0x060FA000 + 128 * row + 2 * column);
}
std::string text_at(u32 column, u32 row, u32 attribute, u32 length) {
    std::string text;
    for (u32 k = 0; k < length; k++) {
        const u32 cell = text_cell(column + k, row);
        text += (cell & 0xF000) == attribute ? char(cell & 0xFF) : '?';
    }
    return text;
}

TEST_F(PowerOn, with_the_test_switch_held_the_board_goes_to_the_cabinet_menus_first_page) {
    RoutineOverride entry(0x060110C8, menu_entry);
    SmpcLinks links = smpc_links();
    const SmpcLinks saved = links;
    links.host_pad = test_switch;
    smpc_set_links(links);
    g_menu_entered = g_menu_page = false;
    run(600);
    g_cabinet_wait.reset();
    smpc_set_links(saved);
    ASSERT_TRUE(g_menu_page) << "the menu's first page";
    EXPECT_FALSE(ran(p_firmware::module, 0x00003EA2)) << "the menu comes before the sound start-up";
    EXPECT_EQ(text_at(24, 0, 0x7000, 9), "TEST MENU");
    for (u32 k = 0; k < 14; k++) {
        const u32 attribute = k == 0 ? 0x2000 : 0x7000;
        EXPECT_EQ(text_at(kLineColumn, kFirstLineRow + k, attribute, 6), line_text(k)) << "line " << k;
        EXPECT_EQ(text_cell(kLineColumn - 3, kFirstLineRow + k), 0x2000u | (k == 0 ? '>' : ' '))
            << "the marker of line " << k;
    }
    EXPECT_EQ(rt::ld8(0x060335AC), 0u) << "the cursor on the first line";
}

} // namespace
