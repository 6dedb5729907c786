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
