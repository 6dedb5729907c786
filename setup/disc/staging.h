// A folder beside an import's destination in which the import assembles its
// result, so the destination changes only once the result is whole.
#pragma once
#include <filesystem>
#include <string>

namespace disc {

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

  private:
    std::filesystem::path path_;
};

} // namespace disc
