// The disc medium: a cue sheet with its track files, raw sectors by FAD
// (FAD = ISO 9660 logical block + 150), ISO 9660 lookup, and the files and
// tracks of a second disc laid over this one ("--other-disc").
#pragma once
#include "runtime/core/types.h"
#include <functional>
#include <string>

constexpr u32 kCdSectorSize = 2352; // one raw sector
constexpr u32 kCdUserSize = 2048;   // the user data of a Mode 1 or Mode 2 Form 1 sector

struct CdTrack {
    u32 fad;
    u32 ctrl; // control/ADR: 0x01 audio, 0x41 data
};

// Opens this disc. The two-argument form gives the reason of a failure in
// error; the one-argument form prints it to standard error instead (except when
// the sheet itself cannot be read: the caller's own message covers that).
// Opening also drops anything borrowed from another disc.
bool cdrom_open(const std::string& path);
bool cdrom_open(const std::string& path, std::string& error);

// Lays the other disc's files ("--from-other" PATH=OTHERPATH,...) and tracks
// ("--track-from-other" N,...) over this disc. False with an error text.
bool cdrom_borrow(const std::string& other, const std::string& from_other,
                  const std::string& track_from_other, std::string& error);

// Fills 2352 bytes with the raw sector at fad; false outside every file.
bool cdrom_read(u32 fad, u8* buffer);
bool cdrom_is_audio(u32 fad);
int cdrom_tracks(CdTrack* out, int max);
u32 cdrom_leadout();

// ISO 9660 lookup ("DIR/NAME.EXT", one leading '/' allowed, case-sensitive).
bool cdrom_find(const std::string& path, u32& fad, u32& size);
// The first file (not a directory) of the root directory; empty when none.
std::string cdrom_first_file();

// Walks the ISO 9660 directory records of the directory at fad (size bytes)
// as this disc reads (cdrom_read). fn gets each record (at least 34 bytes, name
// inside the record, record inside its sector), the FAD of its sector and its
// offset there. A damaged record ends the run with a message naming it; the
// size is cut to the sectors the disc has past fad.
using CdRecordFn = std::function<void(const u8* record, u32 sector_fad, u32 offset)>;
void cdrom_walk_dir(u32 fad, u32 size, const CdRecordFn& fn);

// Little-endian fields of a directory record.
inline u32 cdrom_le32(const u8* p) {
    return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
}
// Two-digit BCD; minutes of 100 and more wrap, as a two-digit counter would.
inline u8 cdrom_bcd(u32 v) {
    v %= 100;
    return u8(v + v / 10 * 6);
}
