// The saturn command line: every option fills a field of SaturnConfig.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/types.h"

// Reads argv[1..argc-1] into config; returns 0, or 2 after printing the error
// on standard error. "--launcher" sets launcher; fields no option names keep
// their values, so a second call adds to the first.
int parse_args(SaturnConfig& config, bool& launcher, int argc, char** argv);

// Reads the words as parse_args does, into a record of its own, setting no
// hook and leaving the standard streams in place; the same 0 or 2 and the
// same message. Then checks the "--state-in" file as the run will, unless the
// launcher's window comes first.
int check_args(int argc, char** argv);

// Whether the run a whole command line gives can load its "--state-in" file,
// so that one it cannot is told in one line before the machine starts: 0, or
// 2 after the line.
int check_state_file(const SaturnConfig& config);

// The descriptor an "--agent" value names, read as the command line reads it:
// a whole decimal number from -1, a sign allowed. False for any other text.
bool agent_value(std::string_view value, i32& descriptor);
// The refusal's line for the descriptor an "--agent" value names (empty when
// the run can take it): one that is not open, or one the program opened itself.
std::string agent_descriptor_problem(i32 descriptor, const std::string& value);

// Every refusal of a command line is one line that begins with the program's
// name: prints "NAME: line" on standard error and returns 2.
int command_line_refuse(const std::string& line);

// Every option that takes a value; any_value is set for those the command line
// takes whatever they hold (the run looks at them itself, with a message of its
// own before the machine starts).
struct CommandLineOption {
    const char* name;
    bool any_value;
};
std::vector<CommandLineOption> command_line_options();

// Seconds since 1970 (UTC) of a "--clock" text, or -1 when it is not a valid
// clock; a valid text also sets the SMPC clock's fraction of a second.
i64 clock_seconds(const char* text);

// Seconds since 1970 of a civil date and time (year from 1970, month 1-12);
// day, hour, minute and second are not range-checked.
i64 clock_seconds_of(int year, int month, int day, int hour, int minute, int second);

// The program's own command-line texts: the name its lines begin with, its
// usage, the option that names its medium, the form of a "--clock" value and
// the message for a missing medium.
struct CommandLineEdition {
    const char* name;
    const char* usage;
    const char* image_option;
    const char* clock_form;
    const char* image_required;
};
extern const CommandLineEdition kCommandLine;

extern const char kSaturnUsage[];

// The usage text's lines that both programs show alike; each program puts its
// own first option and its own "--clock" form in front of them.
// clang-format off
#define OSTREL_USAGE_FIRST_LINE_TAIL " [--out DIR] [--headless] [--fullscreen] [--scale N] [--settings FILE]\n"
#define OSTREL_USAGE_LINES_2_TO_4 \
    "             [--vblanks N] [--starts N] [--trace] [--realtime] [--accurate-drive] [--input VBLANK:BUTTONS,...|@FILE]\n" \
    "             [--record-input FILE] [--resume N] [--shot N,...] [--dump N,...] [--peek ADDR[:WORDS],...] [--watch LO:HI]\n" \
    "             [--wav FILE] [--hook ADDR:rN=VALUE ...] [--tasks SETJMP:LONGJMP] [--multitap N]\n"
#define OSTREL_USAGE_LINE_5_TAIL " [--agent FD] [--write VBLANK:ADDR=HEX,...] [--video FILE]\n"
#define OSTREL_USAGE_LINES_6_ON \
    "             [--save FILE|-] [--coverage FILE] [--checkpoint SECONDS] [--log FILE]\n" \
    "             [--state-in FILE] [--state-out FILE] [--state-every SECONDS] [--state-at VBLANK] [--rewind FROM:AT]\n" \
    "             [--progress FILE --progress-keep ADDR:BYTES,...] [--after FILE] [--launcher [--options FILE]]\n" \
    "             [--cheat MODULE:ADDR=HEX|MODULE:ADDR|=HEX,...] [--modem line|session|netband=SPEC|dial=HOST:PORT[,listen=PORT]]\n" \
    "             [--session URL [--steer SCRIPT] [--steer-again PROGRAM:SCRIPT [--steer-again-saved SAVE:SCRIPT]]] " \
    "[--line-in FILE] [--sync N [--sync-pads N] [--sync-delay FRAMES] [--sync-ahead FRAMES]] [--session-lag MS] " \
    "[--other-disc CUE --from-other PATH=OTHERPATH,... --track-from-other N,...]\n"
// clang-format on
