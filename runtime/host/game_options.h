// The [game] settings turned into the flags the recompiled game and the
// runtime read; a replay being played back brings its own values instead.
#pragma once

#include "runtime/core/types.h"

class Settings;

// Enhanced Edition rules, read by the arcade program's player code.
namespace enhanced {
extern bool single_step;  // bomb bonuses advance one step per pickup
extern bool cap_bonus;    // bomb bonuses are capped
extern bool extend_stock; // bombs stockpile beyond seven
// The Saturn media in force in the arcade program (its soundtrack mix, its bullet graphics).
extern bool saturn_music;
extern bool saturn_bullets;
// Bombs each player holds beyond the game's own counter.
extern i32 reserve[2];
} // namespace enhanced

// Applies no slowdown, the Enhanced rules, the fourth ship and the language.
// While recording each value also goes into the replay tape; during playback
// the tape's values win.
void load_game_rules(const Settings& settings);
// Each program's rules loader: the rules above and its own additions (the
// Saturn program's English-text hooks; the board's media, replay rules, quick
// boot and language hooks).
void load_game_language(const Settings& settings);
