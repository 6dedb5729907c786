#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "runtime/tools/replay/replay.h"

namespace fs = std::filesystem;
using namespace ostrel_replay;

namespace {

Tape sample(bool enhanced) {
    Tape t;
    t.arcade = enhanced;
    t.english = true;
    t.fourth_ship = true;
    t.duration = 3600;
    t.changes = {{0, 0x8000, 0, false}, {17, 0x0808, 0x1000, true}, {3600, 0, 0, true}};
    t.enhanced = enhanced;
    t.rules = enhanced ? bonus_cap | saturn_bullets : 0;
    return t;
}

std::string message_of(const std::vector<u8>& bytes) {
    try {
        decode(bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

// A valid file after an edit: the checksum is computed anew, so only the edit's own check fails.
std::vector<u8> resealed(std::vector<u8> b) {
    u32 h = fnv1a(b.data(), b.size() - 4);
    for (int i = 0; i < 4; i++) b[b.size() - 4 + i] = u8(h >> (8 * i));
    return b;
}

class ReplayFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("replay-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> v;
        for (auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename());
        return v;
    }
    fs::path dir;
};

TEST(ReplayCodec, round_trip_keeps_the_tape_and_the_bytes) {
    for (bool enhanced : {false, true}) {
        Tape t = sample(enhanced);
        std::vector<u8> bytes = encode(t);
        EXPECT_EQ(bytes[4], enhanced ? 2 : 1);
        EXPECT_EQ(bytes.size(), (enhanced ? 11u : 10u) + 9 * 3 + 4);
        Tape back = decode(bytes);
        EXPECT_EQ(back, t);
        EXPECT_EQ(encode(back), bytes);
    }
}

TEST(ReplayCodec, smallest_files) {
    Tape t;
    t.duration = 1;
    std::vector<u8> v1 = encode(t);
    ASSERT_EQ(v1.size(), 14u);
    EXPECT_TRUE(decode(v1).changes.empty());
    EXPECT_EQ(decode(v1).rules, 0);
    // A version-2 file needs at least 15 bytes.
    std::vector<u8> v2 = v1;
    v2[4] = 2;
    v2[5] = 0x41;
    EXPECT_EQ(message_of(resealed(v2)), "The replay is incomplete or damaged.");
}

TEST(ReplayCodec, any_single_damaged_byte_is_refused) {
    std::vector<u8> good = encode(sample(false));
    for (size_t i = 0; i < good.size(); i++) {
        std::vector<u8> bad = good;
        bad[i] ^= 0x5A;
        std::string expected = i < 4    ? "Choose a Ostrel Quindle replay (.oqr)."
                               : i == 4 ? "Unsupported Ostrel Quindle replay version."
                                        : "The replay is incomplete or damaged.";
        EXPECT_EQ(message_of(bad), expected) << "byte " << i;
    }
}

TEST(ReplayCodec, bad_options_and_controller_data) {
    struct Case {
        const char* what;
        bool enhanced;
        size_t offset;
        u8 value;
        const char* message;
    };
    const Case cases[] = {
        {"v1 with bit 6", false, 5, 0x44, "Invalid replay options or duration."},
        {"v2 without bit 6", true, 5, 0x01, "Invalid replay options or duration."},
        {"v2 without arcade", true, 5, 0x40, "Invalid replay options or duration."},
        {"v2 legacy", true, 5, 0x43, "Invalid replay options or duration."},
        {"v2 bit 7", true, 5, 0xC1, "Invalid replay options or duration."},
        {"v2 rules 32", true, 10, 32, "Invalid replay options or duration."},
        {"pad word bit 0", false, 10 + 9 + 4, 0x09, "Invalid controller data in the replay."},
        {"player 2 bit 2", false, 10 + 9 + 6, 0x04, "Invalid controller data in the replay."},
        {"connected 2", false, 10 + 9 + 8, 2, "Invalid controller data in the replay."},
        {"same VBlank twice", false, 10 + 9, 0, "Invalid controller data in the replay."},
        {"record past the duration", false, 10 + 18 + 1, 0x0F, "Invalid controller data in the replay."},
    };
    for (const Case& c : cases) {
        std::vector<u8> b = encode(sample(c.enhanced));
        b[c.offset] = c.value;
        EXPECT_EQ(message_of(resealed(b)), c.message) << c.what;
    }
}

TEST(ReplayCodec, duration_limits) {
    for (u32 d : {0u, kMaxDuration + 1}) {
        Tape t;
        t.duration = i32(d);
        EXPECT_EQ(message_of(encode(t)), "Invalid replay options or duration.") << d;
    }
    Tape t;
    t.duration = kMaxDuration;
    t.changes = {{kMaxDuration, 0, 0, false}};
    EXPECT_EQ(decode(encode(t)).duration, i32(kMaxDuration));
}

TEST(ReplayCodec, size_limits) {
    EXPECT_EQ(message_of(std::vector<u8>(13, 0)), "Invalid replay file size.");
    EXPECT_EQ(message_of(std::vector<u8>(kMaxFileSize + 1, 0)), "Invalid replay file size.");
    // The largest valid file: a change on every VBlank of six hours.
    Tape t;
    t.duration = kMaxDuration;
    t.enhanced = t.arcade = true;
    for (u32 v = 0; v <= kMaxDuration; v++) t.changes.push_back({v, u16(v << 3), 0, false});
    std::vector<u8> b = encode(t);
    EXPECT_EQ(b.size(), kMaxFileSize);
    EXPECT_EQ(decode(b).changes.size(), kMaxDuration + 1);
}

TEST_F(ReplayFiles, write_then_read_and_nothing_left_behind) {
    fs::path file = dir / "run.oqr";
    write(file, sample(false));
    write(file, sample(true));  // replaces the first
    EXPECT_EQ(read(file), sample(true));
    EXPECT_EQ(entries(), std::vector<fs::path>{"run.oqr"});
}

TEST_F(ReplayFiles, leftover_staging_folder_moves_to_the_next_number) {
    fs::path file = dir / "run.oqr";
    fs::create_directory(dir / "run.oqr.tmp-0");
    write(file, sample(false));
    EXPECT_EQ(read(file), sample(false));
    EXPECT_TRUE(fs::is_directory(dir / "run.oqr.tmp-0"));
    EXPECT_FALSE(fs::exists(dir / "run.oqr.tmp-1"));
}

// Exports killed halfway once left a staging folder each, until every export failed.
TEST_F(ReplayFiles, stale_staging_folders_are_removed_and_fresh_ones_kept) {
    fs::path file = dir / "run.oqr";
    for (int n = 0; n <= 100; n++) {
        fs::path folder = dir / ("run.oqr.tmp-" + std::to_string(n));
        fs::create_directory(folder);
        if (n % 2) std::ofstream(folder / "recording") << "half";
        if (n != 50) fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    fs::create_directory(dir / "run.oqr.tmp-7" / "mine"); // not what an export leaves: kept
    fs::last_write_time(dir / "run.oqr.tmp-7", fs::file_time_type::clock::now() - std::chrono::hours(1));
    write(file, sample(false));
    EXPECT_EQ(read(file), sample(false));
    std::vector<fs::path> left = entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{"run.oqr", "run.oqr.tmp-50", "run.oqr.tmp-7"}));
}

// A FIFO or a device as "--play-replay" must not hang the program.
TEST_F(ReplayFiles, special_files_are_refused) {
    ASSERT_EQ(::mkfifo((dir / "fifo.oqr").c_str(), 0600), 0);
    for (fs::path p : {dir / "fifo.oqr", fs::path("/dev/zero"), dir}) {
        try {
            read(p);
            ADD_FAILURE() << p;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Cannot open the replay file.") << p;
        }
    }
}

TEST_F(ReplayFiles, all_staging_names_taken) {
    fs::path file = dir / "run.oqr";
    for (int n = 0; n <= 100; n++) fs::create_directory(dir / ("run.oqr.tmp-" + std::to_string(n)));
    try {
        write(file, sample(false));
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Cannot stage the replay export.");
    }
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(ReplayFiles, missing_folder_is_a_filesystem_error_and_leaves_nothing) {
    EXPECT_THROW(write(dir / "absent" / "run.oqr", sample(false)), fs::filesystem_error);
    EXPECT_TRUE(entries().empty());
}

TEST_F(ReplayFiles, failed_rename_keeps_the_old_file_and_removes_the_staging) {
    fs::path file = dir / "run.oqr";
    fs::create_directories(file / "inside");  // a non-empty folder cannot be replaced by a file
    EXPECT_THROW(write(file, sample(false)), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(entries(), std::vector<fs::path>{"run.oqr"});
}

TEST_F(ReplayFiles, read_failures) {
    try {
        read(dir / "absent.oqr");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Cannot open the replay file.");
    }
    std::ofstream(dir / "short.oqr") << "OQRP";
    try {
        read(dir / "short.oqr");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Invalid replay file size.");
    }
}

}  // namespace
