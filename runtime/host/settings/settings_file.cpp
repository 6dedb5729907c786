#include "runtime/host/settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

// A ".new" file untouched for this long belongs to a save that never finished
// (a crash or a power cut): writing a few kilobytes and flushing them takes far
// less, so an older one is removed, while a younger one means that another
// program is saving right now and this save gives way.
constexpr time_t kStaleSeconds = 30;

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(size_t(n));
    }
    return true;
}

bool stale(const std::string& temp) {
    struct stat st;
    if (::lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return std::time(nullptr) - st.st_mtime > kStaleSeconds;
}

// Exclusive creation, so two programs saving at once never write into one file.
int create_new(const std::string& temp) {
    for (int attempt = 0; attempt < 2; attempt++) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || attempt > 0 || !stale(temp)) return fd;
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

void sync_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SettingsFile settings_load(const std::string& path) {
    SettingsFile file;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return file;
        file.status = SettingsFile::unreadable;
        file.why = std::strerror(errno);
        return file;
    }
    file.status = SettingsFile::unreadable;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        file.why = "it is a folder";
        ::close(fd);
        return file;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            file.why = std::strerror(errno);
            ::close(fd);
            return file;
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    // Zero bytes are what a damaged disk block or a stray binary file leaves;
    // such a file is no settings text and is not the place for the defaults.
    if (text.find('\0') != std::string::npos) {
        file.why = "it holds bytes that are not text";
        return file;
    }
    file.status = SettingsFile::loaded;
    file.text = std::move(text);
    return file;
}

bool settings_store(const std::string& path, std::string_view text) {
    return settings_store_file(path, text) == SettingsStore::stored;
}

SettingsStore settings_store_file(const std::string& path, std::string_view text) {
    std::filesystem::path target(path);
    std::error_code ignored;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);

    std::string temp = path + ".new";
    int fd = create_new(temp);
    if (fd < 0) return errno == EEXIST ? SettingsStore::not_replaced : SettingsStore::not_written;
    bool written = write_all(fd, text) && ::fsync(fd) == 0;
    bool ours = still_ours(fd, temp);
    if (::close(fd) != 0) written = false;
    if (written && ours && ::rename(temp.c_str(), path.c_str()) == 0) {
        sync_folder(target.parent_path());
        return SettingsStore::stored;
    }
    // Created exclusively by this save: leaving it would hold up the next one.
    if (ours) ::unlink(temp.c_str());
    return written ? SettingsStore::not_replaced : SettingsStore::not_written;
}
