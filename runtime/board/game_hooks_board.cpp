// Save slots and practise on the arcade game: its variables, its front-end
// modes and the arcade editions' folders and slot signatures.
#include "runtime/board/game_hooks_board.h"

#include <algorithm>
#include <filesystem>

#include "runtime/core/config.h"
#include "runtime/core/data_dir.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/memory.h"
#include "runtime/core/time.h"
#include "runtime/host/game_options.h"
#include "runtime/video/roster.h"

namespace enhanced {
i32 reserve[2];
}

namespace {

namespace fs = std::filesystem;

constexpr u32 kModeByte = 0x0608DA80;
constexpr u32 kSubModeByte = 0x0608DA81;
constexpr u32 kStageNumber = 0x0608DB98;
constexpr u32 kShotPower = 0x060BD9F2; // + player
constexpr u32 kShip = 0x060BD9F6;
constexpr u32 kLives = 0x060BDA28;
constexpr u32 kBombs = 0x060BDA2A;
constexpr u32 kShipSelectMode = 10;

u32 mode() {
    return rt::ld8(kModeByte);
}

// Enhanced wins over the ilvo variant. The name serves both as the slot folder and as part of the
// signature.
const char* edition() {
    return enhanced::active ? "enhanced" : player_state::ilvo_variant ? "stv-ilvo" : "stv";
}

} // namespace

namespace stv_hooks {

bool can_capture() {
    return mode() == 6 && rt::ld8(kSubModeByte) == 2;
}

// These are the same four modes in which start_buttons can press something, so a change to one
// list needs the other.
bool front_end() {
    u32 m = mode();
    return m == 2 || m == 4 || m == 10 || m == 14;
}

// A configured save path gets its own folder beside it: "a.bin" gives
// "a.bin.states/stv/slot-3.oqs" for slot 3. An empty path or "-" falls back to the data folder.
std::string slot_path(int n) {
    fs::path folder;
    if (!g_cfg.save.empty() && g_cfg.save != "-") {
        folder = g_cfg.save + ".states";
    } else {
        std::string data = sat_data_dir();
        if (data.empty()) return std::string();
        folder = fs::path(data) / "OstrelQuindle" / "states";
    }
    return (folder / edition() / ("slot-" + std::to_string(n) + ".oqs")).string();
}

std::string signature() {
    std::string name = edition();
    // One digit per rule in this fixed order, so cap_bonus alone gives "enhanced01000". Reordering
    // the list would change which slots match.
    if (enhanced::active)
        for (bool f : {enhanced::single_step, enhanced::cap_bonus, enhanced::extend_stock,
                       enhanced::saturn_music, enhanced::saturn_bullets})
            name += f ? '1' : '0';
    return "OQSTATE/1/" + name + "/8/8\n";
}

u16 start_buttons(const practise::Options& options) {
    if (practise::phase != 1 || player_state::practising) return 0;
    u32 m = mode();
    // Only the first 8 VBlanks of every 32 press, so that every press is also a release.
    if (sat_vblanks() & 0x18) return 0;
    // With no ship requested, this mode falls to the switch's default and nothing is pressed.
    if (m == kShipSelectMode && options.ship != 0) {
        u32 present = rt::ld8(kShip);
        if (present == 0) return 0;
        u32 current = roster::fourth[1] ? 4 : rt::ld8(kShip + 1);
        u32 target = roster::fourth[0] ? 4 : present;
        // A (0x0400) confirms once either value equals the request; until then Right (0x8000)
        // moves the choice on.
        return u32(options.ship) == current || u32(options.ship) == target ? 0x0400 : 0x8000;
    }
    switch (m) {
    case 2:
        return 0x0800;
    case 4:
        return 0x0400;
    case 14:
        return 0x0040;
    default:
        return 0;
    }
}

void equip_players(const practise::Options& options) {
    // Cleared for both players first, so an absent player keeps no old reserve.
    if (enhanced::active) enhanced::reserve[0] = enhanced::reserve[1] = 0;
    for (u32 p = 0; p < 2; p++) {
        if (rt::ld8(kShip + p) == 0) continue;
        st8(kShotPower + p, u32(options.shot_power));
        // The game's byte holds at most 9: a request for 12 stores 9 here and, with extend_stock,
        // 3 in reserve.
        st8(kBombs + p, u32(std::min(options.bombs, 9)));
        if (enhanced::extend_stock) enhanced::reserve[p] = std::max(options.bombs - 9, 0);
        // Stored as one less than requested: 3 lives become 2.
        st8(kLives + p, u32(options.lives - 1));
    }
}

void mark_section() {
    practise::section_stage = rt::ld32(kStageNumber);
    // Leaving phase 1 also stops start_buttons.
    practise::phase = 4;
}

} // namespace stv_hooks
