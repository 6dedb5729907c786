// The progress of one job, written by its worker and read by the window each
// frame; the window writes only cancel while the job runs. Each job has one
// of its own, so that a job the window gave up on never reads the next one's.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

namespace disc {

struct Progress {
    std::atomic<int32_t> step{0}; // finished steps: tracks accepted, files written
    std::atomic<bool> cancel{false};
    std::atomic<uint64_t> done{0};  // bytes processed
    std::atomic<uint64_t> total{0}; // bytes expected, 0 while unknown

    // The worker's, just before its result takes its place: false once the
    // job is cancelled, when nothing may be put in place. Once it has said
    // true, a cancel no longer stops the move.
    bool begin_placing() {
        std::lock_guard<std::mutex> lock(placing_mutex);
        if (cancel.load(std::memory_order_acquire)) return false;
        placing = true;
        return true;
    }
    // The window's, when it stops waiting for the job: cancels it, and says
    // whether the worker has not begun to put its result in place, which it
    // then never will.
    bool give_up() {
        std::lock_guard<std::mutex> lock(placing_mutex);
        cancel.store(true, std::memory_order_release);
        return !placing;
    }

  private:
    std::mutex placing_mutex;
    bool placing = false;
};

} // namespace disc
