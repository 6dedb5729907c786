// "--help" of the game programs: asked for anywhere among the words a person
// typed, it is answered on standard output before any data is looked for.
#pragma once

// Whether argv[1..argc-1] hold "--help" before any "--return-game", behind
// which the words belong to the other edition.
bool ostrel_help_asked(int argc, char** argv);

// The program's own lines (its name and the options its entry reads, each
// line ended by a line feed), then every option of a run, on standard output;
// returns 0, or 2 when standard output could not take it.
int ostrel_print_help(const char* entry_lines);

// The entry lines' last words in both programs: the game data setup imports
// is not where they look without an option naming it.
#define OSTREL_HELP_SETUP_DATA(OPTION, FILE)                                                                 \
    "Setup keeps the game data it imports in its own folder (SDL's preference folder, by default\n"          \
    "~/.local/share/Ostrel Quindle/Rarazede) and plays it from its Play page; to play it here,\n"            \
    "pass " OPTION " with " FILE " in that folder.\n"
