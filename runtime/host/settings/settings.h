// The settings.ini model: sections of keys and value texts, checked against the
// built-in defaults when read and written back over the user's own text so that
// comments, order and unknown lines survive. Plain text only: no SDL, no
// runtime state, so the setup program can share it.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Settings {
public:
    using Section = std::map<std::string, std::string>;

    // Sections by byte-wise name order; each a map from key to value text.
    std::map<std::string, Section> values;
    // Each section's keys in the order of the default text.
    std::map<std::string, std::vector<std::string>> order;

    // Every known section and key, holding its default.
    Settings();

    static std::string_view default_text();
    // "gamepad" for a "gamepad GUID" section, otherwise the name itself.
    static std::string kind_of(std::string_view section);

    // Reads settings text into the model; one message per refused line.
    void read(std::string_view text, std::vector<std::string>& problems);

    // The value text, from the exact section or else its kind; empty when missing.
    std::string get(std::string_view section, std::string_view key) const;
    bool flag(std::string_view section, std::string_view key) const;
    // As atoi: the leading decimal digits, 0 without any.
    int number(std::string_view section, std::string_view key) const;
    bool has_section(std::string_view section) const;
    std::vector<std::string> keys(std::string_view section) const;
    // Creates a missing section as a copy of its kind first; never extends the key order.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // The new file text for a file that holds old_text.
    std::string write_over(std::string_view old_text) const;

private:
    friend const Settings& settings_defaults();
    struct FromText {};
    Settings(FromText, std::string_view text);
    const Section* find(std::string_view section) const;
    Section& section_for_write(std::string_view section);
};

// The built-in defaults, built once.
const Settings& settings_defaults();

// Without leading and trailing blanks, tabs, carriage returns and line feeds.
std::string trim(std::string_view text);

// The text with the first old default gamepad block replaced by the new layout.
std::string settings_upgrade(std::string_view text);
