// Timing switches shared by the runtime and the recompiled game. The flags are
// bytes that the game's code and save states treat as 0 or 1; recompiled code
// compares them with 1. combat_active and pending_issue_units are cleared by the
// master's on-chip reset and kept in the "clock" save-state part.
#pragma once
#include "runtime/core/types.h"

namespace ostrel_timing {
extern u8 combat_active;        // stage play with slowdown: the master's work is counted in issue units
extern u8 fast_combat;          // stage play without slowdown: one tick per 15 branches
extern u8 no_slowdown;          // the setting, read by the game-state dispatcher
extern u8 issuing_combat_work;  // combat work timed instruction by instruction
extern u32 pending_issue_units; // issue units not yet turned into ticks (0-14); branches in fast combat
}  // namespace ostrel_timing

namespace p_mnk {
extern u8 saturn_load_timing;  // drive/load timing on
}
