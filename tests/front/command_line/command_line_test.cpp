/*
 * Runs command lines through parse_args and compares three things with fixed expectations: the
 * returned status, the exact text on stderr, and the SaturnConfig fields that were set or left
 * alone. Two parse helpers turn a list of words into an argv, and table-driven tests feed them.
 * Later tests take a parsed config further, through apply_sync_rules, the SH2 hooks and
 * write_launch_file, and clock_seconds is tested on its own. Hooks, the standard streams and the
 * working directory belong to the whole process, so tests that change them clean up afterwards or
 * work in a forked child. Names of files and folders made on disk carry the process id, so
 * parallel runs do not collide.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"
#include "runtime/front/command_line.h"
#include "runtime/front/saturn_command.h"
#include "tests/support/read_file.h"

namespace fs = std::filesystem;

// A module of this build, for the cheats to name.
namespace p_tcl {
// The name "TCL" is what the --cheat cases write before the colon. A name that no registered
// module has is refused while parsing, so renaming this one breaks the cases that expect those
// cheats to be accepted.
SH2Module module{"TCL", 0x06010000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
// An object at namespace scope is constructed before main, so the module is in place when the
// first test parses a cheat. It has to stay below the module it refers to, because objects in one
// source file are initialised from top to bottom.
ModuleRegistration registration{module, 300, ModuleFamily::Test};
} // namespace p_tcl

namespace {

// The outcome of one parse: 0 for accepted or 2 for refused, with everything written to stderr
// while it ran. Tests compare the text whole, so an extra line or a missing newline counts as a
// failure.
struct Parsed {
    int status;
    std::string err;
};

// Builds an argv like the one main receives and runs parse_args on it with stderr captured. The
// words come by value because argv needs writable strings that live through the call. The config
// and the launcher flag come by reference and are not reset, so two calls on one config show how a
// second parse adds to the first.
Parsed parse(SaturnConfig& c, bool& launcher, std::vector<std::string> words) {
    // Fills the place of argv[0], which holds the program's name and not an option. It goes in
    // before any pointer is taken, since inserting into the vector can move the strings and leave
    // old pointers dangling.
    words.insert(words.begin(), "saturn");
    std::vector<char*> argv;
    // The loop variable must be a reference: data() of a copy would point into a string that is
    // gone after each turn.
    for (auto& w : words)
        argv.push_back(w.data());
    // The list ends in a null pointer as main's does, but the count passed below leaves it out.
    // For {"--cue", "x"} the count is 3 while argv holds 4 entries.
    argv.push_back(nullptr);
    // GoogleTest allows one stderr capture at a time, so this helper must not be called while a
    // test holds a capture of its own.
    testing::internal::CaptureStderr();
    int status = parse_args(c, launcher, int(words.size()), argv.data());
    return {status, testing::internal::GetCapturedStderr()};
}

// For tests that do not look at the launcher flag: a local takes it and is dropped, so a
// --launcher among the words is accepted but leaves no trace for the caller.
Parsed parse(SaturnConfig& c, std::vector<std::string> words) {
    bool launcher = false;
    return parse(c, launcher, std::move(words));
}

// Pins the values that mean "not given". Other code can only tell an absent option from a given
// one by these, so a changed default shows up here first.
TEST(CommandLine, no_arguments_keep_every_default) {
    SaturnConfig c;
    bool launcher = false;
    Parsed p = parse(c, launcher, {});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.err, "");
    EXPECT_FALSE(launcher);
    EXPECT_EQ(c.out, ".");
    EXPECT_EQ(c.virtual_pads, "sdl");
    // The watched range includes both ends, so a low end of 1 above a high end of 0 is an empty
    // range. Zero for both would be a range of one address, 0.
    EXPECT_EQ(c.watch_lo, 1u);
    EXPECT_EQ(c.watch_hi, 0u);
    // The largest 64-bit number serves as an open end. It is also what remains when
    // --watch-vblanks gets a start and no end.
    EXPECT_EQ(c.watch_vblanks_to, ~u64(0));
    // The default has to be negative because 0 is a value that --sync accepts.
    EXPECT_EQ(c.sync, -1);
    EXPECT_EQ(c.sync_pads, 1);
    EXPECT_EQ(c.sync_delay, -1);
    EXPECT_EQ(c.sync_ahead, 8);
    EXPECT_EQ(c.clock, -1);
    EXPECT_EQ(c.agent, -1);
    EXPECT_TRUE(c.cue.empty());
}

// Each case parses its words into a fresh config, expects status 0 and silence on stderr, and then
// hands the config to its own check. Some checks capture the path strings by reference, so those
// strings have to outlive the table.
TEST(CommandLine, options_fill_their_fields) {
    // --out is refused while parsing when its folder does not exist, so these cases need a real
    // one.
    const std::string here = fs::temp_directory_path().string();
    const std::string heard =
        (fs::temp_directory_path() / ("front-heard-" + std::to_string(getpid()))).string();
    // --line-in is also examined while parsing: the file must exist, be a regular file and hold
    // only lines of the right form. An empty file has no line to refuse. The temporary stream
    // closes at the end of this statement, so the file is there before the first parse.
    std::ofstream(heard) << "";
    struct Case {
        std::vector<std::string> args;
        std::function<void(const SaturnConfig&)> check;
    };
    const Case cases[] = {
        {{"--cue", "g.cue", "--out", here, "--save", "-", "--settings", "s.ini"},
         [&](const SaturnConfig& c) {
             EXPECT_EQ(c.cue, "g.cue");
             EXPECT_EQ(c.out, here);
             EXPECT_EQ(c.save, "-");
             EXPECT_EQ(c.settings, "s.ini");
         }},
        // A value option takes the next word whatever it is.
        {{"--resume-label", "--trace"},
         [](const SaturnConfig& c) {
             // The word after --resume-label is consumed as its value, so it is never looked at as
             // an option and the trace flag stays off.
             EXPECT_EQ(c.resume_label, "--trace");
             EXPECT_FALSE(c.trace);
         }},
        {{"--trace", "--realtime", "--accurate-drive", "--headless", "--fullscreen", "--interp"},
         [](const SaturnConfig& c) {
             EXPECT_TRUE(c.trace && c.realtime && c.accurate_drive && c.headless && c.fullscreen && c.interp);
         }},
        {{"--write", "1:6000000=00", "--write", "2:6000000=01", "--cheat", "TCL:6001000=09", "--cheat",
          "TCL:6001000|=80"},
         [](const SaturnConfig& c) {
             // --write and --cheat collect: each use is appended after a comma, in the order
             // given. The --out case below shows the opposite rule, where the last use replaces
             // the earlier one.
             EXPECT_EQ(c.writes, "1:6000000=00,2:6000000=01");
             EXPECT_EQ(c.cheats, "TCL:6001000=09,TCL:6001000|=80");
         }},
        {{"--out", "/", "--out", here}, [&](const SaturnConfig& c) { EXPECT_EQ(c.out, here); }},
        {{"--watch", "6000000"},
         [](const SaturnConfig& c) {
             // Addresses are hexadecimal with or without 0x, so 6000000 means 0x06000000. A single
             // address sets both ends, which makes a range of one; 6000000:60000FF gives 0xFF + 1
             // = 256 addresses.
             EXPECT_EQ(c.watch_lo, 0x06000000u);
             EXPECT_EQ(c.watch_hi, 0x06000000u);
         }},
        {{"--watch", "0x6000000:60000FF"},
         [](const SaturnConfig& c) { EXPECT_EQ(c.watch_hi - c.watch_lo + 1, 256u); }},
        {{"--watch-vblanks", "100"},
         [](const SaturnConfig& c) {
             // A lone number sets the start only, and the end keeps its open default.
             EXPECT_EQ(c.watch_vblanks_from, 100u);
             EXPECT_EQ(c.watch_vblanks_to, ~u64(0));
         }},
        {{"--watch-vblanks", "100:200"}, [](const SaturnConfig& c) { EXPECT_EQ(c.watch_vblanks_to, 200u); }},
        {{"--vblanks", "-1", "--resume", "3600", "--session-sever-at", "99"},
         [](const SaturnConfig& c) {
             // -1 is accepted for this unsigned field and becomes the largest 64-bit value.
             // --state-at differs: it takes only a VBlank number and refuses -1.
             EXPECT_EQ(c.vblanks, ~u64(0));
             EXPECT_EQ(c.resume, 3600u);
             EXPECT_EQ(c.session_sever_at, 99u);
         }},
        {{"--starts", "3", "--checkpoint", "10", "--state-every", "5", "--scale", "2", "--multitap", "1"},
         [](const SaturnConfig& c) {
             EXPECT_EQ(c.starts, 3);
             EXPECT_EQ(c.checkpoint, 10);
             EXPECT_EQ(c.state_every, 5);
             EXPECT_EQ(c.scale, 2);
             EXPECT_EQ(c.multitap, 1);
         }},
        {{"--sync", "0", "--sync-pads", "2", "--sync-delay", "-1", "--sync-ahead", "+4", "--session-lag",
          "-5"},
         [](const SaturnConfig& c) {
             // A leading plus or minus sign is part of a number here. Reading checks only that the
             // words are numbers: a --session-lag of -5 passes at this point and is turned down
             // later by apply_sync_rules when --sync is in use.
             EXPECT_EQ(c.sync, 0);
             EXPECT_EQ(c.sync_pads, 2);
             EXPECT_EQ(c.sync_delay, -1);
             EXPECT_EQ(c.sync_ahead, 4);
             EXPECT_EQ(c.session_lag, -5);
         }},
        {{"--agent", "2"}, [](const SaturnConfig& c) { EXPECT_EQ(c.agent, 2); }}, // an open descriptor
        {{"--agent", "+2"}, [](const SaturnConfig& c) { EXPECT_EQ(c.agent, 2); }},
        {{"--agent", "0000000002"}, [](const SaturnConfig& c) { EXPECT_EQ(c.agent, 2); }},
        {{"--modem", "listen=065535"}, [](const SaturnConfig& c) { EXPECT_EQ(c.modem, "listen=065535"); }},
        {{"--modem", "listen=00000"}, [](const SaturnConfig& c) { EXPECT_EQ(c.modem, "listen=00000"); }},
        {{"--modem", "dial=peer:0000080"},
         [](const SaturnConfig& c) { EXPECT_EQ(c.modem, "dial=peer:0000080"); }},
        {{"--tasks", "6001234:6005678"},
         [](const SaturnConfig& c) {
             // The pair is split at the colon and both halves are read as hexadecimal without a
             // prefix.
             EXPECT_EQ(c.tasks_setjmp, 0x06001234u);
             EXPECT_EQ(c.tasks_longjmp, 0x06005678u);
         }},
        {{"--clock", "2000-01-01T00:00:00"}, [](const SaturnConfig& c) { EXPECT_EQ(c.clock, 946684800); }},
        // The options the usage text leaves out are accepted all the same.
        {{"--resume-label", "Going", "--virtual-input", "1:A", "--virtual-pads", "uinput", "--virtual-unplug",
          "1:2-3"},
         [](const SaturnConfig& c) {
             EXPECT_EQ(c.resume_label, "Going");
             EXPECT_EQ(c.virtual_input, "1:A");
             EXPECT_EQ(c.virtual_pads, "uinput");
             EXPECT_EQ(c.virtual_unplug, "1:2-3");
         }},
        {{"--state-in", "a", "--state-out", "b", "--state-at", "9", "--rewind", "1:2", "--progress", "p",
          "--progress-keep", "6000000:4", "--after", "f", "--launcher", "--options", "o.txt"},
         [](const SaturnConfig& c) {
             // --state-at and --rewind are checked while parsing but kept as the text that was
             // given. The rewind 1:2 passes because AT, 2, comes after FROM, 1. The --options word
             // is accepted here only because --launcher stands in the same case and --headless
             // does not.
             EXPECT_EQ(c.state_in, "a");
             EXPECT_EQ(c.state_out, "b");
             EXPECT_EQ(c.state_at, "9");
             EXPECT_EQ(c.rewind, "1:2");
             EXPECT_EQ(c.progress, "p");
             EXPECT_EQ(c.progress_keep, "6000000:4");
             EXPECT_EQ(c.after, "f");
             EXPECT_EQ(c.options, "o.txt");
         }},
        {{"--modem", "line", "--session", "u", "--steer", "5:B", "--line-in", heard, "--steer-again", "p:1:A",
          "--steer-again-saved", "v:2:2.C", "--other-disc", "d.cue", "--from-other", "A=B",
          "--track-from-other", "2"},
         [&](const SaturnConfig& c) {
             // Only the first colon parts the name from the script in the --steer-again options.
             // In "v:2:2.C" the save is v and the script is 2:2.C, which is VBlank 2, pad 2,
             // button C.
             EXPECT_EQ(c.modem, "line");
             EXPECT_EQ(c.session, "u");
             EXPECT_EQ(c.steer, "5:B");
             EXPECT_EQ(c.line_in, heard);
             EXPECT_EQ(c.steer_again, "p:1:A");
             EXPECT_EQ(c.steer_again_saved, "v:2:2.C");
             EXPECT_EQ(c.other_disc, "d.cue");
             EXPECT_EQ(c.from_other, "A=B");
             EXPECT_EQ(c.track_from_other, "2");
         }},
        {{"--input", "10:A", "--record-input", "r", "--peek", "6000000:4", "--coverage", "c", "--dump", "1",
          "--shot", "2", "--wav", "w", "--video", "v"},
         [](const SaturnConfig& c) {
             // The file names here have no folder in front, so the check for a missing folder
             // finds nothing to refuse. The numbers for --dump and --shot stay text, since both
             // options take lists separated by commas.
             EXPECT_EQ(c.input, "10:A");
             EXPECT_EQ(c.record_input, "r");
             EXPECT_EQ(c.peek, "6000000:4");
             EXPECT_EQ(c.coverage, "c");
             EXPECT_EQ(c.dump, "1");
             EXPECT_EQ(c.shot, "2");
             EXPECT_EQ(c.wav, "w");
             EXPECT_EQ(c.video, "v");
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args[0]);
        // A new config for every case matters because some options append: the writes of one case
        // would otherwise show up in the next.
        SaturnConfig c;
        Parsed p = parse(c, k.args);
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.err, "");
        k.check(c);
    }
    // Removed only after the loop, because the --line-in case looks at the file while it is
    // parsed.
    fs::remove(heard);
}

// Compares the whole of stderr, which fixes two forms of refusal. A word that is no option, or an
// option without its value, gets a line of its own followed by the usage text; a bad value gets
// only the one line that names it.
TEST(CommandLine, errors_print_one_message_and_return_2) {
    // Kept as a std::string so that the literal messages in the table can be joined to it with a
    // plus sign.
    const std::string usage = kSaturnUsage;
    const std::string launcher_only =
        "only the launcher's window reads it; add --launcher and leave out --headless\n";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Several values sit just past a limit. 18446744073709551616 is 2 to the power 64, one more
    // than a 64-bit number holds, and r16 is one past the SH-2's last general register, r15. A
    // rewind of 300:300 shows that AT may not equal FROM.
    const Case cases[] = {
        // A word it cannot take is named before the usage text.
        {{"--cue"}, "saturn: --cue needs a value after it\n" + usage},
        {{"--nope"}, "saturn: there is no option --nope\n" + usage},
        {{"cue.cue"}, "saturn: there is no option cue.cue\n" + usage},
        {{"--cue=x"}, "saturn: there is no option --cue=x\n" + usage},
        {{"--clock", "1969-12-31T23:59:59"},
         "saturn: --clock YYYY-MM-DDTHH:MM:SS[.fraction], not 1969-12-31T23:59:59\n"},
        {{"--tasks", "6001234"}, "saturn: --tasks SETJMP:LONGJMP, not 6001234\n"},
        {{"--tasks", "6001234:zz"}, "saturn: --tasks SETJMP:LONGJMP, not 6001234:zz\n"},
        {{"--hook", "6010000:r16=1"}, "saturn: --hook ADDR:rN=VALUE, not 6010000:r16=1\n"},
        {{"--hook", "6010000:4=1"}, "saturn: --hook ADDR:rN=VALUE, not 6010000:4=1\n"},
        // Numbers are read whole, never as 0.
        {{"--agent", "abc"}, "saturn: --agent needs a number, not abc\n"},
        {{"--agent", ""}, "saturn: --agent needs a number, not \n"},
        {{"--agent", "7x"}, "saturn: --agent needs a number, not 7x\n"},
        {{"--sync", "on"}, "saturn: --sync needs a number, not on\n"},
        {{"--scale", "99999999999"}, "saturn: --scale needs a number, not 99999999999\n"},
        {{"--vblanks", "12 "}, "saturn: --vblanks needs a number, not 12 \n"},
        {{"--watch", "60000g0"}, "saturn: --watch needs a number, not 60000g0\n"},
        {{"--watch-vblanks", "1:x"}, "saturn: --watch-vblanks needs a number, not 1:x\n"},
        // Numbers the run cannot use are refused where they are read.
        {{"--scale", "-5"}, "saturn: --scale is a number from 0 to 8, not -5\n"},
        {{"--scale", "9"}, "saturn: --scale is a number from 0 to 8, not 9\n"},
        {{"--multitap", "99"}, "saturn: --multitap is a number from 0 to 2, not 99\n"},
        {{"--multitap", "-1"}, "saturn: --multitap is a number from 0 to 2, not -1\n"},
        {{"--starts", "-1"}, "saturn: --starts is 0 or more, not -1\n"},
        {{"--checkpoint", "-3"}, "saturn: --checkpoint is 0 or more, not -3\n"},
        {{"--state-every", "-1"}, "saturn: --state-every is 0 or more, not -1\n"},
        {{"--agent", "-2"}, "saturn: --agent is -1 or more, not -2\n"},
        {{"--agent", "999"}, "saturn: --agent needs an open descriptor or -1, not 999\n"},
        {{"--log", "/proc/none/x.log"},
         "saturn: --log cannot open /proc/none/x.log: No such file or directory\n"},
        // The state options' values are read here, not at the start of the run.
        {{"--state-at", "12x"}, "saturn: --state-at 12x is not a VBlank number\n"},
        {{"--state-at", ""}, "saturn: --state-at \"\" is not a VBlank number\n"},
        {{"--rewind", ""}, "saturn: --rewind \"\" is not FROM:AT\n"},
        {{"--state-at", "-1"}, "saturn: --state-at -1 is not a VBlank number\n"},
        {{"--state-at", "18446744073709551616"},
         "saturn: --state-at 18446744073709551616 is not a VBlank number\n"},
        {{"--rewind", "300"}, "saturn: --rewind 300 is not FROM:AT\n"},
        {{"--rewind", "300:"}, "saturn: --rewind 300: is not FROM:AT\n"},
        {{"--rewind", "1:2:3"}, "saturn: --rewind 1:2:3 is not FROM:AT\n"},
        {{"--rewind", "600:300"},
         "saturn: --rewind 600:300 goes back at AT to FROM, so AT must be after FROM\n"},
        {{"--rewind", "300:300"},
         "saturn: --rewind 300:300 goes back at AT to FROM, so AT must be after FROM\n"},
        // Options after the failing one are not read.
        {{"--nope", "--cue", "x"}, "saturn: there is no option --nope\n" + usage},
        // The launcher's window alone reads a start options file: without one it would go unread.
        {{"--options", "o.txt"}, "saturn: --options o.txt: " + launcher_only},
        {{"--options", "o.txt", "--launcher", "--headless"}, "saturn: --options o.txt: " + launcher_only},
    };
    for (const Case& k : cases) {
        // The first case has one word only, so the second is looked up only when it exists.
        SCOPED_TRACE(k.args[0] + " " + (k.args.size() > 1 ? k.args[1] : ""));
        SaturnConfig c;
        Parsed p = parse(c, k.args);
        EXPECT_EQ(p.status, 2);
        EXPECT_EQ(p.err, k.message);
        // Reading stops at the word that fails. In the case "--nope --cue x" the cue would hold x
        // if the parser went on after the error.
        EXPECT_TRUE(c.cue.empty());
    }
}

// Every option that takes a value refuses a bad one as it is read, in one line
// that names the option and the value. An option added to the table needs a
// case here, or a place among those that take any value, or this fails.
TEST(CommandLine, every_option_refuses_a_bad_value_as_it_is_read) {
    // The folder is emptied before use because a process id can come round again and leave an old
    // run's files here. The path called missing is never created, which is what makes every file
    // named below it impossible to write.
    const fs::path dir = fs::temp_directory_path() / ("front-values-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "a-folder");
    const std::string missing = (dir / "missing").string(), folder = (dir / "a-folder").string();
    const std::string heard = (dir / "heard.txt").string();
    // A regular, readable file, so that the refusal of --line-in must come from its content. The
    // message quotes the line without its newline.
    std::ofstream(heard) << "junk\n";
    // A script file's line ends are no part of the entry a refusal shows.
    const std::string lines = (dir / "lines.txt").string(), no_comma = (dir / "no-comma.txt").string();
    // Commas part the entries. The second one, 20, has no colon and is the one reported, alone,
    // although line ends stand on both sides of it.
    std::ofstream(lines) << "10:A,\r\n20,\n30:B\n";
    // Without a comma the line end does not part the entries, so everything after "10:" is taken
    // as one button name. The message shows the newline as a backslash and an n, which keeps the
    // refusal on one line.
    std::ofstream(no_comma) << "10:A\n20:B\n";
    // Builds the message shared by the options that write a file. For --wav and s.wav it names the
    // full path first and then the folder that is not there.
    const auto no_folder = [&](const char* option, const std::string& file) {
        return std::string(option) + ": cannot write " + missing + "/" + file + ": there is no folder " +
               missing;
    };
    struct Case {
        const char* option;
        std::string value, message; // message without the program's name in front
    };
    // Where a value is a list, the message names only the entry that failed, as with 6000000:
    // after a good first --peek entry. The cheats show an order of checks: nosuch with a negative
    // address is refused for its form, and the module name is looked up only once the form is
    // right.
    const Case cases[] = {
        {"--out", missing, "--out: there is no folder " + missing},
        {"--out", "", "--out: \"\" names no folder"},
        {"--peek", "zz", "--peek: zz is not ADDR[:WORDS]"},
        {"--peek", "6000000:x", "--peek: 6000000:x is not ADDR[:WORDS]"},
        {"--peek", "6000000:4,6000000:", "--peek: 6000000: is not ADDR[:WORDS]"},
        {"--coverage", missing + "/c.txt", no_folder("--coverage", "c.txt")},
        {"--input", "5", "--input: 5 is not VBLANK:BUTTONS"},
        {"--input", "5:Q", "--input: no button Q"},
        {"--input", "@" + missing + "/script.txt",
         "--input: cannot read " + missing + "/script.txt: no such file"},
        {"--input", "@" + lines, "--input: 20 is not VBLANK:BUTTONS"},
        {"--input", "@" + no_comma, "--input: no button A\\n20:B"},
        {"--record-input", missing + "/r.txt", no_folder("--record-input", "r.txt")},
        {"--record-input", folder, "--record-input: cannot write " + folder + ": it is a folder"},
        {"--virtual-input", "junk", "--virtual-input: junk is not VBLANK:BUTTONS"},
        {"--virtual-pads", "junk", "--virtual-pads junk: sdl or uinput"},
        {"--virtual-unplug", "junk",
         "--virtual-unplug junk: not PAD:FROM-TO,... with pads 1 to 12 and no pad out twice at once"},
        {"--dump", "abc", "--dump: abc is not a VBlank number"},
        {"--dump", "5,,7", "--dump: 5,,7 has an empty entry, not a VBlank number"},
        {"--shot", "abc", "--shot: abc is not a VBlank number"},
        {"--shot", "05", "--shot: 05 is not a VBlank number"}, // never equal to a VBlank's number
        {"--shot", "10,",
         "--shot: 10, has an empty entry, not a VBlank number"}, // a trailing comma asks for no VBlank
        {"--dump", "10,", "--dump: 10, has an empty entry, not a VBlank number"},
        {"--shot", ",10", "--shot: ,10 has an empty entry, not a VBlank number"},
        {"--wav", missing + "/s.wav", no_folder("--wav", "s.wav")},
        {"--video", missing + "/v.mkv", no_folder("--video", "v.mkv")}, // the file given, not its sound's
        {"--modem", "up", "--modem up: up needs dial= or listen="},
        // A port the listening socket could not take is told here, not once the images are read.
        {"--modem", "listen=notaport",
         "--modem listen=notaport: listen= takes a PORT from 0 to 65535, not notaport"},
        // A port is judged by its value, not by its count of digits.
        {"--modem", "listen=065536",
         "--modem listen=065536: listen= takes a PORT from 0 to 65535, not 065536"},
        {"--modem", "dial=:5", "--modem dial=:5: dial= takes HOST:PORT with a HOST before the colon, not :5"},
        {"--steer", "junk", "--steer: junk is not VBLANK:BUTTONS"},
        {"--line-in", missing + "/l.txt", "--line-in: cannot read " + missing + "/l.txt: no such file"},
        {"--line-in", "/dev/null", "--line-in: cannot read /dev/null: it is not a regular file"},
        {"--line-in", heard, "--line-in " + heard + ": \"junk\" is not TIME reachable 0|1 or TIME heard HEX"},
        {"--steer-again", "junk", "--steer-again: junk is not PROGRAM:SCRIPT"},
        {"--steer-again", "p:junk", "--steer-again: junk is not VBLANK:BUTTONS"},
        {"--steer-again", ":1:A", "--steer-again: :1:A is not PROGRAM:SCRIPT"},
        {"--state-out", missing + "/s.oqs", no_folder("--state-out", "s.oqs")},
        {"--state-out", folder, "--state-out: cannot write " + folder + ": it is a folder"},
        {"--steer-again-saved", "junk", "--steer-again-saved: junk is not SAVE:SCRIPT"},
        {"--steer-again-saved", "v:9:13.A", "--steer-again-saved: no pad 13"},
        {"--state-at", "junk", "--state-at junk is not a VBlank number"},
        {"--rewind", "junk", "--rewind junk is not FROM:AT"},
        {"--progress", missing + "/p.txt", no_folder("--progress", "p.txt")},
        {"--progress-keep", "junk", "--progress-keep: junk is not ADDR:BYTES"},
        {"--progress-keep", "6000000:0", "--progress-keep: 6000000:0 is not ADDR:BYTES"},
        {"--progress-keep", "6000000:-1", "--progress-keep: 6000000:-1 is not ADDR:BYTES"},
        {"--progress-keep", "6000000:+16", "--progress-keep: 6000000:+16 is not ADDR:BYTES"},
        {"--progress-keep", "-6000000:16", "--progress-keep: -6000000:16 is not ADDR:BYTES"},
        {"--progress-keep", "6000000:50331649", "--progress-keep: 6000000:50331649 is not ADDR:BYTES"},
        {"--progress-keep", "6000000:99999999999999999999",
         "--progress-keep: 6000000:99999999999999999999 is not ADDR:BYTES"},
        {"--after", missing + "/a.txt", no_folder("--after", "a.txt")},
        {"--write", "junk", "--write: junk is not VBLANK:ADDR=HEX"},
        {"--write", "1:6000000=00,1:6000000=ABC", "--write: 1:6000000=ABC is not VBLANK:ADDR=HEX"},
        {"--write", "-1:6000000=00", "--write: -1:6000000=00 is not VBLANK:ADDR=HEX"},
        {"--write", "1:-6000000=00", "--write: 1:-6000000=00 is not VBLANK:ADDR=HEX"},
        {"--write", "1: 6000000=00", "--write: 1: 6000000=00 is not VBLANK:ADDR=HEX"},
        {"--cheat", "junk", "--cheat: junk is not MODULE:ADDR=HEX or MODULE:ADDR|=HEX"},
        {"--cheat", "nosuch:6000000=00", "--cheat: no module nosuch in this build"},
        {"--cheat", "nosuch:-6000000=00",
         "--cheat: nosuch:-6000000=00 is not MODULE:ADDR=HEX or MODULE:ADDR|=HEX"},
        {"--clock", "junk", "--clock YYYY-MM-DDTHH:MM:SS[.fraction], not junk"},
        {"--log", missing + "/x.log", "--log cannot open " + missing + "/x.log: No such file or directory"},
        {"--watch", "zz", "--watch needs a number, not zz"},
        {"--watch-vblanks", "zz", "--watch-vblanks needs a number, not zz"},
        {"--tasks", "zz", "--tasks SETJMP:LONGJMP, not zz"},
        {"--hook", "zz", "--hook ADDR:rN=VALUE, not zz"},
        {"--vblanks", "zz", "--vblanks needs a number, not zz"},
        {"--starts", "zz", "--starts needs a number, not zz"},
        {"--checkpoint", "zz", "--checkpoint needs a number, not zz"},
        {"--resume", "zz", "--resume needs a number, not zz"},
        {"--scale", "zz", "--scale needs a number, not zz"},
        {"--multitap", "zz", "--multitap needs a number, not zz"},
        {"--sync", "zz", "--sync needs a number, not zz"},
        {"--sync-pads", "zz", "--sync-pads needs a number, not zz"},
        {"--sync-delay", "zz", "--sync-delay needs a number, not zz"},
        {"--sync-ahead", "zz", "--sync-ahead needs a number, not zz"},
        {"--session-lag", "zz", "--session-lag needs a number, not zz"},
        {"--session-sever-at", "zz", "--session-sever-at needs a number, not zz"},
        {"--agent", "zz", "--agent needs a number, not zz"},
        {"--state-every", "zz", "--state-every needs a number, not zz"},
    };
    // What these hold is looked at by the run itself, with a line of its own
    // before the machine starts (the disc, the state file, the second disc),
    // or made when written (the backup memory), or any text.
    const std::set<std::string> any_value = {
        "--cue",     "--save",    "--settings", "--other-disc", "--from-other",  "--track-from-other",
        "--session", "--options", "--state-in", "--resume-label"};
    // Walks the program's own option table and not the cases, so an option added there without a
    // decision here is found.
    for (const CommandLineOption& o : command_line_options()) {
        SCOPED_TRACE(o.name);
        // One side is made a std::string so that the names are compared as text; two character
        // pointers would be compared by address.
        const bool has_case = std::any_of(std::begin(cases), std::end(cases),
                                          [&](const Case& k) { return k.option == std::string(o.name); });
        // The flag in the option table and the set above must agree in both directions, so a
        // change to one needs the same change to the other.
        EXPECT_EQ(o.any_value, any_value.count(o.name) == 1);
        // Demands exactly one of the two. An option with neither a case nor the flag fails, and so
        // does one that has both.
        EXPECT_NE(has_case, o.any_value) << "every option refuses a bad value, or is known to take any";
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.option) + " " + k.value);
        SaturnConfig c;
        // The trailing --cue is a probe: its field stays empty only if parsing stops at the
        // refused value.
        Parsed p = parse(c, {k.option, k.value, "--cue", "x.cue"});
        EXPECT_EQ(p.status, 2);
        EXPECT_EQ(p.err, "saturn: " + k.message + "\n");
        EXPECT_TRUE(c.cue.empty()) << "the words after it are not read";
        // A refused value must not reach its field, not even in part. In
        // "1:6000000=00,1:6000000=ABC" the first entry is good, yet no write is kept.
        EXPECT_TRUE(c.writes.empty() && c.cheats.empty() && c.input.empty() && c.out == ".");
    }
    fs::remove_all(dir);
}

// A descriptor marked close-on-exec is one the program opened itself, since
// an exec closes every such one it was started with: refused as its own.
TEST(CommandLine, an_agent_descriptor_the_program_opened_itself_is_refused_as_its_own) {
    int own[2];
    // pipe2 sets close-on-exec on both ends as it makes them, which gives descriptors that look
    // like ones the program opened.
    ASSERT_EQ(pipe2(own, O_CLOEXEC), 0);
    // dup clears close-on-exec on the copy. Both numbers then refer to the same end of the same
    // pipe and differ in that flag alone, so the flag is what decides between refusal and
    // acceptance.
    const int given = dup(own[0]); // as a parent would leave it
    // Must stop the test on failure: dup returns -1 then, and --agent accepts -1, so the last
    // checks would pass without testing anything.
    ASSERT_GE(given, 0);
    SaturnConfig c;
    Parsed p = parse(c, {"--agent", std::to_string(own[0])});
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.err, "saturn: --agent needs an open descriptor or -1, not " + std::to_string(own[0]) +
                         ", which is the program's own\n");
    p = parse(c, {"--agent", std::to_string(given)});
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(c.agent, given);
    // The copy needs a close of its own, since closing the descriptor it was made from leaves it
    // open.
    for (int fd : {own[0], own[1], given})
        close(fd);
}

// The size is in bytes and includes the newlines. Any edit to the usage text has to change these
// numbers along with it.
TEST(CommandLine, usage_text_is_ten_lines_of_1263_bytes) {
    std::string u = kSaturnUsage;
    EXPECT_EQ(u.size(), 1263u);
    EXPECT_EQ(std::count(u.begin(), u.end(), '\n'), 10);
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // text begins without scanning the rest.
    EXPECT_EQ(u.rfind("usage: saturn --cue GAME.cue [--out DIR]", 0), 0u);
}

// Parses twice into one config. Fields the second call does not name keep their values, --out is
// replaced, and the writes are joined with a comma.
TEST(CommandLine, launcher_flag_and_second_parse_add_to_the_first) {
    SaturnConfig c;
    bool launcher = false;
    ASSERT_EQ(
        parse(c, launcher, {"--launcher", "--cue", "a.cue", "--write", "1:6000000=00", "--out", "/"}).status,
        0);
    EXPECT_TRUE(launcher);
    ASSERT_EQ(parse(c, launcher, {"--out", ".", "--write", "2:6000000=01"}).status, 0);
    EXPECT_EQ(c.cue, "a.cue");
    EXPECT_EQ(c.out, ".");
    EXPECT_EQ(c.writes, "1:6000000=00,2:6000000=01");
}

TEST(CommandLine, hook_registers_and_marks_the_run_hooked) {
    // Hooks live outside the config and last as long as the process, so they are cleared before
    // this test and again after it. A hook left behind could change registers in a later test.
    sh2_hooks_clear();
    SaturnConfig c;
    ASSERT_EQ(parse(c, {"--hook", "6010000:r4=ff"}).status, 0);
    EXPECT_TRUE(c.hooked);
    // All registers start at zero, so the 0xFF found in r4 can only come from the hook. The value
    // ff and the address are both read as hexadecimal.
    SH2Context ctx{};
    sh2_hook(ctx, 0x06010000);
    EXPECT_EQ(ctx.r[4], 0xFFu);
    sh2_hooks_clear();
}

TEST(ClockSeconds, dates_and_refusals) {
    struct Case {
        const char* text;
        i64 seconds;
    };
    // Seconds count from 1970, and -1 stands for a refused text. A fraction needs one to nine
    // digits and is dropped, so .25 gives the same second as none, while a bare point or ten
    // digits are refused. Day and hour can carry over: 24:00:00 adds 86,400 to 946684800 and gives
    // 946771200.
    const Case cases[] = {
        {"1970-01-01T00:00:00", 0},
        {"2000-01-01T00:00:00", 946684800},
        {"2000-01-01T00:00:00.25", 946684800},
        {"2000-01-01T00:00:00.123456789", 946684800},
        {"1997-01-28T12:00:00", 854452800},
        {"2024-02-29T23:59:59", 1709251199},
        {"2023-02-30T00:00:00", 1677715200}, // day 30 of February adds up: 2 March in a common year
        {"2024-02-30T00:00:00", 1709251200}, // and 1 March in a leap year
        {"2000-01-01T24:00:00", 946771200},  // the next day's midnight
        {"1969-12-31T23:59:59", -1},
        {"2000-13-01T00:00:00", -1},
        {"2000-00-01T00:00:00", -1},
        {"2000-01-01T00:00:00.", -1},
        {"2000-01-01T00:00:00.1234567890", -1},
        {"2000-01-01T00:00:00Z", -1},
        {"2000-01-01T00:00", -1},
        {"", -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(clock_seconds(k.text), k.seconds);
    }
}

// "--log" moves the process's own standard streams, so it runs in a child.
int in_child(const std::function<int()>& body) {
    // Output still waiting in the parent's buffers would be copied by fork, and the child could
    // then write it into the log file a second time.
    std::fflush(nullptr);
    pid_t pid = fork();
    // _exit ends the child without exit handlers or static destructors and without returning into
    // the test runner. It does not flush stdio either, so text the body prints has to leave the
    // buffers before this point.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which cannot be mistaken for the 0 and 2 the test
    // expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, log_appends_both_streams_to_the_file) {
    fs::path dir = fs::temp_directory_path() / ("front-log-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path log = dir / "run.log";
    // Text that is already in the file shows whether --log appends or truncates.
    std::ofstream(log) << "before\n";
    int status = in_child([&] {
        SaturnConfig c;
        bool launcher = false;
        // The argv is built by hand because the parse helper captures stderr and puts it back at
        // its end, which would undo the redirection under test. The strings are named locals so
        // that the pointers stay valid through the call.
        std::string a0 = "saturn", a1 = "--log", a2 = log.string();
        char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
        if (parse_args(c, launcher, 3, argv) != 0) return 1;
        std::fputs("out\n", stdout);
        std::fputs("err\n", stderr);
        return 0;
    });
    EXPECT_EQ(status, 0);
    // The order matters as well as the content. The child never flushes, so "out" can stand before
    // "err" only if stdout is not held back in a buffer once --log has taken effect.
    EXPECT_EQ(read_file(log), "before\nout\nerr\n");

    status = in_child([&] {
        SaturnConfig c;
        bool launcher = false;
        std::string a0 = "saturn", a1 = "--log", a2 = (dir / "missing" / "x.log").string();
        char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
        return parse_args(c, launcher, 3, argv);
    });
    EXPECT_EQ(status, 2);
    fs::remove_all(dir);
}

TEST(SyncRules, settings_that_synchronised_play_refuses) {
    // One text serves every refusal of these rules, so a changed limit has to be changed in this
    // string too.
    const std::string refusal = "saturn: --sync needs --session, and neither --modem nor --realtime; "
                                "--sync-pads is 0 to 12, --sync-delay 0 "
                                "to 30, 0 only with --sync-ahead, and --sync-ahead 0 to 15\n";
    struct Case {
        std::vector<std::string> args;
        bool passes;
    };
    // Most rows change one setting of a combination that passes. A --sync-delay of 0 passes
    // because --sync-ahead is 8 by default, and fails once that is 0 too. The pads are tried on
    // both sides of their upper limit, 12 and 13.
    const Case cases[] = {
        {{"--sync", "0", "--session", "http://h/api/rooms/7"}, true},
        {{"--sync", "0"}, false},
        {{"--sync", "0", "--session", "u", "--modem", "line"}, false},
        {{"--sync", "0", "--session", "u", "--realtime"}, false},
        {{"--sync", "0", "--session", "u", "--sync-pads", "-1"}, false},
        {{"--sync", "0", "--session", "u", "--sync-pads", "12"}, true},
        {{"--sync", "0", "--session", "u", "--sync-pads", "13"}, false},
        {{"--sync", "0", "--session", "u", "--sync-delay", "0"}, true},
        {{"--sync", "0", "--session", "u", "--sync-delay", "0", "--sync-ahead", "0"}, false},
        {{"--sync", "0", "--session", "u", "--sync-delay", "31"}, false},
        {{"--sync", "0", "--session", "u", "--sync-delay", "-2"}, false},
        {{"--sync", "0", "--session", "u", "--sync-ahead", "16"}, false},
        {{"--sync", "0", "--session", "u", "--session-lag", "-5"}, false},
        {{"--modem", "line", "--realtime"}, true}, // without synchronisation nothing is checked
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.args));
        SaturnConfig c;
        // Every row must get through parsing, so that a refusal can only come from
        // apply_sync_rules.
        ASSERT_EQ(parse(c, k.args).status, 0);
        // Starts after the parse, which has used and released the single stderr capture by then.
        testing::internal::CaptureStderr();
        bool passed = apply_sync_rules(c);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(passed, k.passes);
        EXPECT_EQ(err, k.passes ? "" : refusal);
    }
}

TEST(SyncRules, fixed_clock_and_run_local_saves_except_for_the_room_creator) {
    SaturnConfig c;
    ASSERT_EQ(parse(c, {"--sync", "0", "--session", "http://h/api/rooms/7", "--save", "b.bin"}).status, 0);
    ASSERT_TRUE(apply_sync_rules(c));
    // 946684800 is 2000-01-01T00:00:00. A player who joins a room gets this fixed start, and the
    // save file that was asked for is replaced by "-".
    EXPECT_EQ(c.clock, 946684800);
    EXPECT_EQ(c.save, "-");

    // The session address here ends in "new". This config keeps both the clock and the save file
    // it was given, where the one above loses its save file.
    SaturnConfig creator;
    ASSERT_EQ(parse(creator, {"--sync", "1", "--session", "http://h/api/rooms/new", "--save", "b.bin",
                              "--clock", "1997-01-28T12:00:00"})
                  .status,
              0);
    ASSERT_TRUE(apply_sync_rules(creator));
    EXPECT_EQ(creator.clock, 854452800);
    EXPECT_EQ(creator.save, "b.bin");

    // Without --sync the rules return true and leave the config untouched, with the clock still at
    // "not given".
    SaturnConfig unsynced;
    unsynced.save = "b.bin";
    ASSERT_TRUE(apply_sync_rules(unsynced));
    EXPECT_EQ(unsynced.save, "b.bin");
    EXPECT_EQ(unsynced.clock, -1);
}

TEST(LaunchFile, one_word_a_line_after_the_multitap_choice) {
    fs::path dir = fs::temp_directory_path() / ("front-launch-" + std::to_string(getpid()));
    fs::create_directories(dir);
    SaturnConfig c;
    c.out = dir.string();
    c.multitap = 2;
    // With no launch options the file still holds the multitap choice, the option on one line and
    // its value on the next.
    write_launch_file(c);
    EXPECT_EQ(read_file(dir / "launch.txt"), "--multitap\n2\n");
    c.launch_options = {"--scale", "3", "--fullscreen"};
    // Written a second time, the file is replaced and not extended: the expected text has
    // --multitap only once.
    write_launch_file(c);
    EXPECT_EQ(read_file(dir / "launch.txt"), "--multitap\n2\n--scale\n3\n--fullscreen\n");

    SaturnConfig here; // out "." writes nothing
    // The working directory belongs to the whole process, so it is saved here and restored before
    // the test ends.
    fs::path cwd = fs::current_path();
    fs::current_path(dir);
    // The file from the earlier writes has to go first, or finding it afterwards would say nothing
    // about the call below.
    fs::remove(dir / "launch.txt");
    write_launch_file(here);
    EXPECT_FALSE(fs::exists(dir / "launch.txt"));
    // Restored before the folder is deleted, so that the process is not left standing in a
    // directory that no longer exists.
    fs::current_path(cwd);
    fs::remove_all(dir);
}

} // namespace

TEST(CommandLine, modem_settings_are_checked_as_they_are_read) {
    struct Case {
        const char* setting;
        const char* message; // empty: accepted
    };
    // The two kinds of port have different lower limits: listen= takes 0, dial= starts at 1, and
    // both end at 65535. The 34463 mentioned below is 99999 less 65536, what is left of the number
    // in 16 bits.
    const Case cases[] = {
        {"line", ""},
        {"session", ""},
        {"netband=wait", ""},
        {"dial=localhost:5000,listen=5001,up", ""},
        {"up", "saturn: --modem up: up needs dial= or listen=\n"},
        {"dial=5000", "saturn: --modem dial=5000: dial= takes HOST:PORT\n"},
        {"listen=0", ""},
        {"listen=notaport",
         "saturn: --modem listen=notaport: listen= takes a PORT from 0 to 65535, not notaport\n"},
        // A port is its own number: the resolver would take 99999 as 34463 and an empty one as any free port.
        {"listen=65535", ""},
        {"listen=99999", "saturn: --modem listen=99999: listen= takes a PORT from 0 to 65535, not 99999\n"},
        {"listen=65536", "saturn: --modem listen=65536: listen= takes a PORT from 0 to 65535, not 65536\n"},
        {"listen=", "saturn: --modem listen=: listen= takes a PORT from 0 to 65535, not \"\"\n"},
        {"listen=-1", "saturn: --modem listen=-1: listen= takes a PORT from 0 to 65535, not -1\n"},
        {"listen=http", "saturn: --modem listen=http: listen= takes a PORT from 0 to 65535, not http\n"},
        {"dial=peer:1", ""},
        {"dial=peer:65535,listen=0", ""},
        {"dial=peer:0",
         "saturn: --modem dial=peer:0: dial= takes HOST:PORT with a PORT from 1 to 65535, not peer:0\n"},
        {"dial=peer:99999", "saturn: --modem dial=peer:99999: dial= takes HOST:PORT with a PORT from 1 to "
                            "65535, not peer:99999\n"},
        {"dial=peer:",
         "saturn: --modem dial=peer:: dial= takes HOST:PORT with a PORT from 1 to 65535, not peer:\n"},
        {"listen=5001,lisen=5002",
         "saturn: --modem listen=5001,lisen=5002: unknown modem setting \"lisen=5002\" "
         "(dial=HOST:PORT, listen=PORT, up)\n"},
    };
    for (const Case& k : cases) {
        SaturnConfig c;
        Parsed p = parse(c, {"--modem", k.setting, "--cue", "x.cue"});
        EXPECT_EQ(p.err, k.message) << k.setting;
        // The first character of an empty message is the terminating zero, so an empty expected
        // text asks for status 0 and any other for 2.
        EXPECT_EQ(p.status, *k.message ? 2 : 0) << k.setting;
    }
}
