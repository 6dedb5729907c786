// The library window over a made-up collection: a timer clicks a track and
// later a still, and the sound goes to SDL's disk audio driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL3/SDL.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/front/media_catalog.h"
#include "tests/front/media/media_files.h"
#include "tests/support/window_script.h"

namespace fs = std::filesystem;

namespace {

// Runs the media library's entry function on made-up folders and checks its exit status, its line
// on standard error and the raw audio written to disk. In the first test a timer calls step, whose
// counter in Clicks decides when push_click and the Escape keys feed SDL's event queue while the
// library call blocks. The second test needs no script, because a collection with nothing to play
// returns at once with status 2.
struct Clicks {
    std::atomic<int> tick{0};
};

void push_click(SDL_WindowID window, float x, float y) {
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_MOTION;
    e.motion.windowID = window;
    e.motion.x = x;
    e.motion.y = y;
    // SDL copies the event into its queue, so these locals may go out of scope.
    SDL_PushEvent(&e);
    for (bool down : {true, false}) {
        SDL_Event b{};
        b.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
        b.button.windowID = window;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.down = down;
        b.button.clicks = 1;
        b.button.x = x;
        b.button.y = y;
        SDL_PushEvent(&b);
    }
}

// Every 250 ms: the first track's line, then the still's, then Escape.
void step(Clicks& c, SDL_WindowID id) {
    // The old count is used, so the first call does nothing. The two clicks are seven ticks apart,
    // about 1.75 s of playing.
    int t = c.tick++;
    if (t == 1) push_click(id, 60, 72);
    if (t == 8) push_click(id, 60, 101);
    // Escape is sent again on each later tick, so closing does not depend on a single key press.
    if (t >= 10) {
        for (bool down : {true, false})
            push_key(id, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, down);
    }
}

TEST(MediaLibraryWindow, lists_the_collection_and_plays_a_track_to_the_audio_device) {
    fs::path dir = fs::temp_directory_path() / ("media-library-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Tabs separate shelf, title, file stem and size. A size of 0 0 means sound only, and the
    // third row belongs to another shelf.
    std::ofstream(dir / "index.tsv") << "Saturn disc audio\tTheme\ttheme\t0 0\n"
                                        "Saturn disc audio\tTitle\ttitle\t4 2 still\n"
                                        "Other shelf\tHidden\thidden\t0 0\n";
    // Four seconds of sound outlast the gap between the clicks, and the nonzero sample can be told
    // from silence.
    media_files::write_wav(dir / "theme.wav", 22050, 22050 * 4, 2, 16, 0x2345);
    media_files::write_bmp(dir / "title.bmp", 4, 2);
    fs::path played = dir / "played.raw";

    // SDL reads the driver hints when a subsystem starts, so they come before it.
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "disk");
    SDL_SetHint(SDL_HINT_AUDIO_DISK_OUTPUT_FILE, played.c_str());
    ASSERT_TRUE(SDL_Init(SDL_INIT_EVENTS));
    int status = -1;
    {
        // Declared before the timer, whose callback refers to it, and so destroyed after it.
        Clicks clicks;
        WindowScript timer(250, [&](SDL_WindowID window) { step(clicks, window); });
        status = ostrel_media_library(dir);
    }
    // Shutting SDL down closes the audio device, so the file is complete before it is read.
    SDL_Quit();
    EXPECT_EQ(status, 0);

    std::ifstream in(played, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t sounding = 0;
    for (char b : bytes)
        sounding += b != 0;
    // Pure silence would count 0.
    EXPECT_GT(sounding, 1000u) << bytes.size() << " bytes reached the device";
    fs::remove_all(dir);
}

TEST(MediaLibraryWindow, an_empty_collection_says_how_to_prepare_it) {
    fs::path dir = fs::temp_directory_path() / ("media-library-empty-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The index exists, but its only row is on another shelf.
    std::ofstream(dir / "index.tsv") << "Other shelf\tHidden\thidden\t0 0\n";
    testing::internal::CaptureStderr();
    int status = ostrel_media_library(dir);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err,
              "saturn: media library " + dir.string() +
                  ": its index.tsv lists nothing to play; prepare the collection and its index.tsv first\n");
    EXPECT_FALSE(ostrel_has_media(dir));
    fs::remove_all(dir);
}

} // namespace
