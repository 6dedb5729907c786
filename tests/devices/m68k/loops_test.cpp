// Counting loops (a BRA.S back over ADDQ/SUBQ to registers, MOVEQ and NOP)
// are run in whole iterations at once when they lie in the fast block; with
// every access through the callbacks (no fast block) the handlers run every
// instruction. Both must give the same cycles, register record and flags,
// slice by slice, whatever the slice sizes, the register values (carries out
// of a byte or word, wraps, overflow) and the loop's form, also when the loop
// is rewritten between slices or the state is loaded inside it.
#include "runtime/devices/m68k/m68k.h"
#include "tests/devices/m68k/test_memory.h"
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <vector>

namespace m68k_test {
namespace {

constexpr uint32_t kCode = 0x400;
constexpr uint32_t kFastSize = 0x10000;

void put16(uint32_t a, uint32_t v) {
    mem[a] = (uint8_t)(v >> 8);
    mem[a + 1] = (uint8_t)v;
}

// Writes "moveq #1,d7 / loop: body / bra.s loop" at kCode: the MOVEQ makes
// the first slice enter the loop from outside.
void put_loop(const std::vector<uint16_t>& body) {
    uint32_t a = kCode;
    put16(a, 0x7E01);
    a += 2;
    uint32_t top = a;
    for (uint16_t w : body) {
        put16(a, w);
        a += 2;
    }
    put16(a, 0x6000 | ((top - (a + 2)) & 0xFF));
}

uint32_t word(std::mt19937& rng) {
    return (uint32_t)rng();
}

struct Run {
    std::vector<int> used;
    std::vector<std::vector<uint8_t>> states;
};

// Runs the slices from `state`; before slice `rewrite_at` the loop's body
// becomes `rewrite` (when given).
Run run(const std::vector<uint8_t>& state, const std::vector<uint16_t>& body, bool fast,
        const std::vector<int>& slices, size_t rewrite_at = SIZE_MAX, const std::vector<uint16_t>& rewrite = {}) {
    std::memset(mem, 0, kFastSize);
    put_loop(body);
    m68k_set_fast_memory(fast ? mem : nullptr, fast ? kFastSize : 0);
    m68k_state_set(state.data());
    Run r;
    for (size_t s = 0; s < slices.size(); s++) {
        if (s == rewrite_at) put_loop(rewrite);
        r.used.push_back(m68k_execute(slices[s]));
        r.states.emplace_back(m68k_state_size());
        m68k_state_get(r.states.back().data());
    }
    m68k_set_fast_memory(nullptr, 0);
    return r;
}

std::vector<uint8_t> start_state(std::mt19937& rng, std::initializer_list<uint32_t> d, std::initializer_list<uint32_t> a) {
    m68k_init();
    m68k_set_reg(M68K_REG_SR, 0x2700 | (rng() & 0x1F));
    int i = 0;
    for (uint32_t v : d) m68k_set_reg(m68k_register_t(M68K_REG_D0 + i++), v);
    i = 0;
    for (uint32_t v : a) m68k_set_reg(m68k_register_t(M68K_REG_A0 + i++), v);
    m68k_set_reg(M68K_REG_PC, kCode);
    std::vector<uint8_t> state(m68k_state_size());
    m68k_state_get(state.data());
    return state;
}

void expect_same(const Run& fast, const Run& plain, const char* name) {
    ASSERT_EQ(fast.used.size(), plain.used.size());
    for (size_t s = 0; s < fast.used.size(); s++) {
        ASSERT_EQ(fast.used[s], plain.used[s]) << name << ", slice " << s;
        ASSERT_EQ(fast.states[s], plain.states[s]) << name << ", slice " << s;
    }
}

struct Case {
    const char* name;
    std::vector<uint16_t> body;
};

const Case kCases[] = {
    {"bra.s to itself", {}},
    {"addq.l #1,d0", {0x5280}},
    {"byte, word and long counts with carries out", {0x5601, 0x5142, 0x5A83}},
    {"subq.b #1,d6 through zero", {0x5306}},
    {"address registers and the stack pointer", {0x5248, 0x558F, 0x5089}},
    {"moveq, a count and nop", {0x78FF, 0x5285, 0x4E71}},
    {"a byte count after steps that set no flags", {0x4E71, 0x5248, 0x5201}},
    {"one register counted twice", {0x5280, 0x5480}},
    {"one register in two sizes", {0x5240, 0x5280}},
    {"a register set and counted", {0x7005, 0x5280}},
    {"a body that tests a register", {0x5280, 0x4A80}},
    {"a count towards overflow", {0x5083}},
    {"fifteen nops", std::vector<uint16_t>(15, 0x4E71)},
    {"sixteen nops", std::vector<uint16_t>(16, 0x4E71)},
};

TEST(M68kLoops, CountingLoopsRunAsTheHandlersRunThem) {
    std::mt19937 rng(0x1007);
    for (const Case& c : kCases) {
        for (int round = 0; round < 4; round++) {
            std::vector<uint8_t> state =
                    start_state(rng, {0xFFFFFFF0, 0x123456FE, 0x80000004, 0x7FFFFF00, word(rng), word(rng), 0x100, word(rng)},
                            {0xFFFFFFFC, 0x8000, 0x9000, 0x9100, 0x9200, 0x9300, 0x9400});
            // Slices of the sound CPU's size, a cycle or two over and under an
            // iteration's cycles, and long ones.
            std::vector<int> slices = {1, 256, 17, 18, 19, 36, 37, 255, 4, 100000, 3, 10, 11, 21};
            for (int s = 0; s < 24; s++) slices.push_back(1 + (int)(rng() % 600));
            expect_same(run(state, c.body, true, slices), run(state, c.body, false, slices), c.name);
        }
    }
}

TEST(M68kLoops, ALoopRewrittenBetweenSlicesRunsItsNewCode) {
    std::mt19937 rng(0x1008);
    const std::vector<std::vector<uint16_t>> bodies = {
            {0x5280, 0x5481}, // addq.l #1,d0 / addq.l #2,d1
            {0x5380, 0x5481}, // subq.l #1,d0: the same length, another count
            {0x5280, 0x4A80}, // addq.l #1,d0 / tst.l d0: no counting loop
            {0x5280},         // shorter
    };
    std::vector<int> slices;
    for (int s = 0; s < 16; s++) slices.push_back(200 + (int)(rng() % 100));
    for (size_t from = 0; from < bodies.size(); from++)
        for (size_t to = 0; to < bodies.size(); to++) {
            std::vector<uint8_t> state = start_state(rng, {0, 0}, {});
            expect_same(run(state, bodies[from], true, slices, 5, bodies[to]),
                    run(state, bodies[from], false, slices, 5, bodies[to]), "rewritten");
        }
}

TEST(M68kLoops, AStateLoadedInsideTheLoopRunsOnFromThere) {
    std::mt19937 rng(0x1009);
    const std::vector<uint16_t> body = {0x5280, 0x7A07, 0x5381}; // addq.l #1,d0 / moveq #7,d5 / subq.l #1,d1
    // The PC at each of the loop's words (after the MOVEQ before the loop),
    // odd and outside it too.
    for (uint32_t pc : {kCode + 2, kCode + 4, kCode + 6, kCode + 8, kCode + 3, kCode + 10}) {
        m68k_init();
        std::vector<uint8_t> base = start_state(rng, {word(rng), word(rng)}, {});
        m68k_state_set(base.data());
        m68k_set_reg(M68K_REG_PC, pc);
        std::vector<uint8_t> state(m68k_state_size());
        m68k_state_get(state.data());
        std::vector<int> slices;
        for (int s = 0; s < 12; s++) slices.push_back(1 + (int)(rng() % 300));
        // The first run leaves the loop kept by the fast path, which the
        // loaded state then enters.
        run(state, body, true, slices);
        expect_same(run(state, body, true, slices), run(state, body, false, slices), "loaded");
    }
}

} // namespace
} // namespace m68k_test
