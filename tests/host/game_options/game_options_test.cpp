/*
 * Checks how load_game_language turns settings into the global switches for slowdown, language,
 * the fourth ship and the enhanced rules. Each test sets the edition flags and replay mode first,
 * then the settings, loads them and reads the globals back. The replay mode decides the direction:
 * in mode 1 the choices are also written to the tape, in mode 2 the tape wins over the settings.
 * Language is also observed through the hooks, by running them on a scratch SH2Context and looking
 * at its registers.
 */
#include <gtest/gtest.h>

#include "runtime/core/game_flags.h"
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/core/timing_flags.h"
#include "runtime/host/game_options.h"
#include "runtime/host/settings/settings.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/roster.h"
#include "tests/support/own_process.h"

namespace {

constexpr u32 kRegisterHook = 0x06007834;

// R3 after running the hooks at the title-choice register hook's address.
u32 r3_after_hooks() {
    // The 7 is a marker: it survives when no hook is attached at the address, while the English
    // hook replaces it with 1.
    SH2Context ctx{};
    ctx.r[3] = 7;
    sh2_hook(ctx, kRegisterHook);
    return ctx.r[3];
}

// The switches are process-wide, so the fixture resets them both before and after a test. It does
// not reset what a load produces, such as roster::english, roster::enabled or the attached hooks,
// so a test has to load before it checks those.
struct GameOptions : ::testing::Test {
    void SetUp() override {
        ostrel_replay::mode = 0;
        ostrel_replay::tape = {};
        enhanced::active = false;
        roster::arcade = roster::legacy = false;
        roster::available = true;
        roster::fourth[0] = roster::fourth[1] = true;
        // The two bytes hold the game mode, one for the Saturn program and one for the arcade
        // program. 3 is the ship select screen in neither, so a pending fourth ship choice
        // survives a load.
        st8(0x0608FFB8, 3);
        st8(0x0608DA80, 3);
    }
    void TearDown() override { SetUp(); }
    Settings settings;
};

// The hooks are attached once per process and never removed: the test runs in
// a process of its own.
TEST_F(GameOptions, english_attaches_the_hooks_once_and_japanese_none) {
    // Japanese has to come first, because once English has attached the hooks r3_after_hooks would
    // give 1 whatever the language.
    in_own_process([&] {
        settings.set("game", "language", "japanese");
        load_game_language(settings);
        EXPECT_FALSE(roster::english);
        EXPECT_EQ(r3_after_hooks(), 7u);

        settings.set("game", "language", "english");
        load_game_language(settings);
        EXPECT_TRUE(roster::english);
        EXPECT_EQ(r3_after_hooks(), 1u);
        // Every function hook runs without touching the context.
        for (u32 a : {0x060091ACu, 0x06037664u, 0x0603A15Cu}) {
            SH2Context ctx{};
            sh2_hook(ctx, a);
            EXPECT_EQ(ctx.r[3], 0u);
        }

        // A second load attaches nothing more: the 64-entry table keeps room.
        load_game_language(settings);
        int room = 0;
        // Fills the table with probe hooks that set R0 to 1, at addresses two bytes apart, the
        // size of an SH-2 instruction. The probes that run show how many entries were free: the
        // register hook and three function hooks take 4, so 60 fit. Four more from the second load
        // would leave 56.
        for (int i = 0; i < 64; i++)
            sh2_hook_set(0x0000F000 + 2 * u32(i), 0, 1);
        for (int i = 0; i < 64; i++) {
            SH2Context ctx{};
            sh2_hook(ctx, 0x0000F000 + 2 * u32(i));
            room += ctx.r[0] == 1;
        }
        EXPECT_EQ(room, 64 - 4);
    });
}

TEST_F(GameOptions, recording_stores_each_choice_in_the_tape) {
    ostrel_replay::mode = 1;
    settings.set("game", "no_slowdown", "true");
    settings.set("game", "language", "english");
    settings.set("game", "saturn_ilvo", "true");
    load_game_language(settings);
    EXPECT_EQ(ostrel_timing::no_slowdown, 1);
    EXPECT_TRUE(ostrel_replay::tape.no_slowdown);
    EXPECT_TRUE(ostrel_replay::tape.english);
    EXPECT_TRUE(roster::enabled);
    EXPECT_TRUE(ostrel_replay::tape.fourth_ship);

    // The same tape is loaded again with each choice reversed, which shows that a load also clears
    // tape fields and does not only set them.
    settings.set("game", "no_slowdown", "false");
    settings.set("game", "language", "japanese");
    settings.set("game", "saturn_ilvo", "false");
    load_game_language(settings);
    EXPECT_EQ(ostrel_timing::no_slowdown, 0);
    EXPECT_FALSE(ostrel_replay::tape.no_slowdown);
    EXPECT_FALSE(ostrel_replay::tape.english);
    EXPECT_FALSE(ostrel_replay::tape.fourth_ship);
}

TEST_F(GameOptions, playback_uses_the_tape_over_the_settings) {
    ostrel_replay::mode = 2;
    ostrel_replay::tape.no_slowdown = true;
    ostrel_replay::tape.english = true;
    ostrel_replay::tape.fourth_ship = true;
    // Only the bonus cap is on in the tape, and the three rule settings below say the opposite, so
    // each rule shows which source was used.
    ostrel_replay::tape.rules = ostrel_replay::bonus_cap;
    // Makes the enhanced_ keys the ones that would count, so the settings really do compete with
    // the tape.
    enhanced::active = true;
    settings.set("game", "enhanced_no_slowdown", "false");
    settings.set("game", "language", "japanese");
    settings.set("game", "enhanced_ilvo", "false");
    settings.set("game", "enhanced_bonus_step", "true");
    settings.set("game", "enhanced_bonus_cap", "false");
    settings.set("game", "enhanced_bomb_stock", "true");
    load_game_language(settings);
    EXPECT_EQ(ostrel_timing::no_slowdown, 1);
    EXPECT_TRUE(roster::english);
    EXPECT_EQ(r3_after_hooks(), 1u);
    EXPECT_TRUE(roster::enabled);
    EXPECT_FALSE(enhanced::single_step);
    EXPECT_TRUE(enhanced::cap_bonus);
    EXPECT_FALSE(enhanced::extend_stock);
    // Playback leaves the tape as it was read.
    EXPECT_EQ(ostrel_replay::tape.rules, ostrel_replay::bonus_cap);
}

TEST_F(GameOptions, each_program_reads_its_own_slowdown_and_ship_keys) {
    struct Case {
        bool enhanced_on, arcade;
        const char* slowdown_key;
        const char* ship_key;
    };
    const Case cases[] = {
        {false, false, "no_slowdown", "saturn_ilvo"},
        {false, true, "no_slowdown", "arcade_ilvo"},
        {true, true, "enhanced_no_slowdown", "enhanced_ilvo"},
    };
    const char* all_slowdown[] = {"no_slowdown", "enhanced_no_slowdown"};
    const char* all_ships[] = {"saturn_ilvo", "arcade_ilvo", "enhanced_ilvo"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship_key);
        enhanced::active = c.enhanced_on;
        roster::arcade = c.arcade;
        for (bool on : {true, false}) {
            Settings s;
            // Every key first gets the opposite value, then the two keys of this case get the
            // wanted one. With on true, reading any other key would give false and fail the check.
            for (const char* k : all_slowdown)
                s.set("game", k, on ? "false" : "true");
            for (const char* k : all_ships)
                s.set("game", k, on ? "false" : "true");
            s.set("game", c.slowdown_key, on ? "true" : "false");
            s.set("game", c.ship_key, on ? "true" : "false");
            load_game_language(s);
            EXPECT_EQ(ostrel_timing::no_slowdown, on ? 1 : 0);
            EXPECT_EQ(roster::enabled, on);
        }
    }
}

TEST_F(GameOptions, enhanced_rules_are_off_outside_the_enhanced_edition) {
    settings.set("game", "enhanced_bonus_step", "true");
    settings.set("game", "enhanced_bonus_cap", "true");
    settings.set("game", "enhanced_bomb_stock", "true");
    enhanced::active = true;
    load_game_language(settings);
    EXPECT_TRUE(enhanced::single_step && enhanced::cap_bonus && enhanced::extend_stock);
    // The settings still ask for all three rules; the second load must switch off what the first
    // switched on.
    enhanced::active = false;
    load_game_language(settings);
    EXPECT_FALSE(enhanced::single_step || enhanced::cap_bonus || enhanced::extend_stock);
}

TEST_F(GameOptions, a_missing_fourth_ship_is_not_offered_and_clears_a_pending_choice) {
    settings.set("game", "saturn_ilvo", "true");
    roster::available = false;
    load_game_language(settings);
    EXPECT_FALSE(roster::enabled);
    EXPECT_TRUE(roster::fourth[0] && roster::fourth[1]); // not on the ship select screen

    // Mode 11 is the Saturn program's ship select screen, where a choice of the missing ship must
    // be dropped for both players.
    st8(0x0608FFB8, 11);
    load_game_language(settings);
    EXPECT_FALSE(roster::fourth[0] || roster::fourth[1]);

    // The arcade program keeps its mode elsewhere and selects ships in mode 10.
    roster::fourth[0] = roster::fourth[1] = true;
    // The Saturn mode byte is still 11 here while the arcade byte is 3. The choice surviving the
    // next load shows that the arcade program goes by its own byte alone.
    roster::arcade = true;
    load_game_language(settings);
    EXPECT_TRUE(roster::fourth[0] && roster::fourth[1]);
    st8(0x0608DA80, 10);
    load_game_language(settings);
    EXPECT_FALSE(roster::fourth[0] || roster::fourth[1]);

    // The older conversion never offers it, files or not.
    roster::arcade = false;
    roster::available = true;
    // The files are available and saturn_ilvo is still true, so only the legacy flag can turn the
    // ship off.
    roster::legacy = true;
    load_game_language(settings);
    EXPECT_FALSE(roster::enabled);
}

} // namespace
