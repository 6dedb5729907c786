#include "runtime/core/files/files.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

// Exclusive creation, so two programs saving at once never write into one file.
int create_new(const std::string& temp) {
    for (int attempt = 0; attempt < 2; attempt++) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || attempt > 0 || !file_is_stale(temp)) return fd;
        struct stat st;
        if (::lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
        ::unlink(temp.c_str());
    }
    return -1;
}

// Whether temp still names the file open as fd: a writer that judged ours stale
// must not have its file renamed into place by us.
bool still_ours(int fd, const std::string& temp) {
    struct stat open_st, named_st;
    if (::fstat(fd, &open_st) != 0 || ::lstat(temp.c_str(), &named_st) != 0) return false;
    return open_st.st_dev == named_st.st_dev && open_st.st_ino == named_st.st_ino;
}

std::string parent_of(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

} // namespace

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

FileReplace file_replace(const std::string& path, std::string_view bytes, bool make_folders) {
    std::string folder = parent_of(path);
    std::error_code ignored;
    if (make_folders && !folder.empty()) std::filesystem::create_directories(folder, ignored);

    std::string temp = path + ".new";
    int fd = create_new(temp);
    if (fd < 0) return errno == EEXIST ? FileReplace::not_replaced : FileReplace::not_written;
    bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    bool ours = still_ours(fd, temp);
    if (::close(fd) != 0) written = false;
    if (written && ours && ::rename(temp.c_str(), path.c_str()) == 0)
        return file_sync_folder(folder) ? FileReplace::replaced : FileReplace::not_flushed;
    // Created exclusively by this save: leaving it would hold up the next one.
    const int error = ours ? errno : EEXIST;
    if (ours) ::unlink(temp.c_str());
    errno = error;
    return written ? FileReplace::not_replaced : FileReplace::not_written;
}
