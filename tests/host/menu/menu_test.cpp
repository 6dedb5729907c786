// The pause menu's model: pages, number wrap-around, geometry, the setters'
// replay locks and what a failed settings save leaves behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/files/files.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/memory.h"
#include "runtime/core/timing_flags.h"
#include "runtime/front/session.h"
#include "runtime/host/menu.h"
#include "runtime/host/game_options.h"
#include "runtime/host/notices.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/window.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/roster.h"

namespace fs = std::filesystem;

namespace {

// Time handed to the notice queue, in nanoseconds. It only moves forward and is not reset between
// tests, so a new test never shows the queue an earlier time than the last one did.
u64 notice_clock = 1;

// Every queued notice, in order; the queue is empty afterwards.
std::vector<Notice> drain_notices() {
    std::vector<Notice> shown;
    // Asks for the notice on show at the current time, copies it while the pointer is still good,
    // then moves on by one display period so that the next call yields the next notice. A null
    // pointer ends the loop.
    while (const Notice* n = notice_shown(notice_clock)) {
        shown.push_back(*n);
        notice_clock += kNoticeNs;
    }
    // One more period and one more call after the last notice, so the next drain starts well clear
    // of this one.
    notice_clock += kNoticeNs;
    notice_shown(notice_clock);
    return shown;
}

// A file that cannot be opened gives an empty string, so a search for a setting in it finds
// nothing rather than failing the test by itself.
std::string file_text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the mode and sub mode bytes in the game's work RAM, which the menu reads to decide what
// it may offer. The tests use 2 for the title screen, 6 with sub mode 2 for play, and mode 11 for
// ship select.
void set_mode(u8 mode, u8 sub_mode) {
    g_wram_h[0x8FFB8] = mode;
    g_wram_h[0x8FFB9] = sub_mode;
}

// The menu keeps its state in globals that outlive a test, so the fixture puts them back to known
// values before each one. A new global that changes the rows or the setters has to be reset in
// SetUp too, or the results depend on test order.
class Menu : public ::testing::Test {
protected:
    fs::path folder;
    fs::path settings;

    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the name, so leftovers are removed before the folder is made again.
        folder = fs::temp_directory_path() / ("ostrel-menu-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        settings = folder / "settings.ini";
        // No settings file exists at this path yet, which lets tests rely on default values.
        host_settings_start(settings.string());
        player_state::practising = false;
        practise::phase = 0;
        practise_options = {};
        enhanced::active = false;
        roster::enabled = roster::available = roster::legacy = roster::arcade = false;
        roster::fourth[0] = roster::fourth[1] = false;
        ostrel_session::other_installed = ostrel_session::other_enhanced = false;
        ostrel_session::action = 0;
        g_cfg = SaturnConfig{};
        g_cfg.realtime = true; // host-clock mode: no slots or practise until a test offers them
        set_mode(0, 0);
        ostrel_replay::mode = 0;
        ostrel_timing::no_slowdown = 0;
        enhanced::extend_stock = false;
        ostrel_early_sprites = true;
        ostrel_preview_sprites = true;
        host_display() = HostDisplay{};
        menu_close();
        restart_pending = 0;
        section_id = 0;
        menu_focus = 0;
        // The layout is computed from the output size, so it is pinned to a known window.
        output_w = 1280;
        output_h = 720;
        // Opened only after the flags, page state and output size are set, so each test begins
        // with the main page showing.
        menu_open();
        // Several tests expect an exact number of notices, so anything queued before this point is
        // thrown away.
        drain_notices();
    }
    void TearDown() override { fs::remove_all(folder); }

    // The next save fails: the file's staging name is taken by a folder.
    void break_saving() { fs::create_directories(file_temporary(settings.string())); }
};

std::vector<MenuId> row_ids() {
    // The layout is computed afresh on each call, so the ids reflect the globals as they are now,
    // in the order shown on screen.
    std::vector<MenuId> ids;
    for (const MenuRow& row : menu_layout().rows) ids.push_back(row.id);
    return ids;
}

using enum MenuId;

TEST_F(Menu, numbers_wrap_around_within_their_ranges) {
    struct Case {
        MenuId id;
        bool stockpile;
        int from;
        int step;
        int to;
    };
    // Ranges are inclusive: stage 1 to 6, lives 1 to 10, shot power 0 to 5, rank 0 to 255, bombs 0
    // to 7 or 0 to 99 when stockpiled. Stepping wraps by the size of the range: rank 250 + 10 =
    // 260 gives 4, and stockpiled bombs 95 + 10 = 105 gives 5. A start beyond the range is folded
    // in as well: bombs 50 + 1 = 51, modulo 8, gives 3.
    const Case cases[] = {
        {stage, false, 6, +1, 1},          {stage, false, 1, -1, 6},        {lives, false, 1, -1, 10},
        {lives, false, 10, +1, 1},         {bombs, false, 7, +1, 0},        {bombs, false, 0, -1, 7},
        {bombs, true, 7, +1, 8},           {bombs, true, 99, +1, 0},        {bombs, true, 0, -1, 99},
        {bombs, true, 95, +10, 5},         {bombs, false, 50, +1, 3},       {starting_rank, false, 250, +10, 4},
        {starting_rank, false, 5, -10, 251}, {shot_power, false, 5, +1, 0}, {shot_power, false, 0, -1, 5},
    };
    for (const Case& c : cases) {
        // Must be set before the step, since it decides which of the two bomb ranges applies.
        enhanced::extend_stock = c.stockpile;
        // The same start goes into all five options, but only the one named by the case is stepped
        // and read, so values out of range for the others do no harm.
        practise_options.stage = practise_options.lives = practise_options.bombs = c.from;
        practise_options.rank = practise_options.shot_power = c.from;
        step_number(c.id, c.step);
        EXPECT_EQ(number_value(c.id), c.to) << menu_label(c.id) << " from " << c.from << " by " << c.step
                                            << (c.stockpile ? " stockpiling" : "");
    }
    // Activating a number row steps it as the right key does.
    practise_options.stage = 6;
    menu_activate(stage);
    EXPECT_EQ(practise_options.stage, 1);
}

TEST_F(Menu, bombs_show_five_cells_only_while_stockpiled) {
    EXPECT_EQ(number_cells(bombs), 3);
    // Stockpiling raises the bomb limit from 7 to 99, and the two extra cells come with the longer
    // range.
    enhanced::extend_stock = true;
    EXPECT_EQ(number_cells(bombs), 5);
    EXPECT_EQ(number_cells(starting_rank), 5);
    EXPECT_EQ(number_cells(save_slot), 5);
    EXPECT_EQ(number_cells(stage), 3);
}

TEST_F(Menu, save_slots_wrap_and_are_saved) {
    struct Case {
        int from;
        int step;
        int to;
    };
    // Slots run from 0 to 99 and wrap in both directions: 0 - 10 gives 90. The last case steps by
    // 0 and must leave the slot alone; it also leaves 42 behind for the check after the loop.
    for (const Case& c : {Case{99, +1, 0}, Case{0, -10, 90}, Case{0, -1, 99}, Case{95, +10, 5}, Case{42, 0, 42}}) {
        // The starting slot goes in through the settings as text, because that is where the
        // current slot is kept.
        host_settings().set("game", "save_slot", std::to_string(c.from));
        step_slot(c.step);
        EXPECT_EQ(current_slot(), c.to) << c.from << " by " << c.step;
    }
    step_slot(+1);
    EXPECT_NE(file_text(settings).find("save_slot = 43"), std::string::npos);
    // A save that succeeds is silent; only failures queue a notice.
    EXPECT_TRUE(drain_notices().empty());
}

TEST_F(Menu, main_page_rows_follow_the_run_state) {
    // These four rows stand together in each state below. The closing group is less fixed: edition
    // rows can come between restart and quit.
    const std::vector<MenuId> tail = {picture, controls, language, enhancements};
    const std::vector<MenuId> end = {no_slowdown, restart, quit};
    auto join = [](std::initializer_list<std::vector<MenuId>> parts) {
        std::vector<MenuId> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };

    // SetUp chose host-clock mode, which is why the three save slot rows are absent here and come
    // back once realtime is off.
    EXPECT_EQ(row_ids(), join({{keep_playing}, tail, end})) << "slots unavailable";

    g_cfg.realtime = false;
    EXPECT_EQ(row_ids(), join({{keep_playing, save_slot, save_state, load_state}, tail, end}));

    set_mode(2, 0); // the title screen
    EXPECT_EQ(row_ids(), join({{keep_playing, save_slot, save_state, load_state}, tail, {practise}, end}));

    g_cfg.resume = 1000;  // a resumed run being fast-forwarded offers no practise
    EXPECT_EQ(row_ids(), join({{keep_playing, save_slot, save_state, load_state}, tail, end}));
    g_cfg.resume = 0;

    practise::phase = 1;  // a practise start under way: no save slot rows
    EXPECT_EQ(row_ids(), join({{keep_playing}, tail, {practise}, end}));

    // The title screen mode is still set, so the practise row stays. While practising, the retry
    // and finish rows take the place of the save slot rows.
    practise::phase = 0;
    player_state::practising = true;
    EXPECT_EQ(row_ids(), join({{keep_playing, retry_point, finish_practise}, tail, {practise}, end}));

    player_state::practising = false;
    // Back on the host clock the practise row goes, although the mode is still the title screen.
    g_cfg.realtime = true;
    g_cfg.after = (folder / "after").string();
    // The enhanced and other-edition conditions are switched on together, so this case checks
    // their combined order on the page, not which flag brings in which row.
    enhanced::active = true;
    ostrel_session::other_installed = true;
    EXPECT_EQ(row_ids(),
              join({{keep_playing}, tail, {bug_fixes, save_files}, {no_slowdown, restart, other_edition,
                                                                    arcade_or_enhanced, quit}}));

    enhanced::active = false;
    ostrel_session::other_installed = false;
    g_cfg.after.clear();
    // The arcade roster alone is enough for the arcade_or_enhanced row, with enhanced inactive and
    // no other edition installed.
    roster::arcade = true;
    EXPECT_EQ(row_ids(), join({{keep_playing}, tail, {no_slowdown, restart, arcade_or_enhanced, quit}}));
}

TEST_F(Menu, practise_page_rows_follow_the_practise_phase) {
    // These nine rows open the page in each state but the last; the practise phase and the play
    // state only decide what follows them.
    const std::vector<MenuId> options = {stage,      start_at, ship,          starting_rank, shot_power,
                                         bombs,      lives,    after_section, start_selected};
    auto with = [&](std::initializer_list<MenuId> extra) {
        std::vector<MenuId> all = options;
        all.insert(all.end(), extra);
        return all;
    };
    practise_page = true;
    // Mode 0 is neither play nor practice, so nothing is added.
    EXPECT_EQ(row_ids(), with({}));
    set_mode(6, 2); // in play
    EXPECT_EQ(row_ids(), with({practise_here}));
    practise::phase = 1;
    // The game is still in play, but a start under way outranks that: cancel replaces the offer to
    // practise here.
    EXPECT_EQ(row_ids(), with({cancel_practise}));
    practise::phase = 0;
    player_state::practising = true;
    EXPECT_EQ(row_ids(), with({retry_point, finish_practise}));
    practise::phase = 3;
    // Phase 3 strips the page down to a single row, even the options, although practising is still
    // set.
    EXPECT_EQ(row_ids(), std::vector<MenuId>{finish_practise});
}

TEST_F(Menu, section_and_display_pages_list_their_rows) {
    // One section page serves several sections. Activating a section row sets section_page, and
    // section_id holds the id of the row whose section is listed.
    menu_activate(enhancements);
    ASSERT_TRUE(section_page);
    EXPECT_EQ(row_ids(), std::vector<MenuId>{leaderboards});
    roster::available = true;
    EXPECT_EQ(row_ids(), (std::vector<MenuId>{fourth_ship, leaderboards}));
    enhanced::active = true;
    EXPECT_EQ(row_ids(), (std::vector<MenuId>{MenuId(42), MenuId(43), fourth_ship, leaderboards}));
    // Changing only the id swaps the listed rows, without closing the page.
    section_id = int(bug_fixes);
    EXPECT_EQ(row_ids(), (std::vector<MenuId>{MenuId(39), MenuId(40), MenuId(41)}));

    // Each page has a flag of its own, so the section flag is cleared before the display page is
    // asked for.
    section_page = false;
    display_page = true;
    EXPECT_EQ(row_ids(), (std::vector<MenuId>{window, picture_size, tv_filter, screen_sync, show_difficulty,
                                              reduce_lag, preview_sprites}));
    // The sprite preview depends on early sprites, so its row disappears when they are off, while
    // reduce_lag stays to turn them on again.
    ostrel_early_sprites = false;
    EXPECT_EQ(row_ids(), (std::vector<MenuId>{window, picture_size, tv_filter, screen_sync, show_difficulty,
                                              reduce_lag}));
}

TEST_F(Menu, switching_a_rule_on_and_off_again_withdraws_the_restart_row) {
    enhanced::active = true;
    section_page = true;
    section_id = int(bug_fixes);
    menu_activate(MenuId(41));  // on by default: switched off
    EXPECT_FALSE(host_settings().flag("game", "enhanced_bomb_stock"));
    // This page normally ends with the rule MenuId(41). A change waiting for a restart adds the
    // restart row below it, under a label of its own.
    EXPECT_EQ(row_ids().back(), restart);
    EXPECT_STREQ(menu_label(restart), "Restart to apply changes");
    // Saving the same value twice must not cancel the pending change. If each save flipped the
    // mark instead of comparing values, the restart row would vanish here.
    save_enhancement(MenuId(41), false);  // already off: no change
    EXPECT_EQ(row_ids().back(), restart);
    menu_activate(MenuId(41));
    // The rule is back at the value it started with, so nothing is left to restart for. The file
    // must still record the second switch.
    EXPECT_NE(row_ids().back(), restart);
    EXPECT_EQ(restart_pending, 0);
    EXPECT_NE(file_text(settings).find("enhanced_bomb_stock = true"), std::string::npos);
}

TEST_F(Menu, geometry_follows_the_panel_formula) {
    struct Case {
        int w, h;
    };
    // The sizes reach each limit of the scale. With the eight rows of the main page the panel is
    // 536 units high: 1280x720 stays at 1, 400x900 is held by its width (0.94 * 400 / 552 = 0.68)
    // and 640x360 by its height (0.94 * 360 / 536 = 0.63).
    for (const Case& c : {Case{1280, 720}, Case{1920, 1080}, Case{400, 900}, Case{640, 360}}) {
        output_w = c.w;
        output_h = c.h;
        for (bool sub : {false, true}) {
            display_page = sub;
            MenuLayout l = menu_layout();
            float n = float(l.rows.size());
            // Height in unscaled units. A row takes 56, being 48 plus a gap of 8. The other 88 are
            // 72 above the first row and 24 below the last, less the one gap that no row follows.
            float a = 56 * n + 88;
            // The panel may fill 94 percent of the window in either direction, and it is never
            // enlarged beyond its design size.
            float s = std::min({0.94f * float(c.h) / a, 0.94f * float(c.w) / 552, 1.0f});
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (sub ? " display page" : " main page"));
            EXPECT_FLOAT_EQ(l.scale, s);
            EXPECT_FLOAT_EQ(l.panel_x, (float(c.w) - 552 * s) / 2);
            EXPECT_FLOAT_EQ(l.panel_y, (float(c.h) - a * s) / 2);
            EXPECT_FLOAT_EQ(l.panel_w, 552 * s);
            EXPECT_FLOAT_EQ(l.panel_h, a * s);
            EXPECT_FLOAT_EQ(l.title_y, l.panel_y + 40 * s);
            // The main page has no back button, so its width is 0 and its position is not checked.
            // On other pages it ends at 448 + 80 = 528, the same 24 units from the right edge as
            // the rows.
            EXPECT_FLOAT_EQ(l.back_w, sub ? 80 * s : 0);
            if (sub) {
                EXPECT_FLOAT_EQ(l.back_x, l.panel_x + 448 * s);
            }
            const MenuRow& last = l.rows.back();
            EXPECT_FLOAT_EQ(last.x, l.panel_x + 24 * s);
            // The last row lies n - 1 row steps below the first, which starts 72 units down.
            EXPECT_FLOAT_EQ(last.y, l.panel_y + 72 * s + 56 * (n - 1) * s);
            EXPECT_FLOAT_EQ(last.w, 504 * s);
            EXPECT_FLOAT_EQ(last.h, 48 * s);
            // The last row ends 24 units above the panel's bottom edge.
            EXPECT_NEAR(last.y + last.h, l.panel_y + l.panel_h - 24 * s, 1e-3);
        }
    }
}

TEST_F(Menu, ship_segments_share_one_zone_with_or_without_the_fourth_ship) {
    MenuRow row{ship, Control::choice, 100, 200, 504, 48};
    SDL_FRect zone = value_zone(row, 1);
    // For this row the zone is 0.7 * 504 = 352.8 wide and starts at 241.2, leaving 10 units free
    // at the right end of the row.
    EXPECT_FLOAT_EQ(zone.w, 0.7f * 504);
    EXPECT_FLOAT_EQ(zone.x, 100 + 504 - 10 - zone.w);
    for (bool fourth : {false, true}) {
        roster::enabled = fourth;
        int c = choice_count(ship);
        EXPECT_EQ(c, fourth ? 4 : 3);
        // The zone is divided evenly, 117.6 each for three ships and 88.2 for four, so the last
        // segment must end where the zone ends whatever the count.
        SDL_FRect last = segment(row, c - 1, 1);
        EXPECT_FLOAT_EQ(last.w, zone.w / float(c));
        EXPECT_FLOAT_EQ(last.x + last.w, zone.x + zone.w);
    }
    // -1 picks the last segment.
    roster::enabled = false;
    choose(ship, -1);
    // Choices are counted from 0 but ships from 1, so the last of three choices stores ship 3.
    EXPECT_EQ(practise_options.ship, 3);
    EXPECT_EQ(choice_count(screen_sync), 2);
    EXPECT_FLOAT_EQ(value_zone({no_slowdown, Control::toggle, 0, 0, 504, 48}, 2).w, 104);
    // The share given to the value differs by row: 0.49 of the width for language against 0.7 for
    // ship.
    EXPECT_FLOAT_EQ(value_zone({language, Control::choice, 0, 0, 504, 48}, 1).w, 0.49f * 504);
}

TEST_F(Menu, a_failed_save_keeps_the_change_and_says_so) {
    // The obstacle stays in place for the rest of the test, so each action below meets a failing
    // save.
    break_saving();
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas capture nothing and work on globals.
        void (*act)();
        bool (*kept)();
    };
    // The cases run in order on the same state. Each checks the value in memory, the live setting,
    // the stored one or both, since a failed write must not roll the change back. Choice rows also
    // check the stored word, such as 2 for "graph" in the difficulty display.
    const Case cases[] = {
        {"No slowdown", [] { menu_activate(no_slowdown); },
         [] { return ostrel_timing::no_slowdown == 1 && host_settings().flag("game", "no_slowdown"); }},
        {"save slot", [] { step_slot(+1); }, [] { return current_slot() == 2; }},
        {"language", [] { choose(language, 1); }, [] { return choice_at(language) == 1; }},
        {"leaderboards", [] { menu_activate(leaderboards); },
         [] { return host_settings().flag("online", "leaderboards"); }},
        {"fourth ship", [] { set_ilvo(true); }, [] { return host_settings().flag("game", "saturn_ilvo"); }},
        {"reduce input lag", [] { set_early_sprites(false); },
         [] { return !ostrel_early_sprites && !host_settings().flag("display", "early_sprites"); }},
        {"preview sprites", [] { set_sprite_preview(false); },
         [] { return !ostrel_preview_sprites && !host_settings().flag("display", "preview_sprites"); }},
        {"show difficulty", [] { choose(show_difficulty, 2); },
         [] { return host_display().rank_hud == 2 && host_settings().get("display", "rank_hud") == "graph"; }},
        {"picture size", [] { choose(picture_size, 2); },
         [] { return host_display().picture_scale == 2 && host_settings().get("display", "picture_scale") == "integer"; }},
        {"TV filter", [] { choose(tv_filter, 1); },
         [] { return host_display().crt_mode == 1 && host_settings().get("display", "crt_filter") == "lottes-fast"; }},
        {"enhancement rule", [] { save_enhancement(MenuId(43), true); },
         [] { return host_settings().flag("game", "enhanced_saturn_bullets") && restart_pending == 16; }},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_TRUE(c.kept()) << c.what;
        // Draining after each action ties the single notice to that action and keeps it out of the
        // next count.
        std::vector<Notice> notices = drain_notices();
        ASSERT_EQ(notices.size(), 1u) << c.what;
        EXPECT_EQ(notices[0].text, "Check write access to the settings file.") << c.what;
    }
    EXPECT_TRUE(menu_shown);
    // The first case left no_slowdown true in memory; its absence from the file proves that the
    // saves really failed.
    EXPECT_EQ(file_text(settings).find("no_slowdown = true"), std::string::npos) << "the file was not written";
}

TEST_F(Menu, a_running_replay_locks_the_timing_and_roster_setters) {
    ostrel_replay::mode = 2;
    // The roster is made available so that the refusal below comes from the replay and not from a
    // missing fourth ship.
    roster::available = true;
    set_no_slowdown(true);
    set_early_sprites(false);
    set_ilvo(true);
    // A refused setter must leave the live flag alone, and for the fourth ship the stored setting
    // too.
    EXPECT_EQ(ostrel_timing::no_slowdown, 0);
    EXPECT_TRUE(ostrel_early_sprites);
    EXPECT_FALSE(roster::enabled);
    EXPECT_FALSE(host_settings().flag("game", "saturn_ilvo"));
    std::vector<Notice> notices = drain_notices();
    // One notice for each refused call, in call order: two about timing, then one about the
    // roster.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].title, "Replay timing is fixed");
    EXPECT_EQ(notices[2].title, "Replay roster is fixed");
    // Unlocked ones still work.
    set_sprite_preview(false);
    EXPECT_FALSE(ostrel_preview_sprites);
}

TEST_F(Menu, turning_the_fourth_ship_off_on_the_ship_select_screen_drops_its_choice) {
    roster::available = true;
    set_ilvo(true);
    EXPECT_TRUE(roster::enabled);
    // Both entries are marked as having picked the fourth ship, so the test can see that neither
    // choice survives.
    roster::fourth[0] = roster::fourth[1] = true;
    g_wram_h[0x8FFB8] = 11;
    // The row toggles, and the ship was enabled above, so this switches it off.
    menu_activate(fourth_ship);
    EXPECT_FALSE(roster::enabled);
    EXPECT_FALSE(roster::fourth[0]);
    EXPECT_FALSE(roster::fourth[1]);
    g_wram_h[0x8FFB8] = 0;
}

TEST_F(Menu, load_state_on_an_empty_slot_keeps_the_menu_open) {
    // With the host clock on, slots would be unavailable anyway; turning it off makes the empty
    // slot the reason for the refusal.
    g_cfg.realtime = false;
    slot_occupied = false;
    menu_activate(load_state);
    EXPECT_TRUE(menu_shown);
    std::vector<Notice> notices = drain_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "This save slot is empty");
    EXPECT_EQ(notices[0].text, "Select an occupied slot to load.");
    // A refused request leaves it open too.
    menu_activate(save_state);
    EXPECT_TRUE(menu_shown);
}

TEST_F(Menu, pages_open_from_the_main_page_and_the_practise_row_needs_a_place_to_start) {
    menu_focus = 2;
    menu_activate(picture);
    EXPECT_TRUE(display_page);
    // The focused row is remembered for the way back, and the new page starts at its top row.
    EXPECT_EQ(page_return_focus, 2);
    EXPECT_EQ(menu_focus, 0);
    display_page = false;

    open_practise();  // slots unavailable
    EXPECT_FALSE(practise_page);
    g_cfg.realtime = false;
    open_practise();  // nowhere to start
    EXPECT_FALSE(practise_page);
    set_mode(2, 0); // the title screen
    // With the fourth ship disabled the highest ship on offer is 3, so opening the page must pull
    // 9 down to it.
    practise_options.ship = 9;
    open_practise();
    EXPECT_TRUE(practise_page);
    EXPECT_TRUE(practise_from_menu);
    EXPECT_EQ(practise_options.ship, 3) << "clamped to the ships on offer";

    menu_close();
    // With the menu closed, the same call has to open it by itself and note that the page was not
    // reached from the main page. During practice the focus goes straight to the retry row.
    player_state::practising = true;
    open_practise();
    EXPECT_TRUE(menu_shown);
    EXPECT_FALSE(practise_from_menu);
    EXPECT_EQ(menu_layout().rows[size_t(menu_focus)].id, retry_point);
}

TEST_F(Menu, other_edition_without_its_files_only_says_so) {
    // SetUp marks the other edition as not installed, so the request must leave the session action
    // at 0 and the menu open.
    menu_activate(other_edition);
    EXPECT_TRUE(menu_shown);
    EXPECT_EQ(ostrel_session::action, 0);
    std::vector<Notice> notices = drain_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "Other edition unavailable");
}

}  // namespace
