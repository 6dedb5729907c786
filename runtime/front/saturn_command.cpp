/*
 * Saves the launcher's choices as a text file and checks the options of a synchronised run.
 * apply_sync_rules changes the configuration just when the rules pass: a negative clock gets a
 * fixed value, and the save setting is replaced unless the session names a new room.
 */
#include "runtime/front/saturn_command.h"

#include <cstdio>

#include "runtime/front/command_line.h"

void write_launch_file(const SaturnConfig& config) {
    if (config.out == ".") return;
    std::string path = config.out + "/launch.txt";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "--multitap\n%d\n", config.multitap);
    for (const std::string& word : config.launch_options) std::fprintf(f, "%s\n", word.c_str());
    std::fclose(f);
}

bool apply_sync_rules(SaturnConfig& config) {
    // A negative sync means no synchronised run, so nothing is checked or changed.
    if (config.sync < 0) return true;
    // The casts to u32 turn a negative count into a huge one, so -1 pads fails the same test as
    // 13. A delay of -1 passes.
    bool refused = config.session.empty() || !config.modem.empty() || config.realtime ||
                   u32(config.sync_pads) > 12 || config.sync_delay < -1 || config.sync_delay > 30 ||
                   u32(config.sync_ahead) > 15 || (config.sync_delay == 0 && config.sync_ahead == 0) ||
                   config.session_lag < 0;
    if (refused) {
        std::fprintf(
            stderr,
            "%s: --sync needs --session, and neither --modem nor --realtime; --sync-pads is 0 to 12, "
            "--sync-delay 0 to 30, 0 only with --sync-ahead, and --sync-ahead 0 to 15\n",
            kCommandLine.name);
        return false;
    }
    // Every synchronised machine starts its SMPC clock at the same instant.
    if (config.clock < 0) config.clock = 946684800;
    if (config.session.find("/api/rooms/new") == std::string::npos) config.save.assign(1, '-');  // one char: GCC 12 warns falsely on assigning "-"
    return true;
}
