// The poll window's length, which the clock sets and the bus bounds the
// master's bus time by.
#pragma once
#include "runtime/core/types.h"

constexpr u64 kPollTickNs = 400;     // one tick of a poll budget
constexpr u32 kFullPollWindow = 256; // ticks: no window is longer
