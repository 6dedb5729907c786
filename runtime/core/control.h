// Control-flow exceptions thrown through recompiled code and caught by the machine loop.
#pragma once
#include "runtime/core/types.h"

// A game task switch restarts the current fiber's loop at pc.
struct TaskUnwind {
    u32 pc;
};
// A save state was chosen to go back to; the loop loads it and restarts.
struct StateRewind {};
// A new program starts at pc; the loop restarts there on a fresh host stack.
struct ProgramStart {
    u32 pc;
};
// The run ends (sat_stop, the VBlank limit, quitting).
struct RunStop {};
// The slave CPU is reset; its loop restarts at its entry.
struct SlaveReset {};
