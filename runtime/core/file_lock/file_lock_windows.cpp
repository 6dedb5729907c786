/*
 * Holds an exclusive lock on the first byte of a lock file for the object's lifetime. The
 * constructor opens the file and lets lock_wait repeat an immediate attempt; the destructor
 * unlocks before closing the handle.
 */
#include <windows.h>

#include <filesystem>
#include <system_error>

#include "runtime/core/file_lock/file_lock.h"
#include "runtime/core/file_lock/lock_wait.h"
#include "runtime/core/files/utf8_path.h"

namespace {

HANDLE open_lock_file(const std::filesystem::path& path) {
    auto open = [&] {
        // Sharing everything lets other programs open the file too, so they meet at the lock and
        // not at a sharing violation.
        return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE handle = open();
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_PATH_NOT_FOUND) return handle;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return open();
}

std::string system_message(DWORD code) {
    return std::system_category().message(int(code));
}

} // namespace

FileLock::FileLock(const std::string& path, int wait_ms) {
    HANDLE handle = open_lock_file(path_from_utf8(path));
    if (handle == INVALID_HANDLE_VALUE) {
        why_ = system_message(GetLastError());
        return;
    }
    // Stored only once valid: opened() and the destructor take null, not INVALID_HANDLE_VALUE, for
    // no file.
    handle_ = handle;
    const LockTry result = lock_wait(wait_ms, [&] {
        // Zeroed, it sets offset 0; with length 1 that is byte 0, the range the destructor must
        // name again.
        OVERLAPPED at = {};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return LockTry::had;
        const DWORD error = GetLastError();
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return LockTry::busy;
        why_ = system_message(error);
        return LockTry::failed;
    });
    held_ = result == LockTry::had;
    busy_ = result == LockTry::busy;
    if (busy_) why_ = "another program holds it";
}

FileLock::~FileLock() {
    if (!handle_) return;
    if (held_) {
        OVERLAPPED at = {};
        UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &at);
    }
    CloseHandle(static_cast<HANDLE>(handle_));
}
