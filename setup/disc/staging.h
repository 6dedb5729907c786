// A folder beside an import's destination in which the import assembles its
// result, so the destination changes only once the result is whole.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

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
inline constexpr const char* prefixes[] = {disc_import, arcade_import, ship_import, download, saturn_ship};
} // namespace staging

// The renames of a final move; the tests stand in for it to stop a move
// between two of them.
using Rename = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)>;
void plain_rename(const std::filesystem::path& from, const std::filesystem::path& to);

class StagingFolder {
  public:
    // Creates parent and its ancestors, then parent / (prefix + a random
    // number), drawing again while the name is taken. File-system failures
    // propagate as file-system errors.
    StagingFolder(const std::filesystem::path& parent, const std::string& prefix);
    // Removes the folder with everything in it; errors are ignored.
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Makes this folder the destination, a folder beside it, so that a stop at
    // any moment leaves no destination or a whole one: one rename where there
    // is no folder yet, else the old folder first goes aside into a staging folder
    // of the same prefix (which the next start removes if this one stops).
    // Entries of the old folder that the new one lacks are carried over. On a
    // failure the old folder is put back and the file-system error propagates.
    void put_in_place(const std::filesystem::path& destination, const Rename& rename = plain_rename);

  private:
    std::filesystem::path path_;
    std::string prefix_;
};

// The staging folders that the writers make directly in folder (one of the
// prefixes and a 32-bit number), which a stopped program leaves behind: each
// one that neither it nor anything in it has changed for the shared writer's
// stale time is removed. The same goes for folders named by a bare number
// inside folder / "saturn-ilvo", where earlier builds of this program staged
// the fourth-ship copy. Nothing of another name, no link and nothing younger
// is touched; errors are ignored.
void remove_stale_staging(const std::filesystem::path& folder);

} // namespace disc
