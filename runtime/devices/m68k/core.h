// Internals of the 68000 interpreter shared by its translation units: the CPU
// record, the memory path, effective addresses, flags and the decode table.
#pragma once
#include "runtime/devices/m68k/m68k.h"
#include <cstdint>
#include <cstring>

#define M68K_INLINE inline __attribute__((always_inline))

// The forms for x86 hosts (byte swaps, adds and carries in place, the flags of
// a subtraction): each has a plain form beside it, which M68K_PLAIN_ONLY
// selects everywhere (to run the reference tests on the plain forms).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(M68K_PLAIN_ONLY)
#define M68K_X86 1
#endif

namespace m68k {

// The CPU record: plain data, copied raw by the save-state functions.
struct Cpu {
    uint32_t r[16];       // D0-D7, A0-A7; A7 is the active stack pointer
    uint32_t usp, ssp;    // the inactive stack pointer is kept in its slot here
    uint32_t pc;          // address of the next instruction word (32 bits; the bus sees 24)
    uint32_t s, t, imask; // supervisor (0/1), trace (0/1, stored only), interrupt mask 0-7
    // Flags: X and C are 0 or 1; N and V are bit 31; Z is set when fz == 0.
    uint32_t fx, fn, fz, fv, fc;
    uint32_t int_level;   // pending interrupt level 0-7
    uint32_t nmi_pending; // a rising edge to level 7 not yet taken
    uint32_t stopped;     // STOP executed, waiting for an interrupt
    int32_t reset_cycles; // cycles of a reset, charged to the next slice
    uint32_t cpu_type;
    int32_t remaining; // cycles left in the current slice
    int32_t slice;     // cycles requested by the current m68k_execute
    uint32_t layout;   // record layout version
};
extern Cpu cpu;

// A handler runs the instruction whose opcode is `op`: it is entered with the
// address after the opcode word in `pc` and the cycles left in the slice in
// `rem` (cpu.pc and cpu.remaining are not current yet), so that handlers that
// pass control to each other keep both in registers. One that returns instead
// of jumping to the next instruction's handler leaves cpu.pc and
// cpu.remaining current.
using Handler = void (*)(uint32_t op, uint32_t pc, int32_t rem);
extern Handler table[65536];

// The parameters of a handler, and the handler's arguments passed on whole.
#define M68K_OP_PARAMS [[maybe_unused]] uint32_t op, uint32_t pc_in_, int32_t rem_in_
#define M68K_OP_ARGS op, pc_in_, rem_in_
// The start of a handler that works on the CPU record in memory.
#define M68K_ENTER()                                                                                         \
    do {                                                                                                     \
        cpu.pc = pc_in_;                                                                                     \
        cpu.remaining = rem_in_;                                                                             \
    } while (0)

// Fast RAM block at address 0 (null / 0 when not registered). An access of n
// bytes at a takes the fast path when a < fast_limit[n]: the block's size
// minus n - 1. The test is on the unmasked 32-bit address, so an address with
// bits above the bus's 24 set goes through the callbacks (with the bits
// masked off), which serve the same memory.
extern uint8_t* fast_base;
extern uint32_t fast_size;
extern uint32_t fast_lim8, fast_lim16, fast_lim32;

constexpr uint32_t kAddrMask = 0xFFFFFF;

// ---------------------------------------------------------------------------
// Memory
M68K_INLINE uint32_t load_be16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return __builtin_bswap16(v);
}
M68K_INLINE uint32_t load_be32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return __builtin_bswap32(v);
}
M68K_INLINE void store_be16(uint8_t* p, uint32_t v) {
    uint16_t w = __builtin_bswap16((uint16_t)v);
    std::memcpy(p, &w, 2);
}
M68K_INLINE void store_be32(uint8_t* p, uint32_t v) {
    uint32_t w = __builtin_bswap32(v);
    std::memcpy(p, &w, 4);
}

// Where a handler keeps the PC and the cycles left: in the record (MemCtx),
// or in its own registers (RegCtx), which are written to the record before a
// memory callback and read back after it, so that the callback sees the record
// current (m68k_cycles_run) and what it changes there holds
// (m68k_end_timeslice).
struct MemCtx {
    M68K_INLINE uint32_t& pc() { return cpu.pc; }
    M68K_INLINE void sync() {}
    M68K_INLINE void reload() {}
};
struct RegCtx {
    uint32_t& pc_;
    int32_t& rem_;
    M68K_INLINE uint32_t& pc() { return pc_; }
    M68K_INLINE void sync() {
        cpu.pc = pc_;
        cpu.remaining = rem_;
    }
    M68K_INLINE void reload() {
        pc_ = cpu.pc;
        rem_ = cpu.remaining;
    }
};
template <int S, class C> M68K_INLINE uint32_t rd(C& c, uint32_t a) {
    if constexpr (S == 1) {
        if (a < fast_lim8) return fast_base[a];
    } else if constexpr (S == 2) {
        if (a < fast_lim16) return load_be16(fast_base + a);
    } else {
        if (a < fast_lim32) return load_be32(fast_base + a);
    }
    c.sync();
    uint32_t v;
    if constexpr (S == 1)
        v = m68k_read_memory_8(a & kAddrMask) & 0xFF;
    else if constexpr (S == 2)
        v = m68k_read_memory_16(a & kAddrMask) & 0xFFFF;
    else
        v = m68k_read_memory_32(a & kAddrMask);
    c.reload();
    return v;
}
template <int S, class C> M68K_INLINE void wr(C& c, uint32_t a, uint32_t v) {
    if constexpr (S == 1) {
        if (a < fast_lim8) {
            fast_base[a] = (uint8_t)v;
            return;
        }
    } else if constexpr (S == 2) {
        if (a < fast_lim16) {
            store_be16(fast_base + a, v);
            return;
        }
    } else {
        if (a < fast_lim32) {
            store_be32(fast_base + a, v);
            return;
        }
    }
    c.sync();
    if constexpr (S == 1)
        m68k_write_memory_8(a & kAddrMask, v & 0xFF);
    else if constexpr (S == 2)
        m68k_write_memory_16(a & kAddrMask, v & 0xFFFF);
    else
        m68k_write_memory_32(a & kAddrMask, v);
    c.reload();
}
// The same accesses for handlers that work on the record.
M68K_INLINE uint32_t rd8(uint32_t a) {
    MemCtx c;
    return rd<1>(c, a);
}
M68K_INLINE uint32_t rd16(uint32_t a) {
    MemCtx c;
    return rd<2>(c, a);
}
M68K_INLINE uint32_t rd32(uint32_t a) {
    MemCtx c;
    return rd<4>(c, a);
}
M68K_INLINE void wr8(uint32_t a, uint32_t v) {
    MemCtx c;
    wr<1>(c, a, v);
}
M68K_INLINE void wr16(uint32_t a, uint32_t v) {
    MemCtx c;
    wr<2>(c, a, v);
}
M68K_INLINE void wr32(uint32_t a, uint32_t v) {
    MemCtx c;
    wr<4>(c, a, v);
}
template <int S> M68K_INLINE uint32_t rd(uint32_t a) {
    MemCtx c;
    return rd<S>(c, a);
}
template <int S> M68K_INLINE void wr(uint32_t a, uint32_t v) {
    MemCtx c;
    wr<S>(c, a, v);
}

template <class C> M68K_INLINE uint32_t fetch16(C& c) {
    uint32_t v = rd<2>(c, c.pc());
    c.pc() += 2;
    return v;
}
template <class C> M68K_INLINE uint32_t fetch32(C& c) {
    uint32_t v = rd<4>(c, c.pc());
    c.pc() += 4;
    return v;
}

M68K_INLINE uint32_t fetch16() {
    MemCtx c;
    return fetch16(c);
}
M68K_INLINE uint32_t fetch32() {
    MemCtx c;
    return fetch32(c);
}

template <class C> M68K_INLINE void push32(C& c, uint32_t v) {
    cpu.r[15] -= 4;
    wr<4>(c, cpu.r[15], v);
}
template <class C> M68K_INLINE uint32_t pop32(C& c) {
    uint32_t v = rd<4>(c, cpu.r[15]);
    cpu.r[15] += 4;
    return v;
}

M68K_INLINE void push16(uint32_t v) {
    cpu.r[15] -= 2;
    wr16(cpu.r[15], v);
}
M68K_INLINE void push32(uint32_t v) {
    MemCtx c;
    push32(c, v);
}
M68K_INLINE uint32_t pop16() {
    uint32_t v = rd16(cpu.r[15]);
    cpu.r[15] += 2;
    return v;
}
M68K_INLINE uint32_t pop32() {
    MemCtx c;
    return pop32(c);
}

// ---------------------------------------------------------------------------
// Sizes (S = operand bytes: 1, 2 or 4)
template <int S> constexpr uint32_t MASK = S == 1 ? 0xFFu : S == 2 ? 0xFFFFu : 0xFFFFFFFFu;
template <int S> constexpr int SH = 32 - 8 * S; // moves the operand's sign bit to bit 31
template <int S> constexpr uint32_t SIGN = 1u << (8 * S - 1);

template <int S> M68K_INLINE uint32_t sext(uint32_t v) {
    if constexpr (S == 1)
        return (uint32_t)(int32_t)(int8_t)v;
    else if constexpr (S == 2)
        return (uint32_t)(int32_t)(int16_t)v;
    else
        return v;
}

// Writes the low S bytes of a data register.
// The register is always stored whole: a narrow store followed by the next
// instruction's 32-bit load of the same register would defeat the host's
// store forwarding (the empty asm keeps the compiler from narrowing it).
template <int S> M68K_INLINE void set_d(uint32_t reg, uint32_t v) {
    if constexpr (S == 4) {
        cpu.r[reg] = v;
    } else {
        uint32_t n = (cpu.r[reg] & ~MASK<S>) | (v & MASK<S>);
        asm("" : "+r"(n));
        cpu.r[reg] = n;
    }
}

// ---------------------------------------------------------------------------
// Effective addresses. Mode numbers M:
enum : int { DN = 0, AN, AI, PI, PD, DI, IX, AW, AL, PCDI, PCIX, IMM, NMODES };

// The mode of a 6-bit mode/register field, or -1 when it names no mode.
constexpr int ea_mode(uint32_t field) {
    int m = (int)(field >> 3) & 7, r = (int)field & 7;
    if (m < 7) return m;
    return r <= 4 ? 7 + r : -1;
}

// Mode classes as bit sets over M.
constexpr unsigned EA_ALL = 0xFFF;
constexpr unsigned EA_DATA = 0xFFD;
constexpr unsigned EA_MEM = 0xFFC;
constexpr unsigned EA_CTRL =
    (1u << AI) | (1u << DI) | (1u << IX) | (1u << AW) | (1u << AL) | (1u << PCDI) | (1u << PCIX);
constexpr unsigned EA_ALT = 0x1FF;
constexpr unsigned EA_DATA_ALT = 0x1FD;
constexpr unsigned EA_MEM_ALT = 0x1FC;
constexpr unsigned EA_CTRL_ALT = (1u << AI) | (1u << DI) | (1u << IX) | (1u << AW) | (1u << AL);

// Effective-address calculation times (68000 manual table 8-1).
constexpr int kEaBW[NMODES] = {0, 0, 4, 4, 6, 8, 10, 8, 12, 8, 10, 4};
constexpr int kEaL[NMODES] = {0, 0, 8, 8, 10, 12, 14, 12, 16, 12, 14, 8};
template <int S, int M> constexpr int EAT = S == 4 ? kEaL[M] : kEaBW[M];

// Cycles of the instructions that a counting loop may hold (loops.cpp reads
// them too): ADDQ and SUBQ to a register (to an address register .W takes 8
// and .L 6, as the reference tests have it), MOVEQ, NOP and a taken BRA.S.
constexpr int quick_to_register_cycles(int size, bool address) {
    return address ? (size == 4 ? 6 : 8) : (size == 4 ? 8 : 4);
}
constexpr int kMoveqCycles = 4;
constexpr int kNopCycles = 4;
constexpr int kBranchTakenCycles = 10;

template <class C> M68K_INLINE uint32_t index_ea(C& c, uint32_t base) {
    uint32_t ext = fetch16(c);
    uint32_t x = cpu.r[ext >> 12];
    if (!(ext & 0x800)) x = (uint32_t)(int32_t)(int16_t)x;
    return base + x + (uint32_t)(int32_t)(int8_t)ext;
}

// The address of a memory operand (with the side effects of (An)+ and -(An)).
template <int S, int M, class C> M68K_INLINE uint32_t ea(C& c, uint32_t reg) {
    if constexpr (M == AI) {
        return cpu.r[8 + reg];
    } else if constexpr (M == PI) {
        uint32_t a = cpu.r[8 + reg];
        cpu.r[8 + reg] = a + ((S == 1 && reg == 7) ? 2 : S);
        return a;
    } else if constexpr (M == PD) {
        uint32_t a = cpu.r[8 + reg] - ((S == 1 && reg == 7) ? 2 : S);
        cpu.r[8 + reg] = a;
        return a;
    } else if constexpr (M == DI) {
        uint32_t base = cpu.r[8 + reg];
        return base + (uint32_t)(int32_t)(int16_t)fetch16(c);
    } else if constexpr (M == IX) {
        return index_ea(c, cpu.r[8 + reg]);
    } else if constexpr (M == AW) {
        return (uint32_t)(int32_t)(int16_t)fetch16(c);
    } else if constexpr (M == AL) {
        return fetch32(c);
    } else if constexpr (M == PCDI) {
        uint32_t base = c.pc();
        return base + (uint32_t)(int32_t)(int16_t)fetch16(c);
    } else if constexpr (M == PCIX) {
        uint32_t base = c.pc();
        return index_ea(c, base);
    } else {
        return 0; // Dn, An and #imm have no address
    }
}

template <int S, int M, class C> M68K_INLINE uint32_t read_ea(C& c, uint32_t reg) {
    if constexpr (M == DN) {
        return cpu.r[reg] & MASK<S>;
    } else if constexpr (M == AN) {
        return cpu.r[8 + reg] & MASK<S>;
    } else if constexpr (M == IMM) {
        if constexpr (S == 4)
            return fetch32(c);
        else
            return fetch16(c) & MASK<S>;
    } else {
        return rd<S>(c, ea<S, M>(c, reg));
    }
}

template <int S, int M, class C> M68K_INLINE void write_ea(C& c, uint32_t reg, uint32_t v) {
    if constexpr (M == DN)
        set_d<S>(reg, v);
    else if constexpr (M == AN)
        cpu.r[8 + reg] = v;
    else if constexpr (M == IMM)
        (void)v;
    else
        wr<S>(c, ea<S, M>(c, reg), v);
}

// The same on the record.
template <int S, int M> M68K_INLINE uint32_t ea(uint32_t reg) {
    MemCtx c;
    return ea<S, M>(c, reg);
}
template <int S, int M> M68K_INLINE uint32_t read_ea(uint32_t reg) {
    MemCtx c;
    return read_ea<S, M>(c, reg);
}
template <int S, int M> M68K_INLINE void write_ea(uint32_t reg, uint32_t v) {
    MemCtx c;
    write_ea<S, M>(c, reg, v);
}

// Read-modify-write of an operand: f(old) gives the new value.
template <int S, int M, class C, class F> M68K_INLINE void rmw_ea(C& c, uint32_t reg, F f) {
    if constexpr (M == DN) {
        set_d<S>(reg, f(cpu.r[reg] & MASK<S>));
    } else {
        uint32_t a = ea<S, M>(c, reg);
        uint32_t v = rd<S>(c, a);
        wr<S>(c, a, f(v));
    }
}
template <int S, int M, class F> M68K_INLINE void rmw_ea(uint32_t reg, F f) {
    MemCtx c;
    rmw_ea<S, M>(c, reg, f);
}

// ---------------------------------------------------------------------------
// Flags
// C or X (cpu.fc, cpu.fx), which are 0 or 1: on little-endian hosts their low
// byte, because ADD, SUB and CMP store that byte alone, and a wider load
// could not take its value from the pending narrower store.
M68K_INLINE uint32_t carry_bit(const uint32_t& f) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint8_t b;
    std::memcpy(&b, &f, 1);
    return b;
#else
    return f;
#endif
}
M68K_INLINE uint32_t get_ccr() {
    return (carry_bit(cpu.fx) & 1) << 4 | (cpu.fn >> 31) << 3 | (uint32_t)(cpu.fz == 0) << 2 |
           (cpu.fv >> 31) << 1 | (carry_bit(cpu.fc) & 1);
}
M68K_INLINE uint32_t get_sr() {
    return cpu.t << 15 | cpu.s << 13 | cpu.imask << 8 | get_ccr();
}
M68K_INLINE void set_ccr(uint32_t v) {
    cpu.fx = (v >> 4) & 1;
    cpu.fn = (v & 8) << 28;
    cpu.fz = !(v & 4);
    cpu.fv = (v & 2) << 30;
    cpu.fc = v & 1;
}
// Whole SR, switching stacks when S changes (no interrupt check).
M68K_INLINE void set_sr(uint32_t v) {
    set_ccr(v);
    cpu.t = (v >> 15) & 1;
    cpu.imask = (v >> 8) & 7;
    uint32_t s = (v >> 13) & 1;
    if (s != cpu.s) {
        if (s) {
            cpu.usp = cpu.r[15];
            cpu.r[15] = cpu.ssp;
        } else {
            cpu.ssp = cpu.r[15];
            cpu.r[15] = cpu.usp;
        }
        cpu.s = s;
    }
}

// N and Z from a result, V and C cleared (moves and logic).
template <int S> M68K_INLINE void flags_logic(uint32_t r) {
    cpu.fn = r << SH<S>;
    cpu.fz = r & MASK<S>;
    cpu.fv = 0;
    cpu.fc = 0;
}

// d + s and d - s, the carry or borrow into C and X. add_into_xc<S> is an
// S-byte add of operands masked to S bytes (the result is not masked);
// sub_into is 32 bits, which borrows as an S-byte subtraction does on masked
// operands; sub_into<X> sets X too where X is true (CMP leaves X). The plain
// forms are compiled on every host, so that the x86 forms below can be checked
// against them (fast_forms_test).
template <int S> M68K_INLINE uint32_t add_into_xc_plain(uint32_t d, uint32_t s) {
    uint32_t w = d + s;
    uint32_t c = S == 4 ? w < d : (w >> (8 * S)) != 0;
    cpu.fc = c;
    cpu.fx = c;
    return w;
}
template <bool X> M68K_INLINE uint32_t sub_into_plain(uint32_t d, uint32_t s) {
    uint32_t c = s > d;
    cpu.fc = c;
    if constexpr (X) cpu.fx = c;
    return d - s;
}
// On x86 hosts C and X are stored straight from the host's carry flag, their
// low bytes only: both are always 0 or 1, so the byte store leaves the words
// as the plain forms' whole stores do.
template <int S> M68K_INLINE uint32_t add_into_xc(uint32_t d, uint32_t s) {
#ifdef M68K_X86
    if constexpr (S == 1)
        asm("addb %b[s], %b[d]\n\tsetc %[c]\n\tsetc %[x]"
            : [d] "+q"(d), [c] "=m"(*(uint8_t*)&cpu.fc), [x] "=m"(*(uint8_t*)&cpu.fx)
            : [s] "qi"(s)
            : "cc");
    else if constexpr (S == 2)
        asm("addw %w[s], %w[d]\n\tsetc %[c]\n\tsetc %[x]"
            : [d] "+r"(d), [c] "=m"(*(uint8_t*)&cpu.fc), [x] "=m"(*(uint8_t*)&cpu.fx)
            : [s] "ri"(s)
            : "cc");
    else
        asm("addl %[s], %[d]\n\tsetc %[c]\n\tsetc %[x]"
            : [d] "+r"(d), [c] "=m"(*(uint8_t*)&cpu.fc), [x] "=m"(*(uint8_t*)&cpu.fx)
            : [s] "ri"(s)
            : "cc");
    return d;
#else
    return add_into_xc_plain<S>(d, s);
#endif
}
template <bool X> M68K_INLINE uint32_t sub_into(uint32_t d, uint32_t s) {
#ifdef M68K_X86
    if constexpr (X)
        asm("subl %[s], %[d]\n\tsetc %[c]\n\tsetc %[x]"
            : [d] "+r"(d), [c] "=m"(*(uint8_t*)&cpu.fc), [x] "=m"(*(uint8_t*)&cpu.fx)
            : [s] "ri"(s)
            : "cc");
    else
        asm("subl %[s], %[d]\n\tsetc %[c]" : [d] "+r"(d), [c] "=m"(*(uint8_t*)&cpu.fc) : [s] "ri"(s) : "cc");
    return d;
#else
    return sub_into_plain<X>(d, s);
#endif
}

// V, N and Z of r = d + s and of r = d - s.
template <int S> M68K_INLINE void flags_add_vnz(uint32_t s, uint32_t d, uint32_t r) {
    cpu.fv = ((s ^ r) & (d ^ r)) << SH<S>;
    cpu.fn = r << SH<S>;
    cpu.fz = r;
}
template <int S> M68K_INLINE void flags_sub_vnz(uint32_t s, uint32_t d, uint32_t r) {
    cpu.fv = ((s ^ d) & (r ^ d)) << SH<S>;
    cpu.fn = r << SH<S>;
    cpu.fz = r;
}

template <int S> M68K_INLINE uint32_t op_add(uint32_t s, uint32_t d) {
    uint32_t r = add_into_xc<S>(d, s) & MASK<S>;
    flags_add_vnz<S>(s, d, r);
    return r;
}
// The borrow is the host's (operands of fewer than 4 bytes are masked, so it
// is s > d there too).
template <int S> M68K_INLINE uint32_t op_sub(uint32_t s, uint32_t d) {
    uint32_t r = sub_into<true>(d, s) & MASK<S>;
    flags_sub_vnz<S>(s, d, r);
    return r;
}
template <int S> M68K_INLINE void op_cmp(uint32_t s, uint32_t d) {
    flags_sub_vnz<S>(s, d, sub_into<false>(d, s) & MASK<S>);
}
template <int S> M68K_INLINE uint32_t op_addx(uint32_t s, uint32_t d) {
    uint64_t w = (uint64_t)d + s + carry_bit(cpu.fx);
    uint32_t r = (uint32_t)w & MASK<S>;
    cpu.fc = cpu.fx = (uint32_t)(w >> (8 * S)) & 1;
    cpu.fv = ((s ^ r) & (d ^ r)) << SH<S>;
    cpu.fn = r << SH<S>;
    cpu.fz |= r;
    return r;
}
template <int S> M68K_INLINE uint32_t op_subx(uint32_t s, uint32_t d) {
    uint64_t w = (uint64_t)d - s - carry_bit(cpu.fx);
    uint32_t r = (uint32_t)w & MASK<S>;
    cpu.fc = cpu.fx = (uint32_t)(w >> (8 * S)) & 1;
    cpu.fv = ((s ^ d) & (r ^ d)) << SH<S>;
    cpu.fn = r << SH<S>;
    cpu.fz |= r;
    return r;
}

// Condition codes 0-15 (T F HI LS CC CS NE EQ VC VS PL MI GE LT GT LE).
template <int CC> M68K_INLINE bool cond() {
    if constexpr (CC == 0)
        return true;
    else if constexpr (CC == 1)
        return false;
    else if constexpr (CC == 2)
        return !carry_bit(cpu.fc) && cpu.fz;
    else if constexpr (CC == 3)
        return carry_bit(cpu.fc) || !cpu.fz;
    else if constexpr (CC == 4)
        return !carry_bit(cpu.fc);
    else if constexpr (CC == 5)
        return carry_bit(cpu.fc);
    else if constexpr (CC == 6)
        return cpu.fz != 0;
    else if constexpr (CC == 7)
        return cpu.fz == 0;
    else if constexpr (CC == 8)
        return !(cpu.fv >> 31);
    else if constexpr (CC == 9)
        return cpu.fv >> 31;
    else if constexpr (CC == 10)
        return !(cpu.fn >> 31);
    else if constexpr (CC == 11)
        return cpu.fn >> 31;
    else if constexpr (CC == 12)
        return !((cpu.fn ^ cpu.fv) >> 31);
    else if constexpr (CC == 13)
        return (cpu.fn ^ cpu.fv) >> 31;
    else if constexpr (CC == 14)
        return cpu.fz && !((cpu.fn ^ cpu.fv) >> 31);
    else
        return !cpu.fz || ((cpu.fn ^ cpu.fv) >> 31);
}
bool cond_rt(uint32_t cc); // the same at run time (disassembler and rare paths)

// ---------------------------------------------------------------------------
// Exceptions and interrupts (core.cpp)
enum : uint32_t {
    VEC_ILLEGAL = 4,
    VEC_ZERO_DIVIDE = 5,
    VEC_CHK = 6,
    VEC_TRAPV = 7,
    VEC_PRIVILEGE = 8,
    VEC_LINE_A = 10,
    VEC_LINE_F = 11,
    VEC_SPURIOUS = 24,
    VEC_AUTOVECTOR = 24,
    VEC_TRAP = 32,
};
// A group 1/2 exception: enters supervisor mode, pushes PC and SR, jumps
// through the vector, and charges `cycles`.
void exception(uint32_t vector, uint32_t pushed_pc, int cycles);
// The instruction that was just fetched is privileged and the CPU is in user mode.
void privilege_violation();
// Takes a pending interrupt if its level is above the mask (or a level 7 edge).
void take_interrupt();
M68K_INLINE void check_interrupts() {
    if (cpu.nmi_pending || cpu.int_level > cpu.imask) take_interrupt();
}
extern void (*reset_instr_callback)();
extern void (*int_ack_callback)(unsigned int level);

// ---------------------------------------------------------------------------
// Counting loops (loops.cpp). A BRA.S back to `target` from the branch that
// ends at `end` (the loop is [target, end), the branch its last word), taken,
// with cpu.pc at the target and cpu.remaining current: where the loop lies in
// the fast block and its body holds only ADDQ/SUBQ to registers, MOVEQ and
// NOP, it runs to the end of the slice without the handlers (the whole
// iterations at once) and returns true (cpu.pc and cpu.remaining as
// the handlers would leave them). The loop is kept, at [loop_target,
// loop_target + loop_bytes), and a slice that starts inside it goes through
// enter_counting_loop, which runs it the same way from cpu.pc when the slice
// lasts to the top (otherwise the record is left as it is).
extern uint32_t loop_target, loop_bytes;
bool run_counting_loop(uint32_t target, uint32_t end);
void enter_counting_loop();

// ---------------------------------------------------------------------------
// Decode table construction: each instruction group fills its own opcodes.
void build_move(Handler* t);
void build_arith(Handler* t);
void build_logic(Handler* t);
void build_shift(Handler* t);
void build_flow(Handler* t);
void op_illegal(M68K_OP_PARAMS);
void op_line_a(M68K_OP_PARAMS);
void op_line_f(M68K_OP_PARAMS);

// The opcode at p, as a table index. The byte swap of x86 hosts works on the
// zero-extended word in place, where the portable form's 16-bit result would
// be zero-extended again before it indexes the table.
M68K_INLINE uint64_t next_opcode(const uint8_t* p) {
#ifdef M68K_X86
    uint16_t w;
    std::memcpy(&w, p, 2);
    uint64_t v = w;
    asm("rolw $8, %w0" : "+r"(v) : : "cc");
    return v;
#else
    return load_be16(p);
#endif
}

// The opcode that ends at `after` (the next PC), in the fast block: addressed
// from the PC the handler passes on, so that the host's add of 2 also gives
// the load its zero-extended index (the PC itself would need a copy).
M68K_INLINE uint64_t next_opcode_before(uint64_t after) {
    return next_opcode((const uint8_t*)((uintptr_t)fast_base - 2 + after));
}
// pc + 2 (modulo 2^32), zero-extended: on x86 hosts the 32-bit add in place,
// which zero-extends by itself (the compiler would add into a copy).
M68K_INLINE uint64_t pc_after_opcode(uint32_t pc) {
#ifdef M68K_X86
    uint64_t a;
    asm("addl $2, %k0" : "=r"(a) : "0"(pc) : "cc");
    return a;
#else
    return (uint32_t)(pc + 2);
#endif
}

// pc += d, in place: on x86 hosts the compiler would add into a copy of the
// PC and move it back.
M68K_INLINE void pc_add(uint32_t& pc, uint32_t d) {
#ifdef M68K_X86
    asm("addl %1, %0" : "+r"(pc) : "r"(d) : "cc");
#else
    pc += d;
#endif
}

// rem -= n; whether the slice is over (rem <= 0, the cycles left being far
// from the type's bounds).
M68K_INLINE bool charge_ends_slice(int32_t& rem, int32_t n) {
#if defined(M68K_X86) && defined(__GCC_ASM_FLAG_OUTPUTS__)
    bool over;
    asm("subl %2, %0" : "+r"(rem), "=@ccle"(over) : "ri"(n));
    return over;
#else
    rem -= n;
    return rem <= 0;
#endif
}

// The end of a handler that has finished its instruction: while the slice
// lasts and the next opcode is in the fast RAM block, fetch it and jump to its
// handler with the PC and the cycles left as arguments (a tail call, so the
// dispatch is spread over the handlers instead of one loop); otherwise return
// to m68k_execute's loop, which dispatches too. M68K_NEXT starts from the
// record; M68K_END (after M68K_CHARGE) from a register-form handler's
// parameters. Optimised
// builds turn these calls into jumps; without optimisation the loop does all
// the work (a chain of untransformed calls would be bounded by the slice
// anyway).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(OSTREL_UBSAN_BUILD)
#define M68K_NO_THREADED_DISPATCH 1 // their instrumentation keeps the calls from becoming jumps
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define M68K_NO_THREADED_DISPATCH 1
#endif
#endif
#if defined(__OPTIMIZE__) && !defined(M68K_NO_THREADED_DISPATCH)
#define M68K_NEXT_FROM(pc_, rem_) M68K_NEXT_UNLESS(pc_, rem_, (rem_) <= 0)
#define M68K_NEXT_UNLESS(pc_, rem_, over_)                                                                   \
    do {                                                                                                     \
        if (!(over_) && (pc_) < fast_lim16) {                                                                \
            uint64_t after_op_ = pc_after_opcode(pc_);                                                       \
            uint64_t next_op_ = next_opcode_before(after_op_);                                               \
            return table[next_op_]((uint32_t)next_op_, (uint32_t)after_op_, (rem_));                         \
        }                                                                                                    \
    } while (0)
#else
#define M68K_NEXT_FROM(pc_, rem_)                                                                            \
    do {                                                                                                     \
        (void)(pc_);                                                                                         \
        (void)(rem_);                                                                                        \
    } while (0)
#define M68K_NEXT_UNLESS(pc_, rem_, over_)                                                                   \
    do {                                                                                                     \
        (void)(over_);                                                                                       \
        M68K_NEXT_FROM(pc_, rem_);                                                                           \
    } while (0)
#endif
#define M68K_NEXT()                                                                                          \
    do {                                                                                                     \
        uint32_t next_pc_ = cpu.pc;                                                                          \
        int32_t next_rem_ = cpu.remaining;                                                                   \
        M68K_NEXT_FROM(next_pc_, next_rem_);                                                                 \
    } while (0)
// Runs handler H in a function of its own, so that a rare path jumping to it
// (a plain form, where a register form cannot run) does not bring H's
// register needs into the common one.
template <Handler H> [[gnu::noinline]] void out_of_line(uint32_t op, uint32_t pc, int32_t rem) {
    H(op, pc, rem);
}

// A handler whose operands are reached through a RegCtx `c` on the parameters:
// the PC and the cycles left stay in registers whatever the modes.
#define M68K_BEGIN_CTX() RegCtx c{pc_in_, rem_in_}
// A register-form handler's charge and end, on its parameters.
// (The charge also tells the end whether the slice is over: on x86 hosts from
// the subtraction's own flags, which the compiler would otherwise test again.)
#define M68K_CHARGE(...) const bool m68k_slice_over_ = charge_ends_slice(rem_in_, (__VA_ARGS__))
#define M68K_END()                                                                                           \
    do {                                                                                                     \
        M68K_NEXT_UNLESS(pc_in_, rem_in_, m68k_slice_over_);                                                 \
        cpu.pc = pc_in_;                                                                                     \
        cpu.remaining = rem_in_;                                                                             \
    } while (0)

// Calls f(field, mode) for every 6-bit EA field whose mode is in the class.
template <class F> inline void for_ea(unsigned cls, F f) {
    for (uint32_t e = 0; e < 64; e++) {
        int m = ea_mode(e);
        if (m >= 0 && ((cls >> m) & 1)) f(e, m);
    }
}

} // namespace m68k

// Tables of template instances by mode (F<args..., M> for M = 0..11).
#define M68K_MODE_(F, M, ...) &F<__VA_ARGS__ __VA_OPT__(, ) M>
#define M68K_MODES(F, ...)                                                                                   \
    {                                                                                                        \
        M68K_MODE_(F, 0, __VA_ARGS__), M68K_MODE_(F, 1, __VA_ARGS__), M68K_MODE_(F, 2, __VA_ARGS__),         \
            M68K_MODE_(F, 3, __VA_ARGS__), M68K_MODE_(F, 4, __VA_ARGS__), M68K_MODE_(F, 5, __VA_ARGS__),     \
            M68K_MODE_(F, 6, __VA_ARGS__), M68K_MODE_(F, 7, __VA_ARGS__), M68K_MODE_(F, 8, __VA_ARGS__),     \
            M68K_MODE_(F, 9, __VA_ARGS__), M68K_MODE_(F, 10, __VA_ARGS__), M68K_MODE_(F, 11, __VA_ARGS__)    \
    }
// The same for the three sizes (index 0 = byte, 1 = word, 2 = long).
#define M68K_SIZED_MODES(F)                                                                                  \
    { M68K_MODES(F, 1), M68K_MODES(F, 2), M68K_MODES(F, 4) }
