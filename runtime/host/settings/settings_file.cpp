#include "runtime/host/settings/settings_file.h"

#include "runtime/core/files/files.h"

namespace {

// Far beyond any settings text a person keeps; a larger file is no settings file.
constexpr size_t kMaxSettingsBytes = 4 << 20;

// A save holds the lock for a read, a write and a flush of a small file.
constexpr int kLockWaitMs = 2000;

}  // namespace

SettingsFile settings_load(const std::string& path) {
    SettingsFile file;
    FileRead read = file_read(path, kMaxSettingsBytes);
    if (read.status == FileRead::missing) return file;
    file.status = SettingsFile::unreadable;
    if (read.status == FileRead::failed) {
        file.why = read.why;
        return file;
    }
    // Zero bytes are what a damaged disk block or a stray binary file leaves;
    // such a file is no settings text and is not the place for the defaults.
    if (read.bytes.find('\0') != std::string::npos) {
        file.why = "it holds bytes that are not text";
        return file;
    }
    file.status = SettingsFile::loaded;
    file.text = std::move(read.bytes);
    return file;
}

bool settings_store(const std::string& path, std::string_view text, std::string* unflushed) {
    const SettingsStore stored = settings_store_file(path, text);
    if (stored == SettingsStore::not_flushed && unflushed) *unflushed = file_not_flushed(path);
    return stored == SettingsStore::stored || stored == SettingsStore::not_flushed;
}

SettingsStore settings_store_file(const std::string& path, std::string_view text) {
    switch (file_replace(path, text)) {
    case FileReplace::replaced: return SettingsStore::stored;
    case FileReplace::not_written: return SettingsStore::not_written;
    case FileReplace::not_flushed: return SettingsStore::not_flushed;
    case FileReplace::not_replaced: break;
    }
    return SettingsStore::not_replaced;
}

FileLock settings_lock(const std::string& path) {
    return FileLock(path + ".lock", kLockWaitMs);
}
