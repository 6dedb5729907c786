// Shared set-up for the interrupt relay tests: the relays' code words in the
// image (the per-instruction tier reads them from there), a handler stand-in
// that records what it found and then does what the test asks, and a record of
// the instruction boundaries the pipeline model was told about.
#pragma once
#include <functional>
#include <vector>

#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"

namespace relay_test {
using namespace runtime_test;

constexpr u32 kHandler = 0x0600A000;
constexpr u32 kHandlerReturn = 0x06057ACA;
// The BIOS dispatcher's own return address for vectors 0x60-0x7F.
constexpr u32 kDispatcherReturn = 0xFFFFFFE8;
constexpr u32 kMach = 0x12345678, kMacl = 0x9ABCDEF0;

inline u32 entry(u32 n) {
    return kRelayStubs + 6 * n;
}

// What the handler found when it was called.
struct Call {
    u32 r0, r1, r2, t, pr, r15;
    u32 stack[3]; // the words at r15, r15 + 4 and r15 + 8
    i32 ticks;    // poll ticks charged before the call
    u32 pending;  // issue units pending at the call
};
inline std::vector<Call>& calls() {
    static std::vector<Call> c;
    return c;
}
// What the handler does after its RTS has set the PC word; an action that
// calls on restores the PC word it found.
inline std::function<void(SH2Context&)>& handler_action() {
    static std::function<void(SH2Context&)> a;
    return a;
}
inline void handler(SH2Context& c) {
    calls().push_back({c.r[0],
                       c.r[1],
                       c.r[2],
                       c.t,
                       c.pr,
                       c.r[15],
                       {ld32(c.r[15]), ld32(c.r[15] + 4), ld32(c.r[15] + 8)},
                       mnk_test::kBudget - c.poll_budget,
                       ostrel_timing::pending_issue_units});
    rts(c);
    if (handler_action()) handler_action()(c);
}

// The address of every instruction that opened a report to the pipeline model
// (the first report after a commit); a delay slot shares its branch's.
inline std::vector<u32>& boundaries() {
    static std::vector<u32> b;
    return b;
}
inline void record_boundary(SH2Context&) {
    boundaries().push_back(sh2_issue::master.resume_pc);
}

class RelayFixture : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        calls().clear();
        boundaries().clear();
        handler_action() = nullptr;
        saved_check_ = sh2_issue::interrupt_check;
        sh2_issue::interrupt_check = record_boundary;
        put_relay_code();
        stand_in(kHandler, handler);
        ctx.pr = kDispatcherReturn;
        ctx.mach = kMach;
        ctx.macl = kMacl;
    }
    void TearDown() override {
        sh2_issue::interrupt_check = saved_check_;
        handler_action() = nullptr;
        RuntimeTest::TearDown();
    }
    void put_slot(u32 n, u32 handler_address) { put32(kInterruptHandlerTable + 4 * n, handler_address); }

  private:
    // The game's words: MOV #n,R0; BRA body; SHLL2 R0 per vector, then the
    // body and its literal, the table's address.
    static void put_relay_code() {
        for (u32 n = 0; n < 256; n++)
            put_words(entry(n), {u16(0xE000 + n), u16(0xA000 + (0x2FD - 3 * n)), 0x4008});
        put_words(kRelayTail, {0xD106, 0x021E, 0x2228, 0x8907, 0x4F12, 0x4F02, 0x4F22, 0x420B, 0x0009, 0x4F26,
                               0x4F06, 0x4F16, 0x000B, 0x0009});
        put32(kRelayTail + 0x1C, kInterruptHandlerTable);
    }
    sh2_issue::InterruptCheck saved_check_ = nullptr;
};

} // namespace relay_test
