#include "setup/disc/import.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "runtime/core/files/utf8_path.h"
#include "setup/disc/cue_image.h"
#include "setup/disc/sha1.h"
#include "setup/disc/staging.h"

namespace fs = std::filesystem;

namespace disc {

namespace {

constexpr size_t kChunk = 65536;
constexpr uint64_t kRawSector = 2352;

std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool cancelled(const Progress& progress) {
    return progress.cancel.load(std::memory_order_acquire);
}

// Reads exactly n more bytes of the file under examination; false on failure.
using Reader = std::function<bool(char*, size_t)>;

constexpr const char* kUnreadable =
    "A disc file could not be read. Copy the original files to this computer and try again.";
constexpr const char* kNoSpace =
    "There is not enough writable space for the game. Free 650 MB and try again.";
constexpr const char* kNotSaved =
    "The game files could not be saved. Check the available storage and try again.";

// The sentence, then what it leaves out: the file, and the system's own reason
// (or, when the system gave none, what is known).
std::runtime_error failure(const char* sentence, const fs::path& file, int error, const char* otherwise) {
    return std::runtime_error(std::string(sentence) + " (" + path_to_utf8(file) + ": " +
                              (error ? std::strerror(error) : otherwise) + ")");
}

// Only a full disc or quota is a want of space; a size limit, a permission or
// a failing disc says so instead.
bool out_of_space(int error) {
#ifdef EDQUOT
    if (error == EDQUOT) return true;
#endif
    return error == ENOSPC;
}

std::runtime_error read_failure(const fs::path& file, int error) {
    return failure(kUnreadable, file, error, "it ends before the size it was measured at");
}

// Copies exactly size bytes of the source into a new file out, returning
// their digest; source names the file read in a failure.
std::string copy_hash(const Reader& read, uint64_t size, const fs::path& source, const fs::path& out,
                      Progress& progress) {
    errno = 0;
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (!file) throw write_failure(out, errno);
    Sha1 digest;
    std::vector<char> buffer(kChunk);
    uint64_t remaining = size;
    while (remaining > 0) {
        if (cancelled(progress)) throw std::runtime_error("Import cancelled. Your original files are safe.");
        size_t n = size_t(std::min<uint64_t>(remaining, kChunk));
        errno = 0;
        if (!read(buffer.data(), n)) throw read_failure(source, errno);
        errno = 0;
        if (!file.write(buffer.data(), std::streamsize(n))) throw write_failure(out, errno);
        digest.absorb(buffer.data(), n);
        progress.done.fetch_add(n, std::memory_order_relaxed);
        remaining -= n;
    }
    errno = 0;
    file.close();
    if (!file) throw failure(kNotSaved, out, errno, "it could not be closed");
    return digest.finish();
}

std::string copy_hash(std::istream& in, uint64_t size, const fs::path& source, const fs::path& out,
                      Progress& progress) {
    return copy_hash([&](char* to, size_t n) { return bool(in.read(to, std::streamsize(n))); }, size, source,
                     out, progress);
}

bool is_track_extension(const fs::path& p) {
    std::string ext = lower(p.extension().string());
    return ext == ".bin" || ext == ".img";
}

std::string two_digits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::vector<fs::path> candidates(const fs::path& source, Progress& progress, uint64_t whole) {
    if (!fs::exists(source)) throw std::runtime_error("Location not found. Choose your game folder.");
    fs::path folder;
    std::vector<fs::path> list;
    if (fs::is_directory(source)) {
        folder = source;
    } else {
        require_regular_file(source);
        std::string ext = lower(source.extension().string());
        if (ext != ".cue" && ext != ".bin" && ext != ".img")
            throw std::runtime_error("Choose Saturn BIN tracks, or select ST-V Arcade for arcade ZIPs.");
        if (ext != ".cue" && fs::file_size(source) == whole)
            list.push_back(source);
        else
            folder = source.parent_path().empty() ? fs::path(".") : source.parent_path();
    }
    progress.total.store(0, std::memory_order_relaxed);
    progress.done.store(0, std::memory_order_relaxed);
    progress.total.store(whole, std::memory_order_relaxed);
    if (!list.empty()) return list;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::error_code error;
        if (entry.is_regular_file(error) && is_track_extension(entry.path())) list.push_back(entry.path());
    }
    if (list.empty()) throw std::runtime_error("No BIN tracks here. Choose the extracted Saturn folder.");
    return list;
}

// The files of the data track that the game programs read; a volume without
// them is not this game's disc.
const std::vector<std::string> kDataTrackFiles = {"SS_A_BET.BIN", "STG_E/STG_E.BIN"};

// The cue sheet that says which bytes are which track: the chosen one, else
// the first in the search folder.
fs::path find_cue(const fs::path& source) {
    if (lower(source.extension().string()) == ".cue") return source;
    fs::path folder = fs::is_directory(source) ? source : source.parent_path();
    if (folder.empty()) folder = ".";
    fs::path unreadable;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::error_code error;
        if (lower(entry.path().extension().string()) != ".cue") continue;
        if (entry.is_regular_file(error)) return entry.path();
        unreadable = entry.path();
    }
    // A cue sheet beside the tracks that is no plain file is named as a typed one is.
    if (!unreadable.empty()) require_regular_file(unreadable);
    throw std::runtime_error(
        "This build tells the Saturn tracks apart only by the disc's cue sheet. Keep the .cue file beside "
        "the tracks and choose the folder again.");
}

// The track that alone accounts for the missing (or extra) bytes, as far as the
// cue sheet tells: a track size the table gives, or the sectors in front of a
// track's INDEX 01. Empty when no single track does.
std::string track_off(const CueImage& image, TrackTable table, int64_t missing) {
    for (size_t i = 0; i < table.size(); i++) {
        const TrackSpec& row = table[i];
        const CueTrack& track = image.tracks()[i];
        const std::string number = std::to_string(row.number);
        if (row.size && int64_t(*row.size) - int64_t(track.size) == missing)
            return " Track " + number + " holds " + std::to_string(track.size) +
                   " bytes; the Saturn disc's holds " + std::to_string(*row.size) + ".";
        if (!row.size && (int64_t(row.index1) - int64_t(track.pregap)) * int64_t(kRawSector) == missing)
            return " Track " + number + " has " + std::to_string(track.pregap) +
                   " sectors before its INDEX 01; the Saturn disc's has " + std::to_string(row.index1) + ".";
    }
    return "";
}

// What the cue sheet must describe whatever the references: 52 tracks in
// order, of the table's types, that together make the whole image.
void check_layout(const CueImage& image, TrackTable table, uint64_t whole) {
    const std::vector<CueTrack>& tracks = image.tracks();
    if (tracks.size() != table.size())
        throw std::runtime_error("The cue sheet lists " + std::to_string(tracks.size()) +
                                 " tracks; the Saturn disc has 52.");
    for (size_t i = 0; i < tracks.size(); i++) {
        const TrackSpec& row = table[i];
        if (tracks[i].number != row.number)
            throw std::runtime_error("The cue sheet lists track " + std::to_string(tracks[i].number) +
                                     " where track " + std::to_string(row.number) + " belongs.");
        if (tracks[i].type != row.mode)
            throw std::runtime_error("Track " + std::to_string(row.number) + " of the cue sheet is " +
                                     tracks[i].type + "; the Saturn disc's is " + row.mode + ".");
    }
    if (image.size() != whole)
        throw std::runtime_error("The tracks hold " + std::to_string(image.size()) +
                                 " bytes; the Saturn disc's 52 tracks hold " + std::to_string(whole) + "." +
                                 track_off(image, table, int64_t(whole) - int64_t(image.size())));
}

// No track accepted, or some: the messages for a disc that is not this one.
void require_all(const std::set<int32_t>& accepted, TrackTable table) {
    if (accepted.empty())
        throw std::runtime_error(
            "This copy does not match the Japanese Rev A Saturn disc. Choose Minatsu Kobarei, "
            "disc version V2.000.");
    if (accepted.size() < table.size()) {
        int32_t missing = 1;
        while (accepted.count(missing))
            missing++;
        throw std::runtime_error(
            "Found " + std::to_string(accepted.size()) + " of 52 tracks. Track " + std::to_string(missing) +
            " is missing or different. Keep every original track together and choose the "
            "folder again.");
    }
}

// Writes the cue sheet beside the staged tracks and moves them all into place.
void install(StagingFolder& staging, const fs::path& destination, TrackTable table, Progress& progress) {
    if (cancelled(progress)) throw std::runtime_error("Import cancelled.");
    {
        std::ofstream cue(staging.path() / "game.cue", std::ios::binary | std::ios::trunc);
        std::string text = cue_text(table);
        cue.write(text.data(), std::streamsize(text.size()));
        cue.close();
        if (!cue) throw std::runtime_error("Could not save the disc information.");
    }
    std::error_code ignored;
    fs::remove(staging.path() / "candidate", ignored);
    try {
        put_in_place(staging, destination, progress);
    } catch (const StagedWriteError& e) {
        throw write_failure(e.path1(), e.code().value());
    }
}

// Every track known by size and digest: found wherever it lies, under any name.
void import_known(const std::vector<fs::path>& list, const StagingFolder& staging, TrackTable table,
                  uint64_t whole, Progress& progress, std::set<int32_t>& accepted) {
    const fs::path candidate = staging.path() / "candidate";
    uint64_t accepted_bytes = 0;
    auto accept = [&](const TrackSpec& row) {
        fs::rename(candidate, staging.path() / track_file_name(row.number));
        accepted.insert(row.number);
        progress.step.store(int32_t(accepted.size()), std::memory_order_release);
        accepted_bytes += *row.size;
    };
    for (const fs::path& path : list) {
        if (accepted.size() >= table.size()) break;
        errno = 0;
        std::ifstream in(path, std::ios::binary);
        if (!in) throw read_failure(path, errno);
        uint64_t size = fs::file_size(path);
        if (size == whole) {
            for (const TrackSpec& row : table) {
                if (accepted.count(row.number)) {
                    in.seekg(std::streamoff(*row.size), std::ios::cur);
                    continue;
                }
                progress.done.store(accepted_bytes, std::memory_order_relaxed);
                if (copy_hash(in, *row.size, path, candidate, progress) != *row.sha1) break;
                accept(row);
            }
            continue;
        }
        auto wanted = std::find_if(table.begin(), table.end(), [&](const TrackSpec& row) {
            return row.size == size && !accepted.count(row.number);
        });
        if (wanted == table.end()) continue;
        progress.done.store(accepted_bytes, std::memory_order_relaxed);
        std::string digest = copy_hash(in, size, path, candidate, progress);
        auto match = std::find_if(table.begin(), table.end(),
                                  [&](const TrackSpec& row) { return row.sha1 == digest; });
        if (match != table.end() && !accepted.count(match->number)) accept(*match);
    }
}

// Some reference unknown: the cue sheet places the tracks, its structure and
// the data track's volume are checked, and the references that are known are
// still checked exactly.
void import_by_cue(const fs::path& sheet, const StagingFolder& staging, TrackTable table, uint64_t whole,
                   Progress& progress, std::set<int32_t>& accepted) {
    CueImage image(sheet);
    check_layout(image, table, whole);
    check_volume(image, kDataTrackFiles);
    const fs::path candidate = staging.path() / "candidate";
    uint64_t accepted_bytes = 0;
    for (size_t i = 0; i < table.size(); i++) {
        const TrackSpec& row = table[i];
        const CueTrack& track = image.tracks()[i];
        if (!agrees(row.size, track.size)) continue;
        progress.done.store(accepted_bytes, std::memory_order_relaxed);
        uint64_t at = track.start;
        fs::path unread = sheet; // the file a failed read was in
        std::string digest = copy_hash(
            [&](char* out, size_t n) {
                if (!image.read(at, out, n)) {
                    unread = image.file_at(at);
                    return false;
                }
                at += n;
                return true;
            },
            track.size, unread, candidate, progress);
        if (!agrees(row.sha1, digest)) continue;
        fs::rename(candidate, staging.path() / track_file_name(row.number));
        accepted.insert(row.number);
        progress.step.store(int32_t(accepted.size()), std::memory_order_release);
        accepted_bytes += track.size;
    }
}

} // namespace

std::runtime_error write_failure(const fs::path& file, int error) {
    // Space is wanted wherever the data folder lies: the staged file the
    // write met it in is a name the player never made, and gone by now.
    if (out_of_space(error)) return std::runtime_error(kNoSpace);
    return failure(kNotSaved, file, error, "the write failed");
}

uint64_t image_size(TrackTable table) {
    uint64_t total = 0;
    for (const TrackSpec& row : table) {
        if (!row.size) return whole_image_size;
        total += *row.size;
    }
    return total;
}

bool references_known(TrackTable table) {
    return std::all_of(table.begin(), table.end(), [](const TrackSpec& row) { return row.size && row.sha1; });
}

void require_regular_file(const fs::path& path) {
    std::error_code error;
    const fs::file_status kind = fs::status(path, error);
    if (!fs::exists(kind) || fs::is_regular_file(kind)) return;
    throw std::runtime_error("Cannot read " + path_to_utf8(path) +
                             (fs::is_directory(kind) ? ": it is a folder." : ": it is not a regular file."));
}

std::string track_file_name(int32_t number) {
    return "track" + two_digits(number) + ".bin";
}

std::string cue_text(TrackTable table) {
    std::string text;
    for (const TrackSpec& row : table) {
        text += "FILE \"" + track_file_name(row.number) + "\" BINARY\n";
        text += "  TRACK " + two_digits(row.number) + " " + row.mode + "\n";
        if (row.number != 1) text += "    INDEX 00 00:00:00\n";
        int f = row.index1;
        text += "    INDEX 01 " + two_digits(f / 4500) + ":" + two_digits(f / 75 % 60) + ":" +
                two_digits(f % 75) + "\n";
    }
    return text;
}

void import(const fs::path& source, const fs::path& destination, Progress& progress) {
    import(source, destination, progress, track_table);
}

void import(const fs::path& source, const fs::path& destination, Progress& progress, TrackTable table) {
    import(source, destination, progress, table, image_size(table));
}

void import(const fs::path& source, const fs::path& destination, Progress& progress, TrackTable table,
            uint64_t whole) {
    const bool known = references_known(table);
    std::vector<fs::path> list = candidates(source, progress, whole);
    const fs::path sheet = known ? fs::path() : find_cue(source);

    StagingFolder staging(destination.parent_path(), disc::staging::disc_import);
    std::set<int32_t> accepted;
    if (known)
        import_known(list, staging, table, whole, progress, accepted);
    else
        import_by_cue(sheet, staging, table, whole, progress, accepted);
    require_all(accepted, table);
    install(staging, destination, table, progress);
}

bool installed(const fs::path& folder) {
    return installed(folder, track_table);
}

bool installed(const fs::path& folder, TrackTable table) {
    return installed(folder, table, image_size(table));
}

bool installed(const fs::path& folder, TrackTable table, uint64_t whole) {
    // A size the table does not give must be whole sectors, and all sizes
    // together the whole image.
    uint64_t total = 0;
    bool sizes_known = true;
    for (const TrackSpec& row : table) {
        std::error_code error;
        uintmax_t size = fs::file_size(folder / track_file_name(row.number), error);
        if (error || !agrees(row.size, size)) return false;
        if (!row.size && (size == 0 || size % kRawSector != 0)) return false;
        sizes_known = sizes_known && row.size;
        total += size;
    }
    if (!sizes_known && total != whole) return false;
    std::string expected = cue_text(table);
    std::error_code error;
    uintmax_t size = fs::file_size(folder / "game.cue", error);
    if (error || size != expected.size()) return false;
    std::ifstream in(folder / "game.cue", std::ios::binary);
    std::string actual(expected.size(), '\0');
    if (!in.read(actual.data(), std::streamsize(actual.size()))) return false;
    return actual == expected;
}

} // namespace disc
