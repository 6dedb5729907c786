// The Saturn program's start: the disc, the BIOS boot and the first program.
#include <cstdio>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/sh2.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/bup.h"
#include "runtime/devices/cdrom.h"
#include "runtime/online/modem_start.h"
#include "runtime/online/online.h"
#include "runtime/tools/achievements.h"
#include "runtime/tools/state_dump.h"

// Takes the machine from its settings to a running game in one straight pass: disc, agent and
// modem checks, device resets, boot, then matching the booted program to a module. A step that
// refuses makes saturn_main return 2 before machine_run is reached. Later steps read their
// settings from g_cfg, so machine_configure has to come first.
const char g_game_title[] = "Ostrel Quindle (Minatsu Kobarei, Japan Rev A)";

void machine_save_memory() {
    bios_save();
}

const StateParts& machine_state_parts() {
    return kParts;
}

int saturn_main(const SaturnConfig& config) {
    machine_configure(config);
    std::string error;
    if (!cdrom_open(g_cfg.cue, error)) {
        // The error text can be empty on failure; the test avoids a blank line before the general
        // message.
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, "cannot open the disc %s\n", g_cfg.cue.c_str());
        return 2;
    }
    // With no other disc set, the && stops here and cdrom_borrow is not called.
    if (!g_cfg.other_disc.empty() &&
        !cdrom_borrow(g_cfg.other_disc, g_cfg.from_other, g_cfg.track_from_other, error)) {
        std::fprintf(stderr, "--other-disc: %s\n", error.c_str());
        return 2;
    }
    if (const char* fault = bios_disc_fault()) {
        std::fprintf(stderr, "%s\ncannot open the disc %s\n", fault, g_cfg.cue.c_str());
        return 2;
    }
    if (!machine_agent_ready()) return 2;
    if (!modem_start(g_cfg.modem)) return 2;
    online_attach();

    // Resets come before the boot, since a later reset could undo what it set up.
    machine_start_devices();
    bios_boot();
    if (!machine_start_achievements(g_game_title)) return 2;

    u32 first = bios_first_read();
    const SH2Module* program = sh2_identify(first);
    if (!program) {
        std::fprintf(
            stderr,
            "%s: The disc's game program at %08X is not the Japanese Rev A release this build was made "
            "from.\n",
            sat_program_name(), first);
        return 2;
    }
    // No digest of any track is published, so the player knows what was taken on trust.
    sat_note("This build has no reference digests for the tracks of %s; the disc was checked by its layout "
             "and its game program only.",
             g_cfg.cue.c_str());
    sh2_activate(program);
    sat_note("boot: %s at %08X", program->name, first);
    // Does not return, so no return value follows.
    machine_run(first);
}
