// Loading and playing recordings into SDL's dummy audio driver, with a
// software renderer that needs no window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL3/SDL.h>

#include <filesystem>
#include <functional>
#include <string>

#include "runtime/front/media_player.h"
#include "tests/front/media/media_files.h"

namespace fs = std::filesystem;
using namespace media_files;

namespace {

// Checks which recordings the player loads, which message it gives for the others, and how
// seeking, pausing and drawing frames behave. One surface and software renderer serve the whole
// suite, while each test gets a fresh folder. Items share the file stem "rec", so a test chooses
// what the player finds by writing rec.wav, rec.yuv or rec.bmp before it calls load.
class MediaPlayer : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        // On failure the renderer stays null, and SetUp then skips each test.
        if (!SDL_Init(SDL_INIT_AUDIO)) return;
        surface = SDL_CreateSurface(64, 64, SDL_PIXELFORMAT_RGBA8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    static void TearDownTestSuite() {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_DestroySurface(surface);
        SDL_Quit();
    }
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no SDL audio or software renderer";
        dir = fs::temp_directory_path() / ("media-player-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A size of 0 by 0 asks for sound alone, a real size for a movie, and a real size with still
    // for a picture.
    ostrel_media::Item item(i32 w, i32 h, bool still = false) {
        ostrel_media::Item i;
        i.shelf = ostrel_media::kShelf;
        i.title = "t";
        i.file = dir / "rec";
        i.width = w;
        i.height = h;
        i.still = still;
        return i;
    }

  public:
    // Public because the case lambdas call it through a MediaPlayer reference from inside a
    // derived test class, where protected access would not compile.
    fs::path file(const char* suffix) { return dir / (std::string("rec") + suffix); }

  protected:
    static inline SDL_Surface* surface = nullptr;
    static inline SDL_Renderer* renderer = nullptr;
    fs::path dir;
};

TEST_F(MediaPlayer, each_broken_file_gives_its_message) {
    const std::string no_art = "Missing or incomplete artwork.", no_sound = "Missing or oversized recording.",
                      not_stereo = "Invalid stereo recording.",
                      no_movie = "Missing or incomplete movie frames.",
                      apart = "Movie and audio durations differ.";
    // A 2 by 2 picture takes one and a half bytes a pixel, so 6 bytes.
    constexpr size_t frame = 2 * 2 * 3 / 2;
    struct Case {
        const char* why;
        i32 w, h;
        bool still;
        std::function<void(MediaPlayer&)> make;
        // Empty means that the load succeeds, and "*" accepts any message that is not empty.
        std::string error;
    } cases[] = {
        {"sound only", 0, 0, false, [](MediaPlayer& t) { write_wav(t.file(".wav"), 8000, 800); }, ""},
        {"no sound file", 0, 0, false, [](MediaPlayer&) {}, no_sound},
        {"empty sound file", 0, 0, false, [](MediaPlayer& t) { write_bytes(t.file(".wav"), 0); }, no_sound},
        {"sound one byte over 64 MiB", 0, 0, false,
         [](MediaPlayer& t) {
             write_wav(t.file(".wav"), 8000, 8);
             // The header stays valid while the file grows to 67,108,865 bytes, so only its size
             // can be the reason for the refusal.
             fs::resize_file(t.file(".wav"), (64u << 20) + 1);
         },
         no_sound},
        {"not a WAV", 0, 0, false, [](MediaPlayer& t) { write_bytes(t.file(".wav"), 100); }, "*"},
        {"mono", 0, 0, false, [](MediaPlayer& t) { write_wav(t.file(".wav"), 8000, 800, 1); }, not_stereo},
        {"8-bit", 0, 0, false, [](MediaPlayer& t) { write_wav(t.file(".wav"), 8000, 800, 2, 8); },
         not_stereo},
        {"no samples", 0, 0, false, [](MediaPlayer& t) { write_wav(t.file(".wav"), 8000, 0); }, not_stereo},
        {"movie of 150 frames and 10.05 s", 2, 2, false,
         [](MediaPlayer& t) {
             // At 15 frames a second 150 frames last 10 s. Sound 0.05 s longer still passes, while
             // the next case, 0.2 s longer, does not.
             write_wav(t.file(".wav"), 1000, 10050);
             write_bytes(t.file(".yuv"), 150 * frame);
         },
         ""},
        {"movie of 150 frames and 10.2 s", 2, 2, false,
         [](MediaPlayer& t) {
             write_wav(t.file(".wav"), 1000, 10200);
             write_bytes(t.file(".yuv"), 150 * frame);
         },
         apart},
        {"one and a half frames", 2, 2, false,
         [](MediaPlayer& t) {
             // 67 ms is about one frame's time, so the durations nearly agree and the half frame
             // left over is what gets refused.
             write_wav(t.file(".wav"), 1000, 67);
             write_bytes(t.file(".yuv"), frame + frame / 2);
         },
         no_movie},
        {"no movie file", 2, 2, false, [](MediaPlayer& t) { write_wav(t.file(".wav"), 1000, 67); }, no_movie},
        {"too many frames", 2, 2, false,
         [](MediaPlayer& t) {
             // At 15 samples a second the sound lasts exactly as long as 20001 movie frames, which
             // leaves the frame count as the only fault.
             write_wav(t.file(".wav"), 15, 20001);
             write_bytes(t.file(".yuv"), 20001 * frame);
         },
         no_movie},
        {"still", 4, 2, true, [](MediaPlayer& t) { write_bmp(t.file(".bmp"), 4, 2); }, ""},
        {"still of another size", 4, 2, true, [](MediaPlayer& t) { write_bmp(t.file(".bmp"), 4, 4); },
         no_art},
        {"no still", 4, 2, true, [](MediaPlayer&) {}, no_art},
        {"damaged still", 4, 2, true, [](MediaPlayer& t) { write_bytes(t.file(".bmp"), 60, 'B'); }, no_art},
    };
    for (const Case& c : cases) {
        // The cases share one stem, so a file left by the case before would be loaded where this
        // one expects none.
        for (const char* s : {".wav", ".yuv", ".bmp"})
            fs::remove(file(s));
        c.make(*this);
        ostrel_media::Player p;
        std::string error = ostrel_media::load(p, item(c.w, c.h, c.still), renderer);
        if (c.error == "*") {
            EXPECT_FALSE(error.empty()) << c.why;
        } else {
            EXPECT_EQ(error, c.error) << c.why;
        }
        if (c.error.empty()) {
            // Sound and movies open an audio stream; a still has none.
            EXPECT_EQ(bool(p.stream), !c.still) << c.why;
        }
    }
}

TEST_F(MediaPlayer, a_sound_of_exactly_64_mib_is_accepted) {
    // The header takes 44 bytes and each sample frame 4, so 16,777,205 frames fill the file to
    // exactly 64 MiB.
    write_wav(file(".wav"), 48000, ((64u << 20) - 44) / 4);
    ASSERT_EQ(fs::file_size(file(".wav")), 64u << 20);
    ostrel_media::Player p;
    EXPECT_EQ(ostrel_media::load(p, item(0, 0), renderer), "");
    EXPECT_EQ(p.length, ((64u << 20) - 44) / 4);
}

TEST_F(MediaPlayer, replay_at_the_end_restarts_sound_and_movie) {
    write_wav(file(".wav"), 1000, 2000);
    // 30 frames of 6 bytes last 2 s at 15 a second, the same as 2000 samples at 1000 Hz.
    write_bytes(file(".yuv"), 30 * 6);
    ostrel_media::Player p;
    ASSERT_EQ(ostrel_media::load(p, item(2, 2), renderer), "");
    EXPECT_EQ(ostrel_media::duration(p), 2.0);
    EXPECT_EQ(ostrel_media::show_frame(p), "");
    EXPECT_EQ(p.shown, 0);

    EXPECT_EQ(ostrel_media::pause_button(p), "");
    EXPECT_TRUE(p.paused);
    EXPECT_EQ(ostrel_media::pause_button(p), "");
    EXPECT_FALSE(p.paused);

    EXPECT_EQ(ostrel_media::seek(p, 99), ""); // clamped to the end: the button reads Replay
    EXPECT_GE(ostrel_media::position(p), ostrel_media::duration(p));
    EXPECT_EQ(ostrel_media::show_frame(p), "");
    // 2.0 s would be frame 30, one past the last, so the player holds the final frame, 29.
    EXPECT_EQ(p.shown, 29);
    // At the end the same button starts over instead of pausing, so paused stays false.
    EXPECT_EQ(ostrel_media::pause_button(p), "");
    EXPECT_FALSE(p.paused);
    EXPECT_LT(ostrel_media::position(p), 0.5);
    EXPECT_EQ(ostrel_media::show_frame(p), "");
    // Playback is already running again, so the checks allow a little time: under 0.5 s means at
    // most frame 7.
    EXPECT_LT(p.shown, 8);

    // A movie file cut short while playing: the read fails, no crash.
    fs::resize_file(file(".yuv"), 6);
    // One second in is frame 15, at byte 90, far past the 6 bytes left. The seek itself succeeds,
    // and the failure shows only when the frame is read.
    EXPECT_EQ(ostrel_media::seek(p, 1.0), "");
    EXPECT_EQ(ostrel_media::show_frame(p), "Movie read failed.");
}

} // namespace
