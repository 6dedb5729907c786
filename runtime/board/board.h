// The ST-V board: its ROM images, its cabinet memory (serial EEPROM, backup
// RAM, cabinet clock) and the files they live in between runs.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/board/cabinet_clock.h"
#include "runtime/board/serial_eeprom.h"
#include "runtime/core/types.h"

class State;

constexpr u32 kCartridgeSize = 0x1200000;
constexpr u32 kFirmwareSize = 0x80000;
constexpr u32 kBackupSize = 0x8000;
constexpr u32 kEepromFileSize = 128;
constexpr u32 kClockFileSize = 15;

struct StvBoard {
    std::vector<u8> cartridge; // mapped at 0x02000000; grows when Saturn artwork is appended
    std::vector<u8> firmware;  // mapped at 0x00000000
    SerialEeprom eeprom;
    u8 backup[kBackupSize]; // the odd bytes of 0x00180000-0x0018FFFF
    CabinetClock clock;
    bool eeprom_dirty, backup_dirty, clock_dirty;
    i32 countdown;    // VBlanks until the cabinet memory is written, 0 idle
    std::string path; // the EEPROM file; "-" keeps cabinet memory for the run alone
    bool kept[3];     // EEPROM, backup RAM, clock file that could not be read: never written over
    u8 sound_pins;    // SMPC port 2 bits 3-4 as last driven
};
extern StvBoard g_board;

extern bool stv_ilvo;                   // the fourth ship is patched into the cartridge
extern std::string enhanced_data_track; // the Saturn data track the Enhanced edition borrows from

// The neighbours cabinet memory asks; null when the run has none.
struct StvLinks {
    // Scores are protected (practise, a loaded player slot): nothing is written yet.
    bool (*protect_scores)() = nullptr;
};
extern StvLinks g_stv_links;

// The images' expected CRC-32s: those of the player's reference images;
// std::nullopt where this build does not have one, and the image is then
// checked by its size and layout only.
struct StvChecksums {
    std::optional<u32> cartridge, firmware, ship, weapons;
    std::optional<u32> artwork; // the Saturn bullet artwork block of the revision A data track
};
extern StvChecksums g_stv_checksums;

// What the player does when the cartridge or firmware image is missing or
// damaged.
extern const char kStvImportText[];
// Loads the images and the cabinet memory; on failure sets error to what the
// player should do, behind the program's name, and returns false.
bool stv_open(const std::string& cartridge, std::string& error);
// Writes whichever cabinet memory files changed.
void stv_save();
// Blank cabinet memory: EEPROM all ones, formatted backup RAM, no clock setting.
void stv_blank_memory();
// The cabinet memory file for "--save": the default name in the data folder when empty.
std::string stv_save_path(const std::string& save);

// Cabinet clock and backup RAM, as the SMPC and the memory map reach them.
void stv_clock_read(u8* out);
void stv_clock_set(const u8* in);
u32 stv_backup_read(u32 address, int size);
void stv_backup_write(u32 address, u32 value, int size);
// Once per VBlank: the end of quick boot and the delayed save.
void stv_backup_vblank();
// A change to cabinet memory: written two VBlanks after the last of a burst.
void stv_mark_dirty(bool& flag);

// The Enhanced edition's borrowings from the Saturn release: its music codes
// written into the cartridge's music tables, and its bullet artwork read from
// the data track and appended to the cartridge image. Nothing outside the
// Enhanced edition.
void stv_enhanced_media(bool music, bool bullets);

// The board's part of a save state.
void stv_board_state(State& s);
