/*
 * These tests cover the ostrel_session functions that edit a command line, build the other game's
 * line and replace the running process. The lines and the relaunch hook are globals of that
 * namespace that outlive a test, so tests that depend on them assign them first. Pure edits are
 * checked through tables of before and after lines, and the search for the other game runs against
 * a temporary folder tree. Successful replacement is checked in a forked child, which becomes the
 * helper program and reports its arguments and open descriptors through a pipe.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/front/session.h"

namespace fs = std::filesystem;
using Line = std::vector<std::string>;

namespace {

void touch(const fs::path& p) {
    // The stream below creates no folders, so the parents must exist first.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST(Session, fresh_boot_drops_one_shot_options_with_their_values) {
    struct Case {
        Line before, after;
    };
    // The last case fixes how repeats are treated: one call takes out the first --state-in with
    // its value "a" and leaves the second pair in place. In the --resume case the option has no
    // value after it, so the word is kept.
    const Case cases[] = {
        {{"p", "--cue", "g.cue", "--record-replay", "r.oqr", "--state-in", "s", "--scale", "2"},
         {"p", "--cue", "g.cue", "--scale", "2"}},
        {{"p", "--record-input", "i", "--resume", "100", "--resume-label", "L"}, {"p"}},
        {{"p", "--cue", "g", "--resume"}, {"p", "--cue", "g", "--resume"}},  // last word stays
        {{"--state-in", "s"}, {"--state-in", "s"}},                          // index 0 is the program
        {{"p", "--state-in", "a", "--state-in", "b"}, {"p", "--state-in", "b"}},
    };
    for (const Case& k : cases) {
        Line line = k.before;
        ostrel_session::fresh_boot(line);
        EXPECT_EQ(line, k.after);
    }
}

TEST(Session, change_game_edits_the_lines_for_each_action) {
    struct Case {
        const char* what;
        int action;
        bool arcade;
        Line current, other;
        Line new_current, new_other;
    };
    // Action 80 cleans the current line, 81 also swaps it with the other, and 82 depends on the
    // arcade flag. From Saturn, 82 swaps the lines, adds --enhanced and turns /f/stv.eep into
    // /f/enhanced.eep; from the arcade it toggles --enhanced in the current line and leaves the
    // other alone. With no arcade line, 82 leaves current empty, the state in which replace_game
    // returns 2.
    const Case cases[] = {
        {"restart", 80, false, {"q", "--cue", "g", "--state-in", "s"}, {"a"}, {"q", "--cue", "g"}, {"a"}},
        {"switch", 81, false, {"q", "--cue", "g", "--record-replay", "r"}, {"a", "--cartridge", "c"},
         {"a", "--cartridge", "c"}, {"q", "--cue", "g"}},
        {"Saturn to Enhanced", 82, false, {"q", "--cue", "g"}, {"a", "--cartridge", "c", "--save", "/f/stv.eep"},
         {"a", "--cartridge", "c", "--save", "/f/enhanced.eep", "--enhanced"}, {"q", "--cue", "g"}},
        {"Enhanced back to the arcade", 82, true,
         {"a", "--enhanced", "--ilvo", "--play-replay", "x.oqr", "--save", "/f/enhanced.eep"}, {"q"},
         {"a", "--save", "/f/stv.eep"}, {"q"}},
        {"arcade to Enhanced keeps a run-local save", 82, true, {"a", "--save", "-"}, {},
         {"a", "--save", "-", "--enhanced"}, {}},
        {"no arcade line", 82, false, {"q", "--cue", "g"}, {}, {}, {"q", "--cue", "g"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ostrel_session::current = k.current;
        ostrel_session::other = k.other;
        ostrel_session::change_game(k.action, k.arcade);
        EXPECT_EQ(ostrel_session::current, k.new_current);
        EXPECT_EQ(ostrel_session::other, k.new_other);
    }
}

// Paths compare element by element, and a trailing slash counts as an extra empty element. The
// third case therefore needs both the "." and the final slash removed to equal /opt/game/bin.
TEST(Session, program_directory_of_a_bundle_is_its_program_folder) {
    EXPECT_EQ(ostrel_session::program_directory("/A.app/Contents/Resources/"), fs::path("/A.app/Contents/MacOS"));
    EXPECT_EQ(ostrel_session::program_directory("/A.app/Contents/Resources"), fs::path("/A.app/Contents/MacOS"));
    EXPECT_EQ(ostrel_session::program_directory("/opt/game/./bin/"), fs::path("/opt/game/bin"));
}

class OtherGame : public testing::Test {
protected:
    // The process id keeps test processes running at the same time apart, and the removal clears
    // anything left under a reused id. Only the first game's program is created here; each test
    // adds the arcade files it needs.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("front-other-" + std::to_string(getpid()));
        fs::remove_all(dir);
        touch(dir / "bin" / "OstrelQuindle");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(OtherGame, carries_settings_ship_folder_scale_fullscreen_and_save) {
    touch(dir / "bin" / "OstrelQuindleSTV");
    touch(dir / "stv" / "cartridge.bin");
    Line line = {(dir / "bin" / "OstrelQuindle").string(), "--cue", (dir / "disc" / "game.cue").string(),
                 "--settings", "s.ini", "--scale", "2", "--ship-library", "", "--fullscreen",
                 "--save", (dir / "saves" / "backup.bin").string()};
    // The disc's --cue is not carried over; the cartridge comes from the stv folder beside bin.
    // The save stays in its folder but changes name, from saves/backup.bin to saves/stv.eep.
    EXPECT_EQ(ostrel_session::other_game(line, false, dir / "bin"),
              (Line{(dir / "bin" / "OstrelQuindleSTV").string(), "--cartridge", (dir / "stv" / "cartridge.bin").string(),
                    "--settings", "s.ini", "--scale", "2", "--fullscreen", "--save",
                    (dir / "saves" / "stv.eep").string()}));
    // The last word is the value of --save. "-" names no file, so it must pass through without
    // being turned into a path.
    line.back() = "-";
    EXPECT_EQ(ostrel_session::other_game(line, false, dir / "bin").back(), "-");
}

TEST_F(OtherGame, finds_the_program_in_a_fallback_folder_and_the_data_through_the_location_file) {
    touch(dir / "stv" / "OstrelQuindleSTV");
    fs::path cartridge = dir / "elsewhere" / "cart.bin";
    touch(cartridge);
    // The touch of the program above has already made the stv folder this stream needs. The
    // temporary stream closes at the end of the statement, so the text is on disk before
    // other_game reads it, and the newline must not end up in the expected path.
    std::ofstream(dir / "stv" / "stv-location.txt") << cartridge.string() << "\n";
    EXPECT_EQ(ostrel_session::other_game({(dir / "bin" / "OstrelQuindle").string()}, false, dir / "bin"),
              (Line{(dir / "stv" / "OstrelQuindleSTV").string(), "--cartridge", cartridge.string()}));
}

TEST_F(OtherGame, not_installed_gives_an_empty_line) {
    Line line = {(dir / "bin" / "OstrelQuindle").string()};
    EXPECT_TRUE(ostrel_session::other_game(line, false, dir / "bin").empty());  // no program
    touch(dir / "bin" / "OstrelQuindleSTV");
    EXPECT_TRUE(ostrel_session::other_game(line, false, dir / "bin").empty());  // no cartridge
}

TEST(Session, headless_runs_install_no_relaunch) {
    // Known values are set first, so the checks below show that supervise left them alone rather
    // than what an earlier test stored.
    ostrel_session::relaunch = nullptr;
    ostrel_session::other.clear();
    ostrel_session::other_installed = false;
    std::string a0 = "/nowhere/OstrelQuindle", a1 = "--cue", a2 = "g", a3 = "--headless";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    ostrel_session::supervise(4, argv, false, "/nowhere", "saturn");
    EXPECT_EQ(ostrel_session::relaunch, nullptr);
    EXPECT_FALSE(ostrel_session::other_installed);
    // The line is still recorded for a headless run, but without the --edition words that the next
    // test expects.
    EXPECT_EQ(ostrel_session::current, (Line{a0, a1, a2, a3}));
}

TEST(Session, supervise_runs_the_resolved_program_and_records_the_chosen_edition) {
    ostrel_session::resolve_self("ignored");
    // The --enhanced word in this line is what other_enhanced must reflect after supervise.
    ostrel_session::other = {"/x/OstrelQuindleSTV", "--cartridge", "c", "--enhanced"};
    std::string a0 = "OstrelQuindle", a1 = "--cue", a2 = "g";
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    ostrel_session::supervise(3, argv, false, "/nowhere", "saturn");
    EXPECT_EQ(ostrel_session::relaunch, &ostrel_session::replace_game);
    // The bare name in argv[0] gives way to the running executable's full path, and the chosen
    // edition is appended.
    EXPECT_EQ(ostrel_session::current,
              (Line{fs::read_symlink("/proc/self/exe").string(), "--cue", "g", "--edition", "saturn"}));
    EXPECT_TRUE(ostrel_session::other_installed);
    EXPECT_TRUE(ostrel_session::other_enhanced);
    ostrel_session::relaunch = nullptr;
}

// Replaces a forked child with the helper through the session and returns
// what the helper printed.
std::string relaunch_helper(const Line& current, const Line& other, int action) {
    int out[2];
    if (pipe(out) != 0) return "pipe failed";
    // Output still buffered at the fork would be copied into the child, where a flush would send
    // it down the pipe and into the compared text.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(out[1], 1);
        // dup2 leaves close-on-exec off on the new descriptor, so 7 and 9 would both survive an
        // exec unless the session closes them.
        dup2(null, 7);  // the agent channel's slot
        dup2(null, 9);  // a stray descriptor
        ostrel_session::current = current;
        ostrel_session::other = other;
        ostrel_session::current_arcade = false;
        ostrel_session::replace_game(action);
        // Reached only if replace_game returns. _exit keeps the child from carrying on with the
        // parent's tests, and 99 fails the status check below.
        _exit(99);
    }
    // While the parent holds a write end, read never reports the end of the data and the loop
    // below would hang.
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    // Waiting comes after reading to the end, since a child blocked on a full pipe would never
    // exit.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    return text;
}

TEST(Session, relaunch_passes_the_lines_and_keeps_only_standard_and_agent_descriptors) {
    const std::string helper = EXEC_HELPER;
    struct Case {
        const char* what;
        Line current;
        std::string expected;
    };
    // In the first case action 80 drops --record-replay with r.oqr, and the other line follows
    // --return-game. The helper then lists 0 1 2 7: the agent's descriptor is kept and the stray 9
    // is gone.
    const Case cases[] = {
        {"restart with an agent",
         {helper, "--cue", "g.cue", "--record-replay", "r.oqr", "--agent", "7", "--scale", "2"},
         helper +
             "\n--cue\ng.cue\n--agent\n7\n--scale\n2\n--return-game\n/x/STV\n--cartridge\nc\nfds 0 1 2 7\n"},
        {"no agent",
         {helper, "--cue", "g.cue"},
         helper + "\n--cue\ng.cue\n--return-game\n/x/STV\n--cartridge\nc\nfds 0 1 2\n"},
        {"an agent value that is no number keeps nothing",
         {helper, "--agent", "7x"},
         helper + "\n--agent\n7x\n--return-game\n/x/STV\n--cartridge\nc\nfds 0 1 2\n"},
        {"an agent value with a sign, read as the run reads it",
         {helper, "--agent", "+7"},
         helper + "\n--agent\n+7\n--return-game\n/x/STV\n--cartridge\nc\nfds 0 1 2 7\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(relaunch_helper(k.current, {"/x/STV", "--cartridge", "c"}, 80), k.expected);
    }
}

// The descriptor the hand-over keeps is the one the run takes: the same
// reading of the number, a value the run refuses keeping none.
TEST(Session, the_agent_descriptor_is_read_as_the_run_reads_it) {
    struct Case {
        Line line;
        int descriptor;
    };
    // -1 stands for no descriptor, so "-1" and "-2" give the same result while "-0" is a valid 0.
    // 2147483648 is one more than a 32-bit int holds and is refused, as are a leading space and
    // trailing letters.
    const Case cases[] = {
        {{"p", "--agent", "9"}, 9},
        {{"p", "--agent", "+9"}, 9},
        {{"p", "--agent", "0000000009"}, 9},
        {{"p", "--agent", "-0"}, 0},
        {{"p", "--agent", "-1"}, -1},
        {{"p", "--agent", "-2"}, -1},
        {{"p", "--agent", " 9"}, -1},
        {{"p", "--agent", "9x"}, -1},
        {{"p", "--agent", ""}, -1},
        {{"p", "--agent", "2147483648"}, -1},
        {{"p", "--agent", "3", "--agent", "+4"}, 4}, // the last one counts
        {{"p", "--agent"}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.line));
        EXPECT_EQ(ostrel_session::agent_descriptor(k.line), k.descriptor);
    }
}

TEST(Session, a_failed_replacement_reports_and_returns_2) {
    ostrel_session::current = {"/nonexistent/OstrelQuindle", "--cue", "g"};
    ostrel_session::other.clear();
    testing::internal::CaptureStderr();
    // This runs in the test process itself, which works only because the path does not exist: a
    // successful replacement would end the test program here.
    int status = ostrel_session::replace_game(80);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not restart Ostrel Quindle: No such file or directory\n");
    EXPECT_EQ(status, 2);

    ostrel_session::current.clear();
    ostrel_session::other.clear();
    EXPECT_EQ(ostrel_session::replace_game(82), 2);  // no arcade line to switch to
}

}  // namespace
