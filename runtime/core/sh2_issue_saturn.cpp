// The Saturn program's issue stage: step prices one instruction by its
// descriptor (instruction fetches cost only their issue slot), and an
// interrupt taken in timed code prices its exception entry.
#include <algorithm>

#include "runtime/core/frame.h"
#include "runtime/core/frame_timing.h"
#include "runtime/core/memory.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/sh2_issue_pipeline.h"
#include "runtime/core/sh2_issue_table.h"

namespace sh2_issue {

const bool kTimedInterruptEntry = false;

using detail::flight;
using detail::in_combat;

namespace {
// A 32-bit fetch starts at every address that is a multiple of 4 and waits for
// the memory stage; the second instruction of the pair issues a cycle later.
inline void fetch(TimingState& s, u32 next) {
    if (next & 2)
        s.issue_cycle += 1;
    else
        s.issue_cycle = std::max(s.issue_cycle, s.execute_cycle) + 1;
}

// The same from issue cycle I with the memory stage free from E.
inline u64 fetched(u64 I, u64 E, u32 next) {
    return (next & 2) ? I + 1 : std::max(I, E) + 1;
}
// I after the waits for the operand registers (at most two) in mask.
inline u64 waited(const TimingState& s, u32 mask, u64 I) {
    I = std::max(I, s.register_ready[__builtin_ctz(mask)]);
    mask &= mask - 1;
    if (mask) I = std::max(I, s.register_ready[__builtin_ctz(mask)]);
    return I;
}

inline u32 operand(const SH2Context& ctx, u8 reg) {
    if (reg < 16) return ctx.r[reg];
    return reg == kGbr ? ctx.gbr : 0;
}

// A plain access's address: PC-relative from the next word (a longword's from
// its aligned address), else base + index + displacement.
inline u32 data_address(const SH2Context& ctx, const Descriptor& d, u32 next) {
    if (d.pc_relative) return (d.size == 4 ? next & ~3u : next) + u32(i32(d.displacement));
    return operand(ctx, d.base) + operand(ctx, d.index) + u32(i32(d.displacement));
}

inline void first_step(SH2Context& ctx, u32 next) {
    TimingState& s = master;
    const bool skip = s.skip_interrupt_check;
    s.skip_interrupt_check = 0;
    s.resume_pc = next - 4;
    if (!skip) {
        const u32 previous = flight.exception_address;
        flight.exception_address = next - 4;
        interrupt_check(ctx);
        flight.exception_address = previous;
    }
    flight.retiring = 1;
}

// The rare shapes, out of the way of the common path.
[[gnu::noinline]] void rte(const SH2Context& ctx, u32 next) {
    TimingState& s = master;
    flight.sr_changed = 1;
    fetch(s, next);
    Pipeline::access(ctx.r[15], 4, false, kNoRegister);
    Pipeline::access(ctx.r[15] + 4, 4, false, kNoRegister);
    s.issue_cycle = std::max(s.issue_cycle + 1, s.execute_cycle) + 1;
}

[[gnu::noinline]] void mac(const SH2Context& ctx, u16 op, u32 next) {
    TimingState& s = master;
    const u32 size = op < 0x4000 ? 4 : 2;
    const u32 n = (op >> 8) & 15, m = (op >> 4) & 15;
    fetch(s, next);
    Pipeline::access(ctx.r[m], size, false, kNoRegister);
    Pipeline::access(ctx.r[n] + (n == m ? size : 0), size, false, kNoRegister);
    s.issue_cycle += 1;
}

[[gnu::noinline]] void system_memory(const SH2Context& ctx, u16 op, const Descriptor& d, u32 next) {
    TimingState& s = master;
    if ((op & 0xF0FF) == 0x4007) { // LDC.L @Rm+,SR
        flight.sr_changed = 1;
        s.issue_cycle += 1;
    }
    Pipeline::access(ctx.r[d.base] + u32(i32(d.displacement)), 4, d.write, kNoRegister);
    if ((op & 0xF00B) == 0x4003) s.issue_cycle += 1; // SR, GBR, VBR through memory
    fetch(s, next);
}

// Kinds 1-6, beside the plain instructions' path.
[[gnu::always_inline]] inline void special(SH2Context& ctx, u16 op, u32 next, u32 target,
                                           const Descriptor& d) {
    TimingState& s = master;
    u64 I = s.issue_cycle;
    const u64 E = s.execute_cycle;
    switch (d.kind) {
    case kBranch:
        s.issue_cycle = std::max(I + 1, E) + 1;
        return;
    case kMultiply32: {
        const u64 e = std::max(std::max(E, s.multiplier_cycle), I + 2);
        s.execute_cycle = e;
        s.multiplier_cycle = e + 4;
        I += 1;
        s.issue_cycle = (next & 2) ? I + 1 : std::max(I, e) + 1;
        return;
    }
    case kSystemMemory:
        return system_memory(ctx, op, d, next);
    case kMultiply16: {
        I = (next & 2) ? I + 1 : std::max(I, E) + 1;
        const u64 e = std::max(std::max(E, s.multiplier_cycle), I + 1);
        s.execute_cycle = e;
        s.multiplier_cycle = e + 2;
        s.issue_cycle = I;
        return;
    }
    default: { // BT, BF, BT/S, BF/S
        I = (next & 2) ? I + 1 : std::max(I, E) + 1;
        const bool taken = (op & 0x0200) ? ctx.t == 0 : ctx.t != 0;
        if (taken) {
            s.resume_pc = target;
            I = std::max(I, E) + 1 + (d.kind == kConditional);
        }
        s.issue_cycle = I;
        return;
    }
    }
}
void step_special(SH2Context& ctx, u16 op, u32 next, u32 target, const Descriptor& d) {
    special(ctx, op, next, target, d);
}
} // namespace

namespace {
// The rare shapes followed by the commit, for step_commit.
[[gnu::noinline]] void special_then_commit(SH2Context& ctx, u16 op, u32 next, u32 target) {
    step_special(ctx, op, next, target, instructions[op]);
    detail::commit<true>(ctx, master);
}
[[gnu::noinline]] void access_then_commit(SH2Context& ctx, u32 a, u32 size, bool write, u32 dest) {
    detail::access(master, a, size, write, dest);
    detail::commit<true>(ctx, master);
}
[[gnu::noinline]] void rte_then_commit(SH2Context& ctx, u32 next) {
    rte(ctx, next);
    detail::commit<true>(ctx, master);
}
[[gnu::noinline]] void mac_then_commit(SH2Context& ctx, u16 op, u32 next) {
    mac(ctx, op, next);
    detail::commit<true>(ctx, master);
}

// High work RAM as the pipeline prices it (a cached or cache-through address
// of the area), the combat code's own memory: its accesses stay inline.
inline bool high_work_ram(u32 a) {
    return a < 0x40000000 && (a & 0x07FFFFFF) >= 0x06000000;
}

// A data access to high work RAM from issue cycle I: Pipeline::access and
// Pipeline::transfer for that area.
[[gnu::always_inline]] inline void high_work_ram_access(TimingState& s, u32 a, u64 I, bool write, u32 dest) {
    const u32 A = a & 0x07FFFFFF;
    u64 e = std::max(s.execute_cycle, I + 1);
    if (write) {
        e = std::max(e, s.write_cycle + 1);
        if ((a >> 29) == 0) detail::cache_write(s.cache_tags[(a >> 4) & 63], (a >> 10) + 1);
        u64 start = std::max(s.bus_cycle, I);
        if (start == s.last_bus_cycle && s.last_bus_read != 0) start++;
        start = std::max(start, s.sdram_cycle);
        s.sdram_cycle = start + 4;
        s.bus_cycle = s.last_bus_cycle = s.write_cycle = start + 2;
        s.last_bus_address = A;
        s.last_bus_read = 0;
        s.execute_cycle = e;
        return;
    }
    if ((a >> 29) == 1 || !detail::cache_read(s.cache_tags[(a >> 4) & 63], (a >> 10) + 1)) {
        // A line fill and a single read cost the same here.
        u64 start = std::max(s.bus_cycle, I);
        if (start == s.last_bus_cycle && ((A ^ s.last_bus_address) & 0x06000000) != 0) start++;
        start = std::max(start, s.sdram_cycle);
        s.bus_cycle = s.last_bus_cycle = start + 7;
        s.last_bus_address = A;
        s.last_bus_read = 1;
        e = std::max(e, start + 8);
    }
    s.execute_cycle = e;
    if (dest < 16) s.register_ready[dest] = e + 1;
}

template <bool Commit> void issue(SH2Context& ctx, u16 op, u32 next, u32 target);

template <bool Commit> [[gnu::noinline]] void checked(SH2Context& ctx, u16 op, u32 next, u32 target) {
    first_step(ctx, next);
    issue<Commit>(ctx, op, next, target);
}

// step, and with Commit step_commit. The common paths (plain instructions,
// branches, multiplies, system registers through high work RAM) call nothing
// and keep their state in scratch registers; every other path leaves by a
// tail call.
template <bool Commit>
[[gnu::always_inline]] inline void issue(SH2Context& ctx, u16 op, u32 next, u32 target) {
    TimingState& s = master;
    if (!flight.retiring) {
        // The Saturn's check does nothing while no unmasked source is pending:
        // only then, or with another check in place, is it called.
        if (!s.skip_interrupt_check &&
            (interrupt_check != saturn_check_combat_interrupt || saturn_combat_interrupt_pending()))
            return checked<Commit>(ctx, op, next, target);
        // step_commit leaves these to its commit: nothing before it asks.
        if constexpr (!Commit) {
            s.skip_interrupt_check = 0;
            flight.retiring = 1;
        }
    }
    s.resume_pc = next - 2;
    const Descriptor& d = instructions[op];
    u64 I = s.issue_cycle;
    const u64 E = s.execute_cycle;
    if (d.kind == kPlain) [[likely]] {
        I = fetched(I, E, next);
        if (d.registers) {
            s.issue_cycle = waited(s, d.registers, I);
        } else if (d.size) {
            s.issue_cycle = I;
            const u32 a = data_address(ctx, d, next);
            if (!high_work_ram(a)) {
                if constexpr (Commit) return access_then_commit(ctx, a, d.size, d.write, d.destination);
                return Pipeline::access(a, d.size, d.write, d.destination);
            }
            high_work_ram_access(s, a, I, d.write, d.destination);
        } else if (op == 0x002B) {
            if constexpr (Commit) return rte_then_commit(ctx, next);
            return rte(ctx, next);
        } else if ((op & 0xB00F) == 0x000F) {
            if constexpr (Commit) return mac_then_commit(ctx, op, next);
            return mac(ctx, op, next);
        } else {
            if ((op & 0xF0FF) == 0x400E) flight.sr_changed = 1; // LDC Rm,SR
            s.issue_cycle = I;
        }
    } else {
        if (d.kind == kSystemMemory) {
            const u32 a = ctx.r[d.base] + u32(i32(d.displacement));
            if (!high_work_ram(a)) {
                if constexpr (Commit) return special_then_commit(ctx, op, next, target);
                return step_special(ctx, op, next, target, d);
            }
            if ((op & 0xF0FF) == 0x4007) { // LDC.L @Rm+,SR
                flight.sr_changed = 1;
                I += 1;
                s.issue_cycle = I;
            }
            high_work_ram_access(s, a, I, d.write, kNoRegister);
            if ((op & 0xF00B) == 0x4003) I += 1; // SR, GBR, VBR through memory
            s.issue_cycle = (next & 2) ? I + 1 : std::max(I, s.execute_cycle) + 1;
        } else {
            special(ctx, op, next, target, d);
        }
    }
    if constexpr (Commit) detail::commit<true>(ctx, s);
}
} // namespace

void step(SH2Context& ctx, u16 op, u32 next, u32 target) {
    issue<false>(ctx, op, next, target);
}
void step_commit(SH2Context& ctx, u16 op, u32 next, u32 target) {
    issue<true>(ctx, op, next, target);
}

namespace {
inline u16 word_at(u32 a) {
    return u16(wram::high16(high_wram_offset(a)));
}

// One instruction (a delayed branch with its slot) at a through step and
// step_commit; the address of the next.
[[gnu::noinline]] u32 one_instruction(SH2Context& ctx, u32 a) {
    const u16 op = word_at(a);
    const u8 kind = instructions[op].kind;
    const u32 target = frame_detail::branch_target(ctx, op, a);
    if (!frame_detail::delayed(op)) {
        issue<true>(ctx, op, a + 4, target);
        return a + 2;
    }
    issue<false>(ctx, op, a + 4, target);
    const bool falls_through = kind == kDelayedConditional && ((op & 0x0200) ? ctx.t != 0 : ctx.t == 0);
    issue<true>(ctx, word_at(a + 2), falls_through ? a + 6 : target + 2, 0);
    return a + 4;
}

// Whether priced takes the word: all but RTE, MAC, LDC to SR and, where
// delayed is false, the delayed branches.
inline bool priceable(u16 op, const Descriptor& d, bool delayed) {
    switch (d.kind) {
    case kPlain:
        return d.registers || d.size || (op != 0x002B && (op & 0xB00F) != 0x000F && (op & 0xF0FF) != 0x400E);
    case kSystemMemory:
        return (op & 0xF0FF) != 0x4007;
    case kBranch:
    case kDelayedConditional:
        return delayed;
    default:
        return true;
    }
}

// step's pricing of a priceable word from issue cycle I, without a commit:
// the issue cycle after it, and in resume where execution resumes. The model
// must hold I in issue_cycle where the word reaches Pipeline::transfer.
[[gnu::always_inline]] inline u64 priced(const SH2Context& ctx, TimingState& s, u16 op, const Descriptor& d,
                                         u32 next, u32 target, u64 I, u32& resume) {
    resume = next - 2;
    switch (d.kind) {
    case kPlain: {
        const u64 J = fetched(I, s.execute_cycle, next);
        if (d.registers) return waited(s, d.registers, J);
        if (d.size) {
            const u32 address = data_address(ctx, d, next);
            if (high_work_ram(address)) {
                high_work_ram_access(s, address, J, d.write, d.destination);
            } else {
                s.issue_cycle = J;
                detail::access(s, address, d.size, d.write, d.destination);
            }
        }
        return J;
    }
    case kSystemMemory: {
        const u32 address = ctx.r[d.base] + u32(i32(d.displacement));
        if (high_work_ram(address)) {
            high_work_ram_access(s, address, I, d.write, kNoRegister);
        } else {
            s.issue_cycle = I;
            detail::access(s, address, 4, d.write, kNoRegister);
        }
        return fetched(I + ((op & 0xF00B) == 0x4003), s.execute_cycle, next);
    }
    case kBranch:
        return std::max(I + 1, s.execute_cycle) + 1;
    case kMultiply32: {
        const u64 e = std::max(std::max(s.execute_cycle, s.multiplier_cycle), I + 2);
        s.execute_cycle = e;
        s.multiplier_cycle = e + 4;
        return (next & 2) ? I + 2 : std::max(I + 1, e) + 1;
    }
    case kMultiply16: {
        const u64 E = s.execute_cycle;
        const u64 J = fetched(I, E, next);
        const u64 e = std::max(std::max(E, s.multiplier_cycle), J + 1);
        s.execute_cycle = e;
        s.multiplier_cycle = e + 2;
        return J;
    }
    default: { // BT, BF, BT/S, BF/S
        const u64 E = s.execute_cycle;
        const u64 J = fetched(I, E, next);
        if ((op & 0x0200) ? ctx.t != 0 : ctx.t == 0) return J;
        resume = target;
        return std::max(J, E) + 1 + (d.kind == kConditional);
    }
    }
}

// The common case of step and step_commit, word after word from a up to
// last: every instruction (a delayed branch with its slot) but RTE, MAC and
// LDC to SR, with no interrupt to check and no tick due. Nothing but the
// model runs in between, so the check made at the start holds for the run,
// and the issue stage, the commit and the units stay in registers. Returns
// the first word it leaves to step, or after a commit whose ticks ran, with
// ticked set, the next word.
u32 plain_run(SH2Context& ctx, u32 a, u32 last, bool& ticked) {
    TimingState& s = master;
    if (flight.retiring || s.skip_interrupt_check || s.committed_cycle > s.issue_cycle ||
        (interrupt_check != saturn_check_combat_interrupt || saturn_combat_interrupt_pending()))
        return a;
    const bool combat = in_combat(ctx);
    u64 I = s.issue_cycle;
    u64 C = s.committed_cycle;
    u32 remainder = s.unit_remainder;
    u32 pending = ostrel_timing::pending_issue_units;
    u32 resume = s.resume_pc;
    bool tick_due = false;
    while (a <= last) {
        const u16 op = word_at(a);
        const Descriptor& d = instructions[op];
        if (!priceable(op, d, true)) break;
        if (d.kind == kBranch || d.kind == kDelayedConditional) {
            const u16 slot = word_at(a + 2);
            const Descriptor& e = instructions[slot];
            if (!priceable(slot, e, false)) break;
            const u32 target = frame_detail::branch_target(ctx, op, a);
            I = priced(ctx, s, op, d, a + 4, target, I, resume);
            const bool falls_through =
                d.kind == kDelayedConditional && ((op & 0x0200) ? ctx.t != 0 : ctx.t == 0);
            I = priced(ctx, s, slot, e, falls_through ? a + 6 : target + 2, 0, I, resume);
            a += 4;
        } else {
            const u32 target = d.kind == kConditional ? frame_detail::branch_target(ctx, op, a) : 0;
            I = priced(ctx, s, op, d, a + 4, target, I, resume);
            a += 2;
        }
        // The commit: C follows I, so a cycle count never runs backwards.
        const u64 units = detail::units_of(I - C, remainder);
        C = I;
        if (combat) {
            pending += u32(units);
            if (pending >= 15) {
                tick_due = true;
                break;
            }
        }
    }
    s.issue_cycle = I;
    s.committed_cycle = C;
    s.unit_remainder = remainder;
    s.resume_pc = resume;
    if (!tick_due) {
        ostrel_timing::pending_issue_units = pending;
        return a;
    }
    // Retiring through its ticks, as commit leaves it.
    flight.retiring = 1;
    detail::charge_and_retire(ctx, pending);
    ticked = true;
    return a;
}
} // namespace

// The combat code lies in high work RAM: its words are read straight from the
// image and priced by plain_run where it can, the rest one by one.
void issue_words(SH2Context& ctx, u32 first, u32 last) {
    if (high_wram_offset(first) >= kWorkRamSize || high_wram_offset(last) > kWorkRamSize - 4 || last < first)
        return frame_detail::issue_each(ctx, first, last);
    for (u32 a = first; a <= last;) {
        bool ticked = false;
        a = plain_run(ctx, a, last, ticked);
        if (a <= last && !ticked) a = one_instruction(ctx, a);
    }
}

// The plain form step is checked against: the check called at every first
// step, every access through the pipeline.
void reference::step(SH2Context& ctx, u16 op, u32 next, u32 target) {
    if (!flight.retiring) first_step(ctx, next);
    TimingState& s = master;
    s.resume_pc = next - 2;
    const Descriptor& d = instructions[op];
    if (d.kind != kPlain) return step_special(ctx, op, next, target, d);

    // Fetch, then wait for the operand registers (at most two) or make the data access.
    u64 I = fetched(s.issue_cycle, s.execute_cycle, next);
    if (d.registers) {
        s.issue_cycle = waited(s, d.registers, I);
        return;
    }
    if (d.size) {
        s.issue_cycle = I;
        detail::access(s, data_address(ctx, d, next), d.size, d.write, d.destination);
        return;
    }
    // Nothing to wait for: the few plain words that the table leaves undescribed.
    if (op == 0x002B) return rte(ctx, next);
    if ((op & 0xB00F) == 0x000F) return mac(ctx, op, next);
    if ((op & 0xF0FF) == 0x400E) flight.sr_changed = 1; // LDC Rm,SR
    s.issue_cycle = I;
}

Interrupt::Interrupt(const SH2Context& ctx, u32 vector, u32) : saved_return_pc_(master.interrupt_return_pc) {
    if (!in_combat(ctx)) return;
    TimingState& s = master;
    s.interrupt_return_pc = s.resume_pc;
    s.issue_cycle = std::max(s.issue_cycle + 2, s.execute_cycle);
    Pipeline::access(ctx.r[15] - 4, 4, true, kNoRegister); // SR
    s.issue_cycle += 1;
    Pipeline::access(ctx.r[15] - 8, 4, true, kNoRegister); // PC
    s.issue_cycle += 2;
    Pipeline::access(ctx.vbr + 4 * vector, 4, false, kNoRegister);
    s.issue_cycle = std::max(s.issue_cycle + 1, s.execute_cycle) + 2;
}

} // namespace sh2_issue
