// Reading and replacing files whole, safely against hostile or unlucky
// surroundings: a FIFO or a device where a file is expected, a file that grows
// without end, a crash or a full disk in the middle of a save, two programs
// saving the same file at once.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A file's whole content, or why there is none.
struct FileRead {
    enum Status {
        loaded,
        missing, // no such file (or a folder on its path is missing)
        failed,  // it exists but cannot be read whole: why says so
    };
    Status status = missing;
    std::string bytes;
    std::string why; // for failed: a few words, such as "it is a folder"
};

// Opens path for reading without ever blocking (a FIFO with no writer, a
// terminal): anything but a regular file is refused. The descriptor, or -1
// with why set ("no such file" when missing is true, else the reason).
int file_open_regular(const std::string& path, std::string& why, bool* missing = nullptr);

// Reads a regular file whole; a file longer than max_bytes is refused, so a
// device or a runaway file cannot take the memory.
FileRead file_read(const std::string& path, size_t max_bytes);

// Replaces path whole with bytes so that a crash, a full disk or a second
// program saving at the same moment leaves either the old file or the whole
// new one, never a torn or empty one. Creates the parent folders (unless
// make_folders is false), writes file_temporary(path) (created exclusively
// and locked until it is renamed away: one that no writer holds locked is a
// killed save's and is removed, one that a writer holds is a save in progress
// and this one gives way), flushes it to the disk, checks that nobody took the
// name over, renames it over path and flushes the folder. The first save into
// a folder in a run also removes the killed saves' temporaries of other names
// there. Anything but replaced and not_flushed leaves path unchanged and no
// temporary of this save behind: not_written when the bytes could not be
// written (no space, no right to create the file), not_replaced when they were
// but could not take the name (another program is saving the file at this
// moment, errno then EEXIST, or the rename was refused, errno telling why).
// not_flushed: path holds the new bytes, but its folder could not be flushed
// after the rename, so a power loss can still undo the replacement.
enum class FileReplace { replaced, not_written, not_replaced, not_flushed };
FileReplace file_replace(const std::string& path, std::string_view bytes, bool make_folders = true);

// The name that file_replace writes path's bytes under before the rename: in
// path's folder, hidden, and marked as this program's, so that no file of the
// user's is ever taken for one ("dir/.settings.ini.OstrelQuindle.new").
std::string file_temporary(const std::string& path);

// Removes the temporaries of file_replace in folder ("" the working folder)
// that no writer holds any more, as a program's start does for its folders.
// Nothing else is touched (no file of another name, no folder, no link);
// errors are ignored.
void file_clear_leftovers(const std::string& folder);

// The steps of file_replace for writers that stage elsewhere (a staging
// folder). Creates path exclusively, writes bytes and flushes them to the
// disk; false (and nothing left behind, errno telling why) when any step fails.
bool file_write_new(const std::string& path, std::string_view bytes);
// Flushes a folder's entries (a rename into it) to the disk; "" is the working
// folder. False, errno telling why, when it cannot be opened or flushed.
bool file_sync_folder(const std::string& folder);
// Renames from (a file or a folder staged and flushed already) over to, then
// flushes to's folder: how every staged file takes the place of another.
// errno tells why for the two failures: not_moved, the rename failed (to is as
// it was); not_flushed, the folder cannot be flushed (to is the new one, which
// a power loss can undo).
enum class FileMove { moved, not_moved, not_flushed };
FileMove file_move_into_place(const std::string& from, const std::string& to);
// The words for a file (or a folder) that took its name, but whose folder
// could not be flushed after (not_flushed): "PATH is in place, but cannot be
// flushed to the disk (REASON)", the reason errno's.
std::string file_not_flushed(const std::string& path);
// Flushes a file that was written by other means (a stream, a copy) to the
// disk, as file_replace does its own before the rename; false when it cannot
// be opened or flushed.
bool file_sync(const std::string& path);
// Whether path (a file or a folder, not followed through a link) has not been
// modified for file_stale_seconds: what a copy killed halfway leaves, where no
// lock tells.
bool file_is_stale(const std::string& path);

// Writing a file of a few megabytes and flushing it takes far less than this.
constexpr long file_stale_seconds = 30;
