// Game data from the download mirrors: each archive fetched with curl, checked
// by exact size and SHA-1, a disc archive unpacked, and the result handed to
// the same import local files go through.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "setup/disc/progress.h"

namespace game_download {

enum class Media : int { saturn = 0, arcade = 1, ilvo = 2 };

// Shared with the window, which shows it once a frame.
struct Status {
    std::atomic<int32_t> phase{0};   // 0 none, 1 downloading, 2 verifying, 3 unpacking, 4 installing
    std::atomic<int32_t> attempt{1}; // the mirror being tried, 1 the primary
    std::atomic<uint64_t> done{0};   // bytes of this job's archives received
    std::atomic<uint64_t> total{0};  // bytes this job expects in all
};

struct Mirror {
    const char* url; // HTTPS
    uint64_t size;   // the exact size of the archive served there
    const char* sha1;
};

struct Source {
    const char* name;                             // the archive's file name
    std::array<std::optional<Mirror>, 3> mirrors; // std::nullopt: no such mirror is published
};

struct Sources {
    Source cartridge; // "minkobar.zip"
    Source bios;      // "stvbios.zip"
    Source saturn;    // "saturn.zip"
    Source ps1;       // "playstation.zip"
};
const Sources& default_sources();

// Raised, and shown beside the disabled download buttons, while a medium has
// an archive without any published mirror.
inline constexpr const char* kNoDownloadSource =
    "No download source is set up for this build; choose local files.";

// True when every archive of the medium has at least one published mirror.
bool published(Media media, const Sources& sources = default_sources());

// Fetches and installs one medium into data_dir ("disc", "stv" or "ps1-ilvo").
// Raises a runtime error with a message for the player, or a file-system error.
void install(Media media, const std::filesystem::path& data_dir, disc::Progress& progress, Status& status,
             const Sources& sources = default_sources());

} // namespace game_download
