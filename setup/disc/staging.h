// A folder beside an import's destination in which the import assembles its
// result, so the destination changes only once the result is whole.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "setup/disc/progress.h"

namespace disc {

// The name prefixes of the staging folders, one per writer. Every writer makes
// its staging folders directly in the data folder, under one of these, so that
// the clean-up at the next start finds whatever a stopped writer left.
namespace staging {
inline constexpr const char disc_import[] = "import-";
inline constexpr const char arcade_import[] = "arcade-import-";
inline constexpr const char ship_import[] = "ps1-import-";
inline constexpr const char download[] = "download-";
inline constexpr const char saturn_ship[] = "saturn-ilvo-";
inline constexpr const char replay_import[] = "replay-import-";
inline constexpr const char* prefixes[] = {disc_import, arcade_import, ship_import,
                                           download,    saturn_ship,   replay_import};
} // namespace staging

// Creates parent and its ancestors, then parent / (prefix + a random number),
// drawing again while the name is taken, and returns it: the staging folder of
// a writer whose result outlives the call (whoever takes the result removes
// it), which the clean-up removes when a stop left it. File-system failures
// propagate as file-system errors.
std::filesystem::path make_staging_folder(const std::filesystem::path& parent, const std::string& prefix);

// A write into the staging folder that put_in_place itself makes (the new
// set's mark) and that failed: a file-system error of its own kind, which
// each writer words as it words its own staged writes' failures, a full disk
// as a full disk.
class StagedWriteError : public std::filesystem::filesystem_error {
  public:
    using std::filesystem::filesystem_error::filesystem_error;
};

// The renames of a final move; the tests stand in for it to stop a move
// between two of them.
using Rename = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)>;
void plain_rename(const std::filesystem::path& from, const std::filesystem::path& to);
// The flush to the disk of one staged file or folder before the move; the
// tests stand in for it to see what is flushed when.
using Flush = std::function<void(const std::filesystem::path& path, bool folder)>;
// file_sync or file_sync_folder; a file that cannot be flushed is a
// file-system error.
void plain_flush(const std::filesystem::path& path, bool folder);

class StagingFolder {
  public:
    // make_staging_folder's folder, removed with the object.
    StagingFolder(const std::filesystem::path& parent, const std::string& prefix);
    // Removes the folder with everything in it; errors are ignored.
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Makes this folder the destination, a folder beside it, so that a stop at
    // any moment leaves the old destination, none where there was none, or
    // the whole new one. Every file and folder in it is flushed to the disk
    // first, as the game's saves are, so that a power loss cannot leave files
    // of the right size without their data. Where there is no folder yet, one
    // rename; else the old folder first goes aside into a staging folder of
    // the same prefix, with a note naming the destination, so that the next
    // start puts it back if this one stops before the new folder is in place
    // (remove_stale_staging). Entries of the old folder that the new one lacks
    // are carried over; where one cannot be, the old folder stays with it and
    // a runtime error says where. The old folder then goes, its install
    // first, and a runtime error says where what could not be removed is;
    // the new set's mark goes last, so that a stop at any step leaves what the
    // next start finishes. On a failure before the new folder is in place the
    // old folder is put back and the
    // file-system error propagates; where it cannot go back, neither it nor
    // this folder is removed, and a runtime error says where the old one is
    // (and, should the mark that keeps it apart from what holds its place now
    // fail, so). The new folder carries a mark of its own into the place, so
    // that the next start merges the old one only into the new set.
    // Once the new folder is in place, a flush that fails is a runtime error
    // saying so. While the move runs, the staging folder aside holds a lock
    // file of this program's, so that another program's clean-up leaves the
    // move alone. With progress, a job cancelled before the renames begin
    // moves nothing (see the put_in_place below).
    void put_in_place(const std::filesystem::path& destination, const Rename& rename = plain_rename,
                      const Flush& flush = plain_flush, Progress* progress = nullptr);

  private:
    std::filesystem::path path_;
    std::string prefix_;
};

// put_in_place for a job the window can cancel: a runtime error, "Import
// cancelled.", and nothing moved once it is cancelled; a cancel that comes
// while the move runs no longer stops it.
void put_in_place(StagingFolder& staging, const std::filesystem::path& destination, Progress& progress,
                  const Rename& rename = plain_rename, const Flush& flush = plain_flush);

// The staging folders that the writers make directly in folder (one of the
// prefixes and a 32-bit number), which a stopped program leaves behind. A
// move that stopped with the old install aside is finished first, unless the
// program making it still runs: the old folder goes back where no destination
// is in place, or its entries that the new one lacks are carried over where
// the new one is (the new set's own mark tells it from any other folder),
// that folder is flushed (flush), and the staging folder then goes, its old
// install first, the new set's mark last. A staging folder whose old install
// cannot go back (something else took its place, also a folder that took it
// when the move failed, the rename or the note fails), whose entries cannot
// all be carried over or flushed, or that cannot be removed, is never
// removed: one sentence for each says what is kept where, and the sentences
// are returned (empty when nothing was kept). A new set's mark whose staging
// folder holds no old install any more is removed. While a move runs,
// nothing else is removed either: its new set lies beside it. Of the rest,
// each one that neither it nor anything in it has changed for the shared
// writer's stale time is removed. The same goes for folders named by a bare
// number inside folder / "saturn-ilvo", where earlier builds of this program
// staged the fourth-ship copy. Nothing of another name, no link and nothing
// younger is touched; errors are ignored.
std::string remove_stale_staging(const std::filesystem::path& folder, const Flush& flush = plain_flush);

} // namespace disc
