// Achievements: trigger conditions evaluated against work RAM once a frame, a
// card when one triggers, and the record of first triggers in
// "achievements.json" beside the backup-memory file.
#pragma once
#include <map>
#include <string>

#include "runtime/core/types.h"

struct SH2Achievement {
    const char* id;
    const char* title;
    const char* description;
    i32 points;
    const char* trigger; // the condition in the engine's own syntax
};

// The program's table (empty in both game programs) and its title.
extern const SH2Achievement* const g_achievements;
extern const int g_nachievements;
extern const char g_game_title[];

// Resets the engine for a run and activates the table's triggers. Empty, or
// the message naming the first trigger the engine refused.
std::string achievements_start(const SH2Achievement* table, int count, const char* title);
// One evaluation step; the video clock calls it at every VBlank-in.
void achievements_frame();
// Cards go to fn instead of the on-screen notices; null puts the notices back.
void achievements_cards_for_tests(void (*fn)(const char* title, const char* text));

// The record file's text form.
namespace achievements_record {
constexpr const char* kFormat = "vessner-achievements/1";
// A JSON string literal: control bytes as \u00XX, quote and backslash escaped.
std::string json_string(const std::string& s);
// Reads a record: false when it is not one (no or another "format", bad
// syntax, text after the end). unlocked gets the id-to-time pairs.
bool parse(const std::string& text, std::map<std::string, std::string>& unlocked);
// The canonical text of a record.
std::string text(const SH2Achievement* table, int count, const std::string& product,
                 const std::string& version, const std::string& title,
                 const std::map<std::string, std::string>& unlocked);
} // namespace achievements_record
