// The runtime's own drawing kit: filled rounded rectangles, circles and lines
// of UTF-8 text in Inter, all drawn as SDL triangle geometry, and the online
// status card.
#pragma once
#include <SDL3/SDL_pixels.h>
#include <SDL3/SDL_rect.h>

#include <string>
#include <vector>

#include "runtime/core/types.h"

struct SDL_Renderer;

enum class UiAlign : i32 { left = 0, centre = 1, right = 2 };

// Every later call draws on this renderer.
void ui_open(SDL_Renderer* renderer);
void ui_fill_rounded(SDL_FRect rect, float radius, SDL_FColor colour);
void ui_fill_circle(float cx, float cy, float r, SDL_FColor colour);
float ui_text_width(float size, const std::string& text, bool bold);
// y is the line's vertical centre; x its left edge, centre or right edge by align.
void ui_text(float x, float y, float size, const std::string& text, SDL_FColor colour, bool bold,
             UiAlign align);

// The online status card at the top of the window.
void online_card_draw(int window_width, float scale);
// Start on a card that offers a match takes it; true when the press was used.
bool online_card_takes_start(u16 buttons);

// What the kit builds, for tests and diagnostics.
struct UiAtlasInfo {
    i32 width = 0;
    i32 height = 0;
    float pixel_size = 0;
    float ascent = 0;
    float descent = 0;
    bool has_texture = false;
};
// The pixel size of the atlas that serves text of this size.
i32 ui_atlas_key(float size);
UiAtlasInfo ui_atlas_info(float size, bool bold);
// The code points the kit reads out of a UTF-8 text.
std::vector<u32> ui_code_points(const std::string& text);
