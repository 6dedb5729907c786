// Starting a game program as a child with the edition's exact command line,
// and collecting it when it ends: settings read again, a recording filed, an
// abnormal end reported with the telling line of its error output.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "runtime/core/files/utf8_path.h"
#include "setup/disc/saturn_ship.h"
#include "setup/wizard.h"

namespace setup {

namespace fs = std::filesystem;
using game_download::Media;

namespace {

const char* save_file(Media media, bool ilvo, bool enhanced) {
    if (media == Media::saturn) return ilvo ? "saturn-ilvo.bup" : "backup.bin";
    if (enhanced) return "enhanced.eep";
    return ilvo ? "stv-ilvo.eep" : "stv.eep";
}

// SDL before 3.4 cannot give a child its own working folder: the setup then
// enters the folder for the moment of the start, which the child inherits.
// Every path the setup's own workers use is absolute.
SDL_Process* create_in(const std::string& folder, SDL_PropertiesID props) {
#ifdef SDL_PROP_PROCESS_CREATE_WORKING_DIRECTORY_STRING
    (void)folder;
    return SDL_CreateProcessWithProperties(props);
#else
    std::error_code ec;
    const fs::path back = fs::current_path(ec);
    fs::current_path(path_from_utf8(folder), ec);
    if (ec) return nullptr;
    SDL_Process* process = SDL_CreateProcessWithProperties(props);
    fs::current_path(back, ec);
    return process;
#endif
}

} // namespace

std::vector<std::string> game_command(const std::string& program, const fs::path& data_dir, Media media,
                                      bool ilvo, const std::string& replay, bool record, bool enhanced) {
    std::vector<std::string> args = {program};
    if (media == Media::arcade)
        args.insert(args.end(), {"--cartridge", "stv/cartridge.bin"});
    else
        args.insert(args.end(), {"--cue", ilvo ? "saturn-ilvo/game.cue" : "disc/game.cue"});
    // Without a PlayStation disc imported there is no fourth ship to name,
    // and the game would tell of the missing folder at every start.
    std::error_code ec;
    if (fs::is_directory(data_dir / "ps1-ilvo", ec)) args.insert(args.end(), {"--ship-library", "ps1-ilvo"});
    args.insert(args.end(), {"--settings", "settings.ini", "--save", save_file(media, ilvo, enhanced)});
    if (!replay.empty()) args.insert(args.end(), {record ? "--record-replay" : "--play-replay", replay});
    if (enhanced) args.push_back("--enhanced");
    if (ilvo) args.push_back("--ilvo");
    if (media == Media::saturn && ilvo) {
        std::ifstream in(data_dir / "saturn-ilvo" / "tables.txt", std::ios::binary);
        std::string line;
        if (!in || !std::getline(in, line) || line.empty())
            throw std::runtime_error("Reinstall the Ilvo ship files.");
        args.insert(args.end(), {"--cheat", line});
    }
    return args;
}

void Wizard::launch(Media media, bool ilvo, const std::string& replay, bool record, bool enhanced) {
    refresh_games();
    if (!(media == Media::arcade ? arcade_installed : saturn_installed)) {
        show_page(Page::files);
        error = "Game files missing. Run setup again.";
        return;
    }
    if (ilvo) {
        if (!ilvo_installed) {
            error = "Install Ilvo on the Experimental tab.";
            return;
        }
        if (media == Media::saturn) {
            // Built here, before the game starts: nothing can cancel it.
            disc::Progress preparing;
            try {
                ilvo::prepare_saturn(paths.data_dir, preparing);
            } catch (const std::exception& e) {
                error = e.what();
                return;
            }
        }
    }
    fs::path program = paths.game_program;
    if (media == Media::arcade)
        program.replace_filename("OstrelQuindleSTV" + paths.game_program.extension().string());
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) {
        error = "Game program missing. Reinstall the playtest.";
        return;
    }
    program = fs::absolute(program, ec).lexically_normal();

    std::vector<std::string> args;
    try {
        args = game_command(path_to_utf8(program), paths.data_dir, media, ilvo, replay, record, enhanced);
    } catch (const std::exception& e) {
        error = e.what();
        return;
    }
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);

    const std::string folder = path_to_utf8(paths.data_dir);
    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_ARGS_POINTER, argv.data());
#ifdef SDL_PROP_PROCESS_CREATE_WORKING_DIRECTORY_STRING
    SDL_SetStringProperty(props, SDL_PROP_PROCESS_CREATE_WORKING_DIRECTORY_STRING, folder.c_str());
#endif
    SDL_IOStream* log = SDL_IOFromFile(path_to_utf8(paths.data_dir / "last-game.log").c_str(), "wb");
    if (log) {
        SDL_SetNumberProperty(props, SDL_PROP_PROCESS_CREATE_STDERR_NUMBER, SDL_PROCESS_STDIO_REDIRECT);
        SDL_SetPointerProperty(props, SDL_PROP_PROCESS_CREATE_STDERR_POINTER, log);
    }
    SDL_Process* process = create_in(folder, props);
    SDL_DestroyProperties(props);
    if (log) SDL_CloseIO(log);
    if (!process) {
        error = "Cannot start the game. Reinstall the playtest.";
        return;
    }
    game_process = process;
    game_replay = replay;
    game_recording = record;
    if (window) SDL_HideWindow(window);
}

bool Wizard::poll_running_game() {
    if (!game_process) return false;
    int code = 0;
    if (!SDL_WaitProcess(game_process, false, &code)) return true;
    SDL_DestroyProcess(game_process);
    game_process = nullptr;
    preferences = Preferences(paths.data_dir / "settings.ini");
    load_choices();
    refresh_games();
    if (game_recording && code == 0) selected_replay = game_replay;
    if (!game_replay.empty()) {
        if (page != Page::online) show_page(Page::replays);
    } else {
        show_page(Page::play);
    }
    if (!game_replay.empty() && game_recording) {
        std::error_code ec;
        if (fs::is_regular_file(path_from_utf8(game_replay), ec)) {
            if (code == 0) status = "Recording saved. Play it here or export a copy.";
        } else {
            fs::remove(path_from_utf8(game_replay).parent_path(), ec);
            if (code == 0) error = "The game closed before the replay was saved.";
        }
    }
    const std::string replay = game_replay;
    game_replay.clear();
    if (code != 0) {
        // The game names the replay option and its file in front of a refusal's
        // sentence; the sentence alone says what went wrong with this replay.
        const std::string named = (game_recording ? "--record-replay " : "--play-replay ") + replay + ": ";
        std::string told, last;
        std::ifstream in(paths.data_dir / "last-game.log", std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) last = line;
            const size_t at = replay.empty() ? std::string::npos : line.find(named);
            if (line.rfind("Replay", 0) == 0)
                told = line;
            else if (at != std::string::npos)
                told = line.substr(at + named.size());
        }
        // A refusal ends with status 2 after its one line, which says why.
        if (told.empty() && code == 2) told = last;
        error = told.empty() ? "Game closed unexpectedly. Open saves & logs on the Files tab." : told;
    }
    if (window) SDL_ShowWindow(window);
    return false;
}

} // namespace setup
