/*
 * Carries a run from its configuration to the end of the process. machine_configure fills g_cfg,
 * which machine_start_devices and machine_run then read, so it has to come first. machine_loop
 * runs recompiled routines on the master and turns the exceptions they throw into a new start
 * address or a stop. After the loop, stop_sequence reports and closes the outputs, while a stuck
 * run goes through machine_stop_stuck. Both claim the stop through g_stopping first, so a single
 * thread carries it out.
 */
#include "runtime/core/machine.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

#include "runtime/core/config.h"
#include "runtime/core/control.h"
#include "runtime/core/data_stop.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/progress.h"
#include "runtime/core/sh2.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/slave.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/tasks.h"
#include "runtime/core/time.h"
#include "runtime/core/watchdog.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/bup.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/cdrom.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/devices/sound.h"
#include "runtime/host/pads.h"
#include "runtime/online/online.h"
#include "runtime/online/online_sync.h"
#include "runtime/tools/achievements.h"
#include "runtime/tools/agent.h"
#include "runtime/tools/movie.h"
#include "runtime/tools/player_state.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/tools/state_control.h"
#include "runtime/video/video.h"

// Set by the first thread that claims the stop and not cleared here, since the process ends from
// there.
std::atomic<bool> g_stopping;

namespace {

// A parsed "--cheat" entry, stored while its module sits in an active slot.
struct Cheat {
    const SH2Module* module;
    u32 address;
    // True for "|=": the bytes are ORed into memory instead of replacing it.
    bool or_bits;
    std::vector<u8> bytes;
};

// Sorted by VBlank; g_write_next indexes the first entry not yet applied, so everything before it
// counts as done.
std::vector<MemoryWrite> g_writes;
size_t g_write_next;
std::vector<Cheat> g_cheats;

// Empty items are dropped, so "a,,b" gives two entries and an empty list gives none.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream ss(list);
    std::string item;
    while (std::getline(ss, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

// Appends to out, two digits to a byte: "0A1F" gives 0A 1F. It checks the length but not the
// digits; the readers' scanf sets have already limited them to hexadecimal.
bool hex_bytes(const char* hex, std::vector<u8>& out) {
    size_t n = std::strlen(hex);
    if (n == 0 || n % 2) return false;
    for (size_t i = 0; i < n; i += 2) {
        char pair[3] = {hex[i], hex[i + 1], 0};
        out.push_back(u8(std::strtoul(pair, nullptr, 16)));
    }
    return true;
}

// Works byte by byte, so neither the address nor the length needs any alignment.
void store_bytes(u32 address, const std::vector<u8>& bytes, bool or_bits) {
    for (size_t i = 0; i < bytes.size(); i++) {
        u32 a = address + u32(i);
        u8 v = bytes[i];
        if (or_bits) v |= u8(rt::ld8(a));
        st8(a, v);
    }
}

}  // namespace

namespace {

// Each reader takes one entry of its list and gives the refusal's text, empty
// when the entry is good; the command line refuses with it when an option is
// read, and the start of the run stops with it.
// The scanf conversions take a sign and leading spaces; a field read by one
// must begin with a digit of its own.
bool digit_after(const std::string& entry, size_t at, bool hex) {
    // Without a ':' the callers' find(':') + 1 wraps from npos to 0, so this looks at the first
    // character; the scanf pattern then refuses the entry for its missing colon.
    if (at >= entry.size()) return false;
    // The ctype functions are undefined for negative values, which a plain char may hold.
    const u8 c = u8(entry[at]);
    return hex ? std::isxdigit(c) : std::isdigit(c);
}

// "120:6001000=0A1F" becomes VBlank 120, address 06001000 and the bytes 0A 1F.
std::string read_write(const std::string& entry, MemoryWrite& w) {
    unsigned long long vblank;
    unsigned address;
    char hex[1024];
    // Set by %n to the number of characters read. Comparing it with the entry's size refuses
    // trailing text, including digits beyond the 1023 that hex can hold. %n does not count in
    // sscanf's result.
    int end = 0;
    if (!digit_after(entry, 0, false) || !digit_after(entry, entry.find(':') + 1, true) ||
        std::sscanf(entry.c_str(), "%llu:%x=%1023[0-9A-Fa-f]%n", &vblank, &address, hex, &end) != 3 ||
        size_t(end) != entry.size() || !hex_bytes(hex, w.bytes))
        return "--write: " + entry + " is not VBLANK:ADDR=HEX";
    w.vblank = vblank;
    w.address = address;
    return {};
}

// The form is checked before the module is looked up, so a malformed entry gets the message about
// its form and a well-formed one with an unknown name gets the other.
std::string read_cheat(const std::string& entry, Cheat& c) {
    char name[64], op[3], hex[1024];
    unsigned address;
    int end = 0;
    // The set %2[|=] also matches "==", "||" or "=|", so the operator is compared with the two
    // accepted spellings afterwards. These tests come after the count of 4, because name, op and
    // hex are not filled before that.
    bool ok = std::sscanf(entry.c_str(), "%63[^:]:%x%2[|=]%1023[0-9A-Fa-f]%n", name, &address, op, hex,
                          &end) == 4 &&
              size_t(end) == entry.size() && (std::strcmp(op, "=") == 0 || std::strcmp(op, "|=") == 0) &&
              hex_bytes(hex, c.bytes) && digit_after(entry, entry.find(':') + 1, true);
    if (!ok) return "--cheat: " + entry + " is not MODULE:ADDR=HEX or MODULE:ADDR|=HEX";
    c.module = sh2_module(name);
    if (!c.module) return std::string("--cheat: no module ") + name + " in this build";
    c.address = address;
    c.or_bits = op[0] == '|';
    return {};
}

// The largest area of the address map, the A bus's cartridge space at
// 0x02000000-0x04FFFFFF: no range kept is longer.
constexpr u32 kLongestKeptRange = 0x03000000;

// BYTES is decimal while ADDR is hexadecimal. Zero is refused, and the upper limit also makes the
// narrowing to u32 below lossless.
std::string read_keep_range(const std::string& entry, PollOptions::Range& range) {
    unsigned address;
    unsigned long long bytes;
    int end = 0;
    if (!digit_after(entry, 0, true) || !digit_after(entry, entry.find(':') + 1, false) ||
        std::sscanf(entry.c_str(), "%x:%llu%n", &address, &bytes, &end) != 2 || size_t(end) != entry.size() ||
        bytes == 0 || bytes > kLongestKeptRange)
        return "--progress-keep: " + entry + " is not ADDR:BYTES";
    range = {address, u32(bytes)};
    return {};
}

struct PeekEntry {
    unsigned address, words;
};

// "ADDR[:WORDS]", hexadecimal and decimal, a word when WORDS is left out.
std::string read_peek(const std::string& entry, PeekEntry& e) {
    // For "6001000:4" the first scan sets end to 7, the second sets more to 1, and end becomes 7 +
    // 1 + 1 = 9, the entry's full size. Any leftover character makes the two differ.
    int end = 0;
    e.words = 1;
    const char* text = entry.c_str();
    bool ok = std::isxdigit(u8(text[0])) && std::sscanf(text, "%x%n", &e.address, &end) == 1;
    if (ok && text[end] == ':') {
        const char* words = text + end + 1;
        int more = 0;
        ok = std::isdigit(u8(words[0])) && std::sscanf(words, "%u%n", &e.words, &more) == 1;
        end += 1 + more;
    }
    if (!ok || size_t(end) != entry.size()) return "--peek: " + entry + " is not ADDR[:WORDS]";
    return {};
}

// Stops the run at the first bad entry; sat_fatal does not return, so the result holds good
// entries alone. The list's order is kept.
template <typename Entry>
std::vector<Entry> read_list(const std::string& list, std::string (*read)(const std::string&, Entry&)) {
    std::vector<Entry> out;
    for (const std::string& entry : split(list)) {
        // A fresh entry for each item, because hex_bytes appends to the byte vector it is given.
        Entry e{};
        std::string problem = read(entry, e);
        if (!problem.empty()) sat_fatal("%s", problem.c_str());
        out.push_back(std::move(e));
    }
    return out;
}

// The same check as read_list, but it keeps no entries and hands the first refusal back to the
// caller instead of ending the process.
template <typename Entry>
std::string list_problem(const std::string& list, std::string (*read)(const std::string&, Entry&)) {
    for (const std::string& entry : split(list)) {
        Entry e{};
        std::string problem = read(entry, e);
        if (!problem.empty()) return problem;
    }
    return {};
}

} // namespace

void parse_writes(const std::string& list) {
    g_writes = read_list(list, read_write);
    // The apply cursor moves forward only, so the list must be in VBlank order. The stable sort
    // keeps entries of the same VBlank as they were given: where two overlap, the later one wins.
    std::stable_sort(g_writes.begin(), g_writes.end(),
                     [](const MemoryWrite& a, const MemoryWrite& b) { return a.vblank < b.vblank; });
    g_write_next = 0;
}

void parse_cheats(const std::string& list) {
    g_cheats = read_list(list, read_cheat);
}

std::vector<PollOptions::Range> parse_keep_ranges(const std::string& list) {
    return read_list(list, read_keep_range);
}

// An option that takes no memory list gives an empty text, the same answer as a good list.
std::string memory_list_problem(std::string_view option, const std::string& list) {
    if (option == "--write") return list_problem(list, read_write);
    if (option == "--cheat") return list_problem(list, read_cheat);
    if (option == "--progress-keep") return list_problem(list, read_keep_range);
    if (option == "--peek") return list_problem(list, read_peek);
    return {};
}

// Needed after a state is loaded or rewound, when the VBlank count jumps. Entries up to and
// including the current VBlank count as done, later ones become due again: with entries at 10, 20
// and 30 and the count at 20, the cursor stops at the third.
void reset_write_cursor() {
    g_write_next = 0;
    u64 now = sat_vblanks();
    while (g_write_next < g_writes.size() && g_writes[g_write_next].vblank <= now) g_write_next++;
}

// Takes everything due up to vblank, not just exact matches, so a skipped VBlank loses no write.
// Each entry is applied once unless the cursor is reset.
void apply_writes(u64 vblank) {
    while (g_write_next < g_writes.size() && g_writes[g_write_next].vblank <= vblank) {
        const MemoryWrite& w = g_writes[g_write_next++];
        store_bytes(w.address, w.bytes, false);
        sat_note("write %08X: %zu bytes", w.address, w.bytes.size());
    }
}

void apply_cheats(u64 vblank) {
    // Limits the work to once per VBlank however often this is called. The initial value is one
    // that no real count reaches, so VBlank 0 is not skipped.
    static u64 last = ~u64(0);
    if (vblank == last) return;
    last = vblank;
    for (const Cheat& c : g_cheats) {
        bool active = false;
        // Addresses belong to a module's image, so the bytes are stored only while that module
        // occupies one of the active slots.
        for (int i = 0; i < sh2_active_slots(); i++) active |= sh2_active_slot(i) == c.module;
        if (active) store_bytes(c.address, c.bytes, c.or_bits);
    }
}

void peek(const std::string& list) {
    for (const std::string& entry : split(list)) {
        PeekEntry e{};
        // A bad entry is passed over here rather than made fatal: this runs inside the stop
        // sequence, and the rest of the stop still has to follow.
        if (!read_peek(entry, e).empty()) continue;
        const unsigned address = e.address, words = e.words;
        std::fprintf(stderr, "  %08X:", address);
        // WORDS counts 32-bit words, hence the step of 4 bytes.
        for (unsigned i = 0; i < words; i++) std::fprintf(stderr, " %08X", rt::ld32(address + 4 * i));
        std::fprintf(stderr, "\n");
    }
}

namespace {

// Switches the slave off if it is on and makes the master the current CPU again, which log lines
// and the register dump read through g_cpu.
void rewind_slave() {
    sat_trace("SSHOFF");
    if (g_slave_on) slave_off();
    g_cpu = &g_master;
}

}  // namespace

// Throwing is how deeply nested routines get back here: the host stack unwinds to this loop, the
// handler picks the next pc, and the outer loop enters the try block again. A return means the run
// is over, with g_stop_reason naming the cause.
void machine_loop(u32 pc, bool tasks) {
    for (;;) {
        try {
            for (;;) {
                if (tasks) tasks_run(pc);
                SH2Fn fn = sh2_lookup(pc);
                if (!fn) sat_data_fatal(nullptr, "no function at %08X", pc);
                fn(g_master);
                // A routine that returns here has left the program's outermost level. That is
                // accepted only when a task switch is pending, which tasks_route then handles.
                if (!tasks_pending()) sat_data_fatal(nullptr, "the program at %08X returned", pc);
                tasks_route(g_master, 0xFFFFFFFF);
            }
        } catch (const TaskUnwind& u) {
            // Every handler abandons the issue state first, because the routines it belonged to
            // have been unwound.
            sh2_issue::abandon();
            pc = u.pc;
        } catch (const StateRewind&) {
            // Read before state_rewind, which moves the count back; the online side is told how
            // far the run had come.
            const u64 reached = sat_vblanks();
            sh2_issue::abandon();
            tasks_reset();
            if (player_state::restoring) rewind_slave();
            state_rewind();
            reset_write_cursor();
            if (player_state::restoring) {
                pc = player_state::resume_game();
                agent_state_restored();
            } else {
                online_sync_went_back(reached);
                pc = g_master.pc;
                // A rewound run continues through tasks_run, whatever the caller passed in.
                tasks = true;
            }
        } catch (const ProgramStart& p) {
            sh2_issue::abandon();
            tasks_reset();
            // sh2_program_start raises the count before it throws. With a limit of 2, the start
            // that makes the count 2 ends the run before that program executes anything. A limit
            // of 0 means none.
            if (g_cfg.starts > 0 && g_program_starts >= g_cfg.starts) {
                g_stop_reason = "program-start limit";
                return;
            }
            pc = p.pc;
        } catch (const RunStop&) {
            sh2_issue::abandon();
            return;
        }
    }
}

namespace ostrel_session {
int action;
int (*relaunch)(int);

// With a relaunch hook, a nonzero action is handed to it and its result is the exit status.
// Without one the action itself is the status, and 0 is a normal end.
int exit_code() {
    if (action != 0 && relaunch) return relaunch(action);
    return action;
}
}  // namespace ostrel_session

namespace {

// The stop of this thread is the run's one stop.
thread_local bool t_stop_is_mine;

void stop_line() {
    // Real-time runs report wall-clock time since machine_configure; other runs report emulated
    // time, which g_now holds in nanoseconds.
    double seconds = g_cfg.realtime
                         ? std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                         sat_poll_options().host_start).count()
                         : double(g_now) / 1e9;
    sat_note("stopped (%s) after %llu VBlanks, %.3f s, %d program starts, %llu VDP1 frame changes, %llu draws",
             g_stop_reason ? g_stop_reason : "?", (unsigned long long)sat_vblanks(), seconds, g_program_starts,
             (unsigned long long)video_frame_changes(), (unsigned long long)video_draws());
    report_ints();
}

// The files of the stop, in order, and the end of the process.
[[noreturn]] void close_and_exit(bool stuck) {
    // The process ends through _exit, which runs no destructors and flushes no stdio buffers, so
    // whatever must survive is closed, written or flushed explicitly here.
    sound_close();
    movie_finish();
    // The access log grows with the stuck code's own accesses.
    if (!stuck) mmio_log_write(g_cfg.out + "/hw-log.txt");
    machine_save_memory();
    state_finish(stuck);
    online_finish();
    std::fflush(stderr);
    std::fflush(stdout);
    // A recording that could not be written ends with 2 at once, ahead of the signal status and of
    // any relaunch.
    if (!machine_write_replay(false)) _exit(2);
    // A run ended by a signal ends with the status the signal would have
    // given, and switches no edition.
    int code = g_stop_signal ? 128 + int(g_stop_signal) : ostrel_session::exit_code();
    // The run goes on past a picture "--shot" asked for and could not have,
    // whose line said why; it is still a refusal, which ends with 2.
    if (code == 0 && video_shots_refused() != 0) code = 2;
    // Flushed again because the relaunch hook may have printed since the first flush.
    std::fflush(stderr);
    std::fflush(stdout);
    _exit(code);
}

[[noreturn]] void stop_sequence() {
    // Held here for good: from now on the watchdog cannot take the stop over.
    MasterInDevices stopping;
    // Blocks for good if another thread already owns the stop, so the lines below are printed by
    // one stop alone.
    machine_claim_stop();
    stop_line();
    std::fprintf(stderr, "  master pr %08X, sr %03X\n", g_master.pr, sh2_sr(g_master));
    backtrace(g_master);
    hot_spots();
    peek(g_cfg.peek);
    write_coverage(g_cfg.coverage);
    close_and_exit(false);
}

}  // namespace

// Returns only in the thread that owns the stop. The owner may call it again, as sat_fatal does
// when something fails during the stop, and passes straight through.
void machine_claim_stop() {
    if (t_stop_is_mine) return;
    // exchange hands back the old value, so exactly one thread sees false, even when several
    // arrive together.
    if (!g_stopping.exchange(true, std::memory_order_acq_rel)) {
        t_stop_is_mine = true;
        return;
    }
    // The other stop ends the process; nothing of this one may run beside it.
    for (;;)
        ::pause();
}

bool machine_write_replay(bool fatal) {
    static bool written;
    if (ostrel_replay::mode != 1 || written) return true;
    // Set before the attempt, so a fatal stop raised while writing does not start a second one.
    // Later calls return true without writing, even after a failure.
    written = true;
    // Played back, a recording that ends in the VBlank its fatal error came
    // in meets that error again.
    const u64 reached = sat_vblanks() + (fatal ? 1 : 0);
    // A fatal error in VBlank 500 gives a duration of 501, an orderly stop there 500. A stop
    // before the first VBlank is raised to 1.
    ostrel_replay::tape.duration = i32(std::clamp<u64>(reached, 1, ostrel_replay::kMaxDuration));
    try {
        ostrel_replay::write(ostrel_replay::destination, ostrel_replay::tape);
    } catch (const ostrel_replay::NotFlushed& e) {
        // The recording still counts as written here, so control falls through to true; other
        // exceptions return false, which makes close_and_exit end with status 2.
        std::fprintf(stderr, "Replay export: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Replay export failed: %s\n", e.what());
        std::fflush(stderr);
        return false;
    }
    std::fflush(stderr);
    return true;
}

void machine_configure(const SaturnConfig& config) {
    // Copied first, since everything below reads g_cfg.
    g_cfg = config;
    PollOptions poll;
    poll.realtime = g_cfg.realtime;
    poll.accurate_drive = g_cfg.accurate_drive;
    poll.vblanks = g_cfg.vblanks;
    poll.resume = g_cfg.resume;
    // A negative interval would turn into a huge one in the unsigned conversion, so it is raised
    // to 0.
    poll.checkpoint = u32(std::max(0, g_cfg.checkpoint));
    poll.coverage = g_cfg.coverage;
    poll.progress = g_cfg.progress;
    poll.host_start = std::chrono::steady_clock::now();
    g_trace = g_cfg.trace;
    sh2_registry_init();

    // The hardware access watch, and the store watch when the range is work RAM.
    mmio_set_out_folder(g_cfg.out);
    mmio_watch(g_cfg.watch_lo, g_cfg.watch_hi);
    mmio_watch_vblanks(g_cfg.watch_vblanks_from, g_cfg.watch_vblanks_to);
    // Both ends of the range are inclusive, and a high end below the low end means no watch.
    if (g_cfg.watch_hi >= g_cfg.watch_lo && wram_image(g_cfg.watch_lo)) {
        // The mask clears the SH-2's cache-through bit, so 26001000 is watched as 06001000. With
        // an upper end of 26001003 the length is 4 bytes.
        sh2_set_watch(g_cfg.watch_lo & 0xDFFFFFFF, g_cfg.watch_hi - g_cfg.watch_lo + 1);
        g_sh2_watch_report = watch_report;
    }
    smpc_input_script(g_cfg.input);
    if (!g_cfg.steer.empty()) smpc_steer(smpc_parse_script(g_cfg.steer), 0);
    // The lists are parsed with the fatal reader: a bad entry ends the process here, before any
    // device starts.
    parse_writes(g_cfg.writes);
    parse_cheats(g_cfg.cheats);
    poll.progress_keep = parse_keep_ranges(g_cfg.progress_keep);
    // Handed over last, once progress_keep has been filled in.
    sat_set_poll_options(poll);

}

// A negative descriptor means no agent was asked for and counts as ready. On false the reason has
// been printed, and the caller decides how to end.
bool machine_agent_ready() {
    std::string why;
    if (g_cfg.agent < 0 || agent_descriptor_usable(g_cfg.agent, why)) return true;
    std::fprintf(stderr, "%s: --agent needs a connected stream socket; descriptor %d: %s\n",
                 sat_program_name(), g_cfg.agent, why.c_str());
    return false;
}

bool machine_start_achievements(const char* title) {
    std::string refused = achievements_start(g_achievements, g_nachievements, title);
    if (refused.empty()) return true;
    std::fprintf(stderr, "%s\n", refused.c_str());
    return false;
}

void machine_start_devices() {
    // Clearing also leaves the CPU number at 0, which marks the master in log lines. The poll
    // budget has to be set after this.
    std::memset(&g_master, 0, sizeof g_master);
    // Outside real time the first budget is the time to the next blanking line in steps of 400 ns,
    // rounded up and capped at 256: 1000 ns gives (1000 + 399) / 400 = 3.
    g_master.poll_budget =
        g_cfg.realtime ? 256 : i32(std::min<u64>(256, (video_next_blanking_line(sat_now()) - sat_now() + 399) / 400));
    g_cpu = &g_master;

    VideoOptions video;
    video.out = g_cfg.out;
    video.dump = g_cfg.dump;
    video.shot = g_cfg.shot;
    video.interp = g_cfg.interp;
    video.headless = g_cfg.headless;
    video.agent = g_cfg.agent;
    video.state_out = g_cfg.state_out;
    video.rewind = g_cfg.rewind;
    video.sync = g_cfg.sync;
    video_set_options(video);  // the host's start adds the sprite options from its settings
    video_init();
    host_pads_start();
    player_state::attach();
    sound_init();
    cd_init();
    onchip_reset(0);
}

// Does not return: the loop's end leads into stop_sequence, which exits the process.
void machine_run(u32 pc) {
    stop_signals_stage("machine");
    bool tasks = false;
    // Addresses from the configuration take precedence over those built in with the program.
    if (g_cfg.tasks_setjmp) {
        tasks_configure(g_cfg.tasks_setjmp, g_cfg.tasks_longjmp);
        tasks = true;
    } else if (g_sh2_tasks.setjmp_address) {
        tasks_configure(g_sh2_tasks.setjmp_address, g_sh2_tasks.longjmp_address);
        tasks = true;
    }
    for (int i = 0; i < g_sh2_ntask_switches; i++) tasks_add_switch(g_sh2_task_switches[i]);
    // Registered switch addresses are enough to turn task running on, even without a setjmp
    // address.
    tasks |= g_sh2_ntask_switches > 0;
    state_init();
    // Without the game's task switching there is no safe point to take a state at.
    if (tasks)
        state_enable();
    else if (!g_cfg.rewind.empty())
        sat_note("state: --rewind needs --tasks, whose task switches are the moments it can go back at");
    // A loaded state replaces the caller's start address with the saved one. The cursor reset
    // keeps writes from before that moment from being applied on top of it.
    if (!g_cfg.state_in.empty()) {
        state_load(g_cfg.state_in);
        reset_write_cursor();
        pc = g_master.pc;
    }
    // With the agent a run waits on it as long as it likes; a stop signal that
    // is not honoured is the watchdog's all the same.
    start_stall_watchdog(g_cfg.agent < 0);
    machine_loop(pc, tasks);
    stop_sequence();
}

void machine_stop_stuck(const char* reason, bool slave, u32 pc, u32 pr) {
    // Claimed before the reason is set, so a stop already under way in another thread keeps its
    // own reason and this call waits for the process to end.
    machine_claim_stop();
    // The stuck CPU's own registers and stack are its stuck code's: only the
    // place it was seen at is told.
    g_stop_reason = reason;
    stop_line();
    sat_note("the game's code%s at %08X (pr %08X) no longer came back to its polls; the stop went on without it",
             slave ? " on the slave" : "", pc, pr);
    hot_spots();
    close_and_exit(true);
}
