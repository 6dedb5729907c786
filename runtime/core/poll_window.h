// The poll window's length, which the clock sets and the bus bounds the
// master's bus time by.
#pragma once
#include "runtime/core/types.h"

constexpr u64 kPollTickNs = 400;     // one tick of a poll budget
constexpr u32 kFullPollWindow = 256; // ticks: no window is longer

// The highest master budget at which a write made with the clock at now may
// come at or after the bus time from. The master's bus time is now plus the
// ticks its budget has used of a window no longer than a full one (now
// itself for a budget outside a window), so a budget b may reach from where
// now + kPollTickNs * (kFullPollWindow - b) >= from.
constexpr i32 budget_reaching(u64 now, u64 from) {
    if (from <= now) return INT32_MAX;
    const u64 ticks = (from - now + kPollTickNs - 1) / kPollTickNs;
    return ticks >= kFullPollWindow + u64(INT32_MAX) ? INT32_MIN : i32(i64(kFullPollWindow) - i64(ticks));
}
