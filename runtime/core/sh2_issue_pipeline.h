// The issue model's memory stage, cache and bus, in SH-2 cycles.
//
// Bus costs by area (address & 0x07FFFFFF), read / write:
//   06000000-07FFFFFF high work RAM  7 / 2, both after the SDRAM recovery W; a write sets W 2 later
//   00000000-000FFFFF BIOS ROM       8 per unit (8 units a line, 2 a long, 1 less)
//   00100000-001FFFFF SMPC, backup   8 / 8
//   00200000-003FFFFF low work RAM   56 line, 14 long, 7 less / 14 long, 7 less
//   02000000-04FFFFFF cartridge      64 line, 16 / 8 per unit
//   05A00000-05BFFFFF sound          48, 192 line / 4 long, 2 less
//   05C00000-05DFFFFF VDP1           28, 112 line / 4 long, 2 less
//   05E00000-05FBFFFF VDP2           40, 160 line / 4 long, 2 less
//   05FE0000-05FEFFFF SCU            8 / 4
//   anything else                    4 / 4
#pragma once
#include <algorithm>
#include "runtime/core/sh2_issue.h"
#include "runtime/core/timing_flags.h"

namespace sh2_issue {

// Cycles become issue units at 55 units per 42 cycles, the remainder carried.
inline constexpr u32 kUnitsPer = 55, kCyclesPer = 42;

struct Pipeline {
    // The memory stage of one data access; destination 0-15 is the register a read loads.
    static void access(u32 address, u32 size, bool write, u32 destination);
    // One bus access, from when both the bus and the issue stage allow it.
    static void transfer(u32 address, u32 size, bool write, bool line_fill);
};

// The plain forms of step and commit, which the optimised ones must match to the bit.
namespace reference {
void step(SH2Context& ctx, u16 opcode, u32 next, u32 target);
void commit(SH2Context& ctx);
}  // namespace reference

namespace detail {
// The instruction in flight; not part of the saved model.
struct InFlight {
    u8 retiring;            // from the first step of an instruction to its commit
    u8 sr_changed;          // the instruction changes SR
    u32 exception_address;  // the instruction whose step checks interrupts
};
extern InFlight flight;

inline bool in_combat(const SH2Context& ctx) { return ostrel_timing::combat_active == 1 && ctx.cpu == 0; }

inline void retire() {
    master.skip_interrupt_check = flight.sr_changed;
    flight.retiring = 0;
    flight.sr_changed = 0;
}
// Charges the ticks of n units and retires the instruction. It stays
// "retiring" through its ticks, so a poll inside them leaves SCU interrupts
// to the next step's check.
void charge_and_retire(SH2Context& ctx, u64 n);

// The issue units of cycles, the remainder carried in and out.
[[gnu::always_inline]] inline u64 units_of(u64 cycles, u32& remainder) {
    if (cycles <= 2 && remainder < kCyclesPer) [[likely]] {
        // 55 / 42 = 1 + 13 / 42: the usual instruction carries at most once.
        static_assert(kUnitsPer > kCyclesPer && 2 * (kUnitsPer - kCyclesPer) < kCyclesPer);
        const u32 x = remainder + (kUnitsPer - kCyclesPer) * u32(cycles);
        const bool carry = x >= kCyclesPer;
        remainder = carry ? x - kCyclesPer : x;
        return cycles + carry;
    }
    const u64 t = kUnitsPer * cycles + remainder;
    remainder = u32(t % kCyclesPer);
    return t / kCyclesPer;
}

// The body of commit, for step_commit as well. Fused: step_commit's first
// step left the instruction's start to here, where it ticks.
template <bool Fused = false>
[[gnu::always_inline]] inline void commit(SH2Context& ctx, TimingState& s) {
    // A loaded model whose commit lies ahead of its issue stage charges nothing
    // rather than wrapping round to years of ticks.
    const u64 cycles = s.issue_cycle > s.committed_cycle ? s.issue_cycle - s.committed_cycle : 0;
    s.committed_cycle = s.issue_cycle;
    const u64 units = units_of(cycles, s.unit_remainder);
    if (in_combat(ctx)) {
        const u64 n = ostrel_timing::pending_issue_units + units;
        if (n >= 15) {
            if constexpr (Fused) {
                s.skip_interrupt_check = 0;
                flight.retiring = 1;
            }
            return charge_and_retire(ctx, n);
        }
        ostrel_timing::pending_issue_units = u32(n);
    }
    retire();
}

// cache_read once way 0 has missed.
[[gnu::always_inline]] inline bool cache_read_later(u32* w, u32 tag) {
    if (w[1] == tag) {
        w[1] = w[0];
        w[0] = tag;
        return true;
    }
    if (w[2] == tag) {
        w[2] = w[1];
        w[1] = w[0];
        w[0] = tag;
        return true;
    }
    const bool hit = w[3] == tag;
    w[3] = w[2];
    w[2] = w[1];
    w[1] = w[0];
    w[0] = tag;
    return hit;
}
// A cached read: true on a hit. The tag moves to way 0; a miss drops way 3.
[[gnu::always_inline]] inline bool cache_read(u32* w, u32 tag) {
    return w[0] == tag || cache_read_later(w, tag);
}
// A cached write: a hit moves to the front, a miss allocates nothing.
[[gnu::always_inline]] inline void cache_write(u32* w, u32 tag) {
    if (w[0] == tag) return;
    if (w[1] == tag) {
        w[1] = w[0];
    } else if (w[2] == tag) {
        w[2] = w[1];
        w[1] = w[0];
    } else if (w[3] == tag) {
        w[3] = w[2];
        w[2] = w[1];
        w[1] = w[0];
    } else {
        return;
    }
    w[0] = tag;
}

// The body of Pipeline::access, for the issue stage's own hot path.
[[gnu::always_inline]] inline void access(TimingState& s, u32 a, u32 size, bool write, u32 dest) {
    u64 e = std::max(s.execute_cycle, s.issue_cycle + 1);
    if (a >= 0x40000000) [[unlikely]] {
        if (a >= 0xE0000000) {
            if (a >= 0xFFFFFF00 && a <= 0xFFFFFF3F) {
                // The divider: reading or writing it waits for the running division.
                e = std::max(e, s.divider_cycle);
                if (write && (a & 0xF) == 4) s.divider_cycle = e + 40;
            } else {
                e += 1;
            }
        }
    } else if (write) {
        e = std::max(e, s.write_cycle + 1);
        if ((a >> 29) == 0) cache_write(s.cache_tags[(a >> 4) & 63], (a >> 10) + 1);
        Pipeline::transfer(a, size, true, false);
        s.write_cycle = s.bus_cycle;
    } else if ((a >> 29) == 1) {
        Pipeline::transfer(a, size, false, false);
        e = std::max(e, s.bus_cycle + 1);
    } else if (!cache_read(s.cache_tags[(a >> 4) & 63], (a >> 10) + 1)) {
        Pipeline::transfer(a, size, false, true);
        e = std::max(e, s.bus_cycle + 1);
    }
    s.execute_cycle = e;
    if (!write && dest < 16) s.register_ready[dest] = e + 1;
}
}  // namespace detail

}  // namespace sh2_issue
