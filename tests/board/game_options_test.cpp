// The arcade program's rules loader, its language hooks and its gamepad
// bindings.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/board/board.h"
#include "runtime/board/game_options_board.h"
#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/memory.h"
#include "runtime/core/registry.h"
#include "runtime/core/sh2.h"
#include "runtime/host/bindings.h"
#include "runtime/host/game_options.h"
#include "runtime/host/present.h"
#include "runtime/host/settings/settings.h"
#include "runtime/host/window.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/roster.h"

namespace {

// Drives the arcade rules loader, the two language hooks and the gamepad binder, mostly through
// global state. The ArcadeRules fixture puts the option globals and the language word back to a
// plain arcade run; a test then changes flags or settings, calls load_game_language or a hook, and
// reads the outcome from those globals and from emulated memory. The gamepad test needs no
// fixture, because bind_gamepad takes its settings as an argument and returns the finished map.
constexpr u32 kLanguageWord = 0x0608DBC0;
constexpr u32 kStagePhase = 0x0608DB9C;
// The briefing test passes this address in R14 and keeps the page's step in the 16-bit word at
// offset 0x70.
constexpr u32 kBriefingObject = 0x060A0000;

u32 g_item = 0;
int g_calls = 0;
// Stands in for the game's drawing routine. It records the item passed in R4, then spoils R4 and
// R1 and charges 5 units, so that the test can tell restored registers from time that must stay
// spent.
void show_item(SH2Context& ctx) {
    g_item = ctx.r[4];
    g_calls++;
    ctx.r[4] = 0xDEAD;
    ctx.r[1] = 0xBEEF;
    ctx.poll_budget -= 5;
}

struct ArcadeRules : ::testing::Test {
    void SetUp() override {
        ostrel_replay::mode = 0;
        ostrel_replay::tape = {};
        enhanced::active = false;
        enhanced::saturn_music = enhanced::saturn_bullets = false;
        enhanced::quick_boot = false;
        roster::arcade = true;
        roster::legacy = false;
        roster::english = false;
        g_cfg = SaturnConfig{};
        enhanced_data_track.clear();
        language_pending = false;
        st32(kLanguageWord, 0);
    }
    // enhanced::active is not put back here, so a test that turns it on has to clear it before it
    // ends.
    void TearDown() override {
        g_cfg = SaturnConfig{};
        ostrel_replay::mode = 0;
        ostrel_replay::tape = {};
        roster::arcade = false;
        roster::english = false;
        enhanced::quick_boot = false;
        language_pending = false;
    }
    Settings settings;
};

TEST_F(ArcadeRules, fresh_settings_give_quick_boot_unless_the_run_must_keep_its_time) {
    EXPECT_STREQ(early_sprites_key(), "arcade_early_sprites");
    struct Case {
        const char* what;
        void (*set)();
        bool quick;
    };
    // The lambdas capture nothing, which lets them convert to plain function pointers; each can
    // reach only globals. The sync case uses 0, so the loader must not take 0 to mean that no sync
    // was given.
    const Case cases[] = {
        {"a plain run", [] {}, true},
        {"headless", [] { g_cfg.headless = true; }, false},
        {"--resume", [] { g_cfg.resume = 100; }, false},
        {"--state-in", [] { g_cfg.state_in = "x.oqs"; }, false},
        {"--sync", [] { g_cfg.sync = 0; }, false},
        {"a replay", [] { ostrel_replay::mode = 1; }, false},
    };
    for (const Case& c : cases) {
        // Undoes the case before. Without this, headless would stay set from the second case on,
        // and the later ones would no longer test their own option.
        SetUp();
        c.set();
        load_game_language(settings);
        EXPECT_EQ(enhanced::quick_boot, c.quick) << c.what;
        EXPECT_FALSE(enhanced::saturn_music) << c.what;
        EXPECT_FALSE(enhanced::saturn_bullets) << c.what;
        EXPECT_FALSE(roster::english) << c.what;
    }
}

TEST_F(ArcadeRules, only_the_exact_word_english_selects_english) {
    // A capital letter, a trailing space and another word: the comparison may neither fold case
    // nor trim.
    for (const char* value : {"English", "english ", "japanese"}) {
        settings.set("game", "language", value);
        load_game_language(settings);
        EXPECT_FALSE(roster::english) << value;
    }
    settings.set("game", "language", "english");
    load_game_language(settings);
    EXPECT_TRUE(roster::english);
}

TEST_F(ArcadeRules, a_recorded_enhanced_replay_keeps_bit_16_only_when_the_artwork_loaded) {
    enhanced::active = true;
    ostrel_replay::mode = 1;
    ostrel_replay::tape.enhanced = true;
    // The settings ask for the bullets, but the fixture emptied enhanced_data_track, so
    // saturn_bullets must be missing from the recorded rules while saturn_music stays. The whole
    // word is compared, so any extra bit fails too.
    settings.set("game", "enhanced_saturn_bullets", "true");
    settings.set("game", "enhanced_saturn_music", "true");
    settings.set("game", "enhanced_bonus_step", "false");
    load_game_language(settings);
    EXPECT_EQ(ostrel_replay::tape.rules,
              ostrel_replay::bonus_cap | ostrel_replay::bomb_stock | ostrel_replay::saturn_music);
    enhanced::active = false;
}

TEST_F(ArcadeRules, playing_a_replay_that_needs_the_saturn_track_without_it_is_refused) {
    enhanced::active = true;
    ostrel_replay::mode = 2;
    ostrel_replay::tape.enhanced = true;
    ostrel_replay::tape.rules = ostrel_replay::saturn_bullets;
    // Stays empty if nothing is thrown, so a loader that accepts the replay fails the comparison
    // below.
    std::string message;
    try {
        load_game_language(settings);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "This Enhanced replay needs the imported Saturn data track.");
    enhanced::active = false;
}

TEST_F(ArcadeRules, a_restored_language_word_is_written_back_at_the_next_scene_hook) {
    roster::english = false;
    // 1 is the English word while the chosen language is Japanese. The restore only marks the
    // mismatch as pending; the scene hook then writes 0 and clears the mark.
    st32(kLanguageWord, 1);
    player_state::host_restored();
    EXPECT_TRUE(language_pending);
    SH2Context ctx{};
    stv_scene_language(ctx, 0x06005B48);
    EXPECT_EQ(rt::ld32(kLanguageWord), 0u);
    EXPECT_FALSE(language_pending);
    // The same language: nothing to do.
    player_state::host_restored();
    EXPECT_FALSE(language_pending);
}

TEST_F(ArcadeRules, the_briefing_hook_redraws_its_page_by_stage_and_language) {
    RoutineOverride item(0x0601147C, show_item);
    struct Case {
        bool english;
        u32 phase;
        u16 step;
        int calls;
        u32 item;
        bool pending_after;
    };
    // A finished request does not always mean a drawing call: stage 7 clears it with none. Phases
    // 0 and 8 draw nothing and leave it pending.
    const Case cases[] = {
        {false, 3, 1, 1, 0x39, false}, // Japanese page of stage 3, second step
        {false, 3, 2, 0, 0, true},     // a later step: left to a scene hook
        {true, 3, 2, 1, 0x80, false},  // English has one page
        {false, 7, 0, 0, 0, false},    // the last stage only rewrites the word
        {false, 0, 0, 0, 0, true},     {false, 8, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        roster::english = c.english;
        // Starts from the opposite language, so that a rewrite shows: a Japanese case begins at 1
        // and must end at 0.
        st32(kLanguageWord, c.english ? 0 : 1);
        language_pending = true;
        st32(kStagePhase, c.phase);
        st16(kBriefingObject + 0x70, c.step);
        g_calls = 0;
        g_item = 0;
        SH2Context ctx{};
        ctx.r[14] = kBriefingObject;
        // A marker that show_item overwrites with 0xDEAD; it survives a call only if the hook
        // saves and restores R4.
        ctx.r[4] = 0x1234;
        ctx.poll_budget = 100;
        stv_briefing_language(ctx, 0x06033B54);
        EXPECT_EQ(g_calls, c.calls) << c.phase << " " << c.step;
        EXPECT_EQ(g_item, c.item) << c.phase << " " << c.step;
        EXPECT_EQ(language_pending, c.pending_after) << c.phase << " " << c.step;
        EXPECT_EQ(ctx.r[4], 0x1234u) << "registers are put back";
        EXPECT_EQ(ctx.r[1], 0u);
        // The budget is not restored with the registers: one call takes it from 100 to 95.
        EXPECT_EQ(ctx.poll_budget, c.calls ? 95 : 100) << "the call's time stays charged";
        if (!c.pending_after) {
            EXPECT_EQ(rt::ld32(kLanguageWord), c.english ? 1u : 0u);
        }
    }
}

TEST(ArcadeGamepad, x_l_and_r_bind_nothing_and_the_coin_comes_from_its_own_key) {
    struct Case {
        const char* what;
        const char* coin;
        const char* practise;
        int coins;
    };
    const Case cases[] = {
        {"the default coin", "leftstick", "rightstick", 1},
        {"a coin code that presses a Saturn button", "a", "rightstick", 0},
        {"a coin code that fires a shortcut", "back", "back", 0},
    };
    for (const Case& c : cases) {
        Settings s;
        // X, L and R get explicit codes, so their absence from the map cannot come from unset
        // options.
        s.set("gamepad", "x", "y");
        s.set("gamepad", "l", "leftshoulder");
        s.set("gamepad", "r", "rightshoulder");
        s.set("gamepad", "arcade_coin", c.coin);
        s.set("gamepad", "practise", c.practise);
        // The last argument selects the arcade binder; the call at the end of this test leaves it
        // out and gets the Saturn one.
        PadMap map = bind_gamepad(s, "0300ab", true);
        int coins = 0;
        for (const PadBinding& b : map.bindings) {
            // The board's I/O ports read 0x0008 as test and 0x0080 as service, so no pad control
            // may produce them. 0x0040 is the coin there and X on a Saturn pad, so an X binding
            // left in would push the count below too high.
            EXPECT_EQ(b.mask & 0x0088, 0) << c.what;
            if (b.mask == 0x0040) coins++;
        }
        EXPECT_EQ(coins, c.coins) << c.what;
    }
    // The Saturn program's binder keeps its X, L and R.
    Settings s;
    PadMap saturn = bind_gamepad(s, "0300ab");
    EXPECT_EQ(saturn.bindings.size(), 13u);
}

} // namespace
