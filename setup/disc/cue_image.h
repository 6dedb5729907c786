// The player's cue sheet of a Saturn disc read as one image: the files it
// names, back to back, and where each track begins in them. A build that
// cannot recognise the tracks by their digests learns from it which bytes
// are which track.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace disc {

struct CueTrack {
    int32_t number;
    std::string type;
    uint64_t start;      // byte offset in the image: INDEX 00 when the track has one, else INDEX 01
    uint64_t size;       // up to the next track's start, or the image's end
    uint64_t pregap = 0; // sectors from the start to INDEX 01
};

class CueImage {
  public:
    // Reads the sheet and measures the files it names. Raises a runtime error
    // that names what is wrong with the sheet or its files.
    explicit CueImage(const std::filesystem::path& sheet);

    const std::vector<CueTrack>& tracks() const { return tracks_; }
    uint64_t size() const { return size_; }

    // n bytes from offset at, across file boundaries; false when they cannot be read.
    bool read(uint64_t at, char* out, size_t n);
    // The file that holds offset at, for a message; the last file past the end.
    std::filesystem::path file_at(uint64_t at) const;

  private:
    struct File {
        std::filesystem::path path;
        uint64_t start, size;
        std::unique_ptr<std::ifstream> in;
    };
    std::vector<File> files_;
    std::vector<CueTrack> tracks_;
    uint64_t size_ = 0;
};

// Raises a runtime error unless the image begins with the system area that
// the game's boot takes and an ISO 9660 volume (in raw 2,352-byte sectors)
// that holds every file of paths ("/" between levels).
void check_volume(CueImage& image, const std::vector<std::string>& paths);

} // namespace disc
