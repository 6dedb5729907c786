// The arcade program's rules loader and its language hooks.
#pragma once
#include "runtime/core/types.h"

struct SH2Context;

// The game's language word no longer matches the chosen language (after a
// save-state load); the next language hook rewrites it.
extern bool language_pending;

// The hooks of the top of the main mode loop and the in-game mode handler.
void stv_scene_language(SH2Context& ctx, u32 address);
// The hook of the stage briefing's first state: redraws the briefing page in
// the chosen language before it rewrites the word.
void stv_briefing_language(SH2Context& ctx, u32 address);
