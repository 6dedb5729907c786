// The handlers' two ways of running a slice must agree: jumping from handler
// to handler with the PC and the cycles left in registers (code in the fast
// RAM block) and returning to m68k_execute's loop after every instruction,
// with every access through the callbacks (no fast block). Random programs of
// valid instructions run both ways, slice by slice, from the same state and
// memory; the returned cycles, the register record and the memory must match.
#include "runtime/devices/m68k/m68k.h"
#include "tests/devices/m68k/test_memory.h"
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace m68k_test {
namespace {

constexpr uint32_t kCode = 0x400;
constexpr uint32_t kFastSize = 0x10000;
constexpr uint32_t kHandler = 0x300; // every exception returns through RTE

void put16(uint32_t a, uint32_t v) {
    mem[a] = (uint8_t)(v >> 8);
    mem[a + 1] = (uint8_t)v;
}

// Flow that leaves the program for good (JMP, JSR, RTS, RTE, RTR, TRAP, STOP,
// RESET and the rest of 0x4E40-0x4EFF) is left out; branches stay, with their
// displacements from the random words that follow.
bool usable(uint32_t op) {
    if (!m68k_is_valid_instruction(op, M68K_CPU_TYPE_68000)) return false;
    if (op >= 0x4E40 && op < 0x4F00) return false;
    return true;
}

struct Slices {
    std::vector<int> used;
    std::vector<std::vector<uint8_t>> states;
};

Slices run(const std::vector<uint8_t>& memory, const std::vector<uint8_t>& state, bool fast,
        const std::vector<int>& slices) {
    std::memcpy(mem, memory.data(), kMemSize);
    m68k_set_fast_memory(fast ? mem : nullptr, fast ? kFastSize : 0);
    m68k_state_set(state.data());
    Slices r;
    for (int n : slices) {
        r.used.push_back(m68k_execute(n));
        r.states.emplace_back(m68k_state_size());
        m68k_state_get(r.states.back().data());
    }
    m68k_set_fast_memory(nullptr, 0);
    return r;
}

TEST(M68kDispatch, ChainedHandlersMatchTheLoopOnRandomPrograms) {
    std::mt19937 rng(0x68000);
    std::vector<uint8_t> memory(kMemSize), after_fast(kMemSize);
    int programs_with_work = 0;
    for (int program = 0; program < 60; program++) {
        std::memset(mem, 0, kMemSize);
        for (uint32_t v = 0; v < 64; v++) {
            mem[v * 4 + 2] = kHandler >> 8;
            mem[v * 4 + 3] = kHandler & 0xFF;
        }
        put16(kHandler, 0x4E73); // rte
        for (uint32_t a = 0x8000; a < 0x10000; a++) mem[a] = (uint8_t)rng();
        // Instructions with random extension words, sized by the disassembler.
        uint32_t pc = kCode;
        char text[128];
        for (int i = 0; i < 48; i++) {
            uint32_t op;
            do {
                op = rng() & 0xFFFF;
            } while (!usable(op));
            put16(pc, op);
            for (uint32_t k = 1; k <= 5; k++) put16(pc + 2 * k, rng() & 0xFFFF);
            pc += m68k_disassemble(text, pc, M68K_CPU_TYPE_68000);
        }
        put16(pc, 0x6000); // bra.w back to the start
        put16(pc + 2, (kCode - (pc + 2)) & 0xFFFF);

        m68k_init();
        m68k_set_reg(M68K_REG_SR, 0x2700 | (rng() & 0x1F));
        for (int r = 0; r < 8; r++) m68k_set_reg(m68k_register_t(M68K_REG_D0 + r), rng());
        for (int r = 0; r < 7; r++)
            m68k_set_reg(m68k_register_t(M68K_REG_A0 + r), 0x9000 + (rng() & 0x3FFE) + (r & 1));
        m68k_set_reg(M68K_REG_ISP, 0x7000);
        m68k_set_reg(M68K_REG_USP, 0x6000);
        m68k_set_reg(M68K_REG_PC, kCode);
        std::vector<uint8_t> state(m68k_state_size());
        m68k_state_get(state.data());
        std::memcpy(memory.data(), mem, kMemSize);
        std::vector<int> slices;
        for (int s = 0; s < 24; s++) slices.push_back(1 + (int)(rng() % 400));

        Slices fast = run(memory, state, true, slices);
        std::memcpy(after_fast.data(), mem, kMemSize);
        Slices plain = run(memory, state, false, slices);
        for (size_t s = 0; s < slices.size(); s++) {
            ASSERT_EQ(fast.used[s], plain.used[s]) << "program " << program << ", slice " << s;
            ASSERT_EQ(fast.states[s], plain.states[s]) << "program " << program << ", slice " << s;
        }
        ASSERT_EQ(std::memcmp(after_fast.data(), mem, kMemSize), 0) << "program " << program;
        if (std::memcmp(fast.states.back().data(), state.data(), 16 * 4) != 0) programs_with_work++;
    }
    EXPECT_GT(programs_with_work, 50); // the programs did change registers
}

} // namespace
} // namespace m68k_test
