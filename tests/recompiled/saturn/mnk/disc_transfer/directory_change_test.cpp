#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

constexpr u32 kResult = kScratch, kCounter = kScratch + 4, kInfo = kScratch + 0x10;

// The CD block's file system: its scope, what a directory read makes of it,
// which commands it refuses, and the file-system end flag.
struct FileSystem {
    // The scope runs from first to first + count - 1, so the defaults cover files 2 to 11. That
    // puts 5 inside and 22 outside, and makes 11 the last file when end is 1.
    u32 first = 2, count = 10, end = 1;
    u32 read_first = 20, read_count = 5; // the scope after a directory read
    bool scope_fails = false, read_refused = false, info_fails = false;
    std::deque<u32> change_results;
    bool end_at_once = true; // 0x0200 raised as soon as a command is accepted
    u8 attribute = 0x02;
    std::vector<std::string> log;
};
FileSystem& fs() {
    static FileSystem f;
    return f;
}

class DirectoryTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        fs() = FileSystem{};
        run(0x06068238);
        // The reset leaves number 23 alone in both tables, so the two bytes have to be marked by
        // hand for a start through 23 to be accepted.
        put_bytes(kWork + 23, {1});
        put_bytes(kWork + 47, {1});
        cdb().hirq = 0x0001;
        stand_in(0x06068CE4, [](SH2Context& c) {
            fs().log.push_back("scope");
            put32(c.r[4], fs().first);
            put32(c.r[5], fs().count);
            put32(c.r[6], fs().end);
            c.r[0] = fs().scope_fails ? u32(-6) : 0;
            rts(c);
        });
        stand_in(0x06068CBC, [](SH2Context& c) {
            fs().log.push_back("read " + std::to_string(c.r[4]) + " " + std::to_string(i32(c.r[5])));
            c.r[0] = fs().read_refused ? u32(-1) : 0;
            // A refused read neither moves the scope nor raises the flag. An accepted one moves it
            // to files 20-24 by default.
            if (!fs().read_refused) {
                fs().first = fs().read_first;
                fs().count = fs().read_count;
                if (fs().end_at_once) cdb().hirq |= 0x0200;
            }
            rts(c);
        });
        stand_in(0x06068C94, [](SH2Context& c) {
            fs().log.push_back("change " + std::to_string(c.r[4]) + " " + std::to_string(i32(c.r[5])));
            u32 result = 0;
            // Scripted results are used up one per call, and once they run out the change
            // succeeds.
            if (!fs().change_results.empty()) {
                result = fs().change_results.front();
                fs().change_results.pop_front();
            }
            if (result == 0) {
                fs().first = 2;
                // This count is the 7 that a finished change stores through the caller's result
                // pointer.
                fs().count = 7;
                if (fs().end_at_once) cdb().hirq |= 0x0200;
            }
            c.r[0] = result;
            rts(c);
        });
        stand_in(0x06068D34, [](SH2Context& c) {
            fs().log.push_back("info " + std::to_string(c.r[4]));
            put_bytes(c.r[5] + 11, {fs().attribute});
            c.r[0] = fs().info_fails ? u32(-7) : 0;
            rts(c);
        });
        // A marker that shows whether the result has been written yet.
        put32(kResult, 0x5555);
    }
};

TEST_F(DirectoryTest, a_change_tests_the_scope_reads_when_outside_and_changes_through_its_filter) {
    // File -1 is changed to without testing the scope first, and 0 passes the test without a read.
    // File 22 lies outside 2-11, so the directory is read, the new scope 20-24 is tested, and only
    // then is the change sent. The closing scope call supplies the file count.
    struct Case {
        u32 id;
        std::vector<std::string> log;
    } cases[] = {
        {u32(-1), {"change 23 -1", "scope"}},
        {0, {"scope", "change 23 0", "scope"}},
        {5, {"scope", "change 23 5", "scope"}},
        {22, {"scope", "read 23 22", "scope", "change 23 22", "scope"}},
    };
    for (const Case& c : cases) {
        run(0x06068238);
        fs().first = 2;
        fs().count = 10;
        fs().log.clear();
        cdb().hirq = 0x0001;
        put32(kResult, 0x5555);
        EXPECT_EQ(run(0x06067486, c.id, 23, kResult), 0u);
        EXPECT_EQ(fs().log, c.log) << i32(c.id);
        EXPECT_EQ(field(cd_directory::kState), 0u);
        EXPECT_EQ(get32(kResult), 7u);
    }
}

TEST_F(DirectoryTest, the_start_needs_both_number_23s_and_no_request_under_way) {
    // Number 5 is marked in the second table only. Its byte in the first table is still zero, so
    // the start answers -5.
    put_bytes(kWork + 5 + 24, {1});
    EXPECT_EQ(run(0x06067486, 3, 5, kResult), u32(-5));
    fs().end_at_once = false;
    EXPECT_EQ(run(0x06067486, 3, 23, kResult), 0u);
    EXPECT_EQ(field(cd_directory::kState), 4u);
    // A second start is turned away with -1 while the first is in state 4, and must not disturb
    // the stored file number or the result.
    EXPECT_EQ(run(0x06067486, 4, 23, kResult), u32(-1));
    EXPECT_EQ(lds16(kWork + cd_directory::kFileId), 3u);
    EXPECT_EQ(get32(kResult), 0x5555u);

    put32(kCounter, 0);
    // While 0x0200 is down the step returns the current state. Polling for the end leaves the
    // counter at 0.
    EXPECT_EQ(run(0x06067EBC, kCounter), 4u);
    cdb().hirq |= 0x0200;
    EXPECT_EQ(run(0x06067EBC, kCounter), 0u);
    EXPECT_EQ(get32(kResult), 7u);
    EXPECT_EQ(get32(kCounter), 0u);
}

TEST_F(DirectoryTest, failures_end_the_request_with_minus_one_in_the_result) {
    // Three ways to fail: the scope call fails, the read is refused, or the read succeeds but
    // brings in files 30-34, which still do not include 22.
    struct Case {
        bool scope_fails, read_refused;
        u32 read_first;
    } cases[] = {{true, false, 20}, {false, true, 20}, {false, false, 30}};
    for (const Case& c : cases) {
        run(0x06068238);
        fs() = FileSystem{};
        fs().scope_fails = c.scope_fails;
        fs().read_refused = c.read_refused;
        fs().read_first = c.read_first;
        cdb().hirq = 0x0001;
        put32(kResult, 0x5555);
        // The start itself returns 0 even though the request has already failed, so a caller
        // learns of the failure only from the -1 in its result.
        EXPECT_EQ(run(0x06067486, 22, 23, kResult), 0u);
        EXPECT_EQ(field(cd_directory::kState), 0u);
        EXPECT_EQ(get32(kResult), 0xFFFFFFFFu);
    }
    // Through the step: -11 for the server.
    run(0x06068238);
    fs() = FileSystem{};
    fs().end_at_once = false;
    fs().read_first = 30;
    cdb().hirq = 0x0001;
    EXPECT_EQ(run(0x06067486, 22, 23, kResult), 0u);
    EXPECT_EQ(field(cd_directory::kState), 2u);
    put32(kCounter, 0);
    EXPECT_EQ(run(0x06067EBC, kCounter), 2u);
    cdb().hirq |= 0x0200;
    EXPECT_EQ(run(0x06067EBC, kCounter), u32(-11));
    EXPECT_EQ(get32(kResult), 0xFFFFFFFFu);
}

TEST_F(DirectoryTest, the_change_waits_out_a_layer_error_and_a_refusal) {
    // The request is placed directly in state 3, with the fields a start would have filled in, to
    // test the sending of the change alone.
    set_field(cd_directory::kState, 3);
    put16(kWork + cd_directory::kFileId, 4);
    put16(kWork + cd_directory::kFilter, 23);
    set_field(cd_directory::kResult, kResult);
    put32(kCounter, 0);
    put32(kCdLayerError, u32(-13));
    // A pending layer error is returned as it is, before any call to the file system, and the
    // request keeps its place.
    EXPECT_EQ(run(0x06067EBC, kCounter), u32(-13));
    EXPECT_TRUE(fs().log.empty());
    put32(kCdLayerError, 0);
    fs().change_results = {u32(-1)};
    // A refusal gives 1 and leaves both the state and the counter alone. The next step finds no
    // scripted result, so the change is accepted, counted and ended at once.
    EXPECT_EQ(run(0x06067EBC, kCounter), 1u);
    EXPECT_EQ(get32(kCounter), 0u);
    EXPECT_EQ(field(cd_directory::kState), 3u);
    EXPECT_EQ(run(0x06067EBC, kCounter), 0u);
    EXPECT_EQ(get32(kCounter), 1u);
}

TEST_F(DirectoryTest, the_lookup_marks_directories_and_the_last_file) {
    // Attribute bit 0x02 adds 0x80, so 0x02 becomes 0x82. Bit 0x01 is added for the last file of
    // the scope, but only if end is set: 11 is 2 + 10 - 1. File 0 is still outside after the read,
    // so no information is asked for.
    struct Case {
        u32 id, end;
        u8 attribute, want;
        std::vector<std::string> log;
    } cases[] = {
        {5, 1, 0x02, 0x82, {"scope", "info 5"}},
        {11, 1, 0x00, 0x01, {"scope", "info 11"}},
        {11, 0, 0x00, 0x00, {"scope", "info 11"}},
        {0, 1, 0x04, 0x04, {"scope", "read 23 0", "scope"}},
        {22, 1, 0x82, 0x82, {"scope", "read 23 22", "scope", "info 22"}},
    };
    for (const Case& c : cases) {
        fs() = FileSystem{};
        fs().end = c.end;
        fs().attribute = c.attribute;
        cdb().hirq = 0x0001;
        // A lookup that found its file ends with an information call; one that did not must return
        // -11.
        const bool inside = c.log.back().rfind("info", 0) == 0;
        EXPECT_EQ(run(0x060675EE, c.id, kInfo), inside ? 0u : u32(-11)) << c.id;
        EXPECT_EQ(fs().log, c.log) << c.id;
        if (inside) {
            EXPECT_EQ(get8(kInfo + 11), c.want) << c.id;
        }
    }
    fs() = FileSystem{};
    fs().info_fails = true;
    EXPECT_EQ(run(0x060675EE, 5, kInfo), u32(-11));
}

} // namespace
} // namespace cd_layer_test
