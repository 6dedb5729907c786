// A run listed on the service's leaderboard, the built-in sample run, and
// their place in the replay library under replays/online.
#pragma once
#include <filesystem>
#include <string>

#include "setup/online/replay_service.h"

namespace setup {

struct OnlineRun {
    std::string id;      // 32 lower-case hexadecimal characters
    std::string pilot;   // 1 to 20 characters of the pilot alphabet
    std::string score;   // digits and commas as the service prints it; empty for the sample
    std::string details; // one line about the run

    // pilot + " - " + score, or the pilot alone without a score.
    std::string title() const;
};

inline const OnlineRun sample_run{"5a3b9c0e7d214f68a1e2c4b6d8f09a17", "Stage 1 sample", "",
                                  "ST-V Arcade \xC2\xB7 90 seconds"};

// data folder / replays / online / id / "Online - " + title + ".oqr". Raises
// "Invalid online replay ID." for an id that is not one, before any path is built.
std::filesystem::path online_replay_path(const OnlineRun& run, const std::filesystem::path& data_folder);

// The run's replay in the library: the saved copy while it still reads as a
// replay, else downloaded and moved there. Never raises.
ReplayTransfer save_online_run(OnlineRun run, const std::filesystem::path& data_folder,
                               service::Stop stop = nullptr);

} // namespace setup
