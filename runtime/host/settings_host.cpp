#include "runtime/host/settings_host.h"

#include <filesystem>

#include "runtime/core/data_dir.h"
#include "runtime/core/files/files.h"
#include "runtime/core/log.h"
#include "runtime/host/bindings.h"
#include "runtime/host/settings/settings_file.h"

namespace {

struct HostSettings {
    Settings model;
    // The model as the file last agreed with it (loaded or saved): saving
    // writes only the keys that differ from it, the ones this process changed.
    Settings saved;
    std::string path;
    // The file exists but could not be read; replacing it would lose the
    // user's text for the defaults, so it is left alone.
    bool kept = false;
    bool lock_noted = false;
};

HostSettings& host() {
    static HostSettings state;
    return state;
}

std::string default_path() {
    std::filesystem::path folder = std::filesystem::path(sat_data_dir());
    if (folder.empty()) return {};
    return (folder / "vessner" / "settings.ini").string();
}

// The setup program saves the same file while a game runs: without the lock
// both could read the same text and the later rename would drop the other's edit.
void note_unheld(HostSettings& h, const FileLock& lock) {
    if (lock.held() || h.lock_noted) return;
    h.lock_noted = true;
    sat_note("settings: %s.lock cannot be had (%s), so settings are saved without it", h.path.c_str(),
             lock.why().c_str());
}

// The text at the settings file's place; a folder that took the new file but
// could not be flushed is noted, the text being in place all the same.
bool store(const HostSettings& h, std::string_view text) {
    std::string unflushed;
    if (!settings_store(h.path, text, &unflushed)) return false;
    if (!unflushed.empty()) sat_note("settings: %s", unflushed.c_str());
    return true;
}

void load(HostSettings& h) {
    const FileLock lock = settings_lock(h.path);
    note_unheld(h, lock);
    SettingsFile file = settings_load(h.path);
    if (file.status == SettingsFile::unreadable) {
        h.kept = true;
        sat_note("settings: %s cannot be read (%s), so the defaults are used and the file is kept as it is",
                 h.path.c_str(), file.why.c_str());
        return;
    }
    if (file.status == SettingsFile::missing) {
        if (store(h, Settings::default_text()))
            sat_note("settings: %s, written with the defaults", h.path.c_str());
        else
            sat_note("settings: cannot write %s (the defaults)", h.path.c_str());
        return;
    }
    std::string text = settings_upgrade(file.text);
    if (text != file.text && store(h, text))
        sat_note("settings: %s, the gamepad's default layout updated", h.path.c_str());
    std::vector<std::string> problems;
    h.model.read(text, problems);
    h.saved = h.model;
    sat_note("settings: %s", h.path.c_str());
    for (const std::string& problem : problems) sat_note("%s, so its default", problem.c_str());
}

}  // namespace

Settings& host_settings() { return host().model; }

const std::string& host_settings_path() { return host().path; }

void host_settings_start(const std::string& option) {
    HostSettings& h = host();
    h.model = Settings();
    h.saved = h.model;
    h.kept = false;
    h.lock_noted = false;
    h.path = option == "-" ? std::string() : option.empty() ? default_path() : option;
    // The game's own folder: what saves killed in an earlier run left there.
    if (!h.path.empty()) file_clear_leftovers(std::filesystem::path(h.path).parent_path().string());
    if (!h.path.empty()) load(h);
    bind_keyboard();
}

bool host_settings_save() {
    HostSettings& h = host();
    if (h.path.empty()) return true;
    if (h.kept) {
        sat_note("settings: %s was not read, so it is not written over", h.path.c_str());
        return false;
    }
    // The setup program edits the same file while a game runs: the file is
    // read as it is now and only this process's own changes go over it.
    const FileLock lock = settings_lock(h.path);
    note_unheld(h, lock);
    SettingsFile file = settings_load(h.path);
    if (file.status == SettingsFile::unreadable) {
        sat_note("settings: %s cannot be read (%s), so it is not written over", h.path.c_str(),
                 file.why.c_str());
        return false;
    }
    std::string now =
        file.status == SettingsFile::loaded ? std::move(file.text) : std::string(Settings::default_text());
    Settings merged;
    std::vector<std::string> problems;
    merged.read(now, problems);
    for (const auto& [section, keys] : h.model.values)
        for (const auto& [key, value] : keys)
            if (value != h.saved.get(section, key)) merged.set(section, key, value);
    std::string text = merged.write_over(now);
    if (!store(h, text)) {
        sat_note("settings: cannot write %s", h.path.c_str());
        return false;
    }
    h.saved = h.model;
    return true;
}

Settings settings_for_headless(const std::string& option) {
    Settings model;
    if (option.empty() || option == "-") return model;
    SettingsFile file = settings_load(option);
    std::vector<std::string> problems;
    if (file.status == SettingsFile::loaded) model.read(file.text, problems);
    return model;
}
