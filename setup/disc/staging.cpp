#include "setup/disc/staging.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace disc {

namespace {

uint32_t draw(std::ifstream& source) {
    uint32_t value = 0;
    if (source.read(reinterpret_cast<char*>(&value), sizeof value)) return value;
    // Without the system source a name can still be found; it only has to be new.
    static std::random_device fallback;
    return fallback();
}

} // namespace

StagingFolder::StagingFolder(const fs::path& parent, const std::string& prefix) {
    fs::create_directories(parent.empty() ? fs::path(".") : parent);
    std::ifstream source("/dev/urandom", std::ios::binary);
    for (;;) {
        fs::path candidate = parent / (prefix + std::to_string(draw(source)));
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
}

StagingFolder::~StagingFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace disc
