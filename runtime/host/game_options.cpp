/*
 * Turns the stored settings into the flags that the timing, enhanced and roster code read. A
 * replay takes precedence: playback uses the tape's values instead of the settings, while
 * recording writes the slowdown, fourth-ship and language choices to the tape. The replay mode,
 * enhanced::active and the roster's arcade, available and legacy flags must be set before the
 * call, since they choose the keys and limits.
 */
#include "runtime/host/game_options.h"

#include "runtime/core/game_flags.h"
#include "runtime/core/memory.h"
#include "runtime/core/timing_flags.h"
#include "runtime/host/settings/settings.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/roster.h"

namespace enhanced {
bool single_step;
bool cap_bonus;
bool extend_stock;
bool saturn_music;
bool saturn_bullets;
i32 reserve[2];
} // namespace enhanced

namespace {

constexpr u32 kModeByte = 0x0608FFB8;
constexpr u32 kArcadeModeByte = 0x0608DA80;
constexpr u32 kShipSelectMode = 11;
constexpr u32 kArcadeShipSelectMode = 10;

bool recording() {
    return ostrel_replay::mode == 1;
}
bool playing() {
    return ostrel_replay::mode == 2;
}

// Playback tests the tape's bit, so changing a setting cannot alter a replay's rules.
bool rule(const Settings& settings, ostrel_replay::Rule bit, const char* key) {
    if (playing()) return (ostrel_replay::tape.rules & bit) != 0;
    return settings.flag("game", key);
}

} // namespace

void load_game_rules(const Settings& settings) {
    ostrel_replay::Tape& tape = ostrel_replay::tape;

    bool no_slowdown = settings.flag("game", enhanced::active ? "enhanced_no_slowdown" : "no_slowdown");
    if (recording()) tape.no_slowdown = no_slowdown;
    if (playing()) no_slowdown = tape.no_slowdown;
    ostrel_timing::no_slowdown = no_slowdown ? 1 : 0;

    if (enhanced::active) {
        enhanced::single_step = rule(settings, ostrel_replay::bonus_step, "enhanced_bonus_step");
        enhanced::cap_bonus = rule(settings, ostrel_replay::bonus_cap, "enhanced_bonus_cap");
        enhanced::extend_stock = rule(settings, ostrel_replay::bomb_stock, "enhanced_bomb_stock");
    } else {
        enhanced::single_step = enhanced::cap_bonus = enhanced::extend_stock = false;
    }

    bool wish;
    if (playing())
        wish = tape.fourth_ship;
    else
        wish = settings.flag("game", enhanced::active ? "enhanced_ilvo"
                                     : roster::arcade ? "arcade_ilvo"
                                                      : "saturn_ilvo");
    // Even a tape's wish needs the ship to be available and the roster not to be legacy.
    roster::enabled = roster::available && wish && !roster::legacy;
    if (!roster::enabled) {
        bool choosing = roster::arcade ? rt::ld8(kArcadeModeByte) == kArcadeShipSelectMode
                                       : rt::ld8(kModeByte) == kShipSelectMode;
        // Picks are dropped just while the ship is being chosen; at other times they stay as they
        // were.
        if (choosing) roster::fourth[0] = roster::fourth[1] = false;
    }
    // Records the outcome, not the wish, so a refused wish is stored as false.
    if (recording()) tape.fourth_ship = roster::enabled;

    bool english = settings.get("game", "language") == "english";
    if (recording()) tape.english = english;
    if (playing()) english = tape.english;
    roster::english = english;
}
