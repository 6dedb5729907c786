// Shared set-up for the run-time library and relay tests: calls by SH-2
// address, the issue units charged in combat, a store recorder for the watch
// window, and doubles written and read in the game's double form.
#pragma once
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace runtime_test {
using namespace mnk_test;
using namespace p_mnk;

struct Store {
    u32 address, value;
    int size;
    bool operator==(const Store&) const = default;
};
inline std::vector<Store>& stores() {
    static std::vector<Store> s;
    return s;
}
inline void record_store(u32 address, u32 value, int size, const void*) {
    stores().push_back({address, value, size});
}

inline u64 bits(double d) {
    return std::bit_cast<u64>(d);
}
inline double from_bits(u64 b) {
    return std::bit_cast<double>(b);
}

class RuntimeTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        stores().clear();
    }
    // Calls the routine registered at an SH-2 address, as the game's JSR does.
    void run(u32 address) {
        SH2Fn fn = sh2_lookup(address);
        ASSERT_NE(fn, nullptr) << std::hex << address;
        fn(ctx);
    }
    // Charges show up in the per-block tier only while combat is on; polls
    // then charge nothing, so the units are exactly the blocks' sum.
    void combat() { set({.combat = 1}); }
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
    void watch(u32 from, u32 length) {
        sh2_set_watch(from, length);
        g_sh2_watch_report = record_store;
    }
    void put_double(u32 address, u64 v) {
        put32(address, u32(v >> 32));
        put32(address + 4, u32(v));
    }
    u64 get_double(u32 address) { return u64(get32(address)) << 32 | get32(address + 4); }
    void put_string(u32 address, const std::string& s) {
        for (size_t i = 0; i <= s.size(); i++)
            put_bytes(address + u32(i), {u8(i < s.size() ? s[i] : 0)});
    }
    // Distinct values in every register, to see which ones a routine keeps.
    void mark_registers() {
        for (u32 i = 0; i < 15; i++)
            ctx.r[i] = 0x11111111 * (i % 15) + 0x0100;
        ctx.mach = 0x4D414348;
        ctx.macl = 0x4D41434C;
    }
};

} // namespace runtime_test
