// The host window and renderer, the display state the settings choose, and the
// run start that opens the window or prepares a headless run.
#pragma once
#include "runtime/core/types.h"
#include "runtime/host/settings/settings_keys.h"
#include <string_view>

struct SaturnConfig;
struct SDL_Window;
struct SDL_Renderer;

// What the settings make of the display; read by presentation, drawing and the menu.
struct HostDisplay {
    i32 crt_mode = 0;            // 0 none, 1 lottes-fast, 2 royale
    i32 picture_scale = 0;       // 0 tv, 1 integer-4x3, 2 integer
    i32 vsync = 0;               // index into vsync_values: 0 off, 1 on, 2 adaptive
    bool adaptive_vsync = false; // the renderer accepted adaptive vertical sync
    i32 rank_hud = 0;            // 0 off, 1 number, 2 graph, 3 both
    bool uinput_pads = false;
};
HostDisplay& host_display();

// The sprite options the video code reads (also handed to its VideoOptions).
extern bool ostrel_early_sprites;
// The [display] key of "Reduce input lag": each program keeps its own.
const char* early_sprites_key();
extern bool ostrel_preview_sprites;
// Touch is in use: a touch device was listed at run start, or a finger was seen.
extern bool touch_seen;

// Starts SDL and opens the window; true when a window is open (at once when one already is).
bool host_window(const SaturnConfig& config);
// The run's host start from g_cfg: the window, or a headless run without one.
// False when a window was wanted and could not be opened.
bool host_open();
// Whether this field's picture is shown.
bool host_wants_frame();

SDL_Window* host_sdl_window();
SDL_Renderer* host_sdl_renderer();

// The index (0-2) of value in a table of three words, 0 when it is none of them.
int mode_index(const char* const names[3], std::string_view value);

// Caps a Metal layer at two drawables; nothing to do on a renderer without one.
void ostrel_limit_metal_drawables(SDL_Renderer* renderer);

namespace ostrel_window {
enum Mode : i32 { windowed = 0, borderless = 1, exclusive = 2 };
Mode current();
// Switches to mode and remembers it in the settings.
void select(Mode mode);
} // namespace ostrel_window
