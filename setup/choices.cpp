// The picture and sound options, held by the Wizard while their page is
// edited, and the switches of the other pages, written one key per click.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <string>

#include "runtime/host/settings/settings_keys.h"
#include "setup/wizard.h"

namespace setup {

namespace {

const char* flag(bool on) {
    return on ? "true" : "false";
}

// An unknown word keeps what the member held, so a word of a newer game
// version is not silently turned into the first of this table.
template <size_t N> void pick(int& member, const char* const (&words)[N], const std::string& value) {
    for (size_t i = 0; i < N; i++)
        if (value == words[i]) member = int(i);
}

} // namespace

void Wizard::load_choices() {
    auto get = [&](const char* section, const char* key, const char* fallback) {
        return preferences.get(section, key, fallback);
    };
    if (get("display", "fullscreen", "false") == "true")
        window_mode = get("display", "exclusive_fullscreen", "false") == "true" ? 2 : 1;
    else
        window_mode = 0;
    early_sprites = get("display", "early_sprites", "true") == "true";
    arcade_early_sprites = get("display", "arcade_early_sprites", "true") == "true";
    preview_sprites = get("display", "preview_sprites", "true") == "true";
    std::string scale = get("display", "picture_scale", "tv");
    picture_scale = scale == "integer" ? 2 : scale == "integer-4x3" ? 1 : 0;
    pick(vsync, vsync_modes, get("display", "vsync", "off"));
    pick(reflex, reflex_modes, get("display", "reflex", "boost"));
    pick(crt_filter, crt_filters, get("display", "crt_filter", "off"));
    pick(rank_hud, rank_huds, get("display", "rank_hud", "off"));

    std::string text = get("audio", "volume", "85");
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() && errno != ERANGE && n >= INT_MIN && n <= INT_MAX)
        volume = int(std::clamp(n, 0L, 100L));
}

bool Wizard::save_options() {
    if (page == Page::picture) {
        preferences.set("display", "vsync", vsync_modes[vsync]);
        preferences.set("display", "crt_filter", crt_filters[crt_filter]);
        preferences.set("display", "rank_hud", rank_huds[rank_hud]);
        preferences.set("display", "reflex", reflex_modes[reflex]);
        preferences.set("display", "early_sprites", flag(early_sprites));
        preferences.set("display", "arcade_early_sprites", flag(arcade_early_sprites));
        preferences.set("display", "preview_sprites", flag(preview_sprites));
        preferences.set("display", "picture_scale", ostrel_picture::values[picture_scale]);
        preferences.set("display", "fullscreen", flag(window_mode != 0));
        // Windowed says nothing about which full screen the player prefers.
        if (window_mode != 0) preferences.set("display", "exclusive_fullscreen", flag(window_mode == 2));
        preferences.set("audio", "volume", std::to_string(volume));
    }
    try {
        preferences.save();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

void Wizard::save_preference(std::string_view section, std::string_view key, std::string_view value) {
    Preferences copy = preferences;
    copy.set(section, key, value);
    // Score uploads ride on replay uploads.
    if (key == "replay_uploads" && value == "false") copy.set("online", "score_uploads", "false");
    try {
        copy.save();
    } catch (const std::exception& e) {
        error = e.what();
        return;
    }
    preferences = std::move(copy);
    error.clear();
}

} // namespace setup
