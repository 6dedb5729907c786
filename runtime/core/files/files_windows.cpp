// The Windows form of the whole-file helpers. Paths arrive as UTF-8 and are
// opened by their wide names. A file open without FILE_SHARE_DELETE cannot be
// removed or renamed by anyone else, which is what the POSIX form checks by
// comparing inodes; MOVEFILE_WRITE_THROUGH flushes the rename itself.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>

#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"

namespace {

std::wstring wide(const std::string& path) {
    return path_from_utf8(path).wstring();
}

bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Exclusive creation, so two programs saving at once never write into one
// file; no sharing at all while it is written.
HANDLE create_new(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A writer holds its temporary open with no sharing while it writes it, and
// the system refuses to remove a file so held: one that can be removed is a
// killed save's. Folders and links are never taken for one.
bool remove_if_dead(const std::wstring& temp) {
    const DWORD attributes = GetFileAttributesW(temp.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    return DeleteFileW(temp.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

// The end of every temporary's name ("." + the file's name + kMark): no user
// file is named so, and nothing else is ever taken for a leftover.
constexpr wchar_t kMark[] = L".OstrelQuindle.new";

bool marked(std::wstring_view name) {
    const size_t mark = std::size(kMark) - 1;
    return name.size() > mark + 1 && name[0] == L'.' && name.substr(name.size() - mark) == kMark;
}

// Removes every dead writer's temporary in folder but keep.
void clear_leftovers(const std::filesystem::path& folder, const std::wstring& keep) {
    std::error_code error;
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(L".") : folder;
    for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        const std::wstring name = it->path().wstring();
        if (marked(it->path().filename().wstring()) && name != keep) remove_if_dead(name);
    }
}

// Whether folder is yet to be swept in this run: reading a large folder for
// every save would cost more than the leftovers of one killed save.
bool first_sweep(const std::filesystem::path& folder) {
    static std::mutex guard;
    static std::set<std::wstring> swept;
    const std::lock_guard<std::mutex> lock(guard);
    return swept.insert((folder.empty() ? std::filesystem::path(L".") : folder).lexically_normal().wstring())
        .second;
}

std::filesystem::path temporary_of(const std::filesystem::path& target) {
    return target.parent_path() / (L"." + target.filename().wstring() + kMark);
}

bool write_and_flush(HANDLE file, std::string_view bytes) {
    bool written = write_all(file, bytes) && FlushFileBuffers(file);
    if (!CloseHandle(file)) written = false;
    return written;
}

// The system's last reason as the POSIX form gives it, for the callers that word it.
int last_errno() {
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    default:
        return EIO;
    }
}

} // namespace

int file_open_regular(const std::string& path, std::string& why, bool* missing) {
    if (missing) *missing = false;
    const std::wstring name = wide(path);
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
        why = "it is a folder";
        return -1;
    }
    int fd = _wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        if (missing && errno == ENOENT) *missing = true;
        why = errno == ENOENT ? "no such file" : std::strerror(errno);
        return -1;
    }
    struct _stat64 st;
    if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        why = "it is not a regular file";
        _close(fd);
        return -1;
    }
    return fd;
}

bool file_is_stale(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data)) return false;
    FILETIME now_time;
    GetSystemTimeAsFileTime(&now_time);
    auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    const ULONGLONG modified = ticks(data.ftLastWriteTime), now = ticks(now_time);
    return now > modified && (now - modified) / 10'000'000 > ULONGLONG(file_stale_seconds);
}

bool file_sync_folder(const std::string&) {
    // Renames are written through; a folder has no flush of its own here.
    return true;
}

FileMove file_move_into_place(const std::string& from, const std::string& to) {
    if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return FileMove::moved;
    errno = last_errno();
    return FileMove::not_moved;
}

bool file_sync(const std::string& path) {
    HANDLE file =
        CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool synced = FlushFileBuffers(file) != 0;
    if (!CloseHandle(file)) synced = false;
    return synced;
}

bool file_write_new(const std::string& path, std::string_view bytes) {
    const std::wstring name = wide(path);
    HANDLE file = create_new(name);
    if (file == INVALID_HANDLE_VALUE) {
        errno = last_errno();
        return false;
    }
    if (write_and_flush(file, bytes)) return true;
    const int error = last_errno();
    DeleteFileW(name.c_str());
    errno = error;
    return false;
}

std::string file_temporary(const std::string& path) {
    return path_to_utf8(temporary_of(path_from_utf8(path)));
}

void file_clear_leftovers(const std::string& folder) {
    first_sweep(path_from_utf8(folder));
    clear_leftovers(path_from_utf8(folder), L"");
}

FileReplace file_replace(const std::string& path, std::string_view bytes, bool make_folders) {
    const std::filesystem::path target = path_from_utf8(path);
    std::error_code ignored;
    if (make_folders && target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ignored);

    const std::wstring name = target.wstring();
    const std::wstring temp = temporary_of(target).wstring();
    HANDLE file = create_new(temp);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
        if (remove_if_dead(temp))
            file = create_new(temp);
        else
            SetLastError(ERROR_FILE_EXISTS);
    }
    if (file == INVALID_HANDLE_VALUE) {
        errno = last_errno();
        return errno == EEXIST ? FileReplace::not_replaced : FileReplace::not_written;
    }
    if (first_sweep(target.parent_path())) clear_leftovers(target.parent_path(), temp);
    if (!write_and_flush(file, bytes)) {
        errno = last_errno();
        DeleteFileW(temp.c_str());
        return FileReplace::not_written;
    }
    if (MoveFileExW(temp.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return FileReplace::replaced;
    // Between the close and the rename, another writer can take the closed
    // file for a killed save's: its own save then holds the name.
    errno = last_errno() == ENOENT ? EEXIST : last_errno();
    DeleteFileW(temp.c_str());
    return FileReplace::not_replaced;
}
