// The Saturn program's rules loader: the shared rules, then the English-text
// hooks of its game when English is chosen.
#include "runtime/core/sh2.h"
#include "runtime/front/english_hooks.h"
#include "runtime/host/game_options.h"
#include "runtime/video/roster.h"

namespace {

// The hook table has no removal and 64 entries, so a second call must not add more.
void attach_english_hooks() {
    static bool attached;
    if (attached) return;
    attached = true;
    sh2_hook_set(0x06007834, 3, 1);
    sh2_hook_add(0x060091AC, english_title_choice);
    sh2_hook_add(0x06037664, english_briefing_font);
    sh2_hook_add(0x0603A15C, english_city_caption);
}

} // namespace

void load_game_language(const Settings& settings) {
    load_game_rules(settings);
    if (roster::english) attach_english_hooks();
}
