// The 68000 single-instruction reference tests: gzip-compressed JSON arrays
// (see the data set's README), read with zlib and a small reader for this format.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace m68k_test {

struct CpuState {
    uint32_t d[8] = {};
    uint32_t a[7] = {};
    uint32_t usp = 0, ssp = 0, sr = 0, pc = 0;
    uint32_t prefetch[2] = {};
    std::vector<std::pair<uint32_t, uint8_t>> ram; // address, byte
};

struct Case {
    std::string name;
    CpuState initial, final;
    int length = 0;
    // The reference raised an address error (it fetched the vector at 0x00C-0x00F).
    bool address_error = false;
};

// Reads every test of one .json.gz file; false with a message on failure.
bool load_cases(const std::string& path, std::vector<Case>& out, std::string& error);

// The *.json.gz files of a directory, sorted by name.
std::vector<std::string> list_case_files(const std::string& dir);

} // namespace m68k_test
