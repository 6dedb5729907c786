#include "tests/fuzz/fuzz_support.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include "runtime/core/sh2.h"

extern "C" [[noreturn]] void __real__exit(int status);
extern "C" [[noreturn]] void __wrap__exit(int status) {
    throw FuzzFatal{status, ""};
}

// The fatal stop (sat_fatal, by its linker name) keeps its message and skips its log files.
extern "C" [[noreturn]] void __wrap__Z9sat_fatalPKcz(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    char text[512];
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    throw FuzzFatal{1, text};
}

void fuzz_expected_stop(const FuzzFatal& stop, std::span<const std::string_view> starts) {
    for (std::string_view start : starts)
        if (std::string_view(stop.message).substr(0, start.size()) == start) return;
    // As the sanitizers' summary line: it reaches the run's log where the
    // target's own output is closed off.
    char line[700];
    std::snprintf(line, sizeof line, "SUMMARY: fuzz: a stop the input may not cause (status %d): %s", stop.status,
                  stop.message.empty() ? "(no message)" : stop.message.c_str());
    __sanitizer_report_error_summary(line);
    std::abort();
}

namespace {

struct Folder {
    std::string path;
    Folder() {
        // Memory-backed where the system has it: the targets write and flush files at every input.
        char in_memory[] = "/dev/shm/ostrel-fuzz-XXXXXX";
        char name[] = "/tmp/ostrel-fuzz-XXXXXX";
        if (::mkdtemp(in_memory)) {
            path = in_memory;
            return;
        }
        if (!::mkdtemp(name)) std::abort();
        path = name;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::string& fuzz_dir() {
    static Folder folder;
    return folder.path;
}

void fuzz_write(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

void fuzz_quiet_start() {
    static bool done;
    if (done) return;
    done = true;
    g_cpu = &g_master;
}
