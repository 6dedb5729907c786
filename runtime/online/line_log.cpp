/*
 * Converts session line input to text lines and back, and records live input as it is delivered.
 * line_log_entry and line_log_read mirror each other, and line_log_load applies the reader to a
 * whole file, giving up at the first bad line. line_log_hear feeds the session line and then the
 * LineLog, which counts its own bytes to stay within its limit.
 */
#include "runtime/online/line_log.h"

#include "runtime/core/log.h"
#include "runtime/core/text.h"
#include "runtime/online/session_line.h"

std::string line_log_entry(const LineHeard& entry) {
    std::string out = std::to_string(entry.time);
    // Empty bytes mark a reachability change. Time 5 with bytes 01 and 02 gives "5 heard 0102".
    if (entry.bytes.empty()) return out + (entry.reachable ? " reachable 1" : " reachable 0");
    out += " heard ";
    for (u8 b : entry.bytes)
        append_hex(out, b);
    return out;
}

std::optional<LineHeard> line_log_read(const std::string& line) {
    std::vector<std::string> t = split_words(line);
    LineHeard entry;
    if (t.size() != 3 || !read_unsigned(t[0], 10, entry.time)) return std::nullopt;
    const std::string& word = t[1];
    const std::string& argument = t[2];
    if (word == "reachable") {
        if (argument != "0" && argument != "1") return std::nullopt;
        entry.reachable = argument == "1";
        return entry;
    }
    if (word != "heard" || !read_hex_bytes(argument, entry.bytes)) return std::nullopt;
    entry.reachable = true;
    return entry;
}

std::optional<std::vector<LineHeard>> line_log_load(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "--line-in: cannot read " + path;
        return std::nullopt;
    }
    std::vector<LineHeard> entries;
    std::string line;
    u64 total = 0;
    bool ok = true;
    // Parses the collected line and empties the buffer for the next. A blank line is not an entry
    // either, so it rejects the file.
    auto take = [&] {
        std::optional<LineHeard> entry = line_log_read(line);
        if (!entry) {
            error = "--line-in " + path + ": \"" + line + "\" is not TIME reachable 0|1 or TIME heard HEX";
            return false;
        }
        entries.push_back(std::move(*entry));
        line.clear();
        return true;
    };
    char chunk[65536];
    size_t got;
    while (ok && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        total += got;
        // Checked before the chunk is parsed, so an overlong file cannot keep growing the list.
        if (total > kLineLogLimit) {
            error = "--line-in " + path + ": longer than " + std::to_string(kLineLogLimit) + " bytes";
            ok = false;
            break;
        }
        for (size_t i = 0; ok && i < got; i++) {
            if (chunk[i] == '\n')
                ok = take();
            else
                line += chunk[i];
        }
    }
    if (ok && std::ferror(f)) {
        error = "--line-in: cannot read " + path;
        ok = false;
    }
    std::fclose(f);
    // The last line may lack its line end. After a final line end the buffer is empty and nothing
    // is added.
    if (ok && !line.empty()) ok = take();
    if (!ok) return std::nullopt;
    return entries;
}

bool LineLog::open(const std::string& folder, u64 limit) {
    close();
    file_ = std::fopen((folder + "/line.txt").c_str(), "w");
    written_ = 0;
    limit_ = limit;
    return file_ != nullptr;
}

bool LineLog::write(const LineHeard& entry) {
    if (!file_) return false;
    std::string text = line_log_entry(entry) + '\n';
    // Testing before writing means an entry is never cut short by the limit; one that lands
    // exactly on it still fits.
    if (written_ + text.size() > limit_) {
        close();
        return false;
    }
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
    written_ += text.size();
    return true;
}

void LineLog::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void line_log_hear(SessionLine& line, LineLog* log, const LineHeard& entry) {
    if (entry.bytes.empty())
        line.reachable(entry.reachable);
    else
        line.heard(entry.bytes);
    // After the limit closes the log, later entries still reach the line but stop here, so the
    // note and hang-up happen once.
    if (!log || !log->is_open()) return;
    if (!log->write(entry)) {
        sat_note("modem: line.txt reached its limit of %llu bytes; the call hangs up",
                 (unsigned long long)log->limit());
        line.hang_up();
    }
}
