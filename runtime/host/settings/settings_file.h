// Reading and safely replacing the settings file.
#pragma once
#include <string>
#include <string_view>

#include "runtime/core/file_lock/file_lock.h"

struct SettingsFile {
    enum Status {
        loaded,
        missing,     // no such file: it may be created with the defaults
        unreadable,  // it exists but cannot be read as text: it must not be replaced
    };
    Status status = missing;
    std::string text;  // the whole file when loaded
    std::string why;   // for unreadable, the reason in a few words
};

SettingsFile settings_load(const std::string& path);

// Writes file_temporary(path) (created exclusively, flushed to the disk) and renames it
// over path, creating the parent folders first. False when path does not hold
// the text after (it is then unchanged); true also when the folder alone could
// not be flushed after the rename, and then unflushed (when given) receives the
// words that say so, for the caller's note.
bool settings_store(const std::string& path, std::string_view text, std::string* unflushed = nullptr);

// The same, telling a text that could not be written (no space, no right to
// create the file) from a file that could not be replaced (another program is
// saving it at this moment, or the rename was refused), and from one in place
// whose folder could not be flushed after (errno telling why for all three).
enum class SettingsStore { stored, not_written, not_replaced, not_flushed };
SettingsStore settings_store_file(const std::string& path, std::string_view text);

// Held by every program that saves the settings file, from its read to the
// rename of the merged text over it: a lock on path + ".lock", waited for a
// bounded time. A save that cannot have it goes on without it (the holder may
// have stopped answering) and the caller notes that once.
FileLock settings_lock(const std::string& path);
