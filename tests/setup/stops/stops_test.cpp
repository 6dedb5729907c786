// An install's final move and the next start's finish of it, each stopped
// as a kill stops it, just before any one of the system calls that change
// the disk, or meeting a failure there: whatever the instant, the next start
// leaves a whole install with the player's own entries, no staging folder and
// no mark, and says nothing where nothing is kept; what cannot be finished is
// kept and said, never removed.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "setup/disc/staging.h"
#include "tests/support/age.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The counted calls of the process: it is killed just before call g_stop_at.
long g_stop_at = -1;
long g_calls = 0;
// A failure planted in the calls: removals of an entry of this name, renames
// of a path that ends in this.
std::string g_unremovable, g_unmovable;
int g_failure = 0;

void step() {
    if (g_stop_at >= 0 && g_calls++ == g_stop_at) raise(SIGKILL);
}

bool ends_in(const char* path, const std::string& tail) {
    const size_t n = std::strlen(path);
    return !tail.empty() && n >= tail.size() && tail == path + n - tail.size();
}

bool refused_removal(const char* path) {
    if (!ends_in(path, "/" + g_unremovable) && g_unremovable != path) return false;
    errno = g_failure;
    return true;
}

template <typename F>
F next_of(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int rename(const char* from, const char* to) {
    step();
    if (ends_in(from, g_unmovable)) {
        errno = g_failure;
        return -1;
    }
    static auto* const next = next_of<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

extern "C" int unlink(const char* path) {
    step();
    if (refused_removal(path)) return -1;
    static auto* const next = next_of<int (*)(const char*)>("unlink");
    return next(path);
}

extern "C" int unlinkat(int dir, const char* path, int flags) {
    step();
    if (refused_removal(path)) return -1;
    static auto* const next = next_of<int (*)(int, const char*, int)>("unlinkat");
    return next(dir, path, flags);
}

extern "C" int rmdir(const char* path) {
    step();
    if (refused_removal(path)) return -1;
    static auto* const next = next_of<int (*)(const char*)>("rmdir");
    return next(path);
}

extern "C" int remove(const char* path) {
    step();
    if (refused_removal(path)) return -1;
    static auto* const next = next_of<int (*)(const char*)>("remove");
    return next(path);
}

extern "C" int mkdir(const char* path, mode_t mode) {
    step();
    static auto* const next = next_of<int (*)(const char*, mode_t)>("mkdir");
    return next(path, mode);
}

extern "C" int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
        step();
    }
    static auto* const next = next_of<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

extern "C" ssize_t write(int fd, const void* bytes, size_t n) {
    struct stat st;
    if (g_stop_at >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) step();
    static auto* const next = next_of<ssize_t (*)(int, const void*, size_t)>("write");
    return next(fd, bytes, n);
}

extern "C" int fsync(int fd) {
    step();
    static auto* const next = next_of<int (*)(int)>("fsync");
    return next(fd);
}

namespace {

void put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A made-up install of two files and a folder; "old" and "new" differ in
// every file.
void write_set(const fs::path& folder, const std::string& which) {
    put(folder / "a.bin", which + "-a");
    put(folder / "b.bin", which + "-b");
    put(folder / "audio" / "track02.bin", which + "-2");
}

// "none", "old", "new", or "torn" for anything else.
std::string install_in(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) return "none";
    for (const char* which : {"old", "new"})
        if (read_file(folder / "a.bin") == std::string(which) + "-a" &&
            read_file(folder / "b.bin") == std::string(which) + "-b" &&
            read_file(folder / "audio" / "track02.bin") == std::string(which) + "-2")
            return which;
    return "torn";
}

// The data folder's entries other than the install and the player's own.
std::vector<std::string> others_in(const fs::path& data) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename() != "disc") names.push_back(entry.path().filename().string());
    return names;
}

// A data folder with an install over which the tests install anew, and the
// player's own entries in it: a file and a folder the new set lacks.
struct Data {
    TempFolder temp;
    fs::path data = temp.path / "data";
    fs::path disc = data / "disc";
    explicit Data(bool old_install = true) {
        fs::create_directories(data);
        if (!old_install) return;
        write_set(disc, "old");
        put(disc / "notes.txt", "mine");
        put(disc / "saves" / "slot1.bin", "my save");
    }
    void expect_players_entries() const {
        EXPECT_EQ(read_file(disc / "notes.txt"), "mine");
        EXPECT_EQ(read_file(disc / "saves" / "slot1.bin"), "my save");
    }
    // The folder that holds the old install aside, empty when there is none.
    fs::path aside() const {
        for (const auto& entry : fs::directory_iterator(data))
            if (fs::exists(entry.path() / "previous")) return entry.path();
        return {};
    }
};

// How a child process ended: killed at its stop, or with its own status.
struct Ended {
    bool killed;
    int status;
};

template <typename F>
Ended in_child(long stop_at, F&& run) {
    const pid_t child = fork();
    if (child == 0) {
        g_calls = 0;
        g_stop_at = stop_at;
        int status = 0;
        try {
            run();
        } catch (...) {
            status = 1;
        }
        g_stop_at = -1;
        _exit(status);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) return {WTERMSIG(status) == SIGKILL, -1};
    return {false, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// An import's final move, stopped just before its stop_at-th call.
Ended stopped_install(const Data& d, long stop_at) {
    return in_child(stop_at, [&] {
        g_stop_at = -1;
        disc::StagingFolder staging(d.data, "import-");
        write_set(staging.path(), "new");
        g_calls = 0;
        g_stop_at = stop_at;
        staging.put_in_place(d.disc);
    });
}

// The next start, stopped just before its stop_at-th call.
Ended stopped_start(const Data& d, long stop_at) {
    age(d.data);
    return in_child(stop_at, [&] {
        if (!disc::remove_stale_staging(d.data).empty()) throw std::runtime_error("kept");
    });
}

// What a start finds after a stop: a whole install (the old one where the new
// one had not yet taken its place), the player's own entries in it, nothing
// beside it, no mark, and nothing said.
void expect_finished(const Data& d, bool old_install, const std::string& state) {
    age(d.data);
    EXPECT_EQ(disc::remove_stale_staging(d.data), "");
    EXPECT_EQ(install_in(d.disc), state == "none" && old_install ? "old" : state);
    if (old_install) d.expect_players_entries();
    EXPECT_EQ(others_in(d.data), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(d.disc / ".arriving")) << "the new set's mark stayed";
}

TEST(InstallStops, a_move_stopped_at_any_call_is_finished_by_the_next_start) {
    for (const bool old_install : {false, true}) {
        SCOPED_TRACE(old_install ? "over an older install" : "a first install");
        std::vector<std::string> seen;
        for (long stop = 0;; stop++) {
            SCOPED_TRACE("stopped before call " + std::to_string(stop));
            Data d(old_install);
            const Ended ended = stopped_install(d, stop);
            const std::string state = install_in(d.disc);
            seen.push_back(state);
            if (!ended.killed) {
                EXPECT_EQ(ended.status, 0);
                EXPECT_EQ(state, "new");
                expect_finished(d, old_install, state);
                break;
            }
            EXPECT_TRUE(state == "new" || state == "none" || state == (old_install ? "old" : "none"))
                << state;
            expect_finished(d, old_install, state);
            ASSERT_LT(stop, 500) << "the move never ends";
        }
        // The stops reach both ends: before the move and after it.
        EXPECT_EQ(seen.front(), old_install ? "old" : "none");
        EXPECT_GT(seen.size(), old_install ? 20u : 5u);
    }
}

// The start's finish of a stopped move, itself stopped at any call: the
// start after it finishes the move all the same.
TEST(InstallStops, a_start_stopped_while_finishing_a_move_is_finished_by_the_next) {
    long install_stops = 0;
    for (long stop = 0;; stop++) {
        Data probe;
        const Ended ended = stopped_install(probe, stop);
        if (!ended.killed) break;
        if (probe.aside().empty()) continue;
        install_stops++;
        for (long start_stop = 0;; start_stop++) {
            SCOPED_TRACE("the move stopped before call " + std::to_string(stop) + ", the start before call " +
                         std::to_string(start_stop));
            Data d;
            ASSERT_TRUE(stopped_install(d, stop).killed);
            const std::string state = install_in(d.disc);
            const Ended start = stopped_start(d, start_stop);
            expect_finished(d, true, state);
            if (!start.killed) {
                EXPECT_EQ(start.status, 0) << "the start kept something";
                break;
            }
            ASSERT_LT(start_stop, 500) << "the start never ends";
        }
    }
    EXPECT_GT(install_stops, 5);
}

// The old install aside cannot be removed once the new one is in place, in
// the move or in the start that finishes it: that is said, with where, and
// the next start that can remove it does, saying nothing.
TEST(InstallStops, an_old_install_that_cannot_be_removed_is_said_and_goes_at_the_next_start) {
    for (const bool in_start : {false, true}) {
        SCOPED_TRACE(in_start ? "in the start" : "in the move");
        Data d;
        std::string said;
        if (in_start) {
            // The move stopped with the new set in place and the old one aside.
            long stop = 0;
            for (;; stop++) {
                ASSERT_LT(stop, 500);
                Data probe;
                ASSERT_TRUE(stopped_install(probe, stop).killed);
                if (!probe.aside().empty() && install_in(probe.disc) == "new") break;
            }
            ASSERT_TRUE(stopped_install(d, stop).killed);
        }
        g_unremovable = "a.bin";
        g_failure = EIO;
        if (in_start) {
            age(d.data);
            said = disc::remove_stale_staging(d.data);
        } else {
            disc::StagingFolder staging(d.data, "import-");
            write_set(staging.path(), "new");
            try {
                staging.put_in_place(d.disc);
                ADD_FAILURE() << "the move said nothing";
            } catch (const std::runtime_error& e) {
                said = e.what();
            }
        }
        const fs::path aside = d.aside();
        ASSERT_FALSE(aside.empty());
        const std::string where = (aside / "previous").string();
        if (in_start)
            EXPECT_EQ(said, "What is left of the earlier install of " + d.disc.string() +
                                " cannot be removed from " + where + " (Input/output error).");
        else
            EXPECT_EQ(said, "The new files are in place in " + d.disc.string() +
                                ", but what is left of the earlier install cannot be removed from " + where +
                                " (Input/output error).");
        EXPECT_EQ(install_in(d.disc), "new");
        d.expect_players_entries();
        g_unremovable.clear();
        expect_finished(d, true, "new");
    }
}

// A player's entry that cannot be carried over into the new install (another
// device, a full disk, a failing one): the old install is kept with it, and
// said where, in the move and at every start until it can come over.
TEST(InstallStops, a_players_entry_that_cannot_be_carried_over_is_kept_and_said) {
    struct Case {
        const char* what;
        int error;
        const char* reason;
    } cases[] = {
        {"another device", EXDEV, "Invalid cross-device link"},
        {"a full disk", ENOSPC, "No space left on device"},
        {"a failing disk", EIO, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data d;
        std::string said;
        {
            disc::StagingFolder staging(d.data, "import-");
            write_set(staging.path(), "new");
            try {
                staging.put_in_place(d.disc, [&](const fs::path& from, const fs::path& to) {
                    if (from.filename() == "notes.txt")
                        throw fs::filesystem_error("refused", from, to,
                                                   std::error_code(c.error, std::generic_category()));
                    fs::rename(from, to);
                });
                ADD_FAILURE() << "the move said nothing";
            } catch (const std::runtime_error& e) {
                said = e.what();
            }
        }
        const fs::path aside = d.aside();
        ASSERT_FALSE(aside.empty());
        const fs::path previous = aside / "previous";
        EXPECT_EQ(said, "The new files are in place in " + d.disc.string() +
                            ", but the earlier install is kept in " + previous.string() +
                            ", since notes.txt (" + c.reason + ") cannot be carried over into them.");
        EXPECT_EQ(install_in(d.disc), "new");
        EXPECT_EQ(read_file(previous / "notes.txt"), "mine");
        EXPECT_EQ(read_file(d.disc / "saves" / "slot1.bin"), "my save");

        g_unmovable = "/previous/notes.txt";
        g_failure = c.error;
        for (int start = 0; start < 2; start++) {
            age(d.data);
            EXPECT_EQ(disc::remove_stale_staging(d.data),
                      "The earlier install of " + d.disc.string() + " is kept in " + previous.string() +
                          ", since notes.txt (" + c.reason + ") cannot be carried over into it.");
            EXPECT_EQ(read_file(previous / "notes.txt"), "mine");
        }
        g_unmovable.clear();
        expect_finished(d, true, "new");
    }
}

} // namespace
