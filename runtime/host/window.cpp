/*
 * Opens the SDL window and renderer, turns the display settings into the shared HostDisplay and
 * sprite options, and switches the window between its three modes. host_open is the run's entry: a
 * headless run loads only language and sprite options, while a windowed run goes through
 * host_window and then adds virtual pads, the background watch, touch detection and pacing. SDL
 * has to be started and the settings loaded before the window exists, and the renderer has to
 * exist before VSync can be chosen. A null g_window means that no window is open, and the mode and
 * frame functions test it first.
 */
#include "runtime/host/window.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/log.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/time.h"
#include "runtime/core/watchdog.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/front/edition.h"
#include "runtime/host/events.h"
#include "runtime/host/game_options.h"
#include "runtime/host/kit.h"
#include "runtime/host/notices.h"
#include "runtime/host/pads.h"
#include "runtime/host/present.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/virtual_pads.h"
#include "runtime/tools/player_state.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/roster.h"
#include "runtime/video/video.h"

bool ostrel_early_sprites = true;
bool ostrel_preview_sprites = true;
bool touch_seen = false;

const char* early_sprites_key() {
    return roster::arcade ? "arcade_early_sprites" : "early_sprites";
}

namespace {

// Indexed like vsync_values: off is 0, on is 1, and adaptive is SDL's -1.
constexpr int kVsyncSdl[3] = {0, 1, -1};

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
HostDisplay g_display;

// A replay fixes the early-sprites option for both the recording and the playback.
void set_sprites(const Settings& settings) {
    // The setting is read first, so a recording stores the value in force, while a playback then
    // replaces it with the tape's. The preview option below follows the settings in both cases.
    ostrel_early_sprites = settings.flag("display", early_sprites_key());
    if (ostrel_replay::mode == 1) ostrel_replay::tape.early_sprites = ostrel_early_sprites;
    if (ostrel_replay::mode == 2) ostrel_early_sprites = ostrel_replay::tape.early_sprites;
    ostrel_preview_sprites = settings.flag("display", "preview_sprites");
    // Starting from the current options keeps the video settings that are not about sprites.
    VideoOptions options = video_options();
    options.early_sprites = ostrel_early_sprites;
    options.preview_sprites = ostrel_preview_sprites;
    video_set_options(options);
}

const char* mode_name(ostrel_window::Mode mode) {
    return ostrel_window::names[mode];
}

// Returns true only when the window really ended up in the mode, not merely when SDL accepted the
// request. The kind of fullscreen is set before fullscreen itself is switched on; windowed needs
// only the last step.
bool apply(ostrel_window::Mode mode) {
    if (ostrel_window::current() == mode) return true;
    if (mode == ostrel_window::borderless) {
        // A null mode is SDL's way to ask for borderless desktop fullscreen, and current() tells
        // the two fullscreen kinds apart by the same null.
        if (!SDL_SetWindowFullscreenMode(g_window, nullptr)) return false;
    } else if (mode == ostrel_window::exclusive) {
        SDL_DisplayID display = SDL_GetDisplayForWindow(g_window);
        const SDL_DisplayMode* desktop = SDL_GetDesktopDisplayMode(display);
        if (!desktop) return false;
        SDL_DisplayMode closest;
        // Exclusive mode aims at the desktop's own size and refresh rate, with high-density modes
        // allowed, so the picture area stays as near to the desktop's as the display offers.
        if (!SDL_GetClosestFullscreenDisplayMode(display, desktop->w, desktop->h, desktop->refresh_rate, true,
                                                 &closest))
            return false;
        if (!SDL_SetWindowFullscreenMode(g_window, &closest)) return false;
    }
    if (!SDL_SetWindowFullscreen(g_window, mode != ostrel_window::windowed)) return false;
    // SDL may carry out window changes asynchronously. Without this wait, current() could still
    // see the old mode and report a failure.
    SDL_SyncWindow(g_window);
    return ostrel_window::current() == mode;
}

// Falls back to the mode that was active before, since a failed apply may have changed part of the
// state. The first error is logged before the restore, whose SDL calls could replace the error
// text.
bool try_mode(ostrel_window::Mode mode) {
    ostrel_window::Mode before = ostrel_window::current();
    if (apply(mode)) return true;
    sat_note("Window mode %s unavailable: %s", mode_name(mode), SDL_GetError());
    if (!apply(before)) sat_note("Could not restore %s: %s", mode_name(before), SDL_GetError());
    host_notify("Window mode unavailable", mode_name(mode));
    return false;
}

void choose_vsync() {
    const Settings& settings = host_settings();
    const char* renderer = SDL_GetRendererName(g_renderer);
    // This is a probe as well as a setting: it briefly turns adaptive VSync on to learn whether
    // the renderer takes it. The call further down then sets the mode really wanted.
    g_display.adaptive_vsync = SDL_SetRenderVSync(g_renderer, -1);
    // An unknown word in the settings gives index 0, which is off.
    int index = mode_index(vsync_values, settings.get("display", "vsync"));
    if (index == 2 && !g_display.adaptive_vsync) {
        sat_note("Adaptive VSync unavailable with %s; selecting On", renderer);
        index = 1;
    }
    if (SDL_SetRenderVSync(g_renderer, kVsyncSdl[index])) {
        g_display.vsync = index;
        sat_note("VSync %s", vsync_names[index]);
        return;
    }
    sat_note("VSync %s unavailable: %s", vsync_names[index], SDL_GetError());
    // If the wanted mode is refused, off is tried next, and the stored index follows what was
    // accepted.
    if (SDL_SetRenderVSync(g_renderer, 0)) {
        g_display.vsync = 0;
        sat_note("VSync %s", vsync_names[0]);
        return;
    }
    sat_note("VSync %s unavailable: %s", vsync_names[0], SDL_GetError());
    sat_note("Using renderer default VSync");
    g_display.vsync = index;
}

// An event watch runs as an event is added to the queue, possibly on another thread, so the pause
// takes hold without waiting for the queue to be polled. The counter is changed atomically, and
// each entry into the background is balanced by one return.
bool background_watch(void*, SDL_Event* event) {
    if (event->type == SDL_EVENT_DID_ENTER_BACKGROUND) g_host_paused.fetch_add(1);
    if (event->type == SDL_EVENT_WILL_ENTER_FOREGROUND) g_host_paused.fetch_sub(1);
    return true;
}

void plug_virtual_pads() {
    const SaturnConfig& c = g_cfg;
    std::vector<PadStep> script = smpc_parse_script(c.virtual_input);
    std::vector<PlugStep> plugs;
    if (!parse_unplugs(c.virtual_unplug, plugs))
        sat_fatal("--virtual-unplug %s: not PAD:FROM-TO,... with pads 1 to %d and no pad out twice at once",
                  c.virtual_unplug.c_str(), kPlayers);
    if (c.virtual_pads != "sdl" && c.virtual_pads != "uinput")
        sat_fatal("--virtual-pads %s: sdl or uinput", c.virtual_pads.c_str());
    g_display.uinput_pads = c.virtual_pads == "uinput";
    // Pad numbers count from 0 here, so -1 means that neither list names a pad and the count
    // becomes 0. If the highest pad named is 2, the count is 3 and pads 0, 1 and 2 are all
    // plugged, even when pad 1 has no step.
    int highest = -1;
    for (const PadStep& step : script)
        highest = std::max(highest, int(step.pad));
    for (const PlugStep& step : plugs)
        highest = std::max(highest, int(step.pad));
    int count = highest + 1;
    if (count > kPlayers) sat_fatal("--virtual-input: %d pads, more than the %d players", count, kPlayers);
    virtual_pads_setup(script, plugs, count);
    for (int n = 0; n < count; n++)
        virtual_plug(n);
}

} // namespace

HostDisplay& host_display() {
    return g_display;
}
SDL_Window* host_sdl_window() {
    return g_window;
}
SDL_Renderer* host_sdl_renderer() {
    return g_renderer;
}

int mode_index(const char* const names[3], std::string_view value) {
    for (int i = 0; i < 3; i++)
        if (value == names[i]) return i;
    return 0;
}

// Only an Apple build has Metal layers; elsewhere there is nothing to cap.
void ostrel_limit_metal_drawables(SDL_Renderer*) {}

bool host_window(const SaturnConfig& config) {
    // A second call keeps the open window and does not apply the new config to it.
    if (g_window) return true;
    if (!SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) {
        sat_note("SDL: %s", SDL_GetError());
        return false;
    }
    host_settings_start(config.settings);
    const Settings& settings = host_settings();
    // A scale of 1 or more in the config wins over the setting, which is raised to at least 1.
    // Scale 3 asks for a 960 by 720 window.
    int scale = config.scale >= 1 ? config.scale : std::max(1, settings.number("display", "scale"));
    bool fullscreen = config.fullscreen || settings.flag("display", "fullscreen");
    std::string title = ostrel_game_title;
    if (ostrel_replay::mode == 1) title += " - Recording replay";
    if (ostrel_replay::mode == 2) title += " - Replay playback";
    SDL_WindowFlags flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    if (!SDL_CreateWindowAndRenderer(title.c_str(), 320 * scale, 240 * scale, flags, &g_window,
                                     &g_renderer)) {
        sat_note("SDL: %s", SDL_GetError());
        // Both pointers are cleared so that the later tests of g_window see no window, and another
        // call can try again.
        g_window = nullptr;
        g_renderer = nullptr;
        return false;
    }
    // The fullscreen flag has already opened the window borderless, so when exclusive mode is
    // refused, try_mode has that to return to.
    if (fullscreen && settings.flag("display", "exclusive_fullscreen")) try_mode(ostrel_window::exclusive);
    const char* renderer = SDL_GetRendererName(g_renderer);
    sat_note("SDL: drawing with %s", renderer ? renderer : "?");
    ui_open(g_renderer);
    g_display.crt_mode = mode_index(crt_values, settings.get("display", "crt_filter"));
    std::string picture = settings.get("display", "picture_scale");
    g_display.picture_scale = picture == "integer" ? 2 : picture == "integer-4x3" ? 1 : 0;
    set_sprites(settings);
    choose_vsync();
    if (renderer && std::string_view(renderer) == "metal") ostrel_limit_metal_drawables(g_renderer);
    SDL_PropertiesID props = SDL_GetRendererProperties(g_renderer);
    // The property is there only when SDL draws through its GPU API; for other renderers the null
    // default skips this step. One frame in flight lowers latency at the cost of some throughput.
    if (auto* gpu = static_cast<SDL_GPUDevice*>(
            SDL_GetPointerProperty(props, SDL_PROP_RENDERER_GPU_DEVICE_POINTER, nullptr))) {
        if (!SDL_SetGPUAllowedFramesInFlight(gpu, 1)) sat_note("SDL GPU queue: %s", SDL_GetError());
    }
    std::string rank = settings.get("display", "rank_hud");
    g_display.rank_hud = rank == "number" ? 1 : rank == "graph" ? 2 : rank == "both" ? 3 : 0;
    load_game_language(settings);
    return true;
}

bool host_open() {
    const SaturnConfig& c = g_cfg;
    if (c.headless) {
        // Without a window there is no HostDisplay to fill, but language and sprite options still
        // have to be set.
        Settings settings = settings_for_headless(c.settings);
        load_game_language(settings);
        set_sprites(settings);
        stop_signals_stage("host");
        return true;
    }
    if (!host_window(c)) return false;
    stop_signals_stage("host");
    if (!c.virtual_input.empty()) plug_virtual_pads();
    SDL_AddEventWatch(background_watch, nullptr);
    g_watch_window.store(events_window_stop, std::memory_order_release);
    int touch_devices = 0;
    // Only the number of devices matters, so the list is freed at once.
    if (SDL_TouchID* touches = SDL_GetTouchDevices(&touch_devices)) SDL_free(touches);
    if (touch_devices > 0) touch_seen = true;
    host_pace_start(!c.realtime);
    return true;
}

// Drawing is thinned out while the run is hurrying forward. The first case shows vblanks 0, 120,
// 240 and so on. With a resume point of 100, vblanks 0, 30, 60 and 90 are shown, then every one
// from 100 on.
bool host_wants_frame() {
    if (!g_window) return false;
    u64 n = sat_vblanks();
    if (enhanced::quick_boot || practise::phase == 3) return n % 120 == 0;
    if (g_cfg.resume != 0 && n < g_cfg.resume) return n % 30 == 0;
    return true;
}

namespace ostrel_window {

// The fullscreen flag is tested first because a window can keep an exclusive mode set while it is
// windowed.
Mode current() {
    if (!g_window || !(SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN)) return windowed;
    return SDL_GetWindowFullscreenMode(g_window) ? exclusive : borderless;
}

void select(Mode mode) {
    // The settings change only after the switch has worked, so a mode that this display refuses is
    // not remembered.
    if (!g_window || !try_mode(mode)) return;
    Settings& settings = host_settings();
    settings.set("display", "fullscreen", mode == windowed ? "false" : "true");
    // Going windowed leaves the fullscreen kind as it was, so the last choice between borderless
    // and exclusive is kept.
    if (mode != windowed)
        settings.set("display", "exclusive_fullscreen", mode == exclusive ? "true" : "false");
    if (!host_settings_save())
        host_notify("Window mode could not be saved", "Check write access to the settings file.");
}

} // namespace ostrel_window
