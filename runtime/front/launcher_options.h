// The launcher's start options: the options file that describes them and the
// ".chosen" file that remembers the last start.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct StartOption {
    std::string name;
    bool toggle = false;
    // (label, words) in file order; a toggle holds exactly one, labelled with its name.
    std::vector<std::pair<std::string, std::string>> items;
    int chosen = 0; // a choice's entry, or 1 for a checked toggle
};

// Splits at single TABs: two in a row give an empty field, a trailing TAB no
// further field, an empty line none.
std::vector<std::string> fields(const std::string& line);

// The options of an options file text. Words that are not start options the
// launcher offers are dropped with a note, so a hand-edited file cannot turn on
// logging, recording or file output.
std::vector<StartOption> parse_start_options(const std::string& text);
// The same from a file; no options when it cannot be read.
std::vector<StartOption> read_start_options(const std::string& path);

// Applies a ".chosen" file's text to the options.
void apply_chosen(std::vector<StartOption>& options, const std::string& text);
void read_chosen(std::vector<StartOption>& options, const std::string& path);

// The ".chosen" text for the options as chosen now.
std::string chosen_text(const std::vector<StartOption>& options);
// The command-line words of the options as chosen now, in option order.
std::vector<std::string> chosen_words(const std::vector<StartOption>& options);

// The words (a space-separated command line) that are start options the
// launcher offers, with their values; the others are appended to refused.
std::string allowed_words(const std::string& words, std::vector<std::string>& refused);
