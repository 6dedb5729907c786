// The shared file writer against other writers of one name, live and killed,
// each held at a chosen instant of its save, on file systems that lock as a
// local one does, as NFS does (an exclusive lock only through a descriptor
// open for writing) or not at all: a temporary is removed only when no writer
// holds it, only the very one judged, never a file of the user's, and the
// name only ever holds a whole file of one writer.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/files/files.h"
#include "tests/support/age.h"
#include "tests/support/held_temporary.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The instants a writer can be held at, each just before the call named.
enum class Step {
    none,
    lock,    // its temporary created, not yet locked
    flush,   // its temporary locked and written, not yet flushed
    rename,  // its temporary whole, not yet renamed over the name
    look,    // another's temporary found at the name, not yet looked at
    judge,   // another's temporary opened, its lock not yet tried
    remove,  // another's temporary judged dead (its lock taken), not yet moved aside
    discard, // another's temporary judged dead and moved aside, not yet removed
};

// How the file system under the test locks.
enum class Locks {
    local, // as the system's
    nfs,   // an exclusive flock through a read-only descriptor fails with EBADF
    none,  // every flock fails with ENOLCK
};

Step g_hold_at = Step::none;
Locks g_locks = Locks::local;
// The writer's calls are counted, and it is killed just before call g_stop_at.
long g_stop_at = -1, g_calls = 0;

void count_call() {
    if (g_stop_at >= 0 && g_calls++ == g_stop_at) raise(SIGKILL);
}
int g_said = -1, g_go = -1;

void hold(Step step) {
    if (g_hold_at != step) return;
    g_hold_at = Step::none;
    char c = 'H';
    if (::write(g_said, &c, 1) != 1 || ::read(g_go, &c, 1) != 1) _exit(3);
}

// The writer's temporaries: hidden, and marked as its own.
bool temporary(const char* path) {
    const char* name = std::strrchr(path, '/');
    name = name ? name + 1 : path;
    const char mark[] = ".OstrelQuindle.new";
    const size_t n = std::strlen(name), m = sizeof mark - 1;
    return name[0] == '.' && n > m + 1 && std::strcmp(name + n - m, mark) == 0;
}

template <typename F>
F next_of(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int open(const char* path, int flags, ...) {
    count_call();
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
    va_end(args);
    static auto* const system_open = next_of<int (*)(const char*, int, ...)>("open");
    return system_open(path, flags, mode);
}

extern "C" ssize_t write(int fd, const void* bytes, size_t n) {
    struct stat st;
    if (g_stop_at >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) count_call();
    static auto* const system_write = next_of<ssize_t (*)(int, const void*, size_t)>("write");
    return system_write(fd, bytes, n);
}

extern "C" int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
    count_call();
    static auto* const system_renameat2 =
        next_of<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return system_renameat2(from_dir, from, to_dir, to, flags);
}

extern "C" int link(const char* from, const char* to) {
    count_call();
    static auto* const system_link = next_of<int (*)(const char*, const char*)>("link");
    return system_link(from, to);
}

extern "C" int flock(int fd, int op) {
    count_call();
    if (op == LOCK_EX) hold(Step::lock);
    if (op == (LOCK_EX | LOCK_NB)) hold(Step::judge);
    if (g_locks == Locks::none) {
        errno = ENOLCK;
        return -1;
    }
    if (g_locks == Locks::nfs && (op & LOCK_EX) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    static auto* const system_flock = next_of<int (*)(int, int)>("flock");
    return system_flock(fd, op);
}

extern "C" int fsync(int fd) {
    count_call();
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) hold(Step::flush);
    static auto* const system_fsync = next_of<int (*)(int)>("fsync");
    return system_fsync(fd);
}

extern "C" int rename(const char* from, const char* to) {
    count_call();
    if (temporary(from) && temporary(to)) hold(Step::remove);
    if (temporary(from) && !temporary(to)) hold(Step::rename);
    static auto* const system_rename = next_of<int (*)(const char*, const char*)>("rename");
    return system_rename(from, to);
}

extern "C" int lstat(const char* path, struct stat* st) {
    count_call();
    if (temporary(path)) hold(Step::look);
    static auto* const system_lstat = next_of<int (*)(const char*, struct stat*)>("lstat");
    return system_lstat(path, st);
}

extern "C" int unlink(const char* path) {
    count_call();
    if (temporary(path)) hold(Step::discard);
    static auto* const system_unlink = next_of<int (*)(const char*)>("unlink");
    return system_unlink(path);
}

namespace {

// What became of a save: its result and whether errno said EEXIST.
struct Outcome {
    FileReplace result;
    bool exists;
};

// A writer in a process of its own, held at one instant until let go or killed.
class Writer {
  public:
    // With stop_at, it is killed just before that call of its save instead.
    Writer(const fs::path& path, const std::string& bytes, Step at, long stop_at = -1) {
        int said[2], go[2];
        EXPECT_EQ(::pipe(said), 0);
        EXPECT_EQ(::pipe(go), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(said[0]);
            ::close(go[1]);
            g_said = said[1];
            g_go = go[0];
            g_hold_at = at;
            g_calls = 0;
            g_stop_at = stop_at;
            const FileReplace result = file_replace(path.string(), bytes);
            g_stop_at = -1;
            const char out[2] = {char('0' + int(result)), errno == EEXIST ? 'E' : '-'};
            _exit(::write(said[1], out, 2) == 2 ? 0 : 3);
        }
        ::close(said[1]);
        ::close(go[0]);
        said_ = said[0];
        go_ = go[1];
    }
    ~Writer() {
        if (pid_ > 0) kill();
        ::close(said_);
        ::close(go_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Whether it reached its instant (rather than ending without it).
    bool held() {
        char c = 0;
        return ::read(said_, &c, 1) == 1 && c == 'H';
    }
    Outcome finish() {
        char c = 'g';
        EXPECT_EQ(::write(go_, &c, 1), 1);
        char out[2] = {};
        EXPECT_EQ(::read(said_, out, 2), 2);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return {FileReplace(out[0] - '0'), out[1] == 'E'};
    }
    // Whether it was killed at its stop, rather than ending its save.
    bool stopped() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int said_ = -1, go_ = -1;
};

// The file system locks as the test asks while it runs.
struct LocksAs {
    explicit LocksAs(Locks locks) { g_locks = locks; }
    ~LocksAs() { g_locks = Locks::local; }
};

std::vector<std::string> temporaries_in(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (temporary(entry.path().c_str())) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// A save killed at any instant leaves nothing that holds up the next one, at
// once, and the next one leaves no temporary behind.
TEST(FileWriters, a_killed_writers_temporary_gives_way_at_once) {
    struct Case {
        const char* what;
        Step at;
        bool leftover_first; // a killed writer's temporary is there already
    } cases[] = {
        {"killed before its lock", Step::lock, false},
        {"killed holding its temporary", Step::flush, false},
        {"killed before its rename", Step::rename, false},
        {"killed while removing a dead one's", Step::remove, true},
        {"killed with a dead one's moved aside", Step::discard, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const fs::path file = temp.path / "shot-10.png";
        if (c.leftover_first) {
            Writer earlier(file, "earlier", Step::flush);
            ASSERT_TRUE(earlier.held());
            earlier.kill();
            ASSERT_TRUE(fs::exists(file_temporary(file.string())));
        }
        Writer killed(file, "killed", c.at);
        ASSERT_TRUE(killed.held());
        killed.kill();
        EXPECT_EQ(file_replace(file.string(), "after"), FileReplace::replaced);
        EXPECT_EQ(read_file(file), "after");
        EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{});
    }
}

// A save killed just before any one of its system calls, with or without a
// killed one's temporary at the name, where flock is the system's and where
// it is made of fcntl locks: the name holds the old file or the whole new
// one, and the next save replaces it at once and leaves no temporary.
TEST(FileWriters, a_writer_killed_at_any_call_leaves_a_whole_file_and_holds_up_no_save) {
    for (const Locks locks : {Locks::local, Locks::nfs}) {
        const LocksAs as(locks);
        for (const bool leftover_first : {false, true}) {
            SCOPED_TRACE(std::string(locks == Locks::nfs ? "NFS, " : "") +
                         (leftover_first ? "a killed one's temporary there" : "no temporary there"));
            for (long stop = 0;; stop++) {
                SCOPED_TRACE("killed before call " + std::to_string(stop));
                TempFolder temp;
                const fs::path file = temp.path / "cabinet.bin";
                std::ofstream(file) << "before";
                if (leftover_first) {
                    Writer earlier(file, "earlier", Step::flush);
                    ASSERT_TRUE(earlier.held());
                    earlier.kill();
                }
                Writer killed(file, "killed", Step::none, stop);
                const bool stopped = killed.stopped();
                const std::string left = read_file(file);
                EXPECT_TRUE(left == "before" || left == "killed") << left;
                EXPECT_EQ(file_replace(file.string(), "after"), FileReplace::replaced);
                EXPECT_EQ(read_file(file), "after");
                EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{});
                if (!stopped) {
                    EXPECT_EQ(left, "killed");
                    break;
                }
                ASSERT_LT(stop, 200) << "the save never ends";
            }
        }
    }
}

// Two writers of one name, the first held at each instant of its save: the
// second gives way, saying another is saving, once the first holds its
// temporary; before that it takes the name itself, and the first makes a
// temporary anew. Either way the name ends with the first one's whole file.
TEST(FileWriters, a_second_writer_gives_way_to_a_live_one_or_goes_first) {
    struct Case {
        const char* what;
        Step at;
        bool second_replaces;
    } cases[] = {
        {"held before its lock", Step::lock, true},
        {"held holding its temporary", Step::flush, false},
        {"held before its rename", Step::rename, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const fs::path file = temp.path / "coverage.txt";
        Writer first(file, "first", c.at);
        ASSERT_TRUE(first.held());
        errno = 0;
        const FileReplace second = file_replace(file.string(), "second");
        if (c.second_replaces) {
            EXPECT_EQ(second, FileReplace::replaced);
            EXPECT_EQ(read_file(file), "second");
        } else {
            EXPECT_EQ(second, FileReplace::not_replaced);
            EXPECT_EQ(errno, EEXIST) << std::strerror(errno);
            EXPECT_TRUE(fs::exists(file_temporary(file.string()))) << "the live one's temporary went";
        }
        const Outcome outcome = first.finish();
        EXPECT_EQ(outcome.result, FileReplace::replaced);
        EXPECT_EQ(read_file(file), "first");
        EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{});
    }
}

// A writer that has taken a dead one's temporary for removal holds it while
// it does: a second writer then gives way rather than removing it too and
// having its own removed in turn, and the first one's file takes the name.
TEST(FileWriters, a_temporary_being_removed_is_removed_by_its_judge_alone) {
    TempFolder temp;
    const fs::path file = temp.path / "leaderboard.json";
    {
        Writer killed(file, "killed", Step::flush);
        ASSERT_TRUE(killed.held());
        killed.kill();
    }
    Writer judge(file, "judge", Step::remove);
    ASSERT_TRUE(judge.held());
    errno = 0;
    EXPECT_EQ(file_replace(file.string(), "second"), FileReplace::not_replaced);
    EXPECT_EQ(errno, EEXIST) << std::strerror(errno);
    const Outcome outcome = judge.finish();
    EXPECT_EQ(outcome.result, FileReplace::replaced);
    EXPECT_EQ(read_file(file), "judge");
    EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{});
}

// A writer that opened a dead one's temporary to judge it, while a second
// removes that one and makes its own: the first finds the name holding
// another file than the one it locked, and leaves that one to its writer.
TEST(FileWriters, only_the_temporary_judged_dead_is_removed) {
    TempFolder temp;
    const fs::path file = temp.path / "cabinet.bin";
    {
        Writer killed(file, "killed", Step::flush);
        ASSERT_TRUE(killed.held());
        killed.kill();
    }
    Writer slow(file, "slow", Step::judge);
    ASSERT_TRUE(slow.held());
    Writer quick(file, "quick", Step::flush);
    ASSERT_TRUE(quick.held());
    const Outcome slow_outcome = slow.finish();
    EXPECT_EQ(slow_outcome.result, FileReplace::not_replaced);
    EXPECT_TRUE(slow_outcome.exists);
    EXPECT_EQ(quick.finish().result, FileReplace::replaced);
    EXPECT_EQ(read_file(file), "quick");
    EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{});
}

// The other writer's temporary renamed away between this one's exclusive
// open and its look at it: the name is free, so this one saves, never giving
// way with the reason of a file that is gone.
TEST(FileWriters, a_temporary_renamed_away_while_looked_at_frees_the_name) {
    TempFolder temp;
    const fs::path file = temp.path / "shot-7.png";
    Writer first(file, "first", Step::rename);
    ASSERT_TRUE(first.held());
    Writer second(file, "second", Step::look);
    ASSERT_TRUE(second.held());
    EXPECT_EQ(first.finish().result, FileReplace::replaced);
    const Outcome outcome = second.finish();
    EXPECT_TRUE(outcome.result == FileReplace::replaced ||
                (outcome.result == FileReplace::not_replaced && outcome.exists))
        << int(outcome.result);
    EXPECT_EQ(read_file(file), outcome.result == FileReplace::replaced ? "second" : "first");
    EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{});
}

// Dead writers' temporaries of other names go when the first writer of a run
// uses the folder, or when a start clears it; a live one, a folder and a link
// stay.
TEST(FileWriters, a_folders_dead_temporaries_go_and_nothing_else) {
    for (const bool start : {false, true}) {
        SCOPED_TRACE(start ? "a start" : "a writer");
        TempFolder temp;
        const fs::path folder = temp.path / "out";
        auto temporary_of = [&](const char* name) {
            return fs::path(file_temporary((folder / name).string()));
        };
        fs::create_directories(temporary_of("kept"));
        {
            Writer killed(folder / "shot-10.png", "killed", Step::flush);
            ASSERT_TRUE(killed.held());
            killed.kill();
        }
        std::ofstream(temporary_of("settings.ini")) << "a killed save";
        std::ofstream(temp.path / "elsewhere") << "not the folder's";
        fs::create_symlink(temp.path / "elsewhere", temporary_of("link"));
        std::optional<HeldTemporary> live;
        live.emplace(temporary_of("shot-11.png"));
        if (start)
            file_clear_leftovers(folder.string());
        else
            EXPECT_EQ(file_replace((folder / "shot-12.png").string(), "picture"), FileReplace::replaced);
        EXPECT_EQ(temporaries_in(folder),
                  (std::vector<std::string>{temporary_of("kept").filename().string(),
                                            temporary_of("link").filename().string(),
                                            temporary_of("shot-11.png").filename().string()}));
        EXPECT_EQ(read_file(temp.path / "elsewhere"), "not the folder's");
        live.reset(); // killed: nobody holds it now
        file_clear_leftovers(folder.string());
        EXPECT_FALSE(fs::exists(temporary_of("shot-11.png")));
        EXPECT_TRUE(fs::is_directory(temporary_of("kept")));
    }
}

// The user's own files beside a writer of each kind of file and beside a
// start, however they are named and however old: none is taken for a
// temporary, whatever writer's name it shares, nor are the ".new" files that
// earlier builds of the program left.
TEST(FileWriters, the_users_own_files_are_never_taken_for_temporaries) {
    const char* users[] = {"notes.txt.new",    "letter.new",          "photo.jpg.new",
                           "holiday.png.new",  "old-holiday.png.new", "shot-12.png.new",
                           "coverage.txt.new", "settings.ini.new",    "notes.new",
                           ".hidden.new",      ".shot-12.png.new",    "shot-12.png.OstrelQuindle.new"};
    const char* writers[] = {"shot-12.png", "coverage.txt", "settings.ini", "notes", ""};
    for (const char* writer : writers) {
        SCOPED_TRACE(*writer ? std::string("a writer of ") + writer : "a start");
        TempFolder temp;
        for (const char* name : users) {
            std::ofstream(temp.path / name) << "mine: " << name;
            age(temp.path / name);
        }
        if (*writer)
            EXPECT_EQ(file_replace((temp.path / writer).string(), "ours"), FileReplace::replaced);
        else
            file_clear_leftovers(temp.path.string());
        for (const char* name : users)
            EXPECT_EQ(read_file(temp.path / name), std::string("mine: ") + name) << name;
        EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{});
    }
}

// A folder is swept by the first writer of a run alone: the saves after it
// read no folder, and a start sweeps it whenever it is asked to.
TEST(FileWriters, a_folder_is_swept_once_a_run) {
    TempFolder temp;
    EXPECT_EQ(file_replace((temp.path / "shot-1.png").string(), "first"), FileReplace::replaced);
    {
        Writer killed(temp.path / "shot-2.png", "killed", Step::flush);
        ASSERT_TRUE(killed.held());
        killed.kill();
    }
    const std::string left =
        fs::path(file_temporary((temp.path / "shot-2.png").string())).filename().string();
    EXPECT_EQ(file_replace((temp.path / "shot-3.png").string(), "third"), FileReplace::replaced);
    EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{left});
    file_clear_leftovers(temp.path.string());
    EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{});
}

// Where flock is made of fcntl locks (NFS), an exclusive lock is had only
// through a descriptor open for writing: the judge takes one, so that a
// killed save's temporary gives way at once however young, and a live one's
// stays however old.
TEST(FileWriters, a_file_system_that_locks_only_for_writing_still_judges_by_the_lock) {
    const LocksAs nfs(Locks::nfs);
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "a killed writer's young temporary" : "a live writer's old temporary");
        TempFolder temp;
        const fs::path file = temp.path / "cabinet.bin";
        Writer first(file, "first", Step::flush);
        ASSERT_TRUE(first.held());
        if (killed)
            first.kill();
        else
            age(file_temporary(file.string()));
        errno = 0;
        const FileReplace second = file_replace(file.string(), "second");
        if (killed) {
            EXPECT_EQ(second, FileReplace::replaced);
            EXPECT_EQ(read_file(file), "second");
        } else {
            EXPECT_EQ(second, FileReplace::not_replaced);
            EXPECT_EQ(errno, EEXIST) << std::strerror(errno);
            EXPECT_EQ(first.finish().result, FileReplace::replaced);
            EXPECT_EQ(read_file(file), "first");
        }
        EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{});
    }
}

// Where no lock can be had at all, only the age tells a killed save's
// temporary. A judge that found an old one dead, while another removes that
// one and a new writer makes its own at the name: the judge removes nothing
// of the new writer's, which saves whole, and gives way itself.
TEST(FileWriters, where_no_lock_can_be_had_only_the_file_judged_is_removed) {
    const LocksAs none(Locks::none);
    TempFolder temp;
    const fs::path file = temp.path / "cabinet.bin";
    const std::string name = file_temporary(file.string());
    {
        Writer killed(file, "killed", Step::flush);
        ASSERT_TRUE(killed.held());
        killed.kill();
    }
    age(name);
    Writer judge(file, "judge", Step::remove);
    ASSERT_TRUE(judge.held());
    fs::remove(name);
    Writer later(file, "later", Step::flush);
    ASSERT_TRUE(later.held());
    const Outcome judged = judge.finish();
    EXPECT_EQ(judged.result, FileReplace::not_replaced);
    EXPECT_TRUE(judged.exists);
    EXPECT_EQ(later.finish().result, FileReplace::replaced);
    EXPECT_EQ(read_file(file), "later");
    EXPECT_EQ(temporaries_in(temp.path), std::vector<std::string>{});
}

} // namespace
