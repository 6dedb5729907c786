// The line log: every input a session line heard, one text line each, written
// to "line.txt" in the output folder and read back by "--line-in" so that a
// call can be replayed without its far side.
//   TIME reachable 0|1   the far side became unreachable or reachable
//   TIME heard HEX       one message, every byte as two hexadecimal digits
// TIME is the machine time in nanoseconds at which it was heard.
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/types.h"

class SessionLine;

// One session-line input: a reachability change when bytes is empty, else a
// message (then reachable is true).
struct LineHeard {
    u64 time = 0;
    bool reachable = true;
    std::vector<u8> bytes;
    bool operator==(const LineHeard&) const = default;
};

// The entry's text line, without a line end.
std::string line_log_entry(const LineHeard& entry);
// The entry of one text line, or nothing when the line is not an entry.
std::optional<LineHeard> line_log_read(const std::string& line);

// Neither a log being written nor one read back may grow past this.
constexpr u64 kLineLogLimit = u64(256) << 20;

// Every entry of a "--line-in" file in file order, or nothing with error set to
// the one-line reason (unreadable, too long, or the first line that is not an entry).
std::optional<std::vector<LineHeard>> line_log_load(const std::string& path, std::string& error);

// line.txt being written: each entry is flushed at once, so the log is whole
// up to the last event even when the run ends abruptly.
class LineLog {
  public:
    LineLog() = default;
    ~LineLog() { close(); }
    LineLog(const LineLog&) = delete;
    LineLog& operator=(const LineLog&) = delete;

    // Creates folder + "/line.txt" empty; false when it cannot be written.
    bool open(const std::string& folder, u64 limit = kLineLogLimit);
    bool is_open() const { return file_ != nullptr; }
    u64 limit() const { return limit_; }
    // Writes one entry; false when the log is not open, or when the entry would
    // take it past its limit, which closes it for the rest of the run.
    bool write(const LineHeard& entry);
    void close();

  private:
    std::FILE* file_ = nullptr;
    u64 written_ = 0;
    u64 limit_ = 0;
};

// Hands one heard entry to the line (a reachability change or a message) and
// records it in the log when one is open. A log that reaches its limit hangs
// the call up, with a note: the rest of the call could not be replayed.
void line_log_hear(SessionLine& line, LineLog* log, const LineHeard& entry);
