// The cabinet's real-time clock as the SMPC reads and sets it: the time last
// set, in SMPC layout, and the host second at which it was true.
#pragma once
#include "runtime/core/types.h"

struct CabinetClock {
    // Year hundreds, year units (BCD), weekday x 16 + month, day, hour,
    // minute, second (BCD). All zero holds no setting.
    u8 time[7];
    i64 set_at; // host seconds since 1970 at which time was true

    // The span the SMPC's four-digit year can show, 0000-01-01 00:00:00 to
    // 9999-12-31 23:59:59: a set_at outside it is no time the clock was ever
    // set at, and only a damaged or hostile record holds one.
    static constexpr i64 kEarliest = -62167219200;
    static constexpr i64 kLatest = 253402300799;
    static bool set_at_in_span(i64 at) { return at >= kEarliest && at <= kLatest; }

    // The current time in SMPC layout at out, or out untouched when the
    // record holds no valid setting.
    void read(u8* out, u64 now) const;

    // The clock file's 15 bytes: the 7 time bytes, then set_at as a signed
    // little-endian 64-bit number. from_file refuses a set_at outside the
    // span and leaves the record untouched then.
    bool from_file(const u8* bytes);
    void to_file(u8* bytes) const;
};
static_assert(sizeof(CabinetClock::time) + sizeof(CabinetClock::set_at) == 15);

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (month 1-12).
i64 days_from_civil(i64 year, i64 month, i64 day);
