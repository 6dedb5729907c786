// The arcade program's command-line texts and its "--clock" reading: the
// cartridge in place of the disc, and no fraction of a second.
#include <cstdio>

#include "runtime/board/cabinet_clock.h"
#include "runtime/front/command_line.h"

namespace {
const char kStvUsage[] =
    "usage: saturn --cartridge cartridge.bin" OSTREL_USAGE_FIRST_LINE_TAIL OSTREL_USAGE_LINES_2_TO_4
    "             [--clock YYYY-MM-DDTHH:MM:SS]" OSTREL_USAGE_LINE_5_TAIL OSTREL_USAGE_LINES_6_ON;

// Digits only (no sign, no space), at most four of them, at p; p moves past them.
bool field(const char*& p, int& out) {
    int digits = 0;
    out = 0;
    for (; *p >= '0' && *p <= '9' && digits < 5; ++p, ++digits)
        out = out * 10 + (*p - '0');
    return digits > 0 && digits <= 4;
}

bool separator(const char*& p, char c) {
    return *p++ == c;
}

int days_in(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}
} // namespace

const CommandLineEdition kCommandLine = {"OstrelQuindleSTV", kStvUsage, "--cartridge", "YYYY-MM-DDTHH:MM:SS",
                                         "OstrelQuindleSTV: --cartridge is required\n"};

// The cabinet's clock shows a real date and time, so a field out of its range
// is refused rather than carried into the next one.
i64 clock_seconds(const char* text) {
    int year, month, day, hour, minute, second;
    const char* p = text;
    if (!field(p, year) || !separator(p, '-') || !field(p, month) || !separator(p, '-') || !field(p, day) ||
        !separator(p, 'T') || !field(p, hour) || !separator(p, ':') || !field(p, minute) ||
        !separator(p, ':') || !field(p, second))
        return -1;
    // A fraction of a second, which the Saturn program's form takes and passes
    // on to this one, is left out: the cabinet's clock counts whole seconds.
    if (*p == '.' && p[1] >= '0' && p[1] <= '9')
        for (++p; *p >= '0' && *p <= '9'; ++p) {
        }
    if (*p != '\0') return -1;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > days_in(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return -1;
    const i64 seconds = clock_seconds_of(year, month, day, hour, minute, second);
    // A clock set past what it can show would write a clock file the next start refuses.
    return CabinetClock::set_at_in_span(seconds) ? seconds : -1;
}
