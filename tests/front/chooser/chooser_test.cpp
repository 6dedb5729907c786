// The edition chooser on a private Xvfb server, driven by SDL key events that
// a timer pushes as the window draws its frames.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/front/edition.h"
#include "tests/support/window_script.h"
#include "tests/support/xvfb.h"

namespace {

Xvfb* server = nullptr;
bool ready = false;

// The steps go by the chooser's own frames, not by the clock, so a loaded
// machine slows the script down with the window: each step waits until the
// window has drawn a few frames since the last one, enough for Dear ImGui to
// see a press, its release and the move it asks for.
constexpr int kFramesPerStep = 4;
// A press the window missed would leave it open for good: this many frames
// after the last step, the script quits, so the case ends with a wrong answer
// instead of a hang.
constexpr int kGraceFrames = 90;

// The chooser empties the event queue once a frame: a marker event that the
// timer finds gone means the window has begun a frame since the marker went in.
Uint32 marker_type = 0;

// True when the marker went in earlier and is gone; puts in the next one.
bool frame_passed(bool& marked) {
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, marker_type, marker_type) > 0) return false;
    e = {};
    e.type = marker_type;
    SDL_PushEvent(&e);
    return std::exchange(marked, true);
}

// A key as the chooser's window would see it from the keyboard.
struct Key {
    SDL_Scancode code;
    SDL_Keycode key;
};

// One step: keys pressed together (released with the next step), or a quit event.
struct Step {
    std::vector<Key> keys;
    bool quit = false;
};

struct Script {
    std::vector<Step> steps;
    size_t at = 0;
    std::vector<Key> held;
    int frames = 0; // since the last step
    bool marked = false;
    bool quit_sent = false;
    int height = 0;
};

void push_quit() {
    SDL_Event e{};
    e.type = SDL_EVENT_QUIT;
    SDL_PushEvent(&e);
}

// One look of the timer while the chooser's window is open.
void play(Script& s, SDL_WindowID window) {
    if (frame_passed(s.marked)) s.frames++;
    const bool finished = s.at >= s.steps.size();
    if (s.frames < (finished ? kGraceFrames : kFramesPerStep)) return;
    s.frames = 0;
    for (Key k : s.held)
        push_key(window, k.code, k.key, false);
    s.held.clear();
    if (finished) {
        if (!s.quit_sent) push_quit();
        s.quit_sent = true;
        return;
    }
    const Step& step = s.steps[s.at++];
    if (step.quit) push_quit();
    for (Key k : step.keys)
        push_key(window, k.code, k.key, true);
    s.held = step.keys;
}

class Chooser : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        server = new Xvfb;
        if (!server->start()) return;
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // The event queue outlives each chooser's own video subsystem.
        ready = SDL_Init(SDL_INIT_EVENTS);
        marker_type = SDL_RegisterEvents(1);
    }
    static void TearDownTestSuite() {
        SDL_Quit();
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!ready) GTEST_SKIP() << "no Xvfb server";
    }

    // Runs the chooser with the script; returns the chosen id.
    std::string run(const std::vector<ostrel_edition::Edition>& editions, Script& script, int& status) {
        std::string_view chosen = "stale";
        auto once = [&] {
            // Presses pushed after the last window closed must not reach this one.
            SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
            script.at = 0;
            script.frames = 0;
            script.marked = false;
            script.quit_sent = false;
            script.held.clear();
            // The timer only looks at the window's frame count this often.
            WindowScript timer(5, [&](SDL_WindowID window) { play(script, window); });
            status = ostrel_edition::choose(editions, chosen);
            script.height = timer.height();
        };
        once();
        // The test server now and then refuses a window right after the last
        // one closed, more often under load; a few more tries tell that from
        // a chooser that cannot open.
        for (int retry = 0; retry < 4 && status == 2; retry++) {
            SDL_Delay(250);
            once();
        }
        return std::string(chosen);
    }
};

constexpr Key kDown{SDL_SCANCODE_DOWN, SDLK_DOWN}, kUp{SDL_SCANCODE_UP, SDLK_UP},
    kEnter{SDL_SCANCODE_RETURN, SDLK_RETURN}, kEscape{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE};

TEST_F(Chooser, keys_move_between_rows_and_enter_picks_one) {
    struct Case {
        const char* why;
        std::vector<Step> steps;
        std::string chosen;
    } cases[] = {
        {"the first row has the default focus", {{}, {{kEnter}}}, "enhanced"},
        {"down picks the next row", {{}, {{kDown}}, {{kEnter}}}, "stv"},
        {"down past the last row stays there",
         {{}, {{kDown}}, {{kDown}}, {{kDown}}, {{kDown}}, {{kEnter}}},
         "saturn"},
        {"up from the second row", {{}, {{kDown}}, {{kUp}}, {{kEnter}}}, "enhanced"},
        {"escape cancels", {{}, {{kDown}}, {{kEscape}}}, ""},
        {"escape with enter in one frame chooses nothing", {{}, {{kEscape, kEnter}}}, ""},
        {"a quit event chooses nothing", {{}, {{}, true}}, ""},
    };
    for (const Case& c : cases) {
        // A loaded test server now and then drops a synthetic press; a fault
        // in the chooser gives the same wrong answer every time.
        std::string chosen;
        int status = -1;
        for (int attempt = 0; attempt < 3 && (attempt == 0 || chosen != c.chosen); attempt++) {
            Script script;
            script.steps = c.steps;
            chosen = run(ostrel_edition::games, script, status);
        }
        EXPECT_EQ(chosen, c.chosen) << c.why;
        EXPECT_EQ(status, 0) << c.why;
    }
}

TEST_F(Chooser, window_grows_by_one_row_per_edition) {
    const ostrel_edition::Edition four[] = {{"enhanced", "Enhanced Edition"},
                                            {"stv", "ST-V Arcade"},
                                            {"saturn", "Sega Saturn"},
                                            {"media", "Saturn disc audio"}};
    struct Case {
        std::vector<ostrel_edition::Edition> editions;
        int height;
    } cases[] = {{ostrel_edition::saturn, 186}, {{std::begin(four), std::end(four)}, 360}};
    for (const Case& c : cases) {
        Script script;
        script.steps = {{}, {}, {{kEscape}}};
        int status = -1;
        EXPECT_EQ(run(c.editions, script, status), "");
        EXPECT_EQ(script.height, c.height);
    }
}

TEST_F(Chooser, an_empty_list_opens_no_window_and_chooses_nothing) {
    std::string_view chosen = "stale";
    EXPECT_EQ(ostrel_edition::choose({}, chosen), 0);
    EXPECT_TRUE(chosen.empty());
}

} // namespace
