// The board's issue stage: fully timed firmware, services and cabinet code
// also time their instruction fetches through the cache.
//
// Fetch costs on a cache miss, by area (address & 0x07FFFFFF), in cycles:
//   06000000 up  high work RAM 7 after the SDRAM is ready   00000000-000FFFFF firmware ROM 64
//   00100000-001FFFFF  8        00200000-003FFFFF low work RAM 56     02000000-04FFFFFF cartridge 64
//   05A00000-05BFFFFF sound 192 05C00000-05DFFFFF VDP1 112            05E00000-05FBFFFF VDP2 160
//   05FE0000-05FEFFFF SCU 8     anything else 4
#include <algorithm>

#include "runtime/core/frame_timing.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/sh2_issue_pipeline.h"
#include "runtime/core/sh2_issue_table.h"
#include "runtime/core/timing_estimate.h"

namespace sh2_issue {

const bool kTimedInterruptEntry = true;

using detail::flight;
using detail::in_combat;

namespace {

// Takes the address already cut to 27 bits. High work RAM never gets here, because fetch() charges
// it against sdram_cycle instead. Gaps between the areas, such as 05FC0000-05FDFFFF, fall through
// to 4.
u64 fetch_cost(u32 h) {
    if (h < 0x00100000) return 64;
    if (h < 0x00200000) return 8;
    if (h < 0x00400000) return 56;
    if (h >= 0x02000000 && h < 0x05000000) return 64;
    if (h >= 0x05A00000 && h < 0x05C00000) return 192;
    if (h >= 0x05C00000 && h < 0x05E00000) return 112;
    if (h >= 0x05E00000 && h < 0x05FC0000) return 160;
    if (h >= 0x05FE0000 && h < 0x05FF0000) return 8;
    return 4;
}

} // namespace

// Moves issue_cycle past one instruction fetch. forced is for a jump's target: at 06004002 an
// unforced fetch costs 1 cycle, but a jump there has not loaded the long at 06004000, so it must
// go through the cache.
void fetch(u32 address, bool forced) {
    TimingState& s = master;
    // The second instruction of an aligned long came with the first.
    if ((address & 2) && !forced) {
        s.issue_cycle += 1;
        return;
    }
    u64 d = std::max(s.issue_cycle, s.execute_cycle);
    // Lines are 16 bytes and bits 4-9 pick one of 64 sets. The added 1 keeps every tag nonzero,
    // even for address 0.
    if (!detail::cache_read(s.cache_tags[(address >> 4) & 63], (address >> 10) + 1)) {
        d = std::max(d, s.bus_cycle);
        const u32 h = address & 0x07FFFFFF;
        // One cycle more when this access follows the last one without a gap and bits 25-26 of the
        // two addresses differ, as from 06004000 to 00200000.
        if (d == s.last_bus_cycle && ((h ^ s.last_bus_address) & 0x06000000)) d += 1; // turnaround
        // With d at 100 and sdram_cycle at 103 the bus is busy until 110, and issue_cycle becomes
        // 111.
        if (h >= 0x06000000)
            d = std::max(d, s.sdram_cycle) + 7;
        else
            d += fetch_cost(h);
        s.bus_cycle = s.last_bus_cycle = d;
        s.last_bus_address = h;
        s.last_bus_read = 1;
    }
    s.issue_cycle = d + 1;
}

// a is the instruction's own address plus 4, the PC value the SH-2 itself works with, so a - 4 is
// this instruction and a is the word fetched while it executes.
void step(SH2Context& ctx, u16 op, u32 a, u32 target) {
    // Before the interrupt check: a handler's entry would settle the routine
    // whose report this is.
    timing_estimate::reporting(ctx, a - 4);
    TimingState& s = master;
    // The check runs before the instruction is timed, with resume_pc on the instruction itself, so
    // an interrupt taken here returns to it. skip_interrupt_check holds off one check only, and
    // retiring stays set so that further steps do not check again until it is cleared.
    if (!flight.retiring) {
        const bool hold = s.skip_interrupt_check;
        s.skip_interrupt_check = 0;
        s.resume_pc = a - 4;
        const u32 previous = flight.exception_address;
        flight.exception_address = a - 4;
        if (!hold) interrupt_check(ctx);
        flight.exception_address = previous;
        flight.retiring = 1;
    }
    // LDC.L @Rm+,SR, LDC Rm,SR and RTE all load SR, and with it the interrupt mask.
    if ((op & 0xF0FF) == 0x4007 || (op & 0xF0FF) == 0x400E || op == 0x002B) flight.sr_changed = 1;
    s.resume_pc = a - 2;
    if (op == 0x002B) { // RTE
        fetch(a, false);
        detail::access(s, ctx.r[15], 4, false, kNoRegister);
        detail::access(s, ctx.r[15] + 4, 4, false, kNoRegister);
        s.issue_cycle += 1;
        fetch(target, true);
        return;
    }
    const Descriptor& d = instructions[op];
    bool accessed = false;
    switch (d.kind) {
    case kBranch:
        s.issue_cycle += 1;
        fetch(target, true);
        return;
    // With issue_cycle 10, execute_cycle 9 and multiplier_cycle 11, the multiply executes at 12
    // and holds the multiplier until 16; a later multiply waits for that.
    case kMultiply32: {
        const u64 c = s.issue_cycle;
        s.issue_cycle = c + 1;
        s.execute_cycle = std::max({s.execute_cycle, s.multiplier_cycle, c + 2});
        s.multiplier_cycle = s.execute_cycle + 4;
        fetch(a, false);
        break;
    }
    case kSystemMemory:
        if ((op & 0xF0FF) == 0x4007) s.issue_cycle += 1; // LDC.L @Rm+,SR
        detail::access(s, ctx.r[d.base] + u32(i32(d.displacement)), 4, d.write, kNoRegister);
        // STC.L and LDC.L of any control register take one more cycle, so LDC.L to SR pays two in
        // all.
        if ((op & 0xF00F) == 0x4003 || (op & 0xF00F) == 0x4007) s.issue_cycle += 1;
        fetch(a, false);
        accessed = true;
        break;
    default:
        fetch(a, false);
        if (d.kind == kConditional || d.kind == kDelayedConditional) {
            // Bit 9 of the opcode is clear in BT and set in BF, so a BF (8Bxx) is taken when T is
            // 0.
            const bool taken = (ctx.t != 0) == !(op & 0x0200);
            if (taken) {
                s.resume_pc = target;
                fetch(target, true);
                // Without a delay slot the word after the target is needed too. It costs 1 cycle
                // when the target is long aligned, and a cache access otherwise.
                if (d.kind == kConditional) fetch(target + 2, false);
            }
            return;
        }
        if (d.kind == kMultiply16) {
            s.execute_cycle = std::max({s.execute_cycle, s.multiplier_cycle, s.issue_cycle + 1});
            s.multiplier_cycle = s.execute_cycle + 2;
        }
        break;
    }
    // Waits for the latest of the registers the instruction uses, dropping the lowest set bit each
    // time round: a mask of 5 checks registers 0 and 2.
    for (u32 mask = d.registers; mask; mask &= mask - 1)
        s.issue_cycle = std::max(s.issue_cycle, s.register_ready[__builtin_ctz(mask)]);
    if (accessed || !d.size) return;
    u32 address;
    if (d.pc_relative) {
        // A long is read relative to the PC with its low two bits cleared. With a at 06004006 and
        // a displacement of 8, a long comes from 0600400C and a word from 0600400E.
        address = (d.size == 4 ? a & ~3u : a) + u32(i32(d.displacement));
    } else {
        // A register number above 15 other than kGbr counts as 0, so an absent base or index adds
        // nothing.
        auto operand = [&](u8 reg) -> u32 { return reg < 16 ? ctx.r[reg] : reg == kGbr ? ctx.gbr : 0; };
        address = operand(d.base) + operand(d.index) + u32(i32(d.displacement));
    }
    detail::access(s, address, d.size, d.write, d.destination);
}

void step_commit(SH2Context& ctx, u16 op, u32 a, u32 target) {
    step(ctx, op, a, target);
    commit(ctx);
}

void issue_words(SH2Context& ctx, u32 first, u32 last) { frame_detail::issue_each(ctx, first, last); }

// Charges the time of an interrupt's entry: SR and PC pushed, the vector read, and two fetches at
// the handler. ctx is const, so nothing is really pushed here, and r15 must still hold its value
// from before the pushes. Outside combat nothing is charged and interrupt_return_pc stays as it
// was.
Interrupt::Interrupt(const SH2Context& ctx, u32 vector, u32 handler)
    : saved_return_pc_(master.interrupt_return_pc) {
    if (!in_combat(ctx)) return;
    TimingState& s = master;
    s.interrupt_return_pc = s.resume_pc;
    s.issue_cycle = std::max(s.issue_cycle + 2, s.execute_cycle);
    detail::access(s, ctx.r[15] - 4, 4, true, kNoRegister); // SR
    s.issue_cycle += 1;
    detail::access(s, ctx.r[15] - 8, 4, true, kNoRegister); // PC
    s.issue_cycle += 2;
    detail::access(s, ctx.vbr + 4 * vector, 4, false, kNoRegister);
    s.issue_cycle += 1;
    fetch(handler, true);
    fetch(handler + 2, false);
}

} // namespace sh2_issue
