// The install queue: one worker at a time, the quick install of every
// missing edition, and the frame's poll that collects finished jobs, picked
// files and dropped paths.
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "runtime/core/files/utf8_path.h"
#include "setup/wizard.h"

namespace setup {

namespace fs = std::filesystem;
using game_download::Media;

const char* media_label(Media media) {
    switch (media) {
    case Media::saturn:
        return "Saturn";
    case Media::arcade:
        return "ST-V Arcade";
    default:
        return "Ilvo";
    }
}

namespace {

bool failed_before(const std::vector<Media>& failed, Media m) {
    return std::find(failed.begin(), failed.end(), m) != failed.end();
}

// "1\n" in the marker file of the medium, replaced whole like settings.ini;
// the writer's message when it cannot be written.
std::string write_marker(const fs::path& data_dir, Media media) {
    // Expects Saturn or arcade: any other medium would get the arcade's name, so poll_import
    // leaves Ilvo out before calling.
    const char* name = media == Media::saturn ? "setup-complete" : "stv-setup-complete";
    try {
        write_settings_file(data_dir / name, "1\n");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

// Starts a fresh run: clearing quick_failed lets an edition that failed last time be tried again.
// The "active" choice is saved first; when that fails nothing starts, and save_setup_choice has
// left the reason in error.
void Wizard::begin_quick_install() {
    if (job_pending() || dialog_open()) return;
    show_page(Page::files);
    if (!save_setup_choice("downloads", "active")) return;
    refresh_games();
    quick_install = true;
    quick_step = 0;
    quick_failed.clear();
    quick_errors.clear();
    next_download();
}

// Starts the next missing edition, arcade before Saturn, or closes the run when none is left.
// poll_import calls it again after a job, and the walk starts over each time, so quick_failed is
// what keeps a failed edition from being picked again. With arcade installed and Saturn missing,
// the first call makes quick_step 1 and downloads Saturn.
void Wizard::next_download() {
    for (Media m : {Media::arcade, Media::saturn}) {
        bool installed = m == Media::arcade ? arcade_installed : saturn_installed;
        if (installed || failed_before(quick_failed, m)) continue;
        quick_step++;
        job_media = m;
        start_download();
        return;
    }
    quick_install = false;
    if (!quick_errors.empty()) {
        save_setup_choice("downloads", "paused");
        // Set after the save, which may write its own message to error; the collected ones win.
        error = quick_errors;
    } else {
        show_page(Page::play);
        save_setup_choice("downloads", "complete");
    }
}

bool Wizard::needs_download(Media media) const {
    bool installed = media == Media::arcade ? arcade_installed : saturn_installed;
    return !installed && !failed_before(quick_failed, media);
}

void Wizard::start_download() {
    if (job_pending() || dialog_open()) return;
    error.clear();
    status.clear();
    begin_job();
    download_status->phase.store(1);
    const Media media = job_media;
    // The worker holds only what is its own, so that it may outlive the job.
    auto work = [progress = progress, status = download_status, media,
                 data_dir = paths.data_dir]() -> std::string {
        // Failures leave the worker as text, with empty text meaning success, so poll_import reads
        // the outcome from one string. filesystem_error comes first because it derives from
        // std::exception.
        try {
            game_download::install(media, data_dir, *progress, *status);
            return "";
        } catch (const fs::filesystem_error& e) {
            return file_system_failure("Could not save game files. Check folder access and free space.", e);
        } catch (const std::exception& e) {
            return e.what();
        }
    };
    // The async policy is needed: a deferred job would never report ready to the zero-second wait
    // in poll_import.
    job = std::async(std::launch::async, std::move(work));
}

void Wizard::pause_install() {
    // Cleared before the job is collected, or poll_import would go on to the next edition.
    quick_install = false;
    cancel_job();
    save_setup_choice("downloads", "paused");
}

void Wizard::poll_import() {
    poll_replay_transfer();
    std::string picked;
    {
        std::lock_guard<std::mutex> lock(selection->mutex);
        picked = std::move(selection->path);
        // A moved-from string has no promised content; without the clear the same pick could be
        // handled again next frame.
        selection->path.clear();
        if (!selection->error.empty()) {
            error = no_chooser_message(dialog);
            selection->error.clear();
        }
    }
    if (!picked.empty() && !usable_pick(dialog, picked)) {
        error = "That choice cannot be used. Choose it again.";
        picked.clear();
    }
    if (!picked.empty()) {
        switch (dialog) {
        case FileDialog::arcade_zip:
            start_import(picked, Media::arcade);
            break;
        case FileDialog::ps1_disc:
            start_import(picked, Media::ilvo);
            break;
        case FileDialog::open_replay:
            import_replay(path_from_utf8(picked));
            break;
        case FileDialog::save_replay:
            export_replay(path_from_utf8(picked));
            break;
        default:
            start_import(picked);
            break;
        }
    }

    // Destroying a future from std::async waits for its thread, so an abandoned one is dropped
    // only once it is ready; otherwise the frame would hang.
    std::erase_if(abandoned, [](const std::future<std::string>& given_up) {
        return given_up.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (job.valid()) {
        std::string result;
        const bool ended = job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (ended) {
            result = job.get();
        } else {
            // A cancelled job is waited for no longer than job_grace, unless
            // its result is already moving into place, which a local rename
            // soon ends.
            if (!cancel_asked || std::chrono::steady_clock::now() - *cancel_asked < job_grace ||
                !progress->give_up())
                return;
            // Kept for the same reason: letting go of it here would block the frame on the worker
            // just given up.
            abandoned.push_back(std::move(job));
            result = std::string("Setup stopped waiting for the ") + media_label(job_media) +
                     " files, which do not answer; nothing was installed.";
        }
        job = {};
        refresh_games();
        const bool cancelled = progress->cancel.load();
        // The sets chosen for this import, whatever its result, are not carried into the next one.
        arcade_files = arcade::Files{};
        if (!result.empty()) {
            // A cancelled job that ended says nothing; one that was abandoned is reported although
            // it was cancelled.
            if (!cancelled || !ended) error = result;
        } else {
            if (job_media == Media::ilvo)
                ps1_path_text[0] = '\0';
            else
                path_text[0] = '\0';
            if (job_media != Media::ilvo) {
                // Written only after the worker returned no error. A marker that fails lands in
                // error, so a quick install counts the edition as failed.
                std::string failed = write_marker(paths.data_dir, job_media);
                if (!failed.empty()) error = failed;
            }
        }
        if (quitting) return;
        if (quick_install) {
            if (!error.empty()) {
                quick_failed.push_back(job_media);
                if (!quick_errors.empty()) quick_errors += '\n';
                quick_errors += std::string(media_label(job_media)) + " \xC2\xB7 " + error;
            }
            next_download();
        } else if (result.empty() && error.empty() && !cancelled && import_queue.empty()) {
            show_page(job_media == Media::ilvo ? Page::experimental : Page::play);
        }
    }
    if (job_pending()) return;
    if (!import_queue.empty()) {
        // One path per frame, removed first so a failing one is not retried. start_import may
        // return without a job: with minkobar.zip and stvbios.zip queued, the first only selects
        // the game set, and the second, a frame later, completes the pair and starts the import.
        std::string next = import_queue.front();
        import_queue.pop_front();
        start_import(next);
    }
}

} // namespace setup
