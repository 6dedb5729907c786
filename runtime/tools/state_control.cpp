/*
 * Carries out save-state work for a running game by noting what is wanted and acting on it later,
 * at a moment when it can be done. state_poll turns the clock, the options and the player's
 * requests into flags or into a chosen state_source; a wanted write waits for the safe point to
 * call start_write, which dumps the machine on the main thread and gives the bytes to a thread
 * running write_file. A load throws StateRewind, and state_rewind then applies the chosen dump.
 * The writer hands back its log line through writer_report, guarded by writer_busy.
 */
#include "runtime/tools/state_control.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "runtime/core/config.h"
#include "runtime/core/control.h"
#include "runtime/core/files/files.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/tools/player_state.h"
#include "runtime/tools/state_dump.h"
#include "runtime/tools/state_internal.h"
#include "runtime/tools/state_keep.h"
#include "runtime/video/video.h"

namespace state_ctl {
bool states_enabled;
u64 state_at_vblank = kNever;
u64 rewind_from = kNever;
u64 rewind_at = kNever;
u64 next_timed_write;
bool write_wanted;
std::atomic<bool> writer_busy;
std::thread writer_thread;
// Set while a stop waits for its file: start_write ends the run after writing it, or timed_files
// ends it at stop_deadline.
const char* stop_reason;
u64 stop_deadline;
const char* slave_stop;
const std::vector<u8>* state_source;
bool source_read_whole;
std::vector<u8> rewind_hook_state;
std::string writer_report;
} // namespace state_ctl

using namespace state_ctl;

namespace {

constexpr u64 kStopWaitVBlanks = 120;
constexpr u64 kRequestVBlanks = 180;
constexpr u64 kStageWaitVBlanks = 1800;
constexpr u64 kBossWaitVBlanks = 90000;
constexpr size_t kReadChunk = 65536;
// Far above any dump of this machine (a few MiB), so that a huge or endless
// file is refused instead of read into memory.
constexpr size_t kLargestFile = size_t(256) << 20;

bool report_pending;
// Means that the stop's write was tried: it is set even when the writer reported a failure, whose
// line is then the explanation.
bool written_at_stop;

u64 steady_ns() {
    using namespace std::chrono;
    return u64(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

// Digits only, so that "-5" or "10x" is refused instead of read as another number.
bool unsigned_decimal(std::string_view text, u64& out) {
    // The largest u64, 18446744073709551615, has 20 digits. Longer text is refused even when the
    // excess is leading zeros.
    if (text.empty() || text.size() > 20) return false;
    u64 v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        u64 digit = u64(c - '0');
        // Tested before the multiplication, which could wrap. With v at 1844674407370955161 a last
        // digit 5 still fits, but for 6 the bound falls to 1844674407370955160 and the text is
        // refused.
        if (v > (kNever - digit) / 10) return false;
        v = v * 10 + digit;
    }
    out = v;
    return true;
}

// Clearing capture lets serve_request act at its next call, and request_vblank starts the time
// limit after which it gives up.
void ask(int action) {
    player_state::served_slot = 1;
    player_state::capture = nullptr;
    player_state::request_vblank = sat_vblanks();
    player_state::pending = action;
}

// A practised section ends when the game leaves play or the stage changes: go back to its start.
void repeat_section() {
    using namespace player_state;
    if (practise::phase != 4 || !practise::repeat_section || pending != 0) return;
    if (!available() || !practising) return;
    if (can_capture() && practise::stage_number() == practise::section_stage) return;
    ask(retry_point);
}

void practise_waits() {
    using namespace player_state;
    if (pending != 0) return;
    u64 waited = sat_vblanks() - practise::stage_started_at;
    const char* title = nullptr;
    if (practise::phase == 2 && waited > kStageWaitVBlanks) title = "Stage could not be loaded";
    if (practise::phase == 3 && (!can_capture() || waited > kBossWaitVBlanks))
        title = "Boss entrance could not be reached";
    if (!title) return;
    notice(title, "");
    if (available() && practising) {
        ask(finish_practise);
    } else {
        // Nothing can take the run back: stop waiting, or the notice would repeat.
        practise::phase = 0;
        capture = nullptr;
    }
}

void serve_request() {
    using namespace player_state;
    if (pending == 0) return;
    // A request that cannot be served now stays pending and is tried again at the next poll, until
    // the limit below.
    if (!capture && !sat_in_interrupt()) {
        const SlotCheck slot = pending == player_state::load ? check_slot() : SlotCheck::loads;
        if (slot == SlotCheck::refused) return;
        if (slot == SlotCheck::loads) {
            restoring = true;
            state_source = pending == player_state::load ? &slot_state : &practise_point;
            if ((pending == finish_practise || practise::practise_restart) && !run_state.empty())
                state_source = &run_state;
            // Just the slot has been read whole by now, so the other sources load with the copy
            // that can undo a damaged dump.
            source_read_whole = state_source == &slot_state;
            throw StateRewind{};
        }
    }
    if (sat_vblanks() - request_vblank > kRequestVBlanks) {
        pending = 0;
        capture = nullptr;
        notice("State unavailable here", "Try again during gameplay.");
    }
}

void timed_files() {
    if (g_cfg.state_out.empty()) return;
    u64 now = sat_vblanks();
    // Stays true at later polls until start_write sets state_at_vblank to kNever, so a late safe
    // point still gives one file.
    if (now >= state_at_vblank) write_wanted = true;
    if (g_cfg.state_every > 0 && steady_ns() >= next_timed_write) {
        // Counted from now, not from the missed time, so a delay gives one write and not a burst:
        // at 5 seconds, a write due at 5 but polled at 17 is followed by one due at 22.
        next_timed_write = steady_ns() + u64(g_cfg.state_every) * 1'000'000'000;
        write_wanted = true;
    }
    // No write could start in time, so the run ends without the file.
    if (stop_reason && now >= stop_deadline) sat_stop(stop_reason);
}

// Read whole, refusing what is not a plain file: a FIFO or a device would
// block or never end.
std::vector<u8> read_file(const std::string& path) {
    // O_NONBLOCK lets the open of a FIFO return at once, so that the check of its type below is
    // reached.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) state_fail("cannot open it");
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        state_fail("cannot open it: it is not a file");
    }
    std::vector<u8> data;
    data.reserve(size_t(std::min<off_t>(st.st_size, off_t(kLargestFile))));
    for (;;) {
        size_t at = data.size();
        // Checked before the read that would find the end, so a file of exactly 256 MiB is refused
        // too.
        if (at >= kLargestFile) {
            ::close(fd);
            state_fail("too large to be a dump");
        }
        data.resize(at + kReadChunk);
        ssize_t n = ::read(fd, data.data() + at, kReadChunk);
        if (n < 0 && errno == EINTR) {
            data.resize(at);
            continue;
        }
        if (n < 0) {
            ::close(fd);
            state_fail("cannot read it");
        }
        data.resize(at + size_t(n));
        if (n == 0) break;
    }
    ::close(fd);
    return data;
}

} // namespace

namespace state_ctl {

// The acquire load pairs with the release store at the end of write_file, so writer_report is
// complete when it is read here. The join is then short, as the thread has nothing left to do.
void report_writer() {
    if (!report_pending || writer_busy.load(std::memory_order_acquire)) return;
    report_pending = false;
    if (writer_thread.joinable()) writer_thread.join();
    sat_note("%s", writer_report.c_str());
}

void start_write() {
    write_wanted = false;
    state_at_vblank = kNever;
    std::vector<u8> data;
    dump(data);
    // Assigning over a thread that is still joinable would end the program, and the earlier line
    // must be logged before the new writer overwrites it.
    if (writer_thread.joinable()) writer_thread.join();
    report_writer();
    // Set before the thread exists: set afterwards, it could overwrite the writer's own clearing
    // and stay true, which would block later writes.
    writer_busy.store(true, std::memory_order_release);
    report_pending = true;
    writer_thread = std::thread(write_file, std::move(data), g_cfg.state_out, sat_vblanks());
    if (stop_reason) {
        writer_thread.join();
        report_writer();
        written_at_stop = true;
        sat_stop(stop_reason);
    }
}

void reset() {
    // A running writer still sets writer_report and writer_busy, so it has to end before they are
    // cleared.
    if (writer_thread.joinable()) writer_thread.join();
    writer_busy.store(false, std::memory_order_release);
    report_pending = false;
    written_at_stop = false;
    states_enabled = false;
    state_at_vblank = rewind_from = rewind_at = kNever;
    next_timed_write = 0;
    write_wanted = false;
    stop_reason = nullptr;
    stop_deadline = 0;
    slave_stop = nullptr;
    state_source = nullptr;
    source_read_whole = false;
    rewind_hook_state.clear();
    writer_report.clear();
    state_file_name.clear();
    state_keep_frames(false);
}

} // namespace state_ctl

void state_enable() {
    states_enabled = true;
}

void state_init() {
    if (!g_cfg.state_at.empty() && !unsigned_decimal(g_cfg.state_at, state_at_vblank))
        sat_fatal("--state-at %s is not a VBlank number", g_cfg.state_at.c_str());
    if (!g_cfg.rewind.empty()) {
        std::string_view text = g_cfg.rewind;
        size_t colon = text.find(':');
        if (colon == std::string_view::npos || !unsigned_decimal(text.substr(0, colon), rewind_from) ||
            !unsigned_decimal(text.substr(colon + 1), rewind_at))
            sat_fatal("--rewind %s is not FROM:AT", g_cfg.rewind.c_str());
    }
    if (g_cfg.state_every > 0) next_timed_write = steady_ns() + u64(g_cfg.state_every) * 1'000'000'000;
}

std::string state_option_problem(std::string_view option, const std::string& value) {
    u64 from = 0, at = 0;
    // An empty value is shown as one, not as a gap in the line.
    const std::string shown = value.empty() ? "\"\"" : value;
    if (option == "--state-at") {
        if (unsigned_decimal(value, at)) return {};
        return "--state-at " + shown + " is not a VBlank number";
    }
    if (option == "--rewind") {
        std::string_view text = value;
        size_t colon = text.find(':');
        if (colon == std::string_view::npos || !unsigned_decimal(text.substr(0, colon), from) ||
            !unsigned_decimal(text.substr(colon + 1), at))
            return "--rewind " + shown + " is not FROM:AT";
        // The run goes back at AT to the state kept at FROM: any other order has nothing to go back to.
        if (at <= from) return "--rewind " + value + " goes back at AT to FROM, so AT must be after FROM";
    }
    return {};
}

std::string state_in_problem(const std::string& path, bool host_clock) {
    try {
        // Cleared so that a refusal without a failed system call, such as for a folder, does not
        // show an old error's text.
        errno = 0;
        std::vector<u8> data = read_file(path);
        // Read whole as the load at the start reads it, so that what it would refuse is refused here.
        state_use_parts(machine_state_parts());
        check_before_start_or_throw(data.data(), data.size(), host_clock);
    } catch (const StateError& e) {
        std::string line = "state " + path + ": " + e.message;
        if (errno != 0 && e.message.rfind("cannot", 0) == 0)
            line += std::string(" (") + std::strerror(errno) + ")";
        return line;
    }
    return {};
}

void state_load(const std::string& path) {
    // While this is set, fatal save-state errors name the file; it is cleared after a successful
    // load so that later ones do not.
    state_file_name = path;
    try {
        std::vector<u8> data = read_file(path);
        load_or_throw(data.data(), data.size());
    } catch (const StateError& e) {
        sat_fatal("state %s: %s", path.c_str(), e.message.c_str());
    }
    sat_note("state: loaded %s at VBlank %llu, going on at %08X", path.c_str(),
             (unsigned long long)sat_vblanks(), g_master.pc);
    state_file_name.clear();
}

// The order matters: a request made by repeat_section or practise_waits can be served in the same
// poll. serve_request may leave by throwing StateRewind, and timed_files then waits for the next
// poll. std::exchange clears slave_stop first, so the stop is passed on once.
void state_poll() {
    if (slave_stop && !g_cpu->cpu) state_stop(std::exchange(slave_stop, nullptr));
    report_writer();
    repeat_section();
    practise_waits();
    serve_request();
    timed_files();
}

void state_stop(const char* reason) {
    // Only the master's loop can end the run: asked for on the slave, the
    // stop waits for the master's next poll.
    if (g_cpu->cpu) {
        if (!slave_stop) slave_stop = reason;
        return;
    }
    if (g_cfg.state_out.empty() || !states_enabled) sat_stop(reason);
    if (stop_reason) return;
    stop_reason = reason;
    // Asked at VBlank 1000, the stop is forced at the first poll from VBlank 1120 on if no write
    // has started by then.
    stop_deadline = sat_vblanks() + kStopWaitVBlanks;
    write_wanted = true;
}

void state_rewind() {
    // Read first, because the load replaces the clock.
    u64 before = sat_vblanks();
    if (source_read_whole)
        load_own(*state_source);
    else
        load(*state_source);
    if (state_source == &rewind_hook_state)
        sat_note("state: VBlank %llu back to %llu, going on at %08X", (unsigned long long)before,
                 (unsigned long long)sat_vblanks(), g_master.pc);
}

void state_finish(bool stuck) {
    if (writer_thread.joinable()) writer_thread.join();
    report_writer();
    // However the run ended, "--state-out" gets its file or one line saying why not.
    if (g_cfg.state_out.empty() || written_at_stop) return;
    // stuck counts only when safe points exist; otherwise the missing "--tasks" is the real cause,
    // and the next case names it.
    if (stuck && states_enabled)
        sat_note("state: none was written at the stop: the game's code stopped coming back to its polls, so no "
                 "safe moment came");
    else if (!states_enabled)
        sat_note("state: none was written at the stop: --state-out needs --tasks, whose task switches are "
                 "the moments a state can be taken");
    else if (stop_reason)
        sat_note("state: no safe moment came, so none was written at the stop");
    else
        sat_note("state: the run stopped at once (%s), so none was written at the stop",
                 g_stop_reason ? g_stop_reason : "?");
}

void state_fatal_note() {
    if (g_cfg.state_out.empty() || written_at_stop) return;
    sat_note("state: none was written at the stop: the run ended on the fatal error above");
}

void write_file(std::vector<u8> data, std::string path, u64 vblank) {
    // The temporary file goes beside the target; a folder that is not there is not made.
    const FileReplace stored =
        file_replace(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), false);
    const std::string unflushed = stored == FileReplace::not_flushed ? file_not_flushed(path) : "";
    char line[64];
    if (stored == FileReplace::replaced || stored == FileReplace::not_flushed) {
        std::snprintf(line, sizeof line, "state: VBlank %llu to ", (unsigned long long)vblank);
        writer_report = line + path;
        std::snprintf(line, sizeof line, ", %zu KB", data.size() / 1024);
        writer_report += line;
        if (!unflushed.empty()) writer_report += "; " + unflushed;
    } else {
        writer_report = "state: cannot write " + path;
    }
    // Must stay last: the main thread may read writer_report as soon as it sees this.
    writer_busy.store(false, std::memory_order_release);
}
