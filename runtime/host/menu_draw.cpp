// The pause menu's picture: a dimmed window, the page's panel, its title and
// back button, and every row with its label and value control.
#include <algorithm>
#include <string>

#include "runtime/host/controls.h"
#include "runtime/host/kit.h"
#include "runtime/host/menu.h"
#include "runtime/host/settings/settings_keys.h"
#include "runtime/video/roster.h"

namespace {

// Drawn over the whole window, so the alpha of 0.55 leaves 45 percent of the game picture showing
// behind the panel.
constexpr SDL_FColor kDim{0, 0, 0, 0.55f};
constexpr SDL_FColor kPanel{0.09f, 0.10f, 0.13f, 0.97f};
constexpr SDL_FColor kRow{0.15f, 0.16f, 0.20f, 1};
constexpr SDL_FColor kSelected{0.15f, 0.40f, 0.34f, 1};
constexpr SDL_FColor kFocus{0.53f, 0.92f, 0.77f, 1};
constexpr SDL_FColor kTrack{0.10f, 0.11f, 0.14f, 1};
constexpr SDL_FColor kOff{0.30f, 0.31f, 0.36f, 1};
constexpr SDL_FColor kKnob{0.97f, 0.97f, 0.99f, 1};
constexpr SDL_FColor kBright{0.95f, 0.96f, 0.98f, 1};
constexpr SDL_FColor kDimText{0.60f, 0.63f, 0.69f, 1};
constexpr SDL_FColor kQuit{1, 0.52f, 0.50f, 1};

// The page flags are tested in order and the first one set wins, which leaves the practising and
// paused titles to the main page. A section page takes its title from the label of the row that
// opened it, so row and title cannot differ.
const char* page_title() {
    if (section_page) return menu_label(MenuId(section_id));
    if (practise_page) return "Practise";
    if (display_page) return "Picture";
    if (player_state::practising) return "Practising";
    return "Paused";
}

// Segment j's name of a choice row.
std::string segment_name(MenuId id, int j) {
    // j indexes the name arrays unchecked, so it must lie between 0 and the row's choice_count
    // less one, as draw_choice guarantees by its loop.
    switch (id) {
    case MenuId::ship: {
        static constexpr const char* ships[] = {"Duzud", "Dizozi", "Dado", "Ilvo"};
        // The legacy roster changes the name of segment 1 alone; the other segments keep their
        // place in the array.
        if (j == 1 && roster::legacy) return "Ilvo";
        return ships[j];
    }
    case MenuId::start_at: return j ? "Boss" : "Stage start";
    case MenuId::after_section: return j ? "Continue" : "Repeat";
    case MenuId::window: return ostrel_window::names[j];
    case MenuId::language: return j ? "English" : "Japanese";
    case MenuId::show_difficulty: return rank_names[j];
    case MenuId::screen_sync: return vsync_names[j];
    case MenuId::reflex: return reflex_names[j];
    case MenuId::picture_size: return ostrel_picture::names[j];
    case MenuId::tv_filter: return crt_names[j];
    default: return "";
    }
}

bool opens_page(MenuId id) {
    return id == MenuId::enhancements || id == MenuId::practise || id == MenuId::controls || id == MenuId::picture ||
           id == MenuId::save_files || id == MenuId::bug_fixes;
}

// The track is painted first, then the current segment's pill, then each name on top, since later
// fills cover earlier ones.
void draw_choice(const MenuRow& row, float s) {
    SDL_FRect zone = value_zone(row, s);
    ui_fill_rounded(zone, zone.h / 2, kTrack);
    int current = choice_at(row.id);
    for (int j = 0; j < choice_count(row.id); j++) {
        SDL_FRect seg = segment(row, j, s);
        bool on = j == current;
        if (on) {
            // The pill is inset by 3 units on every side: a segment 100 wide at scale 1 gets a
            // pill 94 wide, and the track stays visible as a rim around it.
            SDL_FRect pill{seg.x + 3 * s, zone.y + 3 * s, seg.w - 6 * s, zone.h - 6 * s};
            ui_fill_rounded(pill, pill.h / 2, kSelected);
        }
        ui_text(seg.x + seg.w / 2, seg.y + seg.h / 2, 14 * s, segment_name(row.id, j), on ? kBright : kDimText, on,
                UiAlign::centre);
    }
}

void draw_toggle(const MenuRow& row, float s) {
    SDL_FRect zone = value_zone(row, s);
    bool on = toggle_value(row.id);
    float centre = row.y + row.h / 2;
    // The switch has a fixed size and sits at the left end of the value zone, centred on the row.
    // At scale 1 the knob's centre is 14 from the left end when off and 38 when on; its radius of
    // 11 leaves a rim of 3 inside the rounded end.
    SDL_FRect track{zone.x, centre - 14 * s, 52 * s, 28 * s};
    ui_fill_rounded(track, 14 * s, on ? kSelected : kOff);
    float knob_x = on ? track.x + track.w - 14 * s : track.x + 14 * s;
    ui_fill_circle(knob_x, centre, 11 * s, kKnob);
}

void draw_number(const MenuRow& row, float s) {
    SDL_FRect zone = value_zone(row, s);
    ui_fill_rounded(zone, zone.h / 2, kTrack);
    int cells = number_cells(row.id);
    float w = zone.w / float(cells);
    // The cell count must be odd for the value to sit in the centre. With 5 cells in a zone 200
    // wide, each is 40 wide, the middle one is cell 2 and its pill starts at 80.
    int middle = cells / 2;
    SDL_FRect pill{zone.x + float(middle) * w, zone.y, w, zone.h};
    ui_fill_rounded(pill, pill.h / 2, kSelected);
    // The empty middle entries keep the array index equal to the cell index; the value itself is
    // printed there.
    static constexpr const char* five[] = {"-10", "-1", "", "+1", "+10"};
    static constexpr const char* three[] = {"-1", "", "+1"};
    for (int c = 0; c < cells; c++) {
        std::string text = c == middle ? std::to_string(number_value(row.id)) : cells == 5 ? five[c] : three[c];
        ui_text(zone.x + (float(c) + 0.5f) * w, zone.y + zone.h / 2, 16 * s, text, kBright, c == middle,
                UiAlign::centre);
    }
}

}  // namespace

void draw_menu() {
    if (controls_shown) {
        controls::draw();
        return;
    }
    ui_fill_rounded({0, 0, float(output_w), float(output_h)}, 0, kDim);
    MenuLayout l = menu_layout();
    float s = l.scale;
    ui_fill_rounded({l.panel_x, l.panel_y, l.panel_w, l.panel_h}, 16 * s, kPanel);
    ui_text(l.panel_x + 24 * s, l.title_y, 26 * s, page_title(), kBright, true, UiAlign::left);
    if (practise_page || section_page || display_page) {
        ui_fill_rounded({l.back_x, l.back_y, l.back_w, l.back_h}, 6 * s, kRow);
        ui_text(l.back_x + l.back_w / 2, l.title_y, 15 * s, "Back", kBright, true, UiAlign::centre);
    }
    // Besides saving work, this keeps std::clamp valid: with no rows its upper bound would be -1,
    // below the lower bound 0.
    if (l.rows.empty()) return;
    // The clamped index is written back to the shared state, so a focus left over from a longer
    // page is corrected for later users too: focus 9 on a page of 6 rows becomes 5.
    menu_focus = std::clamp(menu_focus, 0, i32(l.rows.size()) - 1);
    for (size_t k = 0; k < l.rows.size(); k++) {
        const MenuRow& row = l.rows[k];
        // The focus frame is a larger rectangle painted under the row, which then covers all but a
        // rim of 2 units. Its radius of 10 is the row's 8 plus that rim, so the corners stay
        // parallel.
        if (i32(k) == menu_focus)
            ui_fill_rounded({row.x - 2 * s, row.y - 2 * s, row.w + 4 * s, row.h + 4 * s}, 10 * s, kFocus);
        ui_fill_rounded({row.x, row.y, row.w, row.h}, 8 * s, row.id == MenuId::keep_playing ? kSelected : kRow);
        // An empty save slot only dims the load row's label here; the row keeps its place and can
        // still hold the focus.
        SDL_FColor label = row.id == MenuId::quit                             ? kQuit
                           : row.id == MenuId::load_state && !slot_occupied ? kDimText
                                                                             : kBright;
        ui_text(row.x + 16 * s, row.y + row.h / 2, 16 * s, menu_label(row.id), label, true, UiAlign::left);
        switch (row.control) {
        case Control::action:
            if (opens_page(row.id))
                ui_text(row.x + row.w - 16 * s, row.y + row.h / 2, 24 * s, "\u203A", kDimText, false, UiAlign::right);
            break;
        case Control::choice: draw_choice(row, s); break;
        case Control::toggle: draw_toggle(row, s); break;
        case Control::number: draw_number(row, s); break;
        }
    }
}
