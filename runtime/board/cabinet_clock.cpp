/*
 * Keeps the cabinet's time as a setting plus the host second it was made, and derives the current
 * time from that pair on each read. read turns the stored date into a day count, adds the seconds
 * elapsed since set_at and splits the sum back into calendar fields. The file methods carry the
 * same pair as bytes.
 */
#include "runtime/board/cabinet_clock.h"

#include <cstring>

namespace {

u32 from_bcd(u8 v) {
    return u32(v >> 4) * 10 + (v & 15);
}
u8 to_bcd(u32 v) {
    return u8((v / 10 % 10) << 4 | v % 10);
}

bool leap(i64 y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int month_length(i64 year, u32 month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

// Rounds down where plain division rounds toward zero: the second before 1970, t = -1, must give
// day -1 and second 86399, not day 0.
i64 floor_div(i64 a, i64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

struct Civil {
    i64 year;
    u32 month, day;
};

// Inverse of days_from_civil. Years run from March so that the leap day comes last: day 0 gives
// doy 306 and mp 10, hence January 1 of 1969 + 1.
Civil civil_from_days(i64 z) {
    z += 719468;
    i64 era = floor_div(z, 146097);
    i64 doe = z - era * 146097;
    i64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    i64 y = yoe + era * 400;
    i64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    i64 mp = (5 * doy + 2) / 153;
    u32 d = u32(doy - (153 * mp + 2) / 5 + 1);
    u32 m = u32(mp < 10 ? mp + 3 : mp - 9);
    return {m <= 2 ? y + 1 : y, m, d};
}

} // namespace

i64 days_from_civil(i64 year, i64 month, i64 day) {
    i64 y = month <= 2 ? year - 1 : year;
    i64 era = floor_div(y, 400);
    i64 yoe = y - era * 400;
    i64 mp = month > 2 ? month - 3 : month + 9;
    i64 doy = (153 * mp + 2) / 5 + day - 1;
    i64 doe = 365 * yoe + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CabinetClock::read(u8* out, u64 now) const {
    i64 year = i64(from_bcd(time[0])) * 100 + from_bcd(time[1]);
    u32 month = time[2] & 15, day = from_bcd(time[3]);
    // The month is tested first because month_length indexes its table with it; an all-zero record
    // stops here.
    if (month < 1 || month > 12 || day < 1 || int(day) > month_length(year, month)) return;
    // Both bounds keep now minus set_at far from 64-bit overflow.
    if (now > u64(kLatest) || !set_at_in_span(set_at)) return;
    i64 set_day = days_from_civil(year, month, day);
    i64 t = set_day * 86400 + i64(from_bcd(time[4])) * 3600 + i64(from_bcd(time[5])) * 60 +
            from_bcd(time[6]) + (i64(now) - set_at);
    i64 day_number = floor_div(t, 86400);
    i64 second_of_day = t - day_number * 86400;
    Civil c = civil_from_days(day_number);
    if (c.year < 0 || c.year >= 10000) return;
    // The weekday is carried forward from the stored one, not computed from the date.
    i64 weekday = ((i64(time[2] >> 4) + day_number - set_day) % 7 + 7) % 7;
    out[0] = to_bcd(u32(c.year / 100));
    out[1] = to_bcd(u32(c.year % 100));
    // The month stays binary: weekday 6 in December gives 0x6C.
    out[2] = u8(weekday << 4 | c.month);
    out[3] = to_bcd(c.day);
    out[4] = to_bcd(u32(second_of_day / 3600));
    out[5] = to_bcd(u32(second_of_day / 60 % 60));
    out[6] = to_bcd(u32(second_of_day % 60));
}

bool CabinetClock::from_file(const u8* bytes) {
    i64 at = 0;
    // Assembled unsigned, so the top byte can carry the sign of a setting before 1970.
    for (int i = 0; i < 8; i++)
        at = i64(u64(at) | u64(bytes[7 + i]) << (8 * i));
    if (!set_at_in_span(at)) return false;
    std::memcpy(time, bytes, 7);
    set_at = at;
    return true;
}

void CabinetClock::to_file(u8* bytes) const {
    std::memcpy(bytes, time, 7);
    for (int i = 0; i < 8; i++)
        bytes[7 + i] = u8(u64(set_at) >> (8 * i));
}
