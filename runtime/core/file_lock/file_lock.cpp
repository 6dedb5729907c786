/*
 * Holds an exclusive flock on a lock file for the object's lifetime. The constructor opens the
 * file, then lock_wait repeats a non-blocking attempt, and the outcome lands in held_, busy_ and
 * why_.
 */
#include "runtime/core/file_lock/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "runtime/core/file_lock/lock_wait.h"
#include "runtime/core/files/utf8_path.h"

namespace {

int open_lock_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // With O_CREAT, ENOENT points to a missing folder; should creating it fail, the second open
    // reports why.
    if (fd < 0 && errno == ENOENT) {
        std::error_code ignored;
        std::filesystem::create_directories(path_from_utf8(path).parent_path(), ignored);
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    if (fd >= 0 || errno != EACCES) return fd;
    // Another user's lock file: a lock needs no write access.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The read-only try overwrote errno; the constructor words the first refusal.
    if (fd < 0) errno = EACCES;
    return fd;
}

} // namespace

FileLock::FileLock(const std::string& path, int wait_ms) {
    fd_ = open_lock_file(path);
    if (fd_ < 0) {
        why_ = std::strerror(errno);
        return;
    }
    const LockTry result = lock_wait(wait_ms, [&] {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return LockTry::had;
        // An interrupted call counts as busy, so lock_wait tries again until its deadline.
        if (errno == EINTR || errno == EWOULDBLOCK) return LockTry::busy;
        why_ = std::strerror(errno);
        return LockTry::failed;
    });
    held_ = result == LockTry::had;
    busy_ = result == LockTry::busy;
    if (busy_) why_ = "another program holds it";
}

FileLock::~FileLock() {
    // Closing the last descriptor of the file releases its lock.
    if (fd_ >= 0) ::close(fd_);
}
