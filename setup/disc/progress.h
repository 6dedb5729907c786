// The progress of one job, written by its worker and read by the window each
// frame; the window writes only cancel while the job runs.
#pragma once
#include <atomic>
#include <cstdint>

namespace disc {

struct Progress {
    std::atomic<int32_t> step{0}; // finished steps: tracks accepted, files written
    std::atomic<bool> cancel{false};
    std::atomic<uint64_t> done{0};  // bytes processed
    std::atomic<uint64_t> total{0}; // bytes expected, 0 while unknown

    // Ready for a new job: not cancelled, nothing counted.
    void clear() {
        cancel.store(false);
        step.store(0);
        total.store(0);
        done.store(0);
    }
};

} // namespace disc
