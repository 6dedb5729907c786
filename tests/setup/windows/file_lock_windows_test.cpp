// The settings lock on Windows: LockFileEx on a lock file under a folder whose
// name is in no code page, taken by the setup's save and waited for in vain
// while another handle holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/core/file_lock/file_lock.h"
#include "runtime/core/files/utf8_path.h"
#include "setup/preferences/preferences.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(SettingsLock, is_had_by_one_handle_at_a_time_and_the_save_goes_on_without_it) {
    TempFolder temp;
    ASSERT_FALSE(temp.path.empty());
    const fs::path folder = temp.path / path_from_utf8("Jörg 日本語");
    const fs::path file = folder / "settings.ini";
    const std::string lock_file = path_to_utf8(file) + ".lock";
    {
        const FileLock first(lock_file, 0);
        ASSERT_TRUE(first.held()) << first.why();
        EXPECT_TRUE(fs::exists(folder / "settings.ini.lock"));
        const FileLock second(lock_file, 50);
        EXPECT_FALSE(second.held());
        EXPECT_EQ(second.why(), "another program holds it");

        setup::Preferences preferences(file);
        preferences.set("setup", "source", "folder");
        preferences.save();
        EXPECT_EQ(setup::Preferences(file).get("setup", "source", ""), "folder");
    }
    const FileLock again(lock_file, 0);
    EXPECT_TRUE(again.held()) << again.why();
}

} // namespace
