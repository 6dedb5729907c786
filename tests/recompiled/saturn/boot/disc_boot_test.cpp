// The Saturn program from the disc's boot, as a whole program: a made-up disc
// whose game program carries the recorded CRC-32, booted by the BIOS services
// and run by the machine loop through the opening screen and the stage 7
// overlay's mode-15 screen into play on recorded input, and on through the
// ranking, opening and title screens into the second such play. A call that
// meets an address nothing answers ends the run with a fatal stop, and so
// fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons_memory.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/module.h"
#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/mmio.h"
#include "runtime/core/registry.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/smpc_script.h"
#include "tests/devices/bios/bios_fixture.h"
#include "tests/recompiled/saturn/mnk/c_runtime/shift_tables.h"
#include "tests/support/forced_crc.h"
#include "tests/support/logging_sound_driver.h"

namespace {
using namespace biostest;

// The game program's image, by SH-2 address once loaded. Each byte is put
// once: a table or text laid across another ends the test at once.
class Program {
  public:
    Program() : image_(p_mnk::module.size, 0), put_(p_mnk::module.size, false) {}
    void put8(u32 address, u32 v) {
        const size_t at = address - p_mnk::module.base;
        if (put_.at(at)) throw std::logic_error("the image's byte at " + hex(address) + " is put twice");
        put_[at] = true;
        image_[at] = u8(v);
    }
    void put16(u32 address, u32 v) {
        put8(address, v >> 8);
        put8(address + 1, v);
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
    static std::string hex(u32 v) {
        char text[12];
        std::snprintf(text, sizeof text, "%08X", v);
        return text;
    }
    std::vector<u8> image_;
    std::vector<bool> put_;
};

constexpr u32 kLongCopyEntryTable = 0x06057BA4;
constexpr u32 kRelayAddressTable = 0x0607AE10, kRelayStubs = 0x060574B8;
constexpr u32 kDriverFileName = 0x06072276, kAreaListFileName = 0x06072281;
constexpr u32 kBankFiles = 0x0607A880, kBankFileNames = 0x06072290, kBanks = 16;
constexpr char kDriverFile[] = "SDRV.BIN", kAreaListFile[] = "SAREA.BIN";
// Every bank's file by name; the disc holds those of the banks the roads
// select: 0 and 1 at the start-up, and the stage's.
std::string bank_file(u32 bank) {
    return "SBANK" + std::to_string(bank) + ".BIN";
}
constexpr u32 kStageBank = 2, kDemoBank = 1;
std::vector<u8> bank_bytes(u32 bank) {
    return pattern(0x100, int(20 + bank));
}
constexpr u32 kBankData = 0x25A0B000, kAreaRecords = 0x25A00500;

// The banks' area lists: bank b's list holds b + 1 records, of which only
// the last has a length, so that each bank marks the area record b alone;
// banks 3 to 15 mark none.
std::vector<u8> make_area_lists() {
    std::vector<u8> lists;
    for (u32 bank = 0; bank < kBanks; bank++) {
        for (u32 k = 0; bank < 3 && k <= bank; k++) {
            const u32 length = k == bank ? 0x100 * (bank + 1) : 0;
            for (u8 b :
                 {u8(0x10 + k), u8(0), u8(0), u8(0), u8(0x40), u8(length >> 16), u8(length >> 8), u8(length)})
                lists.push_back(b);
        }
        lists.push_back(0xFF);
    }
    return lists;
}
// The areas the banks selected so far have marked, one bit per area record.
u32 marked_areas() {
    u32 marks = 0;
    for (u32 k = 0; k < 8; k++)
        marks |= (rt::ld8(kAreaRecords + 8 * k + 4) >> 7) << k;
    return marks;
}
bool bank_in_place(u32 bank) {
    const std::vector<u8> bytes = bank_bytes(bank);
    for (u32 k = 0; k < bytes.size(); k++)
        if (rt::ld8(kBankData + k) != bytes[k]) return false;
    return true;
}

constexpr u32 kSettingsFileName = 0x060693B8, kScoresFileName = 0x060693CF;
constexpr u32 kGraphicsIndexName = 0x0606A538, kVdp2FileName = 0x060696F0, kPictureFileName = 0x060697B4;
// The graphics index file's name has the eight bytes up to the draw routine
// table.
constexpr char kGraphicsIndexFile[] = "SIX.BIN", kVdp2File[] = "SVDP2.BIN", kPictureFile[] = "SPIC.BIN";

// The graphics index file as it lies from low work RAM 0x002FD000: its
// item tables all zero (no item has a kind, so none loads anything); every
// palette set the empty list, and every sprite set but the players' ships'
// one shared record that loads nothing (its first item ends the list) but
// whose item table holds 32 items, each an 8-by-8 picture of stored 4-bit
// pixels of its own, which is what the objects that take an item of their
// set's first record find. Each player's ship set (9 and 10) has a record
// of its own, whose item table names the shared pictures in an order of its
// own. The ships' palettes, one for each ship, lie in the palette table.
constexpr u32 kIndexFile = 0x002FD000, kPaletteSetTable = 0x002FD800, kSpriteSetTable = 0x002FF000;
constexpr u32 kSharedLists = 0x002FE800, kObjectGraphicsTable = 0x002FF400;
constexpr u32 kEmptyPaletteList = kSharedLists, kSharedSpriteRecord = kSharedLists + 8;
constexpr u32 kSharedItemTable = kSharedSpriteRecord + 16, kSharedItems = 32;
constexpr u32 kSharedPictures = kSharedItemTable + 8 * kSharedItems;
// "PF": one unit of 8 pixels wide, 8 lines high, 4 bits a pixel.
constexpr u32 kStoredPixels4 = 0x5046, kSharedPictureSize = 0x0108, kSharedPictureBytes = 8 * 8 / 2;
u8 picture_byte(u32 picture, u32 k) {
    return u8(picture << 3 | (k % 7 + 1));
}
// The ships' sets by player, each a record whose first item ends the list,
// as the shared record's does, then its item table: player p's item k names
// the shared picture ship_picture(p, k).
constexpr u32 kShipSets[2] = {9, 10}, kShipSetItems = 17;
constexpr u32 kShipSetRecords = kSharedPictures + kSharedPictureBytes * kSharedItems;
constexpr u32 kShipSetBytes = 16 + 8 * kShipSetItems;
constexpr u32 ship_set_record(u32 player) {
    return kShipSetRecords + kShipSetBytes * player;
}
constexpr u32 ship_picture(u32 player, u32 item) {
    return player == 0 ? 31 - item : item + 1;
}
// Player 1's ship items name copies of their pictures that the game program
// carries in high work RAM, as a player's disc may place them: the pattern
// copy reaches them by SCU DMA, where it copies the index file's own by CPU.
// They lie in the test menu's code, which no road runs.
constexpr u32 kCarriedShipPictures = 0x06009200;
constexpr u32 carried_ship_picture(u32 item) {
    return kCarriedShipPictures + kSharedPictureBytes * item;
}
// The stage set-up's set (3), the one set a road loads: a record that loads
// two items of a table of its own into characters 48 and 49, and the end
// mark.
constexpr u32 kStageSet = 3, kStageSetRecord = ship_set_record(2), kStageSetItems = kStageSetRecord + 20;
constexpr u32 kStageCharacter = 48, kStageSetLoads = 2;
constexpr u32 stage_picture(u32 item) {
    return 12 + 8 * item;
}
static_assert(kStageSetItems + 8 * kStageSetLoads <= kSpriteSetTable);
// Each ship's palette (entry 0x56 + 2 × (ship - 1)) holds 3 + ship colours
// of its own, followed by one more that is not part of it.
constexpr u32 kPaletteTable = kIndexFile, kShipPaletteColours = 0x002FD300;
constexpr u32 ship_palette(u32 ship) {
    return 0x56 + 2 * (ship - 1);
}
constexpr u32 ship_colours(u32 ship) {
    return 3 + ship;
}
constexpr u32 ship_colour_data(u32 ship) {
    return kShipPaletteColours + 0x20 * ship;
}
constexpr u16 ship_colour(u32 ship, u32 k) {
    return u16(0x8000 | ship << 10 | k << 5 | (ship + k));
}
// "BD": a raw item, its length long and its bytes; the place in 16-byte
// units of VDP2 VRAM. The ranking screen's picture lies in the palette
// table, which no palette set names, so that the screen's copies of its
// first 7 KiB stay in the file.
constexpr u32 kVdp2ItemTable = 0x002FF800, kRawItemTag = 0x4244;
constexpr u32 kRankingPictureItem = 103, kRankingPicturePlace = 0x1000;
constexpr u32 kRankingPictureData = 0x002FD100, kRankingPictureBytes = 16;
u8 ranking_picture_byte(u32 k) {
    return u8(0xB0 + k);
}
std::vector<u8> make_graphics_index() {
    std::vector<u8> index(0x3000, 0);
    const auto put16 = [&](u32 address, u32 v) {
        index.at(address - kIndexFile) = u8(v >> 8);
        index.at(address - kIndexFile + 1) = u8(v);
    };
    const auto put32 = [&](u32 address, u32 v) {
        put16(address, v >> 16);
        put16(address + 2, v);
    };
    for (u32 at = kPaletteSetTable; at < kSharedLists; at += 4)
        put32(at, kEmptyPaletteList);
    for (u32 at = kSpriteSetTable; at < kObjectGraphicsTable; at += 4)
        put32(at, kSharedSpriteRecord);
    put16(kEmptyPaletteList, 0xFFFF);
    const auto put_item_at = [&](u32 item, u32 pixels) {
        put16(item, kStoredPixels4);
        put16(item + 2, kSharedPictureSize);
        put32(item + 4, pixels);
    };
    const auto put_item = [&](u32 item, u32 picture) {
        put_item_at(item, kSharedPictures + kSharedPictureBytes * picture);
    };
    put16(kSharedSpriteRecord, 0xFFFF);
    put32(kSharedSpriteRecord + 12, kSharedItemTable);
    for (u32 k = 0; k < kSharedItems; k++) {
        put_item(kSharedItemTable + 8 * k, k);
        for (u32 b = 0; b < kSharedPictureBytes; b++)
            index.at(kSharedPictures + kSharedPictureBytes * k + b - kIndexFile) = picture_byte(k, b);
    }
    for (u32 player = 0; player < 2; player++) {
        const u32 record = ship_set_record(player), items = record + 16;
        put32(kSpriteSetTable + 4 * kShipSets[player], record);
        put16(record, 0xFFFF);
        put32(record + 12, items);
        for (u32 k = 0; k < kShipSetItems; k++) {
            if (player == 0)
                put_item_at(items + 8 * k, carried_ship_picture(k));
            else
                put_item(items + 8 * k, ship_picture(player, k));
        }
    }
    put32(kSpriteSetTable + 4 * kStageSet, kStageSetRecord);
    put16(kStageSetRecord + 2, 1);
    put16(kStageSetRecord + 4, kStageCharacter);
    put16(kStageSetRecord + 6, 1);
    put16(kStageSetRecord + 10, kStageSetLoads);
    put32(kStageSetRecord + 12, kStageSetItems);
    put16(kStageSetRecord + 16, 0xFFFF);
    for (u32 k = 0; k < kStageSetLoads; k++)
        put_item(kStageSetItems + 8 * k, stage_picture(k));
    for (u32 ship = 1; ship <= 3; ship++) {
        put16(kPaletteTable + 8 * ship_palette(ship), ship_colours(ship));
        put32(kPaletteTable + 8 * ship_palette(ship) + 4, ship_colour_data(ship));
        for (u32 k = 0; k <= ship_colours(ship); k++)
            put16(ship_colour_data(ship) + 2 * k, ship_colour(ship, k));
    }
    // The ranking screen's picture item of the English texts: raw bytes of
    // its own, by the VDP2 item table.
    const u32 entry = kVdp2ItemTable + 8 * kRankingPictureItem;
    put16(entry, kRawItemTag);
    put16(entry + 2, kRankingPicturePlace);
    put32(entry + 4, kRankingPictureData);
    put32(kRankingPictureData, kRankingPictureBytes);
    for (u32 k = 0; k < kRankingPictureBytes; k++)
        index.at(kRankingPictureData + 4 + k - kIndexFile) = ranking_picture_byte(k);
    return index;
}

constexpr u32 kGameStateTable = 0x06014088, kShipPhaseTable = 0x0601BC4C;
constexpr u32 kDescriptorSignature = 0x060734C0;
constexpr u32 kSourceKindTable = 0x060734D4;
constexpr u32 kTransferModeTable = 0x06073504;

constexpr u32 kDemoStageLists = 0x0606AF99, kDemoPlays = 10;
// The stage at place k of the English texts' list.
constexpr u32 demo_stage(u32 k) {
    return k % 2 == 0 ? 5 : 4;
}
constexpr u32 kStagePhaseTable = 0x06069A45, kStageBanks = 0x0606AFD8;
// Each ship kind's lock list (kinds 1-3, the ship's number) holds a count
// of entries of its own, within the eight a list has room for.
constexpr u32 kLockCounts = 0x0606D100;
constexpr u32 lock_entries(u32 kind) {
    return 5 + kind;
}
// The ship the demonstration plays each stage with, player 1's; player 2
// stays out.
constexpr u32 kDemoShips = 0x0606AF8B, kShipBytes = 0x060C5576;
constexpr u32 demo_ship(u32 stage) {
    return stage == 5 ? 3 : 1;
}
// Each ship's speed word of its own (1/256 unit a frame at full deflection).
constexpr u32 kBaseSpeeds = 0x0606B0E8, kSpeedWord = 0x58;
constexpr u32 ship_speed(u32 ship) {
    return 0x300 + 0x40 * ship;
}
// Each player's object slots of the main shots (44) and of the objects its
// web locks start (24), apart from each other, the ships' and the enemies'.
constexpr u32 kMainShotFirstSlots = 0x0606B13E, kMainShotSlots = 44, kMarkerSlots = 24;
constexpr u32 main_shot_slot(u32 player) {
    return 32 + kMainShotSlots * player;
}
constexpr u32 marker_slot(u32 player) {
    return 160 + kMarkerSlots * player;
}
// The main shot of every weapon level: a sequence of three volleys, 4 frames
// apart, of the volley lists 0, 1 and 0 again; each ship kind's list 0 fires
// two shots of its own beside the ship, its list 1 a third ahead of it, each
// shot flying straight up at a speed of its own.
constexpr u32 kFireSequenceTable = 0x06073CAC, kVolleyTable = 0x06073C4C, kShipShotTable = 0x0606B324;
constexpr u32 kFireSteps = 0x06075600, kVolleyLists = 0x06075610, kMainShotHandler = 0x060192A8;
struct FireStep {
    u32 volley, frames;
};
constexpr FireStep kFireSequence[] = {{0, 4}, {1, 4}, {0, 0}};
struct Shot {
    i32 x, y;
    u32 speed, direction, hit, later_pattern;
};
constexpr u32 kShipKinds = 3;
constexpr Shot kShots[] = {{-4, -2, 0x600, 0, 1, 11},  {4, -2, 0x600, 0, 1, 11},  {0, -6, 0x800, 0, 2, 12},
                           {-6, -2, 0x680, 0, 1, 13},  {6, -2, 0x680, 0, 1, 13},  {0, -8, 0x880, 0, 2, 14},
                           {-8, -4, 0x700, 0, 1, 15},  {8, -4, 0x700, 0, 1, 15},  {0, -10, 0x900, 0, 2, 16}};
// Ship kind k's (ship k + 1's) volley lists.
std::vector<std::vector<i32>> volleys(u32 kind) {
    const i32 first = i32(3 * kind);
    return {{first, first + 1, -1}, {first + 2, -1}};
}
// The direction tables: the sine of each 1/256 turn in 8.8 fixed point, run
// on a quarter turn past the whole turn so that the cosine, a quarter turn
// ahead, reads the same stretch.
constexpr u32 kQuarterTurn = 64, kDirectionWords = 256 + kQuarterTurn;
i32 direction_factor(u32 a) {
    return i32(std::lround(256.0 * std::sin(2.0 * 3.14159265358979323846 * a / 256.0)));
}
// The pad's direction bits (Right +x, Left -x, Down +y, Up -y) by the
// direction each combination moves the ship in; a combination of opposite
// bits does not move it.
struct PadDirection {
    u32 bits, angle;
};
constexpr PadDirection kPadDirections[] = {{0x1, 0},   {0x9, 32},  {0x8, 64},  {0xA, 96},
                                           {0x2, 128}, {0x6, 160}, {0x4, 192}, {0x5, 224}};
// The play area's limits by record, in whole units: x minimum, x maximum, y
// minimum, y maximum, each record its own; the x maximum lies left of the
// middle and the y maximum above it, where the ship comes into play (0, 13).
constexpr u32 kPlayAreaRecords = 5;
constexpr i32 play_area_limit(u32 record, u32 k) {
    return k == 1 ? -i32(6 + record) : k == 3 ? i32(9 + record) : -i32(40 + 8 * record + 3 * k);
}
// The ship's pattern by bank index (-8 to 8, in 1/64 turn): each its own
// item of the ship's set; the indexes the bank never reaches show nothing.
constexpr i32 kFullBankIndex = 8;
constexpr u32 bank_entry(i32 index) {
    return index >= 0 ? u32(index) : u32(kFullBankIndex - index);
}
// The web lock: each ship type's state for each toggle (0-5, the four ship
// types' of toggle 0 each their own), each state's charge threshold and
// step, and each ship type's search interval; the lock-on button of the
// image's control presets 0-3, A.
constexpr u32 web_state(u32 ship, u32 toggle) {
    return (ship + 1 + 2 * toggle) % 6;
}
constexpr u32 charge_threshold(u32 state) {
    return 20 + 5 * state;
}
constexpr u32 charge_step(u32 state) {
    return 2 + state;
}
constexpr u32 search_interval(u32 ship) {
    return 3 + ship;
}
constexpr u32 kControlPresets = 0x0606D5B8, kPresetSize = 30, kConeBands = 0x0601F2D8;
// The charge counter of player 1's web lock; the ship's weapon flags (0x4000
// the web charged) and manoeuvre (4 the lock stance).
constexpr u32 kChargeCounter = 0x060C8BE6, kWeaponFlags = 0x80, kWebCharged = 0x4000;
constexpr u32 kManoeuvre = 0x72, kLockStance = 4;
constexpr u16 kStart = 0x0800, kA = 0x0400, kRight = 0x8000, kDown = 0x2000;
constexpr u32 kDrawRoutineTable = 0x0606A540, kEmptyDraw = 0x0600D316;
constexpr u32 kRankingItems = 0x0606A4B8;

// Each ship's file for each player, in the ships' own directory, and the
// place each player's is loaded to.
constexpr u32 kShipFileNames = 0x06075418, kShipFileTexts = 0x06075440, kShipFileDestinations = 0x06075430;
constexpr u32 kFixedDirectoryName = 0x0606AC76;
constexpr char kShipDirectory[] = "SHIPS";
constexpr u32 kShipFileBytes = 0x40;
constexpr u32 ship_file_destination(u32 player) {
    return 0x00290000 + 0x10000 * player;
}
std::string ship_file(u32 ship, u32 player) {
    return "SHIP" + std::to_string(ship) + std::to_string(player) + ".BIN";
}
std::vector<u8> ship_file_bytes(u32 ship, u32 player) {
    return pattern(kShipFileBytes, int(40 + 2 * ship + player));
}
bool ship_file_in_place(u32 ship, u32 player) {
    const std::vector<u8> bytes = ship_file_bytes(ship, player);
    for (u32 k = 0; k < kShipFileBytes; k++)
        if (rt::ld8(ship_file_destination(player) + k) != bytes[k]) return false;
    return true;
}

// The players' recordings of input by the row of their stage phase: a
// buffer of its own for each row and player, and a file name for each, of
// which the disc holds the files of row 5, the row of phases 6 and 7, in the
// stage 7 program's directory.
constexpr u32 kRecordingBuffers = 0x06075500, kRecordingNames = 0x06075530, kRecordingNameTexts = 0x06075560;
constexpr u32 kRecordings = 0x002FA000, kRecordingRows = 6, kRecordedRow = 5;
constexpr u32 recording_buffer(u32 row, u32 player) {
    return kRecordings + 0x100 * (2 * row + player);
}
std::string recording_file(u32 row, u32 player) {
    return "REC" + std::to_string(row) + std::to_string(player) + ".BIN";
}
// Each record: flags, frames (0 for 256), its word, of which playback takes
// the low byte in its packed order (0x01 A, 0x02 B, 0x04 C, 0x08 Start,
// 0x10 Down, 0x20 Up, 0x40 Right, 0x80 Left); the first is primed as it
// stands. After it, four records of 20 frames each set every bit of the
// byte in a pattern of its own across them, for each player another, then
// long ones: both last longer than a play. Player 1 holds B (the bomb
// launch in a demonstration) from the primed record through the four, so
// that no press of it launches a bomb, whose pictures the index lacks.
constexpr u8 kPackedBytes[2][4] = {{0x2B, 0x4E, 0x72, 0x82}, {0xAA, 0x66, 0x1E, 0x01}};
std::vector<u8> make_recording(u32 player) {
    std::vector<std::vector<u8>> records = {
        {0x40, 30, u8(player == 0 ? 0x81 : 0x00), u8(player == 0 ? 0x40 : 0x04)}};
    for (u8 packed : kPackedBytes[player])
        records.push_back({0x40, 20, 0x00, packed});
    for (u32 k = 0; k < 8; k++)
        records.push_back(
            {0x40, 0, 0x00, u8(player == 0 ? (k % 2 == 0 ? 0x50 : 0x20) : (k == 0 ? 0x02 : 0x04))});
    records.push_back({0xC0, 1, 0, 0});
    std::vector<u8> bytes;
    for (const auto& r : records)
        bytes.insert(bytes.end(), r.begin(), r.end());
    return bytes;
}
// Player 1's and 2's current words at frames of recorded play: the primed
// words, each of the four records' and the first long one's.
struct RecordedWords {
    u32 frame;
    u16 words[2];
};
constexpr RecordedWords kRecordedWords[] = {{10, {0x8140, 0x0004}},  {40, {0x1D00, 0x5900}},
                                            {60, {0x8B00, 0x9300}},  {80, {0xB100, 0x2B00}},
                                            {100, {0x4100, 0x0400}}, {160, {0xA000, 0x0100}}};
constexpr u32 kChoosingBits = 0x0606B0B0, kMonthLengths = 0x0607148C;
constexpr u32 kPunctuationCases = 0x0603BCB8, kNoGlyphCase = 116;

void put_row(Program& p, u32 at, std::initializer_list<u32> longs) {
    for (u32 v : longs) {
        p.put32(at, v);
        at += 4;
    }
}

// The mode-15 screen's overlay: the stage 7 program, in the directory of
// file group 7. The groups above 7 take the root, which holds no overlay.
constexpr u32 kGroupPaths = 0x06073664, kDefaultGroupPath = 0x0606AC40, kGroup7Path = 0x0606AC48;
constexpr u32 kOverlayFileName = 0x0606AE10, kOverlayDestination = 0x06068E5C;
constexpr u32 kStageProgramDestinations = 0x06068DFC;
constexpr char kOverlayDirectory[] = "STGE", kOverlayFile[] = "STGEPRG.BIN";
constexpr u32 kOverlayBase = 0x060E0000;
constexpr u32 kSlaveBootCell = 0x0607B21C, kSmpcCommandCell = 0x0607B220, kSmpcStatusCell = 0x0607B228;
constexpr u32 kFirstSmpcCommand = 0x060734C9, kSecondSmpcCommand = 0x060734C8;

// The overlay image as the disc holds it: its state table, one offset from
// 0x060E3B68 per value of the sub-state, and four bytes of its head chosen
// so that the head's CRC-32 is the one the runtime knows the overlay by.
constexpr u32 kStateTable = 0x060E3B84;
constexpr u16 kStateOffsets[28] = {84,   716,  1000, 1082, 1296, 1364, 1454, 1564, 1756, 2174,
                                   2476, 2636, 2996, 3038, 3236, 3400, 3442, 3740, 3824, 4116,
                                   4206, 4456, 4548, 4836, 5068, 5326, 5500, 5542};
constexpr u32 kOverlayHeadCrc = 0x178111EC;
// The stage's background sequence list lies in the set-up's own code, which
// nothing reads as data. Its spawn is the background command whose key
// spawns an object in a range of slots and places it at x, y and z; the
// object is the main program's item pod (kind 12), a lock-on target, in the
// first free enemy slot, placed near the ship. A pod before it lies in the
// path of the player's first shots, in a slot outside the enemies' that
// the web's search does not reach.
constexpr u32 kStageSequenceStart = 0x060ECB84, kStageSequence = 0x060E0100;
constexpr u32 kBackgroundKeys = 0x06023A34, kSpawnPlacedCommand = 9, kSpawnPlacedKey = 1022;
constexpr u32 kItemPod = 0x06018342, kPodKind = 12, kPodWait = 80, kPodSlot = 208, kEnemySlotCount = 48;
constexpr u32 kPodX = 5, kPodY = 7, kPodZ = 3;
constexpr u32 kShotBurstPhase = 3, kPodBurstPhase = 2;
constexpr u32 kHitPodWait = 56, kHitPodSlot = 128, kHitPodSlots = 16;
constexpr u32 kHitPodX = 2, kHitPodY = 0, kHitPodZ = 0;
std::vector<u8> make_overlay() {
    std::vector<u8> image(p_stg_e::module.size, 0);
    const auto put16 = [&](u32 address, u32 v) {
        image.at(address - kOverlayBase) = u8(v >> 8);
        image.at(address - kOverlayBase + 1) = u8(v);
    };
    for (u32 k = 0; k < 28; k++)
        put16(kStateTable + 2 * k, kStateOffsets[k]);
    // The stage's background sequence list, where the set-up finds it: a
    // wait, the pod in the shots' path, a wait, an item pod spawned among
    // the enemy slots, and a mark that does not pass within a play.
    put16(kStageSequenceStart, kStageSequence >> 16);
    put16(kStageSequenceStart + 2, kStageSequence);
    u32 at = kStageSequence;
    const auto pod_spawn = [](u32 first, u32 count, u32 x, u32 y, u32 z) {
        return std::vector<u32>{
            0x8000 | kSpawnPlacedCommand, first, count, kItemPod >> 16, kItemPod & 0xFFFF, x, y, z, 0, 0, 0};
    };
    std::vector<u32> list = {kHitPodWait, 0};
    for (const std::vector<u32>& item : {pod_spawn(kHitPodSlot, kHitPodSlots, kHitPodX, kHitPodY, kHitPodZ),
                                         {kPodWait - kHitPodWait, 0},
                                         pod_spawn(kPodSlot, kEnemySlotCount, kPodX, kPodY, kPodZ),
                                         {0x7FFF, 0}})
        list.insert(list.end(), item.begin(), item.end());
    for (u32 w : list) {
        put16(at, w);
        at += 2;
    }
    force_crc(image.data(), 64, kOverlayHeadCrc, 60);
    return image;
}

// The tables of the image that the road from the boot to the first frame of
// recorded play reads, each where its routines read it.
std::vector<u8> make_program() {
    Program p;
    for (u32 k = 0; k < kShipSetItems; k++)
        for (u32 b = 0; b < kSharedPictureBytes; b++)
            p.put8(carried_ship_picture(k) + b, picture_byte(ship_picture(0, k), b));
    // The mode table: mode 3, the first the main loop runs, at its case.
    p.put16(p_mnk::kModeTable + 2 * (3 - 1), 84);
    // Mode 15, which the opening screen hands over to: the overlay, then its
    // screen; mode 14, which that screen hands over to: play.
    p.put16(p_mnk::kModeTable + 2 * (15 - 1), 178);
    p.put16(p_mnk::kModeTable + 2 * (14 - 1), 154);
    // Modes 9, 1 and 2, which the play on recorded input leads into in turn.
    p.put16(p_mnk::kModeTable + 2 * (9 - 1), 100);
    p.put16(p_mnk::kModeTable + 2 * (1 - 1), 66);
    p.put16(p_mnk::kModeTable + 2 * (2 - 1), 76);
    // Modes 11 and 6, the ship selection and the play a player starts from
    // the title.
    p.put16(p_mnk::kModeTable + 2 * (11 - 1), 116);
    p.put16(p_mnk::kModeTable + 2 * (6 - 1), 154);
    // A confirmed choice ends each player's choosing.
    p.put16(kChoosingBits, 0x1000);
    p.put16(kChoosingBits + 2, 0x2000);
    // The game-state dispatcher's blocks of states 0-9, by their distance
    // from 0x06014086.
    u32 state = 0;
    for (u32 distance : {22, 356, 566, 1618, 1726, 1822, 1892, 2044, 2174, 2286})
        p.put16(kGameStateTable + 2 * state++, distance);
    // The player ship handler's blocks of phases 0-10, from 0x0601BC42.
    u32 phase = 0;
    for (u32 offset :
         {0x0020, 0x03CE, 0x040C, 0x065A, 0x051E, 0x0544, 0x05B4, 0x043C, 0x0464, 0x047E, 0x0C68})
        p.put16(kShipPhaseTable + 2 * phase++, offset);
    // The plays on recorded input take stages 5 and 4 in turn with the
    // English texts, 4 and 5 with the disc's own; those stages and the first,
    // where a player's game begins, are all of phase 7, whose program is the
    // overlay.
    for (u32 k = 0; k < kDemoPlays; k++) {
        p.put8(kDemoStageLists + k, demo_stage(k + 1));
        p.put8(kDemoStageLists + kDemoPlays + k, demo_stage(k));
    }
    u32 stage = 0;
    for (u32 phase : {7, 2, 3, 4, 7, 7})
        p.put8(kStagePhaseTable + stage++, phase);
    // The sound bank of each stage phase: the stage 7 program's, which a
    // player's game selects, a bank of its own.
    for (u32 phase = 0; phase < 8; phase++)
        p.put8(kStageBanks + phase, phase == 7 ? kStageBank : 0);
    for (u32 kind = 0; kind < 4; kind++)
        p.put16(kLockCounts + 2 * kind, lock_entries(kind));
    for (u32 stage = 0; stage < 6; stage++)
        p.put8(kDemoShips + 2 * stage, demo_ship(stage));
    for (u32 ship = 0; ship < 4; ship++) {
        p.put16(kBaseSpeeds + 2 * ship, ship_speed(ship));
        for (u32 toggle = 0; toggle < 2; toggle++)
            p.put32(p_mnk::kStateRows + 8 * ship + 4 * toggle, web_state(ship, toggle));
        p.put16(p_mnk::kSearchIntervals + 2 * ship, search_interval(ship));
    }
    for (u32 player = 0; player < 2; player++) {
        p.put16(kMainShotFirstSlots + 2 * player, main_shot_slot(player));
        p.put16(p_mnk::kMarkerFirstSlot + 2 * player, marker_slot(player));
    }
    for (u32 level = 0; level < 6; level++)
        p.put32(kFireSequenceTable + 4 * level, kFireSteps);
    for (u32 k = 0; k < std::size(kFireSequence); k++) {
        p.put16(kFireSteps + 4 * k, kFireSequence[k].volley);
        p.put8(kFireSteps + 4 * k + 3, kFireSequence[k].frames);
    }
    u32 list = kVolleyLists;
    for (u32 kind = 0; kind < kShipKinds; kind++) {
        const std::vector<std::vector<i32>> lists = volleys(kind);
        for (u32 v = 0; v < lists.size(); v++) {
            p.put32(kVolleyTable + 32 * kind + 4 * v, list);
            for (i32 n : lists[v]) {
                p.put16(list, u32(n) & 0xFFFF);
                list += 2;
            }
        }
    }
    for (u32 n = 0; n < std::size(kShots); n++) {
        const Shot& shot = kShots[n];
        u32 at = kShipShotTable + 12 * n;
        for (u32 w : {u32(shot.x), u32(shot.y), shot.speed, shot.direction, shot.hit, shot.later_pattern}) {
            p.put16(at, w & 0xFFFF);
            at += 2;
        }
    }
    for (u32 a = 0; a < kDirectionWords; a++)
        p.put16(p_mnk::kDirectionXTable + 2 * a, u32(direction_factor(a)) & 0xFFFF);
    for (u32 c = 0; c < 16; c++) {
        const auto d = std::find_if(std::begin(kPadDirections), std::end(kPadDirections),
                                    [&](const PadDirection& d) { return d.bits == c; });
        p.put16(p_mnk::kPadDirectionAngles + 2 * c, d == std::end(kPadDirections) ? 0 : d->angle);
        p.put8(p_mnk::kPadDirectionMoving + c, d == std::end(kPadDirections) ? 0 : 1);
    }
    for (u32 record = 0; record < kPlayAreaRecords; record++)
        for (u32 k = 0; k < 4; k++)
            p.put32(p_mnk::kPlayAreaLimits + p_mnk::kPlayAreaRecordSize * record + 4 * k,
                    u32(play_area_limit(record, k)) << 16);
    for (u32 entry = 0; entry < 64; entry++) {
        const i32 index = entry < 32 ? i32(entry) : i32(entry) - 64;
        p.put8(p_mnk::kBankPatterns + entry,
               index < -kFullBankIndex || index > kFullBankIndex ? 0xFF : bank_entry(index));
    }
    for (u32 state = 0; state < 6; state++) {
        p.put16(p_mnk::kChargeThresholds + 2 * state, charge_threshold(state));
        p.put16(p_mnk::kChargeSteps + 2 * state, charge_step(state));
    }
    // The web's cone half-angle by band of 15 charge values: each band the
    // formula whose piece of the curve holds it, so that the pieces meet.
    u32 band = 0;
    for (u32 offset : {30, 36, 36, 52, 52, 68, 68, 68, 84, 84, 100, 100, 116})
        p.put16(kConeBands + 2 * band++, offset);
    p.put16(kBackgroundKeys + 2 * kSpawnPlacedCommand, kSpawnPlacedKey);
    // The lock range of states 0, 3 and 5 by its segments of 15 charge
    // values, rising from 1000 units.
    for (u32 k = 0; k < 13; k++) {
        p.put16(p_mnk::kRangeCurveA + 6 * k, 15 * k);
        p.put16(p_mnk::kRangeCurveA + 6 * k + 2, 1);
        p.put16(p_mnk::kRangeCurveA + 6 * k + 4, 1000 + 15 * k);
    }
    for (u32 preset = 0; preset < 4; preset++)
        p.put16(kControlPresets + kPresetSize * preset, kA);
    // Every draw state draws nothing.
    for (u32 state = 0; state < 32; state++)
        p.put32(kDrawRoutineTable + 4 * state, kEmptyDraw);
    // The ranking screens' third VDP2 item by the language (on no road
    // here), and the ranking screen's picture by the language: the English
    // texts' has raw bytes, the disc's own texts' none.
    u32 item = 0;
    for (u32 number : {105u, 106u, kRankingPictureItem + 1, kRankingPictureItem})
        p.put16(kRankingItems + 2 * item++, number);
    // The days of January to December, by which a stage's caption dates
    // its story on from the console's clock.
    u32 month = 0;
    for (u32 days : {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31})
        p.put16(kMonthLengths + 2 * month++, days);
    // The font's punctuation marks, codes 33-63, by the distance of their
    // case in the glyph look-up: every one the missing glyph.
    for (u32 code = 33; code <= 63; code++)
        p.put16(kPunctuationCases + 2 * (code - 33), kNoGlyphCase);
    for (u32 row = 0; row < kRecordingRows; row++)
        for (u32 player = 0; player < 2; player++) {
            const u32 place = 2 * row + player;
            p.put32(kRecordingBuffers + 4 * place, recording_buffer(row, player));
            p.put32(kRecordingNames + 4 * place, kRecordingNameTexts + 10 * place);
            p.put_text(kRecordingNameTexts + 10 * place, recording_file(row, player));
        }
    p.put_text(kFixedDirectoryName, kShipDirectory);
    for (u32 ship = 1; ship <= 3; ship++)
        for (u32 player = 0; player < 2; player++) {
            const u32 place = 2 * (ship - 1) + player;
            p.put32(kShipFileNames + 4 * place, kShipFileTexts + 12 * place);
            p.put_text(kShipFileTexts + 12 * place, ship_file(ship, player));
        }
    for (u32 player = 0; player < 2; player++)
        p.put32(kShipFileDestinations + 4 * player, ship_file_destination(player));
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
    // The sound system's files by name: the driver, the banks' area lists
    // and each bank's file.
    p.put_text(kDriverFileName, kDriverFile);
    p.put_text(kAreaListFileName, kAreaListFile);
    for (u32 bank = 0; bank < kBanks; bank++) {
        p.put32(kBankFiles + 4 * bank, kBankFileNames + 12 * bank);
        p.put_text(kBankFileNames + 12 * bank, bank_file(bank));
    }
    // The saved settings' and scores' file names in backup memory.
    p.put_text(kSettingsFileName, "SETTINGS");
    p.put_text(kScoresFileName, "SCORES");
    // The files the start-up and the opening screen load whole by name.
    p.put_text(kGraphicsIndexName, kGraphicsIndexFile);
    p.put_text(kVdp2FileName, kVdp2File);
    p.put_text(kPictureFileName, kPictureFile);
    // File group 7's directory and the overlay's file in it, loaded to the
    // overlay area.
    p.put32(kGroupPaths + 4 * (7 - 1), kGroup7Path);
    p.put_text(kGroup7Path, std::string("/") + kOverlayDirectory);
    p.put_text(kDefaultGroupPath, "/");
    p.put_text(kOverlayFileName, kOverlayFile);
    p.put32(kOverlayDestination, kOverlayBase);
    // The stage loader's destinations of the stage programs: the overlay area.
    p.put32(kStageProgramDestinations, kOverlayBase);
    p.put32(kStageProgramDestinations + 16, kOverlayBase);
    // The slave CPU's start: the system manager's status flag and command
    // register, the cell the slave boots from, and the slave-off and
    // slave-on commands.
    p.put32(kSlaveBootCell, 0x06000250);
    p.put32(kSmpcCommandCell, 0x2010001F);
    p.put32(kSmpcStatusCell, 0x20100063);
    p.put8(kFirstSmpcCommand, 0x03);
    p.put8(kSecondSmpcCommand, 0x02);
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
const SoundLoad kBankSelection0 = {{0x10, {1, 1, 1, 1, 1}}, {0x08, {}}};
const SoundLoad kBankSelection1 = {{0x10, {1, 1, 1, 1, 1}}, {0x08, {1}}};
const SoundLoad kBankDone = {{0x87, {}}};
const std::vector<SoundLoad> kSoundLoads = {
    {{0x82, {}}, {0x10, {1, 1, 1, 1, 1}}},
    kBankSelection0,
    kBankDone,
    {{0x80, {0xE0, 0xE0}}, {0x81, {0x1F, 0x0F}}, {0x82, {}}, {0x0E, {0x07, 0x80}}},
    kBankSelection1,
    kBankDone,
};
constexpr u32 kOpeningScreen = 0x0600827C, kTitleScreen = 0x0600855E;
constexpr u32 kOverlayFrameService = 0x060E51DE;
constexpr u32 kOpeningCompletions = p_mnk::kScreenPassCounts + 3, kSequenceToggle = 0x06090163;
// The mode-15 screen's sub-states as its frame waits see them, each with the
// frame counter at its first wait.
struct Step {
    u32 sub_state;
    u32 frame;
};
std::vector<Step> g_steps;
bool g_handed_over = false;
// The game-state dispatcher's frame wait.
constexpr u32 kPlayFrameWait = 0x0601497C;
constexpr char kSubStates[] =
    " 1@333 5@336 6@337 7@429 8@641 9@673 10@676 11@736 12@948 13@1040 14@1072 15@1193"
    " 16@1223 17@1373 18@1913 19@1945 20@2575 21@2607 22@2997 23@3029 24@3509 25@3573"
    " 26@3606 27@3905";
constexpr u32 kInputSourceMode = 0x060C9678, kLanguageWord = 0x06090138;
// The players' current input words, which the input source gives.
constexpr u32 kInputWords = 0x060C967A;

// The opening screen's first frame wait checks its set-up and what the sound
// driver has taken by then; the screen runs its 333 passes and hands over to
// mode 15, whose frame waits are logged. With English texts (the settings'
// language) the mode-15 screen shows its captions as message objects, whose
// scripts the overlay image leaves empty; every set and item of the graphics
// index is empty, and the disc carries none of the screen's files. The run
// hands over to mode 14 in its last frame, whose frame wait checks the
// screen's whole run. The run ends at the game-state dispatcher's first frame
// wait: the game start and the stage start have run, and play on recorded
// input (state 2) is under way.
void frame_wait(SH2Context& ctx) {
    static bool opening = false;
    if (ctx.pr >= kOpeningScreen && ctx.pr < kTitleScreen && !opening) {
        opening = true;
        if (rt::ld8(p_mnk::kModeByte) != 3 || rt::ld32(p_mnk::kTextPlane) != 0x25E72000)
            sat_fatal("the opening screen's set-up did not run to its end");
        if (rt::ld32(p_mnk::kVblankCounter) == 0) sat_fatal("no vertical blank reached the game's handler");
        const std::string loads = describe_sound_loads(logged_sound_loads());
        if (loads != describe_sound_loads(kSoundLoads)) sat_fatal("the sound driver took %s", loads.c_str());
        if (!bank_in_place(1) || marked_areas() != 3)
            sat_fatal("bank 1's file is not in place or the areas %02X are marked", marked_areas());
    }
    if (ctx.pr == kOverlayFrameService) {
        const u32 mode = rt::ld8(p_mnk::kModeByte), sub = rt::ld8(p_mnk::kSubModeByte);
        const u32 frame = rt::ld32(p_mnk::kFrameCounter);
        if (g_steps.empty()) {
            if (rt::ld8(kOpeningCompletions) != 1 || frame != 333)
                sat_fatal("the opening screen handed over after %u frames, %u completions", frame,
                          rt::ld8(kOpeningCompletions));
            u8 head[64];
            for (u32 k = 0; k < 64; k++)
                head[k] = u8(rt::ld8(kOverlayBase + k));
            // Only file group 7's directory holds the overlay.
            if (sh2_crc32(head, 64, 0) != kOverlayHeadCrc ||
                rt::ld16(kStateTable + 2 * 27) != kStateOffsets[27])
                sat_fatal("the overlay is not in place");
            if (rt::ld32(kLanguageWord) == 0) sat_fatal("the texts are the disc's own");
            if (rt::ld8(kSequenceToggle) != 0)
                sat_fatal("the sequence toggle starts at %u", rt::ld8(kSequenceToggle));
        }
        if (mode == 15 && (g_steps.empty() || g_steps.back().sub_state != sub))
            g_steps.push_back({sub, frame});
        if (mode == 15 && sub == 5 && rt::ld8(kSequenceToggle) != 1)
            sat_fatal("sub-state 1 chose sequence B and left the toggle at %u", rt::ld8(kSequenceToggle));
        if (mode != 15) {
            std::string seen;
            for (const Step& s : g_steps)
                seen += " " + std::to_string(s.sub_state) + "@" + std::to_string(s.frame);
            // Sub-state 1 (its loads end at once) picks sequence B, 5 and
            // 6, as the toggle's first value does; 5 lasts one frame, 6 92
            // frames, and every later sub-state in turn up to 27, which
            // waits 30 frames before the hand-over.
            if (seen != kSubStates) sat_fatal("the mode-15 screen ran%s", seen.c_str());
            if (mode != 14 || sub != 0 || frame != 3935 || rt::ld8(kInputSourceMode) != 2)
                sat_fatal("the mode-15 screen left in mode %u, sub-state %u, frame %u, input source %u", mode,
                          sub, frame, rt::ld8(kInputSourceMode));
            g_handed_over = true;
        }
    }
    if (ctx.pr == kPlayFrameWait) {
        if (!g_handed_over) sat_fatal("play began before the mode-15 screen's hand-over");
        if (rt::ld8(p_mnk::kModeByte) != 14 || rt::ld8(p_mnk::kSubModeByte) != 2 ||
            rt::ld8(kInputSourceMode) != 2)
            sat_fatal("play waits in mode %u, state %u, input source %u", rt::ld8(p_mnk::kModeByte),
                      rt::ld8(p_mnk::kSubModeByte), rt::ld8(kInputSourceMode));
        sat_stop("the first frame of play on recorded input");
    }
    p_mnk::f_0606116E(ctx);
}

// The road on from the first frame of play: both plays on recorded input
// (each taking its stage from the next place of the stage list), the
// ranking screen between them, and the opening, mode-1 and title screens.
constexpr u32 kPlayFrameCount = 0x060C552C, kStageIndex = 0x06090114, kStagePhase = 0x06090118;
constexpr u32 kPlayCounter = 0x0609014C + 1, kLockEntryCount = 0x060C8BFA, kDisplayListCount = 0x060B59BE;
constexpr u32 kRankingPasses = 0x0608FFBC, kRankingCells = 0x25E5C000, kRankingMap = 0x25E5E000;
constexpr u32 kVdp1 = 0x25C00000;
constexpr u32 kLinkedEntryRunner = 0x06024D34, kCamera = 0x0601D4AC, kShipHandler = 0x0601BA40;
constexpr u32 kShipSlot = p_mnk::kObjectTable + p_mnk::kObjectSlotSize * 14;
constexpr u32 kShipKind = 0x11, kGlidePhase = 2, kPlayPhase = 3;
constexpr u32 kPatternWord = 20, kCharacterWord = 26, kPatternBytes = 50; // slot offsets
// The modes the main loop runs in turn, up to the second ranking screen.
constexpr char kRoad[] = " 3 15 14 9 3 1 2 14 9";
struct RoadState {
    std::string modes;
    u32 mode = 0;
    u32 plays = 0;
    bool ranked = false;
};
RoadState g_road;

// The address of the first of a table's 64 by 64 cells that is not the
// ranking screen's blank cell; 0 when all are.
constexpr u32 kBlankCell = 0xCA00;
u32 first_other_cell(u32 table) {
    for (u32 at = table; at < table + 2 * 64 * 64; at += 2)
        if (rt::ld16(at) != kBlankCell) return at;
    return 0;
}
u32 slot_at(u32 n) {
    return p_mnk::kObjectTable + p_mnk::kObjectSlotSize * n;
}

// A picture of the index file in VDP1 memory, at a character's address.
bool picture_in_vdp1(u32 character_address, u32 picture) {
    for (u32 k = 0; k < kSharedPictureBytes; k++)
        if (rt::ld8(kVdp1 + 8 * character_address + k) != picture_byte(picture, k)) return false;
    return true;
}
// The VDP1 library's characters, 10 bytes each from the address the long
// holds, each beginning with its address in VDP1 memory (8-byte units).
constexpr u32 kCharacterTable = 0x060D850C;
u32 character_address(u32 character) {
    return rt::ld16(rt::ld32(kCharacterTable) + 10 * character);
}
// The stage set-up's set: each item's picture in its character.
bool stage_set_in_place() {
    for (u32 k = 0; k < kStageSetLoads; k++)
        if (character_address(kStageCharacter + k) == 0 ||
            !picture_in_vdp1(character_address(kStageCharacter + k), stage_picture(k)))
            return false;
    return true;
}
// The ship's palette in colour RAM, from player 1's colour 0x40 of the
// sprite layer's area (the stage's first), and the colour past it not.
constexpr u32 kPlayer1Colours = 0x25F00000 + 2 * 0x40;
bool ship_palette_in_place(u32 ship) {
    for (u32 k = 0; k < ship_colours(ship); k++)
        if (rt::ld16(kPlayer1Colours + 2 * k) != ship_colour(ship, k)) return false;
    return rt::ld16(kPlayer1Colours + 2 * ship_colours(ship)) != ship_colour(ship, ship_colours(ship));
}
// Player 1's ship as its set-up leaves it: its speed word the ship's, its
// character holding the picture of its pattern by its player's set.
void check_ship(u32 ship) {
    const u32 pattern = rt::ld16(kShipSlot + kPatternWord);
    if (rt::ld16(kShipSlot + kSpeedWord) != ship_speed(ship) || pattern == 0 ||
        !picture_in_vdp1(rt::ld16(kShipSlot + kCharacterWord), ship_picture(0, pattern - 1)))
        sat_fatal("ship %u has the speed word %04X and pattern %u, its character at %04X begins %02X", ship,
                  rt::ld16(kShipSlot + kSpeedWord), pattern, rt::ld16(kShipSlot + kCharacterWord),
                  rt::ld8(kVdp1 + 8 * rt::ld16(kShipSlot + kCharacterWord)));
}

// A play's first frames: the stage its tables give, the objects every stage
// keeps running and player 1's ship, set up by its second frame from
// player 1's sprite set (its first pattern's picture copied into its
// character) with its own speed and gliding into view, with its lock list's
// length from the image, and the stage's set in its characters; at the
// play's end it is still in play, with its own palette in colour RAM.
void check_play_frame() {
    const u32 frame = rt::ld32(kPlayFrameCount);
    if (frame == 0) {
        g_road.plays++;
        if (rt::ld32(kStageIndex) != demo_stage(g_road.plays - 1) || rt::ld32(kStagePhase) != 7 ||
            rt::ld8(kPlayCounter) != g_road.plays)
            sat_fatal("play %u began at stage %u, phase %u, with the play counter at %u", g_road.plays,
                      rt::ld32(kStageIndex), rt::ld32(kStagePhase), rt::ld8(kPlayCounter));
        std::string objects;
        for (u32 n = 0; n < p_mnk::kObjectSlots; n++)
            if (rt::ld8(slot_at(n)) != 0) {
                char text[24];
                std::snprintf(text, sizeof text, " %u:%08X", n, rt::ld32(slot_at(n) + p_mnk::slot::kHandler));
                objects += text;
            }
        char expected[64];
        std::snprintf(expected, sizeof expected, " 0:%08X 1:%08X 14:%08X", kLinkedEntryRunner, kCamera,
                      kShipHandler);
        if (objects != expected) sat_fatal("play %u began with the objects%s", g_road.plays, objects.c_str());
        const u32 ship = demo_ship(rt::ld32(kStageIndex));
        if (rt::ld8(kShipBytes) != ship || !ship_file_in_place(ship, 0))
            sat_fatal("play %u began with ship %u, not ship %u with its file", g_road.plays,
                      rt::ld8(kShipBytes), ship);
        // The demonstration's own sound bank, whatever its stage's phase
        // names, and its file in place.
        if (rt::ld8(p_mnk::kCurrentSoundBank) != kDemoBank || !bank_in_place(kDemoBank))
            sat_fatal("play %u began with sound bank %u, bank %u's file in place: %d", g_road.plays,
                      rt::ld8(p_mnk::kCurrentSoundBank), kDemoBank, bank_in_place(kDemoBank));
    }
    if (frame == 2) {
        check_ship(demo_ship(rt::ld32(kStageIndex)));
        if (!stage_set_in_place()) sat_fatal("the stage's sprite set is not in its characters");
        if (rt::ld8(kShipSlot) != kShipKind || rt::ld8(kShipSlot + p_mnk::slot::kPhase) != kGlidePhase ||
            rt::ld16(kShipSlot + kPatternWord) != 1 ||
            rt::ld16(kShipSlot + kPatternBytes) != kSharedPictureBytes ||
            rt::ld16(kLockEntryCount) != lock_entries(demo_ship(rt::ld32(kStageIndex))) ||
            rt::ld16(kDisplayListCount) != 1)
            sat_fatal("the ship is kind %02X in phase %u, pattern %u of %u bytes, %u lock entries, %u "
                      "records drawn",
                      rt::ld8(kShipSlot), rt::ld8(kShipSlot + p_mnk::slot::kPhase),
                      rt::ld16(kShipSlot + kPatternWord), rt::ld16(kShipSlot + kPatternBytes),
                      rt::ld16(kLockEntryCount), rt::ld16(kDisplayListCount));
    }
    for (const RecordedWords& w : kRecordedWords)
        if (frame == w.frame &&
            (rt::ld16(kInputWords) != w.words[0] || rt::ld16(kInputWords + 2) != w.words[1]))
            sat_fatal("recorded play's frame %u gave the players the words %04X and %04X", frame,
                      rt::ld16(kInputWords), rt::ld16(kInputWords + 2));
    if (frame == 1800 && (rt::ld8(kShipSlot + p_mnk::slot::kPhase) != kPlayPhase ||
                          !ship_palette_in_place(demo_ship(rt::ld32(kStageIndex)))))
        sat_fatal("the ship ends the play in phase %u, colour RAM at %08X begins %04X",
                  rt::ld8(kShipSlot + p_mnk::slot::kPhase), kPlayer1Colours, rt::ld16(kPlayer1Colours));
}

// The play ends in the frame its frame count passes 1800, into the ranking
// screen; that screen's set-up fills its text cells and map, and it times out
// 720 passes after its display starts, into the opening screen. The second
// play's hand-over ends the run.
void road_frame_wait(SH2Context& ctx) {
    const u32 mode = rt::ld8(p_mnk::kModeByte), sub = rt::ld8(p_mnk::kSubModeByte);
    if (mode != g_road.mode) {
        if (g_road.mode == 14 && rt::ld32(kPlayFrameCount) != 1801)
            sat_fatal("play %u ended after %u frames", g_road.plays, rt::ld32(kPlayFrameCount));
        if (g_road.mode == 9 && rt::ld32(kRankingPasses) != 722)
            sat_fatal("the ranking screen ended after %u passes", rt::ld32(kRankingPasses));
        g_road.mode = mode;
        g_road.ranked = false;
        g_road.modes += " " + std::to_string(mode);
        if (mode == 9 && g_road.plays == 2) {
            if (g_road.modes != kRoad) sat_fatal("the main loop ran the modes%s", g_road.modes.c_str());
            sat_stop("the second play's hand-over to the ranking screen");
        }
    }
    if (mode == 14 && sub == 2 && ctx.pr == kPlayFrameWait) check_play_frame();
    if (mode == 9 && sub == 2 && !g_road.ranked) {
        g_road.ranked = true;
        // Both its tables of 64 by 64 cells, the text layer among them, hold
        // the blank cell in every cell.
        const u32 blank_text = first_other_cell(p_mnk::kTextMap), blank_cells = first_other_cell(kRankingCells);
        if (rt::ld32(p_mnk::kTextPlane) != p_mnk::kTextMap || blank_text != 0 || blank_cells != 0 ||
            rt::ld32(kRankingMap) != 0x0A000A00 || rt::ld32(kRankingMap + 0x1FFC) != 0x0A000A00)
            sat_fatal("the ranking screen's text layer at %08X holds another cell at %08X, its cells at "
                      "%08X, its map %08X ... %08X",
                      rt::ld32(p_mnk::kTextPlane), blank_text, blank_cells, rt::ld32(kRankingMap),
                      rt::ld32(kRankingMap + 0x1FFC));
        // Its picture's first bytes, the length long among them, at the
        // item's place + 0x32000.
        const u32 picture = 0x25E00000 + 16 * kRankingPicturePlace + 0x32000 + 4;
        for (u32 k = 0; k < kRankingPictureBytes; k++)
            if (rt::ld8(picture + k) != ranking_picture_byte(k))
                sat_fatal("the ranking picture holds %02X at %u", rt::ld8(picture + k), k);
    }
    p_mnk::f_0606116E(ctx);
}

// A player's own game after the attract sequence and its play on recorded
// input: Start and A on the title (its menu's first item), the cursor on to
// the second ship and A on the ship selection, and Start in its closing
// window; then play on the pad, Right and Down held, and A (the shot button,
// which the lock-on button follows) held through a second of it. Each press is
// held for two vertical blanks from the blank after the frame that shows
// what it answers. The screens' timer: the title's idle passes, the ship selection's
// countdown.
constexpr u32 kShipWord = 0x060C5526, kFrontendTimer = 0x0608FFBC;
constexpr u32 kScreenFrames = 0x060C552C;
constexpr u32 kChosenShip = 2, kPlayerPlayFrames = 240;
constexpr u16 kRightDown = kRight | kDown;
// The modes a player's road takes: the attract sequence up to the title,
// the ship selection and play.
constexpr char kPlayerRoad[] = " 3 15 14 9 3 1 2 11 6";
void press(u16 buttons, u64 held = 2) {
    smpc_steer({{0, 0, buttons}, {held, 0, 0}}, sat_vblanks() + 1);
}
struct PlayerRoad {
    std::string modes;
    u32 mode = 0;
    std::vector<u32> pressed; // the steps of the road each press answered
    u32 play_frames = 0;
};
PlayerRoad g_player;
void press_once(u32 step, u16 buttons) {
    if (std::count(g_player.pressed.begin(), g_player.pressed.end(), step) != 0) return;
    g_player.pressed.push_back(step);
    press(buttons);
}
// What the first frame of a player's play must hold, and its last frame.
void check_player_play_start() {
    if (g_player.modes != kPlayerRoad) sat_fatal("the main loop ran the modes%s", g_player.modes.c_str());
    if (rt::ld8(kShipBytes) != kChosenShip || (rt::ld16(kShipWord) & 0x0030) != 0x0020 ||
        rt::ld8(kInputSourceMode) != 0)
        sat_fatal("play began with ship %u, ship word %04X, input source %u", rt::ld8(kShipBytes),
                  rt::ld16(kShipWord), rt::ld8(kInputSourceMode));
    if (rt::ld32(kStageIndex) != 0 || rt::ld32(kStagePhase) != 7)
        sat_fatal("play began at stage %u, phase %u", rt::ld32(kStageIndex), rt::ld32(kStagePhase));
    if (!ship_file_in_place(kChosenShip, 0)) sat_fatal("the chosen ship's file is not in place");
    // The road's last sound loads: the title's confirmation stops all
    // sound, the ship selection selects bank 1 (the opening screen's bank 0
    // is in place), and the stage start the stage's own bank.
    const std::vector<SoundLoad> loads = logged_sound_loads();
    const std::vector<SoundLoad> last = {
        {{0x06, {}}}, kBankSelection1, kBankDone, {{0x10, {1, 1, 1, 1, 1}}, {0x08, {kStageBank}}}, kBankDone};
    if (loads.size() < last.size() || describe_sound_loads({loads.end() - std::ptrdiff_t(last.size()),
                                                            loads.end()}) != describe_sound_loads(last))
        sat_fatal("the sound driver took %s", describe_sound_loads(loads).c_str());
    // The stage's own bank, its file in place and its area marked beside
    // those of the start-up's banks.
    if (rt::ld8(p_mnk::kCurrentSoundBank) != kStageBank || !bank_in_place(kStageBank) || marked_areas() != 7)
        sat_fatal("play began with sound bank %u, areas %02X marked", rt::ld8(p_mnk::kCurrentSoundBank),
                  marked_areas());
}
void check_player_play_end() {
    if (rt::ld16(kInputWords) != kRightDown || rt::ld16(p_mnk::kHeldButtons) != kRightDown)
        sat_fatal("the held pad gave the input word %04X and the ship the buttons %04X",
                  rt::ld16(kInputWords), rt::ld16(p_mnk::kHeldButtons));
    if (rt::ld8(kShipSlot + p_mnk::slot::kPhase) != kPlayPhase ||
        rt::ld16(kLockEntryCount) != lock_entries(kChosenShip))
        sat_fatal("the ship is in phase %u with %u lock entries", rt::ld8(kShipSlot + p_mnk::slot::kPhase),
                  rt::ld16(kLockEntryCount));
    check_ship(kChosenShip);
    if (!ship_palette_in_place(kChosenShip) || !stage_set_in_place())
        sat_fatal("colour RAM at %08X begins %04X, the stage's set in place: %d", kPlayer1Colours,
                  rt::ld16(kPlayer1Colours), stage_set_in_place());
}
// The web lock while A is held from play frame 60 to 120: the chosen ship's
// state, its threshold and the ship's search interval applied, and the
// charge rising by the state's step on each frame A stays held; past the
// threshold the ship holds its lock stance. After the release the charge is
// 0 again and the ship has left its stance by the end.
struct Web {
    u32 charge = 0, rising = 0;
    bool held = false;
    u32 pod_frame = 0, lock_frame = 0, launch_frame = 0, threshold_frame = 0; // 0: not yet
    u32 attack_entry_index = 0xFFFF; // as the attack's first run finds it
};
Web g_web;
// The item pod the stage's background list spawns into the first enemy
// slot, at its place, while the web is up: the web locks it within a few
// frames, in the list's first entry (its tag the pod's kind byte, its target
// the pod's slot) and in the slot's lock flag, and no other, and holds it
// until the release's launch claims the entry. The shots of the held button
// take slots of their own, apart from those of the web's objects.
constexpr u32 kLockTaken = 3;
// The release launches the attack of the ship's web state (3: the spread
// shot, its second variant) for the locked entry, in the first of player 1's
// slots for the objects of its web locks, and claims the entry.
constexpr u32 kAttackHandler = 0x06020C02, kAttackVariant = 1;
// The word the attack's set-up takes for its hit count holds, until then,
// the index of its web-lock entry, which the launch writes over what the
// slot's last user left there: a spread shot's hit count.
constexpr u32 kLeftHitCount = 16;
void attack_handler(SH2Context& ctx) {
    const u32 attack = ctx.r[4];
    if (rt::ld8(attack + p_mnk::slot::kPhase) == 0)
        g_web.attack_entry_index = rt::ld16(attack + p_mnk::slot::kEntryIndex);
    p_mnk::f_06020C02(ctx);
}
void check_launch() {
    namespace slot = p_mnk::slot;
    g_web.launch_frame = g_player.play_frames;
    const u32 attack = slot_at(marker_slot(0));
    if (rt::ld8(attack) != 1 || rt::ld32(attack + slot::kHandler) != kAttackHandler ||
        rt::ld32(attack + slot::kParent) != kShipSlot ||
        rt::ld32(attack + slot::kEntry) != p_mnk::kWebLocks ||
        rt::ld16(attack + slot::kVariant) != kAttackVariant || rt::ld16(attack + slot::kPlayer) != 0 ||
        g_web.attack_entry_index != 0)
        sat_fatal("the launch left slot %u of kind %u, handler %08X, parent %08X, entry %08X of index %u, "
                  "variant %u, player %u",
                  marker_slot(0), rt::ld8(attack), rt::ld32(attack + slot::kHandler),
                  rt::ld32(attack + slot::kParent), rt::ld32(attack + slot::kEntry), g_web.attack_entry_index,
                  rt::ld16(attack + slot::kVariant), rt::ld16(attack + slot::kPlayer));
    for (u32 n = 1; n < 2 * kMarkerSlots; n++)
        if (rt::ld8(slot_at(marker_slot(0) + n)) != 0)
            sat_fatal("the launch took slot %u too", marker_slot(0) + n);
}
void check_lock(bool held) {
    const u32 frame = g_player.play_frames, pod = slot_at(kPodSlot);
    if (g_web.pod_frame == 0 && rt::ld8(pod) == kPodKind) {
        g_web.pod_frame = frame;
        if (rt::ld32(pod + 0x34) != kPodX << 16 || rt::ld32(pod + 0x3C) != kPodZ << 16)
            sat_fatal("the pod came at x %08X, z %08X", rt::ld32(pod + 0x34), rt::ld32(pod + 0x3C));
    }
    const u32 tag = rt::ld8(p_mnk::kWebLocks), target = rt::ld32(p_mnk::kWebLocks + 4);
    for (u32 k = 1; k < 8; k++)
        if (rt::ld8(p_mnk::kWebLocks + 8 * k) != 0) sat_fatal("web lock entry %u is in use", k);
    for (u32 i = 1; i < p_mnk::kLockFlagCount; i++)
        if (rt::ld8(p_mnk::kLockFlags + i) != 0) sat_fatal("slot %u is flagged as locked", kPodSlot + i);
    if (g_web.lock_frame == 0) {
        if (tag == 0 && (g_web.pod_frame == 0 || frame < g_web.pod_frame + kLockTaken)) return;
        if (g_web.pod_frame == 0 || tag != kPodKind || target != pod || !held)
            sat_fatal("the web's first entry holds tag %02X and target %08X at frame %u, the pod came at %u",
                      tag, target, frame, g_web.pod_frame);
        g_web.lock_frame = frame;
        return;
    }
    const bool locked = tag == kPodKind && target == pod && rt::ld8(p_mnk::kLockFlags) != 0;
    const bool claimed = rt::ld8(p_mnk::kWebLocks + p_mnk::lock_entry::kClaim) == 0xFF;
    if (g_web.launch_frame != 0) return;
    if (held ? !locked || claimed : !locked)
        sat_fatal(
            "with A %s the web's first entry holds tag %02X, target %08X and claim %02X, the pod's lock "
            "flag %02X",
            held ? "held" : "up", tag, target, rt::ld8(p_mnk::kWebLocks + p_mnk::lock_entry::kClaim),
            rt::ld8(p_mnk::kLockFlags));
    if (claimed) check_launch();
}
// The held button's main shots: each volley of the sequence starts its
// shots in the player's main-shot slots, 4 frames after the one before, each
// beside the ship by 1.5 times its offset and flying up at its own speed;
// every shot leaves at the play area's top and frees its slot within the
// play, but the first volley's right shot: it hits the pod in its path, of
// one hit point, which its damage bursts in that frame, and the shot bursts
// in the next (its burst, whose script this image leaves empty, lasts).
struct MainShots {
    std::vector<u32> started; // the shot numbers in the order they started
    u32 last_volley_frame = 0;
    u32 burst_frame = 0, pod_burst_frame = 0; // of the shot that hits the pod in its path, and of the pod
    u32 y[kMainShotSlots] = {}, vy[kMainShotSlots] = {}; // of the shots in flight, as last seen
    bool flying[kMainShotSlots] = {};
};
MainShots g_shots;
// The shot numbers the sequence starts, in turn.
std::vector<u32> shot_order() {
    std::vector<u32> order;
    const std::vector<std::vector<i32>> lists = volleys(kChosenShip - 1);
    for (const FireStep& step : kFireSequence)
        for (i32 n : lists[step.volley])
            if (n >= 0) order.push_back(u32(n));
    return order;
}
void check_main_shots() {
    namespace ship = p_mnk::ship_slot;
    const u32 frame = g_player.play_frames;
    const std::vector<u32> order = shot_order();
    // A shot leaves in the frame its next step would pass the top.
    for (u32 k = 0; k < kMainShotSlots; k++) {
        const u32 o = slot_at(main_shot_slot(0) + k);
        if (g_shots.flying[k] && rt::ld8(o) == 0 &&
            i32(g_shots.y[k] + g_shots.vy[k]) >= i32(rt::ld32(p_mnk::kPlayYMin)))
            sat_fatal("play frame %u freed slot %u of a shot at y %08X", frame, main_shot_slot(0) + k,
                      g_shots.y[k]);
        g_shots.flying[k] = rt::ld8(o) != 0 && rt::ld8(o + p_mnk::slot::kPhase) != 0;
        g_shots.y[k] = rt::ld32(o + 0x38);
        g_shots.vy[k] = rt::ld32(o + 0x44);
    }
    bool volley = false;
    for (u32 n = 0; n < p_mnk::kObjectSlots; n++) {
        const u32 o = slot_at(n);
        if (rt::ld8(o) == 0 || rt::ld32(o + p_mnk::slot::kHandler) != kMainShotHandler) continue;
        if (n < main_shot_slot(0) || n >= main_shot_slot(0) + kMainShotSlots)
            sat_fatal("a main shot runs in slot %u", n);
        if (rt::ld8(o + p_mnk::slot::kPhase) == kShotBurstPhase && g_shots.burst_frame == 0)
            g_shots.burst_frame = frame;
        // A shot's first run sets its velocity and leaves it where it started.
        if (rt::ld8(o + p_mnk::slot::kPhase) != 1) continue;
        volley = true;
        const u32 k = u32(g_shots.started.size());
        const Shot& shot = kShots[k < order.size() ? order[k] : 0];
        if (k >= order.size() ||
            rt::ld32(o + 0x34) != rt::ld32(kShipSlot + ship::kX) + u32(3 * shot.x / 2 * 0x10000) ||
            rt::ld32(o + 0x38) != rt::ld32(kShipSlot + ship::kY) + u32(3 * shot.y / 2 * 0x10000) ||
            rt::ld16(o + kSpeedWord) != shot.speed || rt::ld32(o + 0x40) != 0 ||
            rt::ld32(o + 0x44) != u32(-i32(shot.speed) * direction_factor(shot.direction + kQuarterTurn)))
            sat_fatal(
                "play frame %u started shot %u in slot %u at %08X, %08X, speed %04X, velocity %08X, %08X",
                frame, k, n, rt::ld32(o + 0x34), rt::ld32(o + 0x38), rt::ld16(o + kSpeedWord),
                rt::ld32(o + 0x40), rt::ld32(o + 0x44));
        g_shots.started.push_back(order[k]);
    }
    const u32 pod = slot_at(kHitPodSlot);
    if (rt::ld8(pod) == kPodKind && rt::ld8(pod + p_mnk::slot::kPhase) == kPodBurstPhase &&
        g_shots.pod_burst_frame == 0)
        g_shots.pod_burst_frame = frame;
    if (volley) {
        const u32 step = g_shots.last_volley_frame == 0 ? 0 : frame - g_shots.last_volley_frame;
        if (g_shots.last_volley_frame != 0 && step != kFireSequence[0].frames)
            sat_fatal("the volleys came %u frames apart", step);
        g_shots.last_volley_frame = frame;
    }
}
void check_main_shots_end() {
    const std::vector<u32> order = shot_order();
    u32 bursting = 0;
    for (u32 n = 0; n < kMainShotSlots; n++) {
        const u32 o = slot_at(main_shot_slot(0) + n);
        if (rt::ld8(o) != 0 && rt::ld8(o + p_mnk::slot::kPhase) == kShotBurstPhase)
            bursting++;
        else if (rt::ld8(o) != 0)
            sat_fatal("a main shot still holds slot %u", main_shot_slot(0) + n);
    }
    if (bursting != 1 || g_shots.pod_burst_frame == 0 || g_shots.burst_frame != g_shots.pod_burst_frame + 1)
        sat_fatal("%u main shots burst, the first at play frame %u; the pod in their path burst at frame %u",
                  bursting, g_shots.burst_frame, g_shots.pod_burst_frame);
    if (g_shots.started != order) sat_fatal("the held button started %zu shots", g_shots.started.size());
}
void check_player_web() {
    const u32 state = web_state(kChosenShip, 0), charge = rt::ld16(kChargeCounter);
    const bool held = (rt::ld16(kInputWords) & kA) != 0;
    // The ship's set-up applies its state in its first frame.
    if (g_player.play_frames < 2) return;
    if (rt::ld16(p_mnk::kAppliedState) != state ||
        rt::ld16(p_mnk::kChargeThreshold) != charge_threshold(state) ||
        rt::ld16(p_mnk::kSearchInterval) != search_interval(kChosenShip))
        sat_fatal("the web lock has state %u, threshold %u, search interval %u",
                  rt::ld16(p_mnk::kAppliedState), rt::ld16(p_mnk::kChargeThreshold),
                  rt::ld16(p_mnk::kSearchInterval));
    if (held && g_web.held) {
        if (charge != g_web.charge + charge_step(state))
            sat_fatal("the web's charge went from %u to %u", g_web.charge, charge);
        g_web.rising++;
        // The state's step divides its threshold, so that the charge meets
        // it exactly: the web counts as charged only once above it.
        static_assert(charge_threshold(state) % charge_step(state) == 0);
        const bool charged = (rt::ld16(kShipSlot + kWeaponFlags) & kWebCharged) != 0;
        if (charge == charge_threshold(state)) g_web.threshold_frame = g_player.play_frames;
        if ((charge == charge_threshold(state) && charged) ||
            (g_web.charge == charge_threshold(state) && !charged))
            sat_fatal("at play frame %u the web's charge is %u of its threshold %u, the ship's flags %04X",
                      g_player.play_frames, charge, charge_threshold(state),
                      rt::ld16(kShipSlot + kWeaponFlags));
    }
    if (!held && charge != 0) sat_fatal("the web's charge stays %u with A up", charge);
    check_lock(held);
    if (g_player.play_frames == 110 &&
        (charge <= charge_threshold(state) || (rt::ld16(kShipSlot + kWeaponFlags) & kWebCharged) == 0 ||
         rt::ld16(kShipSlot + kManoeuvre) != kLockStance))
        sat_fatal("with A held the charge is %u, the ship's flags %04X, manoeuvre %u", charge,
                  rt::ld16(kShipSlot + kWeaponFlags), rt::ld16(kShipSlot + kManoeuvre));
    if (g_player.play_frames + 1 == kPlayerPlayFrames &&
        (g_web.rising < 50 || rt::ld16(kShipSlot + kManoeuvre) != 0 || g_web.lock_frame == 0 ||
         g_web.launch_frame == 0 || g_web.threshold_frame == 0))
        sat_fatal(
            "the charge rose in %u frames and met its threshold at frame %u; the ship ends in manoeuvre "
            "%u; a lock taken at frame %u, launched at frame %u",
            g_web.rising, g_web.threshold_frame, rt::ld16(kShipSlot + kManoeuvre), g_web.lock_frame,
            g_web.launch_frame);
    g_web.charge = charge;
    g_web.held = held;
}
// The ship in flight with Right and Down held: each frame it moves by its
// own speed along the direction of the pad's bits, up to the x and y maxima
// of the play area's record the camera's view mode names (1 once the camera
// runs), which then hold it. Where it comes into play it lies past both:
// while past a maximum, the bit that leads further out is dropped and it is
// pushed back by a whole unit on that axis. In normal flight it banks by a
// step a frame up to its full bank (the other way while pushed back in x),
// each bank index's pattern reaching its character, and settles back toward
// level once the charged web requests the lock stance. The frame's velocity
// and bank step follow the flags the previous frame left.
constexpr u32 kPlayerAreaRecord = 1;
constexpr i32 kBankStep = 0x80, kBankSettle = 0x40, kFullBank = 0x800;
constexpr u32 kPushBack = 0xFFFF0000;
constexpr u32 kRightBit = 0x8, kDownBit = 0x2; // of the pad's direction bits
struct Flight {
    bool in_play = false;
    u32 x = 0, y = 0, manoeuvre = 0, flags = 0;
    i32 bank = 0;
    u32 edge_frame[2] = {}; // of the x and the y maximum; 0: not yet
    u32 banks_shown = 0;    // one bit per bank index whose picture reached the character
    u32 pushed[2] = {};     // the frames the ship was pushed back in x and in y
};
Flight g_flight;
// Where a step of d from at ends on an axis: at a limit it would pass, but
// from past the maximum, which the step only leaves.
i32 stepped_to(u32 at, u32 d, i32 min, i32 max) {
    const i32 n = i32(at + d);
    if (i32(at) > max) return n;
    return i32(d) > 0 ? std::min(n, max) : std::max(n, min);
}
void check_player_flight() {
    namespace ship = p_mnk::ship_slot;
    const u32 s = kShipSlot, frame = g_player.play_frames;
    if (rt::ld8(s + p_mnk::slot::kPhase) != kPlayPhase) {
        g_flight.in_play = false;
        return;
    }
    const u32 x = rt::ld32(s + ship::kX), y = rt::ld32(s + ship::kY);
    const u32 vx = rt::ld32(s + ship::kVx), vy = rt::ld32(s + ship::kVy);
    const u32 manoeuvre = rt::ld16(s + kManoeuvre), flags = rt::ld16(s + kWeaponFlags);
    const i32 bank = i16(rt::ld16(s + ship::kBank)), index = i16(rt::ld16(s + ship::kBankIndex));
    const u32 pattern = rt::ld16(s + kPatternWord);
    i32 limits[4];
    for (u32 k = 0; k < 4; k++)
        limits[k] = play_area_limit(kPlayerAreaRecord, k) * 0x10000;
    if (g_flight.in_play) {
        const bool flight = manoeuvre == 0 && g_flight.manoeuvre == 0;
        const bool past_x = i32(g_flight.x) > limits[1], past_y = i32(g_flight.y) > limits[3];
        if (past_x) g_flight.pushed[0]++;
        if (past_y) g_flight.pushed[1]++;
        // The velocity by the bits the movement keeps, in normal flight at full speed.
        u32 bits = rt::ld16(p_mnk::kPadButtonWord) >> 12;
        if (past_x) bits &= ~kRightBit;
        if (past_y) bits &= ~kDownBit;
        const auto d = std::find_if(std::begin(kPadDirections), std::end(kPadDirections),
                                    [&](const PadDirection& d) { return d.bits == bits; });
        const i32 speed = d == std::end(kPadDirections) ? 0 : i32(ship_speed(kChosenShip));
        const u32 angle = d == std::end(kPadDirections) ? 0 : d->angle;
        const u32 full_vx = u32(speed * direction_factor(angle)) + (past_x ? kPushBack : 0);
        const u32 full_vy = (past_y ? kPushBack : 0) - u32(speed * direction_factor(angle + kQuarterTurn));
        const bool full = flight && (g_flight.flags & p_mnk::kPoseActive) == 0;
        if (i32(x) != stepped_to(g_flight.x, vx, limits[0], limits[1]) ||
            i32(y) != stepped_to(g_flight.y, vy, limits[2], limits[3]) || (past_x && vx != full_vx) ||
            (past_y && vy != full_vy) || (full && (vx != full_vx || vy != full_vy)))
            sat_fatal("play frame %u moved the ship from %08X, %08X to %08X, %08X at velocity %08X, %08X",
                      frame, g_flight.x, g_flight.y, x, y, vx, vy);
        if (g_flight.edge_frame[0] == 0 && i32(x) == limits[1]) g_flight.edge_frame[0] = frame;
        if (g_flight.edge_frame[1] == 0 && i32(y) == limits[3]) g_flight.edge_frame[1] = frame;
        if (flight) {
            const i32 stepped = past_x ? std::max(g_flight.bank - kBankStep, -kFullBank)
                                : (g_flight.flags & p_mnk::kPoseRequest) != 0
                                    ? std::max(g_flight.bank - kBankSettle, 0)
                                    : std::min(g_flight.bank + kBankStep, kFullBank);
            if (bank != stepped || index != bank >> 8 || pattern != bank_entry(index) + 1 ||
                !picture_in_vdp1(rt::ld16(s + kCharacterWord), ship_picture(0, pattern - 1)))
                sat_fatal("play frame %u banked the ship from %d to %d, index %d, pattern %u, its character "
                          "at %04X beginning %02X",
                          frame, g_flight.bank, bank, index, pattern, rt::ld16(s + kCharacterWord),
                          rt::ld8(kVdp1 + 8 * rt::ld16(s + kCharacterWord)));
            if (index >= 0) g_flight.banks_shown |= 1u << index;
        }
    }
    g_flight.in_play = true;
    g_flight.x = x;
    g_flight.y = y;
    g_flight.manoeuvre = manoeuvre;
    g_flight.flags = flags;
    g_flight.bank = bank;
}
void check_player_flight_end() {
    if (g_flight.pushed[0] == 0 || g_flight.pushed[1] == 0 || g_flight.edge_frame[0] == 0 ||
        g_flight.edge_frame[1] == 0 || g_flight.banks_shown != (2u << kFullBankIndex) - 1)
        sat_fatal("the ship was pushed back in %u frames in x and %u in y, reached the play area's x maximum "
                  "at frame %u and its y maximum at frame %u, and showed the banks %03X",
                  g_flight.pushed[0], g_flight.pushed[1], g_flight.edge_frame[0], g_flight.edge_frame[1],
                  g_flight.banks_shown);
}
// A stop once a wait polls on while the emulated clock stands still, which
// would otherwise never end.
struct StillClock {
    u64 still = 0, at = ~u64(0);
};
constexpr u64 kStillPolls = 1000000;
void poll_with_clock(StillClock& c, const char* wait) {
    if (g_now != c.at) {
        c.at = g_now;
        c.still = 0;
    } else if (++c.still == kStillPolls) {
        sat_fatal("%s polled %llu times with the emulated clock standing at %llu ns", wait,
                  (unsigned long long)kStillPolls, (unsigned long long)g_now);
    }
}
// The waits on the block copy's SCU DMA: how many polls they made; the
// copies begun on the DMA path and the DMA ends its level's end handler
// took, all of which a pattern copy into an object's character (the ship's
// among them) has met by its return, whether or not its wait found the DMA
// under way.
struct DmaWait {
    u64 polls = 0, begun = 0, ended = 0;
    StillClock clock;
};
DmaWait g_dma_wait;
void dma_wait_poll(SH2Context& ctx) {
    g_dma_wait.polls++;
    poll_with_clock(g_dma_wait.clock, "the block copy's DMA wait");
    p_mnk::f_0606232E(ctx);
}
void dma_level0_end(SH2Context& ctx) {
    g_dma_wait.ended++;
    p_mnk::f_06064ACC(ctx);
}
void pattern_copy(SH2Context& ctx) {
    p_mnk::f_06017612(ctx);
    if (g_dma_wait.ended != g_dma_wait.begun)
        sat_fatal("a pattern copy returned with %llu of its %llu DMA copies ended",
                  (unsigned long long)g_dma_wait.ended, (unsigned long long)g_dma_wait.begun);
}

// The block copies on the road: a copy with an end in low work RAM, which
// the SCU DMA cannot reach, goes by the CPU (the title's picture blocks come
// from there), every other by SCU DMA.
struct BlockCopies {
    u64 cpu = 0, dma = 0;
};
BlockCopies g_block_copies;
bool in_low_work_ram(u32 a) {
    a &= 0xDFFFFFFF; // the cache-through addresses alike
    return a >= 0x00200000 && a < 0x00300000;
}
void block_copy(SH2Context& ctx) {
    const u32 destination = ctx.r[4], source = ctx.r[5];
    const bool cpu = in_low_work_ram(destination) || in_low_work_ram(source);
    p_mnk::f_0606220E(ctx);
    if (rt::ld8(p_mnk::syslib::dma_copy::kPath) != (cpu ? 0u : 1u))
        sat_fatal("the block copy from %08X to %08X took the %s path", source, destination, cpu ? "DMA" : "CPU");
    (cpu ? g_block_copies.cpu : g_block_copies.dma)++;
    if (!cpu) g_dma_wait.begun++;
}

// The slave's start-up, which the stage start runs: how often it began
// with the SMPC still busy on the frame's INTBACK (on the accurate drive the
// SMPC stays busy until the scan's end). Its waits for the SMPC read its
// status flag once a pass, so the flag's reads stop a start-up that waits
// on while the emulated clock stands still.
struct SlaveStart {
    u64 starts = 0, in_window = 0;
    StillClock clock;
};
SlaveStart g_slave_start;
constexpr u32 kSmpcStatusFlag = 0x63;
u32 smpc_watched_read(u32 offset, int) {
    if (offset == kSmpcStatusFlag)
        poll_with_clock(g_slave_start.clock, "the slave start-up's wait for the SMPC");
    return smpc_read(offset);
}
u32 smpc_plain_read(u32 offset, int) {
    return smpc_read(offset);
}
void smpc_plain_write(u32 offset, u32 value, int) {
    smpc_write(offset, value);
}
void slave_start(SH2Context& ctx) {
    g_slave_start.starts++;
    if ((rt::ld8(p_mnk::syslib::smpc::kSf) & 1) != 0) g_slave_start.in_window++;
    mmio_attach(MmioDevice::Smpc, smpc_watched_read, smpc_plain_write);
    p_mnk::f_06064268(ctx);
    mmio_attach(MmioDevice::Smpc, smpc_plain_read, smpc_plain_write);
}

void player_frame_wait(SH2Context& ctx) {
    const u32 mode = rt::ld8(p_mnk::kModeByte), sub = rt::ld8(p_mnk::kSubModeByte);
    if (mode != g_player.mode) {
        g_player.mode = mode;
        g_player.modes += " " + std::to_string(mode);
    }
    // Start half a second into the title's prompt, as a player takes it in.
    if (mode == 2 && sub == 2 && rt::ld32(kFrontendTimer) == 30) press_once(2, kStart);
    if (mode == 2 && sub == 3) press_once(3, kA);
    if (mode == 11 && sub == 1) {
        const u32 frames = rt::ld32(kScreenFrames);
        // Player 1's web-lock entries as an earlier play may leave them,
        // all of them taken, for the ship's set-up to free.
        if (frames == 4)
            for (u32 k = 0; k < 8; k++)
                st8(p_mnk::kWebLocks + 8 * k, kPodKind);
        if (frames == 4) press_once(4, kRight);
        if (frames == 20) press_once(5, kA);
        if (i32(rt::ld32(kFrontendTimer)) < 0) press_once(6, kStart);
    }
    if (mode == 6 && sub == 2 && ctx.pr == kPlayFrameWait) {
        if (g_player.play_frames == 0) {
            check_player_play_start();
            // Player 1's first attack slot, free, as an earlier attack in it leaves it.
            st16(slot_at(marker_slot(0)) + p_mnk::slot::kEntryIndex, kLeftHitCount);
            smpc_steer({{0, 0, kRightDown},
                        {60, 0, u16(kRightDown | kA)},
                        {120, 0, kRightDown},
                        {kPlayerPlayFrames + 2, 0, 0}},
                       sat_vblanks() + 1);
        }
        check_player_web();
        check_player_flight();
        check_main_shots();
        if (++g_player.play_frames == kPlayerPlayFrames) {
            check_player_play_end();
            check_player_flight_end();
            check_main_shots_end();
            if (g_dma_wait.polls == 0 || g_dma_wait.begun == 0)
                sat_fatal("the ship's patterns never took the block copy's DMA path");
            if (g_block_copies.cpu == 0 || g_block_copies.dma == 0)
                sat_fatal("the road made %llu block copies by the CPU and %llu by DMA",
                          (unsigned long long)g_block_copies.cpu, (unsigned long long)g_block_copies.dma);
            if (g_cfg.accurate_drive && g_slave_start.in_window == 0)
                sat_fatal("none of the slave's %llu start-ups met the SMPC busy on an INTBACK",
                          (unsigned long long)g_slave_start.starts);
            sat_stop("the player's first seconds of play");
        }
    }
    p_mnk::f_0606116E(ctx);
}

class DiscBoot : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<DiscFile> files = {
            {kDriverFile, make_logging_sound_driver(0x124)},
            {kAreaListFile, make_area_lists()},
            {bank_file(0), bank_bytes(0)},
            {bank_file(1), bank_bytes(1)},
            {bank_file(kStageBank), bank_bytes(kStageBank)},
            {kGraphicsIndexFile, make_graphics_index()},
            {kVdp2File, pattern(0x400, 3)},
            {kPictureFile, pattern(0x400, 4)},
            {std::string(kOverlayDirectory) + "/" + kOverlayFile, make_overlay()},
            {std::string(kShipDirectory) + "/" + ship_file(1, 0), ship_file_bytes(1, 0)},
            {std::string(kShipDirectory) + "/" + ship_file(1, 1), ship_file_bytes(1, 1)},
            {std::string(kShipDirectory) + "/" + ship_file(2, 0), ship_file_bytes(2, 0)},
            {std::string(kShipDirectory) + "/" + ship_file(2, 1), ship_file_bytes(2, 1)},
            {std::string(kShipDirectory) + "/" + ship_file(3, 0), ship_file_bytes(3, 0)},
            {std::string(kShipDirectory) + "/" + ship_file(3, 1), ship_file_bytes(3, 1)},
            {std::string(kOverlayDirectory) + "/" + recording_file(kRecordedRow, 0), make_recording(0)},
            {std::string(kOverlayDirectory) + "/" + recording_file(kRecordedRow, 1), make_recording(1)}};
        const std::string cue = make_disc(folder.dir(), make_ip(Ip{}), make_program(), "disc", files);
        if (cue.empty()) GTEST_SKIP() << "genisoimage is missing";
        config = headless_run(folder, cue);
    }
    UserFolder folder;
    SaturnConfig config;
};

TEST_F(DiscBoot,
       the_game_program_runs_from_the_boot_through_the_opening_and_mode_15_screens_into_recorded_play) {
    // Active before the stand-in is made, so that the program's direct calls find it.
    sh2_registry_init();
    sh2_activate(&p_mnk::module);
    RoutineOverride stop(p_mnk::entry::kFrameWait, frame_wait);
    config.vblanks = 4500;
    EXPECT_EXIT(saturn_main(config), testing::ExitedWithCode(0),
                "boot: MNK at 06004000\n(.|\n)*BUP: wrote SETTINGS(.|\n)*BUP: wrote SCORES(.|\n)*"
                "stopped \\(the first frame of play on recorded input\\)(.|\n)*interrupts taken: "
                "40:[1-9][0-9]* 41:[1-9]");
}

TEST_F(DiscBoot,
       recorded_play_runs_its_stage_hands_over_through_the_ranking_and_title_screens_and_plays_again) {
    sh2_registry_init();
    sh2_activate(&p_mnk::module);
    RoutineOverride stop(p_mnk::entry::kFrameWait, road_frame_wait);
    config.vblanks = 10000;
    EXPECT_EXIT(saturn_main(config), testing::ExitedWithCode(0),
                "stopped \\(the second play's hand-over to the ranking screen\\)");
}

// A player's road on the default drive and on the accurate one, whose
// SMPC stays busy after each frame's INTBACK while the stage start restarts
// the slave.
TEST_F(DiscBoot, a_player_starts_a_game_from_the_title_chooses_a_ship_and_plays_the_first_stage_on_the_pad) {
    sh2_registry_init();
    sh2_activate(&p_mnk::module);
    RoutineOverride stop(p_mnk::entry::kFrameWait, player_frame_wait);
    RoutineOverride dma_wait(0x0606232E, dma_wait_poll);
    RoutineOverride copy_start(0x0606220E, block_copy);
    RoutineOverride dma_end(0x06064ACC, dma_level0_end);
    RoutineOverride copy(0x06017612, pattern_copy);
    RoutineOverride slave(0x06064268, slave_start);
    RoutineOverride attack(kAttackHandler, attack_handler);
    config.vblanks = 12000;
    for (bool accurate : {false, true}) {
        SCOPED_TRACE(accurate ? "accurate drive" : "default drive");
        config.accurate_drive = accurate;
        EXPECT_EXIT(saturn_main(config), testing::ExitedWithCode(0),
                    "stopped \\(the player's first seconds of play\\)");
    }
}

} // namespace
