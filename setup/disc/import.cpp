#include "setup/disc/import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <stdexcept>
#include <vector>

#include "setup/disc/sha1.h"
#include "setup/disc/staging.h"

namespace fs = std::filesystem;

namespace disc {

namespace {

constexpr size_t kChunk = 65536;

std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool cancelled(const Progress& progress) {
    return progress.cancel.load(std::memory_order_acquire);
}

// Copies exactly size bytes of in into a new file out, returning their digest.
std::string copy_hash(std::istream& in, uint64_t size, const fs::path& out, Progress& progress) {
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error(
            "There is not enough writable space for the game. Free 650 MB and try again.");
    Sha1 digest;
    std::vector<char> buffer(kChunk);
    uint64_t remaining = size;
    while (remaining > 0) {
        if (cancelled(progress)) throw std::runtime_error("Import cancelled. Your original files are safe.");
        size_t n = size_t(std::min<uint64_t>(remaining, kChunk));
        if (!in.read(buffer.data(), std::streamsize(n)))
            throw std::runtime_error(
                "A disc file could not be read. Copy the original files to this computer and try again.");
        if (!file.write(buffer.data(), std::streamsize(n)))
            throw std::runtime_error(
                "There is not enough writable space for the game. Free 650 MB and try again.");
        digest.absorb(buffer.data(), n);
        progress.done.fetch_add(n, std::memory_order_relaxed);
        remaining -= n;
    }
    file.close();
    if (!file)
        throw std::runtime_error(
            "The game files could not be saved. Check the available storage and try again.");
    return digest.finish();
}

// An empty or malformed digest stands for a value not known here and so
// matches no file, not even an empty one.
bool same_digest(const std::string& actual, const char* expected) {
    return expected && std::char_traits<char>::length(expected) == 40 && actual == expected;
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

} // namespace

uint64_t image_size(TrackTable table) {
    uint64_t total = 0;
    for (const TrackSpec& row : table)
        total += row.size;
    return total;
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
    const uint64_t whole = image_size(table);
    std::vector<fs::path> list = candidates(source, progress, whole);

    StagingFolder staging(destination.parent_path(), "import-");
    const fs::path candidate = staging.path() / "candidate";
    std::set<int32_t> accepted;
    uint64_t accepted_bytes = 0;
    auto accept = [&](const TrackSpec& row) {
        fs::rename(candidate, staging.path() / track_file_name(row.number));
        accepted.insert(row.number);
        progress.step.store(int32_t(accepted.size()), std::memory_order_release);
        accepted_bytes += row.size;
    };

    for (const fs::path& path : list) {
        if (accepted.size() >= table.size()) break;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error(
                "A disc file could not be read. Copy the original files to this computer and try again.");
        uint64_t size = fs::file_size(path);
        if (size == whole) {
            for (const TrackSpec& row : table) {
                if (accepted.count(row.number)) {
                    in.seekg(std::streamoff(row.size), std::ios::cur);
                    continue;
                }
                progress.done.store(accepted_bytes, std::memory_order_relaxed);
                if (!same_digest(copy_hash(in, row.size, candidate, progress), row.sha1)) break;
                accept(row);
            }
            continue;
        }
        auto wanted = std::find_if(table.begin(), table.end(), [&](const TrackSpec& row) {
            return row.size == size && !accepted.count(row.number);
        });
        if (wanted == table.end()) continue;
        progress.done.store(accepted_bytes, std::memory_order_relaxed);
        std::string digest = copy_hash(in, size, candidate, progress);
        auto match = std::find_if(table.begin(), table.end(),
                                  [&](const TrackSpec& row) { return same_digest(digest, row.sha1); });
        if (match != table.end() && !accepted.count(match->number)) accept(*match);
    }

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

    if (cancelled(progress)) throw std::runtime_error("Import cancelled.");
    {
        std::ofstream cue(staging.path() / "game.cue", std::ios::binary | std::ios::trunc);
        std::string text = cue_text(table);
        cue.write(text.data(), std::streamsize(text.size()));
        cue.close();
        if (!cue) throw std::runtime_error("Could not save the disc information.");
    }
    std::error_code ignored;
    fs::remove(candidate, ignored);
    staging.put_in_place(destination);
}

bool installed(const fs::path& folder) {
    return installed(folder, track_table);
}

bool installed(const fs::path& folder, TrackTable table) {
    for (const TrackSpec& row : table) {
        std::error_code error;
        uintmax_t size = fs::file_size(folder / track_file_name(row.number), error);
        if (error || size != row.size) return false;
    }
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
