// The vocabulary of settings.ini: the built-in default text, the words and the
// number ranges that keys accept, and the tables that turn accepted words into
// modes and menu labels. Plain text and tables only, so the setup program can
// share it.
#pragma once
#include <string_view>

// The default text: written as it stands when the file is missing, and the
// definition of every section and key the file may hold.
std::string_view settings_default_text();

// Looked up by key name alone, whatever the section.
struct SettingChoice {
    const char* key;
    const char* words[4];  // unused entries are null
};
struct SettingRange {
    const char* key;
    long lowest;  // both bounds included
    long highest;
};

inline constexpr SettingChoice kChoices[] = {
    {"crt_filter", {"off", "lottes-fast", "royale", nullptr}},
    {"picture_scale", {"tv", "integer-4x3", "integer", nullptr}},
    {"vsync", {"off", "on", "adaptive", nullptr}},
    {"reflex", {"off", "on", "boost", nullptr}},
    {"language", {"japanese", "english", nullptr, nullptr}},
    {"rank_hud", {"off", "number", "graph", "both"}},
    {"controls", {"auto", "on", "off", nullptr}},
    {"style", {"western", "japanese", nullptr, nullptr}},
};

inline constexpr SettingRange kRanges[] = {
    {"save_slot", 0, 99}, {"scale", 1, 8},  {"size", 50, 200}, {"volume", 0, 100},
    {"stick", 5, 95},     {"trigger", 5, 95}, {"multitap", 0, 2},
};

// The row for a key, or null.
const SettingChoice* settings_choice(std::string_view key);
const SettingRange* settings_range(std::string_view key);

// Accepted words in table order (index = mode) and their labels.
inline constexpr const char* crt_values[] = {"off", "lottes-fast", "royale"};
inline constexpr const char* crt_names[] = {"Off", "Lottes", "Royale"};
inline constexpr const char* vsync_values[] = {"off", "on", "adaptive"};
inline constexpr const char* vsync_names[] = {"Off", "On", "Adaptive"};
inline constexpr const char* rank_values[] = {"off", "number", "graph", "both"};
inline constexpr const char* rank_names[] = {"Off", "Number", "Graph", "Both"};
inline constexpr const char* reflex_names[] = {"Off", "On", "Boost"};

namespace ostrel_picture {
inline constexpr const char* values[] = {"tv", "integer-4x3", "integer"};
inline constexpr const char* names[] = {"4:3 Fit", "4:3 Integer", "Square Pixels"};
}  // namespace ostrel_picture

namespace ostrel_window {
inline constexpr const char* names[] = {"Windowed", "Borderless", "Full screen"};
}  // namespace ostrel_window
