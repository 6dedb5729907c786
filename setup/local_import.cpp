// Local game data: a path from a dialog, the path field or a drop, told apart
// as the Saturn disc, the arcade sets or the PlayStation disc, and imported
// on a worker; the file dialogs; single keys of [setup].
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "runtime/core/files/utf8_path.h"
#include "setup/disc/import.h"
#include "setup/disc/ps_disc.h"
#include "setup/disc/staging.h"
#include "setup/wizard.h"

namespace setup {

namespace fs = std::filesystem;
using game_download::Media;

namespace {

// SDL calls it once for every dialog shown; userdata is the dialog's own
// reference to the Selection, let go here.
void picked(void* userdata, const char* const* filelist, int) {
    const std::unique_ptr<std::shared_ptr<Selection>> held(
        static_cast<std::shared_ptr<Selection>*>(userdata));
    Selection* s = held->get();
    std::lock_guard<std::mutex> lock(s->mutex);
    if (!filelist) {
        // SDL's reason names drivers and hints: for the log, not for the player.
        const char* why = SDL_GetError();
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "No file chooser: %s", why);
        s->error = *why ? why : "no reason given";
    } else if (filelist[0]) {
        s->path = filelist[0];
    }
    s->open = false;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

Media classify(const fs::path& path) {
    const std::string name = lower(path_to_utf8(path.filename()));
    if (ps_disc::recognizes(path)) return Media::ilvo;
    if (name == "stvbios.zip" || name == "minkobar.zip") return Media::arcade;
    if (fs::is_directory(path)) {
        if (fs::exists(fs::symlink_status(path / "minkobar.zip")) ||
            fs::exists(fs::symlink_status(path / "stvbios.zip")) || arcade::installed(path))
            return Media::arcade;
    }
    return Media::saturn;
}

// The folder a failed copy was working in: the nearest one that is there,
// since a staging folder is gone again by the time the player reads this.
std::string copy_failure(const fs::filesystem_error& e) {
    std::error_code ignored;
    fs::path folder = e.path1();
    while (!folder.empty() && !fs::is_directory(folder, ignored) && folder != folder.parent_path())
        folder = folder.parent_path();
    const std::string sentence =
        folder.empty() ? "Cannot copy files." : "Cannot copy files in " + path_to_utf8(folder) + ".";
    // A staging folder that could not be made is a name the player never saw:
    // the folder it was to go into is the one to look at.
    const fs::path below = e.path1().lexically_relative(folder);
    const std::string first = below.empty() ? std::string() : path_to_utf8(*below.begin());
    fs::path named = e.path1();
    for (const char* prefix : disc::staging::prefixes)
        if (!folder.empty() && first.rfind(prefix, 0) == 0) named = folder;
    return file_system_failure(sentence + " Check folder access and free space.",
                               fs::filesystem_error(e.what(), named, e.code()));
}

} // namespace

std::string file_system_failure(const std::string& sentence, const fs::filesystem_error& e) {
    const std::string reason = e.code().message();
    if (e.path1().empty()) return sentence + " (" + reason + ")";
    return sentence + " (" + path_to_utf8(e.path1()) + ": " + reason + ")";
}

bool usable_pick(FileDialog kind, const std::string& path) {
    const fs::path picked = path_from_utf8(path);
    if (!picked.is_absolute()) return false;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F) return false;
    std::error_code ec;
    const fs::file_status st = fs::status(picked, ec);
    switch (kind) {
    case FileDialog::disc_folder:
        return fs::is_directory(st);
    case FileDialog::save_replay:
        return fs::is_directory(picked.parent_path(), ec);
    default:
        return fs::is_regular_file(st);
    }
}

const char* no_chooser_message(FileDialog kind) {
    switch (kind) {
    case FileDialog::open_replay:
        return "No file chooser is available, so drop the replay file on this window.";
    case FileDialog::save_replay:
        return "No file chooser is available, so copy the replay from the replays folder (Files tab, Open "
               "saves & logs).";
    default:
        return "No file chooser is available, so type or paste the path in the field.";
    }
}

bool Wizard::dialog_open() {
    std::lock_guard<std::mutex> lock(selection->mutex);
    return selection->open;
}

void Wizard::browse(bool file, FileDialog kind) {
    {
        std::lock_guard<std::mutex> lock(selection->mutex);
        if (selection->open) return;
        selection->open = true;
        dialog = kind;
    }
    void* answer = new std::shared_ptr<Selection>(selection);
    static const SDL_DialogFileFilter zip{"Arcade ZIP", "zip"};
    static const SDL_DialogFileFilter ps1{"PlayStation disc (ISO, CUE or BIN)", "iso;cue;bin"};
    static const SDL_DialogFileFilter replay{"Ostrel Quindle replay", "oqr"};
    if (kind == FileDialog::save_replay) {
        // The dialog proposes the selected replay's own file name.
        const std::string name = path_to_utf8(path_from_utf8(selected_replay).filename());
        SDL_ShowSaveFileDialog(picked, answer, window, &replay, 1, name.empty() ? nullptr : name.c_str());
    } else if (kind == FileDialog::open_replay) {
        SDL_ShowOpenFileDialog(picked, answer, window, &replay, 1, nullptr, false);
    } else if (file) {
        SDL_ShowOpenFileDialog(picked, answer, window, kind == FileDialog::ps1_disc ? &ps1 : &zip, 1, nullptr,
                               false);
    } else {
        SDL_ShowOpenFolderDialog(picked, answer, window, nullptr, false);
    }
}

void Wizard::start_import(std::string text, std::optional<Media> media) {
    if (job.valid() || text.empty()) return;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    error.clear();
    status.clear();
    const fs::path path = path_from_utf8(text);
    try {
        job_media = media ? *media : classify(path);
        const Page target = job_media == Media::ilvo ? Page::experimental : Page::files;
        if (page != target) show_page(target);
        if (job_media == Media::arcade) {
            arcade_files.select(path);
            bool ready = !arcade_files.installed_folder.empty() ||
                         (!arcade_files.game_set.empty() && !arcade_files.bios_set.empty());
            if (!ready) {
                status = arcade_files.game_set.empty() ? "BIOS ready. Choose minkobar.zip."
                                                       : "Game ready. Choose stvbios.zip.";
                return;
            }
        }
    } catch (const fs::filesystem_error& e) {
        std::error_code ignored;
        // A path that cannot be looked at (a name too long) is a folder unless
        // its name has the extension of a file.
        const bool folder = fs::is_directory(path, ignored) || !path.has_extension();
        error = file_system_failure(folder ? "Cannot open that folder." : "Cannot open that file.", e);
        return;
    } catch (const std::exception& e) {
        error = e.what();
        return;
    }
    begin_job();
    const Media m = job_media;
    const arcade::Files files = arcade_files;
    // The worker holds only what is its own, so that it may outlive the job.
    auto work = [progress = progress, data_dir = paths.data_dir, path, m, files]() -> std::string {
        try {
            if (m == Media::saturn)
                disc::import(path, data_dir / "disc", *progress);
            else if (m == Media::arcade)
                arcade::import(files, data_dir / "stv", *progress);
            else
                ps_disc::import(path, data_dir / "ps1-ilvo", *progress);
            return "";
        } catch (const fs::filesystem_error& e) {
            return copy_failure(e);
        } catch (const std::exception& e) {
            return e.what();
        }
    };
    job = std::async(std::launch::async, std::move(work));
}

bool Wizard::save_setup_choice(std::string_view key, std::string_view value) {
    if (preferences.get("setup", key, "") == value) return true;
    try {
        preferences.set("setup", key, value);
        preferences.save();
        return true;
    } catch (const std::exception& e) {
        preferences = Preferences(paths.data_dir / "settings.ini");
        error = e.what();
        return false;
    }
}

} // namespace setup
