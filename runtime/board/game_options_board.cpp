// The arcade program's rules loader: the shared rules, then the Enhanced
// edition's Saturn media, the replay rule bits, the quick boot and the
// language hooks. The arcade game picks its text language from the cabinet's
// area code and keeps it in a work-RAM word; a save state brings the word of
// the run it was taken in, so the hooks write the chosen language back.
#include "runtime/board/game_options_board.h"

#include <stdexcept>

#include "runtime/board/board.h"
#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/host/game_options.h"
#include "runtime/host/present.h"
#include "runtime/host/settings/settings.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/roster.h"

bool language_pending;

namespace {

constexpr u32 kLanguageWord = 0x0608DBC0;
constexpr u32 kStagePhase = 0x0608DB9C;
constexpr u32 kShowItem = 0x0601147C; // shows VDP2 graphics item R4
constexpr u32 kEnglishBriefing = 0x80;
// The briefing page of stages 1-6 in Japanese; + 2 per step of the briefing object.
constexpr u32 kBriefingItems[6] = {0x2B, 0x33, 0x37, 0x2F, 0x3B, 0x3F};

bool rule(const Settings& settings, ostrel_replay::Rule bit, const char* key) {
    if (ostrel_replay::mode == 2) return (ostrel_replay::tape.rules & bit) != 0;
    return settings.flag("game", key);
}

void write_language() {
    st32(kLanguageWord, roster::english ? 1 : 0);
    language_pending = false;
}

// A loaded state brings the language word of the run it was taken in.
void check_restored_language() {
    language_pending = rt::ld32(kLanguageWord) != (roster::english ? 1u : 0u);
}

const bool installed = (player_state::host_set_restored_hook(check_restored_language), true);

} // namespace

void load_game_language(const Settings& settings) {
    load_game_rules(settings);

    bool music = rule(settings, ostrel_replay::saturn_music, "enhanced_saturn_music");
    bool bullets = rule(settings, ostrel_replay::saturn_bullets, "enhanced_saturn_bullets");
    stv_enhanced_media(music, bullets);

    ostrel_replay::Tape& tape = ostrel_replay::tape;
    if (ostrel_replay::mode == 1 && tape.enhanced) {
        // After the media, so that bit 16 says whether the artwork really was in use.
        tape.rules = u8((enhanced::single_step ? ostrel_replay::bonus_step : 0) |
                        (enhanced::cap_bonus ? ostrel_replay::bonus_cap : 0) |
                        (enhanced::extend_stock ? ostrel_replay::bomb_stock : 0) |
                        (enhanced::saturn_music ? ostrel_replay::saturn_music : 0) |
                        (enhanced::saturn_bullets ? ostrel_replay::saturn_bullets : 0));
    }
    if (ostrel_replay::mode == 2 && (tape.rules & ostrel_replay::saturn_bullets) && !enhanced::saturn_bullets)
        throw std::runtime_error("This Enhanced replay needs the imported Saturn data track.");

    bool quick = settings.flag("game", "arcade_quick_boot");
    enhanced::quick_boot = quick && !g_cfg.headless && g_cfg.resume == 0 && g_cfg.state_in.empty() &&
                           g_cfg.sync < 0 && ostrel_replay::mode == 0;

    // The hook table has no removal, so a second load must not add more.
    static bool attached;
    if (attached) return;
    attached = true;
    sh2_hook_add(0x06005B48, stv_scene_language);
    sh2_hook_add(0x06012362, stv_scene_language);
    sh2_hook_add(0x06033B54, stv_briefing_language);
    if (roster::english) sh2_hook_set(0x06005870, 2, 1);
}

void stv_scene_language(SH2Context&, u32) {
    if (language_pending) write_language();
}

void stv_briefing_language(SH2Context& ctx, u32 address) {
    if (!language_pending) return;
    u32 phase = rt::ld32(kStagePhase);
    if (phase == 0 || phase >= 8) return;
    if (phase != 7) {
        u32 step = rt::ld16(ctx.r[14] + 0x70);
        if (!roster::english && step > 1) return;
        SH2Context saved = ctx;
        ctx.r[4] = roster::english ? kEnglishBriefing : kBriefingItems[phase - 1] + 2 * step;
        ctx.pr = address;
        sh2_call(ctx, kShowItem);
        // The call's time stays charged.
        i32 budget = ctx.poll_budget;
        ctx = saved;
        ctx.poll_budget = budget;
        if (!language_pending) return;
    }
    write_language();
}
