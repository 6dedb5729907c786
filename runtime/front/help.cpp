#include "runtime/front/help.h"

#include <cstdio>
#include <cstring>

#include "runtime/front/command_line.h"

namespace {

// The options that the usage text leaves out, which a run takes all the same,
// and the ones that the game start reads before the run.
constexpr const char kMoreRunOptions[] =
    "             [--resume-label TEXT] [--watch-vblanks FROM[:TO]] [--interp] [--session-sever-at VBLANK]\n"
    "             [--virtual-input TEXT] [--virtual-pads KIND] [--virtual-unplug TEXT]\n"
    "             [--record-replay FILE | --play-replay FILE] [--ship-library FOLDER]\n";

} // namespace

bool ostrel_help_asked(int argc, char** argv) {
    for (int i = 1; i < argc && argv[i]; ++i) {
        if (std::strcmp(argv[i], "--return-game") == 0) return false;
        if (std::strcmp(argv[i], "--help") == 0) return true;
    }
    return false;
}

int ostrel_print_help(const char* entry_lines) {
    // The run options are the usage text without its first words, which name
    // the command these programs carry rather than the program itself.
    const char* run_options = kCommandLine.usage;
    constexpr char kLead[] = "usage: saturn ";
    if (std::strncmp(run_options, kLead, sizeof kLead - 1) == 0) run_options += sizeof kLead - 1;
    std::printf("%s\nRUN OPTIONS: %s%s", entry_lines, run_options, kMoreRunOptions);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
}
