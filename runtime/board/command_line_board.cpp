// The arcade program's command-line texts and its "--clock" reading: the
// cartridge in place of the disc, and no fraction of a second.
#include <cstdio>

#include "runtime/board/cabinet_clock.h"
#include "runtime/front/command_line.h"

namespace {
const char kStvUsage[] =
    "usage: saturn --cartridge cartridge.bin" OSTREL_USAGE_FIRST_LINE_TAIL OSTREL_USAGE_LINES_2_TO_4
    "             [--clock YYYY-MM-DDTHH:MM:SS]" OSTREL_USAGE_LINE_5_TAIL OSTREL_USAGE_LINES_6_ON;
}

const CommandLineEdition kCommandLine = {kStvUsage, "--cartridge", "--clock: YYYY-MM-DDTHH:MM:SS\n",
                                         "saturn: --cartridge is required\n"};

i64 clock_seconds(const char* text) {
    int year, month, day, hour, minute, second;
    if (std::sscanf(text, "%d-%d-%dT%d:%d:%d", &year, &month, &day, &hour, &minute, &second) < 6) return -1;
    if (year < 1970 || month < 1 || month > 12) return -1;
    const i64 seconds = clock_seconds_of(year, month, day, hour, minute, second);
    // A clock set past what it can show would write a clock file the next start refuses.
    return CabinetClock::set_at_in_span(seconds) ? seconds : -1;
}
