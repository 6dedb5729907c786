// Shared set-up for the stage 5 routines: the overlay active, a slot to run
// in, and stand-ins for the main program's routines that record each call
// (address, r4-r7 and PR) and answer a chosen r0.
#pragma once
#include <map>
#include <vector>

#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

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

template <u32 A>
void recorder(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ctx.pr});
    ctx.r[0] = g_answers[A];
    rts(ctx);
}

class ObjectTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        sh2_activate(&p_arcade_5::module);
        g_calls.clear();
        g_answers.clear();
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
};

} // namespace arcade_5_test
