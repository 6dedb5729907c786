/*
 * Checks the text formats behind the launcher's start options, mostly on strings in memory. An
 * options file is split into tab-separated fields, grouped into choices and toggles, and stripped
 * of words that may not be used at start. A second text remembers the picked labels and is applied
 * to a parsed list by setting each option's chosen index. That index then yields both the text to
 * save and the words to launch with, so parsing must come before applying, and applying before
 * collecting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/front/launcher_options.h"

namespace {

using Words = std::vector<std::string>;

// Empty fields count at the start and in the middle, but one after a last tab is dropped: "a",
// tab, "b", tab gives two fields. A carriage return stays part of its field.
TEST(LauncherFields, tabs_split_fields_and_only_line_feeds_end_lines) {
    struct Case {
        std::string line;
        Words want;
    } cases[] = {
        {"", {}},
        {"choice\tSpeed", {"choice", "Speed"}},
        {"a\t\tb", {"a", "", "b"}},
        {"a\tb\t", {"a", "b"}},
        {"\ta", {"", "a"}},
        {"item\tFast\t--realtime\r", {"item", "Fast", "--realtime\r"}},
        {"one field", {"one field"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields(c.line), c.want) << c.line;
}

TEST(LauncherOptionsFile, keywords_build_choices_and_toggles_in_file_order) {
    std::vector<StartOption> o =
        parse_start_options("item\tOrphan\t--fullscreen\n" // before any choice: ignored
                            "choice\tClock\n"
                            "item\tNow\n" // no words
                            "item\tNew year\t--clock 2000-01-01T00:00:00\textra field\n"
                            "toggle\tFull screen\t--fullscreen\n"
                            "item\tAfter toggle\t--realtime\n" // after a toggle: ignored
                            "Choice\tWrong case\n"
                            "choice\n" // one field: ignored
                            "choice\tEmpty\n"
                            "toggle\tPlain\n");
    // Clock, Full screen, Empty and Plain remain. The size is asserted because the indexing below
    // would run past a shorter list.
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0].name, "Clock");
    EXPECT_FALSE(o[0].toggle);
    ASSERT_EQ(o[0].items.size(), 2u);
    EXPECT_EQ(o[0].items[0], (std::pair<std::string, std::string>{"Now", ""}));
    // The words are the third field only, so the extra field behind them is lost.
    EXPECT_EQ(o[0].items[1].second, "--clock 2000-01-01T00:00:00");
    EXPECT_TRUE(o[1].toggle);
    // A toggle is stored as an option with a single item that carries its own label and words.
    ASSERT_EQ(o[1].items.size(), 1u);
    EXPECT_EQ(o[1].items[0].first, "Full screen");
    EXPECT_TRUE(o[2].items.empty());
    EXPECT_EQ(o[3].items[0].second, "");
}

// Kept words are joined with single spaces, and a refused option takes its value along. An option
// that needs a value is refused when another option follows, so "--cheat --log x" keeps nothing
// even though --cheat with a value is allowed.
TEST(LauncherOptionsFile, words_outside_the_start_options_are_dropped) {
    struct Case {
        std::string words;
        std::string kept;
        Words refused;
    } cases[] = {
        {"--fullscreen   --realtime", "--fullscreen --realtime", {}},
        {"--cheat mnk:0601=00 --multitap 2", "--cheat mnk:0601=00 --multitap 2", {}},
        {"--log /tmp/x", "", {"--log", "/tmp/x"}},
        {"--video out.mp4 --fullscreen", "--fullscreen", {"--video", "out.mp4"}},
        {"--cheat --log x", "", {"--cheat", "--log", "x"}},
        {"--scale", "", {"--scale"}},
        {"--save /home/x/backup.bin", "", {"--save", "/home/x/backup.bin"}},
        {"--agent 0 --settings s.ini --state-out f --headless",
         "",
         {"--agent", "0", "--settings", "s.ini", "--state-out", "f", "--headless"}},
        {"stray", "", {"stray"}},
    };
    for (const Case& c : cases) {
        // Declared inside the loop because it collects refused words, and each row expects only
        // its own.
        Words refused;
        EXPECT_EQ(allowed_words(c.words, refused), c.kept) << c.words;
        EXPECT_EQ(refused, c.refused) << c.words;
    }
    // The filter already runs during parsing, so a stored item never holds the refused words.
    std::vector<StartOption> o = parse_start_options("toggle\tRecord\t--video x.mp4 --fullscreen\n");
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].items[0].second, "--fullscreen");
}

// Shared list for the tests below: index 0 is Players with three items, 1 is Nothing without
// items, 2 is Full and 3 is Smooth. Two items share the label Twin on purpose.
std::vector<StartOption> sample() {
    return parse_start_options("choice\tPlayers\n"
                               "item\tOne\t--multitap 0\n"
                               "item\tTwin\t--multitap 1\n"
                               "item\tTwin\t--multitap  2\n"
                               "choice\tNothing\n"
                               "toggle\tFull\t--fullscreen\n"
                               "toggle\tSmooth\t--interp\n");
}

// The numbers are chosen indexes; for a toggle 0 is off and 1 is on. Lines apply in order, so Twin
// followed by One ends at 0, and lines that match nothing leave the index alone.
TEST(LauncherChosenFile, remembered_lines_pick_entries_and_toggles) {
    struct Case {
        std::string chosen;
        int players;
        int full;
        int smooth;
    } cases[] = {
        {"", 0, 0, 0},
        {"Players\tTwin\n", 2, 0, 0}, // two equal labels: the later one
        {"Players\tGone\n", 0, 0, 0}, // a label no longer offered
        {"Players\tTwin\nPlayers\tOne\n", 0, 0, 0},
        {"Full\ton\nSmooth\ton\n", 0, 1, 1},
        {"Full\tOn\nSmooth\ton\r\n", 0, 0, 0}, // only exactly "on" checks
        {"Full\ton\textra\n", 0, 0, 0},        // three fields do not count
        {"Nothing\tx\nUnknown\ton\n", 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<StartOption> o = sample();
        apply_chosen(o, c.chosen);
        EXPECT_EQ(o[0].chosen, c.players) << c.chosen;
        EXPECT_EQ(o[2].chosen, c.full) << c.chosen;
        EXPECT_EQ(o[3].chosen, c.smooth) << c.chosen;
    }
}

TEST(LauncherChosenFile, start_writes_every_filled_option_and_collects_its_words) {
    std::vector<StartOption> o = sample();
    // Nothing is left out because it has no item to name. Toggles that are off are still written,
    // but they add no words.
    EXPECT_EQ(chosen_text(o), "Players\tOne\nFull\toff\nSmooth\toff\n");
    EXPECT_EQ(chosen_words(o), (Words{"--multitap", "0"}));
    // Picks the second Twin, whose words contain two spaces and still come out as two separate
    // words.
    o[0].chosen = 2;
    o[3].chosen = 1;
    EXPECT_EQ(chosen_text(o), "Players\tTwin\nFull\toff\nSmooth\ton\n");
    EXPECT_EQ(chosen_words(o), (Words{"--multitap", "2", "--interp"}));

    std::vector<StartOption> again = sample();
    // The file stores labels and not indexes. Twin reads back as the later of the two, index 2, so
    // the words match again.
    apply_chosen(again, chosen_text(o));
    EXPECT_EQ(chosen_words(again), chosen_words(o));
}

TEST(LauncherOptionsFile, missing_files_give_no_options_and_change_nothing) {
    std::filesystem::path missing = std::filesystem::temp_directory_path() / "launcher-no-such-options.txt";
    std::filesystem::remove(missing);
    EXPECT_TRUE(read_start_options(missing.string()).empty());
    std::vector<StartOption> o = sample();
    // A value other than the default, so that a reader which reset the list on a missing file
    // would be noticed.
    o[0].chosen = 1;
    read_chosen(o, missing.string() + ".chosen");
    EXPECT_EQ(o[0].chosen, 1);
}

} // namespace
