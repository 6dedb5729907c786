// Backup memory as a set of named saves, kept in memory and in backup.bin
// (or the "--save" file), reached by the game through the BIOS backup library.
//
// backup.bin: one record per save in name order, nothing before or after.
//   0   name, 12 bytes zero-padded       12  comment, 11 bytes zero-padded
//   23  language                         24  date, u32 LE, minutes since 1980
//   28  data size n, u32 LE (<= 0x8000)  32  n data bytes
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "runtime/core/types.h"

struct SH2Context;
class State;

// The neighbours the backup memory asks; null when the run has none.
struct BiosLinks {
    // Scores are protected (practise, a loaded player slot): nothing is written.
    bool (*protect_scores)() = nullptr;
};
void bios_set_links(const BiosLinks& links);

// The largest save the backup file reader accepts.
constexpr u32 kBupMaxData = 0x8000;

// One backup library function; index 256 is BUP_Init.
void bup_call(SH2Context& ctx, u32 index);

// Chooses the backup file for the disc whose 32 KiB IP.BIN is given, from
// "--save" (g_cfg.save): empty for a file per disc under the data folder, "-"
// to keep the saves for this run alone, else the file.
void bios_select_save(const u8* ip);
// Writes the file when the saves changed.
void bios_save();
// The saves in backup.bin form (loaded first).
std::vector<u8> bios_backup();
// Takes saves received from another player for this run alone; false when the
// saves were already loaded or the bytes are not a sound backup file.
bool bios_backup_install(const std::vector<u8>& bytes, const std::string& from);
bool bios_save_held(const std::string& name);
// "PRODUCT_VERSION" of an IP.BIN, each part cleaned for use as a file name.
std::string bios_product(const u8* ip);
std::pair<std::string, std::string> bios_disc_id();
std::string bios_save_path();

// Fields 6-8 of the "bios" part: loaded, dirty and the saves.
void bup_state(State& s);

// The calendar of GetDate and SetDate: minutes since 1980-01-01 00:00.
struct BupDate {
    u32 year;  // years since 1980
    u32 month, day, hour, minute, weekday;
};
BupDate bup_date(u32 minutes);
u32 bup_minutes(u32 year, u32 month, u32 day, u32 hour, u32 minute);
