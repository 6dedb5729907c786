// The interpreter's host-specific forms against their plain references: the
// next opcode's fetch against the plain big-endian load, the next PC's
// zero-extended add and the branches' add against the plain 32-bit sums, the charge's end-of-slice
// test from the host's flags against the plain compare, and ADD/SUB/CMP's
// carry and borrow from the host's flags against the plain sum and compare
// (add_into_xc_plain, sub_into_plain), results and all five flag words to the
// bit (the flag words go into save states as they are).
#include "runtime/devices/m68k/core.h"
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace m68k_test {
namespace {

using m68k::cpu;

TEST(M68kFastForms, NextOpcodeIsTheBigEndianWordForEveryValue) {
    for (uint32_t v = 0; v < 0x10000; v++) {
        const uint8_t bytes[2] = {(uint8_t)(v >> 8), (uint8_t)v};
        ASSERT_EQ(m68k::next_opcode(bytes), m68k::load_be16(bytes)) << std::hex << v;
        ASSERT_EQ(m68k::next_opcode(bytes), v);
    }
}

TEST(M68kFastForms, PcAfterOpcodeAndBranchAddWrapAt32Bits) {
    for (uint32_t pc : {0u, 1u, 0x400u, 0x7FFFEu, 0xFFFFFFu, 0x7FFFFFFFu, 0xFFFFFFFDu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        ASSERT_EQ(m68k::pc_after_opcode(pc), (uint64_t)(uint32_t)(pc + 2)) << std::hex << pc;
        for (int32_t d : {-128, -2, 0, 2, 126, -32768, 32766}) {
            uint32_t fast = pc;
            m68k::pc_add(fast, (uint32_t)d);
            ASSERT_EQ(fast, pc + (uint32_t)d) << std::hex << pc << " + " << d;
        }
    }
}

TEST(M68kFastForms, ChargeEndsTheSliceExactlyWhenNoCyclesAreLeft) {
    // The cycles left as handlers see them: a slice's worth down to an
    // instruction's overrun, or 0 after m68k_end_timeslice.
    for (int32_t rem : {-200, -1, 0, 1, 2, 7, 8, 9, 10, 11, 255, 256, 1 << 20, 1 << 30}) {
        for (int32_t n : {0, 1, 2, 4, 8, 10, 12, 34, 44, 158}) {
            int32_t fast = rem, plain = rem - n;
            bool over = m68k::charge_ends_slice(fast, n);
            ASSERT_EQ(fast, plain) << rem << " - " << n;
            ASSERT_EQ(over, plain <= 0) << rem << " - " << n;
        }
    }
}

struct Flags {
    uint32_t r, fx, fn, fz, fv, fc;
    bool operator==(const Flags&) const = default;
};
Flags after(uint32_t r) {
    return {r, cpu.fx, cpu.fn, cpu.fz, cpu.fv, cpu.fc};
}
// The flag words are seeded so that a word a form fails to write, or writes
// when it should not, shows; X and C are 0 or 1 in every state the core makes
// (their writers may rely on it), both ways round.
int g_seed = 0;
void seed() {
    cpu.fx = g_seed & 1;
    cpu.fn = 0x5A5A5A5A;
    cpu.fz = 0x3C3C3C3C;
    cpu.fv = 0xC3C3C3C3;
    cpu.fc = ~g_seed & 1;
}

// The adds' results are compared as their callers mask them (the x86 forms
// add in S bytes, the plain one in 32 bits).
template <int S> void check(uint32_t s, uint32_t d) {
    s &= m68k::MASK<S>;
    d &= m68k::MASK<S>;
    seed();
    Flags fast = after(m68k::add_into_xc<S>(d, s) & m68k::MASK<S>);
    seed();
    Flags plain = after(m68k::add_into_xc_plain<S>(d, s) & m68k::MASK<S>);
    ASSERT_EQ(fast, plain) << "add." << S << " " << std::hex << s << ", " << d;
    seed();
    fast = after(m68k::sub_into<true>(d, s));
    seed();
    plain = after(m68k::sub_into_plain<true>(d, s));
    ASSERT_EQ(fast, plain) << "sub." << S << " " << std::hex << s << ", " << d;
    seed();
    fast = after(m68k::sub_into<false>(d, s));
    seed();
    plain = after(m68k::sub_into_plain<false>(d, s));
    ASSERT_EQ(fast, plain) << "cmp." << S << " " << std::hex << s << ", " << d;
}

TEST(M68kFastForms, AddSubCmpFlagsMatchThePlainFormsOnEdgesAndRandomOperands) {
    // Carries and borrows out of each size, signed overflow both ways, zero results.
    const std::vector<uint32_t> edges = {0,          1,          2,          0x7F,       0x80,
                                         0xFF,       0x7FFF,     0x8000,     0xFFFF,     0x10000,
                                         0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF, 0x12345678};
    for (g_seed = 0; g_seed < 2; g_seed++) {
        for (uint32_t s : edges) {
            for (uint32_t d : edges) {
                check<1>(s, d);
                check<2>(s, d);
                check<4>(s, d);
            }
        }
    }
    std::mt19937 rng(68000);
    for (int i = 0; i < 200000; i++) {
        g_seed = i;
        uint32_t s = rng(), d = rng();
        check<1>(s, d);
        check<2>(s, d);
        check<4>(s, d);
    }
}

} // namespace
} // namespace m68k_test
