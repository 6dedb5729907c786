#include "setup/disc/staging.h"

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

} // namespace

void plain_rename(const fs::path& from, const fs::path& to) {
    fs::rename(from, to);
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

void StagingFolder::put_in_place(const fs::path& destination, const Rename& rename) {
    std::error_code error;
    // Over a file or a link the rename fails as it should.
    if (!fs::is_directory(fs::symlink_status(destination, error))) {
        rename(path_, destination);
        path_.clear();
        file_sync_folder(path_to_utf8(destination.parent_path()));
        return;
    }
    StagingFolder aside(destination.parent_path(), prefix_);
    const fs::path previous = aside.path() / "previous";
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
    std::vector<fs::path> kept;
    for (fs::directory_iterator it(previous, error), end; !error && it != end; it.increment(error))
        if (!fs::exists(fs::symlink_status(destination / it->path().filename(), error)))
            kept.push_back(it->path());
    // The install is whole already: an entry that cannot be carried over goes
    // with the old folder.
    for (const fs::path& entry : kept) {
        try {
            rename(entry, destination / entry.filename());
        } catch (const fs::filesystem_error&) {
        }
    }
}

void remove_stale_staging(const fs::path& folder) {
    std::vector<fs::path> stale;
    auto look_in = [&](const fs::path& where, bool (*ours)(std::string_view)) {
        std::error_code error;
        for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
            std::error_code kind;
            if (!ours(path_to_utf8(it->path().filename()))) continue;
            if (!fs::is_directory(fs::symlink_status(it->path(), kind))) continue;
            if (untouched(it->path())) stale.push_back(it->path());
        }
    };
    look_in(folder, staging_name);
    std::error_code kind;
    // Not through a link: what it points at is not ours to clean.
    if (fs::is_directory(fs::symlink_status(folder / "saturn-ilvo", kind)))
        look_in(folder / "saturn-ilvo", drawn_number);
    for (const fs::path& path : stale) {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
}

} // namespace disc
