/*
 * Moves replays to and from the online service. share_online uploads a local file and returns its
 * link; fetch_online takes a link and leaves the replay in a staging folder of its own. Both check
 * the replay with ostrel_replay::read and the id with is_replay_id, and turn exceptions into the
 * result's error text with the other fields reset.
 */
#include "setup/online/replay_service.h"

#include <stdexcept>
#include <system_error>

#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/tools/service_address.h"
#include "setup/disc/staging.h"
#include "setup/online/transfer.h"
#include "setup/preferences/preferences.h"

namespace setup {

namespace fs = std::filesystem;

std::string replay_server = ostrel_service::kBaseAddress;
// Fixed at the base address, while replay_server can be changed: links handed out keep this prefix
// wherever the upload went.
const std::string replay_link_prefix = std::string(ostrel_service::kBaseAddress) + "/r/";

std::string server_replay_prefix() {
    return replay_server + "/r/";
}

namespace {

constexpr std::string_view kPilotAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ._-";

} // namespace

bool is_replay_id(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// An empty name passes and means an upload without a pilot.
bool is_pilot_name(std::string_view text) {
    return text.size() <= 20 && text.find_first_not_of(kPilotAlphabet) == std::string_view::npos;
}

ReplayTransfer share_online(const fs::path& replay, const std::string& pilot, const fs::path& settings,
                            service::Stop stop) {
    ReplayTransfer result;
    try {
        ostrel_replay::read(replay);
        if (!is_pilot_name(pilot))
            throw std::runtime_error(
                "Use letters, numbers, spaces, dots, underscores or hyphens for your pilot name.");
        // Read from the settings file at each call, so the saved choice counts. A replay needs
        // replay_uploads; a pilot name needs score_uploads as well.
        const Preferences preferences(settings);
        if (!preferences.online_enabled("replay_uploads"))
            throw std::runtime_error("Replay uploads are off in Experimental.");
        if (!pilot.empty() && !preferences.online_enabled("score_uploads"))
            throw std::runtime_error("Score uploads are off in Experimental.");
        // With an empty name the header argument ends in the blank, and curl sends no such header.
        std::string id = service::transfer({"--header", "Content-Type: application/octet-stream", "--header",
                                            "X-Ostrel-Pilot: " + pilot, "--data-binary",
                                            "@" + path_to_utf8(replay), replay_server + "/api/replays"},
                                           kUploadAnswerLimit, stop);
        // The answer must be exactly the 32-character id before it becomes part of a link.
        if (!is_replay_id(id)) throw std::runtime_error("The server returned an invalid replay link.");
        result.link = replay_link_prefix + id;
    } catch (const std::exception& e) {
        result = {};
        result.error = e.what();
    }
    return result;
}

ReplayTransfer fetch_online(const std::string& text, const fs::path& data_folder, service::Stop stop) {
    ReplayTransfer result;
    fs::path folder;
    try {
        const std::string server = server_replay_prefix();
        // Both prefixes are accepted, but the download below goes to replay_server in either case.
        const std::string& prefix = text.starts_with(replay_link_prefix) ? replay_link_prefix : server;
        if (!text.starts_with(prefix))
            throw std::runtime_error("Copy a Pallwick replay link, then choose Import copied link.");
        std::string id = text.substr(prefix.size());
        // 32 characters of id plus the 4 of ".oqr" make 36, so a link to the file itself is cut
        // back to its id.
        if (id.size() == 36 && id.substr(32) == ".oqr") id.resize(32);
        // Nothing of the copied text reaches an address or a path before this.
        if (!is_replay_id(id)) throw std::runtime_error("The copied replay link is incomplete.");
        std::string body = service::transfer({server + id + ".oqr"}, kReplayLimit, stop);

        // Under a name the next start's clean-up takes, should this program stop before it is imported.
        folder = disc::make_staging_folder(data_folder, disc::staging::replay_import);
        const fs::path file = folder / (id + ".oqr");
        // Staged and flushed before it takes its name, so the file is whole or absent.
        // Whole at its name is all a download needs: the import writes it again.
        const FileReplace saved = file_replace(path_to_utf8(file), body);
        if (saved != FileReplace::replaced && saved != FileReplace::not_flushed)
            throw std::runtime_error("Could not save the downloaded replay.");
        ostrel_replay::read(file);
        // On success the folder stays and passes to the caller; save_online_run moves the file out
        // and then removes it.
        result.download = path_to_utf8(file);
    } catch (const std::exception& e) {
        // An empty folder path means the failure came before it was made.
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
        result = {};
        result.error = e.what();
    }
    return result;
}

} // namespace setup
