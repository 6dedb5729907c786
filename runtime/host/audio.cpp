/*
 * Passes the machine's sound to an SDL playback stream and limits how far it can run ahead.
 * host_audio_open creates the shared stream once the window exists; until then pushes are ignored.
 * host_audio_push measures the queue before adding to it, and counts both the chunks that came too
 * late and those that did not fit.
 */
#include "runtime/host/audio.h"

#include <SDL3/SDL.h>

#include <atomic>
#include <cstdio>

#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/core/watchdog.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/window.h"
#include "runtime/tools/player_state.h"

namespace {

constexpr int kFrameBytes = 4;
constexpr int kSilenceBytes = 8820;      // 50 ms
constexpr int kQueueLimitFrames = 11025; // 250 ms

const u8 kSilence[kSilenceBytes] = {};

SDL_AudioStream* g_stream = nullptr;
HostAudioCounters g_counters;

// Publishes the blocking call for the stall watchdog while it runs.
struct HostCall {
    // The destructor stores an empty name, so two of these must not overlap: the inner one would
    // erase the outer one's name.
    explicit HostCall(const char* name) { g_host_call.store(name, std::memory_order_release); }
    ~HostCall() { g_host_call.store("", std::memory_order_release); }
};

} // namespace

bool host_audio_open() {
    if (!host_sdl_window()) return false;
    if (g_stream) return true;
    SDL_AudioSpec format{SDL_AUDIO_S16LE, 2, 44100};
    g_stream = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &format, nullptr, nullptr);
    if (!g_stream) {
        sat_note("SDL audio: %s (no sound)", SDL_GetError());
        return false;
    }
    g_counters = {};
    // Queued before the device starts, so the first real chunk has 50 ms to arrive.
    SDL_PutAudioStreamData(g_stream, kSilence, kSilenceBytes);
    int volume = host_settings().number("audio", "volume");
    volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
    SDL_SetAudioStreamGain(g_stream, float(volume) / 100.0f);
    SDL_ResumeAudioStreamDevice(g_stream);
    return true;
}

void host_audio_push(const i16* frames, int count) {
    if (!g_stream || count <= 0) return;
    // Sound made under these conditions is discarded without counting as dropped.
    if (enhanced::quick_boot || (g_cfg.resume != 0 && sat_vblanks() < g_cfg.resume) || practise::phase == 3)
        return;
    int queued;
    {
        HostCall call("SDL_GetAudioStreamQueued");
        queued = SDL_GetAudioStreamQueued(g_stream);
    }
    // A chunk is queued whole or not at all: 735 frames on top of 10350 make 11085, over the limit
    // of 11025, and are dropped. A failed query counts as an empty queue.
    if (i64(count) + (queued > 0 ? queued / kFrameBytes : 0) > kQueueLimitFrames) {
        g_counters.dropped++;
        return;
    }
    HostCall call("SDL_PutAudioStreamData");
    // Less than one frame left means the sound ran dry; the silence goes in ahead of the chunk to
    // rebuild the 50 ms cushion.
    if (queued < kFrameBytes) {
        g_counters.empty++;
        SDL_PutAudioStreamData(g_stream, kSilence, kSilenceBytes);
    }
    SDL_PutAudioStreamData(g_stream, frames, count * kFrameBytes);
}

void host_audio_report() {
    if (!g_stream) return;
    std::fprintf(stderr, "  audio stream: %d times empty, %d chunks dropped\n", g_counters.empty,
                 g_counters.dropped);
}

void host_audio_clear() {
    // The next push finds the queue empty, so it adds the silence again and raises the empty
    // counter.
    if (g_stream) SDL_ClearAudioStream(g_stream);
}

HostAudioCounters host_audio_counters() {
    return g_counters;
}

SDL_AudioStream* host_audio_stream() {
    return g_stream;
}
