// The client of the replay and leaderboard service: uploads a replay for a
// public link, downloads the replay a copied link names. Each operation runs
// on a worker of its own with copied arguments and reports through its result.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/printable.h"
#include "setup/online/transfer.h"

namespace setup {

// The service's base address (scheme and host, no trailing slash); tests
// point it at a local server before any request starts.
extern std::string replay_server;
// What public replay links begin with; a link is this followed by the id.
extern const std::string replay_link_prefix;
// replay_server + "/r/": the second accepted link form, and where replays are fetched.
std::string server_replay_prefix();

// The outcome of an upload, a download or a saved listed run: one member set.
struct ReplayTransfer {
    std::string link;     // public link of an uploaded replay
    std::string error;    // the message of any failure
    std::string download; // downloaded, verified replay inside its temporary folder
    std::string saved;    // a listed run's file in the replay library
};

// Exactly 32 characters of "0"-"9" and "a"-"f".
bool is_replay_id(std::string_view text);
// Pilot names: 0 to 20 of letters, digits, blank, ".", "_" and "-".
bool is_pilot_name(std::string_view text);
ReplayTransfer share_online(const std::filesystem::path& replay, const std::string& pilot,
                            const std::filesystem::path& settings, service::Stop stop = nullptr);
ReplayTransfer fetch_online(const std::string& text, const std::filesystem::path& data_folder,
                            service::Stop stop = nullptr);

// The size limits of the answers.
inline constexpr unsigned long long kUploadAnswerLimit = 2048;
inline constexpr unsigned long long kReplayLimit = 11664024;
inline constexpr unsigned long long kBoardPageLimit = 131072;

} // namespace setup
