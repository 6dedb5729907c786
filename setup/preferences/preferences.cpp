#include "setup/preferences/preferences.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"
#include "runtime/host/settings/settings.h"
#include "runtime/host/settings/settings_file.h"

namespace setup {

namespace {

// Calls each(line) for every line of text cut at line feeds; a last line
// without a line feed counts, a final line feed adds no empty line.
template <class Each> void for_each_line(std::string_view text, Each each) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

// A trimmed "[name]" line of at least three bytes; the name is kept as
// written, blanks inside the brackets included.
bool header(std::string_view trimmed, std::string& name) {
    if (trimmed.size() < 3 || trimmed.front() != '[' || trimmed.back() != ']') return false;
    name = std::string(trimmed.substr(1, trimmed.size() - 2));
    return true;
}

bool key_line(std::string_view trimmed) {
    return !trimmed.empty() && trimmed[0] != ';' && trimmed[0] != '#' &&
           trimmed.find('=') != std::string_view::npos;
}

void append_key(std::string& text, const std::string& key, const std::string& value) {
    text += key;
    text += " = ";
    text += value;
    text += '\n';
}

} // namespace

std::string trim(std::string_view text) {
    return ::trim(text);
}

Preferences::Preferences(std::filesystem::path file) : path(std::move(file)) {
    SettingsFile read = settings_load(path_to_utf8(path));
    if (read.status != SettingsFile::loaded) return;
    std::string current;
    for_each_line(read.text, [&](std::string_view raw) {
        std::string t = trim(raw);
        if (header(t, current)) return;
        if (!key_line(t)) return;
        size_t eq = t.find('=');
        values[current][trim(std::string_view(t).substr(0, eq))] = trim(std::string_view(t).substr(eq + 1));
    });
}

std::string Preferences::get(std::string_view section, std::string_view key,
                             std::string_view fallback) const {
    auto s = values.find(std::string(section));
    if (s == values.end()) return std::string(fallback);
    auto k = s->second.find(std::string(key));
    return k == s->second.end() ? std::string(fallback) : k->second;
}

void Preferences::set(std::string_view section, std::string_view key, std::string_view value) {
    // The pages set every field they show on each save; a value the player
    // left alone is no edit, and writing it would undo what a running game
    // saved since this model was read. (A pending edit already holds it.)
    if (auto s = values.find(std::string(section)); s != values.end())
        if (auto k = s->second.find(std::string(key)); k != s->second.end() && k->second == value) return;
    changes[std::string(section)][std::string(key)] = value;
    values[std::string(section)][std::string(key)] = value;
}

bool Preferences::online_enabled(std::string_view key) const {
    return get("online", key, "false") == "true";
}

void Preferences::save() {
    // A running game saves the same file: without the lock both could read the
    // same text and the later rename would drop the other's edit.
    const FileLock lock = settings_lock(path_to_utf8(path));
    static bool noted = false;
    if (!lock.held() && !noted) {
        noted = true;
        std::fprintf(stderr, "settings: %s.lock cannot be had (%s), so settings are saved without it\n",
                     path_to_utf8(path).c_str(), lock.why().c_str());
    }
    SettingsFile file = settings_load(path_to_utf8(path));
    // Writing the edits alone would drop every line of a file that exists
    // but could not be read.
    if (file.status == SettingsFile::unreadable)
        throw std::runtime_error(
            "Could not read your settings file, so it was left as it is. Check that settings.ini "
            "can be opened and try again.");

    // Both readers, this one and the game's, take the last line of a key and
    // merge a section given twice, so an edit replaces the key's last line and
    // a new key closes the section's last copy.
    std::vector<std::string> lines;
    std::map<std::string, std::map<std::string, size_t>> last_line;
    std::map<std::string, size_t> section_end;
    std::string current;
    for_each_line(file.text, [&](std::string_view raw) {
        std::string t = trim(raw);
        std::string name;
        if (header(t, name)) {
            section_end[current] = lines.size();
            current = std::move(name);
        } else if (key_line(t)) {
            last_line[current][trim(std::string_view(t).substr(0, t.find('=')))] = lines.size();
        }
        lines.emplace_back(raw);
    });
    section_end[current] = lines.size();

    std::map<std::string, Section> pending = changes;
    for (auto& [name, keys] : last_line) {
        auto section = pending.find(name);
        if (section == pending.end()) continue;
        for (const auto& [key, at] : keys) {
            auto edit = section->second.find(key);
            if (edit == section->second.end()) continue;
            lines[at] = key + " = " + edit->second;
            section->second.erase(edit);
        }
    }
    std::map<size_t, std::string> additions;
    for (const auto& [name, at] : section_end) {
        auto section = pending.find(name);
        if (section == pending.end()) continue;
        for (const auto& [key, value] : section->second)
            append_key(additions[at], key, value);
        pending.erase(section);
    }
    std::string text;
    for (size_t i = 0; i <= lines.size(); i++) {
        if (auto block = additions.find(i); block != additions.end()) text += block->second;
        if (i == lines.size()) break;
        text += lines[i];
        text += '\n';
    }
    for (const auto& [name, keys] : pending) {
        if (keys.empty()) continue;
        text += "\n[" + name + "]\n";
        for (const auto& [key, value] : keys)
            append_key(text, key, value);
    }
    write_settings_file(path, text);
    changes.clear();
}

void write_settings_file(const std::filesystem::path& path, std::string_view text) {
    errno = 0;
    switch (settings_store_file(path_to_utf8(path), text)) {
    case SettingsStore::stored:
        return;
    case SettingsStore::not_written: {
        // The folder and the system's reason, which the sentence cannot know.
        const int reason = errno;
        throw std::runtime_error(
            "Could not save your choices. Check the available storage and try again. (in " +
            path_to_utf8(path.parent_path()) + ": " +
            (reason ? std::strerror(reason) : "the file could not be written") + ")");
    }
    case SettingsStore::not_replaced:
        throw std::runtime_error(
            "Could not update your settings. Close any other copy of the game and try again.");
    case SettingsStore::not_flushed:
        throw std::runtime_error("Your choices are saved: " + file_not_flushed(path_to_utf8(path)) + ".");
    }
}

} // namespace setup
