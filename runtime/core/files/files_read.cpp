// Reading a file whole, the same on every system once it is open, and the
// words for a replacement that was not flushed.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/core/files/files.h"

// Reads until the end of the file instead of asking its size first, so the limit holds even while
// the file grows; bytes stays empty unless the status is loaded.
FileRead file_read(const std::string& path, size_t max_bytes) {
    FileRead file;
    bool missing = false;
    int fd = file_open_regular(path, file.why, &missing);
    if (fd < 0) {
        file.status = missing ? FileRead::missing : FileRead::failed;
        if (missing) file.why.clear();
        return file;
    }
    file.status = FileRead::failed;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        auto n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Worded before the close, which may change errno.
            file.why = std::strerror(errno);
            ::close(fd);
            return file;
        }
        if (n == 0) break;
        // bytes never exceeds max_bytes, so the subtraction cannot wrap: with a limit of 10 and 8
        // held, 2 more pass and 3 are refused.
        if (size_t(n) > max_bytes - bytes.size()) {
            file.why = "it is larger than " + std::to_string(max_bytes) + " bytes";
            ::close(fd);
            return file;
        }
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    file.status = FileRead::loaded;
    file.bytes = std::move(bytes);
    return file;
}

std::string file_not_flushed(const std::string& path) {
    // Call it before anything else changes errno; a zero errno would read as success, so EIO
    // stands in.
    return path + " is in place, but cannot be flushed to the disk (" + std::strerror(errno ? errno : EIO) +
           ")";
}
