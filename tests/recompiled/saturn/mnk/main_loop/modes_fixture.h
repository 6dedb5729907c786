// Set-up for the tests of the main loop, the object table and the front-end
// screens: stand-ins that record every call they take (put in place at a
// routine's SH-2 address for one test only), pads that the real pad sampling
// reads, and a pass counter on the frame wait.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "runtime/core/control.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace modes_test {
using namespace mnk_test;

// One call that a stand-in took: where, its argument registers, the stack
// pointer and the longs on top of the stack.
struct Call {
    u32 address;
    u32 r4, r5, r6, r7, r0, r1, r2;
    u32 sp;
    u32 stack[5];
    u32 pr; // the call's return address
};

inline std::vector<Call> g_calls;
inline std::map<u32, std::function<void(SH2Context&)>> g_behaviour;

template <u32 A> void recording(SH2Context& ctx) {
    Call c{A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ctx.r[0], ctx.r[1], ctx.r[2], ctx.r[15], {}, ctx.pr};
    for (u32 k = 0; k < 5; k++)
        c.stack[k] = wram_image(ctx.r[15]) ? get32(ctx.r[15] + 4 * k) : 0;
    g_calls.push_back(c);
    auto it = g_behaviour.find(A);
    if (it != g_behaviour.end() && it->second) it->second(ctx);
    rts(ctx);
}

// The end of a test run of a routine that never returns by itself.
struct StopRun {};

constexpr u32 kPadRecords = 0x06010000; // two 8-byte peripheral records
constexpr u32 kPortStatus = 0x06010020;

class ModesTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_calls.clear();
        g_behaviour.clear();
        put32(p_mnk::kPeripheralDataPointer, kPadRecords);
        put32(p_mnk::kPortStatusPointer, kPortStatus);
        hold(0, 0);
        hold(1, 0);
    }
    void TearDown() override {
        g_behaviour.clear();
        sh2_hooks_clear();
        MnkTest::TearDown();
    }
    // A stand-in at A for this test, doing f (if any) before it returns.
    template <u32 A> void stub(std::function<void(SH2Context&)> f = {}) {
        g_behaviour[A] = std::move(f);
        stand_in(A, recording<A>);
    }
    template <u32... A> void stubs() { (stub<A>(), ...); }
    // The buttons that pad 0 or 1 holds at the next sample (a set bit is held).
    void hold(u32 pad, u16 buttons) {
        const u32 rec = kPadRecords + 8 * pad;
        put_bytes(rec, {0x00, 0x01});
        put16(rec + 2, u16(~buttons));
    }
    std::vector<u32> addresses() const {
        std::vector<u32> a;
        for (const Call& c : g_calls)
            a.push_back(c.address);
        return a;
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.address == address) out.push_back(c);
        return out;
    }
    size_t count(u32 address) const { return calls_to(address).size(); }
    // Position of the n-th call to address in the call list, or -1.
    int position(u32 address, size_t n = 0) const {
        for (size_t i = 0; i < g_calls.size(); i++)
            if (g_calls[i].address == address && n-- == 0) return int(i);
        return -1;
    }
    u32 mode() const { return get8(p_mnk::kModeByte); }
    u32 sub_mode() const { return get8(p_mnk::kSubModeByte); }
    void set_mode(u32 mode, u32 sub) { put_bytes(p_mnk::kModeByte, {u8(mode), u8(sub)}); }
};

// The registers a routine must give back to its caller.
struct Saved {
    u32 r[16];
    u32 pr;
    static Saved of(const SH2Context& c) {
        Saved s{};
        for (int i = 0; i < 16; i++)
            s.r[i] = c.r[i];
        s.pr = c.pr;
        return s;
    }
};
inline void expect_preserved(const Saved& before, const SH2Context& after) {
    for (int i = 8; i <= 15; i++)
        EXPECT_EQ(after.r[i], before.r[i]) << "r" << i;
}

} // namespace modes_test
