// What the save-state control and the safe point share. Everything here is
// the main thread's, except writer_busy and the writer's report, which the
// writer thread hands back.
#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/types.h"

namespace state_ctl {

inline constexpr u64 kNever = ~u64(0);

extern bool states_enabled;
extern u64 state_at_vblank;
extern u64 rewind_from;
extern u64 rewind_at;
extern u64 next_timed_write; // steady clock, ns
extern bool write_wanted;
extern std::atomic<bool> writer_busy;
extern std::thread writer_thread;
extern const char* stop_reason;
extern u64 stop_deadline;
// A stop asked for on the slave, which the master's next poll asks for again.
extern const char* slave_stop;
extern const std::vector<u8>* state_source;
// state_source is known to read whole on this machine (a kept frame or the
// test hook's state, dumped in this run, or a slot tried just now): it loads
// without the copy of the machine that puts a damaged dump's parts back.
extern bool source_read_whole;
extern std::vector<u8> rewind_hook_state;

// The writer's log line, written before it clears writer_busy and logged by the
// main thread, which owns the clock that log lines carry.
extern std::string writer_report;

// The safe point's timed write: dumps now and hands the bytes to a new writer.
void start_write();
// Logs the last writer's line once it has finished.
void report_writer();
// How many frames are kept now.
size_t kept_count();
// Back to the start of a run: no options, no writer, nothing kept (tests).
void reset();

} // namespace state_ctl
