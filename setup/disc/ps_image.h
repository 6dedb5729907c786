// The read side of the player's PlayStation disc: the first data track, its
// sector format and the ISO 9660 directories down to a file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ps_disc {

// Where data track 1 lies: its file and its first sector in that file.
struct Track {
    std::filesystem::path path;
    uint64_t start = 0;
};

// The track of an ISO, a data BIN, or the BIN that a CUE sheet names for
// track 1. Raises a runtime error with a message for the player.
Track data_track(const std::filesystem::path& file);

// An open data track. Never writes.
class Image {
  public:
    explicit Image(const Track& track);

    // size bytes of user data from first_sector on, through the following sectors.
    std::vector<uint8_t> read(uint32_t first_sector, uint32_t size);

    // The file at components (one per directory level, then the file name),
    // only when it has expected_size bytes and the digest expected_sha1; a
    // reference that is unknown (std::nullopt) is not checked.
    std::vector<uint8_t> donor(const std::vector<std::string>& components, std::optional<uint32_t> expected_size,
                               std::optional<std::string_view> expected_sha1);

    uint32_t sector_size() const { return sector_size_; }
    uint32_t data_offset() const { return data_offset_; }

  private:
    std::ifstream in_;
    uint64_t start_ = 0;
    uint32_t sector_size_ = 2048;
    uint32_t data_offset_ = 0;
    uint32_t root_extent_ = 0;
    uint32_t root_size_ = 0;
};

} // namespace ps_disc
