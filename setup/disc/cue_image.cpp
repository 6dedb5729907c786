/*
 * Turns a cue sheet and the files it names into one continuous run of raw sectors, and checks that
 * the run starts with a usable Saturn data track. The constructor does all the parsing and fixes
 * every track's start and size, so a constructed image has its layout settled. Reads then map an
 * image offset to the file that holds it, opening each file at its first use. The volume check
 * relies on that mapping to follow ISO 9660 directories from sector 0 onwards.
 */
#include "setup/disc/cue_image.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "runtime/core/files/utf8_path.h"
#include "runtime/devices/system_area/system_area.h"
#include "setup/disc/import.h"
#include "setup/disc/iso_directory.h"

namespace fs = std::filesystem;

namespace disc {

namespace {

constexpr uint64_t kRawSector = 2352;
constexpr uint64_t kUserData = 2048;
constexpr uint64_t kHeader = 16; // sync and header in front of a data sector's user bytes
// Bounds the buffer allocated for a directory, whose size comes from the disc itself.
constexpr uint32_t kDirectoryLimit = 1 << 20;

std::string upper(std::string text) {
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "mm:ss:ff" in frames of 1/75 s.
std::optional<uint64_t> frames(const std::string& text) {
    unsigned m = 0, s = 0, f = 0;
    char tail = 0;
    // The trailing %c must stay unmatched: a fourth conversion means text follows the frames, so
    // "00:02:00x" is refused. "00:02:00" gives (0 * 60 + 2) * 75 + 0 = 150.
    if (std::sscanf(text.c_str(), "%u:%u:%u%c", &m, &s, &f, &tail) != 3 || s >= 60 || f >= 75)
        return std::nullopt;
    return (uint64_t(m) * 60 + s) * 75 + f;
}

uint32_t le32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

} // namespace

CueImage::CueImage(const fs::path& sheet) {
    const std::string name = path_to_utf8(sheet.filename());
    require_regular_file(sheet);
    std::ifstream in(sheet, std::ios::binary);
    if (!in) throw std::runtime_error("Could not read the cue sheet " + name + ".");
    const fs::path folder = sheet.parent_path();
    std::string line;
    int line_number = 0;
    bool has_index1 = false;
    // Captures by reference, so the message carries the line number current when it is called.
    auto malformed = [&] {
        return std::runtime_error("The cue sheet " + name + " is malformed at line " +
                                  std::to_string(line_number) + ".");
    };
    // Runs before a new track is added and once more after the last line, because a track's INDEX
    // 01 can only be missed once the track is over.
    auto close_track = [&] {
        if (!tracks_.empty() && !has_index1)
            throw std::runtime_error("Track " + std::to_string(tracks_.back().number) +
                                     " of the cue sheet has no INDEX 01.");
    };
    bool started = false; // the current track has had an index line
    while (std::getline(in, line)) {
        line_number++;
        std::istringstream words(line);
        std::string keyword;
        // Extraction skips blanks and a carriage return, so empty lines of a CRLF sheet are passed
        // over. Keywords other than the three below are ignored.
        if (!(words >> keyword)) continue;
        keyword = upper(keyword);
        if (keyword == "FILE") {
            std::string rest;
            std::getline(words, rest);
            size_t at = rest.find_first_not_of(" \t");
            if (at == std::string::npos) throw malformed();
            std::string file;
            // A quoted name may contain spaces; an unquoted one ends at the first blank or
            // carriage return. The file type after the name is not examined.
            if (rest[at] == '"') {
                size_t close = rest.find('"', at + 1);
                if (close == std::string::npos) throw malformed();
                file = rest.substr(at + 1, close - at - 1);
            } else {
                file = rest.substr(at, rest.find_first_of(" \t\r", at) - at);
            }
            fs::path path = folder / path_from_utf8(file);
            std::error_code error;
            const fs::file_status kind = fs::status(path, error);
            // A missing file may also set the error code, so it is let through here to get its own
            // message below.
            if (error && kind.type() != fs::file_type::not_found)
                throw std::runtime_error("The cue sheet names " + file + ", which cannot be read (" +
                                         error.message() + ").");
            if (!fs::exists(kind))
                throw std::runtime_error("The cue sheet names " + file + ", which is not beside it.");
            // A FIFO or a device could hold the import up for ever.
            if (!fs::is_regular_file(kind))
                throw std::runtime_error("The cue sheet names " + file + ", which is not a regular file.");
            const uintmax_t size = fs::file_size(path, error);
            if (error)
                throw std::runtime_error("The cue sheet names " + file + ", which cannot be read (" +
                                         error.message() + ").");
            // Whole sectors in each file keep the start of the next one on a sector boundary of
            // the image.
            if (size % kRawSector != 0)
                throw std::runtime_error(file + " is not made of whole 2,352-byte sectors.");
            // The file begins where the image ended so far, so size_ may grow only after this.
            files_.push_back({path, size_, uint64_t(size), nullptr});
            size_ += size;
        } else if (keyword == "TRACK") {
            int number = 0;
            std::string type;
            if (files_.empty() || !(words >> number >> type)) throw malformed();
            close_track();
            // The type is stored in upper case, so later comparisons do not depend on the sheet's
            // spelling.
            tracks_.push_back({number, upper(type), 0, 0});
            has_index1 = started = false;
        } else if (keyword == "INDEX") {
            int number = -1;
            std::string position;
            if (tracks_.empty() || !(words >> number >> position)) throw malformed();
            std::optional<uint64_t> at = frames(position);
            if (!at || number < 0) throw malformed();
            // Index times count from the start of the latest FILE, not of the image. In a file
            // starting at byte 23,520, "00:00:10" is 23,520 + 10 * 2,352 = 47,040.
            const uint64_t offset = files_.back().start + *at * kRawSector;
            // The first INDEX 00 or 01 sets the start; later ones leave it alone. With INDEX 00 at
            // 00:00:00 and INDEX 01 at 00:02:00, the track starts at the former and its pregap is
            // 150 sectors.
            if (!started && number <= 1) {
                tracks_.back().start = offset;
                started = true;
            }
            if (number == 1 && !has_index1) {
                has_index1 = true;
                // The subtraction is unsigned and would wrap if INDEX 01 lay before the start.
                if (offset >= tracks_.back().start)
                    tracks_.back().pregap = (offset - tracks_.back().start) / kRawSector;
            }
        }
    }
    close_track();
    if (tracks_.empty()) throw std::runtime_error("The cue sheet " + name + " lists no tracks.");
    if (tracks_[0].start != 0)
        throw std::runtime_error("Track " + std::to_string(tracks_[0].number) +
                                 " of the cue sheet does not begin at the start of its file.");
    // Each track runs to the next one's start, so the sizes add up to the whole image. Refusing an
    // empty or negative span also forces the starts to rise strictly and the last to lie inside
    // the image.
    for (size_t i = 0; i < tracks_.size(); i++) {
        const uint64_t end = i + 1 < tracks_.size() ? tracks_[i + 1].start : size_;
        if (end <= tracks_[i].start)
            throw std::runtime_error("Track " + std::to_string(tracks_[i].number) +
                                     " of the cue sheet holds no sectors.");
        tracks_[i].size = end - tracks_[i].start;
    }
}

bool CueImage::read(uint64_t at, char* out, size_t n) {
    for (File& file : files_) {
        if (n == 0) return true;
        // Files wholly before the offset are skipped. After a partial take, the offset equals the
        // next file's start, so the loop carries on there.
        if (at >= file.start + file.size) continue;
        if (!file.in) file.in = std::make_unique<std::ifstream>(file.path, std::ios::binary);
        const size_t take = size_t(std::min<uint64_t>(n, file.start + file.size - at));
        // A stream kept from an earlier failed read would refuse to seek until its state is
        // cleared.
        file.in->clear();
        if (!file.in->seekg(std::streamoff(at - file.start)) || !file.in->read(out, std::streamsize(take)))
            return false;
        at += take;
        out += take;
        n -= take;
    }
    // Bytes still wanted here lie past the end of the image; out may already be partly filled.
    return n == 0;
}

std::filesystem::path CueImage::file_at(uint64_t at) const {
    for (const File& file : files_)
        if (at < file.start + file.size) return file.path;
    return files_.empty() ? std::filesystem::path() : files_.back().path;
}

void check_volume(CueImage& image, const std::vector<std::string>& paths) {
    const char* const no_volume =
        "Track 1 holds no ISO 9660 volume, so it is not a Saturn disc's data track.";
    // Gathers user data from consecutive sectors, stepping over the header of each. The last
    // sector may be taken in part: 3,000 bytes are 2,048 from the first and 952 from the second.
    auto read = [&](uint64_t sector, uint32_t size) {
        std::vector<uint8_t> bytes(size);
        for (uint32_t done = 0, k = 0; done < size; done += uint32_t(kUserData), k++) {
            const uint32_t n = std::min<uint32_t>(size - done, uint32_t(kUserData));
            if (!image.read((sector + k) * kRawSector + kHeader, reinterpret_cast<char*>(bytes.data() + done),
                            n))
                throw std::runtime_error(no_volume);
        }
        return bytes;
    };
    const std::vector<uint8_t> head = read(0, uint32_t(kSystemAreaCheckedBytes));
    if (const char* fault = system_area_fault(head.data(), head.size()))
        throw std::runtime_error("Track 1 lacks the Saturn system area, so the game would refuse the disc (" +
                                 std::string(fault) + ").");
    const std::vector<uint8_t> volume = read(16, uint32_t(kUserData));
    // Sector 16 must hold the primary volume descriptor: type 1, the identifier "CD001", version
    // 1.
    if (std::memcmp(volume.data(), "\001CD001\001", 7) != 0) throw std::runtime_error(no_volume);
    for (const std::string& path : paths) {
        // The root directory's record sits at byte 156 of the descriptor, with its extent at +2
        // and its size at +10. Each path starts again from this root.
        uint32_t extent = le32(volume, 158), size = le32(volume, 166);
        bool found = true;
        // Each pass looks up one level in the directory found by the pass before.
        // "STG_E/STG_E.BIN" finds the folder in the root, then the file in that folder; the file's
        // own contents are not read.
        for (size_t begin = 0; found && begin <= path.size();) {
            size_t slash = std::min(path.find('/', begin), path.size());
            const std::string component = path.substr(begin, slash - begin);
            begin = slash + 1;
            found = false;
            if (size < 1 || size > kDirectoryLimit) break;
            const IsoEntry entry = find_entry(read(extent, size), component);
            found = entry.outcome == IsoEntry::found;
            extent = entry.extent;
            size = entry.size;
        }
        if (!found) throw std::runtime_error("Track 1 does not hold the game's file " + path + ".");
    }
}

} // namespace disc
