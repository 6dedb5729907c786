// The master SH-2's instruction-issue timing model. Recompiled combat code
// reports each instruction before it takes effect (step) and retires it after
// (commit); the model keeps the pipeline, the 4-way cache and the bus in SH-2
// cycles and turns them into issue units for the poll budget, 55 units per 42
// cycles, 15 units to a 400-ns tick.
//
// Exceptions: a control-flow exception (ProgramStart, TaskUnwind, StateRewind,
// RunStop) can leave timed code between step and commit. Whoever catches one
// and carries on running code (the dispatch loop) calls abandon() first, or
// the model stays "retiring" and sh2_poll never delivers an SCU interrupt again.
#pragma once
#include "runtime/core/sh2.h"
#include "runtime/core/types.h"

class State;

namespace sh2_issue {

// All cycles count from 0 after reset; the saved layout is serialize_pipeline's.
struct TimingState {
    u64 issue_cycle;           // I: the next instruction issues here
    u64 execute_cycle;         // E: the memory stage is free (loads, multiplies, divider waits)
    u64 write_cycle;           // F: the write buffer is free
    u64 bus_cycle;             // B: the bus is free
    u64 register_ready[16];    // R0-R15 may be used from here
    u64 sdram_cycle;           // W: high work RAM accepts the next access after a write
    u64 multiplier_cycle;      // M
    u64 divider_cycle;         // D: the DIVU result is ready
    u64 last_bus_cycle;        // LB: end of the last bus access; all ones after reset
    u32 last_bus_address;      // LA: 27 bits
    u8 last_bus_read;          // LR
    u32 cache_tags[64][4];     // per set, way 0 most recently used; (address >> 10) + 1, 0 empty
    u64 committed_cycle;       // C: issue cycle at the last commit
    u32 unit_remainder;        // 0-41, carried between commits
    u32 resume_pc;             // where execution resumes after the instruction being timed
    u32 interrupt_return_pc;   // where an interrupt entered through Interrupt returns
    u8 skip_interrupt_check;   // the previous instruction changed SR

    // Saves or loads everything up to interrupt_return_pc (1241 bytes); the
    // "clock" part writes skip_interrupt_check itself after it. A load from a
    // part that ends right here (older, without the model) changes nothing, so
    // the model stays as its reset left it; a part that ends inside the model
    // fails with "a part is shorter than this build reads".
    void serialize_pipeline(State& s);
};

extern TimingState master;

void step(SH2Context& ctx, u16 opcode, u32 next, u32 target);
// step and then commit, for an instruction reported in one step.
void step_commit(SH2Context& ctx, u16 opcode, u32 next, u32 target);
// step and step_commit for the words at first..last (inclusive) as they stand
// in the image, each with its address + 4 and its branch target, a delayed
// branch with its slot under one commit: issue() in frame_timing.h.
void issue_words(SH2Context& ctx, u32 first, u32 last);
// The board's instruction fetch through the cache (the Saturn's step prices
// fetches by their issue slot alone): forced for a branch target.
void fetch(u32 address, bool forced);
void commit(SH2Context& ctx);
void reset();
// Drops the instruction in flight (retiring, sr_changed, exception_address);
// the cycles it took stay and are charged at the next commit.
void abandon();

TimingState* timing_state();
bool retiring();
u32 exception_address();
u32 interrupt_return_pc();

// Where step delivers pending SCU interrupts at an instruction boundary. The
// Saturn program's check is the default; the arcade board puts its own here.
using InterruptCheck = void (*)(SH2Context&);
extern InterruptCheck interrupt_check;

// The program's interrupt delivery enters its handlers through Interrupt and,
// in combat, returns to the interrupted instruction rather than a marker.
extern const bool kTimedInterruptEntry;

// An interrupt entered inside timed code: prices the exception entry (SR and
// PC pushed, vector read) and makes RTE's target the interrupted instruction.
class Interrupt {
  public:
    Interrupt(const SH2Context& ctx, u32 vector, u32 handler);
    ~Interrupt();
    Interrupt(const Interrupt&) = delete;
    Interrupt& operator=(const Interrupt&) = delete;

  private:
    u32 saved_return_pc_;
};

}  // namespace sh2_issue
