// The interpreter's behaviour beyond single instructions: the exceptions the
// reference set does not cover, interrupts and the slice rules of
// m68k_execute, save states and the fast RAM path's edges.
#include "runtime/devices/m68k/core.h"
#include "runtime/devices/m68k/m68k.h"
#include "tests/devices/m68k/test_memory.h"
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <pthread.h>
#include <vector>

namespace m68k_test {
namespace {

void put16(uint32_t a, uint32_t v) {
    mem[a] = (uint8_t)(v >> 8);
    mem[a + 1] = (uint8_t)v;
}
void put32(uint32_t a, uint32_t v) {
    put16(a, v >> 16);
    put16(a + 2, v);
}
uint32_t get16(uint32_t a) {
    return mem[a] << 8 | mem[a + 1];
}
uint32_t get32(uint32_t a) {
    return get16(a) << 16 | get16(a + 2);
}
uint32_t reg(m68k_register_t r) {
    return m68k_get_reg(nullptr, r);
}
void code(uint32_t a, std::initializer_list<uint32_t> words) {
    for (uint32_t w : words) {
        put16(a, w);
        a += 2;
    }
}
constexpr uint32_t handler(uint32_t vector) {
    return 0x2000 + vector * 0x10;
}

class M68kCore : public testing::Test {
  protected:
    void SetUp() override {
        std::memset(mem, 0, 0x200000);
        // Every vector points at a handler of its own that spins (bra.s *).
        for (uint32_t v = 0; v < 64; v++) {
            put32(v * 4, handler(v));
            put16(handler(v), 0x60FE);
        }
        m68k_init();
        m68k_set_cpu_type(M68K_CPU_TYPE_68000);
        m68k_set_fast_memory(nullptr, 0);
        on_write = nullptr;
    }
    void TearDown() override {
        on_write = nullptr;
        m68k_set_int_ack_callback(nullptr);
        m68k_set_fast_memory(nullptr, 0);
    }
    void start(uint32_t pc, uint32_t sr, uint32_t ssp = 0x1000, uint32_t usp = 0x3000) {
        m68k_set_reg(M68K_REG_SR, sr);
        m68k_set_reg(M68K_REG_ISP, ssp);
        m68k_set_reg(M68K_REG_USP, usp);
        m68k_set_reg(M68K_REG_PC, pc);
    }
    // Checks a group 1/2 frame: SR then the PC, at the supervisor stack.
    void expect_frame(uint32_t ssp, uint32_t sr, uint32_t pc) {
        EXPECT_EQ(reg(M68K_REG_ISP), ssp - 6);
        EXPECT_EQ(get16(ssp - 6), sr);
        EXPECT_EQ(get32(ssp - 4), pc);
    }
};

TEST_F(M68kCore, IllegalLineAAndLineF) {
    struct {
        uint32_t op, vector;
    } cases[] = {{0x4AFC, 4},
                 {0x4E74, 4} /* RTD: 68010 */,
                 {0x42C0, 4} /* MOVE from CCR: 68010 */,
                 {0x4E7A, 4} /* MOVEC */,
                 {0xA000, 10},
                 {0xAFFF, 10},
                 {0xF000, 11},
                 {0xF800, 11}};
    for (auto& c : cases) {
        SetUp();
        code(0x400, {c.op});
        start(0x400, 0x2700);
        EXPECT_EQ(m68k_execute(1), 34) << std::hex << c.op;
        EXPECT_EQ(reg(M68K_REG_PC), handler(c.vector)) << std::hex << c.op;
        expect_frame(0x1000, 0x2700, 0x400); // the address of the instruction itself
    }
}

TEST_F(M68kCore, PrivilegeViolationEntersSupervisorMode) {
    code(0x400, {0x46FC, 0x2700}); // move.w #$2700, sr in user mode
    start(0x400, 0x0011);          // user mode, X and C set
    EXPECT_EQ(reg(M68K_REG_SP), 0x3000u);
    EXPECT_EQ(m68k_execute(1), 34);
    EXPECT_EQ(reg(M68K_REG_PC), handler(8));
    EXPECT_EQ(reg(M68K_REG_SR), 0x2011u); // S set, T clear, flags kept
    EXPECT_EQ(reg(M68K_REG_SP), 0x1000u - 6);
    EXPECT_EQ(reg(M68K_REG_USP), 0x3000u);
    expect_frame(0x1000, 0x0011, 0x400);

    for (uint32_t op : {0x4E70u /* reset */, 0x4E73u /* rte */, 0x4E60u /* move a0, usp */,
                        0x4E72u /* stop */, 0x007Cu /* ori to sr */, 0x027Cu, 0x0A7Cu}) {
        SetUp();
        code(0x400, {op, 0x0000});
        start(0x400, 0x0000);
        EXPECT_EQ(m68k_execute(1), 34) << std::hex << op;
        EXPECT_EQ(reg(M68K_REG_PC), handler(8)) << std::hex << op;
        expect_frame(0x1000, 0x0000, 0x400);
    }
}

TEST_F(M68kCore, TrapFromUserModeAndRteBack) {
    code(0x400, {0x4E43, 0x4E71}); // trap #3; nop
    code(handler(35), {0x4E73});   // rte
    start(0x400, 0x0004);
    EXPECT_EQ(m68k_execute(1), 34);
    EXPECT_EQ(reg(M68K_REG_PC), handler(35));
    expect_frame(0x1000, 0x0004, 0x402); // the next instruction
    EXPECT_EQ(m68k_execute(1), 20);      // rte
    EXPECT_EQ(reg(M68K_REG_PC), 0x402u);
    EXPECT_EQ(reg(M68K_REG_SR), 0x0004u);
    EXPECT_EQ(reg(M68K_REG_SP), 0x3000u); // back on the user stack
    EXPECT_EQ(reg(M68K_REG_ISP), 0x1000u);
}

TEST_F(M68kCore, InterruptAfterAnSrWrite) {
    code(0x400, {0x46FC, 0x2000, 0x4E71, 0x4E71}); // move.w #$2000, sr; nop; nop
    start(0x400, 0x2700);
    m68k_set_irq(4);
    // Masked at the slice's start; the SR write lowers the mask and the
    // interrupt is taken right after it: 16 + 44 cycles.
    EXPECT_EQ(m68k_execute(1), 60);
    EXPECT_EQ(reg(M68K_REG_PC), handler(24 + 4));
    EXPECT_EQ(reg(M68K_REG_SR), 0x2400u);
    expect_frame(0x1000, 0x2000, 0x404);
    m68k_set_irq(4);                // the pending level was cleared when taken: raise it again
    EXPECT_EQ(m68k_execute(1), 10); // masked by the handler's own level (bra.s *)
    EXPECT_EQ(reg(M68K_REG_PC), handler(28));
}

struct Ack {
    uint32_t level, pc;
};
std::vector<Ack> acks;

TEST_F(M68kCore, AcknowledgeCallbackSeesTheTakenLevelAndCanHoldIt) {
    code(0x400, {0x4E71, 0x4E71, 0x4E71, 0x4E71, 0x60FE}); // nop x4; bra.s *
    put16(handler(24 + 4), 0x4E73);                        // rte
    start(0x400, 0x2000);
    acks.clear();
    // Held once: the handler's RTE lowers the mask and the level is taken again.
    m68k_set_int_ack_callback([](unsigned int level) {
        acks.push_back({level, reg(M68K_REG_PC)});
        if (acks.size() == 1) m68k_set_irq(level);
    });
    m68k_set_irq(4);
    m68k_execute(400);
    ASSERT_EQ(acks.size(), 2u);
    for (const Ack& a : acks) {
        EXPECT_EQ(a.level, 4u);
        EXPECT_EQ(a.pc, handler(24 + 4)); // called with the handler's PC loaded
    }
    EXPECT_EQ(reg(M68K_REG_ISP), 0x1000u); // both frames popped
    EXPECT_EQ(reg(M68K_REG_PC), 0x408u);
}

TEST_F(M68kCore, LevelSevenIsEdgeTriggered) {
    code(0x400, {0x4E71, 0x4E71, 0x4E71, 0x4E71});
    start(0x400, 0x2700);
    m68k_set_irq(6); // below the mask: stays pending
    EXPECT_EQ(m68k_execute(1), 4);
    EXPECT_EQ(reg(M68K_REG_PC), 0x402u);
    m68k_set_irq(7);                // the edge is taken even at mask 7
    EXPECT_EQ(m68k_execute(1), 44); // the interrupt alone uses up the slice
    EXPECT_EQ(reg(M68K_REG_PC), handler(31));
    EXPECT_EQ(reg(M68K_REG_SR), 0x2700u);
    expect_frame(0x1000, 0x2700, 0x402);
    uint32_t sp = reg(M68K_REG_SP);
    m68k_execute(100); // the pending level was cleared when taken: no second interrupt
    EXPECT_EQ(reg(M68K_REG_SP), sp);
    m68k_set_irq(7); // so raising 7 again is a new edge
    m68k_execute(1);
    EXPECT_EQ(reg(M68K_REG_SP), sp - 6);
    sp = reg(M68K_REG_SP);
    m68k_execute(100); // nothing pending now
    EXPECT_EQ(reg(M68K_REG_SP), sp);
}

TEST_F(M68kCore, SliceRules) {
    code(0x400, {0x80C1, 0x4E71}); // divu.w d1, d0 (slow); nop
    start(0x400, 0x2700);
    m68k_set_reg(M68K_REG_D0, 0x00FFFFFF);
    m68k_set_reg(M68K_REG_D1, 0x0101);
    int used = m68k_execute(1); // an instruction is never split
    EXPECT_GT(used, 100);
    EXPECT_EQ(reg(M68K_REG_PC), 0x402u);
    m68k_set_irq(7);
    EXPECT_EQ(m68k_execute(0), 0); // nothing asked, nothing run (not even an interrupt)
    EXPECT_EQ(reg(M68K_REG_PC), 0x402u);
}

TEST_F(M68kCore, InterruptRaisedInsideASliceWaitsForTheNext) {
    // loop: move.w d0, $100000; addq.l #1, d0; bra.s loop
    code(0x400, {0x33C0, 0x0010, 0x0000, 0x5280, 0x60F6});
    start(0x400, 0x2000);
    on_write = [](uint32_t a, uint32_t, int) {
        if (a == 0x100000) m68k_set_irq(2);
    };
    m68k_execute(200);
    EXPECT_NE(reg(M68K_REG_PC) & 0xFFF000, handler(26) & 0xFFF000); // still in the loop
    on_write = nullptr;
    m68k_execute(1); // taken when the next slice starts
    EXPECT_EQ(reg(M68K_REG_PC), handler(26));
}

TEST_F(M68kCore, EndTimesliceFromACallback) {
    code(0x400, {0x33C0, 0x0010, 0x0000, 0x5280, 0x60F6});
    start(0x400, 0x2700);
    on_write = [](uint32_t, uint32_t, int) { m68k_end_timeslice(); };
    EXPECT_EQ(m68k_execute(1000), 16); // the move ends the slice after itself
    EXPECT_EQ(reg(M68K_REG_PC), 0x406u);
}

// A callback inside a slice sees the cycles of the instructions before the
// one being run, also when those ran chained through the fast block.
TEST_F(M68kCore, CyclesRunInsideACallback) {
    // moveq #1, d0; move.l d0, d1; move.w d0, $100000; nop
    code(0x400, {0x7001, 0x2200, 0x33C0, 0x0010, 0x0000, 0x4E71});
    for (bool fast : {false, true}) {
        m68k_set_fast_memory(fast ? mem : nullptr, fast ? 0x10000 : 0);
        start(0x400, 0x2700);
        static int seen;
        seen = -1;
        on_write = [](uint32_t, uint32_t, int) { seen = m68k_cycles_run(); };
        EXPECT_EQ(m68k_execute(24), 24) << fast; // 4 + 4 + 16
        EXPECT_EQ(seen, 8) << fast;
    }
}

TEST_F(M68kCore, SaveStateRoundTrip) {
    // loop: addq.l #1, d0; add.l d0, d1; move.l d1, (a0)+; bra.s loop
    code(0x400, {0x5280, 0xD280, 0x20C1, 0x60F8});
    start(0x400, 0x2000);
    m68k_set_reg(M68K_REG_A0, 0x8000);
    m68k_execute(500);
    std::vector<uint8_t> saved(m68k_state_size());
    m68k_state_get(saved.data());
    std::vector<uint8_t> ram(mem + 0x8000, mem + 0x9000);
    m68k_execute(777);
    uint32_t d1 = reg(M68K_REG_D1), pc = reg(M68K_REG_PC), a0 = reg(M68K_REG_A0);

    m68k_init(); // lose everything, then load the state back
    std::memcpy(mem + 0x8000, ram.data(), ram.size());
    m68k_state_set(saved.data());
    m68k_execute(777);
    EXPECT_EQ(reg(M68K_REG_D1), d1);
    EXPECT_EQ(reg(M68K_REG_PC), pc);
    EXPECT_EQ(reg(M68K_REG_A0), a0);
    EXPECT_EQ(reg(M68K_REG_SR) & 0xFF00, 0x2000u);
}

TEST_F(M68kCore, StateIsPlainData) {
    EXPECT_GT(m68k_state_size(), 64u);
    EXPECT_LT(m68k_state_size(), 1024u);
    start(0x400, 0x2700, 0x1234, 0x5678);
    std::vector<uint8_t> a(m68k_state_size()), b(m68k_state_size());
    m68k_state_get(a.data());
    m68k_state_set(a.data());
    m68k_state_get(b.data());
    EXPECT_EQ(a, b);
}

// A loaded record may carry bits above bit 0 in the C and X words (a state
// made by hand or by another build): the core goes by what SR shows of them,
// so that an instruction writing the flag's low byte alone cannot leave a
// stray bit that a later reader takes for a set flag.
TEST_F(M68kCore, LoadedStateKeepsCAndXAsSrShowsThem) {
    struct {
        const char* what;
        std::initializer_list<uint32_t> program;
        m68k_register_t reg;
        uint32_t expected;
    } cases[] = {
        // cmp.l d1, d0 (no borrow); bcs.s over the moveq; moveq #1, d2
        {"cmp then bcs", {0xB081, 0x6502, 0x7401, 0x60FE}, M68K_REG_D2, 1},
        // add.l d1, d0 (no carry); addx.l d1, d3
        {"add then addx", {0xD081, 0xD781, 0x60FE}, M68K_REG_D3, 0x12},
    };
    for (const auto& c : cases) {
        code(0x400, c.program);
        start(0x400, 0x2700);
        m68k_set_reg(M68K_REG_D0, 5);
        m68k_set_reg(M68K_REG_D1, 2);
        m68k_set_reg(M68K_REG_D2, 0);
        m68k_set_reg(M68K_REG_D3, 0x10);
        std::vector<uint8_t> state(m68k_state_size());
        m68k_state_get(state.data());
        const uint32_t stray = 0x100; // SR shows C and X clear
        std::memcpy(&state[offsetof(m68k::Cpu, fc)], &stray, 4);
        std::memcpy(&state[offsetof(m68k::Cpu, fx)], &stray, 4);
        m68k_state_set(state.data());
        EXPECT_EQ(reg(M68K_REG_SR) & 0x11, 0u) << c.what;
        m68k_execute(40);
        EXPECT_EQ(reg(c.reg), c.expected) << c.what;
        EXPECT_EQ(reg(M68K_REG_SR) & 0x11, 0u) << c.what;
    }
}

TEST_F(M68kCore, FastRamEdges) {
    m68k_set_fast_memory(mem, 0x1000);
    code(0x400, {0x3010, 0x2210, 0x1410}); // move.w (a0), d0; move.l (a0), d1; move.b (a0), d2
    put32(0xFFE, 0x11223344);
    start(0x400, 0x2700);
    m68k_set_reg(M68K_REG_A0, 0xFFE);
    uint64_t before = callback_reads;
    m68k_execute(1); // inside the block
    EXPECT_EQ(reg(M68K_REG_D0), 0x1122u);
    EXPECT_EQ(callback_reads, before);
    m68k_execute(1); // crosses the block's end: the callback serves it
    EXPECT_EQ(reg(M68K_REG_D1), 0x11223344u);
    EXPECT_EQ(callback_reads, before + 1);
    EXPECT_EQ(last_read_address, 0xFFEu);
    // Bits above the 24-bit bus: the callback sees the masked address.
    m68k_set_reg(M68K_REG_A0, 0xFF000FFF);
    m68k_execute(1);
    EXPECT_EQ(reg(M68K_REG_D2), 0x22u);
    EXPECT_EQ(last_read_address, 0xFFFu);
}

TEST_F(M68kCore, AddressesWrapAt24Bits) {
    code(0x400, {0x7005}); // moveq #5, d0
    start(0x7F000400, 0x2700);
    m68k_execute(1);
    EXPECT_EQ(reg(M68K_REG_D0), 5u);
    EXPECT_EQ(reg(M68K_REG_PC), 0x7F000402u); // the PC keeps its 32 bits
}

TEST_F(M68kCore, StopWithAMaskedLevelStaysStopped) {
    code(0x400, {0x4E72, 0x2500, 0x4E71}); // stop #$2500; nop
    start(0x400, 0x2700);
    m68k_set_irq(3);
    EXPECT_EQ(m68k_execute(300), 300);
    EXPECT_EQ(reg(M68K_REG_PC), 0x404u);
    EXPECT_EQ(m68k_execute(300), 300);
    m68k_set_irq(6);                 // above the mask: wakes at the next slice
    EXPECT_EQ(m68k_execute(50), 54); // the interrupt (44) and the handler's first bra.s (10)
    EXPECT_EQ(reg(M68K_REG_PC), handler(30));
    expect_frame(0x1000, 0x2500, 0x404);
}

// The handlers jump to each other while a slice lasts: a long slice must not
// grow the stack. It runs on a thread with a 128 KiB stack.
TEST_F(M68kCore, LongSliceRunsInConstantStack) {
    // loop: addq.l #1, d0; move.l d0, d1; add.w d1, d2; lsl.l #1, d3; bra.s loop (36 cycles)
    code(0x400, {0x5280, 0x2200, 0xD441, 0xE38B, 0x60F6});
    m68k_set_fast_memory(mem, 0x10000);
    start(0x400, 0x2700);
    static int used;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 128 * 1024);
    pthread_t thread;
    auto body = [](void*) -> void* {
        used = m68k_execute(100'000'000);
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, body, nullptr), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_GE(used, 100'000'000);
    EXPECT_LT(used, 100'000'000 + 10);
    EXPECT_NEAR((double)reg(M68K_REG_D0), used / 36.0, 1.0);
}

} // namespace
} // namespace m68k_test
