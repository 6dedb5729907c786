#include "setup/disc/staging.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"

namespace fs = std::filesystem;

namespace disc {

namespace {

// In the staging folder that holds an old install aside: the old folder, and
// the note naming the destination that it was moved from.
constexpr char kPrevious[] = "previous";
constexpr char kDestinationNote[] = "destination";

uint32_t draw(std::ifstream& source) {
    uint32_t value = 0;
    if (source.read(reinterpret_cast<char*>(&value), sizeof value)) return value;
    // Without the system source a name can still be found; it only has to be new.
    static std::random_device fallback;
    return fallback();
}

// The decimal text of a 32-bit number, as the constructor writes it (no
// leading zero).
bool drawn_number(std::string_view digits) {
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return false;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint64_t(c - '0');
    }
    return value <= UINT32_MAX;
}

bool staging_name(std::string_view name) {
    for (std::string_view prefix : staging::prefixes)
        if (name.substr(0, prefix.size()) == prefix && drawn_number(name.substr(prefix.size()))) return true;
    return false;
}

// A copy or a download in progress keeps changing the file it writes, not
// the folder, so every entry has to be stale.
bool untouched(const fs::path& folder) {
    if (!file_is_stale(path_to_utf8(folder))) return false;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (!file_is_stale(path_to_utf8(it->path()))) return false;
    return !error;
}

// Flushes every file and folder below folder, then folder itself.
void flush_tree(const fs::path& folder, const Flush& flush) {
    std::vector<fs::path> folders;
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it) {
        const fs::file_status kind = it->symlink_status();
        if (fs::is_regular_file(kind)) flush(it->path(), false);
        if (fs::is_directory(kind)) folders.push_back(it->path());
    }
    for (auto f = folders.rbegin(); f != folders.rend(); ++f)
        flush(*f, true);
    flush(folder, true);
}

// Moves the entries of previous that destination lacks into destination. The
// install is whole already: an entry that cannot be carried over goes with
// the old folder.
void carry_over(const fs::path& previous, const fs::path& destination, const Rename& rename) {
    std::error_code error;
    std::vector<fs::path> kept;
    for (fs::directory_iterator it(previous, error), end; !error && it != end; it.increment(error))
        if (!fs::exists(fs::symlink_status(destination / it->path().filename(), error)))
            kept.push_back(it->path());
    for (const fs::path& entry : kept) {
        try {
            rename(entry, destination / entry.filename());
        } catch (const fs::filesystem_error&) {
        }
    }
}

// The destination that a staging folder's note names: a plain name beside
// the staging folder, nothing else.
bool noted_destination(const fs::path& aside, fs::path& destination) {
    const FileRead note = file_read(path_to_utf8(aside / kDestinationNote), 1024);
    if (note.status != FileRead::loaded || note.bytes.empty()) return false;
    const fs::path name = path_from_utf8(note.bytes);
    if (name != name.filename() || name == "." || name == ".." || staging_name(note.bytes)) return false;
    destination = aside.parent_path() / name;
    return true;
}

// Finishes a move that stopped with the old install in the staging folder aside.
void finish_stopped_move(const fs::path& aside) {
    std::error_code error;
    const fs::path previous = aside / kPrevious;
    fs::path destination;
    if (!fs::is_directory(fs::symlink_status(previous, error)) || !noted_destination(aside, destination))
        return;
    const fs::file_status there = fs::symlink_status(destination, error);
    if (!fs::exists(there)) {
        fs::rename(previous, destination, error);
        if (error) return;
        file_sync_folder(path_to_utf8(aside.parent_path()));
    } else if (fs::is_directory(there)) {
        carry_over(previous, destination, plain_rename);
    } else {
        return;
    }
    fs::remove_all(aside, error);
}

} // namespace

void plain_rename(const fs::path& from, const fs::path& to) {
    fs::rename(from, to);
}

void plain_flush(const fs::path& path, bool folder) {
    if (folder) {
        file_sync_folder(path_to_utf8(path));
        return;
    }
    if (!file_sync(path_to_utf8(path)))
        throw fs::filesystem_error("cannot flush the file to the disk", path,
                                   std::error_code(errno ? errno : EIO, std::generic_category()));
}

StagingFolder::StagingFolder(const fs::path& parent, const std::string& prefix) : prefix_(prefix) {
    fs::create_directories(parent.empty() ? fs::path(".") : parent);
    std::ifstream source("/dev/urandom", std::ios::binary);
    for (;;) {
        fs::path candidate = parent / (prefix + std::to_string(draw(source)));
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
}

StagingFolder::~StagingFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

void StagingFolder::put_in_place(const fs::path& destination, const Rename& rename, const Flush& flush) {
    flush_tree(path_, flush);
    std::error_code error;
    // Over a file or a link the rename fails as it should.
    if (!fs::is_directory(fs::symlink_status(destination, error))) {
        rename(path_, destination);
        path_.clear();
        file_sync_folder(path_to_utf8(destination.parent_path()));
        return;
    }
    StagingFolder aside(destination.parent_path(), prefix_);
    const fs::path previous = aside.path() / kPrevious;
    if (!file_write_new(path_to_utf8(aside.path() / kDestinationNote), path_to_utf8(destination.filename())))
        throw fs::filesystem_error("cannot note the install that goes aside", aside.path(),
                                   std::make_error_code(std::errc::io_error));
    file_sync_folder(path_to_utf8(aside.path()));
    rename(destination, previous);
    try {
        rename(path_, destination);
    } catch (...) {
        std::error_code ignored;
        fs::rename(previous, destination, ignored);
        throw;
    }
    path_.clear();
    file_sync_folder(path_to_utf8(destination.parent_path()));
    carry_over(previous, destination, rename);
}

void remove_stale_staging(const fs::path& folder) {
    // Folders of our naming, not links: what a link points at is not ours to clean.
    auto ours_in = [](const fs::path& where, bool (*ours)(std::string_view)) {
        std::vector<fs::path> found;
        std::error_code error;
        for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
            std::error_code kind;
            if (ours(path_to_utf8(it->path().filename())) &&
                fs::is_directory(fs::symlink_status(it->path(), kind)))
                found.push_back(it->path());
        }
        return found;
    };
    for (const fs::path& aside : ours_in(folder, staging_name))
        finish_stopped_move(aside);
    std::vector<fs::path> stale;
    auto look_in = [&](const fs::path& where, bool (*ours)(std::string_view)) {
        for (const fs::path& path : ours_in(where, ours))
            if (untouched(path)) stale.push_back(path);
    };
    look_in(folder, staging_name);
    std::error_code kind;
    if (fs::is_directory(fs::symlink_status(folder / "saturn-ilvo", kind)))
        look_in(folder / "saturn-ilvo", drawn_number);
    for (const fs::path& path : stale) {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
}

} // namespace disc
