// Waiting in tests for a condition rather than for a time: a verdict never
// rests on how fast a busy machine gets there. The bound only keeps a test
// whose condition never comes from hanging the run; it is far past any wait
// a working test makes.
#pragma once
#include <chrono>
#include <thread>

constexpr std::chrono::seconds kTestPatience{300};

// Polls done() (pausing between polls, so a process or thread being waited on
// gets the machine) until it holds; false if it never did.
template <class Done>
bool wait_until(Done done, std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
    auto end = std::chrono::steady_clock::now() + kTestPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}
