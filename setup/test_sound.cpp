// A short tone at the chosen volume, so the player can hear that sound works.
#include <algorithm>
#include <cmath>

#include "setup/wizard.h"

namespace setup {

namespace {

constexpr int kRate = 44100;
constexpr int kSamples = 13230; // 0.3 s

} // namespace

std::vector<float> test_tone() {
    std::vector<float> samples(kSamples);
    for (int i = 0; i < kSamples; i++) {
        float t = float(i) / float(kRate);
        // The rise takes 0.01 s, or 441 samples; the fall covers the last 1/18 s, about 2450
        // samples. The 0.3 below is the length kSamples gives, so the two must change together.
        float fade_in = std::min(t * 100.0f, 1.0f);
        float fade_out = std::min((0.3f - t) * 18.0f, 1.0f);
        // 2764.6016 is 2 * pi * 440, and 0.2 is the peak before the volume is applied.
        samples[size_t(i)] = std::sin(t * 2764.6016f) * 0.2f * fade_in * fade_out;
    }
    return samples;
}

// The audio system and the stream are opened on the first press and kept for later ones; the
// destructor closes the stream.
void Wizard::test_audio() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && !SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        status = "Check your speaker connection.";
        return;
    }
    if (!test_stream) {
        const SDL_AudioSpec spec{SDL_AUDIO_F32LE, 1, kRate};
        test_stream = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, nullptr, nullptr);
        if (!test_stream) {
            status = "Check your speakers and try again.";
            return;
        }
    }
    std::vector<float> samples = test_tone();
    // A second press restarts the tone instead of queueing another.
    SDL_ClearAudioStream(test_stream);
    // Set on every press, so a changed volume counts at once: 85 gives a gain of 0.85.
    SDL_SetAudioStreamGain(test_stream, float(volume) / 100.0f);
    bool queued = SDL_PutAudioStreamData(test_stream, samples.data(), int(samples.size() * sizeof(float)));
    bool playing = SDL_ResumeAudioStreamDevice(test_stream);
    if (!queued || !playing)
        status = "Check your speakers and try again.";
    else
        status = volume == 0 ? "Turn up the volume to hear the test." : "Playing test sound.";
}

} // namespace setup
