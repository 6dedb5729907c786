#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/tools/replay/replay.h"
#include "runtime/tools/state_dump.h"
#include "tests/fuzz/state/state_seed.h"
#include "tests/support/read_file.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The media library's refusal of the folder "collection" of the run's folder, which is not there.
const std::string kNoMedia = "media library collection: there is no such folder\n";

struct Result {
    int status;
    std::string err, out;
};

// Runs the program in a scratch folder that is also its HOME, so no run
// touches the real user folder.
class Program : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("front-program-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The line of a program that finds no game data of its own: what to import,
    // and how to play what setup imported, which lies in setup's data folder of
    // the run's user folder.
    std::string no_data(bool arcade) const {
        const fs::path setup = dir / "data" / "Ostrel Quindle" / "Rarazede";
        const std::string play =
            " Setup plays the data it imports from its Play page; to play it here, pass ";
        if (arcade)
            return "OstrelQuindleSTV: Import minkobar.zip and stvbios.zip with setup." + play +
                   "--cartridge '" + (setup / "stv/cartridge.bin").string() + "'.\n";
        return "saturn: Ostrel Quindle needs the Japanese Rev A disc. Import it with setup or pass --cue "
               "followed by its path." +
               play + "--cue '" + (setup / "disc/game.cue").string() + "'.\n";
    }

    Result run(const std::vector<std::string>& words, bool with_program_name = true,
               const char* program = OSTREL_PROGRAM, const std::vector<std::string>& extra_env = {}) {
        std::vector<std::string> args;
        if (with_program_name) args.push_back(program);
        args.insert(args.end(), words.begin(), words.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string home = "HOME=" + dir.string(), xdg = "XDG_DATA_HOME=" + (dir / "data").string();
        std::vector<std::string> env = {home, xdg, "SDL_AUDIO_DRIVER=dummy"};
        env.insert(env.end(), extra_env.begin(), extra_env.end());
        // getenv takes the first of two entries, so a test's driver replaces the dummy one.
        bool video_given = false;
        for (const std::string& e : extra_env)
            video_given = video_given || e.rfind("SDL_VIDEO_DRIVER=", 0) == 0;
        if (!video_given) env.push_back("SDL_VIDEO_DRIVER=dummy");
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        fs::path err = dir / "stderr.txt", out = dir / "stdout.txt";
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(97);
            int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(o, 1);
            dup2(e, 2);
            for (int fd : {e, o, null})
                if (fd > 2) close(fd);
            for (auto [from, to] : descriptors)
                dup2(from, to);
            // Nothing else of the test's reaches the program, whose own first
            // descriptors are then 3 and up.
            std::vector<unsigned> kept;
            for (auto [from, to] : descriptors)
                kept.push_back(unsigned(to));
            std::sort(kept.begin(), kept.end());
            unsigned lowest = 3;
            for (unsigned k : kept) {
                if (k > lowest) close_range(lowest, k - 1, 0);
                lowest = std::max(lowest, k + 1);
            }
            close_range(lowest, ~0u, 0);
            execve(program, argv.data(), envp.data());
            _exit(98);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(err), read_file(out)};
    }

    // A Saturn replay and an arcade one, and a text that is neither, in the run's folder.
    void write_replays() {
        ostrel_replay::Tape tape;
        tape.duration = 60;
        ostrel_replay::write(dir / "p.oqr", tape);
        tape.arcade = true;
        ostrel_replay::write(dir / "arcade.oqr", tape);
        std::ofstream(dir / "text.oqr") << "not a replay";
    }

    fs::path dir;
    // Descriptors the program starts with beside the standard ones: each
    // pair's first one, under the number of its second.
    std::vector<std::pair<int, int>> descriptors;
};

const std::string kEditions = "saturn, saturn-ilvo, stv, stv-ilvo, enhanced or media\n";

TEST_F(Program, start_up_messages_and_exit_codes) {
    const std::string usage_start = "usage: saturn --cue GAME.cue [--out DIR]";
    const std::string bogus = "saturn: there is no option --bogus\n" + usage_start;
    struct Case {
        std::vector<std::string> args;
        std::string message; // the whole of standard error
        int status = 2;
        bool prefix = false; // message is only the start of standard error
    };
    const Case cases[] = {
        {{"--headless"}, no_data(false)},
        // Not the media library shortcut: the run's words, read before the disc is looked for.
        {{"--media-library", "collection", "more"},
         "saturn: there is no option --media-library\n" + usage_start,
         2,
         true},
        {{"--bogus"}, bogus, 2, true},
        {{"-h"}, "saturn: there is no option -h\n" + usage_start, 2, true},
        {{"--headless", "--input", "5"}, "saturn: --input: 5 is not VBLANK:BUTTONS\n"},
        {{"--edition", "saturn-ilvo", "--bogus"}, bogus, 2, true},
        {{"--record-replay", "r.oqr", "--bogus"}, bogus, 2, true},
        {{"--cue", "g.cue", "--bogus"}, bogus, 2, true},
        {{"--bogus", "--cue", "g.cue"}, bogus, 2, true},
        {{"--cue"}, "saturn: --cue needs a value after it\n" + usage_start, 2, true},
        {{"--cue", "g.cue", "--agent", "abc"}, "saturn: --agent needs a number, not abc\n"},
        {{"--cue", "g.cue", "--tasks", "1"}, "saturn: --tasks SETJMP:LONGJMP, not 1\n"},
        {{"--cue", "g.cue", "--hook", "6010000:r16=1"}, "saturn: --hook ADDR:rN=VALUE, not 6010000:r16=1\n"},
        {{"--cue", "g.cue", "--clock", "2000-13-01T00:00:00"},
         "saturn: --clock YYYY-MM-DDTHH:MM:SS[.fraction], not 2000-13-01T00:00:00\n"},
        {{"--cue", "g.cue", "--sync", "0"},
         "saturn: --sync needs --session, and neither --modem nor --realtime; --sync-pads is 0 to 12, "
         "--sync-delay 0 "
         "to 30, 0 only with --sync-ahead, and --sync-ahead 0 to 15\n"},
        {{"--edition"}, "saturn: --edition needs a name, such as saturn or stv.\n"},
        {{"--edition", "Stv"}, "saturn: --edition Stv: " + kEditions},
        {{"--edition", "saturn", "--edition", "nope"}, "saturn: --edition nope: " + kEditions},
        {{"--edition", "saturn-ilvo"}, "The Saturn Ilvo conversion is missing from this package.\n"},
        {{"--edition", "saturn"}, no_data(false)},
        {{"--edition", "media"},
         "saturn: media library " + (fs::canonical(OSTREL_PROGRAM).parent_path() / "collection").string() +
             ": there is no such folder\n"},
        {{"--media-library", "collection"}, "saturn: " + kNoMedia},
        {{"--media-library", "text.oqr"}, "saturn: media library text.oqr: it is not a folder\n"},
        {{"--media-library", "."},
         "saturn: media library .: it has no index.tsv; prepare the collection and its index.tsv first\n"},
        // A port is the number the peer is told, not that number modulo 65536 or any free one.
        {{"--cue", "g.cue", "--modem", "listen=99999"},
         "saturn: --modem listen=99999: listen= takes a PORT from 0 to 65535, not 99999\n"},
        {{"--headless", "--modem", "listen="},
         "saturn: --modem listen=: listen= takes a PORT from 0 to 65535, not \"\"\n"},
        {{"--cue", "g.cue", "--modem", "dial=peer:65536"},
         "saturn: --modem dial=peer:65536: dial= takes HOST:PORT with a PORT from 1 to 65535, not "
         "peer:65536\n"},
        // Replay runs: the option rules, each refusal naming the option and its file.
        {{"--cue", "g.cue", "--play-replay"}, "saturn: --play-replay needs a file after it\n"},
        {{"--cue", "g.cue", "--record-replay"}, "saturn: --record-replay needs a file after it\n"},
        {{"--cue", "g.cue", "--record-replay", "a.oqr", "--play-replay", "b.oqr"},
         "saturn: --play-replay b.oqr: Choose one replay action and file.\n"},
        {{"--cue", "g.cue", "--fast-drive", "--record-replay", "a.oqr"},
         "saturn: --record-replay a.oqr: Replays require the original drive timing.\n"},
        {{"--cue", "g.cue", "--record-replay", "a.oqr", "--trace"},
         "saturn: --record-replay a.oqr: Unsupported replay option: --trace\n"},
        {{"--cue", "g.cue", "--play-replay", "p.oqr", "--vblanks", "10"},
         "saturn: --play-replay p.oqr: Unsupported replay option: --vblanks\n"},
        {{"--cue", "g.cue", "--play-replay", "arcade.oqr"},
         "saturn: --play-replay arcade.oqr: This replay needs the matching edition and Ilvo ship setting.\n"},
        {{"--cue", "g.cue", "--ship-library"}, "saturn: --ship-library needs a folder after it\n"},
        {{"--cue", "g.cue", "--record-replay", "."},
         "saturn: --record-replay .: The replay cannot be recorded: . is a folder.\n"},
        {{"--cue", "g.cue", "--record-replay", ""},
         "saturn: --record-replay \"\": The replay cannot be recorded: \"\" names no file.\n"},
        // With no disc imported: the replay words are read before the disc is looked for.
        {{"--headless", "--record-replay", ""},
         "saturn: --record-replay \"\": The replay cannot be recorded: \"\" names no file.\n"},
        {{"--headless", "--record-replay", "none/r.oqr"},
         "saturn: --record-replay none/r.oqr: The replay cannot be recorded: the folder none does not exist "
         "or "
         "cannot be written.\n"},
        {{"--headless", "--play-replay", "missing.oqr"},
         "saturn: --play-replay: cannot read missing.oqr: no such file\n"},
        {{"--headless", "--play-replay", "text.oqr"},
         "saturn: --play-replay text.oqr: Invalid replay file size.\n"},
        {{"--headless", "--ship-library"}, "saturn: --ship-library needs a folder after it\n"},
        // The state options are read with the others, before the machine starts.
        {{"--cue", "g.cue", "--state-at", "5o0"}, "saturn: --state-at 5o0 is not a VBlank number\n"},
        {{"--cue", "g.cue", "--rewind", "600:300"},
         "saturn: --rewind 600:300 goes back at AT to FROM, so AT must be after FROM\n"},
        {{"--cue", "g.cue", "--state-in", "none.oqs"},
         "saturn: state none.oqs: cannot open it (No such file or directory)\n"},
        // With no disc imported: the state is part of the command line, read before the disc is looked for.
        {{"--headless", "--state-in", "none.oqs"},
         "saturn: state none.oqs: cannot open it (No such file or directory)\n"},
        // Words behind --return-game are the other edition's, so its --help is not this one's.
        {{"--headless", "--return-game", "--help"}, no_data(false)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.args));
        write_replays();
        Result r = run(k.args);
        EXPECT_EQ(r.status, k.status);
        if (k.prefix) {
            EXPECT_EQ(r.err.substr(0, k.message.size()), k.message);
        } else {
            EXPECT_EQ(r.err, k.message);
        }
    }
}

// Values that once stopped a started machine with a register dump, or were
// taken and lost: one line naming the option and the value, before the run,
// beginning with the program's own name.
TEST_F(Program, a_bad_option_value_is_one_line_before_the_run_in_both_programs) {
    struct Case {
        std::vector<std::string> args;
        std::string message; // behind the program's name
    };
    const Case cases[] = {
        {{"--write", "junk"}, "--write: junk is not VBLANK:ADDR=HEX"},
        {{"--cheat", "nosuch:6000000=00"}, "--cheat: no module nosuch in this build"},
        {{"--input", "@missing"}, "--input: cannot read missing: no such file"},
        {{"--progress-keep", "junk"}, "--progress-keep: junk is not ADDR:BYTES"},
        {{"--steer-again", "junk"}, "--steer-again: junk is not PROGRAM:SCRIPT"},
        {{"--video", "none/v.mkv"}, "--video: cannot write none/v.mkv: there is no folder none"},
        {{"--shot", "abc"}, "--shot: abc is not a VBlank number"},
        {{"--virtual-pads", "junk"}, "--virtual-pads junk: sdl or uinput"},
        {{"--out", "none"}, "--out: there is no folder none"},
        // An empty value is shown as one.
        {{"--out", ""}, "--out: \"\" names no folder"},
        {{"--state-at", ""}, "--state-at \"\" is not a VBlank number"},
        {{"--modem", "dial=:5"},
         "--modem dial=:5: dial= takes HOST:PORT with a HOST before the colon, not :5"},
        // Ports that the resolver would have turned into others: 99999 into 34463, an empty one into any.
        {{"--modem", "listen=65536"},
         "--modem listen=65536: listen= takes a PORT from 0 to 65535, not 65536"},
        {{"--modem", "listen="}, "--modem listen=: listen= takes a PORT from 0 to 65535, not \"\""},
        {{"--modem", "dial=peer:0"},
         "--modem dial=peer:0: dial= takes HOST:PORT with a PORT from 1 to 65535, not peer:0"},
        // Values that were once taken and told only after the images were read, or not at all.
        {{"--shot", "10,"}, "--shot: 10, has an empty entry, not a VBlank number"},
        {{"--options", "o.txt"},
         "--options o.txt: only the launcher's window reads it; add --launcher and leave "
         "out --headless"},
        {{"--input", "@script.txt"}, "--input: 20 is not VBLANK:BUTTONS"},
        {{"--record-replay", ""}, "--record-replay \"\": The replay cannot be recorded: \"\" names no file."},
        {{"--record-replay", "."}, "--record-replay .: The replay cannot be recorded: . is a folder."},
        {{"--play-replay", "missing.oqr"}, "--play-replay: cannot read missing.oqr: no such file"},
        {{"--play-replay", "."}, "--play-replay: cannot read .: it is a folder"},
    };
    // The file's own line ends do not break the refusal's line.
    std::ofstream(dir / "script.txt") << "10:A,\n20,\n30:B\n";
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.args));
        std::vector<std::string> saturn = {"--cue", "g.cue", "--headless"},
                                 arcade = {"--cartridge", "c.bin", "--headless"};
        saturn.insert(saturn.end(), k.args.begin(), k.args.end());
        arcade.insert(arcade.end(), k.args.begin(), k.args.end());
        Result r = run(saturn);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "saturn: " + k.message + "\n");
        r = run(arcade, true, OSTREL_ARCADE_PROGRAM);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "OstrelQuindleSTV: " + k.message + "\n");
    }
}

TEST_F(Program, a_state_file_that_cannot_be_loaded_is_one_line_before_the_run) {
    std::ofstream(dir / "text.oqs") << "not a state";
    std::ofstream(dir / "short.oqs") << "SATSTATE";
    fs::create_directories(dir / "folder.oqs");
    struct Case {
        const char* file;
        std::string message;
    };
    const Case cases[] = {
        {"text.oqs", "state text.oqs: not a dump\n"},
        {"short.oqs", "state short.oqs: not a dump\n"},
        {"folder.oqs", "state folder.oqs: cannot open it: it is not a file\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        Result saturn = run({"--cue", "g.cue", "--headless", "--state-in", k.file});
        EXPECT_EQ(saturn.status, 2);
        EXPECT_EQ(saturn.err, "saturn: " + k.message);
        Result no_disc = run({"--headless", "--state-in", k.file});
        EXPECT_EQ(no_disc.status, 2);
        EXPECT_EQ(no_disc.err, "saturn: " + k.message);
        Result arcade =
            run({"--cartridge", "c.bin", "--headless", "--state-in", k.file}, true, OSTREL_ARCADE_PROGRAM);
        EXPECT_EQ(arcade.status, 2);
        EXPECT_EQ(arcade.err, "OstrelQuindleSTV: " + k.message);
    }
}

// Whatever the load at the start would refuse is refused before it, in one
// line: every part is read, not only the layout of the records.
TEST_F(Program, a_state_file_whose_parts_the_load_would_refuse_is_one_line_before_the_run) {
    // The devices of this test program, never started: a dump that the game program reads whole.
    std::vector<u8> whole;
    dump(whole);
    auto payload_at = [&](const std::string& name) {
        for (const statefuzz::Record& r : statefuzz::records(whole.data(), whole.size()))
            if (r.name == name) return size_t(r.payload - whole.data());
        ADD_FAILURE() << "no part " << name;
        return size_t(0);
    };
    // The clock, after the disc's 16 bytes: 75.7 hours ahead of the sound's
    // frames, which a load puts where the clock wants them; 2^63 ns, where no
    // count of frames follows.
    std::vector<u8> clock_ahead = whole, clock_past = whole;
    const u64 hours = 272'520'000'000'000, past = u64(1) << 63;
    std::memcpy(clock_ahead.data() + payload_at("machine") + 16, &hours, 8);
    std::memcpy(clock_past.data() + payload_at("machine") + 16, &past, 8);
    std::vector<u8> cut_part(whole.begin(), whole.begin() + 12);
    for (const statefuzz::Record& r : statefuzz::records(whole.data(), whole.size()))
        statefuzz::append(cut_part, r.name, r.payload, r.name == "scsp" ? r.size / 2 : r.size, nullptr, 0);
    const std::string seed =
        read_file(std::string(OSTREL_SOURCE_DIR) + "/tests/fuzz/state/corpus/sound-and-tasks");
    ASSERT_FALSE(seed.empty());
    std::string inverted = seed;
    inverted.back() = char(~inverted.back());
    auto text = [](const std::vector<u8>& b) { return std::string(b.begin(), b.end()); };
    const std::string shorter = "a part is shorter than this build reads";
    struct Case {
        const char* file;
        std::string bytes;
        std::string message; // after "PROGRAM: state FILE: "
        bool arcade;         // the arcade program reads it the same (its own parts differ in one)
    };
    const Case cases[] = {
        {"seed.oqs", seed, shorter, true},
        {"seed-last-byte.oqs", inverted, shorter, true},
        {"cut-part.oqs", text(cut_part), shorter, true},
        {"clock-past.oqs", text(clock_past), "the sound's frame count and the machine's clock disagree",
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        std::ofstream(dir / k.file, std::ios::binary) << k.bytes;
        const std::string line = std::string("state ") + k.file + ": " + k.message + "\n";
        Result saturn = run({"--cue", "g.cue", "--headless", "--state-in", k.file});
        EXPECT_EQ(saturn.status, 2);
        EXPECT_EQ(saturn.err, "saturn: " + line);
        if (!k.arcade) continue;
        Result arcade =
            run({"--cartridge", "c.bin", "--headless", "--state-in", k.file}, true, OSTREL_ARCADE_PROGRAM);
        EXPECT_EQ(arcade.status, 2);
        EXPECT_EQ(arcade.err, "OstrelQuindleSTV: " + line);
    }
    // A run on the host's clock drives the sound by host time, not by the saved
    // clock: the check goes by the clock of the whole command line, whichever
    // comes first, and the run goes on to the disc that is not there. A clock
    // ahead of the sound is a load on either clock.
    std::ofstream(dir / "clock-ahead.oqs", std::ios::binary) << text(clock_ahead);
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--cue", "g.cue", "--headless", "--state-in", "clock-past.oqs",
                                   "--realtime"},
          std::vector<std::string>{"--realtime", "--cue", "g.cue", "--headless", "--state-in",
                                   "clock-past.oqs"},
          std::vector<std::string>{"--cue", "g.cue", "--headless", "--state-in", "clock-ahead.oqs"}}) {
        SCOPED_TRACE(testing::PrintToString(words));
        Result realtime = run(words);
        EXPECT_EQ(realtime.status, 2);
        EXPECT_EQ(realtime.err.find("saturn: state"), std::string::npos) << realtime.err;
        EXPECT_NE(realtime.err.find("cannot open the disc g.cue"), std::string::npos) << realtime.err;
    }
    // The whole dump passes, and the run goes on to the disc that is not there:
    // no disc is read before the check, so the one the dump names is not compared there.
    const char disc[] = "T-00000G  V1.000";
    std::memcpy(whole.data() + payload_at("machine"), disc, 16);
    std::ofstream(dir / "whole.oqs", std::ios::binary) << text(whole);
    Result good = run({"--cue", "g.cue", "--headless", "--state-in", "whole.oqs"});
    EXPECT_EQ(good.status, 2);
    EXPECT_EQ(good.err.find("saturn: state"), std::string::npos) << good.err;
    EXPECT_NE(good.err.find("cannot open the disc g.cue"), std::string::npos) << good.err;
}

TEST_F(Program, help_names_the_program_and_every_option_on_stdout_before_looking_for_data) {
    const std::vector<std::string> run_options = {
        "--out", "--headless", "--vblanks", "--state-in", "--rewind", "--session", "--other-disc",
        // accepted though the usage text leaves them out
        "--resume-label", "--watch-vblanks", "--interp", "--session-sever-at", "--virtual-input",
        "--virtual-pads", "--virtual-unplug",
        // read by the game start
        "--record-replay", "--play-replay", "--ship-library", "--return-game", "--media-library",
        "--choose-edition", "--choose-sega", "--choose-installed", "--ilvo", "--help"};
    struct Case {
        const char* program;
        std::vector<std::string> args;
        std::string first_line;
        std::vector<std::string> own_options;
    };
    // Where it looks for the game data without an option naming it, and where
    // setup keeps what it imports, which is not that place.
    const std::vector<std::string> saturn = {"--cue",
                                             "--edition",
                                             "--fast-drive",
                                             "--accurate-drive",
                                             "--saturn-data",
                                             "--cartridge",
                                             "disc/game.cue",
                                             "disc-location.txt",
                                             "~/.local/share/Ostrel Quindle/Rarazede"};
    const std::vector<std::string> arcade = {"--cartridge",      "--enhanced",
                                             "--saturn-data",    "stv/cartridge.bin",
                                             "stv-location.txt", "~/.local/share/Ostrel Quindle/Rarazede"};
    const std::string saturn_line = "usage: OstrelQuindle [--edition ";
    const std::string arcade_line = "usage: OstrelQuindleSTV [--ilvo]";
    const Case cases[] = {
        {OSTREL_PROGRAM, {"--help"}, saturn_line, saturn},
        {OSTREL_PROGRAM, {"--edition", "saturn", "--help"}, saturn_line, saturn}, // no disc imported
        {OSTREL_PROGRAM, {"--edition", "stv", "--help"}, saturn_line, saturn},
        {OSTREL_PROGRAM, {"--bogus", "--help"}, saturn_line, saturn},
        {OSTREL_PROGRAM, {"--cue", "missing.cue", "--help"}, saturn_line, saturn},
        {OSTREL_ARCADE_PROGRAM, {"--help"}, arcade_line, arcade},
        {OSTREL_ARCADE_PROGRAM, {"--enhanced", "--help"}, arcade_line, arcade},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.program) + " " + testing::PrintToString(k.args));
        Result r = run(k.args, true, k.program);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind(k.first_line, 0), 0u) << r.out;
        std::vector<std::string> options = run_options;
        options.insert(options.end(), k.own_options.begin(), k.own_options.end());
        for (const std::string& option : options) {
            // The whole word: "--session" is not found in "--session-lag".
            bool named = false;
            for (size_t at = r.out.find(option); at != std::string::npos && !named;
                 at = r.out.find(option, at + 1)) {
                char next = at + option.size() < r.out.size() ? r.out[at + option.size()] : ' ';
                named = next != '-' && !std::isalpha(static_cast<unsigned char>(next));
            }
            EXPECT_TRUE(named) << option << " missing from\n" << r.out;
        }
        EXPECT_EQ(r.out.find("usage: saturn"), std::string::npos)
            << "the usage's command name, not the program's";
        EXPECT_EQ(r.out.find("setup imported"), std::string::npos) << "it does not run what setup imported";
    }
}

TEST_F(Program, usage_text_is_the_whole_message_after_the_line_naming_the_word) {
    Result r = run({"--cue", "g.cue", "--nope"});
    const std::string named = "saturn: there is no option --nope\n";
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind(named, 0), 0u) << r.err;
    EXPECT_EQ(r.err.size(), named.size() + 1263u);
}

TEST_F(Program, a_missing_disc_file_is_reported_by_the_run) {
    Result r = run({"--cue", "missing.cue", "--headless"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot open the disc missing.cue\n"), std::string::npos) << r.err;
}

TEST_F(Program, words_behind_return_game_are_not_run) {
    Result r = run({"--cue", "missing.cue", "--headless", "--return-game", "--bogus"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot open the disc missing.cue\n"), std::string::npos) << r.err;
}

TEST_F(Program, ilvo_conversion_needs_its_tables_even_with_a_disc_given) {
    Result r = run({"--edition", "saturn-ilvo", "--cue", "missing.cue", "--headless"});
    EXPECT_EQ(r.err, "The Saturn Ilvo conversion is missing from this package.\n");
    EXPECT_EQ(r.status, 2);
}

// A copy of the Saturn program with no arcade program beside it: that is what
// is missing, not the player's data, which the arcade program would name.
TEST_F(Program, arcade_editions_without_the_arcade_program_say_it_is_missing) {
    const fs::path alone = dir / "alone" / "bin";
    fs::create_directories(alone);
    std::error_code linked;
    fs::create_hard_link(OSTREL_PROGRAM, alone / "OstrelQuindle", linked);
    if (linked) fs::copy_file(OSTREL_PROGRAM, alone / "OstrelQuindle");
    const std::string program = (alone / "OstrelQuindle").string();
    const std::string missing = "saturn: The arcade editions run the arcade program, and there is none at " +
                                (alone / "OstrelQuindleSTV").string() + " or " +
                                (dir / "alone" / "stv" / "OstrelQuindleSTV").string() +
                                "; build or install it there and select ST-V again.\n";
    for (const char* edition : {"stv", "stv-ilvo", "enhanced"}) {
        SCOPED_TRACE(edition);
        Result r = run({"--edition", edition, "--headless"}, true, program.c_str());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, missing);
    }
}

// The lines of the machine's start, past the command line, begin with the
// arcade program's own name too.
TEST_F(Program, arcade_program_names_itself_in_the_lines_of_the_machines_start) {
    // Images of the right sizes, which only their sizes hold to the player's.
    fs::create_directories(dir / "stv");
    std::ofstream(dir / "stv/cartridge.bin", std::ios::binary) << std::string(0x1200000, '\0');
    std::ofstream(dir / "stv/firmware.bin", std::ios::binary) << std::string(0x80000, '\0');
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string line; // a whole line of standard error
        int status;
    };
    const Case cases[] = {
        // Descriptor 0 is open on /dev/null.
        {{"--headless", "--agent", "0"},
         {},
         "OstrelQuindleSTV: --agent needs a connected stream socket; descriptor 0: it is not a socket\n",
         2},
        {{},
         {"SDL_VIDEO_DRIVER=nosuch"},
         "OstrelQuindleSTV: no window could be opened; --headless runs without one\n",
         3},
        // A ship folder that is not there is told once; the run goes on without the fourth ship.
        {{"--headless", "--ship-library", "nowhere", "--agent", "0"},
         {},
         "OstrelQuindleSTV: --ship-library nowhere: there is no such folder, so the fourth ship is not "
         "loaded\n",
         2},
        {{"--headless", "--ship-library", "stv/firmware.bin", "--agent", "0"},
         {},
         "OstrelQuindleSTV: --ship-library stv/firmware.bin: it is not a folder, so the fourth ship is not "
         "loaded\n",
         2},
        // Without a ship folder the ship is looked for beside the cartridge.
        {{"--headless", "--ilvo"},
         {},
         "OstrelQuindleSTV: --ilvo: the Ilvo ship stv/ilvo.bin is missing or damaged\n",
         2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.args));
        std::vector<std::string> words = {"--cartridge", "stv/cartridge.bin", "--save", "-"};
        words.insert(words.end(), k.args.begin(), k.args.end());
        Result r = run(words, true, OSTREL_ARCADE_PROGRAM, k.env);
        EXPECT_EQ(r.status, k.status);
        EXPECT_NE(("\n" + r.err).find("\n" + k.line), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("saturn:"), std::string::npos) << r.err;
    }
}

// The arcade editions hand the run options over to the arcade program, the
// agent's descriptor with them, under the number the option gives.
TEST_F(Program, the_agent_descriptor_goes_over_to_the_arcade_program_under_its_number) {
    int agent[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, agent), 0);
    const int number = 57;
    descriptors = {{agent[0], number}};
    // The number read as the run reads it, in each form the run takes.
    for (const char* edition : {"stv", "enhanced"})
        for (const char* value : {"57", "+57", "0000000057"}) {
            SCOPED_TRACE(std::string(edition) + " " + value);
            // Past the command line, which refuses a descriptor that is not open,
            // to the images, which the arcade program finds missing.
            Result r = run({"--edition", edition, "--headless", "--agent", value});
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, no_data(true));
        }
    // A descriptor that is not open here is refused by the arcade program.
    descriptors.clear();
    Result r = run({"--edition", "stv", "--headless", "--agent", std::to_string(number)});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "OstrelQuindleSTV: --agent needs an open descriptor or -1, not 57\n");
    close(agent[0]);
    close(agent[1]);
}

// The program's own descriptors, of which its stop signals' pipe takes the
// first two, 3 and 4, are refused as its own rather than as sockets they are
// not; the Saturn program refuses its own before the hand-over.
TEST_F(Program, an_agent_descriptor_that_is_the_programs_own_is_refused_as_such) {
    for (const char* fd : {"3", "4"}) {
        const std::string own = std::string(": --agent needs an open descriptor or -1, not ") + fd +
                                ", which is the program's own\n";
        struct Case {
            const char* program;
            std::vector<std::string> words;
            std::string err;
        };
        const Case cases[] = {
            {OSTREL_PROGRAM, {"--cue", "g.cue", "--headless", "--agent", fd}, "saturn" + own},
            {OSTREL_ARCADE_PROGRAM,
             {"--cartridge", "c.bin", "--headless", "--agent", fd},
             "OstrelQuindleSTV" + own},
            {OSTREL_PROGRAM, {"--edition", "stv", "--headless", "--agent", fd}, "saturn" + own},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::PrintToString(k.words));
            Result r = run(k.words, true, k.program);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, k.err);
        }
    }
}

TEST_F(Program, arcade_program_without_the_players_images_says_how_to_import_them) {
    const std::string import = "OstrelQuindleSTV: Import minkobar.zip and stvbios.zip with setup.\n";
    fs::path images = dir / "stv";
    fs::create_directories(images);
    struct Case {
        std::vector<std::string> args;
        std::string message; // empty: the option named unknown, then the usage
        const char* unknown = "";
    };
    const Case cases[] = {
        {{"--cartridge", (images / "cartridge.bin").string(), "--headless"}, import},
        {{"--enhanced", "--ilvo", "--cartridge", (images / "cartridge.bin").string(), "--headless"}, import},
        {{"--headless"}, no_data(true)}, // the default cartridge beside the program is missing too
        {{"--headless", "--enhanced"}, no_data(true)},
        {{"--saturn-data"}, "OstrelQuindleSTV: --saturn-data needs the Saturn data track after it\n"},
        {{"--enhanced", "--saturn-data", "missing.bin", "--cartridge", "c.bin"},
         "OstrelQuindleSTV: --saturn-data: cannot read missing.bin: no such file\n"},
        {{"--enhanced", "--saturn-data", ".", "--cartridge", "c.bin"},
         "OstrelQuindleSTV: --saturn-data: cannot read .: it is a folder\n"},
        {{"--cartridge", "c.bin", "--clock", "1969-12-31T00:00:00"},
         "OstrelQuindleSTV: --clock YYYY-MM-DDTHH:MM:SS, not 1969-12-31T00:00:00\n"},
        {{"--cartridge", "c.bin", "--clock", "2026-02-31T25:61:61"},
         "OstrelQuindleSTV: --clock YYYY-MM-DDTHH:MM:SS, not 2026-02-31T25:61:61\n"},
        {{"--cue", "g.cue"}, "", "--cue"}, // the arcade program has no disc option
        // A mistyped option is named before the replay is looked for.
        {{"--cartridge", "c.bin", "--play-replay", "missing.oqr", "--bogus"}, "", "--bogus"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.args));
        Result r = run(k.args, true, OSTREL_ARCADE_PROGRAM);
        EXPECT_EQ(r.status, 2);
        if (k.message.empty()) {
            EXPECT_EQ(r.err.rfind(std::string("OstrelQuindleSTV: there is no option ") + k.unknown +
                                      "\nusage: saturn --cartridge cartridge.bin",
                                  0),
                      0u)
                << r.err;
        } else {
            EXPECT_EQ(r.err, k.message);
        }
    }
}

TEST_F(Program, arcade_editions_start_the_arcade_program) {
    for (const char* edition : {"stv", "stv-ilvo", "enhanced"}) {
        SCOPED_TRACE(edition);
        Result r = run({"--edition", edition, "--headless"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, no_data(true));
    }
}

TEST_F(Program, an_empty_argument_vector_is_refused) {
    Result r = run({}, false);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "saturn: started without a program name.\n");
    r = run({}, false, OSTREL_ARCADE_PROGRAM);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "OstrelQuindleSTV: started without a program name.\n");
}

} // namespace

namespace {

TEST_F(Program, chooser_starts_without_arguments_and_for_scripts_and_reports_a_missing_display) {
    // The program's name, SDL's reason and the way to run without a window.
    const std::string refused = "saturn: could not open the edition chooser: ",
                      hint = "; --headless runs without a window\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--choose-edition", "stv", "saturn"},
                                                 {"--choose-sega"},
                                                 {"--choose-installed"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        Result r = run(args, true, OSTREL_PROGRAM, {"SDL_VIDEO_DRIVER=no-such-driver"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, refused.size()), refused);
        EXPECT_GT(r.err.size(), refused.size() + hint.size()) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), hint.size())), hint);
    }
    // No edition named: nothing to choose, no window, nothing chosen.
    Result r = run({"--choose-edition", "nothing", "media"}, true, OSTREL_PROGRAM,
                   {"SDL_VIDEO_DRIVER=no-such-driver"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

TEST_F(Program, arcade_program_runs_the_chooser_and_the_media_library_as_the_saturn_one_does) {
    const std::string refused = "OstrelQuindleSTV: could not open the edition chooser: ";
    const std::string usage = "usage: saturn --cartridge cartridge.bin";
    struct Case {
        std::vector<std::string> args;
        std::string message;
        int status;
        bool prefix;
    } const cases[] = {
        {{"--choose-edition", "stv", "saturn"}, refused, 2, true},
        {{"--choose-sega"}, refused, 2, true},
        {{"--choose-installed"}, refused, 2, true},
        {{"--choose-edition", "nothing", "media"}, "", 0, false},
        {{"--media-library", "collection"}, "OstrelQuindleSTV: " + kNoMedia, 2, false},
        // Not in the first place or with more words: the run takes them, and it has no such options.
        {{"--media-library", "collection", "more"},
         "OstrelQuindleSTV: there is no option --media-library\n" + usage,
         2,
         true},
        {{"--headless", "--choose-edition"},
         "OstrelQuindleSTV: there is no option --choose-edition\n" + usage,
         2,
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.args));
        Result r = run(k.args, true, OSTREL_ARCADE_PROGRAM, {"SDL_VIDEO_DRIVER=no-such-driver"});
        EXPECT_EQ(r.status, k.status);
        EXPECT_EQ(k.prefix ? r.err.substr(0, k.message.size()) : r.err, k.message);
    }
}

TEST_F(Program, launcher_picture_mode_writes_the_page_and_ends_with_0) {
    std::ofstream(dir / "options.txt") << "toggle\tFull screen\t--fullscreen\n";
    fs::path picture = dir / "launcher shot.png";
    Result r =
        run({"--cue", "g.cue", "--launcher", "--options", "options.txt", "--settings", "-", "--out", "."},
            true, OSTREL_PROGRAM, {"SATURN_LAUNCHER_SHOT=" + picture.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream png(picture, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_NE(r.err.find("picture saved: " + picture.string()), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "options.txt.chosen")) << "only Start writes the chosen file";

    Result no_window = run({"--cue", "g.cue", "--launcher", "--settings", "-"}, true, OSTREL_PROGRAM,
                           {"SDL_VIDEO_DRIVER=no-such-driver"});
    EXPECT_EQ(no_window.status, 2) << no_window.err;
}

} // namespace
