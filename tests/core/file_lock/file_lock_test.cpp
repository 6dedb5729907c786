#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <optional>

#include "runtime/core/file_lock/file_lock.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
// Another user's lock file, which this user may read but not write: the lock
// is had all the same, and one held elsewhere is seen as busy.
TEST(FileLock, another_users_lock_file_locks_without_write_access) {
    struct Case {
        const char* what;
        bool held_elsewhere;
        int expected; // 0 held, 1 busy
    } cases[] = {
        {"a free lock", false, 0},
        {"a lock held elsewhere", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        fs::permissions(temp.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
        const fs::path path = temp.path / "setup.lock";
        std::ofstream(path) << "";
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        std::optional<FileLock> first;
        if (c.held_elsewhere) {
            first.emplace(path.string(), 0);
            ASSERT_TRUE(first->held());
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The super-user writes any file; as nobody this one is read-only.
            if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
            const FileLock lock(path.string(), 0);
            _exit(lock.held() ? 0 : lock.busy() ? 1 : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.expected);
    }
}
#endif

} // namespace
