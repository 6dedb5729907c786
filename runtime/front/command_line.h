// The saturn command line: every option fills a field of SaturnConfig.
#pragma once
#include "runtime/core/config.h"
#include "runtime/core/types.h"

// Reads argv[1..argc-1] into config; returns 0, or 2 after printing the error
// on standard error. "--launcher" sets launcher; fields no option names keep
// their values, so a second call adds to the first.
int parse_args(SaturnConfig& config, bool& launcher, int argc, char** argv);

// Seconds since 1970 (UTC) of a "--clock" text, or -1 when it is not a valid
// clock; a valid text also sets the SMPC clock's fraction of a second.
i64 clock_seconds(const char* text);

// Seconds since 1970 of a civil date and time (year from 1970, month 1-12);
// day, hour, minute and second are not range-checked.
i64 clock_seconds_of(int year, int month, int day, int hour, int minute, int second);

// The program's own command-line texts: its usage, the option that names its
// medium, and the messages for a bad "--clock" and a missing medium.
struct CommandLineEdition {
    const char* usage;
    const char* image_option;
    const char* clock_message;
    const char* image_required;
};
extern const CommandLineEdition kCommandLine;

extern const char kSaturnUsage[];
