// The achievements engine: the record's reading and writing rules, triggers
// evaluated against work RAM, cards, and the runs that record nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/files/files.h"
#include "runtime/core/memory.h"
#include "runtime/devices/bup.h"
#include "runtime/tools/achievements.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using namespace achievements_record;

namespace {

// Checks the achievements code at two levels. The first tests call json_string, parse and text
// directly on literal records. The rest use the Engine fixture, which points g_cfg at a scratch
// folder, gives the save code a made-up disc header and collects cards. There a test calls
// achievements_start with a table, then changes work RAM between achievements_frame calls, and
// compares the cards and the file on disk with what text() would write. Configuration, work RAM
// and the card callback are globals, so SetUp and TearDown put them back around each test.
TEST(AchievementsRecord, json_strings_escape_control_bytes_quotes_and_backslashes_only) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {std::string("a\x01z", 3), "\"a\\u0001z\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {"\n\t\x1f", "\"\\u000a\\u0009\\u001f\""},
        {"\x7f\xc3\xa9/", "\"\x7f\xc3\xa9/\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(json_string(c.in), c.out) << c.in;
}

TEST(AchievementsRecord, only_a_well_formed_record_of_this_format_is_read) {
    struct Case {
        const char* text;
        bool good;
    };
    // A repeated key takes its last value, so format 0 followed by format 1 is accepted. Unknown
    // keys are skipped, but their values must still be well formed, and "unlocked" must be an
    // object whose values are strings.
    const Case cases[] = {
        {"{\"format\": \"vessner-achievements/1\"}", true},
        {" \r\n\t{ \"format\" : \"vessner-achievements/1\" } \n", true},
        {"{}", false},
        {"{\"format\": \"vessner-achievements/2\"}", false},
        {"{\"format\": \"vessner-achievements/1\"} x", false},
        {"{\"format\": 1}", false},
        {"{\"format\": \"vessner-achievements/1\",}", false},
        {"{\"format\": \"vessner-achievements/1\"", false},
        {"[\"format\"]", false},
        {"", false},
        {"{\"format\": \"vessner-achievements/0\", \"format\": \"vessner-achievements/1\"}", true},
        {"{\"game\": {\"product\": \"X\", \"n\": [1, -2.5e3, true, null, {}, []]}, \"achievements\": [], "
         "\"format\": \"vessner-achievements/1\", \"extra\": false}",
         true},
        {"{\"format\": \"vessner-achievements/1\", \"unlocked\": []}", false},
        {"{\"format\": \"vessner-achievements/1\", \"unlocked\": {\"a\": 3}}", false},
        {"{\"format\": \"vessner-achievements/1\", \"x\": \"\\u12\"}", false},
        {"{\"format\": \"vessner-achievements/1\", \"x\": \"ends\\", false},
        {"{\"format\": \"vessner-achievements/1\", \"x\": }", false},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> unlocked;
        EXPECT_EQ(parse(c.text, unlocked), c.good) << c.text;
    }
}

TEST(AchievementsRecord, a_record_nested_without_end_is_refused_not_followed) {
    // The brackets are never closed, so false is the right answer at any depth. What counts is
    // that parse returns at all: one nested call for each of 200000 levels could use up the stack.
    std::string text = "{\"format\": \"vessner-achievements/1\", \"x\": " + std::string(200000, '[') + "}";
    std::map<std::string, std::string> unlocked;
    EXPECT_FALSE(parse(text, unlocked));
}

TEST(AchievementsRecord, unlocked_pairs_decode_escapes_and_a_repeated_id_keeps_the_later_time) {
    std::map<std::string, std::string> unlocked;
    EXPECT_FALSE(parse("{\"unlocked\": {\"caf\\u00e9\": \"t1\", \"b\": \"\\u20ac\\/\\q\", \"b\": \"t3\", "
                       "\"c\\n\": \"\\u0041\\u00\\u0000\"}, \"format\": \"vessner-achievements/1\"}",
                       unlocked)); // \u00 is a bad escape: the whole record is refused
    // Emptied so that the comparison below sees only the pairs of the next parse, whatever the
    // refused one left behind.
    unlocked.clear();
    ASSERT_TRUE(parse("{\"unlocked\": {\"caf\\u00e9\": \"t1\", \"b\": \"\\u20ac\\/\\q\", \"b\": \"t3\", "
                      "\"d\": \"\\u0041\\b\"}, \"format\": \"vessner-achievements/1\"}",
                      unlocked));
    std::map<std::string, std::string> expected = {{"caf\xc3\xa9", "t1"}, {"b", "t3"}, {"d", "A\b"}};
    EXPECT_EQ(unlocked, expected);
    unlocked.clear();
    ASSERT_TRUE(parse("{\"unlocked\": {\"e\": \"\\u20ac\\/\\q\"}, \"format\": \"vessner-achievements/1\"}",
                      unlocked));
    EXPECT_EQ(unlocked["e"], "\xe2\x82\xac/q");
}

TEST(AchievementsRecord, the_canonical_text_of_empty_and_full_records) {
    // An empty achievements list still takes two lines, while an empty unlocked object closes on
    // its own line.
    EXPECT_EQ(text(nullptr, 0, "T-1", "V1.000", "Game", {}),
              "{\n"
              "  \"format\": \"vessner-achievements/1\",\n"
              "  \"game\": {\"product\": \"T-1\", \"version\": \"V1.000\", \"title\": \"Game\"},\n"
              "  \"achievements\": [\n"
              "  ],\n"
              "  \"unlocked\": {}\n"
              "}\n");
    // Achievements keep the table's order, but unlocked ids come out in the map's sorted order, so
    // "old" precedes "two". An id that the table lacks is written too, and the trigger condition
    // is not.
    const SH2Achievement table[] = {{"one", "First", "Do it", 5, "0xH0=1"},
                                    {"two", "Second", "", -3, "0xH0=2"}};
    EXPECT_EQ(text(table, 2, "P", "V", "T", {{"two", "2024-05-01T18:30:00Z"}, {"old", "x"}}),
              "{\n"
              "  \"format\": \"vessner-achievements/1\",\n"
              "  \"game\": {\"product\": \"P\", \"version\": \"V\", \"title\": \"T\"},\n"
              "  \"achievements\": [\n"
              "    {\"id\": \"one\", \"title\": \"First\", \"description\": \"Do it\", \"points\": 5},\n"
              "    {\"id\": \"two\", \"title\": \"Second\", \"description\": \"\", \"points\": -3}\n"
              "  ],\n"
              "  \"unlocked\": {\n"
              "    \"old\": \"x\",\n"
              "    \"two\": \"2024-05-01T18:30:00Z\"\n"
              "  }\n"
              "}\n");
}

// The engine over a made-up disc identity and a backup file in a scratch folder.
struct Engine : ::testing::Test {
    TempFolder dir;
    std::vector<std::pair<std::string, std::string>> cards;
    // The card callback is a lambda without captures, so it reaches the running fixture through
    // this pointer. SetUp sets it before it installs the callback.
    static Engine* self;

    // The record belongs beside the backup file, so this path has to follow the folder that SetUp
    // puts in g_cfg.save.
    fs::path record() const { return dir.path / "saves" / "achievements.json"; }
    void SetUp() override {
        self = this;
        g_cfg = SaturnConfig{};
        g_cfg.save = (dir.path / "saves" / "backup.bin").string();
        // A header of blanks with the product number in the 10 bytes at 32 and the version in the
        // 6 bytes at 42, neither ended by a zero. The record is expected to hold "T-99901G"
        // without its padding.
        u8 ip[256];
        std::memset(ip, ' ', sizeof ip);
        std::memcpy(ip + 32, "T-99901G  ", 10);
        std::memcpy(ip + 42, "V1.002", 6);
        bios_select_save(ip);
        achievements_cards_for_tests([](const char* title, const char* text) {
            self->cards.push_back({title, text});
        });
        // Work RAM outlives a test. A value left from an earlier one could make a condition true
        // from the first frame on.
        std::memset(g_wram_h, 0, sizeof g_wram_h);
        std::memset(g_wram_l, 0, sizeof g_wram_l);
    }
    void TearDown() override {
        // An empty table leaves the engine nothing to evaluate once this fixture is gone.
        achievements_start(nullptr, 0, "");
        achievements_cards_for_tests(nullptr);
        g_cfg = SaturnConfig{};
    }
    // Frames until the engine has seen the condition false, then true.
    void trigger(u32 address, u8 value) {
        // The condition must be false on entry, because nothing here clears the address. The value
        // stays in place afterwards, so a second trigger of the same achievement needs the byte
        // reset first.
        achievements_frame();
        achievements_frame();
        st8(address, value);
        achievements_frame();
    }
};
Engine* Engine::self;

// Conditions count from the start of low work RAM, with high work RAM following at 0x100000. The
// tests write to machine addresses: 0x00200010 is offset 0x10, 0x06000000 is 0x100000 and
// 0x060FFFFF is 0x1FFFFF.
const SH2Achievement kTable[] = {
    {"first", "First blood", "Hit something", 10, "0xH100000=1"}, // high work RAM's first byte
    {"quiet", "Quiet", "", 5, "0xH000010=7"},                     // low work RAM
    {"edge", "Edge", "Across the end", 1, "0x 1fffff=18"}, // a 16-bit read whose second byte is past RAM
};

TEST_F(Engine, an_empty_table_touches_no_file_and_evaluates_nothing) {
    EXPECT_EQ(achievements_start(nullptr, 0, "Game"), "");
    achievements_frame();
    EXPECT_FALSE(fs::exists(dir.path / "saves"));
    EXPECT_TRUE(cards.empty());
}

TEST_F(Engine, a_trigger_shows_its_card_and_writes_the_record_with_its_time) {
    // An empty string means that the table was accepted; anything else is the refusal message.
    ASSERT_EQ(achievements_start(kTable, 3, "The Game"), "");
    // The start writes the canonical record at once.
    ASSERT_TRUE(fs::exists(record()));
    EXPECT_EQ(read_file(record()), text(kTable, 3, "T-99901G", "V1.002", "The Game", {}));
    trigger(0x06000000, 1);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].first, "First blood");
    EXPECT_EQ(cards[0].second, "Hit something");
    // The unlock time comes from the clock, so it is first picked out of the file by its shape,
    // then put into text() to compare the whole file.
    std::string written = read_file(record());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(written, m,
                                  std::regex("\"first\": \"(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ)\"")))
        << written;
    EXPECT_EQ(written, text(kTable, 3, "T-99901G", "V1.002", "The Game", {{"first", m[1]}}));
    EXPECT_FALSE(fs::exists(file_temporary(record().string())));
    // The condition still holds in this frame, and that must not show a second card.
    achievements_frame();
    EXPECT_EQ(cards.size(), 1u);
}

TEST_F(Engine, work_ram_reads_stop_at_the_end_of_high_work_ram) {
    ASSERT_EQ(achievements_start(kTable, 3, "The Game"), "");
    // The byte at the end is the low half of the 16-bit value and the missing one counts as 0, so
    // the read gives 18 + 0 * 256 = 18.
    trigger(0x060FFFFF, 18);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].first, "Edge");
    trigger(0x00200010, 7);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].first, "Quiet");
}

TEST_F(Engine, an_unlocked_id_does_not_trigger_again_and_unknown_ids_survive) {
    fs::create_directories(record().parent_path());
    std::ofstream(record()) << "{\"format\": \"vessner-achievements/1\", \"extra\": 1, \"unlocked\": "
                               "{\"first\": \"2020-01-01T00:00:00Z\", \"gone\": \"2021-01-01T00:00:00Z\"}}";
    ASSERT_EQ(achievements_start(kTable, 3, "The Game"), "");
    // The start rewrites the file in canonical form: the unknown key "extra" is dropped, but
    // "gone" stays although the table has no such id.
    EXPECT_EQ(read_file(record()),
              text(kTable, 3, "T-99901G", "V1.002", "The Game",
                   {{"first", "2020-01-01T00:00:00Z"}, {"gone", "2021-01-01T00:00:00Z"}}));
    trigger(0x06000000, 1);
    EXPECT_TRUE(cards.empty());
}

TEST_F(Engine, an_unreadable_record_is_left_alone_and_cards_say_why) {
    fs::create_directories(record().parent_path());
    const std::string bad = "{\"format\": \"vessner-achievements/2\"}";
    std::ofstream(record()) << bad;
    ASSERT_EQ(achievements_start(kTable, 3, "The Game"), "");
    trigger(0x06000000, 1);
    EXPECT_EQ(read_file(record()), bad);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].second, "Hit something\nNot recorded (achievements.json cannot be read)");
}

TEST_F(Engine, tool_runs_record_nothing_and_triggers_unlocked_ones_again) {
    struct Case {
        void (*set)(SaturnConfig&);
        const char* reason;
    };
    // Each case sets one field, and the reason on the card is the option's name. Descriptor 0 is a
    // valid agent, so it counts as set.
    const Case cases[] = {
        {[](SaturnConfig& c) { c.agent = 0; }, "--agent"},
        {[](SaturnConfig& c) { c.hooked = true; }, "--hook"},
        {[](SaturnConfig& c) { c.writes = "1:6000000=01"; }, "--write"},
        {[](SaturnConfig& c) { c.state_in = "s"; }, "--state-in"},
        {[](SaturnConfig& c) { c.input = "1:A"; }, "--input"},
        {[](SaturnConfig& c) { c.cheats = "x"; }, "--cheat"},
        {[](SaturnConfig& c) { c.virtual_input = "x"; }, "--virtual-input"},
    };
    fs::create_directories(record().parent_path());
    // Here "first" is already unlocked, yet each run below must show its card again and leave this
    // text as it is.
    const std::string kept = "{\"format\": \"vessner-achievements/1\", \"unlocked\": {\"first\": \"t\"}}";
    std::ofstream(record()) << kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        cards.clear();
        // Puts the trigger's byte back to 0. The previous case left a 1 there, and the condition
        // would never be seen false.
        std::memset(g_wram_h, 0, 16);
        SaturnConfig saved = g_cfg;
        c.set(g_cfg);
        ASSERT_EQ(achievements_start(kTable, 3, "The Game"), "");
        trigger(0x06000000, 1);
        g_cfg = saved;
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].second, std::string("Hit something\nNot recorded (") + c.reason + ")");
        EXPECT_EQ(read_file(record()), kept);
    }
}

TEST_F(Engine, a_card_without_description_starts_with_the_reason) {
    // Only the configuration changes; the backup chosen in SetUp is not selected again. "quiet"
    // has no description, so the reason must come without a leading newline.
    g_cfg.save = "-";
    ASSERT_EQ(achievements_start(kTable, 3, "The Game"), "");
    trigger(0x00200010, 7);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].second, "Not recorded (--save -)");
}

TEST_F(Engine, a_refused_trigger_names_the_definition_and_writes_nothing) {
    // One bad definition refuses the whole table, even though "good" comes first and is well
    // formed.
    const SH2Achievement bad[] = {{"good", "G", "", 1, "0xH0=1"}, {"broken", "B", "", 1, "0xH0=1_bogus"}};
    std::string refused = achievements_start(bad, 2, "The Game");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(refused.rfind("achievement broken: ", 0), 0u) << refused;
    EXPECT_NE(refused.find(": 0xH0=1_bogus"), std::string::npos) << refused;
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(Engine, a_bare_backup_file_name_puts_the_record_in_the_working_folder) {
    fs::path old = fs::current_path();
    fs::current_path(dir.path);
    g_cfg.save = "backup.bin";
    u8 ip[256];
    std::memset(ip, ' ', sizeof ip);
    // Selects the save again, now under the bare name. It has no folder part, so the record lands
    // in the working folder, which is the scratch folder for the moment.
    bios_select_save(ip);
    ASSERT_EQ(achievements_start(kTable, 1, "The Game"), "");
    EXPECT_TRUE(fs::exists(dir.path / "achievements.json"));
    fs::current_path(old);
}

} // namespace
