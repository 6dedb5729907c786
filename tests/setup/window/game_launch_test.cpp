// Starting the game programs: a stand-in program beside the setup records its
// argument vector and working folder, and ends as the test tells it, so the
// exact command line of each edition and what the setup makes of the end show.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "setup/disc/arcade.h"
#include "setup/disc/import.h"
#include "setup/wizard.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using game_download::Media;

namespace {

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
    // Sparse files of the right sizes are all the installed checks look at.
    void install_arcade() {
        fs::create_directories(data() / "stv");
        for (const arcade::Image& image : arcade::images) {
            std::ofstream(data() / "stv" / image.name);
            fs::resize_file(data() / "stv" / image.name, image.size);
        }
    }
    void install_saturn() {
        fs::create_directories(data() / "disc");
        for (const disc::TrackSpec& t : disc::track_table) {
            const fs::path p = data() / "disc" / disc::track_file_name(t.number);
            std::ofstream{p};
            // Without published sizes, any whole sectors that make the whole image.
            const uint64_t others = 51 * 2352;
            fs::resize_file(p, t.size.value_or(t.number == 1 ? disc::whole_image_size - others : 2352));
        }
        std::ofstream(data() / "disc" / "game.cue", std::ios::binary) << disc::cue_text(disc::track_table);
    }
    std::vector<std::string> ran() const {
        std::vector<std::string> lines;
        std::istringstream in(read_file(bin() / "ran"));
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }
    static void wait_end(setup::Wizard& w) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (w.poll_running_game() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

TEST_F(Launch, each_edition_runs_its_program_with_its_exact_arguments_in_the_data_folder) {
    install_arcade();
    install_saturn();
    const std::string p = (bin() / "OstrelQuindle").string(), stv = (bin() / "OstrelQuindleSTV").string();
    struct Case {
        Media media;
        std::string replay;
        bool record, enhanced;
        std::vector<std::string> args;
    };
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
        w.launch(c.media, false, c.replay, c.record, c.enhanced);
        ASSERT_EQ(w.error, "");
        ASSERT_NE(w.game_process, nullptr);
        EXPECT_TRUE(w.poll_running_game() || !w.game_process);
        wait_end(w);
        std::vector<std::string> lines = ran();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(fs::path(lines[0]), fs::canonical(data()));
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.args);
        EXPECT_EQ(w.page, c.replay.empty() ? setup::Page::play : setup::Page::replays);
    }
}

TEST_F(Launch, a_missing_edition_or_program_starts_nothing_and_says_why) {
    {
        setup::Wizard w(nullptr, paths());
        w.launch(Media::arcade, false, "", false, false);
        EXPECT_EQ(w.error, "Game files missing. Run setup again.");
        EXPECT_EQ(w.page, setup::Page::files);
    }
    install_arcade();
    {
        setup::Wizard w(nullptr, paths());
        w.launch(Media::arcade, true, "", false, false);
        EXPECT_EQ(w.error, "Install Ilvo on the Experimental tab.");
    }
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
    struct Case {
        std::string stderr_text;
        std::string error;
    };
    const Case cases[] = {
        {"starting\nReplay: first\nmore\nReplay: the tape ends early\nend\n", "Replay: the tape ends early"},
        {"nothing telling\n", "Game closed unexpectedly. Open saves & logs on the Files tab."},
    };
    std::ofstream(bin() / "code") << "2\n";
    for (const Case& c : cases) {
        std::ofstream(bin() / "stderr") << c.stderr_text;
        setup::Wizard w(nullptr, paths());
        w.launch(Media::saturn, false, "", false, false);
        wait_end(w);
        EXPECT_EQ(w.error, c.error);
        EXPECT_EQ(read_file(data() / "last-game.log"), c.stderr_text);
    }
}

TEST_F(Launch, a_recording_is_kept_or_its_empty_folder_removed) {
    install_saturn();
    fs::create_directories(data() / "replays" / "run1");
    const std::string replay = (data() / "replays" / "run1" / "run1.oqr").string();
    {
        std::ofstream(bin() / "touch") << replay;
        setup::Wizard w(nullptr, paths());
        w.launch(Media::saturn, false, replay, true, false);
        wait_end(w);
        EXPECT_EQ(w.status, "Recording saved. Play it here or export a copy.");
        EXPECT_EQ(w.selected_replay, replay);
        EXPECT_EQ(w.game_replay, "");
        EXPECT_EQ(ran()[10], "--record-replay");
    }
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
    setup::Wizard w(nullptr, paths());
    std::ofstream(bin() / "stderr") << "";
    w.launch(Media::saturn, false, "", false, false);
    std::ofstream(data() / "settings.ini") << "[game]\nlanguage = english\n";
    wait_end(w);
    EXPECT_EQ(w.preferences.get("game", "language", ""), "english");
}

} // namespace
