// Small 68000 programs, assembled at test time with binutils-m68k-linux-gnu
// (skipped when the assembler is missing), run through both memory paths:
// the callbacks only, and a 512 KiB fast RAM block with the callbacks for
// everything outside it (the device register at 0x100000).
#include "runtime/devices/m68k/m68k.h"
#include "tests/devices/m68k/test_memory.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace m68k_test {
namespace {

bool have_binutils() {
    return std::system(
               "command -v m68k-linux-gnu-as >/dev/null 2>&1 && command -v m68k-linux-gnu-ld >/dev/null 2>&1"
               " && command -v m68k-linux-gnu-objcopy >/dev/null 2>&1") == 0;
}

// Assembles programs/NAME.s into a flat image that starts at address 0.
bool assemble(const std::string& name, std::vector<uint8_t>& image, std::string& log) {
    std::string dir = std::string(M68K_WORK_DIR) + "/programs";
    std::string base = dir + "/" + name + "-" + std::to_string(getpid());
    std::string src = std::string(M68K_PROGRAMS_DIR) + "/" + name + ".s";
    std::string cmd = "mkdir -p '" + dir + "' && m68k-linux-gnu-as -m68000 -o '" + base + ".o' '" + src +
                      "' && m68k-linux-gnu-ld -N -Ttext=0 -e 0 --no-warn-rwx-segments -o '" + base +
                      ".elf' '" + base + ".o' && m68k-linux-gnu-objcopy -O binary '" + base + ".elf' '" +
                      base + ".bin'" + " > '" + base + ".log' 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream l(base + ".log");
    log.assign(std::istreambuf_iterator<char>(l), {});
    if (rc != 0) return false;
    std::ifstream f(base + ".bin", std::ios::binary);
    image.assign(std::istreambuf_iterator<char>(f), {});
    for (const char* ext : {".o", ".elf", ".bin", ".log"})
        std::remove((base + ext).c_str());
    return !image.empty();
}

uint32_t be32(uint32_t a) {
    return mem[a] << 24 | mem[a + 1] << 16 | mem[a + 2] << 8 | mem[a + 3];
}
uint32_t reg(m68k_register_t r) {
    return m68k_get_reg(nullptr, r);
}

class M68kProgram : public testing::TestWithParam<bool> {
  protected:
    void load(const std::string& name) {
        if (!have_binutils()) GTEST_SKIP() << "binutils-m68k-linux-gnu is not installed";
        std::vector<uint8_t> image;
        std::string log;
        ASSERT_TRUE(assemble(name, image, log)) << log;
        ASSERT_LE(image.size(), 0x10000u);
        std::memset(mem, 0, 0x200000);
        std::memcpy(mem, image.data(), image.size());
        m68k_init();
        m68k_set_cpu_type(M68K_CPU_TYPE_68000);
        if (GetParam())
            m68k_set_fast_memory(mem, 0x80000);
        else
            m68k_set_fast_memory(nullptr, 0);
    }
    void TearDown() override { m68k_set_fast_memory(nullptr, 0); }
};

TEST_P(M68kProgram, TimerInterruptsAreCounted) {
    load("timer_irq");
    if (IsSkipped()) return;
    m68k_pulse_reset();
    uint64_t device_writes = callback_writes;
    int raised = 0;
    for (int slice = 0; slice < 400; slice++) {
        bool timer = slice % 10 == 5;
        if (slice < 5) m68k_set_irq(1); // masked: never taken
        if (timer) {
            m68k_set_irq(2);
            raised++;
        }
        int used = m68k_execute(256);
        EXPECT_GE(used, 256);
        EXPECT_LT(used, 256 + 80); // whole instructions (and an interrupt) at most past the slice
        if (timer || slice < 5) m68k_set_irq(0);
    }
    EXPECT_EQ(raised, 40);
    EXPECT_EQ(be32(0x1000), 40u);   // the handler's count
    EXPECT_EQ(be32(0x100000), 40u); // reported to the device register
    EXPECT_EQ(be32(0x1004), 0u);    // level 1 stayed masked
    EXPECT_EQ(be32(0x1008), 0u);
    EXPECT_GT(reg(M68K_REG_D0), 1000u);
    EXPECT_EQ(be32(0x2000), reg(M68K_REG_D0));
    EXPECT_EQ(reg(M68K_REG_SR) & 0x0700, 0x0100u); // back at mask 1 after every RTE
    EXPECT_EQ(reg(M68K_REG_SP), 0x8000u);
    if (GetParam()) {
        EXPECT_EQ(callback_writes - device_writes, 40u); // only the device writes left RAM
    }

    m68k_set_irq(7); // an NMI edge
    m68k_execute(256);
    EXPECT_EQ(be32(0x1008), 1u);
    m68k_execute(256); // the level stays at 7: no second edge
    EXPECT_EQ(be32(0x1008), 1u);
}

TEST_P(M68kProgram, StopWakesOnInterrupt) {
    load("stop_wake");
    if (IsSkipped()) return;
    m68k_pulse_reset();
    EXPECT_EQ(m68k_execute(256), 256); // reset, three MOVEQs and STOP: stopped for the rest
    uint32_t stopped_pc = reg(M68K_REG_PC);
    EXPECT_EQ(m68k_execute(256), 256);
    EXPECT_EQ(m68k_execute(1000), 1000); // a stopped CPU uses every slice whole
    EXPECT_EQ(reg(M68K_REG_PC), stopped_pc);
    EXPECT_EQ(reg(M68K_REG_SR), 0x2000u);
    EXPECT_EQ(reg(M68K_REG_D1), 0u);

    m68k_set_irq(3);
    EXPECT_EQ(m68k_execute(256), 256); // taken at the slice's start, handler, back to STOP
    EXPECT_EQ(reg(M68K_REG_D2), 1u);
    EXPECT_EQ(reg(M68K_REG_D1), 1u);
    EXPECT_EQ(reg(M68K_REG_PC), stopped_pc);
    EXPECT_EQ(m68k_execute(256), 256); // the pending level was cleared when taken
    EXPECT_EQ(reg(M68K_REG_D2), 1u);

    m68k_set_irq(3);
    m68k_execute(100);
    EXPECT_EQ(reg(M68K_REG_D2), 2u);
    EXPECT_EQ(reg(M68K_REG_D1), 2u);

    m68k_set_irq(7);
    m68k_execute(100);
    EXPECT_EQ(reg(M68K_REG_D3), 1u);
    EXPECT_EQ(reg(M68K_REG_D1), 3u);
    EXPECT_EQ(reg(M68K_REG_SP), 0x8000u);
}

TEST_P(M68kProgram, ResetFromVectors) {
    load("reset_vectors");
    if (IsSkipped()) return;
    m68k_pulse_reset();
    EXPECT_EQ(reg(M68K_REG_PC), 0x200u);
    EXPECT_EQ(reg(M68K_REG_SP), 0x7F00u);
    EXPECT_EQ(reg(M68K_REG_ISP), 0x7F00u);
    EXPECT_EQ(reg(M68K_REG_SR), 0x2700u);
    EXPECT_EQ(m68k_execute(30), 40); // the reset's 40 cycles come out of the next slice
    EXPECT_EQ(reg(M68K_REG_PC), 0x200u);
    EXPECT_GE(m68k_execute(100), 100);
    EXPECT_EQ(reg(M68K_REG_D0), 0x7F00u);
    EXPECT_EQ(reg(M68K_REG_D6), 0x2700u);
    EXPECT_EQ(be32(0x3000), 0xCAFEF00Du);
    EXPECT_EQ(reg(M68K_REG_D7), 1u);

    m68k_pulse_reset(); // again: back to the entry point
    EXPECT_EQ(reg(M68K_REG_PC), 0x200u);
    int used = m68k_execute(100);
    EXPECT_GE(used, 100);
    EXPECT_EQ(reg(M68K_REG_D7), 2u);
}

INSTANTIATE_TEST_SUITE_P(M68000, M68kProgram, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "fast" : "callbacks";
                         });

} // namespace
} // namespace m68k_test
