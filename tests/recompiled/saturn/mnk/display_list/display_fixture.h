// Set-up for the display-list tests: records in work RAM, the list and the
// pool at known fill levels, stand-ins that record their calls, and the
// middle-tier units a routine charged.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace display_test {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 kRecord = 0x06020000;
constexpr u32 kParent = 0x06020100;

// One call a stand-in took: where, its argument registers and the top stack longs.
struct Call {
    u32 address;
    u32 r4, r5, r6, r7;
    u32 sp;
    u32 stack[3];
    u32 pr;
    std::vector<u32> at_r4; // longs at r4 when asked for
};

inline std::vector<Call> g_calls;
inline std::map<u32, std::function<void(SH2Context&)>> g_behaviour;
inline u32 g_capture_longs = 0;

template <u32 A> void recording(SH2Context& ctx) {
    Call c{A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ctx.r[15], {}, ctx.pr, {}};
    for (u32 k = 0; k < 3; k++)
        c.stack[k] = wram_image(ctx.r[15]) ? get32(ctx.r[15] + 4 * k) : 0;
    for (u32 k = 0; k < g_capture_longs; k++)
        c.at_r4.push_back(wram_image(ctx.r[4]) ? get32(ctx.r[4] + 4 * k) : 0);
    g_calls.push_back(c);
    auto it = g_behaviour.find(A);
    if (it != g_behaviour.end() && it->second) it->second(ctx);
    rts(ctx);
}

class DisplayTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_calls.clear();
        g_behaviour.clear();
        g_capture_longs = 0;
    }
    void TearDown() override {
        g_behaviour.clear();
        MnkTest::TearDown();
    }
    template <u32 A> void stub(std::function<void(SH2Context&)> f = {}) {
        g_behaviour[A] = std::move(f);
        stand_in(A, recording<A>);
    }
    // Calls fn with callee-saved registers marked; checks the return and the stack.
    void run(SH2Fn fn) {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i) << "r" << i;
    }
    // Middle-tier units charged (combat on the master).
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
    void list_count(u32 n) { put16(kDisplayListCount, n); }
    u32 list_count() const { return get16(kDisplayListCount); }
    u32 entry(u32 i) const { return get32(kDisplayList + 4 * i); }
    // A record with a pattern, an old draw state and marked entries behind the count.
    void record_at(u32 rec, u16 pattern, u8 draw_state = 0x77) {
        put16(rec + record::kPattern, pattern);
        put_bytes(rec + record::kDrawState, {draw_state});
    }
    void mark_entries() {
        for (u32 i = 0; i < kDisplayListEntries + 1; i++)
            put32(kDisplayList + 4 * i, 0xDEAD0000 + i);
    }
};

} // namespace display_test
