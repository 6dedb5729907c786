// Set-up for the VDP2 library tests: stores to VRAM, colour RAM and the VDP2
// registers are recorded in order through the store watch.
#pragma once
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace vdp2_test {
using namespace mnk_test;

constexpr u32 kVdp2 = 0x25F80000;
constexpr u32 kVram = 0x25E00000;
constexpr u32 kRotationSetsAt = 0x060C0000; // where the tests keep the two parameter sets

struct Store {
    u32 address, value;
    int size;
    bool operator==(const Store&) const = default;
};
inline std::vector<Store> g_stores;

class Vdp2Test : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_stores.clear();
        watch(0x25E00000, 0x180200);
        put32(p_mnk::vdp2::kRegisterBase, kVdp2);
        put32(p_mnk::vdp2::kRotationSets, kRotationSetsAt);
    }
    // Records the stores in [lo, lo + len) from now on.
    static void watch(u32 lo, u32 len) {
        sh2_set_watch(lo & 0xDFFFFFFF, len);
        // The watch sees the register as stored; the bus takes its low bytes.
        g_sh2_watch_report = [](u32 a, u32 v, int size, const void*) {
            g_stores.push_back({a, size == 4 ? v : v & ((1u << 8 * size) - 1), size});
        };
    }
    // Runs routine fn as called from kReturn.
    void run(SH2Fn fn) {
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
};

} // namespace vdp2_test
