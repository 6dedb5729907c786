#include "runtime/core/files/files.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// The end of every temporary's name: "." + the file's name + kMark for a
// save, "." + a random number + kMark for a leftover on its way out. No user
// file is named so, and nothing else is ever taken for a leftover.
constexpr char kMark[] = ".OstrelQuindle.new";

bool marked(std::string_view name) {
    const size_t mark = sizeof kMark - 1;
    return name.size() > mark + 1 && name[0] == '.' && name.substr(name.size() - mark) == kMark;
}

std::string parent_of(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

std::string in_folder(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

bool same_file(int fd, const std::string& name) {
    struct stat open_st, named_st;
    if (::fstat(fd, &open_st) != 0 || ::lstat(name.c_str(), &named_st) != 0) return false;
    return open_st.st_dev == named_st.st_dev && open_st.st_ino == named_st.st_ino;
}

// Whether a failed flock says that the file system keeps no locks, rather
// than that another program holds one.
bool no_locks(int error) {
    return error == ENOLCK || error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == EBADF;
}

enum class Leftover {
    gone,    // nothing at the name any more, or another file took it: look again
    removed, // a dead writer's: removed
    live,    // a writer holds it: its save is in progress
    kept,    // not a writer's file (a folder, a link), or it cannot be judged
};

// A name for a leftover on its way out that no writer uses.
std::string aside_name(const std::string& temp) {
    static std::mutex drawing;
    static std::random_device source;
    uint64_t drawn;
    {
        const std::lock_guard<std::mutex> lock(drawing);
        drawn = (uint64_t(source()) << 32) ^ source();
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(drawn));
    return in_folder(parent_of(temp), "." + std::string(digits) + kMark);
}

// Removes the file open as fd, judged dead, from the name temp, and nothing
// else: it is first renamed to a name of its own, and should that have moved
// another writer's file, made at the name since the judge looked, that one
// goes back unharmed.
Leftover remove_judged(int fd, const std::string& temp) {
    const std::string aside = aside_name(temp);
    if (::rename(temp.c_str(), aside.c_str()) != 0) return errno == ENOENT ? Leftover::gone : Leftover::kept;
    if (same_file(fd, aside))
        return ::unlink(aside.c_str()) == 0 || errno == ENOENT ? Leftover::removed : Leftover::kept;
    if (::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, temp.c_str(), RENAME_NOREPLACE) != 0 &&
        (errno == EINVAL || errno == ENOSYS) && ::link(aside.c_str(), temp.c_str()) == 0)
        ::unlink(aside.c_str());
    // Where the name was taken again meanwhile, the file stays aside under
    // its mark, and its writer, finding its name gone, gives way.
    return Leftover::gone;
}

// A writer holds a lock on its temporary from just after creating it to just
// after renaming it away, and the lock goes with the process, so one that can
// be taken is a dead writer's. The judge holds that lock while it checks that
// the name still holds the file it locked and removes it, so it never removes
// another writer's, and a writer that finds its own gone once it has the lock
// makes a new one. Where the file system keeps no locks, only the age of the
// file tells, and the removal alone keeps another writer's file safe.
Leftover judge(const std::string& temp) {
    struct stat st;
    if (::lstat(temp.c_str(), &st) != 0) return errno == ENOENT ? Leftover::gone : Leftover::kept;
    if (!S_ISREG(st.st_mode)) return Leftover::kept;
    // Open for writing where it can be: a file system that makes flock of
    // fcntl locks (NFS) grants an exclusive one only to such a descriptor,
    // and refuses it to a read-only one as though it kept no locks.
    // O_NONBLOCK: should a FIFO take the name meanwhile, no wait for a writer.
    constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(temp.c_str(), O_RDWR | kOpen);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(temp.c_str(), O_RDONLY | kOpen);
    if (fd < 0) return errno == ENOENT ? Leftover::gone : Leftover::kept;
    Leftover found = Leftover::kept;
    struct stat open_st;
    if (::fstat(fd, &open_st) != 0 || !S_ISREG(open_st.st_mode)) {
        found = Leftover::kept;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0 &&
               !(no_locks(errno) && std::time(nullptr) - open_st.st_mtime > file_stale_seconds)) {
        found = Leftover::live;
    } else if (!same_file(fd, temp)) {
        found = Leftover::gone;
    } else {
        found = remove_judged(fd, temp);
    }
    ::close(fd);
    return found;
}

// Creates temp exclusively, so two programs saving at once never write into
// one file, and returns it locked; -1 with errno EEXIST when another writer's
// save of that name is in progress (or something that is no writer's holds
// the name), else the system's reason.
int create_locked(const std::string& temp) {
    // Each round either finds a live writer or sees a file go that was there:
    // only writers racing for the name without end could use them all.
    for (int attempt = 0; attempt < 16; attempt++) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return -1;
            const Leftover found = judge(temp);
            if (found == Leftover::gone || found == Leftover::removed) continue;
            errno = EEXIST;
            return -1;
        }
        // Waits only for a judge, which holds it no longer than its checks.
        int locked;
        do
            locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        const bool lockless = locked != 0 && no_locks(errno);
        if ((locked == 0 || lockless) && same_file(fd, temp)) return fd;
        // A judge took ours for a dead writer's in the instant before the
        // lock, and removed it.
        const int error = locked == 0 || lockless ? EEXIST : errno;
        ::close(fd);
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// Removes every dead writer's temporary in folder but keep.
void clear_leftovers(const std::string& folder, const std::string& keep) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string temp = in_folder(folder, entry->d_name);
        if (marked(entry->d_name) && temp != keep) found.push_back(temp);
    }
    ::closedir(dir);
    for (const std::string& temp : found)
        judge(temp);
}

// Whether folder is yet to be swept in this run: reading a large folder for
// every save would cost more than the leftovers of one killed save.
bool first_sweep(const std::string& folder) {
    static std::mutex guard;
    static std::set<std::string> swept;
    const std::lock_guard<std::mutex> lock(guard);
    return swept.insert(std::filesystem::path(folder.empty() ? "." : folder).lexically_normal().string())
        .second;
}

} // namespace

std::string file_temporary(const std::string& path) {
    const std::filesystem::path target(path);
    return in_folder(target.parent_path().string(), "." + target.filename().string() + kMark);
}

int file_open_regular(const std::string& path, std::string& why, bool* missing) {
    if (missing) *missing = false;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (missing && (errno == ENOENT || errno == ENOTDIR)) *missing = true;
        why = errno == ENOENT ? "no such file" : std::strerror(errno);
        return -1;
    }
    struct stat st;
    bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        why = known && S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return -1;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool file_is_stale(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    return std::time(nullptr) - st.st_mtime > file_stale_seconds;
}

bool file_sync_folder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some network and user-space file systems keep no folder of their own to
    // flush and say so; a rename there is as safe as they make it.
    bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

FileMove file_move_into_place(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return FileMove::not_moved;
    return file_sync_folder(parent_of(to)) ? FileMove::moved : FileMove::not_flushed;
}

bool file_sync(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    if (::close(fd) != 0) synced = false;
    return synced;
}

bool file_write_new(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0) written = false;
    if (written) return true;
    // The caller words the system's reason, not the clean-up's.
    const int error = errno;
    ::unlink(path.c_str());
    errno = error;
    return false;
}

void file_clear_leftovers(const std::string& folder) {
    first_sweep(folder);
    clear_leftovers(folder, "");
}

FileReplace file_replace(const std::string& path, std::string_view bytes, bool make_folders) {
    std::string folder = parent_of(path);
    std::error_code ignored;
    if (make_folders && !folder.empty()) std::filesystem::create_directories(folder, ignored);

    const std::string temp = file_temporary(path);
    const int fd = create_locked(temp);
    if (fd < 0) return errno == EEXIST ? FileReplace::not_replaced : FileReplace::not_written;
    if (first_sweep(folder)) clear_leftovers(folder, temp);
    bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    // The close of a copy reports what a network file system defers to the
    // close, while the lock stays with fd until the rename is done.
    if (written) {
        const int copy = ::dup(fd);
        written = copy >= 0 && ::close(copy) == 0;
    }
    int error = errno;
    const bool ours = same_file(fd, temp);
    if (written && ours) {
        if (::rename(temp.c_str(), path.c_str()) == 0) {
            ::close(fd);
            return file_sync_folder(folder) ? FileReplace::replaced : FileReplace::not_flushed;
        }
        error = errno;
    }
    // Created exclusively by this save: leaving it would hold up the next one.
    if (ours)
        ::unlink(temp.c_str());
    else if (written)
        error = EEXIST;
    ::close(fd);
    errno = error;
    return written ? FileReplace::not_replaced : FileReplace::not_written;
}
