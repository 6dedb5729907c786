// SHA-1 (FIPS 180-4) as 40 lower-case hexadecimal digits, the form every
// digest of the setup program is stored and compared in.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "setup/disc/progress.h"

namespace disc {

// The running digest of one message; finish leaves it unusable.
class Sha1 {
  public:
    void absorb(const void* data, size_t size);
    std::string finish();

  private:
    void compress(const uint8_t* block);
    std::array<uint32_t, 5> h_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::array<uint8_t, 64> buffer_{};
    uint64_t count_ = 0;
};

std::string sha1(const void* data, size_t size);

// Reads the file in 64 KiB blocks, adding each to progress.done and stopping
// when progress.cancel is set. Raises a runtime error with a message for the
// player when the file cannot be opened or read, or changes while it is read.
std::string file_sha1(const std::filesystem::path& path, Progress& progress);

} // namespace disc
