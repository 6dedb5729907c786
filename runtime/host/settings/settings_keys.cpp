/*
 * Holds the settings file's built-in text and finds the table row that limits a key's value. The
 * two lookups walk small constant tables from the header and return a pointer into them, so
 * nothing is allocated and a row stays valid for the whole run. A key may sit in the word table,
 * in the number table or in neither, as fullscreen and the button bindings do. The section plays
 * no part, so two sections that use the same key name share one row.
 */
#include "runtime/host/settings/settings_keys.h"

namespace {

// Both game programs carry this text byte for byte; the setup program writes
// the same keys, so a change here is a change of the file format.
constexpr std::string_view kDefaultText = R"(; vessner's settings, read when a game opens its window. Delete a line to have its default
; back, or the whole file to have it written again. --fullscreen and --scale on the command line
; win over this file.

[game]
save_slot = 1
no_slowdown = false
enhanced_bonus_step = true
enhanced_bonus_cap = true
enhanced_bomb_stock = true
enhanced_no_slowdown = false
enhanced_ilvo = true
arcade_quick_boot = true
enhanced_saturn_music = false
enhanced_saturn_bullets = false
language = japanese
saturn_ilvo = false
arcade_ilvo = false

[online]
leaderboards = false
replay_uploads = false
score_uploads = false

[display]
rank_hud = off
; VSync: off, on, adaptive. NVIDIA Reflex on supported Windows GPUs: off, on, boost.
vsync = off
reflex = boost
; Reduce input lag: show completed sprites early and sample digital pads at the Saturn combat read.
early_sprites = true
arcade_early_sprites = true
preview_sprites = true
; tv fits 4:3, integer-4x3 uses whole scanline heights at 4:3, integer uses square pixels.
picture_scale = tv
; Gameplay CRT filter: off, lottes-fast, royale.
crt_filter = off
fullscreen = false
; Fullscreen uses the desktop unless an exclusive display mode is requested.
exclusive_fullscreen = false
; the window is 320x240 times this
scale = 3

[audio]
; percent
volume = 100

; Player 1's keys, by SDL's key names (as in SDL's published list of scancode names, without
; "SDL_SCANCODE_"): several keys for one button go comma-separated.
[keyboard]
save_state = F5
load_state = F8
previous_slot = F6
next_slot = F7
practise = F2
up = Up
down = Down
left = Left
right = Right
start = Return
a = Z
b = X
c = C
x = A
y = S
z = D
l = Q
r = W

; Every gamepad's buttons, each by its position on an Xbox-style pad: a b x y (bottom, right,
; left, top), leftshoulder, rightshoulder, lefttrigger, righttrigger, back, start, leftstick,
; rightstick, dpup, dpdown, dpleft, dpright. A section [gamepad GUID] holds one model's own,
; the GUID the log gives when it connects; its keys stand in for these. A, B and C are the left,
; bottom and right face buttons, in the Saturn's order, and Y and Z the triggers, which few games use.
[gamepad]
arcade_coin = leftstick
save_state =
load_state =
previous_slot =
next_slot =
practise = rightstick
up = dpup
down = dpdown
left = dpleft
right = dpright
start = start
a = x
b = a
c = b
x = y
y = lefttrigger
z = righttrigger
l = leftshoulder
r = rightshoulder
; the left stick moves as the d-pad does once pushed this far, in percent
stick = 50
; a trigger presses its button once pulled this far, in percent
trigger = 50

; A Saturn pad on the screen for player 1, and the menu's button (the menu also changes these).
[touch]
; auto shows it on a touchscreen while no gamepad is connected; on, or off
controls = auto
; western: the black pad; japanese: the white pad, its A B C green, yellow and blue
style = western
; the pad's size, in percent
size = 100
; the menu's button at the top of a touchscreen, shown with the pad or without it
menu_button = true

; What the launcher (saturn --launcher) last started with.
[launcher]
; 6-player multitaps: 0 for none, 1 on port 1, 2 on both ports
multitap = 0
)";

}  // namespace

// The view covers a string literal, so callers may keep it without copying. The text starts right
// after the opening parenthesis, which makes the first character the semicolon of the first
// comment line and not a line break.
std::string_view settings_default_text() { return kDefaultText; }

// "vsync" gives the row off, on, adaptive, null. A row such as rank_hud fills all four places and
// has no null at its end, so a loop over words must stop at four entries as well as at a null.
const SettingChoice* settings_choice(std::string_view key) {
    for (const SettingChoice& row : kChoices)
        if (key == row.key) return &row;
    // Null means that the key has no word list, not that the key is unknown.
    return nullptr;
}

// "volume" gives 0 and 100, both allowed values; "fullscreen" gives null here and from
// settings_choice.
const SettingRange* settings_range(std::string_view key) {
    // The match is exact and case-sensitive, and the first row wins, so a second row for the same
    // key would have no effect.
    for (const SettingRange& row : kRanges)
        if (key == row.key) return &row;
    return nullptr;
}
