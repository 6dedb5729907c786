/*
 * Readies a game run before the saturn command reads its words: it catches stop signals, finds the
 * disc image and setup's folder, and checks and rewrites the arguments. check_words and
 * prepare_run go over the same words at two moments. The first leaves them untouched and returns a
 * status after its message; the second removes the ship and replay words, fills the roster and
 * replay state and throws on a refusal. That state includes mode (0 no replay, 1 recording, 2
 * playing), destination and tape, which ostrel_run_game's error message and the run's arguments
 * depend on.
 */
#include "runtime/front/game_start.h"

#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_stdinc.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/files/files.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/stop_signal.h"
#include "runtime/front/command_line.h"
#include "runtime/front/roster_files.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/roster.h"

namespace fs = std::filesystem;

void ostrel_take_stop_signals() {
    // Before the signals are caught: a child started by a parent that holds
    // them blocked (the arcade editions) still finds them blocked here.
    stop_signals_stage("start");
    // Override priority makes the hint hold even when the environment sets the same name; at a
    // lower priority SDL would keep the environment's value. SDL has to see it before its event
    // system starts.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    stop_signals_catch();
    stop_signals_stage("signals");
}

// With signal 15 pending, a status of 0 becomes 143, while a status of 2 stays 2.
int ostrel_exit_status(int status) {
    return g_stop_signal && status == 0 ? 128 + int(g_stop_signal) : status;
}

// The fixed place wins over the location file, of which the first line alone is read. A relative
// path on that line counts from the working directory, not from base_folder. A line that names no
// regular file gives the same empty result as no file at all.
fs::path find_disc(const fs::path& base_folder) {
    fs::path cue = base_folder / "disc" / "game.cue";
    if (fs::is_regular_file(cue)) return cue;
    std::ifstream location(base_folder / "disc-location.txt");
    std::string line;
    if (location && std::getline(location, line) && !line.empty() && fs::is_regular_file(fs::path(line)))
        return fs::path(line);
    return {};
}

fs::path ostrel_setup_folder() {
    // SDL hands over ownership of this string, so it is copied into a path and then freed.
    char* pref = SDL_GetPrefPath("Ostrel Quindle", "Rarazede");
    if (!pref) return {};
    fs::path folder = fs::path(pref);
    SDL_free(pref);
    return folder;
}

std::string ostrel_setup_hint(const char* option, const fs::path& file) {
    const fs::path folder = ostrel_setup_folder();
    if (folder.empty()) return {};
    // Quoted for a shell: the folder's name holds a space.
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the path closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : (folder / file).string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    return std::string(" Setup plays the data it imports from its Play page; to play it here, pass ") +
           option + " " + quoted + ".";
}

namespace ostrel_replay {
namespace {

bool enhanced_rules() { return enhanced::active; }

// Texts appended to the arguments must outlive the run.
char* keep(std::string text) {
    // A deque leaves its existing elements in place when one is added at the end, so pointers
    // handed out earlier stay valid. A growing vector would move the strings, and short ones hold
    // their characters inside the object.
    static std::deque<std::string> kept;
    kept.push_back(std::move(text));
    return kept.back().data();
}

bool is(const char* arg, const char* name) { return std::strcmp(arg, name) == 0; }

// Takes plain decimal digits, with no sign or space, and leaves out untouched when it fails.
bool read_u64(const char* text, u64& out) {
    if (!*text) return false;
    u64 v = 0;
    for (const char* p = text; *p; ++p) {
        // The last test asks whether v * 10 + digit would pass the maximum without computing it.
        // For 18446744073709551615 the final step compares 1844674407370955161 with the same
        // number and goes on; a last digit of 6 lowers the bound by one and is refused.
        if (*p < '0' || *p > '9' || v > (~u64(0) - u64(*p - '0')) / 10) return false;
        v = v * 10 + u64(*p - '0');
    }
    out = v;
    return true;
}

// Refuses each option that is not listed for the current mode, so a new run option stays unusable
// with replays until it is added here. prepare_run calls it after erasing the replay words and
// before adding its own, which is why --clock can be refused here and still be appended later.
void check_options(const std::vector<char*>& args, bool arcade, bool legacy, u64& limit) {
    static const char* const kAlways[] = {"--cue", "--out", "--save", "--peek", "--shot", "--scale",
                                          "--settings", "--cartridge"};
    static const char* const kFlags[] = {"--headless", "--fullscreen", "--accurate-drive"};
    for (size_t i = 1; i < args.size(); ++i) {
        const char* arg = args[i];
        bool flag = false, valued = false;
        for (const char* f : kFlags) flag = flag || is(arg, f);
        if (flag) continue;
        for (const char* a : kAlways) valued = valued || is(arg, a);
        // A word named in this chain replaces the answer from kAlways; other words keep it.
        if (is(arg, "--cheat")) valued = legacy && !arcade;
        else if (is(arg, "--input") || is(arg, "--virtual-input") || is(arg, "--vblanks")) valued = mode == 1;
        else if (is(arg, "--progress") || is(arg, "--progress-keep")) valued = mode == 2;
        if (!valued || i + 1 >= args.size()) throw Error(std::string("Unsupported replay option: ") + arg);
        // The next word is taken as the value whatever it looks like, so an option's name after
        // --out counts as its value.
        const char* value = args[++i];
        if (is(arg, "--vblanks")) {
            u64 n;
            if (!read_u64(value, n)) throw Error(std::string("The --vblanks value ") + value + " is not a number.");
            // The limit can only shrink: from 1296000, a value of 600 gives 600, while 0 or
            // 2000000 changes nothing.
            if (n != 0 && n < limit) limit = n;
        }
    }
}

// The recording is written once the run ends: a destination it cannot take
// (no name, a folder in its place, a folder it cannot go into) would lose the
// whole run, so it is refused as soon as the option is read.
void check_recording_folder(const fs::path& file) {
    // With an error code the folder tests answer false for a missing path instead of throwing, so
    // the messages below are the ones a player sees.
    std::error_code error;
    if (file.empty()) throw Error("The replay cannot be recorded: \"\" names no file.");
    if (fs::is_directory(file, error))
        throw Error("The replay cannot be recorded: " + file.string() + " is a folder.");
    // A bare file name has an empty parent path, which would not count as a folder; "." stands for
    // the working directory.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Creating a file in a folder takes both write and search permission on it.
    if (fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0) return;
    throw Error("The replay cannot be recorded: the folder " + folder.string() +
                " does not exist or cannot be written.");
}

// The replay a "--play-replay" names, read as the run will read it, so that
// a file it cannot play is told before the game data is looked for.
std::string replay_problem(const char* path) {
    std::string why;
    // This open serves to get the system's reason into why; the descriptor is closed at once and
    // read goes through the path again.
    const int fd = file_open_regular(path, why);
    if (fd < 0) return std::string("--play-replay: cannot read ") + path + ": " + why;
    ::close(fd);
    try {
        read(fs::path(path));
    } catch (const std::exception& e) {
        return std::string("--play-replay ") + path + ": " + e.what();
    }
    return {};
}

std::string recording_problem(const char* path) {
    try {
        check_recording_folder(fs::path(path));
    } catch (const std::exception& e) {
        return std::string("--record-replay ") + (*path ? path : "\"\"") + ": " + e.what();
    }
    return {};
}

} // namespace

int check_words(const std::vector<char*>& words) {
    std::vector<char*> run = {words.empty() ? nullptr : words[0]};
    std::vector<std::pair<const char*, const char*>> replays; // option, file
    // Stops at a null word or at the end, so the vector may come with or without a terminator.
    for (size_t i = 1; i < words.size() && words[i]; ++i) {
        // The words this layer takes off before the run reads the rest.
        const char* word = words[i];
        const bool ship = is(word, "--ship-library");
        if (!ship && !is(word, "--record-replay") && !is(word, "--play-replay")) {
            run.push_back(words[i]);
            continue;
        }
        // A terminator in the value's place gives null too, and is refused like a missing word.
        const char* value = i + 1 < words.size() ? words[++i] : nullptr;
        if (!value)
            return command_line_refuse(std::string(word) +
                                       (ship ? " needs a folder after it" : " needs a file after it"));
        if (!ship) replays.emplace_back(word, value);
    }
    run.push_back(nullptr);
    // A mistyped word of the run is told first, then the replay's file, as the run would read it.
    if (int status = check_args(int(run.size()) - 1, run.data())) return status;
    // The first replay's file is checked before a second replay word is refused, so a bad first
    // file is the mistake that gets told.
    for (size_t i = 0; i < replays.size(); ++i) {
        const auto [option, file] = replays[i];
        if (i > 0)
            return command_line_refuse(std::string(option) + " " + file +
                                       ": Choose one replay action and file.");
        const std::string problem =
            is(option, "--record-replay") ? recording_problem(file) : replay_problem(file);
        if (!problem.empty()) return command_line_refuse(problem);
    }
    return 0;
}

// args must come without a null terminator, since each element is compared as a string; it is
// appended at the end, and ostrel_run_game subtracts it from the count.
void prepare_run(std::vector<char*>& args, bool arcade, bool legacy, bool accurate_drive) {
    roster::arcade = arcade;
    roster::legacy = legacy;

    std::string ship_folder; // as the command line names it
    for (size_t i = 1; i < args.size(); ++i) {
        if (!is(args[i], "--ship-library")) continue;
        if (i + 1 >= args.size()) throw Error("Missing imported PS1 ship folder.");
        ship_folder = args[i + 1];
        // Made absolute so that a later change of the working directory cannot move it;
        // ship_folder keeps the typed form for the message.
        roster::library = fs::absolute(fs::path(ship_folder));
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        break;
    }
    if (!legacy) {
        std::error_code error;
        // The fourth ship is left out without a word when its files are missing;
        // a folder named that is not there at all is most likely mistyped.
        if (!ship_folder.empty() && !fs::is_directory(roster::library, error))
            std::fprintf(stderr, "%s: --ship-library %s: %s, so the fourth ship is not loaded\n",
                         kCommandLine.name, ship_folder.c_str(),
                         fs::exists(roster::library, error) ? "it is not a folder"
                                                            : "there is no such folder");
        if (roster::library.empty()) {
            if (const fs::path folder = ostrel_setup_folder(); !folder.empty())
                roster::library = folder / "ps1-ilvo";
        }
        if (!roster::library.empty() && roster::load(roster::library) &&
            !(roster::kChecksums.frames && roster::kChecksums.web && roster::kChecksums.card))
            sat_note("This build has no reference CRC-32 for ilvo.bin, ilvo-web.bin and ilvo-select.bin; they "
                     "were checked by size and layout only.");
    }

    // After an erase the next word has moved to index i, so i advances only past words that stay.
    for (size_t i = 1; i < args.size();) {
        int action = is(args[i], "--record-replay") ? 1 : is(args[i], "--play-replay") ? 2 : 0;
        if (!action) {
            ++i;
            continue;
        }
        if (mode != 0 || i + 1 >= args.size()) throw Error("Choose one replay action and file.");
        // Mode and destination are set before the first check that can throw, because
        // ostrel_run_game names the option and file from them in its message.
        mode = action;
        destination = fs::path(args[i + 1]);
        if (mode == 1) check_recording_folder(destination);
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
    }

    if (mode != 0) {
        // Enhanced rules pass only with arcade set and legacy clear.
        if ((legacy || !arcade) && enhanced_rules())
            throw Error("Choose Enhanced Edition with the standard arcade cartridge.");
        if (!accurate_drive) throw Error("Replays require the original drive timing.");
        u64 limit = kRecordingLimit;
        check_options(args, arcade, legacy, limit);
        u64 vblanks;
        if (mode == 1) {
            tape.arcade = arcade;
            tape.legacy = legacy;
            tape.enhanced = enhanced_rules();
            vblanks = limit;
        } else {
            tape = read(destination);
            // Asked before the edition check, so that a missing ship gets its own message rather
            // than the general one about matching settings.
            if (tape.fourth_ship && !roster::available)
                throw Error("Import your PS1 disc on the Experimental tab to watch this Ilvo replay.");
            if (tape.arcade != arcade || tape.legacy != legacy || tape.enhanced != enhanced_rules())
                throw Error("This replay needs the matching edition and Ilvo ship setting.");
            vblanks = u64(tape.duration);
        }
        // args holds bare pointers, so the words are stored through keep. Both modes end at a
        // VBlank count: the limit when recording, the tape's duration when playing.
        for (const char* word : {"--save", "-", "--clock", kReplayClock, "--vblanks"}) args.push_back(keep(word));
        args.push_back(keep(std::to_string(vblanks)));
    }
    args.push_back(nullptr);
}

}  // namespace ostrel_replay
