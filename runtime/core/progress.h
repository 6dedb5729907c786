// The run options that emulated time, the device slice and the SCU read, and
// the slice's two run-progress outputs: coverage checkpoints and the progress file.
#pragma once
#include <chrono>
#include <string>
#include <vector>
#include "runtime/core/types.h"

struct PollOptions {
    struct Range {
        u32 address;
        u32 bytes;  // never 0
    };
    bool realtime = false;        // "--realtime": device time follows the host clock
    bool accurate_drive = false;  // "--accurate-drive": paced CD DMA and SCU bus holds
    u64 vblanks = 0;              // "--vblanks": VBlank limit, 0 = none
    u64 resume = 0;               // "--resume": no progress lines before this VBlank
    u32 checkpoint = 0;           // "--checkpoint": host seconds between coverage files, 0 = none
    std::string coverage;         // "--coverage"
    std::string progress;         // "--progress"
    std::vector<Range> progress_keep;  // "--progress-keep", in command-line order
    std::chrono::steady_clock::time_point host_start = std::chrono::steady_clock::now();
};

// The machine start fills the options once, before the first slice; setting
// them also starts the slice bookkeeping afresh.
void sat_set_poll_options(const PollOptions& options);
const PollOptions& sat_poll_options();

// Once per device slice with the current VBlank number.
void poll_checkpoint(u64 vblank);
void poll_progress(u64 vblank);
