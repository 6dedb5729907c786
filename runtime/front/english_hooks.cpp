// Placeholders until the start-up code's English resources exist: each hook is
// attached already, so the game keeps its Japanese text at these points.
#include "runtime/front/english_hooks.h"

#include "runtime/core/sh2.h"

// TODO(english): write the English title-screen option texts into VDP2 VRAM here.
void english_title_choice(SH2Context&, u32) {}

// TODO(english): load the English briefing font cells into VDP2 VRAM here.
void english_briefing_font(SH2Context&, u32) {}

// TODO(english): draw the English stage-1 city caption into VDP2 VRAM here.
void english_city_caption(SH2Context&, u32) {}
