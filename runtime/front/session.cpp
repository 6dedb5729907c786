/*
 * Works out the command line for a restart, a switch of edition or a toggle of the enhanced mode,
 * and replaces the process with it. supervise fills current and other at the start and sets
 * relaunch to replace_game. That calls change_game to edit or swap the two lines, then runs
 * current with other behind "--return-game". resolve_self has to run before supervise, which puts
 * its result in as the program path. A line is a vector of words with the program at index 0, so
 * find begins at index 1.
 */
#include "runtime/front/session.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "runtime/front/command_line.h"

#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

namespace fs = std::filesystem;

namespace ostrel_session {

std::vector<std::string> current;
std::vector<std::string> other;
bool current_arcade = false;
// action and relaunch live with the machine's stop sequence (machine.cpp).
bool other_installed = false;
bool other_enhanced = false;
std::string self_program;

namespace {

const char* const kCarried[] = {"--settings", "--ship-library", "--scale"};
// Each takes one value, which fresh_boot removes with it; a flag without a value added here would
// cost the line the word behind it.
const char* const kOneShot[] = {"--record-replay", "--record-input", "--state-in", "--resume", "--resume-label"};

// Index of the first occurrence at index 1 or later, or size() when absent.
size_t find(const std::vector<std::string>& line, const char* option) {
    for (size_t i = 1; i < line.size(); ++i)
        if (line[i] == option) return i;
    return line.size();
}

// The value behind an option, empty when absent or last.
std::string value_of(const std::vector<std::string>& line, const char* option) {
    size_t i = find(line, option);
    return i + 1 < line.size() ? line[i + 1] : std::string();
}

bool contains(const std::vector<std::string>& line, const char* word) {
    return std::find(line.begin(), line.end(), word) != line.end();
}

bool regular(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool first_line(const fs::path& file, std::string& line) {
    std::ifstream in(file);
    return in && std::getline(in, line);
}

void mark_range(unsigned first, unsigned last) {
    if (first > last) return;
#if defined(CLOSE_RANGE_CLOEXEC)
    // Marks the whole range in one system call; when the kernel refuses it, the slower ways below
    // take over.
    if (::close_range(first, last, CLOSE_RANGE_CLOEXEC) == 0) return;
#endif
    // Without close_range only the descriptors that are open are visited.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) {
        long limit = ::sysconf(_SC_OPEN_MAX);
        // Without /proc the numbers are tried one by one, and the cap bounds that loop when the
        // limit is unknown or huge. fcntl on a closed number merely fails.
        if (limit < 0 || limit > 65536) limit = 65536;
        for (long fd = first; fd < limit && fd <= long(last); ++fd) ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
        return;
    }
    int own = ::dirfd(dir);
    while (dirent* e = ::readdir(dir)) {
        char* end;
        long fd = std::strtol(e->d_name, &end, 10);
        // Skips "." and "..", which are not numbers, and the descriptor of this listing, which
        // closedir ends anyway.
        if (*end || end == e->d_name || fd == own || fd < long(first) || fd > long(last)) continue;
        int flags = ::fcntl(int(fd), F_GETFD);
        if (flags >= 0) ::fcntl(int(fd), F_SETFD, flags | FD_CLOEXEC);
    }
    ::closedir(dir);
}

}  // namespace

int agent_descriptor(const std::vector<std::string>& line) {
    // The last "--agent" is the one the run takes, its value read as the run
    // reads it; a value the run refuses keeps no descriptor, so a stray one
    // never keeps standard input's slot.
    size_t i = line.size();
    for (size_t k = 1; k + 1 < line.size(); ++k)
        if (line[k] == "--agent") i = k;
    // i is still size() when no "--agent" has a word behind it.
    if (i + 1 >= line.size()) return -1;
    i32 descriptor = -1;
    return agent_value(line[i + 1], descriptor) ? descriptor : -1;
}

void close_on_exec_from_3(int keep) {
    // The range is split around keep. With keep 3 the lower part runs from 3 to 2, which
    // mark_range ignores.
    if (keep >= 3) {
        mark_range(3, unsigned(keep) - 1);
        mark_range(unsigned(keep) + 1, UINT_MAX);
    } else {
        mark_range(3, UINT_MAX);
    }
}

void resolve_self(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.is_absolute()) {
        self_program = exe.string();
        return;
    }
    // absolute builds on the working directory, so this has to run before anything changes it.
    self_program = argv0 ? fs::absolute(argv0, ec).string() : std::string();
}

std::string utf8(const fs::path& path) { return path.string(); }

fs::path program_directory(const fs::path& path) {
    fs::path p = path.lexically_normal();
    // A trailing slash leaves an empty file name; dropping it lets "X.app/Contents/Resources/"
    // become "X.app/Contents/MacOS".
    if (!p.empty() && p.filename().empty()) p = p.parent_path();
    if (p.filename() == "Resources") return p.parent_path() / "MacOS";
    return p;
}

void fresh_boot(std::vector<std::string>& line) {
    for (const char* option : kOneShot) {
        size_t i = find(line, option);
        if (i + 1 < line.size()) line.erase(line.begin() + long(i), line.begin() + long(i) + 2);
    }
}

std::vector<std::string> other_game(const std::vector<std::string>& line, bool arcade, const fs::path& base_folder) {
    if (line.empty()) return {};
    const char* other_file = arcade ? "OstrelQuindle" : "OstrelQuindleSTV";
    const char* fallback1 = arcade ? "host" : "stv";
    const char* fallback2 = arcade ? "apple-silicon" : "stv-release";
    const char* own_option = arcade ? "--cartridge" : "--cue";
    const char* other_option = arcade ? "--cue" : "--cartridge";
    const char* other_data = arcade ? "disc/game.cue" : "stv/cartridge.bin";
    const char* location_file = arcade ? "disc-location.txt" : "stv-location.txt";
    const char* other_save = arcade ? "backup.bin" : "stv.eep";

    fs::path program = fs::absolute(fs::path(line[0]));
    fs::path folder = base_folder.empty() ? program.parent_path() : program_directory(base_folder);
    std::string name = std::string(other_file) + program.extension().string();
    fs::path other_program = folder / name;
    // Without a base folder, /b/stv/OstrelQuindleSTV leads to a search for OstrelQuindle in
    // /b/stv, /b/host and /b/apple-silicon, in that order. An empty result means that the other
    // edition was not found.
    if (!regular(other_program)) other_program = folder.parent_path() / fallback1 / name;
    if (!regular(other_program)) other_program = folder.parent_path() / fallback2 / name;
    if (!regular(other_program)) return {};

    fs::path data;
    fs::path own_value = value_of(line, own_option);
    // The grandparent of this edition's own data file is tried first: "--cartridge
    // /g/stv/cartridge.bin" gives /g, hence /g/disc/game.cue.
    for (const fs::path& root : {own_value.parent_path().parent_path(), base_folder, other_program.parent_path()}) {
        if (regular(root / other_data)) {
            data = root / other_data;
            break;
        }
    }
    // The location file is the last resort, and its first line counts just when it names an
    // existing regular file.
    if (data.empty()) {
        std::string written;
        if (first_line(other_program.parent_path() / location_file, written) && regular(fs::path(written)))
            data = written;
    }
    if (data.empty()) return {};

    std::vector<std::string> result = {utf8(other_program), other_option, utf8(data)};
    for (const char* option : kCarried) {
        std::string v = value_of(line, option);
        if (!v.empty()) result.insert(result.end(), {option, v});
    }
    if (contains(line, "--fullscreen")) result.push_back("--fullscreen");
    std::string save = value_of(line, "--save");
    // Each edition has its own save file in the same folder: /s/backup.bin becomes /s/stv.eep. The
    // word "-" is passed on unchanged.
    if (!save.empty())
        result.insert(result.end(), {"--save", save == "-" ? "-" : utf8(fs::path(save).parent_path() / other_save)});
    return result;
}

// Edits current and other in place for the next start. A plain restart just loses the one-shot
// options. A switch swaps the lines, so an unknown other edition leaves current empty, which
// replace_game answers with 2.
void change_game(int act, bool arcade) {
    fresh_boot(current);
    if (act == other_edition) {
        std::swap(current, other);
    } else if (act == toggle_enhanced) {
        // The mode is toggled on the arcade line, so the disc edition switches to that line first.
        // The erase below starts at begin() + 1 and needs a line that is not empty.
        if (!arcade) std::swap(current, other);
        if (current.empty()) return;
        bool was_enhanced = contains(current, "--enhanced");
        current.erase(std::remove_if(current.begin() + 1, current.end(),
                                     [](const std::string& w) { return w == "--enhanced" || w == "--ilvo"; }),
                      current.end());
        if (!was_enhanced) current.push_back("--enhanced");
        size_t s = find(current, "--save");
        // The two modes use separate save files in one folder: /s/stv.eep becomes /s/enhanced.eep
        // when the mode goes on, and the reverse when it goes off.
        if (s + 1 < current.size() && current[s + 1] != "-")
            current[s + 1] = utf8(fs::path(current[s + 1]).parent_path() / (was_enhanced ? "stv.eep" : "enhanced.eep"));
        // A replay is not carried over into the other mode.
        size_t r = find(current, "--play-replay");
        if (r + 1 < current.size()) current.erase(current.begin() + long(r), current.begin() + long(r) + 2);
    }
}

int replace_game(int act) {
    change_game(act, current_arcade);
    if (current.empty()) return 2;
    // Works on a copy, so current stays free of the words added for the new process.
    std::vector<std::string> line = current;
    line.push_back("--return-game");
    line.insert(line.end(), other.begin(), other.end());
    std::vector<char*> argv;
    // argv points into the strings of line, so line must not change between here and execv.
    for (std::string& word : line) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The agent's descriptor stays open across the replacement.
    close_on_exec_from_3(agent_descriptor(current));
    // execv, not execvp: the first element is a path, never looked up in PATH.
    ::execv(argv[0], argv.data());
    std::fprintf(stderr, "Could not restart Ostrel Quindle: %s\n", std::strerror(errno));
    return 2;
}

void supervise(int argc, char** argv, bool arcade, const fs::path& base_folder, const std::string& edition_name) {
    current_arcade = arcade;
    current.assign(argv, argv + argc);
    // A headless run records its line but gets neither another edition nor the relaunch hook from
    // here.
    if (contains(current, "--headless")) return;
    // Comes before other_game, which looks for the other program beside the path at index 0.
    if (!current.empty() && !self_program.empty()) current[0] = self_program;
    if (!edition_name.empty()) current.insert(current.end(), {"--edition", edition_name});
    // A line already in other is kept rather than derived again from the files on disk.
    if (other.empty()) other = other_game(current, arcade, base_folder);
    other_installed = !other.empty();
    other_enhanced = contains(other, "--enhanced");
    relaunch = replace_game;
}

}  // namespace ostrel_session
