#include "runtime/front/command_line.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <string>
#include <string_view>

#include "runtime/core/sh2.h"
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

int bad_number(const char* option, const char* value) {
    std::fprintf(stderr, "saturn: %s needs a number, not %s\n", option, value);
    return 2;
}

// The usage text follows a line that names the word it could not take.
int usage(const char* why, const char* arg) {
    std::fprintf(stderr, why, arg);
    std::fputs(kCommandLine.usage, stderr);
    return 2;
}

struct Field {
    const char* name;
    enum Kind { text, flag, i32_, u64_ } kind;
    std::string SaturnConfig::* text_field = nullptr;
    bool SaturnConfig::* flag_field = nullptr;
    i32 SaturnConfig::* i32_field = nullptr;
    u64 SaturnConfig::* u64_field = nullptr;
    i32 lowest = std::numeric_limits<i32>::min(), highest = std::numeric_limits<i32>::max();
};

Field text(const char* n, std::string SaturnConfig::* f) { return {n, Field::text, f}; }
Field flag(const char* n, bool SaturnConfig::* f) { return {n, Field::flag, nullptr, f}; }
Field int32(const char* n, i32 SaturnConfig::*f, i32 lowest = std::numeric_limits<i32>::min(),
            i32 highest = std::numeric_limits<i32>::max()) {
    return {n, Field::i32_, nullptr, nullptr, f, nullptr, lowest, highest};
}
constexpr i32 kMost = std::numeric_limits<i32>::max();
Field uint64(const char* n, u64 SaturnConfig::* f) { return {n, Field::u64_, nullptr, nullptr, nullptr, f}; }

// Options that store their value (or set their flag) with no further reading.
const Field kFields[] = {
    text("--cue", &SaturnConfig::cue),
    text("--out", &SaturnConfig::out),
    text("--save", &SaturnConfig::save),
    flag("--realtime", &SaturnConfig::realtime),
    flag("--accurate-drive", &SaturnConfig::accurate_drive),
    uint64("--vblanks", &SaturnConfig::vblanks),
    int32("--starts", &SaturnConfig::starts, 0, kMost),
    flag("--trace", &SaturnConfig::trace),
    text("--peek", &SaturnConfig::peek),
    text("--coverage", &SaturnConfig::coverage),
    int32("--checkpoint", &SaturnConfig::checkpoint, 0, kMost),
    text("--input", &SaturnConfig::input),
    text("--record-input", &SaturnConfig::record_input),
    uint64("--resume", &SaturnConfig::resume),
    text("--virtual-input", &SaturnConfig::virtual_input),
    text("--virtual-pads", &SaturnConfig::virtual_pads),
    text("--virtual-unplug", &SaturnConfig::virtual_unplug),
    text("--dump", &SaturnConfig::dump),
    text("--shot", &SaturnConfig::shot),
    flag("--headless", &SaturnConfig::headless),
    flag("--fullscreen", &SaturnConfig::fullscreen),
    int32("--scale", &SaturnConfig::scale, 0, 8),
    text("--settings", &SaturnConfig::settings),
    text("--wav", &SaturnConfig::wav),
    text("--video", &SaturnConfig::video),
    flag("--interp", &SaturnConfig::interp),
    int32("--multitap", &SaturnConfig::multitap, 0, 2),
    text("--other-disc", &SaturnConfig::other_disc),
    text("--from-other", &SaturnConfig::from_other),
    text("--track-from-other", &SaturnConfig::track_from_other),
    text("--modem", &SaturnConfig::modem),
    text("--session", &SaturnConfig::session),
    int32("--sync", &SaturnConfig::sync),
    int32("--sync-pads", &SaturnConfig::sync_pads),
    int32("--sync-delay", &SaturnConfig::sync_delay),
    int32("--sync-ahead", &SaturnConfig::sync_ahead),
    int32("--session-lag", &SaturnConfig::session_lag),
    uint64("--session-sever-at", &SaturnConfig::session_sever_at),
    text("--steer", &SaturnConfig::steer),
    text("--line-in", &SaturnConfig::line_in),
    text("--steer-again", &SaturnConfig::steer_again),
    text("--steer-again-saved", &SaturnConfig::steer_again_saved),
    int32("--agent", &SaturnConfig::agent, -1, kMost),
    text("--options", &SaturnConfig::options),
    text("--state-in", &SaturnConfig::state_in),
    text("--state-out", &SaturnConfig::state_out),
    int32("--state-every", &SaturnConfig::state_every, 0, kMost),
    text("--state-at", &SaturnConfig::state_at),
    text("--rewind", &SaturnConfig::rewind),
    text("--progress", &SaturnConfig::progress),
    text("--progress-keep", &SaturnConfig::progress_keep),
    text("--resume-label", &SaturnConfig::resume_label),
    text("--after", &SaturnConfig::after),
};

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

int parse_args(SaturnConfig& config, bool& launcher, int argc, char** argv) {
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
        static const char* const kOthers[] = {"--watch", "--watch-vblanks", "--tasks", "--hook",
                                              "--clock", "--log", "--write", "--cheat"};
        bool known = field != nullptr;
        for (const char* o : kOthers) known = known || std::strcmp(arg, o) == 0;
        if (!known) return usage("saturn: there is no option %s\n", arg);
        if (i + 1 >= argc) return usage("saturn: %s needs a value after it\n", arg);
        const char* value = argv[++i];
        std::string_view name = arg;
        std::string error;
        if (field) {
            switch (field->kind) {
            case Field::text:
                config.*(field->text_field) = value;
                if (name == "--modem" && !modem_setting_check(value, error)) {
                    std::fprintf(stderr, "--modem %s: %s\n", value, error.c_str());
                    return 2;
                }
                // Read here, so that a mistyped value gets one line rather than a stop of the run.
                if (name == "--state-at" || name == "--rewind") {
                    std::string problem = state_option_problem(name, value);
                    if (!problem.empty()) {
                        std::fprintf(stderr, "saturn: %s\n", problem.c_str());
                        return 2;
                    }
                }
                break;
            case Field::i32_: {
                i32 n = 0;
                if (!decimal_i32(value, n)) return bad_number(arg, value);
                if (n < field->lowest || n > field->highest) {
                    if (field->highest == kMost)
                        std::fprintf(stderr, "saturn: %s is %d or more, not %s\n", arg, field->lowest, value);
                    else
                        std::fprintf(stderr, "saturn: %s is a number from %d to %d, not %s\n", arg,
                                     field->lowest, field->highest, value);
                    return 2;
                }
                // The agent channel on a descriptor that is not open would fail at its first line.
                if (name == "--agent" && n >= 0 && ::fcntl(n, F_GETFD) < 0) {
                    std::fprintf(stderr, "saturn: --agent needs an open descriptor or -1, not %s\n", value);
                    return 2;
                }
                config.*(field->i32_field) = n;
                break;
            }
            case Field::u64_:
                if (!decimal_u64(value, config.*(field->u64_field))) return bad_number(arg, value);
                break;
            case Field::flag: break;
            }
        } else if (name == "--write") {
            append(config.writes, value);
        } else if (name == "--cheat") {
            append(config.cheats, value);
        } else if (name == "--watch") {
            if (!watch_range(value, config.watch_lo, config.watch_hi)) return bad_number(arg, value);
        } else if (name == "--watch-vblanks") {
            if (!vblank_range(value, config.watch_vblanks_from, config.watch_vblanks_to))
                return bad_number(arg, value);
        } else if (name == "--tasks") {
            if (!tasks_pair(value, config.tasks_setjmp, config.tasks_longjmp)) {
                std::fprintf(stderr, "saturn: --tasks SETJMP:LONGJMP, not %s\n", value);
                return 2;
            }
        } else if (name == "--hook") {
            u32 address, reg, hook_value;
            if (!hook_spec(value, address, reg, hook_value)) {
                std::fprintf(stderr, "saturn: --hook ADDR:rN=VALUE, not %s\n", value);
                return 2;
            }
            sh2_hook_set(address, int(reg), hook_value);
            config.hooked = true;
        } else if (name == "--clock") {
            i64 seconds = clock_seconds(value);
            if (seconds < 0) {
                std::fputs(kCommandLine.clock_message, stderr);
                return 2;
            }
            config.clock = seconds;
        } else if (name == "--log") {
            // Tried first, so that a failure can still be told on standard error.
            std::FILE* probe = std::fopen(value, "a");
            if (!probe) {
                std::fprintf(stderr, "saturn: --log cannot open %s: %s\n", value, std::strerror(errno));
                return 2;
            }
            std::fclose(probe);
            if (!std::freopen(value, "a", stdout) || !std::freopen(value, "a", stderr)) return 2;
            std::setvbuf(stdout, nullptr, _IONBF, 0);
            std::setvbuf(stderr, nullptr, _IONBF, 0);
        }
    }
    return 0;
}
