#include "runtime/front/command_line.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/files/files.h"
#include "runtime/core/machine.h"
#include "runtime/core/sh2.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/host/pads.h"
#include "runtime/host/virtual_pads.h"
#include "runtime/online/line_log.h"
#include "runtime/online/modem_start.h"
#include "runtime/tools/state_control.h"

namespace {

// Numbers are read whole: a value that is not a number is refused rather than
// read as 0, which for "--agent" would hand standard input to the agent channel.
bool decimal_u64(std::string_view s, u64& out) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    u64 v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        u64 d = u64(c - '0');
        if (v > (std::numeric_limits<u64>::max() - d) / 10) return false;
        v = v * 10 + d;
    }
    out = negative ? u64(0) - v : v;  // a minus negates modulo 2^64: "-1" is all ones
    return true;
}

bool decimal_i32(std::string_view s, i32& out) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    i64 v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > i64(std::numeric_limits<i32>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<i32>::min() || v > std::numeric_limits<i32>::max()) return false;
    out = i32(v);
    return true;
}

bool hex_u32(std::string_view s, u32& out) {
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.empty()) return false;
    u32 v = 0;
    for (char c : s) {
        if (v > 0x0FFFFFFF) return false;
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v << 4 | u32(d);
    }
    out = v;
    return true;
}

int refuse(const std::string& line) {
    return command_line_refuse(line);
}

int bad_number(const char* option, const char* value) {
    return refuse(std::string(option) + " needs a number, not " + value);
}

// The usage text follows a line that names the word it could not take.
int usage(const char* before, const char* after) {
    refuse(before + std::string(after));
    std::fputs(kCommandLine.usage, stderr);
    return 2;
}

namespace fs = std::filesystem;

// Checks of a text option's value, each giving the refusal's line (empty when
// the value is good), so that a mistyped value is told before anything runs
// rather than as a stop of the run or not at all.
using Check = std::string (*)(std::string_view option, const std::string& value);

// Names, texts and files the run looks at itself, with a message of its own
// before the machine starts; or text that any value fits.
std::string any_value(std::string_view, const std::string&) {
    return {};
}

std::string named(std::string_view option, const std::string& rest) {
    return std::string(option) + rest;
}

// The folder a file of the run goes into must be there when the file is
// written, or the file (a recording, a sound track) is lost at the end.
std::string written_file(std::string_view option, const std::string& path) {
    if (path.empty()) return {};
    std::error_code error;
    if (fs::is_directory(path, error)) return named(option, ": cannot write " + path + ": it is a folder");
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, error))
        return named(option, ": cannot write " + path + ": there is no folder " + folder.string());
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)
        return named(option, ": cannot write " + path + ": " + std::strerror(errno));
    return {};
}

std::string folder(std::string_view option, const std::string& path) {
    std::error_code error;
    if (path.empty()) return named(option, ": \"\" names no folder");
    if (!fs::is_directory(path, error)) return named(option, ": there is no folder " + path);
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        return named(option, ": cannot write into " + path + ": " + std::strerror(errno));
    return {};
}

std::string script(std::string_view option, const std::string& text) {
    std::string problem = smpc_script_problem(text);
    return problem.empty() ? problem : named(option, ": " + problem);
}

// "PROGRAM:SCRIPT" and "SAVE:SCRIPT": a name, a colon and an input script.
std::string named_script(std::string_view option, const std::string& text) {
    const size_t colon = text.find(':');
    // The run starts no program of an empty name; a save may have one.
    if (colon == std::string::npos || (colon == 0 && option == "--steer-again"))
        return named(option,
                     ": " + text +
                         (option == "--steer-again" ? " is not PROGRAM:SCRIPT" : " is not SAVE:SCRIPT"));
    return script(option, text.substr(colon + 1));
}

// Comma-separated VBlank numbers, each in its plain decimal form, which is the
// form they are matched in.
std::string vblank_list(std::string_view option, const std::string& list) {
    if (list.empty()) return {};
    // Each comma opens an entry: "10," ends in an empty one, which no VBlank matches.
    for (std::string_view rest = list;;) {
        const size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        bool plain = !entry.empty() && (entry.size() == 1 || entry[0] != '0');
        for (char c : entry)
            plain = plain && c >= '0' && c <= '9';
        // An empty entry is named by the list it is in.
        if (entry.empty()) return named(option, ": " + list + " has an empty entry, not a VBlank number");
        if (!plain) return named(option, ": " + std::string(entry) + " is not a VBlank number");
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return {};
}

std::string virtual_pads(std::string_view option, const std::string& kind) {
    if (kind == "sdl" || kind == "uinput") return {};
    return named(option, " " + kind + ": sdl or uinput");
}

std::string virtual_unplug(std::string_view option, const std::string& text) {
    std::vector<PlugStep> steps;
    if (parse_unplugs(text, steps)) return {};
    return named(option, " " + text + ": not PAD:FROM-TO,... with pads 1 to " + std::to_string(kPlayers) +
                             " and no pad out twice at once");
}

std::string modem(std::string_view option, const std::string& setting) {
    std::string error;
    if (modem_setting_check(setting, error)) return {};
    return named(option, " " + setting + ": " + error);
}

// Looked at as a plain file first: a pipe in its place would hold up the start.
std::string line_in(std::string_view option, const std::string& path) {
    std::string error;
    const int fd = file_open_regular(path, error);
    if (fd < 0) return named(option, ": cannot read " + path + ": " + error);
    ::close(fd);
    return line_log_load(path, error) ? std::string() : error;
}

struct Field {
    const char* name;
    enum Kind { text, flag, i32_, u64_ } kind;
    std::string SaturnConfig::* text_field = nullptr;
    Check check = nullptr;
    bool SaturnConfig::* flag_field = nullptr;
    i32 SaturnConfig::* i32_field = nullptr;
    u64 SaturnConfig::* u64_field = nullptr;
    i32 lowest = std::numeric_limits<i32>::min(), highest = std::numeric_limits<i32>::max();
};

// A text option names the check of its value.
Field text(const char* n, std::string SaturnConfig::*f, Check check) {
    return {n, Field::text, f, check};
}
Field flag(const char* n, bool SaturnConfig::*f) {
    return {n, Field::flag, nullptr, nullptr, f};
}
Field int32(const char* n, i32 SaturnConfig::*f, i32 lowest = std::numeric_limits<i32>::min(),
            i32 highest = std::numeric_limits<i32>::max()) {
    return {n, Field::i32_, nullptr, nullptr, nullptr, f, nullptr, lowest, highest};
}
constexpr i32 kMost = std::numeric_limits<i32>::max();
Field uint64(const char* n, u64 SaturnConfig::*f) {
    return {n, Field::u64_, nullptr, nullptr, nullptr, nullptr, f};
}

// Options that store their value once its check passes, or set their flag.
const Field kFields[] = {
    text("--cue", &SaturnConfig::cue, any_value),
    text("--out", &SaturnConfig::out, folder),
    text("--save", &SaturnConfig::save, any_value),
    flag("--realtime", &SaturnConfig::realtime),
    flag("--accurate-drive", &SaturnConfig::accurate_drive),
    uint64("--vblanks", &SaturnConfig::vblanks),
    int32("--starts", &SaturnConfig::starts, 0, kMost),
    flag("--trace", &SaturnConfig::trace),
    text("--peek", &SaturnConfig::peek, memory_list_problem),
    text("--coverage", &SaturnConfig::coverage, written_file),
    int32("--checkpoint", &SaturnConfig::checkpoint, 0, kMost),
    text("--input", &SaturnConfig::input, script),
    text("--record-input", &SaturnConfig::record_input, written_file),
    uint64("--resume", &SaturnConfig::resume),
    text("--virtual-input", &SaturnConfig::virtual_input, script),
    text("--virtual-pads", &SaturnConfig::virtual_pads, virtual_pads),
    text("--virtual-unplug", &SaturnConfig::virtual_unplug, virtual_unplug),
    text("--dump", &SaturnConfig::dump, vblank_list),
    text("--shot", &SaturnConfig::shot, vblank_list),
    flag("--headless", &SaturnConfig::headless),
    flag("--fullscreen", &SaturnConfig::fullscreen),
    int32("--scale", &SaturnConfig::scale, 0, 8),
    text("--settings", &SaturnConfig::settings, any_value),
    text("--wav", &SaturnConfig::wav, written_file),
    text("--video", &SaturnConfig::video, written_file),
    flag("--interp", &SaturnConfig::interp),
    int32("--multitap", &SaturnConfig::multitap, 0, 2),
    text("--other-disc", &SaturnConfig::other_disc, any_value),
    text("--from-other", &SaturnConfig::from_other, any_value),
    text("--track-from-other", &SaturnConfig::track_from_other, any_value),
    text("--modem", &SaturnConfig::modem, modem),
    text("--session", &SaturnConfig::session, any_value),
    int32("--sync", &SaturnConfig::sync),
    int32("--sync-pads", &SaturnConfig::sync_pads),
    int32("--sync-delay", &SaturnConfig::sync_delay),
    int32("--sync-ahead", &SaturnConfig::sync_ahead),
    int32("--session-lag", &SaturnConfig::session_lag),
    uint64("--session-sever-at", &SaturnConfig::session_sever_at),
    text("--steer", &SaturnConfig::steer, script),
    text("--line-in", &SaturnConfig::line_in, line_in),
    text("--steer-again", &SaturnConfig::steer_again, named_script),
    text("--steer-again-saved", &SaturnConfig::steer_again_saved, named_script),
    int32("--agent", &SaturnConfig::agent, -1, kMost),
    text("--options", &SaturnConfig::options, any_value),
    text("--state-in", &SaturnConfig::state_in, any_value),
    text("--state-out", &SaturnConfig::state_out, written_file),
    int32("--state-every", &SaturnConfig::state_every, 0, kMost),
    text("--state-at", &SaturnConfig::state_at, state_option_problem),
    text("--rewind", &SaturnConfig::rewind, state_option_problem),
    text("--progress", &SaturnConfig::progress, written_file),
    text("--progress-keep", &SaturnConfig::progress_keep, memory_list_problem),
    text("--resume-label", &SaturnConfig::resume_label, any_value),
    text("--after", &SaturnConfig::after, written_file),
};

// Options read by code of their own rather than by the table.
const char* const kOthers[] = {"--watch", "--watch-vblanks", "--tasks", "--hook",
                               "--clock", "--log",           "--write", "--cheat"};

void append(std::string& list, const char* value) {
    if (!list.empty()) list += ',';
    list += value;
}

// "LO[:HI]" in hexadecimal; HI = LO without a colon.
bool watch_range(std::string_view v, u32& lo, u32& hi) {
    size_t colon = v.find(':');
    if (!hex_u32(v.substr(0, colon), lo)) return false;
    if (colon == std::string_view::npos) {
        hi = lo;
        return true;
    }
    return hex_u32(v.substr(colon + 1), hi);
}

bool vblank_range(std::string_view v, u64& from, u64& to) {
    size_t colon = v.find(':');
    if (!decimal_u64(v.substr(0, colon), from)) return false;
    if (colon == std::string_view::npos) {
        to = ~u64(0);
        return true;
    }
    return decimal_u64(v.substr(colon + 1), to);
}

bool tasks_pair(std::string_view v, u32& setjmp_address, u32& longjmp_address) {
    size_t colon = v.find(':');
    return colon != std::string_view::npos && hex_u32(v.substr(0, colon), setjmp_address) &&
           hex_u32(v.substr(colon + 1), longjmp_address);
}

// "ADDR:rN=VALUE": hexadecimal address and value, register 0 to 15.
bool hook_spec(std::string_view v, u32& address, u32& reg, u32& value) {
    size_t colon = v.find(":r");
    if (colon == std::string_view::npos || !hex_u32(v.substr(0, colon), address)) return false;
    std::string_view rest = v.substr(colon + 2);
    size_t eq = rest.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq > 2) return false;
    u32 n = 0;
    for (char c : rest.substr(0, eq)) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + u32(c - '0');
    }
    if (n > 15) return false;
    reg = n;
    return hex_u32(rest.substr(eq + 1), value);
}

}  // namespace

bool agent_value(std::string_view value, i32& descriptor) {
    i32 n = 0;
    if (!decimal_i32(value, n) || n < -1) return false;
    descriptor = n;
    return true;
}

std::string agent_descriptor_problem(i32 descriptor, const std::string& value) {
    if (descriptor < 0) return {};
    // The agent channel on a descriptor that is not open would fail at its first line.
    const int flags = ::fcntl(descriptor, F_GETFD);
    if (flags < 0) return "--agent needs an open descriptor or -1, not " + value;
    // A descriptor the program was started with never has the flag: an exec
    // closes those that do. So this one the program opened itself.
    if (flags & FD_CLOEXEC)
        return "--agent needs an open descriptor or -1, not " + value + ", which is the program's own";
    return {};
}

int command_line_refuse(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", kCommandLine.name, line.c_str());
    return 2;
}

i64 clock_seconds_of(int year, int month, int day, int hour, int minute, int second) {
    // Days from 1970-01-01 in the proleptic Gregorian calendar, the year starting in March.
    i64 y = month <= 2 ? i64(year) - 1 : i64(year);
    i64 era = y / 400, yoe = y % 400;
    i64 mp = month > 2 ? month - 3 : month + 9;
    i64 doy = (153 * mp + 2) / 5 + day - 1;
    i64 doe = 365 * yoe + yoe / 4 - yoe / 100 + doy;
    i64 days = 146097 * era + doe - 719468;
    return days * 86400 + i64(hour) * 3600 + i64(minute) * 60 + second;
}

namespace {

// With apply false nothing outside config changes: no hook is set and the
// standard streams stay where they are.
int parse(SaturnConfig& config, bool& launcher, int argc, char** argv, bool apply) {
    bool options_given = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--launcher") == 0) {
            launcher = true;
            continue;
        }
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (std::strcmp(arg, f.name) == 0) field = &f;
        // The image option names the program's own medium (a disc or a cartridge).
        if (field && field->text_field == &SaturnConfig::cue) field = nullptr;
        if (std::strcmp(arg, kCommandLine.image_option) == 0) field = &kFields[0];
        if (field && field->kind == Field::flag) {
            config.*(field->flag_field) = true;
            continue;
        }
        bool known = field != nullptr;
        for (const char* o : kOthers) known = known || std::strcmp(arg, o) == 0;
        if (!known) return usage("there is no option ", arg);
        if (i + 1 >= argc) return usage(arg, " needs a value after it");
        const char* value = argv[++i];
        std::string_view name = arg;
        if (field) {
            switch (field->kind) {
            case Field::text: {
                std::string problem = field->check(name, value);
                if (!problem.empty()) return refuse(problem);
                config.*(field->text_field) = value;
                options_given = options_given || field->text_field == &SaturnConfig::options;
                break;
            }
            case Field::i32_: {
                i32 n = 0;
                if (!decimal_i32(value, n)) return bad_number(arg, value);
                if (n < field->lowest || n > field->highest) {
                    if (field->highest == kMost)
                        return refuse(std::string(arg) + " is " + std::to_string(field->lowest) +
                                      " or more, not " + value);
                    return refuse(std::string(arg) + " is a number from " + std::to_string(field->lowest) +
                                  " to " + std::to_string(field->highest) + ", not " + value);
                }
                if (name == "--agent") {
                    std::string problem = agent_descriptor_problem(n, value);
                    if (!problem.empty()) return refuse(problem);
                }
                config.*(field->i32_field) = n;
                break;
            }
            case Field::u64_:
                if (!decimal_u64(value, config.*(field->u64_field))) return bad_number(arg, value);
                break;
            case Field::flag: break;
            }
        } else if (name == "--write" || name == "--cheat") {
            std::string problem = memory_list_problem(name, value);
            if (!problem.empty()) return refuse(problem);
            append(name == "--write" ? config.writes : config.cheats, value);
        } else if (name == "--watch") {
            if (!watch_range(value, config.watch_lo, config.watch_hi)) return bad_number(arg, value);
        } else if (name == "--watch-vblanks") {
            if (!vblank_range(value, config.watch_vblanks_from, config.watch_vblanks_to))
                return bad_number(arg, value);
        } else if (name == "--tasks") {
            if (!tasks_pair(value, config.tasks_setjmp, config.tasks_longjmp))
                return refuse(std::string("--tasks SETJMP:LONGJMP, not ") + value);
        } else if (name == "--hook") {
            u32 address, reg, hook_value;
            if (!hook_spec(value, address, reg, hook_value))
                return refuse(std::string("--hook ADDR:rN=VALUE, not ") + value);
            if (apply) sh2_hook_set(address, int(reg), hook_value);
            config.hooked = true;
        } else if (name == "--clock") {
            i64 seconds = clock_seconds(value);
            if (seconds < 0)
                return refuse(std::string("--clock ") + kCommandLine.clock_form + ", not " + value);
            config.clock = seconds;
        } else if (name == "--log") {
            // Tried first, so that a failure can still be told on standard error.
            std::FILE* probe = std::fopen(value, "a");
            if (!probe)
                return refuse(std::string("--log cannot open ") + value + ": " + std::strerror(errno));
            std::fclose(probe);
            if (!apply) continue;
            if (!std::freopen(value, "a", stdout) || !std::freopen(value, "a", stderr)) return 2;
            std::setvbuf(stdout, nullptr, _IONBF, 0);
            std::setvbuf(stderr, nullptr, _IONBF, 0);
        }
    }
    // Only the launcher's window reads the file; without one it would be taken in silence.
    if (options_given && (!launcher || config.headless))
        return refuse("--options " + config.options +
                      ": only the launcher's window reads it; add --launcher and leave out --headless");
    return 0;
}

} // namespace

int parse_args(SaturnConfig& config, bool& launcher, int argc, char** argv) {
    return parse(config, launcher, argc, argv, true);
}

int check_args(int argc, char** argv) {
    SaturnConfig config;
    bool launcher = false;
    if (int status = parse(config, launcher, argc, argv, false)) return status;
    // The launcher's window can still add options the check goes by; the run checks after it.
    if (launcher && !config.headless) return 0;
    return check_state_file(config);
}

int check_state_file(const SaturnConfig& config) {
    if (config.state_in.empty()) return 0;
    // The sound follows the clock the run goes by, which the whole line gives.
    std::string problem = state_in_problem(config.state_in, config.realtime);
    return problem.empty() ? 0 : refuse(problem);
}

std::vector<CommandLineOption> command_line_options() {
    std::vector<CommandLineOption> options;
    for (const Field& f : kFields) {
        const char* name = f.text_field == &SaturnConfig::cue ? kCommandLine.image_option : f.name;
        if (f.kind != Field::flag) options.push_back({name, f.check == any_value});
    }
    for (const char* o : kOthers)
        options.push_back({o, false});
    return options;
}
