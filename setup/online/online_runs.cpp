/*
 * Gives a leaderboard run its place in the replay library and fills that place on demand.
 * save_online_run returns the copy already there when it still parses; otherwise fetch_online
 * downloads into a staging folder, and the file is moved from there to its final path. Outcomes
 * travel in a ReplayTransfer, with exceptions turned into its error text.
 */
#include "setup/online/online_runs.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"
#include "runtime/tools/replay/replay.h"

namespace setup {

namespace fs = std::filesystem;

std::string OnlineRun::title() const {
    return score.empty() ? pilot : pilot + " - " + score;
}

fs::path online_replay_path(const OnlineRun& run, const fs::path& data_folder) {
    if (!is_replay_id(run.id)) throw std::runtime_error("Invalid online replay ID.");
    return data_folder / "replays" / "online" / run.id / path_from_utf8("Online - " + run.title() + ".oqr");
}

ReplayTransfer save_online_run(OnlineRun run, const fs::path& data_folder, service::Stop stop) {
    ReplayTransfer result;
    fs::path temporary;
    try {
        const fs::path target = online_replay_path(run, data_folder);
        std::error_code ec;
        if (fs::is_regular_file(target, ec)) {
            try {
                ostrel_replay::read(target);
                result.saved = path_to_utf8(target);
                return result;
            } catch (const std::exception&) {
                // A damaged copy is fetched again and replaced.
            }
        }
        ReplayTransfer download = fetch_online(replay_link_prefix + run.id, data_folder, stop);
        if (download.download.empty()) return download;
        // The folder fetch_online made for this one file; from here on it is this function's to
        // remove.
        temporary = path_from_utf8(download.download).parent_path();
        fs::create_directories(target.parent_path());
        const FileMove moved = file_move_into_place(download.download, path_to_utf8(target));
        if (moved == FileMove::not_moved)
            throw fs::filesystem_error("cannot put the replay in place", path_from_utf8(download.download),
                                       target, std::error_code(errno, std::generic_category()));
        // The file is in place even so, which is why saved is set along with the error.
        if (moved == FileMove::not_flushed)
            result.error = "The replay " + file_not_flushed(path_to_utf8(target)) + ".";
        // Empty after the move; the error_code form keeps a failed removal from turning a saved
        // replay into a failure.
        fs::remove(temporary, ec);
        result.saved = path_to_utf8(target);
    } catch (const std::exception& e) {
        if (!temporary.empty()) {
            std::error_code ignored;
            fs::remove_all(temporary, ignored);
        }
        result = {};
        result.error = e.what();
    }
    return result;
}

} // namespace setup
