// Play records: opening, ship marks and stamping of each player's 16-byte
// record, the clock time stamps and the statistics counters they feed.
#pragma once
#include "runtime/core/frame.h"

namespace p_mnk {
// Clears both records' flag bytes and the option-flags word.
void f_0600637A(SH2Context& ctx);
// r4 = BCD byte: r0 = seconds or minutes 0-59 / hours 0-23.
void f_0600639A(SH2Context& ctx);
void f_060063E0(SH2Context& ctx);
// r0 = the seconds since midnight of the current clock record.
void f_060064A0(SH2Context& ctx);
// r4 = player, r5 bit 0 = joins a game in progress, r6 = ship: opens the record.
void f_060064F4(SH2Context& ctx);
// Its body, for the routines that end by jumping into it, on their own timing.
void open_play_record(SH2Context& ctx, const Timing& tm);
// r4 = player, r5 = ship: ORs the ship into the record and counts it.
void f_060066C8(SH2Context& ctx);
// r4 = player, r5 = record: final score, score total, play time and counters.
void f_06006716(SH2Context& ctx);
} // namespace p_mnk
