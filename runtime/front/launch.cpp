// The two steps that start the machine, kept apart from the argument handling
// so that the rest of the front end links without a machine.
#include <cstdio>
#include <exception>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/front/command_line.h"
#include "runtime/front/game_start.h"
#include "runtime/front/launcher.h"
#include "runtime/front/saturn_command.h"
#include "runtime/host/window.h"
#include "runtime/tools/replay/replay.h"

int ostrel_saturn_main(int argc, char** argv) {
    sat_set_program_name(kCommandLine.name);
    SaturnConfig config;
    bool launcher = false;
    if (int status = parse_args(config, launcher, argc, argv)) return status;
    if (config.cue.empty()) {
        std::fputs(kCommandLine.image_required, stderr);
        return 2;
    }
    if (launcher && !config.headless) {
        if (!host_launch(config)) return host_wants_frame() ? 0 : 2;
        std::vector<char*> words = {argv[0]};
        for (std::string& w : config.launch_options) words.push_back(w.data());
        if (int status = parse_args(config, launcher, int(words.size()), words.data())) return status;
        write_launch_file(config);
        // The words were checked before the game data was looked for, the
        // state file with them; the window may have changed what it goes by.
        if (int status = check_state_file(config)) return status;
    }
    if (!apply_sync_rules(config)) return 2;
    return saturn_main(config);
}

int ostrel_run_game(std::vector<char*>& arguments, bool arcade, bool legacy, bool accurate_drive) {
    try {
        ostrel_replay::prepare_run(arguments, arcade, legacy, accurate_drive);
        return ostrel_saturn_main(int(arguments.size()) - 1, arguments.data());
    } catch (const std::exception& e) {
        // A replay run's refusal names the replay option and its file.
        if (ostrel_replay::mode)
            std::fprintf(stderr, "%s: %s %s: %s\n", kCommandLine.name,
                         ostrel_replay::mode == 1 ? "--record-replay" : "--play-replay",
                         ostrel_replay::destination.c_str(), e.what());
        else
            std::fprintf(stderr, "%s: %s\n", kCommandLine.name, e.what());
        return 2;
    }
}
