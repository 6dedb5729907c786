// The arcade board from power-on, as a whole program: the recompiled firmware,
// services, cabinet and game programs run by the machine loop on made-up
// images whose tables are laid out where the programs read them. A call that
// meets an address nothing answers stops the run, and with it this test.
// The run says its once-only notes (a program found by its place) once per
// process, so it has a test program of its own, apart from the tests that
// count those notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "recompiled/arcade/arcade_7/module.h"
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/module.h"
#include "recompiled/arcade/cartridge_boot/module.h"
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/module.h"
#include "recompiled/arcade/services/module.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status_memory.h"
#include "runtime/board/board.h"
#include "runtime/board/machine_board.h"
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
#include "runtime/devices/smpc_script.h"
#include "setup/disc/arcade.h"
#include "tests/recompiled/arcade/board_program_fixture.h"
#include "tests/support/forced_crc.h"
#include "tests/support/logging_sound_driver.h"

namespace {

// Where the made-up firmware image keeps the services program; the copy
// records below bring it and the cabinet image into work RAM.
constexpr u32 kServicesImage = 0x00040000;
constexpr u32 kCabinetImage = 0x00008000;
// The CPU vector words of vectors 0x40-0x5F, copied to their place at reset
// with the block of system words after them, in which the list below has no
// room for the player start service and the play statistics update: they
// are put in the copy.
constexpr u32 kScuVectors = 0x00000700, kVectorBlock = 0x06000100;
constexpr std::pair<u32, u32> kCopiedWords[] = {
    {0x06000664, 0x060016B0}, // player start: charges the start's credits
    {0x06000688, 0x00003842}, // play statistics update by a code
};
constexpr u32 kVectorBlockLongs = (0x06000688 + 4 - kVectorBlock) / 4;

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
    {0x06000310, 0x06001494}, // CPU vector set
    {0x06000314, 0x06001478}, // CPU vector get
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
// mailbox's whole command word.
constexpr u32 kCommandLog = 0xA00;
std::vector<u8> make_sound_program(size_t size, u32 mailbox) {
    std::vector<u8> d(size, 0);
    const auto put16 = [&](size_t at, u32 v) {
        d[at] = u8(v >> 8);
        d[at + 1] = u8(v);
    };
    put16(2, 0x9000); // the stack
    put16(6, 0x0100); // the entry
    const std::vector<u32> code[] = {
        {0x41F8, kCommandLog}, // lea (log).w, a0
        {0x1038, mailbox},     // wait: move.b (mailbox).w, d0
        {0x67FA},              // beq.s wait
        {0x10C0},              // move.b d0, (a0)+
        {0x4278, mailbox},     // clr.w (mailbox).w
        {0x60F2},              // bra.s wait
    };
    size_t at = 0x100;
    for (const auto& instruction : code)
        for (u32 w : instruction) {
            put16(at, w);
            at += 2;
        }
    return d;
}

// The loads the game's driver takes by mode 14's set-up: the sound
// start-up's first (its settings, 0, and the prepare command), the bank
// its image names (0) selected and closed, its second (the start-up byte
// of the image, 0, and channel 7's mode), bank 1 selected and closed by the
// opening picture, and mode 14's command 6 and bank 0 selected and closed.
const std::string kGameSoundLoads =
    "[ 82() 10(0101010101) ][ 10(0101010101) 08() ][ 87() ][ 82() 0E(0780) ]"
    "[ 10(0101010101) 08(01) ][ 87() ][ 06() ][ 10(0101010101) 08() ][ 87() ]";

// The firmware's sound driver: the program with the header the firmware
// reads its areas from.
constexpr u32 kCommandArea = 0x600, kDriverBlock = 0x700;
constexpr u32 kAreaMap = 0x500, kDriverTable = 0x420;
constexpr u32 kFurtherArea = 0x780;
std::vector<u8> make_sound_driver() {
    std::vector<u8> d = make_sound_program(0x800, kCommandArea);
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

// A byte of the cabinet program's image, by its address once in place.
void put_cabinet8(u32 address, u32 v) {
    put_rom8(kCabinetImage + address - p_cabinet::module.base, v);
}

// The cabinet's run-time shifts: for each count, the entry into the unrolled
// run of single shifts that shifts by that many places, as a byte offset
// from the run's base. The left and the logical right shift share theirs.
constexpr i8 kShiftEntries[32] = {14, 12, 10, 8,  6,  4,  2,  0,  32, 30, 28, 26, 24, 22, 20, 18,
                                  52, 50, 48, 46, 44, 42, 40, 38, 64, 62, 60, 58, 72, 86, 98, 108};
constexpr i8 kArithmeticShiftEntries[32] = {-4,  -6,  -8,  -10, -12, -14, -16, -18, -20, -22, -24,
                                            -26, -28, -30, -32, -34, -36, -38, -40, -42, -44, -46,
                                            -48, -50, 0,   12,  34,  54,  72,  88,  102, 114};
constexpr u32 kLeftShifts = 0x0602662C, kArithmeticShifts = 0x060266EC, kLogicalShifts = 0x06026804;
void put_cabinet_shifts() {
    for (u32 n = 0; n < 32; n++) {
        put_cabinet8(kLeftShifts + n, u8(kShiftEntries[n]));
        put_cabinet8(kLogicalShifts + n, u8(kShiftEntries[n]));
        put_cabinet8(kArithmeticShifts + n, u8(kArithmeticShiftEntries[n]));
    }
}

// The header signature, which the firmware image holds and a cartridge's
// header begins with, and the board-kind text that the cabinet accepts on
// every board: both made up, the signature beginning as the checks require.
constexpr u32 kSignature = 0x500, kBoardKindAnywhere = 0x06027430;
constexpr char kSignatureText[] = "SELF-MADE HEADER", kBoardKindText[] = "ANYBOARD";
static_assert(sizeof kSignatureText == 17);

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

// The firmware's defaults of the EEPROM record's coin settings, by their
// place in the record, and the services program's credit limit table.
constexpr u32 kCoinDefaults = 0x6730, kUnitsPerCredit = 0, kUnitsPerCoin = 2;
constexpr u32 kCreditLimits = 0x06002810;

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
        {0x4CC, kVectorBlockLongs, kVectorBlock, kScuVectors},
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
    for (auto [word, routine] : kCopiedWords)
        put_rom32(kScuVectors + word - kVectorBlock, routine);
    for (u32 k = 0; k < 16; k++)
        put_rom8(kSignature + k, u8(kSignatureText[k]));
    put_cabinet_text(kBoardKindAnywhere, kBoardKindText);
    put_cabinet_shifts();
    put_sound_driver();
    put_cabinet_graphics();
    put_cabinet_menu();
    // The coin settings the EEPROM's rebuilt record takes: a credit for each
    // coin unit, one unit for a coin on either chute, no bonus, the credits
    // of both players in common; and the services program's credit limits,
    // one a setting.
    put_rom8(kCoinDefaults + kUnitsPerCredit, 1);
    put_rom8(kCoinDefaults + kUnitsPerCoin, 1);
    put_rom8(kCoinDefaults + kUnitsPerCoin + 1, 1);
    for (u32 k = 0; k < 16; k++)
        put_services32(kCreditLimits + 4 * k, 9);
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

// The game's first chip, which setup's import lays on the cartridge's odd
// bytes and then twice whole; the rest of the cartridge, from 0x400000, is
// the other chips'.
constexpr u32 kFirstChipSize = 0x100000, kWholeChip = 0x200000;
void chip32(std::vector<u8>& chip, u32 offset, u32 v) {
    for (u32 k = 0; k < 4; k++)
        chip[offset + k] = u8(v >> (24 - 8 * k));
}

// A half-word of the main program's image, by its address once in place.
constexpr u32 kMainInChip = 0x00080000;
constexpr u32 kGameDriver = 0x00400000, kGameAreaLists = 0x00407000;
void main16(std::vector<u8>& chip, u32 address, u32 v) {
    const u32 at = kMainInChip + address - 0x06004000;
    chip[at] = u8(v >> 8);
    chip[at + 1] = u8(v);
}
void main32(std::vector<u8>& chip, u32 address, u32 v) {
    main16(chip, address, v >> 16);
    main16(chip, address + 2, v);
}
void main8(std::vector<u8>& chip, u32 address, u32 v) {
    chip[kMainInChip + address - 0x06004000] = u8(v);
}
// The main program's initialised data, which its start-up copies in from
// the odd bytes of the cartridge's first 2 MiB, a byte from each word: the
// interrupt relays' table (word v the address of relay v) and what the
// slave's start takes, the addresses of the slave's start vector, the SMPC
// command register and status flag. The two commands it sends, the slave
// off and on, lie at the end of the program's image.
constexpr u32 kLaneBase = 0x22000000, kDataInChip = 0x00010000;
constexpr u32 kDataBase = 0x0605F938, kDataRange = 0x0606ED14;
constexpr u32 kDataStart = 0x0606EEB8, kDataEnd = 0x06078CF8;
constexpr u32 kRelayTable = 0x060788F8, kRelays = 0x06055860, kRelayCount = 128;
constexpr u32 kSlaveStartCells = 0x060788E8, kSlaveCommands = 0x0606ED30;
constexpr u32 kSlaveStartVector = 0x06000250, kSmpcCommand = 0x2010001F, kSmpcStatusFlag = 0x20100063;
constexpr u32 kSlaveOn = 0x02, kSlaveOff = 0x03;
void data16(std::vector<u8>& chip, u32 address, u32 v) {
    chip[kDataInChip + address - kDataStart] = u8(v >> 8);
    chip[kDataInChip + address - kDataStart + 1] = u8(v);
}
void data32(std::vector<u8>& chip, u32 address, u32 v) {
    chip32(chip, kDataInChip + address - kDataStart, v);
}

// The web-lock capacity of each ship by its number, 1-3, within the eight
// the ships' lock lists hold.
constexpr u32 kLockCounts = 0x06063FF0;
constexpr u32 lock_capacity(u32 ship) {
    return 4 + ship;
}
constexpr u32 kChoosingMasks = 0x06061FC8;
// The weapons: each ship's kinds by its two modes, each kind's charge
// threshold, each ship's lock interval, the two range tables (a start
// charge, factor and base for each 15 units of charge) and the cone's
// segments by charge step, the formulas taking over at the charges they
// start from.
constexpr u32 kWeaponKinds = 0x06063FD0, kChargeThresholds = 0x06063E8C, kLockIntervals = 0x06063FF8;
constexpr u32 kChargeRates = 0x06063EF8;
constexpr u32 kRangesA = 0x060640C0, kRangesB = 0x0606410E, kConeSegments = 0x0601C244;
constexpr u32 kShipKinds[4][2] = {{3, 5}, {0, 3}, {1, 2}, {4, 5}};
constexpr u32 charge_rate(u32 kind) {
    return 2 + kind;
}
constexpr u32 charge_threshold(u32 kind) {
    return 10 + 2 * kind;
}
constexpr u32 lock_interval(u32 ship) {
    return 2 + ship;
}
constexpr u32 range_base(u32 step) {
    return 100 + 10 * step;
}
constexpr u16 kConeDisplacements[13] = {30, 36, 36, 52, 52, 68, 68, 68, 84, 84, 100, 100, 100};
// The lock-on shots: the first object slot of each player's range of 24,
// clear of the ships' slots and the enemies'; each kind's recovery time
// after a volley, none of them the 15 of a volley that launches nothing;
// and the lock-on beam's bend offsets by launch index.
constexpr u32 kShotRanges = 0x06062062, kRecoveries = 0x06063E80, kBendOffsets = 0x06064204;
constexpr u32 kShotRangeFirst[2] = {40, 64};
constexpr u32 recovery(u32 kind) {
    return 20 + 4 * kind;
}
constexpr i32 bend_x(u32 index) {
    return -4 - i32(index);
}
constexpr i32 bend_y(u32 index) {
    return 10 + i32(index);
}
void put_weapon_tables(std::vector<u8>& chip) {
    for (u32 ship = 0; ship < 4; ship++) {
        for (u32 mode = 0; mode < 2; mode++)
            main32(chip, kWeaponKinds + 8 * ship + 4 * mode, kShipKinds[ship][mode]);
        main16(chip, kLockIntervals + 2 * ship, lock_interval(ship));
    }
    for (u32 kind = 0; kind < 6; kind++) {
        main16(chip, kChargeRates + 2 * kind, charge_rate(kind));
        main16(chip, kChargeThresholds + 2 * kind, charge_threshold(kind));
    }
    for (u32 step = 0; step < 14; step++)
        for (u32 table : {kRangesA, kRangesB}) {
            if (table == kRangesA && step == 13) continue;
            main16(chip, table + 6 * step, 15 * step);
            main16(chip, table + 6 * step + 2, 1);
            main16(chip, table + 6 * step + 4, range_base(step));
        }
    for (u32 step = 0; step < 13; step++)
        main16(chip, kConeSegments + 2 * step, kConeDisplacements[step]);
    for (u32 p = 0; p < 2; p++)
        main16(chip, kShotRanges + 2 * p, kShotRangeFirst[p]);
    for (u32 kind = 0; kind < 6; kind++)
        main16(chip, kRecoveries + 2 * kind, recovery(kind));
    for (u32 index = 0; index < 8; index++) {
        main16(chip, kBendOffsets + 4 * index, u32(bend_x(index)) & 0xFFFF);
        main16(chip, kBendOffsets + 4 * index + 2, u32(bend_y(index)) & 0xFFFF);
    }
}
// The ships' motion: each ship's speed, the direction factors (the sine of
// each 1/256 turn in units of 1/256, the cosine a quarter turn on in the
// same run), the movement bounds by camera mode (x min, x max, y min,
// y max) and the ships' pattern by roll angle, less one, among the eight
// of a ship's sprite set, the angles past a half roll mirroring those
// before it.
constexpr u32 kShipSpeeds = 0x06062000, kDirectionFactors = 0x0604C550, kShipBounds = 0x060639A0;
constexpr u32 kBankPatterns = 0x06063D10;
constexpr u32 ship_speed(u32 ship) {
    return 0x100 + 0x40 * ship;
}
constexpr i32 ship_bound(u32 mode, u32 edge) {
    return (edge % 2 == 0 ? -1 : 1) * i32((edge < 2 ? 200 : 240) + 16 * mode) * 0x10000;
}
constexpr u32 bank_pattern(u32 angle) {
    return (angle <= 32 ? angle : 64 - angle) % 7;
}
void put_ship_motion(std::vector<u8>& chip) {
    for (u32 ship = 0; ship < 4; ship++)
        main16(chip, kShipSpeeds + 2 * ship, ship_speed(ship));
    for (u32 i = 0; i < 256 + 64; i++)
        main16(chip, kDirectionFactors + 2 * i,
               u32(i32(std::lround(256 * std::sin(i * M_PI / 128)))) & 0xFFFF);
    for (u32 mode = 0; mode < 5; mode++)
        for (u32 edge = 0; edge < 4; edge++)
            main32(chip, kShipBounds + 16 * mode + 4 * edge, u32(ship_bound(mode, edge)));
    for (u32 angle = 0; angle < 64; angle++)
        main8(chip, kBankPatterns + angle, bank_pattern(angle));
}
// The ships of the demonstration by stage, player 1's; player 2 stays out.
constexpr u32 kDemoShips = 0x06061EBC, kShipBytes = 0x060BD9F6, kRankingPictures = 0x06061678;
constexpr u32 demo_ship(u32 stage) {
    return 3 - stage % 3;
}
// The demonstration's stage indices, by its count in the cycle of ten, in
// the table of the Japanese texts (the blank board's language), and the
// stage each index plays: the plays take indices 1 and 3 in turn, both
// stage 7, the one stage program on the cartridge, as does index 0, where a
// player's game starts; index 2 plays none.
constexpr u32 kDemoStages = 0x06061ECA, kStageOrder = 0x06060145, kDemoStage = 7;
constexpr u32 demo_stage_index(u32 play) {
    return 1 + 2 * (play % 2);
}
// Stage 7's entry of the stage load table, and where on the cartridge its
// program lies, a byte in each word's low byte.
constexpr u32 kStage7Load = 0x0605F93C + 16 * 6, kStageProgramImage = 0x00500000;
// The records of recorded input: the cartridge's image of the pool, which
// the start-up lays over the twelve buffers, a byte from each word of the
// first chip's odd bytes; the buffers, 0x1008 bytes apart from the top of
// the pool down, in the order slot 0 player 1, slot 0 player 2, slot 1
// player 1 and so on; and stage 7's slot, 5.
constexpr u32 kRecordPool = 0x00240000, kRecordedInputInChip = 0x1E6000 / 2;
constexpr u32 kBuffers = 12, kStage7Slot = 5, kBufferRecords = 12;
constexpr u32 record_buffer(u32 slot, u32 player) {
    return 0x0024C000 - 0x1008 * (2 * slot + player);
}
// Record k of buffer b: distinct runs of the lever (each record's input
// differs from the one before, as a recording writes them), every buffer its
// own, their frames adding up past the demonstration's 1800 steps before
// the last record, which is marked.
struct InputRecord {
    u32 flags, frames, input;
};
constexpr u16 kLevers[8] = {0x40, 0x20, 0x80, 0x10, 0x60, 0x90, 0xA0, 0x50};
constexpr u32 kRecordedFire = 0x01;
// Player 1's recording of stage 7 holds fire through its first record.
InputRecord input_record(u32 buffer, u32 k) {
    const u32 fire = buffer == 2 * kStage7Slot && k == 0 ? kRecordedFire : 0;
    return {k + 1 == kBufferRecords ? 0xC0u : 0x40u, 120 + 10 * k + buffer, kLevers[(k + buffer) % 8] | fire};
}
// The input word a buffer's playback gives after that many frames of it.
u32 played_input(u32 buffer, u32 frames) {
    u32 k = 0;
    for (u32 end = input_record(buffer, 0).frames; end <= frames && k + 1 < kBufferRecords;)
        end += input_record(buffer, ++k).frames;
    return input_record(buffer, k).input;
}
void put_recorded_input(std::vector<u8>& chip) {
    for (u32 b = 0; b < kBuffers; b++)
        for (u32 k = 0; k < kBufferRecords; k++) {
            const InputRecord rec = input_record(b, k);
            const u32 at = kRecordedInputInChip + record_buffer(b / 2, b % 2) - kRecordPool + 4 * k;
            chip[at] = u8(rec.flags);
            chip[at + 1] = u8(rec.frames);
            chip[at + 2] = u8(rec.input >> 8);
            chip[at + 3] = u8(rec.input);
        }
}
// Stage 7's background: its paced program, which in its first frame spawns
// a pod among the enemy slots at the point (0, 0), within the lock's reach
// of the player's start, and then waits longer than any road runs; the
// command is the spawn at a point with parameters, under an opcode of the
// background command table.
constexpr u32 kBackgroundCommands = 0x06020A84, kSpawnOpcode = 13, kSpawnAtPointWithParameters = 0x039E;
constexpr u32 kStage7Programs = 0x060E0528, kStage7WaitProgram = 0x060E0A00, kLongWait = 0x7FFF;
constexpr u32 kPod = 0x0602BCD0, kPodKind = 0x83, kEnemySlots = 208, kEnemySlotCount = 48;
constexpr u32 kPodX = 0, kPodY = 0;
// Stage 7's program as its load makes it: its one routine reads only
// zeros, and four bytes of its head are chosen so that the head's CRC-32 is
// the one the board knows it by.
void put_stage_program() {
    std::vector<u8> image(p_arcade_7::module.size, 0);
    u32 at = kStage7WaitProgram - p_arcade_7::module.base;
    const auto put16 = [&](u32 v) {
        image[at++] = u8(v >> 8);
        image[at++] = u8(v);
    };
    for (u32 w : {0x8000 | kSpawnOpcode, kEnemySlots, kEnemySlotCount, kPod >> 16, kPod & 0xFFFF, kPodX,
                  kPodY, 0u, 0u, kLongWait})
        put16(w);
    at = kStage7Programs - p_arcade_7::module.base;
    put16(kStage7WaitProgram >> 16);
    put16(kStage7WaitProgram & 0xFFFF);
    const auto keys = stv_overlay_keys();
    const auto key = std::find_if(keys.begin(), keys.end(), [](const OverlaySignature& k) {
        return k.module_crc == *p_arcade_7::module.crc;
    });
    force_crc(image.data(), 64, key->head_crc, 60);
    for (size_t i = 0; i < image.size(); i++)
        g_board.cartridge[kStageProgramImage + 2 * i + 1] = image[i];
}
constexpr u32 kDrawStates = 32, kDrawRoutine = 0x00070000;
constexpr u32 kVdp1Configuration = 0x0606EEB8, kCharacters = 128, kCharacterTable = 0x00200000;
constexpr u32 kCommands = 96, kGouraudTables = 4, kColourTables = 16;
// The first VDP1 link past the system command, both command lists with
// their gouraud areas and the colour tables.
constexpr u32 kCharacterArea = 4 * (1 + 2 * (kCommands + 4 + kGouraudTables / 4) + kColourTables);

// A long of the cartridge beyond the first chip, by its cache-through
// address.
void cart32(u32 address, u32 v) {
    for (u32 k = 0; k < 4; k++)
        g_board.cartridge[(address & 0x00FFFFFF) + k] = u8(v >> (24 - 8 * k));
}
void cart16(u32 address, u32 v) {
    g_board.cartridge[address & 0x00FFFFFF] = u8(v >> 8);
    g_board.cartridge[(address & 0x00FFFFFF) + 1] = u8(v);
}

// The graphics tables the cartridge's table at 0x22560000 leads to, each
// the least its routines take: every graphics set an empty list; every
// sprite set a group record of its own whose item list names eight
// pictures of its own, each a "PF" pattern of 8 by 8 dots at 4 bits a dot
// (32 bytes taken as they are) with bytes that tell its set and item; of the
// VDP2 items only item 31 holds data, a raw one of 16 bytes; the colour item
// table and the palette directory empty.
constexpr u32 kGraphicsIndex = 0x22560000;
constexpr u32 kSpriteSets = 0x22561000, kGraphicsSets = 0x22561400, kVdp2Items = 0x22561800;
constexpr u32 kEmptyList = 0x22562000, kVdp2ItemData = 0x22562200, kEmptyTable = 0x22563000;
constexpr u32 kSpriteGroups = 0x22570000, kSpriteItems = 0x22571000, kPictures = 0x22580000;
constexpr u32 kGraphicsIndexLongs[] = {kEmptyTable,   kEmptyTable, kSpriteSets,
                                       kGraphicsSets, kEmptyTable, kVdp2Items};
constexpr u32 kSets = 256, kItems = 8, kPictureBytes = 32, kRawItem = 31, kRawItemBytes = 16;
constexpr u32 kRawItemPlace = 0x1000; // in 16-byte units of VDP2 VRAM
u8 picture_byte(u32 set, u32 item, u32 k) {
    return u8((item << 5 | k) ^ set);
}
u8 raw_item_byte(u32 k) {
    return u8(0xA0 + k);
}
void put_graphics_tables() {
    u32 at = kGraphicsIndex;
    for (u32 table : kGraphicsIndexLongs) {
        cart32(at, table);
        at += 4;
    }
    cart32(at, kEmptyTable); // the palette directory
    cart16(kEmptyList, 0xFFFF);
    for (u32 set = 0; set < kSets; set++) {
        const u32 group = kSpriteGroups + 16 * set, items = kSpriteItems + 8 * kItems * set;
        cart32(kSpriteSets + 4 * set, group);
        cart32(kGraphicsSets + 4 * set, kEmptyList);
        cart16(group, 0xFFFF);
        cart32(group + 12, items);
        for (u32 item = 0; item < kItems; item++) {
            const u32 entry = items + 8 * item, picture = kPictures + kPictureBytes * (kItems * set + item);
            cart16(entry, 0x5046); // "PF"
            g_board.cartridge[(entry & 0xFFFFFF) + 2] = 1;
            g_board.cartridge[(entry & 0xFFFFFF) + 3] = 8;
            cart32(entry + 4, picture);
            for (u32 k = 0; k < kPictureBytes; k++)
                g_board.cartridge[(picture & 0xFFFFFF) + k] = picture_byte(set, item, k);
        }
    }
    const u32 raw = kVdp2Items + 8 * kRawItem;
    cart16(raw, 0x4244); // "BD"
    cart16(raw + 2, kRawItemPlace);
    cart32(raw + 4, kVdp2ItemData);
    cart32(kVdp2ItemData, kRawItemBytes);
    for (u32 k = 0; k < kRawItemBytes; k++)
        g_board.cartridge[(kVdp2ItemData & 0xFFFFFF) + 4 + k] = raw_item_byte(k);
}

// The sound banks' area lists: bank b's list holds b + 1 records, each
// naming an area of its own in sound RAM, of which only the last has a
// length, so that banks 0-2 each load their data into area b alone and mark
// its record in the driver's area map; banks 3-15 load and mark none. A
// bank's first data source, in the main program's data, names its data on
// the cartridge.
constexpr u32 kSoundBanks = 16, kLoadingBanks = 3, kBankSources = 0x060759D0, kBankSourceBytes = 128;
constexpr u32 kSoundRam = 0x25A00000;
constexpr u32 area_place(u32 k) {
    return 0x20000 + 0x1000 * k;
}
constexpr u32 area_bytes(u32 bank) {
    return 0x40 * (bank + 1);
}
constexpr u32 bank_data(u32 bank) {
    return 0x00408000 + 0x100 * bank;
}
u8 bank_byte(u32 bank, u32 k) {
    return u8(0x40 * bank + k);
}
void put_sound_banks() {
    u32 at = kGameAreaLists;
    for (u32 bank = 0; bank < kSoundBanks; bank++) {
        for (u32 k = 0; bank < kLoadingBanks && k <= bank; k++) {
            const u32 place = area_place(k), length = k == bank ? area_bytes(bank) : 0;
            for (u32 b : {0x10 + k, place >> 16, place >> 8, place, 0u, length >> 16, length >> 8, length})
                g_board.cartridge[at++] = u8(b);
        }
        g_board.cartridge[at++] = 0xFF;
        for (u32 k = 0; bank < kLoadingBanks && k < area_bytes(bank); k++)
            g_board.cartridge[bank_data(bank) + k] = bank_byte(bank, k);
    }
}
// The areas the banks selected so far have marked, one bit per area record.
u32 marked_areas() {
    u32 marks = 0;
    for (u32 k = 0; k < 8; k++)
        marks |= (rt::ld8(kSoundRam + kAreaMap + 8 * k + 4) >> 7) << k;
    return marks;
}
// Whether a bank's data lies in its area.
bool bank_in_place(u32 bank) {
    for (u32 k = 0; k < area_bytes(bank); k++)
        if (rt::ld8(kSoundRam + area_place(bank) + k) != bank_byte(bank, k)) return false;
    return true;
}

// Slot 0's data: the initial program (header, boot block and its start
// records) and the main program that start record 1 copies to 0x06004000
// from the chip's whole copy. The header, read a byte a word off the odd
// bytes: its signature, the board kind the cabinet accepts, the first
// block's length (the header and the boot block, 4096 bytes, the least the
// cabinet takes) and, in the block's tail, the mask of the board
// configurations it runs on (configuration 0, the blank board's).
void make_cartridge() {
    std::vector<u8> chip(kFirstChipSize, 0);
    const u32 block = p_cartridge_boot::module.base - 0x06004000;
    std::copy_n(kSignatureText, 16, chip.begin());
    std::copy_n(kBoardKindText, 8, chip.begin() + 0x38);
    chip32(chip, 0xE0, block + p_cartridge_boot::module.size); // the initial program's size
    chip[0xF46] = 0x01;
    chip32(chip, 0xE8, 0x06100000);
    chip32(chip, 0xEC, 0x060FE000);
    const u32 record = 0xF10 + 16;
    // The source in the cache-through window, which the firmware copies a
    // long at a time (below it, a byte from each word of the odd bytes).
    chip32(chip, record, 0x22000000 + kWholeChip + kMainInChip);
    chip32(chip, record + 4, p_stv::module.base);
    chip32(chip, record + 8, p_stv::module.size / 4);
    chip32(chip, record + 12, p_stv::module.base);
    // The main program's mode table: each mode's call site, as a distance
    // from the loop's base (modes 6 and 12 share theirs).
    u32 mode = 0;
    for (u32 site : {60, 70, 78, 130, 140, 150, 94, 102, 110, 120, 86, 150, 158, 168})
        main16(chip, 0x06005B80 + 2 * mode++, site);
    // The play handler's sub-state table (modes 6 and 12): each state's
    // distance from its dispatch.
    u32 play_state = 0;
    for (u32 state : {22, 220, 418, 1260, 1378, 1474, 1544, 1732, 1786, 1980})
        main16(chip, 0x06012288 + 2 * play_state++, state);
    // The player control handler's phase table, each body's distance from
    // its dispatch, and the phase a waiting ship enters play by, per stage:
    // play at once.
    u32 phase = 0;
    for (u32 body : {60, 1042, 1104, 1670, 1366, 1404, 1510, 1150, 1188, 1214, 3186})
        main16(chip, 0x06019674 + 2 * phase++, body);
    for (u32 stage = 0; stage < 7; stage++)
        main32(chip, 0x06063CF4 + 4 * stage, 3);
    // The VDP1 library's configuration: 96 commands a frame, 4 gouraud
    // tables, 16 colour tables, 128 characters and 16 priority levels, its
    // tables and both command streams' buffers in low work RAM.
    const u32 vdp1_words[] = {kCommands, kGouraudTables, kColourTables, kCharacters, 16, 0};
    for (u32 k = 0; k < 6; k++)
        data16(chip, kVdp1Configuration + 2 * k, vdp1_words[k]);
    const u32 vdp1_tables[] = {kCharacterTable, 0x00201000, 0x00203000, 0x00204000, 0x00206000, 0x00207000};
    for (u32 k = 0; k < 6; k++)
        data32(chip, kVdp1Configuration + 12 + 4 * k, vdp1_tables[k]);
    // The display list's draw routines by draw state, all one that no
    // module holds, which the run into play stands in for.
    for (u32 state = 0; state < kDrawStates; state++)
        main32(chip, 0x060616B8 + 4 * state, kDrawRoutine);
    // Mode 14's sub-state table: each body's distance from the dispatch.
    u32 sub_state = 0;
    for (u32 body : {80,   730,  924,  1030, 1098, 1246, 1288, 1492, 2078, 2188, 2540, 2582, 2768,
                     2920, 2962, 3264, 3352, 3648, 3730, 3976, 4066, 4348, 4580, 4838, 5012, 5054})
        main16(chip, 0x0604E714 + 2 * sub_state++, body);
    // The start-up's first range of initialised data, from the chip's bytes
    // at kDataInChip as the odd bytes hold them; its second range and both
    // ranges it zeroes empty.
    main32(chip, kDataBase, kLaneBase);
    main32(chip, kDataRange, kLaneBase + kDataInChip);
    main32(chip, kDataRange + 4, kDataStart);
    main32(chip, kDataRange + 8, kDataEnd);
    for (u32 v = 0; v < kRelayCount; v++)
        data32(chip, kRelayTable + 4 * v, kRelays + 6 * v);
    data32(chip, kSlaveStartCells, kSlaveStartVector);
    data32(chip, kSlaveStartCells + 4, kSmpcCommand);
    data32(chip, kSlaveStartCells + 12, kSmpcStatusFlag);
    main16(chip, kSlaveCommands, kSlaveOn << 8 | kSlaveOff);
    for (u32 stage = 0; stage < 6; stage++)
        main16(chip, kDemoShips + 2 * stage, demo_ship(stage) << 8);
    for (u32 play = 0; play < 10; play++)
        main8(chip, kDemoStages + play, demo_stage_index(play));
    for (u32 play = 0; play < 2; play++)
        main8(chip, kStageOrder + demo_stage_index(play), kDemoStage);
    main8(chip, kStageOrder, kDemoStage);
    main32(chip, kStage7Load, kLaneBase + kStageProgramImage);
    main32(chip, kStage7Load + 8, p_arcade_7::module.size);
    main32(chip, kStage7Load + 12, p_arcade_7::module.base);
    put_recorded_input(chip);
    // The ranking screen's picture by the language: the raw item in the
    // Japanese texts of the blank board's settings, an item with no data in
    // the English ones.
    main16(chip, kRankingPictures, kRawItem);
    main16(chip, kRankingPictures + 2, kRawItem - 1);
    // A decision ends each player's choosing.
    main16(chip, kChoosingMasks, 0x1000);
    main16(chip, kChoosingMasks + 2, 0x2000);
    for (u32 ship = 0; ship < 4; ship++)
        main16(chip, kLockCounts + 2 * ship, lock_capacity(ship));
    main16(chip, kBackgroundCommands + 2 * kSpawnOpcode, kSpawnAtPointWithParameters);
    put_weapon_tables(chip);
    put_ship_motion(chip);
    for (u32 bank = 0; bank < kLoadingBanks; bank++)
        data32(chip, kBankSources + kBankSourceBytes * bank, kLaneBase + bank_data(bank));
    // The boot block carries the CRC-32 its record holds; its last long is
    // read by none of its routines.
    force_crc(chip.data() + block, p_cartridge_boot::module.size, *p_cartridge_boot::module.crc);
    g_board.cartridge = arcade::first_chip_area(chip);
    g_board.cartridge.resize(kCartridgeSize, 0);
    // The game's sound driver, which logs its mailbox's loads, and the
    // sound banks' area lists and data.
    const std::vector<u8> driver = make_logging_sound_driver(0x200);
    std::copy(driver.begin(), driver.end(), g_board.cartridge.begin() + kGameDriver);
    put_sound_banks();
    put_graphics_tables();
    put_stage_program();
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
    // goes on from an earlier run in the process).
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

// The main program's first frame: the frame wait at the end of the first
// pass of its first mode, the opening picture's.
constexpr u32 kOpeningPictureFrameWait = 0x06006528;
bool g_first_frame, g_first_frame_seen;
void frame_wait(SH2Context& ctx) {
    if (ctx.pr == kOpeningPictureFrameWait && !g_first_frame_seen) {
        g_first_frame_seen = true;
        g_first_frame = rt::ld8(p_stv::kModeByte) == 3;
    }
    p_stv::f_0605D9CA(ctx);
}
// With no picture for this area, the opening picture hands over to mode 14
// at once, whose set-up ends the run at its first load of a graphics set,
// which comes after the screen's and both video libraries' set-up, the
// layers' priorities and the colour-calculation bits.
struct Mode14SetUp {
    u32 set, mode, sub_mode, camera_z, line_colour_table, back_screen_table, colour_calculation;
    std::vector<u32> graphics_index, priorities;
    std::string sound_loads;
    u32 marked_areas;
    bool banks_in_place; // banks 0 and 1, the banks selected so far
};
std::optional<Mode14SetUp> g_mode14;
constexpr u32 kGraphicsIndexCopy = 0x0608DEF4;
// The priority images: the sprite registers 0-3 two a word, then NBG0 and
// NBG1, NBG2 and NBG3.
constexpr u32 kPriorityImages[] = {0x060D190C, 0x060D190E, 0x060D1914, 0x060D1916};
void graphics_set_load(SH2Context& ctx) {
    g_mode14 = Mode14SetUp{ctx.r[4],
                           rt::ld8(p_stv::kModeByte),
                           rt::ld8(p_stv::kSubModeByte),
                           rt::ld32(p_stv::kCameraX + 8),
                           rt::ld32(0x060D0A2C + 0xA8),
                           rt::ld32(0x060D0A2C + 0xAC),
                           rt::ld16(p_stv::kColourCalculationImage),
                           {},
                           {},
                           describe_sound_loads(logged_sound_loads()),
                           marked_areas(),
                           bank_in_place(0) && bank_in_place(1)};
    for (u32 k = 0; k < 6; k++)
        g_mode14->graphics_index.push_back(rt::ld32(kGraphicsIndexCopy + 4 * k));
    for (u32 image : kPriorityImages)
        g_mode14->priorities.push_back(rt::ld16(image));
    throw RunStop{};
}
// Mode 14's set-up turns the display off just before it sets the
// priorities and clears three colour-calculation bits; those bits are set
// there, so that their clearing shows.
constexpr u32 kCleared = 0x8500;
std::optional<u32> g_colour_calculation_set;
void display_off(SH2Context& ctx) {
    p_stv::f_060110EC(ctx);
    if (rt::ld8(p_stv::kModeByte) == 14 && rt::ld8(p_stv::kSubModeByte) == 0 && !g_colour_calculation_set) {
        g_colour_calculation_set = rt::ld16(p_stv::kColourCalculationImage) | kCleared;
        st16(p_stv::kColourCalculationImage, *g_colour_calculation_set);
    }
}
// The main program is active only from its start on, so its frame wait and
// its set load are stood in for from the first vertical blank its handler
// takes (reached by address from the services' interrupt entry), for the
// rest of the run; a run on into play keeps the set load.
SH2Fn g_frame_wait_stand_in = frame_wait;
bool g_stop_at_set_load = true;
std::optional<RoutineOverride> g_frame_wait, g_set_load, g_display_off;
void game_vblank(SH2Context& ctx) {
    if (!g_frame_wait) {
        g_frame_wait.emplace(0x0605D9CA, g_frame_wait_stand_in);
        if (g_stop_at_set_load) {
            g_set_load.emplace(0x0600DB6A, graphics_set_load);
            g_display_off.emplace(0x060110EC, display_off);
        }
    }
    p_stv::f_06004894(ctx);
}

TEST_F(PowerOn, the_board_runs_from_power_on_through_the_cabinet_and_the_opening_picture_into_mode_14) {
    // Active before the stand-ins are made, so that direct calls find them.
    sh2_activate(&p_firmware::module);
    RoutineOverride sound(0x3EA2, sound_start_up);
    RoutineOverride vblank(0x06004894, game_vblank);
    g_sound_start_ups.clear();
    g_first_frame = g_first_frame_seen = false;
    g_mode14.reset();
    g_colour_calculation_set.reset();
    run(1200);
    g_frame_wait.reset();
    g_set_load.reset();
    g_display_off.reset();
    ASSERT_TRUE(g_first_frame) << "the main program's first frame, in its first mode";
    ASSERT_TRUE(g_mode14) << "mode 14's set-up up to its first graphics set";
    EXPECT_EQ(g_mode14->set, 41u);
    EXPECT_EQ(g_mode14->mode, 14u);
    EXPECT_EQ(g_mode14->sub_mode, 0u) << "the set-up's frame";
    EXPECT_EQ(g_mode14->camera_z, 0x01000000u);
    EXPECT_EQ(g_mode14->line_colour_table, 0x25E6FFFCu);
    EXPECT_EQ(g_mode14->back_screen_table, 0x25E6FFFEu);
    ASSERT_TRUE(g_colour_calculation_set);
    EXPECT_EQ(g_mode14->colour_calculation, *g_colour_calculation_set & ~kCleared)
        << "bits 8, 10 and 15 cleared";
    EXPECT_EQ(g_mode14->priorities, (std::vector<u32>{0x0405, 0x0303, 0x0505, 0x0605}))
        << "sprite registers 0-3 at 5, 4, 3, 3; NBG0-NBG2 at 5, NBG3 at 6";
    EXPECT_EQ(g_mode14->graphics_index,
              std::vector<u32>(std::begin(kGraphicsIndexLongs), std::end(kGraphicsIndexLongs)))
        << "the cartridge's graphics-table pointers";
    EXPECT_EQ(g_mode14->sound_loads, kGameSoundLoads)
        << "the game's sound start-up and mode 14's sound commands";
    EXPECT_EQ(g_mode14->marked_areas, 0x03u) << "the areas of banks 0 and 1";
    EXPECT_TRUE(g_mode14->banks_in_place) << "banks 0 and 1 each in its own area";
    EXPECT_TRUE(ran(p_stv::module, 0x0600D78A)) << "the cartridge's graphics-table pointers taken";
    EXPECT_TRUE(ran(p_stv::module, 0x0605840C)) << "the VDP1 library set up";
    EXPECT_TRUE(ran(p_firmware::module, 0x000031C4)) << "the power-on set-up after the reset";
    EXPECT_EQ(rt::ld32(0x06000780), 0x53454741u) << "the blank EEPROM's settings record rebuilt";
    EXPECT_TRUE(ran(p_cabinet::module, 0x0601270C)) << "the cabinet program's slot scan, found by its place";
    EXPECT_EQ(rt::ld16(0x0600064C) & 0xF, 1u) << "slot 0's header read a byte a word";
    EXPECT_EQ(rt::ld16(0x06000658) & 0xF, 0u) << "slot 0's header and first block accepted";
    std::string name;
    for (u32 k = 0; k < 16; k++)
        name += char(rt::ld8(0x060006C0 + k));
    EXPECT_EQ(name, kSignatureText) << "slot 0's name, from its first block";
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

// The road into play: every frame wait logs the mode and sub-state when
// either has changed, with the frame counter; mode 14's object scene ends
// the run once mode 14 has come by its first opening.
constexpr u32 kFrameCounter = 0x0608DB90;
struct Step {
    u32 mode, sub_state, frame;
};
std::vector<Step> g_road;
// The draw routine of every draw state: logs the record's state and
// pattern, frame by frame.
// The players' ship slots, 14 and 15.
constexpr u32 kPlayerShips = 0x0607C440, kSlotBytes = 192, kPhase = 2;
struct Drawn {
    u32 frame, state, record, pattern;
};
std::vector<Drawn> g_drawn;
bool g_first_play;
u32 g_ship_pattern_drawn; // player 1's ship's pattern as last queued for drawing
void draw_routine(SH2Context& ctx) {
    const u32 record = ctx.r[4];
    if (record == kPlayerShips + 16) g_ship_pattern_drawn = rt::ld16(record + 4);
    if (g_first_play && g_drawn.size() < 4096)
        g_drawn.push_back({rt::ld32(kFrameCounter), rt::ld8(record + 1), record, rt::ld16(record + 4)});
    rts(ctx);
}
// What a frame of the demonstration play holds: the handlers of the
// players' ship slots (14 and 15), the player block's ship and flags words,
// player 1's input source, the ship's picture size, its character's VDP1
// link and character 1's, the bytes at that link in VDP1 memory and those
// where VDP2 item 31 goes, and the sound bank.
constexpr u32 kPlayShown = 2;
struct PlayFrame {
    std::vector<u32> handlers;
    u32 ship_word, flags_word, input_source, picture_bytes, character, character_entry_1;
    std::vector<u8> vdp1_picture, vdp2_item;
    u32 ship = 0, lock_capacity = 0;
    u32 sound_bank = 0;
};
std::optional<PlayFrame> g_play;
constexpr u32 kDemoBank = 1, kSoundBankByte = 0x06075FD1;
std::vector<Step> g_ship_phases; // the ship's phase in the sub-state field
// Both players' current input words at each frame of the first play, by
// its frame counter.
std::vector<std::pair<u32, u32>> g_played;
// A picture's bytes in VDP1 memory at a character's link, and those of a
// ship's own picture, an item of its sprite set (8 + the ship).
std::vector<u8> vdp1_picture(u32 character) {
    std::vector<u8> picture;
    for (u32 k = 0; k < kPictureBytes; k++)
        picture.push_back(u8(rt::ld8(0x25C00000 + 8 * character + k)));
    return picture;
}
std::vector<u8> ship_picture(u32 ship, u32 item) {
    std::vector<u8> picture;
    for (u32 k = 0; k < kPictureBytes; k++)
        picture.push_back(picture_byte(8 + ship, item, k));
    return picture;
}
PlayFrame play_frame() {
    PlayFrame f{{rt::ld32(kPlayerShips + 4), rt::ld32(kPlayerShips + kSlotBytes + 4)},
                rt::ld16(0x060BD9A2),
                rt::ld16(0x060BD9A0),
                rt::ld8(p_stv::kInputSourceMode),
                rt::ld16(kPlayerShips + 50),
                rt::ld16(kPlayerShips + 26),
                rt::ld16(kCharacterTable + 10),
                {},
                {}};
    f.ship = rt::ld8(kShipBytes);
    f.lock_capacity = rt::ld16(p_stv::kLockCapacity);
    f.sound_bank = rt::ld8(kSoundBankByte);
    f.vdp1_picture = vdp1_picture(f.character);
    for (u32 k = 0; k < kRawItemBytes; k++)
        f.vdp2_item.push_back(u8(rt::ld8(0x25E00000 + 16 * kRawItemPlace + k)));
    return f;
}

// What the ranking screen's set-up leaves by its first wait for players:
// the text layer and the plane at 0x25E5C000, each of 64 by 64 cells,
// cleared to blank cells, and its picture item's first bytes copied into
// place.
constexpr u32 kRankingPlane = 0x25E5C000, kPlaneCells = 64 * 64, kBlankCell = 0xCA00;
constexpr u32 kRankingPictureOffset = 0x32000;
struct RankingFrame {
    u32 text_plane;
    std::vector<u32> other_cells; // by plane, the first cell not blank by its number; kPlaneCells for none
    std::vector<u8> picture;
};
std::optional<RankingFrame> g_ranking;
u32 first_other_cell(u32 plane) {
    u32 k = 0;
    while (k < kPlaneCells && rt::ld16(plane + 2 * k) == kBlankCell)
        k++;
    return k;
}
RankingFrame ranking_frame() {
    RankingFrame f{rt::ld32(0x0608DAA8), {}, {}};
    for (u32 plane : {f.text_plane, kRankingPlane})
        f.other_cells.push_back(first_other_cell(plane));
    for (u32 k = 0; k < kRawItemBytes; k++)
        f.picture.push_back(u8(rt::ld8(0x25E00000 + 16 * kRawItemPlace + kRankingPictureOffset + 4 + k)));
    return f;
}

// The first enemy slot, 208, which the pod takes.
constexpr u32 kEnemySlot0 = 0x060855C0;
// Player 1's web-lock entries.
using WebLock = std::tuple<u32, u32, u32>; // kind byte, fired byte, slot
std::vector<WebLock> web_locks() {
    std::vector<WebLock> locks;
    for (u32 k = 0; k < 8; k++) {
        const u32 e = p_stv::kWebLockEntries + 8 * k;
        locks.push_back({rt::ld8(e), rt::ld8(e + 2), rt::ld32(e + 4)});
    }
    return locks;
}
// The demonstration's web locks while its recording holds fire, and once
// it has let go.
const u32 kDemoFireFrames = input_record(2 * kStage7Slot, 0).frames;
std::vector<WebLock> g_demo_locks_held, g_demo_locks_fired;

void road_frame_wait(SH2Context& ctx) {
    const u32 mode = rt::ld8(p_stv::kModeByte), sub_state = rt::ld8(p_stv::kSubModeByte);
    const u32 frame = rt::ld32(kFrameCounter);
    if (g_road.empty() || g_road.back().mode != mode || g_road.back().sub_state != sub_state)
        g_road.push_back({mode, sub_state, frame});
    const auto seen = [](u32 m, u32 s) {
        return std::count_if(g_road.begin(), g_road.end(),
                             [&](const Step& x) { return x.mode == m && x.sub_state == s; });
    };
    g_first_play = mode == 12 && sub_state == 2 && seen(12, 2) == 1;
    if (g_first_play) {
        const u32 phase = rt::ld8(kPlayerShips + kPhase);
        if (g_ship_phases.empty() || g_ship_phases.back().sub_state != phase)
            g_ship_phases.push_back({12, phase, frame});
        if (frame == kPlayShown) g_play = play_frame();
        if (frame == kDemoFireFrames - 10) g_demo_locks_held = web_locks();
        if (frame == kDemoFireFrames + 10) g_demo_locks_fired = web_locks();
        if (frame == g_played.size())
            g_played.push_back({rt::ld16(p_stv::kInputCurrent), rt::ld16(p_stv::kInputCurrent + 2)});
    }
    if (mode == 7 && sub_state == 2 && !g_ranking) g_ranking = ranking_frame();
    if (mode == 14 && sub_state == 6 && seen(14, 3) != 0) throw RunStop{};
    p_stv::f_0605D9CA(ctx);
}

std::string describe(const std::vector<Step>& steps, bool with_mode) {
    std::string text;
    for (const Step& step : steps)
        text += " " + (with_mode ? std::to_string(step.mode) + "." : "") + std::to_string(step.sub_state) +
                "@" + std::to_string(step.frame);
    return text;
}

// The modes and sub-states as the frame waits saw them, each with the frame
// counter at its first wait: the program's set-up and the opening picture
// (mode 3), mode 14 from its set-up through the second opening (sub-state
// 0 takes 4 on the first entry) and every later sub-state to its hand-over,
// whose last frame already reads mode 12; the demonstration play from its
// first frame (the counter starts afresh) until its step count passes 1800;
// the ranking screen (mode 7), since no start was asked for; mode 3 again,
// which hands over to mode 1 this time, the start screen (mode 2), which
// with no player joining goes on to the demonstration play, the ranking
// screen again, and mode 14 a second time, now by the first opening
// (sub-states 1 to 3), up to its object scene.
constexpr char kRoad[] =
    " 0.0@0 3.2@0 14.0@1 14.4@2 14.5@3 14.6@95 14.7@307 14.8@339 14.9@399 14.10@611 14.11@703 14.12@735"
    " 14.13@856 14.14@886 14.15@1036 14.16@1576 14.17@1608 14.18@2238 14.19@2270 14.20@2660 14.21@2692"
    " 14.22@3172 14.23@3236 14.24@3269 14.25@3568 12.0@3598 12.2@0 12.3@1801 7.0@1802 7.2@1803 3.0@2555"
    " 3.2@2556 1.0@2557 1.1@2558 1.3@2679 2.0@2711 2.1@2712 12.0@3314 12.2@0 12.3@1801 7.0@1802 7.2@1803"
    " 3.0@2555 3.2@2556 14.0@2557 14.1@2558 14.2@2560 14.3@2652 14.6@2813";

TEST_F(PowerOn, the_board_runs_the_attract_sequence_and_the_demonstration_play_round_to_mode_14_again) {
    sh2_activate(&p_firmware::module);
    RoutineOverride vblank(0x06004894, game_vblank);
    RoutineOverride draw(kDrawRoutine, draw_routine);
    g_drawn.clear();
    g_road.clear();
    g_ship_phases.clear();
    g_played.clear();
    g_demo_locks_held.clear();
    g_demo_locks_fired.clear();
    g_play.reset();
    g_ranking.reset();
    g_frame_wait_stand_in = road_frame_wait;
    g_stop_at_set_load = false;
    run(16000);
    g_frame_wait.reset();
    g_frame_wait_stand_in = frame_wait;
    g_stop_at_set_load = true;
    EXPECT_EQ(describe(g_road, true), kRoad);

    // The demonstration play, of stage 7: player 1's ship in slot 14, which
    // enters by its flight in from a start point by the camera that the
    // stage's set-up has placed, and is in play from frame 33; player 2,
    // whose ship byte is 0, stays out (ship word bits 5 and 6). Item 1 (its
    // pattern word at the load) of the ship's own sprite set went into
    // character 1, whose VDP1 memory the picture copy then fills with the
    // picture of its pattern, item 0.
    EXPECT_TRUE(ran(p_arcade_7::module, p_arcade_7::module.base)) << "stage 7's program loaded and set up";
    EXPECT_EQ(describe(g_ship_phases, false), " 0@0 2@1 3@33");
    ASSERT_TRUE(g_play) << "frame " << kPlayShown << " of the demonstration play";
    EXPECT_EQ(g_play->handlers, (std::vector<u32>{0x060195A0, 0}));
    EXPECT_EQ(g_play->ship_word & 0x0070, 0x0060u) << "player 1 in play, player 2 not";
    EXPECT_NE(g_play->flags_word & 0x0080, 0u) << "demonstration play";
    EXPECT_EQ(g_play->input_source, 2u) << "player 1 on recorded input";
    EXPECT_EQ(g_play->ship, demo_ship(demo_stage_index(0))) << "the first demonstration's stage's ship";
    EXPECT_EQ(g_play->lock_capacity, lock_capacity(demo_ship(demo_stage_index(0)))) << "that ship's own";
    EXPECT_EQ(g_play->sound_bank, kDemoBank) << "the demonstration's own sound bank, not mode 14's";
    // Both players' input, played from stage 7's slot of the records from
    // the first frame on: each frame holds the record its run has reached.
    ASSERT_EQ(g_played.size(), 1801u) << "every frame of the first demonstration play";
    for (u32 p = 0; p < 2; p++) {
        SCOPED_TRACE(testing::Message() << "player " << p + 1);
        for (u32 n = 1; n < g_played.size(); n++) {
            const u32 played = p == 0 ? g_played[n].first : g_played[n].second;
            if (played == played_input(2 * kStage7Slot + p, n - 1)) continue;
            ADD_FAILURE() << "frame " << n << ": " << played << ", not "
                          << played_input(2 * kStage7Slot + p, n - 1);
            break;
        }
    }
    EXPECT_EQ(g_play->picture_bytes, kPictureBytes);
    EXPECT_EQ(g_play->character, g_play->character_entry_1) << "the ship's character is character 1";
    EXPECT_GE(g_play->character, kCharacterArea) << "in the character area, past the command lists";
    EXPECT_EQ(g_play->vdp1_picture, ship_picture(g_play->ship, 0)) << "the ship's own picture in VDP1 memory";
    std::vector<u8> raw;
    for (u32 k = 0; k < kRawItemBytes; k++)
        raw.push_back(raw_item_byte(k));
    EXPECT_EQ(g_play->vdp2_item, raw) << "mode 14's first VDP2 item in VDP2 memory";
    // The first frames draw the ship and the pod that stage 7's background
    // spawns: the ship's sprite record (slot 14 + 16) queued at perspective
    // scale with its first pattern from the frame after its set-up on, and
    // the pod's (slot 208 + 16) with its own pattern.
    std::string drawn;
    for (const Drawn& d : g_drawn)
        if (d.frame < 4)
            drawn += " " + std::to_string(d.frame) + ":" + std::to_string(d.state) + "/" +
                     std::to_string(d.record - kPlayerShips) + "/" + std::to_string(d.pattern);
    EXPECT_EQ(drawn, " 2:1/16/1 2:2/37264/249 3:1/16/1 3:2/37264/249");
    // The recording's fire held locks the pod as the pad's does, and its
    // release fires the lock.
    std::vector<WebLock> locks(8, {0, 0, 0});
    locks[0] = {kPodKind, 0, kEnemySlot0};
    EXPECT_EQ(g_demo_locks_held, locks) << "the demonstration's web locks, fire held";
    locks[0] = {kPodKind, 0xFF, kEnemySlot0};
    EXPECT_EQ(g_demo_locks_fired, locks) << "the demonstration's web locks, fire let go";

    // The ranking screen after the demonstration play: its picture is
    // item 31, of which the copy takes the first bytes, the raw item's
    // length long among them.
    ASSERT_TRUE(g_ranking) << "the ranking screen's wait for players";
    EXPECT_EQ(g_ranking->text_plane, 0x25E72000u);
    EXPECT_EQ(g_ranking->other_cells, std::vector<u32>(2, kPlaneCells)) << "both planes blank in every cell";
    EXPECT_EQ(g_ranking->picture, raw) << "the picture item's bytes at its place + 0x32000";
}

// A player's own game: a coin and Start on the opening picture, Start on
// the start screen once the coin has given a credit, the cursor on to the
// second ship and A on the ship selection, and Start in its closing window;
// then play on the pad in stage 7, the lever held right throughout and the
// fire button (A) held down for the first second, then let go. Each press
// is held for two vertical blanks from the blank after the frame that shows
// what it answers; the coin is the X button, which the board wires to the
// first coin switch.
constexpr u32 kCreditRecord = 0x0608DBC4, kModeTimer = 0x0608DA84;
constexpr u32 kShipWord = 0x060BD9A2, kInputWords = 0x060C1AF6;
constexpr u16 kPadStart = 0x0800, kPadA = 0x0400, kPadRight = 0x8000, kPadCoin = 0x0040;
constexpr u32 kChosenShip = 2, kReleaseFrame = 60, kPlayerPlayFrames = 240, kPlayCameraMode = 1;
constexpr u32 kChargedFlag = 0x4000; // of the ship's flags word
void press(u16 buttons, u64 held = 2) {
    smpc_steer({{0, 0, buttons}, {held, 0, 0}}, sat_vblanks() + 1);
}
// A lock-on shot's slot: its handler, the ship that launched it, its
// web-lock entry and target, its launch index, player and count of the
// volley's locks, its hit phase and flags, its countdown, its bend offsets
// and its position.
struct LockShot {
    u32 slot, handler, parent, entry, target, launch_index, player, launch_count, hit_phase, hit_flags, count;
    i32 bend_x, bend_y;
    std::vector<u32> position;
};
// What a frame of the player's play holds: the ship bytes and word, the
// flags word, the input source and player 1's input words, the ship's
// handler, lock capacity and picture, its weapon's words, web locks and
// lock bytes, the volley's count, the charge, the ship's recovery timer,
// flags, owner byte, position, speed, x velocity, bank index and pattern,
// the pattern last queued for its sprite, and the lock-on shots.
struct PlayerFrame {
    u32 ship, ship_word, flags_word, input_source, input_word, ship_handler, lock_capacity;
    std::vector<u8> vdp1_picture;
    u32 weapon_kind, charge_threshold, lock_interval;
    std::vector<WebLock> locks;  // player 1's web-lock entries
    std::vector<u32> lock_bytes; // by enemy slot
    u32 launch_count, charge, ship_timer, ship_flags, ship_owner;
    std::vector<u32> ship_position;
    u32 speed, velocity_x, bank_index, pattern, pattern_drawn;
    std::vector<LockShot> shots; // the live slots of player 1's shot range
};
std::vector<u32> position_of(u32 slot) {
    return {rt::ld32(slot + 52), rt::ld32(slot + 56), rt::ld32(slot + 60)};
}
std::vector<LockShot> lock_shots() {
    std::vector<LockShot> shots;
    for (u32 n = 0; n < 24; n++) {
        const u32 s = p_stv::kObjectTable + kSlotBytes * (kShotRangeFirst[0] + n);
        if (rt::ld8(s) == 0) continue;
        shots.push_back({kShotRangeFirst[0] + n, rt::ld32(s + 4), rt::ld32(s + 8), rt::ld32(s + 0x88),
                         rt::ld32(s + 12), rt::ld16(s + 0x72), rt::ld16(s + 0x74), rt::ld8(s + 0x9C),
                         rt::ld16(s + 0x7C), rt::ld8(s + 0x90), rt::ld16(s + 0x7A), i16(rt::ld16(s + 90)),
                         i16(rt::ld16(s + 92)), position_of(s)});
    }
    return shots;
}
std::vector<u32> lock_bytes() {
    std::vector<u32> bytes;
    for (u32 k = 0; k < kEnemySlotCount; k++)
        bytes.push_back(rt::ld8(p_stv::weapons::kLockBytes + k));
    return bytes;
}
PlayerFrame player_play_frame() {
    return {rt::ld8(kShipBytes),
            rt::ld16(kShipWord),
            rt::ld16(0x060BD9A0),
            rt::ld8(p_stv::kInputSourceMode),
            rt::ld16(kInputWords),
            rt::ld32(kPlayerShips + 4),
            rt::ld16(p_stv::kLockCapacity),
            vdp1_picture(rt::ld16(kPlayerShips + 26)),
            rt::ld16(p_stv::kWeaponKind),
            rt::ld16(p_stv::kLockChargeThreshold),
            rt::ld16(p_stv::kLockInterval),
            web_locks(),
            lock_bytes(),
            rt::ld8(p_stv::kLockLaunchCount),
            rt::ld16(p_stv::kLockCharge),
            rt::ld16(kPlayerShips + 0x7A),
            rt::ld16(kPlayerShips + 0x80),
            rt::ld8(kPlayerShips + 0x90),
            position_of(kPlayerShips),
            rt::ld16(kPlayerShips + 0x58),
            rt::ld32(kPlayerShips + 0x40),
            rt::ld16(kPlayerShips + 0x5C),
            rt::ld16(kPlayerShips + 20),
            g_ship_pattern_drawn,
            lock_shots()};
}
// The modes and sub-states of a player's road: the opening picture and the
// attract sequence, which the coin's credit ends, the start screen, the ship
// selection and play.
constexpr char kPlayerRoad[] = " 0.0@0 3.2@0 14.0@1 14.4@2 14.5@3 2.0@5 2.1@6 10.0@17 10.1@18 6.0@40 6.2@0";
struct PlayerRoad {
    std::vector<u32> pressed; // the steps each press answered
    u32 play_frames = 0;
    PlayerFrame start{}, locked{}, launched{}, before_end{}, end{};
    std::vector<u32> charges, xs; // the charge and the ship's x at each frame of play
    std::vector<bool> charged;    // the ship's charged flag at each frame of play
};
PlayerRoad g_player;
bool press_once(u32 step, u16 buttons, u64 held = 2) {
    if (std::count(g_player.pressed.begin(), g_player.pressed.end(), step) != 0) return false;
    g_player.pressed.push_back(step);
    press(buttons, held);
    return true;
}
void player_frame_wait(SH2Context& ctx) {
    const u32 mode = rt::ld8(p_stv::kModeByte), sub_state = rt::ld8(p_stv::kSubModeByte);
    const u32 frame = rt::ld32(kFrameCounter);
    if (g_road.empty() || g_road.back().mode != mode || g_road.back().sub_state != sub_state)
        g_road.push_back({mode, sub_state, frame});
    if (mode == 14) press_once(1, kPadCoin);
    if (mode == 2 && sub_state == 1 && rt::ld8(kCreditRecord + 3) == 2) press_once(3, kPadStart);
    if (mode == 10 && sub_state == 1) {
        const i32 timer = i32(rt::ld32(kModeTimer));
        // Player 1's web-lock entries as an earlier play may leave them,
        // all of them taken, for the game's start to free.
        if (timer == 590)
            for (u32 k = 0; k < 8; k++)
                st8(p_stv::kWebLockEntries + 8 * k, kPodKind);
        if (timer == 590) press_once(4, kPadRight);
        if (timer == 580) press_once(5, kPadA);
        if (timer < 0) press_once(6, kPadStart);
    }
    if (mode == 6 && sub_state == 2) {
        const u32 n = g_player.play_frames++;
        g_player.charges.push_back(rt::ld16(p_stv::kLockCharge));
        g_player.xs.push_back(rt::ld32(kPlayerShips + 52));
        g_player.charged.push_back((rt::ld16(kPlayerShips + 0x80) & kChargedFlag) != 0);
        if (n == 0) {
            g_player.start = player_play_frame();
            smpc_steer({{0, 0, u16(kPadRight | kPadA)},
                        {kReleaseFrame, 0, kPadRight},
                        {kPlayerPlayFrames + 2, 0, 0}},
                       sat_vblanks() + 1);
        }
        if (n == kReleaseFrame) g_player.locked = player_play_frame();
        if (n == kReleaseFrame + 1) g_player.launched = player_play_frame();
        if (n + 2 == kPlayerPlayFrames) g_player.before_end = player_play_frame();
        if (g_player.play_frames == kPlayerPlayFrames) {
            g_player.end = player_play_frame();
            throw RunStop{};
        }
    }
    p_stv::f_0605D9CA(ctx);
}

TEST_F(PowerOn, a_player_puts_in_a_coin_starts_a_game_chooses_a_ship_and_plays_the_first_stage_on_the_pad) {
    sh2_activate(&p_firmware::module);
    RoutineOverride vblank(0x06004894, game_vblank);
    RoutineOverride draw(kDrawRoutine, draw_routine);
    g_road.clear();
    g_player = PlayerRoad{};
    g_frame_wait_stand_in = player_frame_wait;
    g_stop_at_set_load = false;
    run(12000);
    g_frame_wait.reset();
    g_frame_wait_stand_in = frame_wait;
    g_stop_at_set_load = true;
    g_smpc_script = SmpcScript{};
    EXPECT_EQ(describe(g_road, true), kPlayerRoad);
    ASSERT_EQ(g_player.play_frames, kPlayerPlayFrames) << "the player's first seconds of play";
    EXPECT_EQ(g_player.start.ship, kChosenShip);
    EXPECT_EQ(g_player.start.ship_word & 0x0030, 0x0020u) << "player 1 in play, player 2 not";
    EXPECT_EQ(g_player.start.flags_word & 0x0880, 0x0800u) << "a game started from the ship selection";
    EXPECT_EQ(g_player.start.input_source, 0u) << "the pads";
    EXPECT_EQ(g_player.start.ship_handler, 0x060195A0u);
    EXPECT_EQ(g_player.locked.input_word, 0x41u) << "the held pad's Right and fire";
    EXPECT_EQ(g_player.end.input_word, 0x40u) << "the held pad's Right, fire let go";
    EXPECT_EQ(g_player.end.ship_handler, 0x060195A0u);
    EXPECT_EQ(g_player.end.lock_capacity, lock_capacity(kChosenShip)) << "the chosen ship's own";
    EXPECT_EQ(g_player.end.vdp1_picture, ship_picture(kChosenShip, bank_pattern(8)))
        << "the chosen ship's own picture, fully banked, in VDP1 memory";
    // The fire button held charges the ship's own weapon, its first mode's
    // kind, past that kind's threshold; its web then takes the pod, the one
    // lockable enemy, into its first entry and holds it there, its lock byte
    // set anew each frame, so that no later entry takes it again.
    const u32 kind = kShipKinds[kChosenShip][0];
    EXPECT_EQ(g_player.locked.weapon_kind, kind);
    EXPECT_EQ(g_player.locked.charge_threshold, charge_threshold(kind));
    EXPECT_EQ(g_player.locked.lock_interval, lock_interval(kChosenShip));
    // The charge rises by the kind's own rate in each frame of fire held,
    // from the ship's first frame in play up to the release.
    u32 rising = 0;
    for (u32 n = 1; n <= kReleaseFrame; n++) {
        const u32 charge = g_player.charges[n], before = g_player.charges[n - 1];
        if (charge == 0 && rising == 0) continue;
        if (charge != before + charge_rate(kind)) {
            ADD_FAILURE() << "play frame " << n << " took the charge from " << before << " to " << charge;
            break;
        }
        rising++;
    }
    EXPECT_GE(rising, 20u) << "the frames the charge rose in";
    // The kind's rate divides its threshold, so that the charge meets it
    // exactly: the weapon counts as charged only from the frame after, once
    // the charge is above it.
    static_assert(charge_threshold(kind) % charge_rate(kind) == 0);
    const auto at_threshold =
        std::find(g_player.charges.begin(), g_player.charges.end(), charge_threshold(kind));
    ASSERT_NE(at_threshold, g_player.charges.end()) << "a frame whose charge is the threshold";
    const size_t met_at = size_t(at_threshold - g_player.charges.begin());
    ASSERT_LT(met_at + 1, g_player.charged.size());
    EXPECT_FALSE(g_player.charged[met_at]) << "play frame " << met_at << ", the charge at the threshold";
    EXPECT_TRUE(g_player.charged[met_at + 1]) << "play frame " << met_at + 1 << ", the charge above it";
    std::vector<WebLock> locks(8, {0, 0, 0});
    locks[0] = {kPodKind, 0, kEnemySlot0};
    EXPECT_EQ(g_player.locked.locks, locks) << "player 1's web-lock entries, fire held";
    std::vector<u32> held(kEnemySlotCount, 0);
    held[0] = 0xFF;
    EXPECT_EQ(g_player.locked.lock_bytes, held) << "the enemy slots' lock bytes, fire held";
    EXPECT_TRUE(g_player.locked.shots.empty()) << "no lock-on shot while fire is held";

    // Letting go of fire launches the volley: one lock-on shot for the one
    // lock taken, the weapon kind's own (the lock-on beam of kind 1), in the
    // first slot of player 1's range, started at the ship and linked to the
    // entry, whose target its first frame takes; the entry counts as fired
    // and the pod's lock byte stays. The ship recovers for the kind's own
    // time, its lock-on closing, and the charge starts again from 0.
    EXPECT_EQ(g_player.launched.launch_count, 1u) << "the volley's waiting locks";
    ASSERT_EQ(g_player.launched.shots.size(), 1u) << "one lock-on shot for the one lock";
    const LockShot& shot = g_player.launched.shots[0];
    EXPECT_EQ(shot.slot, kShotRangeFirst[0]);
    EXPECT_EQ(shot.handler, 0x0601C506u) << "the lock-on beam, weapon kind 1's shot";
    EXPECT_EQ(shot.parent, kPlayerShips);
    EXPECT_EQ(shot.entry, p_stv::kWebLockEntries);
    EXPECT_EQ(shot.target, kEnemySlot0) << "the entry's target, the pod";
    EXPECT_EQ(shot.launch_index, 0u);
    EXPECT_EQ(shot.player, 0u);
    EXPECT_EQ(shot.launch_count, 1u);
    EXPECT_EQ(shot.hit_phase, 0u) << "the entry's index";
    EXPECT_EQ(shot.hit_flags, (g_player.launched.ship_owner & 3) | 0x0C);
    EXPECT_EQ(shot.count, 60u) << "the beam's hold, begun";
    EXPECT_EQ(std::make_pair(shot.bend_x, shot.bend_y), std::make_pair(bend_x(0), bend_y(0)))
        << "the bend offsets of launch index 0";
    EXPECT_EQ(shot.position, g_player.launched.ship_position) << "started at the ship";
    locks[0] = {kPodKind, 0xFF, kEnemySlot0};
    EXPECT_EQ(g_player.launched.locks, locks) << "player 1's web-lock entries after the launch";
    EXPECT_EQ(g_player.launched.lock_bytes, held) << "the enemy slots' lock bytes after the launch";
    EXPECT_EQ(g_player.launched.ship_timer, recovery(kind)) << "the weapon kind's own recovery";
    EXPECT_EQ(g_player.launched.ship_flags & 0x0800, 0x0800u) << "the lock-on closes";
    EXPECT_EQ(g_player.launched.charge, 0u);
    // The beam holds the pod for its 60 frames and then gives the lock
    // back: the entry is free again, and the shot's slot is free once its
    // release has run out.
    locks[0] = {0, 0xFF, kEnemySlot0};
    EXPECT_EQ(g_player.end.locks, locks) << "player 1's web-lock entries once the beam is done";
    EXPECT_TRUE(g_player.end.shots.empty()) << "the shot's slot freed";

    // Right held moves the ship by its own speed times the sine of a
    // quarter turn each frame up to the x maximum of its camera mode's
    // bounds (mode 1 in play), which it meets and then stays at, and banks
    // it fully, the pattern of that roll angle queued for its sprite.
    EXPECT_EQ(g_player.end.speed, ship_speed(kChosenShip)) << "the chosen ship's own speed";
    EXPECT_EQ(g_player.end.velocity_x, ship_speed(kChosenShip) << 8);
    const i32 x_max = ship_bound(kPlayCameraMode, 1);
    const auto met = std::find(g_player.xs.begin(), g_player.xs.end(), u32(x_max));
    ASSERT_NE(met, g_player.xs.end()) << "the ship meets its x maximum";
    ASSERT_NE(met, g_player.xs.begin());
    EXPECT_GT(i32(met[-1] + g_player.end.velocity_x), x_max) << "its last step would have passed it";
    EXPECT_LT(u32(met - g_player.xs.begin()), kPlayerPlayFrames - 20) << "met within the play's frames";
    EXPECT_EQ(std::count(met, g_player.xs.end(), u32(x_max)), g_player.xs.end() - met)
        << "the ship stays at its x maximum";
    EXPECT_EQ(g_player.end.ship_position[1], g_player.before_end.ship_position[1]) << "the ship's y";
    EXPECT_EQ(g_player.end.bank_index, 8u) << "the full bank";
    EXPECT_EQ(g_player.end.pattern, bank_pattern(8) + 1);
    EXPECT_EQ(g_player.end.pattern_drawn, bank_pattern(8) + 1)
        << "the banked pattern queued for the ship's sprite";
}

// The test switch, held from power-on until the firmware has handed the
// board to the cabinet's menu, as a player lets go of it once the menu is up.
bool g_menu_entered;
u16 test_switch(int pad) {
    return pad == 0 && !g_menu_entered ? 0x0008 : 0;
}
// The menu's first page ends the run: the wait at the end of its first pass,
// once its vertical blank has brought the page to the VDP2.
constexpr u32 kMenuPassWait = 0x06011228;
bool g_menu_page;
void cabinet_wait(SH2Context& ctx) {
    const bool first_pass_ends = ctx.pr == kMenuPassWait;
    p_cabinet::f_0601547E(ctx);
    if (first_pass_ends) {
        g_menu_page = true;
        throw RunStop{};
    }
}
// The firmware jumps to the menu by address; the cabinet program is active
// by then (the slot scan found it), so its wait is stood in for from here.
std::optional<RoutineOverride> g_cabinet_wait;
void menu_entry(SH2Context& ctx) {
    g_menu_entered = true;
    g_cabinet_wait.emplace(0x0601547E, cabinet_wait);
    p_cabinet::f_060110C8(ctx);
}

// A cell of the cabinet pages' text plane in VDP2 VRAM, by column and row.
u32 text_cell(u32 column, u32 row) {
    return rt::ld16(0x25E62000 + 128 * row + 2 * column);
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
