// Shared set-up for the stage 2 object handlers: the overlay active, a slot to
// run in, and stand-ins for the main program's routines that record each call
// (address, r4-r7 and the long on top of the stack) and answer a chosen r0.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace arcade_4_test {
using namespace stv_test;

constexpr u32 kTable = 0x0607B9C0;
inline constexpr u32 slot_at(u32 i) { return kTable + 0xC0 * i; }

struct Call {
    u32 at, r4, r5, r6, r7, top;
};

inline std::vector<Call> g_calls;
inline std::map<u32, u32> g_answers;

// Random numbers handed out in order (0 once they run out), each draw recorded.
constexpr u32 kRandomEntry = 0x06058176;
inline std::deque<u32> g_draws;
inline void drawn(SH2Context& ctx) {
    g_calls.push_back({kRandomEntry, 0, 0, 0, 0, 0});
    ctx.r[0] = g_draws.empty() ? 0 : g_draws.front();
    if (!g_draws.empty()) g_draws.pop_front();
    rts(ctx);
}

template <u32 A>
void recorder(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], get32(ctx.r[15])});
    ctx.r[0] = g_answers[A];
    rts(ctx);
}

class ObjectTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_arcade_4::module);
        g_calls.clear();
        g_answers.clear();
        g_draws.clear();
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
    // Random numbers from the given list instead of the game's generator.
    void draws(std::initializer_list<u32> values) {
        stand_in(kRandomEntry, drawn);
        g_draws.assign(values.begin(), values.end());
    }
    size_t count(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
    std::vector<u32> order() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            v.push_back(c.at);
        return v;
    }
    const Call* first(u32 at) const {
        for (const Call& c : g_calls)
            if (c.at == at) return &c;
        return nullptr;
    }
};

} // namespace arcade_4_test
