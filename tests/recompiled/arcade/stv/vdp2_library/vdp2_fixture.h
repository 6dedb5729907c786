// Set-up for the VDP2 library tests: stores to VRAM, colour RAM and the VDP2
// registers recorded in order through the store watch, the register base and
// the group destinations as the program image holds them, and a recorder that
// logs the calls of a stood-in callee.
#pragma once
#include <vector>

#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace vdp2_test {
using namespace stv_test;

constexpr u32 kVdp2 = 0x25F80000;
constexpr u32 kVram = 0x25E00000;
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kRotationSetsAt = 0x060C0000; // where the tests keep the two parameter sets
constexpr u32 kGroupRegisters[] = {0xE0, 0xF0, 0xF8, 0x100, 0x108, 0x110};

struct Store {
    u32 address, value;
    int size;
    bool operator==(const Store&) const = default;
};
inline std::vector<Store> g_stores;

struct Call {
    u32 entry, r4, r5, r6, r7, pr;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
template <u32 Entry> void recorder(SH2Context& ctx) {
    g_calls.push_back({Entry, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ctx.pr});
    rts(ctx);
}
inline std::vector<Call> calls_to(u32 entry) {
    std::vector<Call> out;
    for (const Call& c : g_calls)
        if (c.entry == entry) out.push_back(c);
    return out;
}

class Vdp2Test : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_stores.clear();
        g_calls.clear();
        watch(kVram, 0x180200);
        put32(p_stv::vdp2::kVdp2RegisterBase, kVdp2);
        put32(p_stv::vdp2::kVdp2RotationTables, kRotationSetsAt);
        for (u32 g = 0; g < 6; g++)
            put32(p_stv::vdp2::kVdp2GroupTargets + 4 * g, kVdp2 + kGroupRegisters[g]);
    }
    // Records the stores in [lo, lo + len) from now on.
    static void watch(u32 lo, u32 len) {
        sh2_set_watch(lo & 0xDFFFFFFF, len);
        // The watch sees the register as stored; the bus takes its low bytes.
        g_sh2_watch_report = [](u32 a, u32 v, int size, const void*) {
            g_stores.push_back({a, size == 4 ? v : v & ((1u << 8 * size) - 1), size});
        };
    }
    // The stores that reached the VDP2 registers, as register offsets.
    static std::vector<u32> registers_written() {
        std::vector<u32> out;
        for (const Store& s : g_stores)
            if (s.address >= kVdp2 && s.address < kVdp2 + 0x120) out.push_back(s.address - kVdp2);
        return out;
    }
    // Runs routine fn as called from kReturn; the stack comes back as it was.
    void run(SH2Fn fn) {
        StvTest::run(fn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
};

} // namespace vdp2_test
