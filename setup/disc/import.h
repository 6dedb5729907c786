// The Saturn disc: its 52 tracks found by size and digest wherever the player
// keeps them, copied and checked in one pass, and installed with the cue sheet
// the game program opens.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "setup/disc/progress.h"
#include "setup/disc/reference.h"

namespace disc {

struct TrackSpec {
    int32_t number;   // 1 to 52; row i holds track i + 1
    Size size;        // exact byte size, a multiple of 2,352; all sizes differ
    const char* mode; // cue track type
    int32_t index1;   // INDEX 01 within the track's file, in frames of 1/75 s
    Digest sha1;
};

using TrackTable = std::span<const TrackSpec, 52>;

extern const std::array<TrackSpec, 52> track_table;
// The 52 tracks back to back: 256,607 sectors of 2,352 bytes.
constexpr uint64_t whole_image_size = 603'539'664;

// The sum of a table's sizes (whole_image_size while any is unknown): a single
// file of this size holds the whole disc.
uint64_t image_size(TrackTable table);
// True when every track's size and digest are known: the tracks are then
// recognised by them wherever they lie. Otherwise the disc's cue sheet says
// which file holds which track, and the tracks are checked by their shape.
bool references_known(TrackTable table);

// Installs the disc found at source (a folder, a cue sheet, one track or a
// whole-disc image) into destination. Raises a runtime error with a message
// for the player; file-system failures propagate as file-system errors.
void import(const std::filesystem::path& source, const std::filesystem::path& destination,
            Progress& progress);
void import(const std::filesystem::path& source, const std::filesystem::path& destination, Progress& progress,
            TrackTable table);
void import(const std::filesystem::path& source, const std::filesystem::path& destination, Progress& progress,
            TrackTable table, uint64_t whole);

// True when folder holds every track at its size and the cue sheet as written.
bool installed(const std::filesystem::path& folder);
bool installed(const std::filesystem::path& folder, TrackTable table);
bool installed(const std::filesystem::path& folder, TrackTable table, uint64_t whole);

// The cue sheet "game.cue" naming "track01.bin" to "track52.bin".
std::string cue_text(TrackTable table);

std::string track_file_name(int32_t number);

// Raises a runtime error naming path when something other than a regular file
// is there (a FIFO, a device, a folder), whose read could wait for ever or
// never end; a missing path passes, for the caller to word.
void require_regular_file(const std::filesystem::path& path);

// The failure of a write into the staged file: the sentence for a full disk
// or quota, else the saving sentence naming the file and the reason.
std::runtime_error write_failure(const std::filesystem::path& file, int error);

} // namespace disc
