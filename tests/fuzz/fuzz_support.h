// What every fuzz target shares: a fatal stop of the run that throws instead of
// ending the process, and a private folder for the files a parser must open.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Thrown where the run would end with sat_fatal: the designed answer to a
// refused input, not a finding.
struct FuzzFatal {
    int status;
};

// A folder of this process's own, removed at its exit.
const std::string& fuzz_dir();
// Replaces the file whole.
void fuzz_write(const std::string& path, std::string_view bytes);
inline std::string_view fuzz_bytes(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}
// The machine's CPU pointers set and the log lines off, once.
void fuzz_quiet_start();
