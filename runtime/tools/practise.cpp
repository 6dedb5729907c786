// Practise: the runtime walks the front end with player 1's pad, rewrites the
// game's variables so that the chosen stage starts, optionally lets it run
// unattended to the boss, equips the players and keeps a dump of that moment
// (the practise point), which the player can retry. Each step runs as
// player_state::capture at the game's safe point.
#include <algorithm>

#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/core/time.h"
#include "runtime/host/game_options.h"
#include "runtime/tools/game_memory.h"
#include "runtime/tools/player_state.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/tools/state_dump.h"
#include "runtime/video/roster.h"

namespace {
constexpr u16 kRight = 0x8000;
constexpr u16 kStart = 0x0800;
constexpr u16 kA = 0x0400;
constexpr u16 kX = 0x0040;
// The game's own bomb counter holds at most this; more goes to the reserve.
constexpr i32 kBombByteLimit = 9;

u8 saved_bomb_setting;

// The game's steps run only from a moment a dump can be taken at.
bool safe_in_play() {
    return player_state::can_capture() && !sat_in_interrupt() && player_slave_parked();
}

bool present(int player) {
    return rt::ld8(game_memory().ship[player]) != 0;
}

// The ship the game shows: the fourth ship is ship 2 to the game.
i32 current_ship(int player) {
    return roster::fourth[player] ? 4 : i32(rt::ld8(game_memory().ship[player]));
}

void dump_into(std::vector<u8>& out) {
    player_state::serializing = true;
    dump(out);
    player_state::serializing = false;
}

bool options_valid(const practise::Options& o) {
    i32 most_bombs = enhanced::extend_stock ? 99 : 7;
    i32 most_ship = roster::enabled ? 4 : 3;
    return o.stage >= 1 && o.stage <= 6 && o.ship >= 0 && o.ship <= most_ship && o.rank >= 0 &&
           o.rank <= 255 && o.shot_power >= 0 && o.shot_power <= 5 && o.bombs >= 0 && o.bombs <= most_bombs &&
           o.lives >= 1 && o.lives <= 10;
}

void choose_ship(i32 ship) {
    const GameMemory& m = game_memory();
    int target = present(0) ? 0 : 1;
    int other = 1 - target;
    if (current_ship(other) == ship) {
        st8(m.ship[other], rt::ld8(m.ship[target]));
        roster::fourth[other] = roster::fourth[target];
    }
    st8(m.ship[target], u32(ship == 4 ? 2 : ship));
    roster::fourth[target] = ship == 4;
}
} // namespace

namespace practise {
int phase = 0;
Options options = {1, 0, 0, 0, 3, 3, 0};
bool repeat_section = true;
bool boss_announced;
bool practise_restart;
u32 section_stage;
u64 stage_started_at;

u32 stage_number() {
    return rt::ld32(game_memory().stage);
}

bool front_end() {
    u32 mode = rt::ld8(game_memory().mode);
    if (roster::arcade) return mode == 2 || mode == 4 || mode == 10 || mode == 14;
    return mode == 2 || mode == 4 || mode == 11 || mode == 14 || mode == 15;
}

bool start(const Options& o) {
    if (g_cfg.sync >= 0 || g_cfg.realtime || ostrel_replay::mode != 0) return false;
    if (!options_valid(o) || player_state::pending != 0 || phase == 2 || phase == 3) return false;
    if (!player_state::practising) {
        if (!player_state::can_capture() && !front_end()) return false;
        options = o;
        phase = 1;
        player_state::capture = begin_stage;
        return true;
    }
    options = o;
    if (player_state::run_state.empty()) player_state::run_state = player_state::practise_point;
    practise_restart = true;
    // The load brings back the run, and the resumed game starts the new options from there.
    return player_state::request(player_state::retry_point, 0);
}

void cancel_wait() {
    if (phase != 1 || player_state::practising) return;
    phase = 0;
    player_state::capture = nullptr;
}

u16 start_buttons() {
    if (phase != 1 || player_state::practising) return 0;
    // Pressed 8 VBlanks in every 32, so that each press is seen as a new one.
    if (sat_vblanks() & 0x18) return 0;
    const GameMemory& m = game_memory();
    u32 mode = rt::ld8(m.mode);
    if (mode == m.ship_select && options.ship != 0) {
        if (!present(0)) return 0;
        return current_ship(0) == options.ship || current_ship(1) == options.ship ? kA : kRight;
    }
    if (roster::arcade) {
        switch (mode) {
        case 2:
            return kStart;
        case 4:
            return kA;
        case 14:
            return kX;
        default:
            return 0;
        }
    }
    switch (mode) {
    case 4:
        return kA;
    case 14:
    case 15:
        return kStart;
    case 2:
        if (rt::ld8(m.mode + 1) != 3) return kStart;
        // The title screen's choices: the first one starts a game.
        st8(m.title_choice, 0);
        return kA;
    default:
        return 0;
    }
}

void begin_stage() {
    if (!safe_in_play()) return;
    const GameMemory& m = game_memory();
    if (player_state::run_state.empty()) dump_into(player_state::run_state);
    player_state::practising = true;
    phase = 2;
    stage_started_at = sat_vblanks();
    player_state::capture = stage_ready;
    if (options.ship != 0) choose_ship(options.ship);
    saved_bomb_setting = u8(rt::ld8(m.bomb_setting));
    st8(m.bomb_setting, u32(std::min(options.bombs, kBombByteLimit)));
    equip_players();
    // The game's main loop starts the stage in the stage word on mode 6, sub-mode 1.
    st8(m.mode, 6);
    st32(m.stage, u32(options.stage - 1));
    st8(m.mode + 1, 1);
}

void equip_players() {
    const GameMemory& m = game_memory();
    if (enhanced::active) enhanced::reserve[0] = enhanced::reserve[1] = 0;
    for (int p = 0; p < 2; p++) {
        if (!present(p)) continue;
        st8(m.shot[p], u32(options.shot_power));
        st8(m.bombs[p], u32(std::min(options.bombs, kBombByteLimit)));
        if (enhanced::extend_stock) enhanced::reserve[p] = std::max(options.bombs - kBombByteLimit, 0);
        st8(m.lives[p], u32(options.lives - 1));
    }
}

void stage_ready() {
    const GameMemory& m = game_memory();
    if (!safe_in_play() || stage_number() != u32(options.stage - 1) || rt::ld32(m.readiness) < 2) return;
    st8(m.bomb_setting, saved_bomb_setting);
    if (options.boss) {
        boss_announced = false;
        phase = 3;
        player_state::capture = seek_boss;
        seek_boss();
    } else {
        capture_section();
    }
}

void seek_boss() {
    const GameMemory& m = game_memory();
    bool reached = boss_announced && !sat_in_interrupt() && player_slave_parked();
    for (int p = 0; p < 2; p++) {
        if (!present(p)) continue;
        st8(m.ship_flag[p], reached ? 0 : 2);
        st16(m.ship_word[p], 0);
    }
    if (reached) capture_section();
}

void capture_section() {
    const GameMemory& m = game_memory();
    equip_players();
    st32(m.rank[0], u32(options.rank));
    st32(m.cleared[0], 0);
    st32(m.cleared[1], 0);
    st32(m.rank[1], u32(options.rank));
    player_state::serializing = true;
    dump(player_state::practise_point);
    player_state::serializing = false;
    mark_section();
    player_state::capture = nullptr;
    std::string title = "Practising stage " + std::to_string(options.stage);
    if (options.boss) title += " boss";
    player_state::notice(title, "");
}

void mark_section() {
    section_stage = stage_number();
    phase = 4;
}

void announcement(SH2Context& ctx, u32) {
    if (phase != 3) return;
    u32 object = ctx.r[4];
    if (rt::ld8(object + 2) < 2 && rt::ld16(object + 0x70) == 1) boss_announced = true;
}

void attach_hooks() {
    // The hook table has no removal: a second start of the machine must not add another.
    static bool attached;
    if (attached) return;
    attached = true;
    sh2_hook_add(game_memory().announcement, announcement);
}
} // namespace practise
