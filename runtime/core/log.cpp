// Log lines with the emulated time and the running CPU, the orderly stop and
// the fatal stop with its register dump.
#include "runtime/core/log.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "runtime/core/config.h"
#include "runtime/core/control.h"
#include "runtime/core/files/files.h"
#include "runtime/core/machine.h"
#include "runtime/core/mmio.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/devices/sound.h"
#include "runtime/tools/movie.h"
#include "runtime/tools/state_control.h"

bool g_trace;
const char* g_stop_reason;

namespace {
std::string g_coverage_path;
const char* g_program_name = "saturn";

// sat_now is the host clock in host-clock runs and emulated time otherwise,
// which is exactly the time a log line carries.
double seconds() {
    return double(sat_now()) / 1e9;
}

// One line is written with one call, so lines from the stall watchdog's thread
// never interleave with the machine's.
void vline(const char* tag, const char* format, va_list ap) {
    char text[1024];
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    std::string body;
    if (n >= int(sizeof text)) {
        body.resize(size_t(n) + 1);
        std::vsnprintf(body.data(), body.size(), format, ap);
        body.resize(size_t(n));
    } else {
        body = n > 0 ? text : "";
    }
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "[%8.3f %s] ", seconds(), tag);
    std::string line = prefix + body + "\n";
    std::fputs(line.c_str(), stderr);
}

const char* cpu_tag() {
    return g_cpu->cpu ? "S" : "M";
}
} // namespace

const char* sat_program_name() {
    return g_program_name;
}

void sat_set_program_name(const char* name) {
    g_program_name = name;
}

void sat_set_coverage(const std::string& path) {
    g_coverage_path = path;
}

void sat_note(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    vline(cpu_tag(), format, ap);
    va_end(ap);
}

bool sat_replace_file(const char* what, const std::string& path, std::string_view bytes) {
    switch (file_replace(path, bytes)) {
    case FileReplace::replaced:
        return true;
    case FileReplace::not_flushed:
        sat_note("%s: %s", what, file_not_flushed(path).c_str());
        return true;
    case FileReplace::not_written:
    case FileReplace::not_replaced:
        break;
    }
    sat_note("%s: cannot write %s", what, path.c_str());
    return false;
}

void sat_trace(const char* format, ...) {
    if (!g_trace) return;
    va_list ap;
    va_start(ap, format);
    vline(cpu_tag(), format, ap);
    va_end(ap);
}

void sat_stop(const char* reason) {
    g_stop_reason = reason;
    // Only the master's dispatch loop can end the run; the slave's thread has no loop to unwind to.
    if (g_cpu->cpu) sat_fatal("stop requested on the slave: %s", reason);
    throw RunStop{};
}

void sat_fatal(const char* format, ...) {
    // Code that fails while another thread's stop runs leaves the end to it.
    machine_claim_stop();
    va_list ap;
    va_start(ap, format);
    vline("FATAL", format, ap);
    va_end(ap);

    const SH2Context& c = *g_cpu;
    std::string dump;
    char buf[64];
    std::snprintf(buf, sizeof buf, "  cpu %d  pr %08X  pc %08X  sr %03X\n", c.cpu, c.pr, c.pc, sh2_sr(c));
    dump += buf;
    for (int i = 0; i < 16; i++) {
        std::snprintf(buf, sizeof buf, "  r%-2d %08X%s", i, c.r[i], i % 4 == 3 ? "\n" : "");
        dump += buf;
    }
    std::fputs(dump.c_str(), stderr);
    backtrace(c);
    report_ints();
    hot_spots();
    mmio_log_write(mmio_log_path());
    write_coverage(g_coverage_path);
    state_fatal_note();
    // Close the sound output once: a fatal stop inside closing it must not recurse.
    static bool closed;
    if (!closed && (!g_cfg.wav.empty() || movie_on())) {
        closed = true;
        sound_close();
        movie_finish();
    }
    // The recording up to the error is the record that shows it again.
    machine_write_replay(true);
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(1);
}
