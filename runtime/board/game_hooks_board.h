// The arcade game's answers for save slots and practise: its mode, stage and
// player variables, and the arcade editions' names.
#pragma once
#include <string>

#include "runtime/core/types.h"
#include "runtime/tools/player_state.h"

namespace enhanced {
// The bombs each player keeps beyond the game's nine (bomb stockpiling).
extern i32 reserve[2];
} // namespace enhanced

namespace stv_hooks {
// The game is in play (mode 6, sub-mode 2), where a point can be captured.
bool can_capture();
// A front-end screen, from which practise can start.
bool front_end();
// The file of save slot n; empty when there is no folder for it.
std::string slot_path(int n);
// The first line of every slot file; a slot loads only into a run whose line is the same.
std::string signature();
// The buttons the practise starter presses this VBlank, while it walks the front end.
u16 start_buttons(const practise::Options& options);
// Gives the players present the practise request's shot power, bombs and lives.
void equip_players(const practise::Options& options);
// The current stage becomes the practised section.
void mark_section();
} // namespace stv_hooks
