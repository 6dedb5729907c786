#include "setup/preferences/preferences.h"

#include <stdexcept>
#include <utility>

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
    changes[std::string(section)][std::string(key)] = value;
    values[std::string(section)][std::string(key)] = value;
}

bool Preferences::online_enabled(std::string_view key) const {
    return get("online", key, "false") == "true";
}

void Preferences::save() {
    SettingsFile file = settings_load(path_to_utf8(path));
    // Writing the edits alone would drop every line of a file that exists
    // but could not be read.
    if (file.status == SettingsFile::unreadable)
        throw std::runtime_error(
            "Could not read your settings file, so it was left as it is. Check that settings.ini "
            "can be opened and try again.");

    std::map<std::string, Section> pending = changes;
    std::string text;
    std::string current;
    auto flush = [&] {
        auto it = pending.find(current);
        if (it == pending.end()) return;
        for (const auto& [key, value] : it->second)
            append_key(text, key, value);
        pending.erase(it);
    };
    for_each_line(file.text, [&](std::string_view raw) {
        std::string t = trim(raw);
        std::string name;
        std::string line(raw);
        if (header(t, name)) {
            flush();
            current = std::move(name);
        } else if (auto section = pending.find(current);
                   section != pending.end() && t.find('=') != std::string::npos) {
            std::string key = trim(std::string_view(t).substr(0, t.find('=')));
            if (auto edit = section->second.find(key); edit != section->second.end()) {
                line = key + " = " + edit->second;
                section->second.erase(edit);
            }
        }
        text += line;
        text += '\n';
    });
    flush();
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
    switch (settings_store_file(path_to_utf8(path), text)) {
    case SettingsStore::stored:
        return;
    case SettingsStore::not_written:
        throw std::runtime_error("Could not save your choices. Check the available storage and try again.");
    case SettingsStore::not_replaced:
        throw std::runtime_error(
            "Could not update your settings. Close any other copy of the game and try again.");
    }
}

} // namespace setup
