// Log lines, orderly and fatal stops.
#pragma once
#include <string>
#include <string_view>

#include "runtime/core/types.h"

struct SH2Context;

// "[%8.3f %s] " + text + newline on standard error: emulated seconds, CPU tag M or S.
void sat_note(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, only when tracing is on.
void sat_trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Ends the run in order: RunStop on the master, a fatal stop on the slave.
[[noreturn]] void sat_stop(const char* reason);
// Prints the message, the registers and the diagnostics and ends the process with status 1.
[[noreturn]] void sat_fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces path whole with bytes (file_replace) and notes what became of it:
// "WHAT: cannot write PATH" when it is not in place (false); "WHAT: PATH is in
// place, but cannot be flushed to the disk (REASON)" when only the folder's
// flush after the rename failed (true, as when all went well).
bool sat_replace_file(const char* what, const std::string& path, std::string_view bytes);

// The name the program's own lines begin with: "saturn" unless the program's
// start names itself, once, before the machine starts.
const char* sat_program_name();
void sat_set_program_name(const char* name);

extern bool g_trace;
extern const char* g_stop_reason;

// The coverage file that a fatal stop writes ("--coverage"; empty = none); the machine start sets it.
void sat_set_coverage(const std::string& path);

void backtrace(const SH2Context& ctx);
void report_ints();
void hot_spots();
void write_coverage(const std::string& path);
void watch_report(u32 address, u32 value, int size, const void* caller);

// The recompiled routine whose native code contains code.
struct HostFn {
    const void* code;
    u32 address;
    const char* module;
};
const HostFn* host_function(const void* code);
// Builds the table once from the registry; the registry's start calls it, so the
// stall watchdog's thread only ever reads a finished table.
void host_function_table_init();
