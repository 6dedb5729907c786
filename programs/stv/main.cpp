// OstrelQuindleSTV: the arcade edition game program (the ST-V Arcade, its
// Ilvo edition and the Enhanced Edition). Takes the edition options, finds the
// cartridge image and runs the board.
#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_init.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/core/files/files.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/start_signals.h"
#include "runtime/front/command_line.h"
#include "runtime/front/edition.h"
#include "runtime/front/game_start.h"
#include "runtime/front/help.h"
#include "runtime/front/media_catalog.h"
#include "runtime/front/session.h"
#include "runtime/tools/player_state.h"

namespace fs = std::filesystem;

namespace {

// Turns the command line into global edition flags and a list of run arguments, then starts the
// board with both. Library and chooser requests return before supervision and option reading
// begin. Words not used up here go into the list in the caller's order, and a cartridge path is
// appended when the caller gave none. The list is checked for mistyped options before the
// cartridge's existence is tested, so an option error is reported first.
bool is(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

constexpr const char kEntry[] =
    "usage: OstrelQuindleSTV [--ilvo] [--enhanced [--saturn-data TRACK]] [RUN OPTIONS]\n"
    "                        [--return-game OTHER EDITION'S WORDS...]\n"
    "       OstrelQuindleSTV --media-library FOLDER\n"
    "       OstrelQuindleSTV --choose-edition|--choose-sega|--choose-installed [EDITION...]\n"
    "       OstrelQuindleSTV --help\n"
    "Without --cartridge it runs stv/cartridge.bin in this program's folder, or the image that the first\n"
    "line of stv-location.txt there names.\n" OSTREL_HELP_SETUP_DATA("--cartridge", "stv/cartridge.bin");

int run(int argc, char** argv) {
    if (ostrel_help_asked(argc, argv)) return ostrel_print_help(kEntry);
    ostrel_session::resolve_self(argv[0]);
    // Cuts the line at --return-game, before the tests that count words. With "--ilvo
    // --return-game --edition saturn", argc falls from 5 to 2 and argv[2] is the new null
    // terminator.
    for (int i = 1; i < argc; ++i) {
        if (!is(argv[i], "--return-game")) continue;
        ostrel_session::other.assign(argv + i + 1, argv + argc);
        argv[i] = nullptr;
        argc = i;
        break;
    }
    SDL_SetAppMetadata(ostrel_game_title, nullptr, "local.ostrelquindle.native");
    if (argc == 3 && is(argv[1], "--media-library")) return ostrel_media_library(argv[2]);
    if (argc >= 2 && (is(argv[1], "--choose-sega") || is(argv[1], "--choose-installed") ||
                      is(argv[1], "--choose-edition")))
        return ostrel_edition::choose_source(argc, argv);
    const char* sdl_base = SDL_GetBasePath();
    // Without a base path from SDL this is empty. That is accepted only when the caller names a
    // cartridge, as the default location cannot be built.
    fs::path base = sdl_base ? fs::path(sdl_base) : fs::path();
    ostrel_session::supervise(argc, argv, true, base, std::string());

    // Elements of a deque stay in place on push_back, so the pointers put in list below remain
    // valid as more strings are added.
    std::deque<std::string> built; // strings the run arguments point into
    std::vector<char*> list = {argv[0]};
    bool cartridge_given = false;
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "--enhanced")) {
            // The edition options set globals and are left out of list, so the run sees them only
            // through those flags.
            enhanced::active = true;
        } else if (is(argv[i], "--ilvo")) {
            stv_ilvo = true;
        } else if (is(argv[i], "--saturn-data")) {
            if (i + 1 >= argc) {
                std::fputs("OstrelQuindleSTV: --saturn-data needs the Saturn data track after it\n", stderr);
                return 2;
            }
            // The increment also skips the value, which keeps it out of list. A repeated option
            // replaces the earlier track.
            enhanced_data_track = argv[++i];
            // A track that is not there would leave the Enhanced Edition's artwork out without a word.
            std::string why;
            // Opened only to prove that it can be read, then closed again. The path is what stays
            // stored.
            const int fd = file_open_regular(enhanced_data_track, why);
            if (fd < 0) {
                std::fprintf(stderr, "OstrelQuindleSTV: --saturn-data: cannot read %s: %s\n",
                             enhanced_data_track.c_str(), why.c_str());
                return 2;
            }
            ::close(fd);
        } else {
            // Only the option word is noted. Its value follows as the next word and is copied to
            // list like the others.
            cartridge_given = cartridge_given || is(argv[i], "--cartridge");
            list.push_back(argv[i]);
        }
    }
    if (!cartridge_given) {
        if (!sdl_base) return 2;
        fs::path cartridge = base / "stv" / "cartridge.bin";
        std::error_code ec;
        std::ifstream location(base / "stv-location.txt");
        std::string line;
        // The location file counts only when the packaged image is not a regular file. Its first
        // line replaces the whole path, so a relative one is resolved against the working
        // directory and not against base.
        if (!fs::is_regular_file(cartridge, ec) && location && std::getline(location, line)) cartridge = line;
        built.push_back("--cartridge");
        list.push_back(built.back().data());
        // The path must be the last string added, because the test below reads it back as
        // built.back().
        built.push_back(cartridge.string());
        list.push_back(built.back().data());
    }
    // A mistyped option is told before the replay a word names is read.
    if (int status = ostrel_replay::check_words(list)) return status;
    // Without a cartridge of its own, the line says where setup keeps the one it imported.
    std::error_code ec;
    // The flag is tested first because built is empty when the caller gave a cartridge, and back()
    // on an empty deque is undefined.
    if (!cartridge_given && !fs::is_regular_file(built.back(), ec))
        return command_line_refuse(kStvImportText + ostrel_setup_hint("--cartridge", "stv/cartridge.bin"));
    // Set before the run starts, from the flag the option loop left.
    player_state::ilvo_variant = stv_ilvo;
    return ostrel_run_game(list, true, stv_ilvo, true);
}

} // namespace

int main(int argc, char** argv) {
    take_start_signals();
    ostrel_take_stop_signals();
    // run uses argv[0] as the first run argument and for finding itself, so a missing name ends
    // here with status 2.
    if (argc < 1 || !argv || !argv[0] || !argv[0][0]) {
        std::fputs("OstrelQuindleSTV: started without a program name.\n", stderr);
        return 2;
    }
    try {
        return ostrel_exit_status(run(argc, argv));
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "Ostrel Quindle: %s\n", e.what());
        return 2;
    }
}
