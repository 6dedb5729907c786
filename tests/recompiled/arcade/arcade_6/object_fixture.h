// Shared set-up for the stage 6 object handlers: the overlay active, a slot to
// run in, and stand-ins for the main program's routines that record each call
// (address and r4-r7) and answer a chosen r0; the random generator answers a
// queue of chosen values.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace arcade_6_test {
using namespace stv_test;

constexpr u32 kTable = 0x0607B9C0;
inline constexpr u32 slot_at(u32 i) { return kTable + 0xC0 * i; }
constexpr u32 kRandom = 0x06058176;

struct Call {
    u32 at, r4, r5, r6, r7;
    bool operator==(const Call&) const = default;
};

inline std::vector<Call> g_calls;
inline std::map<u32, u32> g_answers;
inline std::deque<u32> g_randoms;

template <u32 A>
void recorder(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    ctx.r[0] = g_answers[A];
    rts(ctx);
}
// The main program's limiters: r0 = r4 limited to plus or minus r5.
template <u32 A>
void limiter(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    const i32 v = i32(ctx.r[4]), m = i32(ctx.r[5]);
    ctx.r[0] = u32(v > m ? m : v < -m ? -m : v);
    rts(ctx);
}
inline void random_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRandom, 0, 0, 0, 0});
    ctx.r[0] = 0;
    if (!g_randoms.empty()) {
        ctx.r[0] = g_randoms.front();
        g_randoms.pop_front();
    }
    rts(ctx);
}

class ObjectTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_arcade_6::module);
        g_calls.clear();
        g_answers.clear();
        g_randoms.clear();
        stand_in(kRandom, random_stand_in);
    }
    template <u32... A>
    void record() {
        (stand_in(A, recorder<A>), ...);
    }
    void handler(SH2Fn fn, u32 slot) {
        mark_saved();
        ctx.r[4] = slot;
        run(fn);
        expect_saved();
    }
    std::vector<u32> order() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            v.push_back(c.at);
        return v;
    }
    size_t count(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
    const Call* first(u32 at) const {
        for (const Call& c : g_calls)
            if (c.at == at) return &c;
        return nullptr;
    }
};

} // namespace arcade_6_test
