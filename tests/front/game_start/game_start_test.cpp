/*
 * Checks the work done on the command line before a game starts: finding a disc, turning replay
 * options into forced settings, and choosing the ship folder. The replay and ship code keeps its
 * results in globals, so the fixture resets several of them and makes an empty temporary folder
 * before a test. A shared helper runs the replay layer and folds both outcomes, finished words or
 * a thrown error, into one word list that tables can compare. Table tests call SetUp again inside
 * their loops, because a row would otherwise start with the mode and files left by the row before.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/front/game_start.h"
#include "runtime/front/roster_files.h"
#include "runtime/tools/replay/replay.h"

namespace fs = std::filesystem;

namespace {

// Gives a test its own folder and a replay state of "no replay, empty tape, no ship folder", on
// which the checks of mode and library depend.
class GameStart : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests inside one process
        // share the path, so the folder is emptied first.
        dir = fs::temp_directory_path() / ("front-start-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The ship folder's default comes from the per-user folder: keep it here.
        setenv("HOME", dir.c_str(), 1);
        // The default ship folder test expects its path to begin with this data folder, so the
        // variable must be set before prepare runs.
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        // These are globals of the code under test. A mode of 1 or 2 left by an earlier run would
        // make the next check of mode meaningless.
        ostrel_replay::mode = 0;
        ostrel_replay::tape = {};
        roster::library.clear();
        roster::available = false;
    }
    void TearDown() override {
        // The mode outlives the fixture, so it is put back to 0 for whatever runs next in the same
        // program.
        ostrel_replay::mode = 0;
        fs::remove_all(dir);
    }

    // Runs the replay layer on words (the program name first is added) and
    // returns the finished words, or the error's text behind "!".
    std::vector<std::string> prepare(std::vector<std::string> words, bool arcade = false, bool legacy = false,
                                     bool accurate = true) {
        words.insert(words.begin(), "OstrelQuindle");
        // The argument list holds raw pointers into these strings, so store must not be changed
        // from here until the result has been copied out.
        store = words;
        std::vector<char*> args;
        for (auto& w : store) args.push_back(w.data());
        try {
            // The vector is edited in place: replay options are taken out and forced ones
            // appended. It goes in without a closing null pointer.
            ostrel_replay::prepare_run(args, arcade, legacy, accurate);
        } catch (const std::exception& e) {
            // An error comes back as a single word, which lets a table state a refusal and a
            // success in the same field.
            return {std::string("!") + e.what()};
        }
        // The list must end in a null pointer, as a C argument vector does; the loop below counts
        // on it when it stops one short.
        EXPECT_EQ(args.back(), nullptr);
        std::vector<std::string> out;
        // Leaves out the program name at the front and the null at the end. With name, --cue, g
        // and null the size is 4, so i takes 1 and 2.
        for (size_t i = 1; i + 1 < args.size(); ++i) out.push_back(args[i]);
        return out;
    }

    fs::path dir;
    // Owns the characters behind the argument pointers and is replaced by the next call to
    // prepare.
    std::vector<std::string> store;
};

using Words = std::vector<std::string>;

TEST_F(GameStart, disc_search_prefers_the_disc_folder_then_the_location_file) {
    EXPECT_TRUE(find_disc(dir).empty());
    fs::path elsewhere = dir / "elsewhere.cue";
    std::ofstream(elsewhere) << "FILE\n";
    std::ofstream(dir / "disc-location.txt") << elsewhere.string() << "\nignored\n";
    EXPECT_EQ(find_disc(dir), elsewhere);
    // Opening the file again truncates it, so it now names only a path that does not exist, and
    // the search must come back empty instead of returning that path.
    std::ofstream(dir / "disc-location.txt") << (dir / "gone.cue").string() << "\n";
    EXPECT_TRUE(find_disc(dir).empty());
    // The location file still points at the missing gone.cue, so this result can come only from
    // the disc folder.
    fs::create_directories(dir / "disc");
    std::ofstream(dir / "disc" / "game.cue") << "FILE\n";
    EXPECT_EQ(find_disc(dir), dir / "disc" / "game.cue");
}

// The same --trace that is refused beside a recording passes here, since the restrictions apply
// only when a replay option is present.
TEST_F(GameStart, a_run_without_replay_passes_its_words_on) {
    EXPECT_EQ(prepare({"--cue", "g.cue", "--trace"}), (Words{"--cue", "g.cue", "--trace"}));
    EXPECT_EQ(ostrel_replay::mode, 0);
}

TEST_F(GameStart, replay_option_rules) {
    const std::string fixed_clock = ostrel_replay::kReplayClock;
    struct Case {
        const char* what;
        Words args;
        Words result;  // or {"!" + error}
        // Rows that leave this out get the original drive timing; only the fast drive row sets it
        // to false.
        bool accurate = true;
    };
    // Accepted rows lose the replay option with its file, keep the user's other words in order,
    // and gain the forced words at the end. The last --vblanks is the smaller of the user's number
    // and 1296000, which is 6 hours x 3600 seconds x 60. So 3600 stays 3600, 5000000 becomes
    // 1296000, and 0 counts as no limit of the user's own.
    const Case cases[] = {
        {"recording keeps the six-hour limit", {"--cue", "g", "--record-replay", "r.oqr", "--vblanks", "0"},
         {"--cue", "g", "--vblanks", "0", "--save", "-", "--clock", fixed_clock, "--vblanks", "1296000"}},
        {"a larger --vblanks does not raise it", {"--record-replay", "r.oqr", "--vblanks", "5000000"},
         {"--vblanks", "5000000", "--save", "-", "--clock", fixed_clock, "--vblanks", "1296000"}},
        {"a smaller --vblanks lowers it", {"--record-replay", "r.oqr", "--vblanks", "3600"},
         {"--vblanks", "3600", "--save", "-", "--clock", fixed_clock, "--vblanks", "3600"}},
        {"the forced save comes last", {"--save", "mine.bin", "--record-replay", "r.oqr", "--headless"},
         {"--save", "mine.bin", "--headless", "--save", "-", "--clock", fixed_clock, "--vblanks", "1296000"}},
        {"recording takes input", {"--record-replay", "r.oqr", "--input", "1:A", "--virtual-input", "v"},
         {"--input", "1:A", "--virtual-input", "v", "--save", "-", "--clock", fixed_clock, "--vblanks", "1296000"}},
        {"two replay actions", {"--record-replay", "a", "--play-replay", "b"}, {"!Choose one replay action and file."}},
        {"replay action without a file", {"--cue", "g", "--play-replay"}, {"!Choose one replay action and file."}},
        {"fast drive", {"--record-replay", "a"}, {"!Replays require the original drive timing."}, false},
        {"an option that changes the run", {"--record-replay", "a", "--trace"}, {"!Unsupported replay option: --trace"}},
        {"a value option as the last word", {"--record-replay", "a", "--out"}, {"!Unsupported replay option: --out"}},
        {"playback takes no --vblanks", {"--play-replay", "p.oqr", "--vblanks", "10"},
         {"!Unsupported replay option: --vblanks"}},
        {"cheats only in the Saturn Ilvo conversion", {"--record-replay", "a", "--cheat", "x"},
         {"!Unsupported replay option: --cheat"}},
        {"recording takes no progress file", {"--record-replay", "a", "--progress", "p"},
         {"!Unsupported replay option: --progress"}},
        {"a --vblanks that is not a number", {"--record-replay", "a", "--vblanks", "ten"},
         {"!The --vblanks value ten is not a number."}},
        {"ship folder without a folder", {"--cue", "g", "--ship-library"}, {"!Missing imported PS1 ship folder."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Accepted rows leave the mode set, so the state is reset for each row on top of the
        // fixture's own call.
        SetUp();
        EXPECT_EQ(prepare(k.args, false, false, k.accurate), k.result);
    }
}

// The recording is written once the run ends, so a destination it cannot
// take is refused as soon as the option is read: before the other words are
// looked at, and before the run.
TEST_F(GameStart, a_recording_it_could_not_write_is_refused_when_the_option_is_read) {
    const std::string lead = "!The replay cannot be recorded: ";
    const auto unwritable = [&](const fs::path& folder) {
        return lead + "the folder " + folder.string() + " does not exist or cannot be written.";
    };
    struct Case {
        const char* what;
        fs::path file;
        std::string refusal; // empty: taken
    };
    // The paths are built once, before the loop. They stay valid because SetUp recreates the
    // folder under the same name.
    const Case cases[] = {
        {"a folder that exists", dir / "r.oqr", ""},
        {"the working folder", "r.oqr", ""},
        {"a folder that does not exist", dir / "missing" / "r.oqr", unwritable(dir / "missing")},
        {"a file where the folder should be", dir / "plain-file" / "r.oqr", unwritable(dir / "plain-file")},
        {"an existing folder as the file", dir / "a-folder",
         lead + (dir / "a-folder").string() + " is a folder."},
        {"an existing folder named with a slash", dir / "a-folder/",
         lead + (dir / "a-folder/").string() + " is a folder."},
        {"no name at all", "", lead + "\"\" names no file."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // This empties the folder, so the plain file and the subfolder that some rows need have to
        // be made after it.
        SetUp();
        std::ofstream(dir / "plain-file") << "x";
        fs::create_directories(dir / "a-folder");
        const Words result = prepare({"--record-replay", k.file.string()});
        if (k.refusal.empty()) {
            EXPECT_EQ(ostrel_replay::mode, 1);
            // A refusal is exactly one word, while an accepted recording has the forced save,
            // clock and limit words.
            EXPECT_NE(result.size(), 1u);
            // Drive timing is checked after the option is read.
            SetUp();
            // The same destination now fails for the drive timing, which shows that the file
            // itself passed its check.
            EXPECT_EQ(prepare({"--record-replay", k.file.string()}, false, false, false),
                      (Words{"!Replays require the original drive timing."}));
            continue;
        }
        EXPECT_EQ(result, (Words{k.refusal}));
        SetUp();
        fs::create_directories(dir / "a-folder");
        std::ofstream(dir / "plain-file") << "x";
        // Adds two more reasons to refuse, --trace and the fast drive. The destination error must
        // still be the one reported, which pins the order of the checks.
        EXPECT_EQ(prepare({"--record-replay", k.file.string(), "--trace"}, false, false, false),
                  (Words{k.refusal}));
    }
}

TEST_F(GameStart, recording_marks_the_tape_with_the_edition) {
    prepare({"--record-replay", (dir / "r.oqr").string()}, true, true);
    EXPECT_EQ(ostrel_replay::mode, 1);
    EXPECT_EQ(ostrel_replay::destination, dir / "r.oqr");
    EXPECT_TRUE(ostrel_replay::tape.arcade);
    EXPECT_TRUE(ostrel_replay::tape.legacy);
    EXPECT_FALSE(ostrel_replay::tape.enhanced);
}

// The forced limit is the tape's own duration, 4321, and not the recording limit. Playback also
// lets --progress through, which recording refuses.
TEST_F(GameStart, playback_runs_for_the_tape_and_checks_its_edition) {
    ostrel_replay::Tape tape;
    tape.duration = 4321;
    tape.changes = {{0, 0x8000, 0, false}};
    fs::path file = dir / "p.oqr";
    ostrel_replay::write(file, tape);
    const std::string fixed_clock = ostrel_replay::kReplayClock;
    EXPECT_EQ(prepare({"--cue", "g", "--play-replay", file.string(), "--progress", "pr"}),
              (Words{"--cue", "g", "--progress", "pr", "--save", "-", "--clock", fixed_clock, "--vblanks", "4321"}));
    EXPECT_EQ(ostrel_replay::mode, 2);
    EXPECT_EQ(ostrel_replay::tape, tape);

    SetUp();
    // SetUp deleted the folder together with the tape, so it is written again before the run with
    // the other edition.
    ostrel_replay::write(file, tape);
    EXPECT_EQ(prepare({"--play-replay", file.string()}, true),
              (Words{"!This replay needs the matching edition and Ilvo ship setting."}));

    SetUp();
    // SetUp has left roster::available false, so a tape that needs the fourth ship is refused with
    // a request to import.
    tape.fourth_ship = true;
    ostrel_replay::write(file, tape);
    EXPECT_EQ(prepare({"--play-replay", file.string()}),
              (Words{"!Import your PS1 disc on the Experimental tab to watch this Ilvo replay."}));
}

// One pass takes out only the first --ship-library and its folder; a second one stays in the list
// as ordinary words.
TEST_F(GameStart, ship_folder_first_use_is_taken_and_removed) {
    EXPECT_EQ(prepare({"--ship-library", "ships", "--cue", "g", "--ship-library", "more"}),
              (Words{"--cue", "g", "--ship-library", "more"}));
    // The relative name is resolved against the working directory, and the folder need not exist
    // for that.
    EXPECT_EQ(roster::library, fs::absolute("ships"));
}

TEST_F(GameStart, default_ship_folder_is_in_the_per_user_folder_unless_legacy) {
    prepare({"--cue", "g"});
    EXPECT_EQ(roster::library.filename(), "ps1-ilvo");
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(roster::library.string().rfind((dir / "data").string(), 0), 0u);

    // Without this reset the folder set by the first run would still be there, and the check for
    // an empty one would say nothing about legacy.
    SetUp();
    prepare({"--cue", "g"}, false, true);
    EXPECT_TRUE(roster::library.empty());
    EXPECT_TRUE(roster::legacy);
}

}  // namespace
