/*
 * Holds the pause menu's state and carries out what its rows do. page_rows builds the rows of the
 * open page afresh from the state of the game, and menu_layout turns them into rectangles. An
 * activated row goes to menu_activate, which opens a page, steps a value, asks player_state or
 * practise to act, or ends the run through menu_quit. Display settings take effect and are saved
 * by the same setter, while the language and the enhanced rules are saved for the next start.
 * menu_open and menu_close frame all this and deal with buttons still held at either end.
 */
#include "runtime/host/menu.h"

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

#include <algorithm>
#include <cstdio>

#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "runtime/core/memory.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_flags.h"
#include "runtime/front/session.h"
#include "runtime/host/controls.h"
#include "runtime/host/events.h"
#include "runtime/host/game_options.h"
#include "runtime/host/notices.h"
#include "runtime/host/pads.h"
#include "runtime/host/present.h"
#include "runtime/host/rank.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/settings/settings_keys.h"
#include "runtime/host/window.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/tools/state_control.h"
#include "runtime/video/frame.h"
#include "runtime/video/roster.h"

bool controls_shown = false;
// page_rows tests the page flags in the order practise, section, display; with none set the main
// page shows. menu_close clears them together.
bool practise_page = false;
// Whether the menu was already open when open_practise was called.
bool practise_from_menu = false;
bool section_page = false;
// The MenuId of the row that opened the section page, either enhancements or bug_fixes;
// section_rows picks its rows by it.
i32 section_id = 0;
bool display_page = false;
i32 menu_focus = 0;
// The focus held before a page opened, kept because opening one moves the focus to its own rows.
i32 practise_return_focus = 0;
i32 page_return_focus = 0;
// Bit n is set while rule n has been switched an odd number of times in this run. Any set bit adds
// the restart row to the section page.
u8 restart_pending = 0;
practise::Options practise_options;

namespace {

constexpr const char* kWriteAccess = "Check write access to the settings file.";

using Row = std::pair<MenuId, Control>;

// The rules take up one unbroken run of ids, and the offset into it indexes enhanced::options, so
// the ids and that table must keep the same order.
bool is_rule(MenuId id) { return id >= MenuId::rule_first && id <= MenuId::rule_last; }
int rule_index(MenuId id) { return int(id) - int(MenuId::rule_first); }

// A failed save keeps the change in memory, for the rest of the run, and says so.
void save_or_notify(const char* title) {
    if (!host_settings_save()) host_notify(title, kWriteAccess);
}

const char* flag_text(bool on) { return on ? "true" : "false"; }

// True while a quick boot is on or the run has not yet reached the vertical blank it resumes at.
// Practising is not offered during that time.
bool fast_forwarding() {
    return enhanced::quick_boot || (g_cfg.resume != 0 && sat_vblanks() < g_cfg.resume);
}

// Returns true, after telling the player, while the replay mode is anything but 0. Setters call it
// before they change anything, so a refused change leaves both the setting and the running value
// alone.
bool replay_locked(const char* title, const char* text) {
    if (ostrel_replay::mode == 0) return false;
    host_notify(title, text);
    return true;
}

// The two programs keep the same value at different addresses. The mask turns an address into an
// offset in the 1 MB of high work RAM: 0x0608FFB8 becomes 0x8FFB8.
u8 game_byte(u32 saturn, u32 arcade) { return g_wram_h[(roster::arcade ? arcade : saturn) & 0xFFFFF]; }

// Decides whether the main page shows the practise row; open_practise applies the same conditions
// again, as it can also be called with the menu closed.
bool practise_offered() {
    if (!player_state::available() || fast_forwarding()) return false;
    return practise::phase != 0 || player_state::practising || practise::front_end() || player_state::can_capture();
}

std::vector<Row> practise_rows() {
    std::vector<Row> rows;
    // In phases 2 and 3 the setup rows are left out, so the page holds at most the row that
    // finishes practising.
    if (practise::phase != 2 && practise::phase != 3) {
        rows = {{MenuId::stage, Control::number},         {MenuId::start_at, Control::choice},
                {MenuId::ship, Control::choice},          {MenuId::starting_rank, Control::number},
                {MenuId::shot_power, Control::number},    {MenuId::bombs, Control::number},
                {MenuId::lives, Control::number},         {MenuId::after_section, Control::choice},
                {MenuId::start_selected, Control::action}};
        // At most one of these three rows follows the setup: a running practise comes first, then
        // a waiting one that can be cancelled, then the offer to practise from the current point.
        if (player_state::practising)
            rows.push_back({MenuId::retry_point, Control::action});
        else if (practise::phase == 1)
            rows.push_back({MenuId::cancel_practise, Control::action});
        else if (player_state::can_capture())
            rows.push_back({MenuId::practise_here, Control::action});
    }
    if (player_state::practising) rows.push_back({MenuId::finish_practise, Control::action});
    return rows;
}

std::vector<Row> section_rows() {
    std::vector<Row> rows;
    // Rules 0 to 2 belong to the bug fixes and 3 to 4 to the enhancements. A new rule needs a
    // place in one of these lists to be reachable here.
    if (enhanced::active) {
        if (section_id == int(MenuId::bug_fixes))
            for (int i : {0, 1, 2}) rows.push_back({MenuId(int(MenuId::rule_first) + i), Control::toggle});
        if (section_id == int(MenuId::enhancements))
            for (int i : {3, 4}) rows.push_back({MenuId(int(MenuId::rule_first) + i), Control::toggle});
    }
    if (section_id == int(MenuId::enhancements)) {
        // The row is left out where the roster cannot have a fourth ship, the same condition
        // set_ilvo applies before it enables one.
        if (roster::available && !roster::legacy) rows.push_back({MenuId::fourth_ship, Control::toggle});
        rows.push_back({MenuId::leaderboards, Control::toggle});
    }
    if (restart_pending) rows.push_back({MenuId::restart, Control::action});
    return rows;
}

std::vector<Row> display_rows() {
    std::vector<Row> rows = {{MenuId::window, Control::choice},       {MenuId::picture_size, Control::choice},
                             {MenuId::tv_filter, Control::choice},    {MenuId::screen_sync, Control::choice},
                             {MenuId::show_difficulty, Control::choice}, {MenuId::reduce_lag, Control::toggle}};
    // The preview row exists only while early sprites are on. It comes last, so switching them off
    // does not move any other row.
    if (ostrel_early_sprites) rows.push_back({MenuId::preview_sprites, Control::toggle});
    return rows;
}

// Rows appear only when their action can be taken now, so a row's position varies between calls.
// Code that looks for a row should go by its MenuId and not by a fixed index.
std::vector<Row> main_rows() {
    std::vector<Row> rows = {{MenuId::keep_playing, Control::action}};
    if (player_state::practising) {
        rows.push_back({MenuId::retry_point, Control::action});
        rows.push_back({MenuId::finish_practise, Control::action});
    } else if (player_state::available() && practise::phase == 0) {
        // The save rows give way to the retry and finish rows during practise, and they are also
        // absent while a practise is in any phase but 0.
        rows.push_back({MenuId::save_slot, Control::number});
        rows.push_back({MenuId::save_state, Control::action});
        rows.push_back({MenuId::load_state, Control::action});
    }
    rows.push_back({MenuId::picture, Control::action});
    rows.push_back({MenuId::controls, Control::action});
    rows.push_back({MenuId::language, Control::choice});
    rows.push_back({MenuId::enhancements, Control::action});
    if (enhanced::active) rows.push_back({MenuId::bug_fixes, Control::action});
    if (practise_offered()) rows.push_back({MenuId::practise, Control::action});
    if (!g_cfg.after.empty()) rows.push_back({MenuId::save_files, Control::action});
    rows.push_back({MenuId::no_slowdown, Control::toggle});
    rows.push_back({MenuId::restart, Control::action});
    if (ostrel_session::other_installed) rows.push_back({MenuId::other_edition, Control::action});
    if (roster::arcade || ostrel_session::other_installed)
        rows.push_back({MenuId::arcade_or_enhanced, Control::action});
    rows.push_back({MenuId::quit, Control::action});
    return rows;
}

std::vector<Row> page_rows() {
    if (practise_page) return practise_rows();
    if (section_page) return section_rows();
    if (display_page) return display_rows();
    return main_rows();
}

// The pause menu's own close, for the rows that close it after acting.
void close_after(bool accepted) {
    if (accepted) menu_close();
}

void open_controls() {
    controls_shown = true;
    controls::open(SDL_JoystickID(menu_device));
}

void set_picture_scale(int j) {
    host_display().picture_scale = j;
    // Marks the filtered picture as out of date, since it was made for the former size.
    crt_current = false;
    // SDL has no pixel-art sampling here, so every size samples the nearest texel.
    if (game_texture) SDL_SetTextureScaleMode(game_texture, SDL_SCALEMODE_NEAREST);
    host_settings().set("display", "picture_scale", ostrel_picture::values[j]);
    save_or_notify("Could not save Picture size");
}

void set_tv_filter(int j) {
    host_display().crt_mode = j;
    crt_current = false;
    // The filter's resources are dropped on every change of mode.
    drop_tv_filter();
    if (j == 0) game_texture_filled = false;  // the plain picture is uploaded again from current_frame
    host_settings().set("display", "crt_filter", crt_values[j]);
    save_or_notify("Could not save TV filter");
}

// Asks the renderer first. If it refuses the mode, neither host_display nor the settings file
// changes, so the menu goes on showing the mode in force.
void set_screen_sync(int j) {
    static constexpr int intervals[] = {0, 1, -1};
    if (!SDL_SetRenderVSync(host_sdl_renderer(), intervals[j])) {
        sat_note("VSync %s unavailable: %s", vsync_names[j], SDL_GetError());
        return;
    }
    host_display().vsync = j;
    sat_note("VSync %s", vsync_names[j]);
    host_settings().set("display", "vsync", vsync_values[j]);
    save_or_notify("Could not save Screen sync");
}

// Switching off clears the rank history, while any other mode takes a reading at once, so the
// repaint below has a value to show.
void set_show_difficulty(int j) {
    host_display().rank_hud = j;
    if (j == 0)
        rank_history.reset();
    else
        observe_rank();
    // Repainted at once, so the change shows while the game stands still.
    if (Frame* frame = rank_frame()) {
        paint_rank(*frame);
        current_frame = frame;
        crt_current = false;
        // Only the plain picture is uploaded here, and only when the frame has the texture's size.
        // Otherwise current_frame and the cleared crt_current leave the new picture to the next
        // drawing.
        if (host_display().crt_mode == 0 && game_texture && frame->width == frame_w && frame->height == frame_h) {
            SDL_UpdateTexture(game_texture, nullptr, frame->pixels.data(), frame_w * 4);
            game_texture_filled = true;
        }
    }
    host_settings().set("display", "rank_hud", rank_values[j]);
    save_or_notify("Could not save Show difficulty");
}

}  // namespace

float menu_display_scale() {
    // SDL reports 0 when it cannot tell the scale; that and a missing window both count as 1, so
    // the layout does not collapse to nothing.
    SDL_Window* window = host_sdl_window();
    float d = window ? SDL_GetWindowDisplayScale(window) : 0.0f;
    return d > 0 ? d : 1.0f;
}

// Lays out the open page in output pixels, centred in the window. All distances are design units
// times one scale, so the proportions stay the same at any window size.
MenuLayout menu_layout() {
    std::vector<Row> rows = page_rows();
    float W = float(output_w), H = float(output_h), d = menu_display_scale();
    // Each row takes 56 units, 48 of them its own height, and 88 go to the title and the lower
    // margin. Twelve rows need 760.
    float a = 56.0f * float(rows.size()) + 88.0f;
    // The tightest limit wins: 94% of the height, 94% of the width, or the display's own scale.
    // Twelve rows in a 1280x720 window at display scale 1 give 676.8 / 760, about 0.89.
    float s = std::min({0.94f * H / a, 0.94f * W / 552.0f, d});
    MenuLayout l;
    l.scale = s;
    l.panel_x = (W - 552 * s) / 2;
    l.panel_y = (H - a * s) / 2;
    l.panel_w = 552 * s;
    l.panel_h = a * s;
    l.title_y = l.panel_y + 40 * s;
    // Only sub-pages get a back button; on the main page its rectangle keeps the defaults of
    // MenuLayout. Its right edge, 448 + 80 = 528, lines up with that of the rows, 24 + 504.
    if (practise_page || section_page || display_page) {
        l.back_x = l.panel_x + 448 * s;
        l.back_y = l.panel_y + 24 * s;
        l.back_w = 80 * s;
        l.back_h = 32 * s;
    }
    for (size_t k = 0; k < rows.size(); k++)
        l.rows.push_back({rows[k].first, rows[k].second, l.panel_x + 24 * s, l.panel_y + 72 * s + 56 * float(k) * s,
                          504 * s, 48 * s});
    return l;
}

// Several labels depend on the state of the game, so they are asked for anew and not stored. Rule
// labels come from enhanced::options, and an unknown id gives an empty string.
const char* menu_label(MenuId id) {
    switch (id) {
    case MenuId::enhancements: return enhanced::active ? "Enhancements" : "Experimental";
    case MenuId::practise: return "Practise";
    case MenuId::ship: return "Ship";
    case MenuId::stage: return "Stage";
    case MenuId::start_at: return "Start at";
    case MenuId::after_section: return "After section";
    case MenuId::starting_rank: return "Starting rank";
    case MenuId::shot_power: return "Shot power";
    case MenuId::bombs: return "Bombs";
    case MenuId::lives: return "Lives";
    case MenuId::start_selected: return practise_options.boss ? "Start selected boss" : "Start selected stage";
    case MenuId::cancel_practise: return "Cancel practise";
    case MenuId::save_slot: return slot_occupied ? "Save slot (occupied)" : "Save slot (empty)";
    case MenuId::save_state: return slot_occupied ? "Save state (overwrite)" : "Save state";
    case MenuId::load_state: return "Load state";
    case MenuId::practise_here: return "Practise from here";
    case MenuId::retry_point: return "Retry practise point";
    case MenuId::finish_practise: return "Finish practise and return to run";
    case MenuId::controls: return "Controls";
    case MenuId::keep_playing: return "Keep playing";
    case MenuId::picture: return "Picture";
    case MenuId::window: return "Window";
    case MenuId::save_files: return "Save files";
    case MenuId::quit: return "Quit";
    case MenuId::language: return "Language (restart required)";
    case MenuId::fourth_ship: return "Fourth ship (Ilvo)";
    case MenuId::show_difficulty: return "Show difficulty";
    case MenuId::screen_sync: return "Screen sync";
    case MenuId::reflex: return "NVIDIA Reflex";
    case MenuId::reduce_lag: return "Reduce input lag";
    case MenuId::preview_sprites: return "Preview combat sprites";
    case MenuId::picture_size: return "Picture size";
    case MenuId::tv_filter: return "TV filter";
    case MenuId::leaderboards: return "Online leaderboards";
    case MenuId::restart: return section_page ? "Restart to apply changes" : "Restart game";
    case MenuId::other_edition:
        if (roster::arcade) return "Play Sega Saturn";
        return ostrel_session::other_enhanced ? "Play Enhanced Edition" : "Play ST-V Arcade";
    case MenuId::no_slowdown: return "No slowdown";
    case MenuId::arcade_or_enhanced:
        // On the Saturn program with an Enhanced Edition as the other one, the row above already
        // offers Enhanced, so this one offers the plain arcade game.
        if (enhanced::active || (!roster::arcade && ostrel_session::other_enhanced)) return "Play ST-V Arcade";
        return "Play Enhanced Edition";
    case MenuId::bug_fixes: return "Bug fixes";
    default:
        if (is_rule(id)) return enhanced::options[rule_index(id)].label;
        return "";
    }
}

// Has to agree with the value tables the setters index, because choose wraps by this count before
// it passes the index on.
int choice_count(MenuId id) {
    switch (id) {
    case MenuId::ship: return roster::enabled ? 4 : 3;
    case MenuId::window:
    case MenuId::picture_size:
    case MenuId::reflex:
    case MenuId::tv_filter: return 3;
    case MenuId::show_difficulty: return 4;
    // The third mode is adaptive sync, counted only where the display supports it.
    case MenuId::screen_sync: return host_display().adaptive_vsync ? 3 : 2;
    default: return 2;
    }
}

// The inverse of choose: the index it returns, passed back to choose, selects the same value
// again.
int choice_at(MenuId id) {
    switch (id) {
    case MenuId::ship: return practise_options.ship - 1;
    case MenuId::start_at: return practise_options.boss ? 1 : 0;
    case MenuId::after_section: return practise::repeat_section ? 0 : 1;
    case MenuId::window: return int(ostrel_window::current());
    // Any stored text other than "english", an absent setting included, counts as Japanese.
    case MenuId::language: return host_settings().get("game", "language") == "english" ? 1 : 0;
    case MenuId::show_difficulty: return host_display().rank_hud;
    case MenuId::screen_sync: return host_display().vsync;
    case MenuId::picture_size: return host_display().picture_scale;
    case MenuId::tv_filter: return host_display().crt_mode;
    default: return 0;
    }
}

void choose(MenuId id, int j) {
    int c = choice_count(id);
    // Wraps in both directions, since % keeps the sign in C++. With three choices, 3 becomes 0 and
    // -1 becomes 2.
    j = ((j % c) + c) % c;
    switch (id) {
    case MenuId::ship: practise_options.ship = j + 1; break;
    case MenuId::start_at: practise_options.boss = j != 0; break;
    case MenuId::after_section: practise::repeat_section = j == 0; break;
    case MenuId::window: ostrel_window::select(ostrel_window::Mode(j)); break;
    case MenuId::language:
        // Read at the next start only.
        host_settings().set("game", "language", j == 1 ? "english" : "japanese");
        save_or_notify("Language could not be saved");
        break;
    case MenuId::show_difficulty: set_show_difficulty(j); break;
    case MenuId::screen_sync: set_screen_sync(j); break;
    case MenuId::picture_size: set_picture_scale(j); break;
    case MenuId::tv_filter: set_tv_filter(j); break;
    default: break;
    }
}

// The part of a row that holds its value, set against the right edge with a gap of 10 units. Rows
// with long or numerous choice names get a wider share.
SDL_FRect value_zone(const MenuRow& row, float s) {
    float z;
    if (row.control == Control::toggle)
        z = 52 * s;
    else if (row.id == MenuId::ship || row.id == MenuId::window || row.id == MenuId::show_difficulty ||
             row.id == MenuId::picture_size || row.id == MenuId::tv_filter)
        z = 0.7f * row.w;
    else if (row.id == MenuId::language)
        z = 0.49f * row.w;
    else
        z = 0.58f * row.w;
    return {row.x + row.w - 10 * s - z, row.y + 9 * s, z, row.h - 18 * s};
}

// Splits the value zone evenly among the choices, counting j from 0 at the left.
SDL_FRect segment(const MenuRow& row, int j, float s) {
    SDL_FRect zone = value_zone(row, s);
    float part = zone.w / float(choice_count(row.id));
    return {zone.x + float(j) * part, zone.y, part, zone.h};
}

// Both bounds are inclusive, and step_number wraps between them.
void number_range(MenuId id, int& lowest, int& highest) {
    switch (id) {
    case MenuId::stage: lowest = 1, highest = 6; break;
    case MenuId::starting_rank: lowest = 0, highest = 255; break;
    case MenuId::shot_power: lowest = 0, highest = 5; break;
    case MenuId::bombs: lowest = 0, highest = enhanced::extend_stock ? 99 : 7; break;
    case MenuId::lives: lowest = 1, highest = 10; break;
    default: lowest = 0, highest = 99; break;
    }
}

namespace {
// Points straight into practise_options, so a write through it is the change itself. Null means
// that the id has no such field; the save slot is handled apart, as it lives in the settings.
i32* number_field(MenuId id) {
    switch (id) {
    case MenuId::stage: return &practise_options.stage;
    case MenuId::starting_rank: return &practise_options.rank;
    case MenuId::shot_power: return &practise_options.shot_power;
    case MenuId::bombs: return &practise_options.bombs;
    case MenuId::lives: return &practise_options.lives;
    default: return nullptr;
    }
}
}  // namespace

int number_value(MenuId id) {
    if (id == MenuId::save_slot) return current_slot();
    i32* field = number_field(id);
    return field ? *field : 0;
}

// Moves a number by step and wraps at either end: stage 1 stepped by -1 gives 6, and rank 255
// stepped by +1 gives 0.
void step_number(MenuId id, int step) {
    if (id == MenuId::save_slot) {
        step_slot(step);
        return;
    }
    i32* field = number_field(id);
    if (!field) return;
    int lowest, highest;
    number_range(id, lowest, highest);
    int n = highest - lowest + 1;
    // A value left outside a narrowed range (bombs after stockpiling ends) still lands inside it.
    *field = lowest + (((*field - lowest + step) % n) + n) % n;
}

// The numbers with wide ranges get five cells and the small ones three, so bombs change with the
// stockpile rule just as their range does.
int number_cells(MenuId id) {
    if (id == MenuId::starting_rank || id == MenuId::save_slot) return 5;
    if (id == MenuId::bombs && enhanced::extend_stock) return 5;
    return 3;
}

bool toggle_value(MenuId id) {
    // Rules show what is saved and not what is running, because a change to them waits for the
    // restart.
    if (is_rule(id)) return host_settings().flag("game", enhanced::options[rule_index(id)].key);
    switch (id) {
    case MenuId::fourth_ship: return roster::enabled;
    case MenuId::leaderboards: return host_settings().flag("online", "leaderboards");
    case MenuId::no_slowdown: return ostrel_timing::no_slowdown != 0;
    case MenuId::preview_sprites: return ostrel_preview_sprites;
    case MenuId::reduce_lag: return ostrel_early_sprites;
    default: return false;
    }
}

void save_enhancement(MenuId id, bool on) {
    // Returning when nothing would change matters for the flip below: a repeated call with the
    // same value would otherwise clear the rule's restart bit.
    if (!is_rule(id)) return;
    const enhanced::Option& option = enhanced::options[rule_index(id)];
    if (host_settings().flag("game", option.key) == on) return;
    host_settings().set("game", option.key, flag_text(on));
    // Flipped, not set: switching a rule back withdraws its restart request.
    restart_pending ^= u8(1u << rule_index(id));
    // Without a file the rule could not reach the restarted game either.
    bool saved = !host_settings_path().empty() && host_settings_save();
    if (!saved) host_notify("Could not save setting", kWriteAccess);
}

void set_no_slowdown(bool on) {
    if (replay_locked("Replay timing is fixed", "Change this setting before recording.")) return;
    // The enhanced game keeps its own setting, so changing it there leaves the plain game's choice
    // alone.
    host_settings().set("game", enhanced::active ? "enhanced_no_slowdown" : "no_slowdown", flag_text(on));
    ostrel_timing::no_slowdown = on ? 1 : 0;
    save_or_notify("Could not save No slowdown");
}

// Changes the lineup of the running game and saves the wish. The two can differ: the setting keeps
// "true" even where the roster cannot have the ship, while roster::enabled stays false.
void set_ilvo(bool on) {
    if (replay_locked("Replay roster is fixed", "Change the ship lineup outside a recording or playback.")) return;
    const char* key = enhanced::active ? "enhanced_ilvo" : roster::arcade ? "arcade_ilvo" : "saturn_ilvo";
    host_settings().set("game", key, flag_text(on));
    roster::enabled = on && roster::available && !roster::legacy;
    // On the ship select screen a chosen fourth ship would stay chosen without its roster.
    if (!roster::enabled && game_byte(0x0608FFB8, 0x0608DA80) == (roster::arcade ? 10 : 11))
        roster::fourth[0] = roster::fourth[1] = false;
    save_or_notify("Could not save ship selection");
}

void set_online_rankings(bool on) {
    host_settings().set("online", "leaderboards", flag_text(on));
    save_or_notify("Could not save leaderboard setting");
}

void set_early_sprites(bool on) {
    if (replay_locked("Replay timing is fixed", "Change this setting before recording.")) return;
    ostrel_early_sprites = on;
    // The key comes from a call and not from a constant, so reading the setting elsewhere has to
    // use the same function.
    host_settings().set("display", early_sprites_key(), flag_text(on));
    save_or_notify("Could not save Reduce input lag");
}

void set_sprite_preview(bool on) {
    ostrel_preview_sprites = on;
    host_settings().set("display", "preview_sprites", flag_text(on));
    save_or_notify("Could not save Preview combat sprites");
}

// Opens the practise page, either over the open menu or from play, with the options set up for the
// current game. It does nothing once quitting has begun or while practising is not available.
void open_practise() {
    if (quitting || !player_state::available() || fast_forwarding()) return;
    if (practise::phase == 0 && !player_state::practising && !practise::front_end() && !player_state::can_capture())
        return;
    // Has to be read before menu_open, which sets menu_shown.
    practise_from_menu = menu_shown;
    if (player_state::can_capture()) {
        // The first two bytes here hold the players' ships. A zero for the first player means the
        // second one's ship is taken, and a fourth ship is told by the roster and not by this
        // byte.
        u32 base = roster::arcade ? 0x060BD9F6 : 0x060C5576;
        int player = g_wram_h[base & 0xFFFFF] == 0 ? 1 : 0;
        practise_options.ship = roster::fourth[player] ? 4 : g_wram_h[(base + u32(player)) & 0xFFFFF];
    }
    // Covers a zero byte, which becomes ship 1, and a fourth ship chosen earlier that the roster
    // no longer has, which becomes 3.
    practise_options.ship = std::clamp(practise_options.ship, 1, roster::enabled ? 4 : 3);
    // Saved before menu_open and the line that resets the focus, or the old position would be
    // lost.
    practise_return_focus = menu_focus;
    menu_open();
    practise_page = true;
    menu_focus = 0;
    // During practise the focus starts on the retry row. It is searched for by id because the
    // setup rows come before it.
    if (player_state::practising && practise::phase != 2 && practise::phase != 3) {
        std::vector<Row> rows = practise_rows();
        for (size_t k = 0; k < rows.size(); k++)
            if (rows[k].first == MenuId::retry_point) menu_focus = i32(k);
    }
}

// Clamped on reading, so a setting edited by hand to 150 acts as slot 99.
int current_slot() { return std::clamp(host_settings().number("game", "save_slot"), 0, 99); }

// Goes round the slots 0 to 99 and saves the choice: 99 stepped by +1 gives 0, and 0 stepped by -1
// gives 99. A step of 0 writes nothing.
void step_slot(int step) {
    if (step == 0) return;
    int slot = ((current_slot() + step) % 100 + 100) % 100;
    host_settings().set("game", "save_slot", std::to_string(slot));
    save_or_notify("Could not change save slot");
    slot_occupied = player_state::occupied(slot);
    // With the menu closed, the slot display stays up for 1.5 seconds from the latest step.
    if (!menu_shown) slot_hud_until = u64(host_steady_ns()) + 1'500'000'000;
}

void menu_open() {
    // Runs even when the menu is already open, so a button held from before does not act on the
    // page about to show.
    forget_held_input();
    if (menu_shown || quitting) return;
    // Looked up here and in step_slot and then kept, so drawing the labels does not ask for the
    // slot again.
    slot_occupied = player_state::available() && player_state::occupied(current_slot());
    menu_shown = true;
    menu_focus = 0;
}

void menu_close() {
    menu_shown = false;
    controls_shown = false;
    practise_page = false;
    section_page = false;
    display_page = false;
    // The button that closed the menu must not reach the game.
    suppress_held_buttons();
}

// Ends the run. With save_files it first leaves a one-line note in the file named by g_cfg.after;
// if that file cannot be opened, the game quits all the same.
void menu_quit(bool save_files) {
    if (save_files && !g_cfg.after.empty()) {
        if (FILE* f = std::fopen(g_cfg.after.c_str(), "w")) {
            std::fputs("saves\n", f);
            std::fclose(f);
        }
    }
    menu_close();
    // From here on menu_open and open_practise refuse to open anything.
    quitting = true;
    state_stop(save_files ? "Save files was chosen in the menu" : "Quit was chosen in the menu");
}

// Carries out one press on a row. Numbers step up by one and choices move to the next, both
// wrapping, so a single button can reach every value.
void menu_activate(MenuId id) {
    switch (id) {
    case MenuId::enhancements:
    case MenuId::bug_fixes:
        section_page = true;
        // Taken before the focus is reset, since it records the row that led to this page.
        page_return_focus = menu_focus;
        menu_focus = 0;
        section_id = i32(id);
        break;
    case MenuId::practise: open_practise(); break;
    case MenuId::stage:
    case MenuId::starting_rank:
    case MenuId::shot_power:
    case MenuId::bombs:
    case MenuId::lives: step_number(id, +1); break;
    case MenuId::start_selected: close_after(practise::start(practise_options)); break;
    case MenuId::cancel_practise:
        practise::cancel_wait();
        menu_close();
        break;
    case MenuId::save_slot: step_slot(+1); break;
    case MenuId::save_state: close_after(player_state::request(player_state::save, current_slot())); break;
    case MenuId::load_state:
        // Checked here so the player learns the reason; the menu stays open for choosing another
        // slot.
        if (!slot_occupied) {
            host_notify("This save slot is empty", "Select an occupied slot to load.");
            break;
        }
        close_after(player_state::request(player_state::load, current_slot()));
        break;
    case MenuId::practise_here:
        close_after(player_state::request(player_state::practise_here, current_slot()));
        break;
    case MenuId::retry_point: close_after(player_state::request(player_state::retry_point, current_slot())); break;
    case MenuId::finish_practise:
        close_after(player_state::request(player_state::finish_practise, current_slot()));
        break;
    case MenuId::controls: open_controls(); break;
    case MenuId::keep_playing: menu_close(); break;
    case MenuId::picture:
        page_return_focus = menu_focus;
        display_page = true;
        menu_focus = 0;
        break;
    case MenuId::save_files: menu_quit(true); break;
    case MenuId::quit: menu_quit(false); break;
    case MenuId::fourth_ship: set_ilvo(!roster::enabled); break;
    case MenuId::reduce_lag: set_early_sprites(!ostrel_early_sprites); break;
    case MenuId::preview_sprites: set_sprite_preview(!ostrel_preview_sprites); break;
    case MenuId::leaderboards: set_online_rankings(!host_settings().flag("online", "leaderboards")); break;
    case MenuId::restart:
        // Set before menu_quit, which ends the run, so that what follows is already decided by
        // then. The two edition rows keep the same order.
        ostrel_session::action = ostrel_session::restart;
        menu_quit(false);
        break;
    case MenuId::other_edition:
        if (!ostrel_session::other_installed) {
            host_notify("Other edition unavailable", "Install its game files in the playtest launcher.");
            break;
        }
        ostrel_session::action = ostrel_session::other_edition;
        menu_quit(false);
        break;
    case MenuId::no_slowdown: set_no_slowdown(!ostrel_timing::no_slowdown); break;
    case MenuId::arcade_or_enhanced:
        ostrel_session::action = ostrel_session::toggle_enhanced;
        menu_quit(false);
        break;
    case MenuId::ship:
    case MenuId::start_at:
    case MenuId::after_section:
    case MenuId::window:
    case MenuId::language:
    case MenuId::show_difficulty:
    case MenuId::screen_sync:
    case MenuId::reflex:
    case MenuId::picture_size:
    // One past the last choice is fine here, as choose wraps it back to the first.
    case MenuId::tv_filter: choose(id, choice_at(id) + 1); break;
    default:
        if (is_rule(id)) save_enhancement(id, !toggle_value(id));
        break;
    }
}
