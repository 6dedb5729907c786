// The replay library: one folder per replay under replays/, the runs saved
// from the leaderboard under replays/online/, and recording, playing,
// importing and exporting its files.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "runtime/core/files/utf8_path.h"
#include "runtime/tools/replay/replay.h"
#include "setup/wizard.h"

namespace setup {

namespace fs = std::filesystem;
using game_download::Media;

namespace {

// A new folder replays/NAME named by the local time and the editions, with
// " (n)" when the name is taken; the path of NAME.oqr inside it.
fs::path new_replay(const fs::path& data_folder, bool arcade, bool ilvo, bool enhanced) {
    const fs::path library = data_folder / "replays";
    fs::create_directories(library);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    // Dots stand between hours, minutes and seconds because Windows file names cannot hold colons.
    // The stamp takes 19 characters and a terminator, within the 32.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    std::string base = stamp;
    // An Enhanced run recorded here is an arcade one too, so enhanced has to be tested first.
    base += enhanced ? " Enhanced" : arcade ? " ST-V" : " Saturn";
    if (ilvo) base += " Ilvo";
    for (unsigned n = 1;; n++) {
        const std::string name = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        // create_directory returns false for a folder that exists, so making the folder is itself
        // the test: a second Saturn run in the same second gets " Saturn (2)". A real failure
        // raises and ends the loop. File and folder share NAME, which refresh_replays relies on.
        if (fs::create_directory(library / name)) return library / name / (name + ".oqr");
    }
}

// Descending order, hence the swapped ranges: names that begin with the date put the newest first,
// and "online" sorts ahead of them because "o" is above the digits.
bool byte_order_after(const fs::path& a, const fs::path& b) {
    return std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(),
        [](const fs::path& x, const fs::path& y) { return x.native() < y.native(); });
}

} // namespace

void Wizard::refresh_replays() {
    replay_list.clear();
    share_link.clear();
    const fs::path library = paths.data_dir / "replays";
    try {
        if (fs::is_directory(library)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(library)) {
                const fs::path& p = entry.path();
                // Saved online runs lie one folder deeper and may have any file name, whereas a
                // library folder counts only if it holds an .oqr named after itself.
                if (p.filename() == "online" && entry.is_directory()) {
                    for (const fs::directory_entry& run : fs::directory_iterator(p)) {
                        if (!run.is_directory()) continue;
                        for (const fs::directory_entry& file : fs::directory_iterator(run.path()))
                            if (file.path().extension() == ".oqr" && file.is_regular_file())
                                replay_list.push_back(file.path());
                    }
                    continue;
                }
                fs::path own = p / p.filename();
                // Appended, as replace_extension would cut at the last dot of the time: "18.05.09
                // Saturn" would become "18.05.oqr".
                own += ".oqr";
                if (fs::is_regular_file(own)) replay_list.push_back(own);
            }
        }
    } catch (const fs::filesystem_error&) {
        error = "Could not read the replay library.";
        return;
    }
    std::sort(replay_list.begin(), replay_list.end(), byte_order_after);
    // A selection still listed is kept, which lets callers set selected_replay before the refresh;
    // otherwise the first entry is taken, or none.
    if (std::find(replay_list.begin(), replay_list.end(), path_from_utf8(selected_replay)) !=
        replay_list.end())
        return;
    selected_replay = replay_list.empty() ? std::string() : path_to_utf8(replay_list.front());
}

void Wizard::record_game(Media media, bool enhanced) {
    fs::path file;
    try {
        file = new_replay(paths.data_dir, media == Media::arcade, false, enhanced);
    } catch (const std::exception& e) {
        error = e.what();
        return;
    }
    launch(media, false, path_to_utf8(file), true, enhanced);
    // No process means nothing was started, so the folder made for the recording goes. fs::remove
    // deletes only an empty folder, so a file in it would survive.
    if (!game_process) {
        std::error_code ignored;
        fs::remove(file.parent_path(), ignored);
    }
}

void Wizard::watch_replay() {
    ostrel_replay::Tape tape;
    try {
        tape = ostrel_replay::read(path_from_utf8(selected_replay));
    } catch (const std::exception& e) {
        error = e.what();
        return;
    }
    // The notice is set after show_page so that the page change cannot clear it.
    auto stop = [&](Page page_for, const char* notice) {
        show_page(page_for);
        status = notice;
    };
    if (!(tape.arcade ? arcade_installed : saturn_installed))
        return stop(Page::files,
                    tape.arcade ? "Install ST-V Arcade for this replay." : "Install Saturn for this replay.");
    if ((tape.fourth_ship || tape.legacy) && !ilvo_installed)
        return stop(Page::experimental, "Install Ilvo to watch this replay.");
    if ((tape.rules & ostrel_replay::saturn_bullets) && !saturn_installed)
        return stop(Page::files,
                    "Install the Saturn disc to watch this Enhanced replay with Saturn bullet graphics.");
    launch(tape.arcade ? Media::arcade : Media::saturn, tape.legacy, selected_replay, false, tape.enhanced);
}

void Wizard::import_replay(const fs::path& file) {
    status.clear();
    error.clear();
    fs::path target;
    try {
        // Reading comes first, so a file that read refuses raises before any folder is made.
        const ostrel_replay::Tape tape = ostrel_replay::read(file);
        target = new_replay(paths.data_dir, tape.arcade, tape.legacy, tape.enhanced);
        try {
            ostrel_replay::write(target, tape);
        } catch (const ostrel_replay::NotFlushed& e) {
            // NotFlushed does not end the import: the replay is still selected and the list
            // refreshed, with this message beside the status.
            error = e.what();
        } catch (...) {
            std::error_code ignored;
            fs::remove(target.parent_path(), ignored);
            throw;
        }
    } catch (const std::exception& e) {
        error = e.what();
        return;
    }
    selected_replay = path_to_utf8(target);
    share_link.clear();
    refresh_replays();
    status = "Imported " + path_to_utf8(file.filename()) + ".";
}

void Wizard::export_replay(const fs::path& target) {
    status.clear();
    error.clear();
    try {
        const ostrel_replay::Tape tape = ostrel_replay::read(path_from_utf8(selected_replay));
        // NotFlushed goes on to the success status with its message kept in error, while the
        // runtime error made from a filesystem_error leaves this inner try and is caught by the
        // outer one.
        try {
            ostrel_replay::write(target, tape);
        } catch (const ostrel_replay::NotFlushed& e) {
            error = e.what();
        } catch (const fs::filesystem_error&) {
            // The library's own text names a staging folder the player never chose.
            throw std::runtime_error("Cannot save the replay in " + path_to_utf8(target.parent_path()) +
                                     "; choose another folder.");
        }
    } catch (const std::exception& e) {
        error = e.what();
        return;
    }
    status = "Exported to " + path_to_utf8(target);
}

} // namespace setup
