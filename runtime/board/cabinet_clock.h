// The cabinet's real-time clock as the SMPC reads and sets it: the time last
// set, in SMPC layout, and the host second at which it was true.
#pragma once
#include "runtime/core/types.h"

struct CabinetClock {
    // Year hundreds, year units (BCD), weekday x 16 + month, day, hour,
    // minute, second (BCD). All zero holds no setting.
    u8 time[7];
    i64 set_at; // host seconds since 1970 at which time was true

    // The current time in SMPC layout at out, or out untouched when the
    // record holds no valid setting.
    void read(u8* out, u64 now) const;
};
static_assert(sizeof(CabinetClock::time) + sizeof(CabinetClock::set_at) == 15);

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (month 1-12).
i64 days_from_civil(i64 year, i64 month, i64 day);
