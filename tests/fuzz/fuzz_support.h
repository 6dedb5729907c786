// What every fuzz target shares: a fatal stop of the run that throws instead of
// ending the process, and a private folder for the files a parser must open.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Thrown where the run would end with sat_fatal (its message) or any other
// stop of the process (no message).
struct FuzzFatal {
    int status;
    std::string message;
};

// A stop the input was allowed to cause: a refusal whose message starts with
// one of starts. Any other stops the target as a finding, so that an input
// that ends the whole program where it should be refused is reported.
// An empty starts: the input may cause no stop at all.
void fuzz_expected_stop(const FuzzFatal& stop, std::span<const std::string_view> starts);
inline void fuzz_expected_stop(const FuzzFatal& stop, std::initializer_list<std::string_view> starts) {
    fuzz_expected_stop(stop, std::span<const std::string_view>(starts.begin(), starts.size()));
}

// A folder of this process's own, removed at its exit.
const std::string& fuzz_dir();
// Replaces the file whole.
void fuzz_write(const std::string& path, std::string_view bytes);
inline std::string_view fuzz_bytes(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}
// The machine's CPU pointers set and the log lines off, once.
void fuzz_quiet_start();
