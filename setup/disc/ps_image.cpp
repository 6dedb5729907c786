/*
 * Opens the data track of a PlayStation disc image and reads single files out of its ISO 9660 file
 * system. data_track turns the chosen path into a file and a first sector, following a cue sheet
 * when given one. The Image constructor then tries sector layouts until the volume descriptor
 * appears, and keeps the root directory's extent and size. From there donor walks down one
 * directory per path component, with Image::read skipping the bytes around each sector's user
 * data. For a cue or bin file, recognizes runs the same opening steps and answers false where they
 * throw.
 */
#include "setup/disc/ps_image.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "setup/disc/iso_directory.h"
#include "setup/disc/ps_disc.h"
#include "setup/disc/sha1.h"

namespace fs = std::filesystem;

namespace ps_disc {

namespace {

constexpr uint32_t kUserData = 2048;
// Caps a directory at 1 MiB before it is read into memory; donor applies the same cap to a file
// whose size is unknown.
constexpr uint32_t kDirectoryLimit = 1 << 20;
const char* const kWrongDisc = "Choose Minatsukobarei: Ilvotarinase for PlayStation (Japan).";
const char* const kNoFirstTrack = "Choose the PS1 ISO, or the CUE that names the first data track.";

std::string lower(std::string text) {
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

uint32_t le32(const std::vector<uint8_t>& bytes, size_t at) {
    if (at + 4 > bytes.size()) throw std::runtime_error(kWrongDisc);
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// One INDEX line's position in frames, or -1 when the line is not a usable INDEX 01.
int64_t index_one(std::istringstream& words) {
    unsigned long number = 0, minutes = 0, seconds = 0, frames = 0;
    char colon1 = 0, colon2 = 0;
    if (!(words >> number >> minutes >> colon1 >> seconds >> colon2 >> frames)) return -1;
    if (number != 1 || colon1 != ':' || colon2 != ':' || seconds > 59 || frames > 74) return -1;
    // "01 00:02:00" gives (0 * 60 + 2) * 75 + 0 = 150. One frame is one sector, so data_track uses
    // the result as a sector number.
    return int64_t((minutes * 60 + seconds) * 75 + frames);
}

} // namespace

Track data_track(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        throw std::runtime_error("Choose a PS1 ISO, CUE or data BIN file.");
    if (lower(file.extension().string()) != ".cue") return {file, 0};
    uintmax_t size = fs::file_size(file, error);
    if (error || size > (1u << 20)) throw std::runtime_error("Choose a PlayStation CUE sheet or disc image.");

    std::ifstream in(file, std::ios::binary);
    std::string line, name;
    bool data = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        // A UTF-8 byte order mark sticks to the sheet's first word, which would then match no
        // keyword.
        if (word.rfind("\xEF\xBB\xBF", 0) == 0) word.erase(0, 3);
        word = lower(word);
        if (word == "file") {
            words >> std::ws;
            std::string found;
            if (words.peek() == '"') {
                words.get();
                std::getline(words, found, '"');
            } else {
                words >> found;
            }
            name = found;
        } else if (word == "track") {
            unsigned long number = 0;
            std::string type;
            // Any track but 1 ends the search: the sheet does not begin with track 1, or track 1
            // was audio or had no usable INDEX 01.
            if (!(words >> number >> type) || number != 1) throw std::runtime_error(kNoFirstTrack);
            data = lower(type).rfind("mode", 0) == 0;
        } else if (word == "index" && data && !name.empty()) {
            int64_t start = index_one(words);
            // INDEX 00, the pregap, also comes through here and is passed over.
            if (start < 0) continue;
            std::replace(name.begin(), name.end(), '\\', '/');
            fs::path named(name);
            fs::path resolved = named.is_absolute() ? named : file.parent_path() / named;
            if (!fs::is_regular_file(resolved, error))
                throw std::runtime_error("Keep the data BIN beside its PlayStation CUE.");
            return {resolved, uint64_t(start)};
        }
    }
    throw std::runtime_error(kNoFirstTrack);
}

Image::Image(const Track& track) : in_(track.path, std::ios::binary), start_(track.start) {
    if (!in_) throw std::runtime_error("Cannot open the PS1 image. Keep the data BIN beside its CUE.");
    struct Format {
        uint32_t sector_size, data_offset;
    };
    constexpr Format formats[] = {{2048, 0}, {2352, 24}, {2352, 16}};
    const uint8_t descriptor[7] = {0x01, 'C', 'D', '0', '0', '1', 0x01};
    // A file too short for the 2,048-byte layout is too short for the other two as well, so the
    // exception from read may end the loop there.
    for (const Format& format : formats) {
        in_.clear();
        sector_size_ = format.sector_size;
        data_offset_ = format.data_offset;
        std::vector<uint8_t> volume = read(16, kUserData);
        if (std::memcmp(volume.data(), descriptor, sizeof descriptor) != 0) continue;
        // The root directory's record starts at byte 156 of the descriptor; extent and size lie 2
        // and 10 bytes into it, as in find_entry.
        root_extent_ = le32(volume, 158);
        root_size_ = le32(volume, 166);
        return;
    }
    throw std::runtime_error(kWrongDisc);
}

std::vector<uint8_t> Image::read(uint32_t first_sector, uint32_t size) {
    std::vector<uint8_t> bytes(size, 0);
    for (uint64_t done = 0, k = 0; done < size; done += kUserData, k++) {
        // With start 150, sectors of 2,352 bytes and data offset 24, sector 16 lies at (150 + 16)
        // * 2352 + 24 = 390,456. A size of 5,000 is read as 2,048, 2,048 and 904 bytes.
        uint64_t at = (start_ + uint64_t(first_sector) + k) * sector_size_ + data_offset_;
        uint32_t n = uint32_t(std::min<uint64_t>(size - done, kUserData));
        in_.seekg(std::streamoff(at));
        in_.read(reinterpret_cast<char*>(bytes.data() + done), n);
        if (!in_)
            throw std::runtime_error("Incomplete PlayStation data track. Choose the full ISO or BIN/CUE.");
    }
    return bytes;
}

std::vector<uint8_t> Image::donor(const std::vector<std::string>& components,
                                  std::optional<uint32_t> expected_size,
                                  std::optional<std::string_view> expected_sha1) {
    uint32_t extent = root_extent_, size = root_size_;
    for (const std::string& component : components) {
        // On the first pass this tests the root's size, later that of the entry just found, before
        // read allocates that much.
        if (size < 1 || size > kDirectoryLimit) throw std::runtime_error(kWrongDisc);
        const disc::IsoEntry entry = disc::find_entry(read(extent, size), component);
        if (entry.outcome != disc::IsoEntry::found) throw std::runtime_error(kWrongDisc);
        extent = entry.extent;
        size = entry.size;
    }
    if (expected_size && size != *expected_size) throw std::runtime_error(kWrongDisc);
    if (!expected_size && (size == 0 || size > kDirectoryLimit))
        throw std::runtime_error(components.back() + " on the PlayStation disc has " + std::to_string(size) +
                                 " bytes, not the size of the ship's file.");
    std::vector<uint8_t> bytes = read(extent, size);
    if (expected_sha1 && disc::sha1(bytes.data(), bytes.size()) != *expected_sha1)
        throw std::runtime_error(kWrongDisc);
    return bytes;
}

bool recognizes(const fs::path& file) {
    std::string ext = lower(file.extension().string());
    if (ext == ".iso") return true;
    if (ext != ".cue" && ext != ".bin") return false;
    try {
        Image image(data_track(file));
        std::vector<uint8_t> volume = image.read(16, kUserData);
        // The descriptor's system identifier starts at byte 8.
        return std::memcmp(volume.data() + 8, "PLAYSTATION", 11) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace ps_disc
