// The bounded wait that both platforms' locks share.
#pragma once
#include <chrono>
#include <thread>

enum class LockTry { had, busy, failed };

// Calls attempt() until it answers had or failed, or until wait_ms have passed
// (busy then).
template <class Attempt> LockTry lock_wait(int wait_ms, Attempt attempt) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        const LockTry result = attempt();
        if (result != LockTry::busy || std::chrono::steady_clock::now() >= deadline) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
