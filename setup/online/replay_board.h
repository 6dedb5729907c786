// One page of the service's leaderboard of verified runs: fetched, read from
// the service's launcher text or its HTML page, and kept for offline viewing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "setup/online/online_runs.h"

namespace setup {

struct ReplayBoard {
    std::vector<OnlineRun> runs; // in page order, at most 100
    bool has_next = false;
    std::string notice; // shown with the page; empty when it was fetched and saved normally
};

// Raises "Could not read the online leaderboard. Try refreshing it." for any
// page it cannot read whole; nothing of a partly read page is returned.
ReplayBoard parse_replay_board(const std::string& text);

// Page (1 the first) from the service, saved as leaderboard/N.scores; when
// the service fails, the saved page with a notice; raises the first failure
// when there is no usable saved page.
ReplayBoard fetch_replay_board(uint32_t page, const std::filesystem::path& data_folder,
                               service::Stop stop = nullptr);

} // namespace setup
