/*
 * Shows finished frames in the window and holds the emulated machine to real time. host_pace
 * compares machine time with a steady clock through an anchor, sleeps until the field is due, and
 * decides in present_this_field whether the next host_present draws. Drawing, event handling and
 * the open menu run on the thread's own stack, and a frame that is not drawn still handles events.
 * Pacing stays off until host_pace_start turns it on.
 */
#include "runtime/host/present.h"

#include <SDL3/SDL.h>

#include <atomic>
#include <chrono>

#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/log.h"
#include "runtime/core/tasks.h"
#include "runtime/core/time.h"
#include "runtime/core/watchdog.h"
#include "runtime/host/audio.h"
#include "runtime/host/events.h"
#include "runtime/host/frame_draw.h"
#include "runtime/host/pads.h"
#include "runtime/host/rank.h"
#include "runtime/host/window.h"
#include "runtime/tools/player_state.h"
#include "runtime/video/frame.h"
#include "runtime/video/video.h"

bool present_this_field = true;
const Frame* current_frame = nullptr;
SDL_Texture* game_texture = nullptr;
i32 frame_w = 0;
i32 frame_h = 0;
bool game_texture_filled = false;

namespace {

// A tenth of a second; host_pace gives up catching up or waiting beyond this distance.
constexpr i64 kDriftNs = 100'000'000;

i64 steady_now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

HostClock g_clock{steady_now, SDL_DelayPrecise};
// The steady-clock time that corresponds to machine time 0, so a field at machine time t is due at
// g_anchor + t.
i64 g_anchor = 0;
bool g_pacing = false;
double g_display_owed = 0;

bool fast_forward() {
    return enhanced::quick_boot || (g_cfg.resume != 0 && sat_vblanks() < g_cfg.resume) ||
           practise::phase == 3;
}

bool window_unseen() {
    return SDL_GetWindowFlags(host_sdl_window()) &
           (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_OCCLUDED);
}

void events_and_menu() {
    events();
    if (menu_shown) menu_loop();
}

// A display slower than the field rate shows only the fields it has refreshes for.
void count_display_refreshes() {
    const SDL_DisplayMode* mode = SDL_GetCurrentDisplayMode(SDL_GetDisplayForWindow(host_sdl_window()));
    if (!mode) {
        g_display_owed = 0;
        return;
    }
    double ratio = double(video_frame_ns()) * 1e-9 * double(mode->refresh_rate);
    // At a ratio of 0.75 the sum runs 0.75, 1.5, 1.25, 1.0, so the first field is skipped and the
    // next three are shown. Subtracting 1 instead of clearing the sum keeps the fraction that
    // makes this exact. The limit of 0.999 keeps a display that almost matches the field rate from
    // dropping fields.
    if (ratio > 0 && ratio < 0.999) {
        g_display_owed += ratio;
        present_this_field = g_display_owed >= 1;
        if (present_this_field) g_display_owed -= 1;
    } else {
        g_display_owed = 0;
    }
}

void present_body(void* arg) {
    const Frame& frame = *static_cast<const Frame*>(arg);
    current_frame = &frame;
    // Both flags are cleared before the early return, so textures filled from an earlier frame are
    // not taken for this one.
    crt_current = false;
    game_texture_filled = false;
    if (!present_this_field || window_unseen() || frame.width <= 0 || frame.height <= 0) {
        // Events must still be handled while nothing is drawn, or a minimised window could not
        // react to being restored.
        events_and_menu();
        return;
    }
    SDL_Renderer* renderer = host_sdl_renderer();
    if (!game_texture || frame.width != frame_w || frame.height != frame_h) {
        if (game_texture) SDL_DestroyTexture(game_texture);
        game_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         frame.width, frame.height);
        if (!game_texture) sat_fatal("SDL: no %dx%d texture: %s", frame.width, frame.height, SDL_GetError());
        // SDL 3.2 has no pixel-art scaling; nearest keeps the Saturn's pixels sharp.
        SDL_SetTextureScaleMode(game_texture, SDL_SCALEMODE_NEAREST);
        frame_w = frame.width;
        frame_h = frame.height;
    }
    // Any other TV filter mode leaves the texture unfilled, and game_texture_filled tells the
    // drawing so. The row pitch is the width times the 4 bytes of an XRGB8888 pixel.
    if (host_display().crt_mode == 0) {
        SDL_UpdateTexture(game_texture, nullptr, frame.pixels.data(), frame.width * 4);
        game_texture_filled = true;
    }
    draw();
    events_and_menu();
}

void latch_body(void*) {
    // Events come first so that the pad read includes the changes they bring.
    events_and_menu();
    read_pads();
}

} // namespace

void host_set_clock(const HostClock& clock) {
    g_clock.now = clock.now ? clock.now : steady_now;
    g_clock.sleep = clock.sleep ? clock.sleep : SDL_DelayPrecise;
}

i64 host_steady_ns() {
    return g_clock.now();
}

void host_pace_start(bool pacing_on) {
    g_anchor = g_clock.now();
    g_pacing = pacing_on;
    g_display_owed = 0;
    present_this_field = true;
}

void host_present(const Frame& frame) {
    if (!host_sdl_window()) return;
    // The cast only fits the untyped argument; present_body reads the frame as const.
    tasks_on_thread_stack(present_body, const_cast<Frame*>(&frame));
}

void host_pace(u64 t) {
    if (!host_sdl_window()) return;
    if (fast_forward()) {
        // Moving the anchor along makes the current field due exactly now, so normal pacing
        // resumes without a long wait when fast-forwarding ends.
        g_anchor = g_clock.now() - i64(t);
        return;
    }
    present_this_field = true;
    if (host_display().vsync != 0) count_display_refreshes();
    if (!g_pacing) return;
    i64 now = g_clock.now();
    i64 deadline = g_anchor + i64(t);
    // A field 150 ms late moves the anchor and play goes on from here, instead of a burst of fast
    // fields. One only 30 ms late keeps the anchor and skips the sleep, so the following fields
    // make up the delay.
    if (deadline < now - kDriftNs || deadline > now + kDriftNs) {
        g_anchor = now - i64(t);
        return;
    }
    if (now >= deadline) return;
    // Publishes the name of the blocking call for the length of the sleep; the destructor clears
    // it when the function returns.
    struct Published {
        Published() { g_host_call.store("SDL_DelayPrecise", std::memory_order_release); }
        ~Published() { g_host_call.store("", std::memory_order_release); }
    } published;
    g_clock.sleep(u64(deadline - now));
}

void host_pace_hold(u64 ns) {
    // Moves all later deadlines by a pause of that length, so the machine does not try to catch up
    // on it.
    g_anchor += i64(ns);
}

void ostrel_latch_inputs() {
    if (!host_sdl_window()) return;
    tasks_on_thread_stack(latch_body, nullptr);
}

namespace player_state {
namespace {
void (*g_restored_hook)() = nullptr;
}
void host_set_restored_hook(void (*hook)()) {
    g_restored_hook = hook;
}
void host_restored() {
    if (g_restored_hook) g_restored_hook();
    // A restore makes machine time jump, so the anchor is recomputed from the restored time and
    // the next field is not judged far too early or late.
    g_anchor = g_clock.now() - i64(sat_now());
    host_audio_clear();
    rank_reset();
    suppress_held_buttons();
}
} // namespace player_state
