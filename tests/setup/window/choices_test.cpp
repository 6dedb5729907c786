// The Picture & sound options and the one-click switches, through the
// Wizard's model of settings.ini; no window is needed for them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/core/files/files.h"
#include "setup/wizard.h"
#include "tests/support/held_temporary.h"

namespace fs = std::filesystem;

namespace {

// Fixture for a data folder that exists but starts empty. put and slurp go around the Wizard and
// handle the raw bytes of settings.ini, in binary mode, so a test can compare the file down to its
// blank lines.
class Choices : public testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        // mkdtemp replaces the X's in place, so the name has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/setup-choices-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        // The error_code overload reports a failed clean-up here instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    setup::Paths paths() const { return {dir, dir / "OstrelQuindle", dir / "Inter-Regular.ttf"}; }
    // The stream is a temporary: it is flushed and closed at the end of the statement, so a Wizard
    // built on the next line reads the whole text.
    void put(const std::string& text) { std::ofstream(dir / "settings.ini", std::ios::binary) << text; }
    std::string slurp() {
        std::ifstream in(dir / "settings.ini", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Choices, leaving_the_picture_page_of_a_fresh_folder_writes_every_option) {
    setup::Wizard wizard(nullptr, paths());
    EXPECT_EQ(wizard.page, setup::Page::files) << "nothing installed";
    wizard.page = setup::Page::picture;
    ASSERT_TRUE(wizard.save_options()) << wizard.error;
    // The comparison covers the whole file, so it also fixes the order: sections and keys are
    // sorted and a blank line precedes even the first section. exclusive_fullscreen is absent
    // because a windowed save leaves that key alone.
    EXPECT_EQ(slurp(),
              "\n[audio]\nvolume = 85\n\n[display]\n"
              "arcade_early_sprites = true\ncrt_filter = off\nearly_sprites = true\nfullscreen = false\n"
              "picture_scale = tv\npreview_sprites = true\nrank_hud = off\nreflex = boost\nvsync = off\n");
}

TEST_F(Choices, the_file_fills_the_options_and_unknown_words_keep_the_last_value) {
    // The numbers are positions in the option's list of words: picture_scale 0 is tv, 1
    // integer-4x3 and 2 integer; reflex 0 is off, 1 on and 2 boost. window_mode joins two keys: 0
    // windowed, 1 fullscreen, 2 fullscreen with exclusive_fullscreen. Volume is held to 0..100, so
    // 250 gives 100 and -5 gives 0; 70% is read up to the sign as 70, while abc and a number too
    // large for an int leave 85.
    struct Case {
        const char* file;
        int window_mode, volume, picture_scale, vsync, crt_filter, rank_hud, reflex;
        // Unlike the word lists, a switch does not keep its default on an unknown word: a missing
        // key gives true, but TRUE gives false, as the exact word true is needed.
        bool early_sprites;
    } cases[] = {
        {"", 0, 85, 0, 0, 0, 0, 2, true},
        {"[display]\nfullscreen = true\n", 1, 85, 0, 0, 0, 0, 2, true},
        {"[display]\nfullscreen = true\nexclusive_fullscreen = true\n", 2, 85, 0, 0, 0, 0, 2, true},
        {"[display]\nfullscreen = True\nexclusive_fullscreen = true\n", 0, 85, 0, 0, 0, 0, 2, true},
        {"[audio]\nvolume = 250\n", 0, 100, 0, 0, 0, 0, 2, true},
        {"[audio]\nvolume = -5\n", 0, 0, 0, 0, 0, 0, 2, true},
        {"[audio]\nvolume = abc\n", 0, 85, 0, 0, 0, 0, 2, true},
        {"[audio]\nvolume = 70%\n", 0, 70, 0, 0, 0, 0, 2, true},
        {"[audio]\nvolume = 99999999999\n", 0, 85, 0, 0, 0, 0, 2, true},
        {"[display]\npicture_scale = integer\nvsync = adaptive\ncrt_filter = royale\nrank_hud = both\n"
         "reflex = off\nearly_sprites = false\n",
         0, 85, 2, 2, 2, 3, 0, false},
        {"[display]\npicture_scale = integer-4x3\n", 0, 85, 1, 0, 0, 0, 2, true},
        {"[display]\npicture_scale = square\nvsync = maybe\ncrt_filter = Royale\nrank_hud = \nreflex = on\n"
         "early_sprites = TRUE\n",
         0, 85, 0, 0, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        put(c.file);
        // The constructor reads the file, so it has to be written first, and a new Wizard per row
        // keeps the last row's values out of this one.
        setup::Wizard wizard(nullptr, paths());
        EXPECT_EQ(wizard.window_mode, c.window_mode) << c.file;
        EXPECT_EQ(wizard.volume, c.volume) << c.file;
        EXPECT_EQ(wizard.picture_scale, c.picture_scale) << c.file;
        EXPECT_EQ(wizard.vsync, c.vsync) << c.file;
        EXPECT_EQ(wizard.crt_filter, c.crt_filter) << c.file;
        EXPECT_EQ(wizard.rank_hud, c.rank_hud) << c.file;
        EXPECT_EQ(wizard.reflex, c.reflex) << c.file;
        EXPECT_EQ(wizard.early_sprites, c.early_sprites) << c.file;
    }
}

TEST_F(Choices, an_unknown_word_is_written_back_as_the_value_shown) {
    put("[display]\nvsync = maybe\npicture_scale = square\n");
    setup::Wizard wizard(nullptr, paths());
    // 2 differs from the starting value 0, so the second load shows that the member is kept and
    // not reset. The save then turns the number back into its word, 2 into adaptive, and the
    // unknown words are gone from the file.
    wizard.vsync = 2;
    wizard.load_choices();
    EXPECT_EQ(wizard.vsync, 2) << "an unknown word keeps the member";
    wizard.page = setup::Page::picture;
    ASSERT_TRUE(wizard.save_options());
    EXPECT_EQ(wizard.preferences.get("display", "vsync", ""), "adaptive");
    EXPECT_EQ(wizard.preferences.get("display", "picture_scale", ""), "tv");
}

TEST_F(Choices, windowed_keeps_the_stored_full_screen_kind) {
    put("[display]\nfullscreen = true\nexclusive_fullscreen = true\n");
    setup::Wizard wizard(nullptr, paths());
    EXPECT_EQ(wizard.window_mode, 2);
    wizard.page = setup::Page::picture;
    wizard.window_mode = 0;
    ASSERT_TRUE(wizard.save_options());
    // A new Preferences reads the file again, so these checks see what was stored and not what the
    // Wizard holds in memory.
    setup::Preferences again(dir / "settings.ini");
    EXPECT_EQ(again.get("display", "fullscreen", ""), "false");
    EXPECT_EQ(again.get("display", "exclusive_fullscreen", ""), "true");
    // Full screen of the ordinary kind does write exclusive_fullscreen, as false; windowed, mode
    // 0, is the case that leaves the stored kind for later.
    wizard.window_mode = 1;
    ASSERT_TRUE(wizard.save_options());
    EXPECT_EQ(setup::Preferences(dir / "settings.ini").get("display", "exclusive_fullscreen", ""), "false");
}

TEST_F(Choices, options_that_cannot_be_saved_keep_the_page_and_the_window_open) {
    setup::Wizard wizard(nullptr, paths());
    wizard.show_page(setup::Page::picture);
    wizard.volume = 40;
    // Another program is saving the file at this moment.
    HeldTemporary busy(file_temporary((dir / "settings.ini").string()));
    SDL_Event quit{};
    quit.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
    // The Wizard was built with a null window, so the event carries the id SDL gives for that same
    // null pointer.
    quit.window.windowID = SDL_GetWindowID(nullptr);
    wizard.handle_event(quit);
    EXPECT_FALSE(wizard.quitting);
    EXPECT_EQ(wizard.error,
              "Could not update your settings. Close any other copy of the game and try again.");
    EXPECT_FALSE(wizard.save_options()) << "each attempt tries again";
    busy.let_go();
    // The same event succeeds once the file is free: a refused close leaves nothing behind that
    // would block the next one.
    wizard.handle_event(quit);
    EXPECT_TRUE(wizard.quitting);
    EXPECT_TRUE(wizard.progress->cancel.load()) << "a running job is asked to stop";
    EXPECT_EQ(setup::Preferences(dir / "settings.ini").get("audio", "volume", ""), "40");
}

// A quit is what a signal becomes: neither options that cannot be saved nor an
// open file dialog hold setup, as they hold the window's close.
TEST_F(Choices, a_quit_ends_setup_whatever_holds_the_window) {
    // Each row sets up one obstacle. The close is sent first to prove that the obstacle really
    // holds the window; without that step the quit would pass for the wrong reason.
    struct Case {
        const char* what;
        bool busy_settings;
        bool dialog;
    } cases[] = {
        {"options that cannot be saved", true, false},
        {"a file dialog open", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setup::Wizard wizard(nullptr, paths());
        wizard.show_page(setup::Page::picture);
        std::optional<HeldTemporary> busy;
        if (c.busy_settings) busy.emplace(file_temporary((dir / "settings.ini").string()));
        // Setting the flag directly makes the Wizard believe a dialog is open, without a display
        // or a file chooser.
        wizard.selection->open = c.dialog;
        SDL_Event close{};
        close.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
        close.window.windowID = SDL_GetWindowID(nullptr);
        wizard.handle_event(close);
        EXPECT_FALSE(wizard.quitting) << "the window's close waits";
        SDL_Event quit{};
        quit.type = SDL_EVENT_QUIT;
        wizard.handle_event(quit);
        EXPECT_TRUE(wizard.quitting);
        EXPECT_TRUE(wizard.progress->cancel.load()) << "a running job is asked to stop";
        if (busy) busy->let_go();
    }
}

TEST_F(Choices, a_switch_is_written_at_once_or_not_at_all) {
    put("[online]\nscore_uploads = true\nreplay_uploads = true\n");
    setup::Wizard wizard(nullptr, paths());
    wizard.save_preference("online", "replay_uploads", "false");
    EXPECT_EQ(slurp(), "[online]\nscore_uploads = false\nreplay_uploads = false\n")
        << "score uploads go off with replay uploads, in one save";
    // The link works one way: turning replay uploads on again does not bring score uploads back.
    wizard.save_preference("online", "replay_uploads", "true");
    EXPECT_EQ(slurp(), "[online]\nscore_uploads = false\nreplay_uploads = true\n");

    std::optional<HeldTemporary> busy;
    busy.emplace(file_temporary((dir / "settings.ini").string()));
    wizard.save_preference("game", "language", "english");
    EXPECT_EQ(wizard.error,
              "Could not update your settings. Close any other copy of the game and try again.");
    // The last argument is what get returns for a key that is not there, so japanese means the
    // refused english was taken out again. The empty list of changes below shows that it is not
    // waiting for a later save either.
    EXPECT_EQ(wizard.preferences.get("game", "language", "japanese"), "japanese")
        << "nothing stays in memory";
    EXPECT_TRUE(wizard.preferences.changes.empty());
    busy->let_go();
    wizard.save_preference("game", "language", "english");
    EXPECT_EQ(wizard.error, "");
    EXPECT_EQ(slurp(),
              "[online]\nscore_uploads = false\nreplay_uploads = true\n\n[game]\nlanguage = english\n");
}

TEST(TestTone, starts_and_ends_at_silence_and_lasts_three_tenths_of_a_second) {
    std::vector<float> tone = setup::test_tone();
    // 13230 samples are 0.3 s at 44100 samples a second, for one channel.
    ASSERT_EQ(tone.size(), 13230u);
    EXPECT_NEAR(tone.front(), 0.0f, 1e-6f);
    EXPECT_NEAR(tone.back(), 0.0f, 1e-3f);
    float peak = 0;
    // The absolute value counts the negative half of the wave too. The peak is to stay near 0.2, a
    // fifth of full scale for float samples.
    for (float s : tone)
        peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.2f, 0.001f);
}

} // namespace
