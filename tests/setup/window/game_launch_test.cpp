// Starting the game programs: a stand-in program beside the setup records its
// argument vector and working folder, and ends as the test tells it, so the
// exact command line of each edition and what the setup makes of the end show.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "setup/wizard.h"
#include "tests/setup/installed_editions.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace fs = std::filesystem;
using game_download::Media;

namespace {

// Fixture with separate data and program folders, so a test can tell the working folder from the
// place of the program. Tests steer the scripts through files in bin: stderr, code and touch go
// in, ran comes out. They stay between runs until a test overwrites or removes them.
struct Launch : ::testing::Test {
    TempFolder dir;
    fs::path data() const { return dir.path / "data"; }
    fs::path bin() const { return dir.path / "bin"; }
    setup::Paths paths() const { return {data(), bin() / "OstrelQuindle", dir.path / "Inter.ttf"}; }

    void SetUp() override {
        fs::create_directories(data());
        fs::create_directories(bin());
        // Each stand-in writes its folder and arguments, one per line, then
        // its error output and exit code from the files the test leaves.
        for (const char* name : {"OstrelQuindle", "OstrelQuindleSTV"}) {
            // The script finds its own folder from $0, since it is started in the data folder. ran
            // gets the working folder first, then the program's path, then one argument per line.
            // touch holds the path of a file to create, as a game saving a recording would.
            // Without a code file the script ends with 0.
            std::ofstream(bin() / name)
                << "#!/bin/sh\n"
                   "b=\"$(dirname \"$0\")\"\n"
                   "{ pwd; for a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$b/ran\"\n"
                   "[ -f \"$b/stderr\" ] && cat \"$b/stderr\" >&2\n"
                   "[ -f \"$b/touch\" ] && : > \"$(cat \"$b/touch\")\"\n"
                   "exit \"$(cat \"$b/code\" 2>/dev/null || echo 0)\"\n";
            fs::permissions(bin() / name, fs::perms::owner_all);
        }
    }
    // The leading :: is needed, as inside the fixture the member's own name hides the helper it
    // calls.
    void install_arcade() { ::install_arcade(data()); }
    void install_saturn() { ::install_saturn(data()); }
    std::vector<std::string> ran() const {
        std::vector<std::string> lines;
        std::istringstream in(read_file(bin() / "ran"));
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }
    // Polls as a window would, since the end of the game is noticed in poll_running_game and not
    // when the process exits. Error, status and page are therefore checked after this call.
    static void wait_end(setup::Wizard& w) {
        wait_until([&] { return !w.poll_running_game(); });
    }
};

TEST_F(Launch, each_edition_runs_its_program_with_its_exact_arguments_in_the_data_folder) {
    install_arcade();
    install_saturn();
    // The folder alone, though empty, is enough for --ship-library to be named.
    fs::create_directories(data() / "ps1-ilvo"); // a PlayStation disc imported
    const std::string p = (bin() / "OstrelQuindle").string(), stv = (bin() / "OstrelQuindleSTV").string();
    struct Case {
        Media media;
        std::string replay;
        bool record, enhanced;
        std::vector<std::string> args;
    };
    // The file arguments are relative because the game runs in the data folder; a replay keeps its
    // absolute path. Each edition has its own save: backup.bin for Saturn, stv.eep for the arcade
    // and enhanced.eep for Enhanced.
    const Case cases[] = {
        {Media::saturn,
         "",
         false,
         false,
         {p, "--cue", "disc/game.cue", "--ship-library", "ps1-ilvo", "--settings", "settings.ini", "--save",
          "backup.bin"}},
        {Media::arcade,
         "",
         false,
         true,
         {stv, "--cartridge", "stv/cartridge.bin", "--ship-library", "ps1-ilvo", "--settings", "settings.ini",
          "--save", "enhanced.eep", "--enhanced"}},
        {Media::arcade,
         "/r/a.oqr",
         false,
         false,
         {stv, "--cartridge", "stv/cartridge.bin", "--ship-library", "ps1-ilvo", "--settings", "settings.ini",
          "--save", "stv.eep", "--play-replay", "/r/a.oqr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        setup::Wizard w(nullptr, paths());
        // The second argument asks for the fourth ship, which is off here and has its own test
        // below.
        w.launch(c.media, false, c.replay, c.record, c.enhanced);
        ASSERT_EQ(w.error, "");
        ASSERT_NE(w.game_process, nullptr);
        // The script may have ended before this first poll, so both a running game and one already
        // collected are accepted.
        EXPECT_TRUE(w.poll_running_game() || !w.game_process);
        wait_end(w);
        std::vector<std::string> lines = ran();
        ASSERT_FALSE(lines.empty());
        // canonical resolves links in the path of the temporary folder, so that the real folder is
        // compared.
        EXPECT_EQ(fs::path(lines[0]), fs::canonical(data()));
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.args);
        EXPECT_EQ(w.page, c.replay.empty() ? setup::Page::play : setup::Page::replays);
    }
}

// Without a PlayStation disc imported no ship folder is named, which the game
// would report missing at every start.
TEST_F(Launch, without_a_playstation_disc_no_ship_folder_is_named) {
    for (Media media : {Media::saturn, Media::arcade}) {
        // game_command builds the argument list without starting anything, so the program named
        // here need not exist.
        const std::vector<std::string> args =
            setup::game_command("/games/P", data(), media, false, "", false, false);
        EXPECT_EQ(std::find(args.begin(), args.end(), "--ship-library"), args.end())
            << testing::PrintToString(args);
        // Program, disc or cartridge option and its file take positions 0 to 2; --settings at 3
        // shows that nothing slipped in between.
        EXPECT_EQ(args[3], "--settings");
    }
}

TEST_F(Launch, the_fourth_ship_editions_add_their_switch_and_the_saturns_patch_line) {
    fs::create_directories(data() / "ps1-ilvo");
    const std::string p = "/games/OstrelQuindle", stv = "/games/OstrelQuindleSTV";
    // Ends with --save, so the first entry of each tail below is the name of the save file.
    const std::vector<std::string> common = {"--ship-library", "ps1-ilvo", "--settings", "settings.ini",
                                             "--save"};
    // Both lists are taken by value, so head can be extended and returned without touching the
    // caller's.
    auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), common.begin(), common.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        const char* what;
        const char* tables; // saturn-ilvo/tables.txt, nullptr for none
        Media media;
        std::string program, replay;
        bool record, enhanced;
        std::vector<std::string> args; // empty when refused
    };
    // The first line of tables.txt becomes one --cheat argument, spaces included, and the line
    // more after it is ignored. The arcade runs without the list; for Saturn a missing list or an
    // empty first line is refused, even when a good line follows. The replay and --enhanced come
    // before --ilvo.
    const Case cases[] = {
        {"Saturn", "2 0x06012345 0x1234\nmore\n", Media::saturn, p, "", false, false,
         with({p, "--cue", "saturn-ilvo/game.cue"},
              {"saturn-ilvo.bup", "--ilvo", "--cheat", "2 0x06012345 0x1234"})},
        {"Saturn replay", "2 0x06012345 0x1234\n", Media::saturn, p, "/r/a.oqr", false, false,
         with({p, "--cue", "saturn-ilvo/game.cue"},
              {"saturn-ilvo.bup", "--play-replay", "/r/a.oqr", "--ilvo", "--cheat", "2 0x06012345 0x1234"})},
        {"arcade, which needs no patch line", nullptr, Media::arcade, stv, "", false, false,
         with({stv, "--cartridge", "stv/cartridge.bin"}, {"stv-ilvo.eep", "--ilvo"})},
        {"Enhanced", nullptr, Media::arcade, stv, "", false, true,
         with({stv, "--cartridge", "stv/cartridge.bin"}, {"enhanced.eep", "--enhanced", "--ilvo"})},
        {"Saturn without its patch list", nullptr, Media::saturn, p, "", false, false, {}},
        {"Saturn with an empty first line",
         "\n2 0x06012345 0x1234\n",
         Media::saturn,
         p,
         "",
         false,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the list of the case before, which would otherwise let the case without one
        // succeed.
        fs::remove_all(data() / "saturn-ilvo");
        if (c.tables) {
            fs::create_directories(data() / "saturn-ilvo");
            std::ofstream(data() / "saturn-ilvo" / "tables.txt", std::ios::binary) << c.tables;
        }
        std::vector<std::string> args;
        std::string refused;
        // args is assigned only if nothing is thrown, so a refused case must show both an empty
        // list and the message.
        try {
            args = setup::game_command(c.program, data(), c.media, true, c.replay, c.record, c.enhanced);
        } catch (const std::exception& e) {
            refused = e.what();
        }
        EXPECT_EQ(args, c.args);
        EXPECT_EQ(refused, c.args.empty() ? "Reinstall the Ilvo ship files." : "");
    }
}

TEST_F(Launch, a_missing_edition_or_program_starts_nothing_and_says_why) {
    {
        setup::Wizard w(nullptr, paths());
        w.launch(Media::arcade, false, "", false, false);
        EXPECT_EQ(w.error, "Game files missing. Run setup again.");
        EXPECT_EQ(w.page, setup::Page::files);
    }
    // With the arcade installed the next launch gets past the check for the edition and stops at
    // the missing fourth ship.
    install_arcade();
    {
        setup::Wizard w(nullptr, paths());
        w.launch(Media::arcade, true, "", false, false);
        EXPECT_EQ(w.error, "Install Ilvo on the Experimental tab.");
    }
    // Only the arcade's program goes, so its files are still found and the refusal is about the
    // program.
    fs::remove(bin() / "OstrelQuindleSTV");
    {
        setup::Wizard w(nullptr, paths());
        w.launch(Media::arcade, false, "", false, false);
        EXPECT_EQ(w.error, "Game program missing. Reinstall the playtest.");
        EXPECT_EQ(w.game_process, nullptr);
    }
}

TEST_F(Launch, a_failed_run_shows_the_last_replay_line_of_its_error_output) {
    install_saturn();
    // The name holds a colon and a space on purpose: cutting the message at the first such pair
    // would leave part of the file name in it.
    const std::string replay = (data() / "replays" / "r: 1.oqr").string();
    fs::create_directories(data() / "replays");
    const std::string crashed = "Game closed unexpectedly. Open saves & logs on the Files tab.";
    const std::string other_disc = "saturn: The disc's game program at 06004000 is not the Japanese Rev A "
                                   "release this build was made from.";
    // A case without a code ends with 2, the status of a refusal. With 1 or 139 the error output
    // is not quoted and the general message appears, even where the same line is shown with status
    // 2.
    struct Case {
        std::string stderr_text;
        std::string error;
        std::string replay;
        int code = 2;
    };
    // A line starting with Replay: is found even with other output after it, and the last such
    // line wins. Otherwise the last line that is not empty is shown, without its line ending: the
    // note before other_disc and the blank line after it are both passed over.
    const Case cases[] = {
        {"starting\nReplay: first\nmore\nReplay: the tape ends early\nend\n", "Replay: the tape ends early",
         ""},
        // Not a refusal: a fault's lines, or none at all, say nothing a player can act on.
        {"nothing telling\n", crashed, "", 1},
        {"", crashed, ""},
        // A refusal ends with status 2 after its line, which is shown whole.
        {"saturn: note\n" + other_disc + "\r\n\n", other_disc, ""},
        // The game's refusal names the replay's option and file, which may hold ": " itself.
        {"saturn: --play-replay " + replay +
             ": This replay needs the matching edition and Ilvo ship setting.\n",
         "This replay needs the matching edition and Ilvo ship setting.", replay},
        // Another file's refusal is not this replay's sentence: the line is shown as it is.
        {"saturn: --play-replay other.oqr: Cannot open the replay file.\n",
         "saturn: --play-replay other.oqr: Cannot open the replay file.", replay},
        {"saturn: --play-replay other.oqr: Cannot open the replay file.\n", crashed, replay, 139},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stderr_text);
        std::ofstream(bin() / "code") << c.code << "\n";
        // Opening the file empties it first, so a case with no text leaves none of the previous
        // one's.
        std::ofstream(bin() / "stderr") << c.stderr_text;
        setup::Wizard w(nullptr, paths());
        w.launch(Media::saturn, false, c.replay, false, false);
        wait_end(w);
        EXPECT_EQ(w.error, c.error);
        // The log holds the output unchanged, carriage return included. As the cases share the
        // data folder, equality also shows that each run starts the log afresh.
        EXPECT_EQ(read_file(data() / "last-game.log"), c.stderr_text);
    }
}

TEST_F(Launch, a_recording_is_kept_or_its_empty_folder_removed) {
    install_saturn();
    fs::create_directories(data() / "replays" / "run1");
    const std::string replay = (data() / "replays" / "run1" / "run1.oqr").string();
    {
        // Makes the script create the replay file, which is what tells a saved recording from a
        // lost one.
        std::ofstream(bin() / "touch") << replay;
        setup::Wizard w(nullptr, paths());
        w.launch(Media::saturn, false, replay, true, false);
        wait_end(w);
        EXPECT_EQ(w.status, "Recording saved. Play it here or export a copy.");
        EXPECT_EQ(w.selected_replay, replay);
        EXPECT_EQ(w.game_replay, "");
        // The folder, the program, the disc, the settings and the save in front of it.
        const std::vector<std::string> lines = ran();
        // Folder and program make 2 lines; the disc, settings, save and recording options add 2
        // each, 10 in all. No ship folder is named, as none was imported here.
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[8], "--record-replay");
        EXPECT_EQ(lines[9], replay);
    }
    // Without touch the script still ends with 0 but writes no recording, so success is judged by
    // the file and not by the exit code. Removing the replay as well leaves run1 empty, and the
    // empty folder is what the setup clears away.
    fs::remove(bin() / "touch");
    fs::remove(replay);
    {
        setup::Wizard w(nullptr, paths());
        w.launch(Media::saturn, false, replay, true, false);
        wait_end(w);
        EXPECT_EQ(w.error, "The game closed before the replay was saved.");
        EXPECT_FALSE(fs::exists(data() / "replays" / "run1"));
    }
}

TEST_F(Launch, settings_the_game_changed_are_read_again_when_it_ends) {
    install_saturn();
    // Built before settings.ini exists, so english can come only from a second reading.
    setup::Wizard w(nullptr, paths());
    std::ofstream(bin() / "stderr") << "";
    w.launch(Media::saturn, false, "", false, false);
    // Written before the first poll. Even if the script has already ended, the setup has not
    // noticed yet, so the file is in place when it reads the settings again.
    std::ofstream(data() / "settings.ini") << "[game]\nlanguage = english\n";
    wait_end(w);
    EXPECT_EQ(w.preferences.get("game", "language", ""), "english");
}

} // namespace
