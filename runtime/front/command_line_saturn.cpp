// The Saturn program's command-line texts and its "--clock" reading, which
// takes a fraction of a second for the SMPC clock.
#include <cstdio>

#include "runtime/devices/smpc.h"
#include "runtime/front/command_line.h"

const char kSaturnUsage[] = "usage: saturn --cue GAME.cue" OSTREL_USAGE_FIRST_LINE_TAIL OSTREL_USAGE_LINES_2_TO_4
    "             [--clock YYYY-MM-DDTHH:MM:SS[.fraction]]" OSTREL_USAGE_LINE_5_TAIL OSTREL_USAGE_LINES_6_ON;

const CommandLineEdition kCommandLine = {"saturn", kSaturnUsage, "--cue", "YYYY-MM-DDTHH:MM:SS[.fraction]",
                                         "saturn: --cue is required\n"};

i64 clock_seconds(const char* text) {
    int year, month, day, hour, minute, second, used = 0;
    if (std::sscanf(text, "%d-%d-%dT%d:%d:%d%n", &year, &month, &day, &hour, &minute, &second, &used) < 6)
        return -1;
    if (year < 1970 || month < 1 || month > 12) return -1;
    if (!smpc_set_clock_fraction(text + used)) return -1;
    return clock_seconds_of(year, month, day, hour, minute, second);
}
