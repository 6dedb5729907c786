// The Saturn program's issue stage: step prices one instruction by its
// descriptor (instruction fetches cost only their issue slot), and an
// interrupt taken in timed code prices its exception entry.
#include <algorithm>
#include <array>
#include <cstring>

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
// I after the waits for the operand registers a and b (b may be a again).
inline u64 waited(const TimingState& s, u32 a, u32 b, u64 I) {
    return std::max(std::max(I, s.register_ready[a]), s.register_ready[b]);
}
// The same for the registers (at most two) in mask.
inline u64 waited(const TimingState& s, u32 mask, u64 I) {
    const u32 a = __builtin_ctz(mask), rest = mask & (mask - 1);
    return waited(s, a, rest ? __builtin_ctz(rest) : a, I);
}

// The issue cycle after the other kinds of word from issue cycle I, the
// next instruction at next, the memory stage free from E: step and a run of
// words price them alike (a run keeps E apart from the model, in a register).
// BRA, BSR, BRAF, BSRF, JMP, JSR, RTS:
inline u64 after_branch(u64 E, u64 I) {
    return std::max(I + 1, E) + 1;
}
// MUL.L, DMULS.L, DMULU.L:
inline u64 after_long_multiply(TimingState& s, u64& E, u64 I, u32 next) {
    const u64 e = std::max(std::max(E, s.multiplier_cycle), I + 2);
    E = e;
    s.multiplier_cycle = e + 4;
    return (next & 2) ? I + 2 : std::max(I + 1, e) + 1;
}
// MULS.W, MULU.W:
inline u64 after_short_multiply(TimingState& s, u64& E, u64 I, u32 next) {
    const u64 J = fetched(I, E, next);
    const u64 e = std::max(std::max(E, s.multiplier_cycle), J + 1);
    E = e;
    s.multiplier_cycle = e + 2;
    return J;
}
// BT, BF (conditional) and BT/S, BF/S, taken or not:
inline u64 after_test(u64 E, u64 I, u32 next, bool taken, bool conditional) {
    const u64 J = fetched(I, E, next);
    return taken ? std::max(J, E) + 1 + conditional : J;
}
// Whether BT, BF, BT/S or BF/S branches.
inline bool test_taken(const SH2Context& ctx, u16 op) {
    return (op & 0x0200) ? ctx.t == 0 : ctx.t != 0;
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
    const u64 I = s.issue_cycle;
    switch (d.kind) {
    case kBranch:
        s.issue_cycle = after_branch(s.execute_cycle, I);
        return;
    case kMultiply32:
        s.issue_cycle = after_long_multiply(s, s.execute_cycle, I, next);
        return;
    case kSystemMemory:
        return system_memory(ctx, op, d, next);
    case kMultiply16:
        s.issue_cycle = after_short_multiply(s, s.execute_cycle, I, next);
        return;
    default: { // BT, BF, BT/S, BF/S
        const bool taken = test_taken(ctx, op);
        if (taken) s.resume_pc = target;
        s.issue_cycle = after_test(s.execute_cycle, I, next, taken, d.kind == kConditional);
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
// of the area), the combat code's own memory: its accesses stay inline. Below
// 0x40000000 with bits 25 and 26 set is (a & 0x07FFFFFF) >= 0x06000000 there.
inline bool high_work_ram(u32 a) {
    return (a & 0xC6000000) == 0x06000000;
}

// The cache set of address a: bits 4-9 pick one of 64 sets of 16 bytes.
inline u32* cache_set(TimingState& s, u32 a) {
    static_assert(sizeof s.cache_tags[0] == 16);
    return reinterpret_cast<u32*>(reinterpret_cast<char*>(s.cache_tags) + (a & 0x3F0));
}

// A data access to high work RAM from issue cycle I: Pipeline::access and
// Pipeline::transfer for that area. A cache-through address's tag,
// (a >> 10) + 1 above 0x80000, is never kept: it misses every way, so a
// write looks it up as a cached one does and a read tests way 0 first.
// Step keeps detail::cache_read's order, which suits its registers better.
template <bool Step = false>
[[gnu::always_inline]] inline void high_work_ram_access(TimingState& s, u64& E, u32 a, u64 I, bool write,
                                                        u32 dest) {
    const u32 A = a & 0x07FFFFFF;
    u64 e = std::max(E, I + 1);
    if (write) {
        e = std::max(e, s.write_cycle + 1);
        detail::cache_write(cache_set(s, a), (a >> 10) + 1);
        u64 start = std::max(s.bus_cycle, I);
        if (start == s.last_bus_cycle && s.last_bus_read != 0) start++;
        start = std::max(start, s.sdram_cycle);
        s.sdram_cycle = start + 4;
        s.bus_cycle = s.last_bus_cycle = s.write_cycle = start + 2;
        s.last_bus_address = A;
        s.last_bus_read = 0;
        E = e;
        return;
    }
    u32* const ways = cache_set(s, a);
    const u32 tag = (a >> 10) + 1;
    if (Step ? (a >> 29) == 1 || !detail::cache_read(ways, tag) : ways[0] != tag) [[unlikely]] {
        if (Step || (a >> 29) == 1 || !detail::cache_read_later(ways, tag)) {
            // A line fill and a single read cost the same here.
            u64 start = std::max(s.bus_cycle, I);
            if (start == s.last_bus_cycle && ((A ^ s.last_bus_address) & 0x06000000) != 0) start++;
            start = std::max(start, s.sdram_cycle);
            s.bus_cycle = s.last_bus_cycle = start + 7;
            s.last_bus_address = A;
            s.last_bus_read = 1;
            e = std::max(e, start + 8);
        }
    }
    E = e;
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
            high_work_ram_access<true>(s, s.execute_cycle, a, I, d.write, d.destination);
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
            high_work_ram_access<true>(s, s.execute_cycle, a, I, d.write, kNoRegister);
            if ((op & 0xF00B) == 0x4003) I += 1; // SR, GBR, VBR through memory
            s.issue_cycle = fetched(I, s.execute_cycle, next);
        } else {
            special(ctx, op, next, target, d);
        }
    }
    if constexpr (Commit) detail::commit<true>(ctx, s);
}

// The estimate told whose word this is, then the word issued: out of line, so
// that the common path makes no call and needs no saved registers.
template <bool Commit> [[gnu::noinline]] void resolved(SH2Context& ctx, u16 op, u32 next, u32 target) {
    timing_estimate::resolve(ctx, next - 4);
    issue<Commit>(ctx, op, next, target);
}
} // namespace

// Each first tells the estimate whose word this is: a report of the routine
// that entered last times that call exactly. Before the interrupt check: a
// handler's entry would settle the routine.
void step(SH2Context& ctx, u16 op, u32 next, u32 target) {
    if (timing_estimate::pending) [[unlikely]]
        return resolved<false>(ctx, op, next, target);
    issue<false>(ctx, op, next, target);
}
void step_commit(SH2Context& ctx, u16 op, u32 next, u32 target) {
    if (timing_estimate::pending) [[unlikely]]
        return resolved<true>(ctx, op, next, target);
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
    const bool falls_through = kind == kDelayedConditional && !test_taken(ctx, op);
    issue<true>(ctx, word_at(a + 2), falls_through ? a + 6 : target + 2, 0);
    return a + 4;
}

// Whether a run prices the word: all but RTE, MAC, LDC to SR and, where
// delayed is false (a slot), the delayed branches.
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

// How a run prices a word, its descriptor's kind made finer.
enum Shape : u8 {
    kWait,           // waits for one or two registers
    kNothing,        // a plain word with nothing to wait for
    kLoad,           // a data read at Rn or GBR + R0 or nothing + displacement
    kStore,          // a data write there
    kLiteral,        // a PC-relative load
    kRegisterMemory, // a system register to or from memory
    kDelayed,        // BRA, BSR, BRAF, BSRF, JMP, JSR, RTS
    kLong,           // MUL.L, DMULS.L, DMULU.L
    kShort,          // MULS.W, MULU.W
    kTest,           // BT, BF, BT/S, BF/S
    kStep,           // RTE, MAC, LDC to SR: left to step and step_commit
};

// How a run takes the word: a word alone by its shape (kStep: left to step
// and step_commit), with kOddFetch where it is the second of its fetch's two,
// kGbrBase and kIndexed for kLoad and kStore by their address, kOneRegister
// for kWait, kOnFalse for kTest; a delayed branch with its slot as a pair
// (one of kDelayed's by its slot's shape where that is a common one), or
// with its slot through step and step_commit. kEnd follows a block's last
// word.
constexpr u8 kSteps = kStep;
constexpr u8 kPair = kStep + 1;
constexpr u8 kEnd = kStep + 2;
constexpr u8 kOddFetch = 16;
constexpr u8 kGbrBase = 32;     // the base is GBR, not Rn
constexpr u8 kIndexed = 64;     // R0 is added
constexpr u8 kOneRegister = 32; // kWait: first and second are one
constexpr u8 kOnFalse = 32;     // kTest alone (BT or BF): BF, taken while T is clear
constexpr u8 kSlot = 16;        // kPair: the slot's shape + 1 in the bits from here, where told (no form)
constexpr u8 paired(u8 slot) {
    return u8(kPair | kSlot * (slot + 1));
}

// Every way in which decoded has a word taken but kSteps and kEnd, X(number,
// way, ops taken): Op::flow holds a way's number, the order of this list, so
// that a run goes from word to word through a table of its own. No plain
// access has both a GBR base and an R0 index, and a delayed branch is taken
// with its slot, as a pair or through step.
#define OSTREL_WAYS(X)                                                                                      \
    X(0, kWait, 1) X(1, kWait | kOddFetch, 1) X(2, kWait | kOneRegister, 1)                                 \
    X(3, kWait | kOneRegister | kOddFetch, 1) X(4, kNothing, 1) X(5, kNothing | kOddFetch, 1)               \
    X(6, kLoad, 1) X(7, kLoad | kOddFetch, 1) X(8, kLoad | kGbrBase, 1)                                     \
    X(9, kLoad | kGbrBase | kOddFetch, 1) X(10, kLoad | kIndexed, 1)                                        \
    X(11, kLoad | kIndexed | kOddFetch, 1) X(12, kStore, 1) X(13, kStore | kOddFetch, 1)                    \
    X(14, kStore | kGbrBase, 1) X(15, kStore | kGbrBase | kOddFetch, 1) X(16, kStore | kIndexed, 1)         \
    X(17, kStore | kIndexed | kOddFetch, 1) X(18, kLiteral, 1) X(19, kLiteral | kOddFetch, 1)               \
    X(20, kRegisterMemory, 1) X(21, kRegisterMemory | kOddFetch, 1) X(22, kLong, 1)                         \
    X(23, kLong | kOddFetch, 1) X(24, kShort, 1) X(25, kShort | kOddFetch, 1) X(26, kTest, 1)               \
    X(27, kTest | kOddFetch, 1) X(28, kTest | kOnFalse, 1) X(29, kTest | kOnFalse | kOddFetch, 1)           \
    X(30, kPair, 2) X(31, paired(kWait), 2) X(32, paired(kNothing), 2) X(33, paired(kLoad), 2)              \
    X(34, paired(kStore), 2)
#define OSTREL_WAY(number, way, n) way,
constexpr u8 kWays[] = {OSTREL_WAYS(OSTREL_WAY) kSteps, kEnd};
#undef OSTREL_WAY
constexpr u32 kWayCount = sizeof kWays;
#define OSTREL_WAY(number, way, n) static_assert(kWays[number] == (way));
OSTREL_WAYS(OSTREL_WAY)
#undef OSTREL_WAY

// Each way's number in Op::flow, by the way; a way not listed has kSteps's,
// as step prices any word.
constexpr std::array<u8, 256> kNumberOf = [] {
    std::array<u8, 256> t{};
    t.fill(u8(kWayCount - 2)); // kSteps, as checked below
    for (u8 i = 0; i < kWayCount; i++)
        t[kWays[i]] = i;
    return t;
}();
constexpr u8 number_of(u8 way) {
    return kNumberOf[way];
}
constexpr u8 kStepsNumber = number_of(kSteps), kEndNumber = number_of(kEnd);
static_assert(kStepsNumber == kWayCount - 2 && kEndNumber == kWayCount - 1);

// Where whole takes each way, by its number: labels of whole's own, which
// whole hands out when asked before anything is decoded.
const void* const* whole_labels;

// A word as a run prices it, decoded once with its address.
struct Op {
    const void* label; // whole_labels[flow]: whole goes to it with one load
    u8 shape;
    u8 flow;        // the number of its way (kWays): a shape and its bits above, kSteps, kPair or kEnd
    u8 first;       // kWait: a register waited for; kLoad, kStore: the base; kDelayed: the target's register
    u8 second;      // kWait: the other (or first again); kLoad, kStore: the index
    u8 destination; // a load's register
    u8 size;
    u8 write;
    u8 memory_jump; // kRegisterMemory: SR, GBR or VBR through memory (a cycle more)
    u16 op;
    i16 displacement;
    u32 address;
    u32 fixed; // a branch's target, or its fixed part beside a register; a literal's address
};
constexpr u8 kPr = 18; // a target's register: PR

Op decode(u16 op, u32 a) {
    const Descriptor& d = instructions[op];
    Op o{};
    o.op = op;
    o.address = a;
    o.first = o.second = kNoRegister;
    o.destination = d.destination;
    o.size = d.size;
    o.write = d.write;
    o.displacement = d.displacement;
    switch (d.kind) {
    case kPlain:
        if (d.registers) {
            o.shape = kWait;
            u32 mask = d.registers;
            o.first = o.second = u8(__builtin_ctz(mask));
            mask &= mask - 1;
            if (mask) o.second = u8(__builtin_ctz(mask));
        } else if (d.size) {
            o.shape = d.pc_relative ? kLiteral : d.write ? kStore : kLoad;
            o.first = d.base;
            o.second = d.index;
            // A literal's address as the word alone reads it, the next word at a + 4.
            if (d.pc_relative) o.fixed = (d.size == 4 ? (a + 4) & ~3u : a + 4) + u32(i32(d.displacement));
        } else {
            o.shape = kNothing;
        }
        break;
    case kSystemMemory:
        o.shape = kRegisterMemory;
        o.first = d.base;
        o.memory_jump = (op & 0xF00B) == 0x4003;
        break;
    case kBranch: {
        o.shape = kDelayed;
        const u32 n = (op >> 8) & 15;
        if (op == 0x000B) {
            o.first = kPr;
        } else if ((op >> 12) == 0x0) { // BSRF, BRAF
            o.first = u8(n);
            o.fixed = a + 4;
        } else if ((op >> 12) == 0x4) { // JSR, JMP
            o.first = u8(n);
        } else {
            o.fixed = frame_detail::branch_target(SH2Context{}, op, a);
        }
        break;
    }
    case kMultiply32:
        o.shape = kLong;
        break;
    case kMultiply16:
        o.shape = kShort;
        break;
    default: // BT, BF, BT/S, BF/S
        o.shape = kTest;
        o.fixed = frame_detail::branch_target(SH2Context{}, op, a);
        break;
    }
    if (!priceable(op, d, true)) o.shape = kStep;
    return o;
}

inline u32 operand_of(const SH2Context& ctx, u8 reg) {
    if (reg < 16) return ctx.r[reg];
    return reg == kGbr ? ctx.gbr : reg == kPr ? ctx.pr : 0;
}

// A data access from issue cycle I with the memory stage free from E,
// inline for high work RAM; the other areas' path reads both from the model.
// The size, which only they ask, is read where they do.
constexpr u8 kLongword = 4;
[[gnu::always_inline]] inline void data_access(TimingState& s, u64& E, u32 address, u64 I, const u8& size,
                                               bool write, u32 dest) {
    if (high_work_ram(address)) [[likely]] {
        high_work_ram_access(s, E, address, I, write, dest);
    } else {
        s.issue_cycle = I;
        s.execute_cycle = E;
        detail::access(s, address, size, write, dest);
        E = s.execute_cycle;
    }
}

// The model's pricing of a word (not kStep) from issue cycle I with the
// instruction after it at next, without a commit: the issue cycle after it,
// and in resume where execution resumes. The memory stage is E, apart from
// the model; the model holds I in issue_cycle and E in execute_cycle where
// the word reaches Pipeline::transfer. Known is the word's shape where
// the caller has already told it by one, and Odd whether the word is the
// second of its fetch (next & 2) where it is known (a word alone: a slot's
// fetch follows its branch), and Form its flow's other bits (kGbrBase,
// kIndexed, kOneRegister, kOnFalse) where known.
template <int Known = -1, int Odd = -1, int Form = -1>
[[gnu::always_inline]] inline u64 price(const SH2Context& ctx, TimingState& s, u64& E, const Op& o, u32 next,
                                        u32 target, u64 I, u32& resume) {
    // A run leaves resume to the last word's test or pair, else the next word's address.
    if (Odd < 0 || Known == kTest) resume = next - 2;
    const u32 half = Odd < 0 ? next : u32(Odd) << 1; // next's bit 1, all the fetch needs
    switch (Known >= 0 ? u8(Known) : o.shape) {
    case kWait:
        if (Form >= 0 && (Form & kOneRegister) != 0)
            return std::max(fetched(I, E, half), s.register_ready[o.first]);
        return waited(s, o.first, o.second, fetched(I, E, half));
    case kNothing:
        return fetched(I, E, half);
    case kLoad:
    case kStore: {
        const u64 J = fetched(I, E, half);
        // The base is Rn or GBR, the index R0 or none.
        const bool gbr = Form < 0 ? o.first >= 16 : (Form & kGbrBase) != 0;
        const bool indexed = Form < 0 ? o.second == 0 : (Form & kIndexed) != 0;
        const u32 base = gbr ? ctx.gbr : ctx.r[o.first];
        const u32 address = base + (indexed ? ctx.r[0] : 0) + u32(i32(o.displacement));
        // Apart, so that each inlines its own access.
        if ((Known >= 0 ? u8(Known) : o.shape) == kStore) {
            data_access(s, E, address, J, o.size, true, kNoRegister);
        } else {
            if (o.destination >= 16) __builtin_unreachable(); // a plain load loads a register
            data_access(s, E, address, J, o.size, false, o.destination);
        }
        return J;
    }
    case kLiteral: {
        const u64 J = fetched(I, E, half);
        // A word alone reads the literal that decode found from its address;
        // a slot's comes from the next it is given.
        const u32 address =
            Odd >= 0 ? o.fixed : (o.size == 4 ? next & ~3u : next) + u32(i32(o.displacement));
        if (o.destination >= 16) __builtin_unreachable();
        data_access(s, E, address, J, o.size, false, o.destination);
        return J;
    }
    case kRegisterMemory: {
        const u32 address = ctx.r[o.first] + u32(i32(o.displacement));
        // Apart, as a load's and a store's.
        if (o.write)
            data_access(s, E, address, I, kLongword, true, kNoRegister);
        else
            data_access(s, E, address, I, kLongword, false, kNoRegister);
        return fetched(I + o.memory_jump, E, half);
    }
    case kDelayed:
        return after_branch(E, I);
    case kLong:
        return after_long_multiply(s, E, I, half);
    case kShort:
        return after_short_multiply(s, E, I, half);
    case kTest: {
        // A word alone is BT or BF, told apart by its form; a slot's branch is
        // any of the four.
        const bool taken =
            Form < 0 ? test_taken(ctx, o.op) : (Form & kOnFalse) != 0 ? ctx.t == 0 : ctx.t != 0;
        if (taken) resume = target;
        return after_test(E, I, half, taken, Form >= 0 || (o.op & 0x0400) == 0); // BT, BF: 0x89, 0x8B
    }
    default: // kStep never comes here
        __builtin_unreachable();
    }
}

// A range's words decoded, kept while the image holds the same bytes from
// its first (its words and those after them to kChunks chunks: a change
// after the words decodes them again, to the same ops).
// A range longer than kWords continues in the entry of the address after.
// An entry starts a cache line: its look-up and check read that line alone.
constexpr u32 kWords = 12;
constexpr u32 kChunks = (2 * kWords + 7) / 8;
struct alignas(64) Block {
    u32 first, last;    // the range; first 0 (2 at slot 0): empty
    u32 end;            // the address after the words decoded (a pair's slot past last among them)
    u8 count;           // ops
    u64 words[kChunks]; // the bytes at first as the image held them
    Op ops[kWords + 1]; // and kEnd
};
constexpr u32 kBlocks = 8192;
Block blocks[kBlocks];
// Slot 0's empty block has a first of another slot's, so that no range
// ever finds it: that of every other empty block, 0, is not one of its
// slot's, and words takes a block with the range's first as decoded from
// inside the image, with no test of the range.
const bool emptied = [] {
    blocks[0].first = 2;
    return true;
}();
// Blocks decoded so far: a step that moves it ran a handler that reported a
// range, which may have decoded the walk's own block again in its slot.
u32 decodes;

inline const u8* image_of(u32 a) {
    return g_wram_h + high_wram_offset(a);
}

// The image at a, an address inside it: the area's start is taken off the
// image's own address rather than off a, so that no offset of a takes a
// register (words then keeps its arguments where its tail calls pass them).
inline const u8* image_inside(u32 a) {
    return reinterpret_cast<const u8*>(reinterpret_cast<uintptr_t>(g_wram_h) - kHighWorkRam + a);
}

// Whether the image still holds the block's words, from p, the image at its first.
// Every chunk is compared whole, whatever the block's length: a test on the
// length would be a branch that the host mispredicts block after block, and
// a mask for the words alone three loads more at every look-up.
inline bool holds(const Block& b, const u8* p) {
    static_assert(kChunks == 3);
    u64 v0, v1, v2;
    std::memcpy(&v0, p, 8);
    std::memcpy(&v1, p + 8, 8);
    std::memcpy(&v2, p + 16, 8);
    return ((v0 ^ b.words[0]) | (v1 ^ b.words[1]) | (v2 ^ b.words[2])) == 0;
}

// The decoded words at first..last, from the image as it stands; null where
// they lie too near the image's end to be kept.
[[gnu::noinline]] const Block* decoded(Block& b, u32 first, u32 last) {
    if (high_wram_offset(first) + 2 * kWords + 8 > kWorkRamSize) return nullptr;
    decodes++;
    b.first = first;
    b.last = last;
    u32 n = 0, a = first;
    while (a <= last && n + 2 <= kWords) {
        const u16 op = word_at(a);
        Op& o = b.ops[n++] = decode(op, a);
        if (!frame_detail::delayed(op)) {
            u8 way = o.shape == kStep ? kSteps : u8(o.shape | (a & 2 ? kOddFetch : 0));
            if (o.shape == kLoad || o.shape == kStore)
                way |= u8((o.first >= 16 ? kGbrBase : 0) | (o.second == 0 ? kIndexed : 0));
            if (o.shape == kWait && o.first == o.second) way |= kOneRegister;
            if (o.shape == kTest && (op & 0x0200) != 0) way |= kOnFalse;
            o.flow = number_of(way);
            a += 2;
            continue;
        }
        const Op& slot = b.ops[n++] = decode(word_at(a + 2), a + 2);
        const bool slot_priced = priceable(slot.op, instructions[slot.op], false);
        u8 way = kSteps;
        if (o.shape != kStep && slot_priced) {
            // A slot's access told is at Rn alone (a wait for one register
            // is priced as one for two, the same register twice).
            const bool plain = slot.shape < kLoad || (slot.first < 16 && slot.second != 0);
            const bool told = o.shape == kDelayed && slot.shape <= kStore && plain;
            static_assert(kWait < kLoad && kNothing < kLoad && kLoad < kStore);
            way = told ? paired(slot.shape) : kPair;
        }
        o.flow = number_of(way);
        a += 4;
    }
    b.end = a;
    b.count = u8(n);
    b.ops[n] = Op{};
    b.ops[n].flow = kEndNumber;
    b.ops[n].address = a;
    for (u32 k = 0; k <= n; k++)
        b.ops[k].label = whole_labels[b.ops[k].flow];
    std::memcpy(b.words, image_of(first), sizeof b.words);
    return &b;
}

// The slot that keeps the block for a range from first.
// Its index, (first >> 1) & (kBlocks - 1), is taken as the byte offset of
// the half-block that first's bits 1-13 count: one multiply, no shift.
inline Block& slot_of(u32 first) {
    static_assert(sizeof(Block) % 2 == 0);
    return *reinterpret_cast<Block*>(reinterpret_cast<char*>(blocks) +
                                     (first & (2 * kBlocks - 2)) * (sizeof(Block) / 2));
}

// Whether b is the block for first..last and the image still holds its words.
inline bool kept(const Block& b, u32 first, u32 last) {
    return b.first == first && b.last == last && holds(b, image_of(first));
}

// The block for first..last: the kept one while the image holds its words.
inline const Block* block_for(u32 first, u32 last) {
    Block& b = slot_of(first);
    if (kept(b, first, last)) [[likely]]
        return &b;
    return decoded(b, first, last);
}

// The cycles after which pending units and a remainder reach the tick that
// polls: the one after budget ticks that only count the poll budget down
// (tick() polls once it is used up), the first where none is left.
inline u64 cycles_to_poll(i32 budget, u32 pending, u32 remainder) {
    const u64 units = 15 * (u64(u32(std::max(budget, 0))) + 1);
    const u64 held = u64(pending) * kCyclesPer + remainder;
    const u64 needed = units * kCyclesPer;
    return held >= needed ? 0 : (needed - held + kUnitsPer - 1) / kUnitsPer;
}

// One word or pair of a run by its flow: the issue cycle after it. A test
// or a pair sets resume and marks the op after it in resumed.
template <int Flow>
[[gnu::always_inline]] inline u64 take(const SH2Context& ctx, TimingState& s, u64& E, const Op* o, u64 I,
                                       u32& resume, const Op*& resumed) {
    constexpr int kShape = Flow & (kOddFetch - 1);
    if constexpr (kShape == kPair && Flow != kPair) {
        // One of kDelayed's, its slot's shape told: the slot follows the target.
        resumed = o + 2;
        // operand_of less its test for GBR, which no delayed branch's target reads.
        const u32 target = o->fixed + (o->first < 16 ? ctx.r[o->first] : o->first == kPr ? ctx.pr : 0);
        I = price<kDelayed>(ctx, s, E, *o, o->address + 4, target, I, resume);
        return price<Flow / kSlot - 1, -1, 0>(ctx, s, E, o[1], target + 2, 0, I, resume);
    } else if constexpr (kShape == kPair) {
        resumed = o + 2;
        const Op& slot = o[1];
        const u32 target = o->fixed + operand_of(ctx, o->first);
        // The branch is BT/S or BF/S, or one of kDelayed's.
        const bool test = o->shape == kTest;
        if (test)
            I = price<kTest>(ctx, s, E, *o, o->address + 4, target, I, resume);
        else
            I = price<kDelayed>(ctx, s, E, *o, o->address + 4, target, I, resume);
        const bool falls_through = test && !test_taken(ctx, o->op);
        return price(ctx, s, E, slot, falls_through ? o->address + 6 : target + 2, 0, I, resume);
    } else {
        constexpr int kOdd = (Flow & kOddFetch) != 0;
        constexpr int kForm = Flow & ~(2 * kOddFetch - 1); // kGbrBase, kIndexed, kOneRegister, kOnFalse
        if constexpr (kShape == kTest) resumed = o + 1;
        return price<kShape, kOdd, kForm>(ctx, s, E, *o, o->address + 4, o->fixed, I, resume);
    }
}

// Whether run may take the next word: no instruction in flight, no SR change
// to wait for, a model whose commit does not lie ahead, and the Saturn's
// check in place with no unmasked source pending.
[[gnu::always_inline]] inline bool free_to_run() {
    const TimingState& s = master;
    return !(flight.retiring | s.skip_interrupt_check) && s.committed_cycle <= s.issue_cycle &&
           interrupt_check == saturn_check_combat_interrupt && !saturn_combat_interrupt_pending();
}

// The issue cycle from which the pending units and those of the cycles
// since the last commit reach the tick that polls (none outside combat).
// A pass that stops short of it leaves it where it was: the units it charges
// are those of its cycles, counted from the same point.
[[gnu::always_inline]] inline u64 poll_limit(const SH2Context& ctx) {
    const TimingState& s = master;
    if (!in_combat(ctx)) return ~u64(0);
    return s.committed_cycle + cycles_to_poll(ctx.poll_budget, ostrel_timing::pending_issue_units, s.unit_remainder);
}

// A bound at or before poll_limit, cheaper to work out. While the pending
// units and the remainder are short of a tick and of a cycle (as commits
// leave them), each tick of the budget left is 15 units more to go, which
// take more than 11 cycles; a budget used up is left to poll_limit.
[[gnu::always_inline]] inline u64 poll_bound(const SH2Context& ctx) {
    const TimingState& s = master;
    if (!in_combat(ctx) || ostrel_timing::pending_issue_units >= 15 || s.unit_remainder >= kCyclesPer ||
        ctx.poll_budget < 0) [[unlikely]]
        return poll_limit(ctx);
    return s.committed_cycle + 11 * u64(u32(ctx.poll_budget));
}

// Where a pass stands: the issue stage and the memory stage, kept apart
// from the model (in registers) until its finish writes them back, and
// where execution resumes. The commit and the pending units stay in the
// model: nothing in a pass moves them before its finish, which reads them
// there rather than from a copy that a pass would keep on the stack.
struct Walk {
    u64 I;
    u64 E;
    u32 resume;
    const Op* resumed; // the op after the last test or pair, or the pass's first before any
};

[[gnu::always_inline]] inline Walk begin(const Op* o) {
    const TimingState& s = master;
    return {s.issue_cycle, s.execute_cycle, s.resume_pc, o};
}

// The units of a pass's cycles, the remainder carried, as units_of makes
// them: in 32 bits where they fit, both short of 2^24.
[[gnu::always_inline]] inline u32 units_of_pass(u64 cycles, u32& remainder) {
    static_assert((kUnitsPer + 1) << 24 < u64(1) << 32);
    if ((cycles | remainder) < (u64(1) << 24)) [[likely]] {
        const u32 t = kUnitsPer * u32(cycles) + remainder, units = t / kCyclesPer;
        remainder = t - units * kCyclesPer;
        return units;
    }
    return u32(detail::units_of(cycles, remainder));
}

// The end of a pass stopped at o: its commits, summed; where the tick is due,
// units holds the units to charge with it, and nothing is charged here.
// Took: the pass took an op, and so would have stopped at the tick due.
template <bool Took = false>
[[gnu::always_inline]] inline void finish(SH2Context& ctx, const Walk& w, const Op* o, bool tick_due, u32& units,
                                         bool combat) {
    TimingState& s = master;
    // Execution resumes at the word after the last, but after a test or pair
    // (or where it stood, if the pass took nothing).
    const u32 resume = w.resumed != o ? o->address : w.resume;
    // The commits: C follows I, so a cycle count never runs backwards.
    const u64 C = s.committed_cycle;
    s.issue_cycle = w.I;
    s.execute_cycle = w.E;
    s.committed_cycle = w.I;
    s.resume_pc = resume;
    units = ostrel_timing::pending_issue_units + units_of_pass(w.I - C, s.unit_remainder);
    if (!tick_due && combat) {
        // The ticks that only count the budget down: all of the units' after
        // an op, but a pass that stops at once may carry in the tick that
        // polls (the issue stage ahead of the commit, units pending, a
        // loaded remainder), whose units it leaves pending for the next
        // commit to charge.
        const u32 k = Took ? units / 15 : std::min(units / 15, u32(std::max(ctx.poll_budget, 0)));
        ctx.poll_budget -= i32(k);
        ostrel_timing::pending_issue_units = units - 15 * k;
    }
}

// One pass of run from o, free_to_run holding and limit poll_limit's: op
// after op until a kSteps word, the end, or the tick that polls falls due.
// Nothing but the model runs until a tick polls, so the check made at the
// start holds until then, and the issue stage stays in a register. The
// commits are summed: cycles become units at a fixed rate with the
// remainder carried, so the units after an instruction are those of all the
// cycles since the pass began. Ticks that only count the poll budget down
// run nothing: retiring through them leaves the flags as they were, so they
// are charged together at the end; the tick that polls falls due at the
// first instruction whose issue cycle reaches the limit. Returns where it
// stopped, and finish's units. whole makes the same passes word to word
// through a table.
[[gnu::always_inline]] inline const Op* pass(SH2Context& ctx, const Op* o, u64 limit, bool& tick_due, u32& units) {
    TimingState& s = master;
    Walk w = begin(o);
    tick_due = false;
    for (;;) {
        switch (o->flow) {
#define OSTREL_CASE(number, way, n)                                                                         \
    case number:                                                                                            \
        w.I = take<way>(ctx, s, w.E, o, w.I, w.resume, w.resumed);                                          \
        o += n;                                                                                             \
        break;
            OSTREL_WAYS(OSTREL_CASE)
#undef OSTREL_CASE
        case kStepsNumber:
        case kEndNumber:
            goto stop;
        default:
            __builtin_unreachable();
        }
        if (w.I >= limit) [[unlikely]] {
            tick_due = true;
            break;
        }
    }
stop:
    finish(ctx, w, o, tick_due, units, in_combat(ctx));
    return o;
}

// The tick that a pass left due at o of b, as commit leaves it: retiring
// through its ticks. Whether the image still holds the block's words and no
// handler taken in the tick decoded a range (at is set to the address of the
// next word where either fails).
[[gnu::noinline]] bool tick_after(SH2Context& ctx, const Block& b, const Op* o, u32 units, u32 first, u32 last,
                                  u32& at) {
    const Op* const end = b.ops + b.count;
    at = o < end ? o->address : b.end;
    flight.retiring = 1;
    const u32 seen = decodes;
    detail::charge_and_retire(ctx, units);
    return decodes == seen && (o >= end || kept(b, first, last));
}

// Passes over b from o while free_to_run holds and no kSteps word stops
// them. After a tick the passes go on while the image holds the block's
// words (changed is set where it does not, with at the address of the next
// word). Returns the op it leaves to step, or the end.
[[gnu::noinline]] const Op* run(SH2Context& ctx, const Block& b, const Op* o, u32 first, u32 last, bool& changed,
                                u32& at) {
    const Op* const end = b.ops + b.count;
    for (;;) {
        if (!free_to_run()) return o;
        bool tick_due;
        u32 units;
        o = pass(ctx, o, poll_limit(ctx), tick_due, units);
        if (!tick_due) return o;
        if (!tick_after(ctx, b, o, units, first, last, at)) [[unlikely]] {
            changed = true;
            return o;
        }
        if (o >= end) return o;
    }
}

// The words from a to last one by one, as the image holds each when it comes.
void one_by_one(SH2Context& ctx, u32 a, u32 last) {
    while (a <= last)
        a = one_instruction(ctx, a);
}

// issue_words from o of b, the block for a..last, where run leaves it; stop
// and end are b's end and the address after its words as they were when b
// was found. A step may run handlers that decode another range into b's
// slot, or b's own range from words they wrote: the ops, stop and end are
// then another decode's, and the rest goes word by word from where the step
// left off.
[[gnu::noinline]] void words_from(SH2Context& ctx, const Block* b, const Op* o, const Op* stop, u32 end, u32 a,
                                  u32 last) {
    for (;;) {
        while (o < stop) {
            const u32 address = o->address;
            o += frame_detail::delayed(o->op) ? 2 : 1;
            const u32 seen = decodes;
            u32 at = one_instruction(ctx, address);
            if (decodes != seen) [[unlikely]]
                return one_by_one(ctx, at, last);
            if (o >= stop) break;
            if (!kept(*b, a, last)) [[unlikely]]
                return one_by_one(ctx, at, last);
            bool changed = false;
            o = run(ctx, *b, o, a, last, changed, at);
            if (changed) [[unlikely]]
                return one_by_one(ctx, at, last);
        }
        a = end;
        if (a > last) return;
        b = block_for(a, last);
        if (!b) return one_by_one(ctx, a, last);
        stop = b->ops + b->count;
        end = b->end;
        bool changed = false;
        u32 at = 0;
        o = run(ctx, *b, b->ops, a, last, changed, at);
        if (changed) [[unlikely]]
            return one_by_one(ctx, at, last);
    }
}

// issue_words from first where the kept block does not serve.
[[gnu::noinline]] void words_at(SH2Context& ctx, u32 first, u32 last) {
    if (high_wram_offset(first) >= kWorkRamSize || high_wram_offset(last) > kWorkRamSize - 4 || last < first)
        return frame_detail::issue_each(ctx, first, last);
    // No block yet: words_from starts at its look-up of the block at first.
    words_from(ctx, nullptr, nullptr, nullptr, first, first, last);
}

// issue_words after the first pass over b stopped at o short of all the
// range: at the tick due, a kSteps word, or the end of b with words after it.
[[gnu::noinline]] void words_after_pass(SH2Context& ctx, const Block& b, const Op* o, bool tick_due, u32 units,
                                        u32 end, u32 first, u32 last) {
    const Op* const stop = b.ops + b.count;
    if (tick_due) {
        u32 at = 0;
        if (!tick_after(ctx, b, o, units, first, last, at)) [[unlikely]]
            return one_by_one(ctx, at, last);
        if (o < stop) {
            bool changed = false;
            o = run(ctx, b, o, first, last, changed, at);
            if (changed) [[unlikely]]
                return one_by_one(ctx, at, last);
        }
    }
    words_from(ctx, &b, o, stop, end, first, last);
}

// issue_words for b, kept for first..last, where free_to_run does not hold.
[[gnu::noinline]] void words_held(SH2Context& ctx, u32 first, u32 last, const Block& b) {
    words_from(ctx, &b, b.ops, b.ops + b.count, b.end, first, last);
}

// Every way of whole keeps the tail that goes on to the next word's: gcc
// would merge the ways' like tails into one, a jump more at each word. Nor
// does it pair stores of the model into vector registers: a write to high
// work RAM would spend three instructions on two stores, and a pass whose
// issue and memory stages it paired would move them between vector and
// plain registers at every word.
#if defined(__GNUC__) && !defined(__clang__)
#define OSTREL_OWN_TAILS gnu::optimize("no-crossjumping", "no-tree-tail-merge", "no-tree-slp-vectorize")
#else
#define OSTREL_OWN_TAILS
#endif

// The common case of issue_words, kept blocks for first..last that a pass
// each takes whole, free_to_run holding; the rest goes on from the pass that
// stops short. A pass that takes its block whole leaves free_to_run holding
// and the limit where it was, which it works out only once a pass reaches a
// bound before it. Its passes are pass's, but each way of taking
// a word goes on to the next word's through the label decoded into it (from
// the table at), so that every way
// has a jump of its own (and a function that keeps labels in a table is
// never inlined or copied: pass, with its switch, serves run).
// Without a block (and from a context out of combat, so that the test
// stays off the common path) it hands out its labels in whole_labels.
// first, b's own, stays where issue_words has it in its registers.
[[gnu::noinline, OSTREL_OWN_TAILS]] void whole(SH2Context& ctx, [[maybe_unused]] u32 first, u32 last,
                                               const Block* b) {
#define OSTREL_AT(number, way, n) &&take_##number,
    static const void* const at[kWayCount] = {OSTREL_WAYS(OSTREL_AT) &&at_steps, &&at_end};
#undef OSTREL_AT
    const bool combat = in_combat(ctx);
    if (!combat && !b) [[unlikely]] {
        whole_labels = at;
        return;
    }
    TimingState* model = &master;
    asm("" : "+r"(model)); // kept in a register, not formed again at each word
    TimingState& s = *model;
    u64 limit = poll_bound(ctx);
    const Op* o = b->ops;
    Walk w = begin(o);
    bool tick_due = false;
    u32 units;
    goto* o->label;
#define OSTREL_TAKE(number, way, n)                                                                         \
    take_##number : w.I = take<way>(ctx, s, w.E, o, w.I, w.resume, w.resumed);                              \
    o += n;                                                                                                 \
    if (w.I >= limit) [[unlikely]]                                                                          \
        goto due;                                                                                           \
    goto* o->label;
    OSTREL_WAYS(OSTREL_TAKE)
#undef OSTREL_TAKE
due:
    // A bound reached short of the limit: the pass goes on to the limit,
    // which nothing in the pass moves (reached, it is the limit again).
    limit = poll_limit(ctx);
    if (w.I < limit) goto* o->label;
    tick_due = true;
at_steps:
    finish(ctx, w, o, tick_due, units, combat);
    // The range goes on from the first of this pass's block.
    return words_after_pass(ctx, *b, o, tick_due, units, b->end, b->first, last);
at_end: {
    // The end op's address is the block's end. The range's next block
    // goes on in the same pass: nothing between them sees the model, and
    // the units of two stretches of cycles, the remainder carried, are
    // those of their sum, so one commit at the end charges what a commit
    // after each would. Execution resumes at the block's end (but after a
    // test or pair that ends it), there or before the next block's first op.
    // The pass has taken the block's ops: finish<true>.
    const u32 a = o->address;
    if (w.resumed != o) w.resume = a;
    w.resumed = o;
    if (a > last) return finish<true>(ctx, w, o, false, units, combat);
    b = block_for(a, last);
    if (!b) {
        finish<true>(ctx, w, o, false, units, combat);
        return one_by_one(ctx, a, last);
    }
    o = b->ops;
    w.resumed = o;
    goto* o->label;
}
}
#undef OSTREL_OWN_TAILS

// whole's labels, out before any range is decoded.
const bool labelled = [] {
    static SH2Context none{};
    none.cpu = 1; // never in combat
    whole(none, 0, 0, nullptr);
    return whole_labels != nullptr;
}();

// The combat code lies in high work RAM: its words are decoded once a range
// and priced by run where it can, the rest one by one. A tick or a step may
// run devices and handlers, which may change the words: the block is then
// checked against the image again, and a changed one is finished word by word.
// A block kept for first..last was decoded from a range inside the image,
// and an empty one is never taken for a range (see emptied). Every way out
// is a tail call with its arguments in registers, ctx, first and last where
// issue_words has them: the look-up needs no frame.
[[gnu::always_inline]] inline void words(SH2Context& ctx, u32 first, u32 last) {
    const Block& b = slot_of(first);
    // kept, spelt out: through the call the compiler lays the common path out worse.
    if (b.first != first || b.last != last || !holds(b, image_inside(first))) [[unlikely]]
        return words_at(ctx, first, last);
    if (!free_to_run()) [[unlikely]]
        return words_held(ctx, first, last, b);
    return whole(ctx, first, last, &b);
}
// As resolved: the estimate told whose words these are, out of line.
[[gnu::noinline]] void resolved_words(SH2Context& ctx, u32 first, u32 last) {
    timing_estimate::resolve(ctx, first);
    words(ctx, first, last);
}
} // namespace

void issue_words(SH2Context& ctx, u32 first, u32 last) {
    if (timing_estimate::pending) [[unlikely]]
        return resolved_words(ctx, first, last);
    words(ctx, first, last);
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
