// Shared set-up for the stage 5 routines: the overlay active, a slot to run
// in, and stand-ins for the main program's routines that record each call
// (address, r4-r7 and PR) and answer a chosen r0; the random generator
// answers a queue of chosen values.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace arcade_5_test {
using namespace stv_test;

constexpr u32 kTable = 0x0607B9C0;
inline constexpr u32 slot_at(u32 i) { return kTable + 0xC0 * i; }

struct Call {
    u32 at, r4, r5, r6, r7, pr;
    bool operator==(const Call&) const = default;
};

inline std::vector<Call> g_calls;
inline std::map<u32, u32> g_answers;
inline std::deque<u32> g_randoms;
constexpr u32 kRandom = 0x06058176;

template <u32 A>
void recorder(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ctx.pr});
    ctx.r[0] = g_answers[A];
    rts(ctx);
}
inline void random_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRandom, 0, 0, 0, 0, ctx.pr});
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
        sh2_activate(&p_arcade_5::module);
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
};

} // namespace arcade_5_test

// The set-up, layer, scroll and part tests: the first recorded call to an
// address and the number of calls to it.
namespace arcade_5_test {
inline const Call* first_call(u32 at) {
    for (const Call& c : g_calls)
        if (c.at == at) return &c;
    return nullptr;
}
inline size_t call_count(u32 at) {
    size_t n = 0;
    for (const Call& c : g_calls)
        n += c.at == at;
    return n;
}
} // namespace arcade_5_test
