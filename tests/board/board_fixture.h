// Made-up board images in a fresh folder, with the build's expected checksums
// set to theirs (the real images are the player's).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/sh2.h"

namespace board_test {

namespace fs = std::filesystem;

// Repeatable filler bytes: the same size and seed give the same bytes and so the same checksum.
// Each byte is the top one of the state, because the low bits of such a generator repeat after
// short periods.
inline std::vector<u8> pattern(size_t size, u8 seed) {
    std::vector<u8> v(size);
    u32 x = 0x9E3779B9u * (seed + 1u);
    for (auto& b : v) {
        x = x * 1664525u + 1013904223u;
        b = u8(x >> 24);
    }
    return v;
}

inline void write_file(const fs::path& p, const std::vector<u8>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A missing file gives an empty vector, so tests check the size before they index.
inline std::vector<u8> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline u32 crc(const std::vector<u8>& v) {
    return sh2_crc32(v.data(), v.size(), 0);
}

class BoardFiles : public ::testing::Test {
  protected:
    fs::path root;
    fs::path cartridge;
    std::vector<u8> cart_bytes, firmware_bytes;

    // Tests with several cases call this again for each one, so it must rebuild the folder and
    // reset the globals whatever state they are in.
    void SetUp() override {
        // The process id and test name keep tests running in parallel out of each other's folders.
        root = fs::path(::testing::TempDir()) /
               ("board-" + std::to_string(getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "stv");
        cartridge = root / "stv" / "cartridge.bin";
        // Built once per process, then copied, so a test may change its own copies.
        static const std::vector<u8> cart = pattern(kCartridgeSize, 1), firmware = pattern(kFirmwareSize, 2);
        cart_bytes = cart;
        firmware_bytes = firmware;
        write_file(cartridge, cart_bytes);
        write_file(root / "stv" / "firmware.bin", firmware_bytes);
        // The zeros are known checksums, not absent ones, so a test that loads the ship must set
        // its own.
        g_stv_checksums = {crc(cart_bytes), crc(firmware_bytes), 0, 0, 0};
        g_cfg = SaturnConfig{};
        g_cfg.save = (root / "cabinet" / "stv.eep").string();
        g_stv_links = StvLinks{};
        stv_ilvo = false;
        enhanced::active = false;
        enhanced_data_track.clear();
    }
    void TearDown() override {
        g_stv_links = StvLinks{};
        stv_ilvo = false;
        enhanced::active = false;
        fs::remove_all(root);
    }

    bool open(std::string& error) { return stv_open(cartridge.string(), error); }
    // ASSERT_TRUE needs a void function and returns from this helper only, not from the calling
    // test.
    void open_ok() {
        std::string error;
        ASSERT_TRUE(open(error)) << error;
    }
};

} // namespace board_test
