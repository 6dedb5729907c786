// English text for the game's Japanese screens, written into VDP2 memory at
// three points of the game's code. The language loader attaches these with
// sh2_hook_add when [game] language is english.
#pragma once
#include "runtime/core/types.h"

struct SH2Context;

// Title-screen option texts (hooked at 0x060091AC).
void english_title_choice(SH2Context& ctx, u32 address);
// The briefing font (hooked at 0x06037664).
void english_briefing_font(SH2Context& ctx, u32 address);
// The stage-1 city caption (hooked at 0x0603A15C).
void english_city_caption(SH2Context& ctx, u32 address);
