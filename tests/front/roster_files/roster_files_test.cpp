#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/front/roster_files.h"
#include "runtime/video/roster.h"

namespace fs = std::filesystem;

namespace {

std::vector<u8> pattern(size_t n, u8 seed) {
    std::vector<u8> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = u8(i * 7 + seed);
    return v;
}

void write(const fs::path& p, const std::vector<u8>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class RosterFiles : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("front-roster-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        frames = pattern(roster::kFramesSize, 1);
        web = pattern(roster::kWebSize, 2);
        card = pattern(roster::kCardSize, 3);
        write(dir / "ilvo.bin", frames);
        write(dir / "ilvo-web.bin", web);
        write(dir / "ilvo-select.bin", card);
        sums = {sh2_crc32(frames.data(), frames.size(), 0), sh2_crc32(web.data(), web.size(), 0),
                sh2_crc32(card.data(), card.size(), 0)};
        roster::available = false;
        roster::frames.clear();
        roster::card.clear();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::vector<u8> frames, web, card;
    roster::Checksums sums{};
};

TEST_F(RosterFiles, three_good_files_make_the_fourth_ship_available) {
    EXPECT_TRUE(roster::load(dir, sums));
    EXPECT_TRUE(roster::available);
    EXPECT_EQ(roster::frames, frames);
    EXPECT_EQ(roster::card, card);
    EXPECT_TRUE(std::equal(web.begin(), web.end(), roster::web_data));
}

TEST_F(RosterFiles, any_bad_file_leaves_everything_unavailable) {
    struct Case {
        const char* what;
        const char* file;
        std::vector<u8> bytes; // empty: the file is removed
    };
    std::vector<u8> longer = card;
    longer.push_back(0);
    std::vector<u8> shorter(web.begin(), web.end() - 1);
    std::vector<u8> changed = frames;
    changed[1000] ^= 0x40;
    const Case cases[] = {
        {"frames missing", "ilvo.bin", {}},
        {"web missing", "ilvo-web.bin", {}},
        {"one byte changed", "ilvo.bin", changed},
        {"one byte longer", "ilvo-select.bin", longer},
        {"one byte shorter", "ilvo-web.bin", shorter},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        if (k.bytes.empty())
            fs::remove(dir / k.file);
        else
            write(dir / k.file, k.bytes);
        EXPECT_FALSE(roster::load(dir, sums));
        EXPECT_FALSE(roster::available);
        EXPECT_TRUE(roster::frames.empty());
        EXPECT_TRUE(roster::card.empty());
    }
    SetUp();
    EXPECT_FALSE(roster::load(dir / "absent", sums));
    EXPECT_FALSE(roster::available);
}

TEST_F(RosterFiles, a_failed_load_keeps_an_earlier_success) {
    ASSERT_TRUE(roster::load(dir, sums));
    fs::remove(dir / "ilvo-select.bin");
    EXPECT_FALSE(roster::load(dir, sums));
    EXPECT_TRUE(roster::available);
    EXPECT_EQ(roster::card, card);
}

} // namespace

namespace {

TEST_F(RosterFiles, checksums_not_yet_known_let_no_file_pass) {
    if (roster::ship_files_known()) GTEST_SKIP() << "the converted files' checksums are filled in";
    EXPECT_FALSE(roster::load(dir));
    EXPECT_FALSE(roster::available);
}

} // namespace
