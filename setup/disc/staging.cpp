#include "setup/disc/staging.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/core/file_lock/file_lock.h"
#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"

namespace fs = std::filesystem;

namespace disc {

namespace {

// In the staging folder that holds an old install aside: the old folder, the
// note naming the destination that it was moved from, and the lock file that
// the moving program holds until the move has ended.
constexpr char kPrevious[] = "previous";
constexpr char kDestinationNote[] = "destination";
constexpr char kOwner[] = "owner";
// Present when the move failed with something else in the destination's
// place: whatever holds that place then is not the new set, so the old
// install goes back only once the place is free, never merged into it. It is
// the note renamed, which needs no room on a full disk.
constexpr char kBothKept[] = "kept";
// In the new set, naming the staging folder aside: the new set carries it
// into the destination's place by the very rename that puts it there, so a
// folder in that place without it is not the new set, however the move ended
// and whether or not the mark above could be made.
constexpr char kArrival[] = ".arriving";

// Whether folder is the new set of the move whose old install lies in aside.
bool arrived_from(const fs::path& folder, const fs::path& aside) {
    const FileRead mark = file_read(path_to_utf8(folder / kArrival), 1024);
    return mark.status == FileRead::loaded && mark.bytes == path_to_utf8(aside.filename());
}

void remove_arrival(const fs::path& folder) {
    std::error_code ignored;
    fs::remove(folder / kArrival, ignored);
}

std::error_code last_error() {
    return std::error_code(errno ? errno : EIO, std::generic_category());
}

// Moves an old install from aside back to where it was. False only when it
// is still aside, why then the system's reason: a move whose folder flush
// alone was refused has put it back all the same.
bool move_back(const fs::path& previous, const fs::path& destination, std::error_code& why) {
    errno = 0;
    const FileMove moved = file_move_into_place(path_to_utf8(previous), path_to_utf8(destination));
    if (moved == FileMove::moved) return true;
    why = last_error();
    return moved == FileMove::not_flushed;
}

void sync_folder(const fs::path& folder) {
    if (!file_sync_folder(path_to_utf8(folder)))
        throw fs::filesystem_error("cannot flush the folder to the disk", folder, last_error());
}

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

// Flushes the folders that a move changed, once the new set is in place: a
// failure then is no failed install, only one that a power loss could undo.
void settle(const fs::path& destination, bool carried_over, const Flush& flush) {
    try {
        flush(destination.parent_path(), true);
        if (carried_over) flush(destination, true);
    } catch (const fs::filesystem_error& e) {
        throw std::runtime_error("The new files are in place in " + path_to_utf8(destination) +
                                 ", but cannot be flushed to the disk (" + e.code().message() + ").");
    }
}

// Moves the entries of previous that destination lacks into destination. The
// install is whole already: an entry that cannot be carried over stays in the
// old folder, which then has to stay too. What stayed: the names and the
// system's reason, "" when everything came over.
std::string carry_over(const fs::path& previous, const fs::path& destination, const Rename& rename) {
    std::error_code error;
    std::vector<fs::path> kept;
    for (fs::directory_iterator it(previous, error), end; !error && it != end; it.increment(error))
        if (!fs::exists(fs::symlink_status(destination / it->path().filename(), error)))
            kept.push_back(it->path());
    if (error) return path_to_utf8(previous) + " (" + error.message() + ")";
    std::string names, reason;
    for (const fs::path& entry : kept) {
        try {
            rename(entry, destination / entry.filename());
        } catch (const fs::filesystem_error& e) {
            names += (names.empty() ? "" : ", ") + path_to_utf8(entry.filename());
            if (reason.empty()) reason = e.code().message();
        }
    }
    return names.empty() ? "" : names + " (" + reason + ")";
}

// Removes a staging folder whose old install has served its time, the old
// install first and the note last, so that a stop in the middle leaves a
// folder that still names the destination beside what is left of the old
// install (the next start finishes it as it would a stopped move), or one
// with no old install at all (the stale rule's). The lock, when given, is
// held until the old install has gone. False, why telling, when any of it
// stays.
bool remove_aside(const fs::path& aside, std::optional<FileLock>& owner, std::error_code& why) {
    fs::remove_all(aside / kPrevious, why);
    if (why) return false;
    owner.reset();
    fs::remove_all(aside, why);
    return !why;
}

// Where a staging folder's remains are: its old install while there is one.
std::string remains_of(const fs::path& aside) {
    std::error_code error;
    return path_to_utf8(fs::exists(fs::symlink_status(aside / kPrevious, error)) ? aside / kPrevious : aside);
}

// The last step of a move: the new set's mark goes once the staging folder
// aside is gone from the disk, so that a mark is never missing while the old
// install is aside. One that stays (the flush refused) is a stray mark, which
// the next start removes.
void remove_arrival_after(const fs::path& destination) {
    if (file_sync_folder(path_to_utf8(destination.parent_path()))) remove_arrival(destination);
}

// The destination that a staging folder's note names: a plain name beside
// the staging folder, nothing else. Empty when there is none, why then says
// so in a few words.
fs::path noted_destination(const fs::path& aside, std::string& why) {
    std::error_code error;
    const fs::path named = fs::exists(fs::symlink_status(aside / kDestinationNote, error))
                               ? aside / kDestinationNote
                               : aside / kBothKept;
    const FileRead note = file_read(path_to_utf8(named), 1024);
    if (note.status != FileRead::loaded) {
        why = note.status == FileRead::missing ? "no such file" : note.why;
        return {};
    }
    const fs::path name = path_from_utf8(note.bytes);
    if (note.bytes.empty() || name != name.filename() || name == "." || name == ".." ||
        staging_name(note.bytes)) {
        why = "it names no folder beside it";
        return {};
    }
    return aside.parent_path() / name;
}

enum class Aside {
    none,   // no old install in it (finished, or never one): the stale rule decides
    kept,   // an old install that cannot go back
    moving, // a program that still runs is moving it
};

// Finishes a move that stopped with the old install in the staging folder
// aside; for kept, kept says what is kept where and why.
Aside finish_stopped_move(const fs::path& aside, std::string& kept, const Flush& flush) {
    std::error_code error;
    // A move whose program still runs is that program's to finish or undo.
    // Where the file system has no locks, every move counts as stopped; a
    // lock file that cannot be opened may still be held.
    std::optional<FileLock> owner;
    if (fs::exists(fs::symlink_status(aside / kOwner, error))) {
        owner.emplace(path_to_utf8(aside / kOwner), 0);
        if (owner->busy() || !owner->opened()) return Aside::moving;
    }
    const fs::path previous = aside / kPrevious;
    if (!fs::is_directory(fs::symlink_status(previous, error))) return Aside::none;
    const std::string where = path_to_utf8(previous);
    std::string why;
    const fs::path destination = noted_destination(aside, why);
    if (destination.empty()) {
        kept = "An earlier install is kept in " + where +
               ", since the note of where it belongs cannot be read (" + why + ").";
        return Aside::kept;
    }
    const std::string of = "The earlier install of " + path_to_utf8(destination) + " is kept in " + where;
    const fs::file_status there = fs::symlink_status(destination, error);
    bool arrived = false;
    if (!fs::exists(there)) {
        std::error_code why_not;
        if (!move_back(previous, destination, why_not)) {
            kept = of + ", since it cannot go back (" + why_not.message() + ").";
            return Aside::kept;
        }
    } else if (fs::is_directory(there) &&
               (fs::exists(fs::symlink_status(aside / kBothKept, error)) || !arrived_from(destination, aside))) {
        kept = of + ", since another folder has taken its place.";
        return Aside::kept;
    } else if (fs::is_directory(there)) {
        arrived = true;
        const std::string uncarried = carry_over(previous, destination, plain_rename);
        // The entries carried over are the install's only copy once aside goes.
        try {
            flush(destination, true);
        } catch (const fs::filesystem_error& e) {
            kept = "The earlier install of " + path_to_utf8(destination) +
                   " is carried over, but cannot be flushed to the disk (" + e.code().message() +
                   "); what it had beside is kept in " + where + ".";
            return Aside::kept;
        }
        if (!uncarried.empty()) {
            kept = of + ", since " + uncarried + " cannot be carried over into it.";
            return Aside::kept;
        }
    } else {
        kept = of + ", since something that is not a folder has taken its place.";
        return Aside::kept;
    }
    std::error_code unremoved;
    if (!remove_aside(aside, owner, unremoved)) {
        kept = "What is left of the earlier install of " + path_to_utf8(destination) +
               " cannot be removed from " + remains_of(aside) + " (" + unremoved.message() + ").";
        return Aside::kept;
    }
    if (arrived) remove_arrival_after(destination);
    return Aside::none;
}

// A new set's mark whose move has ended: the staging folder it names holds no
// old install any more (gone, or on its way out). The mark is of this
// program's own making, so only one that names a staging folder goes.
bool stray_arrival(const fs::path& folder, const fs::path& install) {
    const FileRead mark = file_read(path_to_utf8(install / kArrival), 1024);
    if (mark.status != FileRead::loaded || !staging_name(mark.bytes)) return false;
    std::error_code error;
    return !fs::exists(fs::symlink_status(folder / path_from_utf8(mark.bytes) / kPrevious, error));
}

} // namespace

void plain_rename(const fs::path& from, const fs::path& to) {
    fs::rename(from, to);
}

void plain_flush(const fs::path& path, bool folder) {
    if (folder) {
        sync_folder(path);
        return;
    }
    errno = 0;
    if (!file_sync(path_to_utf8(path)))
        throw fs::filesystem_error("cannot flush the file to the disk", path, last_error());
}

fs::path make_staging_folder(const fs::path& parent, const std::string& prefix) {
    fs::create_directories(parent.empty() ? fs::path(".") : parent);
    std::ifstream source("/dev/urandom", std::ios::binary);
    for (;;) {
        fs::path candidate = parent / (prefix + std::to_string(draw(source)));
        if (fs::create_directory(candidate)) return candidate;
    }
}

StagingFolder::StagingFolder(const fs::path& parent, const std::string& prefix)
    : path_(make_staging_folder(parent, prefix)), prefix_(prefix) {}

StagingFolder::~StagingFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

void StagingFolder::put_in_place(const fs::path& destination, const Rename& rename, const Flush& flush,
                                 Progress* progress) {
    flush_tree(path_, flush);
    // The flush of a large set takes long; a cancel during it still stops the job.
    if (progress && !progress->begin_placing()) throw std::runtime_error("Import cancelled.");
    std::error_code error;
    // Over a file or a link the rename fails as it should.
    if (!fs::is_directory(fs::symlink_status(destination, error))) {
        rename(path_, destination);
        path_.clear();
        settle(destination, false, flush);
        return;
    }
    StagingFolder aside(destination.parent_path(), prefix_);
    // Declared after aside, so it is let go before aside is removed.
    std::optional<FileLock> owner;
    owner.emplace(path_to_utf8(aside.path() / kOwner), 0);
    const fs::path previous = aside.path() / kPrevious;
    errno = 0;
    if (!file_write_new(path_to_utf8(aside.path() / kDestinationNote), path_to_utf8(destination.filename())))
        throw fs::filesystem_error("cannot note the install that goes aside", aside.path(), last_error());
    sync_folder(aside.path());
    errno = 0;
    if (!file_write_new(path_to_utf8(path_ / kArrival), path_to_utf8(aside.path().filename())))
        throw StagedWriteError("cannot mark the new install", path_ / kArrival, last_error());
    sync_folder(path_);
    try {
        rename(destination, previous);
        rename(path_, destination);
    } catch (...) {
        std::error_code back;
        if (!fs::exists(fs::symlink_status(previous, back))) throw;
        if (move_back(previous, destination, back)) throw;
        // Both sets stay where they are, the old one for the next start to
        // put back: removing either could lose the only copy of an install.
        const fs::path kept_aside = aside.path();
        aside.path_.clear();
        path_.clear();
        auto reason_of = [] {
            try {
                throw;
            } catch (const std::system_error& e) {
                return e.code().message();
            } catch (const std::exception& e) {
                return std::string(e.what());
            }
        };
        const std::string reason = reason_of();
        std::string unmarked, unflushed;
        try {
            rename(kept_aside / kDestinationNote, kept_aside / kBothKept);
        } catch (const std::exception&) {
            unmarked = reason_of();
        }
        try {
            if (unmarked.empty()) flush(kept_aside, true);
        } catch (const std::exception&) {
            unflushed = reason_of();
        }
        const std::string what = "Cannot put the new files in place of " + path_to_utf8(destination) + " (" +
                                 reason + "), nor the old ones back (" + back.message() +
                                 "); the old ones are kept in " + path_to_utf8(previous);
        if (!unmarked.empty())
            throw std::runtime_error(what + ", but cannot be marked as kept there (" + unmarked +
                                     "); the next start keeps them apart all the same.");
        if (!unflushed.empty())
            throw std::runtime_error(
                what + ", marked as kept there, though the mark cannot be flushed to the disk (" + unflushed +
                ").");
        throw std::runtime_error(what + ".");
    }
    path_.clear();
    // The new set is in place with its mark. Before any flush that could
    // fail: the old entries are kept only by joining the new set. The old
    // install then goes, and the mark last, so that a stop at any step leaves
    // what the next start finishes (remove_stale_staging).
    const std::string uncarried = carry_over(previous, destination, rename);
    std::string unsettled;
    try {
        settle(destination, true, flush);
    } catch (const std::runtime_error& e) {
        unsettled = e.what();
    }
    const std::string in_place = "The new files are in place in " + path_to_utf8(destination) + ", but ";
    if (!uncarried.empty()) {
        aside.path_.clear();
        throw std::runtime_error(in_place + "the earlier install is kept in " + path_to_utf8(previous) +
                                 ", since " + uncarried + " cannot be carried over into them.");
    }
    std::error_code why;
    const bool removed = remove_aside(aside.path(), owner, why);
    const std::string remains = remains_of(aside.path());
    aside.path_.clear();
    if (!removed)
        throw std::runtime_error(in_place + "what is left of the earlier install cannot be removed from " +
                                 remains + " (" + why.message() + ").");
    remove_arrival_after(destination);
    if (!unsettled.empty()) throw std::runtime_error(unsettled);
}

void put_in_place(StagingFolder& staging, const fs::path& destination, Progress& progress,
                  const Rename& rename, const Flush& flush) {
    staging.put_in_place(destination, rename, flush, &progress);
}

std::string remove_stale_staging(const fs::path& folder, const Flush& flush) {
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
    std::vector<fs::path> staying;
    std::string kept;
    bool moving = false;
    for (const fs::path& aside : ours_in(folder, staging_name)) {
        std::string why;
        const Aside found = finish_stopped_move(aside, why, flush);
        if (found == Aside::none) continue;
        staying.push_back(aside);
        moving = moving || found == Aside::moving;
        if (!why.empty()) kept += (kept.empty() ? "" : " ") + why;
    }
    // Beside a move in progress lies the set it moves, which its program
    // removes itself whatever the outcome.
    if (moving) return kept;
    // The marks of moves that ended before their last step.
    std::error_code listed;
    for (fs::directory_iterator it(folder, listed), end; !listed && it != end; it.increment(listed)) {
        std::error_code kind;
        if (!staging_name(path_to_utf8(it->path().filename())) &&
            fs::is_directory(fs::symlink_status(it->path(), kind)) && stray_arrival(folder, it->path()))
            remove_arrival(it->path());
    }
    std::vector<fs::path> stale;
    auto look_in = [&](const fs::path& where, bool (*ours)(std::string_view)) {
        for (const fs::path& path : ours_in(where, ours))
            if (std::find(staying.begin(), staying.end(), path) == staying.end() && untouched(path))
                stale.push_back(path);
    };
    look_in(folder, staging_name);
    std::error_code kind;
    if (fs::is_directory(fs::symlink_status(folder / "saturn-ilvo", kind)))
        look_in(folder / "saturn-ilvo", drawn_number);
    for (const fs::path& path : stale) {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    return kept;
}

} // namespace disc
