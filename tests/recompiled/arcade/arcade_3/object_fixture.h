// Shared set-up for the stage 4 routines: the overlay active, a slot to run
// in, and stand-ins for the main program's routines that record each call
// (address and r4-r7) and answer a chosen r0; the random generator answers a
// queue of chosen values.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace arcade_3_test {
using namespace stv_test;

constexpr u32 kTable = 0x0607B9C0;
inline constexpr u32 slot_at(u32 i) {
    return kTable + 0xC0 * i;
}
constexpr u32 kRandom = 0x06058176;

struct Call {
    u32 at, r4, r5, r6, r7;
    bool operator==(const Call&) const = default;
};

inline std::vector<Call> g_calls;
inline std::map<u32, u32> g_answers;
inline std::deque<u32> g_randoms;

template <u32 A> void recorder(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    ctx.r[0] = g_answers[A];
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
        sh2_activate(&p_arcade_3::module);
        g_calls.clear();
        g_answers.clear();
        g_randoms.clear();
        stand_in(kRandom, random_stand_in);
    }
    template <u32... A> void record() { (stand_in(A, recorder<A>), ...); }
    void routine(SH2Fn fn, u32 slot) {
        mark_saved();
        ctx.r[4] = slot;
        run(fn);
        expect_saved();
    }
    size_t count(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
};

} // namespace arcade_3_test
