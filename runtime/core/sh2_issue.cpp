// The master's timing model beside the issue stage (each program has its own
// step): commit turns the cycles into issue units and poll ticks.
#include "runtime/core/sh2_issue.h"

#include <algorithm>
#include <cstring>

#include "runtime/core/frame.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2_issue_pipeline.h"
#include "runtime/core/sh2_issue_table.h"
#include "runtime/core/state.h"

namespace sh2_issue {

// Holds the one timing model of the master CPU and the calls that close, clear or save it. An
// instruction's cycles gather in master, commit charges the stretch since the last commit as units
// and ticks, and retire ends the instruction. What belongs to the instruction in flight sits apart
// in flight, so abandon can drop it without losing cycles.
TimingState master;
InterruptCheck interrupt_check = saturn_check_combat_interrupt;

namespace detail {
InFlight flight;
}
using detail::flight;
using detail::in_combat;

namespace detail {
// The leftover is stored before the ticks run: n = 32 leaves 2 and ticks twice.
[[gnu::noinline]] void charge_and_retire(SH2Context& ctx, u64 n) {
    ostrel_timing::pending_issue_units = u32(n % 15);
    for (u64 k = n / 15; k > 0; k--) tick(ctx);
    retire();
}
}  // namespace detail
using detail::retire;

void commit(SH2Context& ctx) { detail::commit(ctx, master); }

void reference::commit(SH2Context& ctx) {
    TimingState& s = master;
    const u64 cycles = s.issue_cycle > s.committed_cycle ? s.issue_cycle - s.committed_cycle : 0;
    s.committed_cycle = s.issue_cycle;
    const u64 t = kUnitsPer * cycles + s.unit_remainder;
    s.unit_remainder = u32(t % kCyclesPer);
    // Outside combat the units are dropped, though committed_cycle and the remainder still move
    // on, so no backlog is charged later. In combat, 3 cycles with remainder 0 make 165 / 42 = 3
    // units, 39 carried; with 13 pending that is 16, one tick and 1 left.
    if (in_combat(ctx)) {
        const u64 n = ostrel_timing::pending_issue_units + t / kCyclesPer;
        ostrel_timing::pending_issue_units = u32(n % 15);
        for (u64 k = n / 15; k > 0; k--) tick(ctx);
    }
    retire();
}

void reset() {
    std::memset(&master, 0, sizeof master);
    // Zero would match a first access at cycle 0 and could add a turnaround cycle.
    master.last_bus_cycle = ~u64(0);
    flight = {};
}

void abandon() {
    flight = {};
    // A routine left by the exception never reports; a loaded state's own
    // routines enter afresh.
    timing_estimate::pending = nullptr;
    timing_estimate::drop_stretches();
}

TimingState* timing_state() { return &master; }
bool retiring() { return flight.retiring != 0; }
u32 exception_address() { return flight.exception_address; }
u32 interrupt_return_pc() { return master.interrupt_return_pc; }

// Putting the outer value back lets nested interrupts unwind in order, also when an exception
// leaves the scope.
Interrupt::~Interrupt() { master.interrupt_return_pc = saved_return_pc_; }

void TimingState::serialize_pipeline(State& s) {
    if (s.at_end()) return;
    s(issue_cycle);
    s(execute_cycle);
    s(write_cycle);
    s(bus_cycle);
    s(register_ready);
    s(sdram_cycle);
    s(multiplier_cycle);
    s(divider_cycle);
    s(last_bus_cycle);
    s(last_bus_address);
    s(last_bus_read);
    s(cache_tags);
    s(committed_cycle);
    s(unit_remainder);
    s(resume_pc);
    s(interrupt_return_pc);
}

}  // namespace sh2_issue
