// The setup program's view of settings.ini: sections of keys and values, with
// no knowledge of what they mean. Saving merges the edits into the file as it
// is on disk at that moment, so every line the setup does not change comes
// back byte for byte.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace setup {

class Preferences {
  public:
    using Section = std::map<std::string, std::string>;

    // What the file held when the model was built, plus every value set since.
    std::map<std::string, Section> values;
    // The values set since the last successful save.
    std::map<std::string, Section> changes;
    std::filesystem::path path;

    // A missing or unreadable file gives an empty model.
    explicit Preferences(std::filesystem::path file);

    // The stored value, or fallback when the section or key is absent.
    std::string get(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Setting the value the model already holds records no edit.
    void set(std::string_view section, std::string_view key, std::string_view value);
    // Raises a runtime error with a message for the player; changes stay
    // pending then, for the next save.
    void save();
    // Whether [online] key reads exactly "true".
    bool online_enabled(std::string_view key) const;
};

// Replaces the file's whole content through a temporary file and a rename;
// the target is untouched when this raises.
void write_settings_file(const std::filesystem::path& path, std::string_view text);

// Without leading and trailing spaces, tabs, line feeds and carriage returns.
std::string trim(std::string_view text);

} // namespace setup
