// The two steps of a download job, for the job and its tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "setup/download/download.h"

namespace game_download {

// Downloads one archive to folder / its name, trying each mirror once in
// order; later counts the bytes of the archives the job fetches after it.
void fetch(const Source& source, const std::filesystem::path& folder, uint64_t later,
           disc::Progress& progress, Status& status);
// Unpacks a disc archive's ".bin" and ".cue" entries into tracks (for the
// PlayStation disc only its first track's ".bin") and returns the cue sheet's name.
std::string unpack(const std::filesystem::path& archive, const std::filesystem::path& tracks,
                   disc::Progress& progress, bool playstation);

} // namespace game_download
