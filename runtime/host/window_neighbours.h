// Services of neighbours of the window, presentation and drawing code that are
// not part of the build yet. Each stands in with what a run without it does;
// the call sites name the real service, so wiring one up is replacing
// "host_pending::" at its calls.
#pragma once
#include <SDL3/SDL_events.h>

#include "runtime/core/types.h"
#include "runtime/host/settings.h"
#include <string>
#include <vector>

struct PadStep;

namespace host_pending {

// The arcade start-up being fast-forwarded.
inline bool quick_boot() {
    return false;
}
// Practise mode: 0 idle ... 3 seeking the boss.
inline int practise_phase() {
    return 0;
}
// The game's rules and language from a settings model.
inline void load_game_language(const Settings&) {}

// Virtual test pads.
struct PlugStep {
    u64 vblank;
    i32 pad;
    bool plug;
};
inline bool parse_unplugs(const std::string&, std::vector<PlugStep>& steps) {
    steps.clear();
    return true;
}
inline void virtual_plug(int) {}

// Event handling, the pause menu loop and the pad reading. Until the event
// code exists the queue is only drained, so that it cannot fill up.
inline void handle_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}
inline void menu_loop() {}
inline void read_pads() {}
// Forgets per-run input and rank state after a save state is loaded.
inline void rank_reset() {}
inline void suppress_held_buttons() {}

// The pause menu's model and drawing.
inline int current_slot() {
    return 0;
}
inline void draw_menu() {}
// The Saturn buttons that the touch pad presses now.
inline u16 touch_down() {
    return 0;
}

} // namespace host_pending
