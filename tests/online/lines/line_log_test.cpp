/*
 * Checks the text log of what a session line hears: how an entry becomes a line of text and is
 * read back, how a file of them loads, and how a log being written stops at its size limit. An
 * entry has a time and either a reachability flag or the bytes heard; whether there are bytes
 * decides the text form. line_log_hear joins the two sides: it writes the entry to the log, if
 * there is one, and passes it to the SessionLine. An entry that would pass the limit closes the
 * log and hangs up the call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/core/sh2.h"
#include "runtime/online/line_log.h"
#include "runtime/online/session_line.h"

namespace {

using Bytes = std::vector<u8>;

// mkdtemp fills in the X's in place, so the pattern has to be a writable array. Its result points
// into that local array and is copied into the returned string. If no folder can be made, the
// tests write into /tmp itself.
std::string temp_folder() {
    char pattern[] = "/tmp/line-log-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the whole text can be read once this
// returns.
void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(LineLog, entries_are_written_as_time_and_reachability_or_hex_bytes) {
    struct Case {
        LineHeard entry;
        const char* text;
    };
    // Each row is checked in both directions, so the text must be the exact form the writer gives:
    // two upper-case hex digits a byte, 0xab becoming AB. A heard entry reads back as reachable,
    // which is why those rows hold true.
    const Case cases[] = {
        {{0, false, {}}, "0 reachable 0"},
        {{1234567, true, {}}, "1234567 reachable 1"},
        {{1250000, true, {0x44, 0x0D, 0x0A}}, "1250000 heard 440D0A"},
        {{~u64(0), true, {0x00, 0xFF, 0xab}}, "18446744073709551615 heard 00FFAB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_log_entry(c.entry), c.text);
        EXPECT_EQ(line_log_read(c.text), c.entry) << c.text;
    }
}

TEST(LineLog, reading_a_line_accepts_entries_and_refuses_everything_else) {
    struct Case {
        const char* line;
        bool entry;
        Bytes bytes;
        bool reachable;
    };
    // Hex digits may be of either case, and runs of spaces or tabs and a trailing carriage return
    // are skipped. The keywords must match in case, bytes need two digits each, and the time must
    // be plain decimal that fits 64 bits: 18446744073709551615 is taken, one more is refused.
    const Case cases[] = {
        {"5 heard 0a0B", true, {0x0A, 0x0B}, true},
        {"  7\treachable   0 \r", true, {}, false},
        {"18446744073709551615 reachable 1", true, {}, true},
        {"5 heard 0A0", false, {}, false},
        {"5 heard 0G", false, {}, false},
        {"5 reachable 2", false, {}, false},
        {"5 reachable 1 x", false, {}, false},
        {"reachable 1", false, {}, false},
        {"5 heard", false, {}, false},
        {"5 said 00", false, {}, false},
        {"5 Reachable 1", false, {}, false},
        {"x reachable 1", false, {}, false},
        {"+5 reachable 1", false, {}, false},
        {"-5 reachable 1", false, {}, false},
        {"0x5 reachable 1", false, {}, false},
        {"18446744073709551616 reachable 1", false, {}, false},
        {"", false, {}, false},
    };
    for (const Case& c : cases) {
        std::optional<LineHeard> got = line_log_read(c.line);
        ASSERT_EQ(got.has_value(), c.entry) << '"' << c.line << '"';
        if (!got) continue;
        EXPECT_EQ(got->bytes, c.bytes) << c.line;
        EXPECT_EQ(got->reachable, c.reachable) << c.line;
    }
}

TEST(LineLog, a_file_loads_in_order_or_names_its_first_bad_line) {
    std::string dir = temp_folder();
    std::string good = dir + "/good.txt";
    write_file(good, "0 reachable 1\n0 heard 52\n900 heard 440D0A"); // no final line end
    std::string error;
    auto entries = line_log_load(good, error);
    ASSERT_TRUE(entries) << error;
    ASSERT_EQ(entries->size(), 3u);
    // Two entries may share a time; the file's order is kept. Hex 52 is the letter R.
    EXPECT_EQ((*entries)[1], (LineHeard{0, true, {'R'}}));
    EXPECT_EQ((*entries)[2].time, 900u);

    std::string empty = dir + "/empty.txt";
    write_file(empty, "");
    entries = line_log_load(empty, error);
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->empty());

    std::string bad = dir + "/bad.txt";
    write_file(bad, "0 reachable 1\n\n1 heard 5\n");
    EXPECT_FALSE(line_log_load(bad, error));
    EXPECT_EQ(error, "--line-in " + bad + ": \"\" is not TIME reachable 0|1 or TIME heard HEX");
    write_file(bad, "0 reachable 1\n1 heard 5\n");
    EXPECT_FALSE(line_log_load(bad, error));
    EXPECT_EQ(error, "--line-in " + bad + ": \"1 heard 5\" is not TIME reachable 0|1 or TIME heard HEX");

    EXPECT_FALSE(line_log_load(dir + "/missing.txt", error));
    EXPECT_EQ(error, "--line-in: cannot read " + dir + "/missing.txt");
}

TEST(LineLog, the_log_is_flushed_entry_by_entry_into_line_txt) {
    std::string dir = temp_folder();
    LineLog log;
    ASSERT_TRUE(log.open(dir));
    EXPECT_TRUE(log.write({10, true, {}}));
    EXPECT_EQ(read_file(dir + "/line.txt"), "10 reachable 1\n"); // readable while still open
    EXPECT_TRUE(log.write({20, true, {'D', 'x'}}));
    EXPECT_EQ(read_file(dir + "/line.txt"), "10 reachable 1\n20 heard 4478\n");

    LineLog nowhere;
    EXPECT_FALSE(nowhere.open(dir + "/no/such/folder"));
    EXPECT_FALSE(nowhere.write({1, true, {}}));
}

TEST(LineLog, a_full_log_stops_and_hangs_the_call_up_with_a_note) {
    g_cpu = &g_master;
    std::string dir = temp_folder();
    LineLog log;
    ASSERT_TRUE(log.open(dir, 40));
    std::vector<Bytes> sent;
    SessionLine line([&](Bytes m) { sent.push_back(std::move(m)); });
    line_log_hear(line, &log, {1, true, {}});    // 14 bytes with its line end
    line_log_hear(line, &log, {2, true, {'R'}}); // 11
    // Answering works because the R just heard made the line ring; it puts a call in place for the
    // full log to end.
    ASSERT_TRUE(line.answer());
    ::testing::internal::CaptureStderr();
    // 14 and 11 bytes are in the file, and 17 more would make 42. The entry is left out whole, so
    // the file never holds a cut line.
    line_log_hear(line, &log, {3, true, {'D', 'a', 'b', 'c'}}); // 17: past 40
    std::string notes = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("modem: line.txt reached its limit of 40 bytes; the call hangs up"),
              std::string::npos);
    EXPECT_EQ(sent.back(), Bytes{'H'});
    EXPECT_FALSE(line.connected());
    EXPECT_FALSE(log.is_open());
    line_log_hear(line, &log, {4, true, {}}); // not logged, still heard
    EXPECT_TRUE(line.is_reachable());
    EXPECT_EQ(read_file(dir + "/line.txt"), "1 reachable 1\n2 heard 52\n");
}

TEST(LineLog, hearing_without_a_log_still_reaches_the_line) {
    SessionLine line([](Bytes) {});
    line_log_hear(line, nullptr, {1, true, {}});
    line_log_hear(line, nullptr, {2, true, {'R'}});
    EXPECT_TRUE(line.is_reachable());
    EXPECT_TRUE(line.ringing());
    line_log_hear(line, nullptr, {3, false, {}});
    EXPECT_FALSE(line.is_reachable());
    // Losing the far side ends the ringing as well.
    EXPECT_FALSE(line.ringing());
}

} // namespace
