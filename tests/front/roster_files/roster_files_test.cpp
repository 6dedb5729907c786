/*
 * Checks that the roster loader takes its three data files together or not at all. Each test
 * starts from a fresh temporary folder holding three patterned files and from cleared roster
 * globals, then damages a file or rewrites all three, calls load and looks at what the globals
 * hold. Two ways of accepting files are covered: by checksums worked out from the very bytes
 * written, and by size and layout when no checksums are known.
 */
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

// Bytes step by 7 and wrap at 256: seed 1 gives 1, 8, 15 and so on. The three seeds in SetUp make
// the files differ from their first byte, so mixed-up contents would show.
std::vector<u8> pattern(size_t n, u8 seed) {
    std::vector<u8> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = u8(i * 7 + seed);
    return v;
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before a load reads them.
void write(const fs::path& p, const std::vector<u8>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class RosterFiles : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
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
        // These globals outlive a test, so a success left by an earlier one has to be cleared
        // here.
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
    // Byte 1000 goes from 0x59 to 0x19 and the size stays right, so only the checksum can tell.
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
        // Puts back the file that the previous case damaged, so that each case has just one bad
        // file.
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

// Without published checksums, the files are taken at their sizes when they
// are laid out as the conversion lays them out.
TEST_F(RosterFiles, unknown_checksums_take_files_of_the_right_size_and_layout) {
    std::vector<u8> good_frames(roster::kFramesSize, 0), good_web(roster::kWebSize, 0),
        good_card(roster::kCardSize, 0);
    // Sets bit 15 of 15 big-endian colours: the high bytes lie at the even offsets 128000 to
    // 128028.
    for (size_t i = 0; i < 15; i++)
        good_frames[128000 + 2 * i] = 0x80;
    for (size_t i = 0; i < 8; i++)
        good_web[144 + 2 * i] = 0x80;
    good_frames[5] = 15;
    good_card[100] = 0xFF; // pictures may hold any byte
    struct Case {
        const char* what;
        const char* file;
        size_t at; // the byte changed from the good files
        u8 value;
        bool loads;
    };
    // The first case writes the 15 already there, so it loads the good files unchanged; 16 is the
    // first pixel value refused.
    const Case cases[] = {
        {"laid out as converted", "ilvo.bin", 5, 15, true},
        {"a frame pixel above 15", "ilvo.bin", 1000, 16, false},
        {"a ship colour without bit 15", "ilvo.bin", 128000 + 2 * 14, 0x7F, false},
        {"a web colour without bit 15", "ilvo-web.bin", 144, 0x00, false},
        {"the zero gap of the select pictures filled", "ilvo-select.bin", 44320, 1, false},
        {"a caption pixel above 15", "ilvo-select.bin", 44640 + 4607, 0x10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed after the first case, which loads: a failed load keeps an earlier success, so
        // available would stay true for the cases that must fail.
        SetUp();
        std::vector<u8> f = good_frames, w = good_web, k = good_card;
        std::vector<u8>& changed = std::string(c.file) == "ilvo.bin"       ? f
                                   : std::string(c.file) == "ilvo-web.bin" ? w
                                                                           : k;
        changed[c.at] = c.value;
        write(dir / "ilvo.bin", f);
        write(dir / "ilvo-web.bin", w);
        write(dir / "ilvo-select.bin", k);
        EXPECT_EQ(roster::load(dir, roster::Checksums{}), c.loads);
        EXPECT_EQ(roster::available, c.loads);
    }
    SetUp();
    write(dir / "ilvo.bin", good_frames);
    write(dir / "ilvo-web.bin", good_web);
    std::vector<u8> longer = good_card;
    longer.push_back(0);
    write(dir / "ilvo-select.bin", longer);
    EXPECT_FALSE(roster::load(dir));
}

} // namespace
