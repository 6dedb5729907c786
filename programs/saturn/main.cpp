// OstrelQuindle: the Saturn edition game program. Chooses what the process
// does: run a Saturn game here, start the arcade program as a child for the
// arcade editions, or open the media library.
#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_init.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/data_dir.h"
#include "runtime/core/start_signals.h"
#include "runtime/core/timing_flags.h"
#include "runtime/front/command_line.h"
#include "runtime/front/edition.h"
#include "runtime/front/game_start.h"
#include "runtime/front/help.h"
#include "runtime/front/media_catalog.h"
#include "runtime/front/session.h"
#include "runtime/tools/player_state.h"

namespace fs = std::filesystem;

namespace {

// Sorts the command line into an edition name, drive and variant flags, and words passed on
// untouched, then leaves through the first route that fits. The words after --return-game are cut
// off before anything else counts arguments. Library and chooser requests end early, and the
// arcade editions hand over a rebuilt argument list. Only the Saturn editions go on to check the
// words, look for the disc and start the game. Words added here live as strings inside run, and
// join puts pointers to them ahead of the caller's words.
bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

constexpr const char kEntry[] =
    "usage: OstrelQuindle [--edition saturn|saturn-ilvo|stv|stv-ilvo|enhanced|media] [--ilvo]\n"
    "                     [--fast-drive|--accurate-drive] [--saturn-data TRACK] [--cartridge FILE]\n"
    "                     [RUN OPTIONS] [--return-game OTHER EDITION'S WORDS...]\n"
    "       OstrelQuindle --media-library FOLDER\n"
    "       OstrelQuindle --choose-edition|--choose-sega|--choose-installed [EDITION...]\n"
    "       OstrelQuindle --help\n"
    "With no options it shows the edition chooser. Without --cue a Saturn edition runs disc/game.cue in\n"
    "this program's folder, or the cue sheet that the first line of disc-location.txt there names; stv,\n"
    "stv-ilvo and enhanced start OstrelQuindleSTV, passing it --ilvo, --enhanced, --saturn-data,\n"
    "--cartridge and the run options.\n" OSTREL_HELP_SETUP_DATA("--cue", "disc/game.cue");

// Copies pointers only, so the strings behind them must outlive the result. The program name takes
// place 0, as in argv.
std::vector<char*> join(char* program, const std::vector<char*>& added, const std::vector<char*>& passed) {
    std::vector<char*> all = {program};
    all.insert(all.end(), added.begin(), added.end());
    all.insert(all.end(), passed.begin(), passed.end());
    return all;
}

int run(int argc, char** argv) {
    if (ostrel_help_asked(argc, argv)) return ostrel_print_help(kEntry);
    ostrel_session::resolve_self(argv[0]);
    // Accurate timing is the default. The option loop overwrites this value, so the last of
    // --fast-drive and --accurate-drive wins.
    p_mnk::saturn_load_timing = 1;
    // A deque, because push_back leaves existing elements where they are. In a vector, growth
    // would move the strings and leave the pointers keep has given out dangling.
    std::deque<std::string> built;  // strings the run arguments point into
    auto keep = [&built](std::string s) {
        built.push_back(std::move(s));
        return built.back().data();
    };
    // The words this entry adds go in front of the caller's, so that a
    // caller's last option never takes one of them as its value.
    std::vector<char*> added, passed;
    // A first value from argv[0], which stays in use only when SDL reports no base path below.
    fs::path base = fs::absolute(fs::path(argv[0])).parent_path();

    // Must run before the argc tests below. For "--ilvo --return-game --edition stv" the match is
    // at i = 2: the last two words go to other, argv[2] becomes the new null terminator and argc
    // drops to 2. A line holding nothing before --return-game ends with argc 1 and so shows the
    // chooser.
    for (int i = 1; i < argc; ++i) {
        if (!is(argv[i], "--return-game")) continue;
        ostrel_session::other.assign(argv + i + 1, argv + argc);
        argv[i] = nullptr;
        argc = i;
        break;
    }

    SDL_SetAppMetadata(ostrel_game_title, nullptr, "local.ostrelquindle.native");
    if (const char* sdl_base = SDL_GetBasePath()) base = fs::path(sdl_base);

    if (argc == 3 && is(argv[1], "--media-library")) return ostrel_media_library(argv[2]);

    std::string edition;
    bool ilvo = false, cue_given = false, save_given = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (is(arg, "--edition")) {
            if (i + 1 >= argc) {
                std::fputs("saturn: --edition needs a name, such as saturn or stv.\n", stderr);
                return 2;
            }
            const char* name = argv[++i];
            if (!ostrel_edition::known(name)) {
                std::fprintf(stderr, "saturn: --edition %s: %s\n", name,
                             ostrel_edition::known_names().c_str());
                return 2;
            }
            // A repeated --edition replaces the earlier name.
            edition = name;
        } else if (is(arg, "--ilvo")) {
            ilvo = true;
        } else if (is(arg, "--fast-drive")) {
            p_mnk::saturn_load_timing = 0;
        } else if (is(arg, "--accurate-drive")) {
            p_mnk::saturn_load_timing = 1;
        } else {
            // Values of run options land here too, as words of their own, so the caller's order is
            // kept.
            passed.push_back(argv[i]);
            cue_given = cue_given || is(arg, "--cue");
            save_given = save_given || is(arg, "--save");
        }
    }

    if (argc >= 2 && (is(argv[1], "--choose-sega") || is(argv[1], "--choose-installed") ||
                      is(argv[1], "--choose-edition"))) {
        return ostrel_edition::choose_source(argc, argv);
    }
    // True only when no words are left. It stays true after the loop and later tells arcade and
    // supervise that the edition came from the chooser.
    bool chosen = argc == 1;
    while (chosen) {
        std::string_view name;
        if (int status = ostrel_edition::choose(ostrel_edition::packaged(base), name)) return status;
        if (name.empty()) return 0;
        if (name != "media") {
            edition = name;
            break;
        }
        // A library that ends with 0 leads back to the chooser, while another status ends the
        // program. An empty name above means nothing was picked and ends with 0.
        if (int status = ostrel_media_library(base / "collection")) return status;
    }

    fs::path program_folder = ostrel_session::program_directory(base);
    if (edition == "stv" || edition == "stv-ilvo" || edition == "enhanced") {
        if (edition == "enhanced") added.push_back(keep("--enhanced"));
        if (edition == "stv-ilvo") added.push_back(keep("--ilvo"));
        return ostrel_edition::arcade(program_folder, join(argv[0], added, passed), chosen);
    }
    // Reached only through --edition media, since the chooser loop deals with its own media
    // choice.
    if (edition == "media") return ostrel_media_library(base / "collection");

    // A mistyped option is told before the search for the disc, which would hide it.
    if (int status = ostrel_replay::check_words(join(argv[0], {}, passed))) return status;
    // A chosen edition is not in argv, so it travels as its own argument. Otherwise the string is
    // empty.
    ostrel_session::supervise(argc, argv, false, base, chosen ? edition : std::string());

    bool accurate = p_mnk::saturn_load_timing != 0;
    // The option loop took the drive words out of passed, so the setting is put back for the run.
    if (accurate) added.push_back(keep("--accurate-drive"));
    bool variant;
    if (edition == "saturn-ilvo") {
        // The first line of this file becomes the value of --cheat. A missing or empty file ends
        // the run here.
        std::ifstream tables(base / "saturn-ilvo/tables.txt");
        std::string line;
        if (!tables || !std::getline(tables, line)) {
            std::fputs("The Saturn Ilvo conversion is missing from this package.\n", stderr);
            return 2;
        }
        added.push_back(keep("--cheat"));
        added.push_back(keep(line));
        // Without a --save from the caller, this edition uses a save file of its own.
        if (!save_given) {
            added.push_back(keep("--save"));
            added.push_back(keep((fs::path(sat_data_dir()) / "OstrelQuindle/saturn-ilvo.bup").string()));
        }
        if (!cue_given) {
            added.push_back(keep("--cue"));
            added.push_back(keep((base / "saturn-ilvo/game.cue").string()));
        }
        variant = true;
    } else {
        if (!cue_given) {
            // An empty path means that no disc was found, and the refusal then tells how to supply
            // one.
            fs::path disc = find_disc(base);
            if (disc.empty())
                return command_line_refuse(
                    "Ostrel Quindle needs the Japanese Rev A disc. Import it with setup or "
                    "pass --cue followed by its path." +
                    ostrel_setup_hint("--cue", "disc/game.cue"));
            added.push_back(keep("--cue"));
            added.push_back(keep(disc.string()));
        }
        variant = ilvo;
    }
    player_state::ilvo_variant = variant;
    // These pointers reach into built and argv, which both last until the game returns.
    std::vector<char*> run_arguments = join(argv[0], added, passed);
    return ostrel_run_game(run_arguments, false, variant, accurate);
}

}  // namespace

int main(int argc, char** argv) {
    take_start_signals();
    ostrel_take_stop_signals();
    // run builds a path from argv[0] and compares words with strcmp, so a null name must be
    // stopped here.
    if (argc < 1 || !argv || !argv[0] || !argv[0][0]) {
        std::fputs("saturn: started without a program name.\n", stderr);
        return 2;
    }
    try {
        // Filesystem calls made without an error_code, such as fs::absolute, report failure by
        // throwing, and the handler below turns that into status 2.
        return ostrel_exit_status(run(argc, argv));
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "Ostrel Quindle: %s\n", e.what());
        return 2;
    }
}
