// The audio stream's cap and primer on SDL's dummy audio driver, with the
// device paused so that nothing drains the queue.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/host/audio.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/window.h"

namespace {

// At the 44100 Hz checked below, 50 ms is 44100 / 20 = 2205 frames.
constexpr int kSilenceFrames = 2205;

// SDL counts bytes; a frame is two 16-bit samples, so 4 bytes.
int queued_frames() {
    return SDL_GetAudioStreamQueued(host_audio_stream()) / 4;
}

// Pushes count frames of a tone, as the sound chip would.
void push(int count) {
    // Two interleaved samples per frame, so 735 frames need 1470 values.
    std::vector<i16> samples(size_t(count) * 2, 1000);
    host_audio_push(samples.data(), count);
}

class Audio : public testing::Test {
  protected:
    // The driver hints come before host_window and host_audio_open so that SDL picks the dummy
    // drivers when it starts. The volume is also set before the stream opens, because the opening
    // test expects 40 to have become a gain of 0.4 already.
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        SaturnConfig config;
        config.settings = "-";
        ASSERT_TRUE(host_window(config)) << SDL_GetError();
        host_settings().set("audio", "volume", "40");
        ASSERT_TRUE(host_audio_open()) << SDL_GetError();
        SDL_PauseAudioStreamDevice(host_audio_stream());
        // The stream opens once for the program: what it held then, for the
        // test of the opening whenever it runs.
        if (opened_frames >= 0) return;
        opened_frames = queued_frames();
        opened_gain = SDL_GetAudioStreamGain(host_audio_stream());
    }
    // -1 means not recorded yet. A repeated run of the suite finds a queue that the tests have
    // already changed, so the first values must stay.
    static inline int opened_frames = -1;
    static inline float opened_gain = -1;
    // One test sets g_cfg.resume, which would make every later push queue nothing if it stayed
    // set.
    void SetUp() override { g_cfg = SaturnConfig{}; }
    // Leaves exactly frames queued.
    void fill(int frames) {
        // Writes zeroed bytes straight to the SDL stream instead of through host_audio_push, so
        // neither the cap nor the primer acts and the counters don't move.
        SDL_ClearAudioStream(host_audio_stream());
        std::vector<u8> bytes(size_t(frames) * 4);
        SDL_PutAudioStreamData(host_audio_stream(), bytes.data(), int(bytes.size()));
        ASSERT_EQ(queued_frames(), frames);
    }
};

TEST_F(Audio, the_stream_opens_primed_with_50_ms_of_silence_at_the_volume_setting) {
    EXPECT_EQ(opened_frames, kSilenceFrames);
    EXPECT_FLOAT_EQ(opened_gain, 0.4f);
    SDL_AudioSpec format;
    ASSERT_TRUE(SDL_GetAudioStreamFormat(host_audio_stream(), &format, nullptr));
    EXPECT_EQ(format.format, SDL_AUDIO_S16LE);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.freq, 44100);
}

TEST_F(Audio, a_chunk_over_the_quarter_second_cap_is_dropped_whole) {
    struct Case {
        int queued;
        int chunk;
        bool accepted;
    };
    // The cap is 44100 / 4 = 11,025 frames, and reaching it exactly is still accepted. No case
    // starts from an empty queue, since the primer's 2205 frames would then spoil the sums.
    const Case cases[] = {
        {10100, 1000, false}, // 11,100 frames would be over 11,025
        {10025, 1000, true},  // exactly 11,025
        {1, 11024, true},
        {1, 11025, false},
    };
    for (const Case& c : cases) {
        fill(c.queued);
        // The counters keep running from test to test, so only differences are compared.
        HostAudioCounters before = host_audio_counters();
        push(c.chunk);
        HostAudioCounters after = host_audio_counters();
        EXPECT_EQ(queued_frames(), c.accepted ? c.queued + c.chunk : c.queued) << c.queued << "+" << c.chunk;
        EXPECT_EQ(after.dropped - before.dropped, c.accepted ? 0 : 1) << c.queued << "+" << c.chunk;
        EXPECT_EQ(after.empty, before.empty);
    }
}

TEST_F(Audio, a_chunk_that_finds_the_queue_dry_is_preceded_by_silence) {
    fill(0);
    HostAudioCounters before = host_audio_counters();
    push(735);
    // The primer goes in ahead of the chunk: 2205 + 735 = 2940 frames.
    EXPECT_EQ(queued_frames(), kSilenceFrames + 735);
    EXPECT_EQ(host_audio_counters().empty - before.empty, 1);
}

TEST_F(Audio, nothing_is_queued_while_a_resumed_run_is_fast_forwarded) {
    fill(0);
    g_cfg.resume = 1000; // the VBlank count is 0
    HostAudioCounters before = host_audio_counters();
    push(735);
    // Even the primer stays out, and the chunk counts neither as dropped nor as a dry queue.
    EXPECT_EQ(queued_frames(), 0);
    EXPECT_EQ(host_audio_counters().empty, before.empty);
    EXPECT_EQ(host_audio_counters().dropped, before.dropped);
}

TEST_F(Audio, the_report_gives_both_counters) {
    HostAudioCounters c = host_audio_counters();
    testing::internal::CaptureStderr();
    host_audio_report();
    std::string line = testing::internal::GetCapturedStderr();
    // The whole line is compared, so the two leading spaces and the final newline are part of the
    // format.
    EXPECT_EQ(line, "  audio stream: " + std::to_string(c.empty) + " times empty, " +
                        std::to_string(c.dropped) + " chunks dropped\n");
}

TEST_F(Audio, a_loaded_state_clears_the_queue) {
    fill(5000);
    host_audio_clear();
    EXPECT_EQ(queued_frames(), 0);
}

} // namespace
