// Pacing against a settable clock, in a window of SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/watchdog.h"
#include "runtime/host/present.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/window.h"
#include "runtime/video/frame.h"

namespace {

constexpr i64 kField = 16715112; // ns of one field
constexpr i64 kWork = 3'000'000; // host time each field's emulation takes

// Starts far from zero and is never reset between tests, so a test must measure from a start value
// of its own.
i64 clock_ns = 1'000'000'000'000;
std::vector<u64> sleeps;
const char* call_while_sleeping = nullptr;

i64 fake_now() {
    return clock_ns;
}
// Moves the clock by exactly the time asked for and returns at once, so many fields run with no
// real waiting and end on an exact nanosecond. g_host_call is copied here because a test can look
// at it only after host_pace has returned.
void fake_sleep(u64 ns) {
    call_while_sleeping = g_host_call.load();
    sleeps.push_back(ns);
    clock_ns += i64(ns);
}

class Pacing : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The window opens once for the program; a repeated run keeps the notes of that opening.
        if (host_sdl_window()) return;
        // Both hints come before host_window, since SDL reads them when its subsystems start.
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        // One file per process: ctest runs each test of the suite as a
        // process of its own, at the same time as the others.
        path = testing::TempDir() + "host_window_settings-" + std::to_string(getpid()) + ".ini";
        std::ofstream(path) << "[display]\nvsync = adaptive\nexclusive_fullscreen = true\n";
        SaturnConfig config;
        config.settings = path;
        testing::internal::CaptureStderr();
        // stderr is captured just around the opening, where the vertical sync notes are printed.
        bool opened = host_window(config);
        start_notes = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened) << SDL_GetError();
        // Saved now because SetUp sets vsync to 0 before every test.
        start_vsync = host_display().vsync;
    }
    static void TearDownTestSuite() { std::remove(path.c_str()); }
    static inline std::string path;
    static inline std::string start_notes;
    static inline int start_vsync = -1;
    void SetUp() override {
        host_set_clock({fake_now, fake_sleep});
        host_display().vsync = 0;
        g_cfg = SaturnConfig{};
        sleeps.clear();
    }
    void TearDown() override { host_set_clock({}); }

    // Runs fields first..last (1-based field ends), each costing kWork of host time.
    void run_fields(u64 first, u64 last) {
        for (u64 n = first; n <= last; n++) {
            clock_ns += kWork;
            // The time passed counts from the start, not from the previous field, so
            // run_fields(11, 20) goes on where run_fields(1, 10) ended.
            host_pace(n * kField);
        }
    }
};

TEST_F(Pacing, a_window_opened_with_the_default_scale_is_960_by_720) {
    int w = 0, h = 0;
    SDL_GetWindowSize(host_sdl_window(), &w, &h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 720);
    EXPECT_TRUE(host_wants_frame());
}

TEST_F(Pacing, a_second_window_start_keeps_the_open_window_and_its_settings) {
    SDL_Window* window = host_sdl_window();
    host_settings().set("display", "scale", "5");
    SaturnConfig config;
    config.settings = "-";
    EXPECT_TRUE(host_window(config));
    EXPECT_EQ(host_sdl_window(), window);
    EXPECT_EQ(host_settings().get("display", "scale"), "5");
    // The settings outlive this test, so the scale is put back for tests that follow in the same
    // process.
    host_settings().set("display", "scale", "3");
}

TEST_F(Pacing, adaptive_vsync_falls_back_to_on_when_the_renderer_refuses_it) {
    if (host_display().adaptive_vsync) GTEST_SKIP() << "this renderer takes adaptive vertical sync";
    EXPECT_NE(start_notes.find("Adaptive VSync unavailable with software; selecting On"), std::string::npos)
        << start_notes;
    // On, unless the renderer refuses that too and falls back to off.
    bool on = start_notes.find("VSync On\n") != std::string::npos;
    bool off = start_notes.find("VSync On unavailable: ") != std::string::npos &&
               start_notes.find("VSync Off\n") != std::string::npos;
    EXPECT_TRUE(on || off) << start_notes;
    EXPECT_EQ(start_vsync, on ? 1 : 0);
}

TEST_F(Pacing, choosing_windowed_keeps_the_kind_of_fullscreen_chosen_before) {
    ASSERT_EQ(ostrel_window::current(), ostrel_window::windowed);
    // Stored as true so that select has a value to change; exclusive_fullscreen is still true from
    // the settings file of SetUpTestSuite and must be left alone.
    host_settings().set("display", "fullscreen", "true");
    ostrel_window::select(ostrel_window::windowed);
    EXPECT_EQ(host_settings().get("display", "fullscreen"), "false");
    EXPECT_EQ(host_settings().get("display", "exclusive_fullscreen"), "true");
}

TEST_F(Pacing, one_hundred_twenty_fields_take_the_consoles_time) {
    host_pace_start(true);
    i64 start = clock_ns;
    run_fields(1, 120);
    // A field is 3,000,000 ns of work and a wait of 13,715,112, together 16,715,112; 120 of them
    // make 2,005,813,440 ns.
    EXPECT_EQ(clock_ns - start, 120 * kField);
    ASSERT_EQ(sleeps.size(), 120u);
    for (u64 s : sleeps)
        EXPECT_EQ(s, u64(kField - kWork));
    EXPECT_STREQ(call_while_sleeping, "SDL_DelayPrecise");
    EXPECT_STREQ(g_host_call.load(), "");
}

TEST_F(Pacing, a_host_clock_run_never_waits) {
    host_pace_start(false);
    i64 start = clock_ns;
    run_fields(1, 120);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(clock_ns - start, 120 * kWork);
}

TEST_F(Pacing, a_long_stall_re_anchors_instead_of_running_fast) {
    host_pace_start(true);
    run_fields(1, 10);
    clock_ns += 2'000'000'000; // the host stopped for two seconds
    sleeps.clear();
    // Field 11 ends about 1.99 s behind its deadline, too far to make up. It gets no wait, and the
    // schedule starts again from this moment; on the old one the next fields would run without
    // waits until the lag was gone.
    run_fields(11, 11);
    EXPECT_TRUE(sleeps.empty());
    i64 resumed = clock_ns;
    run_fields(12, 31);
    ASSERT_EQ(sleeps.size(), 20u);
    for (u64 s : sleeps)
        EXPECT_EQ(s, u64(kField - kWork));
    EXPECT_EQ(clock_ns - resumed, 20 * kField);
}

TEST_F(Pacing, a_short_lag_is_caught_up_without_re_anchoring) {
    host_pace_start(true);
    i64 start = clock_ns;
    run_fields(1, 10);
    clock_ns += 50'000'000; // 50 ms late: within the window, so made good
    // A field can win back up to 13,715,112 ns by not waiting. After fields 11 to 13 the lag is
    // down to 8,854,664 ns, so field 14 waits 4,860,448 and the rest keep the original schedule.
    run_fields(11, 20);
    EXPECT_EQ(clock_ns - start, 20 * kField);
}

TEST_F(Pacing, time_held_elsewhere_moves_the_deadlines) {
    host_pace_start(true);
    run_fields(1, 5);
    sleeps.clear();
    host_pace_hold(5'000'000);
    run_fields(6, 6);
    ASSERT_EQ(sleeps.size(), 1u);
    // The hold does not move the clock itself, so the wait grows by it: 13,715,112 plus 5,000,000
    // is 18,715,112 ns.
    EXPECT_EQ(sleeps[0], u64(kField - kWork + 5'000'000));
}

TEST_F(Pacing, fast_forward_to_a_resume_point_follows_emulated_time) {
    host_pace_start(true);
    g_cfg.resume = 1000; // not reached: the VBlank count is 0
    clock_ns += 10 * kField;
    run_fields(1, 500);
    EXPECT_TRUE(sleeps.empty());
    g_cfg.resume = 0;
    // The first 500 fields took 3 ms each, far less than their emulated time. Against the first
    // anchor field 501 would wait about 6.7 s; a normal wait shows that the anchor moved along
    // during the fast forward.
    run_fields(501, 510);
    ASSERT_EQ(sleeps.size(), 10u);
    for (u64 s : sleeps)
        EXPECT_EQ(s, u64(kField - kWork));
}

TEST_F(Pacing, a_loaded_state_is_back_on_schedule) {
    host_pace_start(true);
    run_fields(1, 3);
    clock_ns += 40'000'000;
    player_state::host_restored(); // emulated time of this machine: 0
    sleeps.clear();
    clock_ns += kWork;
    // Against the old anchor the clock would be about 76 ms past this deadline and there would be
    // no wait, so a normal wait shows that host_restored anchored the schedule anew.
    host_pace(u64(kField));
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0], u64(kField - kWork));
}

TEST_F(Pacing, the_game_texture_is_made_again_only_when_the_frame_size_changes) {
    Frame small{320, 224, std::vector<u32>(320 * 224, 0x123456)};
    Frame large{352, 240, std::vector<u32>(352 * 240, 0x654321)};
    host_present(small);
    SDL_Texture* first = game_texture;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(current_frame, &small);
    host_present(large);
    EXPECT_EQ(frame_w, 352);
    EXPECT_EQ(frame_h, 240);
    // A new texture may be given the address of the one it replaces, so the size is checked here
    // and not the pointer.
    float w = 0, h = 0;
    SDL_GetTextureSize(game_texture, &w, &h);
    EXPECT_EQ(w, 352.0f);
    EXPECT_EQ(h, 240.0f);
    SDL_Texture* second = game_texture;
    host_present(large);
    EXPECT_EQ(game_texture, second);
    EXPECT_EQ(current_frame, &large);
}

} // namespace
