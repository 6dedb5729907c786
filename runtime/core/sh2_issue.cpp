// Issue stage of the master's timing model: step prices one instruction by its
// descriptor, commit turns the cycles into issue units and poll ticks.
#include "runtime/core/sh2_issue.h"

#include <algorithm>
#include <cstring>

#include "runtime/core/frame.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2_issue_pipeline.h"
#include "runtime/core/sh2_issue_table.h"
#include "runtime/core/state.h"
#include "runtime/core/timing.h"

namespace sh2_issue {

TimingState master;
InterruptCheck interrupt_check = saturn_check_combat_interrupt;

namespace {
// The instruction in flight; not part of the saved model.
struct InFlight {
    u8 retiring;           // from the first step of an instruction to its commit
    u8 sr_changed;         // the instruction changes SR
    u32 exception_address; // the instruction whose step checks interrupts
};
InFlight g_flight;

// A 32-bit fetch starts at every address that is a multiple of 4 and waits for
// the memory stage; the second instruction of the pair issues a cycle later.
inline void fetch(TimingState& s, u32 next) {
    if (next & 2) s.issue_cycle += 1;
    else s.issue_cycle = std::max(s.issue_cycle, s.execute_cycle) + 1;
}

inline u32 operand(const SH2Context& ctx, u8 reg) {
    if (reg < 16) return ctx.r[reg];
    return reg == kGbr ? ctx.gbr : 0;
}

inline bool in_combat(const SH2Context& ctx) { return ostrel_timing::combat_active == 1 && ctx.cpu == 0; }

void first_step(SH2Context& ctx, u32 next) {
    TimingState& s = master;
    bool skip = s.skip_interrupt_check;
    s.skip_interrupt_check = 0;
    s.resume_pc = next - 4;
    if (!skip) {
        u32 previous = g_flight.exception_address;
        g_flight.exception_address = next - 4;
        interrupt_check(ctx);
        g_flight.exception_address = previous;
    }
    g_flight.retiring = 1;
}
}  // namespace

void step(SH2Context& ctx, u16 op, u32 next, u32 target) {
    if (!g_flight.retiring) first_step(ctx, next);
    TimingState& s = master;
    if ((op & 0xF0FF) == 0x4007 || (op & 0xF0FF) == 0x400E || op == 0x002B) g_flight.sr_changed = 1;
    s.resume_pc = next - 2;

    if (op == 0x002B) {  // RTE pops PC and SR
        fetch(s, next);
        Pipeline::access(ctx.r[15], 4, false, kNoRegister);
        Pipeline::access(ctx.r[15] + 4, 4, false, kNoRegister);
        s.issue_cycle = std::max(s.issue_cycle + 1, s.execute_cycle) + 1;
        return;
    }
    if ((op & 0xB00F) == 0x000F) {  // MAC.L, MAC.W read both operands
        const u32 size = op < 0x4000 ? 4 : 2;
        const u32 n = (op >> 8) & 15, m = (op >> 4) & 15;
        fetch(s, next);
        Pipeline::access(ctx.r[m], size, false, kNoRegister);
        Pipeline::access(ctx.r[n] + (n == m ? size : 0), size, false, kNoRegister);
        s.issue_cycle += 1;
        return;
    }

    const Descriptor& d = instructions[op];
    switch (d.kind) {
    case kBranch:
        s.issue_cycle = std::max(s.issue_cycle + 1, s.execute_cycle) + 1;
        return;
    case kMultiply32:
        s.execute_cycle = std::max({s.execute_cycle, s.multiplier_cycle, s.issue_cycle + 2});
        s.issue_cycle += 1;
        s.multiplier_cycle = s.execute_cycle + 4;
        fetch(s, next);
        return;
    case kSystemMemory: {
        if ((op & 0xF0FF) == 0x4007) s.issue_cycle += 1;  // LDC.L @Rm+,SR
        Pipeline::access(ctx.r[d.base] + u32(i32(d.displacement)), 4, d.write, kNoRegister);
        if ((op & 0xF00B) == 0x4003) s.issue_cycle += 1;  // SR, GBR, VBR through memory
        fetch(s, next);
        return;
    }
    case kConditional:
    case kDelayedConditional: {
        fetch(s, next);
        const bool taken = (op & 0x0200) ? ctx.t == 0 : ctx.t != 0;
        if (taken) {
            s.resume_pc = target;
            s.issue_cycle = std::max(s.issue_cycle, s.execute_cycle) + 1 + (d.kind == kConditional);
        }
        return;
    }
    case kMultiply16:
        fetch(s, next);
        s.execute_cycle = std::max({s.execute_cycle, s.multiplier_cycle, s.issue_cycle + 1});
        s.multiplier_cycle = s.execute_cycle + 2;
        break;
    default:
        fetch(s, next);
        break;
    }

    for (u32 mask = d.registers; mask; mask &= mask - 1)
        s.issue_cycle = std::max(s.issue_cycle, s.register_ready[__builtin_ctz(mask)]);
    if (d.size) {
        u32 address;
        if (d.pc_relative) address = (d.size == 4 ? next & ~3u : next) + u32(i32(d.displacement));
        else address = operand(ctx, d.base) + operand(ctx, d.index) + u32(i32(d.displacement));
        Pipeline::access(address, d.size, d.write, d.destination);
    }
}

void commit(SH2Context& ctx) {
    TimingState& s = master;
    const u64 cycles = s.issue_cycle - s.committed_cycle;
    s.committed_cycle = s.issue_cycle;
    const u64 t = 55 * cycles + s.unit_remainder;
    s.unit_remainder = u32(t % 42);
    const u64 units = t / 42;
    // The instruction stays "retiring" through the charge, so a poll inside it
    // leaves SCU interrupts to the next step's check.
    if (in_combat(ctx)) {
        const u64 n = ostrel_timing::pending_issue_units + units;
        ostrel_timing::pending_issue_units = u32(n % 15);
        for (u64 k = n / 15; k > 0; k--) tick(ctx);
    }
    s.skip_interrupt_check = g_flight.sr_changed;
    g_flight.retiring = 0;
    g_flight.sr_changed = 0;
}

void reset() {
    std::memset(&master, 0, sizeof master);
    master.last_bus_cycle = ~u64(0);
    g_flight = {};
}

void abandon() { g_flight = {}; }

TimingState* timing_state() { return &master; }
bool retiring() { return g_flight.retiring != 0; }
u32 exception_address() { return g_flight.exception_address; }
u32 interrupt_return_pc() { return master.interrupt_return_pc; }

Interrupt::Interrupt(const SH2Context& ctx, u32 vector, u32) : saved_return_pc_(master.interrupt_return_pc) {
    if (!in_combat(ctx)) return;
    TimingState& s = master;
    s.interrupt_return_pc = s.resume_pc;
    s.issue_cycle = std::max(s.issue_cycle + 2, s.execute_cycle);
    Pipeline::access(ctx.r[15] - 4, 4, true, kNoRegister);  // SR
    s.issue_cycle += 1;
    Pipeline::access(ctx.r[15] - 8, 4, true, kNoRegister);  // PC
    s.issue_cycle += 2;
    Pipeline::access(ctx.vbr + 4 * vector, 4, false, kNoRegister);
    s.issue_cycle = std::max(s.issue_cycle + 1, s.execute_cycle) + 2;
}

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
