// The pause menu's model: its rows, pages and geometry, and what each row does
// when activated or adjusted. The event handling moves through it, the drawing
// paints it; most rows change a setting and save the file at once.
#pragma once
#include <SDL3/SDL_rect.h>

#include <string>
#include <vector>

#include "runtime/core/types.h"
#include "runtime/host/frame_draw.h"  // menu_shown, quitting, slot_occupied
#include "runtime/tools/player_state.h"

enum class MenuId : i32 {
    enhancements = 0,  // "Enhancements" or "Experimental": opens its section page
    practise = 1,
    ship = 2,
    stage = 3,
    start_at = 4,
    after_section = 5,
    starting_rank = 6,
    shot_power = 7,
    bombs = 8,
    lives = 9,
    start_selected = 10,
    cancel_practise = 11,
    save_slot = 12,
    save_state = 13,
    load_state = 14,
    practise_here = 15,
    retry_point = 16,
    finish_practise = 17,
    controls = 18,
    keep_playing = 19,
    picture = 20,
    window = 21,
    save_files = 22,
    quit = 23,
    language = 24,
    fourth_ship = 25,
    show_difficulty = 26,
    screen_sync = 27,
    reflex = 28,
    reduce_lag = 29,
    preview_sprites = 30,
    picture_size = 31,
    tv_filter = 32,
    leaderboards = 33,
    restart = 34,
    other_edition = 35,
    no_slowdown = 36,
    arcade_or_enhanced = 37,
    bug_fixes = 38,
    rule_first = 39,  // 39-43: the enhancement rules in enhanced::options order
    rule_last = 43,
};

enum class Control : i32 { action = 0, choice = 1, toggle = 2, number = 3 };

struct MenuRow {
    MenuId id;
    Control control;
    float x, y, w, h;  // render pixels
};

struct MenuLayout {
    float panel_x = 0, panel_y = 0, panel_w = 0, panel_h = 0;
    float back_x = 0, back_y = 0, back_w = 0, back_h = 0;  // all 0 on the main page
    float scale = 1;
    float title_y = 0;  // centre line of the title
    std::vector<MenuRow> rows;
};

namespace enhanced {
struct Option {
    const char* key;  // in [game]
    const char* label;
    bool on_by_default;
};
inline constexpr Option options[5] = {
    {"enhanced_bonus_step", "Advance bomb bonuses one step per pickup", true},
    {"enhanced_bonus_cap", "Cap bomb bonuses at 32,000 points", true},
    {"enhanced_bomb_stock", "Stockpile bombs beyond seven", true},
    {"enhanced_saturn_music", "Saturn soundtrack mix", false},
    {"enhanced_saturn_bullets", "Saturn bullet graphics", false},
};
}  // namespace enhanced

// Menu state; menu_shown, quitting and slot_occupied are declared with the frame drawing.
extern bool controls_shown;
extern bool practise_page;
extern bool practise_from_menu;  // back from the practise page returns to the main page
extern bool section_page;
extern i32 section_id;  // the heading row that opened the section page: 0 or 38
extern bool display_page;
extern i32 menu_focus;
extern i32 practise_return_focus;
extern i32 page_return_focus;
extern u8 restart_pending;  // bit i: enhancement rule i changed in this run
extern practise::Options practise_options;

// The window's display scale, 1 without a window or when it reads 0 or less.
float menu_display_scale();

MenuLayout menu_layout();
const char* menu_label(MenuId id);
void menu_activate(MenuId id);

// Choice rows: picks segment j (wrapping) and applies it; the current segment; the segment count.
void choose(MenuId id, int j);
int choice_at(MenuId id);
int choice_count(MenuId id);
// The row's value zone and segment j of a choice row, for scale s.
SDL_FRect value_zone(const MenuRow& row, float s);
SDL_FRect segment(const MenuRow& row, int j, float s);

// Number rows: the value shown, its range, and a step with wrap-around
// (the save slot through step_slot); cells is 5 or 3.
int number_value(MenuId id);
void number_range(MenuId id, int& lowest, int& highest);
void step_number(MenuId id, int step);
int number_cells(MenuId id);
// Toggle rows: whether the switch is on.
bool toggle_value(MenuId id);

// Toggle setters; a running replay locks some of them.
void save_enhancement(MenuId id, bool on);
void set_no_slowdown(bool on);
void set_online_rankings(bool on);
void set_ilvo(bool on);
void set_sprite_preview(bool on);
void set_early_sprites(bool on);

void open_practise();
void step_slot(int step);
int current_slot();  // [game] save_slot

// Opens the menu on its main page; closing clears every page and ignores the
// buttons held at that moment until they are released.
void menu_open();
void menu_close();
void menu_quit(bool save_files);

// Paints the open menu, or the controls screen in its place.
void draw_menu();
