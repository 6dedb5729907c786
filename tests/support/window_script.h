// Input for a window whose loop runs on the test's own thread, pushed into
// SDL's event queue from a timer. The timer never calls into the video
// subsystem, which the window's owner may be shutting down at that very
// moment: the open window's id and size come from the window's own events,
// which SDL hands to an event watch on the thread that sends them.
#pragma once
#include <SDL3/SDL.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

// A key's press (down) or release for window, pushed as the keyboard would
// send it.
inline void push_key(SDL_WindowID window, SDL_Scancode code, SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    e.key.windowID = window;
    e.key.scancode = code;
    e.key.key = key;
    e.key.down = down;
    SDL_PushEvent(&e);
}

class WindowScript {
  public:
    // Calls tick with the open window's id every interval_ms while one is
    // open. SDL's events and timers must be initialised for the object's life.
    WindowScript(Uint32 interval_ms, std::function<void(SDL_WindowID)> tick) : tick_(std::move(tick)) {
        SDL_AddEventWatch(watch, this);
        timer_ = SDL_AddTimer(interval_ms, fire, this);
    }
    // SDL's timer thread may already be past a removed timer's last check and
    // call it once more, so the timer is not removed: it is asked to stop, and
    // ends itself at its next call, which this waits for.
    ~WindowScript() {
        SDL_RemoveEventWatch(watch, this);
        std::unique_lock lock(mutex_);
        stopping_ = true;
        if (timer_) ended_.wait(lock, [&] { return stopped_; });
    }
    WindowScript(const WindowScript&) = delete;
    WindowScript& operator=(const WindowScript&) = delete;

    // The open window's height, or the last one's once it closed.
    int height() const { return height_; }

  private:
    static bool SDLCALL watch(void* data, SDL_Event* e) {
        auto& s = *static_cast<WindowScript*>(data);
        // Only window events come from the window's own thread; the timer's
        // pushes pass through here on the timer's thread.
        if (e->type < SDL_EVENT_WINDOW_FIRST || e->type > SDL_EVENT_WINDOW_LAST) return true;
        if (e->type == SDL_EVENT_WINDOW_DESTROYED) {
            s.window_ = 0;
            return true;
        }
        if (SDL_Window* window = SDL_GetWindowFromID(e->window.windowID)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            s.height_ = h;
        }
        s.window_ = e->window.windowID;
        return true;
    }
    static Uint32 SDLCALL fire(void* data, SDL_TimerID, Uint32 interval) {
        auto& s = *static_cast<WindowScript*>(data);
        std::lock_guard lock(s.mutex_);
        if (s.stopping_) {
            s.stopped_ = true;
            s.ended_.notify_all();
            return 0;
        }
        if (SDL_WindowID id = s.window_) s.tick_(id);
        return interval;
    }

    std::function<void(SDL_WindowID)> tick_;
    SDL_TimerID timer_ = 0;
    std::atomic<SDL_WindowID> window_{0};
    std::atomic<int> height_{0};
    std::mutex mutex_;
    std::condition_variable ended_;
    bool stopping_ = false;
    bool stopped_ = false;
};
